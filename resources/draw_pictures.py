#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's pictures as XPM text images.

Run from anywhere; it rewrites the .xpm files beside it:
  coil-diagram.xpm  the section through the winding, 118 x 359, black,
                    white and silver
  MAINICON.xpm      the program's icon, 32 x 32, a yellow coil on a
                    transparent background
  about.xpm         the About picture, 68 x 202, a yellow coil seen from the
                    side on white (the About box does not draw the white)
  icons/hicolor/<size>/apps/org.example.helvane.Helvane.png
                    the desktop icon at 32, 48, 64 and 128 pixels, and
  icons/hicolor/scalable/apps/org.example.helvane.Helvane.svg
                    the same drawing as a vector image

With --web DIR it writes only the web page's pictures into DIR instead:
coil-diagram.png, about.png (white left transparent), icon.svg,
icon-192.png and icon-512.png.
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def hline(self, x0, x1, y, colour):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.set(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.set(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2:
                    self.set(x, y, colour)

    def glyph(self, x0, y0, rows, colour):
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c == "#":
                    self.set(x0 + dx, y0 + dy, colour)

    def write_png(self, path, transparent=None):
        """The canvas as an RGBA PNG; pixels of the colour `transparent` are left out."""
        rows = []
        for row in self.pixels:
            data = bytearray()
            for colour in row:
                alpha = 0 if colour in (transparent, NONE) else 255
                rgb = bytes.fromhex(colour[1:]) if colour != NONE else b"\0\0\0"
                data += rgb + bytes([alpha])
            rows.append(bytes(data))
        write_png_file(path, self.width, self.height, rows)

    def write_xpm(self, name, palette):
        keys = {colour: key for key, colour in palette.items()}
        lines = [f'"{self.width} {self.height} {len(palette)} 1",']
        lines += [f'"{key} c {colour}",' for key, colour in palette.items()]
        lines += ['"' + "".join(keys[c] for c in row) + '",' for row in self.pixels]
        lines[-1] = lines[-1].rstrip(",")
        text = "/* XPM */\nstatic const char *%s[] = {\n%s\n};\n" % (
            os.path.splitext(name)[0].replace("-", "_"), "\n".join(lines))
        with open(os.path.join(HERE, name), "w") as f:
            f.write(text)


BLACK, WHITE, SILVER, YELLOW, NONE = "#000000", "#FFFFFF", "#C0C0C0", "#FFFF00", "None"

GLYPH_R = [  # 6 x 13
    "......", "......", "......", "......",
    "#.###.", "##...#", "#.....", "#.....", "#.....", "#.....", "#.....", "#.....", "#.....",
]
GLYPH_A = [  # 12 x 13
    "............", "............", "............",
    "...######...", "..#......#..", "..........#.", "....#######.", "..##......#.",
    ".#........#.", ".#........#.", ".#.......##.", "..#.....#.#.", "...#####..##",
]
GLYPH_D = [  # 13 x 18
    "#########....", "#........##..", "#..........#.", "#..........#.", "#...........#",
    "#...........#", "#...........#", "#...........#", "#...........#", "#...........#",
    "#...........#", "#...........#", "#...........#", "#..........#.", "#..........#.",
    "#........##..", "#########....", ".............",
]
GLYPH_0 = [  # 7 x 10, the subscript
    "..###..", ".#...#.", "#.....#", "#.....#", "#.....#",
    "#.....#", "#.....#", "#.....#", ".#...#.", "..###..",
]


def wire_pattern(c, x0, y0, x1, y1):
    """Silver dots for the turns' sections, in staggered rows, clipped to the box."""
    row = 0
    y = y0 + 5.0
    while y < y1:
        x = x0 + 5.0 + (8.75 if row % 2 else 0.0)
        while x < x1:
            for py in range(int(y - 5), int(y + 6)):
                for px in range(int(x - 5), int(x + 6)):
                    if x0 < px < x1 and y0 < py < y1 and (px - x) ** 2 + (py - y) ** 2 <= 4.5 ** 2:
                        c.set(px, py, SILVER)
            x += 17.5
        y += 9.0
        row += 1


def arrow_vertical(c, x, y0, y1):
    """A vertical dimension line with open arrowheads pointing outwards."""
    c.vline(x, y0, y1, BLACK)
    for tip, direction in ((y0, 1), (y1, -1)):
        c.line(x, tip, x - 3, tip + direction * 10, BLACK)
        c.line(x, tip, x + 3, tip + direction * 10, BLACK)


def arrow_horizontal(c, x0, x1, y):
    c.hline(x0, x1, y, BLACK)
    for tip, direction in ((x0, 1), (x1, -1)):
        c.line(tip, y, tip + direction * 10, y - 3, BLACK)
        c.line(tip, y, tip + direction * 10, y + 3, BLACK)


def draw_diagram():
    c = Canvas(118, 359, WHITE)
    # Upper winding section, outline two pixels thick.
    wire_pattern(c, 1, 1, 78, 124)
    for t in range(2):
        c.hline(0, 79, t, BLACK)
        c.hline(0, 79, 125 - t, BLACK)
        c.vline(t, 0, 125, BLACK)
        c.vline(79 - t, 0, 125, BLACK)
    # Bore.
    c.vline(0, 126, 202, BLACK)
    c.vline(78, 126, 202, BLACK)
    # Lower winding section, outline one pixel thick.
    wire_pattern(c, 0, 203, 78, 327)
    c.hline(0, 78, 203, BLACK)
    c.hline(0, 78, 327, BLACK)
    c.vline(0, 203, 327, BLACK)
    c.vline(78, 203, 327, BLACK)
    # Winding depth r.
    c.hline(80, 93, 0, BLACK)
    c.hline(80, 98, 125, BLACK)
    arrow_vertical(c, 89, 0, 125)
    c.glyph(99, 57, GLYPH_R, BLACK)
    # Inner diameter D0.
    arrow_vertical(c, 89, 125, 203)
    c.hline(80, 93, 203, BLACK)
    c.glyph(96, 150, GLYPH_D, BLACK)
    c.glyph(110, 161, GLYPH_0, BLACK)
    # Winding length a.
    c.vline(0, 328, 343, BLACK)
    c.vline(79, 328, 344, BLACK)
    arrow_horizontal(c, 0, 79, 337)
    c.glyph(36, 346, GLYPH_A, BLACK)
    return c


def draw_icon():
    c = Canvas(32, 32, NONE)
    # Leads at the top and bottom centre.
    for x in (15, 16):
        c.vline(x, 0, 5, YELLOW)
        c.vline(x, 26, 31, YELLOW)
    # The body: slanted turns between the leads.
    for i in range(6):
        y = 7 + 3 * i
        c.line(7, y + 2, 24, y, YELLOW)
        c.line(7, y + 3, 24, y + 1, YELLOW)
    c.line(7, 8, 7, 25, YELLOW)
    c.line(24, 6, 24, 23, YELLOW)
    c.line(16, 5, 24, 6, YELLOW)
    c.line(7, 25, 15, 26, YELLOW)
    for x, y in ((10, 9), (13, 12), (10, 15), (13, 18), (10, 21)):
        c.set(x, y, WHITE)
    c.write_xpm("MAINICON.xpm", {" ": NONE, "y": YELLOW, "w": WHITE})


def draw_about():
    c = Canvas(68, 202, WHITE)
    # Six bands at 45 degrees, falling to the left: 16 pixels thick measured
    # vertically, 8 pixels apart, cut off by the picture's edges.
    for band in range(6):
        low = 64 + 24 * band
        for y in range(202):
            for x in range(68):
                if low <= x + y < low + 16:
                    c.set(x, y, YELLOW)
    # The leads, 10 pixels wide at the centre, into the first and out of the
    # last band.
    for x in range(29, 39):
        c.vline(x, 0, 40, YELLOW)
        c.vline(x, 153, 201, YELLOW)
    return c


APP_ID = "org.example.helvane.Helvane"


def coil_shapes():
    """The desktop icon in a 64-unit square: leads, slanted turns, a former."""
    shapes = [("rect", 28, 0, 8, 12), ("rect", 28, 52, 8, 12)]  # the leads
    for i in range(6):  # the turns, each a slanted band
        y = 12 + 7 * i
        shapes.append(("poly", [(12, y + 6), (52, y), (52, y + 4), (12, y + 10)]))
    return shapes


def inside(shape, x, y):
    if shape[0] == "rect":
        _, left, top, w, h = shape
        return left <= x < left + w and top <= y < top + h
    points = shape[1]
    hit = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def write_png_file(path, width, height, rows):
    """Writes rows of RGBA bytes as a PNG file."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def write_png(path, size, samples=4):
    """Renders the icon at size x size, samples x samples a pixel, yellow on transparent."""
    shapes = coil_shapes()
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * 64 / size
                    y = (py + (sy + 0.5) / samples) * 64 / size
                    hits += any(inside(shape, x, y) for shape in shapes)
            row += bytes([255, 215, 0, round(255 * hits / samples ** 2)])
        rows.append(bytes(row))
    write_png_file(path, size, size, rows)


def write_svg(path):
    parts = []
    for shape in coil_shapes():
        if shape[0] == "rect":
            _, left, top, w, h = shape
            parts.append(f'  <rect x="{left}" y="{top}" width="{w}" height="{h}"/>')
        else:
            points = " ".join(f"{x},{y}" for x, y in shape[1])
            parts.append(f'  <polygon points="{points}"/>')
    text = ('<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            '<g fill="#ffd700">\n' + "\n".join(parts) + "\n</g>\n</svg>\n")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def draw_desktop_icons():
    for size in (32, 48, 64, 128):
        write_png(os.path.join(HERE, "icons", "hicolor", f"{size}x{size}", "apps", APP_ID + ".png"), size)
    write_svg(os.path.join(HERE, "icons", "hicolor", "scalable", "apps", APP_ID + ".svg"))


def draw_web(folder):
    draw_diagram().write_png(os.path.join(folder, "coil-diagram.png"))
    draw_about().write_png(os.path.join(folder, "about.png"), transparent=WHITE)
    write_svg(os.path.join(folder, "icon.svg"))
    write_png(os.path.join(folder, "icon-192.png"), 192, samples=2)
    write_png(os.path.join(folder, "icon-512.png"), 512, samples=1)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--web":
        draw_web(sys.argv[2])
    else:
        draw_desktop_icons()
        draw_diagram().write_xpm("coil-diagram.xpm", {" ": WHITE, ".": BLACK, "o": SILVER})
        draw_icon()
        draw_about().write_xpm("about.xpm", {" ": WHITE, "y": YELLOW})

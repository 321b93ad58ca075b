#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's pictures as SVG vector images, in pixel units.

Run from anywhere; it rewrites the pictures beside it:
  coil-diagram.svg  the section through the winding, 118 x 359, black,
                    white and silver
  about.svg         the About picture, 68 x 202, a yellow coil seen from the
                    side on a transparent background
  icons/hicolor/<size>/apps/org.example.helvane.Helvane.png
                    the desktop icon at 32, 48, 64 and 128 pixels, and
  icons/hicolor/scalable/apps/org.example.helvane.Helvane.svg
                    the same drawing as a vector image, also the window's icon

With --web DIR it writes only the web page's icons into DIR instead:
icon.svg, icon-192.png and icon-512.png.

Straight lines lie on the pixel grid, so at 100% they look as pixel
drawings do; at any other scale every line and dot is drawn afresh.
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Svg:
    """An SVG picture drawn with the calls of a pixel canvas: pixel (x, y) is
    the unit square from (x, y) to (x + 1, y + 1)."""

    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        self.parts = []
        if background:
            self.rect(0, 0, width, height, background)

    def rect(self, x, y, w, h, colour):
        self.parts.append(f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" fill="{colour}"/>')

    def hline(self, x0, x1, y, colour):
        self.rect(min(x0, x1), y, abs(x1 - x0) + 1, 1, colour)

    def vline(self, x, y0, y1, colour):
        self.rect(x, min(y0, y1), 1, abs(y1 - y0) + 1, colour)

    def line(self, x0, y0, x1, y1, colour):
        """A one-pixel line between the centres of two pixels."""
        self.parts.append(f'<line x1="{x0 + 0.5:g}" y1="{y0 + 0.5:g}" x2="{x1 + 0.5:g}" y2="{y1 + 0.5:g}" '
                          f'stroke="{colour}" stroke-width="1" stroke-linecap="square"/>')

    def disc(self, cx, cy, radius, colour):
        """The pixels whose corner (x, y) lies within radius of (cx, cy)."""
        self.parts.append(f'<circle cx="{cx + 0.5:g}" cy="{cy + 0.5:g}" r="{radius:g}" fill="{colour}"/>')

    def polygon(self, points, colour):
        text = " ".join(f"{x:g},{y:g}" for x, y in points)
        self.parts.append(f'<polygon points="{text}" fill="{colour}"/>')

    def glyph(self, x0, y0, rows, colour):
        """A letter of the pixel font, as runs of pixels."""
        for dy, row in enumerate(rows):
            x = 0
            while x < len(row):
                if row[x] == "#":
                    end = x
                    while end < len(row) and row[end] == "#":
                        end += 1
                    self.rect(x0 + x, y0 + dy, end - x, 1, colour)
                    x = end
                else:
                    x += 1

    def write(self, path):
        text = ('<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n' + "\n".join(self.parts) + "\n</svg>\n")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


BLACK, WHITE, SILVER, YELLOW, GOLD = "#000000", "#FFFFFF", "#C0C0C0", "#FFFF00", "#FFD700"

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
    """Silver dots for the turns' sections, in staggered rows, for the box
    whose inside is x0 < x < x1, y0 < y < y1; the dots cut by its edges spill
    over them, for the caller to cover."""
    row = 0
    y = y0 + 5.0
    while y < y1:
        x = x0 + 5.0 + (8.75 if row % 2 else 0.0)
        while x < x1:
            c.disc(x, y, 4.5, SILVER)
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
    c = Svg(118, 359, WHITE)
    # The dots of both winding sections, then white over what they spill
    # outside their boxes (SVG Tiny, which Qt draws, has no clipping).
    wire_pattern(c, 1, 1, 78, 124)
    wire_pattern(c, 0, 203, 78, 327)
    c.rect(79, 0, 39, 335, WHITE)
    c.rect(0, 124, 80, 80, WHITE)
    c.rect(0, 327, 80, 10, WHITE)
    # Upper winding section, outline two pixels thick.
    c.rect(0, 0, 80, 2, BLACK)
    c.rect(0, 124, 80, 2, BLACK)
    c.rect(0, 0, 2, 126, BLACK)
    c.rect(78, 0, 2, 126, BLACK)
    # Bore.
    c.vline(0, 126, 202, BLACK)
    c.vline(78, 126, 202, BLACK)
    # Lower winding section, outline one pixel thick.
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


def draw_about():
    c = Svg(68, 202)
    # Six bands at 45 degrees, falling to the left: 16 pixels thick measured
    # vertically, 8 pixels apart, cut off by the picture's edges.
    for band in range(6):
        near, far = 64 + 24 * band, 80 + 24 * band
        c.polygon([(near, 0), (far, 0), (0, far), (0, near)], YELLOW)
    # The leads, 10 pixels wide at the centre, into the first and out of the
    # last band.
    c.rect(29, 0, 10, 41, YELLOW)
    c.rect(29, 153, 10, 49, YELLOW)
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
        rows.append(b"\0" + bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def write_svg(path):
    c = Svg(64, 64)
    for shape in coil_shapes():
        if shape[0] == "rect":
            c.rect(*shape[1:], GOLD)
        else:
            c.polygon(shape[1], GOLD)
    c.write(path)


def draw_desktop_icons():
    for size in (32, 48, 64, 128):
        write_png(os.path.join(HERE, "icons", "hicolor", f"{size}x{size}", "apps", APP_ID + ".png"), size)
    write_svg(os.path.join(HERE, "icons", "hicolor", "scalable", "apps", APP_ID + ".svg"))


def draw_web(folder):
    write_svg(os.path.join(folder, "icon.svg"))
    write_png(os.path.join(folder, "icon-192.png"), 192, samples=2)
    write_png(os.path.join(folder, "icon-512.png"), 512, samples=1)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--web":
        draw_web(sys.argv[2])
    else:
        draw_desktop_icons()
        draw_diagram().write(os.path.join(HERE, "coil-diagram.svg"))
        draw_about().write(os.path.join(HERE, "about.svg"))

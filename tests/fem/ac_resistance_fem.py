#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An axisymmetric finite-element reference for the coil's resistance at a
frequency: each turn a solid copper ring carrying 1 A (peak), the field and
the eddy currents solved together (no assumption about either), and the
losses integrated over the copper. Compares R_ac/R_dc with helvane-cli's
--frequency for three coils (one layer, Brooks-like, deep) up to d/δ ≈ 3.

Meshes with gmsh and solves with GetDP (Debian packages gmsh and getdp),
using GetDP's own template library for the a-v formulation, as the getdp
package installs it. Run by hand:
    python3 tests/fem/ac_resistance_fem.py build/release/cli/helvane-cli
Prints a table and exits non-zero where the model and the field solution
part by more than the stated tolerance for d/δ ≤ 1 (the model's own
domain; above it the table reports, and the model is known to come out
high as d/δ grows past about 2).
"""
import json
import math
import os
import subprocess
import sys
import tempfile

LIBRARY = "/usr/share/doc/getdp/examples/templates/Lib_Magnetodynamics2D_av_Cir.pro"
MU0 = 4e-7 * math.pi
RHO = 1 / 58 * 1e-6  # IEC 60028 copper at 20 °C, Ω·m

# (name, N, D0 mm, d mm, p mm, a mm): full layers, so the turns lie on a
# plain grid: layer j at radius D0/2 + p/2 + j p, turn i at i p.
COILS = [
    ("one layer", 20, 20.0, 1.0, 1.1, 22.0),
    ("Brooks-like", 100, 11.0, 0.5, 0.55, 5.5),
    ("deep", 72, 10.0, 1.0, 1.1, 6.6),
]
D_OVER_DELTA = [0.5, 1.0, 2.0, 3.0]
TOLERANCE_LOW = 0.03  # on R_ac/R_dc for d/δ ≤ 1


def frequency_for(d_mm, d_over_delta):
    delta = d_mm * 1e-3 / d_over_delta
    return RHO / (math.pi * MU0 * delta * delta)


def turns(N, D0, p, a):
    per_layer = int(math.floor(a / p + 1e-9))
    return [(D0 / 2 + p / 2 + (k // per_layer) * p, (k % per_layer) * p) for k in range(N)]


def geometry(rings, d, lc_wire, path):
    """A gmsh .geo of the rings' copper discs in a box of air, in metres."""
    r_out = max(r for r, _ in rings) + d
    z_low = min(z for _, z in rings) - d
    z_high = max(z for _, z in rings) + d
    size = max(r_out, z_high - z_low)
    box_r, box_z0, box_z1 = 8 * size, (z_low + z_high) / 2 - 8 * size, (z_low + z_high) / 2 + 8 * size
    lc_far = size
    lines = ["Mesh.Algorithm = 6;", "Mesh.MeshSizeExtendFromBoundary = 1;"]
    point = [0]
    curve = [0]

    def P(x, y, lc):
        point[0] += 1
        lines.append(f"Point({point[0]}) = {{{x * 1e-3!r}, {y * 1e-3!r}, 0, {lc * 1e-3!r}}};")
        return point[0]

    def C(kind, *ids):
        curve[0] += 1
        lines.append(f"{kind}({curve[0]}) = {{{', '.join(map(str, ids))}}};")
        return curve[0]

    corners = [P(0, box_z0, lc_far), P(box_r, box_z0, lc_far), P(box_r, box_z1, lc_far), P(0, box_z1, lc_far)]
    outer = [C("Line", corners[i], corners[(i + 1) % 4]) for i in range(4)]
    lines.append(f"Curve Loop(1) = {{{', '.join(map(str, outer))}}};")
    loops = []
    for k, (r, z) in enumerate(rings):
        c = P(r, z, lc_wire)
        ends = [P(r + d / 2, z, lc_wire), P(r, z + d / 2, lc_wire), P(r - d / 2, z, lc_wire), P(r, z - d / 2, lc_wire)]
        arcs = [C("Circle", ends[i], c, ends[(i + 1) % 4]) for i in range(4)]
        loop = 100 + k
        lines.append(f"Curve Loop({loop}) = {{{', '.join(map(str, arcs))}}};")
        lines.append(f"Plane Surface({loop}) = {{{loop}}};")
        lines.append(f"Physical Surface({1000 + k}) = {{{loop}}};")
        loops.append(loop)
    lines.append(f"Plane Surface(1) = {{1, {', '.join(map(str, loops))}}};")
    lines.append("Physical Surface(1) = {1};")
    lines.append(f"Physical Curve(2) = {{{', '.join(map(str, outer))}}};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


PROBLEM = """
Flag_Axi = 1;
Flag_FrequencyDomain = 1;
FE_Order = 2;
CoefPower = 0.5;
Group {{
  Air = Region[1];
  Turns = Region[{{1000:{last}}}];
  Boundary = Region[2];
  Vol_Mag = Region[{{Air, Turns}}];
  Vol_C_Mag = Region[{{Turns}}];
}}
Function {{
  nu[] = 1 / (4e-7 * Pi);
  sigma[] = 1 / {rho!r};
  CoefGeos[] = 2 * Pi;
}}
Constraint {{
  {{ Name MagneticVectorPotential_2D; Case {{ {{ Region Boundary; Value 0; }} }} }}
  {{ Name MagneticVectorPotential_2D_0; Case {{ {{ Region Boundary; Value 0; }} }} }}
  {{ Name Current_2D; Case {{ {{ Region Turns; Value 1; }} }} }}
  {{ Name Voltage_2D; Case {{ }} }}
}}
Include "{library}";
PostOperation {{
  {{ Name Losses; NameOfPostProcessing Magnetodynamics2D_av;
    Operation {{ Print[ JouleLosses[Vol_C_Mag], OnGlobal, Format Table, File "losses.txt" ]; }} }}
}}
"""


def fem_losses(folder, rings, d, frequency):
    """The copper's losses (W, time-averaged per the library's CoefPower) for
    1 A peak in every turn, at the frequency."""
    subprocess.run(["getdp", "coil.pro", "-msh", "coil.msh", "-setnumber", "Freq", repr(frequency),
                    "-solve", "Magnetodynamics2D_av", "-pos", "Losses", "-v", "1"],
                   cwd=folder, check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(folder, "losses.txt")) as f:
        return float(f.read().split()[1])  # "region real imaginary"


def model(cli, N, D0, d, p, a, frequencies):
    out = subprocess.run([cli, "inductance", str(N), str(D0), str(d), str(a), "--outer-diameter", str(p),
                          "--frequency", ",".join(f"{f!r}Hz" for f in frequencies), "--format", "json"],
                         check=True, capture_output=True, text=True).stdout
    return [row["R_ac"] / row["R_dc"] for row in json.loads(out)["ac"]]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not os.path.exists(LIBRARY):
        sys.exit(f"GetDP's template library is not at {LIBRARY}: apt-get install getdp")
    cli = sys.argv[1]
    failures = 0
    print(f"{'coil':12} {'d/δ':>5} {'f (Hz)':>10} {'FEM':>8} {'model':>8} {'model/FEM':>10}")
    for name, N, D0, d, p, a in COILS:
        rings = turns(N, D0, p, a)
        frequencies = [frequency_for(d, x) for x in D_OVER_DELTA]
        delta_min = d / max(D_OVER_DELTA)
        with tempfile.TemporaryDirectory() as folder:
            geometry(rings, d, min(d / 12, delta_min / 2.5), os.path.join(folder, "coil.geo"))
            subprocess.run(["gmsh", "-2", "coil.geo", "-o", "coil.msh", "-format", "msh2", "-v", "1"],
                           cwd=folder, check=True)
            with open(os.path.join(folder, "coil.pro"), "w") as f:
                f.write(PROBLEM.format(last=1000 + N - 1, rho=RHO, library=LIBRARY))
            dc = fem_losses(folder, rings, d, 1.0)  # the field solution's own R_dc (its polygonal copper)
            predicted = model(cli, N, D0, d, p, a, frequencies)
            for x, f, m in zip(D_OVER_DELTA, frequencies, predicted):
                ratio = fem_losses(folder, rings, d, f) / dc
                print(f"{name:12} {x:5.1f} {f:10.0f} {ratio:8.4f} {m:8.4f} {m / ratio:10.4f}")
                if x <= 1 and abs(m / ratio - 1) > TOLERANCE_LOW:
                    failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

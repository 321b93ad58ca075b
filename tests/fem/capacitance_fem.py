#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A finite-element reference for the capacitances between the turns of a
winding, axisymmetric and electrostatic: every turn a closed ring, its copper
a perfect conductor (a disc of diameter d in the (r, z) half-plane, left out
of the mesh, its circumference one equipotential), its enamel an annulus out
to the diameter d_o of relative permittivity ε_r, air elsewhere, no former.
The electric scalar potential is solved with second-order elements
(six-node triangles, curved along the circles; GetDP's nodal functions on
them are the quadratic ones), each copper circumference carrying one
unknown potential (a group of nodes, as GetDP's floating conductors have
it) and the charge as its dual: the charge on conductor i is the residual
of the weak form against that group's basis function, a global quantity,
not a sampled field.

For each winding it reports the Maxwell capacitance matrix in pF,
  C_ij  the charge on turn i with turn j at 1 V and all other turns at 0 V
        (one solve a column, the factorised matrix reused), the far field
        at 0 V;
  symmetry error  the largest relative |C_ij - C_ji| over the off-diagonal
        entries above 1 % of the diagonal (the discrete matrix is symmetric
        by construction, so this checks the solves, not the mesh);
  mesh change  the largest relative change of a diagonal entry or of the
        sum of all entries between the two finest levels;
  boundary change  the same between the finest level's result and that
        level again with the far boundary twice as far.
Turns are numbered layer by layer, in the order the winding lists them.

The far field: the inner domain is a half disc centred on the axis at the
coil's middle height, of radius SHELL times the distance from there to the
coil's farthest point; around it a shell out to 1.25 times that radius,
mapped to infinity by GetDP's spherical shell transformation
(VolAxiSphShell), v = 0 on its outer edge, so the charges are those of the
winding alone in space. The axis needs no condition (the r-weighted weak
form has it). ε0 = 8.8541878128e-12 F/m (CODATA 2018).

Mesh rules (level 0; d the copper diameter, t = (d_o - d)/2 the enamel's
thickness, g the air gap between two neighbouring surfaces):
  * on every copper and enamel circumference min(d/36, t/2), the size
    growing by half the distance away from it (the enamel thus two
    elements thick at least), d/12 at most within d/2 of a wire, then
    growing by a quarter of the distance up to a quarter of the coil's
    size;
  * in each narrow air gap (g < d/4) the gap's own width over 2: at the
    distance s from the point of closest approach the width is
    g + s²/ρ (ρ the surfaces' radius), so the size there is
    (g + s²/ρ)/2; around that point, the enamel and the copper's surface
    included, g/2 growing by 0.3 of the distance;
  * second-order elements, curved along the circles.
Each next level divides every size by 1.5. A winding is solved at levels 0
to 2, and further levels follow until every diagonal entry and the sum of
all entries change by less than 0.5 % from one level to the next (at most
level 4); then the finest level is solved once more with the shell twice as
far out.

Measured (tests/fem/capacitance_reference.json): every winding settles at
level 2, the diagonal and the sum changing by 2e-5 at most from level 1
(every entry above 1 % of its diagonal by 7e-4 at most); the shell twice as
far moves the diagonal and the sum by 1e-5 at most (such entries by 5e-4).
The two bare rings 2 mm apart, against the exact two-wire line
(C' = π ε0 / arccosh(s/d), s the centres' distance, times 2πR; Smythe,
Static and Dynamic Electricity): (C_11 - C_12)/2, the capacitance between
the two rings driven against each other, 66.3553 pF against 66.3554 pF.
-C_12 alone is 61.07 pF: it lacks half of each ring's capacitance to
infinity, (C_11 + C_12)/2, which the infinite line does not have.

Meshes with gmsh and solves with GetDP (Debian packages gmsh and getdp).
Run by hand, from the repository's root:
    python3 tests/fem/capacitance_fem.py            # all windings, writes
                                                    # tests/fem/capacitance_reference.json
    python3 tests/fem/capacitance_fem.py --winding 'one layer, spaced' --output /tmp/one.json
Progress goes to stderr, a summary to stdout. gmsh and getdp run one at a
time, single-threaded: 10 s for the two rings, under a minute for a layer
of 10, 3 minutes for the 23 turns of the orthocyclic winding, 8 minutes in
all.
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import time

EPS0 = 8.8541878128e-12  # F/m, CODATA 2018
HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "capacitance_reference.json")

REFINE = 1.5  # each level divides every mesh size by this
CONVERGED = 0.005  # relative change of the diagonal and of the sum between the last two levels
MIN_LEVEL = 2  # levels solved whatever the change, to show the trend
MAX_LEVEL = 4
SHELL = 2.0  # the shell's inner radius, in distances from the centre to the coil's farthest point
SHELL_OUTER = 1.25  # the shell's outer radius over its inner radius
SURFACE = 36  # the size on a circumference is at most d over this
ENAMEL_CELLS = 2  # and the enamel's thickness over this
SURFACE_GROWTH = 0.5
GROWTH = 0.25
GAP_CELLS = 2  # a narrow gap's width over this
GAP_GRADE = 0.3  # the size grows by this fraction of the distance around a gap
NARROW = 0.25  # gaps narrower than this many d are refined
FAR = 0.25  # the largest size, in coil sizes

D, D_O, EPS_R = 1.0, 1.094, 3.5
P_CLOSE = 1.094 * 1.002


def layer(n, r, pitch, z0=0.0):
    return [(r, z0 + k * pitch) for k in range(n)]


def orthocyclic(r1, p, counts):
    """Layer j at r1 + j p √3/2; odd layers shifted by p/2 (one turn fewer)."""
    h = p * math.sqrt(3) / 2
    turns = []
    for j, n in enumerate(counts):
        turns += layer(n, r1 + j * h, p, 0.5 * p if j % 2 else 0.0)
    return turns


# name, d, d_o, ε_r, turns (R, z) in mm
WINDINGS = [
    ("two rings, far from the axis", D, D_O, EPS_R, [(500.0, 0.0), (500.0, 1.094 * 1.001)]),
    ("two rings, far from the axis, bare, 2 mm", D, D, 1.0, [(500.0, 0.0), (500.0, 2.0)]),
    ("one layer, touching", D, D_O, EPS_R, layer(10, 10.547, P_CLOSE)),
    ("one layer, touching, 1 % air", D, D_O, EPS_R, layer(10, 10.547, 1.094 * 1.01)),
    ("one layer, spaced", D, D_O, EPS_R, layer(10, 10.547, 2.0)),
    ("two layers, layered", D, D_O, EPS_R, layer(8, 10.547, P_CLOSE) + layer(8, 10.547 + P_CLOSE, P_CLOSE)),
    ("three layers, orthocyclic", D, D_O, EPS_R, orthocyclic(10.547, P_CLOSE, [8, 7, 8])),
    ("bare, one layer, spaced", D, D, 1.0, layer(10, 10.5, 1.5)),
]


def narrow_gaps(turns, d, d_o):
    """The points of closest approach of neighbouring surfaces, grouped by
    the gap's width: {gap: [(r, z), ...]}, all in mm."""
    radius = d_o / 2
    groups = {}
    for i, (ri, zi) in enumerate(turns):
        for rj, zj in turns[i + 1:]:
            s = math.hypot(rj - ri, zj - zi)
            gap = s - 2 * radius
            if gap <= 0:
                raise ValueError(f"turns at ({ri}, {zi}) and ({rj}, {zj}) overlap")
            if gap < NARROW * d:
                groups.setdefault(round(gap, 9), []).append(((ri + rj) / 2, (zi + zj) / 2))
    return groups


def shell_radii(turns, d_o, shell):
    """The centre's height and the shell's radii, mm."""
    z_low = min(z for _, z in turns) - d_o / 2
    z_high = max(z for _, z in turns) + d_o / 2
    z_mid = (z_low + z_high) / 2
    reach = max(math.hypot(r + d_o / 2, max(abs(z - z_mid) + d_o / 2 for _, z in turns)) for r, _ in turns)
    return z_mid, shell * reach, shell * SHELL_OUTER * reach


def geometry(turns, d, d_o, level, shell, path):
    """A gmsh .geo of the winding in metres: physical surfaces 1 air, 2
    enamel, 3 the shell; physical curve 4 the far edge, 1000 + k the copper
    circumference of turn k."""
    scale = REFINE ** -level
    enamel = d_o > d
    z_mid, r_in, r_ext = shell_radii(turns, d_o, shell)
    size = max(max(r for r, _ in turns) + d_o / 2, max(z for _, z in turns) - min(z for _, z in turns) + d_o)
    h_surface = min(d / SURFACE, (d_o - d) / 2 / ENAMEL_CELLS) if enamel else d / SURFACE
    h_near = d / 12
    h_far = FAR * size
    m = 1e-3
    lines = ["Mesh.Algorithm = 6;", "Mesh.MeshSizeExtendFromBoundary = 0;", "Mesh.MeshSizeFromPoints = 0;",
             "Mesh.MeshSizeFromCurvature = 0;", "Mesh.ElementOrder = 2;", "Mesh.SecondOrderLinear = 0;"]
    point = [0]
    curve = [0]

    def P(x, y):
        point[0] += 1
        lines.append(f"Point({point[0]}) = {{{x * m!r}, {y * m!r}, 0, {h_far * m!r}}};")
        return point[0]

    def C(kind, *ids):
        curve[0] += 1
        lines.append(f"{kind}({curve[0]}) = {{{', '.join(map(str, ids))}}};")
        return curve[0]

    def circle(r, z, radius):
        c = P(r, z)
        ends = [P(r + radius, z), P(r, z + radius), P(r - radius, z), P(r, z - radius)]
        return [C("Circle", ends[i], c, ends[(i + 1) % 4]) for i in range(4)]

    centre = P(0, z_mid)
    in_low, in_right, in_high = P(0, z_mid - r_in), P(r_in, z_mid), P(0, z_mid + r_in)
    ext_low, ext_right, ext_high = P(0, z_mid - r_ext), P(r_ext, z_mid), P(0, z_mid + r_ext)
    inner = [C("Circle", in_low, centre, in_right), C("Circle", in_right, centre, in_high)]
    outer = [C("Circle", ext_low, centre, ext_right), C("Circle", ext_right, centre, ext_high)]
    axis_in = C("Line", in_high, in_low)
    axis_low, axis_high = C("Line", ext_low, in_low), C("Line", in_high, ext_high)
    lines.append(f"Curve Loop(1) = {{{axis_in}, {inner[0]}, {inner[1]}}};")
    lines.append(f"Curve Loop(3) = {{{axis_low}, {inner[0]}, {inner[1]}, {axis_high}, {-outer[1]}, {-outer[0]}}};")
    lines.append("Plane Surface(3) = {3};")
    holes, enamel_surfaces, copper_arcs, all_arcs = [], [], [], []
    for k, (r, z) in enumerate(turns):
        copper = circle(r, z, d / 2)
        copper_arcs.append(copper)
        all_arcs += copper
        lines.append(f"Curve Loop({1000 + k}) = {{{', '.join(map(str, copper))}}};")
        if enamel:
            coat = circle(r, z, d_o / 2)
            all_arcs += coat
            lines.append(f"Curve Loop({3000 + k}) = {{{', '.join(map(str, coat))}}};")
            lines.append(f"Plane Surface({3000 + k}) = {{{3000 + k}, {1000 + k}}};")
            enamel_surfaces.append(3000 + k)
            holes.append(3000 + k)
        else:
            holes.append(1000 + k)
    lines.append(f"Plane Surface(1) = {{1, {', '.join(map(str, holes))}}};")
    lines.append("Physical Surface(1) = {1};")
    if enamel_surfaces:
        lines.append(f"Physical Surface(2) = {{{', '.join(map(str, enamel_surfaces))}}};")
    lines.append("Physical Surface(3) = {3};")
    lines.append(f"Physical Curve(4) = {{{', '.join(map(str, outer))}}};")
    for k, arcs in enumerate(copper_arcs):
        lines.append(f"Physical Curve({1000 + k}) = {{{', '.join(map(str, arcs))}}};")
    # Distances to the circumferences, sampled at half the finest size there.
    samples = int(math.ceil((math.pi * d_o / 4) / (h_surface * scale / 2))) + 2
    lines += [
        "Field[1] = Distance;",
        f"Field[1].CurvesList = {{{', '.join(map(str, all_arcs))}}};",
        f"Field[1].NumPointsPerCurve = {samples};",
        # the circumferences and the enamel, growing by half the distance
        "Field[2] = Threshold;", "Field[2].InField = 1;",
        f"Field[2].SizeMin = {h_surface * scale * m!r};", f"Field[2].SizeMax = {h_far * scale * m!r};",
        "Field[2].DistMin = 0;",
        f"Field[2].DistMax = {(h_far - h_surface) / SURFACE_GROWTH * m!r};",
        # d/12 near the wires, then a quarter of the distance
        "Field[3] = Threshold;", "Field[3].InField = 1;",
        f"Field[3].SizeMin = {h_near * scale * m!r};", f"Field[3].SizeMax = {h_far * scale * m!r};",
        f"Field[3].DistMin = {d / 2 * m!r};",
        f"Field[3].DistMax = {(d / 2 + (h_far - h_near) / GROWTH) * m!r};",
    ]
    fields = [2, 3]
    field = 10
    # The air side of the gaps is bounded by the enamel's circles (the
    # copper's, bare), which the gap's own size applies to as well.
    air_curves = [arc for arc in all_arcs if not enamel or arc not in sum(copper_arcs, [])]
    for gap, contacts in sorted(narrow_gaps(turns, d, d_o).items()):
        points = [P(r, z) for r, z in contacts]
        radius = d_o / 2
        distance, in_gap, grade, restrict = field, field + 1, field + 2, field + 3
        field += 4
        lines += [
            f"Field[{distance}] = Distance;",
            f"Field[{distance}].PointsList = {{{', '.join(map(str, points))}}};",
            # the gap's width at the distance s from its narrowest point,
            # over GAP_CELLS: in the air only
            f"Field[{in_gap}] = MathEval;",
            f'Field[{in_gap}].F = "{scale / GAP_CELLS!r} * ({gap * m!r} + F{distance}^2 / {radius * m!r})";',
            f"Field[{restrict}] = Restrict;", f"Field[{restrict}].InField = {in_gap};",
            "Field[{0}].SurfacesList = {{1}};".format(restrict),
            f"Field[{restrict}].CurvesList = {{{', '.join(map(str, air_curves))}}};",
            # around it, enamel and copper surface included, a steady growth
            f"Field[{grade}] = MathEval;",
            f'Field[{grade}].F = "{scale!r} * ({gap / GAP_CELLS * m!r} + {GAP_GRADE!r} * F{distance})";',
        ]
        fields += [restrict, grade]
    lines += ["Field[5] = Min;", f"Field[5].FieldsList = {{{', '.join(map(str, fields))}}};",
              "Background Field = 5;"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return z_mid, r_in, r_ext


PROBLEM = """
Group {{
  Air = Region[1];
  Enamel = Region[2];
  Shell = Region[3];
  Far = Region[4];
  Vol = Region[{{Air, Enamel, Shell}}];
{copper}
  Conductors = Region[{{1000:{last}}}];
}}
Function {{
  eps[Region[{{Air, Shell}}]] = {eps0!r};
  eps[Enamel] = {eps0!r} * {eps_r!r};
{drive}
}}
Jacobian {{
  {{ Name Vol; Case {{
    {{ Region Shell; Jacobian VolAxiSphShell{{{r_in!r}, {r_ext!r}, 0, {z_mid!r}, 0}}; }}
    {{ Region All; Jacobian VolAxi; }}
  }} }}
}}
Integration {{
  {{ Name Gauss_v; Case {{ {{ Type Gauss; Case {{
    {{ GeoElement Triangle; NumberOfPoints 6; }}
    {{ GeoElement Triangle2; NumberOfPoints 6; }}
  }} }} }} }}
}}
Constraint {{
  {{ Name Ground; Case {{ {{ Region Far; Value 0; }} }} }}
  {{ Name Potentials; Case {{
{potentials}
  }} }}
}}
FunctionSpace {{
  {{ Name Potential; Type Form0;
    BasisFunction {{
      {{ Name sn; NameOfCoef vn; Function BF_Node;
        Support Vol; Entity NodesOf[All, Not Conductors]; }}
      {{ Name sc; NameOfCoef vc; Function BF_GroupOfNodes;
        Support Vol; Entity GroupsOfNodesOf[Conductors]; }}
    }}
    GlobalQuantity {{
      {{ Name U; Type AliasOf; NameOfCoef vc; }}
      {{ Name Q; Type AssociatedWith; NameOfCoef vc; }}
    }}
    Constraint {{
      {{ NameOfCoef vn; EntityType NodesOf; NameOfConstraint Ground; }}
      {{ NameOfCoef U; EntityType GroupsOfNodesOf; NameOfConstraint Potentials; }}
    }}
  }}
}}
Formulation {{
  {{ Name Electrostatics; Type FemEquation;
    Quantity {{
      {{ Name v; Type Local; NameOfSpace Potential; }}
      {{ Name U; Type Global; NameOfSpace Potential [U]; }}
      {{ Name Q; Type Global; NameOfSpace Potential [Q]; }}
    }}
    Equation {{
      Integral {{ [ eps[] * Dof{{d v}}, {{d v}} ]; In Vol; Jacobian Vol; Integration Gauss_v; }}
      GlobalTerm {{ [ -Dof{{Q}}, {{U}} ]; In Conductors; }}
    }}
  }}
}}
Resolution {{
  {{ Name Columns;
    System {{ {{ Name A; NameOfFormulation Electrostatics; }} }}
    Operation {{
      SetTime[1]; Generate[A]; Solve[A]; PostOperation[Charges];
{columns}
    }}
  }}
}}
PostProcessing {{
  {{ Name Charges; NameOfFormulation Electrostatics;
    PostQuantity {{
      {{ Name Q; Value {{ Term {{ [ {{Q}} ]; In Conductors; }} }} }}
      {{ Name U; Value {{ Term {{ [ {{U}} ]; In Conductors; }} }} }}
    }}
  }}
}}
PostOperation {{
  {{ Name Charges; NameOfPostProcessing Charges;
    Operation {{
      Print[ Q, OnRegion Conductors, Format Table, File >> "charges.txt" ];
      Print[ U, OnRegion Conductors, Format Table, File >> "potentials.txt" ];
    }}
  }}
}}
"""


def table(path, n):
    """A GetDP table of a global quantity, a line a solve (the "time", then a
    value a conductor), as n rows of n values."""
    rows = []
    with open(path) as f:
        for line in f:
            numbers = [float(v) for v in line.split()]
            if numbers:
                rows.append(numbers[1:])
    if len(rows) != n or any(len(row) != n for row in rows):
        raise RuntimeError(f"{path}: {len(rows)} solves for {n} conductors")
    return rows


def environment():
    """One thread for every library the solvers use."""
    env = dict(os.environ)
    for name in ("OMP_NUM_THREADS", "OPENBLAS_NUM_THREADS", "MKL_NUM_THREADS"):
        env[name] = "1"
    return env


def solve(folder, turns, d, d_o, eps_r, level, shell, timeout):
    """The Maxwell matrix (F) and the number of elements at one mesh level."""
    n = len(turns)
    z_mid, r_in, r_ext = geometry(turns, d, d_o, level, shell, os.path.join(folder, "winding.geo"))
    subprocess.run(["nice", "-n", "10", "gmsh", "-2", "winding.geo", "-o", "winding.msh", "-format", "msh2",
                    "-nt", "1", "-v", "1"], cwd=folder, check=True, timeout=timeout, env=environment())
    elements = 0
    with open(os.path.join(folder, "winding.msh")) as f:
        for line in f:
            if line.startswith("$Elements"):
                elements = int(next(f))
                break
    with open(os.path.join(folder, "winding.pro"), "w") as f:
        f.write(PROBLEM.format(
            last=999 + n,
            copper="\n".join(f"  Copper_{k} = Region[{999 + k}];" for k in range(1, n + 1)),
            # turn k at 1 V in the k-th solve, the "time" counting the solves
            drive="\n".join(f"  Drive_{k}[] = (Fabs[$Time - {k}] < 0.5) ? 1 : 0;" for k in range(1, n + 1)),
            potentials="\n".join(f"    {{ Region Copper_{k}; Value 1; TimeFunction Drive_{k}[]; }}"
                                  for k in range(1, n + 1)),
            columns="\n".join(f"      SetTime[{k}]; Generate[A]; SolveAgain[A]; PostOperation[Charges];"
                               for k in range(2, n + 1)), eps0=EPS0, eps_r=eps_r if d_o > d else 1.0,
                               r_in=r_in * 1e-3, r_ext=r_ext * 1e-3, z_mid=z_mid * 1e-3))
    for name in ("charges.txt", "potentials.txt"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, "getdp.log"), "w") as log:
        subprocess.run(["nice", "-n", "10", "getdp", "winding.pro", "-msh", "winding.msh", "-solve", "Columns",
                        "-v", "2"], cwd=folder, check=True, stdout=log,
                       stderr=subprocess.STDOUT, timeout=timeout, env=environment())
    charges = table(os.path.join(folder, "charges.txt"), n)
    potentials = table(os.path.join(folder, "potentials.txt"), n)
    for j in range(n):
        for i in range(n):
            if abs(potentials[j][i] - (1.0 if i == j else 0.0)) > 1e-12:
                raise RuntimeError(f"solve {j + 1} left conductor {i + 1} at {potentials[j][i]} V")
    # Row j of the table is solve j (turn j at 1 V); the weak form is per
    # radian.
    return [[2 * math.pi * charges[j][i] for j in range(n)] for i in range(n)], elements


def change(new, old):
    """The largest relative change of a diagonal entry and of the sum."""
    n = len(new)
    worst = max(abs(new[i][i] / old[i][i] - 1) for i in range(n))
    total = sum(map(sum, new)) / sum(map(sum, old)) - 1
    return max(worst, abs(total))


def entries_change(new, old):
    """The largest relative change of an entry above 1 % of its diagonal."""
    n = len(new)
    return max(abs(new[i][j] / old[i][j] - 1) for i in range(n) for j in range(n)
               if abs(new[i][j]) > 0.01 * new[i][i])


def symmetry_error(c):
    n = len(c)
    worst = 0.0
    for i in range(n):
        for j in range(i + 1, n):
            if abs(c[i][j]) > 0.01 * min(c[i][i], c[j][j]):
                worst = max(worst, abs(c[i][j] - c[j][i]) / abs(c[i][j]))
    return worst


def converged(turns, d, d_o, eps_r, timeout, log):
    """Refines from level 0 until the diagonal and the sum settle, then moves
    the far boundary; the finest level's matrix and the changes."""
    with tempfile.TemporaryDirectory(prefix="fem_capacitance_") as folder:
        previous = None
        for level in range(MAX_LEVEL + 1):
            start = time.monotonic()
            c, elements = solve(folder, turns, d, d_o, eps_r, level, SHELL, timeout)
            step = change(c, previous) if previous else None
            step_entries = entries_change(c, previous) if previous else None
            log(f"    level {level}: {elements} elements, C_11 {c[0][0] * 1e12:.5f} pF, "
                f"sum {sum(map(sum, c)) * 1e12:.5f} pF, change {step if step is None else f'{step:.2e}'} "
                f"({time.monotonic() - start:.0f} s)")
            if level >= MIN_LEVEL and step < CONVERGED:
                break
            previous = c
        far, _ = solve(folder, turns, d, d_o, eps_r, level, 2 * SHELL, timeout)
        moved = change(far, c)
        log(f"    level {level}, shell twice as far: sum {sum(map(sum, far)) * 1e12:.5f} pF, change {moved:.2e}")
        return c, level, step, step_entries, moved, entries_change(far, c), elements


def two_wire(turns, d):
    """The exact capacitance between two parallel round wires, per metre
    times the ring's length, pF (C' = π ε0 / arccosh(s/d); Smythe, Static and
    Dynamic Electricity)."""
    (r1, z1), (r2, z2) = turns
    s = math.hypot(r2 - r1, z2 - z1)
    return 2 * math.pi * (r1 + r2) / 2 * 1e-3 * math.pi * EPS0 / math.acosh(s / d) * 1e12


def dumps(rows):
    """JSON with each list of numbers (a turn, a matrix row) on one line."""
    text = json.dumps(rows, indent=1, ensure_ascii=False)
    return re.sub(r"\[\s+([-+.\deE,\s]+?)\s+\]", lambda m: "[" + " ".join(m.group(1).split()) + "]", text) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--winding", action="append", help="only this winding (repeatable)")
    parser.add_argument("--timeout", type=float, default=1800, help="seconds allowed for one gmsh or getdp run")
    parser.add_argument("--output", default=OUTPUT)
    args = parser.parse_args()

    def log(text):
        print(text, file=sys.stderr, flush=True)

    rows = []
    started = time.monotonic()
    for name, d, d_o, eps_r, turns in WINDINGS:
        if args.winding and name not in args.winding:
            continue
        log(name)
        start = time.monotonic()
        c, level, step, step_entries, moved, moved_entries, elements = converged(turns, d, d_o, eps_r,
                                                                                 args.timeout, log)
        pf = [[round(v * 1e12, 7) for v in row] for row in c]
        row = {"winding": name, "d": d, "d_o": d_o, "eps_r": eps_r,
               "turns": [[round(r, 9), round(z, 9)] for r, z in turns], "C_pF": pf,
               "symmetry_error": symmetry_error(c), "mesh_level": level, "mesh_change": step,
               "mesh_change_entries": step_entries, "boundary_change": moved,
               "boundary_change_entries": moved_entries, "elements": elements,
               "seconds": round(time.monotonic() - start, 1)}
        if len(turns) == 2 and d_o == d and eps_r == 1.0:
            row["two_wire_exact_pF"] = round(two_wire(turns, d), 7)
            row["minus_C12_pF"] = round(-c[0][1] * 1e12, 7)
            row["between_the_two_pF"] = round((c[0][0] - c[0][1]) / 2 * 1e12, 7)
        rows.append(row)
        with open(args.output + ".part", "w") as f:
            f.write(dumps(rows))
        os.replace(args.output + ".part", args.output)
    print(f"{'winding':42} {'turns':>5} {'C_11 (pF)':>10} {'C_12 (pF)':>10} {'sum (pF)':>10} {'level':>5} "
          f"{'mesh Δ':>9} {'far Δ':>9} {'time (s)':>9}")
    for row in rows:
        c = row["C_pF"]
        print(f"{row['winding']:42} {len(c):5d} {c[0][0]:10.4f} {c[0][1]:10.4f} {sum(map(sum, c)):10.4f} "
              f"{row['mesh_level']:5d} {row['mesh_change'] * 100:8.3f}% {row['boundary_change'] * 100:8.3f}% "
              f"{row['seconds']:9.0f}")
        if "two_wire_exact_pF" in row:
            print(f"    two wires, exact {row['two_wire_exact_pF']:.4f} pF; FEM (C_11 - C_12)/2 "
                  f"{row['between_the_two_pF']:.4f} pF, -C_12 {row['minus_C12_pF']:.4f} pF")
    print(f"total {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    main()

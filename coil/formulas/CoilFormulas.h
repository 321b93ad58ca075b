// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The measures of a multi-layer air-core coil of round wire: N turns of wire
// of diameter d (mm) wound on a former of diameter D0 (mm) over a length a
// (mm), to a depth r (mm). Results: L in mH, O (wire length) in m, W in g,
// R in ohm. Each function computes in extended precision and rounds to
// double; a division by zero, an invalid operation or an overflow raises
// coil::Error with the fault's message. No argument is range-checked.

namespace coil {

double CalculateWindingDepth(double N, double d, double a);
double CalculateInductance(double N, double D0, double d, double a);
double CalculateWireLength(double N, double D0, double d, double a);
double CalculateWireWeight(double O, double d);
double CalculateWireResistance(double O, double d);

}  // namespace coil

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How far along a search is, in steps of a progress bar with a 32-bit range.
// The bar's maximum is the number of D0 steps times the number of a steps
// (not grid values, so a grid of whole steps fills the bar just before the
// search ends); a product beyond 32 bits is shown in coarser steps.

#include <cstdint>
#include <string>

namespace coil {

struct ProgressScale {
    // The bar's maximum; negative when one range runs backwards while the
    // other runs forwards (the bar refuses it).
    std::int64_t maximum = 0;
    // The bar advances by one after this many (D0, a) pairs: 1 unless the
    // product of the step counts does not fit 32 bits.
    std::int64_t pairsPerStep = 1;
};

// Each step count, (max - min) / step, is computed in extended precision and
// rounded to the nearest integer, ties to even. Raises coil::Error "Floating
// point division by zero" for a step of 0 ("Invalid floating point operation"
// when max equals min too), and "Invalid floating point operation" for a
// count beyond 64 bits.
ProgressScale ScaleProgress(double D0_min, double D0_max, double D0_step,
                            double a_min, double a_max, double a_step);

// The values an axis takes, ⌊(max − min)/step⌋ + 1 (0 for an axis that
// runs backwards or has no step), in double: the size of a search's part
// where its progress is counted in pairs.
double AxisValueCount(double min, double max, double step);

// A search's progress as a person reads it: "37 %", then, once a second
// has passed and 1 % is done, the time left at the pace so far: "37 % ·
// about 12 s left" (minutes from 100 s on, hours from 100 min). done and
// total count the same steps; done beyond total reads as 100 %.
std::string ProgressText(double done, double total, double elapsedSeconds);

}  // namespace coil

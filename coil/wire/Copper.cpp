// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/wire/Copper.h"

#include "coil/arithmetic/Error.h"
#include "coil/arithmetic/Pi.h"

namespace coil {
namespace {

// Takes the bare diameter in mm and gives mm², so d = 2 gives π.
double Area(double d) { return kPi * (0.5 * d) * (0.5 * d); }

}  // namespace

void RequireCopperTemperature(double temperature) {
    // Negating the in-range test also refuses NaN, for which both comparisons are false.
    if (!(temperature >= kLowestTemperature && temperature <= kHighestTemperature)) {
        throw Error("Copper temperature must be between -100 and 250 °C");
    }
}

double CopperResistance(double O, double d, double temperature) {
    RequireCopperTemperature(temperature);
    // The factor in brackets is 1 at 20 °C and 1.393 at 120 °C; d must not be 0, as the area
    // divides.
    return kCopperResistivity20 * (1 + kCopperAlpha20 * (temperature - 20)) * O / Area(d);
}

// Takes no temperature, so unlike CopperResistance it has no range to check.
double CopperWeight(double O, double d) { return kCopperDensity * Area(d) * O; }

}  // namespace coil

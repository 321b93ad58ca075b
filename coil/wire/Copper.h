// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Copper as the standards give it, beside the closed formulas' own
// constants (0.017 Ω·mm²/m, about copper at 16 °C, and 8.92 g/cm³), which
// the window's results keep. Double precision, the same bits everywhere.

namespace coil {

// IEC 60028 (International standard of resistance for copper): annealed
// copper at 20 °C has 1/58 Ω·mm²/m (0.017241) and a temperature coefficient
// of 0.00393 per kelvin at 20 °C.
inline constexpr double kCopperResistivity20 = 1.0 / 58;  // Ω·mm²/m
inline constexpr double kCopperAlpha20 = 0.00393;         // 1/K

// Copper's standard density, 8.89 g/cm³ (IEC 60028).
inline constexpr double kCopperDensity = 8.89;  // g/cm³

// The temperatures the linear coefficient is used over.
inline constexpr double kLowestTemperature = -100;  // °C
inline constexpr double kHighestTemperature = 250;  // °C

// Resistance in Ω of O metres of copper wire of diameter d mm at t °C:
// ρ20 (1 + α20 (t − 20)) O / (π d²/4). Raises coil::Error for a temperature
// outside [kLowestTemperature, kHighestTemperature].
double CopperResistance(double O, double d, double temperature);

// Weight in g of O metres of copper wire of diameter d mm (1 mm² × 1 m is
// 1 cm³).
double CopperWeight(double O, double d);

// Raises coil::Error unless temperature is a number within the range above.
void RequireCopperTemperature(double temperature);

}  // namespace coil

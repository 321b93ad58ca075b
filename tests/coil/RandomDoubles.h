// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// `count` finite doubles of every sign and magnitude, subnormals included,
// from a seeded generator's raw bits, so that a failure repeats.
inline std::vector<double> RandomDoubles(std::uint64_t seed, std::size_t count) {
    std::mt19937_64 random(seed);
    std::vector<double> values;
    while (values.size() < count) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

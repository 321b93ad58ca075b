// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/Error.h"

namespace coil {

// Copies the message and tests its last byte as unsigned, since UTF-8 bytes would be negative in a
// signed char.
std::string WithClosingPeriod(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

}  // namespace coil

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace coil {

// Every failure that reaches the user. what() is the text the user reads
// (the error box adds the closing period).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text the error box shows: a "." is appended when the message is not
// empty and its last character sorts after "." ("abc" -> "abc.", while "x)"
// and "done." stay). Bytes of a UTF-8 sequence all sort after ".".
std::string WithClosingPeriod(std::string_view message);

}  // namespace coil

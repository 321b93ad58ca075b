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

// A search refused for the work it would take, before it starts or when its
// budget is spent: never a wrong answer, and what was found before it
// stands (the formula's coil when the coil to wind's search is refused).
class WorkRefused : public Error {
public:
    using Error::Error;
};

// The text the error box shows: a "." is appended when the message is not
// empty and its last character sorts after "." ("abc" -> "abc.", while "x)"
// and "done." stay). Bytes of a UTF-8 sequence all sort after ".".
std::string WithClosingPeriod(std::string_view message);

}  // namespace coil

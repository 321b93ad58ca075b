#pragma once

#include <stdexcept>

namespace coil {

// Every failure that reaches the user. what() is the text the user reads
// (the error box adds the closing period).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace coil

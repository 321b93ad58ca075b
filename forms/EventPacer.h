#pragma once

// Says when a long computation on the window's thread should let pending
// events run: at most once per interval. It reads the coarse monotonic
// clock, which costs a few nanoseconds, so it can be asked after every small
// piece of work.

#include <time.h>

#include <cstdint>

namespace forms {

class EventPacer {
public:
    static constexpr std::int64_t kIntervalNs = 16'000'000;  // well inside one frame

    EventPacer() : last_(Now()) {}

    bool Due() {
        const std::int64_t now = Now();
        if (now - last_ < kIntervalNs) {
            return false;
        }
        last_ = now;
        return true;
    }

private:
    static std::int64_t Now() {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
        return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
    }

    std::int64_t last_;
};

}  // namespace forms

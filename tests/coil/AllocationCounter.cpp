// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gCount{0};
}  // namespace

namespace alloc_counter {
void Start() {
    gCount = 0;
    gCounting = true;
}
long Stop() {
    gCounting = false;
    return gCount;
}
}  // namespace alloc_counter

void* operator new(std::size_t size) {
    if (gCounting) {
        ++gCount;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace coil {

// Marks the upper halves of the AVX registers clean (vzeroupper) on x86 CPUs
// that have them; does nothing on other processors. Code compiled for AVX
// that skips this (parts of a GUI toolkit's event processing do) leaves them
// dirty, and on many CPUs every later SSE instruction then waits on them: the
// search ran three times slower after a callback that let the window handle
// its events. Inline, since the search calls it after every pair.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
extern const bool kCpuHasAvx;

inline void CleanVectorState() {
    if (kCpuHasAvx) {
        __asm__ volatile("vzeroupper");
    }
}
#else
inline void CleanVectorState() {}
#endif

}  // namespace coil

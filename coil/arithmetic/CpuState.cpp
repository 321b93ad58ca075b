// SPDX-License-Identifier: GPL-3.0-or-later
#include "coil/arithmetic/CpuState.h"

namespace coil {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
namespace {

bool HasAvx() {
    __builtin_cpu_init();  // may run before the library's own start-up
    return __builtin_cpu_supports("avx");
}

}  // namespace

const bool kCpuHasAvx = HasAvx();
#endif

}  // namespace coil

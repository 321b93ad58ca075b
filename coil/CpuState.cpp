#include "coil/CpuState.h"

#include <immintrin.h>

namespace coil {
namespace {

[[gnu::target("avx")]] void ZeroUpper() { _mm256_zeroupper(); }

bool HasAvx() {
    __builtin_cpu_init();  // may run before the library's own start-up
    return __builtin_cpu_supports("avx");
}

}  // namespace

void CleanVectorState() {
    static const bool hasAvx = HasAvx();
    if (hasAvx) {
        ZeroUpper();
    }
}

}  // namespace coil

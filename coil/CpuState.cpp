#include "coil/CpuState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace coil {

#if defined(__x86_64__) || defined(__i386__)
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
#else
// Other processors have no such penalty to clear.
void CleanVectorState() {}
#endif

}  // namespace coil

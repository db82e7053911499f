// The batch model's lane kernel for processors with AVX2 (built with -mavx2).
#if defined(__x86_64__)
// The kernel's own exp and log take fused multiply-adds (the processor is asked for FMA too).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("fma")
#endif
#include "model/batch_kernel.h"

namespace gux::batch {

template <int Lanes>
void cost_lanes_avx2(const InputVector* in, ResultVector* out, unsigned char* scalar) {
  cost_lanes<Lanes>(in, out, scalar);
}

template void cost_lanes_avx2<4>(const InputVector*, ResultVector*, unsigned char*);
template void cost_lanes_avx2<8>(const InputVector*, ResultVector*, unsigned char*);
template void cost_lanes_avx2<16>(const InputVector*, ResultVector*, unsigned char*);

}  // namespace gux::batch
#endif

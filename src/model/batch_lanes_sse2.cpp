// The batch model's lane kernel for the SSE2 of every x86-64 processor (the baseline build).
#if defined(__x86_64__)
#include "model/batch_kernel.h"

namespace gux::batch {

template <int Lanes>
void cost_lanes_sse2(const InputVector* in, ResultVector* out, unsigned char* scalar) {
  cost_lanes<Lanes>(in, out, scalar);
}

template void cost_lanes_sse2<4>(const InputVector*, ResultVector*, unsigned char*);
template void cost_lanes_sse2<8>(const InputVector*, ResultVector*, unsigned char*);
template void cost_lanes_sse2<16>(const InputVector*, ResultVector*, unsigned char*);

}  // namespace gux::batch
#endif

#include "model/cost_batch.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "model/batch_lanes.h"
#include "model/cost_model.h"
#include "platform/failure.h"

namespace gux {

namespace batch {

namespace {

int scalar_run(const InputVector& v, ResultVector& r) {
  try {
    run_cost_model(v, r);
  } catch (const Failure& failure) {
    return failure.code();
  }
  return 0;
}

}  // namespace

template <int Lanes>
long cost_batch_with(LaneKernel<Lanes> kernel, std::span<const InputVector> inputs,
                     std::span<ResultVector> results, std::span<int> failures) {
  assert(inputs.size() == results.size() && inputs.size() == failures.size());
  const std::size_t count = inputs.size();
  std::array<unsigned char, Lanes> scalar{};
  long scalar_runs = 0;
  std::size_t first = 0;
  auto finish_block = [&](std::size_t lanes) {
    for (std::size_t k = 0; k < lanes; ++k) {
      const std::size_t run = first + k;
      failures[run] = scalar[k] ? scalar_run(inputs[run], results[run]) : 0;
      scalar_runs += scalar[k];
    }
  };
  if (kernel != nullptr) {
    for (; first + Lanes <= count; first += Lanes) {
      kernel(&inputs[first], &results[first], scalar.data());
      finish_block(Lanes);
    }
  }
  if (first < count && kernel != nullptr) {
    // The last, partial block, padded with copies of its first run.
    const std::size_t lanes = count - first;
    std::array<InputVector, Lanes> padded_inputs;
    std::array<ResultVector, Lanes> padded_results;
    for (std::size_t k = 0; k < Lanes; ++k) padded_inputs[k] = inputs[first + (k < lanes ? k : 0)];
    std::copy(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
              padded_results.begin());
    kernel(padded_inputs.data(), padded_results.data(), scalar.data());
    std::copy_n(padded_results.begin(), lanes,
                results.begin() + static_cast<std::ptrdiff_t>(first));
    finish_block(lanes);
    first = count;
  }
  for (; first < count; ++first) {
    failures[first] = scalar_run(inputs[first], results[first]);
    ++scalar_runs;
  }
  return scalar_runs;
}

template long cost_batch_with<4>(LaneKernel<4>, std::span<const InputVector>,
                                 std::span<ResultVector>, std::span<int>);
template long cost_batch_with<8>(LaneKernel<8>, std::span<const InputVector>,
                                 std::span<ResultVector>, std::span<int>);
template long cost_batch_with<16>(LaneKernel<16>, std::span<const InputVector>,
                                  std::span<ResultVector>, std::span<int>);

namespace {

// The widest vectors of this processor, each with the block it runs fastest: one register of
// doubles a value (8 lanes with AVX-512, 4 with AVX2); without AVX2 or FMA (the kernels' exp
// and log take it), the scalar model.
enum class Path { kAvx512, kAvx2, kScalar };

// Asked of the processor on the first batch, not at every start: GCC's __builtin_cpu_supports
// links a constructor into the program that runs a dozen CPUID instructions at each start
// (each a trap to the hypervisor on a virtual machine), gux-calc's too. A width counts where
// the system saves its registers (XCR0: SSE and AVX state; for AVX-512 the mask and upper
// halves too), as __builtin_cpu_supports has it.
Path fastest_path() {
#if defined(__x86_64__)
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0 ||
      (ecx & bit_AVX) == 0 || (ecx & bit_FMA) == 0) {
    return Path::kScalar;
  }
  unsigned saved_low = 0;
  unsigned saved_high = 0;
  __asm__("xgetbv" : "=a"(saved_low), "=d"(saved_high) : "c"(0));
  constexpr unsigned kAvxState = 0x6;
  constexpr unsigned kAvx512State = 0xe6;
  if ((saved_low & kAvxState) != kAvxState ||
      __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) {
    return Path::kScalar;
  }
  if ((ebx & bit_AVX512F) != 0 && (saved_low & kAvx512State) == kAvx512State) {
    return Path::kAvx512;
  }
  if ((ebx & bit_AVX2) != 0) return Path::kAvx2;
#endif
  return Path::kScalar;
}

}  // namespace

}  // namespace batch

void cost_batch(std::span<const InputVector> inputs, std::span<ResultVector> results,
                std::span<int> failures) {
  static const batch::Path path = batch::fastest_path();
  switch (path) {
#if defined(__x86_64__)
    case batch::Path::kAvx512:
      batch::cost_batch_with<8>(batch::cost_lanes_avx512<8>, inputs, results, failures);
      return;
    case batch::Path::kAvx2:
      batch::cost_batch_with<4>(batch::cost_lanes_avx2<4>, inputs, results, failures);
      return;
#endif
    default:
      batch::cost_batch_with<4>(nullptr, inputs, results, failures);
  }
}

}  // namespace gux

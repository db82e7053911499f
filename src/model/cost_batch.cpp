#include "model/cost_batch.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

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
// doubles a value (8 lanes with AVX-512, 4 with AVX2); without AVX2, the scalar model.
enum class Path { kAvx512, kAvx2, kScalar };

Path fastest_path() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f")) return Path::kAvx512;
  if (__builtin_cpu_supports("avx2")) return Path::kAvx2;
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

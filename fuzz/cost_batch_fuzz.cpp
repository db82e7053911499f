// The batch model against the scalar model on arbitrary input vectors: every lane's failure
// code and all 72 results bit for bit, with cost_batch and with each lane kernel this
// processor runs, in blocks of 4, 8 and 16 lanes and their tails.
//
// The bytes: a number of runs (1 to 40) and a vehicle class whose defaults start every run's
// vector (0 for an empty vector), then changes, each a run, an input number and a value.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/batch_lanes.h"
#include "model/cost_batch.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/fuzz_check.h"
#include "support/model_inputs.h"

namespace {

using gux::InputVector;
using gux::ResultVector;
using gux::fuzz::FuzzInput;
using gux::fuzz::same_bits;

ResultVector marked_results() {
  ResultVector r;
  for (int i = 1; i <= gux::kResultCount; ++i) r(i) = 1000.0f + float(i);
  return r;
}

struct Outcomes {
  std::vector<ResultVector> results;
  std::vector<int> failures;
};

template <typename Cost>
Outcomes outcomes_of(std::size_t runs, Cost&& cost) {
  Outcomes out{std::vector<ResultVector>(runs, marked_results()), std::vector<int>(runs, -1)};
  cost(out.results, out.failures);
  return out;
}

void check_same(const Outcomes& got, const Outcomes& expected) {
  for (std::size_t k = 0; k < expected.failures.size(); ++k) {
    FUZZ_CHECK(got.failures[k] == expected.failures[k]);
    for (int i = 1; i <= gux::kResultCount; ++i) {
      FUZZ_CHECK(same_bits(got.results[k](i), expected.results[k](i)));
    }
  }
}

template <int Lanes>
void check_kernel(gux::batch::LaneKernel<Lanes> kernel, const std::vector<InputVector>& inputs,
                  const Outcomes& expected) {
  check_same(outcomes_of(inputs.size(),
                         [&](std::vector<ResultVector>& r, std::vector<int>& f) {
                           gux::batch::cost_batch_with<Lanes>(kernel, inputs, r, f);
                         }),
             expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::size_t runs = static_cast<std::size_t>(in.in_range(1, 40));
  std::vector<InputVector> inputs(runs, gux::fuzz::class_defaults(in.in_range(0, 10)));
  while (!in.empty()) gux::fuzz::change_input(in, inputs[in.byte() % runs]);

  const Outcomes expected =
      outcomes_of(runs, [&](std::vector<ResultVector>& r, std::vector<int>& f) {
        for (std::size_t k = 0; k < runs; ++k) {
          f[k] = 0;
          try {
            gux::run_cost_model(inputs[k], r[k]);
          } catch (const gux::Failure& failure) {
            f[k] = failure.code();
          }
        }
      });
  if (std::getenv("FUZZ_VERBOSE")) {
    for (const int code : expected.failures) std::fprintf(stderr, "outcome %d\n", code);
  }
  check_same(outcomes_of(runs, [&](std::vector<ResultVector>& r,
                                   std::vector<int>& f) { gux::cost_batch(inputs, r, f); }),
             expected);
#if defined(__x86_64__)
  if (!__builtin_cpu_supports("fma")) return 0;
  if (__builtin_cpu_supports("avx2")) {
    check_kernel<8>(gux::batch::cost_lanes_avx2<8>, inputs, expected);
    check_kernel<16>(gux::batch::cost_lanes_avx2<16>, inputs, expected);
  }
  if (__builtin_cpu_supports("avx512f")) {
    check_kernel<4>(gux::batch::cost_lanes_avx512<4>, inputs, expected);
  }
#endif
  return 0;
}

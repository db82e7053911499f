// The cost model on arbitrary input vectors: a run ends in results that are all finite,
// or in Failure 5, 6 or 11 with the results as they were (a total cost of 0 writes
// R(2) to R(24) before its 11). The model reads nothing but the inputs and writes nothing
// but R(2) to R(70), and the same inputs give the same results.
//
// The bytes: a vehicle class whose defaults start the vector (0 for an empty vector),
// then changes, each an input number and a value (any float, or a small number).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/fuzz_check.h"
#include "support/model_inputs.h"

namespace {

using gux::fuzz::FuzzInput;
using gux::fuzz::same_bits;

bool same_results(const gux::ResultVector& a, const gux::ResultVector& b, int from, int to) {
  for (int i = from; i <= to; ++i)
    if (!same_bits(a(i), b(i))) return false;
  return true;
}

gux::InputVector inputs_from(FuzzInput& in) {
  gux::InputVector v = gux::fuzz::class_defaults(in.in_range(0, 10));
  while (!in.empty()) gux::fuzz::change_input(in, v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const gux::InputVector v = inputs_from(in);
  const gux::InputVector v_before = v;

  gux::ResultVector r;
  for (int i = 1; i <= gux::kResultCount; ++i) r(i) = 1000.0f + float(i);  // marks
  const gux::ResultVector r_before = r;
  int code = 0;
  try {
    gux::run_cost_model(v, r);
  } catch (const gux::Failure& f) {
    code = f.code();
  }
  if (std::getenv("FUZZ_VERBOSE")) std::fprintf(stderr, "outcome %d\n", code);
  FUZZ_CHECK(v == v_before);
  FUZZ_CHECK(same_bits(r(1), r_before(1)) && same_results(r, r_before, 71, 72));
  if (code == 0) {
    for (int i = 2; i <= 70; ++i) FUZZ_CHECK(std::isfinite(r(i)));
  } else {
    using namespace gux::failure_code;
    FUZZ_CHECK(code == kValueOutOfRange || code == kOverflow || code == kDivisionByZero);
    // Only a total cost of 0 writes anything before failing, and then R(2) to R(24).
    FUZZ_CHECK(same_results(r, r_before, 25, 70));
    FUZZ_CHECK(code == kDivisionByZero || same_results(r, r_before, 2, 24));
    for (int i = 2; i <= 24; ++i) FUZZ_CHECK(std::isfinite(r(i)));
  }

  // A pure function: the same inputs again give the same outcome and the same bits.
  gux::ResultVector again = r_before;
  int again_code = 0;
  try {
    gux::run_cost_model(v, again);
  } catch (const gux::Failure& f) {
    again_code = f.code();
  }
  FUZZ_CHECK(again_code == code && same_results(again, r, 1, gux::kResultCount));
  return 0;
}

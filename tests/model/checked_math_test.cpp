// The checked arithmetic of the cost model: each invalid operation fails with its code,
// valid ones give the ordinary value.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "model/case_name.h"
#include "model/checked_math.h"
#include "platform/failure.h"

namespace gux {
namespace {

using testing::case_name;

// One operation that must throw. It is held as a callable so that the throw happens inside the
// test's try block and not while the static table is being built.
struct FailingOperation {
  // Used in messages and, through case_name, as the test's name. Names must stay distinct once
  // punctuation and blanks have become underscores, because GoogleTest rejects duplicate parameter
  // names.
  const char* name;
  std::function<double()> run;
  int code;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const FailingOperation& c, std::ostream* os) {
  *os << c.name;
}

// The codes follow the cause: 11 for a division by zero, which includes zero to a negative power,
// 5 for an argument outside the function's domain, and 6 for a result beyond the float range. The
// limit is that of a float although the functions return double: exp(89) is about 4.5e38, above
// FLT_MAX of about 3.4e38, and the cube root of 1e120 is 1e40. NaN depends on the function:
// cube_root reports 6, store reports 5.
const FailingOperation kFailingOperations[] = {
    {"division by zero", [] { return checked::div(1, 0); }, 11},
    {"zero divided by zero", [] { return checked::div(0, 0); }, 11},
    {"division by negative zero", [] { return checked::div(5, -0.0); }, 11},
    {"square root of a negative number", [] { return checked::sqrt(-1e-30); }, 5},
    {"fractional power of a negative number", [] { return checked::pow(-8, 0.5); }, 5},
    {"cube root of a negative number", [] { return checked::cube_root(-27); }, 5},
    {"cube root beyond the float range", [] { return checked::cube_root(1e120); }, 6},
    {"cube root of an infinity",
     [] { return checked::cube_root(std::numeric_limits<double>::infinity()); }, 6},
    {"cube root of a NaN",
     [] { return checked::cube_root(std::numeric_limits<double>::quiet_NaN()); }, 6},
    {"zero to a negative power", [] { return checked::pow(0, -0.274); }, 11},
    // The reciprocal of 0 fails before the power, whatever the sign of the exponent.
    {"reciprocal power of zero", [] { return checked::reciprocal_pow(0, 3.65); }, 11},
    {"reciprocal power of zero, negative exponent",
     [] { return checked::reciprocal_pow(0, -3.65); }, 11},
    {"reciprocal power of negative zero", [] { return checked::reciprocal_pow(-0.0, 3.65); }, 11},
    {"fractional reciprocal power of a negative number",
     [] { return checked::reciprocal_pow(-2, 3.65); }, 5},
    {"reciprocal power beyond the float range", [] { return checked::reciprocal_pow(1e-30, 2); },
     6},
    {"power beyond the float range", [] { return checked::pow(10, 39); }, 6},
    {"negative power beyond the float range", [] { return checked::pow(-10, 39); }, 6},
    {"exponential beyond the float range", [] { return checked::exp(89); }, 6},
    {"logarithm of zero", [] { return checked::log(0); }, 5},
    {"logarithm of a negative number", [] { return checked::log(-1); }, 5},
    {"storing a value beyond the float range", [] { return checked::store(3.5e38); }, 6},
    {"storing a negative value beyond the float range", [] { return checked::store(-3.5e38); }, 6},
    {"storing an infinity", [] { return checked::store(std::numeric_limits<double>::infinity()); },
     6},
    {"storing a NaN", [] { return checked::store(std::numeric_limits<double>::quiet_NaN()); }, 5},
};

class CheckedFailure : public ::testing::TestWithParam<FailingOperation> {};

// Only Failure is caught here. An exception of another type escapes the body and GoogleTest
// reports it as a failed test, so a wrong exception type cannot pass.
TEST_P(CheckedFailure, FailsWithItsCode) {
  try {
    GetParam().run();
    // Reached only when the operation returned normally, which is itself the error.
    FAIL() << GetParam().name << " did not fail";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), GetParam().code) << GetParam().name;
  }
}

INSTANTIATE_TEST_SUITE_P(Model, CheckedFailure, ::testing::ValuesIn(kFailingOperations),
                         case_name<FailingOperation>);

struct ValidOperation {
  const char* name;
  std::function<double()> run;
  // Held as a double, so an expectation of single precision has to be written as one, as
  // double(0.1f) is.
  double expected;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const ValidOperation& c, std::ostream* os) {
  *os << c.name;
}

// These cases sit just inside the limits that the failing table crosses. The reciprocal is taken
// first and then raised: for 4 and 0.5 that is 0.25 to the power 0.5, which is 0.5, and for -2 and
// 3 it is -0.5 cubed, which is -0.125. Results too small for the range are no failure: exp(-1000)
// and store(1e-50) give 0.
const ValidOperation kValidOperations[] = {
    {"negative number to a whole power", [] { return checked::pow(-2, 3); }, -8},
    {"zero to a positive power", [] { return checked::pow(0, 0.308); }, 0},
    {"zero to the power zero", [] { return checked::pow(0, 0); }, 1},
    {"cube root", [] { return checked::cube_root(27); }, 3},
    {"cube root of zero", [] { return checked::cube_root(0); }, 0},
    {"reciprocal power", [] { return checked::reciprocal_pow(4, 0.5); }, 0.5},
    {"whole reciprocal power of a negative number", [] { return checked::reciprocal_pow(-2, 3); },
     -0.125},
    {"reciprocal power of the largest speed", [] { return checked::reciprocal_pow(1e35, 3.65); },
     std::pow(1e-35, 3.65)},
    {"square root of zero", [] { return checked::sqrt(0); }, 0},
    {"exponential just inside the float range", [] { return checked::exp(88); },
     1.6516362549940018e38},
    {"exponential underflowing to zero", [] { return checked::exp(-1000); }, 0},
    {"logarithm of e", [] { return checked::log(std::exp(1.0)); }, 1},
    {"storing the largest float", [] { return checked::store(FLT_MAX); }, FLT_MAX},
    {"storing rounds to single precision", [] { return checked::store(0.1); }, double(0.1f)},
    {"storing a value too small for a float", [] { return checked::store(1e-50); }, 0},
};

class CheckedValue : public ::testing::TestWithParam<ValidOperation> {};

TEST_P(CheckedValue, GivesTheOrdinaryValue) {
  const double expected = GetParam().expected;
  // The tolerance is relative, so an expected 0 must be met exactly and tiny values still count.
  // The power of 1e-35 is about 1e-128, and a result flushed to zero would fail. It is also tight
  // enough to tell 0.1 from 0.1f, which differ by about 1.5e-9.
  EXPECT_NEAR(GetParam().run(), expected, 1e-12 * std::fabs(expected)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Model, CheckedValue, ::testing::ValuesIn(kValidOperations),
                         case_name<ValidOperation>);

// The power 1/3 of -0 is +0, and so is the cube root: no drive limit of -0.
TEST(CheckedCubeRoot, OfNegativeZeroIsPositiveZero) {
  // The sign bit is tested because -0.0 == 0.0 holds, so a comparison of values could not tell the
  // two zeros apart.
  EXPECT_FALSE(std::signbit(checked::cube_root(-0.0)));
  EXPECT_FALSE(std::signbit(checked::pow(-0.0, 1.0 / 3.0)));
}

}  // namespace
}  // namespace gux

#include "core/number_reading.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/failure.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

struct ReadCase {
  const char* text;
  float value;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class NumberReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NumberReading, ReadsTheNumberAtTheStartOfTheText) {
  const ReadCase& c = GetParam();
  const float got = read_number(c.text);
  // Bit for bit: the sign of a zero and the last bit of the rounding both count.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(c.value))
      << got << " instead of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NumberReading,
    ::testing::Values(
        // text that does not begin with a number
        ReadCase{"", 0}, ReadCase{"abc", 0}, ReadCase{"+", 0}, ReadCase{"-", 0}, ReadCase{".", 0},
        ReadCase{"-.e3", 0}, ReadCase{"e5", 0}, ReadCase{"- 5", 0}, ReadCase{"$5", 0},
        // the longest prefix that is a number
        ReadCase{"12abc", 12}, ReadCase{"-.5x", -0.5f}, ReadCase{"1e", 1}, ReadCase{"2.5e+", 2.5f},
        ReadCase{"1.5.3", 1.5f}, ReadCase{"1 000", 1}, ReadCase{"7,5", 7}, ReadCase{"5.", 5},
        ReadCase{".5", 0.5f}, ReadCase{"+4", 4}, ReadCase{"00012", 12}, ReadCase{"-0", -0.0f},
        ReadCase{"-0.000", -0.0f}, ReadCase{"0.000", 0}, ReadCase{"-.", 0}, ReadCase{"1.", 1},
        ReadCase{"5-", 5}, ReadCase{"1-2", 1}, ReadCase{"99999999999999999999", 1e20f},
        ReadCase{"0.000000000000000001", 1e-18f},
        ReadCase{"0.1000000000000000055511151231257827", 0.1f}, ReadCase{"16777217.0", 16777216.0f},
        // leading blanks and tabs
        ReadCase{"  3.25E+2", 325}, ReadCase{"\t 7", 7}, ReadCase{"   -2", -2},
        // exponents: E or D in either case, with or without a sign
        ReadCase{"1d2", 100}, ReadCase{"1D-2", 0.01f}, ReadCase{"2e3", 2000},
        ReadCase{"1E0005", 1e5f}, ReadCase{"0.001e3", 1}, ReadCase{"5e-0", 5},
        ReadCase{"0e999999", 0},
        // rounding to single precision, once and correctly
        ReadCase{"0.1", 0.1f}, ReadCase{"16777217", 16777216.0f}, ReadCase{"16777219", 16777220.0f},
        ReadCase{"123456789012345678901234567890e-20", 1.2345679e9f},
        ReadCase{"3.4028235e38", FLT_MAX}, ReadCase{"-3.4028235E+38", -FLT_MAX},
        ReadCase{"1e-40", 1e-40f}, ReadCase{"1.4e-45", 1.4e-45f}, ReadCase{"8e-46", 1.4e-45f},
        // too small for single precision: zero
        ReadCase{"1e-46", 0}, ReadCase{"-1e-50", -0.0f}, ReadCase{"1e-99999999999999999999", 0},
        ReadCase{"0.0000000000000000000000000000000000000000000000000001", 0}),
    gux_test::PrintedCaseName());

class NumberOverflow : public ::testing::TestWithParam<const char*> {};

TEST_P(NumberOverflow, ValueBeyondSinglePrecisionIsFailure6) {
  try {
    const float v = read_number(GetParam());
    ADD_FAILURE() << "read " << v;
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), failure_code::kOverflow);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, NumberOverflow,
                         ::testing::Values("1e39", "-1e39", "3.5e38", "1D40", "3.40282357e38",
                                           "1e99999999999999999999",
                                           "999999999999999999999999999999999999999999"),
                         gux_test::PrintedCaseName());

// A comma right after the number's digits, with a digit after it, is a decimal comma;
// read_number() itself still reads the digits before it ("7,5" reads 7 above).
TEST(DecimalComma, IsAFollowingCommaWithADigitAfterIt) {
  struct Case {
    const char* text;
    bool comma;
  };
  const Case cases[] = {
      {"4,5", true},     {"  -0,25", true}, {"+4,5e3", true}, {",5", true},
      {"1.234,5", true}, {"12,000", true},  {"4.5", false},   {"4,", false},
      {"4, 5", false},   {"4,x", false},    {"abc,5", false}, {"12abc", false},
      {"", false},       {"  ", false},     {"4 ,5", false},  {"1e3,5", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(has_decimal_comma(c.text), c.comma) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace gux

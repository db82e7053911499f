#include "core/decimal_rounding.h"
#include "support/printed_case_name.h"

#include <gtest/gtest.h>

namespace gux {
namespace {

struct RoundingCase {
  float x;
  int decimals;
  float expected;
};

void PrintTo(const RoundingCase& c, std::ostream* os) {
  *os << c.x << " to " << c.decimals << " decimals";
}

class DecimalRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(DecimalRounding, RoundsToTheDecimalsWithHalvesToTheEvenNeighbour) {
  const RoundingCase& c = GetParam();
  EXPECT_EQ(decimal_round(c.x, c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalRounding,
    ::testing::Values(
        // The examples the tables rely on.
        RoundingCase{4.26f, 1, 4.3f}, RoundingCase{-7.06f, 1, -7.1f}, RoundingCase{0.25f, 1, 0.2f},
        // Exact halves in binary go to the even neighbour, on both sides of zero.
        RoundingCase{0.75f, 1, 0.8f}, RoundingCase{-0.25f, 1, -0.2f},
        RoundingCase{-0.75f, 1, -0.8f}, RoundingCase{0.125f, 2, 0.12f},
        RoundingCase{0.375f, 2, 0.38f}, RoundingCase{-0.125f, 2, -0.12f},
        // Two and four decimals, as the percentages and the costs per vehicle-km.
        RoundingCase{17.438692f, 2, 17.44f}, RoundingCase{0.3010870f, 4, 0.3011f},
        RoundingCase{0.0f, 2, 0.0f},
        // Far beyond the 16-bit whole number of ten-thousandths, tenths and hundredths.
        RoundingCase{1000000.0f, 1, 1000000.0f}, RoundingCase{3276.75f, 1, 3276.8f},
        RoundingCase{123456.25f, 1, 123456.2f}, RoundingCase{-123456.25f, 1, -123456.2f},
        RoundingCase{4.1234567f, 4, 4.1235f}, RoundingCase{327.685f, 2, 327.68f},
        RoundingCase{98765.4f, 2, 98765.4f}),
    gux_test::PrintedCaseName());

}  // namespace
}  // namespace gux

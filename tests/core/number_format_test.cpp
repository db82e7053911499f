/*
 * Tests the ways a number or string becomes text: pictures with # fields, the free format of at
 * most seven digits, quoted strings for comma-separated files, and the exact format that reads
 * back to the same float. Tables of value and expected text drive most tests, each through one
 * short parameterised test body. The exact format is also run over many generated floats, where it
 * is read back by both strtof and read_number and compared with the free format. Infinities and
 * NaN have to end in an overflow failure instead of text.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/number_reading.h"
#include "platform/failure.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

// Spells out long padding that would be hard to count in a literal. A negative n would become a
// huge size in the cast.
std::string blanks(int n) {
  return std::string(size_t(n), ' ');
}

struct PictureCase {
  const char* picture;
  // Fields take the values in order; the list may be shorter or longer than the number of fields.
  std::vector<double> values;
  std::string expected;
};

// GoogleTest finds this through the namespace of PictureCase, so it must stay in that namespace;
// otherwise failure messages would show the case in a generic form.
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << '"' << c.picture << '"';
}

// Both tables below, the program's pictures and the rules, run through the one test of this
// fixture.
class PictureRendering : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureRendering, RendersTheValuesIntoTheFields) {
  const PictureCase& c = GetParam();
  // An underscore prints the next character as it is, and a leading % marks a number too wide for
  // its field. Ties round away from zero: 12.5 gives 13 and -0.125 gives -0.13. But -2.675 gives
  // -2.67, since the nearest double lies just short of the tie. A value that rounds to zero loses
  // its minus sign. In an exponent field the first position is kept for the sign, so 500 in
  // #.##^^^^ is " .50E+03", and rounding can raise the exponent: 999.96 becomes .100E+04.
  EXPECT_EQ(format_picture(c.picture, c.values), c.expected);
}

// Every picture the program uses, with values whose rounding, sign, width and exponent
// handling show the faults that matter; then the rules themselves.
INSTANTIATE_TEST_SUITE_P(
    ProgramPictures, PictureRendering,
    ::testing::Values(
        // page values
        PictureCase{"###########.##", {2.5}, blanks(10) + "2.50"},
        PictureCase{"###########.##", {double(9E+10f)}, "89999998976.00"},
        PictureCase{"###########.##", {-0.125}, blanks(9) + "-0.13"},
        PictureCase{
            "###########.##", {double(3.6E+35f)}, "%360000014730652353466711149750779904.00"},
        PictureCase{"###,###,###.##", {1e6}, "  1,000,000.00"},
        PictureCase{"###,###,###.##", {-999.995}, blanks(5) + "-1,000.00"},
        PictureCase{"      #.##^^^^", {500}, blanks(7) + ".50E+03"},
        PictureCase{"      #.##^^^^", {-500}, blanks(6) + "-.50E+03"},
        PictureCase{"      #.##^^^^", {double(2E+11f)}, blanks(7) + ".20E+12"},
        PictureCase{"      #.##^^^^", {double(3.6E+35f)}, blanks(7) + ".36E+36"},
        PictureCase{"      #.##^^^^", {1e100}, blanks(6) + "% .10E+101"},
        PictureCase{"      #.##^^^^", {-1e-100}, blanks(6) + "-.10E-99"},
        PictureCase{"###########.##_ D", {7}, blanks(10) + "7.00 D"},
        PictureCase{"      #.##^^^^_ D", {double(2E+11f)}, blanks(7) + ".20E+12 D"},
        PictureCase{"  ############", {4.6}, blanks(13) + "5"},
        PictureCase{"  ############", {5}, blanks(13) + "5"},
        PictureCase{"##############", {0.4}, blanks(13) + "0"},
        PictureCase{"##############", {-0.6}, blanks(12) + "-1"},
        // reports and tables
        PictureCase{"        #.###^^^^", {12345}, blanks(9) + ".123E+05"},
        PictureCase{"        #.###^^^^", {-0.000123456}, blanks(8) + "-.123E-03"},
        PictureCase{"        #.##^^^^", {0}, blanks(9) + ".00E+00"},
        PictureCase{"       #.####^^^^", {0.5}, blanks(8) + ".5000E+00"},
        PictureCase{"       #.###^^^^", {999.96}, blanks(8) + ".100E+04"},
        PictureCase{" ###########.####", {1.23456}, blanks(11) + "1.2346"},
        PictureCase{" #####.##", {-2.675}, blanks(4) + "-2.67"},
        PictureCase{" #.##^^^^", {1234.5}, blanks(2) + ".12E+04"},
        PictureCase{" #.#^^^^", {-0.05}, " -.5E-01"}, PictureCase{" #.#^^^^_ ", {95}, "  .1E+03 "},
        PictureCase{"####", {12.5}, "  13"}, PictureCase{"####", {-12.5}, " -13"},
        PictureCase{"####", {-0.4}, "   0"}, PictureCase{"#####", {12345}, "12345"},
        PictureCase{"#####", {123456}, "%123456"},
        PictureCase{"#########", {-1234567}, " -1234567"},
        PictureCase{"################", {1e15}, "1000000000000000"},
        PictureCase{"#############.##", {0.5}, blanks(12) + "0.50"},
        PictureCase{"#############.###", {0.0005}, blanks(12) + "0.001"},
        PictureCase{"########,###,###", {1234567890}, "   1,234,567,890"},
        PictureCase{"########,###,###", {-123456}, blanks(8) + "-123,456"},
        PictureCase{"########.####", {3.14159265}, blanks(7) + "3.1416"},
        PictureCase{"#######.#", {0.05}, blanks(6) + "0.1"},
        PictureCase{"#######.#_ ", {-2.25}, blanks(5) + "-2.3 "},
        PictureCase{"######.#", {100}, "   100.0"},
        PictureCase{"######.##", {1234567.891}, "%1234567.89"},
        PictureCase{"######.##_ ", {42}, "    42.00 "},
        PictureCase{"######.#_ ", {-0.04}, "     0.0 "},
        PictureCase{"######.#_ _)_ ", {30}, "    30.0 ) "},
        PictureCase{"#####.#", {99999.95}, "99999.9"},
        PictureCase{"#####.##", {99999.996}, "%100000.00"},
        PictureCase{"#####.#_ _%", {45.25}, "   45.3 %"},
        PictureCase{"#####_ _ _|", {3}, "    3  |"}, PictureCase{"####.#", {0}, "   0.0"},
        PictureCase{"####.####", {0.12345}, "   0.1235"},
        PictureCase{"####.##_|", {-1.005}, "  -1.00|"},
        PictureCase{"####.#_ _,", {12.34}, "  12.3 ,"},
        PictureCase{"####.#_ _|", {7.77}, "   7.8 |"},
        PictureCase{"###,###,###.##", {123456789.125}, "123,456,789.13"},
        PictureCase{"###.#", {100}, "100.0"}, PictureCase{"###.#", {-100}, "%-100.0"},
        PictureCase{"###.##", {0.125}, "  0.13"}, PictureCase{"###_|", {25}, " 25|"},
        PictureCase{"##.#", {987}, "%987.0"}, PictureCase{"##.#", {-0.25}, "-0.3"},
        PictureCase{"##_:_ ", {7}, " 7: "}, PictureCase{"#,###,###.#", {1234567.25}, "1,234,567.3"},
        PictureCase{"#.##", {0.5}, "0.50"}, PictureCase{"#.##", {-0.5}, "%-0.50"},
        PictureCase{"#.####^^^^", {123456}, " .1235E+06"},
        PictureCase{"#.###^^^^", {-7}, "-.700E+01"},
        PictureCase{"#.###^^^^_ ", {1e-5}, " .100E-04 "},
        PictureCase{"#.##^^^^", {double(FLT_MAX)}, " .34E+39"},
        PictureCase{"#.##^^^^", {-0.0}, " .00E+00"},
        PictureCase{"#.#^^^^", {double(1.4e-45f)}, " .1E-44"},
        PictureCase{"_ _|#####", {88.5}, " |   89"},
        PictureCase{"_,_ #######.#", {3}, ", " + blanks(6) + "3.0"},
        PictureCase{"_,_ ######.##_ _,", {12.5}, ",     12.50 ,"},
        PictureCase{"_,_ #####.##", {-3}, ",    -3.00"},
        PictureCase{"_,_ #.###^^^^_ _,", {1e6}, ",  .100E+07 ,"},
        PictureCase{"_,_ #.##^^^^", {-0.0123}, ", -.12E-01"},
        PictureCase{"_|####", {60.4}, "|  60"}),
    gux_test::PrintedCaseName());

// In a###b##c with 1, 2, 3 the picture starts again after c; the 3 goes into ###, b is copied, and
// output stops at ##, giving "a  1b 2ca  3b". Three carets are no exponent and are printed, as is
// an underscore at the very end. A comma takes up a position: #,### is five wide, so 12345 needs
// six and gets the %. In ###.##^^^^ two digits stand before the point, so 12345 is 12.345E+03,
// rounded to 12.35E+03.
INSTANTIATE_TEST_SUITE_P(
    PictureRules, PictureRendering,
    ::testing::Values(
        // more values than fields: the picture starts again
        PictureCase{"###_|", {1, 22, 333}, "  1| 22|333|"},
        PictureCase{" #.#^^^^_ ", {1, -2}, "  .1E+01  -.2E+01 "},
        PictureCase{"a###b##c", {1, 2, 3}, "a  1b 2ca  3b"},
        // fewer values: output stops in front of the first field without one
        PictureCase{"_ _|#####", {}, " |"}, PictureCase{"x##y##z", {4}, "x 4y"},
        // a picture without fields is copied once
        PictureCase{"abc", {1, 2}, "abc"},
        // literal characters
        PictureCase{"_#_^##", {5}, "#^ 5"}, PictureCase{"##__", {5}, " 5_"},
        PictureCase{"##_", {5}, " 5_"}, PictureCase{"##^^^", {5}, " 5^^^"},
        PictureCase{"###,", {5}, "  5,"}, PictureCase{"(.)##", {5}, "(.) 5"},
        // fields of other shapes
        PictureCase{".##", {0.5}, ".50"}, PictureCase{".##", {1.5}, "%1.50"},
        PictureCase{"###.", {12}, " 12."}, PictureCase{"##^^^^", {500}, " 5E+02"},
        PictureCase{"##.##^^^^", {-500}, "-5.00E+02"},
        PictureCase{"###.##^^^^", {12345}, " 12.35E+03"}, PictureCase{"#,###", {1234}, "1,234"},
        PictureCase{"#,###", {12345}, "%12,345"}),
    gux_test::PrintedCaseName());

// A plain test may share the fixture's name because GoogleTest puts a prefix before the
// parameterised suites, as in ProgramPictures/PictureRendering.
TEST(PictureRendering, ValuesThatAreNotFiniteAreAnOverflow) {
  // The casts give the list a single type, which a braced list in a range-for needs; INFINITY and
  // NAN are floats.
  for (double v : {double(INFINITY), -double(INFINITY), double(NAN)}) {
    try {
      format_picture("###.##", v);
      // Reached only when nothing was thrown; without it a call that returned some text would pass
      // unnoticed.
      ADD_FAILURE() << "no failure for " << v;
    } catch (const Failure& f) {
      EXPECT_EQ(f.code(), failure_code::kOverflow);
    }
  }
}

struct FreeCase {
  float value;
  // The bare digits with their minus sign, if any, but without the blanks that free_format and
  // plain_number add.
  const char* digits;
};

void PrintTo(const FreeCase& c, std::ostream* os) {
  *os << c.digits;
}

class FreeFormat : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeFormat, WritesAtMostSevenSignificantDigits) {
  const FreeCase& c = GetParam();
  const std::string digits = c.digits;
  EXPECT_EQ(free_number(c.value), digits);
  // A minus sign takes the place of the leading blank. So 0.5 gives ".5", " .5 " and " .5" from
  // the three functions, and -0.25 gives "-.25", "-.25 " and "-.25".
  const std::string lead = digits[0] == '-' ? "" : " ";
  EXPECT_EQ(free_format(c.value), lead + digits + " ");
  EXPECT_EQ(plain_number(c.value), lead + digits);
}

// Plain notation is used as long as seven digits before the point or seven decimals are enough;
// otherwise an exponent is written. 1234567 stays plain while 12345678 becomes 1.234568E+07.
// 0.0012345 needs seven decimals and stays plain, but 0.00123456 needs eight and becomes
// 1.23456E-03. Zeros at the end are dropped, so 1.9999999f, which rounds to 2.000000, is written
// as 2.
INSTANTIATE_TEST_SUITE_P(
    Values, FreeFormat,
    ::testing::Values(FreeCase{0, "0"}, FreeCase{-0.0f, "0"}, FreeCase{0.5f, ".5"},
                      FreeCase{-0.25f, "-.25"}, FreeCase{12, "12"}, FreeCase{-3, "-3"},
                      FreeCase{0.1f, ".1"}, FreeCase{1.0f / 3, ".3333333"},
                      FreeCase{2.0f / 3, ".6666667"}, FreeCase{123.4567f, "123.4567"},
                      FreeCase{1e6f, "1000000"}, FreeCase{1234567, "1234567"},
                      FreeCase{12345678, "1.234568E+07"}, FreeCase{1e7f, "1E+07"},
                      FreeCase{-12345678, "-1.234568E+07"}, FreeCase{99999992, "9.999999E+07"},
                      FreeCase{3.6e35f, "3.6E+35"}, FreeCase{FLT_MAX, "3.402823E+38"},
                      FreeCase{1e-5f, ".00001"}, FreeCase{1e-7f, ".0000001"},
                      FreeCase{-1e-7f, "-.0000001"}, FreeCase{1.5e-7f, "1.5E-07"},
                      FreeCase{1e-8f, "1E-08"}, FreeCase{0.0012345f, ".0012345"},
                      FreeCase{0.00123456f, "1.23456E-03"}, FreeCase{1e-38f, "9.999999E-39"},
                      FreeCase{1.4e-45f, "1.401298E-45"}, FreeCase{1.9999999f, "2"},
                      FreeCase{19.999998f, "20"}, FreeCase{-1.9999999f, "-2"},
                      FreeCase{0.99999994f, ".9999999"}, FreeCase{16777215, "1.677722E+07"}),
    gux_test::PrintedCaseName());

TEST(FreeFormat, ValuesThatAreNotFiniteAreAnOverflow) {
  for (float v : {INFINITY, -INFINITY, NAN}) {
    try {
      free_number(v);
      ADD_FAILURE() << "no failure for " << v;
    } catch (const Failure& f) {
      EXPECT_EQ(f.code(), failure_code::kOverflow);
    }
  }
}

TEST(CommaSeparatedItem, StringGoesBetweenDoubleQuotes) {
  EXPECT_EQ(csv_string("Road 12, paved"), "\"Road 12, paved\"");
  EXPECT_EQ(csv_string(""), "\"\"");
  EXPECT_EQ(csv_string("  |"), "\"  |\"");
  // Quotes inside the text are doubled: the three at the end are the doubled one after b and the
  // closing one.
  EXPECT_EQ(csv_string("a \"b\""), "\"a \"\"b\"\"\"");
}

struct ExactCase {
  float value;
  const char* text;
};

void PrintTo(const ExactCase& c, std::ostream* os) {
  *os << c.text;
}

class ExactNumber : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactNumber, UsesTheFewestDigitsThatReadBack) {
  EXPECT_EQ(exact_number(GetParam().value), GetParam().text);
}

// Seven digits are kept where they read back, as for .1; .3333333 does not, so 1/3 gets an eighth
// digit. Minus zero keeps its sign here, unlike in free_number, because its bit pattern differs
// from that of zero. Eight-digit whole numbers stay in plain notation.
INSTANTIATE_TEST_SUITE_P(
    Values, ExactNumber,
    ::testing::Values(ExactCase{0.5f, ".5"}, ExactCase{0.1f, ".1"}, ExactCase{0, "0"},
                      ExactCase{-0.0f, "-0"}, ExactCase{12345678, "12345678"},
                      ExactCase{-12345678, "-12345678"}, ExactCase{1.0000001f, "1.0000001"},
                      ExactCase{FLT_MAX, "3.4028235E+38"}, ExactCase{1.0f / 3, ".33333334"},
                      ExactCase{1.4e-45f, "1.401298E-45"}, ExactCase{16777215, "16777215"},
                      ExactCase{3.6e35f, "3.6E+35"}),
    gux_test::PrintedCaseName());

// The number of significant digits of a free-format text.
int significant_digits(const std::string& text) {
  // Gathers the digits in front of the exponent and counts from the first to the last that is not
  // 0. Signs, the point and outer zeros do not count: .00123 has 3, 1.0000001 has 8 and 1E+07 has
  // 1.
  std::string digits;
  for (char c : text) {
    if (c == 'E') break;
    if (c >= '0' && c <= '9') digits += c;
  }
  const size_t first = digits.find_first_not_of('0');
  // Zero has no digit other than 0, and the subtraction below would be meaningless for it.
  if (first == std::string::npos) return 0;
  const size_t last = digits.find_last_not_of('0');
  return int(last - first + 1);
}

TEST(ExactNumber, EveryFloatReadsBackBitForBit) {
  // A deterministic walk over the bit patterns of all signs and magnitudes.
  std::uint32_t bits = 0x12345678u;
  for (int n = 0; n < 200000; ++n) {
    // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on every run and a failure
    // can be repeated.
    bits = bits * 1664525u + 1013904223u;
    const float v = std::bit_cast<float>(bits);
    // Infinities and NaNs have no text. The step to the next pattern is already done, so skipping
    // them does not stall the walk.
    if (!std::isfinite(v)) continue;
    const std::string text = exact_number(v);
    const float by_strtof = std::strtof(text.c_str(), nullptr);
    const float by_reading = read_number(text);
    // Comparing bits instead of floats tells -0 from 0. Two separate readers keep a fault in
    // read_number from hiding one in exact_number.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(by_strtof), bits) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(by_reading), bits) << text;

    const std::string free = free_number(v);
    const bool free_reads_back =
        std::bit_cast<std::uint32_t>(std::strtof(free.c_str(), nullptr)) == bits;
    // When the seven-digit text already gives the float back, exact_number must return that very
    // text, even where a shorter one would do.
    if (free_reads_back) {
      ASSERT_EQ(text, free);
    } else {
      // Not one digit fewer would have done.
      const int digits = significant_digits(text);
      // Seven digits have just failed, so at least eight are needed; this also keeps the precision
      // below from going negative.
      ASSERT_GT(digits, 7) << text;
      char shorter[40];
      // %e writes one digit before the point, so a precision of digits - 2 gives one significant
      // digit fewer in all: for 8 digits it is 6, which prints 7.
      std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, double(v));
      ASSERT_NE(std::bit_cast<std::uint32_t>(std::strtof(shorter, nullptr)), bits) << text;
    }
  }
}

}  // namespace
}  // namespace gux

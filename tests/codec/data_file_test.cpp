// The input-data file: its exact bytes, the reading rules, the failures of a bad file, the
// reading of a file on disk and the application of a loaded file.
#include "codec/data_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/failure_messages.h"
#include "platform/failure.h"
#include "support/files_on_disk.h"
#include "support/printed_case_name.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::failure_code_of;
using testing::write_bytes;

// A title line followed by the given items, each ended by `line_end`.
std::string file_of(const std::string& title_line, const std::vector<std::string>& items,
                    const std::string& line_end = "\r\n") {
  // The last item gets a line end too; a case that needs a file without one cuts it off. An item
  // may hold commas, which puts several values on one line.
  std::string out = title_line + line_end;
  for (const auto& item : items) out += item + line_end;
  return out;
}

// 108 items: V(i) = i.
std::vector<std::string> counting_items() {
  // As each value is its own index, a value read into the wrong place shows how far it has moved.
  std::vector<std::string> items;
  for (int i = 1; i <= kInputCount; ++i) items.push_back(std::to_string(i));
  return items;
}

// The float's bit pattern, for comparisons that must tell 0 from -0, which == takes as equal.
std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// --- Saving: the exact bytes -------------------------------------------------------------

TEST(SavedDataFile, HoldsTheQuotedTitleAndOneFreeFormatValueALineWithCrLf) {
  // A new InputVector is all zeros, so the values set here stand among zeros. They cover the
  // dropped zero before the point (.5, -.25), a whole number in full (1000000) and the exponent
  // form with two digits (1E+07, 1.5E-07).
  InputVector v;
  v(1) = 0.5f;
  v(2) = -3;
  v(3) = 1000000;
  v(4) = 1E+07f;
  v(5) = -0.25f;
  v(6) = 3.6E+35f;
  v(7) = 12;
  v(108) = 1.5E-07f;
  std::string expected =
      "\"Road 1   \"\r\n.5\r\n-3\r\n1000000\r\n1E+07\r\n-.25\r\n3.6E+35\r\n12\r\n";
  // V(8) to V(107) were not set: 100 zeros between the seven values before them and V(108).
  for (int i = 8; i <= 107; ++i) expected += "0\r\n";
  expected += "1.5E-07\r\n";

  const std::string bytes = format_data_file("Road 1   ", v);

  EXPECT_EQ(bytes, expected);
}

TEST(SavedDataFile, HasOneHundredAndNineLinesEachEndedByCrLf) {
  InputVector v;
  for (int i = 1; i <= kInputCount; ++i) v(i) = float(i) / 7.0f;
  const std::string bytes = format_data_file("T", v);

  int lines = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      // With i at 0, bytes[i - 1] would index far outside the string, so the test stops here.
      ASSERT_GT(i, 0u);
      EXPECT_EQ(bytes[i - 1], '\r') << "line " << lines + 1 << " ends in a bare LF";
      ++lines;
    }
  }
  EXPECT_EQ(lines, 109);
  // The file ends with the last line end; no end-of-file byte follows it.
  EXPECT_EQ(bytes.back(), '\n');
}

// `title` is given as the program holds it, `first_line` as the file does: in quotes, with each
// quote inside doubled.
struct TitleCase {
  const char* name;
  std::string title;
  std::string first_line;  // without its CR LF
};

void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << c.name;
}

class SavedTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(SavedTitle, IsWrittenQuotedAndReadsBackUnchanged) {
  const TitleCase& c = GetParam();
  const std::string bytes = format_data_file(c.title, InputVector{});
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), c.first_line);
  EXPECT_EQ(parse_data_file(bytes).title, c.title);
}

// A title that is one quote is written as four: the pair that encloses it and the doubled quote
// itself. Code page bytes go through as they are.
INSTANTIATE_TEST_SUITE_P(
    Titles, SavedTitle,
    ::testing::Values(TitleCase{"Empty", "", "\"\""},
                      TitleCase{"TrailingBlanksKept", "Road 1   ", "\"Road 1   \""},
                      TitleCase{"LeadingBlanksKept", "  indented", "\"  indented\""},
                      TitleCase{"CommaInside", "Gravel, 3 m/km", "\"Gravel, 3 m/km\""},
                      TitleCase{"QuotesDoubled", "The \"old\" road", "\"The \"\"old\"\" road\""},
                      TitleCase{"OnlyAQuote", "\"", "\"\"\"\""},
                      TitleCase{"QuoteAtBothEnds", "\"x\"", "\"\"\"x\"\"\""},
                      TitleCase{"CodePage437BytesKept", "Caf\x82 \xfd", "\"Caf\x82 \xfd\""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Round trip ----------------------------------------------------------------------------

TEST(SavedDataFile, ReadsBackEveryAwkwardValueBitForBit) {
  // Values where a decimal text may lose the last bit: sums and products computed in single
  // precision, the neighbours of 1 and .1, whole numbers around 2^24 = 16777216, from which floats
  // no longer hold every integer, and the ends of the float range down to the smallest denormal.
  const float awkward[] = {
      0.1f * 3,
      0.1f + 0.2f,
      0.00012f * 200,
      0.00017f * 135,
      1.0f / 3,
      2.0f / 3,
      std::nextafter(1.0f, 2.0f),
      std::nextafter(1.0f, 0.0f),
      std::nextafter(0.1f, 1.0f),
      16777215.0f,
      16777216.0f,
      123456789.0f,
      3.6E+35f,
      -3.6E+35f,
      std::numeric_limits<float>::max(),
      -std::numeric_limits<float>::max(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(),
      1E-07f,
      1.5E-07f,
      9.999999E-08f,
      99999999999.0f,
      0.0f,
  };
  InputVector v;
  int i = 1;
  for (float f : awkward) v(i++) = f;

  const DataFileContents back = parse_data_file(format_data_file("x", v));

  for (int k = 1; k <= kInputCount; ++k) {
    EXPECT_EQ(bits(back.v(k)), bits(v(k))) << "V(" << k << ") = " << v(k);
  }
}

TEST(SavedDataFile, ReadsBackBitForBitOverASweepOfFloatPatterns) {
  // A fixed seed makes each run try the same 40 x 108 = 4320 values, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (int file = 0; file < 40; ++file) {
    InputVector v;
    for (int k = 1; k <= kInputCount; ++k) {
      float f;
      do {
        // Unsigned arithmetic wraps at 2^32, which is what the generator relies on. Patterns for
        // infinity and NaN are drawn again, because reading refuses inf and nan.
        state = state * 1664525u + 1013904223u;
        f = std::bit_cast<float>(state);
      } while (!std::isfinite(f));
      v(k) = f;
    }
    const DataFileContents back = parse_data_file(format_data_file("sweep", v));
    for (int k = 1; k <= kInputCount; ++k) {
      ASSERT_EQ(bits(back.v(k)), bits(v(k))) << "file " << file << " V(" << k << ") = " << v(k);
    }
  }
}

TEST(SavedDataFile, KeepsTheSignOfNegativeZero) {
  InputVector v;
  v(40) = -0.0f;
  const DataFileContents back = parse_data_file(format_data_file("", v));
  // Holds for either zero; the signbit check below is the one that tells them apart.
  EXPECT_EQ(back.v(40), 0.0f);
  EXPECT_TRUE(std::signbit(back.v(40)));
}

// --- Reading rules -------------------------------------------------------------------------

struct ReadCase {
  const char* name;
  std::string bytes;
  std::string title;
  std::vector<std::pair<int, float>> values;  // V(i) expected
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class DataFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DataFileReading, FindsTheTitleAndValues) {
  const ReadCase& c = GetParam();
  const DataFileContents contents = parse_data_file(c.bytes);
  EXPECT_EQ(contents.title, c.title);
  for (const auto& [i, value] : c.values) EXPECT_EQ(contents.v(i), value) << "V(" << i << ")";
}

std::string several_a_line() {
  std::string out = "\"Packed\"\r\n";
  // Four values a line make 27 lines, the last from 105 to 108. The blanks and the tab around the
  // commas must not become part of a value.
  for (int i = 1; i <= kInputCount; i += 4) {
    out += " " + std::to_string(i) + " ,\t" + std::to_string(i + 1) + "," + std::to_string(i + 2) +
           " , " + std::to_string(i + 3) + "  \r\n";
  }
  return out;
}

std::string with_empty_lines() {
  // Puts an empty line before the title and after it, and a line of blanks after each value.
  std::string out = "\r\n\"Gaps\"\r\n\r\n";
  for (int i = 1; i <= kInputCount; ++i) out += std::to_string(i) + "\r\n   \r\n";
  return out;
}

std::string numbers_of_every_form() {
  std::vector<std::string> items = counting_items();
  // The first eight places hold the forms a number may take: an exponent with D or E in either
  // case, a sign, a point with no digit before or after it, and leading zeros. 1.5D+02 is read as
  // 150 and -2.5d-1 as -.25.
  items[0] = "1.5D+02";
  items[1] = "2e3";
  items[2] = "+.5";
  items[3] = "-7.";
  items[4] = "-2.5d-1";
  items[5] = "1E+07";
  items[6] = "00012";
  items[7] = "-0";
  return file_of("\"Forms\"", items);
}

// Where a case puts a value on the title line, the counting items are read one place later: in
// `Plain, 5` V(1) is 5, V(2) is 1 and V(108) is 107, and the last item is left unread. Blanks at
// the end are cut from a title without quotes, so `Plain road  ` gives `Plain road`, while quoted
// titles keep theirs.
INSTANTIATE_TEST_SUITE_P(
    Files, DataFileReading,
    ::testing::Values(
        ReadCase{"CrLfFile", file_of("\"Road\"", counting_items()), "Road", {{1, 1}, {108, 108}}},
        ReadCase{"LfOnlyFile",
                 file_of("\"Road\"", counting_items(), "\n"),
                 "Road",
                 {{1, 1}, {54, 54}, {108, 108}}},
        ReadCase{"CrOnlyFile",
                 file_of("\"Road\"", counting_items(), "\r"),
                 "Road",
                 {{1, 1}, {108, 108}}},
        ReadCase{"NoLineEndAfterTheLastValue",
                 file_of("\"Road\"", counting_items())
                     .substr(0, file_of("\"Road\"", counting_items()).size() - 2),
                 "Road",
                 {{108, 108}}},
        ReadCase{"UnquotedTitleEndsAtTheLineEnd",
                 file_of("Plain road  ", counting_items()),
                 "Plain road",
                 {{1, 1}, {108, 108}}},
        ReadCase{"UnquotedTitleEndsAtAComma",
                 file_of("Plain, 5", counting_items()),
                 "Plain",
                 {{1, 5}, {2, 1}, {108, 107}}},
        ReadCase{"TextAfterTheClosingQuoteSkipped",
                 file_of("\"Road\" old copy", counting_items()),
                 "Road",
                 {{1, 1}}},
        ReadCase{"ValueOnTheTitleLineAfterAComma",
                 file_of("\"Road\" ,9", counting_items()),
                 "Road",
                 {{1, 9}, {2, 1}, {108, 107}}},
        ReadCase{
            "BlanksBeforeTheTitle", file_of("   \"Road\"", counting_items()), "Road", {{1, 1}}},
        ReadCase{
            "CommaInsideTheQuotedTitle", file_of("\"a,b\"", counting_items()), "a,b", {{1, 1}}},
        ReadCase{"SeveralValuesALineBlanksAround",
                 several_a_line(),
                 "Packed",
                 {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {107, 107}, {108, 108}}},
        ReadCase{"EmptyLinesSkipped", with_empty_lines(), "Gaps", {{1, 1}, {108, 108}}},
        ReadCase{"AnythingAfterTheLastValueIgnored",
                 file_of("\"Road\"", counting_items()) + "junk, 1E99\r\n\x1a",
                 "Road",
                 {{108, 108}}},
        ReadCase{
            "EveryFormOfNumber",
            numbers_of_every_form(),
            "Forms",
            {{1, 150}, {2, 2000}, {3, 0.5f}, {4, -7}, {5, -0.25f}, {6, 1E+07f}, {7, 12}, {8, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// `code` is 62 when the file ends too early or the title's quote is not closed, 13 when an item is
// no number and 6 when it is too large for a float.
struct BadFileCase {
  const char* name;
  std::string bytes;
  int code;
  std::string message;  // the one-line message of the file F
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
  *os << c.name;
}

class BadDataFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadDataFile, FailsWithItsCodeSayingWhereAndWhat) {
  // The file is parsed twice: failure_code_of gives back the code alone, and the catch below needs
  // the Failure itself for its text.
  EXPECT_EQ(failure_code_of([&] { parse_data_file(GetParam().bytes); }), GetParam().code);
  try {
    parse_data_file(GetParam().bytes);
  } catch (const Failure& failure) {
    // The parser sees bytes without a name, so the file's name F is added here, when the message
    // is made.
    EXPECT_EQ(file_failure_text("F", failure), GetParam().message);
  }
}

// 108 counting items with item k replaced.
std::string file_with_item(int k, const std::string& item) {
  std::vector<std::string> items = counting_items();
  items[k - 1] = item;
  return file_of("\"Road\"", items);
}

std::string short_file(int values) {
  std::vector<std::string> items = counting_items();
  // Keeps the first values; `values` must not be above 108, as resize would then add empty items.
  items.resize(values);
  return file_of("\"Road\"", items);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadDataFile,
    ::testing::Values(
        BadFileCase{"EmptyFile", "", 62,
                    "F: the file is empty: a title and 108 values expected (error 62)"},
        BadFileCase{"OnlyLineEnds", "\r\n\r\n", 62,
                    "F: the file ends after line 2: a title and 108 values expected (error 62)"},
        BadFileCase{"TitleOnly", "\"Road\"\r\n", 62,
                    "F: the file ends after line 1: 108 more values expected (error 62)"},
        BadFileCase{"OneValueShort", short_file(107), 62,
                    "F: the file ends after line 108: 1 more value expected (error 62)"},
        BadFileCase{"LastLineWithoutItsEnd", "\"Road\"\n1\n2", 62,
                    "F: the file ends after line 3: 106 more values expected (error 62)"},
        BadFileCase{"UnclosedTitleQuote", "\"Road\r\n1\r\n2\r\n", 62,
                    "F line 1: the title's closing quote is missing (error 62)"},
        BadFileCase{"Word", file_with_item(5, "abc"), 13,
                    "F line 6: V(5): \"abc\" is not a number (error 13)"},
        BadFileCase{"NumberFollowedByText", file_with_item(5, "12abc"), 13,
                    "F line 6: V(5): \"12abc\" is not a number (error 13)"},
        BadFileCase{"TwoNumbersInOneItem", file_with_item(5, "1 2"), 13,
                    "F line 6: V(5): \"1 2\" is not a number (error 13)"},
        // The items after a comma stand on the same line.
        BadFileCase{"EmptyItemBetweenCommas", file_with_item(5, "1,,2"), 13,
                    "F line 6: V(6): \"\" is not a number (error 13)"},
        BadFileCase{"ExponentWithoutDigits", file_with_item(5, "1E"), 13,
                    "F line 6: V(5): \"1E\" is not a number (error 13)"},
        BadFileCase{"PointAlone", file_with_item(5, "."), 13,
                    "F line 6: V(5): \".\" is not a number (error 13)"},
        BadFileCase{"SignAlone", file_with_item(5, "-"), 13,
                    "F line 6: V(5): \"-\" is not a number (error 13)"},
        BadFileCase{"HexNumber", file_with_item(5, "0x10"), 13,
                    "F line 6: V(5): \"0x10\" is not a number (error 13)"},
        BadFileCase{"Infinity", file_with_item(5, "inf"), 13,
                    "F line 6: V(5): \"inf\" is not a number (error 13)"},
        BadFileCase{"NotANumber", file_with_item(5, "nan"), 13,
                    "F line 6: V(5): \"nan\" is not a number (error 13)"},
        // Quotes, control bytes and bytes beyond ASCII are written as their codes.
        BadFileCase{"QuotedNumber", file_with_item(5, "\"5\""), 13,
                    "F line 6: V(5): \"\\x225\\x22\" is not a number (error 13)"},
        BadFileCase{"ControlAndCodePageBytes", file_with_item(5, "\x1b[2J\x82"), 13,
                    "F line 6: V(5): \"\\x1B[2J\\x82\" is not a number (error 13)"},
        BadFileCase{
            "LongItemCut", file_with_item(5, std::string(50, 'x')), 13,
            "F line 6: V(5): \"" + std::string(40, 'x') + "...\" is not a number (error 13)"},
        // Blank lines count, and a lone CR ends a line as LF and CR LF do.
        BadFileCase{"AfterBlankLinesAndALoneCr", "\"Road\"\r\n\r\n\n1\r2\r\nx\r\n", 13,
                    "F line 6: V(3): \"x\" is not a number (error 13)"},
        BadFileCase{"BeyondFloat", file_with_item(5, "1E39"), 6,
                    "F line 6: V(5): \"1E39\" is beyond single precision (error 6)"},
        BadFileCase{"BeyondFloatNegative", file_with_item(108, "-4E+38"), 6,
                    "F line 109: V(108): \"-4E+38\" is beyond single precision (error 6)"},
        BadFileCase{"BeyondFloatWithD", file_with_item(1, "1D40"), 6,
                    "F line 2: V(1): \"1D40\" is beyond single precision (error 6)"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Files on disk -------------------------------------------------------------------------

// A reader that wants the first 101 values (the fleet table) reads no further: a file that
// ends there, or holds a word after them, gives its 101 values; one that ends before them
// is still short.
TEST(FirstValuesOfADataFile, AreReadWithoutLookingAtTheRest) {
  std::vector<std::string> items = counting_items();
  items.resize(101);
  const DataFileContents first = parse_data_file(file_of("\"Car\"", items), 101);
  EXPECT_EQ(first.title, "Car");
  EXPECT_EQ(first.v(101), 101);
  EXPECT_EQ(first.v(102), 0);

  // The word is at place 102, one beyond the last value read. The check with the word at 101, the
  // last place still read, fails with 13.
  EXPECT_EQ(parse_data_file(file_with_item(102, "abc"), 101).v(13), 13);
  EXPECT_EQ(failure_code_of([] { parse_data_file(short_file(100), 101); }), 62);
  EXPECT_EQ(failure_code_of([] { parse_data_file(file_with_item(101, "abc"), 101); }), 13);
}

class DataFileOnDisk : public ::testing::Test {
 protected:
  testing::ScratchDirectory dir_;
};

TEST_F(DataFileOnDisk, ReadsASavedFileBack) {
  InputVector v;
  v(13) = 5;
  v(99) = 1.39f;
  write_bytes(dir_ / "ROAD1.GUX", format_data_file("Road 1 ", v));

  const DataFileContents contents = read_data_file(dir_ / "ROAD1.GUX");

  EXPECT_EQ(contents.title, "Road 1 ");
  EXPECT_EQ(contents.v, v);
}

TEST_F(DataFileOnDisk, MissingFileIsFileNotFound) {
  EXPECT_EQ(failure_code_of([&] { read_data_file(dir_ / "NONE.GUX"); }), 53);
  // A missing directory gives the same code as a missing file.
  EXPECT_EQ(failure_code_of([&] { read_data_file(dir_ / "nodir" / "NONE.GUX"); }), 53);
}

TEST_F(DataFileOnDisk, EndlessDeviceEndsInAFailureInsteadOfReadingForever) {
  // The device gives zero bytes without end, so read_data_file has to stop by itself; it then
  // fails as for a file that ends too early. Without a limit this test would not finish.
  EXPECT_EQ(failure_code_of([&] { read_data_file("/dev/zero"); }), 62);
}

TEST_F(DataFileOnDisk, DirectoryIsABadFileName) {
  // A directory exists, so it gets 64 for a bad name and not the 53 of a missing file.
  EXPECT_EQ(failure_code_of([&] { read_data_file(dir_.path()); }), 64);
}

// A name whose exact form is missing reads the one file whose name differs only in case;
// with two such files neither is taken.
TEST_F(DataFileOnDisk, ReadsTheOneFileWhoseNameDiffersOnlyInCase) {
  InputVector v;
  v(4) = 2;
  write_bytes(dir_ / "road1.gux", format_data_file("Lower", v));

  // road1.gux is the one match, so it is read although the extension was asked for in capitals.
  EXPECT_EQ(read_data_file(dir_ / "road1.GUX").title, "Lower");

  // Needs a file system that tells case apart; elsewhere this would overwrite road1.gux instead of
  // adding a second match.
  write_bytes(dir_ / "ROAD1.gux", format_data_file("Upper", v));
  EXPECT_EQ(failure_code_of([&] { read_data_file(dir_ / "road1.GUX"); }), 53);
}

TEST_F(DataFileOnDisk, ShortFileOnDiskIsInputPastEndOfFile) {
  write_bytes(dir_ / "SHORT.GUX", short_file(50));
  EXPECT_EQ(failure_code_of([&] { read_data_file(dir_ / "SHORT.GUX"); }), 62);
}

TEST_F(DataFileOnDisk, NamedPipeWithoutWriterReadsAsAnEmptyFile) {
  const fs::path pipe = dir_ / "PIPE.GUX";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  // A plain open for reading waits until some process opens the pipe for writing. No one does
  // here, so a reader that waits would hang the test instead of failing it.
  EXPECT_EQ(failure_code_of([&] { read_data_file(pipe); }), 62);
}

// --- Names and loading ---------------------------------------------------------------------

struct ExtensionCase {
  std::string typed;
  std::string opened;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const ExtensionCase& c, std::ostream* os) {
  *os << "typed=" << ::testing::PrintToString(std::string(c.typed)) << " "
      << "opened=" << ::testing::PrintToString(std::string(c.opened));
}

class DefaultExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtension, IsAddedOnlyToANameWithoutAnyDot) {
  // A dot in a directory's name counts too: data.d/road1 and .\road1 stay as typed, while
  // /tmp/x/road1 gets .GUX.
  EXPECT_EQ(with_default_extension(GetParam().typed), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Names, DefaultExtension,
                         ::testing::Values(ExtensionCase{"road1", "road1.GUX"},
                                           ExtensionCase{"road1.dat", "road1.dat"},
                                           ExtensionCase{".\\road1", ".\\road1"},
                                           ExtensionCase{"data.d/road1", "data.d/road1"},
                                           ExtensionCase{"road1.", "road1."},
                                           ExtensionCase{"/tmp/x/road1", "/tmp/x/road1.GUX"}),
                         gux_test::PrintedCaseName());

// A folder alone names no file to save: the extension would make the hidden file ".GUX".
TEST(SaveFileName, IsABadFileNameWithoutAFilePart) {
  for (const char* typed : {"", "/", "data/", "./"}) {
    EXPECT_EQ(failure_code_of([&] { save_file_name(typed); }), 64) << typed;
  }
  EXPECT_EQ(save_file_name("data/road1"), "data/road1.GUX");
  // The leading dot is part of a file name here, so the name is accepted, and as it holds a dot no
  // extension is added.
  EXPECT_EQ(save_file_name("data/.road1"), "data/.road1");
}

TEST(LoadedDataFile, ReplacesTitleAndInputsAndChoosesTheClassOfV13) {
  DataSet data;
  data.title = "before";
  // Old values that the load must treat in two ways: V(4) is overwritten with the file's zero, and
  // R(13) is left alone.
  data.v(4) = 99;
  data.r(13) = 1234;
  DataFileContents contents;
  contents.title = "Loaded";
  contents.v(13) = 5;
  // V(99) and V(100) are both above zero, so the class defaults are not filled in and the loaded
  // values can be checked.
  contents.v(99) = 2;
  contents.v(100) = 3;
  contents.v(101) = 1;

  apply_loaded_data(data, contents);

  EXPECT_EQ(data.title, "Loaded");
  EXPECT_EQ(data.chosen_class, 5);
  EXPECT_EQ(data.v(4), 0);
  EXPECT_EQ(data.v(99), 2);
  EXPECT_EQ(data.v(100), 3);
  EXPECT_EQ(data.v(101), 1);
  EXPECT_EQ(data.r(13), 1234) << "the results keep their old values";
}

// `v13` to `v101` are what the file holds, `want99` to `want101` what the data set has after the
// load.
struct RefillCase {
  const char* name;
  float v13, v99, v100, v101;
  float want99, want100, want101;
};

void PrintTo(const RefillCase& c, std::ostream* os) {
  *os << c.name;
}

class LoadedRollingResistance : public ::testing::TestWithParam<RefillCase> {};

TEST_P(LoadedRollingResistance, IsRefilledFromTheClassDefaultsWhenMissing) {
  const RefillCase& c = GetParam();
  DataFileContents contents;
  contents.v(13) = c.v13;
  contents.v(99) = c.v99;
  contents.v(100) = c.v100;
  contents.v(101) = c.v101;
  DataSet data;

  apply_loaded_data(data, contents);

  EXPECT_EQ(data.chosen_class, c.v13);
  EXPECT_EQ(data.v(99), c.want99);
  EXPECT_EQ(data.v(100), c.want100);
  EXPECT_EQ(data.v(101), c.want101);
}

// A zero in V(99) or V(100) replaces all three values: with class 9 and 0, 5, 2 loaded, the 5 and
// the 2 give way to 2.574 and 0. With 4, 5, 2 nothing is replaced. With V(13) at 0 there are no
// defaults to take, so the 5 and 2 that were loaded become zeros.
INSTANTIATE_TEST_SUITE_P(
    Loads, LoadedRollingResistance,
    ::testing::Values(RefillCase{"Class9ConstantMissing", 9, 0, 5, 2, 1.39f, 2.574f, 0},
                      RefillCase{"Class9CoefficientMissing", 9, 4, 0, 2, 1.39f, 2.574f, 0},
                      RefillCase{"Class2BothMissing", 2, 0, 0, 0, 2.18f, 6.071f, 1},
                      RefillCase{"BothPresentKept", 9, 4, 5, 2, 4, 5, 2},
                      RefillCase{"NoClassGivesZeros", 0, 0, 5, 2, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gux

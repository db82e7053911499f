/*
 * Follows a language file from the command line to the label tables: first the file name built
 * from the arguments, then the reading of generated files, then the content of the shipped English
 * file. The generated lines each carry their own number, so a label that lands one place off shows
 * up as a mismatch. Failures are compared by code, and for files that are too short by message as
 * well. The shipped file is checked both as raw bytes and through the loaded labels, which must
 * agree with the item table and with the sets of label-only and default inputs written out here.
 */
#include "core/language_file.h"
#include "core/failure_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/item_table.h"
#include "core/labels.h"
#include "platform/failure.h"
#include "support/scratch_directory.h"
#include "support/shipped_language.h"

namespace gux {
namespace {

namespace fs = std::filesystem;

// ---- The language file name from the command line ----

struct NameCase {
  std::vector<std::string> args;
  const char* file_name;
};

// The first word found in the arguments decides and the rest are ignored. A blank argument does
// not end the search: {" \t ", "es"} goes on to "es", while {" \t "} alone falls back to EN.
const NameCase kNames[] = {
    {{}, "GUX.EN"},
    {{"fr", "extra"}, "GUX.FR"},
    {{"fr extra"}, "GUX.FR"},  // one argument holding blanks splits like a command line
    {{"  de"}, "GUX.DE"},
    {{"\tpt"}, "GUX.PT"},
    {{" \t ", "es"}, "GUX.ES"},
    {{" \t "}, "GUX.EN"},  // only blanks and tabs: no word
    {{""}, "GUX.EN"},
    {{"En"}, "GUX.EN"},
    {{"x1"}, "GUX.X1"},
    {{"a", "b", "c", "d", "e", "f", "g"}, "GUX.A"},
};

TEST(LanguageFileName, IsGuxDotTheFirstWordInUpperCase) {
  for (const NameCase& c : kNames) {
    std::string shown;
    // The brackets make blank and empty arguments visible in a failure message.
    for (const std::string& a : c.args) shown += "[" + a + "]";
    EXPECT_EQ(language_file_name(c.args), c.file_name) << shown;
  }
}

// ---- Reading the label lines ----

class LanguageFileReading : public ::testing::Test {
 protected:
  // Each call replaces the same file, so a test can run through many bodies. Binary mode keeps the
  // line ends as given, and the stream is closed on return, before the caller reads the path.
  fs::path write(const std::string& bytes) {
    const fs::path path = dir / "GUX.TT";
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path;
  }

  // Line n of a generated file: different on every line, with commas, quotes and blanks.
  static std::string line(int n) {
    // line(1) is I1 label, "1" with a blank at its end, so a reader that trims lines or splits
    // them at commas would be noticed.
    return (n % 2 ? "I" : "*") + std::to_string(n) + " label, \"" + std::to_string(n) + "\" ";
  }

  // Both first and last are included and each line gets the end, so a body whose last line has
  // none appends line(n) separately.
  static std::string lines(int first, int last, const std::string& end) {
    std::string s;
    for (int n = first; n <= last; ++n) s += line(n) + end;
    return s;
  }

  // Returns 0 when the file reads without a failure. An exception of another type passes through
  // and fails the test.
  static int failure_code_of(const fs::path& path) {
    try {
      read_language_file(path);
    } catch (const Failure& f) {
      return f.code();
    }
    return 0;
  }

  void expect_lines_read(const LabelTables& labels) {
    for (int i = 1; i <= kInputCount; ++i) EXPECT_EQ(labels.input_label(i), line(i)) << "V" << i;
    for (int i = 1; i <= kResultCount; ++i) {
      EXPECT_EQ(labels.result_label(i), line(kInputCount + i)) << "R" << i;
    }
  }

  testing::ScratchDirectory dir;
};

struct BodyCase {
  const char* name;
  std::string bytes;
};

TEST_F(LanguageFileReading, TakesLines1To108AsInputLabelsAndThe72AfterAsResultLabels) {
  // All of these bodies must give the same labels. A Ctrl-Z ends the text even in the middle of a
  // line, and a CR just before it belongs to the line end, not to label 180. Lines after 180 are
  // ignored.
  const BodyCase cases[] = {
      {"CRLF", lines(1, 180, "\r\n")},
      {"LF", lines(1, 180, "\n")},
      {"mixed", lines(1, 90, "\r\n") + lines(91, 180, "\n")},
      {"no end on line 180", lines(1, 179, "\r\n") + line(180)},
      {"lines after 180", lines(1, 185, "\r\n")},
      {"Ctrl-Z after line 180", lines(1, 180, "\r\n") + "\x1a" + "junk\r\n"},
      {"Ctrl-Z ends line 180", lines(1, 179, "\r\n") + line(180) + "\x1a" + "junk\r\n"},
      {"CR and Ctrl-Z end line 180", lines(1, 179, "\r\n") + line(180) + "\r\x1a\r\n"},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    expect_lines_read(read_language_file(write(c.bytes)));
  }
}

TEST_F(LanguageFileReading, KeepsEmptyLinesAndACarriageReturnInsideALine) {
  std::string bytes = "\r\n" + std::string("a\rb\r\n") + "\n";
  bytes += lines(4, 180, "\r\n");
  const LabelTables labels = read_language_file(write(bytes));
  EXPECT_EQ(labels.input_label(1), "");
  EXPECT_EQ(labels.input_label(2), "a\rb");
  EXPECT_EQ(labels.input_label(3), "");
  EXPECT_EQ(labels.input_label(4), line(4));
  EXPECT_EQ(labels.result_label(72), line(180));
}

TEST_F(LanguageFileReading, FailsWithInputPastEndOfFileWhenLinesAreMissingSayingWhere) {
  struct ShortCase {
    const char* name;
    std::string bytes;
    std::string message;
  };
  const ShortCase cases[] = {
      {"empty file", "", "L: the file is empty: 180 label lines expected (error 62)"},
      {"179 lines", lines(1, 179, "\r\n"),
       "L: the file ends after line 179: 1 more label line expected (error 62)"},
      {"108 input labels only", lines(1, 108, "\r\n"),
       "L: the file ends after line 108: 72 more label lines expected (error 62)"},
      {"Ctrl-Z after line 100", lines(1, 100, "\r\n") + "\x1a" + lines(101, 180, "\r\n"),
       "L: the file ends after line 100: 80 more label lines expected (error 62)"},
  };
  for (const ShortCase& c : cases) {
    const fs::path path = write(c.bytes);
    // This check is what catches a read that succeeds; the try block below compares nothing when
    // no exception is thrown.
    EXPECT_EQ(failure_code_of(path), 62) << c.name;
    try {
      read_language_file(path);
    } catch (const Failure& failure) {
      EXPECT_EQ(file_failure_text("L", failure), c.message) << c.name;
    }
  }
}

// The file is read in one go, up to a limit, so that a name standing for an endless
// device is a file without line ends rather than a read that fills the memory.
TEST_F(LanguageFileReading, AnEndlessDeviceFailsWithInputPastEndOfFile) {
  ASSERT_TRUE(fs::exists("/dev/zero"));
  EXPECT_EQ(failure_code_of("/dev/zero"), 62);
}

TEST_F(LanguageFileReading, FailsWithFileNotFoundForAMissingFile) {
  EXPECT_EQ(failure_code_of(dir / "GUX.XX"), 53);
  EXPECT_EQ(failure_code_of(dir / "no-such-dir" / "GUX.EN"), 53);
}

TEST_F(LanguageFileReading, ADirectoryInPlaceOfTheFileIsABadFileName) {
  fs::create_directory(dir / "GUX.EN");
  // The path exists, so the code differs from the 53 of a missing file.
  EXPECT_EQ(failure_code_of(dir / "GUX.EN"), 64);
}

// ---- The shipped English file ----

std::string shipped_bytes() {
  // Binary mode keeps each CR for the line end checks. A file that cannot be opened gives an empty
  // string, which the test below refuses before it computes size() - 2.
  std::ifstream in(testing::shipped_language_path(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using testing::shipped_labels;

// Both ends are included: range(14, 24) holds 11 numbers.
std::set<int> range(int first, int last) {
  std::set<int> s;
  for (int i = first; i <= last; ++i) s.insert(i);
  return s;
}

std::set<int> join(std::initializer_list<std::set<int>> parts) {
  std::set<int> s;
  for (const std::set<int>& p : parts) s.insert(p.begin(), p.end());
  return s;
}

// The label-only lines: page 1 lines 1, 2, 12; page 2 lines 2-12; page 3 lines 1, 2;
// page 4 lines 1-3, 10-12; page 5 lines 1-3, 11, 12; page 6 lines 1, 2; page 7 line 1;
// page 9 lines 1, 2, 8-12.
const std::set<int> kLabelOnlyInputs = join({{1, 2, 12},
                                             range(14, 24),
                                             {25, 26},
                                             range(37, 39),
                                             range(46, 51),
                                             {59, 60, 61, 62},
                                             {73},
                                             {97, 98},
                                             range(104, 108)});
// Shares no number with kLabelOnlyInputs. An input in both sets would need the codes '*' and 'D'
// at once, and no file could pass both tests.
const std::set<int> kDefaultInputs =
    join({range(27, 36), range(40, 45), {54}, range(74, 96), range(99, 101)});
const std::set<int> kLabelOnlyResults = {1, 71, 72};

TEST(ShippedEnglishFile, Has180LinesEachEndedByCrLfInPlainAscii) {
  const std::string bytes = shipped_bytes();
  ASSERT_FALSE(bytes.empty());
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  int line_count = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    ASSERT_NE(lf, std::string::npos);
    ++line_count;
    // Must stop the test rather than go on: with the LF at start, lf - 1 - start would wrap
    // around, and on the first line bytes[lf - 1] would lie before the string.
    ASSERT_GT(lf, start) << "line " << line_count << " has a bare LF";
    EXPECT_EQ(bytes[lf - 1], '\r') << "line " << line_count;
    const std::string text = bytes.substr(start, lf - 1 - start);
    EXPECT_LE(text.size(), 60u) << "line " << line_count << ": " << text;
    EXPECT_FALSE(text.empty()) << "line " << line_count;
    // The check above does not stop the test, and back() must not be called on an empty string.
    if (!text.empty()) {
      EXPECT_NE(text.back(), ' ') << "trailing blank on line " << line_count;
    }
    for (char c : text) {
      // Bytes from 128 up fail whether char is signed or not: they are either negative or not
      // below 127.
      EXPECT_TRUE(c >= 32 && c < 127) << "line " << line_count << " byte " << int(c);
    }
    start = lf + 1;
  }
  EXPECT_EQ(line_count, 180);
}

TEST(ShippedEnglishFile, MarksExactlyTheLabelOnlyLinesWithStar) {
  const LabelTables& labels = shipped_labels();
  for (int i = 1; i <= kInputCount; ++i) {
    const char code = label_code(labels.input_label(i));
    if (kLabelOnlyInputs.count(i)) {
      EXPECT_EQ(code, '*') << "V" << i;
    } else {
      // The remaining inputs may carry any of the three codes here; the next test settles which of
      // them have D.
      EXPECT_TRUE(code == 'I' || code == 'D' || code == ' ') << "V" << i << " code " << code;
    }
  }
  for (int i = 1; i <= kResultCount; ++i) {
    const char code = label_code(labels.result_label(i));
    EXPECT_EQ(code, kLabelOnlyResults.count(i) ? '*' : ' ') << "R" << i;
  }
}

TEST(ShippedEnglishFile, MarksExactlyTheInputsThatCollectDefaultsFillWithD) {
  const LabelTables& labels = shipped_labels();
  for (int i = 1; i <= kInputCount; ++i) {
    // Comparing the two conditions for equality catches a missing D as well as one too many.
    EXPECT_EQ(label_code(labels.input_label(i)) == 'D', kDefaultInputs.count(i) == 1) << "V" << i;
  }
  EXPECT_EQ(label_code(labels.input_label(13)), 'I') << "the class number shows as a whole number";
}

TEST(ShippedEnglishFile, ShowsTheItemNumberOfEachDataItemInCharactersTwoAndThree) {
  const LabelTables& labels = shipped_labels();
  for (int page = 1; page <= kInputPages; ++page) {
    int k = 0;
    for (int i = first_index(page); i < first_index(page) + kLinesPerPage; ++i) {
      const std::string& label = labels.input_label(i);
      // Page 2 has data items, such as V13, but no item numbers. Skipping it leaves k at 0, which
      // is what item_count(2) gives.
      if (!is_data_item(label) || page == 2) {
        EXPECT_EQ(label_piece(label, 2, 3).find_first_not_of(' '), std::string::npos)
            << "V" << i << " is no item but shows a number";
        continue;
      }
      ++k;
      // Numbers are right-aligned in two characters: 9 is " 9" and 10 is "10". On page 1, V3 to
      // V11 become items 1 to 9.
      const std::string number = (k < 10 ? " " : "") + std::to_string(k);
      EXPECT_EQ(label_piece(label, 2, 3), number) << "V" << i;
      EXPECT_EQ(item_index(page, k), i) << "V" << i;
      EXPECT_EQ(label_piece(label, 4, 4), " ") << "V" << i;
      EXPECT_NE(label_piece(label, 5, 5), " ") << "V" << i;
    }
    // Catches an item table that lists more items than the page has, which the checks inside the
    // loop would not reach.
    EXPECT_EQ(k, item_count(page)) << "page " << page;
  }
  for (int i = 1; i <= kResultCount; ++i) {
    EXPECT_EQ(label_piece(labels.result_label(i), 2, 3).find_first_not_of(' '), std::string::npos)
        << "R" << i;
  }
}

TEST(ShippedEnglishFile, NamesTenDistinctVehicleClassesFromCharacterTwelve) {
  const LabelTables& labels = shipped_labels();
  std::set<std::string> names;
  for (int c = 1; c <= 10; ++c) {
    const std::string name = vehicle_class_name(labels, c);
    // Class 1 is V15 and class 10 is V24, the last line of page 2.
    const std::string& label = labels.input_label(14 + c);
    EXPECT_EQ(name.size(), 25u) << "class " << c;
    EXPECT_NE(name.find_first_not_of(' '), std::string::npos) << "class " << c;
    EXPECT_NE(label_piece(label, 12, 12), " ") << "class " << c;
    // A blank at 11 and text at 12 pin down the column where the name starts, so a label shifted
    // by one character fails.
    EXPECT_EQ(label_piece(label, 11, 11), " ") << "class " << c;
    names.insert(name);
  }
  // The set drops duplicates, so two classes with the same name would leave fewer than 10.
  EXPECT_EQ(names.size(), 10u);
}

TEST(ShippedEnglishFile, GivesEveryValueAndEverySectionHeadingSomeText) {
  const LabelTables& labels = shipped_labels();
  auto has_text = [](const std::string& s) {
    return s.find_first_not_of(' ') != std::string::npos;
  };
  for (int i = 1; i <= kInputCount; ++i) {
    const std::string& label = labels.input_label(i);
    if (is_data_item(label)) {
      EXPECT_TRUE(has_text(input_item_text(label))) << "V" << i;
    }
  }
  for (int i = 1; i <= kResultCount; ++i) {
    const std::string& label = labels.result_label(i);
    if (is_data_item(label)) {
      EXPECT_TRUE(has_text(label_only_text(label))) << "R" << i;
    }
  }
  // The headings of the report sections and of the quantities.
  for (int i : {1, 25, 37, 49, 61, 73, 97}) {
    // These are the first lines of pages 1, 3, 4, 5, 6, 7 and 9. They are label-only, so the loops
    // above pass over them. Pages 2 and 8 begin with a data item and are covered there.
    EXPECT_TRUE(has_text(label_only_text(labels.input_label(i)))) << "V" << i;
  }
  EXPECT_TRUE(has_text(label_only_text(labels.result_label(1))));
}

}  // namespace
}  // namespace gux

/*
 * Checks how a TextChannel turns prints, tabs, zone moves and form feeds into bytes on a sink, and
 * how it counts the 1-based column that decides when a line is continued. The first tests put the
 * channel over a StringSink and compare both its bytes and the column, because a wrong count would
 * show only in later output. The tab and zone suites print x's to reach a starting column, clear
 * the sink and make one move, so the expected bytes are that move's alone. Later tests put a
 * FileSink, read back from disk once it is closed, or a ScreenSink, read from the screen's frame,
 * behind the same calls.
 */
#include "core/text_channel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_sink.h"
#include "core/screen_sink.h"
#include "core/string_sink.h"
#include "platform/failure.h"
#include "platform/memory_terminal.h"
#include "platform/screen.h"
#include "support/failure_code.h"
#include "support/files_on_disk.h"
#include "support/printed_case_name.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

// n must not be negative: the cast to size_t would turn it into a huge length. Zero gives an empty
// string, which the cases starting at column 1 rely on.
std::string xs(int n) {
  return std::string(size_t(n), 'x');
}
std::string blanks(int n) {
  return std::string(size_t(n), ' ');
}

// The column is where the next character goes: 4 + 5 characters leave it at 10.
TEST(TextChannel, PrintAdvancesTheColumnAndLineEndResetsIt) {
  StringSink sink;
  TextChannel out(sink);
  EXPECT_EQ(out.column(), 1);
  out.print("Fuel");
  out.print(" cost");
  EXPECT_EQ(out.column(), 10);
  out.line_end();
  EXPECT_EQ(out.column(), 1);
  out.print("|");
  EXPECT_EQ(sink.bytes(), "Fuel cost\r\n|");
}

// The expected column can be width + 1, when a line is full but nothing has followed it yet.
struct ContinuationCase {
  const char* name;
  int width;
  std::vector<std::string> prints;
  bool end_line;
  std::string bytes;
  int column;
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ContinuationCase.
void PrintTo(const ContinuationCase& c, std::ostream* os) {
  *os << c.name;
}

class LineWidth : public ::testing::TestWithParam<ContinuationCase> {};

TEST_P(LineWidth, TextPastTheWidthContinuesOnTheNextLine) {
  const ContinuationCase& c = GetParam();
  StringSink sink;
  TextChannel out(sink, c.width);
  for (const std::string& p : c.prints) out.print(p);
  if (c.end_line) out.line_end();
  EXPECT_EQ(sink.bytes(), c.bytes);
  EXPECT_EQ(out.column(), c.column);
}

// A full line is broken only when another character arrives. After exactly 132 characters the
// column is 133 and no line end is written, so an explicit line end then gives one CR LF, not two.
// With 130 x's and "abcd", a and b take columns 131 and 132, and c and d go to the next line,
// leaving column 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineWidth,
    ::testing::Values(
        ContinuationCase{"longer than 132", 132, {xs(140)}, false, xs(132) + "\r\n" + xs(8), 9},
        ContinuationCase{"exactly 132 then a line end", 132, {xs(132)}, true, xs(132) + "\r\n", 1},
        ContinuationCase{"exactly 132 is not yet continued", 132, {xs(132)}, false, xs(132), 133},
        ContinuationCase{
            "two prints across the width", 132, {xs(130), "abcd"}, false, xs(130) + "ab\r\ncd", 3},
        ContinuationCase{"the last column still takes a character",
                         132,
                         {xs(131), "ab"},
                         false,
                         xs(131) + "a\r\nb",
                         2},
        ContinuationCase{"over several lines at 80",
                         80,
                         {xs(170)},
                         false,
                         xs(80) + "\r\n" + xs(80) + "\r\n" + xs(10),
                         11},
        ContinuationCase{
            "a print after a full line", 80, {xs(80), "y"}, false, xs(80) + "\r\ny", 2}),
    gux_test::PrintedCaseName());

struct TabCase {
  int start;  // column before the tab
  int n;
  std::string bytes;  // written by the tab
  int column;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const TabCase& c, std::ostream* os) {
  *os << "start=" << c.start << " "
      << "n=" << c.n << " "
      << "bytes=" << ::testing::PrintToString(std::string(c.bytes)) << " "
      << "column=" << c.column;
}

class TabToColumn : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabToColumn, WritesBlanksUpToTheColumn) {
  const TabCase& c = GetParam();
  StringSink sink;
  TextChannel out(sink, 132);
  out.print(xs(c.start - 1));
  // Clears the sink's bytes only; the channel keeps its own column, so the tab still starts from
  // c.start.
  sink.clear();
  out.tab(c.n);
  EXPECT_EQ(sink.bytes(), c.bytes);
  EXPECT_EQ(out.column(), c.column);
}

// A tab to the current column writes nothing. From 5 to 10 it writes 10 - 5 = 5 blanks; from 11 to
// 10 it ends the line and writes 9 blanks from column 1.
INSTANTIATE_TEST_SUITE_P(Cases, TabToColumn,
                         ::testing::Values(TabCase{1, 13, blanks(12), 13},
                                           TabCase{5, 10, blanks(5), 10}, TabCase{10, 10, "", 10},
                                           // past the column: a new line first
                                           TabCase{11, 10, "\r\n" + blanks(9), 10},
                                           TabCase{5, 3, "\r\n  ", 3}, TabCase{5, 1, "\r\n", 1},
                                           TabCase{100, 65, "\r\n" + blanks(64), 65}),
                         gux_test::PrintedCaseName());

struct ZoneCase {
  int start;
  int width;
  std::string bytes;
  int column;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) {
  *os << "start=" << c.start << " "
      << "width=" << c.width << " "
      << "bytes=" << ::testing::PrintToString(std::string(c.bytes)) << " "
      << "column=" << c.column;
}

class ZoneAdvance : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneAdvance, MovesToTheNextPrintZone) {
  const ZoneCase& c = GetParam();
  StringSink sink;
  TextChannel out(sink, c.width);
  out.print(xs(c.start - 1));
  sink.clear();
  out.zone_advance();
  EXPECT_EQ(sink.bytes(), c.bytes);
  EXPECT_EQ(out.column(), c.column);
}

// Zones start 14 columns apart, at 1, 15, 29, 43, 57 and 71, so column 30 needs 43 - 30 = 13
// blanks. From column 100 a line end is expected even at width 132, where another step of 14 would
// still fit. At width 40, zone 43 is out of reach from column 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneAdvance,
    ::testing::Values(ZoneCase{1, 80, blanks(14), 15}, ZoneCase{14, 80, " ", 15},
                      ZoneCase{15, 80, blanks(14), 29}, ZoneCase{30, 80, blanks(13), 43},
                      ZoneCase{56, 80, " ", 57}, ZoneCase{70, 80, " ", 71},
                      // past the last zone: a line end
                      ZoneCase{71, 80, "\r\n", 1}, ZoneCase{80, 80, "\r\n", 1},
                      ZoneCase{100, 132, "\r\n", 1},
                      // the next zone lies beyond a narrow width
                      ZoneCase{30, 40, "\r\n", 1}, ZoneCase{20, 40, blanks(9), 29}),
    gux_test::PrintedCaseName());

// The form feed brings its own line end, so the column is 1 without a further line_end call.
TEST(TextChannel, FormFeedIsALineOfItsOwn) {
  StringSink sink;
  TextChannel out(sink, 132);
  out.print("last row");
  out.line_end();
  out.form_feed();
  EXPECT_EQ(sink.bytes(), "last row\r\n\f\r\n");
  EXPECT_EQ(out.column(), 1);
}

// The sink decides the bytes of a line end; the channel's column is reset the same way, so tab(3)
// writes two blanks.
TEST(StringSink, LineEndCanBeChosen) {
  StringSink sink("\n");
  TextChannel out(sink);
  out.print("a");
  out.line_end();
  out.tab(3);
  out.print("b");
  EXPECT_EQ(sink.bytes(), "a\n  b");
}

class FileSinkTest : public ::testing::Test {
 protected:
  testing::ScratchDirectory dir_;
};

TEST_F(FileSinkTest, WritesTheBytesWithCrLfLineEnds) {
  const auto path = dir_ / "TABLE.TXT";
  {
    FileSink file(path);
    TextChannel out(file, 132);
    out.print("Roughness");
    out.tab(12);
    out.print("|");
    out.line_end();
    // One x more than the width, so the last one lands on a line of its own before the explicit
    // line end.
    out.print(xs(133));
    out.line_end();
    out.form_feed();
    file.close();
  }
  EXPECT_EQ(testing::read_bytes(path), "Roughness  |\r\n" + xs(132) + "\r\nx\r\n\f\r\n");
}

TEST_F(FileSinkTest, EmptiesAFileThatExists) {
  const auto path = dir_ / "OLD.TXT";
  // The unnamed stream is destroyed at the end of this statement, so the old text is on disk
  // before FileSink opens the path.
  std::ofstream(path, std::ios::binary) << "a much longer text than the new one\r\n";
  FileSink file(path);
  file.write("new");
  file.close();
  EXPECT_EQ(testing::read_bytes(path), "new");
}

TEST_F(FileSinkTest, DestructorClosesTheFile) {
  const auto path = dir_ / "SHORT.TXT";
  {
    // No close call here: leaving the block must write out the bytes before they are read back.
    FileSink file(path);
    file.write("kept");
    file.line_end();
  }
  EXPECT_EQ(testing::read_bytes(path), "kept\r\n");
}

TEST_F(FileSinkTest, PathThatCannotBeWrittenIsAFailure) {
  EXPECT_EQ(testing::failure_code_of([&] { FileSink file(dir_ / "no such dir" / "T.TXT"); }),
            failure_code::kFileNotFound);
  // An existing directory given as the file has a different code from a path whose parent is
  // missing.
  EXPECT_EQ(testing::failure_code_of([&] { FileSink file(dir_.path()); }),
            failure_code::kBadFileName);
  EXPECT_EQ(testing::failure_code_of([&] { FileSink file(""); }), failure_code::kFileNotFound);
}

TEST_F(FileSinkTest, FullDiskIsAFailureOnWriteOrClose) {
  // On Linux /dev/full opens normally but fails writes with a no-space error, so no real disk has
  // to be filled.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  EXPECT_EQ(testing::failure_code_of([] {
              FileSink file("/dev/full");
              file.write("a row of the table");
              file.line_end();
              // Buffered bytes may reach the device only here, so the failure may come from close
              // rather than from write.
              file.close();
            }),
            failure_code::kDiskFull);
}

TEST(ScreenSink, WritesAtTheCursorAndContinuesAtTheWidth) {
  MemoryTerminal term;
  Screen screen(term);
  screen.color(14, 0);
  // Starts at screen column 1 to agree with the new channel, whose own count also starts at 1.
  screen.locate(3, 1);
  ScreenSink sink(screen);
  TextChannel out(sink, 80);
  out.print("Total");
  out.line_end();
  out.print(xs(85));
  out.line_end();
  out.print("end");

  // The 85 x's fill row 4 and leave 5 on row 5, so "end" falls on row 6 with the cursor after it
  // at column 4. Colour 14, set before the sink was made, shows in the printed cell.
  const Framebuffer& f = screen.frame();
  EXPECT_EQ(f.text(3), "Total" + blanks(75));
  EXPECT_EQ(f.text(4), xs(80));
  EXPECT_EQ(f.text(5), xs(5) + blanks(75));
  EXPECT_EQ(f.text(6), "end" + blanks(77));
  EXPECT_EQ(f.at(3, 1).fg, 14);
  EXPECT_EQ(screen.row(), 6);
  EXPECT_EQ(screen.col(), 4);
}

}  // namespace
}  // namespace gux

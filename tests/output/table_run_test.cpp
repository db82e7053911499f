#include "output/table_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/files_on_disk.h"
#include "support/printed_case_name.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;

// A table of two lines with a pause between them; it records the layouts it was given.
struct TwoLineTable {
  std::vector<Layout> layouts;
  void operator()(Document& doc) {
    layouts.push_back(doc.layout);
    doc.at(0);
    doc.out.print("first");
    doc.at(10);
    doc.out.print("x");
    doc.out.line_end();
    doc.pause_here();
    doc.at(0);
    doc.out.print("second");
    doc.out.line_end();
  }
};

class TableRun : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("GUX_PRINTER"); }
  void TearDown() override { ::unsetenv("GUX_PRINTER"); }

  void run(Layout unlisted = Layout::kText) {
    table_run(
        t.app, [this](Document& doc) { table(doc); }, unlisted);
  }

  testing::ScratchDirectory scratch_;
  testing::TestApp t;
  TwoLineTable table;
};

TEST_F(TableRun, OnTheScreenTheTableStartsAtTheTopAndPausesWhereItSays) {
  t.term.type("1\r").type("x").type("0\r");
  run();
  // Key 2 is read by the continue prompt.
  const Framebuffer& paused = t.term.frame_at_key(2);
  EXPECT_EQ(paused.text(1, 1, 12), "first    x  ");
  EXPECT_EQ(paused.text(23, 25, 29), "  Press <Enter> to continue  ");
  // The prompt cleared the screen; the destination menu came back after the pass.
  EXPECT_EQ(t.term.frame_at_key(3).text(1, 3, 14), std::string(1, char(179)) + " Destination ");
  EXPECT_EQ(table.layouts, std::vector<Layout>{Layout::kText});
  EXPECT_EQ(t.term.keys_left(), 0u);
}

TEST_F(TableRun, ThePrinterGetsEveryLineAtColumn12AndAFormFeedAtTheEnd) {
  t.term.type("2\r").type("2\r").type("0\r");  // two jobs, no pause on paper
  run();
  const std::string job = std::string(11, ' ') + "first" + std::string(5, ' ') + "x\r\n" +
                          std::string(11, ' ') + "second\r\n\f\r\n";
  EXPECT_EQ(read_bytes("GUX.PRN"), job + job);
  EXPECT_EQ(t.term.keys_left(), 0u);
}

struct FileCase {
  const char* code;
  Layout layout;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << "code=" << ::testing::PrintToString(std::string(c.code)) << " "
      << "layout=" << static_cast<int>(c.layout);
}

class TableRunToFiles : public TableRun, public ::testing::WithParamInterface<FileCase> {};

TEST_P(TableRunToFiles, WriteTheLayoutOfTheCodeFromColumnOneWithoutAFormFeed) {
  t.term.type(GetParam().code).type("\rout.txt\r").type("0\r");
  run(Layout::kDump);
  EXPECT_EQ(read_bytes("out.txt"), "first    x\r\nsecond\r\n");
  EXPECT_EQ(table.layouts, std::vector<Layout>{GetParam().layout});
}

INSTANTIATE_TEST_SUITE_P(Codes, TableRunToFiles,
                         ::testing::Values(FileCase{"3", Layout::kText},
                                           FileCase{"4", Layout::kDelimited},
                                           FileCase{"99", Layout::kDump}),
                         gux_test::PrintedCaseName());

TEST_F(TableRun, AFileThatCannotBeOpenedIsReportedOnceAndTheTableGoesOn) {
  t.term.type("3\rno/such/dir/out.txt\r").type("\r").type("0\r");
  run();
  EXPECT_EQ(table.layouts.size(), 1u);  // the table ran to its end
  // The error screen, as its Enter was read, and no second one for the lines written.
  const Framebuffer& error = t.term.frame_at_key(22);
  EXPECT_EQ(error.text(21, 3, 48), "  Error --> File not found.   Error number    53");
  EXPECT_EQ(t.term.keys_left(), 0u);
  EXPECT_EQ(t.term.beeps, 0);  // the continuing handling does not beep
}

TEST_F(TableRun, UnderTheMainHandlingAPrinterFailureEndsTheTable) {
  ::setenv("GUX_PRINTER", "|false", 1);
  t.term.type("2\r").type("0\r");
  try {
    run();
    FAIL() << "the printer failure did not end the table";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), 27);
  }
  EXPECT_EQ(t.term.keys_left(), 2u);
}

TEST_F(TableRun, OnceArmedAPrinterFailureIsShownAndTheMenuComesBack) {
  // A command that reads the whole job and then fails: one failure, at the job's end.
  ::setenv("GUX_PRINTER", "|grep -q never-in-the-table", 1);
  t.app.shell.error_policy = ErrorPolicy::kContinuing;
  t.term.type("2\r").type("\r").type("0\r");
  run();
  EXPECT_EQ(t.term.frame_at_key(2).text(21, 3, 51),
            "  Error --> Printer not ready.   Error number    27");
  EXPECT_EQ(t.term.keys_left(), 0u);
}

}  // namespace
}  // namespace gux

namespace gux {
namespace {

TEST_F(TableRun, ADeviceThatFailsMidwayIsReportedOnceAndTheRestOfThePassIsDropped) {
  ::setenv("GUX_PRINTER", "/dev/full", 1);  // every write fails: no space
  t.app.shell.error_policy = ErrorPolicy::kContinuing;
  t.term.type("2\r").type("\r").type("0\r");
  run();
  EXPECT_EQ(t.term.frame_at_key(2).text(21, 3, 51),
            "  Error --> Printer not ready.   Error number    27");
  EXPECT_EQ(table.layouts.size(), 1u);  // the table still ran to its end
  EXPECT_EQ(t.term.keys_left(), 0u);
}

}  // namespace
}  // namespace gux

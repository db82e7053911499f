// The reports menu on the in-memory terminal: its screens, the ranges of its answers,
// the completeness test and model run, saving with the replace question, printing to
// the spool, and the error policy once the existence test has armed it.
#include "reports/reports_menu.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/string_sink.h"
#include "layouts/report_layouts.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/data_sets.h"
#include "support/expected_screen.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::ExpectedScreen;
using testing::kWhiteOnBlack;
using testing::same_rows;

const std::string kWorking = "  Working... Just a moment, please. ";

// Each test runs in an empty directory of its own, the printer spooling to GUX.PRN there.
class ReportsMenu : public testing::ScratchDir {
 protected:
  void SetUp() override { ::unsetenv("GUX_PRINTER"); }
  void TearDown() override { ::unsetenv("GUX_PRINTER"); }

  // A data set the cost model runs on, its results left at zero.
  void make_complete() {
    t.app.data = testing::complete_data_set();
    t.app.data.title = "Report test";
  }

  // The results the model gives for the current inputs.
  ResultVector model_results() const {
    ResultVector r;
    run_cost_model(t.app.data.v, r);
    return r;
  }

  // What a layout writes for the data set as it stands, with margin and answer.
  std::string expected(ReportKind kind, int margin, float answer) const {
    StringSink sink;
    TextChannel channel(sink, 132);
    Document doc{channel, Layout::kText, margin, {}};
    write_report(doc, ReportSource{t.app.data, t.app.labels, answer, {}}, kind);
    return sink.bytes();
  }

  void run(const std::string& keys) {
    t.term.type(keys);
    reports_menu(t.app);
    EXPECT_EQ(t.term.keys_left(), 0u) << "keys not read";
  }

  testing::TestApp t;
};

TEST_F(ReportsMenu, ShowsTheSixKindsUnderTheRedCaptionRuleAndAsksInYellowOnRow15) {
  run("0\r");
  ExpectedScreen want(kWhiteOnBlack);
  want.caption_rule(" Reports ");
  want.put(4, 1, "Your options are:", 15, 0);
  want.put(6, 1, "   1) Input Data Report", 15, 0);
  want.put(7, 1, "   2) Results Report", 15, 0);
  want.put(8, 1, "   3) Input Data and Results Reports", 15, 0);
  want.put(9, 1, "   4) Input Data Print-out", 15, 0);
  want.put(10, 1, "   5) Results Print-out", 15, 0);
  want.put(11, 1, "   6) Input Data and Results Print-out ", 15, 0);
  want.put(13, 1, "   0) Return to the Main Menu", 15, 0);
  want.put(15, 1, "Enter your selection: ", 14, 0);
  EXPECT_TRUE(same_rows(want.frame, t.term.frame_at_key(0)));
  EXPECT_EQ(t.term.frame_at_key(1).at(15, 23), (Cell{'0', 14, 0, false}));
}

TEST_F(ReportsMenu, TheDestinationMenuOffersPrintingAndSaving) {
  run("1\r0\r");
  ExpectedScreen want(kWhiteOnBlack);
  want.caption_rule(" Destination ");
  want.put(4, 1, "Your options are:", 15, 0);
  want.put(6, 1, "    1) Print the report", 15, 0);
  want.put(7, 1, "    2) Save the report (ASCII text file)", 15, 0);
  want.put(9, 1, "    0) Return to the Main Menu", 15, 0);
  want.put(12, 1, "Enter your selection: ", 14, 0);
  EXPECT_TRUE(same_rows(want.frame, t.term.frame_at_key(2)));
}

TEST_F(ReportsMenu, AnswersOutOfRangeReturnWithoutRunningTheModel) {
  make_complete();
  for (const char* keys :
       {"0\r", "7\r", "-1\r", "abc\r", "\r", "6.5\r", "2\r0\r", "2\r3\r", "2\r-1\r", "2\r2.5\r"}) {
    const bool asks_destination = std::string(keys).size() > 3 && keys[0] == '2';
    t.app.data.r.clear();
    run(keys);
    // Past the selection, the model has run even when no report follows.
    EXPECT_EQ(t.app.data.r == model_results(), asks_destination) << keys;
    EXPECT_EQ(t.term.beeps, 0) << keys;
  }
  EXPECT_FALSE(fs::exists("GUX.PRN"));
}

TEST_F(ReportsMenu, TheInputDataReportOfAnEmptyDataSetIsWrittenWithoutAnyTest) {
  run("1\r2\rempty.txt\r0\r");
  EXPECT_EQ(testing::read_bytes("empty.txt"), expected(ReportKind::kInputDataReport, 0, 2));
  // Class 0 names label 14, characters 12 to 36.
  EXPECT_NE(testing::read_bytes("empty.txt").find("\r\nCLASSES                  \r\n"),
            std::string::npos);
  EXPECT_EQ(t.app.data.r, ResultVector{});  // no model run for an input-only report
}

TEST_F(ReportsMenu, AResultsReportOnIncompleteInputsShowsTheNoteAndReturns) {
  make_complete();
  t.app.data.v(4) = 0;
  run("2\r ");
  const Framebuffer& note = t.term.frame_at_key(2);
  EXPECT_EQ(note.text(9, 1, 38), "The vehicle operating costs cannot be ");
  EXPECT_EQ(t.term.beeps, 1);
  EXPECT_EQ(t.app.data.r, ResultVector{});
}

TEST_F(ReportsMenu, BothReportsSavedToAFileAfterTheModelRanAndTheMenuComesBack) {
  make_complete();
  run("3\r2\rboth.txt\r0\r");
  EXPECT_EQ(t.app.data.r, model_results());
  EXPECT_EQ(testing::read_bytes("both.txt"), expected(ReportKind::kBothReports, 0, 2));
  // The name was asked two rows below the answer, the Working notice shown, and the
  // reports menu drawn again for the last key.
  EXPECT_EQ(t.term.frame_at_key(4).text(14, 1, 38), "Report to be saved (ASCII text file): ");
  const Framebuffer& again = t.term.frame_at_key(t.term.keys_read() - 2);
  EXPECT_EQ(again.text(6, 1, 23), "   1) Input Data Report");
  EXPECT_EQ(t.app.shell.error_policy, ErrorPolicy::kContinuing);
}

TEST_F(ReportsMenu, BothPrintoutsAreAppendedToTheSpoolWithMargin12AndFormFeeds) {
  make_complete();
  testing::write_bytes("GUX.PRN", "earlier job\r\n");
  run("6\r1\r0\r");
  const std::string printed = expected(ReportKind::kBothPrintouts, 12, 1);
  EXPECT_EQ(testing::read_bytes("GUX.PRN"), "earlier job\r\n" + printed);
  EXPECT_NE(printed.find("\f\r\n"), std::string::npos);
  EXPECT_EQ(printed.substr(0, 12), std::string(12, ' '));
  EXPECT_EQ(t.app.shell.error_policy, ErrorPolicy::kMain);
}

TEST_F(ReportsMenu, TheAnswer1Point5PrintsWithoutAFormFeed) {
  make_complete();
  run("2\r1.5\r0\r");
  const std::string printed = testing::read_bytes("GUX.PRN");
  EXPECT_EQ(printed, expected(ReportKind::kResultsReport, 12, 1.5f));
  EXPECT_EQ(printed.find('\f'), std::string::npos);
}

TEST_F(ReportsMenu, AFractionalSelectionOpensTheFileAndWritesNothing) {
  make_complete();
  run("2.5\r2\rnothing.txt\r0\r");
  EXPECT_TRUE(fs::exists("nothing.txt"));
  EXPECT_EQ(fs::file_size("nothing.txt"), 0u);
  EXPECT_EQ(t.app.data.r, model_results());
}

TEST_F(ReportsMenu, DecliningToReplaceAFileReturnsToTheMainMenu) {
  for (const char* answer : {"n", "", "yes"}) {
    testing::write_bytes("old.txt", "keep");
    const int beeps = t.term.beeps;
    run(std::string("1\r2\rold.txt\r") + answer + "\r");  // no 0: the menu is not shown again
    EXPECT_EQ(testing::read_bytes("old.txt"), "keep") << answer;
    EXPECT_EQ(t.term.beeps, beeps + 1);
  }
  EXPECT_EQ(t.term.frame_at_key(13).text(16, 1, 25), "Replace OLD.TXT? (Y/N)  n");
  EXPECT_EQ(t.term.frame_at_key(13).at(15, 1), kWhiteOnBlack);
}

TEST_F(ReportsMenu, TheNameTypedIsTheFileWrittenWithoutBlanksAfterIt) {
  testing::write_bytes("R.TXT", "keep");
  run("1\r2\rr.txt   \r0\r");  // no question: R.TXT is another file
  EXPECT_EQ(t.term.beeps, 0);
  EXPECT_EQ(testing::read_bytes("r.txt"), expected(ReportKind::kInputDataReport, 0, 2));
  EXPECT_EQ(testing::read_bytes("R.TXT"), "keep");
  EXPECT_EQ(testing::names_in(), (std::set<std::string>{"R.TXT", "r.txt"}));
}

// Enter alone at the file prompt: the report destination menu again, no file tried, no
// error screen, nothing armed; then the report is saved as usual.
TEST_F(ReportsMenu, AnEmptyFileNameShowsTheDestinationMenuAgain) {
  run("1\r2\r\r2\rlater.txt\r0\r");
  EXPECT_EQ(t.term.beeps, 0);
  // The destination menu, as it stood when its second answer was typed.
  const Framebuffer& again = t.term.frame_at_key(6);
  EXPECT_EQ(again.text(1, 3, 15), "\xB3 Destination \xB3");
  EXPECT_EQ(again.text(14), std::string(80, ' '));
  for (size_t k = 0; k < t.term.keys_read(); ++k) {
    EXPECT_NE(t.term.frame_at_key(k).text(21, 3, 10), "  Error --") << "key " << k;
  }
  EXPECT_EQ(testing::read_bytes("later.txt"), expected(ReportKind::kInputDataReport, 0, 2));
}

TEST_F(ReportsMenu, AnEmptyFileNameArmsNothing) {
  run("1\r2\r\r0\r");
  EXPECT_EQ(t.app.shell.error_policy, ErrorPolicy::kMain);
  EXPECT_TRUE(fs::is_empty(fs::current_path()));
}

TEST_F(ReportsMenu, AnsweringYReplacesTheFile) {
  testing::write_bytes("old.txt", "old contents that are longer than nothing");
  run("1\r2\rold.txt\rY\r0\r");
  EXPECT_EQ(testing::read_bytes("old.txt"), expected(ReportKind::kInputDataReport, 0, 2));
}

TEST_F(ReportsMenu, ADiskFailureAfterTheExistenceTestIsShownAndTheMenuGoesOn) {
  run("1\r2\rno-such-dir/r.txt\r\r0\r");
  // The opening failed: the error screen on rows 21 and 22, then the menu again.
  bool shown = false;
  for (size_t k = 0; k < t.term.keys_read(); ++k) {
    if (t.term.frame_at_key(k).text(21, 3, 26) == "  Error --> File not found") shown = true;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(t.app.shell.error_policy, ErrorPolicy::kContinuing);
  EXPECT_EQ(t.term.frame_at_key(t.term.keys_read() - 2).text(1, 3, 11),
            std::string(1, char(179)) + " Reports " + std::string(1, char(179)));
}

TEST_F(ReportsMenu, APrinterFailureBeforeAnySaveEndsTheReportForTheMainHandling) {
  ::setenv("GUX_PRINTER", "no-such-dir/printer", 1);  // cannot be opened
  t.term.type("1\r1\r");
  try {
    reports_menu(t.app);
    ADD_FAILURE() << "the printer failure was passed over";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), 27);
  }
}

TEST_F(ReportsMenu, APrinterFailureOnceArmedIsShownAndTheMenuComesBack) {
  t.app.shell.error_policy = ErrorPolicy::kContinuing;
  ::setenv("GUX_PRINTER", "no-such-dir/printer", 1);  // cannot be opened
  run("4\r1\r\r0\r");
  bool shown = false;
  for (size_t k = 0; k < t.term.keys_read(); ++k) {
    if (t.term.frame_at_key(k).text(21, 3, 29) == "  Error --> Printer not ready") shown = true;
  }
  EXPECT_TRUE(shown);
}

TEST_F(ReportsMenu, TheWorkingNoticeStandsWhileTheReportIsWritten) {
  run("1\r2\rw.txt\r0\r");
  bool working = false;
  for (const Framebuffer& f : t.term.presented) {
    if (f.text(11, 20, 36) == kWorking) working = true;
  }
  EXPECT_TRUE(working);
}

}  // namespace
}  // namespace gux

// gux-calc report: each kind of the reports menu written to standard output with the
// bytes that saving it to a file writes (or, with --printer, printing it), the model run
// for the kinds that show results, and the same refusals and failures as gux-calc FILE.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <string>
#include <vector>

#include "apps/run_program.h"
#include "codec/data_file.h"
#include "core/string_sink.h"
#include "layouts/report_layouts.h"
#include "model/cost_model.h"
#include "support/data_sets.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"
#include "support/shipped_language.h"

namespace gux {
namespace {

// Runs the gux-calc binary as a child process and compares its output with reports rendered inside
// the test by the same layout code. SetUp saves a data set as road.GUX and reads it back into
// loaded_; expected() then renders from loaded_, while calc() starts the program on the file and
// returns its exit status and both output streams. Some tests overwrite road.GUX with altered
// inputs before calling calc(), to provoke a refusal or a model failure.
struct CalcRun {
  int status = -1;
  std::string out, err;
};

// Runs gux-calc with `args` in the current directory, its standard output and error
// caught in files there.
CalcRun calc(const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // O_TRUNC clears what an earlier run left, since a test that loops calls calc() several times
    // with the same two file names.
    const int out = ::open("calc.out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open("calc.err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child leaves through _exit, so it neither runs the test program's exit handlers nor
    // flushes its copied output buffers. Status 126 means the redirection failed and 127 that the
    // program could not be started.
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(GUX_BINARY_DIR "/gux-calc")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which no test here accepts as a status.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::read_bytes("calc.out"),
          testing::read_bytes("calc.err")};
}

class CalcReport : public testing::ScratchDir {
 protected:
  void SetUp() override {
    DataSet data = testing::complete_data_set();
    data.title = "Report of road 4";
    testing::write_bytes("road.GUX", format_data_file(data.title, data.v));
    // Reading the file back gives loaded_ the numbers as the file format holds them, so a value
    // rounded on saving is rounded alike in the expected report and in the program's.
    apply_loaded_data(loaded_, read_data_file("road.GUX"));
  }

  // What the layouts write for the saved data set, computed for the kinds of results.
  std::string expected(ReportKind kind, int margin, float answer) {
    DataSet data = loaded_;
    // The copy in data takes the model's results, so loaded_ stays as it was read and each kind
    // starts from the same state.
    if (shows_results(kind)) run_cost_model(data.v, data.r);
    StringSink sink;
    TextChannel channel(sink, 132);
    Document doc{channel, Layout::kText, margin, {}};
    write_report(doc, ReportSource{data, testing::shipped_labels(), answer, {}}, kind);
    return sink.bytes();
  }

  DataSet loaded_;
};

struct KindCase {
  const char* word;
  ReportKind kind;
};

const KindCase kKinds[] = {
    {"input", ReportKind::kInputDataReport},
    {"results", ReportKind::kResultsReport},
    {"both", ReportKind::kBothReports},
    {"input-printout", ReportKind::kInputDataPrintout},
    {"results-printout", ReportKind::kResultsPrintout},
    {"both-printout", ReportKind::kBothPrintouts},
};

TEST_F(CalcReport, EachKindWritesTheBytesOfTheFileDestination) {
  for (const KindCase& c : kKinds) {
    const CalcRun run = calc({"report", c.word, "road"});
    EXPECT_EQ(run.status, 0) << c.word << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.word;
    // The file form has margin 0 and answer 2; the printer form below has margin 12 and answer 1.
    EXPECT_EQ(run.out, expected(c.kind, 0, 2)) << c.word;
    EXPECT_EQ(run.out.find('\f'), std::string::npos) << c.word;
  }
}

TEST_F(CalcReport, ThePrinterFormHasTheMarginAndTheFormFeeds) {
  for (const KindCase& c : kKinds) {
    const CalcRun run = calc({"report", "--printer", c.word, "road.GUX"});
    EXPECT_EQ(run.status, 0) << c.word << ": " << run.err;
    EXPECT_EQ(run.out, expected(c.kind, 12, 1)) << c.word;
    // The printed form ends with a form feed followed by a line end, three bytes in all.
    EXPECT_EQ(run.out.substr(run.out.size() - 3), "\f\r\n") << c.word;
  }
}

TEST_F(CalcReport, IncompleteInputsRefuseTheReportsOfResultsOnly) {
  DataSet data = loaded_;
  // A zero here counts as an input not filled in. The kinds that show results are then refused
  // with status 1, while the input reports are still written.
  data.v(63) = 0;
  testing::write_bytes("road.GUX", format_data_file(data.title, data.v));
  for (const KindCase& c : kKinds) {
    const CalcRun run = calc({"report", c.word, "road.GUX"});
    if (shows_results(c.kind)) {
      EXPECT_EQ(run.status, 1) << c.word;
      EXPECT_EQ(run.out, "") << c.word;
      // rfind with position 0 matches at the start only, so the note must open the error output
      // but its remaining text is left open.
      EXPECT_EQ(run.err.rfind("Note: The vehicle operating costs cannot be computed", 0), 0u)
          << run.err;
    } else {
      EXPECT_EQ(run.status, 0) << c.word << ": " << run.err;
      EXPECT_NE(run.out, "") << c.word;
    }
  }
}

TEST_F(CalcReport, AModelFailureIsReportedWithItsCodeAndNothingIsWritten) {
  DataSet data = loaded_;
  data.v(32) = 0;  // no drag coefficient: the speed model divides by zero
  data.v(33) = 0;
  testing::write_bytes("road.GUX", format_data_file(data.title, data.v));
  // The plain command serves as the reference: the report must give the same status and the same
  // error text. The two checks after it make sure that the reference is itself a failure with a
  // code.
  const CalcRun results = calc({"road.GUX"});
  ASSERT_EQ(results.status, 1);
  EXPECT_NE(results.err.find("(error "), std::string::npos) << results.err;
  const CalcRun run = calc({"report", "results", "road.GUX"});
  EXPECT_EQ(run.status, results.status);
  EXPECT_EQ(run.err, results.err);
  EXPECT_EQ(run.out, "");
}

TEST_F(CalcReport, AMissingFileIsCode53) {
  const CalcRun run = calc({"report", "input", "nowhere.GUX"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "gux-calc: nowhere.GUX: File not found (error 53)\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(CalcReport, AnUnknownKindOrNoFileIsAUsageError) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"report", "summary", "road.GUX"},
        std::vector<std::string>{"report", "input"}, std::vector<std::string>{"report"}}) {
    // Status 2 marks a wrong command line, as against 1 for a file or data set that fails.
    const CalcRun run = calc(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(testing::is_usage_error(run.err));
  }
}

}  // namespace
}  // namespace gux

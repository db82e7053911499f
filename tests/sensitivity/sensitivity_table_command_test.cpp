#include "sensitivity/sensitivity_table_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "analyses/variable_steps.h"
#include "core/string_sink.h"
#include "layouts/sensitivity_table.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/data_sets.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"
#include "support/table_screens.h"
#include "support/test_app.h"

namespace gux {
namespace {

namespace fs = std::filesystem;

class SensitivityTableCommand : public ::testing::Test {
 protected:
  SensitivityTableCommand() {
    testing::Road road;
    road.curvature = 100;
    app.data = testing::vehicle_on_road(5, road);
    app.data.title = "Sensitivity road";
    run_cost_model(app.data.v, app.data.r);
    before = app.data;
  }

  void answers(std::initializer_list<std::string> list) {
    for (const std::string& a : list) term.type(a).enter();
  }
  std::string file_bytes(const std::string& name) const { return testing::read_bytes(dir / name); }
  // What gux-calc writes for the same table: the layout through a CRLF string sink.
  std::string layout_bytes(Layout layout, int p, SensitivityRange range, float low = 0,
                           float high = 0) {
    DataSet data = before;
    SensitivityTable table;
    table.input = p;
    table.range = range;
    table.dump_low = low;
    table.dump_high = high;
    table.comparison_total = comparison_run(data, p, range.comparison);
    StringSink sink;
    TextChannel channel(sink, 132);
    Document doc{channel, layout, 0, {}};
    write_sensitivity_table(doc, data, app.labels, table);
    return sink.bytes();
  }

  // The first screen from key `from` on whose row `row` starts with `text`.
  const Framebuffer* frame_showing(size_t from, int row, const std::string& text) const {
    for (size_t k = from; k < term.keys_read(); ++k) {
      if (term.frame_at_key(k).text(row, 1, int(text.size())) == text) return &term.frame_at_key(k);
    }
    return nullptr;
  }

  testing::TestApp t;
  App& app = t.app;
  MemoryTerminal& term = t.term;
  DataSet before;
  testing::ScratchDirectory dir;
};

TEST_F(SensitivityTableCommand, ANumberOutsideOneTo65EndsTheTableAtOnce) {
  for (const char* typed : {"0", "0.9", "-3", "65.2", "66", ""}) {
    answers({typed});
    sensitivity_table(app);
    EXPECT_EQ(term.keys_left(), 0u) << typed;
    EXPECT_EQ(app.data.v, before.v) << typed;
    EXPECT_EQ(app.data.r, before.r) << typed;
  }
}

TEST_F(SensitivityTableCommand, TheNumberTypedIsRoundedHalfToEvenToChooseTheInput) {
  struct Case {
    const char* typed;
    int input;
  };
  for (const Case& c : {Case{"64.6", 103}, Case{"4.5", 7}, Case{"5.5", 9}, Case{"1", 4}}) {
    const size_t first_key = term.keys_read();
    answers({c.typed, "1", "2", "1", "1", "0"});
    sensitivity_table(app);
    const std::string label = app.labels.input_label(c.input).substr(3, 60);
    const Framebuffer* f = frame_showing(first_key, 4, "Enter minimum value: ");
    ASSERT_NE(f, nullptr) << c.typed;
    EXPECT_EQ(f->text(2), "For: " + label + std::string(75 - label.size(), ' ')) << c.typed;
    EXPECT_EQ(term.keys_left(), 0u);
    EXPECT_EQ(app.data.v, before.v);
  }
}

TEST_F(SensitivityTableCommand, TheRangeDialogAsksItsFourValuesOneBelowTheOther) {
  answers({"1", "abc", "2", "10", "2", "4", "0"});
  sensitivity_table(app);
  const Framebuffer* f = frame_showing(0, 12, "Enter comparison value: 4");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->text(1), std::string(80, ' '));
  EXPECT_EQ(f->text(3), std::string(80, ' '));
  EXPECT_EQ(f->text(4, 1, 25), "Enter minimum value: abc ");
  EXPECT_EQ(f->text(5, 1, 16), "Redo from start ");
  EXPECT_EQ(f->text(6, 1, 23), "Enter minimum value: 2 ");
  EXPECT_EQ(f->text(7), std::string(80, ' '));
  EXPECT_EQ(f->text(8, 1, 24), "Enter maximum value: 10 ");
  EXPECT_EQ(f->text(10, 1, 18), "Enter interval: 2 ");
  EXPECT_EQ(f->at(12, 1), (Cell{'E', 15, 0, false}));
}

TEST_F(SensitivityTableCommand, AnIntervalWithoutEndIsRefusedWithANoteAndAskedAgain) {
  answers({"1", "2", "10", "0", "1e-9", "2", "4", "0"});
  sensitivity_table(app);

  for (const char* note :
       {"The interval must not be 0.", "The interval is too small to change the minimum value."}) {
    const Framebuffer* f = frame_showing(0, 7, note);
    ASSERT_NE(f, nullptr) << note;
    EXPECT_EQ(f->at(7, 1).fg, 14);
    EXPECT_EQ(f->text(8, 1, 17), "Enter interval:  ");  // asked again on the same row
    EXPECT_EQ(f->text(9), std::string(80, ' '));
  }
  EXPECT_EQ(term.beeps, 2);
  // Once an interval is accepted the note is gone and the comparison value is asked.
  const Framebuffer* g = frame_showing(0, 10, "Enter comparison value: ");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->text(7), std::string(80, ' '));
  EXPECT_EQ(g->text(8, 1, 18), "Enter interval: 2 ");
  EXPECT_EQ(term.keys_left(), 0u);
}

// A range whose row loop is never entered ends at once whatever the interval: it is taken
// without a note and gives the headings without rows.
TEST_F(SensitivityTableCommand, ARangeWithoutRowsIsTakenWithAnyInterval) {
  struct Case {
    const char *minimum, *maximum, *interval;
    SensitivityRange range;
  };
  for (const Case& c :
       {Case{"10", "2", "0", {10, 2, 0, 4}}, Case{"10", "2", "1e-9", {10, 2, 1e-9f, 4}},
        Case{"2", "10", "-1e-9", {2, 10, -1e-9f, 4}}}) {
    const std::string name = (dir / "EMPTY.TXT").string();
    fs::remove(name);
    const size_t first_key = term.keys_read();
    const int beeps = term.beeps;
    answers({"1", c.minimum, c.maximum, c.interval, "4", "3", name, "0"});
    sensitivity_table(app);
    EXPECT_EQ(term.keys_left(), 0u) << c.interval;
    EXPECT_EQ(term.beeps, beeps) << c.interval;
    const Framebuffer* f = frame_showing(first_key, 10, "Enter comparison value: ");
    ASSERT_NE(f, nullptr) << c.interval;
    EXPECT_EQ(f->text(7), std::string(80, ' ')) << c.interval;
    EXPECT_EQ(f->text(8, 1, 17 + int(std::string(c.interval).size())),
              std::string("Enter interval: ") + c.interval + " ");
    EXPECT_EQ(file_bytes("EMPTY.TXT"), layout_bytes(Layout::kText, 4, c.range)) << c.interval;
    EXPECT_EQ(app.data.v, before.v);
  }
}

TEST_F(SensitivityTableCommand, ARangeOfMoreThan10000RowsIsRefusedToo) {
  answers({"1", "0", "20000", "1", "100", "4", "0"});
  sensitivity_table(app);
  EXPECT_NE(frame_showing(0, 7, "The range gives more than 10000 rows."), nullptr);
  EXPECT_EQ(term.keys_left(), 0u);
}

TEST_F(SensitivityTableCommand, ADelimitedFileHoldsTheBytesOfTheLayout) {
  const std::string name = (dir / "ROAD.CSV").string();
  answers({"1", "2", "10", "2", "4", "4", name, "0"});
  sensitivity_table(app);
  EXPECT_EQ(file_bytes("ROAD.CSV"), layout_bytes(Layout::kDelimited, 4, {2, 10, 2, 4}));
  EXPECT_EQ(app.data.v, before.v);
  EXPECT_EQ(app.data.r, before.r);
}

TEST_F(SensitivityTableCommand, TheUnlistedAnswerAsksWhichResultsToDump) {
  const std::string name = (dir / "DUMP.TXT").string();
  answers({"1", "2", "6", "2", "4", "99", name, "13", "15", "0"});
  sensitivity_table(app);
  const Framebuffer* f = frame_showing(0, 2, "Upper value ");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->text(1, 1, 15), "Lower value 13 ");
  const std::string bytes = file_bytes("DUMP.TXT");
  EXPECT_EQ(bytes, layout_bytes(Layout::kDump, 4, {2, 6, 2, 4}, 13, 15));
  EXPECT_NE(bytes.find(" 0    |  13  14  15  |\r\n"), std::string::npos);
}

TEST_F(SensitivityTableCommand, OnTheScreenItPausesOnceThenOffersTheDestinationsAgain) {
  answers({"1", "2", "8", "2", "4", "1"});
  term.type("x");  // any key at the continue prompt
  answers({"0"});
  sensitivity_table(app);
  // The heading and the four rows from x = 2 to x = 8 fill rows 1 to 22.
  const std::vector<std::string> lines =
      testing::crlf_lines(layout_bytes(Layout::kText, 4, {2, 8, 2, 4}));
  ASSERT_EQ(lines.size(), 23u);
  const Framebuffer& paused = term.frame_at_key(term.keys_read() - 3);
  EXPECT_TRUE(testing::shows_every_line(lines, {&paused}, {{0, 22}}))
      << "the empty line after the rows falls on row 23 and gives way to the prompt";
  EXPECT_EQ(paused.at(23, 25).bg, 15);
  EXPECT_EQ(term.frame_at_key(term.keys_read() - 2).text(1, 3, 14), "\xb3 Destination ")
      << "the destination menu again";
  EXPECT_EQ(app.data.v, before.v);
  EXPECT_EQ(app.data.r, before.r);
}

TEST_F(SensitivityTableCommand, ALongTableGoesOnOnClearedScreensUnderItsColumnHeadings) {
  answers({"1", "1", "30", "1", "4", "1"});
  term.type("   ");  // a key at each of the three continue prompts
  answers({"0"});
  sensitivity_table(app);
  ASSERT_EQ(term.keys_left(), 0u);
  const std::vector<std::string> lines =
      testing::crlf_lines(layout_bytes(Layout::kText, 4, {1, 30, 1, 4}));
  ASSERT_EQ(lines.size(), 49u);  // 18 heading lines, 30 rows and the empty line
  std::vector<const Framebuffer*> frames;
  for (size_t k = term.keys_read() - 5; k < term.keys_read() - 2; ++k) {
    frames.push_back(&term.frame_at_key(k));
  }
  // The heading and the rows to x = 4; the column headings over the rows to x = 23;
  // again over the rows to x = 30 and the empty line, then the table's own pause.
  EXPECT_TRUE(testing::shows_every_line(lines, frames, {{0, 22}, {22, 19, 14}, {41, 8, 14}}));
  EXPECT_EQ(app.data.v, before.v);
}

TEST_F(SensitivityTableCommand, ThePrinterGetsTheSameRowsFromColumnTwelveAndAFormFeed) {
  const std::string spool = (dir / "printer.out").string();
  ::setenv("GUX_PRINTER", spool.c_str(), 1);
  answers({"1", "2", "6", "2", "4", "1"});
  term.type("x");
  answers({"2", "0"});
  sensitivity_table(app);
  ::unsetenv("GUX_PRINTER");

  // The text layout at margin 12: what a file gets, with 11 blanks before every line
  // that starts at the margin (the empty heading lines 2 and 4 among them), and the
  // form-feed line at the end.
  std::string expected;
  std::istringstream file_lines(layout_bytes(Layout::kText, 4, {2, 6, 2, 4}));
  int line_number = 0;
  for (std::string line; std::getline(file_lines, line);) {
    ++line_number;
    const bool at_column_one = line_number == 6 || line_number == 12 || line_number == 14 ||
                               line_number == 18 ||
                               (line == "\r" && line_number != 2 && line_number != 4);
    expected += (at_column_one ? "" : std::string(11, ' ')) + line + "\n";
  }
  expected += "\f\r\n";
  EXPECT_EQ(file_bytes("printer.out"), expected);
  EXPECT_EQ(app.data.v, before.v);
  EXPECT_EQ(app.data.r, before.r);
}

// The comparison run and the rows re-derive V(9) and the class inputs from the curvature;
// putting back restores what the user typed for them, not derived values.
TEST_F(SensitivityTableCommand, NoDestinationPutsEveryInputBackAsTyped) {
  app.data.v(31) = 50;    // typed over the class default 93.4
  app.data.v(9) = 0.05f;  // not 0.00012 x V(8)
  const InputVector typed = app.data.v;
  answers({"5", "100", "300", "100", "200", "0"});  // list number 5 is V(8)
  sensitivity_table(app);
  EXPECT_EQ(app.data.v, typed);
  ResultVector r;
  run_cost_model(typed, r);
  EXPECT_EQ(app.data.r, r);
}

TEST_F(SensitivityTableCommand, AFailureOfTheComparisonRunPutsEverythingBackExactly) {
  // List number 27 is V(55), the service life: 0 years divides by zero.
  answers({"27", "1", "10", "1", "0"});
  try {
    sensitivity_table(app);
    FAIL() << "the comparison run should fail";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), failure_code::kDivisionByZero);
  }
  EXPECT_EQ(app.data.v, before.v);
  EXPECT_EQ(app.data.r, before.r);
}

}  // namespace
}  // namespace gux

// The roughness and coefficients tables as the tables menu runs them: through the
// destination menu to a file, the printer and the screen, with the bytes of the
// fixtures derived from their layouts (tests/layouts/fixtures), and the user's data set
// put back on every way out.
#include "tables/table_entries.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/defaults_table.h"
#include "layouts/table_fixture.h"
#include "model/cost_model.h"
#include "platform/failure.h"
#include "support/files_on_disk.h"
#include "support/printed_case_name.h"
#include "support/scratch_directory.h"
#include "support/table_screens.h"
#include "support/test_app.h"

namespace gux {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::write_bytes;

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

// The road data set, with results that are not its own so that what a table puts back
// shows.
struct TableApp : testing::TestApp {
  TableApp() {
    app.data = testing::road_data_set();
    app.data.r.clear();
  }
};

// What a normal end leaves: every input as it was and the results of those inputs.
DataSet after_normal_end(const DataSet& before) {
  DataSet expected = before;
  run_cost_model(expected.v, expected.r);
  return expected;
}

struct FileCase {
  const char* table;
  void (*run)(App&);
  const char* code;
  const char* fixture;
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.table << " to destination " << c.code;
}

class TableToFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(TableToFile, WritesTheFileLayoutAndPutsTheDataSetBack) {
  const FileCase& c = GetParam();
  testing::ScratchDirectory dir;
  const std::string name = (dir / "table.txt").string();
  TableApp t;
  const bool roughness = std::string(c.table) == "roughness";
  // A superelevation that does not follow from the curvature (the roughness table's
  // rows derive their own, so its file does not show it): it stays as typed.
  if (roughness) t.app.data.v(9) = 0.05f;
  const DataSet before = t.app.data;
  t.term.type(std::string(c.code) + "\r" + name + "\r0\r");

  c.run(t.app);

  EXPECT_EQ(read_bytes(name), testing::fixture_bytes(c.fixture));
  const DataSet expected = after_normal_end(before);
  EXPECT_EQ(t.app.data.v, expected.v);
  EXPECT_EQ(t.app.data.r, expected.r);
  EXPECT_EQ(t.term.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableToFile,
    ::testing::Values(
        FileCase{"roughness", roughness_sensitivity_table, "3", "roughness_text.txt"},
        FileCase{"roughness", roughness_sensitivity_table, "4", "roughness_delimited.txt"},
        // The unlisted answer saves the text layout at margin 0.
        FileCase{"roughness", roughness_sensitivity_table, "99", "roughness_text.txt"},
        FileCase{"coefficients", cost_coefficients_table, "3", "coefficients_text.txt"},
        FileCase{"coefficients", cost_coefficients_table, "4", "coefficients_delimited.txt"},
        FileCase{"coefficients", cost_coefficients_table, "99", "coefficients_text.txt"}),
    gux_test::PrintedCaseName());

class TableToPrinter : public ::testing::TestWithParam<FileCase> {};

TEST_P(TableToPrinter, AppendsTheJobAtMarginTwelveEndedByAFormFeed) {
  const FileCase& c = GetParam();
  testing::ScratchDirectory dir;
  const std::string spool = (dir / "printer.out").string();
  write_bytes(spool, "earlier job\r\n");
  ::setenv("GUX_PRINTER", spool.c_str(), 1);
  TableApp t;
  t.term.type("2\r0\r");

  c.run(t.app);
  ::unsetenv("GUX_PRINTER");

  EXPECT_EQ(read_bytes(spool), "earlier job\r\n" + testing::fixture_bytes(c.fixture) + "\f\r\n");
  EXPECT_EQ(t.term.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableToPrinter,
                         ::testing::Values(FileCase{"roughness", roughness_sensitivity_table, "2",
                                                    "roughness_printer.txt"},
                                           FileCase{"coefficients", cost_coefficients_table, "2",
                                                    "coefficients_printer.txt"}),
                         gux_test::PrintedCaseName());

struct ScreenCase {
  const char* table;
  void (*run)(App&);
  const char* fixture;
  std::vector<testing::TableScreen> screens;  // at each continue prompt
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.table;
}

class TableOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TableOnScreen, ShowsEveryLineOfTheFileLayoutAboveTheContinuePrompt) {
  const ScreenCase& c = GetParam();
  TableApp t;
  t.term.type("1\r");
  for (size_t k = 0; k < c.screens.size(); ++k) t.term.type(" ");
  t.term.type("0\r");

  c.run(t.app);

  ASSERT_EQ(t.term.keys_left(), 0u);
  std::vector<const Framebuffer*> frames;
  for (size_t k = 0; k < c.screens.size(); ++k) frames.push_back(&t.term.frame_at_key(2 + k));
  EXPECT_TRUE(testing::shows_every_line(testing::crlf_lines(testing::fixture_bytes(c.fixture)),
                                        frames, c.screens));
  // Then the destination menu again.
  EXPECT_EQ(t.term.frame_at_key(2 + c.screens.size()).text(1, 3, 15), "\xB3 Destination \xB3");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableOnScreen,
    ::testing::Values(
        // The heading to the class name and its blank line; the column heads and the
        // first block; the second and the third block.
        ScreenCase{"roughness",
                   roughness_sensitivity_table,
                   "roughness_text.txt",
                   {{0, 11}, {11, 20}, {31, 15}, {46, 15}}},
        // The heading; the caption, the column heads and the rows to IRI 17 on rows 1 to
        // 22; the column heads again over the last three rows; the two result blocks.
        ScreenCase{"coefficients",
                   cost_coefficients_table,
                   "coefficients_text.txt",
                   {{0, 12}, {12, 22}, {34, 3, 14}, {37, 17}}}),
    gux_test::PrintedCaseName());

TEST(TableRun, DecliningToReplaceAFileWritesNothingAndEndsTheTableWithTheDataSetAsItWas) {
  testing::ScratchDirectory dir;
  const std::string name = (dir / "old.txt").string();
  write_bytes(name, "keep me\r\n");
  TableApp t;
  const DataSet before = t.app.data;
  t.term.type("3\r" + name + "\rn\r");

  roughness_sensitivity_table(t.app);

  EXPECT_EQ(read_bytes(name), "keep me\r\n");
  EXPECT_EQ(t.app.data.v, before.v);
  EXPECT_EQ(t.app.data.r, before.r);
  EXPECT_EQ(t.term.keys_left(), 0u);  // the destination menu did not come again
}

TEST(TableRun, AModelFailureInTheMiddleEndsTheTableWithTheDataSetExactlyAsItWas) {
  // On a straight road the model needs no side friction; at curvature 150 a negative one
  // is the square root of a negative number. So the first block is written, the second
  // fails.
  testing::ScratchDirectory dir;
  const std::string name = (dir / "part.txt").string();
  TableApp t;
  t.app.data.v(8) = 0;
  t.app.data.v(82) = -1;
  const DataSet before = t.app.data;
  t.term.type("3\r" + name + "\r");

  try {
    roughness_sensitivity_table(t.app);
    ADD_FAILURE() << "the model failure did not end the table";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), failure_code::kValueOutOfRange);
  }

  EXPECT_EQ(t.app.data.v, before.v);
  EXPECT_EQ(t.app.data.r, before.r);
  // The file keeps what was written: the heading, the straight-road block (the same as
  // the fixture's) and the blank line before the second block.
  const std::vector<std::string> expected = lines_of(testing::fixture_bytes("roughness_text.txt"));
  std::string written_part;
  for (size_t k = 0; k < 32; ++k) written_part += expected[k] + "\r\n";
  EXPECT_EQ(read_bytes(name), written_part);
}

}  // namespace
}  // namespace gux

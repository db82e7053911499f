// The vehicle fleet table on the in-memory terminal: its screen and menu, the list editor
// with its ".gux" and ADT rules and the message for a missing vehicle file, and the
// computation through the destination menu with vehicle files on disk, faulty ones
// included.
#include "tables/fleet_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codec/data_file.h"
#include "core/decimal_rounding.h"
#include "core/number_format.h"
#include "core/string_sink.h"
#include "layouts/fleet_table.h"
#include "model/cost_model.h"
#include "platform/cp437.h"
#include "support/data_sets.h"
#include "support/failure_code.h"
#include "support/files_on_disk.h"
#include "support/printed_case_name.h"
#include "support/scratch_directory.h"
#include "support/test_app.h"

namespace gux {
namespace {

using testing::read_bytes;
using testing::write_bytes;

constexpr testing::Road kUserRoad{.roughness = 6, .uphill = 1, .downhill = 1, .curvature = 40};
constexpr testing::Road kSavedRoad{.paved = 0, .roughness = 9, .uphill = 4, .curvature = 250};

std::string padded(const std::string& text, size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// A vehicle of class `c` saved, as Save writes it, after being set up on another road.
void save_vehicle(const std::string& file, int c, const std::string& title) {
  DataSet saved = testing::vehicle_on_road(c, kSavedRoad);
  write_bytes(file, format_data_file(title, saved.v));
}

// The index of the first key read while the screen showed `text` at (row, col).
std::optional<size_t> key_showing(const MemoryTerminal& term, int row, int col,
                                  const std::string& text) {
  for (size_t n = 0; n < term.keys_read(); ++n) {
    if (term.frame_at_key(n).text(row, col, int(text.size())) == text) return n;
  }
  return std::nullopt;
}

// The screen holds `text` from (row, col).
::testing::AssertionResult shows(const Framebuffer& f, int row, int col, const std::string& text) {
  const std::string there = f.text(row, col, int(text.size()));
  if (there == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << row << " col " << col << " holds \"" << there << "\", not \"" << text << "\"";
}

class FleetTable : public ::testing::Test {
 protected:
  FleetTable() {
    app().data = testing::vehicle_on_road(2, kUserRoad);
    app().data.title = "The user's title";
    run_cost_model(app().data.v, app().data.r);
  }
  App& app() { return t.app; }
  MemoryTerminal& term() { return t.term; }
  void run(const std::string& keys) {
    term().type(keys);
    vehicle_fleet_table(app());
    EXPECT_EQ(term().keys_left(), 0u);
  }

  testing::ScratchDirectory dir_;
  testing::TestApp t;
};

// --- The screen and menu -------------------------------------------------------------------

TEST_F(FleetTable, ScreenShowsTheListAndTheMenuAndArmsTheContinuingHandling) {
  app().shell.fleet[1] = {padded("car.gux", 35), padded("1200", 15)};
  run("0\r");

  const Framebuffer& f = term().frame_at_key(0);
  EXPECT_EQ(f.at(1, 1), (Cell{std::uint8_t(cp437::kHorizontal), 4, 0, false}));
  EXPECT_TRUE(shows(f, 1, 3, "\xB3 Vehicle Fleet Table \xB3"));
  EXPECT_EQ(f.at(1, 4).fg, 15);
  EXPECT_TRUE(shows(f, 3, 1, "Vehicle  Filename"));
  EXPECT_TRUE(shows(f, 3, 50, "Average Daily Traffic (ADT)"));
  EXPECT_TRUE(shows(f, 5, 1, "  1 "));
  EXPECT_TRUE(shows(f, 6, 1, "  2      car.gux "));
  EXPECT_TRUE(shows(f, 6, 55, "1200"));
  EXPECT_TRUE(shows(f, 14, 1, "  10 "));
  for (int col = 1; col <= 79; ++col) {
    ASSERT_EQ(f.at(15, col), (Cell{std::uint8_t(cp437::kHorizontal), 4, 0, false}))
        << "row 15 col " << col;
  }
  EXPECT_TRUE(shows(f, 16, 1, "Your options are: "));
  EXPECT_EQ(f.text(18, 1), padded(" 1) Edit filenames and Average Daily Traffic (ADT)", 80));
  EXPECT_EQ(f.text(19, 1), padded(" 2) Compute the Vehicle Fleet Table ", 80));
  EXPECT_EQ(f.text(21, 1), padded(" 0) Return to the Main Menu ", 80));
  EXPECT_TRUE(shows(f, 23, 1, "Enter your selection: "));
  EXPECT_EQ(f.at(23, 1).fg, 14);
  EXPECT_EQ(app().shell.error_policy, ErrorPolicy::kContinuing);
}

// --- The list editor -----------------------------------------------------------------------

TEST_F(FleetTable, EditorShowsItsKeyGuideAndEditsInBlackOnWhite) {
  run("1\r\x1b"
      "0\r");

  const Framebuffer& f = term().frame_at_key(2);  // the first key of the editor
  EXPECT_EQ(f.text(16, 1), std::string(80, ' '));
  EXPECT_TRUE(shows(f, 17, 1, "  Press        To"));
  EXPECT_TRUE(shows(f, 19, 1, "  <Enter>      Accept change and move to next vehicle"));
  EXPECT_TRUE(shows(f, 20, 1, "  Up arrow     Move to previous vehicle "));
  EXPECT_TRUE(shows(f, 21, 1, "  Down arrow   Move to next vehicle "));
  EXPECT_TRUE(
      shows(f, 22, 1, "  Tab          Switch between filenames and Average Daily Traffic columns"));
  EXPECT_TRUE(shows(f, 23, 1, "  Esc          Return to the Vehicle Fleet Table Menu "));
  for (int col = 10; col <= 44; ++col) {
    ASSERT_EQ(f.at(5, col), (Cell{' ', 0, 15, false})) << "col " << col;
  }
  EXPECT_EQ(f.at(5, 45), (Cell{' ', 15, 0, false}));
  EXPECT_EQ(term().cursor_at_key(2).row, 5);
  EXPECT_EQ(term().cursor_at_key(2).col, 10);
}

TEST_F(FleetTable, EditorKeysMoveBetweenRowsAndColumns) {
  term().type("1\r");
  term().press_ext(scan::kUp).press_ext(scan::kPgDn).press_ext(scan::kDown).type("\t");
  term().press_ext(scan::kPgUp).type("\r").type("\x1b");
  run("0\r");

  // Where each key of the editor was read: the cell it edited.
  const std::vector<std::pair<int, int>> cells = {
      {5, 10},   // row 1's name; Up stays on row 1
      {5, 10},   // PgDn goes to row 10
      {14, 10},  // Down stays on row 10
      {14, 10},  // Tab goes to the ADT column
      {14, 55},  // PgUp goes to row 1
      {5, 55},   // Enter goes to the next row
      {6, 55},   // Esc leaves
  };
  for (size_t k = 0; k < cells.size(); ++k) {
    EXPECT_EQ(term().cursor_at_key(2 + k).row, cells[k].first) << "key " << k;
    EXPECT_EQ(term().cursor_at_key(2 + k).col, cells[k].second) << "key " << k;
  }
  // Esc redrew the fleet screen and menu.
  EXPECT_EQ(term().frame_at_key(9).text(16, 1, 17), "Your options are:");
}

TEST_F(FleetTable, NameWithoutADotGetsGuxAndFindsTheFileSavedUnderAnotherCase) {
  save_vehicle("truck.GUX", 5, "Truck");
  save_vehicle("car.dat", 2, "Car");
  run("1\rtruck\rcar.dat\r\x1b"
      "0\r");

  EXPECT_EQ(app().shell.fleet[0].file_name, padded("truck.gux", 35));
  EXPECT_EQ(app().shell.fleet[1].file_name, padded("car.dat", 35));
  EXPECT_FALSE(key_showing(term(), 18, 5, "Error: File"));
  // The screen shows the names as stored, in white on black once edited.
  const Framebuffer& after = term().frame_at_key(term().keys_read() - 2);
  EXPECT_EQ(after.text(5, 10, 36), padded("truck.gux", 36));
  EXPECT_EQ(after.at(5, 10).bg, 0);
  EXPECT_TRUE(shows(after, 6, 10, "car.dat "));
}

TEST_F(FleetTable, MissingFileShowsTheFileMessageEmptiesTheCellAndEditingGoesOn) {
  save_vehicle("car.GUX", 2, "Car");
  // Row 1: a missing file, the message's key; row 2: a file that exists.
  run("1\rnothing\rx"
      "car\r\x1b"
      "0\r");

  const auto message = key_showing(term(), 18, 5, "Error: File nothing.gux not found");
  ASSERT_TRUE(message);
  const Framebuffer& m = term().frame_at_key(*message);
  EXPECT_EQ(m.text(16, 1), std::string(80, ' '));
  EXPECT_EQ(m.text(17, 1), std::string(80, ' '));
  EXPECT_TRUE(shows(m, 21, 25, " Press <Enter> to continue "));
  EXPECT_EQ(m.at(21, 25), (Cell{' ', 0, 15, false}));
  EXPECT_TRUE(shows(m, 18, 38, "            "));     // nothing after the message
  EXPECT_TRUE(shows(m, 3, 1, "Vehicle  Filename"));  // the fleet screen stays

  // The next key edits row 2 under the short key guide; row 1's cell is blank.
  const Framebuffer& next = term().frame_at_key(*message + 1);
  EXPECT_EQ(term().cursor_at_key(*message + 1).row, 6);
  EXPECT_TRUE(shows(next, 17, 1, "  <Enter>    - Accept change "));
  EXPECT_TRUE(shows(next, 18, 1, "  Up arrow   - Move to previous line "));
  EXPECT_TRUE(shows(next, 19, 1, "  Down arrow - Move to next line "));
  EXPECT_TRUE(shows(next, 20, 1,
                    "  Tab        - Switch between filenames and Average Daily Traffic (ADT)"));
  EXPECT_EQ(next.text(21, 1), std::string(80, ' '));
  EXPECT_TRUE(shows(next, 22, 1, "  Esc        - Return to the vehicle fleet menu "));
  EXPECT_EQ(next.text(5, 10, 35), std::string(35, ' '));
  EXPECT_EQ(next.at(5, 10).bg, 0);

  EXPECT_EQ(app().shell.fleet[0].file_name, "");
  EXPECT_EQ(app().shell.fleet[1].file_name, padded("car.gux", 35));
  EXPECT_EQ(term().beeps, 0);
}

struct AdtCase {
  const char* typed;
  const char* shown;   // the cell on the screen, filled with blanks to 15
  const char* stored;  // the text kept: without leading blanks
};

void PrintTo(const AdtCase& c, std::ostream* os) {
  *os << '"' << c.typed << '"';
}

class FleetAdt : public FleetTable, public ::testing::WithParamInterface<AdtCase> {};

TEST_P(FleetAdt, TextThatIsNotAbove0BecomesZeroPointZero) {
  run("1\r\t" + std::string(GetParam().typed) +
      "\r\x1b"
      "0\r");
  EXPECT_EQ(app().shell.fleet[0].adt, GetParam().stored);
  // Written back when the edit ended, as Esc is read on row 2.
  EXPECT_TRUE(shows(term().frame_at_key(term().keys_read() - 3), 5, 55, GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Typed, FleetAdt,
                         ::testing::Values(AdtCase{"-5", "0.0            ", "0.0            "},
                                           AdtCase{"abc", "0.0            ", "0.0            "},
                                           AdtCase{"0", "0.0            ", "0.0            "},
                                           AdtCase{"1e99", "0.0            ", "0.0            "},
                                           AdtCase{"  250", "  250          ", "250          "},
                                           AdtCase{"12abc", "12abc          ", "12abc          "}),
                         gux_test::PrintedCaseName());

// A vehicle file that cannot be read for another reason than its absence (75 for one that
// may not be read; here a read error, 71, which needs no ordinary user) shows the error
// screen; then the key guide comes back in its place and editing goes on. Before, the
// error text and "Press <Enter> to continue" stayed on the screen while the user edited.
TEST_F(FleetTable, AnotherFailureOfAVehicleFileLeavesNoErrorTextBehind) {
  run("1\r/proc/self/./mem\r\r\x1b"
      "0\r");

  const auto error = key_showing(term(), 21, 3, "  Error --> Disk not ready");
  ASSERT_TRUE(error);
  const Framebuffer& next = term().frame_at_key(*error + 1);
  EXPECT_EQ(term().cursor_at_key(*error + 1).row, 6);
  EXPECT_TRUE(shows(next, 17, 1, "  Press        To"));
  EXPECT_TRUE(shows(next, 21, 1, "  Down arrow   Move to next vehicle "));
  EXPECT_EQ(next.text(21, 37), std::string(44, ' '));
  EXPECT_TRUE(shows(next, 23, 1, "  Esc          Return to the Vehicle Fleet Table Menu "));
  EXPECT_EQ(next.text(24, 1), std::string(80, ' '));
  EXPECT_EQ(app().shell.fleet[0].file_name, padded("/proc/self/./mem", 35));
}

TEST_F(FleetTable, ATrafficTypedIntoACellShowingZeroPointZeroReplacesIt) {
  app().shell.fleet[0].adt = padded("0.0", 15);
  app().shell.fleet[1].adt = padded("0.0", 15);
  // Row 1: 300 typed; row 2: Enter alone keeps the empty value.
  run("1\r\t300\r\r\x1b"
      "0\r");
  EXPECT_EQ(app().shell.fleet[0].adt, padded("300", 15));
  EXPECT_EQ(app().shell.fleet[1].adt, padded("0.0", 15));
}

TEST_F(FleetTable, TheListStaysForTheWholeRun) {
  save_vehicle("bus.GUX", 7, "Bus");
  run("1\rbus\x1b"
      "0\r");
  run("0\r");
  EXPECT_EQ(term().frame_at_key(term().keys_read() - 2).text(5, 10, 7), "bus.gux");
}

// --- The computation -----------------------------------------------------------------------

// The table as destination 4 writes it, for a data set and the vehicles of the files.
std::string delimited_table(DataSet data, const LabelTables& labels,
                            const std::vector<FleetVehicle>& vehicles) {
  StringSink sink;
  TextChannel out(sink, 132);
  Document doc{out, Layout::kDelimited, 0, {}};
  write_fleet_table(doc, data, labels, vehicles);
  return sink.bytes();
}

TEST_F(FleetTable, RowsTwoAndFiveAreVehiclesOneAndTwoAndTheLastStaysInPlace) {
  save_vehicle("car.GUX", 2, "Car title");
  save_vehicle("truck.GUX", 5, "Truck title");
  app().shell.fleet[1] = {padded("car.gux", 35), padded("1200", 15)};
  app().shell.fleet[4] = {padded("truck.gux", 35), "300"};
  const DataSet before = app().data;
  run("2\r4\rfleet.csv\r0\r0\r");

  const std::vector<FleetVehicle> expected = {{"car.gux", 1200, read_data_file("car.GUX")},
                                              {"truck.gux", 300, read_data_file("truck.GUX")}};
  const std::string bytes = read_bytes("fleet.csv");
  EXPECT_EQ(bytes, delimited_table(before, app().labels, expected));
  EXPECT_NE(bytes.find("\"    1    car.gux"), std::string::npos);
  EXPECT_NE(bytes.find("\"    2    truck.gux"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n2,\"\",\"  |\","), std::string::npos);
  EXPECT_EQ(bytes.find("\r\n3,\"\""), std::string::npos);

  // The data set is the truck's on the user's road: title, class, inputs and results.
  DataSet truck = testing::vehicle_on_road(5, kUserRoad);
  run_cost_model(truck.v, truck.r);
  EXPECT_EQ(app().data.title, "Truck title");
  EXPECT_EQ(app().data.chosen_class, 5);
  EXPECT_EQ(app().data.v, truck.v);
  EXPECT_EQ(app().data.r, truck.r);
  // Back at the fleet screen before the answer that left it.
  EXPECT_EQ(term().frame_at_key(term().keys_read() - 2).text(16, 1, 17), "Your options are:");
}

TEST_F(FleetTable, FaultyVehicleFilesAreReportedAndLeftOutNeverHalfTaken) {
  save_vehicle("car.GUX", 2, "Car title");
  std::string short_file = "\"Short\"\r\n";
  for (int i = 1; i <= 50; ++i) short_file += "3\r\n";
  write_bytes("short.gux", short_file);
  // A word in place of V(20).
  const DataSet word = testing::vehicle_on_road(5, kSavedRoad);
  std::string word_file = "\"Word\"\r\n";
  for (int i = 1; i <= kInputCount; ++i) {
    word_file += (i == 20 ? std::string("abc") : free_number(word.v(i))) + "\r\n";
  }
  write_bytes("word.gux", word_file);
  save_vehicle("gone.gux", 7, "Gone");
  app().shell.fleet[0] = {"short.gux", "10"};
  app().shell.fleet[1] = {"car.gux", "10"};
  app().shell.fleet[2] = {"word.gux", "10"};
  app().shell.fleet[3] = {"gone.gux", "10"};
  std::filesystem::remove("gone.gux");  // listed, then deleted before the table

  // Each error screen waits for Enter.
  run("2\r3\rfleet.txt\r\r\r\r0\r0\r");

  const auto past_end = key_showing(term(), 21, 3, "  Error --> Input past end of file");
  const auto mismatch = key_showing(term(), 21, 3, "  Error --> Type mismatch");
  const auto not_found = key_showing(term(), 21, 3, "  Error --> File not found");
  ASSERT_TRUE(past_end && mismatch && not_found);
  EXPECT_LT(*past_end, *mismatch);
  EXPECT_LT(*mismatch, *not_found);
  EXPECT_EQ(term().beeps, 0);

  const std::string bytes = read_bytes("fleet.txt");
  EXPECT_NE(bytes.find("    1    car.gux"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("    2    "), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("short.gux"), std::string::npos);
  EXPECT_EQ(app().data.title, "Car title");
  EXPECT_EQ(app().data.chosen_class, 2);
}

TEST_F(FleetTable, AModelFailureAtOneVehicleKeepsTheLinesWrittenBeforeIt) {
  save_vehicle("car.GUX", 2, "Car title");
  save_vehicle("second.gux", 7, "Second");
  app().shell.fleet[0] = {"car.gux", "100"};
  app().shell.fleet[1] = {"second.gux", "50"};
  const DataSet before = app().data;
  run("2\r3\rwhole.txt\r0\r0\r");
  const std::string whole = read_bytes("whole.txt");
  // The same list with a second vehicle the model cannot cost: a class beyond the table
  // reads its zero column, so no mass and no power.
  DataSet broken = testing::vehicle_on_road(7, kSavedRoad);
  for (int i = 27; i <= 36; ++i) broken.v(i) = 0;
  broken.v(13) = 11;
  write_bytes("second.gux", format_data_file("Second", broken.v));
  app().data = before;  // the whole table left the second vehicle in place

  term().type("2\r3\rpart.txt\r");
  EXPECT_EQ(testing::failure_code_of([&] { vehicle_fleet_table(app()); }),
            failure_code::kDivisionByZero);

  // The heading and the first vehicle's row, as the whole table has them.
  const size_t row_one = whole.find("\r\n    1  |");
  ASSERT_NE(row_one, std::string::npos) << whole;
  const std::string expected = whole.substr(0, whole.find("\r\n", row_one + 2) + 2);
  EXPECT_EQ(read_bytes("part.txt"), expected);
  EXPECT_EQ(app().data.v, before.v);
  EXPECT_EQ(app().data.title, before.title);
}

TEST_F(FleetTable, WithNoFileNamedTheComputationDoesNothing) {
  app().shell.fleet[3].adt = "100";
  const DataSet before = app().data;
  run("2\r0\r");
  EXPECT_FALSE(key_showing(term(), 1, 4, " Destination "));
  EXPECT_EQ(app().data.r, before.r);
}

TEST_F(FleetTable, NamesWithoutTrafficGiveATotalOfZeroShares) {
  save_vehicle("car.GUX", 2, "Car title");
  app().shell.fleet[0] = {"car.gux", padded("0.0", 15)};
  const DataSet before = app().data;
  run("2\r4\rnone.csv\r0\r0\r");

  const std::string bytes = read_bytes("none.csv");
  EXPECT_NE(bytes.find("\"Vehicle  Filename"), std::string::npos);
  const std::string total = "\"TOTAL\",\"\",\"  |\",0,0,0,0,0,0,0,0,0,0,0,0,\"  |\"," +
                            free_number(decimal_round(before.r(12), 1)) + "\r\n";
  EXPECT_EQ(bytes.substr(bytes.size() - total.size()), total);
  EXPECT_EQ(app().data.v, before.v);
  EXPECT_EQ(app().data.title, before.title);
}

TEST_F(FleetTable, OnTheScreenItPausesAfterTheTrafficListAndAtTheEnd) {
  save_vehicle("car.GUX", 2, "Car title");
  app().shell.fleet[0] = {"car.gux", "100"};
  run("2\r1\rxy0\r0\r");

  const auto first = key_showing(term(), 23, 25, "  Press <Enter> to continue  ");
  ASSERT_TRUE(first);
  const Framebuffer& list = term().frame_at_key(*first);
  EXPECT_TRUE(shows(list, 1, 19, "VELOMAR version 4.0"));
  EXPECT_TRUE(shows(list, 15, 1, " TOTAL  "));
  const Framebuffer& rows = term().frame_at_key(*first + 1);
  EXPECT_TRUE(shows(rows, 23, 25, "  Press <Enter> to continue  "));
  EXPECT_TRUE(shows(rows, 3, 1, "         Cost Breakdown by Percentage and Total GUX per km"));
  EXPECT_TRUE(shows(rows, 9, 1, "    1  |"));
  EXPECT_TRUE(shows(rows, 10, 1, " TOTAL  "));
}

}  // namespace
}  // namespace gux

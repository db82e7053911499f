// The appraisal's own columns of a sections file: found by name in any case, read as
// double with an empty cell as 0, refused with their line and column, and an
// alternative's cells over the base's.
#include "network/appraisal_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "network/sections_csv.h"

namespace gux {
namespace {

// A vehicle's place here is its index in AppraisalCells::growth: car is 0 and TRUCK is 1. The
// mixed case lets the headers below, growth.Car and growth.truck, show that the match ignores case
// on both sides.
const std::vector<std::string> kVehicles = {"car", "TRUCK"};

// Takes one record through the two steps in their order: the header is resolved to columns, then
// the cells are read by them. The views point into `cells`, so those strings must live until the
// reading ends. The 7 is the line number that refusals report, and the vehicle count sets the size
// of growth.
AppraisalCells read(const std::vector<std::string>& header, const std::vector<std::string>& cells) {
  AppraisalCells out;
  const std::vector<std::string_view> views(cells.begin(), cells.end());
  read_appraisal_cells(find_appraisal_columns(header, kVehicles), header, views, 7,
                       kVehicles.size(), out);
  return out;
}

TEST(AppraisalCells, AreFoundByNameInAnyCaseAndReadAsDouble) {
  // growth.bus stands between the two known vehicles on purpose: the truck's value is in the third
  // growth column but must land in growth[1], so the index has to come from the vehicle list and
  // not from the column's position.
  const std::vector<std::string> header = {
      "id",         "V4",           "Capital",    "ROAD_MAINTENANCE", "residual",
      "iri_growth", "iri_increase", "growth.Car", "growth.bus",       "growth.truck"};
  const AppraisalCells cells =
      read(header, {"A", "3", "1234567.89", " 2000 ", "", "0.05", "+0.1", "0.03", "0.9", "-0.01"});
  EXPECT_EQ(cells.capital, 1234567.89);  // a double: a float would hold 1234567.875
  EXPECT_EQ(cells.road_maintenance, 2000);
  // An optional without a value is unequal to 0, so this also proves that an empty cell under a
  // present column counts as given.
  EXPECT_EQ(cells.residual, 0);  // empty
  EXPECT_EQ(cells.iri_growth, 0.05);
  EXPECT_EQ(cells.iri_increase, 0.1);
  ASSERT_EQ(cells.growth.size(), 2u);
  EXPECT_EQ(cells.growth[0], 0.03);
  EXPECT_EQ(cells.growth[1], -0.01);  // growth.bus: no such vehicle, ignored
  EXPECT_EQ(cells.agency().capital, 1234567.89);
  EXPECT_EQ(cells.progression().growth, 0.05);
}

TEST(AppraisalCells, AreTheColumnsThatTheSectionsFilesListNamesAsTheAppraisals) {
  // The list that gux-calc inputs prints and the sections reader ignores, with NAME a vehicle.
  std::vector<std::string> listed;
  for (const SectionFileColumn& column : section_file_columns()) {
    if (std::string_view(column.part) != "appraisal") continue;
    std::string name = column.name;
    // Only the last four characters go and the dot stays: growth.NAME becomes growth.car.
    if (name.ends_with(".NAME")) name.replace(name.size() - 4, 4, kVehicles[0]);
    listed.push_back(name);
  }
  const std::vector<AppraisalColumn> found = find_appraisal_columns(listed, kVehicles);
  // A listed name that the finder does not know would be missing from its result, so equal sizes
  // mean that each one was recognised.
  ASSERT_EQ(found.size(), listed.size());
  std::vector<AppraisalColumn::Field> fields;
  for (const AppraisalColumn& column : found) fields.push_back(column.field);
  // Sorted so that the order of the list does not matter; the expected fields must therefore stand
  // in the order of the enumerators. kGrowth comes once because NAME was replaced by one vehicle
  // only. A new appraisal column has to be added below as well.
  std::sort(fields.begin(), fields.end());
  EXPECT_EQ(fields, (std::vector<AppraisalColumn::Field>{
                        AppraisalColumn::kCapital, AppraisalColumn::kRoadMaintenance,
                        AppraisalColumn::kResidual, AppraisalColumn::kIriGrowth,
                        AppraisalColumn::kIriIncrease, AppraisalColumn::kGrowth}));
}

TEST(AppraisalCells, WithoutTheirColumnsGiveNothingAndCostNothing) {
  const AppraisalCells cells = read({"id", "V4", "length"}, {"A", "3", "2"});
  // Tests for presence, not for value: a missing column leaves no value, where an empty cell would
  // give 0.
  EXPECT_FALSE(cells.capital);
  EXPECT_FALSE(cells.iri_growth);
  // One entry for each vehicle even without growth columns, so indexing by vehicle stays valid.
  EXPECT_EQ(cells.growth, (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
  // agency() and progression() turn what is missing into 0, so their callers need no check for
  // presence.
  EXPECT_EQ(cells.agency().capital, 0);
  EXPECT_EQ(cells.agency().road_maintenance, 0);
  EXPECT_EQ(cells.agency().residual, 0);
  EXPECT_EQ(cells.progression().growth, 0);
  EXPECT_EQ(cells.progression().increase, 0);
}

TEST(AppraisalCells, AreRefusedWithTheirLineAndColumn) {
  struct Case {
    const char* column;
    const char* cell;
    const char* message;
  };
  // The bounds themselves are tried: -1 is refused for iri_growth, and both -1 and 1 for a traffic
  // growth. A number out of range is quoted bare, a text that is no finite double in quotation
  // marks; 1e999 overflows and belongs to the latter. The column appears as the header spells it,
  // as in Residual.
  const std::vector<Case> cases = {
      {"capital", "-1",
       "line 7, column 2 (capital): -1 is out of range: a capital cost is 0 or "
       "more."},
      {"road_maintenance", "-0.5",
       "line 7, column 2 (road_maintenance): -0.5 is out of range: a maintenance cost is 0 or "
       "more."},
      {"Residual", "-3",
       "line 7, column 2 (Residual): -3 is out of range: a residual value is 0 "
       "or more."},
      {"iri_growth", "-1",
       "line 7, column 2 (iri_growth): -1 is out of range: a roughness growth "
       "is above -1."},
      {"growth.car", "1",
       "line 7, column 2 (growth.car): 1 is out of range: a traffic growth is "
       "a fraction: 0.02 for 2 %."},
      {"growth.car", "-1",
       "line 7, column 2 (growth.car): -1 is out of range: a traffic growth "
       "is a fraction: 0.02 for 2 %."},
      {"growth.truck", "5",
       "line 7, column 2 (growth.truck): 5 is out of range: a traffic growth "
       "is a fraction: 0.02 for 2 %."},
      {"capital", "12abc", "line 7, column 2 (capital): \"12abc\" is not a number"},
      {"capital", "inf", "line 7, column 2 (capital): \"inf\" is not a number"},
      {"iri_increase", "nan", "line 7, column 2 (iri_increase): \"nan\" is not a number"},
      {"capital", "1e999", "line 7, column 2 (capital): \"1e999\" is not a number"},
  };
  for (const Case& c : cases) {
    try {
      // The id takes the first place, so the refused cell is in column 2, counted from 1.
      read({"id", c.column}, {"A", c.cell});
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.column << " " << c.cell << " taken";
    } catch (const SectionsInputError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
      EXPECT_EQ(error.line(), 7);
      EXPECT_EQ(error.column(), 2);
    }
  }
  // What is taken at the edges: no capital, a falling roughness, a shrinking traffic.
  const AppraisalCells edges =
      read({"capital", "iri_growth", "iri_increase", "growth.car"}, {"-0", "-0.99", "-2", "-0.99"});
  EXPECT_EQ(edges.capital, 0);
  // -0 equals 0 in a comparison, so only the sign bit shows that the cell is stored as plain zero.
  EXPECT_FALSE(std::signbit(*edges.capital));
  EXPECT_EQ(edges.iri_growth, -0.99);
  EXPECT_EQ(edges.iri_increase, -2);
  EXPECT_EQ(edges.growth[0], -0.99);
}

// What reading a record gives: its values, or its refusal with line and column.
template <typename Read>
std::string outcome(Read read_cells) {
  AppraisalCells cells;
  try {
    read_cells(cells);
  } catch (const SectionsInputError& error) {
    // The position is part of the text, so two refusals agree only if message, line and column all
    // do.
    return std::string(error.what()) + " @" + std::to_string(error.line()) + ":" +
           std::to_string(error.column());
  }
  std::string text;
  for (const std::optional<double>& value :
       {cells.capital, cells.iri_growth, cells.iri_increase, cells.growth[0]}) {
    // A missing value gives "none" and a zero "0.000000+", so the two cannot be confused. Six
    // decimals are printed; 1E-2 gives "0.010000+".
    text += value ? std::to_string(*value) + (std::signbit(*value) ? "-" : "+") : "none";
    text += ";";
  }
  return text;
}

TEST(AppraisalCells, OfARecordCutInPlaceAreThoseOfItsSplitCells) {
  const std::vector<std::string> header = {"id", "capital", "iri_growth", "iri_increase",
                                           "growth.car"};
  const std::vector<AppraisalColumn> columns = find_appraisal_columns(header, kVehicles);
  // No outcome is laid down for these texts, only that both ways of reading agree on it. The 400
  // ones exceed the range of a double, while the thirty zeros and a one are a long text for a
  // small number.
  const std::vector<std::string> cells = {"",
                                          "0",
                                          "-0",
                                          "-1",
                                          "12.5",
                                          "1e3",
                                          "1E-2",
                                          "-2e-1",
                                          "+0.5",
                                          "++1",
                                          " 2 ",
                                          "\t3",
                                          "3 4",
                                          "0x10",
                                          "inf",
                                          "nan",
                                          "1e999",
                                          ".5",
                                          "5.",
                                          "-",
                                          "1.2.3",
                                          std::string(400, '1'),
                                          std::string(30, '0') + "1",
                                          "\"\"\"7\"\"\"",
                                          "\"0.25\""};
  for (const std::string& cell : cells) {
    for (size_t place = 1; place < header.size(); ++place) {
      // The other cells are valid, so a refusal can only come from the cell under test.
      std::vector<std::string> row = {"A", "1", "0.05", "0.1", "0.02"};
      row[place] = cell;
      for (const char* id : {"A", "\"A\""}) {  // a quote anywhere leaves the record to split_cells
        row[0] = id;
        std::string record;
        // The comma depends on the record being non-empty, which works because the id in front is
        // never empty.
        for (const std::string& text : row) record += (record.empty() ? "" : ",") + text;
        AppraisalRecordRoom room;
        const std::string cut = outcome([&](AppraisalCells& out) {
          read_appraisal_record(columns, header, record, 7, kVehicles.size(), out, room);
        });
        const std::string split = outcome([&](AppraisalCells& out) {
          std::vector<std::string> texts;
          split_cells(record, 7, texts);
          const std::vector<std::string_view> views(texts.begin(), texts.end());
          read_appraisal_cells(columns, header, views, 7, kVehicles.size(), out);
        });
        // 25 texts in 4 columns with 2 ids make 200 records, so the message names the one that
        // differs.
        EXPECT_EQ(cut, split) << record;
      }
    }
  }
}

TEST(AppraisalCells, OfAnAlternativeStandOverTheBases) {
  const AppraisalCells base = read({"capital", "road_maintenance", "iri_growth", "growth.car"},
                                   {"0", "5000", "0.08", "0.04"});
  // The overlay gives its cost, its own progression and an empty maintenance cell (0).
  const AppraisalCells overlay =
      read({"capital", "road_maintenance", "iri_increase", "growth.truck"},
           {"300000", "", "0.1", "0.02"});
  AppraisalCells state = base;
  // Values the overlay has replace those of the copy, and values it lacks leave them alone.
  state.set_over(overlay);
  EXPECT_EQ(state.capital, 300000);
  // The empty cell replaces the base's 5000 with 0; to keep the base's value the overlay must
  // leave out the column.
  EXPECT_EQ(state.road_maintenance, 0);
  EXPECT_EQ(state.iri_growth, 0.08);  // the base's, which the overlay does not give
  EXPECT_EQ(state.iri_increase, 0.1);
  // Growth is merged vehicle by vehicle: the overlay's truck value does not displace the base's
  // car value.
  EXPECT_EQ(state.growth[0], 0.04);
  EXPECT_EQ(state.growth[1], 0.02);
}

}  // namespace
}  // namespace gux

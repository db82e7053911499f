// Costing road sections: the follow-ups of the inputs a section sets, the output lines
// of a costed and a failed run, and the whole run in order whatever the number of jobs.
#include "network/section_costing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "model/cost_model.h"
#include "network/sections_plan.h"
#include "network/sections_run.h"
#include "support/data_sets.h"

namespace gux {
namespace {

// A class 8 truck on a paved road with curvature 100 (so V(9) = 0.012), whose user has
// then typed V(31) = 55 and V(85) = 0.5 over the derived values.
DataSet truck() {
  DataSet data = testing::vehicle_on_road(8, {.paved = 1, .curvature = 100});
  // Both values differ from what class 8 derives (88.8 or 72.1 for V(31), 0.73 or 1 for V(85)), so
  // a refresh that overwrites them shows. V(82) and V(83) keep their derived values.
  data.v(31) = 55;
  data.v(85) = 0.5f;
  return data;
}

// One row of cells to apply to truck() and the state expected afterwards. The inputs hold V
// numbers and pair with the values by position, so both lists need the same length and their order
// is the order of the cells.
struct FollowUpCase {
  const char* name;
  std::vector<int> inputs;
  std::vector<float> values;
  // The expected values after all the follow-ups, compared exactly. Products such as 0.00017f *
  // 100 are written out because a rounded literal could differ from them in the last bit.
  float v9, v31, v82, v83, v85;
  float chosen_class;
};

// Shown in the test names instead of the case's bytes.
void PrintTo(const FollowUpCase& c, std::ostream* os) {
  *os << c.name;
}

// The fixture holds no state: each case starts from a fresh truck(), so no case sees what another
// has set.
class SectionInputs : public ::testing::TestWithParam<FollowUpCase> {};

TEST_P(SectionInputs, FollowAsValueEntry) {
  const FollowUpCase& c = GetParam();
  DataSet data = truck();
  const float v82 = data.v(82), v83 = data.v(83);
  // The cases expect 0.292 and 0.094 wherever no refresh runs, so the test stops here if the truck
  // does not start from the paved values of its class.
  ASSERT_EQ(v82, 0.292f);
  ASSERT_EQ(v83, 0.094f);
  apply_section_inputs(data, c.inputs, c.values);
  for (size_t k = 0; k < c.inputs.size(); ++k) {
    // V(9) is left to the check against c.v9 below, which also covers the case that sets it: there
    // 0.05 has to outlast the curvature of 300 that comes after it in the list.
    if (c.inputs[k] != 9) {
      EXPECT_EQ(data.v(c.inputs[k]), c.values[k]) << "V" << c.inputs[k];
    }
  }
  EXPECT_EQ(data.v(9), c.v9);
  EXPECT_EQ(data.v(31), c.v31);
  EXPECT_EQ(data.v(82), c.v82);
  EXPECT_EQ(data.v(83), c.v83);
  EXPECT_EQ(data.v(85), c.v85);
  EXPECT_EQ(data.chosen_class, c.chosen_class);
}

// Class 8: V(31) 88.8 paved / 72.1 otherwise, V(82) 0.292 / 0.087, V(83) 0.094 / 0,
// V(85) 0.73 with the speed reduction / 1 without. Class 10 unpaved: 49.6, 0.040, 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionInputs,
    ::testing::Values(
        FollowUpCase{
            "RoughnessOnlyChangesNothingElse", {4}, {7}, 0.012f, 55, 0.292f, 0.094f, 0.5f, 8},
        FollowUpCase{
            "UnpavedRefreshesAndDerives", {3}, {0}, 0.00017f * 100, 72.1f, 0.087f, 0, 1, 8},
        FollowUpCase{
            "SpeedReductionRefreshes", {11}, {1}, 0.00012f * 100, 88.8f, 0.292f, 0.094f, 0.73f, 8},
        FollowUpCase{
            "CurvatureDerivesOnly", {8}, {200}, 0.00012f * 200, 55, 0.292f, 0.094f, 0.5f, 8},
        FollowUpCase{"CurvatureAndSurfaceTogether",
                     {8, 3},
                     {300, 0},
                     0.00017f * 300,
                     72.1f,
                     0.087f,
                     0,
                     1,
                     8},
        FollowUpCase{
            "ASetSuperelevationStands", {3, 9, 8}, {0, 0.05f, 300}, 0.05f, 72.1f, 0.087f, 0, 1, 8},
        FollowUpCase{
            "AHalfSurfaceKeepsTheSuperelevation", {3}, {0.5f}, 0.012f, 72.1f, 0.087f, 0, 1, 8},
        FollowUpCase{
            "NoClassNoRefresh", {13, 3}, {0, 0}, 0.00017f * 100, 55, 0.292f, 0.094f, 0.5f, 0},
        FollowUpCase{
            "AClassSetChoosesIt", {3, 13}, {0, 10}, 0.00017f * 100, 49.6f, 0.040f, 0, 1, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares floats by representation: unlike ==, this tells 0 from -0 and lets a NaN equal a NaN
// with the same bits.
std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Splits at every comma and keeps the quotes in the cells, so it suits only lines whose quoted
// cells hold no comma. The error messages with a comma in them are compared as whole lines
// instead.
std::vector<std::string> csv_cells(const std::string& line) {
  // Starting with one empty cell keeps back() valid and makes a closing comma count: "a,b," gives
  // three cells, the last one empty.
  std::vector<std::string> cells(1);
  for (char c : line) {
    if (c == ',') {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// Labels of R(12) and R(13) as a language file gives them, code and all.
LabelTables speed_and_total_labels() {
  LabelTables labels;
  // The table counts from 0, so R(12) stands at index 11. The blanks around the text and the
  // quotes in the next label are there for the header test, which expects the blanks trimmed and
  // the quotes doubled.
  labels.result[11] = "  Speed   ";
  labels.result[12] = " \"Total\"";
  return labels;
}

SectionsOptions two_results(SectionsFormat format, bool labels = false) {
  SectionsOptions options;
  options.format = format;
  options.results = {12, 13};
  options.labels = labels;
  return options;
}

SectionsPlan two_results_plan(SectionsFormat format, bool labels = false) {
  const LabelTables tables = speed_and_total_labels();
  // A header of id alone is enough, because cost_section takes the columns of the inputs
  // separately. The same plan therefore serves tests whose rows set different inputs.
  return plan_sections(parse_sections_header({"id"}, 1), two_results(format, labels), &tables);
}

// Costs `row` for `vehicle` (no traffic, no baseline) and appends its output line to
// `out`; false when the line carries an error.
bool cost_section(const SectionColumns& columns, const SectionRow& row,
                  const SectionVehicle& vehicle, const SectionsPlan& plan, std::string& out) {
  SectionCost cost;
  // Fills `cost` whether the run succeeds, fails in the model or is refused. The line is appended
  // in each case, and only the returned flag tells them apart.
  cost_section_run(columns, row, vehicle, 0, plan.pv(), nullptr, cost);
  append_section_line(plan, row, vehicle.name, cost, out);
  return cost.ok();
}

// Rows in these tests give their values in the order of this header without the id, so {6, 0.85f}
// means V4 = 6 and V32 = 0.85.
class CostSection : public ::testing::Test {
 protected:
  SectionColumns columns_ = parse_sections_header({"id", "V4", "V32"}, 1);
  SectionVehicle vehicle_{"TRUCK.GUX", truck()};
};

TEST_F(CostSection, WritesTheIdTheVehicleAndTheChosenResultsOfTheModelRun) {
  const SectionRow row{"r1", {6, 0.85f}, 0, {}, {}};
  // Text already in the buffer has to survive, since a section line is appended to what is there.
  std::string out = "before\n";
  EXPECT_TRUE(cost_section(columns_, row, vehicle_, two_results_plan(SectionsFormat::kCsv), out));
  DataSet expected = truck();
  // Only V(4) is set here, so the comparison relies on the row's 0.85 for V32 giving the same
  // results as the truck's own value.
  expected.v(4) = 6;
  run_cost_model(expected.v, expected.r);

  ASSERT_EQ(out.rfind("before\n\"r1\",\"TRUCK.GUX\",", 0), 0u) << out;
  ASSERT_EQ(out.substr(out.size() - 3), ",\r\n") << out;
  // Drops the 7 bytes of "before\n" at the front and the CR LF at the end. The five cells left are
  // the id, the vehicle, R12, R13 and an empty error.
  const std::vector<std::string> cells = csv_cells(out.substr(7, out.size() - 7 - 2));
  ASSERT_EQ(cells.size(), 5u) << out;
  // The number printed in the cell has to read back as the very same float, so a line written with
  // too few digits fails here.
  EXPECT_EQ(bits(std::strtof(cells[2].c_str(), nullptr)), bits(expected.r(12))) << cells[2];
  EXPECT_EQ(bits(std::strtof(cells[3].c_str(), nullptr)), bits(expected.r(13))) << cells[3];
  EXPECT_EQ(cells[4], "");
}

TEST_F(CostSection, AModelFailureFillsTheErrorColumnOnly) {
  // V(32), the drag coefficient, divides in the model.
  const SectionRow row{"r2", {6, 0}, 0, {}, {}};
  std::string out;
  EXPECT_FALSE(cost_section(columns_, row, vehicle_, two_results_plan(SectionsFormat::kCsv), out));
  // The cells of R12 and R13 stay empty but keep their commas, so the message still falls in the
  // fifth column.
  EXPECT_EQ(out, "\"r2\",\"TRUCK.GUX\",,,\"Error --> Division by zero (error 11)\"\r\n");
  out.clear();
  const SectionRow quoted{"q\"1\\", {6, 0}, 0, {}, {}};
  EXPECT_FALSE(
      cost_section(columns_, quoted, vehicle_, two_results_plan(SectionsFormat::kJsonLines), out));
  EXPECT_EQ(out,
            "{\"id\": \"q\\\"1\\\\\", \"vehicle\": \"TRUCK.GUX\", \"R12\": null, \"R13\": null, "
            "\"error\": \"Error --> Division by zero (error 11)\"}\n");
}

TEST_F(CostSection, ARowComputeWouldRefuseIsNotRunAndItsInputsAreNamedByVNumber) {
  std::string out;
  // A roughness of 0 counts as an input not filled in, so the row ends in a message and not in
  // results.
  EXPECT_FALSE(cost_section(columns_, {"r3", {0, 0.85f}, 0, {}, {}}, vehicle_,
                            two_results_plan(SectionsFormat::kCsv), out));
  EXPECT_EQ(out,
            "\"r3\",\"TRUCK.GUX\",,,\"Note: The vehicle operating costs cannot be computed "
            "until all input pages are filled. Missing: V4.\"\r\n");
  out.clear();
  // No class (V13 = 0) and no new vehicle price: both named, in index order.
  const SectionColumns unpriced = parse_sections_header({"id", "V63", "V13"}, 1);
  EXPECT_FALSE(cost_section(unpriced, {"r5", {0, 0}, 0, {}, {}}, vehicle_,
                            two_results_plan(SectionsFormat::kCsv), out));
  // The header gives V63 before V13, so the order in the message cannot come from the order of the
  // columns.
  EXPECT_NE(out.find("are filled. Missing: V13, V63.\""), std::string::npos) << out;
  out.clear();
  const SectionColumns speed = parse_sections_header({"id", "V102", "V103"}, 1);
  // V102 = 1 asks for a set speed and V103 = 0 gives none, which is refused with a note of its own
  // and not as a missing input.
  EXPECT_FALSE(cost_section(speed, {"r4", {1, 0}, 0, {}, {}}, vehicle_,
                            two_results_plan(SectionsFormat::kCsv), out));
  EXPECT_EQ(out,
            "\"r4\",\"TRUCK.GUX\",,,\"Note: If you want to set the vehicle speed (V102, Page 9, "
            "Item 4), make sure that the vehicle speed (V103, Page 9, Item 5) you adopt is greater "
            "that zero.\"\r\n");
}

TEST_F(CostSection, JsonLinesCarryTheResultsNamesAndTheValuesAsNumbers) {
  std::string out;
  ASSERT_TRUE(cost_section(columns_, {"r1", {6, 0.85f}, 0, {}, {}}, vehicle_,
                           two_results_plan(SectionsFormat::kJsonLines), out));
  DataSet expected = truck();
  expected.v(4) = 6;
  run_cost_model(expected.v, expected.r);
  const std::string speed_name = "\"R12\": ";
  const std::string total_name = "\"R13\": ";
  const size_t speed = out.find(speed_name);
  const size_t total = out.find(total_name);
  // Both names must be found before their positions are used: npos plus the length of the name
  // would wrap round and point at some other place in the line.
  ASSERT_NE(speed, std::string::npos) << out;
  ASSERT_NE(total, std::string::npos) << out;
  EXPECT_EQ(out.rfind("{\"id\": \"r1\", \"vehicle\": \"TRUCK.GUX\", ", 0), 0u) << out;
  // strtof stops at the comma after the number, so the value needs no cutting out of the line.
  EXPECT_EQ(bits(std::strtof(out.c_str() + speed + speed_name.size(), nullptr)),
            bits(expected.r(12)));
  EXPECT_EQ(bits(std::strtof(out.c_str() + total + total_name.size(), nullptr)),
            bits(expected.r(13)));
  // The ending compared is 17 bytes long, its line feed included. A JSON line ends in LF alone,
  // where a CSV line ends in CR LF.
  EXPECT_EQ(out.substr(out.size() - 17), ", \"error\": null}\n");
}

TEST(SectionsHeaderLine, NamesTheResultsOrWithLabelsHeadsThemAsBeforeQuotedWithCrLf) {
  EXPECT_EQ(sections_header(two_results_plan(SectionsFormat::kCsv)),
            "\"id\",\"vehicle\",\"R12\",\"R13\",\"error\"\r\n");
  // With labels a column is headed by the code and the trimmed text: "  Speed   " becomes R(12)
  // Speed, and the quotes around Total are doubled as CSV needs.
  EXPECT_EQ(sections_header(two_results_plan(SectionsFormat::kCsv, true)),
            "\"id\",\"vehicle\",\"R(12) Speed\",\"R(13) \"\"Total\"\"\",\"error\"\r\n");
  // JSON lines have no header even when labels are asked for, as each line names its own values.
  EXPECT_EQ(sections_header(two_results_plan(SectionsFormat::kJsonLines, true)), "");
  EXPECT_EQ(default_section_results(),
            (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
}

// A file of `rows` sections over roughness, grades and curvature; every 50th fails in the
// model through V(32) = 0.
std::string sections_file(int rows) {
  // This header is 17 bytes long with its CR LF, a length that TheFirstWrongLineIsTheOneReported
  // cuts off by number. Change both together.
  std::string out = "V4,id,V5,V8,V32\r\n";
  for (int k = 0; k < rows; ++k) {
    // Row 7, for example, is "9,s7,7,259,0", the first to fail. V4 runs from 2 to 12 and is never
    // 0, so no row is refused for a missing roughness.
    out += std::to_string(2 + k % 11) + ",s" + std::to_string(k) + "," + std::to_string(k % 8) +
           "," + std::to_string((k * 37) % 500) + "," + (k % 50 == 7 ? "0" : "0.85") + "\n";
  }
  return out;
}

struct RunOutput {
  std::string bytes;
  SectionsRunSummary summary;
  int writes = 0;
};

// Two vehicles: a batch of `batch_runs` runs holds half as many sections.
RunOutput run(const std::string& file, int jobs, size_t batch_runs,
              SectionsFormat format = SectionsFormat::kCsv, size_t read_size = kSectionsReadSize) {
  const std::vector<SectionVehicle> vehicles = {
      {"TRUCK.GUX", truck()}, {"CAR.GUX", testing::vehicle_on_road(2, {.curvature = 40})}};
  RunOutput out;
  SectionsRunOptions options;
  options.jobs = jobs;
  options.batch_runs = batch_runs;
  options.read_size = read_size;
  // Appends the bytes during the call and counts the calls, so a test can check both what was
  // written and in how many pieces.
  options.write = [&out](std::string_view bytes) {
    out.bytes += bytes;
    ++out.writes;
  };
  std::istringstream in(file);
  out.summary = run_sections(in, vehicles, two_results(format), nullptr, options);
  return out;
}

TEST(SectionsRun, WritesEverySectionForEveryVehicleInTheFilesOrder) {
  // Two runs a batch with two vehicles means one section a batch, so the order is also checked
  // from one batch to the next.
  const RunOutput out = run(sections_file(3), 1, 2);
  EXPECT_EQ(out.summary.sections, 3);
  EXPECT_EQ(out.summary.runs, 6);
  EXPECT_EQ(out.summary.failed_runs, 0);
  std::vector<std::string> starts;
  for (size_t at = 0; at < out.bytes.size();) {
    const size_t end = out.bytes.find("\r\n", at);
    // Cuts each line at its second comma, leaving the id and the vehicle. The walk relies on each
    // line ending in CR LF and on ids and names without commas.
    starts.push_back(out.bytes.substr(at, out.bytes.find(',', out.bytes.find(',', at) + 1) - at));
    at = end + 2;
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"\"id\",\"vehicle\"", "\"s0\",\"TRUCK.GUX\"",
                                              "\"s0\",\"CAR.GUX\"", "\"s1\",\"TRUCK.GUX\"",
                                              "\"s1\",\"CAR.GUX\"", "\"s2\",\"TRUCK.GUX\"",
                                              "\"s2\",\"CAR.GUX\""}));
}

TEST(SectionsRun, GivesTheSameBytesForOneJobAndForSeveral) {
  const std::string file = sections_file(3000);
  struct Split {
    int jobs;
    size_t batch;
    size_t read_size;
  };
  for (SectionsFormat format : {SectionsFormat::kCsv, SectionsFormat::kJsonLines}) {
    // The reference run fits in one batch: 3000 sections for two vehicles are 6000 runs, below
    // 8192.
    const RunOutput one = run(file, 1, 8192, format);
    EXPECT_EQ(one.summary.sections, 3000);
    EXPECT_EQ(one.summary.failed_runs, 2 * 60);  // both vehicles fail on V(32) = 0
    // The splits include a batch size that two vehicles do not divide (7), more jobs than the
    // others use (16), and reads of 13 bytes, shorter than the header line, so that records
    // straddle reads.
    for (const Split& split : {Split{4, 8192, kSectionsReadSize}, Split{4, 7, kSectionsReadSize},
                               Split{16, 100, kSectionsReadSize}, Split{4, 100, 13}}) {
      const RunOutput several = run(file, split.jobs, split.batch, format, split.read_size);
      EXPECT_EQ(several.bytes, one.bytes)
          << split.jobs << " jobs, batches of " << split.batch << ", reads of " << split.read_size;
      EXPECT_EQ(several.summary.failed_runs, one.summary.failed_runs);
    }
  }
}

TEST(SectionsRun, StreamsABatchAtATime) {
  const RunOutput out = run(sections_file(1000), 4, 200);
  EXPECT_EQ(out.writes, 1 + 10);  // the header, then one write a batch of 100 sections
}

TEST(SectionsRun, AWrongLineAnywhereStopsTheRunBeforeAnyOutput) {
  std::string file = sections_file(2000);
  file += "12,late,3,x,0.85\n";
  try {
    run(file, 4, 64);
    FAIL() << "no error";
  } catch (const SectionsInputError& e) {
    EXPECT_STREQ(e.what(), "line 2002, column 4 (V8): \"x\" is not a number");
  }
}

TEST(SectionsRun, TheFirstWrongLineIsTheOneReported) {
  // Two wrong lines in one batch costed on several threads: the earlier one is named.
  std::string file = sections_file(500);
  file += "1,a,2\n" + sections_file(300).substr(17) + "1,b,2,3,4,5\n";
  for (int jobs : {1, 8}) {
    try {
      run(file, jobs, 4096);
      FAIL() << "no error";
    } catch (const SectionsInputError& e) {
      // The column named is the first one without a cell: three cells are there, so the fourth is
      // missing.
      EXPECT_STREQ(e.what(), "line 502, column 4: 3 cells where the header has 5");
    }
  }
}

TEST(SectionsRun, AFileWithoutAHeaderIsAnError) {
  try {
    run("\r\n", 1, 10);
    FAIL() << "no error";
  } catch (const SectionsInputError& e) {
    EXPECT_STREQ(e.what(), "line 1: no header line");
  }
  const RunOutput header_only = run("id,V4\r\n", 2, 10);
  EXPECT_EQ(header_only.summary.sections, 0);
  // The expected header comes from a plan with other input columns, which is fine because the
  // output header depends on the chosen results and not on the inputs.
  EXPECT_EQ(header_only.bytes, sections_header(two_results_plan(SectionsFormat::kCsv)));
}

// The bits of every value of a run's cost, so that NaN equals NaN.
std::vector<uint32_t> cost_bits(const SectionCost& cost) {
  // The local vector hides the function bits() above, so the floats below go through std::bit_cast
  // directly. A field added to SectionCost is compared only once it is added here.
  std::vector<uint32_t> bits = {
      uint32_t(cost.outcome),          uint32_t(cost.failure),          cost.missing,
      uint32_t(cost.baseline_outcome), uint32_t(cost.baseline_failure), cost.baseline_missing};
  for (int i = 1; i <= kResultCount; ++i) bits.push_back(std::bit_cast<uint32_t>(cost.r(i)));
  for (const float value : {cost.annual_cost, cost.baseline_r13, cost.saving,
                            cost.baseline_annual_cost, cost.annual_saving, cost.pv_saving}) {
    bits.push_back(std::bit_cast<uint32_t>(value));
  }
  const uint64_t km = std::bit_cast<uint64_t>(cost.vehicle_km);
  // The 64 bits of vehicle_km go in as two halves. For overflow only its being set or not is
  // compared, not the pointer itself.
  bits.insert(bits.end(), {uint32_t(km), uint32_t(km >> 32), cost.overflow != nullptr});
  return bits;
}

TEST(CostSectionRows, GiveEachRunWhatItsRunAloneAndTheScalarModelGive) {
  // Rows across several blocks: runs that fail in the model (V32 = 0), that Compute refuses
  // (V52 = 0, a fixed speed of 0), rows the caller skips, and baselines of every outcome.
  const std::vector<SectionVehicle> vehicles = {
      {"TRUCK.GUX", truck()}, {"CAR.GUX", testing::vehicle_on_road(2, {.curvature = 40})}};
  const SectionColumns columns = parse_sections_header(
      {"id", "V4", "V8", "V32", "V52", "V102", "V103", "length", "aadt.TRUCK", "aadt.CAR"}, 1,
      {"TRUCK", "CAR"});
  // Three full blocks and five rows more, so that a last block only partly filled is costed too.
  const long count = long(3 * kBlockRows + 5);
  std::vector<SectionRow> rows(static_cast<size_t>(count));
  for (long k = 0; k < count; ++k) {
    SectionRow& row = rows[size_t(k)];
    row.id = "s" + std::to_string(k);
    // In header order: V4, V8, V32, V52, V102, V103. A k of 6 sets a fixed speed of 0, which is
    // refused, while a k of 57 sets one of 55, since 57 % 17 is 6 but 57 % 34 is 23.
    row.values = {float(2 + k % 11),          float((k * 37) % 500),
                  k % 11 == 4 ? 0.0f : 0.85f, k % 13 == 5 ? 0.0f : 40000.0f + float(k),
                  k % 17 == 6 ? 1.0f : 0.0f,  k % 34 == 6 ? 0.0f : 55.0f};
    row.length = 0.5f + float(k % 9);
    // One traffic value for each vehicle, in the order of the vehicles, as both are looked up by
    // the same index v.
    row.traffic = {float(k * 13 % 700), k % 5 == 1 ? -1.0f : float(k * 29 % 9000)};
  }
  const std::vector<BaselineCost> baselines = {
      {RunOutcome::kCosted, 0, 0, 300.25f, 2.5f, 800},
      {RunOutcome::kCosted, 0, 0, 150.5f},
      {RunOutcome::kIncomplete, 0, 4},
      {RunOutcome::kFailed, 11},
  };
  // Every third row has no baseline. In the others the two vehicles get neighbouring entries: for
  // k = 1 the truck takes entry 1 and the car entry 2. The pointers lead into `baselines`, which
  // must stay unchanged during the costing.
  const auto baseline = [&](long k, size_t v) -> const BaselineCost* {
    if (k % 3 == 0) return nullptr;
    return &baselines[size_t(k + long(v)) % baselines.size()];
  };
  const std::optional<double> pv = 7.5;

  std::vector<long> seen;
  cost_section_rows(
      columns, size_t(count), vehicles, pv,
      [&](size_t k, SectionRow& row, std::span<const BaselineCost*> bases) {
        // Returning false skips the row before anything is filled in, so the second callback must
        // not be called for it.
        if (k % 7 == 2) return false;
        row = rows[k];
        for (size_t v = 0; v < bases.size(); ++v) bases[v] = baseline(long(k), v);
        return true;
      },
      [&](size_t k, const SectionRow& row, std::span<const SectionCost> costs) {
        seen.push_back(long(k));
        EXPECT_EQ(row.id, rows[k].id);
        // Guards the indexing of `costs` below. A failed ASSERT leaves only this callback, and the
        // costing goes on with the next rows.
        ASSERT_EQ(costs.size(), vehicles.size());
        for (size_t v = 0; v < vehicles.size(); ++v) {
          SCOPED_TRACE("row " + std::to_string(k) + ", vehicle " + std::to_string(v));
          SectionCost alone;
          cost_section_run(columns, rows[k], vehicles[v], v, pv, baseline(long(k), v), alone);
          EXPECT_EQ(cost_bits(costs[v]), cost_bits(alone));
          // Refused and failed runs are compared with the run alone and go no further, as only a
          // costed run has results to hold against the scalar model.
          if (alone.outcome != RunOutcome::kCosted) continue;
          DataSet data = vehicles[v].data;
          // Starts from a fresh copy of the vehicle and applies the row's cells with their
          // follow-ups, so the scalar model gets the inputs of this row and nothing left from an
          // earlier one.
          apply_section_inputs(data, columns.inputs, rows[k].values);
          ResultVector scalar;
          run_cost_model(data.v, scalar);
          for (int i = 1; i <= kResultCount; ++i) {
            EXPECT_EQ(std::bit_cast<uint32_t>(costs[v].r(i)), std::bit_cast<uint32_t>(scalar(i)))
                << "R" << i;
          }
        }
      });
  std::vector<long> expected;
  for (long k = 0; k < count; ++k) {
    if (k % 7 != 2) expected.push_back(k);
  }
  // Proves that each row not skipped came exactly once and in rising order. Without it, the checks
  // inside the callback would also pass if it were never called.
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace gux

// gux-calc's table commands run as a program: `roughness` and `coefficients` write the
// bytes of the file destinations 3 and 4 (the fixtures derived from the layouts, which
// the interactive program's tests hold the files to as well), and their numbers as JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/run_program.h"
#include "codec/data_file.h"
#include "layouts/table_fixture.h"
#include "support/files_on_disk.h"
#include "support/printed_case_name.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;

// Runs the gux-calc program in a scratch directory that holds a copy of road.GUX and checks its
// exit status, output and error text. The layout cases compare the output byte for byte with
// fixtures, while the JSON cases parse it and compare numbers within the rounding of the printed
// values. The refusals expect an empty output, with status 1 when the data cannot be computed and
// status 2 when the command line is wrong.
const std::string kCalc = GUX_BINARY_DIR "/gux-calc";

class TableCommand : public ::testing::Test {
 protected:
  // Copies the file before each test body, so the commands can name road.GUX without a path.
  void SetUp() override { fs::copy_file(testing::fixture_path("road.GUX"), dir_ / "road.GUX"); }
  testing::RunResult calc(const std::vector<std::string>& args) {
    return testing::run_program(kCalc, args, dir_);
  }
  // Saves the road data set changed by `change` as NAME.GUX.
  template <typename F>
  void save_variant(const std::string& name, F change) {
    // `change` edits the data set in place. Just the title and V reach the file, so a change to
    // the results would be lost.
    DataSet data = testing::road_data_set();
    change(data);
    testing::write_bytes(dir_ / (name + ".GUX"), format_data_file(data.title, data.v));
  }

  testing::ScratchDirectory dir_;
};

struct LayoutCase {
  std::vector<std::string> args;
  const char* fixture;
};

// GoogleTest finds this by the type's namespace. It prints the words of the command, since several
// cases share one fixture and its name would not tell them apart.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

// TableCommand already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TableCommandLayout : public TableCommand, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TableCommandLayout, WritesTheBytesOfTheFileDestination) {
  const testing::RunResult run = calc(GetParam().args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, testing::fixture_bytes(GetParam().fixture));
}

// The text layout is the default, `road` stands for road.GUX, and --layout works before or after
// the file, with a blank or an equals sign.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableCommandLayout,
    ::testing::Values(
        LayoutCase{{"roughness", "road.GUX"}, "roughness_text.txt"},
        LayoutCase{{"roughness", "--layout", "text", "road"}, "roughness_text.txt"},
        LayoutCase{{"roughness", "--layout", "delimited", "road.GUX"}, "roughness_delimited.txt"},
        LayoutCase{{"roughness", "road.GUX", "--layout=delimited"}, "roughness_delimited.txt"},
        LayoutCase{{"coefficients", "road.GUX"}, "coefficients_text.txt"},
        LayoutCase{{"coefficients", "--layout", "delimited", "road.GUX"},
                   "coefficients_delimited.txt"}),
    gux_test::PrintedCaseName());

// The fits' values as the text fixture shows them (7 significant digits).
TEST_F(TableCommand, CoefficientsAsJsonHoldBothEquationsAndTheNineteenRows) {
  const testing::RunResult run = calc({"coefficients", "--format", "json", "road.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["title"], "Test road");
  // The fit lines of coefficients_text.txt (derive_table_fixtures.py).
  const auto& q = doc["quadratic"];
  // Each tolerance is half a unit of the seventh digit: .2434971 ends in the 1E-7 place, so 5E-8
  // is allowed.
  EXPECT_NEAR(q["a"].get<double>(), .2434971, 5e-8);
  EXPECT_NEAR(q["b"].get<double>(), 1.433304E-02, 5e-9);
  EXPECT_NEAR(q["c"].get<double>(), 8.666961E-04, 5e-11);
  EXPECT_NEAR(q["r_squared"].get<double>(), .9979795, 5e-8);
  EXPECT_NEAR(q["standard_error"].get<double>(), 9.041829E-03, 5e-10);
  const auto& e = doc["exponential"];
  EXPECT_NEAR(e["a"].get<double>(), -1.405536, 5e-7);
  EXPECT_NEAR(e["b"].get<double>(), 6.476799E-02, 5e-9);
  EXPECT_NEAR(e["r_squared"].get<double>(), .9961002, 5e-8);
  EXPECT_NEAR(e["standard_error"].get<double>(), 2.346624E-02, 5e-9);
  EXPECT_FALSE(e.contains("c"));

  // Rows as the delimited fixture shows them: IRI 4 costs .315 per vehicle-km at 88.7 km/h.
  const auto& rows = doc["rows"];
  ASSERT_EQ(rows.size(), 19u);
  // V4 runs from 2 to 20 over 19 rows, which puts IRI 4 at index 2.
  EXPECT_EQ(rows[0]["V4"], 2);
  EXPECT_EQ(rows[18]["V4"], 20);
  // `cost` must be the rounded .315 itself; .31503 would fail here but pass as `cost_per_km`,
  // whose tolerance is 5E-5.
  EXPECT_NEAR(rows[2]["cost"].get<double>(), 0.315, 1e-7);
  EXPECT_NEAR(rows[2]["cost_per_km"].get<double>(), 0.315, 5e-5);
  EXPECT_NEAR(rows[2]["R12"].get<double>(), 88.7, 0.05);
  EXPECT_NEAR(rows[2]["R26"].get<double>(), 16.68, 0.005);
  EXPECT_NEAR(rows[2]["R36"].get<double>(), 4.76, 0.005);
}

TEST_F(TableCommand, RoughnessAsJsonHoldsTheFortyTwoRows) {
  const testing::RunResult run = calc({"roughness", "--format", "json", "road.GUX"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Copied by value, because the parsed document is a temporary that is gone after this statement.
  const auto rows = nlohmann::json::parse(run.out)["rows"];
  ASSERT_EQ(rows.size(), 42u);
  // 150,4,"  |",15.86,...,4.7,318.8,"  |",83.5,8.8 in the delimited fixture.
  const auto& row = rows[16];
  EXPECT_EQ(row["V8"], 150);
  EXPECT_EQ(row["V4"], 4);
  EXPECT_NEAR(row["R26"].get<double>(), 15.86, 0.005);
  EXPECT_NEAR(row["R13"].get<double>(), 318.8, 0.05);
  EXPECT_NEAR(row["R12"].get<double>(), 83.5, 0.05);
  EXPECT_NEAR(row["change"].get<double>(), 8.8, 0.05);
  EXPECT_EQ(rows[14]["change"], 0);
}

TEST_F(TableCommand, AModelFailureInTheMiddleWritesNothingAndExitsWithOne) {
  // A straight road needs no side friction; at curvature 150 a negative one fails.
  save_variant("bends", [](DataSet& d) {
    d.v(8) = 0;
    d.v(9) = 0;
    d.v(82) = -1;
  });
  // Both forms of output have to be held back until the last row is computed, or the rows before
  // the failing one would show up in run.out.
  for (const char* format : {"--layout=text", "--format=json"}) {
    const testing::RunResult run = calc({"roughness", format, "bends.GUX"});
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.out, "") << format;
    EXPECT_EQ(run.err, "gux-calc: bends.GUX: Value out of range (error 5)\n") << format;
  }
}

TEST_F(TableCommand, IncompleteInputsAreRefusedAsTheTablesMenuRefusesThem) {
  // V(63) set to zero is what makes the inputs incomplete.
  save_variant("noprice", [](DataSet& d) { d.v(63) = 0; });
  for (const char* table : {"roughness", "coefficients"}) {
    const testing::RunResult run = calc({table, "noprice.GUX"});
    EXPECT_EQ(run.status, 1) << table;
    EXPECT_EQ(run.out, "") << table;
    EXPECT_NE(run.err.find("cannot be computed until all input pages are filled"),
              std::string::npos)
        << run.err;
  }
}

TEST_F(TableCommand, AWrongLayoutOrALayoutWithJsonIsAUsageError) {
  // The first list names its type because the compiler takes the element type of the whole braced
  // list from it; the nested braces that follow give none.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"roughness", "--layout", "dump", "road.GUX"},
        {"coefficients", "--layout", "csv", "road.GUX"},
        {"roughness", "--format", "svg", "road.GUX"},
        {"roughness", "--labels", "road.GUX"},
        {"coefficients", "--format", "json", "--labels", "road.GUX"},
        {"coefficients", "--format", "json", "--layout", "text", "road.GUX"},
        {"roughness"}}) {
    const testing::RunResult run = calc(args);
    EXPECT_EQ(run.status, 2) << args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(testing::is_usage_error(run.err));
  }
}

}  // namespace
}  // namespace gux

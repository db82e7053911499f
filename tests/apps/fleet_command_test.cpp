// gux-calc fleet run as a program: the bytes of the file destinations for the road of one
// data file and the vehicles of others, the numbers as JSON, and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/run_program.h"
#include "codec/data_file.h"
#include "core/string_sink.h"
#include "layouts/fleet_table.h"
#include "layouts/table_fixture.h"
#include "support/data_sets.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux {
namespace {

namespace fs = std::filesystem;

// Runs gux-calc fleet as a separate process and compares its output with a table made in the test
// process. SetUp saves a road and two vehicle files; file_destination reads vehicles back and
// passes them with the road to write_fleet_table, and the text and delimited runs must give the
// same bytes. JSON is parsed and checked by relations between its numbers instead. The failure
// tests expect no output, with status 1 for data that fails and 2 for wrong arguments.
const std::string kCalc = GUX_BINARY_DIR "/gux-calc";

class FleetCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(testing::fixture_path("road.GUX"), dir_ / "road.GUX");
    save("car.GUX", 2, "Car title");
    save("truck.GUX", 5, "Truck title");
  }
  // A vehicle of class `c` saved after being set up on a road of its own.
  void save(const std::string& name, int c, const std::string& title) {
    const DataSet data = testing::vehicle_on_road(c, {.paved = 0, .roughness = 8, .uphill = 5});
    testing::write_bytes(dir_ / name, format_data_file(title, data.v));
  }
  testing::RunResult calc(const std::vector<std::string>& args) {
    return testing::run_program(kCalc, args, dir_);
  }
  // The table as the interactive program writes it to a file, with road.GUX loaded and
  // the vehicles listed as `names` with `adts`.
  std::string file_destination(Layout layout, const std::vector<std::string>& names,
                               const std::vector<float>& adts) {
    // Takes the place of road.GUX, so the two must describe the same road or the byte comparisons
    // fail.
    DataSet data = testing::road_data_set();
    std::vector<FleetVehicle> vehicles;
    for (size_t k = 0; k < names.size(); ++k) {
      // adts runs parallel to names and must have at least as many entries.
      vehicles.push_back({names[k], adts[k], read_data_file(dir_ / names[k])});
    }
    StringSink sink;
    TextChannel out(sink, 132);
    Document doc{out, layout, 0, {}};
    // The shipped labels match the runs compared with this table because those runs give no
    // --lang.
    write_fleet_table(doc, data, testing::shipped_labels(), vehicles);
    return sink.bytes();
  }

  testing::ScratchDirectory dir_;
};

TEST_F(FleetCommand, WritesTheBytesOfDestinationsThreeAndFour) {
  const std::string delimited =
      file_destination(Layout::kDelimited, {"car.GUX", "truck.GUX"}, {1200, 300});
  const testing::RunResult run =
      calc({"fleet", "road.GUX", "car.GUX=1200", "truck.GUX=300", "--layout", "delimited"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, delimited);

  // Names without a dot get ".gux", as the fleet editor gives them.
  const testing::RunResult text = calc({"fleet", "road", "car=1200", "truck=300"});
  EXPECT_EQ(text.status, 0) << text.err;
  // The files were saved as car.GUX and truck.GUX, so the program and read_data_file both have to
  // find them under names that differ in case. Without --layout the text layout is expected.
  EXPECT_EQ(text.out, file_destination(Layout::kText, {"car.gux", "truck.gux"}, {1200, 300}));
}

TEST_F(FleetCommand, AVehicleWithoutTrafficIsLeftOut) {
  const testing::RunResult run =
      calc({"fleet", "road.GUX", "car.GUX=0", "truck.GUX=300", "--layout", "delimited"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Zero traffic is accepted as a number, and the expected table is built from the truck alone.
  EXPECT_EQ(run.out, file_destination(Layout::kDelimited, {"truck.GUX"}, {300}));
}

TEST_F(FleetCommand, JsonHoldsEachVehicleAndTheFleetTotal) {
  // The same vehicle twice, with traffic of 100 and 300, keeps its own results equal while the
  // daily cost follows the traffic: the second is 3 times the first, and the total at 400 is 4
  // times.
  const testing::RunResult run =
      calc({"fleet", "--format", "json", "road.GUX", "truck.GUX=100", "truck.GUX=300"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["title"], "Test road");
  ASSERT_EQ(doc["vehicles"].size(), 2u);
  const auto& first = doc["vehicles"][0];
  const auto& second = doc["vehicles"][1];
  EXPECT_EQ(first["file"], "truck.GUX");
  EXPECT_EQ(second["adt"], 300);
  EXPECT_EQ(first["R26"], second["R26"]);
  EXPECT_EQ(first["R36"], second["R36"]);
  EXPECT_EQ(first["R12"], second["R12"]);
  const double cost = first["daily_cost_per_km"].get<double>();
  EXPECT_NEAR(second["daily_cost_per_km"].get<double>(), 3 * cost, 3 * cost * 1e-6);
  const auto& total = doc["total"];
  EXPECT_EQ(total["adt"], 400);
  EXPECT_NEAR(total["daily_cost_per_km"].get<double>(), 4 * cost, 4 * cost * 1e-6);
  for (int i = 26; i <= 36; ++i) {
    const std::string name = "R" + std::to_string(i);
    // A mean of two equal values is that value whatever the weights, so the total must repeat it;
    // a sum would give double.
    EXPECT_NEAR(total[name].get<double>(), first[name].get<double>(), 1e-3) << name;
  }
  EXPECT_TRUE(total["file"].is_null() && total["R12"].is_null());
}

TEST_F(FleetCommand, AFaultyVehicleFileFailsTheCommandWithItsCode) {
  testing::write_bytes(dir_ / "short.GUX", "\"Short\"\r\n1\r\n2\r\n");
  const struct {
    std::string vehicle;
    std::string message;
  } cases[] = {
      {"none.GUX=10", "gux-calc: none.GUX: File not found (error 53)\n"},
      {"short.GUX=10",
       "gux-calc: short.GUX: the file ends after line 3: 99 more values expected (error 62)\n"}};
  for (const auto& c : cases) {
    // The good car.GUX comes first, so the empty output shows that nothing is written before a
    // later file fails. short.GUX has 2 values and lacks 99, so 101 are expected of a vehicle
    // file.
    const testing::RunResult run = calc({"fleet", "road.GUX", "car.GUX=5", c.vehicle});
    EXPECT_EQ(run.status, 1) << c.vehicle;
    EXPECT_EQ(run.out, "") << c.vehicle;
    EXPECT_EQ(run.err, c.message);
  }
}

TEST_F(FleetCommand, AnIncompleteRoadFileIsRefusedAsTheTablesMenuRefusesIt) {
  DataSet road = testing::road_data_set();
  // A roughness of zero counts as an input not filled in.
  road.v(4) = 0;
  testing::write_bytes(dir_ / "rough.GUX", format_data_file(road.title, road.v));
  const testing::RunResult run = calc({"fleet", "rough.GUX", "car.GUX=5"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("cannot be computed until all input pages are filled"), std::string::npos)
      << run.err;
}

TEST_F(FleetCommand, AVehicleWithoutANumberForItsTrafficOrAnEleventhIsAUsageError) {
  // In turn: no vehicle, no traffic, a word for the number, letters after it, no file name, eleven
  // vehicles, and a layout asked for together with JSON.
  const std::vector<std::vector<std::string>> wrong = {
      {"fleet", "road.GUX"},
      {"fleet", "road.GUX", "car.GUX"},
      {"fleet", "road.GUX", "car.GUX=many"},
      {"fleet", "road.GUX", "car.GUX=12abc"},
      {"fleet", "road.GUX", "=12"},
      {"fleet", "road.GUX", "car.GUX=1", "car.GUX=1", "car.GUX=1", "car.GUX=1", "car.GUX=1",
       "car.GUX=1", "car.GUX=1", "car.GUX=1", "car.GUX=1", "car.GUX=1", "car.GUX=1"},
      {"fleet", "--layout", "delimited", "--format", "json", "road.GUX", "car.GUX=1"}};
  for (const auto& args : wrong) {
    const testing::RunResult run = calc(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(run.out, "") << args.back();
    EXPECT_TRUE(testing::is_usage_error(run.err));
  }
}

}  // namespace
}  // namespace gux

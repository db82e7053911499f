// The vehicle fleet table: its document against fixtures laid out by hand, and its
// computation over the road and the vehicles against data sets computed on their own.
//
// The fixtures fleet_*.txt were written by tests/layouts/fixtures/derive_fleet_fixtures.py
// from the fleet table's layout description, for the made-up table below: every number in
// them is rendered by hand there, and only the columns are laid out by the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defaults_table.h"
#include "core/string_sink.h"
#include "layouts/fleet_table.h"
#include "layouts/table_fixture.h"
#include "model/cost_model.h"
#include "support/data_sets.h"
#include "support/failure_code.h"
#include "support/printed_case_name.h"

namespace gux {
namespace {

enum class Form { kText, kDelimited, kPrinter, kScreen };

// The table of derive_fleet_fixtures.py.
FleetTable hand_table() {
  FleetTable table;
  table.rows.push_back({{20.26f, 2.31f, 3.48f, 10, 0, 1.52f, 7.77f, 14.04f, 17.33f, 8.61f, 14.68f},
                        345.67f,
                        92.74f});
  table.rows.push_back({{41.12f, 1.9f, 6.01f, 12.44f, 0, 2.2f, 9.93f, 11.18f, 9.07f, 4.36f, 1.79f},
                        1234.56f,
                        61.49f});
  table.total = {{36.47f, 2.01f, 5.46f, 11.91f, 0, 2.06f, 9.46f, 11.81f, 10.9f, 5.3f, 4.64f},
                 1580.23f,
                 61.49f};
  return table;
}

std::string written(Form form) {
  const DataSet road = testing::road_data_set();
  const std::vector<FleetVehicle> vehicles = {{"car.gux", 1200, {}}, {"TRUCK.GUX", 300.5f, {}}};
  StringSink sink;
  TextChannel out(sink, 132);
  Document doc{out,
               form == Form::kDelimited ? Layout::kDelimited : Layout::kText,
               form == Form::kPrinter ? 12 : 0,
               {}};
  if (form == Form::kScreen) doc.pause = [&sink] { sink.write("<pause>"); };
  write_fleet_document(doc, testing::shipped_labels(), road.title, road.v, vehicles, hand_table());
  return sink.bytes();
}

struct FormCase {
  Form form;
  const char* fixture;
};

void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.fixture;
}

class FleetDocument : public ::testing::TestWithParam<FormCase> {};

TEST_P(FleetDocument, WritesExactlyTheBytesOfItsLayout) {
  const std::string expected = testing::fixture_bytes(GetParam().fixture);
  ASSERT_FALSE(expected.empty()) << "missing fixture " << GetParam().fixture;
  EXPECT_EQ(written(GetParam().form), expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FleetDocument,
                         ::testing::Values(FormCase{Form::kText, "fleet_text.txt"},
                                           FormCase{Form::kDelimited, "fleet_delimited.txt"},
                                           FormCase{Form::kPrinter, "fleet_printer.txt"},
                                           FormCase{Form::kScreen, "fleet_screen.txt"}),
                         gux_test::PrintedCaseName());

// --- The computation -----------------------------------------------------------------------

// The user's road: flatter and rougher than the roads the vehicles were saved on.
constexpr testing::Road kUserRoad{.roughness = 6, .uphill = 1, .downhill = 1, .curvature = 40};
constexpr testing::Road kOtherRoad{
    .paved = 0, .roughness = 9, .uphill = 4, .downhill = 5, .curvature = 250, .altitude = 1500};

// A vehicle of class `c` as Save would have written it after setting it up on another road.
FleetVehicle saved_vehicle(const std::string& name, int c, float adt) {
  DataSet saved = testing::vehicle_on_road(c, kOtherRoad);
  saved.title = "Title of " + name;
  return {name, adt, {saved.title, saved.v}};
}

// What Compute gives for class `c` set up on the user's road from the start.
DataSet computed_on_user_road(int c) {
  DataSet data = testing::vehicle_on_road(c, kUserRoad);
  run_cost_model(data.v, data.r);
  return data;
}

// The user's data set: a car on the user's road, with options of its own in V(102) to
// V(108) that the vehicles' files do not carry.
DataSet user_data_set() {
  DataSet data = testing::vehicle_on_road(2, kUserRoad);
  data.title = "The user's title";
  run_cost_model(data.v, data.r);
  return data;
}

TEST(FleetComputation, EachVehicleRunsOnTheUsersRoadAsIfSetUpThere) {
  DataSet data = user_data_set();
  const std::vector<FleetVehicle> vehicles = {saved_vehicle("car.gux", 2, 1200),
                                              saved_vehicle("truck.gux", 5, 300)};

  const FleetTable table = compute_fleet(data, vehicles);

  ASSERT_EQ(table.rows.size(), 2u);
  const DataSet car = computed_on_user_road(2);
  const DataSet truck = computed_on_user_road(5);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(table.rows[0].shares[size_t(k)], car.r(26 + k)) << "car share " << k;
    EXPECT_EQ(table.rows[1].shares[size_t(k)], truck.r(26 + k)) << "truck share " << k;
  }
  EXPECT_FLOAT_EQ(table.rows[0].daily_cost, car.r(13) * 1.2f);
  EXPECT_FLOAT_EQ(table.rows[1].daily_cost, truck.r(13) * 0.3f);
  EXPECT_EQ(table.rows[1].speed, truck.r(12));
  EXPECT_FLOAT_EQ(table.total.daily_cost, car.r(13) * 1.2f + truck.r(13) * 0.3f);
  // Fuel's share of the fleet: each vehicle's fuel cost per km and day over the fleet's.
  const float fuel = car.r(14) * 1.2f + truck.r(14) * 0.3f;
  EXPECT_NEAR(table.total.shares[0], fuel * 100 / table.total.daily_cost, 1e-3);
  EXPECT_EQ(table.total.speed, truck.r(12));
}

TEST(FleetComputation, AfterwardsTheDataSetIsTheLastVehiclesOnTheUsersRoad) {
  DataSet data = user_data_set();
  data.v(104) = 7;  // an option of the user's that no vehicle file changes
  const InputVector before = data.v;
  const std::vector<FleetVehicle> vehicles = {saved_vehicle("truck.gux", 5, 300),
                                              saved_vehicle("bus.gux", 7, 40)};

  compute_fleet(data, vehicles);

  EXPECT_EQ(data.title, "Title of bus.gux");
  EXPECT_EQ(data.chosen_class, 7);
  const DataSet bus = computed_on_user_road(7);
  for (int i = 1; i <= kInputCount; ++i) {
    const bool from_file = i >= 13 && i <= 101;
    // The refresh derives V(9) and the class's road-dependent inputs for the user's road.
    EXPECT_EQ(data.v(i), from_file || i == 9 ? bus.v(i) : before(i)) << "V(" << i << ")";
  }
  EXPECT_EQ(data.r, bus.r);
}

TEST(FleetComputation, TwoRowsOfOneVehicleShareLikeOneAndCostTheirTraffic) {
  DataSet data = user_data_set();
  const std::vector<FleetVehicle> one = {saved_vehicle("truck.gux", 5, 100)};
  const std::vector<FleetVehicle> two = {saved_vehicle("truck.gux", 5, 100),
                                         saved_vehicle("truck.gux", 5, 300)};

  const FleetTable single = compute_fleet(data, one);
  const FleetTable both = compute_fleet(data, two);

  EXPECT_EQ(both.rows[0].shares, single.rows[0].shares);
  EXPECT_EQ(both.rows[1].shares, single.rows[0].shares);
  EXPECT_FLOAT_EQ(both.total.daily_cost, 4 * single.rows[0].daily_cost);
  for (int k = 0; k < 11; ++k) {
    EXPECT_NEAR(both.total.shares[size_t(k)], single.total.shares[size_t(k)], 1e-4) << k;
    EXPECT_NEAR(single.total.shares[size_t(k)], single.rows[0].shares[size_t(k)], 1e-3) << k;
  }
}

TEST(FleetComputation, WithoutAVehicleTheTotalIsZeroAndTheDataSetStays) {
  DataSet data = user_data_set();
  const DataSet before = data;

  const FleetTable table = compute_fleet(data, {});

  EXPECT_TRUE(table.rows.empty());
  EXPECT_EQ(table.total.daily_cost, 0);
  EXPECT_EQ(table.total.shares, (std::array<float, 11>{}));
  EXPECT_EQ(table.total.speed, before.r(12));
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
  EXPECT_EQ(data.title, before.title);
}

TEST(FleetComputation, AModelFailurePutsTheDataSetBackAndPropagates) {
  DataSet data = user_data_set();
  const DataSet before = data;
  // A class beyond the table reads its zero column: no mass, no power.
  FleetVehicle broken = saved_vehicle("broken.gux", 2, 10);
  for (int i = 27; i <= 36; ++i) broken.file.v(i) = 0;
  broken.file.v(13) = 11;
  const std::vector<FleetVehicle> vehicles = {saved_vehicle("car.gux", 2, 10), broken};

  EXPECT_EQ(testing::failure_code_of([&] { compute_fleet(data, vehicles); }),
            failure_code::kDivisionByZero);
  EXPECT_EQ(data.v, before.v);
  EXPECT_EQ(data.r, before.r);
  EXPECT_EQ(data.title, before.title);
  EXPECT_EQ(data.chosen_class, before.chosen_class);
}

TEST(FleetTableWriter, HeadsThePassWithTheTitleAndRoadItFound) {
  DataSet data = user_data_set();
  const std::vector<FleetVehicle> vehicles = {saved_vehicle("truck.gux", 5, 300)};
  StringSink sink;
  TextChannel out(sink, 132);
  Document doc{out, Layout::kText, 0, {}};

  write_fleet_table(doc, data, testing::shipped_labels(), vehicles);

  const std::string bytes = sink.bytes();
  EXPECT_NE(bytes.find("\r\nThe user's title\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(" Roughness (IRI, m/km)           6.00\r\n"), std::string::npos) << bytes;
  EXPECT_EQ(data.title, "Title of truck.gux");
}

}  // namespace
}  // namespace gux

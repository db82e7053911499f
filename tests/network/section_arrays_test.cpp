// Column arrays costed as a sections file's rows: the scan that finds a batch's first
// refused row refuses what section_value_refusal refuses, at its bounds, wherever in a
// batch or a step of the scan the value lies.
#include "network/section_arrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "network/sections_options.h"
#include "network/sections_plan.h"

namespace gux {
namespace {

const std::vector<std::string> kNames = {"id", "V3", "V4", "V9", "V20", "length", "aadt.car"};
// A value of each number column (kNames but id) that every column takes.
const std::vector<float> kTaken = {1, 3, 0.1f, 5, 1, 100};

struct Case {
  size_t column;  // among the number columns
  float value;
  bool refused;
};

const Case kCases[] = {
    {0, 0, false},
    {0, 1, false},
    {0, -0.0f, false},
    {0, NAN, false},
    {0, std::nextafter(1.0f, 2.0f), true},
    {0, -INFINITY, true},
    {1, 1, false},
    {1, 25, false},
    {1, std::nextafter(1.0f, 0.0f), true},
    {1, 26, true},
    {2, 0.2f, false},
    {2, std::nextafter(0.2f, 1.0f), true},
    {3, -1e30f, false},
    {3, INFINITY, false},
    {4, 0, false},
    {4, -0.0f, false},
    {4, INFINITY, false},
    {4, -1e-30f, true},
    {5, std::nextafter(0.0f, -1.0f), true},
};

// Rows at the edges of the scan's steps (64 values) and of the costing's batches (512).
const long kPlaces[] = {0, 63, 64, 511, 512, 999};
constexpr long kRows = 1000;

TEST(SectionArrays, RefuseTheFirstValueOutOfItsColumnsBoundsWhereverItLies) {
  const SectionColumns columns = parse_sections_header(kNames, 1, {"car"});
  DataSet car;
  collect_defaults(car, 2);
  const std::vector<SectionVehicle> vehicles = {{"car", car}};
  const SectionsPlan plan = plan_sections(columns, SectionsOptions{}, nullptr);
  for (const Case& c : kCases) {
    for (const long place : kPlaces) {
      std::vector<std::vector<float>> values;
      for (const float taken : kTaken) values.emplace_back(kRows, taken);
      values[c.column][size_t(place)] = c.value;
      // A refusal in another column after it, which is the first when the case is taken.
      const long later = place + 1 < kRows ? place + 1 : -1;
      if (later >= 0) values[1][size_t(later)] = 0;
      std::vector<const float*> cells;
      for (const auto& column : values) cells.push_back(column.data());
      const SectionArrays sections(columns, cells, kRows);
      const long first = c.refused ? place : later;
      const std::string where =
          kNames[c.column + 1] + " = " + std::to_string(c.value) + " at " + std::to_string(place);
      EXPECT_EQ(sections.first_refused(0, kRows), first < 0 ? kRows : first) << where;
      EXPECT_EQ(sections.first_refused(place + 1, kRows), later < 0 ? kRows : later) << where;
      EXPECT_EQ(sections.refusal(place).row >= 0, c.refused) << where;
      for (const int jobs : {1, 3}) {
        std::vector<char> costed(kRows, 0);
        const ArrayRefusal refused = cost_section_arrays(
            sections, vehicles, plan, jobs, [](long, size_t) { return nullptr; },
            [&](long k, size_t, const SectionRow&, const SectionCost&) { costed[size_t(k)] = 1; });
        const ArrayRefusal expected = first < 0 ? ArrayRefusal{} : sections.refusal(first);
        EXPECT_EQ(refused.row, first) << where;
        EXPECT_EQ(refused.column, expected.column) << where;
        EXPECT_EQ(refused.message, expected.message) << where;
        for (long k = 0; k < kRows; ++k) {
          const bool taken = k != later && (k != place || !c.refused);
          ASSERT_EQ(costed[size_t(k)] != 0, taken) << where << ", row " << k;
        }
      }
    }
  }
}

}  // namespace
}  // namespace gux

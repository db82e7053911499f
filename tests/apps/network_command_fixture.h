// What the tests of gux-calc's network commands (sections, appraise) share: gux-calc run
// in a scratch folder, the truck and the car they cost saved there, and the cells of what
// it writes read back as numbers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/run_program.h"
#include "codec/data_file.h"
#include "support/data_sets.h"
#include "support/files_on_disk.h"
#include "support/scratch_directory.h"

namespace gux::network_test {

using testing::csv_cells;
using testing::read_bytes;
using testing::run_program;
using testing::RunResult;
using testing::split;
using testing::write_bytes;

inline const std::string kCalc = GUX_BINARY_DIR "/gux-calc";

// A heavy truck (class 8) and a car (class 2) on a paved road, as saved data files.
inline std::string truck_file() {
  return format_data_file("Truck", testing::vehicle_on_road(8, {.paved = 1}).v);
}
inline std::string car_file() {
  return format_data_file("Car", testing::vehicle_on_road(2, {.paved = 1}).v);
}

// A cell that must hold a number.
inline double number(const std::string& cell) {
  EXPECT_FALSE(cell.empty());
  return std::strtod(cell.c_str(), nullptr);
}

// Within the rounding of single precision.
inline void expect_close(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * 2e-6 + 1e-9) << what;
}

class NetworkCommand : public ::testing::Test {
 protected:
  // TRUCK.GUX and car.GUX in the folder.
  void save_truck_and_car() {
    write_bytes(dir_ / "TRUCK.GUX", truck_file());
    write_bytes(dir_ / "car.GUX", car_file());
  }

  RunResult calc(const std::vector<std::string>& args, const std::string& input = "",
                 const char* stdout_file = nullptr) {
    return run_program(kCalc, args, dir_.path(), input, stdout_file);
  }

  testing::ScratchDirectory dir_;
};

}  // namespace gux::network_test

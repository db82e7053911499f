// The data set and expected bytes of the table layout tests: road.GUX and the fixtures
// derive_table_fixtures.py wrote from the tables' layout descriptions.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "codec/data_file.h"
#include "core/data_set.h"
#include "core/labels.h"
#include "support/shipped_language.h"

namespace gux::testing {

inline std::string fixture_path(const std::string& name) {
  return std::string(GUX_SOURCE_DIR) + "/tests/layouts/fixtures/" + name;
}

inline std::string fixture_bytes(const std::string& name) {
  std::ifstream in(fixture_path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// road.GUX loaded as the Load command loads it.
inline DataSet road_data_set() {
  DataSet data;
  apply_loaded_data(data, read_data_file(fixture_path("road.GUX")));
  return data;
}

}  // namespace gux::testing

// The column-array row source of the Python module on any columns and values: the names
// of a frame's columns and their float32 values from the fuzzer. A header may be refused
// (SectionsInputError); anything else that escapes, or any fault the sanitizers see, is a
// finding. Besides:
// - the costing gives the same runs and the same refusal on one thread and on several;
// - the same sections written as a sections file (each value as its shortest text) are
//   refused by the file reader exactly when the arrays are, and otherwise give the same
//   lines, byte for byte: the two sources are one job.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "network/section_arrays.h"
#include "network/sections_plan.h"
#include "network/sections_run.h"
#include "support/fuzz_check.h"
#include "support/network_vehicles.h"

namespace {

// Column names a frame may have: inputs of every page, the length and the traffic.
const char* const kNames[] = {"V3",   "V4",     "V5",       "V6",         "V7",  "V8",
                              "V10",  "V13",    "V32",      "V52",        "V53", "V63",
                              "V102", "length", "aadt.car", "aadt.truck", "V4"};

// A value as a frame may hold it: finite (the module refuses any other), often a usual
// one, else any float's bits.
float value_of(gux::fuzz::FuzzInput& in) {
  static const float usual[] = {0, 1, 2, 3, 5, 8, 25, 26, 0.5f, -1, 100, 1500, 1e6f, 3e38f};
  const std::uint8_t pick = in.byte();
  if (pick < 200) return usual[pick % std::size(usual)];
  const float raw = in.raw<float>();
  return std::isfinite(raw) ? raw : 1;
}

std::string number_text(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

struct Costed {
  std::map<std::pair<long, std::size_t>, std::string> lines;  // by row and vehicle
  long refused = -1;
};

Costed cost(const gux::SectionArrays& sections, const gux::SectionsPlan& plan, int jobs) {
  Costed out;
  std::mutex mutex;
  const gux::ArrayRefusal refusal = gux::cost_section_arrays(
      sections, gux::fuzz::car_and_truck(), plan, jobs, [](long, std::size_t) { return nullptr; },
      [&](long k, std::size_t v, const gux::SectionRow& row, const gux::SectionCost& cost) {
        gux::SectionRow named = row;
        named.id = std::to_string(k);
        std::string line;
        gux::append_section_line(plan, named, gux::fuzz::car_and_truck()[v].name, cost, line);
        const std::lock_guard lock(mutex);
        FUZZ_CHECK(out.lines.emplace(std::pair(k, v), line).second);
      });
  out.refused = refusal.row;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gux::fuzz::FuzzInput in(data, size);
  std::vector<std::string> names{"id"};
  const int count = in.in_range(1, 6);
  for (int c = 0; c < count; ++c) names.emplace_back(kNames[in.byte() % std::size(kNames)]);
  const long rows = in.in_range(0, 12);
  gux::SectionColumns columns;
  try {
    columns = gux::parse_sections_header(names, 1, {"car", "truck"}, {});
  } catch (const gux::SectionsInputError&) {
    return 0;
  }
  std::vector<std::vector<float>> values(names.size() - 1, std::vector<float>(size_t(rows)));
  for (long k = 0; k < rows; ++k) {
    for (auto& column : values) column[size_t(k)] = value_of(in);
  }
  std::vector<const float*> cells;
  for (const auto& column : values) cells.push_back(column.data());
  const gux::SectionArrays sections(columns, cells, rows);
  const gux::SectionsOptions options;
  const gux::SectionsPlan plan = gux::plan_sections(columns, options, nullptr);

  const Costed one = cost(sections, plan, 1);
  const Costed three = cost(sections, plan, 3);
  FUZZ_CHECK(one.refused == three.refused && one.lines == three.lines);
  for (long k = 0; k < rows; ++k) {
    const bool costed = one.lines.count({k, 0}) == 1;
    FUZZ_CHECK(costed == (sections.refusal(k).row < 0));
    FUZZ_CHECK(costed == (one.lines.count({k, 1}) == 1));
  }

  // The same sections as a file.
  std::string file;
  for (std::size_t c = 0; c < names.size(); ++c) file += (c > 0 ? "," : "") + names[c];
  file += "\n";
  for (long k = 0; k < rows; ++k) {
    file += std::to_string(k);
    for (const auto& column : values) file += "," + number_text(column[size_t(k)]);
    file += "\n";
  }
  std::istringstream stream(file);
  std::string output;
  gux::SectionsRunOptions run;
  run.jobs = 1;
  run.write = [&output](std::string_view text) { output += text; };
  std::optional<long> refused_line;
  try {
    gux::run_sections(stream, gux::fuzz::car_and_truck(), options, nullptr, run);
  } catch (const gux::SectionsInputError& e) {
    refused_line = e.line();
  }
  FUZZ_CHECK(refused_line.has_value() == (one.refused >= 0));
  if (refused_line) {
    FUZZ_CHECK(*refused_line == one.refused + 2);
    return 0;
  }
  std::string lines = gux::sections_header(plan);
  for (const auto& [run_of, line] : one.lines) lines += line;
  FUZZ_CHECK(lines == output);
  return 0;
}

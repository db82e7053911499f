// libFuzzer target: any bytes as a sections file, costed for one complete vehicle. A file
// may be refused (SectionsInputError); anything else that escapes, or any fault the
// sanitizers see, is a finding. Built with `make fuzz` (clang).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "layouts/sections_run.h"

namespace {

gux::SectionVehicle vehicle() {
  gux::DataSet data;
  data.v(3) = 1;
  data.v(4) = 4;
  gux::collect_defaults(data, 5);
  data.v(52) = 60000;
  data.v(53) = 1500;
  data.v(55) = 10;
  data.v(63) = 40000;
  return {"FUZZ.GUX", data};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const std::vector<gux::SectionVehicle> vehicles = {vehicle()};
  static const gux::SectionsOutput output = [] {
    gux::SectionsOutput out;
    out.results = gux::default_section_results();
    out.headers.assign(out.results.size(), "R");
    return out;
  }();
  std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
  gux::SectionsRunOptions options;
  options.jobs = 1;
  options.batch_runs = 7;  // many batches, so that records cross batch boundaries
  std::size_t written = 0;
  options.write = [&written](std::string_view text) { written += text.size(); };
  try {
    gux::run_sections(in, vehicles, output, options);
  } catch (const gux::SectionsInputError&) {
    // A refused file is an answer, not a finding.
  }
  return 0;
}

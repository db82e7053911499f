// The network job with its options on any bytes: a sections file and a baseline from the
// fuzzer, and the options (results, baseline, totals, present value, kept columns, JSON
// lines) from its first bytes. The options may be refused (SectionsOptionError) and the
// files (SectionsInputError); anything else that escapes, or any fault the sanitizers see,
// is a finding. Besides:
// - the lines and the totals do not depend on the batch size, the read size or how many of
//   the rows the check parsed are kept for the costing;
// - each JSON line parses, and a line is counted failed exactly when its error is not
//   empty; a line without an error has every value its columns call for, finite;
// - the totals count every run once, costed or failed, and every section once.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "network/network_totals.h"
#include "network/sections_csv.h"
#include "network/sections_options.h"
#include "network/sections_run.h"
#include "support/fuzz_check.h"
#include "support/network_vehicles.h"

namespace {

// The options, from the fuzzer's first bytes; values at the edges of the ranges too.
gux::SectionsOptions options_of(gux::fuzz::FuzzInput& in) {
  gux::SectionsOptions options;
  const std::uint8_t flags = in.byte();
  options.format = flags & 1 ? gux::SectionsFormat::kJsonLines : gux::SectionsFormat::kCsv;
  options.baseline = (flags & 2) != 0;
  options.totals = (flags & 4) != 0;
  options.strict = (flags & 8) != 0;
  if (flags & 16) options.results = {in.in_range(0, 73), in.in_range(1, 72)};
  if (flags & 32) {
    static const double rates[] = {0, 0.08, 0.5, -0.5, 0.999, -0.999, 1, 1e-9};
    options.discount_rate = rates[in.byte() % 8];
    options.years = double(in.in_range(0, 250) * 4 + in.in_range(0, 3));
    if (flags & 64) options.traffic_growth = rates[in.byte() % 8];
  }
  if (flags & 128) options.keep = {in.byte() % 2 ? "road" : "id", "x"};
  return options;
}

struct Run {
  std::string output;
  std::string totals;
  gux::SectionsRunSummary summary;
  std::optional<std::string> refusal;
};

Run run(const gux::SectionsOptions& options, const std::string& sections,
        const std::string& baseline, std::size_t batch_runs, std::size_t read_size,
        std::size_t kept_bytes) {
  Run out;
  std::istringstream in(sections);
  std::istringstream base(baseline);
  gux::SectionsRunOptions run;
  run.jobs = 1;
  run.batch_runs = batch_runs;
  run.read_size = read_size;
  run.kept_bytes = kept_bytes;
  run.baseline = options.baseline ? &base : nullptr;
  run.write = [&out](std::string_view text) { out.output += text; };
  try {
    out.summary = gux::run_sections(in, gux::fuzz::car_and_truck(), options, nullptr, run);
    out.totals = gux::totals_document({"car.GUX", "truck.GUX"}, out.summary.totals,
                                      options.baseline, options.present_value());
  } catch (const gux::SectionsInputError& e) {
    out.refusal = std::string(e.what()) +
                  (dynamic_cast<const gux::BaselineInputError*>(&e) ? " (baseline)" : "");
  }
  return out;
}

// Whether each vehicle has a traffic, and so an annual cost: the header of an accepted file.
std::vector<bool> vehicle_traffic(const std::string& sections,
                                  const gux::SectionsOptions& options) {
  std::istringstream in(sections);
  gux::CsvRecordReader reader(in, sections.size() + 1);
  gux::RecordBatch batch;
  reader.read_batch(batch, 1);
  std::vector<std::string> cells;
  const gux::RecordBatch::Record& header = batch.records.front();
  gux::split_cells(batch.text(header), header.line, cells);
  const gux::SectionColumns columns = gux::parse_sections_header(
      cells, header.line, {"car", "truck"}, {options.keep, true, options.strict});
  std::vector<bool> traffic;
  for (const int column : columns.traffic_columns) {
    traffic.push_back(columns.length_column >= 0 && column >= 0);
  }
  return traffic;
}

// The JSON lines of a run: each parses, and its error says whether it was counted failed.
void check_lines(const Run& run, const std::vector<bool>& traffic) {
  long lines = 0;
  long failed = 0;
  for (std::size_t start = 0; start < run.output.size(); ++lines) {
    const std::size_t end = run.output.find('\n', start);
    FUZZ_CHECK(end != std::string::npos);
    const nlohmann::json line =
        nlohmann::json::parse(run.output.substr(start, end - start), nullptr, false);
    FUZZ_CHECK(!line.is_discarded() && line.contains("error"));
    const nlohmann::json& error = line["error"];  // null when the run succeeded
    FUZZ_CHECK(error.is_null() || (error.is_string() && !error.get<std::string>().empty()));
    const bool ok = error.is_null();
    if (!ok) ++failed;
    for (const gux::PlanColumn& column : run.summary.plan.columns) {
      if (column.value != gux::PlanValue::kResult && column.value != gux::PlanValue::kRate &&
          column.value != gux::PlanValue::kMoney)
        continue;
      const nlohmann::json& value = line[column.name];
      // A line without an error has every value, a finite number; the money a year only
      // for a vehicle with a traffic.
      const bool given = column.value != gux::PlanValue::kMoney || traffic.at(size_t(lines) % 2);
      if (ok && given) FUZZ_CHECK(value.is_number() && std::isfinite(value.get<double>()));
      if (!given) FUZZ_CHECK(value.is_null());
    }
    start = end + 1;
  }
  FUZZ_CHECK(lines == run.summary.runs);
  FUZZ_CHECK(failed == run.summary.failed_runs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gux::fuzz::FuzzInput in(data, size);
  const gux::SectionsOptions options = options_of(in);
  try {
    gux::check_sections_options(options, gux::OptionSpelling::kCommandLine);
  } catch (const gux::SectionsOptionError&) {
    return 0;
  }
  // The sections, then after the first NUL the baseline.
  const std::string rest(in.rest());
  const std::size_t split = rest.find('\0');
  const std::string sections = rest.substr(0, split);
  const std::string baseline = split == std::string::npos ? "" : rest.substr(split + 1);
  // Costing is slow: a few sections only.
  if (std::count(rest.begin(), rest.end(), '\n') > 24) return 0;

  const Run one = run(options, sections, baseline, std::size_t(1) << 20, rest.size() + 1,
                      gux::kKeptSectionBytes);
  // None kept, or some chunks' rows and the rest parsed again.
  const Run many = run(options, sections, baseline, 3, 1 + size % 5, size % 2 * 600);
  if (std::getenv("FUZZ_VERBOSE")) {
    std::fprintf(stderr, "one batch: %s\n%s\nbatches of 3: %s\n%s\n",
                 one.refusal.value_or("accepted").c_str(), one.output.c_str(),
                 many.refusal.value_or("accepted").c_str(), many.output.c_str());
  }
  FUZZ_CHECK(one.refusal == many.refusal && one.output == many.output);
  FUZZ_CHECK(one.totals == many.totals);
  if (one.refusal) {
    FUZZ_CHECK(one.output.empty());
    return 0;
  }
  FUZZ_CHECK(one.summary.runs == one.summary.sections * long(gux::fuzz::car_and_truck().size()));
  if (options.format == gux::SectionsFormat::kJsonLines) {
    check_lines(one, vehicle_traffic(sections, options));
  }
  const gux::TotalsByVehicle& totals = one.summary.totals;
  long runs = 0;
  for (const gux::NetworkTotals& vehicle : totals.vehicles()) {
    runs += vehicle.runs_costed + vehicle.runs_failed;
    FUZZ_CHECK(vehicle.sections_costed + vehicle.sections_failed == one.summary.sections);
    FUZZ_CHECK(vehicle.savings_failed <= vehicle.runs_costed);
  }
  FUZZ_CHECK(runs == one.summary.runs);
  FUZZ_CHECK(totals.all().runs_costed + totals.all().runs_failed == runs);
  FUZZ_CHECK(totals.all().sections_costed + totals.all().sections_failed == one.summary.sections);
  return 0;
}

// The network run on a generated file of 1 000 000 sections (roughness, grades, curvature,
// altitude varying) read from a file on disk, with one vehicle and with three, the output
// written to /dev/null: on one thread and on every core, the whole command's work (both
// readings of the file, the costing, the lines and their writes). Beside it, the floor of
// one thread: one reading of the same file, its numbers parsed, the model and the same
// lines formatted and written, without the check or the pipeline. Wall and process CPU
// time are both reported; items per second are sections per second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"
#include "network/sections_run.h"

namespace {

constexpr long kSections = 1'000'000;

// A vehicle of `vehicle_class` with a year's use and prices, ready for Compute.
gux::SectionVehicle vehicle(const std::string& name, int vehicle_class) {
  gux::DataSet data;
  data.v(3) = 1;
  data.v(4) = 4;
  data.v(7) = 50;
  data.v(10) = 500;
  gux::collect_defaults(data, vehicle_class);
  data.v(52) = 60000;
  data.v(53) = 1500;
  data.v(55) = 10;
  data.v(57) = 200000;
  data.v(63) = 40000;
  data.v(64) = 0.8f;
  data.v(65) = 3.5f;
  data.v(66) = 150;
  data.v(67) = 6;
  data.v(69) = 9;
  data.v(70) = 0.4f;
  data.v(71) = 12;
  data.v(72) = 0.015f;
  return {name, data};
}

std::vector<gux::SectionVehicle> vehicles(int count) {
  std::vector<gux::SectionVehicle> out = {vehicle("TRUCK.GUX", 8), vehicle("CAR.GUX", 2),
                                          vehicle("BUS.GUX", 5)};
  out.resize(size_t(count), out.front());
  return out;
}

// The file on disk, written once for the whole run of the benchmarks. Its name is removed
// the moment it is made, so that no way out of the run (a failure, Ctrl-C, a kill) leaves
// 28 MB behind; the benchmarks open it again through the descriptor kept open.
const std::string& sections_path() {
  static const std::string path = [] {
    const std::string name = (std::filesystem::temp_directory_path() /
                              ("gux-sections-bench-" + std::to_string(::getpid()) + ".csv"))
                                 .string();
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot make " + name);
    ::unlink(name.c_str());
    std::string text = "id,V3,V4,V5,V6,V8,V10\r\n";
    for (long k = 0; k < kSections; ++k) {
      text += "S" + std::to_string(k) + "," + (k % 7 == 0 ? "0" : "1") + "," +
              std::to_string(2 + k % 13) + "." + std::to_string(k % 10) + "," +
              std::to_string(k % 9) + "," + std::to_string((k / 9) % 9) + "," +
              std::to_string((k * 37) % 600) + "," + std::to_string((k * 11) % 3000) + "\r\n";
    }
    for (std::string_view rest = text; !rest.empty();) {
      const ssize_t n = ::write(fd, rest.data(), rest.size());
      if (n <= 0) throw std::runtime_error("cannot write the sections file");
      rest.remove_prefix(size_t(n));
    }
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

gux::SectionsOptions default_output() {
  return {};
}

// Writes to /dev/null, as a redirected standard output would take the bytes.
class NullSink {
 public:
  NullSink() : fd_(::open("/dev/null", O_WRONLY)) {}
  ~NullSink() { ::close(fd_); }
  NullSink(const NullSink&) = delete;
  NullSink& operator=(const NullSink&) = delete;
  void write(std::string_view bytes) {
    written_ += bytes.size();
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(size_t(n));
    }
  }
  size_t written() const { return written_; }

 private:
  int fd_;
  size_t written_ = 0;
};

// Arguments: the jobs (0 for every core) and the vehicles.
void BM_SectionsRun(benchmark::State& state) {
  const std::vector<gux::SectionVehicle> fleet = vehicles(int(state.range(1)));
  const gux::SectionsOptions output = default_output();
  gux::SectionsRunOptions options;
  options.jobs = int(state.range(0));
  NullSink sink;
  options.write = [&sink](std::string_view bytes) { sink.write(bytes); };
  long failed = 0;
  const std::string& path = sections_path();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    const gux::SectionsRunSummary summary = gux::run_sections(in, fleet, output, nullptr, options);
    failed = summary.failed_runs;
  }
  state.SetItemsProcessed(state.iterations() * kSections);
  state.counters["threads"] = gux::sections_threads(options.jobs);
  state.counters["failed"] = double(failed);
  state.counters["output_MB"] = double(sink.written()) / double(state.iterations()) / 1e6;
}
BENCHMARK(BM_SectionsRun)
    ->ArgNames({"jobs", "vehicles"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 3})
    ->Args({0, 3})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The floor of --jobs 1: what any one-thread run must do, and nothing else.
void BM_SectionsFloor(benchmark::State& state) {
  const std::vector<gux::SectionVehicle> fleet = vehicles(int(state.range(0)));
  NullSink sink;
  const std::string& path = sections_path();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    gux::CsvRecordReader reader(in);
    gux::RecordBatch batch;
    reader.read_batch(batch, 1);
    std::vector<std::string> cells;
    gux::split_cells(batch.text(batch.records.front()), 1, cells);
    const gux::SectionColumns columns = gux::parse_sections_header(cells, 1);
    const gux::SectionsPlan output = gux::plan_sections(columns, default_output(), nullptr);
    gux::SectionRow row;
    gux::SectionCost cost;
    std::string out = gux::sections_header(output);
    while (reader.read_batch(batch, 4096)) {
      for (const gux::RecordBatch::Record& record : batch.records) {
        gux::parse_section_row(columns, batch.text(record), record.line, row);
        for (size_t v = 0; v < fleet.size(); ++v) {
          gux::cost_section_run(columns, row, fleet[v], v, std::nullopt, nullptr, cost);
          gux::append_section_line(output, row, fleet[v].name, cost, out);
        }
      }
      sink.write(out);
      out.clear();
    }
  }
  state.SetItemsProcessed(state.iterations() * kSections);
  state.counters["output_MB"] = double(sink.written()) / double(state.iterations()) / 1e6;
}
BENCHMARK(BM_SectionsFloor)
    ->ArgName("vehicles")
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

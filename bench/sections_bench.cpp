// The network run on a generated file of 1 000 000 sections (roughness, grades, curvature,
// altitude varying) read from a file on disk, with one vehicle and with three, the output
// written to /dev/null: on one thread and on every core, the whole command's work (both
// readings of the file, the costing, the lines and their writes). Beside it, the floor of
// one thread: one reading of the same file, its numbers parsed, the model and the same
// lines formatted and written by the plainest means, without the check or the pipeline. Wall and
// process CPU time are both reported; items per second are sections per second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "core/defaults_table.h"
#include "model/cost_batch.h"
#include "network/section_costing.h"
#include "network/sections_csv.h"
#include "network/sections_run.h"
#include "platform/descriptor_io.h"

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

// A file on disk as the output, of one vehicle: written in order by the writer (0), or at
// offsets by the workers (1), as gux-calc writes a file behind standard output.
void BM_SectionsToFile(benchmark::State& state) {
  const std::vector<gux::SectionVehicle> fleet = vehicles(1);
  const std::string name = (std::filesystem::temp_directory_path() /
                            ("gux-sections-out-" + std::to_string(::getpid()) + ".csv"))
                               .string();
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot make " + name);
  ::unlink(name.c_str());
  gux::SectionsRunOptions options;
  options.jobs = int(state.range(0));
  options.write = [fd](std::string_view bytes) { gux::write_all(fd, bytes); };
  if (state.range(1) == 1) {
    options.write_at = [fd](std::string_view bytes, uint64_t offset) {
      gux::write_all_at(fd, offset, bytes);
    };
    options.cut = [fd](uint64_t size) { (void)::ftruncate(fd, off_t(size)); };
  }
  const std::string& path = sections_path();
  for (auto _ : state) {
    state.PauseTiming();
    (void)::ftruncate(fd, 0);
    ::lseek(fd, 0, SEEK_SET);
    state.ResumeTiming();
    std::ifstream in(path, std::ios::binary);
    gux::run_sections(in, fleet, default_output(), nullptr, options);
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations() * kSections);
}
BENCHMARK(BM_SectionsToFile)
    ->ArgNames({"jobs", "placed"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same run as JSON lines, of one vehicle: its keys, numbers and escaped ids.
void BM_SectionsJson(benchmark::State& state) {
  const std::vector<gux::SectionVehicle> fleet = vehicles(1);
  gux::SectionsOptions output = default_output();
  output.format = gux::SectionsFormat::kJsonLines;
  gux::SectionsRunOptions options;
  options.jobs = int(state.range(0));
  NullSink sink;
  options.write = [&sink](std::string_view bytes) { sink.write(bytes); };
  const std::string& path = sections_path();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    gux::run_sections(in, fleet, output, nullptr, options);
  }
  state.SetItemsProcessed(state.iterations() * kSections);
  state.counters["output_MB"] = double(sink.written()) / double(state.iterations()) / 1e6;
}
BENCHMARK(BM_SectionsJson)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The floor of --jobs 1: one read of the whole file, a minimal parse (memchr for the cells,
// from_chars for the numbers, no check), the model alone (the batch model, as the job runs
// it) on each vehicle file with the section's values set over it, and the lines formatted
// by to_chars; nothing else.
void BM_SectionsFloor(benchmark::State& state) {
  const std::vector<gux::SectionVehicle> fleet = vehicles(int(state.range(0)));
  NullSink sink;
  const std::string& path = sections_path();
  std::string text;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    text.resize(size_t(::lseek(fd, 0, SEEK_END)));
    const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
    ::close(fd);
    if (got != ssize_t(text.size())) throw std::runtime_error("cannot read the sections file");
    const char* at = static_cast<const char*>(std::memchr(text.data(), '\n', text.size())) + 1;
    const char* const end = text.data() + text.size();
    // The header the file was made with: id, V3, V4, V5, V6, V8, V10.
    constexpr int kInputs[] = {3, 4, 5, 6, 8, 10};
    const gux::SectionColumns columns =
        gux::parse_sections_header({"id", "V3", "V4", "V5", "V6", "V8", "V10"}, 1);
    const gux::SectionsPlan plan = gux::plan_sections(columns, default_output(), nullptr);
    std::string out = gux::sections_header(plan);
    // Blocks of sections: their lines' ids, then every run of the block through the batch
    // model at once, then the lines.
    constexpr size_t kBlock = 256;
    std::vector<std::string_view> ids;
    std::vector<gux::InputVector> inputs;
    std::vector<gux::ResultVector> results;
    std::vector<int> failures;
    while (at < end) {
      ids.clear();
      inputs.clear();
      for (; at < end && ids.size() < kBlock;) {
        const char* line_end = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        const char* id_end = static_cast<const char*>(std::memchr(at, ',', size_t(line_end - at)));
        ids.emplace_back(at, size_t(id_end - at));
        float values[std::size(kInputs)];
        const char* cell = id_end + 1;
        for (float& value : values) cell = std::from_chars(cell, line_end, value).ptr + 1;
        for (const gux::SectionVehicle& vehicle : fleet) {
          gux::InputVector& v = inputs.emplace_back(vehicle.data.v);
          for (size_t k = 0; k < std::size(kInputs); ++k) v(kInputs[k]) = values[k];
        }
        at = line_end + 1;
      }
      results.resize(inputs.size());
      failures.resize(inputs.size());
      gux::cost_batch(inputs, results, failures);
      for (size_t run = 0; run < inputs.size(); ++run) {
        // The texts quoted, as the job quotes them; they hold no quote to double.
        out += '"';
        out += ids[run / fleet.size()];
        out += "\",\"";
        out += fleet[run % fleet.size()].name;
        out += '"';
        for (const gux::PlanColumn& column : plan.columns) {
          if (column.value != gux::PlanValue::kResult) continue;
          out += ',';
          if (failures[run] != 0) continue;
          char number[32];
          out.append(
              number,
              std::to_chars(number, number + sizeof number, results[run](column.result)).ptr);
        }
        out += ",\r\n";
      }
      if (out.size() > (size_t(1) << 20)) {
        sink.write(out);
        out.clear();
      }
    }
    sink.write(out);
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

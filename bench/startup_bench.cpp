// Benchmarks of the work start-up does before the main screen: finding the language file
// from a current directory of many files (it is found beside the program), and reading
// the shipped language file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/language_file.h"
#include "core/resource_path.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory holding `count` empty files, made the current directory while it
// lives.
class CrowdedDirectory {
 public:
  explicit CrowdedDirectory(int count)
      : previous_(fs::current_path()),
        dir_(fs::temp_directory_path() /
             ("gux-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (int i = 0; i < count; ++i) std::ofstream(dir_ / ("DATA" + std::to_string(i) + ".GUX"));
    fs::current_path(dir_);
  }
  ~CrowdedDirectory() {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  CrowdedDirectory(const CrowdedDirectory&) = delete;
  CrowdedDirectory& operator=(const CrowdedDirectory&) = delete;

 private:
  fs::path previous_;
  fs::path dir_;
};

void BM_FindLanguageFileFromACrowdedDirectory(benchmark::State& state) {
  const CrowdedDirectory crowd(int(state.range(0)));
  for (auto _ : state) {
    std::optional<fs::path> found = gux::find_resource("GUX.EN");
    if (!found) {
      state.SkipWithError("GUX.EN is not beside the benchmark");
      break;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindLanguageFileFromACrowdedDirectory)
    ->Arg(0)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadTheShippedLanguageFile(benchmark::State& state) {
  const std::optional<fs::path> path = gux::find_resource("GUX.EN");
  if (!path) {
    state.SkipWithError("GUX.EN is not beside the benchmark");
    return;
  }
  for (auto _ : state) {
    gux::LabelTables labels = gux::read_language_file(*path);
    benchmark::DoNotOptimize(labels);
  }
}
BENCHMARK(BM_ReadTheShippedLanguageFile)->Unit(benchmark::kMicrosecond);

}  // namespace

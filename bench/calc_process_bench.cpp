// gux-calc as scripts use it: one whole process a data set, from its start to its exit,
// the results of one saved data set written to /dev/null, against a static program that
// does nothing (the floor of any process start), timed in turn in one run. Most of the time
// is the program's loading and start-up, which the static link keeps short.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace {

// Starts the program and waits for it; false when it did not exit with 0.
bool run_once(const char* const* argv, const posix_spawn_file_actions_t& actions) {
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr const char* kCalc[] = {GUX_CALC_PROGRAM, GUX_BENCH_DATA_SET, nullptr};
constexpr const char* kTrivial[] = {GUX_TRIVIAL_PROGRAM, nullptr};

// The time of gux-calc a data set; the counter "x_trivial" is that time over the trivial
// program's, each run in turn so that both see the same machine.
void BM_CalcProcessOnOneDataSet(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  Clock::duration calc{};
  Clock::duration trivial{};
  for (auto _ : state) {
    state.PauseTiming();
    const Clock::time_point start = Clock::now();
    const bool floor_ran = run_once(kTrivial, actions);
    trivial += Clock::now() - start;
    state.ResumeTiming();
    const Clock::time_point calc_start = Clock::now();
    const bool calc_ran = run_once(kCalc, actions);
    calc += Clock::now() - calc_start;
    if (!floor_ran || !calc_ran) {
      state.SkipWithError(calc_ran ? "the trivial program did not run"
                                   : "gux-calc did not run the data set");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  if (trivial.count() > 0) {
    state.counters["x_trivial"] = std::chrono::duration<double>(calc).count() /
                                  std::chrono::duration<double>(trivial).count();
  }
}
BENCHMARK(BM_CalcProcessOnOneDataSet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

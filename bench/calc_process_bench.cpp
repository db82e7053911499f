// gux-calc as scripts use it: one whole process a data set, from its start to its exit,
// the results of one saved data set written to /dev/null. Most of the time is the
// program's loading and start-up, which the static C++ runtime keeps short.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace {

// Starts gux-calc on the data set and waits for it; false when it did not exit with 0.
bool run_calc_once(const posix_spawn_file_actions_t& actions) {
  const char* argv[] = {GUX_CALC_PROGRAM, GUX_BENCH_DATA_SET, nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, GUX_CALC_PROGRAM, &actions, nullptr, const_cast<char**>(argv), environ) !=
      0) {
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_CalcProcessOnOneDataSet(benchmark::State& state) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    if (!run_calc_once(actions)) {
      state.SkipWithError("gux-calc did not run the data set");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_CalcProcessOnOneDataSet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

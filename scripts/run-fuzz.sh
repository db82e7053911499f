#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (libFuzzer, AddressSanitizer, UBSan) in build-fuzz
# and runs each for SECONDS seconds (default 60). An input that breaks a harness is kept in
# fuzz/regressions/<harness>/, where `make test` replays it; the corpus grown by the runs
# stays in build-fuzz/corpus/<harness>/, seeded from fuzz/corpus/<harness>/.
# Usage: run-fuzz.sh [SECONDS] [HARNESS...]   (exit status 1 when a harness failed)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=build-fuzz
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DGUX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGUX_WERROR="${WERROR:-OFF}" \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs" --target gux_fuzz_all

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do
    name=$(basename "$f" _fuzz.cpp)
    harnesses+=("$name")
  done
fi

failed=()
printf '%-16s %10s %14s %s\n' harness exec/s executions result
for name in "${harnesses[@]}"; do
  corpus="$build/corpus/$name"
  regressions="fuzz/regressions/$name"
  mkdir -p "$corpus" "$regressions"
  log="$build/fuzz-$name.log"
  status=ok
  # The harness's directory stays the current one of libFuzzer; the shell harness moves
  # itself into its scratch directory, so every path here is absolute.
  if ! "$build/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$PWD/$regressions/" \
      "$PWD/$corpus" "$PWD/fuzz/corpus/$name" >"$log" 2>&1; then
    status=FAILED
    failed+=("$name")
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-16s %10s %14s %s\n' "$name" "${rate:--}" "${execs:--}" "$status"
done

if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "--- $name (log $build/fuzz-$name.log):"
    grep -m 20 -E 'property broken|ERROR|SUMMARY|Test unit written|runtime error' \
      "$build/fuzz-$name.log" || tail -20 "$build/fuzz-$name.log"
  done
  echo "The failing inputs are in fuzz/regressions/; commit them with the fix." >&2
  exit 1
fi

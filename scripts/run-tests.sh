#!/usr/bin/env bash
# The test suite of one build folder, as `make test` shows it: on a terminal the passing
# tests on one progress line, each failure with its whole output (scripts/test-progress.awk).
# Arguments: the build folder and the number of tests run at once.
set -uo pipefail
build=$1
jobs=$2
tty=0
width=100
if [ -t 1 ]; then
  tty=1
  columns=$(tput cols 2>/dev/null || echo 80)
  [ "$columns" -le "$width" ] && width=$((columns - 1))
fi
filter=$(cd "$(dirname "$0")" && pwd)/test-progress.awk
cd "$build" || exit 1
ctest --progress --output-on-failure --no-tests=error -j "$jobs" |
  awk -v tty=$tty -v width=$width -v build="$build" -f "$filter"
exit "${PIPESTATUS[0]}"

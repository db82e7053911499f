#!/usr/bin/env bash
# make test's filter of ctest's output (scripts/test-progress.awk): passing tests only on the
# progress line, each failure named with its whole output, no line of ctest's own wider
# than the width. Argument: the source folder.
set -uo pipefail
filter=$1/scripts/test-progress.awk
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
long=$(printf 'Suite.%0150d' 0)
pad=$(printf '%0160d' 0 | tr 0 .)
ctest_output="Test project /work/build
    Start 1: $long
1/3 Test #1: $long $pad   Passed    0.01 sec
    Start 2: Suite.Breaks
2/3 Test #2: Suite.Breaks $pad***Failed    0.02 sec
the failing test's own line, which stays whole however long it is: $pad
Expected: 1

    Start 3: Suite.Root
3/4 Test #3: Suite.Root $pad***Skipped   0.00 sec
4/4 Test #4: Suite.Off $pad***Not Run (Disabled)   0.00 sec

67% tests passed, 1 tests failed out of 3

Total Test time (real) =   0.05 sec

The following tests did not run:
	  3 - Suite.Root (Skipped)
	  4 - Suite.Off (Disabled)

The following tests FAILED:
	  2 - Suite.Breaks (Failed)"

# Not on a terminal: no progress at all.
piped=$(awk -v tty=0 -v width=100 -v build=build -f "$filter" <<<"$ctest_output")
expected="FAILED Suite.Breaks: Failed 0.02 sec
the failing test's own line, which stays whole however long it is: $pad
Expected: 1

skipped Suite.Root
skipped Suite.Off

67% tests passed, 1 tests failed out of 3

Again: cd build && ctest --rerun-failed --output-on-failure"
[ "$piped" = "$expected" ] || fail "piped output: got
$piped"

# On a terminal: the passing test is a progress line, cut to the width and then cleared.
shown=$(awk -v tty=1 -v width=60 -v build=build -f "$filter" <<<"$ctest_output")
progress=$(printf '\r%s\033[K\r\033[K' "[1/3] ${long:0:51}...")
[ "${shown:0:${#progress}}" = "$progress" ] || fail "progress line: $(cat -A <<<"${shown:0:100}")"
grep -q "$long" <<<"$shown" && fail "a passing test's whole name is shown"
while IFS= read -r line; do
  case $line in "the failing test's own line"*) continue ;; esac
  [ ${#line} -le 60 ] || fail "wider than 60: $line"
done < <(tr '\r' '\n' <<<"$shown" | sed 's/\x1b\[K//g')
exit $status

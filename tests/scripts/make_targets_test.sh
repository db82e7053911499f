#!/usr/bin/env bash
# The Makefile's targets for a newcomer: `make run` builds gux and its help file alone and
# installs only the packages that needs; `make help` lists every target in one screen.
# Arguments: the source folder and a Ninja build folder.
set -uo pipefail
src=$1
build=$2
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# What `make run` builds: every output of the target's commands.
commands=$(ninja -C "$build" -t commands gux_interactive) || fail "no target gux_interactive"
grep -q -- '-o gux ' <<<"$commands" || fail "gux_interactive does not link gux"
grep -q 'gux.hlp' <<<"$commands" || fail "gux_interactive does not build gux.hlp"
for other in tests/ fuzz/ gux-calc gux_calc apps/python _tests; do
  if grep -q -- "$other" <<<"$commands"; then
    fail "gux_interactive builds $other: $(grep -m1 -o -- "[^ ]*$other[^ ]*" <<<"$commands")"
  fi
done
grep -q -- '--target gux_interactive' "$src/Makefile" || fail "make run does not build gux_interactive"

# The packages of `make run` are those of the build of gux: no test or benchmark library.
run_packages=$(bash "$src/scripts/ensure-deps.sh" --list run) || fail "no run set"
for needed in g++ cmake ninja-build libncurses-dev; do
  grep -qx -- "$needed" <<<"$run_packages" || fail "the run set lacks $needed"
done
for other in libgtest-dev libbenchmark-dev python3-pandas clang tmux; do
  grep -qx -- "$other" <<<"$run_packages" && fail "the run set installs $other"
done
all_packages=$(bash "$src/scripts/ensure-deps.sh" --list)
while read -r p; do
  grep -qx -- "$p" <<<"$all_packages" || fail "$p is in the run set only"
done <<<"$run_packages"

# make help: one screen of 80 x 24, every target named.
help=$(make -s -C "$src" --no-print-directory help) || fail "make help fails"
[ "$(wc -l <<<"$help")" -le 23 ] || fail "make help is longer than a screen"
wide=$(awk 'length($0) > 80' <<<"$help")
[ -z "$wide" ] || fail "make help is wider than 80 columns: $wide"
targets=$(sed -n 's/^\([a-z-]*\):.*/\1/p' "$src/Makefile" | sort -u)
for target in $targets; do
  case $target in all | help) continue ;; esac
  grep -q "^make $target\b" <<<"$help" || fail "make help does not list $target"
done
grep -q '^make install PREFIX=' <<<"$help" || fail "make help does not show install PREFIX="
exit $status

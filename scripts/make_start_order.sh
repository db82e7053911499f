#!/usr/bin/env bash
# Writes the functions a start of gux-calc runs and the data it touches, one symbol a line,
# for the linker to place side by side (src/apps/gux-calc/start_order.txt): a start then
# touches a few pages of the program instead of pages scattered over all of it, each a page
# fault.
#   scripts/make_start_order.sh BUILD_DIR > src/apps/gux-calc/start_order.txt
# BUILD_DIR holds a gux-calc built from this tree (Release, as shipped). Needs valgrind.
set -euo pipefail

build=$(cd "${1:?usage: make_start_order.sh BUILD_DIR}" && pwd)
program=$build/gux-calc
source_dir=$(cd "$(dirname "$0")/.." && pwd)
data_set=$source_dir/tests/layouts/fixtures/road.GUX
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The functions each usual start calls, by their link names, from callgrind's call graph.
n=0
for args in "" "--format csv" "--format json" "--lang FR" "results"; do
  n=$((n + 1))
  # shellcheck disable=SC2086 # the options are words
  (cd "$build" && valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$scratch/calls.$n" "$program" $args "$data_set" >/dev/null 2>&1)
done
cat "$scratch"/calls.* | sed -nE 's/^c?fn=\([0-9]+\) //p' | grep -v -e '^0x' -e '^(below main)' |
  sed -E "s/'[0-9]+$//" >"$scratch/called"

nm "$program" >"$scratch/symbols"

# The data a start reads or writes, by the symbols that hold it (from lackey's trace of every
# load and store; the program is linked at fixed addresses), for the same reason.
(cd "$build" && valgrind --tool=lackey --trace-mem=yes --log-file="$scratch/trace" "$program" \
  "$data_set" >/dev/null)
nm -S -n "$program" >"$scratch/sized"
python3 - "$scratch/trace" "$scratch/sized" >"$scratch/data" <<'PYTHON'
import bisect, sys
trace, sized = sys.argv[1:]
data = sorted((int(f[0], 16), int(f[1], 16), f[3]) for f in map(str.split, open(sized))
              if len(f) == 4 and f[2] in "bBdDrRvV")
starts = [d[0] for d in data]
touched = set()
for line in open(trace):
    if line[:2] in (" L", " S", " M"):
        address = int(line.split()[1].split(",")[0], 16)
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address < data[i][0] + data[i][1]:
            touched.add(data[i][2])
print("\n".join(sorted(touched)))
PYTHON
{
  cat "$scratch/called" "$scratch/data"
  # The C library resolves every indirect function at the start, each by its own resolver:
  # every name at the address of one.
  awk '$2 == "i" { print $1 }' "$scratch/symbols" | sort -u >"$scratch/resolvers"
  awk 'NR == FNR { at[$1] = 1; next } ($1 in at) && NF == 3 { print $3 }' \
    "$scratch/resolvers" "$scratch/symbols"
  # valgrind's processor has no AVX-512, so the C library chose its AVX2 string functions
  # there: the AVX-512 (evex) forms of the same functions too.
  sed -nE 's/^(__[a-z0-9]+)_(avx2|avx|sse2|sse42|sse4_2)(_.*)?$/\1_/p' "$scratch/called" |
    sort -u | while read -r stem; do
    awk -v stem="$stem" 'NF == 3 && (index($3, stem "evex") == 1 || index($3, stem "avx512") == 1) \
      { print $3 }' "$scratch/symbols"
  done
} | sort -u

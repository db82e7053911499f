#!/usr/bin/env bash
# The network benchmarks write their 1 000 000 sections to a file in the temporary folder:
# after a run, ended normally or by a signal, nothing of it is left there.
set -euo pipefail
bench=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
TMPDIR=$tmp "$bench" --benchmark_filter='BM_SectionsRun/jobs:0/vehicles:1$' \
  --benchmark_min_time=0.01 >/dev/null
left=$(ls -A "$tmp")
[[ -z $left ]] || { echo "FAIL: a normal run left $left" >&2; exit 1; }
# Interrupted while it runs: the file, once made, has no name to leave behind.
TMPDIR=$tmp "$bench" --benchmark_filter='BM_SectionsRun' >/dev/null &
pid=$!
for _ in $(seq 600); do
  [[ -e /proc/$pid/fd ]] && ls -l /proc/$pid/fd 2>/dev/null | grep -q gux-sections-bench && break
  sleep 0.1
done
kill -INT "$pid"
wait "$pid" || true
left=$(ls -A "$tmp")
[[ -z $left ]] || { echo "FAIL: an interrupted run left $left" >&2; exit 1; }
echo "no file left"

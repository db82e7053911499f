#!/usr/bin/env bash
# Installs the Debian packages a make target needs, when any is missing.
#   ensure-deps.sh         everything: the build, the tests, the benchmarks, fuzzing, tidy
#   ensure-deps.sh run     only what building and running gux needs
#   ensure-deps.sh --list [run]   prints the packages of the set, one a line
set -euo pipefail

run_packages=(g++ cmake ninja-build libncurses-dev)
all_packages=("${run_packages[@]}" clang libclang-rt-14-dev clang-format clang-tidy lld
  libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev tmux python3 man-db
  pybind11-dev python3-pybind11 python3-dev python3-numpy python3-pandas python3-dask
  python3-distributed python3-pytest python3-geopandas)

list=false
if [ "${1:-}" = --list ]; then
  list=true
  shift
fi
case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  "") packages=("${all_packages[@]}") ;;
  *) echo "ensure-deps.sh: unknown set '$1' (the sets: run, or none for everything)" >&2; exit 2 ;;
esac
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Please install these Debian packages: ${missing[*]}" >&2
  exit 1
fi

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(g++ clang libclang-rt-14-dev clang-format clang-tidy cmake ninja-build libgtest-dev libbenchmark-dev libncurses-dev libcli11-dev nlohmann-json3-dev tmux python3 man-db
  pybind11-dev python3-pybind11 python3-dev python3-numpy python3-pandas python3-dask python3-distributed
  python3-pytest)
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

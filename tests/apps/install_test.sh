#!/bin/bash
# make install to a prefix with a blank in it: the programs stripped (the build's own keep
# their symbols), the data, examples and manual pages beside them, and the installed gux-calc
# finding its labels from any directory. Arguments: the source tree, the build directory,
# and "static" when gux-calc is linked static.
set -u
source_dir=$1
build_dir=$2
runtime=${3:-}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/my gux"
fail() {
  echo "FAIL: $*"
  exit 1
}

# Only the install step: the build is the one under test (-o takes its targets as made).
if ! make --no-print-directory -C "$source_dir" -o build -o configure -o deps install \
  BUILD="$build_dir" PREFIX="$prefix" >"$scratch/log" 2>&1; then
  cat "$scratch/log"
  fail "make install to \"$prefix\""
fi

for program in gux gux-calc; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not in $prefix/bin"
  if readelf -S "$prefix/bin/$program" | grep -q '\.symtab'; then
    fail "$program is installed with its symbols"
  fi
  if ! readelf -S "$build_dir/$program" | grep -q '\.symtab'; then
    fail "the build's $program lost its symbols"
  fi
done
for file in share/gux/GUX.EN share/gux/gux.hlp share/man/man1/gux.1 share/man/man1/gux-calc.1 \
  share/bash-completion/completions/gux-calc; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

# The examples, every file as shipped, and computed where they were installed.
(cd "$source_dir/examples" && find . -type f) >"$scratch/examples" || fail "no examples/"
[ -s "$scratch/examples" ] || fail "examples/ is empty"
while read -r file; do
  cmp -s "$source_dir/examples/$file" "$prefix/share/gux/examples/$file" ||
    fail "examples/$file is not installed as shipped"
done <"$scratch/examples"
installed_examples="$prefix/share/gux/examples"
costs=$(cd "$installed_examples" && "$prefix/bin/gux-calc" --format csv truck.GUX) ||
  fail "the installed gux-calc failed on the installed truck.GUX"
[ -n "$costs" ] || fail "the installed gux-calc wrote nothing for truck.GUX"

cd "$scratch" || fail "cd $scratch"
listed=$("$prefix/bin/gux-calc" results --format csv) || fail "the installed gux-calc failed"
grep -q '"Fuel (litres)"' <<<"$listed" || fail "the installed gux-calc found no labels: $listed"

if [ "$runtime" = static ]; then
  if readelf -d "$prefix/bin/gux-calc" | grep -q 'libstdc++'; then
    fail "gux-calc needs the shared C++ runtime"
  fi
  headers=$(readelf -l "$prefix/bin/gux-calc")
  if grep -q 'INTERP' <<<"$headers"; then
    fail "gux-calc needs the dynamic loader"
  fi
  # Its exceptions find their unwinding tables through their sorted index; tables
  # registered at the start (crtbeginT.o, which defines __EH_FRAME_BEGIN__) would be sorted
  # whole by the first exception thrown instead.
  if ! grep -q 'GNU_EH_FRAME' <<<"$headers"; then
    fail "gux-calc has no index of its unwinding tables (linked without --eh-frame-hdr?)"
  fi
  if nm "$build_dir/gux-calc" | grep -q ' __EH_FRAME_BEGIN__$'; then
    fail "gux-calc registers its unwinding tables at its start (started by crtbeginT.o)"
  fi
fi
echo "installed to $prefix"

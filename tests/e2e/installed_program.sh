#!/usr/bin/env bash
# An installation into a temporary prefix, moved elsewhere afterwards: the installed gux
# starts from an empty directory with its labels, the installed gux-calc writes what the
# build's writes, and man reads both manual pages without a warning, gux-calc's naming
# every command the program lists.
set -euo pipefail
build_dir="$(dirname "$(realpath "$1")")"
source_dir="$(realpath "$(dirname "$0")/../..")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build_dir" --prefix "$scratch/first" >"$scratch/install.log" ||
  fail "cmake --install: $(cat "$scratch/install.log")"
# A relocated installation still finds its data beside its programs.
mv "$scratch/first" "$scratch/prefix"
prefix="$scratch/prefix"
for file in bin/gux bin/gux-calc share/gux/GUX.EN share/gux/GUX.FR share/gux/GUX.ES \
  share/gux/GUX.PT share/gux/gux.hlp share/man/man1/gux.1 \
  share/man/man1/gux-calc.1; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done

# gux-calc from another directory, where no language file lies: the labels are found.
work="$scratch/work"
mkdir "$work"
cp "$source_dir/tests/layouts/fixtures/road.GUX" "$work/ROAD.GUX"
installed="$(cd "$work" && "$prefix/bin/gux-calc" ROAD.GUX)" || fail "the installed gux-calc failed"
built="$(cd "$work" && "$build_dir/gux-calc" ROAD.GUX)"
[[ $installed == "$built" ]] || fail "the installed gux-calc writes other results than the build's"
grep -q "Mean speed" <<<"$installed" || fail "the installed gux-calc found no labels: $installed"

# The manual pages: formatted without a warning, with what they must cover.
export LC_ALL=C.UTF-8
for page in gux gux-calc; do
  MANWIDTH=80 MANPAGER=cat man --warnings -l "$prefix/share/man/man1/$page.1" \
    >"$scratch/$page.txt" 2>"$scratch/$page.err" || fail "man -l $page.1 failed"
  [[ ! -s $scratch/$page.err ]] || fail "man warns on $page.1: $(cat "$scratch/$page.err")"
  for heading in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS"; do
    grep -q "^$heading\$" "$scratch/$page.txt" || fail "$page.1 has no $heading section"
  done
  grep -q "GUX_PRINTER" "$scratch/$page.txt" || fail "$page.1 does not name GUX_PRINTER"
done
commands=$("$prefix/bin/gux-calc" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && /^  [^ ]/ { print $1 }')
[[ -n $commands ]] || fail "gux-calc --help lists no commands"
for command in $commands; do
  grep -q -E "^       $command( |\$)" "$scratch/gux-calc.txt" ||
    fail "gux-calc.1 does not describe the command $command"
done
for letter in D I M G S L F N C R T Q; do
  grep -q -E "^       $letter( |\$)" "$scratch/gux.txt" || fail "gux.1 does not describe the command $letter"
done

# The installed gux from an empty directory: it finds its language file and starts.
source "$source_dir/tests/e2e/lib/tmux_session.bash" "$prefix/bin/gux"
trap 'e2e_cleanup; rm -rf "$scratch"' EXIT
e2e_start_shell
e2e_start_gux_at_main_screen
e2e_wait_for "ROAD CHARACTERISTICS"
e2e_keys q
e2e_wait_for "Exit ZEM-GUX? (Y/N) "
e2e_type y
e2e_keys Enter
e2e_wait_gux_end
[[ $E2E_STATUS == 0 ]] || e2e_fail "the installed program ended with status $E2E_STATUS"

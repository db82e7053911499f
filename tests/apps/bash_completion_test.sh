#!/usr/bin/env bash
# The bash completion of gux-calc, tried with bash's own compgen: its commands and each
# command's options are those of gux-calc's help; an option's choices, the files each
# argument takes and the language codes are offered. Arguments: gux-calc, the completion.
set -uo pipefail
calc=$1
completion=$2
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir sub
touch road.GUX truck.gux notes.txt roads.csv BASE.CSV

# shellcheck source=/dev/null
source "$completion"
[[ $(complete -p gux-calc) == "complete -o filenames -F _gux_calc gux-calc" ]] ||
  fail "not registered for gux-calc: $(complete -p gux-calc 2>&1)"

# The completions of the last of these words, sorted, one a line.
completions() {
  COMP_WORDS=(gux-calc "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _gux_calc
  if ((${#COMPREPLY[@]})); then printf '%s\n' "${COMPREPLY[@]}" | sort; fi
}
expect() {
  local expected=$1
  shift
  local got
  got=$(completions "$@")
  [[ $got == "$(sort <<<"$expected")" ]] || fail "gux-calc $*: got [$(tr '\n' ' ' <<<"$got")]"
}
lines() { printf '%s\n' "$@"; }

# The commands and each command's options, as the help lists them.
commands=$("$calc" --help | sed -n '/^Commands:/,/^$/p' | awk '/^  [^ ]/ { print $1 }')
[[ -n $commands ]] || fail "gux-calc --help lists no commands"
options_of() {  # the option names of a help text: "-h,--help", "--format text|csv|json"
  awk '/^  -/ { print $1 }' | tr ',' '\n' | sort
}
expect "$(lines $commands road.GUX truck.gux sub)" ""
expect "$("$calc" --help | options_of)" -
for command in $commands; do
  expect "$("$calc" "$command" --help | options_of)" "$command" -
done

# Choices, files and languages.
expect "$(lines roughness)" rou
expect "$(lines text delimited)" roughness --layout ""
expect "$(lines csv)" matrix --format c
expect "$(lines EN ES FR PT)" --lang ""
expect "$(lines FR)" results --lang F
expect "$(lines road.GUX truck.gux sub)" roughness ""
expect "$(lines roads.csv road.GUX)" sections ro
expect "$(lines roads.csv BASE.CSV sub)" sections --baseline ""
expect "$(lines input input-printout)" report inp
expect "$(lines $commands)" help ""
expect "" sensitivity --min ""
exit $status

#!/usr/bin/env bash
# Terminals that cannot show a full screen are refused at once, with the reason and exit
# status 1, before anything is drawn; the command line is checked before the terminal.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

# A word the program does not take: a usage error, even without a terminal.
status=0
"$E2E_BIN" -V </dev/null >"$E2E_DIR/out.txt" 2>"$E2E_DIR/err.txt" || status=$?
[[ $status == 2 ]] || e2e_fail "gux -V ended with status $status, not 2"
[[ $(cat "$E2E_DIR/err.txt") == "gux: unknown option '-V'
Run 'gux --help' for usage." ]] || e2e_fail "gux -V said: $(cat "$E2E_DIR/err.txt")"
[[ ! -s $E2E_DIR/out.txt ]] || e2e_fail "gux -V wrote on standard output"
# The word is written with its control bytes escaped: it cannot clear the terminal.
"$E2E_BIN" $'-\e[2J\a' </dev/null 2>"$E2E_DIR/err.txt" && e2e_fail "gux -ESC[2J took the option"
[[ $(cat "$E2E_DIR/err.txt") == "gux: unknown option '-\u001b[2J\u0007'
Run 'gux --help' for usage." ]] || e2e_fail "gux -ESC[2J said: $(cat -v "$E2E_DIR/err.txt")"
"$E2E_BIN" fr --version </dev/null | grep -q '^gux 4\.0$' || e2e_fail "no version with fr --version"
"$E2E_BIN" --help </dev/null | grep -q '^Usage: gux \[LANGUAGE\]$' || e2e_fail "no usage with --help"

e2e_start_shell
e2e_save_stty
# the words before the program | the start of the message on standard error
cases=(
  "TERM=dumb|gux: the terminal type 'dumb' cannot place the cursor"
  "TERM=no-such-terminal|gux: cannot use the terminal type 'no-such-terminal'"
  "unset TERM;|gux: TERM is not set"
)
for case in "${cases[@]}"; do
  term=${case%%|*}
  message=${case#*|}
  e2e_shell clear
  E2E_GUX_ENV=$term
  e2e_start_gux
  e2e_wait_gux_end
  [[ $E2E_STATUS == 1 ]] || e2e_fail "$term ended with status $E2E_STATUS, not 1"
  e2e_screen_has "$message" || e2e_fail "no reason given for $term"
  ! e2e_screen_has "VELOMAR" || e2e_fail "a screen was drawn with $term"
  ! e2e_screen_has_line '[─═┌╔]' || e2e_fail "box characters were drawn with $term"
  e2e_expect_shell_back
  e2e_expect_terminal_restored "after $term"
done

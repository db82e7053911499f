#!/usr/bin/env bash
# The program killed by a signal while it waits for a key gives the terminal back as it
# was: the signals that end a program end it with 128 + the signal's number, and those
# that end it with a core dump (a crash, a quit, a CPU time limit) end it so too, with
# the terminal restored.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

e2e_start_shell
e2e_save_stty
# signal | exit status the shell sees ("any" for a crash: a sanitizer may report it)
cases=(
  "TERM|143"
  "INT|130"
  "HUP|129"
  "USR1|138"
  "QUIT|131"
  "XCPU|152"
  "SEGV|any"
)
for case in "${cases[@]}"; do
  signal=${case%%|*}
  want=${case##*|}
  e2e_shell clear
  e2e_start_gux_at_main_screen
  pid=$(e2e_gux_pid)
  kill "-$signal" "$pid"
  e2e_wait_gux_end
  if [[ $want == any ]]; then
    [[ $E2E_STATUS != 0 ]] || e2e_fail "SIG$signal: the program ended with status 0"
  else
    [[ $E2E_STATUS == "$want" ]] || e2e_fail "SIG$signal: status $E2E_STATUS, not $want"
  fi
  e2e_expect_shell_back
  e2e_expect_terminal_restored "after SIG$signal"
done

#!/usr/bin/env bash
# The program stopped as a job gives the terminal back to the shell while stopped, and
# continued with fg takes its screen and its keys back: for a stop it can see (SIGTSTP)
# and for one it cannot (SIGSTOP).
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

e2e_start_shell
e2e_save_stty
for signal in TSTP STOP; do
  e2e_shell clear
  e2e_start_gux
  e2e_wait_for "Page :  1"
  pid=$(e2e_gux_pid)
  job=$(sed 's/.*) //' "/proc/$pid/stat" | cut -d ' ' -f 3)  # the process group of the job
  kill "-$signal" -- "-$job"
  e2e_wait_for "Stopped"

  # The shell's settings while the program is stopped.
  e2e_shell "stty -g | cmp -s - '$E2E_DIR/stty.before'"
  [[ $E2E_STATUS == 0 ]] || e2e_fail "SIG$signal: the shell got the terminal in other settings"

  e2e_type fg
  e2e_keys Enter
  e2e_wait_for " Display the Input Data "
  e2e_keys 3  # read without echo, as a key
  e2e_wait_for "Page :  3"
  e2e_screen_has_line '^╔═{77}╗$' || e2e_fail "SIG$signal: the screen was not drawn again"

  e2e_keys q
  e2e_wait_for "Exit ZEM-GUX? (Y/N) "
  e2e_type y
  e2e_keys Enter
  e2e_wait_gux_end
  [[ $E2E_STATUS == 0 ]] || e2e_fail "SIG$signal: the program ended with status $E2E_STATUS"
  e2e_expect_shell_back
  e2e_expect_terminal_restored "after SIG$signal and fg"
done

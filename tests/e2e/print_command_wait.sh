#!/usr/bin/env bash
# A printer command that never ends does not freeze the program: while a report waits for
# it, the screen says so; Esc stops the command and the report fails with "Printer not
# ready" (27); SIGTERM, SIGINT and SIGHUP end the command and the program at once, with the
# terminal given back.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

# The command the print job is waiting for: the program's one child, a sleep.
print_command_pid() {
  local child=""
  read -r child _ <"/proc/$1/task/$1/children" || true
  [[ -n $child && $(cat "/proc/$child/comm" 2>/dev/null) == sleep ]] ||
    e2e_fail "the print command is not running"
  echo "$child"
}

command_gone() { ! kill -0 "$1" 2>/dev/null; }

# From the main screen: R, the input data report, to the printer; the program then waits.
print_report_and_wait() {
  e2e_keys r
  e2e_answer "6) Input Data and Results Print-out" 1
  e2e_answer "1) Print the report" 1
  e2e_wait_for "Waiting for the print command..."
  e2e_wait_for "Press <Esc> to stop it."
}

e2e_start_shell
e2e_save_stty
E2E_GUX_ENV="GUX_PRINTER='|sleep 600'"

# Esc stops the command: the error screen, then the main screen; the program goes on.
e2e_start_gux_at_main_screen
print_report_and_wait
command=$(print_command_pid "$(e2e_gux_pid)") || exit 1
e2e_keys Escape
e2e_wait_for "Error --> Printer not ready.   Error number    27"
e2e_poll command_gone "$command" || e2e_fail "Esc left the print command running"
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the error screen did not return to the main menu"
e2e_quit_gux
e2e_expect_shell_back
e2e_expect_terminal_restored "after Esc stopped the print command"

# signal | exit status the shell sees
cases=("TERM|143" "INT|130" "HUP|129")
for case in "${cases[@]}"; do
  signal=${case%%|*}
  want=${case##*|}
  e2e_shell clear
  e2e_start_gux_at_main_screen
  print_report_and_wait
  pid=$(e2e_gux_pid)
  command=$(print_command_pid "$pid") || exit 1
  kill "-$signal" "$pid"
  e2e_wait_gux_end
  [[ $E2E_STATUS == "$want" ]] || e2e_fail "SIG$signal: status $E2E_STATUS, not $want"
  e2e_poll command_gone "$command" || e2e_fail "SIG$signal left the print command running"
  e2e_expect_shell_back
  e2e_expect_terminal_restored "after SIG$signal while printing"
done

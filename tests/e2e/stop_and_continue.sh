#!/usr/bin/env bash
# The program stopped as a job gives the terminal back to the shell while stopped, and
# continued with fg takes its screen and its keys back: for a stop it can see (SIGTSTP)
# and for one it cannot (SIGSTOP).
#
# The job here is the test's subshell around gux, which would stop at once on a signal
# to the whole group: the shell would then report the stop and take the terminal while
# gux was still leaving its screen. So the signal goes to gux first and to the subshell
# once gux has stopped, the order a job of gux alone stops in.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

process_state() { sed 's/.*) //' "/proc/$1/stat" | cut -d ' ' -f 1; }
process_stopped() { [[ $(process_state "$1") == T ]]; }
# Drawn again from the top: the menu is shown and nothing the shell wrote is left.
drawn_again() { e2e_screen_has " Display the Input Data " && ! e2e_screen_has "Stopped"; }

e2e_start_shell
e2e_save_stty
tty=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_tty}')
for signal in TSTP STOP; do
  e2e_shell clear
  e2e_start_gux_at_main_screen
  pid=$(e2e_gux_pid)
  wrapper=$(sed 's/.*) //' "/proc/$pid/stat" | cut -d ' ' -f 2)  # the parent: the subshell
  kill "-$signal" "$pid"
  e2e_poll process_stopped "$pid" || e2e_fail "SIG$signal: the program did not stop"
  if [[ $signal == TSTP ]]; then
    # Given back by the program itself, before the shell has done anything.
    stty -g <"$tty" | cmp -s - "$E2E_DIR/stty.before" ||
      e2e_fail "SIGTSTP: the program stopped with the terminal in other settings"
    flags=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{alternate_on} #{cursor_flag}')
    [[ $flags == "0 1" ]] || e2e_fail "SIGTSTP: stopped with screen and cursor flags \"$flags\""
  fi
  kill "-$signal" "$wrapper"
  e2e_wait_for "Stopped"

  e2e_type fg
  e2e_keys Enter
  e2e_poll drawn_again || e2e_fail "SIG$signal: the screen was not drawn again"
  e2e_keys 3  # read without echo, as a key
  e2e_wait_for "Page :  3"
  e2e_screen_has_line '^╔═{77}╗$' || e2e_fail "SIG$signal: the frame is not whole"

  e2e_keys q
  e2e_wait_for "Exit ZEM-GUX? (Y/N) "
  e2e_type y
  e2e_keys Enter
  e2e_wait_gux_end
  [[ $E2E_STATUS == 0 ]] || e2e_fail "SIG$signal: the program ended with status $E2E_STATUS"
  e2e_expect_shell_back
  e2e_expect_terminal_restored "after SIG$signal and fg"
done

#!/usr/bin/env bash
# Ctrl-Z, read as a key in raw mode, stops the program as the terminal would outside it:
# the screen given back, the whole job stopped (the subshell around gux too, as make is
# under make run), and fg draws the screen again and hands it the keys. Where no shell
# could continue it (the pane's own program, its process group orphaned) Ctrl-Z does
# nothing and the program goes on reading keys.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

process_state() { sed 's/.*) //' "/proc/$1/stat" | cut -d ' ' -f 1; }
process_stopped() { [[ $(process_state "$1") == T ]]; }
# Drawn again from the top: the page it left, the menu, and nothing the shell wrote.
drawn_again() {
  e2e_screen_has "Page :  2" && e2e_screen_has " Display the Input Data " && ! e2e_screen_has "Stopped"
}
screen_given_back() {
  [[ $(e2e_tmux display-message -p -t "$E2E_TARGET" '#{alternate_on} #{cursor_flag}') == "0 1" ]]
}

e2e_start_shell
e2e_save_stty
for round in 1 2; do  # a second stop after the first continue works as the first
  e2e_shell clear
  e2e_start_gux_at_main_screen
  pid=$(e2e_gux_pid)
  wrapper=$(sed 's/.*) //' "/proc/$pid/stat" | cut -d ' ' -f 2)
  e2e_keys 2
  e2e_wait_for "Page :  2"
  e2e_keys C-z
  e2e_wait_for "Stopped"
  e2e_poll process_stopped "$pid" || e2e_fail "round $round: Ctrl-Z did not stop the program"
  e2e_poll process_stopped "$wrapper" || e2e_fail "round $round: the rest of the job goes on"
  screen_given_back || e2e_fail "round $round: stopped without giving the screen back"
  e2e_expect_shell_back

  e2e_type fg
  e2e_keys Enter
  e2e_poll drawn_again || e2e_fail "round $round: the screen was not drawn again after fg"
  e2e_screen_has_line '^╔═{77}╗$' || e2e_fail "round $round: the frame is not whole"
  e2e_keys 3  # read without echo, as a key
  e2e_wait_for "Page :  3"
  if ((round == 2)); then
    e2e_quit_gux
    e2e_expect_shell_back
    e2e_expect_terminal_restored "after Ctrl-Z and fg"
  else
    e2e_keys q
    e2e_answer "Exit ZEM-GUX? (Y/N) " y
    e2e_wait_gux_end
  fi
done

# The program alone in a window of its own: its process group has no shell to come back to.
e2e_tmux new-window -t "$E2E_TARGET" -c "$E2E_CWD" "exec '$E2E_BIN'"
e2e_wait_for " Working... Just a moment, please."
e2e_type "~"
e2e_wait_for "Page :  1"
e2e_record_output "$E2E_DIR/alone.out"
e2e_keys C-z
e2e_keys 4  # read after the Ctrl-Z: shown only by a program that did not stop
e2e_wait_for "Page :  4"
# Nor did it leave its screen for a moment.
leave_screen=$(tput -T "$(e2e_tmux show-options -g -v default-terminal)" rmcup)
! grep -q -F -- "$leave_screen" "$E2E_DIR/alone.out" ||
  e2e_fail "Ctrl-Z left the screen of a program that nothing could continue"
alone=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}')
! process_stopped "$alone" || e2e_fail "Ctrl-Z stopped a program that nothing could continue"
e2e_keys q
e2e_answer "Exit ZEM-GUX? (Y/N) " y
one_window() { [[ $(e2e_tmux list-windows -t "$E2E_TARGET" | wc -l) == 1 ]]; }
e2e_poll one_window || e2e_fail "the program alone in its window did not end"

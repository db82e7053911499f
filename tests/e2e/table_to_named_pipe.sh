#!/usr/bin/env bash
# A table saved to a named pipe never ends or freezes the program. A reader that closes
# after 100 bytes: the error screen ("Device unavailable", 68), and the program goes on
# with the data set unchanged. A reader that never reads: the program says that it waits;
# Esc ends the wait with the same error screen, and SIGTERM ends the program at once with
# the terminal given back.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
source "$(dirname "$0")/lib/sensitivity_road.bash"

readers=()
end_readers() {
  local pid
  for pid in "${readers[@]}"; do kill "$pid" 2>/dev/null || true; done
  e2e_cleanup
}
trap end_readers EXIT

# From the main screen: T, 2, the roughness from 2.004 to 10 in steps of 0.004 (about 2000
# rows), to the text file out.txt, the pipe, which it asks to replace.
table_to_the_pipe() {
  e2e_keys t
  e2e_answer "2) One Variable Sensitivity Table" 2
  e2e_answer "Enter variable number:" 1
  e2e_answer "Enter minimum value:" 2.004
  e2e_answer "Enter maximum value:" 10
  e2e_answer "Enter interval:" 0.004
  e2e_answer "Enter comparison value:" 4
  e2e_answer "Enter your selection:" 3
  e2e_answer "Table to be saved (ASCII text file):" out.txt
  e2e_answer "Replace OUT.TXT? (Y/N)" y
}

# After the error screen: Enter, the destination menu, 0 twice, the main screen.
back_to_the_main_screen() {
  e2e_keys Enter
  e2e_answer " Destination " 0
  e2e_answer "2) One Variable Sensitivity Table" 0
  e2e_poll e2e_main_screen_shown || e2e_fail "the tables menu did not return to the main menu"
}

save_data_set_as() {
  e2e_keys s
  e2e_answer "Data file to be saved (<Enter> to menu): " "$1"
  e2e_poll e2e_main_screen_shown || e2e_fail "the Save command did not return"
}

e2e_write_sensitivity_road
mkfifo "$E2E_CWD/out.txt"
e2e_start_shell
e2e_save_stty
e2e_start_gux_at_main_screen
e2e_load_data_file road
save_data_set_as before

# A reader that closes after 100 bytes.
head -c 100 <"$E2E_CWD/out.txt" >/dev/null &
readers+=($!)
table_to_the_pipe
e2e_wait_for "Error --> Device unavailable.   Error number    68"
back_to_the_main_screen
save_data_set_as after
cmp -s "$E2E_CWD/before.GUX" "$E2E_CWD/after.GUX" || e2e_fail "the data set changed"

# A reader that never reads: Esc ends the wait.
sleep 600 <"$E2E_CWD/out.txt" &
readers+=($!)
table_to_the_pipe
e2e_wait_for "Waiting for the file or device..."
e2e_wait_for "Press <Esc> to stop it."
e2e_keys Escape
e2e_wait_for "Error --> Device unavailable.   Error number    68"
! e2e_screen_has "Press <Esc> to stop it." || e2e_fail "the wait notice stayed behind the error screen"
back_to_the_main_screen

# SIGTERM while it waits ends the program, the terminal given back.
table_to_the_pipe
e2e_wait_for "Waiting for the file or device..."
kill -TERM "$(e2e_gux_pid)"
e2e_wait_gux_end
[[ $E2E_STATUS == 143 ]] || e2e_fail "SIGTERM: status $E2E_STATUS, not 143"
e2e_expect_shell_back
e2e_expect_terminal_restored "after SIGTERM while the table waited for the pipe"

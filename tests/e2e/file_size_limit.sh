#!/usr/bin/env bash
# A save under a file-size limit too small for the data file reports a full disk and
# goes on: the file it would have replaced is kept whole, no temporary file is left,
# and the program ends normally afterwards with the terminal given back.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

old="$E2E_CWD/ROAD.GUX"
printf 'the old contents, to be kept\r\n' >"$old"
cp "$old" "$E2E_DIR/old.copy"

e2e_start_shell
e2e_save_stty
# A limit of 100 bytes for the program alone: a data file is larger.
E2E_GUX_ENV="prlimit --fsize=100"
e2e_start_gux_at_main_screen
e2e_keys s
e2e_wait_for "Data file to be saved (<Enter> to menu): "
e2e_type ROAD
e2e_keys Enter
e2e_wait_for "Replace ROAD.GUX? (Y/N) "
e2e_type y
e2e_keys Enter
e2e_wait_for "Error --> Disk full.   Error number    61"
cmp -s "$old" "$E2E_DIR/old.copy" || e2e_fail "the old file was changed"
left=$(ls -A "$E2E_CWD")
[[ $left == ROAD.GUX ]] || e2e_fail "the directory holds \"$left\", not ROAD.GUX alone"

e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the error screen did not return to the main menu"
e2e_quit_gux
e2e_expect_shell_back
e2e_expect_terminal_restored "after the failed save"

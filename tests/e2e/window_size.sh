#!/usr/bin/env bash
# A window smaller than 80 x 24 shows a notice instead of the screen and gives the
# program no keys; grown again, it shows the whole screen as it was.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

notice="GUX needs a window of at least 80 x 24 characters."
resize() { e2e_tmux resize-window -t "$E2E_TARGET" -x "$1" -y "$2"; }

e2e_start_shell
e2e_save_stty

# Started in a window too narrow: the notice, then the main screen once it is wide enough.
resize 70 25
e2e_start_gux
e2e_wait_for "$notice"
e2e_wait_for "This one is 70 x 25."
resize 80 25
e2e_wait_for "Page :  1"
e2e_wait_for " Display the Input Data "
e2e_keys 4
e2e_wait_for "Page :  4"
before=$(e2e_tmux capture-pane -p -e -t "$E2E_TARGET")

# Shrunk while running: a key typed now is dropped. The second resize is seen only
# after the program has read on past that key.
resize 60 20
e2e_wait_for "This one is 60 x 20."
e2e_keys 7
resize 80 23
e2e_wait_for "This one is 80 x 23."
resize 80 25
e2e_wait_for "Page :  4"
after=$(e2e_tmux capture-pane -p -e -t "$E2E_TARGET")
[[ $after == "$before" ]] || e2e_fail "the screen grown back differs from the screen before"

# A larger window shows the screen at its top left.
resize 100 30
e2e_keys 6
e2e_wait_for "Page :  6"
e2e_screen_has_line '^╚═+ Display the Input Data ═+╝$' || e2e_fail "the menu box moved"
resize 80 25

e2e_quit_gux
e2e_expect_shell_back
e2e_expect_terminal_restored "after resizing"

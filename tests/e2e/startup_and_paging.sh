#!/usr/bin/env bash
# The program in a real terminal: start-up, the main screen and its box lines, paging,
# the exit prompt, and the terminal left as it was.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

e2e_start_shell
e2e_save_stty
e2e_start_gux
e2e_wait_for " Working... Just a moment, please."
e2e_screen_has "Version 4.0, November 1993" || e2e_fail "the intro lacks its version line"
e2e_wait_for "Page :  1"
for text in " VELOMAR version 4.0" "F1-Help" "   INPUT   " " Data " " Quit   " " Clear  "; do
  e2e_screen_has "$text" || e2e_fail "the main screen lacks \"$text\""
done

# Box lines drawn as box lines, where the screen puts them.
e2e_screen_has_line '^┌───│   Page :  1   │─+│   INPUT   │─+┐$' || e2e_fail "page frame top"
e2e_screen_has_line '^└─{77}┘$' || e2e_fail "page frame bottom"
e2e_screen_has_line '^╔═{77}╗$' || e2e_fail "menu box top"
e2e_screen_has_line '^║   Data .*║$' || e2e_fail "menu box sides"
e2e_screen_has_line '^╚═+ Display the Input Data ═+╝$' || e2e_fail "menu box bottom"

e2e_keys NPage
e2e_wait_for "Page :  2"
e2e_keys 5
e2e_wait_for "Page :  5"
e2e_keys End
e2e_wait_for "Page :  9"
e2e_keys Home
e2e_wait_for "Page :  1"

e2e_keys q
e2e_wait_for "Exit ZEM-GUX? (Y/N) "
e2e_type y
e2e_keys Enter
e2e_wait_gux_end
[[ $E2E_STATUS == 0 ]] || e2e_fail "the program ended with status $E2E_STATUS after the exit prompt"
e2e_expect_shell_back
e2e_expect_terminal_restored "after the exit prompt"

#!/usr/bin/env bash
# The keys a real terminal sends reach the program as PC keys: keys without a meaning,
# the cursor keys in the main menu, and the editing keys of the line editor on the
# report title.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

e2e_start_shell
e2e_save_stty
e2e_start_gux_at_main_screen

bell() { e2e_tmux display-message -p -t "$E2E_TARGET" '#{window_bell_flag}'; }
# Keys without a meaning in the menu: ordinary characters are silent, an extended key
# the program does not know (F11) rings the bell. A page request after them shows when
# they have all been read.
[[ $(bell) == 0 ]] || e2e_fail "the bell rang before any key"
e2e_keys a 0 Escape Tab C-c 2
e2e_wait_for "Page :  2"
[[ $(bell) == 0 ]] || e2e_fail "an ordinary character rang the bell"
e2e_keys F11 1
e2e_wait_for "Page :  1"
[[ $(bell) == 1 ]] || e2e_fail "F11 did not ring the bell"

# tmux key | description the menu shows in its bottom border afterwards
moves=(
  "Right| Display the Input Data | Input Data for the Current Screen "
  "Right| Input Data for the Current Screen | Save the Input Data "
  "Down| Save the Input Data | Load Input Data from Disk "
  "Left| Load Input Data from Disk | Modify the Data Displayed "
  "Up| Modify the Data Displayed | Input Data for the Current Screen "
  "Left| Input Data for the Current Screen | Display the Input Data "
  "Left| Display the Input Data | Quit the Program "
)
for move in "${moves[@]}"; do
  IFS='|' read -r key before after <<<"$move"
  e2e_wait_for "═$before═"
  e2e_keys "$key"
  e2e_wait_for "═$after═"
done
e2e_keys Right  # back on Data

# The title: typed, then edited with Left, Backspace, Home, Delete, Insert and End;
# leaving out any one of those keys gives another title.
e2e_keys n
e2e_wait_for "Enter the title: "
e2e_type abcd
e2e_keys Left BSpace Home DC  # abd, then bd with the cursor at the start
e2e_type 1                    # inserted: 1bd
e2e_keys IC
e2e_type 2  # overwrites: 12d
e2e_keys End
e2e_type Z  # overwrites the last of the 75 columns
e2e_keys Enter
title="12d$(printf '%71s' '')Z"
e2e_poll e2e_screen_has_line "^$title\$" || e2e_fail "the edited title is not \"$title\""

e2e_keys q
e2e_wait_for "Exit ZEM-GUX? (Y/N) "
e2e_type yes
e2e_keys Enter
e2e_wait_gux_end
[[ $E2E_STATUS == 0 ]] || e2e_fail "the program ended with status $E2E_STATUS after the exit prompt"
e2e_expect_shell_back
e2e_expect_terminal_restored "after the exit prompt"

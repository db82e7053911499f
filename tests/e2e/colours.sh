#!/usr/bin/env bash
# The program's colours on a terminal of 16 colours and on one of 8 (bright foregrounds
# in bold, bright backgrounds as their base colour): the main screen, the prompt area
# and the error screen's blinking prompt.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

e2e_start_shell

# terminal type the program is given | the colours it has
terminals=("tmux-256color|16" "screen|8")
# row | text | fg (16 + c blinks) | bg
main_screen=(
  "1| VELOMAR version 4.0|0|7"
  "1|F1-Help|0|7"
  "4|┌|2|0"
  "4|Page :|15|0"
  "4|INPUT|15|0"
  "6|ROAD CHARACTERISTICS|15|0"
  "21| Data |0|7"
  "21|Input|10|0"
  "21|nput|2|0"
  "23|╚|2|0"
  "23| Display the Input Data |0|7"
)
expect_all() {
  local entry row text fg bg
  for entry in "$@"; do
    IFS='|' read -r row text fg bg <<<"$entry"
    e2e_expect_colours "$row" "$text" "$fg" "$bg"
  done
}

for terminal in "${terminals[@]}"; do
  E2E_GUX_ENV="TERM=${terminal%%|*}"
  E2E_COLOURS=${terminal##*|}
  e2e_shell clear
  e2e_start_gux_at_main_screen
  expect_all "${main_screen[@]}"

  e2e_keys l
  e2e_wait_for "Data file to be loaded (<Enter> to menu): "
  expect_all "21|Data file to be loaded|14|0"
  e2e_type nothing-here
  e2e_keys Enter
  e2e_wait_for "  Error --> File not found.   Error number    53"
  expect_all "21|Error -->|15|0" "22| Press <Enter> to continue |30|0"
  e2e_keys Enter
  e2e_wait_for " Load Input Data from Disk "

  e2e_keys q
  e2e_wait_for "Exit ZEM-GUX? (Y/N) "
  e2e_type y
  e2e_keys Enter
  e2e_wait_gux_end
  [[ $E2E_STATUS == 0 ]] || e2e_fail "$E2E_GUX_ENV: the program ended with status $E2E_STATUS"
done

#!/usr/bin/env bash
# The two-variable sensitivity matrix in a real terminal: load a vehicle, T and 4, the
# roughness from 2 to 16 over the columns and the uphill grade from 0 to 7 over the rows,
# the matrix of the total cost, the comparison cell moved and the switch turned on, the
# matrix saved with S; gux-calc writes the same bytes for the same choices. Esc brings
# back the tables menu.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
source "$(dirname "$0")/lib/sensitivity_road.bash"

e2e_write_sensitivity_road
e2e_start_shell
e2e_start_gux_at_main_screen
e2e_load_data_file road

e2e_keys t
e2e_answer "4) Two Variables Sensitivity Matrix" 4
e2e_wait_for " List of Variables "
e2e_answer "Enter FIRST variable number:" 1
e2e_answer "Enter minimum value:" 2
e2e_answer "Enter maximum value:" 16
e2e_wait_for " List of Variables "
e2e_answer "Enter SECOND variable number:" 2
e2e_answer "Enter minimum value:" 0
e2e_answer "Enter maximum value:" 7

# The matrix of R(13) with the columns 2 to 16 and the rows 0 to 7.
e2e_wait_for "Matrix 12: "
e2e_wait_for " Predicted Values "
e2e_screen_has_line '^ +2\.0 +4\.0 +6\.0 +8\.0 +10\.0 +12\.0 +14\.0 +16\.0$' ||
  e2e_fail "the column values are not shown"
e2e_screen_has_line '^   7\.0 \|' || e2e_fail "the last row value is not shown"

# The comparison cell one row down and one column right, then the switch on: the cell
# in row 1.0, column 4.0 is the base and shows 0.00.
e2e_keys Down Right c
e2e_wait_for "Comparison in Percentage with Cell (   1.0 ,     4.0 )"
e2e_wait_for "Up, Down, Left, and Right arrows - Change comparison cell"
e2e_screen_has_line '^   1\.0 \| +-?[0-9.]+ +0\.00 ' || e2e_fail "the comparison cell does not show 0.00"

e2e_keys s
e2e_answer "Matrix to be saved (delimited ASCII format):" grid.csv
e2e_wait_for "Up, Down, Left, and Right arrows - Change comparison cell"
e2e_poll test -s "$E2E_CWD/grid.csv" || e2e_fail "grid.csv was not written"

e2e_keys Escape
e2e_wait_for "4) Two Variables Sensitivity Matrix"
e2e_answer "Enter your selection:" 0
e2e_poll e2e_main_screen_shown || e2e_fail "the tables menu did not return to the main menu"

e2e_quit_gux

calc="$(dirname "$E2E_BIN")/gux-calc"
(cd "$E2E_CWD" && "$calc" matrix road.GUX --columns 1:2:16 --rows 2:0:7 --compare 2,2 \
  --layout delimited) >"$E2E_DIR/calc.csv" || e2e_fail "gux-calc matrix failed"
cmp -s "$E2E_CWD/grid.csv" "$E2E_DIR/calc.csv" ||
  e2e_fail "gux-calc matrix --layout delimited differs from what S saved"
grep -q -F '" "," ","Comparison in Percentage with Cell ( 1 ,  4 )"' "$E2E_CWD/grid.csv" ||
  e2e_fail "grid.csv has no comparison caption"

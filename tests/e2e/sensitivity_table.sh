#!/usr/bin/env bash
# The one-variable sensitivity table in a real terminal: load a vehicle, T and 2, the
# roughness from 2 to 10 in steps of 2 against 4 (a zero interval refused first), the
# table on the screen, then the same table saved as a delimited file, which gux-calc
# writes byte for byte too.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
source "$(dirname "$0")/lib/sensitivity_road.bash"

e2e_write_sensitivity_road
e2e_start_shell
e2e_start_gux_at_main_screen
e2e_load_data_file road

# T, 2: the List of Variables, then the range dialog for list number 1, the roughness.
e2e_keys t
e2e_wait_for "2) One Variable Sensitivity Table"
e2e_type 2
e2e_keys Enter
e2e_wait_for " List of Variables "
e2e_wait_for "Enter variable number:"
e2e_type 1
e2e_keys Enter
e2e_wait_for "Enter minimum value:"
e2e_type 2
e2e_keys Enter
e2e_wait_for "Enter maximum value:"
e2e_type 10
e2e_keys Enter
e2e_wait_for "Enter interval:"
e2e_type 0
e2e_keys Enter
e2e_wait_for "The interval must not be 0."
e2e_screen | grep -q -E '^Enter interval: *$' || e2e_fail "the interval is not asked again"
e2e_type 2
e2e_keys Enter
e2e_wait_for "Enter comparison value:"
e2e_type 4
e2e_keys Enter

# On the screen: five rows from 2 to 10, the row at the comparison value with a change of
# 0. The heading and four rows fill the screen to row 22: the continue prompt, then the
# column headings again over the last row.
e2e_wait_for "Enter your selection:"
e2e_type 1
e2e_keys Enter
e2e_wait_for_pause "   8.00|"
for x in "   2.00|" "   4.00|" "   6.00|" "   8.00|"; do
  e2e_screen | grep -q -F -- "$x" || e2e_fail "no row for x = $x"
done
! e2e_screen_has "  10.00|" || e2e_fail "the row for x = 10 was shown below row 22"
e2e_screen | grep -E '^   4\.00\|' | grep -q -E ' +0$' || e2e_fail "the comparison row does not show 0"
e2e_keys Enter
e2e_wait_for_pause "  10.00|"
e2e_screen | head -1 | grep -q -F "VARIABLE FUEL LUBR" ||
  e2e_fail "the column headings are not written again at the top"
e2e_keys Enter

# Then the same table as a delimited file.
e2e_wait_for " Destination "
e2e_type 4
e2e_keys Enter
e2e_wait_for "Table to be saved (delimited ASCII format):"
e2e_type road.csv
e2e_keys Enter
e2e_wait_for " Destination "
e2e_poll test -s "$E2E_CWD/road.csv" || e2e_fail "road.csv was not written"
e2e_type 0
e2e_keys Enter
e2e_wait_for "2) One Variable Sensitivity Table"
e2e_type 0
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the tables menu did not return to the main menu"

grep -q -F '"Sensitivity Table"' "$E2E_CWD/road.csv" || e2e_fail "road.csv has no table name"
[[ $(grep -c -E '^(2|4|6|8|10),"","  \|",' "$E2E_CWD/road.csv") == 5 ]] ||
  e2e_fail "road.csv does not hold the five rows"
grep -q -E '^4,"","  \|",.*,0'$'\r''$' "$E2E_CWD/road.csv" ||
  e2e_fail "the comparison row of road.csv has no change of 0"

e2e_quit_gux

# gux-calc writes the same bytes for the same table.
calc="$(dirname "$E2E_BIN")/gux-calc"
(cd "$E2E_CWD" && "$calc" sensitivity road.GUX --variable 1 --min 2 --max 10 --interval 2 \
  --compare 4 --layout delimited) >"$E2E_DIR/calc.csv" || e2e_fail "gux-calc sensitivity failed"
cmp -s "$E2E_CWD/road.csv" "$E2E_DIR/calc.csv" ||
  e2e_fail "gux-calc sensitivity --layout delimited differs from destination 4"

#!/usr/bin/env bash
# The vehicle fleet table in a real terminal: load a saved road, T then 5, fill two rows of
# the list with vehicles saved as car.GUX and truck.GUX (typed without extension) and their
# traffic, save the table as a delimited file, which holds the bytes gux-calc fleet writes,
# then as a text file, headed by the title the first pass left, and come back to the main
# screen with the last vehicle's title.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
FIXTURES="$(realpath "$(dirname "$0")/../layouts/fixtures")"
CALC="$(dirname "$E2E_BIN")/gux-calc"
cp "$FIXTURES/road.GUX" "$E2E_CWD/road.GUX"
cp "$FIXTURES/road.GUX" "$E2E_CWD/car.GUX"
cp "$FIXTURES/truck.GUX" "$E2E_CWD/truck.GUX"

fleet_menu_shown() { e2e_screen_has "2) Compute the Vehicle Fleet Table" && e2e_screen_has "Enter your selection:"; }
destination_menu_again() {
  e2e_screen_has "Destination" && e2e_screen_has "Enter your selection:" &&
    ! e2e_screen_has "Table to be saved"
}
# A list row as the fleet screen shows it: its number, the file name and the ADT text.
row_shows() { e2e_screen_has_line "^ +$1 +$2 +$3 *\$"; }

e2e_start_shell
e2e_start_gux_at_main_screen
e2e_load_data_file road

e2e_keys t
e2e_wait_for "5) Vehicle Fleet Operating Costs Table"
e2e_type 5
e2e_keys Enter
e2e_poll fleet_menu_shown || e2e_fail "the fleet menu was not shown"
e2e_type 1
e2e_keys Enter
e2e_wait_for "Press        To"

# Row 1: car, Tab, 1200, Enter (to row 2's ADT); Tab to row 2's name: truck, Tab, 300, Enter.
e2e_type car
e2e_keys Tab
e2e_wait_for "car.gux"
e2e_type 1200
e2e_keys Enter
e2e_keys Tab
e2e_type truck
e2e_keys Tab
e2e_wait_for "truck.gux"
e2e_type 300
e2e_keys Enter
e2e_poll row_shows 2 truck.gux 300 || e2e_fail "row 2 does not show truck.gux and 300"
e2e_keys Escape
e2e_poll fleet_menu_shown || e2e_fail "Esc did not return to the fleet menu"
e2e_poll row_shows 1 car.gux 1200 || e2e_fail "row 1 does not show car.gux and 1200"
e2e_screen_has "Error: File" && e2e_fail "a vehicle file was not found"

# Compute: the text file, then the delimited file.
save_table() {
  local code=$1 prompt=$2 name=$3
  e2e_wait_for "4) Save the table (delimited ASCII format)"
  e2e_type "$code"
  e2e_keys Enter
  e2e_wait_for "$prompt"
  e2e_type "$name"
  e2e_keys Enter
  e2e_poll destination_menu_again || e2e_fail "the destination menu did not come back after $name"
}
e2e_type 2
e2e_keys Enter
save_table 4 "Table to be saved (delimited ASCII format):" fleet.csv
save_table 3 "Table to be saved (ASCII text file):" fleet.txt

(cd "$E2E_CWD" && "$CALC" fleet road.GUX car=1200 truck=300 --layout delimited) >"$E2E_DIR/calc.csv"
cmp "$E2E_CWD/fleet.csv" "$E2E_DIR/calc.csv" >&2 ||
  e2e_fail "fleet.csv differs from gux-calc fleet --layout delimited"
grep -q -F "    1    car.gux" "$E2E_CWD/fleet.txt" || e2e_fail "fleet.txt does not list car.gux"
grep -q -F "    2    truck.gux" "$E2E_CWD/fleet.txt" || e2e_fail "fleet.txt does not list truck.gux"
grep -q -E "^ TOTAL   +[0-9]" "$E2E_CWD/fleet.txt" || e2e_fail "fleet.txt has no TOTAL row of costs"
# The second pass is headed by the report title the first one left: the last vehicle's.
[[ $(sed -n 3p "$E2E_CWD/fleet.txt") == $'Test truck\r' ]] ||
  e2e_fail "the second pass is not headed by the last vehicle's title"
(cd "$E2E_CWD" && "$CALC" fleet road.GUX car=1200 truck=300) >"$E2E_DIR/calc.txt"
cmp <(sed 3d "$E2E_CWD/fleet.txt") <(sed 3d "$E2E_DIR/calc.txt") >&2 ||
  e2e_fail "fleet.txt differs from gux-calc fleet beyond its title"

# 0 ends the table, 0 the fleet menu, 0 the tables menu; the title is the last vehicle's.
e2e_type 0
e2e_keys Enter
e2e_poll fleet_menu_shown || e2e_fail "the table did not return to the fleet menu"
e2e_type 0
e2e_keys Enter
e2e_wait_for "6) Vehicle Operating Costs Coefficients"
e2e_type 0
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the tables menu did not return to the main menu"
e2e_wait_for "Test truck"

e2e_quit_gux

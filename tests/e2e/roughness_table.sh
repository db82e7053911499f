#!/usr/bin/env bash
# The roughness sensitivity table in a real terminal: load a saved road, T then 1, shown
# on the screen with its four pauses, then saved as a text file with the bytes of the
# layout's fixture, as a delimited file as gux-calc writes it, then printed to the spool
# file.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
FIXTURES="$(realpath "$(dirname "$0")/../layouts/fixtures")"
cp "$FIXTURES/road.GUX" "$E2E_CWD/road.GUX"

# The destination menu drawn again after a pass, without the file prompt of the last one.
destination_menu_again() {
  e2e_screen_has "Destination" && e2e_screen_has "Enter your selection:" &&
    ! e2e_screen_has "Table to be saved"
}

e2e_start_shell
e2e_start_gux_at_main_screen
e2e_load_data_file road

e2e_keys t
e2e_wait_for "1) Roughness Sensitivity Table"
e2e_type 1
e2e_keys Enter
e2e_wait_for "1) Display the table"
e2e_type 1
e2e_keys Enter

# Pause 1: the heading down to the vehicle class; then each block of 14 rows.
e2e_wait_for_pause "Passenger car, medium"
e2e_screen_has "__ Roughness Sensitivity ___" || e2e_fail "no table name line before pause 1"
e2e_keys Enter
e2e_wait_for_pause "   0 15|"
e2e_screen_has "CURV IRI FUEL LUBR" || e2e_fail "no column heads above the first block"
e2e_keys Enter
e2e_wait_for_pause " 150 15|"
e2e_keys Enter
e2e_wait_for_pause " 300 15|"
e2e_keys Enter

# Then the destination menu again: save the text layout.
e2e_wait_for "4) Save the table (delimited ASCII format)"
e2e_type 3
e2e_keys Enter
e2e_wait_for "Table to be saved (ASCII text file):"
e2e_type rough.txt
e2e_keys Enter
e2e_poll destination_menu_again || e2e_fail "the destination menu did not come back after saving"
cmp "$E2E_CWD/rough.txt" "$FIXTURES/roughness_text.txt" >&2 ||
  e2e_fail "rough.txt differs from the text layout's fixture"

# Saved as a delimited file: the bytes gux-calc roughness --layout delimited writes.
e2e_type 4
e2e_keys Enter
e2e_wait_for "Table to be saved (delimited ASCII format):"
e2e_type rough.csv
e2e_keys Enter
e2e_poll destination_menu_again || e2e_fail "the destination menu did not come back after saving"
(cd "$E2E_CWD" && "$(dirname "$E2E_BIN")/gux-calc" roughness --layout delimited road.GUX) \
  >"$E2E_DIR/rough.csv" || e2e_fail "gux-calc roughness failed"
cmp "$E2E_CWD/rough.csv" "$E2E_DIR/rough.csv" >&2 ||
  e2e_fail "rough.csv differs from gux-calc roughness --layout delimited"

# Printed: the spool file holds the printer layout's fixture and the table's form feed.
e2e_type 2
e2e_keys Enter
e2e_poll test -s "$E2E_CWD/GUX.PRN" || e2e_fail "the table was not printed"
e2e_poll destination_menu_again || e2e_fail "the destination menu did not come back after printing"
{
  cat "$FIXTURES/roughness_printer.txt"
  printf '\f\r\n'
} >"$E2E_DIR/printed"
cmp "$E2E_CWD/GUX.PRN" "$E2E_DIR/printed" >&2 ||
  e2e_fail "the printed table differs from the printer layout's fixture and its form feed"

# 0 ends the table, 0 the tables menu; the data set is as loaded.
e2e_type 0
e2e_keys Enter
e2e_wait_for "6) Vehicle Operating Costs Coefficients"
e2e_type 0
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the tables menu did not return to the main menu"
e2e_screen_has "Page :  1" || e2e_fail "the main screen does not show page 1"

e2e_quit_gux

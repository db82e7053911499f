#!/usr/bin/env bash
# The cost coefficients table in a real terminal: load a saved road, T then 6, shown on
# the screen with its four pauses, saved as a text file and as a delimited file (the
# bytes gux-calc coefficients writes), and printed: the spool file holds the printer
# layout's fixture and the form feed.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
FIXTURES="$(realpath "$(dirname "$0")/../layouts/fixtures")"
CALC="$(dirname "$E2E_BIN")/gux-calc"
cp "$FIXTURES/road.GUX" "$E2E_CWD/road.GUX"

destination_menu_again() {
  e2e_screen_has "Destination" && e2e_screen_has "Enter your selection:" &&
    ! e2e_screen_has "Table to be saved" && ! e2e_screen_has "Working..."
}
# Chooses destination `code`, with `name` for a file, and waits for the menu to come back.
send_to() {
  e2e_wait_for "4) Save the table (delimited ASCII format)"
  e2e_type "$1"
  e2e_keys Enter
  if [[ -n ${2:-} ]]; then
    e2e_wait_for "Table to be saved"
    e2e_type "$2"
    e2e_keys Enter
  fi
  e2e_poll destination_menu_again || e2e_fail "the destination menu did not come back after $1"
}

e2e_start_shell
e2e_start_gux_at_main_screen
e2e_load_data_file road

e2e_keys t
e2e_wait_for "6) Vehicle Operating Costs Coefficients"
e2e_type 6
e2e_keys Enter
e2e_wait_for "1) Display the table"
e2e_type 1
e2e_keys Enter

# Pause 1 after the vehicle class, pause 2 when the rows reach row 22 (IRI 17), pause 3
# after the 19 rows, under the column heads again, pause 4 after the fits.
e2e_wait_for_pause "Passenger car, medium"
e2e_screen_has "__ Vehicle Operatings Cost Coefficients ___" || e2e_fail "no table name line"
! e2e_screen_has "IRI FUEL" || e2e_fail "the column heads were shown before the first pause"
e2e_keys Enter
e2e_wait_for_pause " 17|"
e2e_screen_has "Cost Breakdown by Percentage" || e2e_fail "no caption above the rows"
e2e_screen_has "IRI FUEL LUBR TIRE" || e2e_fail "no column heads above the rows"
! e2e_screen_has " 18|" || e2e_fail "a row was shown below row 22"
e2e_keys Enter
e2e_wait_for_pause " 20|"
e2e_screen | head -1 | grep -q -F "IRI FUEL LUBR TIRE" ||
  e2e_fail "the column heads are not written again at the top"
! e2e_screen_has "Equation:" || e2e_fail "the fits were shown before the third pause"
e2e_keys Enter
e2e_wait_for_pause "Equation:  GUX = EXP(a + b*IRI)"
e2e_screen_has "Equation:  GUX = a + b*IRI + c*IRI^2" || e2e_fail "no quadratic block"
e2e_screen_has "    Srd Err =" || e2e_fail "no standard error line"
e2e_keys Enter

send_to 3 coef.txt
send_to 4 coef.csv
send_to 2
e2e_type 0
e2e_keys Enter
e2e_wait_for "6) Vehicle Operating Costs Coefficients"
e2e_type 0
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the tables menu did not return to the main menu"

e2e_quit_gux

(cd "$E2E_CWD" && "$CALC" coefficients road.GUX >"$E2E_DIR/coef.txt") ||
  e2e_fail "gux-calc coefficients failed"
(cd "$E2E_CWD" && "$CALC" coefficients --layout delimited road.GUX >"$E2E_DIR/coef.csv") ||
  e2e_fail "gux-calc coefficients --layout delimited failed"
cmp "$E2E_CWD/coef.txt" "$E2E_DIR/coef.txt" >&2 ||
  e2e_fail "coef.txt differs from what gux-calc coefficients writes"
cmp "$E2E_CWD/coef.csv" "$E2E_DIR/coef.csv" >&2 ||
  e2e_fail "coef.csv differs from what gux-calc coefficients --layout delimited writes"
{
  cat "$FIXTURES/coefficients_printer.txt"
  printf '\f\r\n'
} >"$E2E_DIR/printed"
cmp "$E2E_CWD/GUX.PRN" "$E2E_DIR/printed" >&2 ||
  e2e_fail "the printed table differs from the printer layout's fixture and its form feed"

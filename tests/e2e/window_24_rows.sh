#!/usr/bin/env bash
# A whole job in an 80 x 24 window: the input pages, Compute, Save, the roughness table on
# the screen and the List of Variables with its prompts. Every screen read is whole: the
# window shows rows 1 to 24 of the 25-row screen, or rows 2 to 25 while the cursor is on
# row 25.
set -euo pipefail
E2E_ROWS=24
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

# Window row `row` (from 1).
window_row() { e2e_screen | sed -n "${1}p"; }
# Expects window row `row` to match the regular expression `pattern`.
expect_row() {
  [[ $(window_row "$1") =~ $2 ]] || e2e_fail "window row $1 is \"$(window_row "$1")\", not /$2/"
}
# The main screen whole, from the header bar on row 1 to the menu box's bottom on row 23.
expect_main_screen() {
  expect_row 1 '^ VELOMAR version 4\.0 +F1-Help$'
  expect_row 4 '^┌───│   Page :  [1-9]   │'
  expect_row 19 '^└─+┘$'
  expect_row 20 '^╔═+╗$'
  expect_row 21 '^║   Data        Input       Save'
  expect_row 23 '^╚═+ .+ ═+╝$'
}
value_on_row() {
  window_row "$1" | e2e_page_value
}

e2e_start_shell
e2e_start_gux_at_main_screen
e2e_wait_for " Display the Input Data "
! e2e_screen_has "GUX needs a window" || e2e_fail "the 24-row window was refused"
expect_main_screen

# The input pages: vehicle class 5 with its defaults, the road, utilisation and prices.
e2e_keys 2
e2e_wait_for "Page :  2"
e2e_keys i
e2e_answer "Enter the number of the vehicle you wish to select: " 5
e2e_answer "Continue with this procedure? (Y/N) " y
e2e_wait_for "Page :  2"
expect_main_screen
e2e_keys 1
e2e_wait_for "Page :  1"
e2e_keys i
e2e_answer_items 1 3 2 2 50 100 "" 500 0
e2e_poll e2e_main_screen_shown || e2e_fail "the Input command did not return to the main menu"
e2e_keys 5
e2e_wait_for "Page :  5"
e2e_keys i
e2e_answer_items 80000 2000 "" 10 0 100000 40
e2e_keys 6
e2e_wait_for "Page :  6"
e2e_keys i
e2e_answer_items 100000 1 3 300 5 1 4 0.5 10 0.05
e2e_poll e2e_main_screen_shown || e2e_fail "the Input command did not return to the main menu"
expect_main_screen

# Compute: the total cost on result page 2.
e2e_keys g
e2e_wait_for " RESULTS  "
e2e_keys 2
e2e_wait_for "Page :  2"
expect_main_screen
total=$(value_on_row 6)
[[ $total =~ ^[0-9]+\.[0-9][0-9]$ && $total != 0.00 ]] || e2e_fail "no total cost ($total)"

# Save.
e2e_keys s
e2e_answer "Data file to be saved (<Enter> to menu): " road
e2e_poll e2e_main_screen_shown || e2e_fail "the Save command did not return"
e2e_poll test -f "$E2E_CWD/road.GUX" || e2e_fail "road.GUX was not written"
expect_main_screen

# The roughness table on the screen: each pause whole, from its first line to the prompt.
e2e_keys t
e2e_wait_for "1) Roughness Sensitivity Table"
e2e_type 1
e2e_keys Enter
e2e_wait_for "1) Display the table"
e2e_type 1
e2e_keys Enter
e2e_wait_for_pause "Bus"
expect_row 1 '^ +VELOMAR version 4\.0$'
expect_row 5 '^__ Roughness Sensitivity _+$'
expect_row 23 '^ +Press <Enter> to continue$'
e2e_keys Enter
e2e_wait_for_pause "   0 15|"
expect_row 1 '^ +Cost Breakdown by Percentage and Total GUX per 1000 vehicle-km$'
expect_row 3 '^CURV IRI FUEL LUBR'
expect_row 7 '^   0  2\|'
expect_row 20 '^   0 15\|'
expect_row 23 '^ +Press <Enter> to continue$'
# The later blocks: 14 rows from row 2.
for curvature in " 150" " 300"; do
  e2e_keys Enter
  e2e_wait_for_pause "$curvature 15|"
  expect_row 2 "^$curvature  2\\|"
  expect_row 15 "^$curvature 15\\|"
  expect_row 23 '^ +Press <Enter> to continue$'
done
e2e_keys Enter
e2e_wait_for "Enter your selection:"
e2e_type 0
e2e_keys Enter

# The List of Variables: the list from its caption on row 1 to the prompt on row 24; a
# wrong answer is answered on row 25, and the window then shows rows 2 to 25.
e2e_wait_for "2) One Variable Sensitivity Table"
e2e_type 2
e2e_keys Enter
e2e_wait_for "Enter variable number:"
expect_row 1 '^──│ List of Variables │─+$'
expect_row 2 '^ 1    Roughness \(IRI, m/km\) +23 '
expect_row 23 '^ 22   Tread wear constant +44 '
expect_row 24 '^Enter variable number: *$'
e2e_type x
e2e_keys Enter
e2e_wait_for "Redo from start"
# The screen scrolled up one row: its rows 2 to 25 are in view.
expect_row 1 '^ 2    Uphill grade \(%\) +24 '
expect_row 21 '^ 22   Tread wear constant +44 '
expect_row 22 '^Enter variable number: x$'
expect_row 23 '^Redo from start$'
expect_row 24 '^Enter variable number: *$'
e2e_type 1
e2e_keys Enter
e2e_wait_for "Enter minimum value:"
expect_row 2 '^For:  Roughness \(IRI, m/km\)$'

#!/usr/bin/env bash
# The README's quick start, key for key: a medium car on the examples' paved road gives the
# quantities and total cost the README quotes, and the file it saves holds the inputs of
# examples/car.GUX.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
example="$(dirname "$0")/../../examples/car.GUX"

e2e_start_shell
e2e_start_gux_at_main_screen

# 2: class 2, its defaults collected.
e2e_keys 2
e2e_wait_for "Page :  2"
e2e_keys i
e2e_answer "Enter the number of the vehicle you wish to select: " 2
e2e_answer "Continue with this procedure? (Y/N) " Y
e2e_wait_for "Page :  2"
# 3: the road, the superelevation left to the curvature.
e2e_keys 1
e2e_wait_for "Page :  1"
e2e_keys i
e2e_answer_items 1 4 3 3 50 80 "" 300 0
e2e_poll e2e_main_screen_shown || e2e_fail "the Input command did not return to the main menu"
[[ $(e2e_value_on_row 14) == 0.01 ]] || e2e_fail "the superelevation shown is not 0.01"
# 4: the load, by Modify.
e2e_keys 3
e2e_wait_for "Page :  3"
e2e_keys m
e2e_answer "Enter the number of the item you wish to modify: " 2
e2e_answer_items 150
e2e_poll e2e_main_screen_shown || e2e_fail "the Modify command did not return to the main menu"
# 5 and 6: the use and the prices.
e2e_keys 5
e2e_wait_for "Page :  5"
e2e_keys i
e2e_answer_items 20000 550 "" 10 1 100000 2
e2e_keys 6
e2e_wait_for "Page :  6"
e2e_keys i
e2e_answer_items 16000 .62 4 70 0 2.5 6 0 8 0
e2e_poll e2e_main_screen_shown || e2e_fail "the Input command did not return to the main menu"
# 7: the figures the README quotes.
e2e_keys g
e2e_wait_for " RESULTS  "
[[ $(e2e_value_on_row 7) == 66.20 ]] || e2e_fail "fuel $(e2e_value_on_row 7), the README says 66.20"
[[ $(e2e_value_on_row 17) == 87.81 ]] || e2e_fail "speed $(e2e_value_on_row 17), the README says 87.81"
e2e_keys 2
e2e_wait_for "Page :  2"
[[ $(e2e_value_on_row 6) == 237.83 ]] || e2e_fail "total $(e2e_value_on_row 6), the README says 237.83"
# 8: a title and the file.
e2e_keys n
e2e_answer "Enter the title: " "My first car"
e2e_poll e2e_main_screen_shown || e2e_fail "the Name command did not return"
e2e_keys s
e2e_answer "Data file to be saved (<Enter> to menu): " mycar
e2e_poll e2e_main_screen_shown || e2e_fail "the Save command did not return"
e2e_poll test -f "$E2E_CWD/mycar.GUX" || e2e_fail "mycar.GUX was not written"
cmp -s <(tail -n +2 "$E2E_CWD/mycar.GUX") <(tail -n +2 "$example") ||
  e2e_fail "mycar.GUX does not hold the inputs of examples/car.GUX"
# 10: leave.
e2e_quit_gux

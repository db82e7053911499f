#!/usr/bin/env bash
# A whole job from the keyboard in a real terminal: choose vehicle class 5 and accept its
# defaults, fill the road, utilisation and price pages, compute, read the total cost, save,
# clear, load the file back and compute again to the same total.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

e2e_start_shell
e2e_start_gux_at_main_screen

# Page 2: vehicle class 5, defaults accepted.
e2e_keys 2
e2e_wait_for "Page :  2"
e2e_keys i
e2e_wait_for "Enter the number of the vehicle you wish to select: "
e2e_type 5
e2e_keys Enter
e2e_wait_for "Continue with this procedure? (Y/N) "
e2e_type y
e2e_keys Enter
e2e_wait_for "Page :  2"
[[ $(e2e_value_on_row 6) == 5 ]] || e2e_fail "page 2 does not show the chosen class 5"

# Page 1: paved, IRI 3, grades 2 % up and down, half uphill, 100 degrees/km, the derived
# superelevation kept, 500 m, no desired-speed reduction.
e2e_keys 1
e2e_wait_for "Page :  1"
e2e_keys i
e2e_answer_items 1 3 2 2 50 100 "" 500 0
e2e_poll e2e_main_screen_shown || e2e_fail "the Input command did not return to the main menu"
[[ $(e2e_value_on_row 14) == 0.01 ]] || e2e_fail "superelevation not derived from the curvature"

# Page 5: utilisation; page 6: prices.
e2e_keys 5
e2e_wait_for "Page :  5"
e2e_keys i
e2e_answer_items 80000 2000 "" 10 0 100000 40
e2e_keys 6
e2e_wait_for "Page :  6"
e2e_keys i
e2e_answer_items 100000 1 3 300 5 1 4 0.5 10 0.05
e2e_poll e2e_main_screen_shown || e2e_fail "the Input command did not return to the main menu"

# Compute and read the total cost, R(13), on result page 2.
e2e_keys g
e2e_wait_for " RESULTS  "
e2e_keys 2
e2e_wait_for "Page :  2"
total=$(e2e_value_on_row 6)
[[ $total =~ ^[0-9]+\.[0-9][0-9]$ && $total != 0.00 ]] || e2e_fail "no total cost on result page 2 ($total)"

# Save as road (road.GUX), back to the input pages, clear everything.
e2e_keys s
e2e_wait_for "Data file to be saved (<Enter> to menu): "
e2e_type road
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the Save command did not return"
e2e_poll test -f "$E2E_CWD/road.GUX" || e2e_fail "road.GUX was not written"
[[ $(wc -l <"$E2E_CWD/road.GUX") == 109 ]] || e2e_fail "road.GUX does not hold 109 lines"
e2e_keys d
e2e_wait_for "   INPUT   "
e2e_keys c
e2e_wait_for "Are you sure? (Y/N) "
e2e_type y
e2e_keys Enter
e2e_keys 6
e2e_wait_for "Page :  6"
[[ $(e2e_value_on_row 8) == 0.00 ]] || e2e_fail "Clear left the new vehicle price in place"

# Load it back and compute again: the same total.
e2e_load_data_file road
[[ $(e2e_value_on_row 8) == 100000.00 ]] || e2e_fail "Load did not bring back the new vehicle price"
e2e_keys g
e2e_wait_for " RESULTS  "
e2e_wait_for "Page :  2"
[[ $(e2e_value_on_row 6) == "$total" ]] || e2e_fail "total after load $(e2e_value_on_row 6), before $total"

e2e_quit_gux

#!/usr/bin/env bash
# The reports in a real terminal: load a saved road, R then 2, save the results report to
# a file, then 3 for both reports to another; each file holds the bytes gux-calc report
# writes for the same data file.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
CALC="$(dirname "$E2E_BIN")/gux-calc"
cp "$(dirname "$0")/../layouts/fixtures/road.GUX" "$E2E_CWD/road.GUX"

# The reports menu drawn again after a report, the destination prompts gone.
reports_menu_again() {
  e2e_screen_has "1) Input Data Report" && ! e2e_screen_has "Report to be saved"
}

# Saves report `selection` to `name` from the reports menu, and waits for the menu again.
save_report() {
  e2e_wait_for "6) Input Data and Results Print-out"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "2) Save the report (ASCII text file)"
  e2e_type 2
  e2e_keys Enter
  e2e_wait_for "Report to be saved (ASCII text file):"
  e2e_type "$2"
  e2e_keys Enter
  e2e_poll reports_menu_again || e2e_fail "the reports menu did not come back after saving $2"
}

e2e_start_shell
e2e_start_gux_at_main_screen
e2e_load_data_file road

e2e_keys r
save_report 2 results.txt
save_report 3 both.txt
e2e_type 0
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the reports menu did not return to the main menu"

(cd "$E2E_CWD" && "$CALC" report results road.GUX >"$E2E_DIR/results.expected") ||
  e2e_fail "gux-calc report results failed"
(cd "$E2E_CWD" && "$CALC" report both road.GUX >"$E2E_DIR/both.expected") ||
  e2e_fail "gux-calc report both failed"
grep -q "__ Results Report __" "$E2E_DIR/results.expected" || e2e_fail "no results report bar"
cmp "$E2E_CWD/results.txt" "$E2E_DIR/results.expected" >&2 ||
  e2e_fail "results.txt differs from what gux-calc report results writes"
cmp "$E2E_CWD/both.txt" "$E2E_DIR/both.expected" >&2 ||
  e2e_fail "both.txt differs from what gux-calc report both writes"

e2e_quit_gux

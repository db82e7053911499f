#!/usr/bin/env bash
# The print-outs and the sensitivity table's dump in a real terminal, against gux-calc:
# R then 4 saved to a file; R then 6 printed (the spool file GUX.PRN holds the job with
# its margin of 12 and its form feeds); T then 2 with the unlisted destination 99, the
# dump of R(13) to R(15) for roughness 2 to 10, after the same table saved as text.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
FIXTURES="$(realpath "$(dirname "$0")/../layouts/fixtures")"
CALC="$(dirname "$E2E_BIN")/gux-calc"
cp "$FIXTURES/road.GUX" "$E2E_CWD/road.GUX"

reports_menu_again() {
  e2e_screen_has "1) Input Data Report" && ! e2e_screen_has "Report to be saved" &&
    ! e2e_screen_has "Working..."
}
calc() { (cd "$E2E_CWD" && "$CALC" "$@" road.GUX) || e2e_fail "gux-calc $* failed"; }

e2e_start_shell
e2e_start_gux_at_main_screen
e2e_load_data_file road

e2e_keys r
e2e_answer "4) Input Data Print-out" 4
e2e_answer "2) Save the report (ASCII text file)" 2
e2e_answer "Report to be saved (ASCII text file):" inputs.txt
e2e_poll reports_menu_again || e2e_fail "the reports menu did not come back after saving"
e2e_answer "6) Input Data and Results Print-out" 6
e2e_answer "1) Print the report" 1
e2e_poll reports_menu_again || e2e_fail "the reports menu did not come back after printing"
e2e_answer "6) Input Data and Results Print-out" 0
e2e_poll e2e_main_screen_shown || e2e_fail "the reports menu did not return to the main menu"

e2e_keys t
e2e_answer "2) One Variable Sensitivity Table" 2
e2e_wait_for " List of Variables "
e2e_answer "Enter variable number:" 1
e2e_answer "Enter minimum value:" 2
e2e_answer "Enter maximum value:" 10
e2e_answer "Enter interval:" 2
e2e_answer "Enter comparison value:" 4
e2e_answer "4) Save the table (delimited ASCII format)" 3
e2e_answer "Table to be saved (ASCII text file):" sens.txt
e2e_wait_for " Destination "
e2e_poll test -s "$E2E_CWD/sens.txt" || e2e_fail "sens.txt was not written"
e2e_answer "4) Save the table (delimited ASCII format)" 99
e2e_answer "Table to be saved (delimited ASCII format):" dump.txt
e2e_answer "Lower value" 13
e2e_answer "Upper value" 15
e2e_wait_for " Destination "
e2e_poll test -s "$E2E_CWD/dump.txt" || e2e_fail "dump.txt was not written"
e2e_answer "4) Save the table (delimited ASCII format)" 0
e2e_answer "2) One Variable Sensitivity Table" 0
e2e_poll e2e_main_screen_shown || e2e_fail "the tables menu did not return to the main menu"

e2e_quit_gux

calc report input-printout >"$E2E_DIR/inputs.txt"
cmp "$E2E_CWD/inputs.txt" "$E2E_DIR/inputs.txt" >&2 ||
  e2e_fail "inputs.txt differs from gux-calc report input-printout"
calc report both-printout --printer >"$E2E_DIR/printed"
# 91 input lines and 71 result lines of three characters or more: two pages each, a form
# feed after every page.
[[ $(grep -c $'\f' "$E2E_DIR/printed") == 4 ]] || e2e_fail "the print-outs do not hold four form feeds"
cmp "$E2E_CWD/GUX.PRN" "$E2E_DIR/printed" >&2 ||
  e2e_fail "GUX.PRN differs from gux-calc report both-printout --printer"
calc sensitivity --variable 1 --min 2 --max 10 --interval 2 --compare 4 >"$E2E_DIR/sens.txt"
cmp "$E2E_CWD/sens.txt" "$E2E_DIR/sens.txt" >&2 ||
  e2e_fail "sens.txt differs from gux-calc sensitivity"
calc sensitivity --variable 1 --min 2 --max 10 --interval 2 --compare 4 --layout dump \
  --results 13:15 >"$E2E_DIR/dump.txt"
cmp "$E2E_CWD/dump.txt" "$E2E_DIR/dump.txt" >&2 ||
  e2e_fail "dump.txt differs from gux-calc sensitivity --layout dump"

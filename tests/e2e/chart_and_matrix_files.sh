#!/usr/bin/env bash
# The chart and matrix files in a real terminal, each against what gux-calc writes for the
# same choices: the chart of the total cost over roughness 2 to 12 with the comparison
# switch on, saved with S and printed with P; the matrix of roughness 2 to 16 by uphill
# grade 0 to 7 saved with T (the name gets .DAT) and H, and printed with P. Printed jobs
# go to the spool file GUX.PRN, one after the other.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
FIXTURES="$(realpath "$(dirname "$0")/../layouts/fixtures")"
CALC="$(dirname "$E2E_BIN")/gux-calc"
cp "$FIXTURES/road.GUX" "$E2E_CWD/road.GUX"

calc() { (cd "$E2E_CWD" && "$CALC" "$@" road.GUX) || e2e_fail "gux-calc $* failed"; }
same_bytes() {
  cmp "$1" "$2" >&2 || e2e_fail "$3"
}
# The spool file has grown past `size` bytes (a print job has been appended).
spool_grew() { [[ -f $E2E_CWD/GUX.PRN ]] && (($(stat -c %s "$E2E_CWD/GUX.PRN") > $1)); }
spool_size() { if [[ -f $E2E_CWD/GUX.PRN ]]; then stat -c %s "$E2E_CWD/GUX.PRN"; else echo 0; fi; }

e2e_start_shell
e2e_start_gux_at_main_screen
e2e_load_data_file road

# The chart: roughness (list number 1) from 2 to 12, comparison step 3.
e2e_keys t
e2e_answer "3) One Variable Sensitivity Chart" 3
e2e_wait_for " List of Variables "
e2e_answer "Enter variable number:" 1
e2e_answer "Enter minimum value:" 2
e2e_answer "Enter maximum value:" 12
e2e_wait_for "Chart  12: "
e2e_keys Down Down c
e2e_wait_for "Comparison in Percentage with Cell (     4.0 )"
e2e_keys s
e2e_answer "Chart to be saved (delimited ASCII format):" chart.csv
e2e_wait_for "Up, Down arrows - Change comparison cell"
e2e_poll test -s "$E2E_CWD/chart.csv" || e2e_fail "chart.csv was not written"
e2e_keys p
e2e_poll spool_grew 0 || e2e_fail "P did not print the chart"
e2e_wait_for "Up, Down arrows - Change comparison cell"
chart_print_size=$(spool_size)
e2e_keys Escape

# The matrix: roughness (1) from 2 to 16 over the columns, uphill grade (2) from 0 to 7
# over the rows, the switch off.
e2e_answer "4) Two Variables Sensitivity Matrix" 4
e2e_wait_for " List of Variables "
e2e_answer "Enter FIRST variable number:" 1
e2e_answer "Enter minimum value:" 2
e2e_answer "Enter maximum value:" 16
e2e_wait_for " List of Variables "
e2e_answer "Enter SECOND variable number:" 2
e2e_answer "Enter minimum value:" 0
e2e_answer "Enter maximum value:" 7
e2e_wait_for " Predicted Values "
e2e_keys t
e2e_wait_for "Save the matrix (Perspective 3D Junior Delimited ASCII format)"
e2e_answer "Enter filename:" surf
e2e_answer "Multiplier:" 1
e2e_wait_for " Predicted Values "
e2e_keys h
e2e_wait_for "Save the matrix (Hardvard Graphics Delimited ASCII format)"
e2e_answer "Enter filename:" plain.prn
e2e_answer "Multiplier:" 1
e2e_wait_for " Predicted Values "
e2e_keys p
e2e_poll spool_grew "$chart_print_size" || e2e_fail "P did not print the matrix"
e2e_wait_for " Predicted Values "
e2e_keys Escape
e2e_answer "4) Two Variables Sensitivity Matrix" 0
e2e_poll e2e_main_screen_shown || e2e_fail "the tables menu did not return to the main menu"

e2e_quit_gux

calc chart --variable 1:2:12 --compare 3 --layout delimited >"$E2E_DIR/chart.csv"
same_bytes "$E2E_CWD/chart.csv" "$E2E_DIR/chart.csv" "chart.csv differs from gux-calc chart"
calc matrix --columns 1:2:16 --rows 2:0:7 --layout graph >"$E2E_DIR/surf.dat"
same_bytes "$E2E_CWD/surf.DAT" "$E2E_DIR/surf.dat" "surf.DAT differs from gux-calc --layout graph"
calc matrix --columns 1:2:16 --rows 2:0:7 --layout plain >"$E2E_DIR/plain.prn"
same_bytes "$E2E_CWD/plain.prn" "$E2E_DIR/plain.prn" "plain.prn differs from gux-calc --layout plain"
{
  calc chart --variable 1:2:12 --compare 3 --layout print
  calc matrix --columns 1:2:16 --rows 2:0:7 --layout print
} >"$E2E_DIR/spool"
same_bytes "$E2E_CWD/GUX.PRN" "$E2E_DIR/spool" "GUX.PRN differs from the chart and matrix prints"

#!/usr/bin/env bash
# The two-variable sensitivity matrix in a real terminal: load a vehicle, T and 4, the
# roughness from 2 to 16 over the columns and the uphill grade from 0 to 7 over the rows,
# the matrix of the total cost, the comparison cell moved and the switch turned on, the
# matrix saved with S; gux-calc writes the same bytes for the same choices. Esc brings
# back the tables menu.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

# A data file of class 5 on a paved road of roughness 3, as collect defaults and the
# input pages would fill it: V(i) for the inputs that are not 0.
write_road_file() {
  local -A v=(
    [3]=1 [4]=3 [5]=2 [6]=2 [7]=50 [8]=100 [9]=0.012 [10]=500 [13]=5
    [27]=8100 [29]=100 [30]=160 [31]=93.4 [32]=0.65 [33]=6.3 [34]=2300 [35]=1 [36]=1.15
    [40]=6 [41]=6.85 [42]=0.15 [43]=2.39 [44]=0.164 [45]=12.78
    [52]=80000 [53]=2000 [54]=0.75 [55]=10 [57]=100000 [58]=40
    [63]=100000 [64]=1 [65]=3 [66]=300 [67]=5 [68]=1 [69]=4 [70]=0.5 [71]=10 [72]=0.05
    [74]=0.483 [75]=1.77 [76]=3.56 [77]=190 [78]=293.44 [79]=0.517 [80]=0.0055 [81]=3.07
    [82]=0.233 [84]=212.8 [85]=1 [86]=0.273 [87]=1.012 [88]=-7276 [89]=63.5 [91]=4323
    [93]=8.64 [94]=2479 [95]=11.5 [96]=-50 [99]=1.39 [100]=2.574
  )
  {
    printf '"Sensitivity road"\r\n'
    local i
    for ((i = 1; i <= 108; i++)); do printf '%s\r\n' "${v[$i]:-0}"; done
  } >"$E2E_CWD/road.GUX"
}

main_screen_back() { e2e_screen_has "Data        Input       Save"; }
answer() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_keys Enter
}

write_road_file
e2e_start_shell
e2e_start_gux
e2e_wait_for "Page :  1"
e2e_keys l
answer "Data file to be loaded (<Enter> to menu): " road
e2e_poll main_screen_back || e2e_fail "the Load command did not return"

e2e_keys t
answer "4) Two Variables Sensitivity Matrix" 4
e2e_wait_for " List of Variables "
answer "Enter FIRST variable number:" 1
answer "Enter minimum value:" 2
answer "Enter maximum value:" 16
e2e_wait_for " List of Variables "
answer "Enter SECOND variable number:" 2
answer "Enter minimum value:" 0
answer "Enter maximum value:" 7

# The matrix of R(13) with the columns 2 to 16 and the rows 0 to 7.
e2e_wait_for "Matrix 12: "
e2e_wait_for " Predicted Values "
e2e_screen_has_line '^ +2\.0 +4\.0 +6\.0 +8\.0 +10\.0 +12\.0 +14\.0 +16\.0$' ||
  e2e_fail "the column values are not shown"
e2e_screen_has_line '^   7\.0 \|' || e2e_fail "the last row value is not shown"

# The comparison cell one row down and one column right, then the switch on: the cell
# in row 1.0, column 4.0 is the base and shows 0.00.
e2e_keys Down Right c
e2e_wait_for "Comparison in Percentage with Cell (   1.0 ,     4.0 )"
e2e_wait_for "Up, Down, Left, and Right arrows - Change comparison cell"
e2e_screen_has_line '^   1\.0 \| +-?[0-9.]+ +0\.00 ' || e2e_fail "the comparison cell does not show 0.00"

e2e_keys s
answer "Matrix to be saved (delimited ASCII format):" grid.csv
e2e_wait_for "Up, Down, Left, and Right arrows - Change comparison cell"
e2e_poll test -s "$E2E_CWD/grid.csv" || e2e_fail "grid.csv was not written"

e2e_keys Escape
e2e_wait_for "4) Two Variables Sensitivity Matrix"
answer "Enter your selection:" 0
e2e_poll main_screen_back || e2e_fail "the tables menu did not return to the main menu"

e2e_keys q
answer "Exit ZEM-GUX? (Y/N) " y
e2e_wait_gux_end
[[ $E2E_STATUS == 0 ]] || e2e_fail "the program ended with status $E2E_STATUS"

calc="$(dirname "$E2E_BIN")/gux-calc"
(cd "$E2E_CWD" && "$calc" matrix road.GUX --columns 1:2:16 --rows 2:0:7 --compare 2,2 \
  --layout delimited) >"$E2E_DIR/calc.csv" || e2e_fail "gux-calc matrix failed"
cmp -s "$E2E_CWD/grid.csv" "$E2E_DIR/calc.csv" ||
  e2e_fail "gux-calc matrix --layout delimited differs from what S saved"
grep -q -F '" "," ","Comparison in Percentage with Cell ( 1 ,  4 )"' "$E2E_CWD/grid.csv" ||
  e2e_fail "grid.csv has no comparison caption"

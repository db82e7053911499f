#!/usr/bin/env bash
# The one-variable sensitivity table in a real terminal: load a vehicle, T and 2, the
# roughness from 2 to 10 in steps of 2 against 4 (a zero interval refused first), the
# table on the screen, then the same table saved as a delimited file, which gux-calc
# writes byte for byte too.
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

write_road_file
e2e_start_shell
e2e_start_gux
e2e_wait_for "Page :  1"
e2e_keys l
e2e_wait_for "Data file to be loaded (<Enter> to menu): "
e2e_type road
e2e_keys Enter
e2e_poll main_screen_back || e2e_fail "the Load command did not return"

# T, 2: the List of Variables, then the range dialog for list number 1, the roughness.
e2e_keys t
e2e_wait_for "2) One Variable Sensitivity Table"
e2e_type 2
e2e_keys Enter
e2e_wait_for " List of Variables "
e2e_wait_for "Enter variable number:"
e2e_type 1
e2e_keys Enter
e2e_wait_for "Enter minimum value:"
e2e_type 2
e2e_keys Enter
e2e_wait_for "Enter maximum value:"
e2e_type 10
e2e_keys Enter
e2e_wait_for "Enter interval:"
e2e_type 0
e2e_keys Enter
e2e_wait_for "The interval must not be 0."
e2e_screen | grep -q -E '^Enter interval: *$' || e2e_fail "the interval is not asked again"
e2e_type 2
e2e_keys Enter
e2e_wait_for "Enter comparison value:"
e2e_type 4
e2e_keys Enter

# On the screen: five rows from 2 to 10, the row at the comparison value with a change of
# 0, and the continue prompt.
e2e_wait_for "Enter your selection:"
e2e_type 1
e2e_keys Enter
e2e_wait_for "Press <Enter> to continue"
for x in "   2.00|" "   4.00|" "   6.00|" "   8.00|" "  10.00|"; do
  e2e_screen | grep -q -F -- "$x" || e2e_fail "no row for x = $x"
done
e2e_screen | grep -E '^   4\.00\|' | grep -q -E ' +0$' || e2e_fail "the comparison row does not show 0"
e2e_keys Enter

# Then the same table as a delimited file.
e2e_wait_for " Destination "
e2e_type 4
e2e_keys Enter
e2e_wait_for "Table to be saved (delimited ASCII format):"
e2e_type road.csv
e2e_keys Enter
e2e_wait_for " Destination "
e2e_poll test -s "$E2E_CWD/road.csv" || e2e_fail "road.csv was not written"
e2e_type 0
e2e_keys Enter
e2e_wait_for "2) One Variable Sensitivity Table"
e2e_type 0
e2e_keys Enter
e2e_poll main_screen_back || e2e_fail "the tables menu did not return to the main menu"

grep -q -F '"Sensitivity Table"' "$E2E_CWD/road.csv" || e2e_fail "road.csv has no table name"
[[ $(grep -c -E '^(2|4|6|8|10),"","  \|",' "$E2E_CWD/road.csv") == 5 ]] ||
  e2e_fail "road.csv does not hold the five rows"
grep -q -E '^4,"","  \|",.*,0'$'\r''$' "$E2E_CWD/road.csv" ||
  e2e_fail "the comparison row of road.csv has no change of 0"

e2e_keys q
e2e_wait_for "Exit ZEM-GUX? (Y/N) "
e2e_type y
e2e_keys Enter
e2e_wait_gux_end
[[ $E2E_STATUS == 0 ]] || e2e_fail "the program ended with status $E2E_STATUS"

# gux-calc writes the same bytes for the same table.
calc="$(dirname "$E2E_BIN")/gux-calc"
(cd "$E2E_CWD" && "$calc" sensitivity road.GUX --variable 1 --min 2 --max 10 --interval 2 \
  --compare 4 --layout delimited) >"$E2E_DIR/calc.csv" || e2e_fail "gux-calc sensitivity failed"
cmp -s "$E2E_CWD/road.csv" "$E2E_DIR/calc.csv" ||
  e2e_fail "gux-calc sensitivity --layout delimited differs from destination 4"

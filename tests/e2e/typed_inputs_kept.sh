#!/usr/bin/env bash
# What the user typed stays: a saved road whose superelevation and class inputs differ
# from what the program would derive (V(9) not the curvature's, V(31), V(82), V(83) and
# V(85) not the class defaults) is loaded and saved; then Input on page 1 with Enter on
# every item, and the roughness table (which varies the curvature) saved to a file; then
# saved again. The two saved files are the same, byte for byte.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
FIXTURES="$(realpath "$(dirname "$0")/../layouts/fixtures")"
# V(i) stands on line i + 1, under the title.
sed -e '10s/.*/.05\r/' -e '32s/.*/70\r/' -e '83s/.*/.5\r/' -e '84s/.*/.2\r/' \
  -e '86s/.*/.9\r/' "$FIXTURES/road.GUX" >"$E2E_CWD/typed.GUX"

# Row 21, the first row of the prompt area, holds `text`.
prompt_area_shows() { e2e_screen | sed -n 21p | grep -q -F -- "$1"; }

save_as() {
  e2e_keys s
  e2e_answer "Data file to be saved (<Enter> to menu): " "$1"
  e2e_poll e2e_main_screen_shown || e2e_fail "the Save command did not return"
  e2e_poll test -f "$E2E_CWD/$1.GUX" || e2e_fail "$1.GUX was not written"
}

e2e_start_shell
e2e_start_gux_at_main_screen
e2e_load_data_file typed
save_as before

# Input on page 1: each item's label in the prompt area, then Enter alone.
e2e_keys i
for label in "Surface: 1 paved, 0 unpaved" "Roughness (IRI, m/km)" "Uphill grade (%)" \
  "Downhill grade (positive %)" "Uphill travel share (%)" "Curvature (degrees/km)" \
  "Superelevation (m/m)" "Altitude (m)" "Reduce desired speed: 1 yes, 0 no"; do
  e2e_poll prompt_area_shows "$label" || e2e_fail "the value entry dialog never showed \"$label\""
  e2e_wait_for "Enter new value (<Enter> to use same value): "
  e2e_keys Enter
done
e2e_poll e2e_main_screen_shown || e2e_fail "the Input command did not return"

# The roughness table, saved as a text file, then 0 twice back to the main screen.
e2e_keys t
e2e_answer "1) Roughness Sensitivity Table" 1
e2e_answer "4) Save the table (delimited ASCII format)" 3
e2e_answer "Table to be saved (ASCII text file):" rough.txt
e2e_poll test -s "$E2E_CWD/rough.txt" || e2e_fail "the table was not saved"
e2e_wait_for "4) Save the table (delimited ASCII format)"
e2e_type 0
e2e_keys Enter
e2e_wait_for "6) Vehicle Operating Costs Coefficients"
e2e_type 0
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the tables menu did not return to the main menu"

save_as after
cmp "$E2E_CWD/before.GUX" "$E2E_CWD/after.GUX" >&2 ||
  e2e_fail "the data set saved after Input and the roughness table differs from the one before"

e2e_quit_gux

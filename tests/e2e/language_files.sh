#!/usr/bin/env bash
# The shipped language files in a real terminal: gux fr, es and pt each label the page
# screen in their language, compute a saved road and write the results report with the
# file's labels as code page 437 bytes, as gux-calc --lang writes it; in the C locale the
# accents are left off.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
cp "$(dirname "$0")/../layouts/fixtures/road.GUX" "$E2E_CWD/road.GUX"

reports_menu_again() {
  e2e_screen_has "1) Input Data Report" && ! e2e_screen_has "Report to be saved"
}

e2e_start_shell
# code | the heading of input page 1 | a result label in the report, cp437 bytes as printf escapes
cases=(
  'fr|CARACTÉRISTIQUES DE LA ROUTE|Int\x82r\x88ts (%% du prix du v\x82hicule neuf)'
  'es|Características de la carretera|Depreciaci\xa2n (%% del precio del veh\xa1culo nuevo)'
  'pt|Características da rodovia|Velocidade m\x82dia (km/h)'
)
for case in "${cases[@]}"; do
  IFS='|' read -r code heading label <<<"$case"
  e2e_shell clear
  e2e_start_gux_at_main_screen "$code"
  e2e_screen_has_line "^│  $heading +│\$" || e2e_fail "gux $code does not show \"$heading\" on page 1"
  e2e_load_data_file road
  e2e_keys g
  e2e_wait_for " RESULTS  "
  e2e_keys r
  e2e_wait_for "6) Input Data and Results Print-out"
  e2e_type 2
  e2e_keys Enter
  e2e_wait_for "2) Save the report (ASCII text file)"
  e2e_type 2
  e2e_keys Enter
  e2e_answer "Report to be saved (ASCII text file):" "results.$code"
  e2e_poll reports_menu_again || e2e_fail "the reports menu did not come back for gux $code"
  e2e_type 0
  e2e_keys Enter
  e2e_poll e2e_main_screen_shown || e2e_fail "the reports menu did not return for gux $code"
  # shellcheck disable=SC2059 # the label holds the bytes as printf escapes
  LC_ALL=C grep -q -a -F "$(printf "$label")" "$E2E_CWD/results.$code" ||
    e2e_fail "results.$code does not hold the label $label"
  (cd "$E2E_CWD" && "$(dirname "$E2E_BIN")/gux-calc" report results --lang "$code" road.GUX \
    >"$E2E_DIR/results.expected") || e2e_fail "gux-calc report results --lang $code failed"
  cmp "$E2E_CWD/results.$code" "$E2E_DIR/results.expected" >&2 ||
    e2e_fail "results.$code differs from what gux-calc report results --lang $code writes"
  e2e_quit_gux
done

# The C locale: the French heading without its accent.
E2E_GUX_ENV="LC_ALL=C"
e2e_shell clear
e2e_start_gux_at_main_screen fr
e2e_screen_has_line '^x  CARACTERISTIQUES DE LA ROUTE +x$' || e2e_fail "no unaccented heading in the C locale"
e2e_quit_gux

#!/usr/bin/env bash
# A language code without its language file: the fatal start-up message stays readable
# after the program ends with a failure status, followed by the places searched, and the
# terminal is as it was. A language file too short: the line it ends after.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

# Without a terminal the program refuses to start and says why.
if "$E2E_BIN" </dev/null >"$E2E_DIR/out.txt" 2>"$E2E_DIR/err.txt"; then
  echo "FAIL: the program ran without a terminal" >&2
  exit 1
fi
grep -q "must be a terminal" "$E2E_DIR/err.txt" || {
  echo "FAIL: no reason given without a terminal: $(cat "$E2E_DIR/err.txt")" >&2
  exit 1
}

e2e_start_shell
e2e_save_stty
# words on the command line | language file it looks for
cases=(
  "zz|GUX.ZZ"
  "xy more words|GUX.XY"
)
for case in "${cases[@]}"; do
  words=${case%%|*}
  file=${case##*|}
  e2e_shell clear
  e2e_start_gux $words
  e2e_wait_gux_end
  [[ $E2E_STATUS != 0 ]] || e2e_fail "gux $words ended with status 0"
  e2e_screen_has_line '^Velomar, Version 4\.0$' || e2e_fail "no version line for gux $words"
  e2e_screen_has_line "^Fatal Error:  File $file  not found on current directory\\.\$" ||
    e2e_fail "no fatal message naming $file for gux $words"
  e2e_screen_has_line "^gux: $file was looked for in:\$" || e2e_fail "no places searched for $file"
  e2e_screen_has_line "^  $(realpath "$E2E_CWD")\$" || e2e_fail "the current directory not named"
  e2e_screen_has_line "^  $(dirname "$E2E_BIN")\$" || e2e_fail "the program's directory not named"
  e2e_expect_shell_back
  e2e_expect_terminal_restored "after gux $words"
done

# A language code with control bytes: the places searched are written with them escaped,
# so the code cannot retitle or clear the terminal.
e2e_shell clear
e2e_start_gux "\$'\\e]0;x\\a'"
e2e_wait_gux_end
[[ $E2E_STATUS != 0 ]] || e2e_fail "gux with an escape as its language ended with status 0"
e2e_screen_has_line '^gux: GUX\.\\u001b]0;[xX]\\u0007 was looked for in:$' ||
  e2e_fail "the language file with an escape not named with it escaped"
e2e_expect_shell_back
e2e_expect_terminal_restored "after gux with an escape as its language"

# 150 lines of 180: the fatal screen, then where the file ends.
for n in $(seq 150); do printf 'ILabel %s\r\n' "$n"; done >"$E2E_CWD/GUX.SH"
e2e_shell clear
e2e_start_gux sh
e2e_wait_gux_end
[[ $E2E_STATUS != 0 ]] || e2e_fail "gux sh ended with status 0"
e2e_screen_has_line "^Fatal Error:  File GUX.SH  cannot be read completely\.\$" ||
  e2e_fail "no fatal message for a short GUX.SH"
# The line is longer than the window: read with its wrapped rows joined.
e2e_tmux capture-pane -p -J -t "$E2E_TARGET" | grep -q -x -F "gux: $(realpath "$E2E_CWD")/GUX.SH: \
the file ends after line 150: 30 more label lines expected (error 62)" ||
  e2e_fail "no line saying where GUX.SH ends"
e2e_expect_shell_back
e2e_expect_terminal_restored "after gux sh"

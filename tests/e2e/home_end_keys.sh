#!/usr/bin/env bash
# Home and End reach the program as Home and End in every form terminals commonly send
# them, also under a terminal type whose description does not list that form (tmux and
# screen send ESC [ 1 ~ and ESC [ 4 ~ whatever TERM says): in the main menu, where
# End shows the last page and Home the first, and in the line editor on the report
# title, which an Esc would end.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

# terminal type | key | the bytes sent, in hex | a character typed after it in the title
cases=(
  "xterm-256color|Home|1b 5b 31 7e|j"
  "xterm-256color|End|1b 5b 34 7e|k"
  "xterm-256color|Home|1b 5b 37 7e|u"
  "xterm-256color|End|1b 5b 38 7e|v"
  "xterm-256color|Home|1b 5b 48|w"
  "xterm-256color|End|1b 5b 46|x"
  "screen|Home|1b 4f 48|y"
  "screen|End|1b 4f 46|z"
)

# The case proves something only if the terminal type's description lacks the bytes.
for case in "${cases[@]}"; do
  IFS='|' read -r term key hex mark <<<"$case"
  for cap in khome kend kfnd kslt; do
    listed=$(tput -T "$term" "$cap" 2>/dev/null | od -An -tx1 | xargs) || true
    [[ $listed != "$hex" ]] || e2e_fail "TERM=$term lists $hex as $cap: choose another type"
  done
done

e2e_start_shell
e2e_save_stty
for term in xterm-256color screen; do
  E2E_GUX_ENV="TERM=$term"
  e2e_shell clear
  e2e_start_gux_at_main_screen
  for case in "${cases[@]}"; do
    IFS='|' read -r case_term key hex mark <<<"$case"
    [[ $case_term == "$term" ]] || continue
    what="$key as $hex under TERM=$term"
    # In the menu: from page 5 to the last page or the first. A digit of the sequence
    # taken as a page request would show another page.
    e2e_keys 5
    e2e_wait_for "Page :  5"
    # shellcheck disable=SC2086 # one word per byte
    e2e_keys -H $hex
    page=9
    [[ $key == Home ]] && page=1
    e2e_poll e2e_screen_has "Page :  $page" || e2e_fail "$what: page $page is not shown"
    # In the title: "ab", the key, a mark. Home puts the mark first, End in the last
    # column; an Esc would end the editor before the mark.
    e2e_keys n
    e2e_type ab
    # shellcheck disable=SC2086
    e2e_keys -H $hex
    e2e_type "$mark"
    e2e_keys Enter
    want="^${mark}ab"
    [[ $key == End ]] && want="^ab.{72}${mark}\$"
    e2e_poll e2e_screen_has_line "$want" || e2e_fail "$what: no title line matches /$want/"
  done

  e2e_keys q
  e2e_wait_for "Exit ZEM-GUX? (Y/N) "
  e2e_type y
  e2e_keys Enter
  e2e_wait_gux_end
  [[ $E2E_STATUS == 0 ]] || e2e_fail "TERM=$term: the program ended with status $E2E_STATUS"
  e2e_expect_shell_back
  e2e_expect_terminal_restored "after TERM=$term"
done

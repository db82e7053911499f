#!/usr/bin/env bash
# A locale whose character set is not UTF-8 (LC_ALL=C): no byte above 127 reaches the
# terminal; boxes are drawn with the terminal's alternate character set; a typed character
# that is not one of the locale's is refused with the beep, the others are typed as usual.
# Under UTF-8, a typed character that code page 437 lacks is refused with the beep too.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

raw="$E2E_DIR/raw"
bells() { tr -cd '\a' <"$raw" | wc -c; }

e2e_start_shell
e2e_save_stty
e2e_shell clear
: >"$raw"
e2e_record_output "$raw"
E2E_GUX_ENV="LC_ALL=C"
e2e_start_gux_at_main_screen
# tmux shows the lines of the alternate character set by their letters.
e2e_screen_has_line '^lqqqx   Page :  1   xq+x   INPUT   xq+k$' || e2e_fail "no frame of line characters"
e2e_screen_has_line '^x   Data        Input' || e2e_fail "no menu box of line characters"

# The title: é (two bytes of UTF-8, neither a character in ASCII) and € are refused.
e2e_keys n
e2e_wait_for "Enter the title:"
before=$(bells)
e2e_type "aéb€c"
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the Name command did not return"
e2e_screen_has_line '^abc$' || e2e_fail "the title is not abc"
(($(bells) - before >= 5)) || e2e_fail "the refused bytes were not each answered with the beep"

# The intro banner's blocks and the help screen pass through too.
e2e_keys F1
e2e_wait_for "Esc  - Return to the Main Menu"
e2e_keys Escape
e2e_poll e2e_main_screen_shown || e2e_fail "help did not return"
e2e_quit_gux

# A language code of letters beyond ASCII: the fatal message, on the screen and again on
# standard error, in ASCII too. (The shell's echo of the command line stays ASCII.)
e2e_shell "code=\$(printf '\\303\\251')"
e2e_start_gux '"$code"'
e2e_wait_gux_end
[[ $E2E_STATUS == 1 ]] || e2e_fail "gux with a missing language file ended with status $E2E_STATUS"
e2e_screen_has_line '^Fatal Error:  File GUX\.\+\?  not found on current directory\.$' ||
  e2e_fail "no fatal message in ASCII"
e2e_tmux pipe-pane -t "$E2E_TARGET"
high=$(LC_ALL=C tr -d '\000-\177' <"$raw" | wc -c)
((high == 0)) || e2e_fail "$high bytes above 127 reached the terminal"
e2e_expect_shell_back
e2e_expect_terminal_restored "in the C locale"

# UTF-8: é is typed, € refused.
e2e_shell clear
: >"$raw"
e2e_record_output "$raw"
E2E_GUX_ENV=""
e2e_start_gux_at_main_screen
e2e_keys n
e2e_wait_for "Enter the title:"
before=$(bells)
e2e_type "aé€b"
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the Name command did not return"
e2e_screen_has_line '^aéb$' || e2e_fail "the title is not aéb"
(($(bells) - before == 1)) || e2e_fail "the euro sign was not answered with one beep"
e2e_quit_gux

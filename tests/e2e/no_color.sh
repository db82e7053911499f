#!/usr/bin/env bash
# NO_COLOR set and not empty: no colour reaches the terminal; the highlight is shown in
# reverse video and blinking stays, as on a monochrome terminal. Set but empty, it
# changes nothing.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

# The colour parameters of the SGR sequences in `file` (foregrounds, backgrounds, 256-colour
# forms), one a line; the default colours 39 and 49 are not counted.
colours_sent() {
  perl -ne 'while (/\e\[([0-9;]*)m/g) { for (split /;/, $1) {
    print "$_\n" if /^(3[0-8]|4[0-8]|9[0-7]|10[0-7])$/ } }' "$1"
}

# Whether an SGR sequence in `file` holds the parameter `n`.
sgr_sent() {
  N=$2 perl -ne 'while (/\e\[([0-9;]*)m/g) { $found = 1 if grep { $_ eq $ENV{N} } split /;/, $1 }
    END { exit($found ? 0 : 1) }' "$1"
}

e2e_start_shell
e2e_save_stty
for setting in "NO_COLOR=1" "NO_COLOR="; do
  raw="$E2E_DIR/raw.${setting#*=}"
  : >"$raw"
  e2e_shell clear
  e2e_record_output "$raw"
  E2E_GUX_ENV="$setting"
  e2e_start_gux_at_main_screen
  e2e_wait_for " Display the Input Data "
  # The error screen's prompt blinks.
  e2e_keys l
  e2e_answer "Data file to be loaded (<Enter> to menu): " nothing-here
  e2e_wait_for "  Error --> File not found.   Error number    53"
  e2e_keys Enter
  e2e_wait_for " Load Input Data from Disk "
  e2e_quit_gux
  e2e_tmux pipe-pane -t "$E2E_TARGET"  # recording off
  if [[ $setting == NO_COLOR=1 ]]; then
    [[ -z $(colours_sent "$raw") ]] || e2e_fail "colours sent with $setting: $(colours_sent "$raw" | sort -u | tr '\n' ' ')"
    sgr_sent "$raw" 7 || e2e_fail "no reverse video with $setting"
    sgr_sent "$raw" 5 || e2e_fail "nothing blinks with $setting"
  else
    [[ -n $(colours_sent "$raw") ]] || e2e_fail "no colours with $setting"
  fi
  e2e_expect_shell_back
  e2e_expect_terminal_restored "after $setting"
done

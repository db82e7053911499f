#!/usr/bin/env bash
# Help in a real terminal: F1 shows the main screen's help page from the gux.hlp beside
# the program, F3 the table of contents, a topic its pages; Enter and Esc lead back.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"

e2e_start_shell
e2e_start_gux_at_main_screen

e2e_keys F1
e2e_wait_for "Help ─ The Main Screen (F1)"
e2e_wait_for "  Press:  Esc  - Return to the Main Menu   <Enter> - Return to previous menu"
e2e_screen_has "PgDn - Display next page" && e2e_fail "a one-page topic offers PgDn"
e2e_keys Escape
e2e_wait_for " Display the Input Data "

e2e_keys F3
e2e_wait_for "│ Program Instructions │"
e2e_wait_for "   7) Product Support"
e2e_wait_for "Enter your selection:"
e2e_type 1
e2e_keys Enter
e2e_wait_for "Installing ZEM-GUX on Your Computer ─ What it needs"
e2e_wait_for "PgDn - Display next page           PgUp  - Display previous page"
e2e_keys NPage
e2e_wait_for "Installing ZEM-GUX on Your Computer ─ The build and installing"
e2e_wait_for "Page 2 of 5"
e2e_keys Enter
e2e_wait_for "   1) Installing ZEM-GUX on Your Computer"
e2e_type 0
e2e_keys Enter
e2e_wait_for " Display the Input Data "

e2e_quit_gux

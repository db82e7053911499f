#!/usr/bin/env bash
# An ordinary user saves over a data file that must be written where it stands (a file the
# user may write, in a folder the user may not), under a file-size limit that cuts the write
# short part-way: the error screen says "Disk full", the file keeps its old bytes exactly,
# and nothing else appears in the folder. The program runs as nobody, so the test needs root.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.bash" "$1"
source "$(dirname "$0")/lib/sensitivity_road.bash"

if [[ $(id -u) != 0 ]]; then
  echo "SKIP: running the program as another user (nobody) needs root" >&2
  exit 77
fi

# nobody may pass through the test's folders and write the data file, but not the folder.
chmod 0711 "$E2E_DIR"
chmod 0755 "$E2E_CWD"
e2e_write_sensitivity_road
old="$E2E_CWD/road.GUX"
chmod 0666 "$old"
cp "$old" "$E2E_DIR/old.copy"
# The empty data set saved is shorter than this file: nothing needs reserving, the write
# begins at once and the limit cuts it after 100 bytes.
(($(stat -c %s "$old") > 400)) || e2e_fail "the old data file is not longer than the new one"

# The build may sit in a folder nobody may enter (a home of mode 700, a mktemp -d clone):
# nobody runs a copy of the program and its language and help files from the test's own.
bin="$E2E_DIR/bin"
mkdir "$bin"
build=$(dirname "$E2E_BIN")
cp "$E2E_BIN" "$build"/GUX.EN "$build"/gux.hlp "$bin"/
chmod 0755 "$bin"
E2E_BIN="$bin/$(basename "$E2E_BIN")"

e2e_start_shell
e2e_save_stty
E2E_GUX_ENV="setpriv --reuid=65534 --regid=65534 --clear-groups prlimit --fsize=100"
e2e_start_gux_at_main_screen
pid=$(e2e_gux_pid)
grep -qE "^Uid:[[:space:]]+65534[[:space:]]" "/proc/$pid/status" ||
  e2e_fail "the program does not run as nobody"

e2e_keys s
e2e_answer "Data file to be saved (<Enter> to menu): " road
e2e_answer "Replace ROAD.GUX? (Y/N) " y
e2e_wait_for "Error --> Disk full.   Error number    61"
e2e_screen_has "could not be restored" && e2e_fail "the file was said not to be restored"
cmp -s "$old" "$E2E_DIR/old.copy" || e2e_fail "the old data file was changed"
left=$(ls -A "$E2E_CWD")
[[ $left == road.GUX ]] || e2e_fail "the folder holds \"$left\", not road.GUX alone"

e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "the error screen did not return to the main menu"
e2e_quit_gux
e2e_expect_shell_back
e2e_expect_terminal_restored "after the failed save in place"

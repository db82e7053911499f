# The tmux tests' common part: an 80 x 25 tmux session of its own (E2E_ROWS rows when
# set before sourcing), running an interactive bash in a fresh empty directory, and
# bounded waits that poll the screen.
# The test's own files (tmux configuration, terminal settings) are kept beside that
# directory, not in it.
# Source it with the path of the gux binary as its argument; it removes everything it
# made when the test ends.

E2E_BIN="$(realpath "$1")"
export LC_ALL=C.UTF-8  # box characters pass through tmux as UTF-8
E2E_SOCKET="gux_e2e_$$"
E2E_DIR="$(mktemp -d)"
E2E_CWD="$E2E_DIR/cwd"  # where the shell and the program run: empty
mkdir "$E2E_CWD"
E2E_TARGET="e2e"
E2E_SERIAL=0
E2E_SOCKET_PATH=""
E2E_GUX_ENV=""  # words put before the program's path, such as TERM=screen
E2E_COLOURS=""  # the colours the program's terminal has: 16, or 8 with TERM=screen
E2E_ROWS=${E2E_ROWS:-25}  # the window's rows
E2E_WAIT_SECONDS=20  # a bound for a loaded machine; a passing test never waits it out

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  [[ -n $E2E_SOCKET_PATH ]] && rm -f "$E2E_SOCKET_PATH"
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_TARGET"; }
# The value in columns 62 to 75 of each line read, blanks taken off: a page screen's value.
e2e_page_value() { perl -CS -ne 'my $v = substr($_, 61, 14); $v =~ s/\s//g; print $v'; }
# The value the page screen shows on screen row $1.
e2e_value_on_row() { e2e_screen | sed -n "${1}p" | e2e_page_value; }

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "--- the screen:" >&2
  e2e_screen >&2 || true
  exit 1
}

# Polls until `check ARGS...` succeeds, at most E2E_WAIT_SECONDS.
e2e_poll() {
  local tries=$((E2E_WAIT_SECONDS * 10))
  while ((tries-- > 0)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

e2e_screen_has() { e2e_screen | grep -q -F -- "$1"; }
e2e_screen_has_line() { e2e_screen | grep -q -E -- "$1"; }

e2e_wait_for() {
  e2e_poll e2e_screen_has "$1" || e2e_fail "the screen never showed \"$1\""
}
e2e_wait_for_line() {
  e2e_poll e2e_screen_has_line "$1" || e2e_fail "no line of the screen matched /$1/"
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }
# Types text literally. It must not end in ";", which tmux takes for its own separator.
e2e_type() { e2e_tmux send-keys -t "$E2E_TARGET" -l -- "$1"; }
# Waits for `prompt`, then types `text` and Enter.
e2e_answer() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_keys Enter
}
# Answers the value prompts of one Input command in turn; an empty answer keeps the value.
e2e_answer_items() {
  local answer
  for answer in "$@"; do
    e2e_wait_for "Enter new value (<Enter> to use same value): "
    [[ -n $answer ]] && e2e_type "$answer"
    e2e_keys Enter
  done
}
# A table paused on the screen: `text` shown with the continue prompt under it.
e2e_pause_shown() { e2e_screen_has "$1" && e2e_screen_has "Press <Enter> to continue"; }
e2e_wait_for_pause() {
  e2e_poll e2e_pause_shown "$1" || e2e_fail "the table never paused showing \"$1\""
}
# The main screen is back: its menu bar is shown.
e2e_main_screen_shown() { e2e_screen_has "Data        Input       Save"; }
# From the main screen: L, the data file `name`, and the main screen again.
e2e_load_data_file() {
  e2e_keys l
  e2e_answer "Data file to be loaded (<Enter> to menu): " "$1"
  e2e_poll e2e_main_screen_shown || e2e_fail "the Load command did not return"
}

# Starts the session with the shell at its prompt.
e2e_start_shell() {
  local term=tmux-256color
  infocmp "$term" >/dev/null 2>&1 || term=screen
  printf 'set -g status off\nset -g default-terminal "%s"\n' "$term" >"$E2E_DIR/.tmux.conf"
  e2e_tmux -f "$E2E_DIR/.tmux.conf" new-session -d -s "$E2E_TARGET" -x 80 -y "$E2E_ROWS" -c "$E2E_CWD" \
    "HISTFILE=/dev/null PS1='e2e\$ ' bash --norc --noprofile -i"
  E2E_SOCKET_PATH=$(e2e_tmux display-message -p '#{socket_path}')
  e2e_wait_for 'e2e$'
  e2e_shell 'ulimit -c 0'
}

# Records every byte the pane's programs write to the terminal from now on, in `file`.
e2e_record_output() {
  e2e_tmux pipe-pane -o -t "$E2E_TARGET" "cat >> '$1'"
}

# Runs a command line in the shell and waits for it to finish; its status is left in
# E2E_STATUS. The marker is typed as an expression, so only its output matches. (Not
# to be called in a command substitution: the serial number must count on.)
e2e_shell() {
  E2E_SERIAL=$((E2E_SERIAL + 1))
  e2e_type "$1; echo \"done-\$(($E2E_SERIAL + 0))-\$?\""
  e2e_keys Enter
  e2e_wait_for_line "^done-$E2E_SERIAL-[0-9]+\$"
  E2E_STATUS=$(e2e_screen | grep -E "^done-$E2E_SERIAL-[0-9]+\$" | tail -n 1 | sed 's/.*-//')
}

e2e_save_stty() {
  e2e_shell "stty -g > '$E2E_DIR/stty.before'"
  [[ $E2E_STATUS == 0 ]] || e2e_fail "stty -g failed"
}

# Starts gux with the given words; e2e_wait_gux_end later leaves its exit status in
# E2E_STATUS. A subshell records the terminal settings the moment gux ends, before the
# interactive shell puts back its own (as it does after a job killed by a signal), and
# then reports the end; as one job with gux, it stops and continues with it.
e2e_start_gux() {
  E2E_SERIAL=$((E2E_SERIAL + 1))
  E2E_GUX_RUN=$E2E_SERIAL
  local words=""
  (($# > 0)) && words=" $*"
  e2e_type "( $E2E_GUX_ENV '$E2E_BIN'$words; s=\$?; stty -g > '$E2E_DIR/stty.after.$E2E_GUX_RUN'; \
echo \"gux-ended-\$(($E2E_GUX_RUN + 0))-\$s\" )"
  e2e_keys Enter
}

# Starts gux as e2e_start_gux does and waits for its main screen, pressing a key that
# means nothing on the main screen once the intro is drawn, so the intro does not linger.
e2e_start_gux_at_main_screen() {
  e2e_start_gux "$@"
  e2e_wait_for " Working... Just a moment, please."
  e2e_type "~"
  e2e_wait_for "Page :  1"
}

e2e_gux_ended() { e2e_screen_has_line "^gux-ended-$E2E_GUX_RUN-[0-9]+\$"; }

e2e_wait_gux_end() {
  e2e_poll e2e_gux_ended ||
    e2e_fail "the program did not end, or left the terminal unfit to show the shell's output"
  E2E_STATUS=$(e2e_screen | grep -E "^gux-ended-$E2E_GUX_RUN-[0-9]+\$" | tail -n 1 | sed 's/.*-//')
}

# Q, the answer y to "Exit ZEM-GUX? (Y/N) ", and the program's end with status 0.
e2e_quit_gux() {
  e2e_keys q
  e2e_answer "Exit ZEM-GUX? (Y/N) " y
  e2e_wait_gux_end
  [[ $E2E_STATUS == 0 ]] || e2e_fail "the program ended with status $E2E_STATUS"
}

# After the program: the same terminal settings as before it, the shell's own screen
# (not the alternate one the program drew on) and the cursor shown.
e2e_expect_terminal_restored() {
  cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after.$E2E_GUX_RUN" ||
    e2e_fail "the terminal settings differ from those before the program ($1)"
  local flags
  flags=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{alternate_on} #{cursor_flag}')
  [[ $flags == "0 1" ]] ||
    e2e_fail "alternate screen and cursor flags are \"$flags\", not \"0 1\" ($1)"
}

# The process id of gux, a child of the subshell the pane's shell runs it in.
e2e_gux_pid() {
  local shell_pid sub pid
  shell_pid=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}')
  for sub in $(cat "/proc/$shell_pid/task/$shell_pid/children" 2>/dev/null); do
    for pid in $(cat "/proc/$sub/task/$sub/children" 2>/dev/null); do
      if [[ $(cat "/proc/$pid/comm" 2>/dev/null) == gux ]]; then
        echo "$pid"
        return 0
      fi
    done
  done
  e2e_fail "gux is not running"
}

# The shell prompt is back and answers a command with its output.
e2e_expect_shell_back() {
  [[ $(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_current_command}') == bash ]] ||
    e2e_fail "the shell is not in the foreground"
  E2E_SERIAL=$((E2E_SERIAL + 1))
  e2e_type "echo ok-\$(($E2E_SERIAL + 0))-\$RANDOM"
  e2e_keys Enter
  e2e_wait_for_line "^ok-$E2E_SERIAL-[0-9]+\$"
}

# The colours of the first character of `text` on screen row `row` (from 1), as
# "fg bg bold blink" in terminal colour numbers (-1 for the terminal's default).
e2e_colours_at() {
  local row=$1 text=$2
  e2e_tmux capture-pane -p -e -t "$E2E_TARGET" -S $((row - 1)) -E $((row - 1)) |
    TEXT="$text" perl -CS -ne '
      my $want = $ENV{TEXT}; utf8::decode($want);
      my ($fg, $bg, $bold, $blink, $plain, @states) = (-1, -1, 0, 0, "");
      while (length) {
        if (s/^\e\[([0-9;]*)m//) {
          my @c = split /;/, ($1 eq "" ? "0" : $1);
          while (@c) {
            my $c = shift @c;
            if ($c == 0) { ($fg, $bg, $bold, $blink) = (-1, -1, 0, 0) }
            elsif ($c == 1) { $bold = 1 } elsif ($c == 22) { $bold = 0 }
            elsif ($c == 5) { $blink = 1 } elsif ($c == 25) { $blink = 0 }
            elsif ($c >= 30 && $c <= 37) { $fg = $c - 30 } elsif ($c == 39) { $fg = -1 }
            elsif ($c >= 40 && $c <= 47) { $bg = $c - 40 } elsif ($c == 49) { $bg = -1 }
            elsif ($c >= 90 && $c <= 97) { $fg = $c - 82 }
            elsif ($c >= 100 && $c <= 107) { $bg = $c - 92 }
            elsif (($c == 38 || $c == 48) && @c >= 2 && $c[0] == 5) {
              shift @c; my $n = shift @c; if ($c == 38) { $fg = $n } else { $bg = $n } }
          }
          next;
        }
        next if s/^\e[^a-zA-Z]*[a-zA-Z]//;
        s/^(.)//s;
        $plain .= $1;
        push @states, "$fg $bg $bold $blink";
        if (substr($plain, -length $want) eq $want) { print $states[-length $want], "\n"; exit }
      }'
}

# The terminal colour number of text palette colour 0-15.
e2e_terminal_colour() {
  local base=(0 4 2 6 1 5 3 7)
  echo $((base[$1 & 7] + ($1 & 8)))
}

# Expects `text` on row `row` in the program's colours fg on bg (fg 16 + c for blinking
# colour c), as the terminal shows them with 16 colours, or with 8 (bright foregrounds
# in bold).
e2e_expect_colours() {
  local row=$1 text=$2 fg=$(($3 & 15)) bg=$4 blink=$((($3 & 16) != 0)) want got
  local colours=$E2E_COLOURS
  if [[ -z $colours ]]; then
    colours=8
    [[ $(e2e_tmux show-options -g -v default-terminal) == *256color* ]] && colours=16
  fi
  if ((colours == 16)); then
    want="$(e2e_terminal_colour "$fg") $(e2e_terminal_colour "$bg") 0 $blink"
  else
    want="$(e2e_terminal_colour $((fg & 7))) $(e2e_terminal_colour $((bg & 7))) $((fg >= 8)) $blink"
  fi
  got=$(e2e_colours_at "$row" "$text")
  [[ $got == "$want" ]] ||
    e2e_fail "\"$text\" on row $row shows as \"$got\" (fg bg bold blink), not \"$want\""
}

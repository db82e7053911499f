#!/usr/bin/env bash
# Has the interactive program write data files, for the Python tests to compare with the
# module's: `program_files.sh GUX OUTDIR STEP...`, each step one of `defaults:C:NAME`
# (collect the defaults of class C on a cleared data set, then save as NAME),
# `resave:FILE:NAME` (load FILE, a path, then save as NAME), `load:FILE:` (load FILE),
# `modify:P.K:TEXT` (on input page P, Modify item K and type TEXT) and `save::NAME`.
# The files land in OUTDIR.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib/tmux_session.bash" "$1"
out="$(realpath "$2")"
shift 2

# Waits until the prompt `text` has left the screen: its command is over.
wait_gone() {
  e2e_poll bash -c '! tmux -L "$0" capture-pane -p -t "$1" | grep -q -F -- "$2"' \
    "$E2E_SOCKET" "$E2E_TARGET" "$1" || e2e_fail "\"$1\" stayed on the screen"
}

save_as() {
  local prompt="Data file to be saved (<Enter> to menu): "
  e2e_keys s
  e2e_answer "$prompt" "$1"
  wait_gone "$prompt"
  e2e_poll test -f "$E2E_CWD/$1" || e2e_fail "$1 was not written"
  cp "$E2E_CWD/$1" "$out/$1"
}

load_copy() {
  local prompt="Data file to be loaded (<Enter> to menu): "
  cp "$1" "$E2E_CWD/loaded.in"
  e2e_keys l
  e2e_answer "$prompt" loaded.in
  wait_gone "$prompt"
}

clear_inputs() {
  e2e_keys c
  e2e_answer "Are you sure? (Y/N) " y
  wait_gone "Are you sure? (Y/N) "
}

e2e_start_shell
e2e_start_gux
e2e_wait_for "Page :  1"
for step in "$@"; do
  IFS=: read -r kind what name <<<"$step"
  case $kind in
    defaults)
      clear_inputs
      e2e_keys 2
      e2e_wait_for "Page :  2"
      e2e_keys i
      e2e_answer "Enter the number of the vehicle you wish to select: " "$what"
      e2e_answer "Continue with this procedure? (Y/N) " y
      wait_gone "Continue with this procedure? (Y/N) "
      save_as "$name"
      ;;
    resave)
      load_copy "$what"
      save_as "$name"
      ;;
    load) load_copy "$what" ;;
    modify)
      e2e_keys "${what%.*}"
      e2e_wait_for "Page :  ${what%.*}"
      e2e_keys m
      e2e_answer "Enter the number of the item you wish to modify: " "${what#*.}"
      e2e_answer "Enter new value (<Enter> to use same value): " "$name"
      wait_gone "Enter new value (<Enter> to use same value): "
      ;;
    save) save_as "$name" ;;
    *) e2e_fail "unknown step $step" ;;
  esac
done
e2e_quit_gux

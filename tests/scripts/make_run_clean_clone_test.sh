#!/usr/bin/env bash
# A newcomer's first command: `make run` in a clean clone, in a terminal, builds gux and its
# help file alone and reaches the main screen. It compiles gux from nothing, so it is
# registered only with -DGUX_SLOW_TESTS=ON. Argument: the source repository (its committed
# state is cloned).
set -euo pipefail
source_repo=$(realpath "$1")
source "$source_repo/tests/e2e/lib/tmux_session.bash" /bin/true

git clone -q --no-hardlinks "$source_repo" "$E2E_CWD/gux"
e2e_start_shell
E2E_WAIT_SECONDS=900  # the build of gux on a loaded machine
e2e_type "cd gux && make run JOBS=4; echo \"run-ended-\$((0 + \$?))\""
e2e_keys Enter
e2e_poll e2e_main_screen_shown || e2e_fail "make run never showed the main screen"
E2E_WAIT_SECONDS=20
e2e_keys q
e2e_answer "Exit ZEM-GUX? (Y/N) " y
e2e_wait_for_line '^run-ended-0$'

build="$E2E_CWD/gux/build"
for made in gux gux.hlp GUX.EN; do
  [[ -e $build/$made ]] || e2e_fail "make run did not make $made"
done
for other in gux-calc apps_tests core_tests make-gux-calc-completion; do
  [[ ! -e $build/$other ]] || e2e_fail "make run built $other"
done
modules=("$build"/python/gux/_gux*.so)
[[ ! -e ${modules[0]} ]] || e2e_fail "make run built the Python module"

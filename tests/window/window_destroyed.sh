#!/usr/bin/env bash
# Another program destroys the game's X window (XDestroyWindow from a second client): the game
# ends as a close ends it, with status 0, its shot written and nothing on standard error, on
# the title menu and in play, on a bare X server and under a window manager (openbox), with
# the shared picture and without.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1

destroy_round() {  # NAME KEYS [VARIABLE=VALUE...]
  local name=$1 play=$2 window
  shift 2
  rm -f "$work/shot.bmp"
  env "$@" ARDISLE_SHOT="$work/shot.bmp" "$build/ardisle" >"$work/out" 2>"$work/err" &
  game_pid=$!
  window=$(find_game_window) || { echo "$name: no window"; cat "$work/err"; return 1; }
  xdotool windowfocus "$window" 2>/dev/null
  sleep 0.5
  [ "$play" = play ] && { keys Return; sleep 0.5; }
  "$close_window" --destroy "$window" || return 1
  expect_clean_exit "$name: destroyed" "$work/err" || return 1
  [ -s "$work/shot.bmp" ] || { echo "$name: no shot written"; return 1; }
  echo "$name: the window destroyed, the game ended with status 0, its shot written, stderr empty"
}

for manager in none openbox; do
  if [ "$manager" = openbox ]; then start_openbox || exit 1; fi
  destroy_round "$manager, title" title || exit 1
  destroy_round "$manager, in play" play || exit 1
done
destroy_round "openbox, in play, no shared picture" play ARDISLE_NO_SHM=1 || exit 1

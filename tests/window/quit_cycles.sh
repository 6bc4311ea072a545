#!/usr/bin/env bash
# Starting and quitting, over and over: 50 times by the window's close and 50 times by
# "Exit" in the menu, each ends the game with status 0 and nothing on stderr.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1

# One start and quit; $1 is close or exit.
cycle() {
  "$build/ardisle" >"$work/out" 2>"$work/err" &
  game_pid=$!
  local window
  window=$(find_game_window) || { echo "no window"; return 1; }
  if [ "$1" = close ]; then
    "$close_window" "$window"
  else
    xdotool windowfocus "$window" 2>/dev/null
    sleep 0.1
    xdotool key Down Down Down Return  # "Exit" is the fourth button
  fi
  expect_clean_exit "quit by $1" "$work/err"
}

for way in close exit; do
  for i in $(seq 1 50); do
    cycle "$way" || { echo "cycle $i by $way failed"; exit 1; }
  done
  echo "50 quits by $way: status 0, stderr empty"
done

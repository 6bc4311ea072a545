#!/usr/bin/env bash
# Starting and quitting, over and over: half the times by the window's close and half by
# "Exit" in the menu (100 in all unless the third argument says), each ends the game with
# status 0 and nothing on stderr.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
each=$(( ${3:-100} / 2 ))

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
  for i in $(seq 1 "$each"); do
    cycle "$way" || { echo "cycle $i by $way failed"; exit 1; }
  done
  echo "$each quits by $way: status 0, stderr empty"
done

#!/usr/bin/env bash
# The options screen's display-mode line switches the real window to full screen (the
# desktop's size, on the title menu) and back to a 640 x 480 window, and the game still
# ends by itself with status 0 when the window is closed.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1

"$build/ardisle" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(find_game_window) || { echo "no window titled Ardisle"; exit 1; }

# From the menu, the options screen's display-mode line switched.
switch_mode() {
  window=$(find_game_window) || return 1
  xdotool windowfocus "$window" 2>/dev/null
  sleep 0.3
  switch_display_mode
}
size_of() {
  local id
  id=$(find_game_window) || return 1
  xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: //p'
}
# Waits up to 10 s for the game's window to have the given size, and prints the size seen.
wait_for_size() {
  local size=""
  for _ in $(seq 1 50); do
    size=$(size_of)
    [ "$size" = "$1" ] && break
    sleep 0.2
  done
  echo "$size"
}

sleep 1
screen=$(xdotool getdisplaygeometry | tr ' ' 'x')
switch_mode || exit 1
full=$(wait_for_size "$screen")
sleep 0.5
echo "full screen: $full on a $screen display"
[ "$full" = "$screen" ] || { echo "full screen does not cover the display"; cat "$work/game.log"; exit 1; }
import -window root "$work/full.png"
# The picture is scaled with its aspect kept: 1024 x 768 holds it exactly.
mean=$(convert "$work/full.png" -colorspace Gray -format "%[fx:mean]" info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.03) }' || { echo "full screen shows nothing"; exit 1; }
[ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/full.png" "$ARDISLE_SHOT_DIR/full-screen.png"

switch_mode || exit 1
back=$(wait_for_size 640x480)
echo "back in a window: $back"
[ "$back" = "640x480" ] || { echo "the window is not 640x480 again"; exit 1; }

close_and_expect_clean_exit "$(find_game_window)" || exit 1

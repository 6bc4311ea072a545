#!/usr/bin/env bash
# The change to full screen and back keeps the game's one window: under a window manager
# (openbox), the window the player moved keeps its X window id through full screen and back,
# no second window appears, and it comes back where the player left it.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
start_openbox || exit 1

"$build/ardisle" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(find_game_window) || { echo "no window titled Ardisle"; exit 1; }
wait_until_framed "$window"
# Where the client area is on the screen, as "X Y", and its size.
place_of() { xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'; }
size_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
wait_for_size() {
  for _ in $(seq 1 50); do
    [ "$(size_of "$window")" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
only_window() {
  local ids
  ids=$(xdotool search --name '^Ardisle$' 2>/dev/null)
  [ "$ids" = "$window" ] || { echo "$1: the windows titled Ardisle are now: $(echo $ids), not $window alone"; return 1; }
}

first=$(place_of "$window")
xdotool windowmove "$window" 150 90
for _ in $(seq 1 50); do
  [ "$(place_of "$window")" != "$first" ] && break
  sleep 0.1
done
moved=$(place_of "$window")
echo "moved to $moved"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
switch_display_mode
screen=$(xdotool getdisplaygeometry | tr ' ' 'x')
wait_for_size "$screen" || { echo "full screen: $(size_of "$window"), not $screen"; exit 1; }
only_window "full screen" || exit 1
echo "full screen: the same window, $screen"
sleep 0.5
switch_display_mode
wait_for_size 640x480 || { echo "back: $(size_of "$window"), not 640x480"; exit 1; }
# The manager may size the window before it moves it.
for _ in $(seq 1 30); do
  [ "$(place_of "$window")" = "$moved" ] && break
  sleep 0.1
done
only_window "back in a window" || exit 1
back=$(place_of "$window")
echo "back in a window: the same window, at $back"
[ "$back" = "$moved" ] || { echo "the window came back at $back, not where it was moved ($moved)"; exit 1; }
close_and_expect_clean_exit "$window" || exit 1

#!/usr/bin/env bash
# On weston (SDL's Wayland driver), play pauses when the player looks away: another window
# taking the keyboard, or the window minimised by its title bar's button, each in play,
# shows the pause dialog on return (Escape there goes to the title menu). On the title menu
# and the options screen the same changes nothing.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
. "$(dirname "$0")/weston-helpers.bash"
begin_window_script "$1" "$2" 1280x1024 || exit 1
start_weston 1280 960 || exit 1
export SDL_VIDEODRIVER=wayland
other_pid=""
trap 'kill $other_pid 2>/dev/null; end_weston_then_cleanup' EXIT

runner_shot() { printf '%s\nshot %s\n' "$1" "$work/$2.bmp" | "$build/ardisle-script" >/dev/null; }
runner_shot frame title || exit 1
runner_shot "key 40
key 13
frame" options || exit 1
band="200 0 400 90"  # the sky right of the ball columns: it does not move
failed_shot=wayland-look-away-failed

# A table of ten best games that a short game does not reach: leaving the pause dialog by
# Escape then goes straight to the title menu, not to the name of a new best game.
mkdir -p "$XDG_DATA_HOME/ardisle"
for _ in $(seq 10); do printf '100000\t9\t2026-01-01\tBest\n'; done >"$XDG_DATA_HOME/ardisle/scores"
weston_pointer 1272 8
env -u DISPLAY "$build/ardisle" >"$work/out" 2>"$work/err" &
game_pid=$!
place=$(wait_for_picture "$work/title.bmp" $band) || { echo "no title menu"; cat "$work/err"; exit 1; }
read -r x y <<<"$place"
# The title bar (libdecor's, 24 pixels over the picture): a click on it gives the window
# the keyboard back; its minimise button is the third from the right.
back_by_title_bar() {
  weston_pointer $((x + 300)) $((y - 12))
  xdotool click 1
  sleep 0.5
  weston_pointer 1272 8  # over weston's panel, clear of the picture
}
focus_elsewhere() {
  weston-flower >/dev/null 2>&1 &
  other_pid=$!
  sleep 1
  kill "$other_pid"
  wait "$other_pid" 2>/dev/null
  other_pid=""
  back_by_title_bar
}
# Minimised by its button; weston's window switcher (Super+Tab) brings it back with the
# keyboard.
minimise() {
  weston_pointer $((x + 560)) $((y - 12))
  xdotool click 1
  sleep 1
  if picture_on_screen "$work/title.bmp" $band >/dev/null || picture_on_screen "$work/options.bmp" 0 0 640 100 >/dev/null; then
    echo "the window was not minimised"
    return 1
  fi
  xdotool keydown Super_L key Tab
  sleep 0.3
  xdotool keyup Super_L
  sleep 0.5
  weston_pointer 1272 8
}
looked_away_in_play() {
  keys Return
  sleep 0.5
  "$1" || return 1
  keys Escape
  wait_for_picture "$work/title.bmp" $band >/dev/null || { echo "$1 in play did not pause it"; return 1; }
  echo "$1 in play: the pause dialog, left by Escape for the title menu"
}
looked_away_in_play focus_elsewhere || exit 1
looked_away_in_play minimise || exit 1

focus_elsewhere
minimise || exit 1
keys Down Return
wait_for_picture "$work/options.bmp" 0 0 640 420 >/dev/null || { echo "looking away changed the title menu"; exit 1; }
focus_elsewhere
minimise || exit 1
keys Return
wait_for_picture "$work/title.bmp" $band >/dev/null || { echo "looking away changed the options screen"; exit 1; }
echo "title menu and options screen: unchanged by looking away"
kill -TERM "$game_pid"
expect_clean_exit "SIGTERM" "$work/err" || exit 1
echo "SIGTERM: status 0, standard error empty"

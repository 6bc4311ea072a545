#!/usr/bin/env bash
# Native Wayland, with no X server for the game (weston inside the test's Xvfb, SDL's Wayland
# driver): the window shows the title menu's first frame and the options screen pixel for
# pixel as the script runner draws them, wherever weston places the window; full screen
# shows the picture at twice its size and the window comes back; a click starts a wall in
# play; SIGTERM ends the game with status 0 and nothing on standard error.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
. "$(dirname "$0")/weston-helpers.bash"
begin_window_script "$1" "$2" 1280x1024 || exit 1
start_weston 1280 960 || exit 1
export SDL_VIDEODRIVER=wayland

start_game() {
  # weston draws the pointer into its output: over its panel, where no window goes, it covers
  # no picture.
  weston_pointer 1272 8
  env -u DISPLAY "$@" "$build/ardisle" >"$work/stdout.log" 2>"$work/stderr.log" &
  game_pid=$!
}
failed_shot=wayland-failed
sigterm_and_expect_clean_exit() {
  kill -TERM "$game_pid"
  expect_clean_exit "SIGTERM" "$work/stderr.log" || return 1
  echo "SIGTERM: status 0, standard error empty"
}

runner_shot() { printf '%s\nshot %s\n' "$1" "$work/$2.bmp" | "$build/ardisle-script" >/dev/null; }
runner_shot frame title || exit 1
runner_shot "key 40
key 13
frame" options || exit 1
# The part of the title menu that does not move: the sky right of the ball columns (and
# left of where the pointer rests).
band="200 0 400 90"

# The first frame, held.
start_game ARDISLE_FRAME_LIMIT=1
place=$(wait_for_picture "$work/title.bmp") || { echo "the title menu's first frame shows nowhere"; cat "$work/stderr.log"; exit 1; }
echo "title menu, frame 1: pixel for pixel at $place"
sigterm_and_expect_clean_exit || exit 1

# Keys, full screen and back, a click.
start_game
place=$(wait_for_picture "$work/title.bmp" $band) || { echo "no title menu"; exit 1; }
keys Down Return
# The status bar's frame rate is the real one in the game, the virtual one in the runner.
wait_for_picture "$work/options.bmp" 0 0 640 420 >/dev/null ||
  { echo "the options screen does not show after Down, Enter"; exit 1; }
echo "Down, Enter: the options screen, pixel for pixel above the status bar"
keys Down Down Down Right
convert "$work/title.bmp" -crop 400x90+200+0 +repage -sample 200% "$work/title-band-x2.png"
full=$(wait_for_picture "$work/title-band-x2.png") || { echo "full screen does not show the title menu at twice its size"; exit 1; }
# The band's place: at twice the size the picture fills the 1280 x 960 screen.
[ "$full" = "400 0" ] || { echo "full screen: the sky band is at $full, not at 400 0"; exit 1; }
echo "full screen: the title menu at twice its size over the whole screen"
switch_display_mode
back=$(wait_for_picture "$work/title.bmp" $band) || { echo "the window does not come back"; exit 1; }
echo "back in a window at $back"
read -r x y <<<"$back"
keys Return
sleep 0.5
weston_pointer $((x + 105)) $((y + 85))
xdotool click 1
sleep 1
import -window root "$work/play.png"
[ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/play.png" "$ARDISLE_SHOT_DIR/wayland-play.png"
# The row of cells the wall grows along shows the level picture instead of the field's green.
green=$(convert "$work/play.png" -crop "600x8+$((x + 20))+$((y + 81))" +repage -fuzz 6% -fill white \
  -opaque "rgb(66,170,41)" -fill black +opaque white -colorspace Gray -format "%[fx:mean]" info:)
echo "in play, a click: green part of the wall's row $green"
awk -v g="$green" 'BEGIN { exit !(g < 0.5) }' || { echo "the click started no wall"; exit 1; }
sigterm_and_expect_clean_exit || exit 1

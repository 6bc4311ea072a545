#!/usr/bin/env bash
# Native Wayland on an output of scale 2 (weston inside the test's Xvfb), in a session that
# names an X display too, with SDL_VIDEODRIVER unset: the game takes Wayland (no X window),
# names the desktop file as its app id, and sets its surface's buffer scale to 2. The window
# opens at 1280 x 960 device pixels with the title menu pixel for pixel at twice its size,
# libdecor's title bar across the whole width; at a kept size of 1500 x 1100 the picture is
# at 2x, centred, and at 700 x 500 at 1x. Full screen shows it at 4x, and the window comes
# back. A click at 2x lands in the cell under it.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
. "$(dirname "$0")/weston-helpers.bash"
begin_window_script "$1" "$2" 2600x2000 || exit 1
# The output is 1280 x 960 of the compositor's units, 2560 x 1920 device pixels.
start_weston 1280 960 2 || exit 1
unset SDL_VIDEODRIVER
settings="$XDG_CONFIG_HOME/ardisle/settings.conf"

start_game() {
  "$@" "$build/ardisle" >"$work/stdout.log" 2>"$work/stderr.log" &
  game_pid=$!
}
failed_shot=wayland-scale-failed
sigterm_and_expect_clean_exit() {
  kill -TERM "$game_pid"
  expect_clean_exit "SIGTERM" "$1" || return 1
}
printf 'frame\nshot %s\n' "$work/title.bmp" | "$build/ardisle-script" >/dev/null || exit 1
convert "$work/title.bmp" -crop 400x90+200+0 +repage "$work/band-x1.png"
convert "$work/band-x1.png" -sample 200% "$work/band-x2.png"

# green_of SCREEN-PART: the field's green share of that part of the screen.
green_of() {
  convert "$work/screen.png" -crop "$1" +repage -fuzz 6% -fill white -opaque "rgb(66,170,41)" -fill black \
    +opaque white -colorspace Gray -format "%[fx:mean]" info:
}
# brightness_of SCREEN-PART
brightness_of() { convert "$work/screen.png" -crop "$1" +repage -colorspace Gray -format "%[fx:mean]" info:; }

# The first frame, with the client's protocol log. (The pointer has not left weston's window
# yet: once it has, weston at scale 2 showed the decorations of windows mapped later cut to
# part of their width, though the game sent the same requests as in a run that showed them
# whole.)
start_game env WAYLAND_DEBUG=client ARDISLE_FRAME_LIMIT=1
place=$(wait_for_picture "$work/band-x2.png") || { echo "the title menu shows nowhere at 2x"; exit 1; }
[ -z "$(xdotool search --name '^Ardisle$' 2>/dev/null)" ] || { echo "the game opened an X window"; exit 1; }
grep -q 'set_app_id("ardisle")' "$work/stderr.log" || { echo "the app id is not the desktop file's name"; exit 1; }
grep -q 'set_buffer_scale(2)' "$work/stderr.log" || { echo "no buffer scale of 2"; exit 1; }
echo "DISPLAY and WAYLAND_DISPLAY set: native Wayland, app id ardisle, buffer scale 2"
read -r x y <<<"$place"
left=$((x - 400)) top=$y
echo "opened: the title menu pixel for pixel at 2x, the picture at $left,$top"
right_bar=$(brightness_of "600x8+$((left + 640))+$((top - 20))")
echo "title bar over the right half of the window: brightness $right_bar"
awk -v b="$right_bar" 'BEGIN { exit !(b < 0.3) }' || { echo "the title bar does not span the window"; exit 1; }
[ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/screen.png" "$ARDISLE_SHOT_DIR/wayland-scale-2.png"
sigterm_and_expect_clean_exit "" || exit 1

start_game
place=$(wait_for_picture "$work/band-x2.png") || { echo "the title menu shows nowhere at 2x"; exit 1; }
# Full screen: the output's 2560 x 1920 device pixels hold the picture at 4x; and back.
convert "$work/band-x1.png" -sample 400% "$work/band-x4.png"
switch_display_mode
full=$(wait_for_picture "$work/band-x4.png") || { echo "full screen does not show the title menu at 4x"; exit 1; }
[ "$full" = "800 0" ] || { echo "full screen: the band is at $full, not at 800 0"; exit 1; }
switch_display_mode
back=$(wait_for_picture "$work/band-x2.png") || { echo "the window does not come back at 2x"; exit 1; }
[ "$back" = "$place" ] || { echo "the window came back with the band at $back, not at $place"; exit 1; }
echo "full screen at 4x over the whole output, and back in the window at 2x"
read -r x y <<<"$place"
left=$((x - 400)) top=$y
keys Return
sleep 0.5
weston_pointer $((left + 211)) $((top + 171))
xdotool click 1
sleep 1.5
import -window root "$work/screen.png"
row=$(green_of "1200x14+$((left + 40))+$((top + 164))")
below=$(green_of "1200x40+$((left + 40))+$((top + 184))")
echo "in play at 2x, a click: green part of the clicked cell's row $row, of the rows below $below"
awk -v g="$row" -v b="$below" 'BEGIN { exit !(g < 0.2 && b > 0.6) }' ||
  { echo "the click's wall is not along the clicked cell's row"; exit 1; }
sigterm_and_expect_clean_exit "$work/stderr.log" || exit 1

# kept_size WIDTH HEIGHT BAND LEFT TOP WHAT: the window opened at a kept size shows the band at
# (LEFT, TOP) of the picture's window, black around.
mkdir -p "$(dirname "$settings")"
kept_size() {
  printf 'window width = %s\nwindow height = %s\n' "$1" "$2" >"$settings"
  # weston draws the pointer into its output: over its panel it covers no picture.
  weston_pointer 2540 8
  start_game
  local found fx fy
  found=$(wait_for_picture "$3") || { echo "$6: the band shows nowhere"; return 1; }
  read -r fx fy <<<"$found"
  # The window's corner, from where the band is: its left column and top row are black.
  local wx=$((fx - $4)) wy=$((fy - $5))
  local bars
  bars=$(brightness_of "$(($4 - 200 * $7))x${2}+$wx+$wy")
  echo "$6: the band at $4,$5 of the window; the left bar's brightness $bars"
  awk -v b="$bars" 'BEGIN { exit !(b == 0) }' || { echo "$6: the left bar is not black"; return 1; }
  sigterm_and_expect_clean_exit "$work/stderr.log" || return 1
}
kept_size 1500 1100 "$work/band-x2.png" $((110 + 400)) 70 "1500x1100: 2x, centred" 2 || exit 1
kept_size 700 500 "$work/band-x1.png" $((30 + 200)) 10 "700x500: 1x" 1 || exit 1

#!/usr/bin/env bash
# On a 192 dpi desktop (Xft.dpi, under openbox) the window opens at 1280 x 960 with the title
# menu at twice its size, every game pixel a 2 x 2 square, and its size hints allow any size
# from 640 x 480 up. Resized to 1500 x 1100 the picture stays at 2x, centred between black
# bars; at 700 x 500 it is 1x. Back at 2x a click lands in the cell under it. A size the
# player chose is kept for the next start; the desktop's own is not written.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" 1920x1200 || exit 1
start_openbox || exit 1
# What xrdb does: the resources on the root window, read as the game connects.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"
settings="$XDG_CONFIG_HOME/ardisle/settings.conf"

printf 'frame\nshot %s\n' "$work/title.bmp" | "$build/ardisle-script" >/dev/null || exit 1
# The part of the title menu that does not move: the sky right of the ball columns.
convert "$work/title.bmp" -crop 400x90+200+0 +repage "$work/band-x1.png"
convert "$work/band-x1.png" -sample 200% "$work/band-x2.png"

start_game() {
  "$build/ardisle" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(find_game_window) || { echo "no window titled Ardisle"; return 1; }
  wait_until_framed "$window"
  xdotool windowfocus "$window" 2>/dev/null
}
size_of() { xwininfo -id "$window" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
place_of() { xwininfo -id "$window" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'; }
wait_for_size() {
  for _ in $(seq 1 50); do
    [ "$(size_of)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "the window is $(size_of), not $1"
  return 1
}
# expect_band BAND LEFT TOP WHAT: the band shows pixel for pixel at (LEFT, TOP) of the client area.
expect_band() {
  local found="" want
  read -r x y < <(place_of)
  want="$((x + $2)) $((y + $3))"
  for _ in $(seq 1 25); do
    found=$(picture_on_screen "$1") && [ "$found" = "$want" ] && break
    sleep 0.2
  done
  [ "$found" = "$want" ] || { echo "$4: the band shows at ${found:-no place}, not at $want"; return 1; }
  echo "$4: the sky band pixel for pixel at $2,$3 of the window"
}
# client_area FILE: the client area as it shows on the screen (xwininfo's place: xdotool's
# counts the frame's border).
client_area() {
  import -window root "$work/root.png" || return 1
  read -r x y < <(place_of)
  convert "$work/root.png" -crop "$(size_of)+$x+$y" +repage "$1"
}
# expect_black LEFT TOP WIDTH HEIGHT WHAT: that part of the client area is black.
expect_black() {
  client_area "$work/area.png" || return 1
  local brightest
  brightest=$(convert "$work/area.png" -crop "${3}x${4}+$1+$2" +repage -format "%[fx:maxima]" info:)
  [ "$brightest" = "0" ] || { echo "$5: not black (brightest $brightest)"; return 1; }
}

start_game || exit 1
wait_for_size 1280x960 || exit 1
echo "Xft.dpi 192: the window opens at 1280x960"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$hints" | grep -q "minimum size: 640 by 480" || { echo "no least size of 640 x 480: $hints"; exit 1; }
echo "$hints" | grep -q "maximum size" && { echo "a most size stops the window growing: $hints"; exit 1; }
echo "size hints: at least 640 x 480, no most"
expect_band "$work/band-x2.png" 400 0 "1280x960" || exit 1
[ -n "${ARDISLE_SHOT_DIR:-}" ] && client_area "$ARDISLE_SHOT_DIR/window-2x-192dpi.png"

xdotool windowsize "$window" 1500 1100
wait_for_size 1500x1100 || exit 1
expect_band "$work/band-x2.png" $((110 + 400)) 70 "1500x1100" || exit 1
expect_black 0 0 110 1100 "1500x1100, the left bar" || exit 1
expect_black 0 0 1500 70 "1500x1100, the bar above" || exit 1
echo "1500x1100: the picture at 2x, centred between black bars"

xdotool windowsize "$window" 700 500
wait_for_size 700x500 || exit 1
expect_band "$work/band-x1.png" $((30 + 200)) 10 "700x500" || exit 1
echo "700x500: the picture at 1x"

xdotool windowsize "$window" 1280 960
wait_for_size 1280x960 || exit 1
expect_band "$work/band-x2.png" 400 0 "1280x960 again" || exit 1
keys Return
sleep 0.5
# The game pixel (105, 85) at 2x, in the field's top row of cells but one: a horizontal wall
# along that row closes off the field above it, and the field below stays green. A click
# mapped anywhere else leaves that row green or takes the rows below.
xdotool mousemove --window "$window" 211 171 click 1
sleep 1.5
client_area "$work/play.png" || exit 1
green_of() {
  convert "$work/play.png" -crop "$1" +repage -fuzz 6% -fill white -opaque "rgb(66,170,41)" -fill black +opaque white \
    -colorspace Gray -format "%[fx:mean]" info:
}
row=$(green_of 1200x14+40+164)
below=$(green_of 1200x40+40+184)
echo "in play at 2x, a click: green part of the clicked cell's row $row, of the rows below $below"
awk -v g="$row" -v b="$below" 'BEGIN { exit !(g < 0.2 && b > 0.6) }' ||
  { echo "the click's wall is not along the clicked cell's row"; exit 1; }
close_and_expect_clean_exit "$window" || exit 1
[ ! -e "$settings" ] || ! grep -q "^window" "$settings" || { echo "the desktop's own size was written"; cat "$settings"; exit 1; }

start_game || exit 1
wait_for_size 1280x960 || exit 1
xdotool windowsize "$window" 1000 750
wait_for_size 1000x750 || exit 1
close_and_expect_clean_exit "$window" || exit 1
grep -qx "window width = 1000" "$settings" && grep -qx "window height = 750" "$settings" ||
  { echo "the size the player chose is not kept"; cat "$settings"; exit 1; }
start_game || exit 1
wait_for_size 1000x750 || exit 1
echo "1000x750, chosen: kept for the next start"
close_and_expect_clean_exit "$window" || exit 1

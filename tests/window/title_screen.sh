#!/usr/bin/env bash
# The real game in a real window: it comes up titled Ardisle with a 640 x 480 client area
# on its title picture, and ends by itself with status 0 when the window is closed.
set -uo pipefail
build=$(cd "$1" && pwd)
close_window=$(realpath "$2")
. "$(dirname "$0")/xvfb-helpers.bash"
start_xvfb || exit 1

cd "$work"  # the game finds its assets beside its executable from anywhere
"$build/ardisle" >"$work/game.log" 2>&1 &
game_pid=$!

window=$(find_game_window) || { echo "no window titled Ardisle"; cat "$work/game.log"; exit 1; }
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
echo "$geometry" | grep -q "Geometry: 640x480" || { echo "client area is not 640x480"; exit 1; }
read -r x y < <(echo "$geometry" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')

sleep 1.5
import -window root "$work/root.png"
convert "$work/root.png" -crop "640x480+$x+$y" +repage "$work/window.png"
# The top band right of the ball columns shows nothing but the title picture.
convert "$work/window.png" -crop 440x90+200+0 +repage "$work/band.png"
convert "$build/data/graph/background/Logo.jpg" -crop 440x90+200+0 +repage "$work/logo-band.png"
mean=$(convert "$work/window.png" -colorspace Gray -format "%[fx:mean]" info:)
spread=$(convert "$work/window.png" -colorspace Gray -format "%[fx:standard_deviation]" info:)
difference=$(compare -metric RMSE "$work/band.png" "$work/logo-band.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
echo "mean $mean, spread $spread, difference from the title picture $difference"
awk -v m="$mean" -v s="$spread" 'BEGIN { exit !(m > 0.03 && s > 0.03) }' || { echo "the window is black or empty"; exit 1; }
awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }' || { echo "the window does not show the title picture"; exit 1; }
[ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/window.png" "$ARDISLE_SHOT_DIR/title.png"

close_and_expect_clean_exit "$window" || exit 1

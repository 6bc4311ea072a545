#!/usr/bin/env bash
# The real game in a real window: it comes up titled Ardisle with a 640 x 480 client area
# on its title picture, and ends by itself with status 0 when the window is closed.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1

"$build/ardisle" >"$work/game.log" 2>&1 &
game_pid=$!

window=$(find_game_window) || { echo "no window titled Ardisle"; cat "$work/game.log"; exit 1; }
xdotool getwindowgeometry "$window"
expect_title_picture "$window" "$build/data" title || exit 1
mean=$(convert "$work/title.png" -colorspace Gray -format "%[fx:mean]" info:)
spread=$(convert "$work/title.png" -colorspace Gray -format "%[fx:standard_deviation]" info:)
echo "mean $mean, spread $spread"
awk -v m="$mean" -v s="$spread" 'BEGIN { exit !(m > 0.03 && s > 0.03) }' || { echo "the window is black or empty"; exit 1; }

close_and_expect_clean_exit "$window" || exit 1

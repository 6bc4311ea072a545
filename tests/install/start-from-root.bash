# Shared by the install tests: starts an installed game from / under the test's Xvfb, so
# that neither the working directory nor a "data" folder beside the executable holds the
# asset tree, and checks its window. Sourced after ../window/xvfb-helpers.bash; uses
# close_window, work and game_pid of the test.

# expect_title_from_root GAME DATADIR NAME: the 640 x 480 window titled Ardisle shows the
# title picture of DATADIR, carries the 48 x 48 icon, and ends with status 0 when closed.
# The window's picture is kept as $work/NAME.png (and in $ARDISLE_SHOT_DIR when set).
expect_title_from_root() {
  local game=$1 data=$2 name=$3 window geometry x y difference icon
  (cd / && exec "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(find_game_window) || { echo "$name: no window titled Ardisle"; cat "$work/game.log"; return 1; }
  geometry=$(xdotool getwindowgeometry "$window")
  echo "$geometry" | grep -q "Geometry: 640x480" || { echo "$name: client area is not 640x480: $geometry"; return 1; }
  read -r x y < <(echo "$geometry" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  sleep 1.5
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "640x480+$x+$y" +repage "$work/$name.png"
  # The top band right of the ball columns shows nothing but the title picture.
  convert "$work/$name.png" -crop 440x90+200+0 +repage "$work/band.png"
  convert "$data/graph/background/Logo.jpg" -crop 440x90+200+0 +repage "$work/logo-band.png"
  difference=$(compare -metric RMSE "$work/band.png" "$work/logo-band.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  echo "$name: difference from the title picture $difference"
  awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }' || { echo "$name: the window does not show the title picture"; return 1; }
  icon=$(xprop -id "$window" _NET_WM_ICON | head -c 300)
  echo "$icon" | grep -q "Icon (48 x 48)" || { echo "$name: the window has no 48 x 48 icon: $icon"; return 1; }
  [ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/$name.png" "$ARDISLE_SHOT_DIR/$name.png"
  close_and_expect_clean_exit "$window"
}

# Shared by the install tests: starts an installed game from / under the test's Xvfb, so
# that neither the working directory nor a "data" folder beside the executable holds the
# asset tree, and checks its window. Sourced after ../window/xvfb-helpers.bash; uses
# close_window, work and game_pid of the test.

# expect_title_from_root GAME DATADIR NAME: the 640 x 480 window titled Ardisle shows the
# title picture of DATADIR, carries the 48 x 48 icon, and ends with status 0 when closed.
# The window's picture is kept as $work/NAME.png (and in $ARDISLE_SHOT_DIR when set).
expect_title_from_root() {
  local game=$1 data=$2 name=$3 window icon
  (cd / && exec "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(find_game_window) || { echo "$name: no window titled Ardisle"; cat "$work/game.log"; return 1; }
  expect_title_picture "$window" "$data" "$name" || return 1
  icon=$(xprop -id "$window" _NET_WM_ICON | head -c 300)
  echo "$icon" | grep -q "Icon (48 x 48)" || { echo "$name: the window has no 48 x 48 icon: $icon"; return 1; }
  close_and_expect_clean_exit "$window"
}

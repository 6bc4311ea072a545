#!/usr/bin/env bash
# Under a window manager (openbox), play pauses when the player looks away: the window's
# focus taken by another window, the window minimised, or unmapped, each in play, shows the
# pause dialog on return (Escape there goes to the title menu, where in play it would only
# pause).
# On the title menu and the options screen the same changes nothing: Down, Enter still
# opens the options, and Enter there the title menu.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
start_openbox || exit 1
other_pid=""
trap 'kill $other_pid 2>/dev/null; cleanup' EXIT
# Another window to give the focus to.
xmessage -name elsewhere -geometry +700+600 "elsewhere" &
other_pid=$!
other=""
for _ in $(seq 1 50); do
  other=$(xdotool search --classname '^elsewhere$' 2>/dev/null | head -n 1)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || { echo "no other window"; exit 1; }

# A table of ten best games that a short game does not reach: leaving the pause dialog by
# Escape then goes straight to the title menu, not to the name of a new best game.
mkdir -p "$XDG_DATA_HOME/ardisle"
for _ in $(seq 10); do printf '100000\t9\t2026-01-01\tBest\n'; done >"$XDG_DATA_HOME/ardisle/scores"
"$build/ardisle" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_game_window) || { echo "no window"; exit 1; }
wait_until_framed "$window"
come_back() {
  xdotool windowactivate --sync "$window" 2>/dev/null
  sleep 0.6
}
focus_elsewhere() {
  xdotool windowactivate --sync "$other" 2>/dev/null
  sleep 0.6
  come_back
}
minimise() {
  xdotool windowminimize --sync "$window" 2>/dev/null
  sleep 0.6
  xprop -id "$window" _NET_WM_STATE | grep -q HIDDEN || { echo "the window was not minimised"; return 1; }
  come_back
}
# title_shows NAME: the window's client area (read from the screen, where openbox's frame
# is around it) shows the title picture in the sky right of the ball columns.
title_shows() {
  local x y difference
  read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
  convert "$build/data/graph/background/Logo.jpg" -crop 440x90+200+0 +repage "$work/logo-band.png"
  # Up to 2 s for the title menu's first frame.
  for _ in $(seq 1 10); do
    sleep 0.2
    import -window root "$work/root.png" || return 1
    convert "$work/root.png" -crop "440x90+$((x + 200))+$y" +repage "$work/band.png"
    difference=$(compare -metric RMSE "$work/band.png" "$work/logo-band.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
    awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }' && break
  done
  echo "$1: difference from the title picture $difference"
  [ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/root.png" "$ARDISLE_SHOT_DIR/look-away-$1.png"
  awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }'
}
# Unmapped (hidden) and mapped again, as a desktop hides a window.
unmap() {
  xdotool windowunmap --sync "$window" 2>/dev/null
  sleep 0.6
  xdotool windowmap --sync "$window" 2>/dev/null
  sleep 0.3
  come_back
}
come_back
sleep 0.5

# looked_away_in_play HOW: a game started from the title menu, HOW done in play; Escape on
# return must leave the pause dialog for the title menu.
looked_away_in_play() {
  keys Return
  sleep 0.5
  "$1" || return 1
  keys Escape
  title_shows "after-$1" || { echo "$1 in play did not pause it"; return 1; }
  echo "$1 in play: the pause dialog, left by Escape for the title menu"
}
looked_away_in_play focus_elsewhere || exit 1
looked_away_in_play minimise || exit 1
looked_away_in_play unmap || exit 1

# On the title menu and the options screen nothing changes.
focus_elsewhere
minimise || exit 1
keys Down Return
focus_elsewhere
minimise || exit 1
keys Return
title_shows "menu-and-options" ||
  { echo "looking away on the title menu or the options screen changed them"; exit 1; }
echo "title menu and options screen: unchanged by looking away"
close_and_expect_clean_exit "$window" || exit 1

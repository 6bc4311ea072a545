#!/usr/bin/env bash
# The window opens on the screen DISPLAY names (":N.1" on a server of two screens), and an
# icon far larger than X carries in one request (2048 x 2048) is shrunk to an icon's size:
# the game plays on, says nothing on standard error and ends with status 0.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
build=$(cd "$1" && pwd)
close_window=$(realpath "$2")

# A server of two screens, on a free display number.
for n in $(seq ${XVFB_DISPLAYS:-71 130}); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -screen 1 800x600x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do
    if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 &&
      [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ]; then break 2; fi
    kill -0 "$xvfb_pid" 2>/dev/null || continue 2
    sleep 0.1
  done
done
[ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null || { echo "cannot start Xvfb"; exit 1; }

# The game's assets, with a huge icon in place of its own.
mkdir "$work/tree" && cp -rs "$build/data/." "$work/tree/" || exit 1
rm "$work/tree/graph/interface/Icon.bmp"
convert -size 2048x2048 gradient:'#2050c0-#f0c020' BMP3:"$work/tree/graph/interface/Icon.bmp" || exit 1

export DISPLAY=":$n.1"
cd "$work/tree" || exit 1
"$build/ardisle" >"$work/stdout.log" 2>"$work/stderr.log" &
game_pid=$!
window=$(find_game_window) || { echo "no window titled Ardisle on screen 1"; cat "$work/stderr.log"; exit 1; }
on_screen() { xdotool search --screen "$1" --name '^Ardisle$' 2>/dev/null | grep -qx "$window"; }
on_screen 1 || { echo "the window is not on screen 1"; exit 1; }
on_screen 0 && { echo "the window is on screen 0"; exit 1; }
echo "the window is on screen 1"
# The icon's width and height lead the property; SDL sets it just after the window appears.
icon=""
for _ in $(seq 1 50); do
  icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | head -c 200 |
    sed -n 's/^_NET_WM_ICON = \([0-9]*\), \([0-9]*\),.*/\1x\2/p')
  [ -n "$icon" ] && break
  sleep 0.1
done
echo "its icon: $icon"
[ "$icon" = "256x256" ] || { echo "the icon is not shrunk to 256 x 256"; exit 1; }
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || { echo "the game did not play on"; cat "$work/stderr.log"; exit 1; }
close_and_expect_clean_exit "$window" || exit 1
[ -s "$work/stderr.log" ] && { echo "stderr:"; cat "$work/stderr.log"; exit 1; }
exit 0

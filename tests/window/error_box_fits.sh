#!/usr/bin/env bash
# An error of the longest text an error carries (a theme of a long name, one of its bytes no
# UTF-8) shows in a box that lies wholly on a 1024 x 768 screen, its lines wrapped; standard
# error has the text on one line, with the byte itself.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" 1024x768 || exit 1

# The build's asset tree, its theme list naming one theme of 250 characters, missing.
mkdir -p tree/graph/background
for entry in "$build"/data/*; do [ "$(basename "$entry")" = graph ] || ln -s "$entry" tree/; done
for entry in "$build"/data/graph/*; do [ "$(basename "$entry")" = background ] || ln -s "$entry" tree/graph/; done
for entry in "$build"/data/graph/background/*; do
  [ "$(basename "$entry")" = Theme.lst ] || ln -s "$entry" tree/graph/background/
done
theme="A theme"$'\xff'" of $(printf 'Long%.0s ' $(seq 1 50))name"
printf '%s\r\n' "$theme" >tree/graph/background/Theme.lst
cd tree || exit 1

"$build/ardisle" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_game_window) || { echo "no window"; cat "$work/err"; exit 1; }
xdotool windowfocus "$window" 2>/dev/null
sleep 0.3
keys Return  # "Start": the first level's picture is missing
# The box: the window titled Ardisle other than the game's (which has a class).
for _ in $(seq 1 50); do
  box=$(xwininfo -root -tree | grep '"Ardisle": ()' | head -n 1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || { echo "no error box"; cat "$work/err"; exit 1; }
read -r width height x y < <(echo "$box" | sed -n 's/.* \([0-9]*\)x\([0-9]*\)+\(-*[0-9]*\)+\(-*[0-9]*\) .*/\1 \2 \3 \4/p')
echo "the box: ${width}x$height at $x,$y on the 1024x768 screen"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1024 ] && [ $((y + height)) -le 768 ] ||
  { echo "the box does not lie on the screen"; exit 1; }
# Several lines: taller than a box of one line and its button.
[ "$height" -gt 150 ] || { echo "the box's text is not wrapped"; exit 1; }
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "stderr is not one line:"; cat "$work/err"; exit 1; }
grep -qa $'theme\xff of' "$work/err" || { echo "stderr lost the byte:"; cat "$work/err"; exit 1; }
echo "standard error: one line, the byte kept"

#!/usr/bin/env bash
# On a Russian layout the letter keys give Cyrillic symbols; the game takes the letter of
# each key's place, so the console word EXIT typed on those keys ends the game (status 0,
# nothing on stderr).
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
setxkbmap -display "$DISPLAY" ru || { echo "cannot set the ru layout"; exit 1; }

"$build/ardisle" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_game_window) || { echo "no window"; exit 1; }
xdotool windowfocus "$window" 2>/dev/null
sleep 0.3
keys Return space
# E X I T by their key codes (the places of a pc105 keyboard): there the layout gives у ч ш е.
keys 26 53 31 28 Return
expect_clean_exit "EXIT typed on the ru layout" "$work/err" || exit 1
echo "EXIT typed on the ru layout: status 0, stderr empty"

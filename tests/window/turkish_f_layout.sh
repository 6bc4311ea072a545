#!/usr/bin/env bash
# On the Turkish F layout the letter keys are Latin letters in other places, and the key of
# the R place gives the dotless ı: the game takes each key's letter, so the console word
# EXIT typed on the keys of e, x, ı and t ends the game (status 0, nothing on stderr).
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
setxkbmap -display "$DISPLAY" tr f || { echo "cannot set the tr f layout"; exit 1; }

"$build/ardisle" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(find_game_window) || { echo "no window"; exit 1; }
xdotool windowfocus "$window" 2>/dev/null
sleep 0.3
keys Return space
# e x ı t by their key codes (the places of a pc105 keyboard: D, backslash, R and H on a US one).
keys 40 51 27 43 Return
expect_clean_exit "EXIT typed on the tr f layout" "$work/err" || exit 1
echo "EXIT typed on the tr f layout: status 0, stderr empty"

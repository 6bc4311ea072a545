#!/usr/bin/env bash
# F1 in the real window: the title menu gives way to the help screen, pixel for pixel the
# script runner's (above the status bar, whose frame rate differs), and Escape brings the
# menu back, its balls moving again; closing the window then ends the game cleanly.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1

# Pixels that differ between two pictures; prints the count.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | sed 's/ .*//'; }
above_status_bar() { convert "$1" -crop 640x430+0+0 +repage "$2"; }

printf 'frame\nkey 112\nframe\nshot %s\n' "$work/help.bmp" | "$build/ardisle-script" >/dev/null || exit 1
above_status_bar "$work/help.bmp" "$work/help-shot.png" || exit 1

"$build/ardisle" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(find_game_window) || { echo "no window titled Ardisle"; cat "$work/game.log"; exit 1; }
xdotool windowfocus "$window" >/dev/null 2>&1
sleep 0.5

# grab_until NAME TEST: the window's picture above the status bar as $work/NAME.png every
# 0.3 s until TEST (given the picture) holds, for at most 15 s.
grab_until() {
  local tries
  for tries in $(seq 1 50); do
    import -window "$window" "$work/grab.png" && above_status_bar "$work/grab.png" "$work/$1.png" &&
      "$2" "$work/$1.png" && return 0
    sleep 0.3
  done
  echo "$1: the window never showed what was awaited"
  return 1
}
shows_help() { [ "$(differing "$1" "$work/help-shot.png")" = 0 ]; }
shows_other() { [ "$(differing "$1" "$work/help-shot.png")" != 0 ]; }

xdotool key F1
grab_until help shows_help || exit 1
echo "F1: the help screen, as the script runner draws it"
[ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/grab.png" "$ARDISLE_SHOT_DIR/help-screen.png"
xdotool key Escape
grab_until menu shows_other || exit 1
sleep 0.3
import -window "$window" "$work/later.png" && above_status_bar "$work/later.png" "$work/later.png" || exit 1
moved=$(differing "$work/menu.png" "$work/later.png")
echo "Escape: the title menu again, $moved pixels changed in 0.3 s"
[ "$moved" != 0 ] || { echo "the menu's balls do not move"; exit 1; }
close_and_expect_clean_exit "$window" || exit 1

#!/usr/bin/env bash
# The real window shows, pixel for pixel, the frames the game presents: on the title menu
# the same as the script runner's shots of frames 1 and 72, and in play after a capture the
# same as the game's own shot of its last frame.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1

# Grabs the game window's picture once its frames have stopped (the frame limit).
grab() {
  local window
  window=$(find_game_window) || { echo "no window titled Ardisle"; cat "$work/game.log"; return 1; }
  sleep "$2"
  import -window "$window" "$work/$1.png" || return 1
  close_and_expect_clean_exit "$window" >/dev/null || return 1
}

# Pixels that differ between two pictures; prints the count.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | sed 's/ .*//'; }

# The runner's `run` draws as the game does: the first frame at once, then one every 16.666 ms.
for case in "1 frame" "72 run 1190"; do
  read -r frames command <<<"$case"
  ARDISLE_FRAME_LIMIT=$frames "$build/ardisle" >"$work/game.log" 2>&1 &
  game_pid=$!
  grab "menu-$frames" 2.5 || exit 1
  printf '%s\nshot %s\n' "$command" "$work/menu-$frames.bmp" | "$build/ardisle-script" >/dev/null || exit 1
  count=$(differing "$work/menu-$frames.png" "$work/menu-$frames.bmp")
  echo "title menu, frame $frames: $count pixels differ from the script runner's shot"
  [ "$count" = 0 ] || exit 1
done

# Play: Enter, one wall clicked, a capture; the frames stop at the 7th second.
ARDISLE_FRAME_LIMIT=420 ARDISLE_SHOT="$work/play.bmp" "$build/ardisle" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(find_game_window) || { echo "no window titled Ardisle"; exit 1; }
xdotool windowfocus "$window" >/dev/null 2>&1
sleep 0.5
xdotool key Return
sleep 0.5
xdotool mousemove --window "$window" 105 85 click 1
grab play 7 || exit 1
count=$(differing "$work/play.png" "$work/play.bmp")
# A capture shows the picture over part of the field's green.
green=$(convert "$work/play.png" -crop 620x410+10+10 +repage -fuzz 6% -fill white -opaque "rgb(66,170,41)" \
  -fill black +opaque white -colorspace Gray -format "%[fx:mean]" info:)
echo "in play: $count pixels differ from the game's own shot; green part of the field $green"
[ "$count" = 0 ] || exit 1
awk -v g="$green" 'BEGIN { exit !(g < 0.7) }' || { echo "no capture was made"; exit 1; }
[ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/play.png" "$ARDISLE_SHOT_DIR/play.png"
exit 0

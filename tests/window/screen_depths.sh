#!/usr/bin/env bash
# Every depth an X server offers: at 15, 16, 24 and 30 bits a pixel the window shows the title
# menu's first frame as the script runner's shot holds it, within the depth's precision, with
# the shared picture and without (ARDISLE_NO_SHM=1); at 8 (a colour map) the game ends at
# once with status 1, one line on stderr that says why, and no box.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1

printf 'frame\nshot %s\n' "$work/title.bmp" | "$build/ardisle-script" >/dev/null || exit 1
[ -n "${ARDISLE_SHOT_DIR:-}" ] && convert "$work/title.bmp" "$ARDISLE_SHOT_DIR/depth-runner.png"

# The largest difference of a channel between two pictures, in 255ths.
largest_difference() {
  compare -metric PAE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p' | awk '{ printf "%d", $1 * 255 + 0.5 }'
}

# DEPTH, and the largest difference its channels allow: 10 and 8 bits hold the frame's
# colours exactly; at 16 (5, 6, 5) and 15 bits (5, 5, 5) a channel of 5 bits, widened again
# when the window is read, is within one step of them (255 / 31).
for row in "24 0" "30 0" "16 8" "15 8"; do
  read -r depth allowed <<<"$row"
  start_xvfb "1024x768x$depth" || exit 1
  for sharing in shared ARDISLE_NO_SHM=1; do
    env $([ "$sharing" = shared ] || echo "$sharing") ARDISLE_FRAME_LIMIT=1 "$build/ardisle" >"$work/out" 2>"$work/err" &
    game_pid=$!
    window=$(find_game_window) || { echo "depth $depth, $sharing: no window"; cat "$work/err"; exit 1; }
    # The error box has the game's title too.
    xdotool getwindowgeometry "$window" | grep -q "Geometry: 640x480" ||
      { echo "depth $depth, $sharing: no game window"; cat "$work/err"; exit 1; }
    difference=""
    for _ in $(seq 1 30); do
      sleep 0.3
      timeout 5 import -window "$window" "$work/depth-$depth.png" 2>/dev/null || continue
      difference=$(largest_difference "$work/depth-$depth.png" "$work/title.bmp")
      [ -n "$difference" ] && [ "$difference" -le "$allowed" ] && break
    done
    echo "depth $depth, $sharing: the window differs from the runner's shot by ${difference:-?}/255 at most (allowed $allowed)"
    [ -n "$difference" ] && [ "$difference" -le "$allowed" ] || exit 1
    [ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/depth-$depth.png" "$ARDISLE_SHOT_DIR/depth-$depth-$sharing.png"
    close_and_expect_clean_exit "$window" >/dev/null || exit 1
    [ -s "$work/err" ] && { echo "depth $depth, $sharing: stderr:"; cat "$work/err"; exit 1; }
  done
done

start_xvfb 1024x768x8 || exit 1
line="ardisle: The screen has 8 bits a pixel; the game draws on a screen of 15 bits a pixel or more."
for sharing in shared ARDISLE_NO_SHM=1; do
  env $([ "$sharing" = shared ] || echo "$sharing") "$build/ardisle" >"$work/out" 2>"$work/err" &
  game_pid=$!
  for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2>/dev/null && { echo "depth 8, $sharing: the game still runs (a box?)"; exit 1; }
  wait "$game_pid"
  status=$?
  game_pid=""
  [ "$status" -eq 1 ] || { echo "depth 8, $sharing: status $status, not 1"; cat "$work/err"; exit 1; }
  [ "$(cat "$work/err")" = "$line" ] || { echo "depth 8, $sharing: stderr:"; cat "$work/err"; exit 1; }
  echo "depth 8, $sharing: status 1 and one line, no box"
done

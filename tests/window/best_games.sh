#!/usr/bin/env bash
# A game played to its end in the real window is kept among the best games under the name
# the player types: the player starts a game and launches walls on the ball until no life
# is left; the game-over screen's key asks for the name, typed on a Russian layout and with
# letters beyond ASCII; the file holds the row. After a restart F2 on the title menu shows the table as the script
# runner draws it from the same file.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
find_picture="$(dirname "$close_window")/find-picture"
scores="$XDG_DATA_HOME/ardisle/scores"
name="Zoë Дима"


# The ball's core as the game draws it: the middle 5 x 5 pixels of the first ball in the
# runner's first frame of play (the board under it does not matter).
XDG_DATA_HOME="$work/runner-data" "$build/ardisle-script" >"$work/play.json" <<EOF
key 13
frame 1
state Balls
shot $work/play.bmp
EOF
read -r ball_x ball_y < <(sed -n 's/.*"X":\([0-9]*\),"Y":\([0-9]*\).*/\1 \2/p' "$work/play.json")
[ -n "$ball_x" ] || { echo "the runner shows no ball: $(cat "$work/play.json")"; exit 1; }
convert "$work/play.bmp" -depth 8 "ppm:$work/ball.ppm"
core="$((ball_x + 3)) $((ball_y + 3)) 5 5"

# Where the ball's top-left corner is in the window now; fails when no ball is drawn.
ball_now() {
  local at
  import -window "$window" -depth 8 "ppm:$work/screen.ppm" 2>/dev/null || return 1
  # shellcheck disable=SC2086
  at=$("$find_picture" "$work/screen.ppm" "$work/ball.ppm" $core) || return 1
  set -- $at
  echo "$(($1 - 3)) $(($2 - 3))"
}

start_game_window || exit 1
keys Return
# Two looks give the ball's way. A wall starts 45 pixels ahead of the ball, square to its
# way along one axis: by the time the ball gets there its arms reach far to either side,
# so the wall is hit however late the click came (along the axis with room to the border,
# so that the ball does not turn first). No ball seen for 2 s (an explosion covers it for
# less) is the end of the game, or of a level that the walls closed: a key then starts the
# next level, where the hunt goes on, or asks for the name.
walls=0 seen=$SECONDS over=""
while [ $((SECONDS - seen)) -lt 60 ]; do
  if ! first=$(ball_now) || ! second=$(ball_now); then
    [ $((SECONDS - seen)) -lt 2 ] && continue
    keys space
    sleep 0.5
    ball_now >/dev/null || { over=yes; break; }
    seen=$SECONDS
    continue
  fi
  seen=$SECONDS
  read -r x1 y1 <<<"$first"
  read -r x2 y2 <<<"$second"
  sx=$((x2 > x1 ? 1 : -1)) sy=$((y2 > y1 ? 1 : -1))
  x=$((x2 + 5 + 45 * sx)) y=$((y2 + 5 + 45 * sy))
  [ "$x" -ge 20 ] && [ "$x" -lt 620 ] && button=3 || button=1
  [ "$x" -ge 10 ] && [ "$x" -lt 630 ] && [ "$y" -ge 10 ] && [ "$y" -lt 420 ] || continue
  walls=$((walls + 1))
  xdotool mousemove --window "$window" "$x" "$y" click "$button"
  sleep 0.3
done
echo "$walls walls launched at the ball"
[ -n "$over" ] || { echo "the game did not end"; exit 1; }
# The first word by xdotool's own key for each letter, the second on the Russian layout by
# the keys' places (L, B, V, F give Д, и, м, а).
xdotool type --delay 80 "Zoë "
setxkbmap -display "$DISPLAY" ru || { echo "cannot set the ru layout"; exit 1; }
keys shift+46 56 55 41
sleep 0.3
window_area "$window" "$work/entry.png"
keys Return
sleep 0.5
window_area "$window" "$work/kept.png"
[ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/entry.png" "$ARDISLE_SHOT_DIR/name-entry.png" &&
  cp "$work/kept.png" "$ARDISLE_SHOT_DIR/best-games-kept.png"
cat "$scores" || { echo "no table of best games"; exit 1; }
grep -q "	[0-9]*	[0-9-]*	$name\$" "$scores" || { echo "the table does not hold the game under \"$name\""; exit 1; }
keys space Down Down Down Return
expect_clean_exit "quit by Exit" "$work/err" || exit 1

start_game_window || exit 1
keys F2
sleep 0.5
window_area "$window" "$work/table.png"
XDG_DATA_HOME="$XDG_DATA_HOME" "$build/ardisle-script" >/dev/null <<EOF
key 113
frame 2
shot $work/runner-table.bmp
EOF
# The panel only: the status bar's frame rate differs.
convert "$work/table.png" -crop 560x370+40+30 +repage "$work/table-panel.png"
convert "$work/runner-table.bmp" -crop 560x370+40+30 +repage "$work/runner-panel.png"
differ=$(compare -metric AE "$work/table-panel.png" "$work/runner-panel.png" null: 2>&1 | sed 's/ .*//')
echo "the table after a restart: $differ pixels differ from the runner's"
[ "$differ" = 0 ] || { echo "the table screen does not show the kept game as the runner does"; exit 1; }
keys space Down Down Down Return
expect_clean_exit "quit by Exit" "$work/err"

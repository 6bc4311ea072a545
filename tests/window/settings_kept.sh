#!/usr/bin/env bash
# The options a player sets are there at the next start: full screen, the music two steps
# down and the "Seas" theme, left by Escape and the game quit by "Exit" in the menu. The
# settings file says so, the next start comes up in full screen at once, and its options
# screen looks as the first game's did when it was left; a start that changes nothing
# leaves the file as it was.
set -uo pipefail
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
settings="$XDG_CONFIG_HOME/ardisle/settings.conf"
screen=$(xdotool getdisplaygeometry | tr ' ' 'x')

# Waits up to 10 s for the game's window to cover the screen.
wait_for_full_screen() {
  local size=""
  for _ in $(seq 1 50); do
    size=$(xdotool getwindowgeometry "$(find_game_window)" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [ "$size" = "$screen" ] && return 0
    sleep 0.2
  done
  echo "the window is $size, not full screen on $screen"
  return 1
}
quit_by_menu() {
  keys Down Down Down Return
  expect_clean_exit "quit by Exit" "$work/err"
}
# How many pixels two pictures differ in, beyond a little noise.
differing() {
  compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 | sed 's/ .*//'
}

start_game_window || exit 1
[ ! -e "$settings" ] || { echo "a settings file before the first start"; exit 1; }
# The display line first (it ends on the title menu), then the music and the theme.
switch_display_mode
wait_for_full_screen || exit 1
sleep 0.5
keys Down Return
sleep 0.5
import -window root "$work/before.png"
# Back up to the first line, where the next start has the cursor.
keys Left Left Down Down Right Up Up
sleep 0.5
import -window root "$work/set.png"
keys Escape
sleep 0.3
quit_by_menu || exit 1
echo "first game: set and quit"
cat "$settings" || { echo "no settings file"; exit 1; }
grep -qx "music = 18" "$settings" && grep -qx "sounds = 20" "$settings" && grep -qx "theme = Seas" "$settings" &&
  grep -qx "display = full screen" "$settings" || { echo "the file does not hold what was set"; exit 1; }
kept=$(stat -c '%i %Y' "$settings")

start_game_window || exit 1
wait_for_full_screen || exit 1
echo "second game: full screen from the start"
sleep 0.5
keys Down Return
sleep 0.5
import -window root "$work/again.png"
[ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/again.png" "$ARDISLE_SHOT_DIR/settings-kept.png"
same=$(differing "$work/set.png" "$work/again.png")
changed=$(differing "$work/before.png" "$work/again.png")
echo "options screen: $same pixels differ from the first game's when left, $changed from its defaults"
[ "$same" -lt 50 ] || { echo "the options are not as they were left"; exit 1; }
[ "$changed" -gt 200 ] || { echo "the options look as the defaults do"; exit 1; }
keys Escape
sleep 0.3
quit_by_menu || exit 1
[ "$(stat -c '%i %Y' "$settings")" = "$kept" ] || { echo "a game that changed nothing rewrote the file"; exit 1; }
echo "unchanged: the file was not written again"

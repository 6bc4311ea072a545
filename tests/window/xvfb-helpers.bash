# Shared by the window, install and bench scripts: starts a private Xvfb, drives and looks
# at the game's window, and cleans up after the script. Sourced; sets work (a temporary
# folder) at once, and DISPLAY when the server is up. The server keeps running between
# clients (-noreset), so its own reset after a client leaves does not race the next one.
work=$(mktemp -d)
# A home and XDG folders of the script's own: the game reads no settings another run left
# and writes nothing into the machine's home.
mkdir -m 700 "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
# Under the sanitizers, their list of suppressed leaks is not the game's output on stderr.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
# A sound device that always opens, so that a clean run says nothing at all; a script about
# sound sets its own driver after sourcing this.
export SDL_AUDIODRIVER=dummy
xvfb_pid=""
game_pid=""
wm_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb with a screen of $1 (WIDTHxHEIGHT, 1024x768 unless given, at depth 24; or
# WIDTHxHEIGHTxDEPTH) on a free display number (XVFB_DISPLAYS="FIRST LAST" chooses the
# range), ending the one this script started before.
start_xvfb() {
  local n screen=${1:-1024x768}
  [[ "$screen" == *x*x* ]] || screen="${screen}x24"
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""; }
  for n in $(seq ${XVFB_DISPLAYS:-71 130}); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do
      # The server that answers must be ours: two tests that start at once may pick the
      # same number, and the one whose Xvfb lost the lock would use the other's server.
      if xdotool getdisplaygeometry >/dev/null 2>&1 &&
        [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ]; then return 0; fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "cannot start Xvfb"; return 1
}

# begin_window_script BUILD-DIR [CLOSE-WINDOW [SCREEN]]: the start every script shares.
# Sets build (the build folder, absolute) and close_window (the tool, absolute, when given),
# starts Xvfb with a SCREEN (1024x768 unless given) and changes to work, where the game,
# started from there, finds its assets beside its executable.
begin_window_script() {
  build=$(cd "$1" && pwd) || { echo "no build folder $1"; return 1; }
  close_window=""
  [ -n "${2:-}" ] && close_window=$(realpath "$2")
  start_xvfb "${3:-}" || return 1
  cd "$work" || return 1
}

# start_game_window: the game started from the work folder, its output in $work/out and
# $work/err; sets game_pid and window, gives it the focus and lets it settle for a second.
start_game_window() {
  "$build/ardisle" >"$work/out" 2>"$work/err" &
  game_pid=$!
  window=$(find_game_window) || { echo "no window titled Ardisle"; return 1; }
  xdotool windowfocus "$window" 2>/dev/null
  sleep 1
}

# start_openbox: a window manager (openbox) on the script's display, ended with the script;
# waits up to 5 s for it to take the screen.
start_openbox() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start"
  return 1
}

# wait_until_framed WINDOW: waits up to 5 s for the window manager to frame the window (a
# window moved before that would be placed anew once framed).
wait_until_framed() {
  for _ in $(seq 1 50); do
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && return 0
    sleep 0.1
  done
  return 1
}

# Waits for the window titled Ardisle and prints its id.
find_game_window() {
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --name '^Ardisle$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Presses each key given (xdotool's names) in the focused window, 0.15 s apart.
keys() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.15
  done
}

# From the title menu: "Option", then the display-mode line switched with Right.
# Launches a wall in window $1 at the N-th ($2) of four places of the field, horizontal and
# vertical in turn, as the benchmarks' play does.
click_wall() {
  local i=$(($2 % 4))
  xdotool mousemove --window "$1" $((105 + i * 140)) $((85 + i * 80)) click $((i % 2 ? 3 : 1))
}

# play_walls SECONDS WINDOW[@DISPLAY]...: for SECONDS, a wall launched in each window every
# 2.5 s, the places taken in turn (a window given as ID@DISPLAY is on that X display).
play_walls() {
  local end=$((SECONDS + $1)) i=0 w
  shift
  while [ "$SECONDS" -lt "$end" ]; do
    for w in "$@"; do
      if [[ "$w" == *@* ]]; then DISPLAY=${w#*@} click_wall "${w%@*}" "$i"; else click_wall "$w" "$i"; fi
    done
    i=$((i + 1))
    sleep 2.5
  done
}

switch_display_mode() {
  keys Down Return Down Down Down Right
}

# window_area WINDOW FILE: the window's client area as it shows on the screen, read from
# the root window (so whatever covers it shows too), as a picture FILE.
window_area() {
  local geometry size x y
  geometry=$(xdotool getwindowgeometry "$1") || return 1
  size=$(echo "$geometry" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')
  read -r x y < <(echo "$geometry" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  import -window root "$work/root.png" || return 1
  convert "$work/root.png" -crop "$size+$x+$y" +repage "$2"
}

# expect_title_picture WINDOW DATADIR NAME: the window has a 640 x 480 client area showing
# the title picture of DATADIR: the top band right of the ball columns shows nothing else.
# The window's picture is kept as $work/NAME.png (and in $ARDISLE_SHOT_DIR when set).
expect_title_picture() {
  local geometry difference
  geometry=$(xdotool getwindowgeometry "$1")
  echo "$geometry" | grep -q "Geometry: 640x480" || { echo "$3: client area is not 640x480: $geometry"; return 1; }
  sleep 1.5
  window_area "$1" "$work/$3.png" || return 1
  convert "$work/$3.png" -crop 440x90+200+0 +repage "$work/band.png"
  convert "$2/graph/background/Logo.jpg" -crop 440x90+200+0 +repage "$work/logo-band.png"
  difference=$(compare -metric RMSE "$work/band.png" "$work/logo-band.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  echo "$3: difference from the title picture $difference"
  awk -v d="$difference" 'BEGIN { exit !(d < 0.05) }' || { echo "$3: the window does not show the title picture"; return 1; }
  [ -n "${ARDISLE_SHOT_DIR:-}" ] && cp "$work/$3.png" "$ARDISLE_SHOT_DIR/$3.png"
  return 0
}

# Waits up to 5 s for the game (game_pid) to end by itself and checks its status is 0;
# with a file as $2, also that the file (its stderr) is empty. $1 says what ended it.
expect_clean_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$game_pid" 2>/dev/null; then echo "$1: the game is still running"; return 1; fi
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ "$status" -eq 0 ] || { echo "$1: the game ended with status $status"; cat "${2:-$work/game.log}"; return 1; }
  if [ -n "${2:-}" ] && [ -s "$2" ]; then echo "$1: stderr:"; cat "$2"; return 1; fi
  return 0
}

# Closes the game's window as a window manager would and checks that the game then ends
# by itself with status 0. Uses close_window, game_pid and work of the test.
close_and_expect_clean_exit() {
  "$close_window" "$1"
  expect_clean_exit "closed" || return 1
  echo "closed, status 0"
}

# picture_on_screen SHOT [LEFT TOP WIDTH HEIGHT]: where the picture SHOT (any format
# ImageMagick reads), or the given part of it, shows pixel for pixel on the screen now.
# Prints "X Y" of the picture's top-left pixel; status 1 when it shows nowhere.
picture_on_screen() {
  import -window root "$work/screen.png" || return 1
  convert "$work/screen.png" "ppm:$work/screen.ppm" && convert "$1" "ppm:$work/picture.ppm" || return 1
  shift
  "$(dirname "$close_window")/find-picture" "$work/screen.ppm" "$work/picture.ppm" "$@"
}

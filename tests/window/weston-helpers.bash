# Shared by the native Wayland scripts, sourced after xvfb-helpers.bash once Xvfb is up:
# starts weston inside the script's Xvfb (its x11 backend, software rendering: its headless
# backend has no seat, and SDL needs one), with its own runtime folder and socket, and
# ends it with the script. Sets XDG_RUNTIME_DIR and WAYLAND_DISPLAY for the game.
weston_pid=""
# Under the sanitizers, no leak report at the end of a Wayland run: the libraries below SDL
# there (the window decorations with their fonts, Wayland's proxies, Mesa's software GL,
# whose compiled code has no frames to walk) leave allocations that name no frame of the
# game's. Every other error is still reported, and the X11 runs check the game's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
end_weston_then_cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  game_pid=""
  [ -n "$weston_pid" ] && { kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; }
  cleanup
}
trap end_weston_then_cleanup EXIT

# start_weston [WIDTH HEIGHT [SCALE]]: weston's output covers the Xvfb screen unless a size
# is given (in the output's units: at SCALE 2 its window on the screen is twice as large).
# Give a smaller one for weston_pointer: a strip of the screen outside weston's window.
start_weston() {
  local width height
  read -r width height < <(xdotool getdisplaygeometry)
  mkdir -m 700 "$work/runtime" || return 1
  export XDG_RUNTIME_DIR="$work/runtime"
  export WAYLAND_DISPLAY="ardisle-${DISPLAY#:}"
  weston --backend=x11-backend.so --use-pixman --idle-time=0 --socket="$WAYLAND_DISPLAY" \
    --width="${1:-$width}" --height="${2:-$height}" --scale="${3:-1}" >"$work/weston.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 1 50); do
    # The desktop is ready once its panel shows: a window mapped before would be placed
    # and focused by a shell that is still starting.
    if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && grep -q "desktop-shell" "$work/weston.log"; then
      sleep 0.5
      return 0
    fi
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "cannot start weston"; cat "$work/weston.log"; return 1
}

# weston_pointer X Y: puts weston's pointer at (X, Y) of its output. Its x11 backend moves
# its pointer by the differences between the X pointer's places, so a jump of xdotool's
# lands elsewhere; entering its window from outside sets the place itself.
weston_pointer() {
  local height
  height=$(xdotool getdisplaygeometry | cut -d' ' -f2)
  xdotool mousemove 0 $((height - 1))
  sleep 0.1
  xdotool mousemove "$1" "$2"
  sleep 0.1
}

# wait_for_picture SHOT [LEFT TOP WIDTH HEIGHT]: waits up to 6 s for the picture (or the part
# of it) to show on the screen and prints its place, while the game runs; when it does not
# show, the screen is kept as $failed_shot.png in ARDISLE_SHOT_DIR (or the work folder).
wait_for_picture() {
  local place
  for _ in $(seq 1 30); do
    place=$(picture_on_screen "$@") && { echo "$place"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.2
  done
  cp "$work/screen.png" "${ARDISLE_SHOT_DIR:-$work}/${failed_shot:-wayland-failed}.png" 2>/dev/null
  return 1
}

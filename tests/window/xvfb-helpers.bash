# Shared by the window tests: starts a private Xvfb and cleans up after the test.
# Sourced; sets DISPLAY and work (a temporary folder). The server keeps running between
# clients (-noreset), so its own reset after a client leaves does not race the next one.
work=$(mktemp -d)
# Under the sanitizers, their list of suppressed leaks is not the game's output on stderr.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  local n
  for n in $(seq 71 130); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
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

# Closes the game's window as a window manager would and checks that the game then ends
# by itself with status 0. Uses close_window, game_pid and work of the test.
close_and_expect_clean_exit() {
  "$close_window" "$1"
  for _ in $(seq 1 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then echo "the game did not end after its window was closed"; return 1; fi
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ "$status" -eq 0 ] || { echo "the game ended with status $status"; cat "$work/game.log"; return 1; }
  echo "closed, status 0"
}

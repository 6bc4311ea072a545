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

# Starts Xvfb with a screen of $1 (1024x768 unless given) on a free display number
# (XVFB_DISPLAYS="FIRST LAST" chooses the range), ending the one this script started before.
start_xvfb() {
  local n
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""; }
  for n in $(seq ${XVFB_DISPLAYS:-71 130}); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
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

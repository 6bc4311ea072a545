#!/usr/bin/env bash
# The command line: --help and --version answer on standard output with status 0, and an
# unknown option on standard error with status 2, all without a display (DISPLAY and
# WAYLAND_DISPLAY unset) and before SDL says anything; the man page names every option the
# usage lists. Then under Xvfb: --fullscreen and --window start in that mode for the run
# and leave the kept display mode as it was.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/xvfb-helpers.bash"
begin_window_script "$1" "$2" || exit 1
settings="$XDG_CONFIG_HOME/ardisle/settings.conf"
version=$(sed -n 's/^project(Ardisle VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")

# run_without_display ARGS...: sets status, out and err.
run_without_display() {
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY "$build/ardisle" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
failed=0
# expect ARGS STATUS STDOUT-FIRST-LINE STDERR-FIRST-LINE (after "ardisle " for each)
while IFS='|' read -r arguments want_status want_out want_err; do
  # shellcheck disable=SC2086
  run_without_display $arguments
  got_out=$(head -n 1 "$work/out")
  got_err=$(head -n 1 "$work/err")
  if [ "$status" != "$want_status" ] || [ "$got_out" != "$want_out" ] || [ "$got_err" != "$want_err" ]; then
    echo "ardisle $arguments: status $status, stdout \"$got_out\", stderr \"$got_err\";" \
      "wanted $want_status, \"$want_out\", \"$want_err\""
    failed=1
  else
    echo "ardisle $arguments: status $status"
  fi
done <<TABLE
--help|0|Usage: ardisle [OPTION]...|
--version|0|ardisle $version|
--fullscreen --help|0|Usage: ardisle [OPTION]...|
--bogus|2||ardisle: unknown option '--bogus'
--window extra|2||ardisle: unexpected argument 'extra'
TABLE
[ "$failed" -eq 0 ] || exit 1

run_without_display --help
usage="$out"
[ "$(echo "$usage" | grep -c -- '^  --')" -ge 4 ] || { echo "the usage lists too few options:"; echo "$usage"; exit 1; }
run_without_display --bogus
[ "$(tail -n +2 "$work/err")" = "$usage" ] || { echo "--bogus: stderr is not one line and the usage"; exit 1; }
run_without_display --version
[ "$out" = "ardisle $version" ] || { echo "--version: more than the version: $out"; exit 1; }
# Each option in the usage is in the man page's SYNOPSIS and OPTIONS, and no other.
man_page="$build/packaging/ardisle.6"
usage_options=$(echo "$usage" | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort)
page_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$man_page" | sed -n 's/^\.B \\-\\-\([a-z-]*\).*/--\1/p' | sort)
synopsis_options=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$man_page" | grep -o '\\-\\-[a-z-]*' | sed 's/\\//g' | sort)
[ "$page_options" = "$usage_options" ] || { echo "the man page's OPTIONS:"; echo "$page_options"; echo "the usage's:"; echo "$usage_options"; exit 1; }
[ "$synopsis_options" = "$usage_options" ] || { echo "the man page's SYNOPSIS:"; echo "$synopsis_options"; exit 1; }
echo "the man page names the usage's options: $(echo $usage_options)"
# Without a display, an option that plays reaches the display, which says there is none.
run_without_display --window
[ "$status" -ne 0 ] && [ "$status" -ne 2 ] || { echo "--window without a display: status $status"; exit 1; }

screen=$(xdotool getdisplaygeometry | tr ' ' 'x')
# play_in MODE-OPTION SIZE: the game started with the option comes up at that size and is
# quit by Exit in the menu.
play_in() {
  local size=""
  "$build/ardisle" "$1" >"$work/out" 2>"$work/err" &
  game_pid=$!
  window=$(find_game_window) || { echo "$1: no window"; return 1; }
  for _ in $(seq 1 50); do
    size=$(xdotool getwindowgeometry "$(find_game_window)" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [ "$size" = "$2" ] && break
    sleep 0.2
  done
  [ "$size" = "$2" ] || { echo "$1: the window is $size, not $2"; return 1; }
  xdotool windowfocus "$(find_game_window)" 2>/dev/null
  sleep 0.5
  keys Down Down Down Return
  expect_clean_exit "$1: quit by Exit" "$work/err" || return 1
  echo "$1: $size, quit"
}
play_in --fullscreen "$screen" || exit 1
[ ! -e "$settings" ] || { echo "--fullscreen was kept:"; cat "$settings"; exit 1; }
mkdir -p "$(dirname "$settings")"
printf 'display = full screen\n' >"$settings"
play_in --window 640x480 || exit 1
[ "$(cat "$settings")" = "display = full screen" ] || { echo "--window was kept:"; cat "$settings"; exit 1; }
echo "the kept display mode is left as it was"

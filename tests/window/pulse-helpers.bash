# A real PulseAudio of the script's own for the sound tests and the sound benchmarks: a null
# sink named game, its monitor recorded. Sourced after begin_window_script; the server's
# runtime folder, client settings and home are the script's, no client starts a server of its
# own, and nothing looks for a session bus. The server and the recorder end with the script.
unset SDL_AUDIODRIVER  # the driver SDL finds, as a player's game does
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" PULSE_RUNTIME_PATH="$work/run/pulse"
export PULSE_CLIENTCONFIG="$work/client.conf" DBUS_SESSION_BUS_ADDRESS="disabled:"
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"
pulse_pid=""
record_pid=""
stop_sound_processes() {
  [ -n "$record_pid" ] && kill "$record_pid" 2>/dev/null
  # A stopped server takes its SIGTERM only once it runs again.
  [ -n "$pulse_pid" ] && { kill -CONT "$pulse_pid"; kill "$pulse_pid"; } 2>/dev/null
  # By their ids only: a bare wait would wait for the script's X server too.
  [ -n "$record_pid$pulse_pid" ] && wait $record_pid $pulse_pid 2>/dev/null
  record_pid="" pulse_pid=""
}
trap 'stop_sound_processes; cleanup' EXIT

# launch_pulse starts the server, await_pulse waits until its sink is there; start_pulse both.
# The sink is loaded before the socket opens, as a desktop's server has its sinks before its
# clients come: a client that connects in between is told of a new sink and of a new default,
# and SDL 2.26's PulseAudio driver then asks the server of them without checking that the
# request was made, which libpulse aborts when the server dies at that moment.
launch_pulse() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=game" -L "module-native-protocol-unix auth-anonymous=1" \
    >>"$work/pulse.log" 2>&1 &
  pulse_pid=$!
}
await_pulse() {
  for _ in $(seq 1 50); do
    pactl list short sinks 2>/dev/null | grep -q game && return 0
    sleep 0.1
  done
  echo "cannot start pulseaudio"; cat "$work/pulse.log"; return 1
}
start_pulse() { launch_pulse && await_pulse; }
kill_pulse() {
  { kill -KILL "$pulse_pid"; wait "$pulse_pid"; } 2>/dev/null
  pulse_pid=""
}
# Records the sink's monitor into $1 as raw 16-bit stereo at 44,100 Hz, the sink's own
# format (raw, so that it can be read while it grows).
raw="-t raw -r 44100 -e signed -b 16 -c 2"
start_recording() {
  parecord --raw -d game.monitor --format=s16le --rate=44100 --channels=2 "$1" &
  record_pid=$!
}
stop_recording() {
  kill "$record_pid" 2>/dev/null
  wait "$record_pid" 2>/dev/null
  record_pid=""
}
# The largest sample of a recording, in 16-bit units.
peak_of() {
  sox $raw "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ {max=$3} /^Minimum amplitude/ {min=-$3}
    END {p = max > min ? max : min; printf "%d\n", p * 32768 + 0.5}'
}
# Seconds (1..$2) until the last half second recorded so far into $1 holds sound; empty
# when it never does.
seconds_until_sound() {
  local second
  for second in $(seq 1 "$2"); do
    sleep 1
    if [ "$(sox $raw "$1" -n trim -0.5 stat 2>&1 | awk '/^Maximum amplitude/ {print ($3 > 0.01)}')" = 1 ]; then
      echo "$second"
      return 0
    fi
  done
}
# The threads SDL runs to mix for the game's (game_pid) playback device.
mixing_threads() { cat /proc/"$game_pid"/task/*/comm 2>/dev/null | grep -c '^SDLAudioP'; }
# Waits until the game's device has opened and then rested (its mixing thread gone after the
# silent title's 3 s); false when it does not within some seconds.
await_rest() {
  for _ in $(seq 1 50); do [ "$(mixing_threads)" -gt 0 ] && break; sleep 0.1; done
  [ "$(mixing_threads)" -gt 0 ] || return 1
  for _ in $(seq 1 80); do [ "$(mixing_threads)" -eq 0 ] && return 0; sleep 0.1; done
  return 1
}
# Milliseconds since the epoch, for the time a step takes.
now_ms() { date +%s%3N; }
# Waits up to $1 seconds for the game (game_pid) to end; prints the milliseconds it took,
# or nothing when it is still running.
ms_until_game_ends() {
  local start
  start=$(now_ms)
  for _ in $(seq 1 $(($1 * 20))); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      echo $(($(now_ms) - start))
      return 0
    fi
    sleep 0.05
  done
}

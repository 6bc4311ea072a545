#!/usr/bin/env bash
# Sets everything up, builds, and runs the tests: on the optimised build, and with
# AddressSanitizer and UndefinedBehaviorSanitizer those where memory is the question (the
# presets carry the sanitizers' options); then checks the formatting. The long set is
# scripts/test-long.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

scripts/build.sh default
# The sanitizer build compiles at the lowest priority while the optimised build's tests run:
# the window tests, one at a time, leave the cores half idle, and take them back whenever
# they want them (on two cores the run took a minute less). Its output follows the tests'.
cmake --preset asan >/dev/null
nice -n 19 cmake --build --preset asan >build-asan/build.log 2>&1 &
asan_build=$!
trap 'kill "$asan_build" 2>/dev/null' EXIT
tests_status=0
ctest --preset default -j "$jobs" || tests_status=$?
build_status=0
wait "$asan_build" || build_status=$?
trap - EXIT
cat build-asan/build.log
[ "$tests_status" -eq 0 ] || exit "$tests_status"
[ "$build_status" -eq 0 ] || exit "$build_status"
ctest --preset asan -j "$jobs"

# Last, the sources' formatting: a file the pinned formatter would change fails the run.
scripts/format-check.sh

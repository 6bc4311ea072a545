#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: once on the optimised build and once
# with AddressSanitizer and UndefinedBehaviorSanitizer; then checks the formatting.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

scripts/build.sh default
ctest --preset default -j "$jobs"

scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs"

# Last, the sources' formatting: a file the pinned formatter would change fails the run.
scripts/format-check.sh

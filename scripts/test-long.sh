#!/usr/bin/env bash
# The long set: builds both presets and runs the tests labelled "long", the checks that
# scripts/test.sh leaves out (see HACKING.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

scripts/build.sh default
ctest --preset long -j "$jobs"

scripts/build.sh asan
ctest --preset asan-long -j "$jobs"

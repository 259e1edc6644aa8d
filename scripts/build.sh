#!/usr/bin/env bash
# Configures and builds Zorventa into build/ (or $ZV_BUILD_DIR). Extra arguments go to cmake.
# $ZV_JOBS limits the parallel jobs (default: every core). $ZV_TEST_PROGRAMS (names of
# tests/ folders, such as "app pitch") builds only those test programs and what they need.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZV_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZV_BUILD_TYPE:-RelWithDebInfo}" "$@"
targets=()
for p in ${ZV_TEST_PROGRAMS:-}; do targets+=(--target "${p}_tests"); done
cmake --build "$build" --parallel "${ZV_JOBS:-$(nproc)}" "${targets[@]}"

#!/usr/bin/env bash
# Configures and builds Zorventa into build/ (or $ZV_BUILD_DIR). Extra arguments go to cmake.
# $ZV_JOBS limits the parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZV_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZV_BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$build" --parallel "${ZV_JOBS:-$(nproc)}"

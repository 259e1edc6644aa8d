#!/usr/bin/env bash
# Runs every benchmark of an existing build. Engine benchmarks report "rtf" (seconds of
# audio per second of CPU) as a counter.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZV_BUILD_DIR:-$root/build}"
status=0
for b in "$build"/benchmarks/*_bench; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@" || status=1
done
exit $status

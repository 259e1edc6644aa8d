#!/usr/bin/env bash
# CPU use of the real program while the tuner page shows a live tone (from /proc, over 30 s)
# and the time from a step in the input pitch to the page showing the new note. The program
# runs on a private JACK server with the dummy driver; a JACK client plays the tones.
# Needs a display (runs itself under xvfb-run without one).
# Usage: benchmarks/program/tuner_live.sh [build folder] [seconds]
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-30}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$build" "$seconds"
fi
ZV_LIVE_SECONDS="$seconds" "$build/tests/tunerpage_e2e_tests" \
    --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_LiveFigures' 2>/dev/null | grep -E '^(tuner page|note change)'

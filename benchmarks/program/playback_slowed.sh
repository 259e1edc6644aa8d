#!/usr/bin/env bash
# CPU use of the real program while a file plays slowed down to -50 % (from /proc, over 30 s)
# and the time from a tempo change to the output playing at the new tempo. The program runs on
# a private JACK server with the dummy driver; a JACK client of the tests records its output.
# Needs a display (runs itself under xvfb-run without one).
# Usage: benchmarks/program/playback_slowed.sh [build folder] [seconds]
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-30}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$build" "$seconds"
fi
ZV_PLAYBACK_SECONDS="$seconds" "$build/tests/shell_tests" \
    --gtest_also_run_disabled_tests --gtest_filter='PlaybackOnJack.DISABLED_PlaybackFigures' 2>/dev/null | grep -E '^(playback at|tempo change)'

#!/usr/bin/env bash
# CPU use of the real program while the analysis page shows each of its plots under each tuner
# style (None, Target, Bar) and a sung A4 with vibrato plays into its first input, and the same
# with the metronome tab in front (the tuner's analysis runs on there). From /proc: the program
# and its JACK client threads, in % of one core, over the given seconds per figure. The program
# runs in-process in the shell test program on a private JACK server with the dummy driver
# (48 kHz, 256 frames). Needs a display (runs itself under xvfb-run without one).
# Usage: benchmarks/program/analysis_live.sh [build folder] [seconds, default 30]
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-30}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$build" "$seconds"
fi
ZV_LIVE_SECONDS="$seconds" "$build/tests/shell_tests" --gtest_also_run_disabled_tests \
    --gtest_filter='AnalysisPageLive.DISABLED_LiveFigures' 2>/dev/null \
    | grep -E '^analysis\||FAILED|Failure' | sed 's/^analysis| //'

#!/usr/bin/env bash
# CPU use of the real program while the "Tuning Activity" page shows the running session and a
# sung A4 (6 s with vibrato, 2 s of breath, looped) plays into its first input: the live
# read-out follows it, and the page reloads as the tuning group of each breath is written.
# Against it, the metronome tab in front with the page closed. From
# /proc: the program and its JACK client threads, in % of one core, over the given seconds per
# figure. The program runs in-process in the shell test program on a private JACK server with
# the dummy driver (48 kHz, 256 frames). Needs a display (runs itself under xvfb-run without one).
# Usage: benchmarks/program/session_page_live.sh [build folder] [seconds, default 30]
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-30}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$build" "$seconds"
fi
ZV_LIVE_SECONDS="$seconds" "$build/tests/shell_tests" --gtest_also_run_disabled_tests \
    --gtest_filter='SessionPageLive.DISABLED_LiveFigures' 2>/dev/null \
    | grep -E '^session page\||FAILED|Failure' | sed 's/^session page| //'

#!/usr/bin/env bash
# What the practice-streaks panel costs in the real program started over a busy year of
# practice ending today, with the panel greeting at every launch: the time from the main window
# showing to the panel's figures, and the CPU use (from /proc: the program and its JACK client
# threads, in % of one core) with the panel showing and its circle breathing, against the panel
# closed, over the given seconds per figure. The program runs in-process in the shell test
# program on a private JACK server with the dummy driver (48 kHz, 256 frames). Needs a display
# (runs itself under xvfb-run without one).
# Usage: benchmarks/program/streaks_panel_cpu.sh [build folder] [seconds, default 30]
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-30}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$build" "$seconds"
fi
ZV_LIVE_SECONDS="$seconds" "$build/tests/shell_tests" --gtest_also_run_disabled_tests \
    --gtest_filter='StreaksPanelFigures.DISABLED_CpuAndTimeToFigures' 2>/dev/null \
    | grep -E '^streaks panel\||FAILED|Failure' | sed 's/^streaks panel| //'

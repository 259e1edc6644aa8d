#!/usr/bin/env bash
# CPU of the real program with the Sound page showing and three sustained tones sounding
# (played on the pitch wheel), then with the page silent; the difference is the
# synthesiser's own share. The program runs in-process in the shell test program, on a
# private JACK server with the dummy driver (48 kHz, 256 frames). Needs a display (runs
# itself under xvfb-run without one).
# Usage: benchmarks/program/sound_page_drones.sh [seconds per measurement, default 30]
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tests="${ZV_BUILD_DIR:-$root/build}/tests/shell_tests"
seconds="${1:-30}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$seconds"
fi
ZV_BENCH_SECONDS="$seconds" "$tests" --gtest_also_run_disabled_tests \
    --gtest_filter='ToneGenPageSound.DISABLED_CpuWithThreeDronesSounding' 2>/dev/null \
    | grep -E 'of one core|FAILED|Failure'

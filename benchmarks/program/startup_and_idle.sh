#!/usr/bin/env bash
# Start-up time (process start to the main window mapped) and CPU use while idle, of the real
# program in a scratch home folder. Needs a display (runs itself under xvfb-run without one).
# Usage: benchmarks/program/startup_and_idle.sh [path/to/Zorventa] [runs] [idle seconds]
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="${1:-$root/build/Zorventa}"
runs="${2:-5}"
idle="${3:-10}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$program" "$runs" "$idle"
fi

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
hz="$(getconf CLK_TCK)"

launch() {
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" "$program" >/dev/null 2>&1 &
    pid=$!
}

wait_window() {
    while ! xdotool search --onlyvisible --name '^ZV Tuner$' >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "program exited"; exit 1; }
        sleep 0.01
    done
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

times=()
for i in $(seq 1 "$runs"); do
    t0=$(date +%s.%N); launch; wait_window; t1=$(date +%s.%N)
    times+=("$(echo "($t1 - $t0) * 1000" | bc -l)")
    label=$([ "$i" -eq 1 ] && echo "first start" || echo "later start")
    printf '%-12s %7.0f ms to the main window\n' "$label" "${times[-1]}"
    if [ "$i" -eq "$runs" ]; then
        sleep 2
        c0=$(cpu_ticks); s0=$(date +%s.%N); sleep "$idle"; c1=$(cpu_ticks); s1=$(date +%s.%N)
        echo "$c0 $c1 $s0 $s1 $hz" | awk '{ printf "idle CPU over %.0f s: %.2f %% of one core\n", $4 - $3, 100 * ($2 - $1) / $5 / ($4 - $3) }'
    fi
    kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
done

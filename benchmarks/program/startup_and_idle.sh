#!/usr/bin/env bash
# Start-up time (process start to the main window mapped) and CPU use while idle, of the real
# program in a scratch home folder, and the idle wake-ups of each of its threads (voluntary
# context switches per second). Needs a display (runs itself under xvfb-run without one).
# Usage: benchmarks/program/startup_and_idle.sh [path/to/Zorventa] [runs] [idle seconds] [page] [jack]
# page: tuner, sound, analysis or metro: the tab the program opens on (the stored last page);
# without one the program opens on its first-start page. "jack" runs the program on a private
# JACK server with the dummy driver (48 kHz, 256 frames), so that audio runs while it idles.
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="${1:-$root/build/Zorventa}"
runs="${2:-5}"
idle="${3:-10}"
page="${4:-}"
audio="${5:-}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$program" "$runs" "$idle" "$page" "$audio"
fi

home="$(mktemp -d)"
pid=""
jack_pid=""
trap '[ -z "$jack_pid" ] || { kill "$jack_pid"; wait "$jack_pid" 2>/dev/null; }; rm -rf "$home"' EXIT
hz="$(getconf CLK_TCK)"

data="$home/.config/Zorventa"
mkdir -p "$data"
if [ "$audio" = jack ]; then
    export JACK_DEFAULT_SERVER="zv_idle_bench_$$"
    jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$home/jackd.log" 2>&1 &
    jack_pid=$!
    sleep 0.5
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system" audioDeviceRate="48000.0" audioDeviceBufferSize="256"/>\n' >"$data/.audiosetup.xml"
fi
case "$page" in
    "") ;;
    tuner) index=0 ;; sound) index=1 ;; analysis) index=2 ;; metro) index=3 ;;
    *) echo "unknown page $page"; exit 1 ;;
esac
[ -z "$page" ] || printf '<?xml version="1.0" encoding="UTF-8"?>\n<ZVConfig last_used_page="%s"/>\n' "$index" >"$data/.config.xml"
if [ -n "$page$audio" ]; then ln -s "$(cd "$(dirname "$program")" && pwd)/ZorventaResources" "$data/assets"; else rmdir "$data" "$home/.config"; fi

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

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# "name switches" of every thread of the process, one a line.
thread_switches() {
    for t in /proc/"$pid"/task/*; do
        printf '%s %s\n' "$(tr ' ' '_' <"$t/comm")" "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status")"
    done 2>/dev/null
}

times=()
for i in $(seq 1 "$runs"); do
    t0=$(date +%s.%N); launch; wait_window; t1=$(date +%s.%N)
    times+=("$(echo "($t1 - $t0) * 1000" | bc -l)")
    label=$([ "$i" -eq 1 ] && echo "first start" || echo "later start")
    printf '%-12s %7.0f ms to the main window\n' "$label" "${times[-1]}"
    if [ "$i" -eq "$runs" ]; then
        sleep 2
        xvfb=""
        for x in $(pgrep -x Xvfb || true); do
            tr '\0' ' ' <"/proc/$x/cmdline" | grep -q -- "Xvfb $DISPLAY " && xvfb="$x"
        done
        w0="$(thread_switches)"
        c0=$(cpu_ticks "$pid"); x0=$([ -z "$xvfb" ] || cpu_ticks "$xvfb"); s0=$(date +%s.%N)
        sleep "$idle"
        c1=$(cpu_ticks "$pid"); x1=$([ -z "$xvfb" ] || cpu_ticks "$xvfb"); s1=$(date +%s.%N)
        w1="$(thread_switches)"
        echo "$c0 $c1 $s0 $s1 $hz" | awk '{ printf "idle CPU over %.0f s: %.2f %% of one core\n", $4 - $3, 100 * ($2 - $1) / $5 / ($4 - $3) }'
        [ -z "$xvfb" ] || echo "$x0 $x1 $s0 $s1 $hz" | awk '{ printf "Xvfb CPU meanwhile: %.2f %% of one core\n", 100 * ($2 - $1) / $5 / ($4 - $3) }'
        # Threads of one name are summed; a thread that ended meanwhile is left out.
        printf '%s\n--\n%s\n' "$w0" "$w1" | awk -v secs="$(echo "$s1 - $s0" | bc -l)" '
            $0 == "--" { after = 1; next }
            !after { before[$1] += $2; next }
            { now[$1] += $2 }
            END {
                for (n in now) { rate = (now[n] - before[n]) / secs; total += rate; printf "  %-18s %7.1f wake-ups/s\n", n, rate }
                printf "  %-18s %7.1f wake-ups/s\n", "all_threads", total
            }' | sort -k2 -n -r
    fi
    kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
done

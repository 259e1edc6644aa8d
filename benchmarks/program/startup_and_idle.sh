#!/usr/bin/env bash
# Start-up times of the real program in a scratch home folder: process start to the main window
# mapped, to its first frame on the screen (read back from the window's pixels) and, on a JACK
# server, to the engine being ready (the program's ports exist); then CPU use while idle, Xvfb's
# beside it, and the idle wake-ups of each of its threads (voluntary context switches per
# second). Needs a display (runs itself under xvfb-run without one).
# Usage: benchmarks/program/startup_and_idle.sh [path/to/Zorventa] [runs] [idle seconds] [page] [none|jack]
# page: tuner, sound, analysis or metro: the tab the program opens on (the stored last page);
# without one (or "-") the program opens on its first-start page. "jack" runs a private JACK
# server with the dummy driver (48 kHz, 256 frames) and opens the program's device on it, so that
# audio runs while it idles; "none", the default, starts without a sound device.
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="${1:-$root/build/Zorventa}"
runs="${2:-5}"
idle="${3:-10}"
page="${4:-}"
[ "$page" != "-" ] || page=""
device="${5:-none}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$program" "$runs" "$idle" "$page" "$device"
fi

home="$(mktemp -d)"
pid=""
jack_pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; [ -z "$jack_pid" ] || { kill "$jack_pid" 2>/dev/null; wait "$jack_pid" 2>/dev/null; }; rm -rf "$home"' EXIT
hz="$(getconf CLK_TCK)"

# The first frame is seen in the window's own pixels: a window nothing was drawn into yet is of
# one colour, the program's first frame is not. Prints the wall-clock time it saw that frame.
cat >"$home/first_frame.c" <<'C'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int ignoreErrors (Display* d, XErrorEvent* e) { (void) d; (void) e; return 0; }

static int isPainted (XImage* image)
{
    const unsigned long first = XGetPixel (image, 0, 0);
    for (int y = 0; y < image->height; y += 2)
        for (int x = 0; x < image->width; x += 2)
            if (XGetPixel (image, x, y) != first)
                return 1;
    return 0;
}

int main (int argc, char** argv)
{
    Display* display = XOpenDisplay (NULL);
    if (display == NULL || argc < 3)
        return 2;
    XSetErrorHandler (ignoreErrors);
    const Window window = (Window) strtoul (argv[1], NULL, 10);
    const double timeout = atof (argv[2]);

    struct timespec start, now;
    clock_gettime (CLOCK_MONOTONIC, &start);
    for (;;)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes (display, window, &attributes) && attributes.map_state == IsViewable)
        {
            XImage* image = XGetImage (display, window, 0, 0, (unsigned) attributes.width,
                                       (unsigned) attributes.height, AllPlanes, ZPixmap);
            if (image != NULL)
            {
                const int painted = isPainted (image);
                XDestroyImage (image);
                if (painted)
                {
                    clock_gettime (CLOCK_REALTIME, &now);
                    printf ("%ld.%09ld\n", (long) now.tv_sec, now.tv_nsec);
                    return 0;
                }
            }
        }
        clock_gettime (CLOCK_MONOTONIC, &now);
        if ((double) (now.tv_sec - start.tv_sec) + 1e-9 * (double) (now.tv_nsec - start.tv_nsec) > timeout)
            return 1;
        usleep (1000);
    }
}
C
cc -O2 -o "$home/first_frame" "$home/first_frame.c" -lX11

data="$home/.config/Zorventa"
mkdir -p "$data"
if [ "$device" = jack ]; then
    export JACK_DEFAULT_SERVER="zv_startup_bench_$$"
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
if [ -n "$page" ] || [ "$device" = jack ]; then ln -s "$(cd "$(dirname "$program")" && pwd)/ZorventaResources" "$data/assets"; else rmdir "$data" "$home/.config"; fi

launch() {
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" "$program" >/dev/null 2>&1 &
    pid=$!
}

wait_window() {
    while ! window="$(xdotool search --onlyvisible --pid "$pid" --name '^ZV Tuner$' 2>/dev/null | head -1)" || [ -z "$window" ]; do
        kill -0 "$pid" 2>/dev/null || { echo "program exited"; exit 1; }
        sleep 0.005
    done
}

wait_engine() {
    while ! jack_lsp 2>/dev/null | grep -q '^Zorventa:'; do
        kill -0 "$pid" 2>/dev/null || { echo "program exited"; exit 1; }
        sleep 0.005
    done
}

ms() { echo "($1 - $2) * 1000" | bc -l; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%.0f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# "name switches" of every thread of the process, one a line.
thread_switches() {
    for t in /proc/"$pid"/task/*; do
        printf '%s %s\n' "$(tr ' ' '_' <"$t/comm")" "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status")"
    done 2>/dev/null
}

mapped=(); painted=(); ready=()
for i in $(seq 1 "$runs"); do
    t0=$(date +%s.%N); launch; wait_window; t1=$(date +%s.%N)
    t2="$("$home/first_frame" "$window" 10)" || { echo "no frame painted"; exit 1; }
    mapped+=("$(ms "$t1" "$t0")"); painted+=("$(ms "$t2" "$t0")")
    label=$([ "$i" -eq 1 ] && echo "first start" || echo "later start")
    line="$(printf '%-12s %7.0f ms to the main window, %7.0f ms to its first frame' "$label" "${mapped[-1]}" "${painted[-1]}")"
    if [ "$device" = jack ]; then
        wait_engine; t3=$(date +%s.%N); ready+=("$(ms "$t3" "$t0")")
        line="$line, $(printf '%7.0f' "${ready[-1]}") ms to the engine's ports"
    fi
    echo "$line"
    if [ "$i" -eq "$runs" ]; then
        echo "median of $runs: $(median "${mapped[@]}") ms mapped, $(median "${painted[@]}") ms first painted$([ "$device" = jack ] && echo ", $(median "${ready[@]}") ms engine ready")"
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
    pid=""
done

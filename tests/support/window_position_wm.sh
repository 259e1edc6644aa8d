#!/usr/bin/env bash
# The real program on a private X server with a window manager that puts a title bar on its
# windows: ten starts in a row, each ended by SIGTERM with the settings saved, leave the main
# window where the first start put it. Needs Xvfb and openbox (scripts/packages.txt).
set -u
program="$1"
title="ZV Tuner"
starts=10

for tool in Xvfb openbox xdotool xwininfo jackd; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/end_child.sh"
home="$(mktemp -d)"
server_pid=""; wm_pid=""; jack_pid=""
cleanup() {
    for p in "$jack_pid" "$wm_pid" "$server_pid"; do
        end_child "$p"
    done
    rm -rf "$home"
}
trap cleanup EXIT

# A display of our own: the window manager must not reach the windows of other tests.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$home/display" 2>"$home/xvfb.log" &
server_pid=$!
display=""
for _ in $(seq 1 100); do
    display="$(cat "$home/display" 2>/dev/null)"
    [ -n "$display" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$display" ] || { echo "FAIL: no private X server"; exit 1; }
export DISPLAY=":$display"

openbox >"$home/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done

source "$(dirname "$0")/jack_slot.sh"
zv_take_jack_slot || exit 1
export JACK_DEFAULT_SERVER="zv_wm_position_$$"
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 1024 >"$home/jackd.log" 2>&1 &
jack_pid=$!
for _ in $(seq 1 200); do jack_lsp >/dev/null 2>&1 && break; sleep 0.05; done

# The height of the title bar the window manager put on the window; empty until it framed it.
frame_top() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | cut -d, -f3 | tr -d ' '; }

# The absolute position of the window's content (inside the frame), "x y".
position() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'; }

first=""; failures=0
for run in $(seq 1 $starts); do
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_MUSIC_DIR="$home/Music" "$program" >>"$home/out.log" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 1 500); do
        window="$(xdotool search --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null | head -1)"
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$window" ] || { echo "FAIL: start $run shows no window"; cat "$home/out.log"; exit 1; }

    # Start-up settles: the window manager frames the window (its extents appear) and the
    # content stays put over several looks in a row.
    now=""; same=0
    for _ in $(seq 1 600); do
        [ -n "$(frame_top "$window")" ] || { sleep 0.05; continue; }
        look="$(position "$window")"
        if [ "$look" = "$now" ]; then same=$((same + 1)); else same=0; now="$look"; fi
        [ $same -ge 10 ] && break
        sleep 0.05
    done
    echo "start $run: content at $now"
    if [ -z "$first" ]; then
        first="$now"
        # Without a title bar from the window manager the test proves nothing.
        top="$(frame_top "$window")"
        [ -n "$top" ] && [ "$top" -gt 0 ] || { echo "FAIL: the window manager put no title bar on the window"; exit 1; }
        echo "title bar: $top px"
    fi
    [ "$now" = "$first" ] || { echo "FAIL: start $run puts the window at $now, the first start at $first"; failures=$((failures + 1)); }

    kill -TERM "$pid"
    for _ in $(seq 1 75); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; echo "FAIL: start $run did not end on SIGTERM"; exit 1; }
    wait "$pid" 2>/dev/null
done

[ $failures -eq 0 ] && echo "window position under a window manager: kept over $starts starts"
exit $failures

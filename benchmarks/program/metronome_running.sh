#!/usr/bin/env bash
# CPU use of the real program while the metronome plays with its tab showing, on a private
# JACK server with the dummy driver (48 kHz, 256 frames), in a scratch home folder. The run
# is started by a real click on the page's start button. Needs a display (runs itself under
# xvfb-run without one).
# Usage: benchmarks/program/metronome_running.sh [path/to/Zorventa] [seconds] [stopped]
# ("stopped" measures the same without starting the metronome, for comparison)
set -eu
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="${1:-$root/build/Zorventa}"
seconds="${2:-30}"
mode="${3:-running}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$program" "$seconds" "$mode"
fi

home="$(mktemp -d)"
export JACK_DEFAULT_SERVER="zv_metro_bench_$$"
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$home/jackd.log" 2>&1 &
jack_pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; kill "$jack_pid" 2>/dev/null; wait "$jack_pid" 2>/dev/null; rm -rf "$home"' EXIT
pid=""
sleep 0.5

data="$home/.config/Zorventa"
mkdir -p "$data"
ln -s "$(dirname "$program")/ZorventaResources" "$data/assets"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system" audioDeviceRate="48000.0" audioDeviceBufferSize="256"/>\n' >"$data/.audiosetup.xml"
# The metronome tab is the page the program opens on.
printf '<?xml version="1.0" encoding="UTF-8"?>\n<ZVConfig last_used_page="3"/>\n' >"$data/.config.xml"

HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" "$program" >"$home/out.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 1 200); do
    window="$(xdotool search --onlyvisible --pid "$pid" --name '^ZV Tuner$' 2>/dev/null | head -1)" && [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "no window"; cat "$home/out.log"; exit 1; }
sleep 4

# The start button: the right-hand third of the transport row, 120 pixels above the tab bar
# (50 high) of the first-start window (400 x 600).
x=333; y=430
[ "$mode" = stopped ] || xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 2

# The clicks are there: two seconds of the program's output, counted.
clicks=0
if timeout 10 jack_rec -f "$home/out.wav" -d 2 Zorventa:out_1 >/dev/null 2>&1; then
    clicks="$(python3 - "$home/out.wav" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1])
n, width = w.getnframes(), w.getsampwidth()
raw = w.readframes(n)
if width == 2:
    x = [abs(v) / 32768 for v in struct.unpack("<%dh" % (len(raw) // 2), raw)]
else:
    x = [abs(v) / 2**31 for v in struct.unpack("<%di" % (len(raw) // 4), raw)]
count, last = 0, -10**9
for i, v in enumerate(x):
    if v > 0.02 and i - last > 4800:
        count += 1
    if v > 0.02:
        last = i
print(count)
PY
)"
fi

hz="$(getconf CLK_TCK)"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
c0=$(cpu_ticks); s0=$(date +%s.%N); sleep "$seconds"; c1=$(cpu_ticks); s1=$(date +%s.%N)
echo "$c0 $c1 $s0 $s1 $hz" | awk '{ printf "metronome '"$mode"', page showing: %.2f %% of one core over %.0f s (%.4f cores)\n", 100 * ($2 - $1) / $5 / ($4 - $3), $4 - $3, ($2 - $1) / $5 / ($4 - $3) }'
echo "($clicks clicks heard in 2 s before the measurement; 4 at 120 bpm)"
[ "$mode" = stopped ] || [ "$clicks" -ge 3 ] || { echo "the metronome did not run"; exit 1; }

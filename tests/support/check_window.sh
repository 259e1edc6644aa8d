#!/usr/bin/env bash
# Starts the program with a scratch home folder, waits for a top-level window with the
# given title, then closes the program. Fails when no such window appears in time.
set -u
program="$1"; title="$2"
if [ -z "${DISPLAY:-}" ]; then echo "no display: run under xvfb-run"; exit 1; fi
home="$(mktemp -d)"
HOME="$home" XDG_CONFIG_HOME="$home/.config" "$program" >"$home/out.log" 2>&1 &
pid=$!
found=1
for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then echo "program exited early"; cat "$home/out.log"; break; fi
    if xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; then found=0; break; fi
    sleep 0.3
done
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
rm -rf "$home"
[ $found -eq 0 ] && echo "window \"$title\" is shown" || echo "window \"$title\" did not appear"
exit $found

#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, 1600x1000, 24 bits), so that tests which
# open windows, take the keyboard focus and send real key and mouse events run side by side
# instead of taking turns on one shared display. The server goes when the command ends.
set -u
screen="${ZV_OWN_DISPLAY_SCREEN:-1600x1000x24}"
fdfile="$(mktemp "${TMPDIR:-/tmp}/zv_display.XXXXXX")"

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fdfile" 2>/dev/null &
server=$!
source "$(dirname "${BASH_SOURCE[0]}")/end_child.sh"
trap 'end_child "$server"; rm -f "$fdfile"' EXIT

display=""
for _ in $(seq 1 200); do
    display=$(cat "$fdfile" 2>/dev/null)
    [ -n "$display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$display" ]; then
    echo "own_display.sh: the X server did not start" >&2
    exit 1
fi

DISPLAY=":$display" "$@"

#!/usr/bin/env bash
# Runs the gallery with --check on an X server of its own, so that its windows and call-out
# boxes never take the focus from tests on the shared display, and galleries run side by side.
set -u
program="$1"; shift

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"${TMPDIR:-/tmp}/zv_gallery_display.$$" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "${TMPDIR:-/tmp}/zv_gallery_display.$$"' EXIT

display=""
for _ in $(seq 1 100); do
    display=$(cat "${TMPDIR:-/tmp}/zv_gallery_display.$$" 2>/dev/null)
    [ -n "$display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$display" ]; then
    echo "the gallery's X server did not start" >&2
    exit 1
fi

DISPLAY=":$display" "$program" --check "$@"

#!/usr/bin/env bash
# Runs the gallery with --check on a display: the current one, or a virtual X server.
set -u
program="$1"; shift
if [ -n "${DISPLAY:-}" ]; then
    exec "$program" --check "$@"
fi
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program" --check "$@"

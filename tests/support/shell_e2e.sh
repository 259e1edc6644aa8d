#!/usr/bin/env bash
# The real program under the display of the test run, in a scratch home folder: the main
# window maps with its title and first-start size, a SIGTERM (one during start-up too) and the
# quit key end the program cleanly with the settings saved, a second start restores the window
# bounds, and a read-only home folder still lets the program start. A private JACK server with the dummy
# driver stands in for a sound card.
set -u
program="$1"
title="ZV Tuner"
if [ -z "${DISPLAY:-}" ]; then echo "no display: run under xvfb-run"; exit 1; fi

home="$(mktemp -d)"

# A private JACK server with the dummy driver: the program finds a real audio device in it.
source "$(dirname "$0")/jack_slot.sh"
zv_take_jack_slot || exit 1
export JACK_DEFAULT_SERVER="zv_shell_e2e_$$"
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 1024 >"$home/jackd.log" 2>&1 &
jack_pid=$!
for _ in $(seq 1 200); do jack_lsp >/dev/null 2>&1 && break; sleep 0.05; done

trap 'kill "$jack_pid" 2>/dev/null; wait "$jack_pid" 2>/dev/null; chattr -i "$home" 2>/dev/null; chmod -R u+w "$home" 2>/dev/null; rm -rf "$home"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_program() {
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_MUSIC_DIR="$home/Music" "$program" >>"$home/out.log" 2>&1 &
    pid=$!
    window=""
    # Looked for often, so that the window is caught as soon as it maps.
    for _ in $(seq 1 1000); do
        if ! kill -0 "$pid" 2>/dev/null; then echo "program exited early"; cat "$home/out.log"; return 1; fi
        window="$(xdotool search --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null | head -1)"
        [ -n "$window" ] && return 0
        sleep 0.02
    done
    echo "window \"$title\" did not appear"
    return 1
}

# Waits up to 15 s for the program to end; its exit status lands in $status.
wait_exit() {
    for _ in $(seq 1 75); do
        if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; return 0; fi
        sleep 0.2
    done
    kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; status=137
    return 1
}

# Waits up to 60 s for the program's audio device to open on the server (its ports appear),
# which start-up does after the window maps and its engine is built.
wait_started() {
    for _ in $(seq 1 300); do
        jack_lsp 2>/dev/null | grep -q '^Zorventa:' && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }

config="$home/.config/Zorventa/.config.xml"

# First start: 400 x 600, then a new size, then SIGTERM.
if start_program; then
    [ "$(geometry)" = "WIDTH=400 HEIGHT=600 " ] || fail "first start is $(geometry), not 400 x 600"
    # The new size comes as soon as the window maps, while start-up still opens the audio
    # device and loads the sounds: it is kept through the rest of start-up.
    xdotool windowsize "$window" 520 700
    for _ in $(seq 1 50); do [ "$(geometry)" = "WIDTH=520 HEIGHT=700 " ] && break; sleep 0.2; done
    wait_started || fail "the program's audio device did not open on the JACK server"
    [ "$(geometry)" = "WIDTH=520 HEIGHT=700 " ] || fail "a size given at once is lost: the window is $(geometry) after start-up"
    # The window system has told the program of the new size before the signal comes; the
    # program takes in what it has been told before it saves.
    kill -TERM "$pid"
    wait_exit || fail "SIGTERM did not end the program"
    [ "$status" -eq 0 ] || fail "exit status after SIGTERM is $status"
    [ -f "$config" ] || fail "no settings were saved on SIGTERM"
    saved="$(grep -o '<MainWindowBounds[^>]*>' "$config" 2>/dev/null)"
    case "$saved" in
        *'width="520"'*'height="700"'*) ;;
        *) fail "the window bounds saved on SIGTERM are \"$saved\", not 520 x 700 (free space: $(df -h "$home" | tail -1))" ;;
    esac
else
    fail "first start"
fi

# Second start: the saved size comes back; the quit key ends the program.
if start_program; then
    wait_started || fail "the program's audio device did not open on the JACK server at the second start"
    [ "$(geometry)" = "WIDTH=520 HEIGHT=700 " ] || fail "second start is $(geometry), not the saved 520 x 700"
    xdotool windowactivate --sync "$window" 2>/dev/null; xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --window "$window" ctrl+q
    wait_exit || fail "the quit key did not end the program"
    [ "${status:-1}" -eq 0 ] || fail "exit status after the quit key is $status"
else
    fail "second start"
fi

# A kill as soon as the window maps, while start-up still goes on: it is kept until start-up
# is done, and the program then ends as after any SIGTERM, with its settings saved.
rm -f "$config"
if start_program; then
    kill -TERM "$pid"
    wait_exit || fail "a SIGTERM during start-up did not end the program"
    [ "$status" -eq 0 ] || fail "exit status after a SIGTERM during start-up is $status"
    [ -f "$config" ] || fail "no settings were saved on a SIGTERM during start-up"
else
    fail "start for a SIGTERM during start-up"
fi

# A home folder the program cannot write: it still starts.
chmod -R a-w "$home"; chattr +i "$home" 2>/dev/null
if start_program; then
    kill -TERM "$pid"; wait_exit || fail "SIGTERM with a read-only home"
else
    fail "start with a read-only home"
fi

[ $failures -eq 0 ] && echo "shell end to end: all passed" || { echo "--- program output"; cat "$home/out.log"; }
exit $failures

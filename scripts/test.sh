#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks) and runs every test.
# Tests run on a virtual X server; those that take the keyboard focus start one each. Extra arguments go to cmake (for
# example -DZV_SANITIZE=ON or -DZV_SANITIZE_THREAD=ON); in sanitizer builds any report fails
# the test that caused it. The few tests that measure wall-clock time on purpose
# (tests/timing-sensitive.txt) count as failed only when they fail three runs in a row; every
# test that needed a retry is listed (scripts/run-ctest.sh).
# $ZV_CTEST_EXCLUDE (a regular expression) leaves tests out; $ZV_TEST_PROGRAMS (names of
# tests/ folders, such as "app pitch") builds and runs only those test programs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZV_BUILD_DIR:-$root/build}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$@"
# JACK keeps the servers it knows of in a registry in /dev/shm that a killed server leaves
# behind, and refuses new servers once it is full; the tests start many private servers, so
# where the system allows it they run with a /dev/shm of their own.
isolated=()
if [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
    isolated=(unshare --mount sh -c 'mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec "$0" "$@"')
fi
"${isolated[@]}" xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$root/scripts/run-ctest.sh" "$build" --output-on-failure --parallel "${ZV_JOBS:-$(nproc)}" --timeout 600 \
          ${ZV_CTEST_EXCLUDE:+--exclude-regex "$ZV_CTEST_EXCLUDE"} \
          ${ZV_TEST_PROGRAMS:+--label-regex "^($(echo $ZV_TEST_PROGRAMS | tr ' ' '|'))\$"}

#!/usr/bin/env bash
# Runs ctest once over the build tree ($1; the other arguments go to ctest). A failed test
# named in tests/timing-sensitive.txt (tests that measure wall-clock time on purpose) runs up
# to twice more and counts as failed only when it fails every time; any other failure fails
# at once. With $ZV_RETRY_REALTIME set (the sanitizer builds, whose program runs several
# times slower than the real time its tests listen in), so do the tests that take a "realtime" slot.
# A test whose output holds a sanitizer's report is never run again. Every test that needed
# a retry is listed at the end and in <build>/Testing/retried-tests.txt.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift
retried="$build/Testing/retried-tests.txt"
failedLog="$build/Testing/Temporary/LastTestsFailed.log"
mkdir -p "$build/Testing"

# With TZ unset, glibc's mktime rereads the zone on every call, freeing and reallocating the
# zone name under a lock ThreadSanitizer cannot see, which it reports as races between any two
# threads converting local times. Naming the zone it reads then (/etc/localtime) keeps the
# times the same and lets mktime skip that work.
export TZ="${TZ-:/etc/localtime}"

: >"$retried"
rm -f "$failedLog"

# The tests that listen to a JACK server in real time take turns in a few "realtime" slots
# (tests/CMakeLists.txt): half the cores, at least two, or $ZV_REALTIME_SLOTS.
slots="${ZV_REALTIME_SLOTS:-$(( $(nproc) / 2 > 2 ? $(nproc) / 2 : 2 ))}"
spec="$build/Testing/realtime-slots.json"
printf '{ "version": { "major": 1, "minor": 0 }, "local": [ { "realtime": [ { "id": "0", "slots": %d } ] } ] }\n' "$slots" >"$spec"
set -- --resource-spec-file "$spec" "$@"

if ctest --test-dir "$build" "$@"; then
    echo "No test needed a retry."
    exit 0
fi

[ -s "$failedLog" ] || exit 1   # ctest itself failed
patterns="$(grep -Ev '^[[:space:]]*(#|$)' "$root/tests/timing-sensitive.txt")"
realtime=""
if [ -n "${ZV_RETRY_REALTIME:-}" ]; then
    realtime="$(ctest --test-dir "$build" -N --show-only=json-v1 | python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    if any(p["name"] == "RESOURCE_GROUPS" for p in t.get("properties", [])):
        print(t["name"])')"
fi
# The tests whose output holds a report of AddressSanitizer, LeakSanitizer,
# UndefinedBehaviorSanitizer or ThreadSanitizer.
reported="$(awk '/^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name) }
                 /ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer|runtime error:/ { if (name != "") print name }' \
                "$build/Testing/Temporary/LastTest.log" 2>/dev/null | sort -u)"
mapfile -t failed < <(sed 's/^[0-9]*://' "$failedLog")
others=()
for name in "${failed[@]}"; do
    if grep -qxF -- "$name" <<<"$reported"; then
        others+=("$name (a sanitizer's report)")
    elif grep -Eq -- "$patterns" <<<"$name" || grep -qxF -- "$name" <<<"$realtime"; then
        printf '%s\n' "$name" >>"$retried"
    else
        others+=("$name")
    fi
done

if [ ${#others[@]} -ne 0 ]; then
    printf 'Failed (not retried):\n'
    printf '  %s\n' "${others[@]}"
    exit 1
fi

echo "Timing-sensitive tests that failed once, run again:"
sed 's/^/  /' "$retried"
ctest --test-dir "$build" "$@" --rerun-failed --repeat until-pass:2
rc=$?
echo "Tests that needed a retry:"
while read -r name; do
    if [ $rc -ne 0 ] && [ -s "$failedLog" ] && sed 's/^[0-9]*://' "$failedLog" | grep -qxF -- "$name"; then
        echo "  $name (failed three times)"
    else
        echo "  $name (passed on a retry)"
    fi
done <"$retried"
exit $rc

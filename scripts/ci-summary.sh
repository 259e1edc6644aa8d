#!/usr/bin/env bash
# The last lines of a CI run (.ci/run), at most 30: each step with its result and minutes, the
# tests that passed only on a retry, and for a failed step what failed in it: its first
# compiler or linker errors, the failing tests, the sanitizers' SUMMARY lines, the fuzzers
# that found a fault with their inputs, or else the step's last lines.
#
#   ci-summary.sh <logs folder> <total seconds> <exit code> <step name>...
#
# The logs folder holds steps.tsv (name, exit code, seconds, log file: one line per step that
# ran) and the steps' logs.
set -uo pipefail
logs="$1" total="$2" rc="$3"
shift 3
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
max_lines=30
out=()
add() { out+=("$1"); }
minutes() { printf '%3d min %02d s' $(($1 / 60)) $(($1 % 60)); }
# One line of a log, shortened: no path of the checkout, at most 200 characters.
tidy() { sed -e "s|$root/||g" -e 's/^[[:space:]]*//' | cut -c1-200; }

failed_log="" failed_name=""
# The tests on CTest's last list of failures in a log (a retry run prints a list of its own).
final_failures() {
    awk '/The following tests FAILED:/ { n = 0; delete l; on = 1; next }
         on && /^[[:space:]]+[0-9]+ - / { l[++n] = $0; next }
         on { on = 0 }
         END { for (i = 1; i <= n; i++) print l[i] }' "$1"
}
add "==== verdict"
for name in "$@"; do
    line=$(awk -F '\t' -v n="$name" '$1 == n' "$logs/steps.tsv" 2>/dev/null | tail -n 1)
    if [ -z "$line" ]; then
        add "$(printf '  %-64s %-8s' "$name" "not run")"
        continue
    fi
    IFS=$'\t' read -r _ step_rc secs log <<<"$line"
    if [ "$step_rc" -eq 0 ]; then result=passed; else result="FAILED"; failed_log="$log" failed_name="$name"; fi
    add "$(printf '  %-64s %-8s %s' "$name" "$result" "$(minutes "$secs")")"
done
add "$(printf '  %-64s %-8s %s' "total" "" "$(minutes "$total")")"

# Tests that failed at first and passed on a retry (scripts/test.sh retries a failed test):
# those with a failed run in a log but not on CTest's last list of failures.
failed_tests=""
[ -n "$failed_log" ] && failed_tests=$(final_failures "$failed_log" | sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*/\1/p')
retried=$(cat "$logs"/*.log 2>/dev/null | sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .*\*\*\*(Failed|Timeout|Exception).*/\1/p' |
          sort -u | grep -vxF -e "${failed_tests:-//none//}")
if [ -n "$retried" ]; then
    n=$(wc -l <<<"$retried")
    add "==== tests that passed on a retry: $n"
    while read -r t; do add "  $t"; done < <(head -n 3 <<<"$retried")
    [ "$n" -gt 3 ] && add "  ... and $((n - 3)) more (see the logs in build-ci/)"
fi

if [ -n "$failed_log" ]; then
    add "==== what failed in \"$failed_name\" (whole log: ${failed_log#"$root"/})"
    room=$((max_lines - ${#out[@]} - 1))
    details=()
    # Compiler, linker and configure errors, first ones first.
    while IFS= read -r l; do details+=("  $l"); done < <(
        grep -E '(fatal )?error:|undefined reference to|CMake Error|ld returned [0-9]+ exit status|ninja: build stopped' "$failed_log" |
        grep -v '^FAILED: ' | tidy | awk '!seen[$0]++' | head -n 6)
    # Failing tests, as CTest lists them at its end.
    tests=$(final_failures "$failed_log" | tidy)
    if [ -n "$tests" ]; then
        n=$(wc -l <<<"$tests")
        details+=("  failing tests: $n")
        while IFS= read -r l; do details+=("    $l"); done < <(head -n 8 <<<"$tests")
        [ "$n" -gt 8 ] && details+=("    ... and $((n - 8)) more")
    fi
    # The sanitizers' one-line verdicts.
    while IFS= read -r l; do details+=("  $l"); done < <(grep -E '^SUMMARY: ' "$failed_log" | tidy | sort -u | head -n 4)
    # The fuzzers that found a fault, each with the input that shows it (scripts/fuzz.sh).
    while IFS= read -r l; do details+=("  $l"); done < <(grep -E '^Fuzzer fault: ' "$failed_log" | tidy | head -n 5)
    if [ ${#details[@]} -eq 0 ]; then
        details+=("  its last lines:")
        while IFS= read -r l; do details+=("    $l"); done < <(grep -v '^[[:space:]]*$' "$failed_log" | tail -n 8 | tidy)
    fi
    for l in "${details[@]:0:$room}"; do add "$l"; done
fi

if [ "$rc" -eq 0 ]; then add "==== passed"; else add "==== failed (exit $rc)"; fi
printf '%s\n' "${out[@]:0:$((max_lines - 1))}"
[ ${#out[@]} -ge $max_lines ] && printf '%s\n' "${out[-1]}"
exit 0

#!/usr/bin/env bash
# The last lines of a CI run (.ci/run), at most 30 besides the list of retried tests: each step
# with its result and minutes, every test that needed a retry, and for a failed step what
# failed in it: its first compiler or linker errors, the failing tests, the sanitizers' SUMMARY
# lines, the fuzzers that found a fault with their inputs, or else the step's last lines.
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

# Every test that needed a retry, as scripts/run-ctest.sh lists them in each step's log, with
# the step and how the retry ended. The list is never cut short: it takes room of its own.
retried=()
while IFS=$'\t' read -r name _ _ log; do
    [ -f "$log" ] || continue
    while IFS= read -r t; do retried+=("  $t  [$name]"); done < <(
        awk '/^Tests that needed a retry:$/ { on = 1; next }
             on && /^  [^ ]/ { sub(/^  /, ""); print; next }
             on { on = 0 }' "$log")
done <"$logs/steps.tsv"
if [ ${#retried[@]} -ne 0 ]; then
    add "==== tests that needed a retry: ${#retried[@]}"
    for t in "${retried[@]}"; do add "$t"; done
    max_lines=$((max_lines + ${#retried[@]} + 1))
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

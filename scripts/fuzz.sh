#!/usr/bin/env bash
# Builds the reader fuzzers (clang, AddressSanitizer + UndefinedBehaviorSanitizer) into
# build-fuzz/ (or $ZV_FUZZ_BUILD_DIR) and runs each over its corpus in tests/fuzz/corpus/.
#
#   bash scripts/fuzz.sh                 every fuzzer for 10 minutes
#   bash scripts/fuzz.sh 120 Patch Scale  the named fuzzers (PatchFuzz, ScaleFuzz) for 2 minutes
#   ZV_FUZZ_RUNS=500 bash scripts/fuzz.sh a fixed number of runs each (what CI does)
#
# With $ZV_FUZZ_RUNS the run is the same on every machine: the seed is fixed ($ZV_FUZZ_SEED,
# 1 by default), the inputs are the checked-in corpus alone, handed over in the order of their
# names, and what it finds is kept aside in build-fuzz/corpus-fixed/ (emptied first). Without
# it each run explores from a random seed and keeps what it finds in build-fuzz/corpus/.
#
# $ZV_HOST_CONTENTGEN names a plain build's content generator to make the built-in content
# with (the instrumented one is many times slower).
#
# Crashes go to build-fuzz/crashes/; a crash makes the script fail, and a line
# "Fuzzer fault: <Name>: <input>" names it. Each crash, once fixed, belongs in
# tests/fuzz/corpus/<Name>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZV_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-600}"
shift || true

"$root/scripts/install-deps.sh"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZV_FUZZ=ON -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCHMARKS=OFF \
    ${ZV_HOST_CONTENTGEN:+-DZV_HOST_CONTENTGEN="$ZV_HOST_CONTENTGEN"} >/dev/null
cmake --build "$build" --target zv_fuzzers --parallel "${ZV_JOBS:-$(nproc)}"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$build"/fuzz/*Fuzz; do names+=("$(basename "$f" Fuzz)"); done
fi

mkdir -p "$build/crashes"
# The readers' scratch files (the statistics fuzzers' databases, which SQLite syncs at every
# commit) go to memory where the system offers it: several times as many runs per second.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
# Each fuzzer is one process on one core, so they run side by side, $ZV_JOBS at a time.
run_one() {
    local name="$1" fuzzer base corpus seeds list args
    fuzzer="$build/fuzz/${name%Fuzz}Fuzz"
    base="$(basename "$fuzzer")"
    seeds="$root/tests/fuzz/corpus/$base"
    if [ -n "${ZV_FUZZ_RUNS:-}" ]; then
        # A fixed run: libFuzzer reads a corpus folder in the file system's order, which differs
        # from one machine to the next, so the checked-in inputs go in as a sorted list instead.
        corpus="$build/corpus-fixed/$base"
        rm -rf "$corpus"
        mkdir -p "$corpus"
        list="$build/corpus-fixed/$base.list"
        find "$seeds" -type f -print0 2>/dev/null | sort -z | tr '\0' ',' | sed 's/,$//' >"$list"
        args=(-runs="$ZV_FUZZ_RUNS" -seed="${ZV_FUZZ_SEED:-1}" "$corpus")
        [ -s "$list" ] && args+=(-seed_inputs="@$list")
    else
        corpus="$build/corpus/$base"
        mkdir -p "$corpus"
        args=(-max_total_time="$seconds" "$corpus" "$seeds")
    fi
    if "$fuzzer" -timeout=10 -rss_limit_mb=2560 -max_len=16384 -print_final_stats=1 \
            -artifact_prefix="$build/crashes/$base-" "${args[@]}" >"$build/$base.log" 2>&1; then
        rm -f "$build/$base.failed"
    else
        touch "$build/$base.failed"
    fi
}
# At most one per two cores and eight at once: each may grow to the RSS limit below.
jobs_at_once="${ZV_JOBS:-$(( $(nproc) / 2 ))}"
[ "$jobs_at_once" -gt 8 ] && jobs_at_once=8
[ "$jobs_at_once" -lt 1 ] && jobs_at_once=1
running=0
for name in "${names[@]}"; do
    if [ "$running" -ge "$jobs_at_once" ]; then wait -n || true; running=$((running - 1)); fi
    run_one "$name" &
    running=$((running + 1))
done
wait || true

failed=()
for name in "${names[@]}"; do
    base="${name%Fuzz}Fuzz"
    echo "== $base"
    if [ -e "$build/$base.failed" ]; then
        failed+=("$base")
        grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$build/$base.log" | head -20 || true
        input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$build/$base.log" | tail -n 1)
        echo "Fuzzer fault: $base: ${input:-no input written (log: $build/$base.log)}"
    fi
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$build/$base.log" | tail -2 || true
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "Fuzzers that found a fault: ${failed[*]} (inputs in $build/crashes/, logs in $build/)"
    exit 1
fi
echo "No fuzzer found a fault."

#!/usr/bin/env bash
# Builds the reader fuzzers (clang, AddressSanitizer + UndefinedBehaviorSanitizer) into
# build-fuzz/ (or $ZV_FUZZ_BUILD_DIR) and runs each over its corpus in tests/fuzz/corpus/.
#
#   bash scripts/fuzz.sh                 every fuzzer for 10 minutes
#   bash scripts/fuzz.sh 120 Patch Scale  the named fuzzers (PatchFuzz, ScaleFuzz) for 2 minutes
#   ZV_FUZZ_RUNS=500 bash scripts/fuzz.sh a fixed number of runs each (what CI does)
#
# $ZV_HOST_CONTENTGEN names a plain build's content generator to make the built-in content
# with (the instrumented one is many times slower).
#
# New inputs go to build-fuzz/corpus/<Name>/, crashes to build-fuzz/crashes/; a crash makes
# the script fail. Each crash, once fixed, belongs in tests/fuzz/corpus/<Name>/.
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
failed=()
for name in "${names[@]}"; do
    fuzzer="$build/fuzz/${name%Fuzz}Fuzz"
    base="$(basename "$fuzzer")"
    corpus="$build/corpus/$base"
    mkdir -p "$corpus"
    if [ -n "${ZV_FUZZ_RUNS:-}" ]; then limit=(-runs="$ZV_FUZZ_RUNS"); else limit=(-max_total_time="$seconds"); fi
    echo "== $base"
    if ! "$fuzzer" "${limit[@]}" -timeout=10 -rss_limit_mb=2560 -max_len=16384 -print_final_stats=1 \
            -artifact_prefix="$build/crashes/$base-" "$corpus" "$root/tests/fuzz/corpus/$base" \
            >"$build/$base.log" 2>&1; then
        failed+=("$base")
        grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$build/$base.log" | head -20 || true
    fi
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$build/$base.log" | tail -2 || true
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "Fuzzers that found a fault: ${failed[*]} (inputs in $build/crashes/, logs in $build/)"
    exit 1
fi
echo "No fuzzer found a fault."

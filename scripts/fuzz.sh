#!/usr/bin/env bash
# Builds the fuzz targets natively (clang, libFuzzer, ASan, UBSan) and runs
# each for the given number of seconds (default 5). The test command runs it
# briefly; the long run is ten minutes per target:
#     ./scripts/fuzz.sh 600
# Each target keeps its corpus in build/fuzz/corpus, so every run goes on
# from where the last one stopped. VX_FUZZ_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
build="${VX_FUZZ_BUILD:-$root/build/fuzz}"
mkdir -p "$(dirname "$build")"
if [ ! -f "$build/CMakeCache.txt" ]; then
    CXX=clang++ cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build.configure.log" 2>&1 ||
        { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >"$build.build.log" 2>&1 || { cat "$build.build.log"; exit 1; }
status=0
for target in fuzz_text_lines fuzz_host_string fuzz_valid_for fuzz_batch_names; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    log="$build/$target.log"
    if "$build/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$corpus" >"$log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
        echo "fuzz: $target: $runs runs in ${seconds}s, no property broken"
    else
        echo "fuzz: $target FAILED:"; tail -30 "$log"; status=1
    fi
done
exit $status

#!/usr/bin/env bash
# Builds the fuzz targets natively (clang, libFuzzer, ASan, UBSan) and runs
# each for the given number of seconds (default 5):
#     ./scripts/fuzz.sh 600                      the long run, every target
#     ./scripts/fuzz.sh 5 fuzz_batch_names       one target
#     ./scripts/fuzz.sh --build                  build only
# The test command builds them and runs each target for 5 s as a CTest test
# of its own (tests/fuzz). Each target keeps its corpus in
# build/fuzz/corpus, so every run goes on from where the last one stopped.
# VX_FUZZ_BUILD names another build folder, VX_FUZZ_JOBS the build's jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VX_FUZZ_BUILD:-$root/build/fuzz}"
# The targets are the ones fuzz/CMakeLists.txt makes.
mapfile -t all < <(sed -n 's/^vx_fuzz_target(\([a-z_]*\) .*/\1/p' "$root/fuzz/CMakeLists.txt")

build_targets() {
    mkdir -p "$(dirname "$build")"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        CXX=clang++ cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build.configure.log" 2>&1 ||
            { cat "$build.configure.log"; exit 1; }
    fi
    cmake --build "$build" -j "${VX_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}" >"$build.build.log" 2>&1 ||
        { cat "$build.build.log"; exit 1; }
}

if [ "${1:-}" = "--build" ]; then
    build_targets
    echo "fuzz: built ${all[*]} in $build"
    exit 0
fi
seconds=${1:-5}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
build_targets
status=0
for target in "${targets[@]}"; do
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

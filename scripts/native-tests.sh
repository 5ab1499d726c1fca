#!/usr/bin/env bash
# Builds the native unit tests (native/) with the machine's compiler and runs
# them; arguments go to the test program (--gtest_filter=...).
# VX_NATIVE_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VX_NATIVE_BUILD:-$root/build/native}"
mkdir -p "$(dirname "$build")"
if [ ! -f "$build/CMakeCache.txt" ]; then
    # The machine's own C++ compiler: g++ where there is one, else the clang
    # that the fuzz targets need (setup installs it).
    if [ -z "${CXX:-}" ]; then command -v g++ >/dev/null 2>&1 && export CXX=g++ || export CXX=clang++; fi
    cmake -S "$root/native" -B "$build" -DCMAKE_BUILD_TYPE=Debug >"$build.configure.log" 2>&1 ||
        { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" -j "${VX_NATIVE_JOBS:-4}" >"$build.build.log" 2>&1 || { cat "$build.build.log"; exit 1; }
exec "$build/native_tests" "$@"

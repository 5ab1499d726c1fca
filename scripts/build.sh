#!/usr/bin/env bash
# Configures and builds everything for 32-bit Windows into build/win; the
# distributable bundle lands in dist/. VX_WARNINGS_AS_ERRORS=1 (CI) makes
# every warning an error; otherwise they are shown and
# counted at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
fatal=OFF
[ "${VX_WARNINGS_AS_ERRORS:-0}" = 1 ] && fatal=ON
if [ ! -f "$root/build/win/CMakeCache.txt" ]; then
    echo "build: configuring (CMake, MinGW-w64 i686)"
    mkdir -p "$root/build"
    cmake -S "$root" -B "$root/build/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
          -DCMAKE_BUILD_TYPE=Release -DVX_WARNINGS_AS_ERRORS=$fatal >"$root/build/configure.log" 2>&1 ||
        { cat "$root/build/configure.log"; exit 1; }
elif ! grep -qx "VX_WARNINGS_AS_ERRORS:BOOL=$fatal" "$root/build/win/CMakeCache.txt"; then
    echo "build: warnings as errors: $fatal"
    cmake -DVX_WARNINGS_AS_ERRORS=$fatal "$root/build/win" >"$root/build/configure.log" 2>&1 ||
        { cat "$root/build/configure.log"; exit 1; }
fi
echo "build: compiling with $jobs jobs"
# pipefail: the build's own exit status decides, not the filter's.
cmake --build "$root/build/win" -j "$jobs" 2>&1 | tee "$root/build/build.log" |
    { grep -vE '^\[ *[0-9]+%\] (Building|Linking|Built target)' || true; }
warnings=$(grep -c ': warning: ' "$root/build/build.log" || true)
[ "$warnings" -gt 0 ] && echo "build: $warnings warnings in what was compiled now (build/build.log)"
echo "build: done; bundle in $root/dist"

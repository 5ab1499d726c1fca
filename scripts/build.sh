#!/usr/bin/env bash
# Configures and builds everything for 32-bit Windows into build/win; the
# distributable bundle lands in dist/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$root/build/win/CMakeCache.txt" ]; then
    echo "build: configuring (CMake, MinGW-w64 i686)"
    mkdir -p "$root/build"
    cmake -S "$root" -B "$root/build/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
          -DCMAKE_BUILD_TYPE=Release >"$root/build/configure.log" 2>&1 ||
        { cat "$root/build/configure.log"; exit 1; }
fi
echo "build: compiling with $jobs jobs"
# pipefail: the build's own exit status decides, not the filter's.
cmake --build "$root/build/win" -j "$jobs" 2>&1 | { grep -vE '^\[ *[0-9]+%\] (Building|Linking|Built target)' || true; }
echo "build: done; bundle in $root/dist"

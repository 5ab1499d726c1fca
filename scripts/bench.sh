#!/usr/bin/env bash
# The benchmark command: installs what is missing, builds, and measures the
# module under Wine in one virtual display and the project's prefix, as the
# tests run. Prints each figure beside its baseline; takes about five
# minutes. Arguments go to the program (--quick, --only list,open, ...; see
# --help). Exit code 0 unless something could not be measured; a missed goal
# does not fail it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
source "$root/scripts/wine-env.sh"
wine_start_display
trap wine_stop_display EXIT
wine_prepare_prefix
bin="$root/build/win/bin"
echo "bench: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(wine --version)"
status=0
wine "$bin/Bench.exe" --dist "$(winepath -w "$root/dist/Vendix73.dll" 2>/dev/null)" \
     --map "$(winepath -w "$root/build/win/module/Vendix73.map" 2>/dev/null)" "$@" || status=$?
exit $status

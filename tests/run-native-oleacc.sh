#!/usr/bin/env bash
# run-native-oleacc.sh PROGRAM.exe FILTER: runs the test program's cases that
# match FILTER where a bare "oleacc.dll" is looked for along the DLL search
# path, as on a Windows without the Active Accessibility runtime: in a copy
# of the test prefix whose system folder has no oleacc.dll, with Wine told
# to prefer a native oleacc.dll over its built-in one. The shared prefix is
# never changed; the copy is removed afterwards.
set -euo pipefail
program=$1 filter=$2
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
wine_use_prefix_copy oleacc
# Removed, not emptied: a hard link shared with the prefix stays there.
rm -f "$WINEPREFIX/drive_c/windows/system32/oleacc.dll"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}oleacc=n,b"
wine_run_cases run-native-oleacc "$program" "$filter"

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
wine_prepare_prefix

# Beside the prefix: on the same file system, its binaries can be hard links.
copy=$(mktemp -d "$(dirname "$WINEPREFIX")/oleacc.XXXXXX")
cleanup() {
    WINEPREFIX="$copy" wineserver -k 2>/dev/null || true
    rm -rf "$copy"
    [ -n "${own_display:-}" ] && kill "$own_display" 2>/dev/null || true
}
trap cleanup EXIT
wine_copy_prefix "$WINEPREFIX" "$copy"
export WINEPREFIX="$copy"
# Removed, not emptied: a hard link shared with the prefix stays there.
rm -f "$copy/drive_c/windows/system32/oleacc.dll"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}oleacc=n,b"

if [ -z "${DISPLAY:-}" ]; then
    wine_start_display
    own_display=${VX_XVFB_PID:-}
fi
log="$copy/run.log"
status=0
wine "$program" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
tr -d '\r' <"$log"
# A filter that matches nothing would pass silently.
if ! grep -qE '^\[  PASSED  \] [1-9][0-9]* test' <(tr -d '\r' <"$log"); then
    [ $status -eq 0 ] && { echo "run-native-oleacc: no test matched $filter" >&2; status=1; }
fi
exit $status

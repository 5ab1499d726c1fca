#!/usr/bin/env bash
# run-at-dpi.sh DPI PROGRAM.exe FILTER: runs the test program's cases that
# match FILTER on a screen of DPI pixels per inch. Wine takes the resolution
# from "HKCU\Control Panel\Desktop" LogPixels when a program starts, so the
# run gets a copy of the test prefix with that value; the shared prefix is
# never changed. The copy is removed afterwards.
set -euo pipefail
dpi=$1 program=$2 filter=$3
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
wine_prepare_prefix

# Beside the prefix: on the same file system, its binaries can be hard links.
copy=$(mktemp -d "$(dirname "$WINEPREFIX")/dpi$dpi.XXXXXX")
cleanup() {
    WINEPREFIX="$copy" wineserver -k 2>/dev/null || true
    rm -rf "$copy"
    [ -n "${own_display:-}" ] && kill "$own_display" 2>/dev/null || true
}
trap cleanup EXIT
# The registry files are complete on disk: the shared prefix's server may
# still run, but nothing of it is needed beyond the prepared settings.
wine_copy_prefix "$WINEPREFIX" "$copy"
export WINEPREFIX="$copy"

if [ -z "${DISPLAY:-}" ]; then
    wine_start_display
    own_display=${VX_XVFB_PID:-}
fi
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
log="$copy/run.log"
status=0
VX_EXPECT_DPI=$dpi wine "$program" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
tr -d '\r' <"$log"
# A filter that matches nothing would pass silently.
if ! grep -qE '^\[  PASSED  \] [1-9][0-9]* test' <(tr -d '\r' <"$log"); then
    [ $status -eq 0 ] && { echo "run-at-dpi: no test matched $filter" >&2; status=1; }
fi
exit $status

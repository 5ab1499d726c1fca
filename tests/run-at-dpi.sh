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
wine_use_prefix_copy "dpi$dpi"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
VX_EXPECT_DPI=$dpi wine_run_cases run-at-dpi "$program" "$filter"

#!/usr/bin/env bash
# run-at-dpi.sh DPI PROGRAM.exe FILTER [aware|not-aware]: runs the test
# program's cases that match FILTER on a screen of DPI pixels per inch.
# Wine takes the resolution from "HKCU\Control Panel\Desktop" LogPixels when
# a program starts, so the run gets a copy of the test prefix with that
# value; the shared prefix is never changed. The copy is removed afterwards.
# "aware" (the default): the program says it is DPI aware, as a host must
# that wants the screen's resolution from Windows Vista on (and Wine 10),
# and the run must see DPI. "not-aware": it does not, and is given what the
# platform gives such a process (96 there, DPI on XP and Wine 8).
set -euo pipefail
dpi=$1 program=$2 filter=$3 awareness=${4:-aware}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
wine_use_prefix_copy "dpi$dpi"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
case $awareness in
    aware) VX_DPI_AWARE=1 VX_EXPECT_DPI=$dpi wine_run_cases run-at-dpi "$program" "$filter" ;;
    not-aware) VX_SCREEN_DPI=$dpi wine_run_cases run-at-dpi "$program" "$filter" ;;
    *) echo "run-at-dpi: aware or not-aware, not $awareness" >&2; exit 2 ;;
esac

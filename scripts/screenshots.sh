#!/usr/bin/env bash
# Takes the README's pictures again (docs/look-*.png): German, English, not
# valid for the running Windows, at 120 and 144 dpi after the "Big" message, and a
# batch file open in the editor. Builds first; runs on a virtual display and
# a copy of the project's prefix of its own, so nothing else is disturbed.
# Run it after a change to the look; then look at the pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
source "$root/scripts/wine-env.sh"
wine_prepare_prefix

pool="$root/build/pictures-worker"
shots="$root/build/pictures"
cleanup() { wine_stop_workers "$pool" >/dev/null 2>&1 || true; }
trap cleanup EXIT
wine_start_workers 1 "$pool"
# shellcheck source=/dev/null
source "$pool/0.env"
export WINEPREFIX="$VX_WINEPREFIX"
rm -rf "$shots"
mkdir -p "$shots"
program="$root/build/win/bin/ReadmePictures.exe"
VX_PICTURES=$(winepath -w "$shots")
export VX_PICTURES

echo "screenshots: the form at 96 dpi"
wine "$program" --gtest_filter='Pictures.*:States.*:-Pictures.AtHighDpi' </dev/null 2>&1 | tr -d '\r' | grep -E '^\[ (picture|  FAILED)' || true
for dpi in 120 144; do
    echo "screenshots: the form at $dpi dpi"
    "$root/tests/run-at-dpi.sh" $dpi "$program" 'Pictures.AtHighDpi' </dev/null 2>&1 | grep -E '^\[ (picture|  FAILED)' || true
done

# The form's other looks and boxes, for the eyes only (not in the README).
for picture in "$shots"/state-*.bmp; do
    [ -f "$picture" ] && /usr/bin/convert "$picture" "${picture%.bmp}.png" && echo "screenshots: ${picture%.bmp}.png"
done

status=0
for name in look-german look-english look-not-valid look-120dpi look-144dpi look-editor; do
    if [ -f "$shots/$name.bmp" ] && /usr/bin/convert "$shots/$name.bmp" "$root/docs/$name.png"; then
        echo "screenshots: docs/$name.png"
    else
        echo "screenshots: $name was not taken" >&2
        status=1
    fi
done
exit $status

#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test
# (the Windows programs under Wine in one virtual display, the native ones
# directly). Exit code 0 only when all pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
source "$root/scripts/wine-env.sh"
wine_start_display
trap wine_stop_display EXIT
wine_prepare_prefix
echo "test: running the Windows tests under Wine (DISPLAY=$DISPLAY)"
status=0
# A GUI test that fails once under load gets one more try; a real fault fails twice.
ctest --test-dir "$root/build/win" --output-on-failure --timeout 600 --repeat until-pass:2 -LE alone "$@" || status=$?
# Tests that need a Wine session of their own.
ctest --test-dir "$root/build/win" --output-on-failure --timeout 600 --repeat until-pass:2 -L alone "$@" || status=$?
echo "test: fuzzing the text handling natively (a few seconds per target)"
"$root/scripts/fuzz.sh" 5 || status=$?
if [ -x "$root/scripts/test-native.sh" ]; then
    "$root/scripts/test-native.sh" || status=$?
fi
[ $status -eq 0 ] && echo "test: all passed" || echo "test: FAILED"
exit $status

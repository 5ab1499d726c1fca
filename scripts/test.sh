#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test in
# one CTest run, whose summary ends the output: the Windows programs under
# Wine, side by side on workers that each have a virtual display and a copy
# of the prepared prefix of their own, and the fuzz targets natively.
# Exit code 0 only when all pass. Arguments go to CTest (-R '^Editing\.',
# -L reliability, ...); VX_TEST_WORKERS sets the number of Wine workers
# (default: one per processor, at most 6).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
source "$root/scripts/wine-env.sh"

processors=$(nproc 2>/dev/null || echo 2)
workers=${VX_TEST_WORKERS:-$((processors < 6 ? processors : 6))}
pool="$root/build/wine-workers"

# Nothing may print after CTest's summary: the clean-up is silent.
cleanup() {
    wine_stop_workers "$pool" >/dev/null 2>&1 || true
    wine_stop_display >/dev/null 2>&1 || true
}
trap cleanup EXIT

# The project's prefix is made (first use) while the build runs; then it
# gets a session of its own: CTest lists each test program's cases in it
# before the first test starts.
wine_start_display
wine_prepare_prefix &
preparing=$!
"$root/scripts/build.sh"
wait $preparing
echo "test: starting $workers Wine workers on $processors processors (a display and a prefix copy each)"
wine_start_workers "$workers" "$pool"
wine_start_session || echo "test: a Wine server stays busy in $WINEPREFIX; listing the tests takes longer"
export VX_WINE_WORKERS="$pool"

# No retries: a case that fails once has failed.
status=0
ctest --test-dir "$root/build/win" --output-on-failure --timeout 600 -j $((workers + 2)) \
      --resource-spec-file "$pool/resources.json" "$@" || status=$?
exit $status

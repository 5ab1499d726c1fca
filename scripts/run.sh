#!/usr/bin/env bash
# The run command: installs what is missing, builds, and opens the try-out
# host with the batch manager. Arguments go to the host (see --help).
# Without a display it runs under a virtual one, saves a screenshot of the
# module's window and says where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
source "$root/scripts/wine-env.sh"
wine_prepare_prefix
cd "$root/dist"
if [ -n "${DISPLAY:-}" ]; then
    echo "run: starting the try-out host (close its window to end)"
    exec wine TryoutHost.exe "$@"
fi
shot="$root/build/screenshot.bmp"
echo "run: no display; running under a virtual one and taking a screenshot"
wine_start_display
trap wine_stop_display EXIT
wine TryoutHost.exe --screenshot "$(winepath -w "$shot")" "$@"
png="${shot%.bmp}.png"
if /usr/bin/convert "$shot" "$png" 2>/dev/null; then echo "run: screenshot of the batch manager: $png"; else echo "run: screenshot: $shot"; fi

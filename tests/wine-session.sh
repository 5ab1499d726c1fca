#!/usr/bin/env bash
# wine-session.sh start|stop: one Wine session for a CTest run of the
# Windows tests (the CTest fixture "wine-session").
#
# Without it every test program starts a new wineserver, whose background
# services inherit the test's output pipe; CTest then waits ~2.5 s per test
# for them to end. "start" makes the server of the prefix persistent and
# starts its services with their output going nowhere; "stop" ends it.
# Without a display (wine-run then gives each program a virtual one) a
# session would have no display driver: both do nothing then.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-env.sh"
[ -n "${DISPLAY:-}" ] || exit 0
case "${1:-}" in
start)
    wine_prepare_prefix
    if ! wineserver -p 2>/dev/null; then
        # A server is running: one that is idle ends ~3 s after its last program.
        timeout 10 wineserver -w 2>/dev/null || true
        if ! wineserver -p 2>/dev/null; then
            echo "wine-session: a Wine server stays busy in $WINEPREFIX; the tests run without a session"
            exit 0
        fi
    fi
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    echo "wine-session: persistent server for $WINEPREFIX"
    ;;
stop)
    wineserver -k 2>/dev/null || true
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# wine-session.sh start|stop: one Wine session for a plain CTest run of the
# Windows tests (the CTest fixture "wine-session"), on $DISPLAY and the
# project's prefix.
#
# Without it every test program starts a new wineserver, whose background
# services inherit the test's output pipe; CTest then waits ~2.5 s per test
# for them to end. "start" makes the server of the prefix persistent and
# starts its services with their output going nowhere; "stop" ends it.
# Both do nothing without a display (wine-run then gives each program a
# virtual one, and a session would have no display driver) and under
# scripts/test.sh, whose workers have sessions of their own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ -z "${VX_WINE_WORKERS:-}" ] || exit 0
source "$root/scripts/wine-env.sh"
[ -n "${DISPLAY:-}" ] || exit 0
case "${1:-}" in
start)
    wine_prepare_prefix
    if ! wine_start_session; then
        echo "wine-session: a Wine server stays busy in $WINEPREFIX; the tests run without a session"
        exit 0
    fi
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

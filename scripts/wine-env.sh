# Sourced by the scripts: the Wine settings every run of the project shares.
_vx_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${VX_WINEPREFIX:-$_vx_root/build/wineprefix}"
export WINEARCH=win32
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all}"

# Makes the prefix once: no window manager stalls, no crash dialog, no
# first-run installers. A marker file tells that it is complete.
wine_prepare_prefix() {
    [ -f "$WINEPREFIX/.vx-ready" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    echo "wine: preparing the prefix $WINEPREFIX (first use, ~10 s)" >&2
    local run=()
    [ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 1280x1024x24")
    "${run[@]}" bash -c '
        wineboot -i >/dev/null 2>&1
        wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        wine reg add "HKCU\\Software\\Wine\\WineDbg" /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        wineserver -w'
    touch "$WINEPREFIX/.vx-ready"
}

# Starts one virtual display for a whole session of Wine runs (tests,
# benchmarks) unless one is set; VX_XVFB_PID tells whom to stop.
wine_start_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local n
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        VX_XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
    done
    echo "wine: could not start a virtual display" >&2
    return 1
}

wine_stop_display() {
    wineserver -k 2>/dev/null || true
    [ -n "${VX_XVFB_PID:-}" ] && kill "$VX_XVFB_PID" 2>/dev/null || true
}

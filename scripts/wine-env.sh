# Sourced by the scripts: the Wine settings every run of the project shares.
_vx_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# A program that CTest runs on one of the test command's workers (see
# wine_start_workers) takes that worker's display, prefix and processor.
if [ -n "${VX_WINE_WORKERS:-}" ] && [ -n "${CTEST_RESOURCE_GROUP_0_WINE:-}" ]; then
    _vx_worker=${CTEST_RESOURCE_GROUP_0_WINE#id:}
    _vx_worker=${_vx_worker%%,*}
    # shellcheck source=/dev/null
    source "$VX_WINE_WORKERS/$_vx_worker.env"
    [ -z "${VX_WINE_CPU:-}" ] || taskset -pc "$VX_WINE_CPU" $$ >/dev/null 2>&1 || true
fi

export WINEPREFIX="${VX_WINEPREFIX:-$_vx_root/build/wineprefix}"
export WINEARCH=win32
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all}"

# What a prepared prefix holds; a prefix made by another Wine or by an older
# set-up is made again.
_vx_prefix_stamp() {
    echo "set-up 2, $(wine --version 2>/dev/null)"
}

# Where fonts-wine puts Wine's own fonts (Tahoma, Marlett, MS Sans Serif...).
_vx_wine_fonts() {
    local d
    for d in /usr/share/wine/fonts /usr/local/share/wine/fonts /opt/wine*/share/wine/fonts; do
        [ -f "$d/marlett.ttf" ] && { echo "$d"; return 0; }
    done
    return 1
}

# Makes the prefix once: no window manager stalls, no crash dialog, no
# first-run installers, Wine's own fonts. A marker file tells that it is
# complete and by which set-up.
#
# The fonts: this Wine looks for fonts in the prefix's C:\windows\Fonts and in
# fontconfig's folders only, never in its data folder, where fonts-wine puts
# them. Without them Tahoma became DejaVu Sans, and Marlett, whose letters
# are the glyphs of the caption buttons and scroll arrows, became a text
# font: the title bar showed "0 1 r". So they are copied into C:\windows\Fonts,
# where Windows keeps its fonts too.
wine_prepare_prefix() {
    local stamp
    stamp=$(_vx_prefix_stamp)
    [ -f "$WINEPREFIX/.vx-ready" ] && [ "$(cat "$WINEPREFIX/.vx-ready")" = "$stamp" ] && return 0
    if [ -f "$WINEPREFIX/.vx-ready" ]; then
        echo "wine: the prefix $WINEPREFIX is from an older set-up; making it again" >&2
        wineserver -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$(dirname "$WINEPREFIX")"
    echo "wine: preparing the prefix $WINEPREFIX (first use, ~10 s)" >&2
    local fonts
    fonts=$(_vx_wine_fonts) || { echo "wine: Wine's fonts are missing (package fonts-wine)" >&2; return 1; }
    (
        own=""
        if [ -z "${DISPLAY:-}" ]; then wine_new_display && own=$VX_XVFB_PID; fi
        wineboot -i >/dev/null 2>&1
        cp "$fonts"/*.ttf "$fonts"/*.fon "$WINEPREFIX/drive_c/windows/Fonts/"
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        wineserver -w
        [ -z "$own" ] || kill "$own" 2>/dev/null || true
    )
    echo "$stamp" >"$WINEPREFIX/.vx-ready"
}

# wine_copy_prefix FROM TO: a prefix of its own, made from a prepared one in
# well under a second. The Windows binaries and code page tables (nearly all
# of its ~590 MB) become hard links, since nothing writes them; every other
# file (registry, ini files, the users' folders) is a real copy, since Wine
# and the tests rewrite such files in place.
wine_copy_prefix() {
    local from=$1 to=$2
    mkdir -p "$to"
    if ! cp -a --link "$from/." "$to/" 2>/dev/null; then
        # Another file system: no hard links to be had.
        rm -rf "$to" && mkdir -p "$to" && cp -a "$from/." "$to/"
        return
    fi
    find "$to" -type f -links +1 ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' \
        -o -iname '*.ocx' -o -iname '*.acm' -o -iname '*.cpl' -o -iname '*.nls' -o -iname '*.tlb' -o -iname '*.ax' \
        -o -iname '*.ds' -o -iname '*.tsp' -o -iname '*.vxd' -o -iname '*.com' -o -iname '*.mod' \
        -o -iname '*.msstyles' -o -iname '*.ttf' -o -iname '*.fon' \) -print0 |
        while IFS= read -r -d '' f; do
            cp -p "$f" "$f.vx-copy" && mv -f "$f.vx-copy" "$f"
        done
}

# wine_use_prefix_copy NAME: the rest of the script runs in a copy of the
# test prefix (for a setting the shared prefix must not get), beside it so
# that its binaries can be hard links, and on a virtual display of its own
# when none is set. The copy, its server and that display go when the
# script ends.
wine_use_prefix_copy() {
    wine_prepare_prefix
    _vx_copy=$(mktemp -d "$(dirname "$WINEPREFIX")/$1.XXXXXX")
    _vx_copy_display=
    trap _vx_drop_prefix_copy EXIT
    # The registry files are complete on disk: the shared prefix's server may
    # still run, but nothing of it is needed beyond the prepared settings.
    wine_copy_prefix "$WINEPREFIX" "$_vx_copy"
    export WINEPREFIX="$_vx_copy"
    if [ -z "${DISPLAY:-}" ]; then
        wine_start_display
        _vx_copy_display=${VX_XVFB_PID:-}
    fi
}

_vx_drop_prefix_copy() {
    WINEPREFIX="$_vx_copy" wineserver -k 2>/dev/null || true
    rm -rf "$_vx_copy"
    [ -n "$_vx_copy_display" ] && kill "$_vx_copy_display" 2>/dev/null || true
}

# wine_run_cases LABEL PROGRAM.exe FILTER: runs the test program's cases that
# match FILTER and prints their output; its status is the program's, and a
# failure when the filter matched no case (that would pass silently).
wine_run_cases() {
    local label=$1 program=$2 filter=$3 log="$WINEPREFIX/run.log" status=0
    wine "$program" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
    tr -d '\r' <"$log"
    if ! tr -d '\r' <"$log" | grep -qE '^\[  PASSED  \] [1-9][0-9]* test'; then
        [ $status -eq 0 ] && { echo "$label: no test matched $filter" >&2; status=1; }
    fi
    return $status
}

# wine_new_display: starts a virtual display on a number the X server picks
# itself (-displayfd: it takes the first number whose socket it can bind, so
# servers started side by side, by us or anyone, never share one). Sets
# DISPLAY and VX_XVFB_PID.
wine_new_display() {
    local answer pid n=""
    answer=$(mktemp "${TMPDIR:-/tmp}/vx-display.XXXXXX")
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$answer" </dev/null >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        n=$(sed -n '1{/^[0-9][0-9]*$/p;}' "$answer")
        [ -n "$n" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$answer"
    if [ -z "$n" ]; then
        kill "$pid" 2>/dev/null || true
        echo "wine: could not start a virtual display" >&2
        return 1
    fi
    VX_XVFB_PID=$pid
    export DISPLAY=":$n"
}

# Starts one virtual display for a whole session of Wine runs (tests,
# benchmarks) unless one is set; VX_XVFB_PID tells whom to stop.
wine_start_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    wine_new_display
}

wine_stop_display() {
    wineserver -k 2>/dev/null || true
    [ -n "${VX_XVFB_PID:-}" ] && kill "$VX_XVFB_PID" 2>/dev/null || true
}

# wine_start_session: makes the prefix's server persistent and starts its
# background services with their output going nowhere. Without it every
# program starts a new server, whose services inherit the program's output
# pipe: a caller reading that pipe (CTest) then waits ~2.5 s for them.
# Fails when a server of the prefix stays busy.
wine_start_session() {
    if ! wineserver -p 2>/dev/null; then
        # A server is running: one that is idle ends ~3 s after its last program.
        timeout 10 wineserver -w 2>/dev/null || true
        wineserver -p 2>/dev/null || return 1
    fi
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# The processors this shell may run on, one number a line.
_vx_processors() {
    local list part
    list=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status 2>/dev/null)
    [ -n "$list" ] || { seq 0 $(($(nproc 2>/dev/null || echo 1) - 1)); return; }
    for part in ${list//,/ }; do
        if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
    done
}

# wine_start_workers COUNT FOLDER: COUNT Wine sessions side by side, each
# with a virtual display and a copy of the prepared prefix of its own, for
# CTest's resource allocation: FOLDER/resources.json offers them as the
# resource "wine", and FOLDER/<id>.env is what a program run on worker <id>
# takes (see the top of this file). Export VX_WINE_WORKERS=FOLDER for CTest.
#
# Each worker keeps to one processor: its display, its wineserver and its
# programs. A Wine program talks to its server and the X server in many
# small round trips; each one that wakes a process on another, idle
# processor waits for it to wake up. On one processor a create/free cycle
# of the module took 92 ms here, spread over the machine 320 ms.
# The processors this shell may run on, those that the fewest programs
# kept to one processor use first (runs of other checkouts side by side pin
# their workers too).
_vx_processors_least_used() {
    local p n
    declare -A pinned=()
    # cat goes on past a process that ended meanwhile.
    while read -r n p; do pinned[$p]=$n; done < <(
        cat /proc/[0-9]*/status 2>/dev/null |
            awk '$1 == "Cpus_allowed_list:" && $2 ~ /^[0-9]+$/ { n[$2]++ } END { for (p in n) print n[p], p }')
    for p in $(_vx_processors); do echo "${pinned[$p]:-0} $p"; done | sort -s -n -k1,1 | cut -d' ' -f2
}

wine_start_workers() {
    local count=$1 folder=$2 i starting=() processors
    # The first workers get the longest cases: they get the least used processors.
    mapfile -t processors < <(_vx_processors_least_used)
    rm -rf "$folder"
    mkdir -p "$folder"
    for i in $(seq 0 $((count - 1))); do
        (
            set -e
            cpu=${processors[$((i % ${#processors[@]}))]}
            taskset -pc "$cpu" $BASHPID >/dev/null 2>&1 || cpu=""
            prefix="$folder/prefix$i"
            wine_copy_prefix "$WINEPREFIX" "$prefix"
            wine_new_display
            echo "$VX_XVFB_PID" >"$folder/$i.xvfb"
            printf 'export DISPLAY=%q VX_WINEPREFIX=%q VX_WINE_CPU=%q\n' "$DISPLAY" "$prefix" "$cpu" \
                >"$folder/$i.env.part"
            WINEPREFIX="$prefix" wine_start_session
            mv "$folder/$i.env.part" "$folder/$i.env"
        ) &
        starting+=($!)
    done
    # Only for these: the caller's own background jobs (a display) go on.
    wait "${starting[@]}" || true
    local slots=()
    for i in $(seq 0 $((count - 1))); do
        if [ ! -f "$folder/$i.env" ]; then
            echo "wine: worker $i did not start" >&2
            return 1
        fi
        slots+=("{\"id\": \"$i\", \"slots\": 1}")
    done
    local IFS=,
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": [%s]}]}\n' "${slots[*]}" >"$folder/resources.json"
}

# wine_stop_workers FOLDER: ends every worker's session and display, and
# removes their prefixes.
wine_stop_workers() {
    local folder=$1 env pid
    [ -d "$folder" ] || return 0
    for env in "$folder"/*.env "$folder"/*.env.part; do
        [ -f "$env" ] || continue
        (
            # shellcheck source=/dev/null
            source "$env"
            WINEPREFIX="$VX_WINEPREFIX" wineserver -k 2>/dev/null || true
        )
    done
    for pid in "$folder"/*.xvfb; do
        [ -f "$pid" ] && kill "$(cat "$pid")" 2>/dev/null || true
    done
    rm -rf "$folder"
}

#!/usr/bin/env bash
# The test command on the next Debian: runs ./scripts/test.sh in a Debian
# trixie chroot (Wine 10, clang 19, GCC 14), on a clone of this checkout's
# committed HEAD. Root (or sudo). docs/testing.md tells what it costs. The first run makes the chroot with
# debootstrap from the mirror this machine's apt already uses; later runs
# reuse it and its build. Arguments go to the test command (CTest's:
# -R '^Editing\.', ...); VX_TEST_WORKERS passes through.
#     VX_TRIXIE_ROOT    where the chroot lives (default build/trixie)
#     VX_TRIXIE_MIRROR  another mirror than apt's own
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=VX_TRIXIE_ROOT,VX_TRIXIE_MIRROR,VX_TEST_WORKERS "$0" "$@"
fi

dir=${VX_TRIXIE_ROOT:-$root/build/trixie}
clone=/root/vendix73

# The first Debian archive of apt's sources (one-line .list files and deb822
# .sources files): the one serving this machine's own release, else the
# first one at all.
host_mirror() {
    local codename files=()
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
    for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && files+=("$f")
    done
    [ ${#files[@]} -gt 0 ] || return 1
    awk -v codename="$codename" '
        function flush() {
            if (deb && enabled) for (u in uris) for (s in suites) found(uris[u], suites[s])
            deb = 0; enabled = 1; split("", uris); split("", suites)
        }
        function found(uri, suite) {
            if (first == "") first = uri
            if (suite == codename && best == "") best = uri
        }
        FNR == 1 { flush() }
        /^[[:space:]]*#/ { next }
        /^deb[[:space:]]/ {
            i = 2
            if ($2 ~ /^\[/) { while ($i !~ /\]$/ && i < NF) i++; i++ }
            found($i, $(i + 1)); next
        }
        /^[[:space:]]*$/ { flush(); next }
        tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
        tolower($1) == "enabled:" { enabled = (tolower($2) != "no") }
        tolower($1) == "uris:" { for (i = 2; i <= NF; i++) uris[i] = $i }
        tolower($1) == "suites:" { for (i = 2; i <= NF; i++) suites[i] = $i }
        END { flush(); if (best != "") print best; else if (first != "") print first }
    ' "${files[@]}"
}

# Anything mounted at or below the chroot, deepest first.
mounts_below() {
    awk -v d="$dir" '$5 == d || index($5, d "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

# /proc is the chroot's own; /sys is the host's, read-only and without what
# is mounted below it; /dev is a small tmpfs of the chroot's own with the
# host's device nodes bound into it one by one, and the host's /dev/pts.
# A recursive delete of build/ while these are mounted (or after a run that
# was killed before it could unmount them) can reach none of the host's
# device nodes: a bound node cannot be removed, /proc, /sys and devpts
# refuse it. They are unmounted whenever the script ends.
mount_all() {
    mountpoint -q "$dir/proc" || mount -t proc proc "$dir/proc"
    if ! mountpoint -q "$dir/sys"; then
        mount --bind /sys "$dir/sys"
        mount -o remount,bind,ro "$dir/sys" 2>/dev/null || true
    fi
    if ! mountpoint -q "$dir/dev"; then
        mount -t tmpfs -o mode=755,nosuid,size=64m vx-dev "$dir/dev"
        local n
        for n in null zero full random urandom tty ptmx; do
            touch "$dir/dev/$n"
            mount --bind "/dev/$n" "$dir/dev/$n"
        done
        mkdir -p "$dir/dev/pts" "$dir/dev/shm"
        mount --bind /dev/pts "$dir/dev/pts"
        mount -t tmpfs -o mode=1777,nosuid,nodev vx-shm "$dir/dev/shm"
        ln -s /proc/self/fd "$dir/dev/fd"
        ln -s /proc/self/fd/0 "$dir/dev/stdin"
        ln -s /proc/self/fd/1 "$dir/dev/stdout"
        ln -s /proc/self/fd/2 "$dir/dev/stderr"
    fi
}

unmount_all() {
    local m
    for m in $(mounts_below); do
        umount -R "$m" 2>/dev/null || umount -R -l "$m" 2>/dev/null || true
    done
}

mkdir -p "$(dirname "$dir")"
# One run at a time in one chroot: the runs would share its build.
exec 9>"$dir.lock"
flock -n 9 || { echo "test-trixie: another run uses $dir; waiting for it"; flock 9; }

started=$(date +%s)
if [ ! -f "$dir/.vx-ready" ]; then
    mirror=${VX_TRIXIE_MIRROR:-$(host_mirror)} ||
        { echo "test-trixie: no Debian mirror in apt's sources; set VX_TRIXIE_MIRROR" >&2; exit 1; }
    if ! command -v debootstrap >/dev/null 2>&1; then
        echo "test-trixie: installing debootstrap"
        apt-get update -q >/dev/null
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null
    fi
    # A half-made chroot from a stopped run is made again, once nothing of
    # the host is mounted in it.
    if [ -e "$dir" ]; then
        unmount_all
        [ -z "$(mounts_below)" ] || { echo "test-trixie: $dir still has mounts; not removing it" >&2; exit 1; }
        rm -rf --one-file-system "$dir"
    fi
    echo "test-trixie: making a trixie chroot in $dir from $mirror (debootstrap, minbase)"
    log="$dir.debootstrap.log"
    if ! debootstrap --variant=minbase trixie "$dir" "$mirror" >"$log" 2>&1; then
        tail -20 "$log"; echo "test-trixie: debootstrap failed (whole log: $log)" >&2; exit 1
    fi
    touch "$dir/.vx-ready"
    echo "test-trixie: chroot made in $(($(date +%s) - started)) s"
fi

trap unmount_all EXIT
mount_all
cp -L /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
# The host's apt may accept the mirror's Release files past their date (a
# fixed snapshot); the chroot's apt reads the same mirror the same way.
apt-config dump 2>/dev/null | grep -E '^Acquire::Check-(Valid-Until|Date) ' >"$dir/etc/apt/apt.conf.d/50host-mirror" || true

# The clone: the checkout's committed HEAD, as CI tests it. Its build/ stays
# from run to run, so later runs build only what changed.
head=$(git -C "$root" rev-parse HEAD)
if [ ! -d "$dir$clone/.git" ]; then
    git clone -q --no-checkout "$root" "$dir$clone"
fi
git -C "$dir$clone" fetch -q "$root" HEAD
git -C "$dir$clone" checkout -q -f --detach "$head"
git -C "$dir$clone" clean -q -ffdx -e /build/ -e /dist/
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
    echo "test-trixie: testing HEAD $(git -C "$root" rev-parse --short HEAD); the checkout's uncommitted changes are not in it"

echo "test-trixie: running ./scripts/test.sh in the chroot ($(cat "$dir/etc/debian_version" 2>/dev/null || echo trixie))"
status=0
chroot "$dir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${VX_TEST_WORKERS:+VX_TEST_WORKERS=$VX_TEST_WORKERS} \
    /bin/bash -c 'cd "$0" && exec ./scripts/test.sh "$@"' "$clone" "$@" || status=$?
exit $status

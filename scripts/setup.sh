#!/usr/bin/env bash
# Installs what building and running the module needs on a Debian machine,
# skipping whatever is already there. Safe to run again.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup: adding the i386 architecture (32-bit Wine needs it)"
    $sudo_cmd dpkg --add-architecture i386
    added_arch=1
fi

apt_updated=""
apt_update() {
    [ -n "$apt_updated" ] && return 0
    $sudo_cmd apt-get update -q >/dev/null
    apt_updated=1
}

# The fuzz targets need the sanitizer and libFuzzer runtime of the very clang
# that builds them, and its package carries clang's major version in its
# name (14 on bookworm, 19 on trixie). The version is that of the installed
# clang, or else of the clang-N the "clang" package would bring.
clang_major() {
    if command -v clang >/dev/null 2>&1; then
        clang --version | sed -n '1s/.*clang version \([0-9][0-9]*\)\..*/\1/p'
        return
    fi
    apt_update
    apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1
}
major=$(clang_major)
[ -n "$major" ] || { echo "setup: cannot tell which clang version to pair libFuzzer with" >&2; exit 1; }

for p in cmake make g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 \
         xvfb xauth fonts-wine x11-apps imagemagick googletest clang "libclang-rt-$major-dev" zip; do
    have_pkg "$p" || need+=("$p")
done

if [ ${#need[@]} -gt 0 ] || [ -n "${added_arch:-}" ]; then
    echo "setup: installing ${need[*]:-nothing new} (about a minute)"
    apt_update
    [ ${#need[@]} -gt 0 ] && DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
    echo "setup: packages installed"
else
    echo "setup: all packages already installed"
fi

#!/usr/bin/env bash
# Installs what building and running the module needs on a Debian machine,
# skipping whatever is already there. Safe to run again.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup: adding the i386 architecture (32-bit Wine needs it)"
    sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd dpkg --add-architecture i386
    added_arch=1
fi

for p in cmake make g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 \
         xvfb xauth fonts-wine x11-apps imagemagick googletest clang libclang-rt-14-dev zip; do
    have_pkg "$p" || need+=("$p")
done

if [ ${#need[@]} -gt 0 ] || [ -n "${added_arch:-}" ]; then
    sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    echo "setup: installing ${need[*]:-nothing new} (about a minute)"
    $sudo_cmd apt-get update -q >/dev/null
    [ ${#need[@]} -gt 0 ] && DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
    echo "setup: packages installed"
else
    echo "setup: all packages already installed"
fi

#!/usr/bin/env bash
# The release command: installs what is missing, builds, and writes the
# bundle build/release/Vendix73-<version>.zip (the module, the help-text
# library and the try-out host without debug information, README.md,
# LICENSE and the docs/ the README links to) with its SHA-256 checksum beside it in
# build/release/Vendix73-<version>.zip.sha256. The version is the one in the
# top CMakeLists.txt, which every binary's version information shows too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/win/CMakeCache.txt")
[ -n "$version" ] || { echo "release: no project version in build/win/CMakeCache.txt" >&2; exit 1; }
out="$root/build/release"
name="Vendix73-$version.zip"
stage="$out/stage"
rm -rf "$stage" "$out/$name" "$out/$name.sha256"
mkdir -p "$stage"

# dist/ holds them without debug information (that stays in build/win/bin/*.debug).
for f in Vendix73.dll Merotext.dll TryoutHost.exe; do
    cp "$root/dist/$f" "$stage/$f"
done
cp "$root/README.md" "$root/LICENSE" "$stage/"
# The README's pictures and the notes it links to, where it expects them.
mkdir -p "$stage/docs"
cp "$root"/docs/*.md "$root"/docs/*.png "$stage/docs/"

echo "release: packing $name"
files=(Vendix73.dll Merotext.dll TryoutHost.exe README.md LICENSE)
for f in "$stage"/docs/*; do files+=("docs/${f##*/}"); done
if command -v zip >/dev/null; then
    (cd "$stage" && zip -q -X "$out/$name" "${files[@]}")
else
    (cd "$stage" && python3 -c '
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for f in sys.argv[2:]:
        z.write(f)
' "$out/$name" "${files[@]}")
fi
(cd "$out" && sha256sum "$name" >"$name.sha256")
rm -rf "$stage"
echo "release: $out/$name"
echo "release: $out/$name.sha256 ($(cut -d' ' -f1 "$out/$name.sha256"))"

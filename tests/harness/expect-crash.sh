#!/usr/bin/env bash
# expect-crash.sh PROGRAM.exe: the harness's own test. The program's one case
# crashes; the run must end with a failing exit code and the harness's crash
# line, or a crashing case would count as passed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/../../scripts/wine-run" "$@" 2>&1)
status=$?
printf '%s\n' "$output" | grep -E '^\[|CRASH' || true
if [ $status -eq 0 ]; then
    echo "expect-crash: the crashing program ended with exit code 0"
    exit 1
fi
if ! printf '%s\n' "$output" | grep -q '^\[ CRASH    \]'; then
    echo "expect-crash: exit code $status, but no crash line from the harness"
    exit 1
fi
echo "expect-crash: the crash ended the program with exit code $status, as it must"

#!/usr/bin/env bash
# Runs message_probe.exe under Wine and holds its output against window_system_facts.txt.
#   check_window_system.sh PROBE FACTS
# Prints every fact that does not hold, then the probe's output, and exits 1 if any.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PROBE FACTS" >&2; exit 2; }
[ -f "$1" ] || { echo "FAIL: $1 does not exist; build the windows preset" >&2; exit 1; }

output=$(timeout 60 wine "$1")
faults=0
while IFS= read -r fact; do
    case $fact in
    '' | '#'*) continue ;;
    '!'*)
        if grep -Eq -- "${fact#!}" <<<"$output"; then
            echo "FAIL: a line matches ${fact#!}"
            faults=$((faults + 1))
        fi
        ;;
    *)
        if ! grep -Eq -- "$fact" <<<"$output"; then
            echo "FAIL: no line matches $fact"
            faults=$((faults + 1))
        fi
        ;;
    esac
done <"$2"
if [ "$faults" -ne 0 ]; then
    printf '%s\n' "--- probe output:" "$output"
    exit 1
fi
echo "ok: the window system behaves as the stand-in models it"

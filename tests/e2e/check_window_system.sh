#!/usr/bin/env bash
# Runs the window-system probe on one host and holds its output against window_system_facts.txt.
#   check_window_system.sh HOST PROBE FACTS
# HOST is wine (PROBE is message_probe.exe, run under Wine) or standin (PROBE runs as it is).
# A fact marked "[wine]" is held against Wine only. Prints every fact that does not hold, then
# the probe's output, and exits 1 if any.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 wine|standin PROBE FACTS" >&2; exit 2; }
host=$1 probe=$2 facts=$3
case $host in
wine) run=(timeout 60 wine "$probe") ;;
standin) run=(timeout 60 "$probe") ;;
*) echo "usage: $0 wine|standin PROBE FACTS" >&2; exit 2 ;;
esac
[ -f "$probe" ] || { echo "FAIL: $probe does not exist; build the ${host/wine/windows} preset" >&2; exit 1; }

output=$("${run[@]}")
faults=0
held=0
while IFS= read -r fact; do
    case $fact in
    '' | '#'*) continue ;;
    '[wine] '*)
        [ "$host" = wine ] || continue
        fact=${fact#'[wine] '}
        ;;
    esac
    held=$((held + 1))
    case $fact in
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
done <"$facts"
if [ "$held" -eq 0 ]; then
    echo "FAIL: $facts holds no fact for $host"
    exit 1
fi
if [ "$faults" -ne 0 ]; then
    printf '%s\n' "--- probe output:" "$output"
    exit 1
fi
echo "ok: $held facts hold on $host"

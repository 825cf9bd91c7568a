#!/usr/bin/env bash
# Runs the docs checker and holds its status, and its standard output when a file of expected
# lines is given (compared as sets: the order of the reports is not part of the contract).
#   expect_check.sh CHECKER FACTS ROOT STATUS [EXPECTED_LINES]
set -uo pipefail
checker=$1 facts=$2 root=$3 want_status=$4 want_lines=${5-}
out=$(bash "$checker" "$facts" "$root" 2>&1)
status=$?
if [ "$status" -ne "$want_status" ]; then
    printf 'FAIL: status %s, expected %s; output:\n%s\n' "$status" "$want_status" "$out"
    exit 1
fi
if [ -n "$want_lines" ] && ! diff <(sort "$want_lines") <(printf '%s\n' "$out" | sort); then
    echo "FAIL: the reports differ from $want_lines (< expected, > got)"
    exit 1
fi
printf '%s\n' "$out"

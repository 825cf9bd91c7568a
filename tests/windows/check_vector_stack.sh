#!/usr/bin/env bash
# On 64-bit Windows the stack is only 16-byte aligned, and a compiler that spills a 256- or
# 512-bit register there with an aligned move crashes the shell; whether it does depends on the
# compiler's version and its patches. So the wide kernels keep every such value in registers:
# compiles each source given with the x86-64 mingw compiler at -O2 and -O3 and fails when any
# ymm or zmm operand addresses the stack (%rsp, or %rbp as a frame pointer), or when a source
# uses no wide register at all (the check would then prove nothing).
#   check_vector_stack.sh CXX OBJDUMP INCLUDE_DIR SOURCE...
set -euo pipefail

if [ $# -lt 4 ]; then
    echo "usage: $0 CXX OBJDUMP INCLUDE_DIR SOURCE..." >&2
    exit 2
fi
cxx=$1
objdump=$2
include=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

faults=0
for source in "$@"; do
    for level in -O2 -O3; do
        object=$work/$(basename "$source").$level.o
        if ! "$cxx" -std=c++17 "$level" -I"$include" -c "$source" -o "$object"; then
            echo "FAIL: $source does not compile with $cxx $level"
            faults=1
            continue
        fi
        listing=$("$objdump" -d -- "$object")
        if ! grep -qE '%[yz]mm' <<<"$listing"; then
            echo "FAIL: $source $level: no ymm or zmm register at all"
            faults=1
        fi
        # %rbp is a frame pointer only in a function that sets it from %rsp; elsewhere it is an
        # ordinary register.
        stack=$(awk '
            / <.*>:$/ { framed = 0 }
            /mov +%rsp,%rbp/ { framed = 1 }
            /%[yz]mm/ && (/\(%rsp[,)]/ || (framed && /\(%rbp[,)]/)) { print }
        ' <<<"$listing")
        if [ -n "$stack" ]; then
            echo "FAIL: $source $level: wide values on the stack:"
            echo "$stack" | head -5
            faults=1
        fi
    done
done
exit $faults

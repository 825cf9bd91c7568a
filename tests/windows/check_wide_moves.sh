#!/usr/bin/env bash
# The 64-bit DLL may hold 256-bit and 512-bit vectors on the stack only if every move of one to
# memory is the unaligned form: Win64 promises a 16-byte stack, and a compiler without Debian's
# fix for it spills such registers with aligned moves that fault on a stack 16 bytes off (Wine's
# thread start may happen to align it, so the cases alone would not tell). Disassembles every
# object under a folder of the windows64 build (build/windows64/src: the plug-in, the engine and
# any kernel library) and fails on any aligned move (vmovdqa, vmovaps, vmovapd and their EVEX
# forms) between a ymm or zmm register and memory; that compiler emits the unaligned forms even
# for aligned loads and stores, so any such move is a spill of a compiler without the fix, or
# hand-written. Moves of xmm registers need only the 16 bytes the stack has; non-temporal stores,
# which a kernel may aim at an aligned board, are left alone.
#   check_wide_moves.sh OBJDUMP OBJECT_DIR
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 OBJDUMP OBJECT_DIR" >&2
    exit 2
fi
objdump=$1
# Every object of the folder, so a kernel in a library of its own is held to this too.
objects=$(find "$2" -name '*.obj' 2>/dev/null | sort)
if [ -z "$objects" ]; then
    echo "FAIL: no objects under $2; build them with: cmake --preset windows64 && cmake --build --preset windows64"
    exit 1
fi

aligned='vmov(dqa|dqa32|dqa64|aps|apd)[[:space:]]'
faults=0
for object in $objects; do
    moves=$("$objdump" -d --no-show-raw-insn -- "$object" |
        grep -E "$aligned" | grep -E '%[yz]mm' | grep -F '(' || true)
    if [ -n "$moves" ]; then
        echo "FAIL: $object: aligned wide moves to or from memory:"
        echo "$moves"
        faults=1
    fi
done
[ "$faults" -eq 0 ] || exit 1
echo "ok: no aligned 256-bit or 512-bit move to memory in $(wc -w <<<"$objects") objects"

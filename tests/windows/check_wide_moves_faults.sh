#!/usr/bin/env bash
# Shows that check_wide_moves.sh can fail: each row assembles one instruction into an object laid
# out as a build's engine object, and expects the checker to reject it with that object named,
# or, for a row with no expected text, to pass it.
#   check_wide_moves_faults.sh CHECKER OBJDUMP ASSEMBLER
set -euo pipefail
source "$(dirname -- "${BASH_SOURCE[0]}")/fault_rows.sh"
checker=$1
objdump=$2
assembler=$3

#  case                         instruction                   expected line
cases=(
    "unaligned spill|vmovdqu %ymm0, 0x20(%rsp)|"
    "aligned xmm spill|vmovdqa %xmm0, 0x20(%rsp)|"
    "aligned register copy|vmovdqa %ymm0, %ymm1|"
    "aligned ymm spill|vmovdqa %ymm0, 0x20(%rsp)|aligned wide moves"
    "aligned ymm reload|vmovaps 0x40(%rbp), %ymm2|aligned wide moves"
    "aligned zmm spill|vmovdqa64 %zmm1, 0x40(%rsp)|aligned wide moves"
    "non-temporal ymm store|vmovntdq %ymm0, (%rcx)|"
    "aligned ymm load from the board|vmovdqa (%rcx), %ymm3|aligned wide moves"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name instruction expected <<<"$row"
    work=$(mktemp -d)
    mkdir -p "$work/verdantile_life.dir"
    printf '.text\n%s\nret\n' "$instruction" >"$work/kernel.s"
    "$assembler" -o "$work/verdantile_life.dir/kernel.cpp.obj" "$work/kernel.s"
    status=0
    output=$(bash "$checker" "$objdump" "$work") || status=$?
    rm -rf "$work"
    judge_row "$name" "$status" "$output" "$expected"
done
[ "$failed" -eq 0 ] || exit 1
echo "ok: the checker passes unaligned and narrow moves and rejects each aligned wide one"

#!/usr/bin/env bash
# Shows that check_dll.sh can fail: each row edits a sound objdump text (good_tables.txt, an i386
# DLL's) into one fault and expects the checker to reject it with that fault's line; rows with no
# expected line must pass. A row checks for i386 unless it names another machine.
#   check_dll_faults.sh CHECKER FIXTURE
set -euo pipefail
source "$(dirname -- "${BASH_SOURCE[0]}")/fault_rows.sh"
checker=$1
fixture=$2
tab=$'\t'

#  case                        sed script applied to the fixture              expected line  machine
cases=(
    "sound tables||"
    "system DLL in lower case|s/DLL Name: KERNEL32.dll/DLL Name: kernel32.dll/|"
    "extra export|s/^${tab}\[   2\] pluginInfo\$/&\n${tab}[   3] stepGeneration/|extra export: stepGeneration"
    "missing export|/\] endPlugin\$/d|missing export: endPlugin"
    "underscore export|s/\] beginPlugin\$/] _beginPlugin/|decorated export: _beginPlugin"
    "stdcall export|s/\] pluginInfo\$/] pluginInfo@4/|decorated export: pluginInfo@4"
    "gcc runtime DLL|s/DLL Name: msvcrt.dll/DLL Name: libgcc_s_dw2-1.dll/|depends on libgcc_s_dw2-1.dll"
    "missing shell import|/  ReadInt\$/d|shell function not imported by name: ReadInt"
    "decorated shell import|s/  ReadInt\$/  _ReadInt/|imports _ReadInt from blackbox.exe"
    "shell import by ordinal|s/  ReadInt\$/  <none>/|imported by ordinal"
    "stand-in window calls|/CreateWindowExA\$/d|system call not imported: USER32.dll CreateWindowExA"
    "monitor call linked in|/GetMonitorInfoA\$/d|system call not imported: USER32.dll GetMonitorInfoA"
    "no version resource|/Entry: ID: 0x000010,/d|no version resource"
    "64-bit image|s/pei-i386\$/pei-x86-64/;s/010b${tab}(PE32)/020b${tab}(PE32+)/|not an i386 PE image"
    "sound 64-bit tables|s/pei-i386\$/pei-x86-64/;s/010b${tab}(PE32)/020b${tab}(PE32+)/||x86-64"
    "32-bit image for x86-64|s/010b${tab}(PE32)/020b${tab}(PE32+)/|not an x86-64 PE image|x86-64"
    "PE32 header for x86-64|s/pei-i386\$/pei-x86-64/|not PE32+|x86-64"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name script expected machine <<<"$row"
    dump=$(mktemp)
    sed -e "$script" "$fixture" >"$dump"
    status=0
    output=$(bash "$checker" "${machine:-i386}" --dump "$dump") || status=$?
    rm -f "$dump"
    judge_row "$name" "$status" "$output" "$expected"
done
[ "$failed" -eq 0 ] || exit 1
echo "ok: the checker passes sound tables and rejects each fault"

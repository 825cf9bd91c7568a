#!/usr/bin/env bash
# Checks Verdantile.dll's PE tables as the cross objdump prints them, without running it: an
# image for the given machine (i386: PE32, x86-64: PE32+) with version information, exactly the
# three undecorated exports, dependencies only on DLLs every Windows machine has plus the shell,
# and every shell function imported by its plain name.
#   check_dll.sh MACHINE OBJDUMP DLL    dump the DLL and check it
#   check_dll.sh MACHINE --dump FILE    check a saved `objdump -p` text
# Prints one line per fault and exits 1 when there is any.
set -euo pipefail

usage() {
    echo "usage: $0 i386|x86-64 OBJDUMP DLL | --dump FILE" >&2
    exit 2
}
[ $# -eq 3 ] || usage
case $1 in
i386) magic='010b[[:space:]]+\(PE32\)' optional_header=PE32 package=i686 preset=windows ;;
x86-64) magic='020b[[:space:]]+\(PE32\+\)' optional_header=PE32+ package=x86-64 preset=windows64 ;;
*) usage ;;
esac
machine=$1
shift

if [ "$1" = --dump ]; then
    dump=$(cat -- "$2")
else
    if [ ! -f "$2" ]; then
        echo "FAIL: $2 does not exist; build it with: cmake --preset $preset && cmake --build --preset $preset"
        exit 1
    fi
    if ! command -v "$1" >/dev/null; then
        echo "FAIL: $1 not found (Debian package binutils-mingw-w64-$package)"
        exit 1
    fi
    dump=$("$1" -p -- "$2")
fi

expected_exports=(beginPlugin endPlugin pluginInfo)
allowed_dlls=(kernel32.dll user32.dll msvcrt.dll blackbox.exe)
shell_functions=(GetBBWnd ReadInt ReadBool ReadString WriteInt WriteBool WriteString
                 GetSettingPtr MakeStyleGradient MakeSticky RemoveSticky SnapWindowToEdge)
# A few calls that must come from the system, not from code linked into the DLL.
system_imports=("USER32.dll CreateWindowExA" "USER32.dll MonitorFromRect" "USER32.dll GetMonitorInfoA"
                "KERNEL32.dll GetModuleFileNameA")

faults=0
fail() {
    echo "FAIL: $*"
    faults=$((faults + 1))
}

contains() { # contains WORD LIST...
    local word=$1
    shift
    local item
    for item in "$@"; do
        [ "$item" = "$word" ] && return 0
    done
    return 1
}

grep -q "file format pei-$machine\$" <<<"$dump" || fail "not an $machine PE image"
grep -Eq "^Magic[[:space:]]+$magic\$" <<<"$dump" || fail "not $optional_header"
# Type 16 at the top of the resource tree is the version information the file's properties show.
grep -Eq '^[0-9a-f]+   Entry: ID: 0x000010,' <<<"$dump" || fail "no version resource"

# Import lines: "<tab>vma<tab>hint  name" under "DLL Name: X"; a blank line ends each list.
mapfile -t dlls < <(awk '/^\tDLL Name: /{print $3}' <<<"$dump")
mapfile -t imports < <(awk '
    /^\tDLL Name: / { dll = $3; next }
    /^$/ { dll = "" }
    dll != "" && /^\t[0-9a-fA-F]+\t/ { print dll " " $3 }' <<<"$dump")
# Export names: "<tab>[   n] name" under the name pointer table.
mapfile -t exports < <(awk '
    /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
    /^$/ { table = 0 }
    table && /^\t\[ *[0-9]+\] / { sub(/^\t\[ *[0-9]+\] /, ""); print }' <<<"$dump")

for name in "${exports[@]}"; do
    case $name in
    _* | *@*) fail "decorated export: $name" ;;
    *) contains "$name" "${expected_exports[@]}" || fail "extra export: $name" ;;
    esac
done
for name in "${expected_exports[@]}"; do
    contains "$name" "${exports[@]}" || fail "missing export: $name"
done

for dll in "${dlls[@]}"; do
    contains "${dll,,}" "${allowed_dlls[@]}" || fail "depends on $dll"
done

shell_imports=()
for entry in "${imports[@]}"; do
    dll=${entry%% *}
    name=${entry#* }
    [ "${dll,,}" = blackbox.exe ] || continue
    shell_imports+=("$name")
    if [ "$name" = "<none>" ]; then
        fail "a shell function is imported by ordinal, not by name"
    elif ! contains "$name" "${shell_functions[@]}"; then
        fail "imports $name from $dll, which the shell does not export"
    fi
done
for name in "${shell_functions[@]}"; do
    contains "$name" "${shell_imports[@]}" || fail "shell function not imported by name: $name"
done

lowered=()
for entry in "${imports[@]}"; do
    lowered+=("${entry,,}")
done
for entry in "${system_imports[@]}"; do
    contains "${entry,,}" "${lowered[@]}" || fail "system call not imported: $entry"
done

if [ "$faults" -ne 0 ]; then
    exit 1
fi
echo "ok: $machine, ${#exports[@]} exports, ${#dlls[@]} DLLs, ${#shell_imports[@]} shell functions"

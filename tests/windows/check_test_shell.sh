#!/usr/bin/env bash
# Checks that blackbox.exe, the test shell, satisfies Verdantile.dll's imports from the shell:
# it exports by name every function the DLL imports from blackbox.exe, and nothing else, and
# depends only on DLLs every Windows machine has.
#   check_test_shell.sh OBJDUMP DLL EXE
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 OBJDUMP DLL EXE" >&2; exit 2; }
for file in "$2" "$3"; do
    [ -f "$file" ] || { echo "FAIL: $file does not exist; build the windows or windows64 preset"; exit 1; }
done

shell_imports=$("$1" -p -- "$2" | awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    /^$/ { dll = "" }
    dll == "blackbox.exe" && /^\t[0-9a-fA-F]+\t/ { print $3 }' | sort)
exe_dump=$("$1" -p -- "$3")
exports=$(awk '
    /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
    /^$/ { table = 0 }
    table && /^\t\[ *[0-9]+\] / { sub(/^\t\[ *[0-9]+\] /, ""); print }' <<<"$exe_dump" | sort)
dlls=$(awk '/^\tDLL Name: /{print tolower($3)}' <<<"$exe_dump")

faults=0
[ -n "$shell_imports" ] || { echo "FAIL: the DLL imports nothing from blackbox.exe"; faults=1; }
while read -r name; do
    [ -n "$name" ] || continue
    echo "FAIL: the DLL imports $name, which blackbox.exe does not export"
    faults=$((faults + 1))
done < <(comm -23 <(echo "$shell_imports") <(echo "$exports"))
while read -r name; do
    [ -n "$name" ] || continue
    echo "FAIL: blackbox.exe exports $name, which the DLL does not import"
    faults=$((faults + 1))
done < <(comm -13 <(echo "$shell_imports") <(echo "$exports"))
for dll in $dlls; do
    case $dll in
    kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll) ;;
    *) echo "FAIL: blackbox.exe depends on $dll"; faults=$((faults + 1)) ;;
    esac
done
[ "$faults" -eq 0 ] || exit 1
echo "ok: blackbox.exe exports the $(wc -l <<<"$exports") functions the DLL imports from it"

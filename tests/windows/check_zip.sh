#!/usr/bin/env bash
# Checks a release zip: named for its architecture (-win32.zip for i386, -win64.zip for x86-64),
# one folder Verdantile/ holding the built DLL, for that machine, and, in Windows line ends and
# otherwise as in the sources, the readme, the licence, the sample settings file and every
# pattern patterns/library.list names; nothing else.
#   check_zip.sh CMAKE ZIP DLL SOURCE_DIR MACHINE
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: $0 CMAKE ZIP DLL SOURCE_DIR i386|x86-64" >&2; exit 2; }
cmake=$1
zip=$2
dll=$3
source_dir=$4
case $5 in
i386) zip_arch=win32 pe_machine=014c preset=windows ;;
x86-64) zip_arch=win64 pe_machine=8664 preset=windows64 ;;
*) echo "usage: $0 CMAKE ZIP DLL SOURCE_DIR i386|x86-64" >&2; exit 2 ;;
esac
machine=$5

if [ ! -f "$zip" ]; then
    echo "FAIL: $zip does not exist; build it with: cmake --preset $preset && cmake --build --preset $preset"
    exit 1
fi

zip=$(realpath -- "$zip") # extracted from inside the scratch folder
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$cmake" -E tar xf "$zip")
mapfile -t entries < <("$cmake" -E tar tf "$zip")

faults=0
fail() {
    echo "FAIL: $*"
    faults=$((faults + 1))
}

expected=(Verdantile/ Verdantile/Verdantile.dll)

[[ $zip == *-$zip_arch.zip ]] || fail "${zip##*/} is not named for $zip_arch"

# The COFF header's machine field: a 16-bit little-endian word 4 bytes into the PE header, whose
# offset the DOS header holds at 0x3c.
read_le() { # read_le FILE OFFSET BYTES
    od -An -tx1 -j "$2" -N "$3" -- "$1" | awk '{ for (i = NF; i > 0; i--) printf "%s", $i }'
}
shipped_dll=$work/Verdantile/Verdantile.dll
if [ -f "$shipped_dll" ]; then
    pe_offset=$((16#$(read_le "$shipped_dll" 60 4)))
    found=$(read_le "$shipped_dll" $((pe_offset + 4)) 2)
    [ "$found" = "$pe_machine" ] ||
        fail "Verdantile/Verdantile.dll is for machine 0x$found, not $machine (0x$pe_machine)"
fi

# A text entry: present, every line ended by CR LF, and the source's text once the CRs are gone.
check_text() {
    local entry=Verdantile/$1 source=$2
    local shipped=$work/$entry
    expected+=("$entry")
    if [ ! -s "$shipped" ]; then
        fail "$entry missing or empty"
        return
    fi
    [ "$(grep -c $'\r$' "$shipped")" -eq "$(wc -l <"$shipped")" ] ||
        fail "$entry has a line without a Windows line end"
    tr -d '\r' <"$shipped" | cmp -s - "$source" || fail "$entry differs from $source"
}

check_text readme.txt "$source_dir/windows/readme.txt"
check_text LICENSE.txt "$source_dir/LICENSE"
check_text Verdantile.rc "$source_dir/windows/sample_settings.rc"

# Every pattern of the list (its first field); a file of the folder the list lacks would not ship.
list=$source_dir/patterns/library.list
shipped=0
listed=" "
while read -r name; do
    check_text "$name" "$source_dir/patterns/$name"
    listed+="$name "
    shipped=$((shipped + 1))
done < <(awk '/^[^# \t]/ { print $1 }' "$list")
[ "$shipped" -gt 0 ] || fail "no patterns in $list"
for pattern in "$source_dir"/patterns/*; do
    name=${pattern##*/}
    case $name in CMakeLists.txt | library.list) continue ;; esac
    [[ $listed == *" $name "* ]] || fail "patterns/$name is not in $list"
done

for entry in "${entries[@]}"; do
    found=0
    for want in "${expected[@]}"; do
        [ "$entry" = "$want" ] && found=1
    done
    [ "$found" -eq 1 ] || fail "unexpected entry: $entry"
done

cmp -s "$dll" "$work/Verdantile/Verdantile.dll" || fail "Verdantile/Verdantile.dll missing or not the built $dll"

[ "$faults" -eq 0 ] || exit 1
echo "ok: ${#entries[@]} entries, $shipped sample patterns"

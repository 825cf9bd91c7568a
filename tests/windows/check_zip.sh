#!/usr/bin/env bash
# Checks the release zip: one folder Verdantile/ holding the built DLL and, in Windows line ends
# and otherwise as in the sources, the readme, the licence, the sample settings file and every
# pattern patterns/library.list names; nothing else.
#   check_zip.sh CMAKE ZIP DLL SOURCE_DIR
set -euo pipefail
cmake=$1
zip=$2
dll=$3
source_dir=$4

if [ ! -f "$zip" ]; then
    echo "FAIL: $zip does not exist; build it with: cmake --preset windows && cmake --build --preset windows"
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

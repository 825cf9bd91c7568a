#!/usr/bin/env bash
# Checks the release zip: one folder Verdantile/ holding the built DLL, the readme with Windows
# line ends, every sample pattern of the sources unchanged, and nothing else.
#   check_zip.sh CMAKE ZIP DLL PATTERNS_DIR
set -euo pipefail
cmake=$1
zip=$2
dll=$3
patterns_dir=$4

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

expected=(Verdantile/ Verdantile/Verdantile.dll Verdantile/readme.txt)
shipped=0
for pattern in "$patterns_dir"/*.txt; do
    [ -f "$pattern" ] || continue
    name=${pattern##*/}
    [ "$name" = CMakeLists.txt ] && continue
    expected+=("Verdantile/$name")
    shipped=$((shipped + 1))
    cmp -s "$pattern" "$work/Verdantile/$name" || fail "pattern $name missing or changed"
done
[ "$shipped" -gt 0 ] || fail "no sample patterns in $patterns_dir"

for entry in "${entries[@]}"; do
    found=0
    for want in "${expected[@]}"; do
        [ "$entry" = "$want" ] && found=1
    done
    [ "$found" -eq 1 ] || fail "unexpected entry: $entry"
done

cmp -s "$dll" "$work/Verdantile/Verdantile.dll" || fail "Verdantile/Verdantile.dll missing or not the built $dll"

readme=$work/Verdantile/readme.txt
if [ ! -s "$readme" ]; then
    fail "Verdantile/readme.txt missing or empty"
elif grep -q $'[^\r]$\|^$' "$readme"; then
    fail "Verdantile/readme.txt has a line without a Windows line end"
fi

[ "$faults" -eq 0 ] || exit 1
echo "ok: ${#entries[@]} entries, $shipped sample patterns"

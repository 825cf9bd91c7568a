#!/usr/bin/env bash
# fill_folder_test.sh SCRIPT BUILT: the user's folder gets the module and every sample of the
# built folder, whatever its format; a second fill replaces the module but keeps the user's
# settings and edited patterns.
set -euo pipefail
script=$1 built=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$script" "$built" "$folder/plugins"
for file in "$built"/*; do
  name=$(basename "$file")
  cmp -s "$file" "$folder/plugins/$name" || fail "$name not copied"
done
for ext in txt rle cells; do
  compgen -G "$folder/plugins/*.$ext" > /dev/null || fail "no .$ext sample copied"
done
[ -z "$(compgen -G "$folder/plugins/.Verdantile.so.new")" ] || fail "temporary module left"

sample=$(basename "$(compgen -G "$built/*.rle" | head -n 1)")
echo edited > "$folder/plugins/$sample"
echo 'verdantile.x: 5' > "$folder/plugins/Verdantile.rc"
echo stale > "$folder/plugins/Verdantile.so"
"$script" "$built" "$folder/plugins"
[ "$(cat "$folder/plugins/$sample")" = edited ] || fail "edited $sample overwritten"
[ "$(cat "$folder/plugins/Verdantile.rc")" = 'verdantile.x: 5' ] || fail "settings overwritten"
cmp -s "$built/Verdantile.so" "$folder/plugins/Verdantile.so" || fail "module not replaced"
echo "fill_folder: ok"

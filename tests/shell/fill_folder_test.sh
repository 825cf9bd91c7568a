#!/usr/bin/env bash
# fill_folder_test.sh SCRIPT BUILT: the user's folder gets the module and every sample of the
# built folder, whatever its format; a second fill replaces the module but keeps the user's
# settings and edited patterns. No link planted in the folder is written through, and a folder
# others can write is refused with nothing written.
set -euo pipefail
script=$1 built=$2
folder=$(mktemp -d)
trap 'chmod -R u+w "$folder"; rm -rf "$folder"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$script" "$built" "$folder/plugins"
for file in "$built"/*; do
  name=$(basename "$file")
  cmp -s "$file" "$folder/plugins/$name" || fail "$name not copied"
done
for ext in txt rle cells; do
  compgen -G "$folder/plugins/*.$ext" > /dev/null || fail "no .$ext sample copied"
done
[ -z "$(compgen -G "$folder/plugins/.Verdantile.so.*")" ] || fail "temporary module left"

sample=$(basename "$(compgen -G "$built/*.rle" | head -n 1)")
echo edited > "$folder/plugins/$sample"
echo 'verdantile.x: 5' > "$folder/plugins/Verdantile.rc"
echo stale > "$folder/plugins/Verdantile.so"
"$script" "$built" "$folder/plugins"
[ "$(cat "$folder/plugins/$sample")" = edited ] || fail "edited $sample overwritten"
[ "$(cat "$folder/plugins/Verdantile.rc")" = 'verdantile.x: 5' ] || fail "settings overwritten"
cmp -s "$built/Verdantile.so" "$folder/plugins/Verdantile.so" || fail "module not replaced"

echo precious > "$folder/precious"
ln -s "$folder/precious" "$folder/plugins/.Verdantile.so.new"
"$script" "$built" "$folder/plugins"
[ "$(cat "$folder/precious")" = precious ] || fail "a planted link was written through"
for mode in 777 775 1777; do
  mkdir -m "$mode" "$folder/open"
  ln -s "$folder/precious" "$folder/open/.Verdantile.so.new"
  if err=$("$script" "$built" "$folder/open" 2>&1); then fail "a folder of mode $mode was filled"; fi
  [[ $err == *"chmod go-w $folder/open" ]] || fail "mode $mode: $err"
  [ "$(ls -A "$folder/open")" = .Verdantile.so.new ] || fail "mode $mode: written to"
  [ "$(cat "$folder/precious")" = precious ] || fail "mode $mode: the link was written through"
  rm -rf "$folder/open"
done
echo "fill_folder: ok"

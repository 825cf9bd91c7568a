#!/usr/bin/env bash
# Fills a user's plug-in folder from a built one: fill_folder.sh BUILT FOLDER. The module is
# replaced (copied to a name made here exclusively, then renamed, so a shell still running the
# old one keeps it intact and no link planted in the folder is written through); every other
# file of BUILT (the sample patterns, whatever their format) is copied only when FOLDER lacks
# it, so the user's settings and edited patterns are never overwritten. As verdantile-shell
# loads code only from a folder that the user or root owns and nobody else can write, a folder
# that is not so is refused before anything is written, with what to change.
set -euo pipefail
built=$1 folder=$2
if [ ! -e "$folder" ]; then
  mkdir -p "$(dirname "$folder")"
  mkdir -m 755 "$folder"
fi
owner=$(stat -L -c %u "$folder") mode=$(stat -L -c %a "$folder")
if [ "$owner" != "$(id -u)" ] && [ "$owner" != 0 ]; then
  echo "verdantile: the plug-in folder $folder belongs to uid $owner, not to you or root: use a folder of your own" >&2
  exit 1
fi
if (( 8#$mode & 8#022 )); then
  echo "verdantile: the plug-in folder $folder can be written by others than its owner: chmod go-w $folder" >&2
  exit 1
fi
temporary=$(mktemp "$folder/.Verdantile.so.filling.XXXXXX")
trap 'rm -f "$temporary"' EXIT
cp "$built/Verdantile.so" "$temporary"
chmod 644 "$temporary"
mv -f "$temporary" "$folder/Verdantile.so"
for file in "$built"/*; do
  name=$(basename "$file")
  [ -f "$file" ] && [ "$name" != Verdantile.so ] || continue
  [ -e "$folder/$name" ] || [ -L "$folder/$name" ] || cp "$file" "$folder/"
done

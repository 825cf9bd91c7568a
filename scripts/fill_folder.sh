#!/usr/bin/env bash
# Fills a user's plug-in folder from a built one: fill_folder.sh BUILT FOLDER. The module is
# replaced (a new name first, then a rename, so a shell still running the old one keeps it
# intact); every other file of BUILT (the sample patterns, whatever their format) is copied only
# when FOLDER lacks it, so the user's settings and edited patterns are never overwritten.
set -euo pipefail
built=$1 folder=$2
mkdir -p "$folder"
cp "$built/Verdantile.so" "$folder/.Verdantile.so.new"
mv -f "$folder/.Verdantile.so.new" "$folder/Verdantile.so"
for file in "$built"/*; do
  name=$(basename "$file")
  [ -f "$file" ] && [ "$name" != Verdantile.so ] || continue
  [ -e "$folder/$name" ] || [ -L "$folder/$name" ] || cp "$file" "$folder/"
done

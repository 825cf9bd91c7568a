#!/usr/bin/env bash
# Fails when a file of the plug-in's source includes a folder its own folder may not depend on,
# so that the folders stay in one order with no cycle: each may include only the folders listed
# after it below, and only platform/ reaches outside src/ (the shell's declarations and the
# stand-in's Win32 types). Quoted includes only; the standard library is anyone's.
set -euo pipefail
src=${1:?usage: check_layers.sh SRC_FOLDER}

declare -A allowed=(
  # folder    may include
  [life]="life"
  [platform]="platform shellapi standin"
  [settings]="settings life platform"
  [display]="display settings life platform"
  [host]="host display settings life platform"
)

status=0
checked=0
for path in "$src"/*/; do
  folder=$(basename "$path")
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "check_layers: $folder/ has no row in the table" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*/\1/p' <<<"$text")
    checked=$((checked + 1))
    if [ -z "$target" ] || [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "check_layers: ${file#"$src"/}:$line includes ${text#*include } from $folder/" >&2
      status=1
    fi
  done < <(grep -rnH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$path" || true)
done
[ "$checked" -gt 0 ] || { echo "check_layers: no includes found under $src" >&2; exit 1; }
[ "$status" -eq 0 ] && echo "check_layers: $checked includes in order"
exit "$status"

#!/usr/bin/env bash
# The repository's documents against the facts the tables give today, and the options the
# program's --help lists (with --help and -h themselves):
#   check_tree.sh FACTS_PROGRAM SHELL CHECKER ROOT
set -euo pipefail
facts_program=$1 shell=$2 checker=$3 root=$4
facts=$(mktemp)
trap 'rm -f "$facts"' EXIT
"$facts_program" > "$facts"
{ "$shell" --help | grep -oE -- '^  --[a-z][a-z-]*'; printf '%s\n' --help -h; } |
  sed 's/^ *//; s/^/option /' >> "$facts"
bash "$checker" "$facts" "$root"

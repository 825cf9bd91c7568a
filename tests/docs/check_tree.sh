#!/usr/bin/env bash
# The repository's documents against the facts the tables give today:
#   check_tree.sh FACTS_PROGRAM CHECKER ROOT
set -euo pipefail
facts_program=$1 checker=$2 root=$3
facts=$(mktemp)
trap 'rm -f "$facts"' EXIT
"$facts_program" > "$facts"
bash "$checker" "$facts" "$root"

#!/usr/bin/env bash
# Fails when a source file includes a folder its own folder may not depend on, so that folders
# stay in one order with no cycle. Two tables: the top-level folders of the tree, each of which
# may include only itself and the folders above it in the list; and the folders of the plug-in's
# source (src/), each with what it may include. Quoted includes only; the standard library and
# the system's headers are anyone's.
#
# An include names its folder by its first component (host/window.h is src/, hostkit/quoted.h is
# hostkit/); one without a folder is the including file's neighbour or, failing that, the one
# file of that name in the tree.
set -euo pipefail
root=${1:?usage: check_layers.sh SOURCE_ROOT}

# Lowest first: a folder may include the folders above it.
order=(
  shellapi     # the shell's functions and messages
  plugintables # the broadcast rows and the rule's reading, read by the plug-in and the kit
  messages     # the message names
  waiter       # every wait of verdantile-shell and the stop request that ends them
  hostkit      # what both shells share
  standin      # the window system and shell the plug-in runs over on Linux
  src          # the plug-in, compiled against the stand-in's Win32 declarations
  desktop      # the stand-in's windows on X11
  shell        # verdantile-shell
  facts        # the tables' facts
  packaging    # the installed program, and the icon drawn for it
  tests
  fuzz
  bench
  windows      # the DLL, the test shell and its probe, the step timing under Wine
)

declare -A allowed=(
  # src/ folder  may include
  [life]="life plugintables"
  [platform]="platform shellapi standin"
  [settings]="settings life platform plugintables"
  [display]="display settings life platform"
  [host]="host display settings life platform plugintables"
)

declare -A rank=()
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
declare -A srcFolder=([life]=1 [platform]=1 [settings]=1 [display]=1 [host]=1)

# Where each file name is found, by top-level folder.
declare -A where=()
while IFS= read -r path; do
  rel=${path#"$root"/}
  name=$(basename "$rel")
  top=${rel%%/*}
  case " ${where[$name]:-} " in *" $top "*) ;; *) where[$name]="${where[$name]:-} $top" ;; esac
done < <(find "$root" -path "$root/build" -prune -o -path "$root/.git" -prune -o \
              -type f \( -name '*.h' -o -name '*.cpp' \) -print)

status=0
checked=0
fail() { echo "check_layers: $*" >&2; status=1; }

# The top-level folder an include of a file reaches.
folderOf() {
  local file=$1 target=$2 top=$3 first
  if [[ $target == */* ]]; then
    first=${target%%/*}
    if [ -n "${srcFolder[$first]+set}" ]; then echo src; return; fi
    if [ -n "${rank[$first]+set}" ]; then echo "$first"; return; fi
  fi
  if [ -e "$(dirname "$file")/$target" ]; then echo "$top"; return; fi
  local found=${where[$(basename "$target")]:-}
  read -r -a tops <<<"$found"
  if [ "${#tops[@]}" -eq 1 ]; then echo "${tops[0]}"; else echo "?"; fi
}

for path in "$root"/*/; do
  top=$(basename "$path")
  [ "$top" = build ] && continue
  if ! find "$path" -type f \( -name '*.h' -o -name '*.cpp' \) -print -quit | grep -q .; then
    continue # no sources
  fi
  if [ -z "${rank[$top]+set}" ]; then
    fail "$top/ has no place in the folder order"
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$text")
    [ -n "$target" ] || continue
    checked=$((checked + 1))
    reached=$(folderOf "$file" "$target" "$top")
    if [ "$reached" = "?" ]; then
      fail "${file#"$root"/}:$line includes \"$target\", which names no one file of the tree"
    elif [ -z "${rank[$reached]+set}" ]; then
      fail "${file#"$root"/}:$line includes \"$target\" of $reached/, which has no place in the folder order"
    elif [ "${rank[$reached]}" -gt "${rank[$top]}" ]; then
      fail "${file#"$root"/}:$line includes \"$target\" of $reached/ from $top/, which comes before it"
    fi
  done < <(grep -rnH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$path" \
             --include='*.h' --include='*.cpp' || true)
done

for path in "$root"/src/*/; do
  folder=$(basename "$path")
  if [ -z "${allowed[$folder]+set}" ]; then
    fail "src/$folder/ has no row in the table"
    continue
  fi
  while IFS=: read -r file line text; do
    target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*/\1/p' <<<"$text")
    checked=$((checked + 1))
    if [ -z "$target" ] || [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      fail "src/${file#"$root"/src/}:$line includes ${text#*include } from $folder/"
    fi
  done < <(grep -rnH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$path" || true)
done

[ "$checked" -gt 0 ] || { echo "check_layers: no includes found under $root" >&2; exit 1; }
[ "$status" -eq 0 ] && echo "check_layers: $checked includes in order"
exit "$status"

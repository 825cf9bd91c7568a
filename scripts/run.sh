#!/usr/bin/env bash
# The README's main command: installs what building and running need, builds the module, the
# shell and the sample patterns (nothing else), fills the user's own plug-in folder from the
# build, then runs the plug-in there in verdantile-shell until Ctrl-C or `quit`. The folder is
# ${XDG_DATA_HOME:-~/.local/share}/verdantile: the module is replaced by each build, while the
# settings file and the patterns the user has there are never overwritten. Arguments go to the
# shell program (try --help); with --plugin it runs that module or folder instead, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run

# The build's output goes to the log; on standard error only its progress: cmake's "[ 42%]"
# rewritten in place on a terminal, else one line each time it passes another tenth. A build
# with nothing to do prints only "Built target" lines, and then no progress at all.
show_progress() {
  local log=$1 line percent shown=-10
  while IFS= read -r line; do
    printf '%s\n' "$line" >> "$log"
    [[ $line =~ ^\[\ *([0-9]+)%\]\  && $line != *"] Built target "* ]] || continue
    percent=${BASH_REMATCH[1]}
    if [ -t 2 ]; then
      printf '\rverdantile: building, %3d%%' "$percent" >&2
    elif [ $((percent / 10)) -gt $((shown / 10)) ]; then
      printf 'verdantile: building, %d%%\n' "$percent" >&2
      shown=$percent
    fi
  done
  if [ -t 2 ]; then printf '\r\033[K' >&2; fi
}

log=build/logs/run-build.log
mkdir -p build/logs
: > "$log"
if ! { cmake --preset run && cmake --build --preset run -j "$(nproc)"; } 2>&1 | show_progress "$log"; then
  tail -n 40 "$log" >&2
  echo "verdantile: the build failed; its whole log is in $log" >&2
  exit 1
fi

built=build/run/plugin/Verdantile
folder=${XDG_DATA_HOME:-$HOME/.local/share}/verdantile
scripts/fill_folder.sh "$built" "$folder"

# The folder the shell will run: the last --plugin's (a module's own folder), else the user's.
shown=$folder
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
  if [ "${args[i]}" = --plugin ] && [ $((i + 1)) -lt ${#args[@]} ]; then
    shown=${args[i + 1]}
    [ -d "$shown" ] || shown=$(dirname -- "$shown")
    shown=$(cd -- "$shown" 2>/dev/null && pwd || printf '%s' "$shown")
  fi
done
echo "Plug-in folder: $shown"
exec build/run/shell/verdantile-shell --plugin "$folder" "$@"

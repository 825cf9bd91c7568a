#!/usr/bin/env bash
# The README's main command: installs what building and running need, builds the module, the
# shell and the sample patterns (nothing else), fills the user's own plug-in folder from the
# build, then runs the plug-in there in verdantile-shell until Ctrl-C or `quit`. The folder is
# ${XDG_DATA_HOME:-~/.local/share}/verdantile: the module is replaced by each build, while the
# settings file and the patterns the user has there are never overwritten. Arguments go to the
# shell program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run

log=build/logs/run-build.log
mkdir -p build/logs
if ! { cmake --preset run && cmake --build --preset run -j "$(nproc)"; } > "$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "verdantile: the build failed; its whole log is in $log" >&2
  exit 1
fi

built=build/run/plugin/Verdantile
folder=${XDG_DATA_HOME:-$HOME/.local/share}/verdantile
scripts/fill_folder.sh "$built" "$folder"
echo "Plug-in folder: $folder"
exec build/run/shell/verdantile-shell --plugin "$folder" "$@"

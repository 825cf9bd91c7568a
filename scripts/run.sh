#!/usr/bin/env bash
# The README's main command: installs what is missing, builds everything (release), then runs
# the plug-in from the build's plug-in folder in verdantile-shell until Ctrl-C or `quit`. Its
# settings file, Verdantile.rc, is written into that folder. Arguments go to the shell program
# (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/shell/verdantile-shell --plugin build/release/plugin/Verdantile "$@"

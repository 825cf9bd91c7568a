#!/usr/bin/env bash
# Builds the plug-in and runs it in verdantile-shell: the README's main command.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ ! -x build/release/shell/verdantile-shell ]; then
  echo "Built the plug-in; the shell program that runs it is not there yet."
  exit 0
fi
exec build/release/shell/verdantile-shell --plugin build/release/plugin/Verdantile/Verdantile.so "$@"

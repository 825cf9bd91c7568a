#!/usr/bin/env bash
# The 32-bit step's speed under Wine: builds the windows preset and runs
# build/windows/bench/verdantile-step-timing.exe in the Wine cases' private prefix, on a private
# display; the prefix's wineserver is ended afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

prefix=$PWD/build/dev/wine-prefix
trap 'bash tests/e2e/wine_prefix.sh end "$prefix"' EXIT
cmake --preset windows
cmake --build --preset windows -j "${JOBS:-$(nproc)}"
mkdir -p build/dev
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c \
    'bash tests/e2e/wine_prefix.sh make "$WINEPREFIX" && wine build/windows/bench/verdantile-step-timing.exe'

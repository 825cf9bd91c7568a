#!/usr/bin/env bash
# The Windows cases alone: builds Verdantile.dll and the test shell (windows preset) and the dev
# build, then runs the end-to-end cases labelled "wine" under Wine, on a private X display
# (xvfb-run -a) with a private Wine prefix in build/dev/wine-prefix. Nothing is left running:
# the cases' fixture ends the prefix's wineserver, and so does the trap if the run is cut short.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=${JOBS:-$(nproc)}
prefix=$PWD/build/dev/wine-prefix

end_wine() {
    bash tests/e2e/wine_prefix.sh end "$prefix"
}
trap end_wine EXIT

cmake --preset windows
cmake --build --preset windows -j "$jobs"
cmake --preset dev
cmake --build --preset dev -j "$jobs"
# 1280 by 1024 at 24 bits: the stand-in's screen, and colours read back exactly.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir build/dev -L wine --output-on-failure "$@"

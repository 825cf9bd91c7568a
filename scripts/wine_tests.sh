#!/usr/bin/env bash
# The Windows cases alone: builds Verdantile.dll and the test shell for 32-bit and 64-bit
# Windows (windows and windows64 presets) and the dev build, then runs the end-to-end cases and
# the window-system probe labelled "wine" under Wine for both builds, on a private X display
# (xvfb-run -a): the 32-bit ones in a 32-bit prefix in build/dev/wine-prefix, the 64-bit ones in
# a 64-bit prefix in build/dev/wine64-prefix. Nothing is left running: the cases' fixtures end
# each prefix's wineserver, and so does the trap if the run is cut short.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=${JOBS:-$(nproc)}
prefixes=("$PWD/build/dev/wine-prefix" "$PWD/build/dev/wine64-prefix")

end_wine() {
    for prefix in "${prefixes[@]}"; do
        bash tests/e2e/wine_prefix.sh end "$prefix"
    done
}
trap end_wine EXIT

for preset in windows windows64 dev; do
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
done
# 1280 by 1024 at 24 bits: the stand-in's screen, and colours read back exactly.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir build/dev -L wine --output-on-failure "$@"

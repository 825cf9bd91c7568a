#!/usr/bin/env bash
# The step's speed under Wine, 32-bit and 64-bit: builds the windows and windows64 presets and
# runs each build's bench/verdantile-step-timing.exe in the Wine cases' private prefix for its
# architecture, on a private display; each prefix's wineserver is ended afterwards.
#   wine_bench.sh [win32|win64]   one architecture only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

case ${1:-both} in
win32) archs=(win32) ;;
win64) archs=(win64) ;;
both) archs=(win32 win64) ;;
*) echo "usage: $0 [win32|win64]" >&2; exit 2 ;;
esac

# The Wine cases' prefixes (tests/e2e/CMakeLists.txt) and the presets, by architecture.
prefix_of() {
    case $1 in
    win32) echo "$PWD/build/dev/wine-prefix" ;;
    *) echo "$PWD/build/dev/wine64-prefix" ;;
    esac
}
preset_of() {
    case $1 in
    win32) echo windows ;;
    *) echo windows64 ;;
    esac
}

end_wine() {
    for arch in "${archs[@]}"; do
        bash tests/e2e/wine_prefix.sh end "$(prefix_of "$arch")"
    done
}
trap end_wine EXIT
for arch in "${archs[@]}"; do
    cmake --preset "$(preset_of "$arch")"
    cmake --build --preset "$(preset_of "$arch")" -j "${JOBS:-$(nproc)}"
done
mkdir -p build/dev
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
for arch in "${archs[@]}"; do
    echo "== $arch ($(preset_of "$arch") preset)"
    WINEPREFIX=$(prefix_of "$arch") xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        bash -c 'bash tests/e2e/wine_prefix.sh make "$WINEPREFIX" "$1" && wine "$2"' _ \
        "$arch" "build/$(preset_of "$arch")/bench/verdantile-step-timing.exe"
done

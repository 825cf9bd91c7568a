#!/usr/bin/env bash
# The Wine cases' private prefix, inside the build folder:
#   wine_prefix.sh make PREFIX   creates it once (no Mono or Gecko installs; windows the X
#                                server shows directly, so hiding one waits for no window manager)
#   wine_prefix.sh end PREFIX    ends that prefix's wineserver and everything it runs
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 make|end PREFIX" >&2; exit 2; }
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

case $1 in
make)
    command -v wine >/dev/null || { echo "wine is not installed (scripts/setup.sh)" >&2; exit 1; }
    [ -n "${DISPLAY:-}" ] || { echo "no display: run under scripts/wine_tests.sh" >&2; exit 1; }
    if [ ! -f "$WINEPREFIX/.verdantile-ready" ]; then
        rm -rf "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.verdantile-ready"
    fi
    ;;
end)
    [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
    ;;
*)
    echo "usage: $0 make|end PREFIX" >&2
    exit 2
    ;;
esac

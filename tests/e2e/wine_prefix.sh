#!/usr/bin/env bash
# A Wine cases' private prefix, inside the build folder, one per architecture:
#   wine_prefix.sh make PREFIX win32|win64   creates it once for that architecture (win32 runs
#                                32-bit programs only, win64 both; no Mono or Gecko installs;
#                                windows the X server shows directly, so hiding one waits for no
#                                window manager); a prefix made for the other one is made anew
#   wine_prefix.sh end PREFIX    ends that prefix's wineserver and everything it runs
set -euo pipefail
usage() {
    echo "usage: $0 make PREFIX win32|win64 | end PREFIX" >&2
    exit 2
}
[ $# -ge 2 ] || usage
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

case $1 in
make)
    [ $# -eq 3 ] || usage
    case $3 in win32 | win64) ;; *) usage ;; esac
    command -v wine >/dev/null || { echo "wine is not installed (scripts/setup.sh)" >&2; exit 1; }
    [ -n "${DISPLAY:-}" ] || { echo "no display: run under scripts/wine_tests.sh" >&2; exit 1; }
    ready=$WINEPREFIX/.verdantile-ready-$3
    if [ ! -f "$ready" ]; then
        rm -rf "$WINEPREFIX"
        WINEARCH=$3 wineboot --init >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        wineserver -w
        touch "$ready"
    fi
    ;;
end)
    [ $# -eq 2 ] || usage
    [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
    ;;
*)
    usage
    ;;
esac

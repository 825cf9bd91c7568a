#!/usr/bin/env bash
# The DLL must run on a 32-bit processor without SSE2, so only the SSE2 step kernel may use its
# registers: disassembles the plug-in's and the engine's objects of the windows build and fails
# when an xmm register appears in any other (or in none, which would mean no kernel was built).
#   check_sse2_confined.sh OBJDUMP WINDOWS_BUILD_DIR
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 OBJDUMP WINDOWS_BUILD_DIR" >&2
    exit 2
fi
objdump=$1
objects=$(find "$2" \( -path '*verdantile_life.dir/*' -o -path '*verdantile_plugin.dir/*' \) \
    -name '*.obj' 2>/dev/null | sort)
if [ -z "$objects" ]; then
    echo "FAIL: no objects under $2; build them with: cmake --preset windows && cmake --build --preset windows"
    exit 1
fi

faults=0
kernel_seen=0
for object in $objects; do
    uses=$("$objdump" -d -- "$object" | grep -c '%xmm' || true)
    case $object in
    */step_sse2.cpp.obj)
        kernel_seen=1
        if [ "$uses" -eq 0 ]; then
            echo "FAIL: $object: the SSE2 kernel uses no SSE2 register"
            faults=1
        fi
        ;;
    *)
        if [ "$uses" -ne 0 ]; then
            echo "FAIL: $object: $uses instructions on SSE registers outside the SSE2 kernel"
            faults=1
        fi
        ;;
    esac
done
if [ "$kernel_seen" -eq 0 ]; then
    echo "FAIL: no step_sse2 object under $2"
    faults=1
fi
exit $faults

#!/usr/bin/env bash
# The DLL must load and run on any 32-bit processor, so only the step's vector kernels may use
# vector registers: disassembles the plug-in's and the engine's objects of the windows build and
# fails when an xmm, ymm or zmm register appears in any other object, and when a kernel's object
# is missing or lacks the registers it is for (which would mean it was not built as a kernel).
#   check_vector_confined.sh OBJDUMP WINDOWS_BUILD_DIR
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

# Each kernel's object and the register it must use. The AVX-512 kernel is built for 64-bit
# x86 only; in a 32-bit build its object is empty and held to the rule of all the others.
declare -A kernels=(
  # object            register
  [step_sse2.cpp.obj]="%xmm"
  [step_avx2.cpp.obj]="%ymm"
)
declare -A seen=()

faults=0
for object in $objects; do
    name=$(basename "$object")
    listing=$("$objdump" -d -- "$object")
    if [ -n "${kernels[$name]+set}" ]; then
        seen[$name]=1
        if ! grep -q -- "${kernels[$name]}" <<<"$listing"; then
            echo "FAIL: $object: the kernel uses no ${kernels[$name]#%} register"
            faults=1
        fi
        continue
    fi
    uses=$(grep -cE '%[xyz]mm' <<<"$listing" || true)
    if [ "$uses" -ne 0 ]; then
        echo "FAIL: $object: $uses instructions on vector registers outside the step's kernels"
        faults=1
    fi
done
for name in "${!kernels[@]}"; do
    if [ -z "${seen[$name]+set}" ]; then
        echo "FAIL: no ${name%.cpp.obj} object under $2"
        faults=1
    fi
done
exit $faults

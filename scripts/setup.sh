#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Never prompts: safe without a terminal. Wine's 32-bit half needs the i386 architecture.
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev libpng-dev pkg-config
          g++-mingw-w64-i686 binutils-mingw-w64-i686 clang libclang-rt-14-dev valgrind zip
          wine wine32:i386 xvfb xauth)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture (for wine32)"
    "${sudo[@]}" dpkg --add-architecture i386
    added_architecture=1
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -z "${added_architecture:-}" ] && exit 0

export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

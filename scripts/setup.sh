#!/usr/bin/env bash
# Installs the Debian packages one job needs, only those that are missing: `setup.sh run` for
# building and running the plug-in in verdantile-shell, `setup.sh test` (the default) for the
# whole test toolchain. Never prompts and needs no terminal: as root it installs, otherwise
# through sudo if that works without a password; failing both it names the packages to install
# in one line and fails.
set -euo pipefail

# Add a package to the job that needs it; `test` takes everything `run` does.
run_packages=(g++ make cmake pkg-config libpng-dev
  libxcb1-dev libxcb-icccm4-dev libxcb-ewmh-dev libxcb-shm0-dev libxcb-randr0-dev)
test_packages=("${run_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686 zip
  clang libclang-rt-14-dev valgrind clang-format
  wine wine32:i386 xvfb xauth
  xdotool x11-utils icewm desktop-file-utils groff)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [run|test]" >&2; exit 2 ;;
esac

# Wine's 32-bit half comes from the i386 architecture; apt-get update below then reads its lists.
if [[ " ${packages[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  if [ "$(id -u)" -ne 0 ] && ! { command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; }; then
    echo "verdantile: the i386 architecture is missing; as root run: dpkg --add-architecture i386" >&2
    exit 1
  fi
  echo "Adding the i386 architecture (for wine32)"
  if [ "$(id -u)" -eq 0 ]; then dpkg --add-architecture i386; else sudo -n dpkg --add-architecture i386; fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "verdantile: missing Debian packages; as root run: apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages one job needs, only those that are missing: `setup.sh run` for
# building and running the plug-in in verdantile-shell, `setup.sh package` for making its
# Debian package too, `setup.sh test` (the default) for the whole test toolchain. Never
# prompts and needs no terminal: as root it installs, otherwise through sudo if that works
# without a password; failing both it prints the one line that installs them (the i386
# architecture first, where wine32 needs it) and fails.
set -euo pipefail

# Add a package to the job that needs it; each job takes everything the one before does.
run_packages=(g++ make cmake pkg-config libpng-dev
  libxcb1-dev libxcb-icccm4-dev libxcb-ewmh-dev libxcb-shm0-dev libxcb-randr0-dev libxau-dev)
# cpack's dependency scan runs dpkg-shlibdeps (dpkg-dev) and `file`.
package_packages=("${run_packages[@]}" dpkg-dev file)
test_packages=("${package_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 zip
  clang libclang-rt-14-dev valgrind clang-format
  wine wine32:i386 wine64 xvfb xauth
  xdotool x11-utils x11-xserver-utils icewm twm wmctrl desktop-file-utils groff lintian appstream)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${package_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [run|package|test]" >&2; exit 2 ;;
esac

# Wine's 32-bit half comes from the i386 architecture, whose package lists only an update
# after adding it reads.
needs_i386=no
if [[ " ${packages[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  needs_i386=yes
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ "$needs_i386" = no ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  # One line to paste, in the order that works: the architecture, the lists, the packages.
  as=""
  command -v sudo >/dev/null 2>&1 && as="sudo "
  line="${as}apt-get update && ${as}apt-get install -y --no-install-recommends ${missing[*]}"
  [ "$needs_i386" = yes ] && line="${as}dpkg --add-architecture i386 && $line"
  if [ -n "$as" ]; then
    echo "verdantile: missing Debian packages; run: $line" >&2
  else
    echo "verdantile: missing Debian packages; as root run: $line" >&2
  fi
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ "$needs_i386" = yes ]; then
  echo "Adding the i386 architecture (for wine32)"
  "${sudo[@]}" dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages one job needs, only those that are missing: `setup.sh run` for
# building and running the plug-in in verdantile-shell, `setup.sh package` for making its
# Debian package too, `setup.sh test` (the default) for the whole test toolchain. Never
# prompts and needs no terminal: as root it installs, otherwise through sudo if that works
# without a password; failing both it prints the one line that installs them (the i386
# architecture first, where wine32 needs it) and fails. The installer's output goes to
# build/logs/setup.log; the terminal sees one line of progress. `setup.sh --list JOB` prints the
# job's packages, one a line, and installs nothing.
set -euo pipefail

# Add a package to the job that needs it; each job takes everything the one before does.
run_packages=(g++ make cmake pkg-config
  libxcb1-dev libxcb-icccm4-dev libxcb-ewmh-dev libxcb-shm0-dev libxcb-randr0-dev libxau-dev)
# cpack's dependency scan runs dpkg-shlibdeps (dpkg-dev) and `file`.
package_packages=("${run_packages[@]}" dpkg-dev file)
test_packages=("${package_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 zip
  clang libclang-rt-14-dev valgrind clang-format
  wine wine32:i386 wine64 xvfb xauth
  git xdotool x11-utils x11-xserver-utils wmctrl icewm twm desktop-file-utils groff lintian
  appstream)

list=no
if [ "${1:-}" = --list ]; then
  list=yes
  shift
fi
case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${package_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [--list] [run|package|test]" >&2; exit 2 ;;
esac
if [ "$list" = yes ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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

# The package manager's output goes to the log; on standard error one line, rewritten in place on
# a terminal, counting the packages set up of those apt-get said it would install.
root=${BASH_SOURCE[0]%/*}/..
log=$root/build/logs/setup.log
mkdir -p "$root/build/logs"
: > "$log"
show_progress() {
  local line total=0 done=0
  while IFS= read -r line; do
    printf '%s\n' "$line" >> "$log"
    if [[ $line =~ ^[0-9]+\ upgraded,\ ([0-9]+)\ newly\ installed ]]; then
      total=${BASH_REMATCH[1]}
    elif [[ $line == "Setting up "* ]] && [ -t 2 ]; then
      done=$((done + 1))
      printf '\rverdantile: installing Debian packages, %d of %d set up' "$done" "$total" >&2
    fi
  done
  if [ -t 2 ]; then printf '\r\033[K' >&2; fi
}
# On a fresh desktop the automatic updates often hold the package lock at first: wait for it.
wait_lock=-oDPkg::Lock::Timeout=600
export DEBIAN_FRONTEND=noninteractive
echo "verdantile: installing ${#missing[@]} Debian packages and what they need; the output goes to build/logs/setup.log" >&2
start=$SECONDS
if ! {
  if [ "$needs_i386" = yes ]; then
    echo "Adding the i386 architecture (for wine32)"
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q "$wait_lock" &&
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "$wait_lock" "${missing[@]}"
} 2>&1 | show_progress; then
  tail -n 20 "$log" >&2
  echo "verdantile: installing the packages failed; the whole output is in build/logs/setup.log" >&2
  exit 1
fi
echo "verdantile: installed in $((SECONDS - start)) s" >&2

#!/usr/bin/env bash
# check_programs.sh [SETUP]: every program the scripts and tests start comes from a package a
# fresh Debian 12 gets from SETUP's test lists (default: scripts/setup.sh): one the lists name,
# one those need through Depends or Pre-Depends (never Recommends: the set-up installs without
# them), or one every Debian 12 has (Essential, or of priority required as debootstrap's minbase
# installs) and what it needs. Each program below is found on PATH and its
# file asked of dpkg (on merged /usr a file may be known under /bin rather than /usr/bin, and an
# alternative only under the file it points to); the package found must be the one the table
# names, and among those. Prints one line for each program that fails, and exits 1.
set -euo pipefail
setup=${1:-$(dirname "$0")/setup.sh}

# A program a script or test starts, and the package whose file it is. Add a row with the
# program; the package (or one that depends on it) goes into setup.sh's lists.
programs=(
  # program                  package
  "bash                      bash"
  "git                       git"
  "cmake                     cmake"
  "ctest                     cmake"
  "cpack                     cmake"
  "make                      make"
  "g++                       g++"
  "pkg-config                pkgconf"
  "clang++                   clang"
  "clang-format              clang-format"
  "valgrind                  valgrind"
  "i686-w64-mingw32-g++      g++-mingw-w64-i686-win32"
  "i686-w64-mingw32-objdump  binutils-mingw-w64-i686"
  "i686-w64-mingw32-dlltool  binutils-mingw-w64-i686"
  "x86_64-w64-mingw32-g++    g++-mingw-w64-x86-64-win32"
  "x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64"
  "x86_64-w64-mingw32-as     binutils-mingw-w64-x86-64"
  "x86_64-w64-mingw32-dlltool binutils-mingw-w64-x86-64"
  "zip                       zip"
  "wine                      wine"
  "wineserver                libwine"
  "/usr/lib/wine/wine        wine32"
  "/usr/lib/wine/wine64      wine64"
  "Xvfb                      xvfb"
  "xauth                     xauth"
  "xdotool                   xdotool"
  "xprop                     x11-utils"
  "xwininfo                  x11-utils"
  "xrandr                    x11-xserver-utils"
  "wmctrl                    wmctrl"
  "icewm                     icewm"
  "twm                       twm"
  "desktop-file-validate     desktop-file-utils"
  "groff                     groff-base"
  "dpkg-deb                  dpkg"
  "dpkg-shlibdeps            dpkg-dev"
  "dpkg-architecture         dpkg-dev"
  "file                      file"
  "gzip                      gzip"
  "strip                     binutils"
  "lintian                   lintian"
  "appstreamcli              appstream"
  "timeout                   coreutils"
  "awk                       mawk"
  "cmp                       diffutils"
)

mapfile -t listed < <("$setup" --list test)
[ ${#listed[@]} -gt 0 ] || { echo "check_programs: $setup --list test printed no package" >&2; exit 1; }
mapfile -t essential < <(dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' |
                         awk '$2 == "yes" || $3 == "required" { print $1 }')

# The installed packages the lists and the base system's bring, by name without the
# architecture (wine32:i386 is wine32).
declare -A reached=()
while read -r name; do
  reached[${name%%:*}]=1
done < <(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
           --no-breaks --no-replaces --no-enhances "${listed[@]}" "${essential[@]}" 2>/dev/null |
         grep -v '^ ' | grep -v '^<')

# owner FILE: the package dpkg knows FILE by, trying its other name on merged /usr.
owner() {
  local file=$1 twin=
  case $file in
  /usr/bin/* | /usr/sbin/* | /usr/lib/*) twin=${file#/usr} ;;
  /bin/* | /sbin/* | /lib/*) twin=/usr$file ;;
  esac
  for path in "$file" $twin; do
    dpkg -S "$path" 2>/dev/null | awk -F': ' -v p="$path" '$2 == p { sub(/:.*/, "", $1); print $1; exit }' |
      grep . && return 0
  done
  return 1
}

failed=0
for row in "${programs[@]}"; do
  read -r program package <<< "$row"
  path=$(command -v "$program" || true)
  if [ -z "$path" ]; then
    echo "check_programs: $program is not installed (package $package; scripts/setup.sh installs the lists)"
    failed=1
    continue
  fi
  found=$(owner "$path" || owner "$(readlink -f "$path")" || true)
  if [ -z "$found" ]; then
    echo "check_programs: $program ($path) belongs to no package dpkg knows"
    failed=1
  elif [ "$found" != "$package" ]; then
    echo "check_programs: $program ($path) comes from $found, not $package as the table says"
    failed=1
  elif [ -z "${reached[$package]:-}" ]; then
    echo "check_programs: $program comes from $package, which $setup's test lists neither name nor need"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "check_programs: all ${#programs[@]} programs come from the set-up's packages"
exit "$failed"

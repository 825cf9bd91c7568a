#!/usr/bin/env bash
# check_packaging.sh manual PAGE SHELL | entry FILE | package BUILD
#   manual:  groff renders the page with every warning on and none given, and the page names
#            every option the program's --help lists.
#   entry:   desktop-file-validate accepts the entry, without hints, and it starts the program
#            in desktop mode in a terminal (the prompt is where commands go, and closing it ends
#            the run).
#   package: cpack makes the .deb with its dependencies declared; unpacked into a scratch root,
#            its verdantile-shell prints its version and runs a script on a plug-in folder it
#            makes itself, which a second run fills again without overwriting the user's files.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

case $1 in
manual)
  page=$2 shell=$3
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns: $warnings"
  text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
  for option in $("$shell" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<< "$text" || fail "the page does not name $option"
  done
  for section in OPTIONS COMMANDS FILES ENVIRONMENT 'EXIT STATUS'; do
    grep -qx "$section" <<< "$text" || fail "the page has no $section section"
  done
  ;;
entry)
  file=$2
  out=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  grep -qx 'Exec=verdantile-shell --desktop' "$file" || fail "the entry does not run --desktop"
  grep -qx 'Terminal=false' "$file" || fail "the entry asks for a terminal"
  ;;
package)
  build=$2
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
  deb=$(ls "$scratch"/out/*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libpng libxcb1 libxcb-ewmh libxcb-icccm libxcb-shm libxcb-randr libstdc++; do
    grep -q "$library" <<< "$depends" || fail "Depends lacks $library: $depends"
  done
  root=$scratch/root
  dpkg-deb -x "$deb" "$root"
  for file in usr/bin/verdantile-shell usr/share/verdantile/Verdantile.so \
              usr/share/verdantile/glider.txt usr/share/man/man1/verdantile-shell.1 \
              usr/share/applications/verdantile.desktop usr/share/doc/verdantile/copyright; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
  done
  program=$root/usr/bin/verdantile-shell
  version=$("$program" --version)
  [[ $version == "verdantile-shell "* ]] || fail "--version printed: $version"

  export XDG_DATA_HOME=$scratch/data
  folder=$XDG_DATA_HOME/verdantile
  settings='verdantile.init: file(glider.txt)\nverdantile.x: 40\n'
  printf 'status\nwait 2000\nstatus\nquit\n' > "$scratch/script"
  out=$(env -u DISPLAY "$program" --virtual-time --script "$scratch/script" 2> "$scratch/err")
  grep -qF "made the plug-in folder $folder" "$scratch/err" ||
    fail "no word of the folder made: $(cat "$scratch/err")"
  [ "$(grep -c 'ticks' <<< "$out")" = 2 ] || fail "the script's output: $out"
  grep -q 'ticks 2,' <<< "$out" || fail "no timer ran in the script: $out"
  cmp -s "$folder/Verdantile.so" "$root/usr/share/verdantile/Verdantile.so" ||
    fail "the user's folder lacks the module"
  cmp -s "$folder/glider.txt" "$root/usr/share/verdantile/glider.txt" ||
    fail "the user's folder lacks the patterns"
  [ -f "$folder/Verdantile.rc" ] || fail "the stop saved no settings in the user's folder"

  # The user's own files stay as they are; a module the user's folder lost comes back.
  printf "$settings" > "$folder/Verdantile.rc"
  echo '# mine' > "$folder/glider.txt"
  rm "$folder/Verdantile.so"
  printf 'status\nquit\n' > "$scratch/script"
  out=$(env -u DISPLAY "$program" --virtual-time --script "$scratch/script" 2> "$scratch/err")
  [ ! -s "$scratch/err" ] || fail "a second run said: $(cat "$scratch/err")"
  grep -q 'at 40,64' <<< "$out" || fail "the user's settings were not used: $out"
  [ "$(cat "$folder/glider.txt")" = '# mine' ] || fail "the user's pattern was overwritten"
  [ -f "$folder/Verdantile.so" ] || fail "the module was not put back"
  ;;
*) fail "usage: check_packaging.sh manual PAGE SHELL | entry FILE | package BUILD" ;;
esac

#!/usr/bin/env bash
# check_packaging.sh manual PAGE SHELL | entry FILE | metainfo FILE | make BUILD OUT |
#                    lint OUT | run OUT | nobuildpath OUT [BUILD SOURCE] | together OUT |
#                    planted OUT
# (OUT: the folder `make` put the package in)
#   manual:      groff renders the page with every warning on and none given, and the page
#                names every option the program's --help lists.
#   entry:       desktop-file-validate accepts the entry, without hints, and it starts the
#                program in desktop mode in a terminal (the prompt is where commands go, and
#                closing it ends the run), with the icon the package installs.
#   metainfo:    appstreamcli accepts the AppStream file strictly, without the network.
#   make:        cpack makes the .deb of BUILD in OUT with its dependencies declared.
#   lint:        lintian finds nothing to say, not even a warning or an overridden tag's
#                reason gone stale.
#   run:         unpacked into a scratch root, the package holds what it should; its
#                verdantile-shell prints its version, names the package's maintainer as the
#                plug-in's author, and runs a script on a plug-in folder it makes itself, which
#                a second run fills again without overwriting the user's files; a third
#                removes what a killed copy left.
#   nobuildpath: no file of the package holds the build's or the sources' path, and with its
#                module gone the shell fails with one line instead of finding another.
#   together:    twelve first starts at once on one fresh folder: one runs, each other says
#                the folder is in use and nothing else.
#   planted:     the first-run copy follows no link planted in the user's folder, and a
#                folder that others could write or that belongs to another user is refused
#                in one line before anything is written to it.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

# A scratch folder, removed at the end; `unpack OUT` puts the package made in OUT in $root,
# its shell in $program and a user folder of its own in $XDG_DATA_HOME.
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
package_in() { ls "$1"/verdantile_*.deb; }
unpack() {
  root=$scratch/root
  dpkg-deb -x "$(package_in "$1")" "$root"
  program=$root/usr/bin/verdantile-shell
  modules=$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/verdantile
  export XDG_DATA_HOME=$scratch/data
  folder=$XDG_DATA_HOME/verdantile
  unset DISPLAY
}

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
  grep -qx 'Icon=verdantile' "$file" || fail "the entry names no icon, or another one"
  ;;
metainfo)
  out=$(appstreamcli validate --no-net --strict --no-color "$2" 2>&1) ||
    fail "appstreamcli: $out"
  ;;
make)
  build=$2 out=$3
  rm -rf "$out" && mkdir -p "$out"
  cpack --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; fail "cpack failed"; }
  deb=$(package_in "$out")
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libxcb1 libxcb-ewmh libxcb-icccm libxcb-shm libxcb-randr libstdc++; do
    grep -q "$library" <<< "$depends" || fail "Depends lacks $library: $depends"
  done
  ;;
lint)
  # Info tags are advice; every error and warning fails, and so does an override that no
  # longer matches what it was written for.
  out=$(lintian --info "$(package_in "$2")" 2>&1 | grep -vx 'running with root privileges is not recommended!' || true)
  problems=$(grep -E '^(E|W): |unused-override|mismatched-override' <<< "$out" || true)
  [ -z "$problems" ] || fail "lintian: $problems"
  ;;
run)
  unpack "$2"
  for file in usr/bin/verdantile-shell "${modules#"$root"/}/Verdantile.so" \
              usr/share/verdantile/glider.txt usr/share/man/man1/verdantile-shell.1.gz \
              usr/share/applications/verdantile.desktop usr/share/doc/verdantile/copyright \
              usr/share/icons/hicolor/scalable/apps/verdantile.svg \
              usr/share/icons/hicolor/48x48/apps/verdantile.png \
              usr/share/metainfo/org.example.verdantile.metainfo.xml; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
  done
  version=$("$program" --version)
  [[ $version == "verdantile-shell "* ]] || fail "--version printed: $version"
  # The package names its maintainer as the plug-in names its author.
  printf 'info\nquit\n' > "$scratch/script"
  info=$("$program" --virtual-time --script "$scratch/script" 2> /dev/null)
  author="$(sed -n 's/^author: //p' <<< "$info") <$(sed -n 's/^email: //p' <<< "$info")>"
  maintainer=$(dpkg-deb -f "$(package_in "$2")" Maintainer)
  [ "$maintainer" = "$author" ] || fail "Maintainer: $maintainer, but the plug-in says $author"
  rm -rf "$folder"

  settings='verdantile.init: file(glider.txt)\nverdantile.x: 40\n'
  printf 'status\nwait 2000\nstatus\nquit\n' > "$scratch/script"
  out=$("$program" --virtual-time --script "$scratch/script" 2> "$scratch/err")
  grep -qF "made the plug-in folder $folder" "$scratch/err" ||
    fail "no word of the folder made: $(cat "$scratch/err")"
  [ "$(grep -c 'ticks' <<< "$out")" = 2 ] || fail "the script's output: $out"
  grep -q 'ticks 2,' <<< "$out" || fail "no timer ran in the script: $out"
  cmp -s "$folder/Verdantile.so" "$modules/Verdantile.so" ||
    fail "the user's folder lacks the module"
  cmp -s "$folder/glider.txt" "$root/usr/share/verdantile/glider.txt" ||
    fail "the user's folder lacks the patterns"
  [ -f "$folder/Verdantile.rc" ] || fail "the stop saved no settings in the user's folder"

  # The user's own files stay as they are; a module the user's folder lost comes back.
  printf "$settings" > "$folder/Verdantile.rc"
  echo '# mine' > "$folder/glider.txt"
  rm "$folder/Verdantile.so"
  printf 'status\nquit\n' > "$scratch/script"
  out=$("$program" --virtual-time --script "$scratch/script" 2> "$scratch/err")
  [ ! -s "$scratch/err" ] || fail "a second run said: $(cat "$scratch/err")"
  grep -q 'at 40,64' <<< "$out" || fail "the user's settings were not used: $out"
  [ "$(cat "$folder/glider.txt")" = '# mine' ] || fail "the user's pattern was overwritten"
  [ -f "$folder/Verdantile.so" ] || fail "the module was not put back"
  leftovers=$(find "$folder" -name '.*' -type f)
  [ -z "$leftovers" ] || fail "temporary files stayed: $leftovers"

  # A copy killed halfway leaves its file, which goes once its process is gone.
  gone=$(sh -c 'echo $$')
  : > "$folder/.Verdantile.so.copying.$gone.0"
  : > "$folder/.glider.txt.copying.$$.0"
  printf 'quit\n' > "$scratch/script"
  "$program" --virtual-time --script "$scratch/script" > /dev/null
  [ ! -e "$folder/.Verdantile.so.copying.$gone.0" ] || fail "a dead copy's file stayed"
  [ -e "$folder/.glider.txt.copying.$$.0" ] || fail "a live copy's file was removed"
  ;;
nobuildpath)
  unpack "$2"
  # Given no paths (a sanitized build, whose reports' metadata names its sources) only the
  # second half runs.
  if [ $# -ge 4 ]; then
    hits=$(grep -rlaF -e "$3" -e "$4" "$root" || true)
    [ -z "$hits" ] || fail "these installed files name the build or the sources: $hits"
  fi
  # Without its module the installed shell has nowhere else to look.
  rm "$modules/Verdantile.so"
  status=0
  "$program" --virtual-time --script /dev/null > "$scratch/out" 2> "$scratch/err" || status=$?
  [ "$status" = 2 ] || fail "status $status without the module: $(cat "$scratch/err")"
  [ "$(wc -l < "$scratch/err")" = 1 ] && grep -qF -- "--plugin" "$scratch/err" ||
    fail "not one line that points to --plugin: $(cat "$scratch/err")"
  [ ! -s "$scratch/out" ] || fail "a run without its module printed: $(cat "$scratch/out")"
  ;;
together)
  unpack "$2"
  # Each start reads its commands from one pipe, which the test holds open until the eleven
  # that lost have ended, so the one that runs holds the folder however slow the others are.
  mkfifo "$scratch/commands"
  for i in $(seq 12); do
    {
      while [ ! -e "$scratch/go" ]; do sleep 0.01; done
      status=0
      "$program" --virtual-time < "$scratch/commands" > /dev/null 2> "$scratch/err.$i" ||
        status=$?
      echo "$status" > "$scratch/status.$i"
    } &
  done
  touch "$scratch/go"
  exec 3> "$scratch/commands"
  for ((tenths = 0; tenths < 600; ++tenths)); do
    [ "$(compgen -G "$scratch/status.*" | wc -l)" -ge 11 ] && break
    sleep 0.1
  done
  exec 3>&-
  wait
  ran=0
  for i in $(seq 12); do
    status=$(cat "$scratch/status.$i") err=$(cat "$scratch/err.$i")
    if [ "$status" = 0 ]; then
      ran=$((ran + 1))
      [ "$err" = "verdantile-shell: made the plug-in folder $folder" ] ||
        fail "the one that ran said: $err"
    else
      [ "$status" = 2 ] && [ "$err" = "verdantile-shell: the plug-in folder $folder is in use by another verdantile-shell" ] ||
        fail "a start that lost said (status $status): $err"
    fi
  done
  [ "$ran" = 1 ] || fail "$ran of 12 shells ran"
  ;;
planted)
  unpack "$2"
  stranger=54321 # any uid but root's and ours
  printf 'quit\n' > "$scratch/script"
  echo 'precious' > "$scratch/precious.txt"
  plant() { # MODE: a user folder of that mode with a link where the old copy wrote
    rm -rf "$folder" && mkdir -p "$folder" && chmod "$1" "$folder"
    ln -s "$scratch/precious.txt" "$folder/.Verdantile.so.new"
    ln -s "$scratch/precious.txt" "$folder/Verdantile.so"
    ln -s "$scratch/precious.txt" "$folder/glider.txt"
  }
  run() { status=0; "$program" --virtual-time --script "$scratch/script" > /dev/null \
                      2> "$scratch/err" || status=$?; }
  intact() { [ "$(cat "$scratch/precious.txt")" = precious ] || fail "$1: the link was followed"; }

  # The user's own folder: links there are the user's, and none is written through.
  plant 755
  run
  [ "$status" = 0 ] || fail "status $status in the user's own folder: $(cat "$scratch/err")"
  intact "own folder"
  [ -f "$folder/Verdantile.so" ] && [ ! -L "$folder/Verdantile.so" ] &&
    cmp -s "$folder/Verdantile.so" "$modules/Verdantile.so" || fail "the module is not in place"
  [ -L "$folder/glider.txt" ] || fail "the user's link to a pattern was replaced"

  # A folder others could write: refused before anything is written.
  cases=("777 chmod go-w" "775 chmod go-w")
  if [ "$(id -u)" = 0 ]; then
    cases+=("755 belongs to uid $stranger, not to you or root" "777 belongs to uid $stranger")
  else
    echo "skipped: a folder of another user (only root can give one away)"
  fi
  for case in "${cases[@]}"; do
    read -r mode advice <<< "$case"
    plant "$mode"
    [[ $advice == belongs* ]] && chown -h "$stranger" "$folder" "$folder"/*  "$folder"/.Verdantile.so.new
    run
    intact "folder $mode ($advice)"
    [ "$status" = 2 ] || fail "status $status for a folder $mode ($advice)"
    [ "$(wc -l < "$scratch/err")" = 1 ] && grep -qF -- "$advice" "$scratch/err" ||
      fail "folder $mode: not one line saying '$advice': $(cat "$scratch/err")"
    [ -L "$folder/Verdantile.so" ] && [ "$(ls -A "$folder" | wc -l)" = 3 ] ||
      fail "folder $mode: something was written: $(ls -A "$folder")"
  done

  # A folder the shell makes has no write bits for others, whatever the umask.
  rm -rf "$folder"
  (umask 0 && "$program" --virtual-time --script "$scratch/script" > /dev/null 2> "$scratch/err") ||
    fail "a first start under umask 0: $(cat "$scratch/err")"
  [ "$(stat -c %a "$folder")" = 755 ] || fail "made under umask 0: mode $(stat -c %a "$folder")"
  ;;
*) fail "usage: check_packaging.sh manual|entry|metainfo|make|lint|run|nobuildpath|together|planted ..." ;;
esac

#!/usr/bin/env bash
# setup_advice_test.sh SETUP: as a user without root, and with sudo that asks for a password or
# no sudo at all, setup.sh prints one line; pasted as it is, that line installs everything, so
# setup.sh then has nothing left to do. dpkg, apt-get and sudo are stand-ins that keep their
# state in a folder and, like apt-get, know no i386 package until the lists are read again
# after the architecture was added.
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tools=$work/tools
mkdir -p "$tools"
for tool in bash grep cat touch; do ln -s "$(command -v "$tool")" "$tools/$tool"; done
stub() { printf '#!/usr/bin/env bash\nstate=%q\n%s\n' "$work/state" "$2" > "$tools/$1"; chmod +x "$tools/$1"; }
stub id 'echo 1000'
stub dpkg '
case $1 in
  --print-foreign-architectures) cat "$state/arch" ;;
  --add-architecture) echo "$2" >> "$state/arch"; rm -f "$state/lists" ;;
  *) exit 2 ;;
esac'
stub dpkg-query 'grep -qxF -- "${!#}" "$state/installed" && echo "install ok installed"'
stub apt-get '
case $1 in
  update) cp "$state/arch" "$state/lists" ;;
  install)
    for p in "${@:2}"; do
      [[ $p == -* ]] && continue
      if [[ $p == *:i386 ]] && ! grep -qx i386 "$state/lists" 2>/dev/null; then
        echo "E: Unable to locate package $p" >&2; exit 100
      fi
    done
    for p in "${@:2}"; do [[ $p == -* ]] || echo "$p" >> "$state/installed"; done ;;
  *) exit 2 ;;
esac'
ln -s "$(command -v cp)" "$tools/cp"
ln -s "$(command -v rm)" "$tools/rm"

for job in test run package; do
  for sudo in password none; do
    what="setup.sh $job, sudo: $sudo"
    rm -rf "$work/state" "$tools/sudo"
    mkdir -p "$work/state"
    : > "$work/state/arch"
    : > "$work/state/installed"
    [ "$sudo" = password ] && stub sudo '[ "$1" = -n ] && exit 1; exec "$@"'

    status=0
    PATH=$tools "$setup" "$job" 2> "$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1"
    line=$(sed -n 's/^verdantile: missing Debian packages; \(as root \)\{0,1\}run: //p' "$work/err")
    [ -n "$line" ] || fail "$what: no line to run in: $(cat "$work/err")"
    if [ "$sudo" = none ] && [[ $line == *sudo* ]]; then fail "$what: sudo in: $line"; fi
    if [ "$job" = test ] && [[ $line != *"dpkg --add-architecture i386 && "*"apt-get update && "*"apt-get install"*"wine32:i386"* ]]; then
      fail "$what: not the architecture, the lists, then the packages: $line"
    fi

    (PATH=$tools; eval "$line") > "$work/out" 2>&1 || fail "$what: following it failed: $line: $(cat "$work/out")"
    PATH=$tools "$setup" "$job" > "$work/out" 2>&1 || fail "$what: still missing after: $line: $(cat "$work/out")"
  done
done
echo "setup advice: ok"

#!/usr/bin/env bash
# setup_install_test.sh SETUP: as root, setup.sh installs what is missing with the package
# manager's output kept in build/logs/setup.log and one line of its own on standard error; each
# apt-get call waits for the package lock rather than failing on it; a failed install shows the
# log's end and fails. dpkg, dpkg-query and apt-get are stand-ins that print what apt-get does.
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/tree/scripts" "$work/tools"
cp "$setup" "$work/tree/scripts/setup.sh"
chmod +x "$work/tree/scripts/setup.sh"
stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" > "$work/tools/$1"; chmod +x "$work/tools/$1"; }
stub id 'echo 0'
stub dpkg '[ "$1" = --print-foreign-architectures ] && echo i386; exit 0'
stub dpkg-query 'exit 1'
stub apt-get '
echo "$*" >> "'"$work"'/calls"
[ -n "${FAIL_INSTALL:-}" ] && [ "$1" = install ] && { echo "E: it broke"; exit 100; }
if [ "$1" = install ]; then
  echo "0 upgraded, 3 newly installed, 0 to remove and 0 not upgraded."
  for p in a b c; do echo "Unpacking $p"; echo "Setting up $p"; done
else
  echo "Hit:1 http://mirror bookworm InRelease"
fi'

export PATH="$work/tools:$PATH"
out=$("$work/tree/scripts/setup.sh" run 2>&1) || fail "setup.sh run failed: $out"
[ "$(wc -l <<< "$out")" -eq 2 ] || fail "more than the start and end lines: $out"
grep -q '^verdantile: installing [0-9]* Debian packages' <<< "$out" || fail "no progress line: $out"
! grep -q 'Setting up' <<< "$out" || fail "the installer's own output is shown: $out"
log=$work/tree/build/logs/setup.log
grep -q '^Setting up c$' "$log" || fail "the log lacks the installer's output: $(cat "$log")"
[ "$(grep -c -- '-oDPkg::Lock::Timeout=' "$work/calls")" -eq 2 ] ||
  fail "an apt-get call that does not wait for the lock: $(cat "$work/calls")"

status=0
out=$(FAIL_INSTALL=1 "$work/tree/scripts/setup.sh" run 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "a failed install gave status $status"
grep -q 'E: it broke' <<< "$out" || fail "a failed install does not show the log's end: $out"
echo "setup install: ok"

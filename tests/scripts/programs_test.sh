#!/usr/bin/env bash
# programs_test.sh SETUP CHECK: CHECK accepts SETUP's lists as they are, and fails, naming the
# program, when a copy of SETUP leaves out a package one of the programs needs: ones listed for
# themselves, and one a listed package only recommends (Recommends are never installed).
set -euo pipefail
setup=$1 check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$check" "$setup" 2>&1) || fail "the lists as they are: $out"

# package left out   program that must be named
cases=(
  "xdotool            xdotool"
  "x11-xserver-utils  xrandr"
  "xauth              xauth"
  "lintian            lintian"
)
for entry in "${cases[@]}"; do
  read -r package program <<< "$entry"
  sed -E "s/([ (])$package([ )]|$)/\1\2/" "$setup" > "$work/setup.sh"
  chmod +x "$work/setup.sh"
  ! "$work/setup.sh" --list test | grep -qx "$package" || fail "could not leave $package out"
  status=0
  out=$("$check" "$work/setup.sh" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "without $package: status $status: $out"
  grep -q "^check_programs: $program comes from $package," <<< "$out" ||
    fail "without $package, $program is not named: $out"
done
echo "programs: ok"

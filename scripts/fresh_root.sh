#!/usr/bin/env bash
# fresh_root.sh [FOLDER]: tries the README's two commands as a new user would, on a fresh
# Debian 12. debootstrap makes a minbase root (git and ca-certificates added) in FOLDER (default:
# a new temporary folder, removed at the end), the checkout's current commit is cloned into it,
# and run.sh (fed `quit`) then test.sh run there as root. It prints each command's time, the disk
# it used, and the test command's table and last line; the logs (debootstrap's, each command's,
# the test command's build/logs/) stay in a folder beside the root, its name with "-logs" added,
# also when the root is removed. Every mount made for the root is
# undone on any exit. Needs root, debootstrap and Debian's mirror; takes many minutes, so it is
# no test stage. Extra environment for both commands (TERM=dumb, LANG=C, NO_COLOR=1, JOBS=4)
# goes in FRESH_ENV, words like "TERM=dumb JOBS=4"; TERM is passed on when set, so `env -u TERM`
# runs them without it.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
mirror=${FRESH_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "fresh_root.sh: needs root (debootstrap, chroot, mount)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "fresh_root.sh: debootstrap is not installed" >&2; exit 2; }

if [ $# -ge 1 ]; then
  root=$(mkdir -p "$1" && cd "$1" && pwd)
  keep=yes
else
  root=$(mktemp -d /var/tmp/verdantile-fresh.XXXXXX)
  keep=no
fi
logs=${root%/*}/$(basename "$root")-logs
mkdir -p "$logs"

mounted=()
undo() {
  local status=$? i
  # Processes the tests left behind in the root would hold its mounts.
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  if grep -qF " $root/" /proc/mounts; then
    echo "fresh_root.sh: still mounted under $root:" >&2
    grep -F " $root/" /proc/mounts >&2
    status=1
  elif [ "$keep" = no ]; then
    rm -rf "$root"
  fi
  exit "$status"
}
trap undo EXIT
trap 'exit 130' INT TERM

step() { printf 'fresh_root.sh: %s\n' "$*"; }

if [ ! -x "$root/usr/bin/git" ]; then
  step "debootstrap bookworm (minbase, git, ca-certificates) into $root"
  start=$SECONDS
  debootstrap --variant=minbase --include=git,ca-certificates bookworm "$root" "$mirror" \
    > "$logs/debootstrap.log" 2>&1 || { tail -n 20 "$logs/debootstrap.log" >&2; exit 1; }
  step "debootstrap took $((SECONDS - start)) s"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
  mkdir -p "$root/$1"
  mount "${@:2}" "$root/$1" && mounted+=("$root/$1")
}
mount_in proc -t proc proc
mount_in sys -t sysfs sysfs
# debootstrap made the device nodes; the root gets a pseudo-terminal instance of its own (the
# host's /dev is never bound in, so nothing mounted here can reach it).
mount_in dev/pts -t devpts -o newinstance,ptmxmode=0666 devpts
ln -sf pts/ptmx "$root/dev/ptmx"
mount_in dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in tmp -t tmpfs -o mode=1777 tmpfs

project=/root/verdantile
rm -rf "${root:?}$project"
git clone -q "$checkout" "$root$project"
step "cloned $(git -C "$checkout" rev-parse --short HEAD) into $project"

environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ -n "${TERM+set}" ] && environment+=("TERM=$TERM")
read -r -a extra <<< "${FRESH_ENV:-}"
environment+=("${extra[@]}")
step "environment: ${environment[*]}"
in_root() { # in_root COMMAND: runs it in the clone as root, with a login's plain environment
  chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/bash -c "cd $project && $1"
}
used() { du -sxk "$root" | cut -f1; }
kb() { awk -v k="$1" 'BEGIN { printf "%.1f GB", k / 1048576 }'; }

disk_before=$(used)
start=$SECONDS
status=0
in_root 'echo quit | scripts/run.sh --seed 7' > "$logs/run.log" 2>&1 || status=$?
run_time=$((SECONDS - start))
disk_run=$(used)
step "run.sh: status $status, $run_time s, disk $(kb $((disk_run - disk_before))) (the packages and build/run)"
tail -n 3 "$logs/run.log" | sed 's/^/  /'

start=$SECONDS
status=0
in_root 'scripts/test.sh' > "$logs/test.log" 2>&1 || status=$?
test_time=$((SECONDS - start))
disk_test=$(used)
step "test.sh: status $status, $((test_time / 60)) min $((test_time % 60)) s, disk $(kb $((disk_test - disk_run))) more"
step "build/ holds $(du -sh "$root$project/build" | cut -f1); the root in all $(kb "$disk_test")"
sed -n '/^stage  *result/,$p' "$logs/test.log" | sed 's/^/  /'
step "test.sh's last line: $(tail -n 1 "$logs/test.log")"
cp -r "$root$project/build/logs" "$logs/build-logs" 2>/dev/null || true
[ "$status" -eq 0 ]

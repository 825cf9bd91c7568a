#!/usr/bin/env bash
# Makes the Debian package: installs what that needs (`setup.sh package`: the run job's
# packages, and dpkg-dev and file for cpack's dependency scan), builds the optimised `run`
# build folder whole (after scripts/run.sh only the installed shell and the icon are left to
# build), and makes build/package/verdantile_<version>_<arch>.deb with cpack, whose path it
# prints. The build's and cpack's output go to build/logs/package.log; JOBS sets the build jobs
# (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package

log=build/logs/package.log
mkdir -p build/logs
if ! { cmake --preset run && cmake --build --preset package -j "${JOBS:-$(nproc)}" &&
       cpack --preset package; } > "$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "verdantile: making the package failed; its whole log is in $log" >&2
  exit 1
fi
ls "$PWD"/build/package/verdantile_*.deb

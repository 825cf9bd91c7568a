#!/usr/bin/env bash
# valgrind memcheck over an end-to-end run of verdantile-shell on a plain -O1 -g build (never a
# sanitized one): start, a thousand timer ticks on a board that restarts when stale, broadcasts
# (pausing, stepping and a new speed among them), a reconfigure, clicks and drags, a stop and a
# second start, quit. Any memory error or a definite or indirect leak fails.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake --preset memcheck
cmake --build --preset memcheck -j "$jobs"

work=$(mktemp -d "${TMPDIR:-/tmp}/verdantile-memcheck.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r build/memcheck/plugin/Verdantile "$work/"
folder=$work/Verdantile
printf '3 3\n.#.\n..#\n###\n' > "$folder/memcheck-glider.txt"
printf 'verdantile.step_interval: 1000\nverdantile.init: random(30/100)\nverdantile.restart_stale: 20\n' \
  > "$folder/Verdantile.rc"

# 1000000 ms at 1000 ms a tick: a thousand generations.
cat > "$work/script" <<'COMMANDS'
wait 1000000
status
broadcast @BBHidePlugins
broadcast @BBShowPlugins
broadcast @Verdantile.init random(50/100)
broadcast @Verdantile.init file(memcheck-glider.txt)
broadcast @Verdantile.init file(missing.txt)
broadcast @Verdantile.reset
broadcast @Verdantile.pause
wait 3000
broadcast @Verdantile.step
broadcast @Verdantile.speed 250
broadcast @Verdantile.speed 12x
broadcast @Verdantile.resume
wait 2000
broadcast @Verdantile.init none
reconfigure
click
drag 40 -20
wait 5000
info
status
stop
start
wait 3000
stop
quit
COMMANDS

echo "valgrind memcheck: verdantile-shell --virtual-time --no-render, 1000 ticks and more"
valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --show-leak-kinds=definite,indirect --track-origins=yes \
  build/memcheck/shell/verdantile-shell --virtual-time --no-render \
  --plugin "$folder/Verdantile.so" --script "$work/script" > "$work/output" 2> "$work/valgrind" || {
  status=$?
  echo "memcheck failed (exit $status)"
  cat "$work/valgrind"
  tail -n 40 "$work/output"
  exit 1
}
if [ -s "$work/valgrind" ]; then
  cat "$work/valgrind"
fi
# The run must have been a real one: a thousand ticks, and a stop that saved the position.
grep -q 'ticks 1000,' "$work/output" || { echo "not a thousand ticks:"; cat "$work/output"; exit 1; }
grep -q '^verdantile.x: 40$' "$folder/Verdantile.rc" || { echo "no position saved"; exit 1; }
echo "memcheck: no errors, no leaks"

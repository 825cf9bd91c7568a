#!/usr/bin/env bash
# run_script_test.sh RUN_SCRIPT: run.sh shows the build's progress (its start, then each
# tenth) while the whole output goes to the log, names the folder the shell actually runs (the
# user's, or the one --plugin gives), and hands every argument on; a build with nothing to do
# shows no progress. It runs from a copy whose set-up, build, folder
# filling and shell are stand-ins that only print.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/tree/scripts" "$work/tree/build/run/shell" "$work/bin" "$work/other"
cp "$script" "$work/tree/scripts/run.sh"
printf '#!/usr/bin/env bash\n' > "$work/tree/scripts/setup.sh"
printf '#!/usr/bin/env bash\n' > "$work/tree/scripts/fill_folder.sh"
printf '#!/usr/bin/env bash\necho "shell: $*"\n' > "$work/tree/build/run/shell/verdantile-shell"
touch "$work/other/Verdantile.so"
# A build of 40 steps, two lines each, one of them cmake's progress.
cat > "$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
[ "$1" = --build ] || { echo "-- Configuring done"; exit 0; }
if [ -n "${UP_TO_DATE:-}" ]; then
  printf '[ 50%%] Built target a\n[100%%] Built target b\n'
  exit 0
fi
for ((i = 1; i <= 40; ++i)); do
  printf '[%3d%%] Building CXX object step%d.o\n' $((i * 100 / 40)) "$i"
  echo "compiler chatter $i"
done
[ -z "${FAIL_BUILD:-}" ] || { echo "error: it broke"; exit 1; }
STUB
chmod +x "$work"/tree/scripts/*.sh "$work/tree/build/run/shell/verdantile-shell" "$work/bin/cmake"

export PATH="$work/bin:$PATH" XDG_DATA_HOME="$work/data"
out=$("$work/tree/scripts/run.sh" --virtual-time 2>&1)
progress=$(grep -c '^verdantile: building, [0-9]*%$' <<<"$out" || true)
[ "$progress" -eq 11 ] || fail "not the first and one progress line per tenth ($progress): $out"
grep -q '^verdantile: building, 100%$' <<<"$out" || fail "no 100 %: $out"
! grep -q chatter <<<"$out" || fail "the build's own output is shown: $out"
[ "$(grep -c chatter "$work/tree/build/logs/run-build.log")" -eq 40 ] || fail "the log lacks lines"
grep -qx "Plug-in folder: $work/data/verdantile" <<<"$out" || fail "not the user's folder: $out"
grep -qx "shell: --plugin $work/data/verdantile --virtual-time" <<<"$out" || fail "args: $out"

out=$(UP_TO_DATE=1 "$work/tree/scripts/run.sh" 2>&1)
! grep -q 'building' <<<"$out" || fail "progress shown for a build with nothing to do: $out"

for other in "$work/other" "$work/other/Verdantile.so"; do
  out=$("$work/tree/scripts/run.sh" --plugin "$other" 2>&1)
  grep -qx "Plug-in folder: $work/other" <<<"$out" || fail "--plugin $other: $out"
  grep -qx "shell: --plugin $work/data/verdantile --plugin $other" <<<"$out" || fail "args: $out"
done

status=0
out=$(FAIL_BUILD=1 "$work/tree/scripts/run.sh" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "a failed build gave status $status"
grep -q "error: it broke" <<<"$out" || fail "a failed build does not show its log's end: $out"
! grep -q "^shell:" <<<"$out" || fail "the shell ran after a failed build"
echo "run script: ok"

#!/usr/bin/env bash
# Builds the libFuzzer targets, replays each committed corpus, then fuzzes each target for
# FUZZ_SECONDS (default 60; 30 on a machine of two cores or fewer, where the builds of the other
# stages already take most of the test command's time), FUZZ_JOBS targets at a time (default 2:
# each is one process on one core; 1 on a single core). New corpus entries go to a temporary folder, never into
# fuzz/corpus. Any finding fails the run (status 1); its input is kept under build/fuzz/findings/,
# the corpus replay's too. A target that cannot set itself up (its "fuzz set-up:" line, status 3)
# is no finding: the run says so in one line, naming those targets, and ends with status 3.
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc)
seconds=${FUZZ_SECONDS:-$((cores > 2 ? 60 : 30))}
jobs=${FUZZ_JOBS:-$((cores >= 2 ? 2 : 1))}
# target  max_len
targets=(
  "rule 512"
  "seed 4096"
  "pattern 4096"
  "broadcast 512"
  "settings 4096"
  "settings_roundtrip 4096"
)

cmake --preset fuzz
cmake --build --preset fuzz -j "$cores"

work=$(mktemp -d "${TMPDIR:-/tmp}/verdantile-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
findings=build/fuzz/findings
rm -rf "$findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The shipped patterns (the first field of patterns/library.list) seed the pattern readers too:
# as they are, and behind an InitSpec that names them.
mkdir -p "$work/seed-samples" "$work/pattern-samples"
while read -r name; do
  pattern=patterns/$name
  { printf 'file(pattern.txt)\n'; cat "$pattern"; } > "$work/seed-samples/$name"
  cp "$pattern" "$work/pattern-samples/"
done < <(awk '/^[^# \t]/ { print $1 }' patterns/library.list)

seeds() {
  echo "fuzz/corpus/$1"
  case $1 in
  seed) echo "$work/seed-samples" ;;
  pattern) echo "$work/pattern-samples" ;;
  esac
}

run() {
  local name=$1 max_len=$2
  local binary=build/fuzz/fuzz/${name}_fuzzer log=$work/$name.log
  local dict=() corpus=$work/corpus-$name
  # A dictionary the build derives from the plug-in's tables, else a hand-kept one.
  if [ -f "build/fuzz/fuzz/$name.dict" ]; then
    dict=(-dict="build/fuzz/fuzz/$name.dict")
  elif [ -f "fuzz/$name.dict" ]; then
    dict=(-dict="fuzz/$name.dict")
  fi
  mkdir -p "$corpus" "$work/artifacts-$name"
  local start=$SECONDS
  local status=0
  "$binary" -runs=0 -artifact_prefix="$work/artifacts-$name/" $(seeds "$name") > "$log" 2>&1 ||
    status=$?
  if [ "$status" -eq 0 ]; then
    "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts-$name/" "${dict[@]}" \
      "$corpus" $(seeds "$name") >> "$log" 2>&1 || status=$?
  fi
  if [ "$status" -eq 3 ] && grep -m1 '^fuzz set-up: ' "$log" > "$work/$name.set-up"; then
    return 3
  fi
  if [ "$status" -ne 0 ]; then
    echo "$name: FINDING after $((SECONDS - start)) s"
    tail -n 60 "$log"
    mkdir -p "$findings/$name"
    cp -r "$work/artifacts-$name/." "$findings/$name/"
    return 1
  fi
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "$name: clean, $((SECONDS - start)) s, $runs runs, $(ls "$corpus" | wc -l) new corpus entries"
}

failed=0 unset_up=0
collect() {
  local status=0
  wait "$1" || status=$?
  if [ "$status" -eq 3 ]; then unset_up=1; elif [ "$status" -ne 0 ]; then failed=1; fi
}
pids=()
for entry in "${targets[@]}"; do
  # shellcheck disable=SC2086
  run $entry &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    collect "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  collect "$pid"
done
[ "$failed" -eq 0 ] || { echo "fuzzing found faults; inputs in $findings/"; exit 1; }
if [ "$unset_up" -ne 0 ]; then
  names=$(cd "$work" && ls -- *.set-up | sed 's/\.set-up$//' | tr '\n' ' ')
  echo "fuzzing could not be set up for ${names% }: $(cat "$work"/*.set-up | sort -u | head -n 1)"
  exit 3
fi
echo "fuzzing: no findings"

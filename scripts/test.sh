#!/usr/bin/env bash
# The README's test command: installs the test toolchain, then runs each stage below with its
# output in build/logs/<stage>.log, and ends with a table of the stages and one summary line,
# "N passed, N failed", counting tests (a stage that runs no tests, such as a build, counts as
# one, passed or failed). TEST_STAGES="dev asan" runs only those stages (an unknown name is an
# error, status 2, before anything is installed or built); JOBS sets the build and test jobs
# (default: the cores); FUZZ_SECONDS and FUZZ_JOBS go to scripts/fuzz.sh. A run that counted
# nothing fails.
set -uo pipefail
cd "$(dirname "$0")/.."

# Every stage, in the order they run, with what counts its results and its command.
stages=(
  # stage    counter          command
  "format    no_counts        scripts/check_format.sh"
  "windows   no_counts        build_windows"
  "bench     no_counts        build_bench"
  "dev       ctest_counts     build_and_test dev"
  "wine      ctest_counts     scripts/wine_tests.sh -j 1"
  "desktop   gtest_counts     scripts/desktop_tests.sh"
  "asan      ctest_counts     asan_tests"
  "fuzz      fuzz_counts      scripts/fuzz.sh"
  "memcheck  memcheck_counts  scripts/memcheck.sh"
)
known=()
for entry in "${stages[@]}"; do
  read -r name _ <<< "$entry"
  known+=("$name")
done
read -r -a wanted <<< "${TEST_STAGES:-}"
for name in "${wanted[@]}"; do
  if [[ " ${known[*]} " != *" $name "* ]]; then
    echo "verdantile: unknown stage '$name' in TEST_STAGES; the stages are: ${known[*]}" >&2
    exit 2
  fi
done

scripts/setup.sh test || exit 1

jobs=${JOBS:-$(nproc)}
logs=build/logs
mkdir -p "$logs"

build() { cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"; }
# Verdantile.dll and its zip for 32-bit and 64-bit shells.
build_windows() { build windows && build windows64; }
# The benchmarks alone, optimised: a benchmark that no longer compiles fails the run.
build_bench() {
  cmake --preset release && cmake --build --preset release -j "$jobs" --target verdantile-bench
}
build_and_test() { build "$1" && ctest --preset "$1" -j "$jobs"; }
# Any sanitizer report ends its test with a failure; leaks are reported at each test's exit.
asan_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build_and_test asan
}

# Counters read a stage's log and print "passed failed", or nothing when it ran no tests; a
# stage without tests is counted by its result.
no_counts() { :; }
ctest_counts() {
  grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" |
    awk '{ failed += $4; total += $9 } END { if (NR) print total - failed, failed }'
}
fuzz_counts() {
  awk '/: clean, / { p++ } /: FINDING/ { f++ } END { if (p + f) print p + 0, f + 0 }' "$1"
}
gtest_counts() {
  awk '/^\[  PASSED  \] [0-9]+ test/ { p += $4 } /^\[  FAILED  \] [0-9]+ test/ { f += $4 }
       END { if (p + f) print p + 0, f + 0 }' "$1"
}
memcheck_counts() {
  if grep -q '^memcheck: no errors, no leaks$' "$1"; then echo "1 0"; else echo "0 1"; fi
}

rows=() failed_stages=() total_passed=0 total_failed=0
stage() {
  local name=$1 counter=$2 log=$logs/$1.log start=$SECONDS result=ok
  shift 2
  if [ -n "${TEST_STAGES:-}" ] && [[ " $TEST_STAGES " != *" $name "* ]]; then return; fi
  printf '== %s ... ' "$name"
  "$@" > "$log" 2>&1 || result=FAILED
  local counts passed=- failed=-
  counts=$("$counter" "$log")
  if [ -z "$counts" ] && [ "$counter" = no_counts ]; then
    if [ "$result" = ok ]; then counts="1 0"; else counts="0 1"; fi
  fi
  if [ -n "$counts" ]; then
    read -r passed failed <<< "$counts"
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
  elif [ "$result" != ok ]; then
    total_failed=$((total_failed + 1))
  fi
  [ "$result" = ok ] || failed_stages+=("$name")
  local seconds=$((SECONDS - start))
  echo "$result ($seconds s)"
  rows+=("$(printf '%-10s %-7s %7s %7s %6s' "$name" "$result" "$passed" "$failed" "$seconds s")")
}

for entry in "${stages[@]}"; do
  read -r -a words <<< "$entry"
  stage "${words[@]}"
done

for name in "${failed_stages[@]}"; do
  echo
  echo "--- $name failed; the end of $logs/$name.log:"
  tail -n 40 "$logs/$name.log"
done
echo
printf '%-10s %-7s %7s %7s %6s\n' stage result passed failed time
printf '%s\n' "${rows[@]}"
echo "$total_passed passed, $total_failed failed"
if [ $((total_passed + total_failed)) -eq 0 ]; then
  echo "verdantile: no test ran" >&2
  exit 1
fi
[ ${#failed_stages[@]} -eq 0 ]

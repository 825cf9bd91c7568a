#!/usr/bin/env bash
# Builds everything and runs every test: the README's test command.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_format.sh

jobs=$(nproc)

echo "== windows build"
cmake --preset windows
cmake --build --preset windows -j "$jobs"

echo "== dev build and tests"
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== asan build and tests"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
# Any sanitizer report ends its test with a failure; leaks are reported at each test's exit.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --preset asan -j "$jobs"

echo "== fuzz targets"
scripts/fuzz.sh

echo "== valgrind memcheck"
scripts/memcheck.sh

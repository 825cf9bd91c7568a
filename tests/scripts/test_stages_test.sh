#!/usr/bin/env bash
# test_stages_test.sh TEST_SCRIPT: a stage name test.sh does not know ends it with status 2 and
# the known names before it installs or builds anything, and a run that ran no stage is no
# success. The script runs from a copy whose setup.sh only leaves a mark.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/scripts"
cp "$script" "$work/scripts/test.sh"
printf '#!/usr/bin/env bash\ntouch "%s/set-up"\n' "$work" > "$work/scripts/setup.sh"
chmod +x "$work/scripts/test.sh" "$work/scripts/setup.sh"

for stages in bogus "dev bogus" "Dev" "*"; do
  status=0
  TEST_STAGES=$stages "$work/scripts/test.sh" > "$work/out" 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "TEST_STAGES='$stages': status $status, not 2: $(cat "$work/out")"
  grep -q "unknown stage '${stages##* }'.*: format .* dev .* memcheck" \
    "$work/out" || fail "TEST_STAGES='$stages': the names are not given: $(cat "$work/out")"
  [ ! -e "$work/set-up" ] || fail "TEST_STAGES='$stages': set-up ran"
  [ ! -e "$work/build" ] || fail "TEST_STAGES='$stages': something was built"
done

status=0
TEST_STAGES=" " "$work/scripts/test.sh" > "$work/out" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a run of no stage passed: $(cat "$work/out")"
grep -q "^0 passed, 0 failed$" "$work/out" || fail "no summary: $(cat "$work/out")"
echo "test stages: ok"

# Sourced by the *_faults.sh scripts, which show that a checker can fail: each row makes one
# fault, runs the checker and hands its exit status and output here.

failed=0

# judge_row NAME STATUS OUTPUT EXPECTED: a row with no expected line must pass; any other must
# be rejected with a line containing it.
judge_row() {
    local name=$1 status=$2 output=$3 expected=$4
    if [ -z "$expected" ]; then
        if [ "$status" -ne 0 ]; then
            echo "FAIL [$name]: rejected a sound input:"
            echo "$output"
            failed=$((failed + 1))
        fi
    elif [ "$status" -eq 0 ] || ! grep -qF -- "$expected" <<<"$output"; then
        echo "FAIL [$name]: expected a line with '$expected', got (exit $status):"
        echo "$output"
        failed=$((failed + 1))
    fi
}

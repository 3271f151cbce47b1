# The verdict of the end-to-end scripts in this folder, sourced by each of
# them beside tools/x_session.sh: check counts failures in $FAILURES and goes
# on, finish_checks ends a script with its verdict.

FAILURES=0

# Runs a command and reports it as the check named $1; a failing check is
# counted and the script goes on.
check() {
    local WHAT=$1
    shift
    if "$@"; then
        echo "ok   - $WHAT"
    else
        echo "FAIL - $WHAT" >&2
        FAILURES=$((FAILURES + 1))
    fi
}

# Ends the script: exit code 1 when a check failed, 0 when all passed.
finish_checks() {
    if [ "$FAILURES" -ne 0 ]; then
        echo "$FAILURES check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

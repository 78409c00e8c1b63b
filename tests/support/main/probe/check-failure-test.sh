#!/usr/bin/env bash
# The test main's own test: runs CheckFailureProbe.exe (tests/support/main/probe) under Wine
# and checks that a failed QV_CHECK fails the test it happens in, the run when it happens
# outside a test, and the exit code when it happens after the tests:
#   check-failure-test.sh <CheckFailureProbe.exe>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$1
failures=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# One case: <what> <expected exit: 0 or nonzero> <pattern the output must hold> <arguments...>
expect() {
  local what=$1 want=$2 pattern=$3 rc
  shift 3
  "$here/../../../../scripts/wine-run" "$exe" "$@" >"$out" 2>&1
  rc=$?
  if { [ "$want" = 0 ] && [ $rc -eq 0 ]; } || { [ "$want" != 0 ] && [ $rc -ne 0 ]; }; then
    if grep -qE -- "$pattern" "$out"; then
      echo "ok: $what (exit $rc)"
      return
    fi
  fi
  echo "FAILED: $what: exit $rc, expected ${want/nonzero/not 0} and output matching: $pattern"
  sed -n 1,40p "$out"
  failures=$((failures + 1))
}

expect "a broken invariant fails the running test" nonzero \
  'check failed: m_n >= 0' --gtest_filter=CheckFailureProbe.BrokenInvariantFailsTheTest
grep -q '^\[  FAILED  \] CheckFailureProbe.BrokenInvariantFailsTheTest' "$out" ||
  { echo "FAILED: the failing test is not named"; failures=$((failures + 1)); }
expect "the other tests of the run pass" nonzero '1 FAILED TEST' '--gtest_filter=CheckFailureProbe.*'
grep -q '^\[  FAILED  \] CheckFailureProbe.SoundInvariantPasses\|^\[  FAILED  \] CheckFailureProbe.OwnHandler' "$out" &&
  { echo "FAILED: a test without a failed check failed"; failures=$((failures + 1)); }
expect "sound code passes" 0 '\[  PASSED  \] 2 tests' \
  '--gtest_filter=CheckFailureProbe.SoundInvariantPasses:CheckFailureProbe.OwnHandlerKeepsTheFailureToItself'
expect "a check failing outside a test fails the run" nonzero 'check failed: m_n >= 0' \
  --gtest_filter=CheckFailureProbe.SoundInvariantPasses --outside
expect "a check failing after the tests sets the exit code" nonzero 'check failed after the tests ended: m_n >= 0' \
  --gtest_filter=CheckFailureProbe.SoundInvariantPasses --at-exit

QV_CASE_SECONDS=3 expect "a case that hangs is ended and named" nonzero \
  '^\[  HUNG    \] CheckFailureProbe.HangingCase has not ended after 3 s' --gtest_filter=CheckFailureProbe.HangingCase

QV_PROBE_CRASH=1 expect "a case that crashes fails the run and is named" nonzero \
  '^\[  CRASH   \] CheckFailureProbe.CrashingCase: exception 0xC0000005' --gtest_filter=CheckFailureProbe.CrashingCase

[ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "the test main turns every failed check into a failure"

#!/usr/bin/env bash
# Checks that database tests which run on every database report themselves skipped, not
# passed, when the run switches the PostgreSQL server off: the store's fixture and the tests
# run in an area of their own with QV_TEST_POSTGRES=off, and tests that loop over the
# databases must end with GoogleTest's SKIPPED mark (which ctest counts as skipped) naming
# the reason, after running on SQLite.
#   postgres-off-check.sh <QvCreateDb.exe> <store_db_tests.exe> <area folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:?QvCreateDb.exe} tests=${2:?store_db_tests.exe} area=${3:?area folder}
export ODBCINI="$area/odbc.ini"
mkdir -p "$area"
QV_TEST_POSTGRES=off bash "$here/store-db-fixture.sh" start "$tool" >/dev/null
trap 'bash "$here/store-db-fixture.sh" stop >/dev/null' EXIT

cases=(ServiceTables.TheProbeFindsAWritableSourceAndLeavesNoRow
       TransferTest.TransferLoadThatStopsEarlyLeavesATableThatIsReadAgainAndNeverSaved
       TransferTest.TransferSaveTruncateOptionFallsBackOnlyWhenAsked)
filter=$(IFS=:; echo "${cases[*]}")
out=$(cd "$(dirname "$tests")" && QV_TEST_POSTGRES=off wine "$tests" --gtest_filter="$filter" 2>&1)
rc=$?
fail=0
for c in "${cases[@]}"; do
  if ! grep -q "^\[  SKIPPED \] $c " <<<"$out"; then
    echo "postgres-off-check: $c did not report itself skipped"; fail=1
  fi
done
grep -q 'QV_TEST_POSTGRES=off' <<<"$out" || { echo "postgres-off-check: the skip gives no reason"; fail=1; }
[ $rc -eq 0 ] || { echo "postgres-off-check: the tests failed (exit $rc)"; fail=1; }
if [ $fail -ne 0 ]; then
  printf '%s\n' "$out"
  exit 1
fi
echo "postgres-off-check: ${#cases[@]} tests ran on SQLite and reported PostgreSQL as skipped"

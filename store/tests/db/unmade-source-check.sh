#!/usr/bin/env bash
# Checks that a fixture which cannot make its data sources fails the tests that need them:
# the store's fixture runs in an area of its own with a database creation tool that does not
# exist, so no SQLite source is made. Even with the PostgreSQL server switched off
# (QV_TEST_POSTGRES=off, which may skip only the server's sources), the tests on SQLite must
# end with GoogleTest's FAILED mark naming the fixture's reason, and the program with a
# non-zero exit code.
#   unmade-source-check.sh <store_db_tests.exe> <area folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tests=${1:?store_db_tests.exe} area=${2:?area folder}
export ODBCINI="$area/odbc.ini" QV_TEST_POSTGRES=off
mkdir -p "$area"
bash "$here/store-db-fixture.sh" start "$area/no-such-QvCreateDb.exe" >/dev/null
trap 'bash "$here/store-db-fixture.sh" stop >/dev/null' EXIT

# One test of each kind: a loop over every database, one source by section, one transfer
# source.
cases=(ServiceTables.TheProbeFindsAWritableSourceAndLeavesNoRow
       OdbcHandles.RowArraysFetchManyRowsPerCallAndFailuresGiveTheLabelledText
       TransferTest.TransferSaveChoosesModifiedTablesAndHonoursThePlanSaveSwitches)
filter=$(IFS=:; echo "${cases[*]}")
out=$(cd "$(dirname "$tests")" && wine "$tests" --gtest_filter="$filter" 2>&1)
rc=$?
fail=0
for c in "${cases[@]}"; do
  if ! grep -q "^\[  FAILED  \] $c " <<<"$out"; then
    echo "unmade-source-check: $c did not fail"; fail=1
  fi
done
grep -q 'QvCreateDb failed' <<<"$out" || { echo "unmade-source-check: the failure does not give the fixture's reason"; fail=1; }
[ $rc -ne 0 ] || { echo "unmade-source-check: the test program ended with exit code 0"; fail=1; }
if [ $fail -ne 0 ]; then
  printf '%s\n' "$out"
  exit 1
fi
echo "unmade-source-check: ${#cases[@]} tests failed with the fixture's reason (exit $rc)"

#!/usr/bin/env bash
# Data source of the engine's database tests (a ctest fixture).
#   plant-db-fixture.sh start <QvCreateDb.exe>
#       creates a SQLite database in naming mode 1 with the database utility's own creation
#       routine (QvCreateDb, run under Wine), so its tables are the ones the utility makes,
#       registers it as QvPlantLite1 in this area's odbc.ini and describes it beside that
#       file in store-db-sources.ini the way the store's load and save tests read it
#       ([TransferSQLite] Status=ok|missing, Reason, Dsn without the mode digit).
#   plant-db-fixture.sh stop
# Starting does not fail by itself: a database that cannot be made is described as missing
# with the reason, and the tests that need it fail with that reason.
set -uo pipefail
ini=${ODBCINI:?ODBCINI names the odbc.ini of the test area}
dir=$(dirname "$ini")
state="$dir/store-db-sources.ini"
db="$dir/plant-m1.sqlite"
mkdir -p "$dir"

case "${1:-}" in
  start)
    tool=${2:?QvCreateDb.exe}
    rm -f "$db"
    : > "$ini"
    : > "$state"
    # The creation routine reads its table definitions from .\Jpn beside the programs.
    if (cd "$(dirname "$tool")" && wine "$tool" -mode 1 "Driver=SQLite3;Database=$db") > "$dir/qvcreatedb.log" 2>&1; then
      printf '[QvPlantLite1]\nDriver=SQLite3\nDatabase=%s\n\n' "$db" >> "$ini"
      printf '[TransferSQLite]\nStatus=ok\nDsn=QvPlantLite\n\n' >> "$state"
    else
      printf '[TransferSQLite]\nStatus=missing\nReason=QvCreateDb failed: %s\n\n' \
        "$(tail -n 2 "$dir/qvcreatedb.log" | tr '\n' ' ')" >> "$state"
      echo "plant-db-fixture: SQLite database not made"
    fi
    printf '[TransferPostgreSQL]\nStatus=missing\nReason=the engine tests run on SQLite only\n\n' >> "$state"
    ;;
  stop)
    rm -f "$db"
    ;;
  *)
    echo "usage: $0 start <QvCreateDb.exe> | stop" >&2
    exit 2
    ;;
esac
exit 0

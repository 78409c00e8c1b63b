#!/usr/bin/env bash
# The shell's test data sources: the store's (service and transfer sources on SQLite and
# PostgreSQL) and the sample factory's database (scripts/sample-db) in the same area under a
# data source name of its own, "QvAppSample", so that the program's single-instance rule
# never meets the planning driver's tests on the product's own name; described as [Sample]
# beside the store's sources (Status=ok, or missing with the reason, which fails the tests on
# the sample).
#   app-db-fixture.sh start <QvCreateDb.exe> | stop
# Environment: ODBCINI (the area's odbc.ini), QV_BUILD.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
ini=${ODBCINI:?ODBCINI names the odbc.ini of the test area}
area=$(dirname "$ini")
state="$area/store-db-sources.ini"

case "${1:-}" in
  start)
    bash "$root/store/tests/db/store-db-fixture.sh" "$@" || exit 1
    log="$area/sample-db.log"
    mkdir -p "$area/sample"
    . "$root/afx/db/tests/ini-lib.sh"
    ini_drop_section "$ini" QvAppSample
    printf '[QvAppSample]\nDriver=SQLite3\nDatabase=%s\n\n' "$area/sample/QvAppSample.db" >> "$ini"
    if XDG_DATA_HOME="$area/sample" QV_SAMPLE_NOBUILD=1 bash "$root/scripts/sample-db" QvAppSample > "$log" 2>&1; then
      printf '[Sample]\nStatus=ok\nDsn=QvAppSample\n\n' >> "$state"
    else
      printf '[Sample]\nStatus=missing\nReason=sample-db failed: %s\n\n' "$(tail -n 2 "$log" | tr '\n' ' ')" >> "$state"
    fi
    exit 0 ;;
  stop)
    bash "$root/store/tests/db/store-db-fixture.sh" stop
    . "$root/afx/db/tests/ini-lib.sh"
    ini_drop_section "$ini" QvAppSample
    rm -rf "$area/sample"
    exit 0 ;;
  *)
    echo "usage: app-db-fixture.sh start <QvCreateDb.exe> | stop" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# Data sources of the database utility's tests (a ctest fixture).
#   lodestore-fixture.sh start   runs the database classes' fixture with this area's odbc.ini
#                                (a SQLite data source and a private PostgreSQL server), then
#                                adds S01QV7 on that server (no user in it: the tests give
#                                user and password when connecting) and S02QV7 on a SQLite file
#   lodestore-fixture.sh stop    stops the server and removes the data sources
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dbfixture="$here/../../../afx/db/tests/db-fixture.sh"
ini=${ODBCINI:?set ODBCINI to the odbc.ini of the test area}
dir=$(dirname "$ini")
state="$dir/qvtest-sources.ini"
. "$here/../../../afx/db/tests/ini-lib.sh"
mkdir -p "$dir"
[ -f "$ini" ] || : > "$ini"

drop_section() { ini_drop_section "$ini" "$1"; }

state_get() { ini_get "$state" "$@"; }  # state_get <section> <key>

case "${1:-}" in
  start)
    bash "$dbfixture" start
    drop_section S01QV7
    drop_section S02QV7
    if [ "$(state_get PostgreSQL Status)" = ok ]; then
      printf '[S01QV7]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%s\nDatabase=%s\nLowerCaseIdentifier=1\n\n' \
        "$(state_get PostgreSQL Port)" "$(state_get PostgreSQL Database)" >> "$ini"
    fi
    rm -f "$dir/S02QV7.sqlite"
    printf '[S02QV7]\nDriver=SQLite3\nDatabase=%s\n\n' "$dir/S02QV7.sqlite" >> "$ini"
    exit 0 ;;
  stop)
    bash "$dbfixture" stop
    drop_section S01QV7
    drop_section S02QV7
    rm -f "$dir/S02QV7.sqlite"
    exit 0 ;;
  *)
    echo "usage: $0 start|stop" >&2; exit 2 ;;
esac

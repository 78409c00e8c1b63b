#!/usr/bin/env bash
# The planning driver's tests' sample database (a ctest fixture).
#   plan-fixture.sh start   builds the sample factory's database with scripts/sample-db, the
#                           way the README's main job does, into this area: the data sources
#                           go to $ODBCINI, the SQLite files under <area>/data (XDG_DATA_HOME).
#   plan-fixture.sh stop    removes the area's data sources and files.
# Beside odbc.ini, plan-sources.ini tells the tests what is there:
#   [Sample] Status=ok|missing, Reason, Dsn (the tests fail with the reason when it is missing),
#            Dsn2 (another name of the same database, which only the test of a process's first
#            connection to a data source connects to)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
ini=${ODBCINI:?ODBCINI names the odbc.ini of the test area}
dir=$(dirname "$ini")
state="$dir/plan-sources.ini"
mkdir -p "$dir"
case "${1:-}" in
  start)
    [ -f "$ini" ] || : > "$ini"
    rm -rf "$dir/data"
    if out=$(XDG_DATA_HOME="$dir/data" QV_SAMPLE_NOBUILD=1 bash "$root/scripts/sample-db" TutorialV7 2>&1); then
      . "$root/afx/db/tests/ini-lib.sh"
      section=$(awk '{ sub(/\r$/, "") } $0=="[TutorialV7]"{f=1;next} /^\[/{f=0} f' "$ini")
      ini_drop_section "$ini" TutorialV7Late
      printf '[TutorialV7Late]\n%s\n\n' "$section" >> "$ini"
      printf '[Sample]\nStatus=ok\nDsn=TutorialV7\nDsn2=TutorialV7Late\n' > "$state"
    else
      printf '[Sample]\nStatus=missing\nReason=%s\n' "$(printf '%s' "$out" | tail -n 3 | tr '\n' ' ')" > "$state"
    fi
    printf '%s\n' "$out"
    exit 0 ;;
  stop)
    rm -rf "$dir/data" "$state" "$ini"
    exit 0 ;;
  *)
    echo "usage: $0 start|stop" >&2; exit 2 ;;
esac

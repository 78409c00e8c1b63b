#!/usr/bin/env bash
# The shell's test data sources: the store's (service and transfer sources on SQLite and
# PostgreSQL) and the sample factory's database (scripts/sample-db) in the same area under a
# data source name of its own, "QvAppSample", so that the program's single-instance rule
# never meets the planning driver's tests on the product's own name; described as [Sample]
# beside the store's sources (Status=ok, or missing with the reason, which fails the tests on
# the sample). On the private PostgreSQL server the sample is set up the way an administrator
# does it (scripts/pg-setup against that server, database qvsample, logon PLANNER with the
# password "qvsamplepw"), under two data-source names, "QvAppSamplePg" and "QvAppSamplePg2",
# as two planners' machines see one database; described as [SamplePostgreSQL] (Dsn, Dsn2).
#   app-db-fixture.sh start <QvCreateDb.exe> | stop
# Environment: ODBCINI (the area's odbc.ini), QV_BUILD.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
ini=${ODBCINI:?ODBCINI names the odbc.ini of the test area}
area=$(dirname "$ini")
state="$area/store-db-sources.ini"

start_sample_postgres() {
  local pgstate="$area/qvtest-sources.ini" port pw section log="$area/sample-pg.log"
  . "$root/afx/db/tests/ini-lib.sh"
  if [ "$(ini_get "$pgstate" PostgreSQL Status)" != ok ]; then
    printf '[SamplePostgreSQL]\nStatus=missing\nReason=%s\n\n' "$(ini_get "$pgstate" PostgreSQL Reason)" >> "$state"
    return
  fi
  port=$(ini_get "$pgstate" PostgreSQL Port)
  pw=$(ini_get "$pgstate" PostgreSQL Password)
  mkdir -p "$area/sample-pg"
  if ! XDG_DATA_HOME="$area/sample-pg" QV_PG_NOBUILD=1 QV_PG_HOST=127.0.0.1 QV_PG_PORT="$port" \
       QV_PG_ADMIN=qvtest QV_PG_ADMIN_PASSWORD="$pw" QV_PG_DATABASE=qvsample QV_PG_PLANNER_PASSWORD=qvsamplepw \
       bash "$root/scripts/pg-setup" QvAppSamplePg > "$log" 2>&1; then
    printf '[SamplePostgreSQL]\nStatus=missing\nReason=pg-setup failed: %s\n\n' "$(tail -n 2 "$log" | tr '\n' ' ')" >> "$state"
    return
  fi
  # The second planner's machine: another name for the same database.
  section=$(awk '$0=="[QvAppSamplePg]"{f=1;next} /^\[/{f=0} f' "$ini")
  ini_drop_section "$ini" QvAppSamplePg2
  printf '[QvAppSamplePg2]\n%s\n\n' "$section" >> "$ini"
  printf '[SamplePostgreSQL]\nStatus=ok\nDsn=QvAppSamplePg\nDsn2=QvAppSamplePg2\n\n' >> "$state"
}

# The store's SQLite files as the fixture made them, each beside itself (<file>.pristine), named
# in [SharedFiles] (File1..FileN): the shell's tests write parameter rows, plans and requests
# into these sources, so every test that starts the program on them first puts them back
# (RestoreSharedFiles), and no test sees what an earlier one wrote.
keep_shared_files() {
  local f n=0 body=
  for f in "$area/qvsvc-lite.sqlite" "$area"/qvxfer-lite-m?.sqlite; do
    [ -f "$f" ] || continue
    cp "$f" "$f.pristine" || { echo "app-db-fixture: cannot keep $f" >&2; continue; }
    n=$((n + 1))
    body+="File$n=$f"$'\n'
  done
  printf '[SharedFiles]\nCount=%d\n%s\n' "$n" "$body" >> "$state"
}

case "${1:-}" in
  start)
    bash "$root/store/tests/db/store-db-fixture.sh" "$@" || exit 1
    keep_shared_files
    log="$area/sample-db.log"
    mkdir -p "$area/sample"
    . "$root/afx/db/tests/ini-lib.sh"
    ini_drop_section "$ini" QvAppSample
    printf '[QvAppSample]\nDriver=SQLite3\nDatabase=%s\n\n' "$area/sample/QvAppSample.db" >> "$ini"
    if XDG_DATA_HOME="$area/sample" QV_SAMPLE_NOBUILD=1 bash "$root/scripts/sample-db" QvAppSample > "$log" 2>&1 &&
       cp "$area/sample/QvAppSample.db" "$area/sample/QvAppSample.db.pristine"; then
      # The sample as made: every test on the sample starts from a copy of it (StartSample), so
      # that what one test plans, edits or saves never reaches the next.
      printf '[Sample]\nStatus=ok\nDsn=QvAppSample\nDatabase=%s\n\n' "$area/sample/QvAppSample.db" >> "$state"
    else
      printf '[Sample]\nStatus=missing\nReason=sample-db failed: %s\n\n' "$(tail -n 2 "$log" | tr '\n' ' ')" >> "$state"
    fi
    start_sample_postgres
    exit 0 ;;
  stop)
    bash "$root/store/tests/db/store-db-fixture.sh" stop
    . "$root/afx/db/tests/ini-lib.sh"
    ini_drop_section "$ini" QvAppSample
    ini_drop_section "$ini" QvAppSamplePg
    ini_drop_section "$ini" QvAppSamplePg2
    rm -rf "$area/sample" "$area/sample-pg"
    rm -f "$area"/*.sqlite.pristine
    exit 0 ;;
  *)
    echo "usage: app-db-fixture.sh start <QvCreateDb.exe> | stop" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# Data sources of the store's database tests (a ctest fixture).
#   store-db-fixture.sh start <QvCreateDb.exe>
#       runs the database classes' fixture with this area's odbc.ini (a private PostgreSQL
#       server on loopback), then creates the test databases with the database utility's
#       own creation routine (QvCreateDb, run under Wine), so the tables are the ones the
#       utility makes:
#         QvSvcLite  SQLite file, naming mode 1, no owner
#         QvSvcPg    PostgreSQL database qvsvc with two owners (schemas) and two naming
#                    modes each: qvown_a modes 0 and 1, qvown_b modes 1 and 2; the users
#                    qvown_a, qvown_b, qvsvc_ro (may read qvown_a, write nothing) and
#                    o'brien (may read and write qvown_b). The data source carries no
#                    LowerCaseIdentifier option, so the catalog search must fold case itself.
#       and, for the load and save tests, which write whole tables, sources of their own:
#         QvXferLite0, QvXferLite1, QvXferLite2   SQLite files in naming modes 0, 1, 2
#         QvXferPg   PostgreSQL database qvxfer with the owners qvxfer_m0, qvxfer_m1 and
#                    qvxfer_m2 (password "<owner>-pw"), each holding one naming mode
#   store-db-fixture.sh stop
# Beside odbc.ini, store-db-sources.ini tells the tests what is there:
#   [SQLite] Status=ok|missing, Reason, Dsn   [PostgreSQL] Status=ok|missing, Reason, Dsn, Port
#   [TransferSQLite] Status, Reason, Dsn (the mode is appended)   [TransferPostgreSQL] Status, Reason, Dsn
# Starting does not fail by itself; a source that cannot be made is described as missing with
# the reason, and the tests that need it fail with that reason (skipped only for the
# PostgreSQL sources with QV_TEST_POSTGRES=off: tests/support/db/QvTestDbRequire.h).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dbfixture="$here/../../../afx/db/tests/db-fixture.sh"
ini=${ODBCINI:?ODBCINI names the odbc.ini of the test area}
dir=$(dirname "$ini")
pgstate="$dir/qvtest-sources.ini"
state="$dir/store-db-sources.ini"
. "$here/../../../afx/db/tests/ini-lib.sh"
mkdir -p "$dir"
[ -f "$ini" ] || : > "$ini"

drop_section() { ini_drop_section "$ini" "$1"; }

state_get() { ini_get "$pgstate" "$@"; }  # state_get <section> <key>

missing() {  # missing <section> <reason>
  printf '[%s]\nStatus=missing\nReason=%s\n\n' "$1" "$2" >> "$state"
  echo "store-db-fixture: $1 not available: $2"
}

createdb_tool() {  # createdb_tool <args...>: the utility's creation routine, under Wine
  wine "$tool" "$@" > "$dir/qvcreatedb.log" 2>&1
}

start_sqlite() {
  local db="$dir/qvsvc-lite.sqlite"
  rm -f "$db"
  drop_section QvSvcLite
  if ! createdb_tool -mode 1 "Driver=SQLite3;Database=$db"; then
    missing SQLite "QvCreateDb failed: $(tail -n 2 "$dir/qvcreatedb.log" | tr '\n' ' ')"; return
  fi
  printf '[QvSvcLite]\nDriver=SQLite3\nDatabase=%s\n\n' "$db" >> "$ini"
  printf '[SQLite]\nStatus=ok\nDsn=QvSvcLite\n\n' >> "$state"
}

start_postgres() {
  [ "$(state_get PostgreSQL Status)" = ok ] || { missing PostgreSQL "$(state_get PostgreSQL Reason)"; return; }
  local port pw sql
  port=$(state_get PostgreSQL Port)
  pw=$(state_get PostgreSQL Password)
  psqlq() { PGPASSWORD="$pw" psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U qvtest "$@" >> "$dir/psql.log" 2>&1; }
  : > "$dir/psql.log"
  psqlq -d qvtest -c "DROP DATABASE IF EXISTS qvsvc" -c "CREATE DATABASE qvsvc" || {
    missing PostgreSQL "cannot create the test database: $(tail -n 1 "$dir/psql.log")"; return; }
  sql="DO \$\$ BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qvown_a') THEN CREATE ROLE qvown_a LOGIN PASSWORD 'qvown-a-pw'; END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qvown_b') THEN CREATE ROLE qvown_b LOGIN PASSWORD 'qvown-b-pw'; END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qvsvc_ro') THEN CREATE ROLE qvsvc_ro LOGIN PASSWORD 'qvsvc-ro-pw'; END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'o''brien') THEN CREATE ROLE \"o'brien\" LOGIN PASSWORD 'quote-pw'; END IF;
  END \$\$;"
  psqlq -d qvsvc -c "$sql" -c "CREATE SCHEMA qvown_a AUTHORIZATION qvown_a" \
    -c "CREATE SCHEMA qvown_b AUTHORIZATION qvown_b" || {
    missing PostgreSQL "cannot create the owners: $(tail -n 1 "$dir/psql.log")"; return; }
  drop_section QvSvcPg
  printf '[QvSvcPg]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%s\nDatabase=qvsvc\n\n' "$port" >> "$ini"
  local run
  for run in "qvown_a qvown-a-pw 0" "qvown_a qvown-a-pw 1" "qvown_b qvown-b-pw 1" "qvown_b qvown-b-pw 2"; do
    set -- $run
    if ! createdb_tool -dialect PRO -mode "$3" "DSN=QvSvcPg;UID=$1;PWD=$2"; then
      missing PostgreSQL "QvCreateDb failed for $1 mode $3: $(tail -n 2 "$dir/qvcreatedb.log" | tr '\n' ' ')"; return
    fi
  done
  psqlq -d qvsvc -c "GRANT USAGE ON SCHEMA qvown_a TO qvsvc_ro" \
    -c "GRANT SELECT ON ALL TABLES IN SCHEMA qvown_a TO qvsvc_ro" \
    -c "GRANT USAGE ON SCHEMA qvown_b TO \"o'brien\"" \
    -c "GRANT SELECT, INSERT, DELETE ON ALL TABLES IN SCHEMA qvown_b TO \"o'brien\"" || {
    missing PostgreSQL "cannot grant the test users: $(tail -n 1 "$dir/psql.log")"; return; }
  printf '[PostgreSQL]\nStatus=ok\nDsn=QvSvcPg\nPort=%s\n\n' "$port" >> "$state"
}

start_transfer_sqlite() {
  local m db
  for m in 0 1 2; do
    db="$dir/qvxfer-lite-m$m.sqlite"
    rm -f "$db"
    drop_section "QvXferLite$m"
    if ! createdb_tool -mode "$m" "Driver=SQLite3;Database=$db"; then
      missing TransferSQLite "QvCreateDb failed for mode $m: $(tail -n 2 "$dir/qvcreatedb.log" | tr '\n' ' ')"; return
    fi
    printf '[QvXferLite%s]\nDriver=SQLite3\nDatabase=%s\n\n' "$m" "$db" >> "$ini"
  done
  printf '[TransferSQLite]\nStatus=ok\nDsn=QvXferLite\n\n' >> "$state"
}

start_transfer_postgres() {
  [ "$(state_get PostgreSQL Status)" = ok ] || { missing TransferPostgreSQL "$(state_get PostgreSQL Reason)"; return; }
  local port pw m role
  port=$(state_get PostgreSQL Port)
  pw=$(state_get PostgreSQL Password)
  psqlx() { PGPASSWORD="$pw" psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U qvtest "$@" >> "$dir/psql.log" 2>&1; }
  psqlx -d qvtest -c "DROP DATABASE IF EXISTS qvxfer" -c "CREATE DATABASE qvxfer" || {
    missing TransferPostgreSQL "cannot create the test database: $(tail -n 1 "$dir/psql.log")"; return; }
  drop_section QvXferPg
  printf '[QvXferPg]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%s\nDatabase=qvxfer\n\n' "$port" >> "$ini"
  for m in 0 1 2; do
    role="qvxfer_m$m"
    psqlx -d qvxfer -c "DO \$\$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '$role') THEN
        CREATE ROLE $role LOGIN PASSWORD '$role-pw'; END IF; END \$\$;" \
      -c "CREATE SCHEMA $role AUTHORIZATION $role" || {
      missing TransferPostgreSQL "cannot create the owner $role: $(tail -n 1 "$dir/psql.log")"; return; }
    if ! createdb_tool -dialect PRO -mode "$m" "DSN=QvXferPg;UID=$role;PWD=$role-pw"; then
      missing TransferPostgreSQL "QvCreateDb failed for mode $m: $(tail -n 2 "$dir/qvcreatedb.log" | tr '\n' ' ')"; return
    fi
  done
  printf '[TransferPostgreSQL]\nStatus=ok\nDsn=QvXferPg\n\n' >> "$state"
}

case "${1:-}" in
  start)
    tool=${2:?the path of QvCreateDb.exe}
    : > "$state"
    bash "$dbfixture" start
    start_sqlite
    start_postgres
    start_transfer_sqlite
    start_transfer_postgres
    exit 0 ;;
  stop)
    bash "$dbfixture" stop
    drop_section QvSvcLite
    drop_section QvSvcPg
    drop_section QvXferLite0
    drop_section QvXferLite1
    drop_section QvXferLite2
    drop_section QvXferPg
    rm -f "$dir/qvsvc-lite.sqlite" "$dir"/qvxfer-lite-m?.sqlite "$state"
    exit 0 ;;
  *)
    echo "usage: $0 start <QvCreateDb.exe>|stop" >&2; exit 2 ;;
esac

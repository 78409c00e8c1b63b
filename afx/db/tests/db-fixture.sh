#!/usr/bin/env bash
# Test data sources of the database-class tests (a ctest fixture; also usable by hand).
#   db-fixture.sh start   writes the SQLite data source and starts a private PostgreSQL
#                         server on loopback with a data source for it
#   db-fixture.sh stop    stops the server and removes both data sources
# The data sources go into the driver manager's user file named by ODBCINI (wine-env points
# it into the build tree). Beside it, qvtest-sources.ini tells the tests what is available:
#   [PostgreSQL] Status=ok|missing, Reason=<why not>, Dsn, Port, Database, User, Password
#   [SQLite]     Status=ok, Dsn, Database
# Starting does not fail by itself: a server that cannot start is described as
# Status=missing with the reason, and the tests that need it fail with that reason
# (tests/support/db/QvTestDbRequire.h). QV_TEST_POSTGRES=off (in the environment of ctest,
# which hands it to this script and to the tests) leaves the server out: the tests that need
# it then report themselves skipped.
set -uo pipefail

ini=${ODBCINI:-$HOME/.odbc.ini}
dir=$(dirname "$ini")
state="$dir/qvtest-sources.ini"
pgdsn=QvTestPg
litedsn=QvTestSQLite
. "$(dirname "${BASH_SOURCE[0]}")/ini-lib.sh"
mkdir -p "$dir"
[ -f "$ini" ] || : > "$ini"

drop_section() { ini_drop_section "$@"; }

state_get() { ini_get "$state" "$@"; }  # state_get <section> <key>

stop_server() {
  local root run pgbin
  root=$(state_get PostgreSQL Root)
  pgbin=$(state_get PostgreSQL Bin)
  run=$(state_get PostgreSQL RunAs)
  if [ -n "$root" ] && [ -d "$root/data" ] && [ -x "$pgbin/pg_ctl" ]; then
    if [ -n "$run" ]; then
      runuser -u "$run" -- "$pgbin/pg_ctl" -D "$root/data" -m fast -w -t 30 stop >/dev/null 2>&1
    else
      "$pgbin/pg_ctl" -D "$root/data" -m fast -w -t 30 stop >/dev/null 2>&1
    fi
  fi
  case "$root" in /tmp/qv-pg.*) rm -rf "$root" ;; esac
}

find_pgbin() {
  local d
  if [ -n "${QV_PGBIN:-}" ] && [ -x "$QV_PGBIN/initdb" ]; then echo "$QV_PGBIN"; return; fi
  for d in /usr/lib/postgresql/15/bin $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -rV); do
    [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && { echo "$d"; return; }
  done
}

port_free() {  # nothing accepts connections on 127.0.0.1:$1
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

write_missing() {
  printf '[PostgreSQL]\nStatus=missing\nReason=%s\n' "$1" >> "$state"
  echo "db-fixture: PostgreSQL not available: $1"
}

start_sqlite() {
  local db="$dir/qvtest-sqlite.db"
  rm -f "$db"
  drop_section "$ini" "$litedsn"
  printf '[%s]\nDriver=SQLite3\nDatabase=%s\n\n' "$litedsn" "$db" >> "$ini"
  printf '[SQLite]\nStatus=ok\nDsn=%s\nDatabase=%s\n\n' "$litedsn" "$db" >> "$state"
}

start_postgres() {
  local pgbin root run="" pw port try log
  if [ "${QV_TEST_POSTGRES:-on}" = off ]; then
    write_missing "switched off for this run (QV_TEST_POSTGRES=off)"; return
  fi
  pgbin=$(find_pgbin)
  [ -n "$pgbin" ] || { write_missing "PostgreSQL server programs (initdb, pg_ctl) are not installed"; return; }
  if ! odbcinst -q -d -n "PostgreSQL Unicode" >/dev/null 2>&1; then
    write_missing "the ODBC driver 'PostgreSQL Unicode' is not registered with the driver manager"; return
  fi
  root=$(mktemp -d /tmp/qv-pg.XXXXXX) || { write_missing "cannot create a temporary folder"; return; }
  chmod 755 "$root"
  if [ "$(id -u)" = 0 ]; then
    # initdb refuses to run as root: the server runs as the postgres account.
    if id postgres >/dev/null 2>&1; then run=postgres; else
      write_missing "running as root and there is no 'postgres' account to run the server"; rm -rf "$root"; return
    fi
    chown "$run" "$root"
  fi
  pgrun() { if [ -n "$run" ]; then runuser -u "$run" -- "$@"; else "$@"; fi; }
  pw=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
  printf '%s\n' "$pw" > "$root/pw"; [ -n "$run" ] && chown "$run" "$root/pw"
  log="$root/server.log"
  if ! pgrun "$pgbin/initdb" -D "$root/data" -U qvtest --pwfile="$root/pw" -E UTF8 --no-locale \
       -A scram-sha-256 --auth-local=trust > "$root/initdb.log" 2>&1; then
    write_missing "initdb failed: $(tail -n 1 "$root/initdb.log")"; rm -rf "$root"; return
  fi
  rm -f "$root/pw"
  port=""
  for try in 1 2 3 4 5 6 7 8; do
    local p=$(( 20000 + (RANDOM * 32768 + RANDOM) % 40000 ))
    port_free "$p" || continue
    if pgrun "$pgbin/pg_ctl" -D "$root/data" -l "$log" -w -t 60 \
         -o "-p $p -k $root -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" \
         start >/dev/null 2>&1; then
      port=$p; break
    fi
  done
  if [ -z "$port" ]; then
    write_missing "the server did not start: $(tail -n 1 "$log" 2>/dev/null)"; rm -rf "$root"; return
  fi
  if ! pgrun "$pgbin/createdb" -h "$root" -p "$port" -U qvtest qvtest >/dev/null 2>&1; then
    pgrun "$pgbin/pg_ctl" -D "$root/data" -m fast -w stop >/dev/null 2>&1
    write_missing "createdb failed on the test server"; rm -rf "$root"; return
  fi
  drop_section "$ini" "$pgdsn"
  printf '[%s]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%s\nDatabase=qvtest\nUsername=qvtest\nPassword=%s\n\n' \
    "$pgdsn" "$port" "$pw" >> "$ini"
  printf '[PostgreSQL]\nStatus=ok\nDsn=%s\nPort=%s\nDatabase=qvtest\nUser=qvtest\nPassword=%s\nRoot=%s\nBin=%s\nRunAs=%s\n\n' \
    "$pgdsn" "$port" "$pw" "$root" "$pgbin" "$run" >> "$state"
  echo "db-fixture: PostgreSQL on 127.0.0.1:$port ($root)"
}

case "${1:-}" in
  start)
    stop_server
    : > "$state"
    start_sqlite
    start_postgres
    exit 0 ;;
  stop)
    stop_server
    drop_section "$ini" "$pgdsn"
    drop_section "$ini" "$litedsn"
    rm -f "$state" "$dir/qvtest-sqlite.db"
    exit 0 ;;
  *)
    echo "usage: $0 start|stop" >&2; exit 2 ;;
esac

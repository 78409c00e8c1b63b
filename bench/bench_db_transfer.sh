#!/usr/bin/env bash
# Database load and save benchmark (bench_db_transfer.exe) on its own data sources:
#   bench/bench_db_transfer.sh [rows ...]        default: 10000 100000
#   ROWMODE_MAX=<rows> caps the row-by-row transfers (default 100000).
# Makes an SQLite database and, where the database classes' fixture can start one, a private
# PostgreSQL server (both in naming mode 1, by the database utility's creation routine),
# runs the benchmark on each, then times the sqlite3 tool importing the same rows from a
# CSV file as the ceiling. Prints figures only; nothing is checked against a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export QV_BUILD=${QV_BUILD:-$root/build}
bin=$QV_BUILD/bin
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000)
rowmax=${ROWMODE_MAX:-100000}
work=$(mktemp -d /tmp/qvbench-xfer.XXXXXX)
export ODBCINI=$work/odbc.ini
: > "$ODBCINI"
. "$root/scripts/wine-env"
"$root/scripts/wine-prefix" >/dev/null 2>&1 || true
# One exit handler for the whole run: the server fixture, the work folder, and the display
# and wineserver that scripts/wine-env started (its own handler is replaced by this one).
cleanup() {
  bash "$root/afx/db/tests/db-fixture.sh" stop >/dev/null 2>&1 || true
  rm -rf "$work"
  qv_wine_env_stop
}
trap cleanup EXIT
# The benchmark's data sets go under the work folder too.
export QV_BENCH_TEMP="Z:$(printf '%s' "$work" | tr / '\\')"

lite=$work/bench.sqlite
wine "$bin/QvCreateDb.exe" -mode 1 "Driver=SQLite3;Database=$lite" > "$work/create.log" 2>&1
printf '[QvBenchLite]\nDriver=SQLite3\nDatabase=%s\n\n' "$lite" >> "$ODBCINI"
wine "$bin/bench_db_transfer.exe" SQLite QvBenchLite "" "" "" "${sizes[@]}" -rowmode-max "$rowmax"

bash "$root/afx/db/tests/db-fixture.sh" start > "$work/pg.log" 2>&1 || true
get() { awk -v s="[$1]" -v k="$2" -F= '/^[ \t]*\[/ { in_s = ($0 == s); next } in_s && $1 == k { sub(/^[^=]*=/, ""); print; exit }' "$work/qvtest-sources.ini" 2>/dev/null; }
if [ "$(get PostgreSQL Status)" = ok ]; then
  port=$(get PostgreSQL Port)
  pw=$(get PostgreSQL Password)
  export PGPASSWORD=$pw
  psql -X -q -h 127.0.0.1 -p "$port" -U qvtest -d qvtest -c "DROP DATABASE IF EXISTS qvbench" -c "CREATE DATABASE qvbench" \
    -c "DO \$\$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qvbench') THEN CREATE ROLE qvbench LOGIN PASSWORD 'qvbench-pw'; END IF; END \$\$;" > /dev/null 2>&1
  psql -X -q -h 127.0.0.1 -p "$port" -U qvtest -d qvbench -c "CREATE SCHEMA qvbench AUTHORIZATION qvbench" > /dev/null
  printf '[QvBenchPg]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%s\nDatabase=qvbench\n\n' "$port" >> "$ODBCINI"
  wine "$bin/QvCreateDb.exe" -dialect PRO -mode 1 "DSN=QvBenchPg;UID=qvbench;PWD=qvbench-pw" >> "$work/create.log" 2>&1
  wine "$bin/bench_db_transfer.exe" PostgreSQL QvBenchPg qvbench qvbench-pw qvbench "${sizes[@]}" -rowmode-max "$rowmax"
else
  echo "PostgreSQL      not available: $(get PostgreSQL Reason)"
fi

# Ceiling: the sqlite3 tool importing the same rows from CSV into the same table.
for n in "${sizes[@]}"; do
  awk -v n="$n" 'BEGIN { t = "WLMN"; st = "SEUR";
    for (i = 0; i < n; i++) {
      job = (i % 4) ? sprintf("LOT%06d:001:P%02d:1:%04d", int(i / 40), i % 20, i % 7) : "";
      printf "%d,%s,%s,RES%04d,%s,2023/11/15 %02d:%02d:00,%g,%g,%d,\n", i, substr(t, i % 4 + 1, 1), substr(st, i % 4 + 1, 1),
        i % 500, job, int(i / 60) % 24, i % 60, (i % 9) * 0.25, 480 - (i % 480), i % 3 } }' > "$work/plans.csv"
  sqlite3 "$lite" "DELETE FROM QV_RESOURCEPLAN"
  t0=$(date +%s.%N)
  cpu=$( { TIMEFORMAT='%U %S'; time sqlite3 "$lite" -cmd ".mode csv" ".import $work/plans.csv QV_RESOURCEPLAN"; } 2>&1 )
  t1=$(date +%s.%N)
  awk -v n="$n" -v a="$t0" -v b="$t1" -v c="$cpu" 'BEGIN { s = b - a; split(c, u, " ");
    printf "%-12s %-18s %9d rows  %8.3f s  %10.0f rows/s  cpu %7.3f s\n", "sqlite3", "CSV import", n, s, n / s, u[1] + u[2] }'
done

#!/usr/bin/env bash
# The README's main job started twice keeps what the first start saved: scripts/run makes the
# sample's database only when it is not there, and --fresh makes it anew. Each start runs in
# an area of its own (its odbc.ini and its data folder), so the planner's own database is never
# touched; the programs are used as they are built (QV_RUN_NOBUILD=1).
#   tests/run/run-keeps-saved-test.sh
# Environment: QV_BUILD (the build tree).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${QV_BUILD:-$root/build}
area=$(mktemp -d "$build/run-keeps.XXXXXX")
# A prefix of its own: the build tree's may have a server already running on another display
# (the test run's own), and a program started from here on a new display must not meet it.
cp -a "$build/wineprefix" "$area/prefix"
trap 'WINEPREFIX="$area/prefix" wineserver -k >/dev/null 2>&1; rm -rf "$area"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The job's own unattended run on a private display of its own.
run() {
  env -u DISPLAY -u QV_XVFB_PID -u QV_WINESERVER_STARTED -u QV_KEEP_DISPLAY \
    QV_BUILD="$build" WINEPREFIX="$area/prefix" ODBCINI="$area/odbc.ini" XDG_DATA_HOME="$area/data" QV_RUN_NOBUILD=1 \
    bash "$root/scripts/run" --shot "$area/shot.png" "$@" > "$area/run.log" 2>&1
}
db() { sed -n 's/\r$//; /^\[TutorialV7\]/,/^\[/s/^Database *= *//p' "$area/odbc.ini" | head -n1; }
# The planner's entry: a customer that is not in the sample.
customers() { sqlite3 "$(db)" "SELECT COUNT(*) FROM $1 WHERE $2 = 'KEEPME';"; }

run || { cat "$area/run.log"; fail "the first start failed"; }
file=$(db)
[ -s "$file" ] || fail "the first start made no database ($file)"
# The customer table and its code column as the sample's database names them.
table=$(sqlite3 "$file" ".tables" | tr ' ' '\n' | grep -ix 'customer\|qv_customer\|.*顧客.*' | head -n1)
[ -n "$table" ] || fail "no customer table among: $(sqlite3 "$file" .tables)"
column=$(sqlite3 "$file" "PRAGMA table_info($table);" | cut -d'|' -f2 | head -n1)
sqlite3 "$file" "INSERT INTO $table ($column) VALUES ('KEEPME');" || fail "cannot add the customer"
grep -q "planned and saved" "$area/run.log" || { cat "$area/run.log"; fail "the first start did not plan and save"; }

# A Windows tool that rewrote the data sources' file ends its lines in CR LF.
sed -i 's/$/\r/' "$area/odbc.ini"
run || { cat "$area/run.log"; fail "the second start failed"; }
grep -q "keeps its database" "$area/run.log" || { cat "$area/run.log"; fail "the second start did not say it keeps the database"; }
[ "$(customers "$table" "$column")" = 1 ] || fail "the second start lost what was saved"

run --fresh || { cat "$area/run.log"; fail "the start with --fresh failed"; }
[ "$(customers "$table" "$column")" = 0 ] || fail "--fresh kept the old database"
echo "ok: a second start (on CR LF lines) kept the saved entry; --fresh made the sample anew"

#!/usr/bin/env bash
# A hostile user's probe of the planning driver's import and planning paths: malformed and
# hostile text files, hostile database rows, bad folders and logons. After every run the
# database must be unchanged or hold exactly the intended change (per-table row counts and
# checksums of the SQLite file), and no run may end in a crash.
#   plan-probe.sh start         the sample factory's database (scripts/sample-db) in this area,
#                               kept as the pristine copy every case starts from
#   plan-probe.sh stop          removes the area
#   plan-probe.sh <case>        one case (see the case list at the end)
# Environment: ODBCINI (the area's odbc.ini), QV_BUILD.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
ini=${ODBCINI:?ODBCINI names the odbc.ini of the probe area}
area=$(dirname "$ini")
bin=${QV_BUILD:?}/bin
dsn=TutorialV7  # the product registers its own data sources only
pristine=$area/pristine.db
work=$area/work
failures=0

say() { printf 'probe: %s\n' "$*"; }
fail() { say "FAIL: $*"; failures=$((failures + 1)); }

dbfile() { awk -v s="[$dsn]" '$0==s{f=1;next} /^\[/{f=0} f' "$ini" | sed -n 's/^Database *= *//p' | head -n1; }
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }

# One line per table: name, row count, checksum of its rows in any order.
snapshot() {
  local db=$1 dir t f
  dir=$(mktemp -d)
  sqlite3 "$db" .dump | grep '^INSERT INTO ' | sort | awk -v d="$dir" '{ n = $3; gsub(/"/, "", n); print > (d "/" n) }'
  sqlite3 "$db" "select name from sqlite_master where type='table' order by name" | while IFS= read -r t; do
    f="$dir/$t"
    if [ -f "$f" ]; then printf '%s %s %s\n' "$t" "$(wc -l < "$f")" "$(md5sum < "$f" | cut -c1-32)"
    else printf '%s 0 -\n' "$t"; fi
  done
  rm -rf "$dir"
}

# The tables whose lines differ between two snapshots.
changed() { diff <(printf '%s\n' "$1") <(printf '%s\n' "$2") | sed -n 's/^[<>] \([^ ]*\) .*/\1/p' | sort -u | tr '\n' ' '; }

reset_db() {
  local db; db=$(dbfile)
  cp "$pristine" "$db"
  rm -rf "$work"; mkdir -p "$work"
}

# Runs the driver; sets rc and out. A code that is not one of the driver's is a crash.
run_plan() {
  out=$("$root/scripts/wine-run" "$bin/QvPlan.exe" "$@" 2>&1)
  rc=$?
  # QvPlan never answers 1 itself: a 1 with nothing printed is Wine failing to start it (seen
  # under load at the start of a full run), and the program has done nothing yet.
  if [ "$rc" = 1 ] && [ -z "$out" ]; then
    echo "probe: QvPlan did not start (exit code 1, no output); starting it once more" >&2
    out=$("$root/scripts/wine-run" "$bin/QvPlan.exe" "$@" 2>&1)
    rc=$?
  fi
  case $rc in
    0|80|81|82|83|84) ;;
    *) fail "QvPlan $* crashed (exit code $rc): $(printf '%s' "$out" | tail -n 3)" ;;
  esac
}

# expect_refused <what> <expected text> -- <QvPlan arguments>: refused with the text, no table changed.
expect_refused() {
  local what=$1 text=$2; shift 3
  local db before after; db=$(dbfile)
  before=$(snapshot "$db")
  run_plan "$@"
  after=$(snapshot "$db")
  [ "$rc" = 81 ] || fail "$what: exit code $rc, not 81 (refused): $out"
  grep -qF -- "$text" <<<"$out" || fail "$what: no [$text] in: $out"
  local c; c=$(changed "$before" "$after")
  [ -z "$c" ] || fail "$what: tables changed although refused: $c"
}

# expect_only <what> <allowed tables regex> -- <QvPlan arguments>: success, only those tables changed.
expect_only() {
  local what=$1 allowed=$2; shift 3
  local db before after c t; db=$(dbfile)
  before=$(snapshot "$db")
  run_plan "$@"
  after=$(snapshot "$db")
  [ "$rc" = 0 ] || [ "$rc" = 84 ] || fail "$what: exit code $rc: $out"
  c=$(changed "$before" "$after")
  for t in $c; do
    printf '%s' "$t" | grep -qE "^($allowed)\$" || fail "$what: table $t changed"
  done
}

csv_case() {  # csv_case <name> <file> <expected text> <content printf format>
  local name=$1 file=$2 text=$3 content=$4
  reset_db
  mkdir -p "$work/$name"
  printf "$content" > "$work/$name/$file"
  expect_refused "import $name" "$text" -- -import "$(winpath "$work/$name")" -user planner "$dsn"
}

order_header='LOTCODE,ITEMCODE,QTY,ORDERDATETIME,SST,EST,LOTTYPE,LOTPRIORITY,CUSTOMERCODE,ENABLEDLOT,NOBATCH,COMMENTS\n'
order_row='SO-0101,P-100,10,2027/01/05 08:00:00,2027/01/05 08:00:00,2027/01/20 17:00:00,F,1,C-01,Y,,\n'

# Tables a save may renew besides the ones named: the update-status rows.
status='QV_更新状態|QV_UPDATESTATUS|QV_E_UPDATESTATUS'
orders='QV_受注|QV_ORDER|QV_E_ORDER'

case "${1:-}" in
  start)
    rm -rf "$area"; mkdir -p "$area"; : > "$ini"
    XDG_DATA_HOME="$area/data" QV_SAMPLE_NOBUILD=1 bash "$root/scripts/sample-db" "$dsn" || exit 1
    cp "$(dbfile)" "$pristine"
    exit 0 ;;
  stop)
    rm -rf "$area"; exit 0 ;;
  import-folders)
    reset_db
    mkdir -p "$work/empty" "$work/other"; echo "not a table" > "$work/other/README.txt"
    expect_refused "missing folder" "is not there" -- -import "$(winpath "$work/no-such")" -user planner "$dsn"
    expect_refused "empty folder" "holds no table file" -- -import "$(winpath "$work/empty")" -user planner "$dsn"
    expect_refused "folder without tables" "holds no table file" -- -import "$(winpath "$work/other")" -user planner "$dsn"
    mkdir -p "$work/one"; cp "$root/data/sample/ORDER.csv" "$work/one/"
    expect_only "orders alone" "$orders|$status" -- -import "$(winpath "$work/one")" -user planner "$dsn" ;;
  import-hostile-files)
    csv_case nul ORDER.csv "ORDER.csv:2:3: a NUL character" "$order_header"'SO\0000-9,P-100,1,,,,F,1,C-01,Y,,\n'"$order_row"
    csv_case quote ORDER.csv "a quoted field is not closed" "$order_header"'"SO-1,P-100\n'
    csv_case fields ORDER.csv "fields where the header names" "$order_header"'SO-1,P-100\n'
    csv_case number ORDER.csv "is not a number" "$order_header"'SO-1,P-100,1e999,,,,F,1,C-01,Y,,\n'
    csv_case int ORDER.csv "is not a whole number" "$order_header"'SO-1,P-100,1,,,,F,1099511627776,C-01,Y,,\n'
    csv_case date ORDER.csv "is not a time" "$order_header"'SO-1,P-100,1,2027/02/30 00:00:00,,,F,1,C-01,Y,,\n'
    csv_case long ORDER.csv "longer than" "$order_header"'SO-12345678901234567890123456789012345,P-100,1,,,,F,1,C-01,Y,,\n'
    csv_case utf8 ORDER.csv "character set" "$order_header"'SO-\377\376,P-100,1,,,,F,1,C-01,Y,,\n'
    csv_case column ORDER.csv "is not a field of ORDER" 'LOTCODE,NOSUCH\nSO-1,x\n'
    csv_case header ORDER.csv "no header line" '# only a comment\n' ;;
  plan-hostile-rows)
    reset_db
    db=$(dbfile)
    cust=$(sqlite3 "$db" "select name from sqlite_master where type='table' and name in ('QV_顧客','QV_CUSTOMER','QV_E_CUSTOMER')")
    [ -n "$cust" ] || { fail "no customer table"; exit 1; }
    cols=$(sqlite3 "$db" "pragma table_info(\"$cust\")" | cut -d'|' -f2)
    code=$(printf '%s\n' "$cols" | sed -n 1p); name=$(printf '%s\n' "$cols" | sed -n 2p); prio=$(printf '%s\n' "$cols" | sed -n 3p)
    # A code wider than its field, a name with a NUL inside, a priority of 2^40.
    sqlite3 "$db" "insert into \"$cust\" (\"$code\",\"$name\",\"$prio\") values ('C-TOO-LONG-FOR-THE-FIELD-0123456789', 'A'||char(0)||'B', 1099511627776)" \
      || fail "cannot plant the hostile rows"
    # A code that does not fit its field is refused at the load, naming the row; nothing is saved.
    expect_refused "planning over a code wider than its field" "key longer than its field" -- -user planner "$dsn"
    [ "$(sqlite3 "$db" "select count(*) from \"$cust\" where \"$code\"='C-TOO-LONG-FOR-THE-FIELD-0123456789' and \"$prio\"=1099511627776")" = 1 ] \
      || fail "the hostile customer row was rewritten"
    # With a code that fits, the NUL and the huge priority plan.
    sqlite3 "$db" "update \"$cust\" set \"$code\"='C-HOSTILE' where \"$code\"='C-TOO-LONG-FOR-THE-FIELD-0123456789'"
    expect_only "planning over hostile master rows" \
      "QV_計画|QV_JOB|QV_E_.*|QV_割付資源データ|QV_ASSIGNRESOURCE|QV_資源計画|QV_RESOURCEPLAN|QV_品目計画|QV_ITEMPLAN|QV_在庫引当情報_3|QV_STOCKSUBINF|QV_ロット|QV_LOT|$orders|QV_実績|QV_RESULT|QV_入出庫|QV_STOREHOUSE|QV_計画パラメータ|QV_SCHEDULEPARAM|$status" \
      -- -user planner "$dsn"
    [ "$(sqlite3 "$db" "select count(*) from \"$cust\" where \"$code\"='C-HOSTILE' and \"$prio\"=1099511627776")" = 1 ] \
      || fail "the hostile customer row was rewritten" ;;
  dropped-table)
    reset_db
    db=$(dbfile)
    supply=$(sqlite3 "$db" "select name from sqlite_master where type='table' and name in ('QV_外注','QV_SUPPLY','QV_E_SUPPLY')")
    sqlite3 "$db" "drop table \"$supply\"" || fail "cannot drop the table"
    expect_refused "planning with a dropped table" "load: failed" -- -user planner "$dsn" ;;
  job-separator)
    reset_db
    db=$(dbfile)
    param=$(sqlite3 "$db" "select name from sqlite_master where type='table' and name in ('QV_計画パラメータ','QV_SCHEDULEPARAM','QV_E_SCHEDULEPARAM')")
    cols=$(sqlite3 "$db" "pragma table_info(\"$param\")" | cut -d'|' -f2)
    pname=$(printf '%s\n' "$cols" | sed -n 2p); pdata=$(printf '%s\n' "$cols" | sed -n 3p)
    sqlite3 "$db" "update \"$param\" set \"$pdata\" = '12345678901234567890' where \"$pname\" = 'KP_JOBSEPSTR'" \
      || fail "cannot plant the separator"
    expect_refused "planning with a 20-character job separator" "KP_JOBSEPSTR" -- -user planner "$dsn" ;;
  locked-table)
    # Another program's open write transaction on the job table, held until the run is over.
    reset_db
    db=$(dbfile)
    job=$(sqlite3 "$db" "select name from sqlite_master where type='table' and name in ('QV_計画','QV_JOB','QV_E_JOB')")
    mkfifo "$work/lock-in" "$work/lock-out"
    sqlite3 "$db" < "$work/lock-in" > "$work/lock-out" &
    holder=$!
    exec 7> "$work/lock-in" 8< "$work/lock-out"
    printf 'begin;\ndelete from "%s";\nselect '"'locked'"';\n' "$job" >&7
    read -r -t 60 line <&8 || fail "the lock holder did not start"
    expect_refused "planning while another program holds the job table" "locked by another program" -- -user planner "$dsn"
    exec 7>&- 8<&-
    wait "$holder" ;;
  map-file-links)
    # Map file names in the data folder that are links: one to a file elsewhere, one to a file
    # that is not there. The run is refused naming the file; neither target is written.
    reset_db
    mkdir -p "$work/data" "$work/outside"
    echo item > "$work/outside/item-target.dat"
    ln -s "$work/outside/item-target.dat" "$work/data/ITEM.dat"
    ln -s "$work/outside/job-missing.dat" "$work/data/JOB.dat"
    expect_refused "map files through links" ".dat]" -- -data "$(winpath "$work/data")" -nosave -user planner "$dsn"
    [ "$(cat "$work/outside/item-target.dat")" = item ] || fail "the item map file's link was written through"
    [ ! -e "$work/outside/job-missing.dat" ] || fail "the job map file's dangling link made its target" ;;
  logon)
    reset_db
    expect_refused "password with a separator" "InitCheck" -- -password "x;Database=$(winpath "$work/chosen.db");X=" -nomrp -noassign "$dsn"
    [ ! -e "$work/chosen.db" ] || fail "the password chose a database file" ;;
  *)
    echo "usage: $0 start|stop|import-folders|import-hostile-files|plan-hostile-rows|dropped-table|job-separator|locked-table|map-file-links|logon" >&2; exit 2 ;;
esac
if [ "$failures" -gt 0 ]; then say "$failures failure(s)"; exit 1; fi
say "${1}: ok"

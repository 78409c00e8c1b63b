#!/usr/bin/env bash
# The shell's first read and save on generated plans (bench_shell_load.exe):
#   bench/bench_shell_load.sh [--pg] [jobs ...]        default: 20000 200000
# Makes an SQLite data source in naming mode 1 with the database utility's creation routine
# and runs the benchmark on it. Prints figures only; nothing is checked against a time.
# --pg makes the data source a database "qvbench" on the server that scripts/pg-setup started
# (made anew, owned by PLANNER) instead. Everything goes to one temporary folder, removed at
# the end together with the display and wineserver that scripts/wine-env started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export QV_BUILD=${QV_BUILD:-$root/build}
bin=$QV_BUILD/bin
pg=""
[ "${1:-}" = --pg ] && { pg=1; shift; }
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20000 200000)
work=$(mktemp -d /tmp/qvbench-shell.XXXXXX)
export ODBCINI=$work/odbc.ini
: > "$ODBCINI"
. "$root/scripts/wine-env"
"$root/scripts/wine-prefix" >/dev/null 2>&1 || true
# One exit handler: the work folder, and what scripts/wine-env started (its own handler is
# replaced by this one).
trap 'rm -rf "$work"; qv_wine_env_stop' EXIT
# The parameter defaults the missing-parameter fix-up reads (language folder under it).
export QV_BENCH_INSTALL="Z:$(printf '%s' "$root/data/param" | tr / '\\')"
# The program's data sets and day log go under the work folder too.
export QV_BENCH_TEMP="Z:$(printf '%s' "$work" | tr / '\\')"
if [ -n "$pg" ]; then
  if [ "$(id -u)" = 0 ]; then pgdir=${QV_PG_DIR:-/var/lib/quorvane/pg}; else
    pgdir=${QV_PG_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvane/pg}; fi
  [ -f "$pgdir/planner.pw" ] || { echo "bench_shell_load: run scripts/pg-setup first" >&2; exit 1; }
  port=${QV_PG_PORT:-5433}
  PGPASSWORD=$(cat "$pgdir/admin.pw") psql -X -q -h 127.0.0.1 -p "$port" -U quorvane -d postgres \
    -c "DROP DATABASE IF EXISTS qvbench" -c "CREATE DATABASE qvbench OWNER \"PLANNER\"" >/dev/null
  export QV_BENCH_USER=PLANNER QV_BENCH_PASSWORD
  QV_BENCH_PASSWORD=$(cat "$pgdir/planner.pw")
  printf '[QvBenchShellPg]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%s\nDatabase=qvbench\n\n' "$port" >> "$ODBCINI"
  wine "$bin/QvCreateDb.exe" -dialect PRO -mode 1 "DSN=QvBenchShellPg;UID=PLANNER;PWD=$QV_BENCH_PASSWORD" > "$work/create.log" 2>&1
  wine "$bin/bench_shell_load.exe" QvBenchShellPg "${sizes[@]}"
  exit
fi
lite=$work/bench.sqlite
wine "$bin/QvCreateDb.exe" -mode 1 "Driver=SQLite3;Database=$lite" > "$work/create.log" 2>&1
printf '[QvBenchShell]\nDriver=SQLite3\nDatabase=%s\n\n' "$lite" >> "$ODBCINI"
wine "$bin/bench_shell_load.exe" QvBenchShell "${sizes[@]}"

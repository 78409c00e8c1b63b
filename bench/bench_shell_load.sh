#!/usr/bin/env bash
# The shell's first read and save on generated plans (bench_shell_load.exe):
#   bench/bench_shell_load.sh [jobs ...]        default: 20000 200000
# Makes an SQLite data source in naming mode 1 with the database utility's creation routine
# and runs the benchmark on it. Prints figures only; nothing is checked against a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export QV_BUILD=${QV_BUILD:-$root/build}
bin=$QV_BUILD/bin
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20000 200000)
work=$(mktemp -d /tmp/qvbench-shell.XXXXXX)
export ODBCINI=$work/odbc.ini
: > "$ODBCINI"
. "$root/scripts/wine-env"
"$root/scripts/wine-prefix" >/dev/null 2>&1 || true
trap 'rm -rf "$work"' EXIT
lite=$work/bench.sqlite
wine "$bin/QvCreateDb.exe" -mode 1 "Driver=SQLite3;Database=$lite" > "$work/create.log" 2>&1
printf '[QvBenchShell]\nDriver=SQLite3\nDatabase=%s\n\n' "$lite" >> "$ODBCINI"
wine "$bin/bench_shell_load.exe" QvBenchShell "${sizes[@]}"

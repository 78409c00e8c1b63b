#!/usr/bin/env bash
# The optimiser's dialog on generated factories (bench/factory-gen.sh), the way a planner uses
# it (bench_optimiser_close.exe): for every order count the factory is made into a new SQLite
# data source, planned, and the optimiser run twice from its dialog with a thousand
# generations: once left alone, to be stopped by the factory's end time of one minute (the
# time from 実行 to the run's end), once closed with 閉じる some seconds into the run (the time
# from the click to the dialog hidden).
#   bench/bench_optimiser_close.sh [-close S] [orders ...]     default: 500 5000, 閉じる half-way
# Prints figures only; nothing is checked against a time. The exit code is 1 when a factory
# could not be made, loaded or planned.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
args=(-generations 1000)
[ "${1:-}" = -close ] && { args+=(-close "$2"); shift 2; }
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(500 5000)
. "$root/bench/factory-db.sh" qvbench-optclose
failed=0
for n in "${sizes[@]}"; do
  factory_db "$n" "$work"
  echo "-- $n orders"
  rc=0
  wine "$bin/bench_optimiser_close.exe" "QvBenchFactory$n" "${args[@]}" 2>&1 | tr -d '\r' || rc=$?
  [ $rc = 0 ] || { echo "bench_optimiser_close ended with $rc"; failed=1; }
done
exit $failed

#!/usr/bin/env bash
# Priority planning on generated factories (bench/factory-gen.sh): for every order count, the
# factory is written, imported into a new SQLite data source made by the database utility's
# creation routine, and planned by the planning driver (QvPlan: the data creation, then the
# assignment, then the save).
#   bench/bench_factory_plan.sh [orders ...]        default: 500 5000
# Prints per size the jobs (and how many were assigned), the seconds of the data creation and
# of the assignment, the two together (the plan) and per job, and the seconds of the save.
# Nothing is checked against a time; the exit code is 1 when a factory could not be planned
# (QvPlan's code is printed with its report).
# Everything goes to one temporary folder, removed at the end together with the display and
# wineserver that scripts/wine-env started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(500 5000)
. "$root/bench/factory-db.sh" qvbench-factory

# The seconds a QvPlan report gives for one step ("<step>: ... in S s").
step_seconds() { printf '%s\n' "$2" | sed -n "s/^$1: .* in \([0-9.]*\) s.*/\1/p" | head -n1; }

# Milliseconds per job of a step's seconds, at the size just planned.
per_job() { awk -v s="$1" -v j="${jobs:-0}" 'BEGIN { if (j > 0) printf "%.4f", 1000 * s / j; else printf "?" }'; }
fmt='%-7s %7s %9s %11s %13s %8s %12s %14s %7s\n'
printf "$fmt" orders jobs assigned "creation s" "assignment s" "plan s" "plan ms/job" "assign ms/job" "save s"
failed=0
for n in "${sizes[@]}"; do
  dsn=QvBenchFactory$n
  factory_db "$n" "$work"
  rc=0
  out=$(wine "$bin/QvPlan.exe" "$dsn" 2>&1) || rc=$?
  out=${out//$'\r'/}  # the console's line ends
  if [ $rc != 0 ]; then
    printf '%-8s QvPlan ended with %s\n' "$n" "$rc"
    printf '%s\n' "$out" | sed 's/^/    /'
    failed=1
    continue
  fi
  jobs=$(printf '%s\n' "$out" | awk '$1 == "jobs" { print $2; exit }')
  assigned=$(printf '%s\n' "$out" | awk '$1 == "jobs" { sub(/\)/, "", $4); print $4; exit }')
  mrp=$(step_seconds "data creation" "$out")
  assign=$(step_seconds assignment "$out")
  save=$(step_seconds save "$out")
  plan=$(awk -v a="${assign:-0}" -v m="${mrp:-0}" 'BEGIN { printf "%.3f", a + m }')
  printf "$fmt" "$n" "${jobs:-?}" "${assigned:-?}" "${mrp:-?}" "${assign:-?}" "$plan" "$(per_job "$plan")" \
    "$(per_job "${assign:-0}")" "${save:-?}"
done
exit $failed

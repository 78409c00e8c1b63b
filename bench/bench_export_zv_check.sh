#!/usr/bin/env bash
# Runs bench_export_zv twice in one folder (the second run meets the first run's files, as a
# run under a reused process id does) and compares every figure but the times: lines written,
# rows removed by the capability dialog. They must be the same on every run.
#   bench_export_zv_check.sh <bench_export_zv.exe> <folder>
set -uo pipefail
bench=${1:?bench_export_zv.exe} area=${2:?folder}
rm -rf "$area"; mkdir -p "$area"
win=$(printf 'Z:%s' "$area" | tr '/' '\\')
figures() { sed -E 's/[0-9]+\.[0-9]+ (us|ms)/T \1/g'; }
run() { (cd "$(dirname "$bench")" && QV_BENCH_FOLDER=$win wine "$bench" 2>&1 | tr -d '\r'); }
one=$(run) || { printf '%s\n' "$one"; exit 1; }
two=$(run) || { printf '%s\n' "$two"; exit 1; }
if ! diff <(figures <<<"$one") <(figures <<<"$two"); then
  echo "bench_export_zv_check: the second run's figures differ from the first's"
  exit 1
fi
grep -q 'capability   50000 rows: .* 40 rows removed$' <<<"$one" || { printf '%s\n' "$one"; echo "bench_export_zv_check: the dialog did not remove the 40 rows of the 20 resources"; exit 1; }
rm -rf "$area"
printf '%s\n' "$two"
echo "bench_export_zv_check: the same figures on both runs"

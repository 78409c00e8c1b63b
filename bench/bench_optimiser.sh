#!/usr/bin/env bash
# Optimiser benchmark: on every job-shop instance, the total tardiness of the lot pass's
# plan and of the optimiser's plan after the same time budget (bench_jobshop -opt), beside
# the same objective solved by a constraint model (bench/minizinc/jobshop_tardiness.mzn)
# through MiniZinc with Gecode in the same time.
#   bench/bench_optimiser.sh [seconds] [instance folder]   default: 60, bench/jobshop
# QV_OPT_THREADS=n evaluates on n threads (1: the optimiser's own engine alone; default one
# per processor); below each instance the optimiser's evaluations and processor time.
# Due dates: release plus 1.3 times the sum of the job's processing times, in the instance's
# units. Installs minizinc and Gecode's FlatZinc library from Debian when they are missing.
# Prints figures only; nothing is checked against a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export QV_BUILD=${QV_BUILD:-$root/build}
bin=$QV_BUILD/bin
seconds=${1:-60}
folder=${2:-$root/bench/jobshop}
model=$root/bench/minizinc/jobshop_tardiness.mzn
work=$(mktemp -d /tmp/qvbench-opt.XXXXXX)
trap 'rm -rf "$work"' EXIT  # until scripts/wine-env is sourced below
if ! ls "$folder"/*.txt > /dev/null 2>&1; then
  echo "bench_optimiser: no instance files in $folder" >&2
  exit 1
fi

if ! command -v minizinc > /dev/null || ! dpkg -s libgecodeflatzinc49 > /dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq > /dev/null && apt-get install -y -qq minizinc libgecodeflatzinc49 > /dev/null || true
fi
have_mzn=0
if command -v minizinc > /dev/null && minizinc --solvers 2>/dev/null | grep -qi gecode; then have_mzn=1; fi

. "$root/scripts/wine-env"
# scripts/wine-env registers its own exit handler in place of the one above: remove the work
# folder and stop the display and wineserver in one.
trap 'rm -rf "$work"; qv_wine_env_stop' EXIT
"$root/scripts/wine-prefix" > /dev/null 2>&1 || true

# The instance as MiniZinc data: n, m, machines (0-based as in the file), durations, due dates.
to_dzn() {
  awk '!/^#/ && NF { lines[++k] = $0 } END {
    split(lines[1], h); n = h[1]; m = h[2];
    printf "n = %d;\nm = %d;\n", n, m;
    mach = "mach = [|"; dur = "dur = [|"; due = "due = [";
    for (i = 1; i <= n; i++) {
      split(lines[i + 1], f); s = 0;
      for (k2 = 0; k2 < m; k2++) {
        mach = mach (k2 ? ", " : "") f[2 * k2 + 1]; dur = dur (k2 ? ", " : "") f[2 * k2 + 2]; s += f[2 * k2 + 2];
      }
      mach = mach "|"; dur = dur "|"; due = due (i > 1 ? ", " : "") int(1.3 * s);
    }
    print mach "];"; print dur "];"; print due "];";
  }' "$1"
}

printf '%-8s %-34s %-34s %s\n' instance "lot pass" "optimiser (${seconds} s)" "MiniZinc/Gecode (${seconds} s)"
sum_lot=0 sum_opt=0 sum_cp=0 cp_all=1
for f in "$folder"/*.txt; do
  name=$(basename "$f" .txt)
  out=$(wine "$bin/bench_jobshop.exe" -opt "$seconds" ${QV_OPT_THREADS:+-threads "$QV_OPT_THREADS"} "$f" 2>&1 || true)
  lot=$(printf '%s\n' "$out" | sed -n 's/^lot pass: \(tardiness .*\)/\1/p')
  opt=$(printf '%s\n' "$out" | sed -n 's/^optimised: \(tardiness .*\)/\1/p')
  cp="not available"
  if [ $have_mzn = 1 ]; then
    to_dzn "$f" > "$work/$name.dzn"
    res=$(minizinc --solver gecode --time-limit $((seconds * 1000)) "$model" "$work/$name.dzn" 2>&1 | grep '^tardiness' | tail -1 || true)
    [ -n "$res" ] && cp=$res
  fi
  printf '%-8s %-34s %-34s %s\n' "$name" "${lot:-no plan}" "${opt:-no plan}" "$cp"
  printf '%s\n' "$out" | sed -n 's/^optimiser: /         /p'
  t() { printf '%s\n' "$1" | awk '$1 == "tardiness" { print $2; exit }'; }
  sum_lot=$((sum_lot + $(t "${lot:-tardiness 0}"))); sum_opt=$((sum_opt + $(t "${opt:-tardiness 0}")))
  if [ "$cp" = "not available" ]; then cp_all=0; else sum_cp=$((sum_cp + $(t "$cp"))); fi
done
[ $cp_all = 1 ] || sum_cp="n/a"
printf '%-8s %-34s %-34s %s\n' total "tardiness $sum_lot" "tardiness $sum_opt" "tardiness $sum_cp"

#!/usr/bin/env bash
# Checks the factory generator (bench/factory-gen.sh): the same order count writes the same
# bytes twice; at the largest count it takes, every code and name fits its field (in code page
# 932 bytes, as the import stores them); and the planning benchmark plans the small factory
# with every job assigned (the driver's exit code 0).
#   factory_gen_check.sh <folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
area=${1:?folder}
rm -rf "$area"; mkdir -p "$area"
fail() { echo "factory_gen_check: $*"; exit 1; }

bash "$here/factory-gen.sh" 500 "$area/one" || fail "the generator failed at 500 orders"
bash "$here/factory-gen.sh" 500 "$area/two" || fail "the generator failed the second time"
diff -r "$area/one" "$area/two" > /dev/null || fail "two runs at 500 orders wrote different tables"
[ "$(grep -c '^SO-' "$area/one/ORDER.csv")" = 500 ] || fail "500 orders asked, another count written"

bash "$here/factory-gen.sh" 249000 "$area/max" || fail "the generator failed at 249000 orders"
# Table, column and width (bytes without the terminator) of every code and name written.
widths="RESOURCE 1 16;RESOURCE 2 16;RESOURCE 3 32;ITEM 1 32;ITEM 2 32;ITEM 3 64;ORDER 1 16;ORDER 2 32;ORDER 9 16
COMPOSITION 1 32;COMPOSITION 3 16;COMPOSITION 4 32;COMPOSITION 5 32;ABILITY 1 32;ABILITY 2 16;BASECALENDAR 1 16
OPTIONCALENDAR 1 16;STOREHOUSE 1 32;STOREHOUSE 6 32;OPTIONCALENDAR 6 32"
while IFS= read -r field; do
  set -- $field
  long=$(iconv -f UTF-8 -t CP932 "$area/max/$1.csv" |
         LC_ALL=C awk -F, -v c="$2" -v w="$3" 'NR > 1 && length($c) > w { print; exit }')
  [ -z "$long" ] || fail "$1 column $2 exceeds $3 bytes: $(printf '%s' "$long" | iconv -f CP932 -t UTF-8)"
done < <(printf '%s\n' "$widths" | tr ';' '\n')

out=$(bash "$here/bench_factory_plan.sh" 500 2>&1); rc=$?
printf '%s\n' "$out"
[ $rc = 0 ] || fail "the small factory was not planned (exit $rc)"
printf '%s\n' "$out" | awk '$1 == "500" && $2 > 0 && $2 == $3 { ok = 1 } END { exit !ok }' ||
  fail "the small factory's jobs were not all assigned"
rm -rf "$area"
echo "factory_gen_check: the same tables twice, every field within its width, the small factory planned"

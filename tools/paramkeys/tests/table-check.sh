#!/usr/bin/env bash
# Lists the keys the views bind (qv_param_keys under Wine) and checks that
# data/param/README.md's key table is what param_key_table.py writes from that listing.
#   table-check.sh <qv_param_keys.exe> <wine-run> <area folder>
set -uo pipefail
tool=${1:?qv_param_keys.exe} winerun=${2:?wine-run} area=${3:?area folder}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$area"
listing="$area/param-key-bindings.tsv"
rm -f "$listing"
"$winerun" "$tool" "Z:$(sed 's|/|\\|g' <<<"$listing")" || { echo "qv_param_keys failed"; exit 1; }
[ -s "$listing" ] || { echo "qv_param_keys wrote no listing"; exit 1; }
python3 "$here/param_key_table.py" "$listing" --check || {
  echo "data/param/README.md is not the generated table: run tools/paramkeys/param_key_table.py $listing"
  exit 1
}
echo "the key table is the generated one"

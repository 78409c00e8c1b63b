#!/usr/bin/env bash
# scripts/wine-prefix prepares a prefix while a persistent wineserver of that prefix runs
# (as scripts/wine-env leaves one), within a time limit instead of waiting for ever.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d)
export QV_BUILD=$scratch/build WINEPREFIX=$scratch/build/wineprefix WINEDEBUG=-all WINEARCH=win64
cleanup() { wineserver -k >/dev/null 2>&1 || true; rm -rf "$scratch"; }
trap cleanup EXIT
mkdir -p "$QV_BUILD/bin"
# A prefix, then a persistent server of it, then the preparation again (the stamp gone).
timeout 300 "$root/scripts/wine-prefix" >"$scratch/first.log" 2>&1 || { echo "the first preparation failed:"; cat "$scratch/first.log"; exit 1; }
wineserver -p || { echo "no persistent wineserver"; exit 1; }
rm -f "$WINEPREFIX"/.qv-prefix-v*
if ! timeout 240 "$root/scripts/wine-prefix"; then
  echo "wine-prefix hung or failed with a persistent wineserver running"
  exit 1
fi
echo "wine-prefix: prepared again with a persistent wineserver running"

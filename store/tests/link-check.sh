#!/usr/bin/env bash
# Makes a data folder whose map file names are symbolic links to files outside it, runs the
# folder-file test on it under Wine, and checks that every target outside is still there.
#   link-check.sh <store_tests.exe> <area folder>
set -uo pipefail
tests=${1:?store_tests.exe} area=${2:?area folder}
rm -rf "$area"
mkdir -p "$area/folder" "$area/outside"
echo job > "$area/outside/job-target.dat"
echo header > "$area/outside/header-target.dat"
echo plain > "$area/folder/plain.dat"
ln -s "$area/outside/job-target.dat" "$area/folder/JOB.dat"
ln -s "$area/outside/header-target.dat" "$area/folder/VELKDHed.dat"
ln -s "$area/outside" "$area/folder/linked-folder"
win() { echo "Z:$(sed 's|/|\\|g' <<<"$1")"; }
out=$(cd "$(dirname "$tests")" && QV_LINK_FOLDER=$(win "$area/folder") QV_LINK_OUTSIDE=$(win "$area/outside") \
      WINEDEBUG=-all wine "$tests" --gtest_filter='FolderFile.*' 2>&1)
rc=$?
fail=0
grep -q '^\[  PASSED  \] 1 test' <<<"$out" || fail=1
for f in job-target.dat header-target.dat; do
  [ -f "$area/outside/$f" ] || { echo "link-check: $f outside the folder was deleted"; fail=1; }
done
if [ $rc -ne 0 ] || [ $fail -ne 0 ]; then
  printf '%s\n' "$out"
  exit 1
fi
rm -rf "$area"
echo "link-check: no link out of the folder was followed"

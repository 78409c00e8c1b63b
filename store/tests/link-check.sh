#!/usr/bin/env bash
# Makes data folders whose map file names are symbolic links to files outside it (or to files
# that are not there), runs the folder-file tests on them under Wine, and checks that every
# target outside is still there as it was and that no dangling link's target was made.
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
# Map files to be written: one name links to a file elsewhere, two to files that are not there.
mkdir -p "$area/maps" "$area/header"
echo item > "$area/outside/item-target.dat"
ln -s "$area/outside/item-target.dat" "$area/maps/ITEM.dat"
ln -s "$area/outside/job-missing.dat" "$area/maps/JOB.dat"
ln -s "$area/outside/header-missing.dat" "$area/header/VELKDHed.dat"
win() { echo "Z:$(sed 's|/|\\|g' <<<"$1")"; }
out=$(cd "$(dirname "$tests")" && QV_LINK_FOLDER=$(win "$area/folder") QV_LINK_OUTSIDE=$(win "$area/outside") \
      QV_LINK_MAPS=$(win "$area/maps") QV_LINK_HEADER=$(win "$area/header") \
      WINEDEBUG=-all wine "$tests" --gtest_filter='FolderFile.*' 2>&1)
rc=$?
fail=0
grep -q '^\[  PASSED  \] 2 tests' <<<"$out" || fail=1
for f in job-target.dat header-target.dat; do
  [ -f "$area/outside/$f" ] || { echo "link-check: $f outside the folder was deleted"; fail=1; }
done
[ "$(cat "$area/outside/item-target.dat")" = item ] || { echo "link-check: item-target.dat was written through"; fail=1; }
for f in job-missing.dat header-missing.dat; do
  [ ! -e "$area/outside/$f" ] || { echo "link-check: $f was made through a dangling link"; fail=1; }
done
if [ $rc -ne 0 ] || [ $fail -ne 0 ]; then
  printf '%s\n' "$out"
  exit 1
fi
rm -rf "$area"
echo "link-check: no link out of the folder was followed"

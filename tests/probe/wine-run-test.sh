#!/usr/bin/env bash
# scripts/wine-run runs a program once and reports its exit code as it is, however fast it
# fails; only a start that Wine itself reports as failed (start.exe answering for a program
# the loader could not start) is made once more. Real programs for the first, a stand-in
# "wine" on PATH for the loader's failure, which cannot be brought about at will.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
check() {  # <what> <expected exit> <got exit> <expected runs> <got runs>
  if [ "$2" = "$3" ] && [ "$4" = "$5" ]; then echo "ok: $1"; else
    echo "FAILED: $1: exit $3 (expected $2), $5 run(s) (expected $4)"; failures=$((failures + 1)); fi
}
runs() { [ -f "$scratch/runs" ] && grep -c . "$scratch/runs" || echo 0; }
winpath="Z:$(printf '%s' "$scratch/runs" | tr '/' '\\')"

# Programs that end at once with a code of their own, 81 and 1: one run each, the code as it is.
for code in 81 1; do
  rm -f "$scratch/runs"
  "$root/scripts/wine-run" cmd /c "echo ran>>$winpath& exit $code" >/dev/null 2>&1
  check "a program ending at once with $code runs once" "$code" $? 1 "$(runs)"
done

# The stand-in: each start is counted; the script given as QV_STUB answers for the run.
mkdir -p "$scratch/bin"
cat >"$scratch/bin/wine" <<'STUB'
#!/usr/bin/env bash
echo run >>"$QV_STUB_RUNS"
n=$(grep -c . "$QV_STUB_RUNS")
eval "$QV_STUB"
STUB
chmod +x "$scratch/bin/wine"
stub() {  # <what> <expected exit> <expected runs> <script>
  rm -f "$scratch/runs"
  QV_STUB_RUNS=$scratch/runs QV_STUB=$4 PATH="$scratch/bin:$PATH" "$root/scripts/wine-run" prog.exe >/dev/null 2>&1
  check "$1" "$2" $? "$3" "$(runs)"
}
started_nothing='printf "Application could not be started, or no application associated with the specified file.\nShellExecuteEx failed: Internal error.\n"'
stub "the loader's failure is started once more" 0 2 "[ \$n -gt 1 ] && exit 0; $started_nothing; exit 1"
stub "the loader's failure twice is reported" 1 2 "$started_nothing; exit 1"
stub "a program's own output with code 1 is not started again" 1 1 'echo "saved 3 rows"; exit 1'
stub "a program ending silently with code 1 is not started again" 1 1 'exit 1'
stub "start.exe's words with another code are not taken for the loader's failure" 81 1 "$started_nothing; exit 81"
stub "start.exe's words after a program's own lines are the program's" 1 1 \
  "echo 'line 1'; echo 'line 2'; $started_nothing; exit 1"

[ $failures -eq 0 ] || exit 1
echo "wine-run reports every program's code from one run"

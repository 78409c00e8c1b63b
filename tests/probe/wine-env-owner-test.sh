#!/usr/bin/env bash
# A script that sources scripts/wine-env, or prepares the prefix (scripts/wine-prefix, which
# scripts/setup and so scripts/pg-setup run), while a program runs on the prefix leaves that
# program and its wineserver running; the shell that started the session stops it.
# Runs on a copy of the build tree's prefix, so that no other test's programs are at stake.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export QV_BUILD=${QV_BUILD:-$root/build}
[ -f "$QV_BUILD/wineprefix/system.reg" ] || { echo "no prefix in $QV_BUILD (scripts/setup makes it)"; exit 1; }
scratch=$(mktemp -d)
cp -a "$QV_BUILD/wineprefix" "$scratch/prefix"
export WINEPREFIX=$scratch/prefix
unset QV_XVFB_PID QV_XVFB_OWNER QV_WINESERVER_STARTED QV_DESKTOP_PIDS QV_DESKTOPS_OWNER QV_KEEP_DISPLAY
program=""
cleanup() {
  exec 7>&- 8<&- 2>/dev/null
  [ -z "$program" ] || kill "$program" 2>/dev/null
  WINEPREFIX=$scratch/prefix wineserver -k >/dev/null 2>&1
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The planner's session: the environment, its display and server, and a program that runs
# until its input ends (it says when it has started).
. "$root/scripts/wine-env"
trap 'cleanup' EXIT
[ "${QV_WINESERVER_STARTED:-}" = "$$" ] || { echo "wine-env started no server of the copy"; exit 1; }
mkfifo "$scratch/in" "$scratch/out"
wine cmd /c "echo started& set /p x=" <"$scratch/in" >"$scratch/out" 2>/dev/null &
program=$!
exec 7>"$scratch/in" 8<"$scratch/out"
read -r -t 120 line <&8 || true
case $line in started*) ;; *) echo "the program did not start"; exit 1 ;; esac
alive() { kill -0 "$program" 2>/dev/null && "$root/scripts/wineserver-running"; }
alive || { echo "the program did not start"; exit 1; }

# 1. The prefix prepared again (the ready prefix's path of scripts/setup).
"$root/scripts/wine-prefix" >/dev/null 2>&1 || fail "wine-prefix failed"
alive && echo "ok: wine-prefix left the program running" || fail "wine-prefix ended the program"
# 2. A child script sourcing wine-env inherits the session, runs a program, and ends.
bash -c ". '$root/scripts/wine-env'; '$root/scripts/wine-run' cmd /c ver >/dev/null" ||
  fail "a child script's program failed"
alive && echo "ok: a child script sourcing wine-env left the program running" ||
  fail "a child script sourcing wine-env ended the program"
kill -0 "$QV_XVFB_PID" 2>/dev/null || fail "a child script stopped the session's display"
# 3. A script started apart (another terminal: none of the session's variables) finds the
#    prefix's server running, starts its own display, and ends.
env -u QV_XVFB_PID -u QV_XVFB_OWNER -u QV_WINESERVER_STARTED -u DISPLAY \
  bash -c ". '$root/scripts/wine-env'; '$root/scripts/wine-run' cmd /c ver >/dev/null" ||
  fail "a separate script's program failed"
alive && echo "ok: a separate script sourcing wine-env left the program running" ||
  fail "a separate script sourcing wine-env ended the program"

# The session's own shell stops what it started: the server, and with it the program.
qv_wine_env_stop
timeout 60 tail --pid="$program" -f /dev/null
"$root/scripts/wineserver-running" && fail "the session's shell left its server running"
kill -0 "$program" 2>/dev/null && fail "the program outlived its session's server"
program=""
[ $failures -eq 0 ] || exit 1
echo "wine-env and wine-prefix stop only what they started"

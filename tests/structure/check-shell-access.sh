#!/usr/bin/env bash
# The views reach the shell only through QVShell.h: no file under a view folder includes the
# main frame's header or casts the main window, and the busy flag of the database work is
# held only through QVBusyScope (the identifier of the old global flag appears nowhere).
# Prints each offending line and fails when there is one.
set -uo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
cd "$root"
# The view folders: the planning board and every later one beside it.
views=()
for d in planboard views forms editors params; do [ -d "$d" ] && views+=("$d"); done
src=(--include='*.cpp' --include='*.h' --include='*.inc')
bad=0
report() {
  local what=$1 hits=$2
  if [ -n "$hits" ]; then
    printf '%s:\n%s\n' "$what" "$hits"
    bad=1
  fi
}
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?CMainFrame\.h[">]' "${src[@]}" "${views[@]}" 2>/dev/null)
report "a view folder includes the main frame's header" "$hits"
hits=$(grep -rnE '(cast<[^>]*>|\([A-Za-z_][A-Za-z_0-9]*[[:space:]]*\*[[:space:]]*\))[[:space:]]*\(?[[:space:]]*(::)?(AfxGetMainWnd|AfxGetApp\(\)->m_pMainWnd)' \
  "${src[@]}" "${views[@]}" 2>/dev/null)
report "a view folder casts the main window" "$hits"
hits=$(grep -rnE '\bCMainFrame\b' "${src[@]}" "${views[@]}" 2>/dev/null | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
report "a view folder names the main frame" "$hits"
# The busy flag: only QVBusyScope holds it; the old global's name is gone from the code.
hits=$(grep -rnwE 'dbBusy' "${src[@]}" afx store engine grid framekit controls chart app "${views[@]}" tools tests bench 2>/dev/null)
report "the busy flag is touched outside QVBusyScope" "$hits"
exit $bad

#!/usr/bin/env bash
# The shell-access check itself: each kind of offence in a small tree makes it fail, and the
# ordinary use of the main window as a box owner does not.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check-shell-access.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
expect() {
  local want=$1 file=$2 text=$3
  rm -rf "$tmp/tree" && mkdir -p "$tmp/tree/planboard/part" "$tmp/tree/app" "$(dirname "$tmp/tree/$file")"
  printf '%s\n' "$text" > "$tmp/tree/$file"
  bash "$check" "$tmp/tree" > "$tmp/out" 2>&1
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL ($want expected, $got got): $file: $text"
    cat "$tmp/out"
    fails=1
  fi
}
expect 1 planboard/part/a.cpp '#include "CMainFrame.h"'
expect 1 views/list/b.h '#include "../app/CMainFrame.h"'
expect 1 planboard/part/c.cpp 'if (CMainFrame* p = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) p->Go();'
expect 1 planboard/part/d.cpp 'CFrameWnd* p = static_cast<CFrameWnd*>(AfxGetMainWnd());'
expect 1 planboard/part/e.cpp 'CFrameWnd* p = (CFrameWnd*)AfxGetMainWnd();'
expect 1 app/f.cpp 'dbBusy = 1;'
expect 1 planboard/part/g.cpp 'if (dbBusy != 0) return 2;'
expect 0 planboard/part/h.cpp 'CWnd* pOwner = AfxGetMainWnd() != NULL ? AfxGetMainWnd() : this;'
expect 0 planboard/part/i.cpp 'QVBusyScope busy;'
exit $fails

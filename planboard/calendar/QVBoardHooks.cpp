// QVBoardHooks.cpp - editors of other parts of the program that the planning board opens;
// until they are here each says that it is not available (see QVBoardHooks.h).
#include "QVBoardHooks.h"

#include "QVShellHooks.h"

namespace {
BOOL BoardHookNotAvailable(LPCSTR pszMenuText) {
  QVNotAvailable(pszMenuText);
  QVShowNotAvailable();
  return FALSE;
}
}  // namespace

BOOL QVBoardHookCalendarSheet(LPCSTR, __time64_t) { return BoardHookNotAvailable("カレンダー設定..."); }

BOOL QVBoardHookWorkPattern(LPCSTR, __time64_t) { return BoardHookNotAvailable("個別勤務パターン..."); }

BOOL QVBoardHookDetailEntry(_optioncalendar&) { return BoardHookNotAvailable("&Others..."); }

BOOL QVBoardHookLotStartConstraint(const _lot&, const _lot&, _lotstartconstrain&, BOOL&) {
  return BoardHookNotAvailable("ロット開始制約変更...");
}

BOOL QVBoardHookInsertItem(LPCSTR, CString&, CString&) { return BoardHookNotAvailable("工程挿入..."); }

BOOL QVBoardHookAddOrder(LPCSTR, __time64_t, _order&) { return BoardHookNotAvailable("追加..."); }

BOOL QVBoardHookCapability(LPCSTR, int, LPCSTR) { return BoardHookNotAvailable("品目資源能力選択..."); }

BOOL QVBoardHookShowIn(LPCSTR pszMenuText, UINT) { return BoardHookNotAvailable(pszMenuText); }

// QVBoardHooks.cpp - editors of other parts of the program that the planning board opens;
// each that the program does not contain says that it is not available (see QVBoardHooks.h).
#include "QVBoardHooks.h"

#include <time.h>

#include "QVShellHooks.h"

namespace {
CString g_strBoardHookLastCalendar;

BOOL BoardHookNotAvailable(LPCSTR pszMenuText) {
  QVNotAvailable(pszMenuText);
  QVShowNotAvailable();
  return FALSE;
}

void BoardHookRememberCalendar(LPCSTR pszResource, __time64_t tDay) {
  struct tm t;
  char sz[16] = {};
  if (_localtime64_s(&t, &tDay) == 0) strftime(sz, sizeof(sz), "%Y/%m/%d", &t);
  g_strBoardHookLastCalendar.Format("%s %s", pszResource ? pszResource : "", sz);
}
}  // namespace

BOOL QVBoardHookCalendarSheet(LPCSTR pszResource, __time64_t tDay) {
  BoardHookRememberCalendar(pszResource, tDay);
  return BoardHookNotAvailable("カレンダー設定...");
}

BOOL QVBoardHookWorkPattern(LPCSTR pszResource, __time64_t tDay) {
  BoardHookRememberCalendar(pszResource, tDay);
  return BoardHookNotAvailable("個別勤務パターン...");
}

CString QVBoardHookLastCalendarRequest() { return g_strBoardHookLastCalendar; }

BOOL QVBoardHookDetailEntry(_optioncalendar&) { return BoardHookNotAvailable("&Others..."); }

BOOL QVBoardHookLotStartConstraint(const _lot&, const _lot&, _lotstartconstrain&, BOOL&) {
  return BoardHookNotAvailable("ロット開始制約変更...");
}

BOOL QVBoardHookInsertItem(LPCSTR, CString&, CString&) { return BoardHookNotAvailable("工程挿入..."); }

BOOL QVBoardHookAddOrder(LPCSTR, __time64_t, _order&) { return BoardHookNotAvailable("追加..."); }

BOOL QVBoardHookCapability(LPCSTR, int, LPCSTR) { return BoardHookNotAvailable("品目資源能力選択..."); }

BOOL QVBoardHookShowIn(LPCSTR pszMenuText, UINT) { return BoardHookNotAvailable(pszMenuText); }

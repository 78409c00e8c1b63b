// QVBoardHooks.cpp - editors of other parts of the program that the planning board opens
// through the shell's dialog table (see QVBoardHooks.h).
#include "QVBoardHooks.h"

#include "QVShell.h"

// The structure lives on this stack frame and carries the caller's pointers, so an opener may use
// them only until it returns. The sheet gets no board: pBoard is NULL here.
BOOL QVBoardHookCalendarSheet(LPCSTR pszResource, __time64_t tDay) {
  QVBoardCalendarArgs args = {pszResource, tDay, NULL};
  return QVOpenDialog(QVDLG_BOARD_CALENDAR_SHEET, &args, "カレンダー設定...");
}

// Shares its argument type with the calendar sheet but passes the board on. pBoard is NULL when
// the caller leaves it out, so the opener must test it before reading or writing the day.
BOOL QVBoardHookWorkPattern(LPCSTR pszResource, __time64_t tDay, IQVDayWorkPattern* pBoard) {
  QVBoardCalendarArgs args = {pszResource, tDay, pBoard};
  return QVOpenDialog(QVDLG_WORK_PATTERN, &args, "個別勤務パターン...");
}

// The row itself is the argument, with no structure around it; the opener for this id must take a
// _optioncalendar pointer.
BOOL QVBoardHookDetailEntry(_optioncalendar& row) { return QVOpenDialog(QVDLG_DETAIL_ENTRY, &row, "&Others..."); }

// The opener answers through pRec and pbDelete, which point straight at the caller's variables.
BOOL QVBoardHookLotStartConstraint(const _lot& first, const _lot& second, _lotstartconstrain& rec, BOOL& bDelete) {
  QVBoardLotConstraintArgs args = {&first, &second, &rec, &bDelete};
  return QVOpenDialog(QVDLG_LOT_START_CONSTRAINT, &args, "ロット開始制約変更...");
}

BOOL QVBoardHookInsertItem(LPCSTR pszItem, CString& strCode, CString& strName) {
  QVBoardInsertItemArgs args = {pszItem, &strCode, &strName};
  return QVOpenDialog(QVDLG_INSERT_ITEM, &args, "工程挿入...");
}

BOOL QVBoardHookAddOrder(LPCSTR pszResource, __time64_t tStart, _order& rec) {
  QVBoardAddOrderArgs args = {pszResource, tStart, &rec};
  return QVOpenDialog(QVDLG_ADD_ORDER, &args, "追加...");
}

BOOL QVBoardHookCapability(LPCSTR pszItem, int nCombination, LPCSTR pszResource) {
  QVBoardCapabilityArgs args = {pszItem, nCombination, pszResource};
  return QVOpenDialog(QVDLG_CAPABILITY, &args, "品目資源能力選択...");
}

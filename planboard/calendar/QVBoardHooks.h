// QVBoardHooks.h - the places where the planning board opens editors of the master-data
// forms and of the calendar editors, which other folders register. Each hook opens the dialog
// registered under its id in the shell's dialog table (QVRegisterDialog, QVShell.h) with the
// argument structure named below; without an entry it logs "<menu text> : not available",
// shows it to the planner and answers "nothing done" (FALSE): none of them stands in for
// the editor's work.
#pragma once

#include <afx.h>

#include "QVRecords.h"

class IQVDayWorkPattern;

// Dialog ids of the board's hooks in the shell's dialog table and what their openers get.
enum QVBoardDialogId : UINT {
  QVDLG_BOARD_CALENDAR_SHEET = 32856,  // QVBoardCalendarArgs
  QVDLG_WORK_PATTERN = 33054,          // QVBoardCalendarArgs
  QVDLG_DETAIL_ENTRY = 4706,           // _optioncalendar (edited in place on OK)
  QVDLG_LOT_START_CONSTRAINT = 32870,  // QVBoardLotConstraintArgs
  QVDLG_INSERT_ITEM = 33197,           // QVBoardInsertItemArgs
  QVDLG_ADD_ORDER = 214,               // QVBoardAddOrderArgs
  QVDLG_CAPABILITY = 209,              // QVBoardCapabilityArgs
};

struct QVBoardCalendarArgs {
  LPCSTR pszResource;
  __time64_t tDay;
  IQVDayWorkPattern* pBoard;  // the board that asks (the work-pattern dialog reads and writes its day); may be null
};
struct QVBoardLotConstraintArgs {
  const _lot* pFirst;
  const _lot* pSecond;
  _lotstartconstrain* pRec;
  BOOL* pbDelete;
};
struct QVBoardInsertItemArgs {
  LPCSTR pszItem;
  CString* pstrCode;
  CString* pstrName;
};
struct QVBoardAddOrderArgs {
  LPCSTR pszResource;
  __time64_t tStart;
  _order* pRec;
};
struct QVBoardCapabilityArgs {
  LPCSTR pszItem;
  int nCombination;
  LPCSTR pszResource;
};

// The calendar settings sheet (calendar pattern, basic and detailed calendar pages) opened
// on a resource and day ("カレンダー設定...").
BOOL QVBoardHookCalendarSheet(LPCSTR pszResource, __time64_t tDay);
// The individual work-pattern dialog of a resource day ("個別勤務パターン...").
BOOL QVBoardHookWorkPattern(LPCSTR pszResource, __time64_t tDay, IQVDayWorkPattern* pBoard = NULL);
// The detailed-calendar entry dialog ("&Others..."): TRUE with the edited row on OK.
BOOL QVBoardHookDetailEntry(_optioncalendar& row);
// The lot start constraint dialog on two lots ("ロット開始制約変更..."): TRUE with the record
// and the delete flag on OK.
BOOL QVBoardHookLotStartConstraint(const _lot& first, const _lot& second, _lotstartconstrain& rec, BOOL& bDelete);
// The insert-item dialog of the product-structure forms ("工程挿入..."): TRUE with the new
// item's code and name on OK.
BOOL QVBoardHookInsertItem(LPCSTR pszItem, CString& strCode, CString& strName);
// The simple order entry dialog 214 ("追加..."): TRUE with the order record filled on OK.
BOOL QVBoardHookAddOrder(LPCSTR pszResource, __time64_t tStart, _order& rec);
// The item-resource capability selection dialog 209 ("品目資源能力選択..."): TRUE when the
// capability data changed.
BOOL QVBoardHookCapability(LPCSTR pszItem, int nCombination, LPCSTR pszResource);

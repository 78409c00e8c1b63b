// QVBoardHooks.h - the places where the planning board opens editors of the master-data
// forms and of the calendar editors, which the program does not contain. Each hook logs
// "<menu text> : not available", shows it to the planner and answers "nothing done"
// (FALSE): none of them stands in for the editor's work.
#pragma once

#include <afx.h>

#include "QVRecords.h"

// The calendar settings sheet (calendar pattern, basic and detailed calendar pages) opened
// on a resource and day ("カレンダー設定...").
BOOL QVBoardHookCalendarSheet(LPCSTR pszResource, __time64_t tDay);
// The individual work-pattern dialog of a resource day ("個別勤務パターン...").
BOOL QVBoardHookWorkPattern(LPCSTR pszResource, __time64_t tDay);
// What the calendar sheet or the work-pattern dialog was last asked to open: the resource and
// the day as "<resource> %Y/%m/%d" ("" before the first request).
CString QVBoardHookLastCalendarRequest();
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
// The show-in operations of the main frame that hand a view's left column or a list of job
// codes to the stock graph (在庫グラフ連動), the resource load graph (資源負荷グラフ連動) or
// the stock flow view (在庫データ絞込): TRUE when the other view took them.
BOOL QVBoardHookShowIn(LPCSTR pszMenuText, UINT nViewKind);

// CJobSelect.h - the plan select and confirm dialog (160): the planner ticks resources in a
// check list, may limit the period by a start and an end date and time, and presses one of
// seven action buttons; each press applies its action at once, through the view that opened
// the dialog, to the jobs of the ticked resources in the period. The dialog stays open until
// "閉じる", which ends it with IDOK.
//
// Actions: 1 select, 0 deselect, 'F' confirm all kinds, 'U' unconfirm, 'T' confirm the time,
// 'R' confirm the resource, 'Q' confirm the quantity.
// The period is [start, end): start 0 and end the largest time unless a check box limits it.
#pragma once

#include <time.h>

#include <vector>

#include <afxcmn.h>

#include "CQCDialog.h"

// What the Gantt views do with an action of the dialog (the resource Gantt selects or
// confirms by resources and period, the lot Gantt sets the confirm state of its jobs).
class CQJobSelectOwner {
public:
  virtual void ApplyJobSelect(int nAction, const CStringArray& codes, __time64_t tStart, __time64_t tEnd) = 0;

protected:
  ~CQJobSelectOwner() {}
};

struct QVJobSelectPeriod {
  __time64_t tStart = 0;
  __time64_t tEnd = 0x7FFFFFFFFFFFFFFFLL;
};

class CJobSelect : public CQCDialog {
public:
  explicit CJobSelect(CWnd* pParent = NULL);
  ~CJobSelect() override;

  // Stores the codes text, runs the dialog and returns whether it ended with IDOK.
  BOOL Select(LPCSTR pszCodes);

  // The view that opened the dialog and carries out its actions.
  CQJobSelectOwner* m_pOwnerView = NULL;
  CString m_strCodes;      // codes, each followed by "\n" (the last "\n" may be missing)
  CStringArray m_arrCodes;  // the codes in list order

  // Every non-empty text between "\n" characters, in order.
  static void SplitCodes(LPCSTR pszText, CStringArray& codes);
  // The period of the check boxes: a limit is the picker's date (its time part as set) plus
  // the time picker's time of day.
  static QVJobSelectPeriod MakePeriod(BOOL bFrom, const SYSTEMTIME& fromDate, const SYSTEMTIME& fromTime, BOOL bTo,
                                      const SYSTEMTIME& toDate, const SYSTEMTIME& toTime);
  // The ticked codes for a list of check states (index into the code array).
  static void TickedCodes(const CStringArray& codes, const std::vector<int>& checks, CStringArray& ticked);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The action button's work: the ticked codes and the period to the owner view; nothing
  // when no line is ticked. FALSE when nothing was applied.
  BOOL RunAction(int nAction);
  // Hands the action to the owner view.
  virtual void Apply(int nAction, const CStringArray& codes, const QVJobSelectPeriod& period);

protected:
  CCheckListBox* m_pList = NULL;
  void CheckAll(int nCheck);
  SYSTEMTIME PickerTime(UINT nId) const;
};

// CQParamCheck.h - the checks that Apply runs on the edited planning and display parameters
// before it writes them back: plan period, automatic confirmation, time buckets, stock
// switches, lot selection period and priorities, chart time scales and the aggregation
// period. It reads only the values held in the parameter tree.
//
// Design note
//   Apply makes one object, runs CheckGroups on the planning, Gantt and graph roots in that
//   order, stops at the first root that fails and writes nothing then; the object dies with
//   the apply. CheckGroups walks the children of a group in order: a child whose label is one
//   of the group names of the string table (5900-5910, 5930, 5932) runs that rule only; any
//   other child is walked in turn. The first failing rule shows its message (an OK box
//   without icon, through AfxMessageBox) and ends the walk with 0.
//   Rules read what earlier ones set: origin (5900) -> plan start (5901) -> plan end (5902)
//   -> confirmation end (5903); origin -> lot period start (5907) -> lot period end (5908);
//   the target switches (5906) gate 5907-5909; the stock-calculation switch of a 5905 group
//   is remembered for the rest of its level and read by a 5932 group there (a 5932 group
//   with no 5905 group before it at its level passes). Texts and switches stay set for the
//   later roots of the same apply.
//   A relative date needs a base holding a date-time "YYYY/MM/DD hh:mm:ss" (digits at the
//   fixed places, valid date and time); a rule whose base is none, or a plan start that is
//   no date-time, fails with a message that names the group and the parameter the planner
//   has to correct (the origin's for a date worked out from it). An empty origin is not set yet (the data-read
//   time before the first read): a plan start relative to it stays unset and passes, and so
//   do the plan end relative to it and the confirmation end; an absolute plan end must still
//   be a date-time. Time-scale groups of the item Gantt chart and
//   the stock-flow graph (keys with "GT_ITEM", "GR_STOCKF") report under their own names.
//   Invariants:
//   C1. The lot period and lot priority switches are 0 or 1 and never go back to 0.
//   C2. Plan end is empty or a text that parsed as a date-time after the plan start.
#pragma once

#include <afx.h>

#include "CQCMessstr.h"

class CQParamNode;

class CQParamCheck : public CQCMessstr {
public:
  CQParamCheck();
  virtual ~CQParamCheck();

  // 1 when every child group of the parent passed; 0 at the first failure, after its message
  // was shown.
  int CheckGroups(CQParamNode* pParent);

  // The rules, one group each: 1 pass, 0 fail (message shown).
  int CalcOrigin(CQParamNode* pGroup);            // 5900
  int CalcPlanStart(CQParamNode* pGroup);         // 5901
  int CheckPlanEnd(CQParamNode* pGroup);          // 5902
  int CheckConfirmEnd(CQParamNode* pGroup);       // 5903
  int CheckTimeBucket(CQParamNode* pGroup);       // 5904
  int IsStockCalc(CQParamNode* pGroup);           // 5905: the stock-calculation switch
  int CheckStockConstraint(CQParamNode* pGroup, int bStockCalc);  // 5905
  int CheckPegging(CQParamNode* pGroup, int bStockCalc);          // 5932
  int ReadTargetSwitches(CQParamNode* pGroup);    // 5906
  int CalcLotPeriodStart(CQParamNode* pGroup);    // 5907
  int CheckLotPeriodEnd(CQParamNode* pGroup);     // 5908
  int CheckLotPriority(CQParamNode* pGroup);      // 5909
  int CheckTimeScale(CQParamNode* pGroup);        // 5910
  int CheckSumPeriod(CQParamNode* pGroup);        // 5930

  // The date-time text "%Y/%m/%d %H:%M:%S" of a relative setting: the base moved by whole
  // months (to day 1, 00:00:00), weeks (to the Sunday of its week, 00:00:00, then whole
  // weeks), days (to 00:00:00, then whole days) and hours, each step only when its offset is
  // not 0. Offsets read leading digits with an optional sign (none gives 0). Empty when the
  // base holds no date-time or the result lies outside the clock's range.
  static CString CalcRelativeDate(LPCSTR pszBase, LPCSTR pszMonths, LPCSTR pszWeeks, LPCSTR pszDays,
                                  LPCSTR pszHours);
  // Whether the text holds a date-time at the fixed places of "YYYY/MM/DD hh:mm:ss".
  static BOOL IsDateTimeText(LPCSTR pszText);

  const CString& GetOrigin() const { return m_strOrigin; }
  const CString& GetPlanStart() const { return m_strPlanStart; }
  const CString& GetPlanEnd() const { return m_strPlanEnd; }
  const CString& GetLotPeriodStart() const { return m_strLotPeriodStart; }
  int GetLotPeriodSwitch() const { return m_nLotPeriodSwitch; }

  bool CheckInvariants() const;

private:
  CQParamCheck(const CQParamCheck&) = delete;
  CQParamCheck& operator=(const CQParamCheck&) = delete;

  // The rule of a group label: its group-name id, or 0 for none.
  UINT RuleOf(const CString& strLabel);
  int Fail(const CString& strText);
  int FailId(UINT nID);
  // The "no date-time" message naming the parameter ("<group>：「<label>」").
  int FailNoDateTime(const CString& strWhat);

  CString m_strOrigin;
  CString m_strPlanStart;
  CString m_strPlanEnd;
  CString m_strLotPeriodStart;
  CString m_strOriginName;     // the parameter the origin was read from, as messages name it
  CString m_strPlanStartName;  // the parameter the plan start stands on
  int m_nLotPeriodSwitch;
  int m_nLotPrioritySwitch;
  BOOL m_bPlanStartUnset;  // relative to an origin left empty
};

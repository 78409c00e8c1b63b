// CQPlanQtyEditDlg.h - the plan quantity dialog (183), asked after the end time of a job was
// changed by the right edge of its bar: the planner enters the new plan quantity or takes
// over the plannable quantity the engine computed.
//
// Design note
//   The quantity is a text of digits with at most one decimal point; a text that breaks the
//   rule is refused with 6105 when the field loses the focus (and on OK) and the previous
//   text comes back. After OK, GetQuantity is the text read as a number and IsQtyFixed tells
//   whether the quantity is to be confirmed: the text differs from the first one, or the
//   plannable quantity was taken over.
#pragma once

#include "CQCDialog.h"

class CQPlanQtyEditDlg : public CQCDialog {
public:
  explicit CQPlanQtyEditDlg(CWnd* pParent = NULL);

  void SetUp(LPCSTR pszJob, LPCSTR pszLot, LPCSTR pszItem, LPCSTR pszProcess, LPCSTR pszResource, __time64_t tmStart,
             __time64_t tmEnd, int nProductSeconds, long long nQty, long long nPlannable);
  double GetQuantity() const;
  BOOL IsQtyFixed() const { return m_bTakenOver || m_strQty != m_strFirstQty; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CString m_strJob, m_strLot, m_strItem, m_strProcess, m_strResource, m_strStart, m_strEnd, m_strProductTime;
  CString m_strQty, m_strFirstQty, m_strPlannable;
  BOOL m_bTakenOver = FALSE;

protected:
  BOOL CheckQuantityText();
  afx_msg void OnTakeOver();
  afx_msg void OnQtyKillFocus();
  DECLARE_MESSAGE_MAP()

  CString m_strAccepted;  // the last quantity text that passed the rule
  BOOL m_bChecking = FALSE;
};

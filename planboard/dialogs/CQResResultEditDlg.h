// CQResResultEditDlg.h - the actual-result dialog (121): status, quantity, update time, start,
// end and comment of a job's result. The caller hands the date-times in and gets them back as
// 14-digit texts (an empty text shows the current time), the status as its code 'N', 'C' or
// 'E'. OK refuses a missing date-time (6803 to 6805), a start after the end (6806) and a
// negative quantity (6807); the quantity is kept with two decimals.
#pragma once

#include "CQCDialog.h"
#include "SECDateTimeCtrl.h"

class CQResResultEditDlg : public CQCDialog {
public:
  explicit CQResResultEditDlg(CWnd* pParent = NULL);

  CString m_strJob, m_strLot, m_strItem, m_strProcess, m_strResource;
  double m_dPlan = 0;
  CString m_strStatus = "N";  // code in and out
  double m_dResultQty = 0;
  CString m_strUpdate, m_strStart, m_strEnd;  // 14-digit texts
  CString m_strComment;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

protected:
  SECDateTimeCtrl m_times[3];  // update, start, end
};

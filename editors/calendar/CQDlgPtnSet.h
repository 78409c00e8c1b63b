// CQDlgPtnSet.h - the shift-pattern dialog (template 137): code, group, start and end time
// of day and comment of one SHIFTS record, for a new pattern or a change of one.
//
// Design note
//   The caller sets the master set, the record index (change) or the new-pattern flag, the
//   record count of the grid and the bar's position texts (YYYYMMDDhhmmss on 1999-01-01 and
//   1999-01-02) before DoModal. OK checks the input and writes the record: appended for a
//   new pattern (the table grown first when it is full), put at the index for a change; the
//   position texts are then where the pattern lies on the two days.
//   Invariants:
//   P1. A refusal (3701 empty code, 3702 code used by another record, 3703 times) shows the
//       text under caption 3700 with the exclamation icon, keeps the dialog open with the
//       focus on the faulty control and writes nothing.
//   P2. A pattern lies on the two days: it starts on day 1, lasts from 1 minute to 24 hours,
//       ends on day 2 exactly when its start is not before its end; STARTTIME and ENDTIME
//       are stored "HH:MM" with hours 00 to 23.
//   P3. A failed growth of SHIFTS shows the store's error text and leaves the table and the
//       dialog as they were.
//   P4. While the master set is read-only OK is disabled.
#pragma once

#include <afxwin.h>

#include "CQCDialog.h"
#include "QVRecords.h"
#include "SECDateTimeCtrl.h"

class CQVelkm;

// Places the times S and E ("HH:MM") of a pattern on the two days: X and Y are the position
// texts the dialog was opened with and become the new ones. 0, or the id of the message
// that refuses the times (3703).
UINT QVPlacePatternTimes(LPCSTR pszStart, LPCSTR pszEnd, CString& strStartPos, CString& strEndPos);

class CQDlgPtnSet : public CQCDialog {
public:
  explicit CQDlgPtnSet(CWnd* pParent = NULL);
  ~CQDlgPtnSet() override;

  // Set by the caller.
  CQVelkm* m_pMaster = NULL;
  int m_nIndex = -1;
  BOOL m_bNew = FALSE;
  int m_nCount = 0;
  CString m_strStartPos, m_strEndPos;

  // The controls and the texts exchanged with them.
  SECDateTimeCtrl m_dtStart, m_dtEnd;
  CString m_strCode, m_strGroup, m_strComment, m_strStartText, m_strEndText;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

private:
  void FillGroups(const _shifts* pRecord);
  void Refuse(UINT nMessage, UINT nFocus);
  BOOL IsCodeUsed(const CString& strCode) const;
  // Appends or replaces the record; FALSE when the table could not take it.
  BOOL WriteRecord(const _shifts& rec);
};

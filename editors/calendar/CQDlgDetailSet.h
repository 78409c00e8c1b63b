// CQDlgDetailSet.h - the detailed-calendar entry dialog (template 139): shift, start and end
// date-time, resource quantity and comment of one OPTIONCALENDAR entry. It writes nothing
// into the tables: on OK it hands back the built record and the start and end texts.
//
// Design note
//   The caller (the entry list of the detailed-calendar page, or the planning board for one
//   date) sets the master set, the key maps, the mode (1 add, 0 change), the record being
//   changed (null when adding), the label, the resource code ("*" for every resource or
//   group of the current choice), the first resource code (stored in place of "*") and the
//   start and end texts ("%Y/%m/%d %H:%M:%S") before DoModal, and reads m_result and the
//   texts after IDOK.
//   Invariants:
//   D1. A refusal (3302 start not before end, 3303 quantity out of range, 3304 not a number,
//       3305 key already used by another record) shows its text under caption 3301 with the
//       exclamation icon and keeps the dialog open with the focus on the faulty control; the
//       result and the texts stay as they were.
//   D2. With a shift chosen the end is the start plus one second and both times are fixed.
//   D3. The comment holds at most 32 characters and is stored whole (cut only at a character
//       boundary should a longer text ever reach it).
//   D4. While the master set is read-only OK is disabled.
#pragma once

#include <afxwin.h>

#include <functional>

#include "CQCDialog.h"
#include "QVRecords.h"
#include "SECDateTimeCtrl.h"

class CQVelkm;
class CQMapKeyM;

// The quantity text, blanks around it removed: digits with at most one point; an empty text
// is 0. FALSE (3304) for anything else (signs, exponents, inner blanks); the value otherwise,
// which may be infinite for a very long number (refused with 3303 by the range).
BOOL QVParseDetailQuantity(const CString& strText, double& dValue);

class CQDlgDetailSet : public CQCDialog {
public:
  enum { MODE_CHANGE = 0, MODE_ADD = 1 };
  explicit CQDlgDetailSet(CWnd* pParent = NULL);
  ~CQDlgDetailSet() override;

  CString m_strStartText, m_strEndText;
  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  const _optioncalendar* m_pRecord = NULL;
  int m_nMode = MODE_ADD;
  CString m_strLabel, m_strResCode, m_strFirstResCode;
  _optioncalendar m_result;
  // Called on OK with the built record before the dialog closes (the entry list writes it
  // here); FALSE with an error text shows the text under caption 3301 and keeps the dialog
  // open.
  std::function<BOOL(const _optioncalendar&, CString&)> m_commit;

  SECDateTimeCtrl m_dtStart, m_dtEnd;
  CButton m_btnCancel, m_btnOK;
  CEdit m_editQty, m_editComment;
  CComboBox* m_pShiftCombo = NULL;
  CString m_strComment, m_strQty;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnSelchangeShift();
  DECLARE_MESSAGE_MAP()

private:
  void FillShifts();
  void Refuse(UINT nMessage, UINT nFocus, const CString* pText = NULL);
  // The STARTTIME text ("HH:MM") of a shift code or shift group code; empty when none.
  CString ShiftStartTime(const CString& strCode) const;
  // TRUE when another record of the table has the key of rec (D1, 3305).
  BOOL IsDuplicate(const _optioncalendar& rec) const;
};

// CQDlgBaseSet.h - the base-calendar entry dialog (template 138): shift, start and end
// weekday, resource quantity and comment of one BASECALENDAR entry. It writes nothing into
// the tables: on OK it hands back the built record and the entry's new position texts.
//
// Design note
//   The caller (the base-calendar grid) sets the master set, the key maps, the new-entry flag,
//   the caption part, the resource code ("*" when the grid shows every entry), the bar's
//   position texts ("1999010100" + day index 0-14 + "00"), the record being changed (null
//   for a new entry) and the record count before DoModal, and reads m_result and the
//   position texts after IDOK.
//   Invariants:
//   B1. A refusal (3209 no shift, 3211 quantity out of range, 3212 not a number, 3213 key
//       already used by another record, 3214 the bar's range) shows its text under caption
//       3201 with the exclamation icon and keeps the dialog open with the focus on the
//       faulty control; the result and the position texts stay as they were.
//   B2. The weekday texts stored are those the pickers show: the last two bytes of the
//       Japanese weekday name, or the first two letters upper-cased in the English mode.
//   B3. While the master set is read-only OK is disabled.
#pragma once

#include <afxwin.h>

#include "CQCDialog.h"
#include "QVRecords.h"
#include "SECDateTimeCtrl.h"

class CQVelkm;
class CQMapKeyM;

// The quantity text, blanks around it removed: an optional sign, digits and at most one
// point. FALSE (3212) for anything else; the value otherwise.
BOOL QVParseBaseQuantity(const CString& strText, double& dValue);
// The weekday text stored for a picker's text (B2).
CString QVBaseWeekdayCode(const CString& strPicker, BOOL bEnglish);

class CQDlgBaseSet : public CQCDialog {
public:
  explicit CQDlgBaseSet(CWnd* pParent = NULL);
  ~CQDlgBaseSet() override;

  int m_nCount = 0;
  SECDateTimeCtrl m_dtStart, m_dtEnd;
  CString m_strStartPos, m_strEndPos;
  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  _basecalendar* m_pRecord = NULL;
  _basecalendar m_result;
  BOOL m_bNew = FALSE;
  CString m_strCaption, m_strResCode;
  CButton m_btnCancel, m_btnOK;
  CEdit m_editQty;
  CString m_strComment, m_strEndText, m_strStartText, m_strQty;
  CComboBox* m_pShiftCombo = NULL;
  // The application's English-language mode (taken from the application at construction).
  BOOL m_bEnglish = FALSE;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnShiftDropDown();
  DECLARE_MESSAGE_MAP()

private:
  void FillShifts();
  void Refuse(UINT nMessage, UINT nFocus, const CString* pText = NULL);
  // The first position from nFrom (0-13) whose name is the text; -1 when none.
  int FindDay(const CString& strText, int nFrom) const;
  // The range the dialog was opened with: TRUE when it starts in the first week, is not
  // reversed, ends by position 13 and is at most seven days long.
  BOOL RangeAllowed() const;
};

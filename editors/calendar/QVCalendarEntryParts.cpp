// QVCalendarEntryParts.cpp - the parts the calendar entry dialogs share (see the header).
#include "QVCalendarEntryParts.h"

#include <afxdisp.h>

#include "CQVelkm.h"
#include "QVCalendarPositions.h"
#include "QVFieldText.h"

// Small building blocks that the calendar entry dialogs call while they set up, filter keys, paint
// and refuse input. The functions keep no state of their own and do not call one another; what
// they change lies in the dialog, control or message passed in. The shift codes are read from the
// master set at each call, so a combo filled earlier does not follow later changes.
CString QVCalendarEntryCaption(UINT nPrefix, const CString& strLabel, const CString& strResCode, const char* pszRes,
                               size_t nResWidth) {
  CString strCaption;
  strCaption.LoadString(nPrefix);
  strCaption += strLabel + "]";
  if (strResCode == "*") {
    strCaption += " (";
    if (pszRes != NULL) strCaption += QVFieldString<CString>(pszRes, nResWidth);
    strCaption += ")";
  }
  return strCaption;
}

void QVPlaceEntryPickers(CDialog* pDlg, SECDateTimeCtrl& start, SECDateTimeCtrl& end, UINT nStartId, UINT nEndId,
                         LPCSTR pszFormat, const COleDateTime& tMin, const COleDateTime& tMax) {
  for (SECDateTimeCtrl* p : {&start, &end}) {
    p->SetFormat(pszFormat);
    p->ReplaceDlgItem(p == &start ? nStartId : nEndId, pDlg, 0, WS_CHILD | WS_TABSTOP, WS_EX_CLIENTEDGE);
    p->SetMinMax(tMin, tMax, 3);
  }
}

void QVAddShiftCodes(CComboBox* pCombo, const CQVelkm& master) {
  const CQShmTable<_shifts>& t = master.m_shifts;
  for (int i = 0; i < t.GetCount(); ++i) {
    CString s = QVFieldString<CString>(t.GetAt(i)->SHIFTCODE);
    s.TrimRight();
    pCombo->AddString(s);
  }
  // A second pass, so that group codes follow all shift codes. Records (A, G), (B, G) and (C, A)
  // give A, B, C, G in an unsorted combo: the second G and the group A are found already listed.
  for (int i = 0; i < t.GetCount(); ++i) {
    CString s = QVFieldString<CString>(t.GetAt(i)->SHIFTGROUPCODE);
    s.TrimRight();
    if (!s.IsEmpty() && QVComboFindExact(pCombo, s) == CB_ERR) pCombo->AddString(s);
  }
}

void QVRefuseEntry(CQCDialog* pDlg, UINT nCaption, UINT nMessage, UINT nFocus, const CString* pText) {
  if (pText != NULL) {
    pDlg->m_strWork[0] = *pText;
  } else {
    pDlg->m_strWork[0].LoadString(nMessage);
  }
  CString strCaption;
  strCaption.LoadString(nCaption);
  pDlg->MessageBox(pDlg->m_strWork[0], strCaption, MB_OK | MB_ICONEXCLAMATION);
  CWnd* pFocus = pDlg->GetDlgItem(nFocus);
  if (pFocus != NULL) pDlg->GotoDlgCtrl(pFocus);
}

// Rewrites the message in place, so it must run before the dialog handles the key; otherwise Enter
// would press the default button.
void QVEnterAsTab(MSG* pMsg, const CWnd& ok, const CWnd& cancel) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    const HWND hFocus = ::GetFocus();
    if (hFocus != ok.m_hWnd && hFocus != cancel.m_hWnd) pMsg->wParam = VK_TAB;
  }
}

HBRUSH QVWhiteEditBrush(CDC* pDC, UINT nCtlColor, HBRUSH hbr) {
  if (nCtlColor == CTLCOLOR_EDIT) {
    pDC->SetTextColor(RGB(0, 0, 0));
    // The text background is painted in this colour and not with the brush, so both have to be
    // white.
    pDC->SetBkColor(RGB(255, 255, 255));
    return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  }
  return hbr;
}

// QVPlanDialogFields.cpp - shared pieces of the plan edit dialogs (see QVPlanDialogFields.h).
#include "QVPlanDialogFields.h"

#include "AfxPrompt.h"
#include "QVPlanDialogRules.h"

// Gives the dialogs one way to build, fill and read date-time fields and to report a refusal.
// AttachPlanDateTimeField has to succeed before a field is filled, because it creates the field's
// window. RefusePlanDialog only shows the message and moves the focus, so the caller's OnOK must
// return by itself.
BOOL AttachPlanDateTimeField(SECDateTimeCtrl& field, CDialog* pDlg, UINT nId, BOOL bRange) {
  if (!field.ReplaceDlgItem(nId, pDlg, SEC_DTS_UPDOWN, WS_CHILD | WS_TABSTOP | WS_VISIBLE, WS_EX_CLIENTEDGE))
    return FALSE;
  field.SetFormat("yyyy/MM/dd HH:mm:ss");
  if (bRange) field.SetMinMax(COleDateTime(1990, 1, 1, 0, 0, 0), COleDateTime(3000, 12, 31, 23, 59, 59), 0);
  return TRUE;
}

void SetPlanDateTimeField(SECDateTimeCtrl& field, LPCSTR pszDialogText) {
  COleDateTime value;
  // The range is tested as well as the text, so a readable date outside the limits also leaves the
  // field empty.
  if (ParseDateTimeText(pszDialogText, value) && field.IsInRange(value)) {
    field.SetDateTime(value);
  } else {
    field.SetNullDate();
  }
}

void SetPlanDateTimeField(SECDateTimeCtrl& field, const COleDateTime& value) {
  if (!field.SetDateTime(value)) field.SetNullDate();
}

CString GetPlanDateTimeField(const SECDateTimeCtrl& field) {
  CString str;
  // A field whose window does not exist reads as empty.
  if (field.m_hWnd != NULL) field.GetWindowText(str);
  return str;
}

void RefusePlanDialog(CDialog* pDlg, UINT nMessage, UINT nFocus) {
  CString strText, strCaption;
  strText.LoadString(nMessage);
  pDlg->GetWindowText(strCaption);
  AfxPromptMessageBox(pDlg->m_hWnd, strText, strCaption, MB_OK | MB_ICONEXCLAMATION);
  // Done after the message box has closed, since closing it gives the focus back to the dialog.
  CWnd* pFocus = nFocus != 0 ? pDlg->GetDlgItem(nFocus) : NULL;
  if (pFocus != NULL) pDlg->GotoDlgCtrl(pFocus);
}

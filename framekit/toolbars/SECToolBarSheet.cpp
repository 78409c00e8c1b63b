// SECToolBarSheet.cpp - the customisation sheet and the New Toolbar dialog.
#include "SECToolBarSheet.h"

#include "SECToolBarsRes.h"

// Implements a customisation sheet without an Apply button, which keeps its active look in step
// with the frame's floating windows, and a name dialog whose OK button follows the edit box.
IMPLEMENT_DYNAMIC(SECToolBarSheet, CPropertySheet)
IMPLEMENT_DYNAMIC(SECNewToolBar, CDialog)

SECToolBarSheet::SECToolBarSheet(CWnd* pParent) : CPropertySheet(IDS_SEC_TOOLBAR_CUSTOMIZE, pParent) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

LRESULT SECToolBarSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE) {
    // The floating toolbars look active while the sheet is.
    LRESULT lResult = CPropertySheet::WindowProc(message, wParam, lParam);
    CWnd* pTop = m_pParentWnd != NULL ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
    if (pTop != NULL && pTop->IsFrameWnd())
      static_cast<CFrameWnd*>(pTop)->NotifyFloatingWindows(LOWORD(wParam) != WA_INACTIVE ? FS_ACTIVATE : FS_DEACTIVATE);
    return lResult;
  }
  // WM_NCACTIVATE repaints only the caption, so the sheet looks active or inactive without the
  // real activation moving; other float-status messages go on to the base class.
  if (message == WM_FLOATSTATUS && (wParam & (FS_ACTIVATE | FS_DEACTIVATE))) {
    SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0, 0);
    return 0;
  }
  return CPropertySheet::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(SECNewToolBar, CDialog)
  ON_EN_CHANGE(IDC_SEC_TB_NEWNAME, OnNameChange)
END_MESSAGE_MAP()

SECNewToolBar::SECNewToolBar(CWnd* pParent) : CDialog(IDD_SEC_NEWTOOLBAR, pParent) {}

void SECNewToolBar::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SEC_TB_NEWNAME, m_strName);
}

BOOL SECNewToolBar::OnInitDialog() {
  CDialog::OnInitDialog();
  static_cast<CEdit*>(GetDlgItem(IDC_SEC_TB_NEWNAME))->LimitText(126);
  // EN_CHANGE need not have come yet, so the check is run once by hand; the base class has already
  // put m_strName in the box, and an empty name starts with OK disabled.
  OnNameChange();
  return TRUE;
}

void SECNewToolBar::OnNameChange() {
  GetDlgItem(IDOK)->EnableWindow(GetDlgItem(IDC_SEC_TB_NEWNAME)->GetWindowTextLength() > 0);
}

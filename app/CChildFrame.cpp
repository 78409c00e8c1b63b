// CChildFrame.cpp - the MDI child frame of the view kinds.
#include "CChildFrame.h"

#include "CMainFrame.h"
#include "CQCBase.h"
#include "QVAppRes.h"
#include "QVShell.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CChildFrame, SECMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, SECMDIChildWnd)
  ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CChildFrame::CChildFrame() : viewKindId(0) {}

CChildFrame::~CChildFrame() {
  for (int i = 0; i < CMainFrame::GetViewKindCount(); ++i) {
    _viewkind* p = CMainFrame::GetViewInf(i);
    if (p->frame == this) p->frame = NULL;
  }
}

void CChildFrame::UpdateTitle() {
  CString str;
  if (viewKindId > 0) str.LoadString(static_cast<UINT>(viewKindId));
  if (str.IsEmpty()) {
    str = QVLoadText(IDS_QV_UNKNOWN_VIEW);
  } else {
    const int n = str.Find('\n');
    if (n >= 0) str = str.Left(n);
  }
  const IQVPendingEdits* pEdits = dynamic_cast<const IQVPendingEdits*>(GetActiveView());
  if (pEdits != NULL && pEdits->HasPendingEdits()) str += "*";
  CString strOld;
  GetWindowText(strOld);
  SetWindowText(str);
  SetTitle(str);
  // The ウィンドウ menu names the window by the title it had when the MDI client listed it: a
  // new title is listed anew.
  CWnd* pClient = GetParent();
  if (strOld != str && pClient != NULL) pClient->SendMessage(WM_MDIREFRESHMENU, 0, 0);
  HICON hIcon = AfxGetApp()->LoadIcon(163);
  if (hIcon) SetIcon(hIcon, TRUE);
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (bAddToTitle) UpdateTitle();
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CMainFrame* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  if (pMain) pMain->activatedChild = pActivateWnd;
  SECMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

// The frame rectangle moved and cut to lie inside the client rectangle: kept where it is when
// it fits, else taken back towards the top-left corner, and cut only when it is larger.
CRect QVFitFrameRect(const CRect& rcFrame, const CRect& rcClient) {
  CRect rc = rcFrame;
  const int cx = std::min(rc.Width(), rcClient.Width()), cy = std::min(rc.Height(), rcClient.Height());
  rc.left = std::max(rcClient.left, std::min(rc.left, rcClient.right - cx));
  rc.top = std::max(rcClient.top, std::min(rc.top, rcClient.bottom - cy));
  rc.right = rc.left + cx;
  rc.bottom = rc.top + cy;
  return rc;
}

void CChildFrame::ActivateFrame(int nCmdShow) {
  CWnd* pClient = GetParent();
  if ((GetStyle() & WS_VISIBLE) == 0 && pClient != NULL && !IsZoomed() && !IsIconic()) {
    CRect rcClient, rcFrame;
    pClient->GetClientRect(rcClient);
    GetWindowRect(rcFrame);
    pClient->ScreenToClient(rcFrame);
    const CRect rc = QVFitFrameRect(rcFrame, rcClient);
    if (!rcClient.IsRectEmpty() && rc != rcFrame)
      SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SECMDIChildWnd::ActivateFrame(nCmdShow);
}

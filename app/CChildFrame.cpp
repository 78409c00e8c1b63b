// CChildFrame.cpp - the MDI child frame of the view kinds.
#include "CChildFrame.h"

#include "CMainFrame.h"
#include "CQCBase.h"
#include "QVAppRes.h"
#include "QVShell.h"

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
  SetWindowText(str);
  SetTitle(str);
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

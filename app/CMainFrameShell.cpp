// CMainFrameShell.cpp - the main window as the shell of the views (QVShell.h): opening a
// kind, finding a job in another view, the show-in operations, the "not available" answer
// and the document.
#include "CMainFrame.h"

#include "CQHint.h"
#include "CVELKDoc.h"
#include "GXGridCore.h"
#include "QVShellHooks.h"

CFrameWnd* CMainFrame::OpenView(UINT nKind) {
  OnViewChildWnds(nKind);
  _viewkind* pKind = GetViewInf(nKind);
  return pKind != NULL ? pKind->frame : NULL;
}

void CMainFrame::FindJob(UINT nKind, LPCSTR pszJob) {
  FindJob(nKind, 0, reinterpret_cast<LPARAM>(pszJob != NULL ? pszJob : ""));
}

namespace {
// The show-in targets: the kind and the text that names the operation.
struct CMainFrameShowInRow {
  UINT nKind;
  LPCSTR pszText;
  BOOL bJobs;  // hands over job codes instead of a column
};
const CMainFrameShowInRow kCMainFrameShowIn[] = {
    {32810, "在庫グラフ連動", FALSE},
    {32800, "資源ガントチャート連動", FALSE},
    {32809, "資源負荷グラフ連動", FALSE},
    {33156, "在庫データ絞込", TRUE},
};
}  // namespace

BOOL CMainFrame::ShowIn(UINT nKind, const QVShowInWhat& what) {
  const CMainFrameShowInRow* pRow = NULL;
  for (const CMainFrameShowInRow& r : kCMainFrameShowIn)
    if (r.nKind == nKind) pRow = &r;
  _viewkind* pKind = GetViewInf(nKind);
  if (pRow == NULL || pKind == NULL) return FALSE;
  // A target without a view (a table without registrations) says so under the operation's name.
  if (pKind->viewClass == NULL && pKind->frame == NULL) return NotAvailable(pRow->pszText);
  CFrameWnd* pFrame = OpenView(nKind);
  CView* pView = pFrame != NULL ? pFrame->GetActiveView() : NULL;
  if (pView == NULL) return FALSE;
  if (pRow->bJobs) {
    IQVJobNarrowing* pTarget = dynamic_cast<IQVJobNarrowing*>(pView);
    if (pTarget == NULL) return FALSE;
    pView->Invalidate();
    const CStringArray none;
    return pTarget->NarrowByJobs(what.pJobs != NULL ? *what.pJobs : none);
  }
  CGXGridCore* pGrid = dynamic_cast<CGXGridCore*>(pView);
  if (pGrid == NULL) return FALSE;
  if (nKind != 32800) pView->Invalidate();
  pGrid->SetLeftCol(what.nLeftCol, GX_UPDATENOW, TRUE);
  return TRUE;
}

BOOL CMainFrame::NotAvailable(LPCSTR pszText) {
  QVNotAvailable(pszText);
  QVShowNotAvailable();
  return FALSE;
}

CVELKDoc* CMainFrame::Document() { return QVGetAppDoc(); }

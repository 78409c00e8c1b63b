// QVShell.cpp - finding the shell of a window, the busy flag, and the tables of the dialogs
// and panes that higher folders register (see QVShell.h).
#include "QVShell.h"

#include <map>
#include <memory>

#include "CQCBase.h"
#include "CVELKApp.h"
#include "QVServiceTables.h"
#include "QVShellHooks.h"

namespace {
QVShell* g_pQVProgramShell = NULL;
}  // namespace

void QVSetProgramShell(QVShell* pShell) { g_pQVProgramShell = pShell; }
QVShell* QVGetProgramShell() { return g_pQVProgramShell; }
QVShell* CQCDocument::GetShell() const { return m_pShell != NULL ? m_pShell : g_pQVProgramShell; }

QVShell* QVShellOf(CDocument* pDoc) {
  CQCDocument* pQDoc = dynamic_cast<CQCDocument*>(pDoc);
  return pQDoc != NULL ? pQDoc->GetShell() : NULL;
}

QVShell* QVShellOf(CWnd* pWnd) {
  if (pWnd == NULL) return NULL;
  for (CWnd* p = pWnd; p != NULL; p = p->GetParentFrame())
    if (QVShell* pShell = dynamic_cast<QVShell*>(p)) return pShell;
  CView* pView = dynamic_cast<CView*>(pWnd);
  return pView != NULL ? QVShellOf(pView->GetDocument()) : NULL;
}

// ---- busy flag -------------------------------------------------------------------------------

namespace {
// The depth of the live scopes; read by the user-interface thread and the data-link worker.
volatile LONG g_nQVBusyDepth = 0;
}  // namespace

QVBusyScope::QVBusyScope() { InterlockedIncrement(&g_nQVBusyDepth); }
QVBusyScope::~QVBusyScope() { InterlockedDecrement(&g_nQVBusyDepth); }
BOOL QVBusyScope::IsBusy() { return InterlockedCompareExchange(&g_nQVBusyDepth, 0, 0) > 0; }

// ---- dialog and pane tables --------------------------------------------------------------------

namespace {
std::map<UINT, QVDialogOpener>& QVShellDialogs() {
  static std::map<UINT, QVDialogOpener> s;
  return s;
}
struct QVShellPaneRow {
  QVPaneFactory pfnMake = NULL;
  std::unique_ptr<IQVPane> pane;
};
std::map<UINT, QVShellPaneRow>& QVShellPanes() {
  static std::map<UINT, QVShellPaneRow> s;
  return s;
}
}  // namespace

void QVRegisterDialog(UINT nId, QVDialogOpener pfnOpen) {
  if (pfnOpen == NULL) QVShellDialogs().erase(nId);
  else QVShellDialogs()[nId] = pfnOpen;
}

BOOL QVHasDialog(UINT nId) { return QVShellDialogs().count(nId) != 0; }

BOOL QVOpenDialog(UINT nId, void* pArgs, LPCSTR pszText) {
  const auto it = QVShellDialogs().find(nId);
  if (it == QVShellDialogs().end()) {
    QVNotAvailable(pszText);
    QVShowNotAvailable();
    return FALSE;
  }
  return it->second(pArgs);
}

void QVRegisterPane(UINT nId, QVPaneFactory pfnMake) {
  if (pfnMake == NULL) {
    QVShellPanes().erase(nId);
    return;
  }
  QVShellPaneRow& row = QVShellPanes()[nId];
  row.pfnMake = pfnMake;
  row.pane.reset();
}

BOOL QVHasPane(UINT nId) { return QVShellPanes().count(nId) != 0; }

IQVPane* QVPaneOf(UINT nId, CFrameWnd* pOwner) {
  const auto it = QVShellPanes().find(nId);
  if (it == QVShellPanes().end()) return NULL;
  if (!it->second.pane) it->second.pane.reset(it->second.pfnMake(pOwner));
  return it->second.pane.get();
}

void QVReleasePanes() {
  for (auto& row : QVShellPanes()) row.second.pane.reset();
}

// ---- failed invariant checks -----------------------------------------------------------------

namespace {
// The handler the report replaced (a test program's, which fails the running test), told too.
AFX_CHECK_HANDLER g_pfnShellPrevCheck = NULL;
void* g_pShellPrevCheckContext = NULL;

// The program's answer to a failed check: the day log always, the error box unless an outside
// request runs (no box is shown then; the log keeps the line).
void QVShellCheckFailed(LPCSTR lpszCondition, LPCSTR lpszFileName, int nLine, void* /*pContext*/) {
  CString strLine;
  strLine.Format("check failed: %s (%s:%d)", lpszCondition, lpszFileName, nLine);
  QVAppLog(strLine);
  if (g_pfnShellPrevCheck != NULL) g_pfnShellPrevCheck(lpszCondition, lpszFileName, nLine, g_pShellPrevCheckContext);
  CVELKApp* pApp = QVGetApp();
  if (pApp != NULL && pApp->ExternalRequestCode() != 0) return;
  AfxPromptMessageBox(AfxGetPromptOwner(), strLine, AfxGetAppName(), MB_OK | MB_ICONSTOP);
}
}  // namespace

void QVInstallCheckReport() {
  void* pPrevContext = NULL;
  AFX_CHECK_HANDLER pfnPrev = AfxSetCheckHandler(&QVShellCheckFailed, NULL, &pPrevContext);
  // Installed again (a second start-up in one process): the one before it stays the one told.
  if (pfnPrev == &QVShellCheckFailed) return;
  g_pfnShellPrevCheck = pfnPrev;
  g_pShellPrevCheckContext = pPrevContext;
}

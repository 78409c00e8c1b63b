// SECWndPlugIn.cpp - message handling on a borrowed window handle.
#include "SECWndPlugIn.h"

namespace talvoro {
namespace foundation {

// Runs a borrowed window's messages through a second message map. The host's window procedure
// calls HostDispatch, which runs OnWndMsg; the handlers leave their verdict in the handled,
// default and result members, and HostDispatch turns it into a yes or no for the host. The handle
// is only stored and cleared, never put into MFC's handle map, so the map still leads to the
// host's own object.
IMPLEMENT_DYNAMIC(SECWndPlugIn, CWnd)

SECWndPlugIn::SECWndPlugIn()
    : m_bHandled(FALSE), m_bDefault(FALSE), m_bResultSet(FALSE), m_lResult(0), m_bAttached(FALSE) {}

// CWnd's destructor destroys a window whose handle it still holds, so the handle must go first.
SECWndPlugIn::~SECWndPlugIn() { m_hWnd = NULL; }  // invariant 3

void SECWndPlugIn::SetResult(LRESULT lResult) {
  m_bResultSet = TRUE;
  m_lResult = lResult;
}

BOOL SECWndPlugIn::PlugInTo(CWnd* pHost) {
  if (pHost == NULL) return FALSE;
  m_hWnd = pHost->GetSafeHwnd();
  m_bAttached = TRUE;
  return TRUE;
}

LRESULT SECWndPlugIn::UnPlug() {
  // A flag left from the last message must not make the host skip the next one.
  m_bHandled = m_bDefault = m_bResultSet = FALSE;
  m_bAttached = FALSE;
  m_hWnd = NULL;
  return 0;
}

BOOL SECWndPlugIn::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (!m_bAttached) return FALSE;
  m_bHandled = FALSE;
  m_bDefault = FALSE;
  const BOOL bDispatched = CWnd::OnWndMsg(message, wParam, lParam, pResult);
  // A value given to SetResult replaces what the message map wrote, so even a void handler can
  // answer. The flag is used up here and covers one message.
  if (m_bResultSet) {
    m_bResultSet = FALSE;
    if (pResult != NULL) *pResult = m_lResult;
  }
  return bDispatched;
}

BOOL SECWndPlugIn::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return m_bAttached ? CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

LRESULT SECWndPlugIn::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_bAttached || !m_bDefault) return 0;  // invariant 2
  if (m_pfnSuper != NULL) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL SECWndPlugIn::HostDispatch(SECWndPlugIn* pPlugIn, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT& lResult) {
  if (pPlugIn == NULL || !pPlugIn->IsAttached()) return FALSE;
  lResult = 0;
  const BOOL bDispatched = pPlugIn->OnWndMsg(message, wParam, lParam, &lResult);
  if (pPlugIn->m_bHandled) return TRUE;
  // WM_HELP counts as handled once a map entry took it, even if the handler left m_bHandled clear.
  return message == WM_HELP && bDispatched;
}

}  // namespace foundation
}  // namespace talvoro

// The thread's find and replace settings.
#include "GXFindReplaceState.h"

#include <afxdlgs.h>

#include <ctype.h>

void GX_FR_STATE::PrepareSearchText() {
  // Must run again after m_strFind or m_bCase changes, or searches keep using the old text.
  m_strSearch = m_strFind;
  if (!m_bCase) m_strSearch.MakeUpper();
}

void GX_FR_STATE::ForgetGrid(CGXGridCore* pGrid, HWND hWndGrid) {
  if (m_pFindReplaceDlg != NULL && hWndGrid != NULL && m_hWndOwner == hWndGrid) {
    // SendMessage returns only after the dialog has handled WM_CLOSE, so the fields are cleared
    // after that.
    if (::IsWindow(m_pFindReplaceDlg->m_hWnd)) ::SendMessageA(m_pFindReplaceDlg->m_hWnd, WM_CLOSE, 0, 0);
    m_pFindReplaceDlg = NULL;
    m_hWndOwner = NULL;
  }
  if (m_pActiveGrid == pGrid) m_pActiveGrid = NULL;
}

GX_FR_STATE* AFXAPI GXGetFindReplaceState() {
  static thread_local GX_FR_STATE s_state;
  return &s_state;
}

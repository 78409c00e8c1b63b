// CQSizePopup.cpp - the size popup of a border drag (see CQSizePopup.h).
#include "CQSizePopup.h"

#include "CPopupText.h"

// Follows a drag with one popup: the first size creates it at the cursor, later sizes only replace
// its text, and a size equal to the last one shown is skipped until removal resets that memory to
// -1.
void CQSizePopup::Show(CWnd* pOwner, int nSize) {
  if (pOwner == NULL || pOwner->m_hWnd == NULL || nSize == m_nShown) return;
  CString str;
  str.Format("%d", nSize);
  if (m_pPopup == NULL) {
    m_pPopup = new CPopupText;
    if (!m_pPopup->ShowAtCursor(pOwner, str, 0)) {
      delete m_pPopup;
      m_pPopup = NULL;
      return;
    }
  } else {
    m_pPopup->SetWindowText(str);
  }
  m_nShown = nSize;
  m_pPopup->UpdateWindow();
}

void CQSizePopup::Remove() {
  if (m_pPopup != NULL) {
    // The window may already be gone; the object still has to be deleted.
    if (m_pPopup->GetSafeHwnd() != NULL) m_pPopup->DestroyWindow();
    delete m_pPopup;
    m_pPopup = NULL;
  }
  m_nShown = -1;
}

CString CQSizePopup::Text() const {
  CString str;
  if (m_pPopup != NULL && m_pPopup->GetSafeHwnd() != NULL) m_pPopup->GetWindowText(str);
  return str;
}

// SECShortcutBar.cpp - the shortcut bar: creation, panes added, inserted and removed,
// fonts, colours and styles.
#include "SECShortcutBar.h"

#include "SECDrawStyle.h"
#include "SECShortcutListCtrl.h"

IMPLEMENT_DYNCREATE(SECShortcutBar, CWnd)

CString SECShortcutBar::s_strClassName;

SECBar* SECCArrayIterator::Current() const {
  if (IsDone()) AfxThrowInvalidArgException();
  return m_arr[m_nPos];
}

// Destroys a client the bar made and frees its object; a view frees itself once its window
// is gone.
static void DiscardClient(CWnd* pClient) {
  const BOOL bSelfDeleting = pClient->IsKindOf(RUNTIME_CLASS(CView)) && pClient->GetSafeHwnd() != NULL;
  if (pClient->GetSafeHwnd() != NULL) pClient->DestroyWindow();
  if (!bSelfDeleting) delete pClient;
}

SECShortcutBar::SECShortcutBar()
    : m_pBarClass(RUNTIME_CLASS(SECBar)),
      m_pListBarClass(RUNTIME_CLASS(SECListBar)),
      m_pListCtrlClass(RUNTIME_CLASS(SECShortcutListCtrl)),
      m_nPressed(-1),
      m_nActive(-1),
      m_nTotalThickness(0),
      m_nOpenSeed(25),
      m_nFontHeight(15),
      m_nAnimDelay(7),
      m_nAnimSteps(8),
      m_bOpen(FALSE),
      m_bTracking(FALSE),
      m_dwAlign(0),
      m_dwBarStyle(0),
      m_cxLast(0),
      m_cyLast(0),
      m_pBkBrush(NULL),
      m_rgbDefText(::GetSysColor(COLOR_MENUTEXT)),
      m_rgbDefBack(::GetSysColor(COLOR_BTNFACE)),
      m_bThemedColors(FALSE) {
  if (!m_strFace.LoadString(SEC_IDS_SCB_FONTFACE)) m_strFace.Empty();
  RegisterClass();
}

SECShortcutBar::~SECShortcutBar() {
  delete m_pBkBrush;
  m_pBkBrush = NULL;
  m_font.DeleteObject();
  m_fontRotated.DeleteObject();
}

LPCSTR SECShortcutBar::RegisterClass() {
  if (s_strClassName.IsEmpty())
    s_strClassName = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), NULL);
  return s_strClassName;
}

BOOL SECShortcutBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_dwAlign = dwStyle & SEC_SCB_ALIGNMASK;
  m_dwBarStyle = dwStyle & SEC_SCB_STYLEMASK;
  if (m_hWnd != NULL) return TRUE;
  if (!CWnd::CreateEx(0, RegisterClass(), NULL, dwStyle & ~0x3F, CRect(0, 0, 0, 0), pParentWnd, nID, NULL))
    return FALSE;
  CreateGdiObjects();
  return TRUE;
}

BOOL SECShortcutBar::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT&, CWnd* pParentWnd, UINT nID,
                            CCreateContext*) {
  if ((dwStyle & SEC_SCB_ALIGNMASK) == 0) dwStyle |= SEC_SCB_VERTICAL;
  return Create(pParentWnd, dwStyle, nID);
}

void SECShortcutBar::CreateGdiObjects() {
  DeleteGdiObjects();
  LOGFONTA lf = {};
  lf.lfHeight = m_nFontHeight;
  lf.lfWeight = FW_NORMAL;
  // The labels are the program's own texts in the system code page: a font of the Western
  // character set would draw their double-byte characters as Western letters.
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = FF_SWISS;
  lstrcpynA(lf.lfFaceName, m_strFace, sizeof(lf.lfFaceName));
  m_font.CreateFontIndirect(&lf);
  lf.lfEscapement = 900;
  m_fontRotated.CreateFontIndirect(&lf);
  m_pBkBrush = new CBrush(m_bThemedColors ? GetBlendedSysColor(0) : ::GetSysColor(COLOR_WINDOW));
}

void SECShortcutBar::DeleteGdiObjects() {
  m_font.DeleteObject();
  m_fontRotated.DeleteObject();
  delete m_pBkBrush;
  m_pBkBrush = NULL;
}

SECBar* SECShortcutBar::GetBar(int nIndex) const {
  if (!IsValidIndex(nIndex)) AfxThrowResourceException();
  return m_bars[nIndex];
}

SECBar* SECShortcutBar::NewBar() {
  try {
    return m_pBarClass != NULL ? static_cast<SECBar*>(m_pBarClass->CreateObject()) : NULL;
  } catch (CMemoryException* e) {
    e->Delete();
    return NULL;
  }
}

SECBar* SECShortcutBar::NewListBar() {
  try {
    return m_pListBarClass != NULL ? static_cast<SECBar*>(m_pListBarClass->CreateObject()) : NULL;
  } catch (CMemoryException* e) {
    e->Delete();
    return NULL;
  }
}

CWnd* SECShortcutBar::CreateClient(CRuntimeClass* pClass, CCreateContext* pContext, UINT nID) {
  CObject* pObject = pClass != NULL ? pClass->CreateObject() : NULL;
  CWnd* pWnd = pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(pObject) : NULL;
  if (pWnd == NULL) {
    delete pObject;
    return NULL;
  }
  if (!pWnd->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext) ||
      !CanAttachClient(pWnd)) {
    DiscardClient(pWnd);
    return NULL;
  }
  return pWnd;
}

// A pane object with its brushes, or null when none can be made.
SECBar* SECShortcutBar::MakeBar(BOOL bList) {
  SECBar* pBar = bList ? NewListBar() : NewBar();
  if (pBar != NULL) pBar->CreateBrushes();
  return pBar;
}

void SECShortcutBar::AttachBar(SECBar* pBar, int nIndex, CWnd* pClient, LPCSTR lpszLabel) {
  m_bars.InsertAt(nIndex, pBar);
  pBar->SetLabel(lpszLabel);
  pBar->SetEnabled(TRUE);
  pBar->SetWnd(pClient);
}

void SECShortcutBar::FinishAdd(int nIndex, BOOL bDefaultColors, BOOL bRecalc) {
  SetBarFont((m_dwAlign & SEC_SCB_VERTICAL) ? &m_font : &m_fontRotated, nIndex);
  if (bDefaultColors) {
    SetBarTextColor(m_rgbDefText, nIndex);
    SetBarBackColor(m_rgbDefBack, nIndex);
  }
  if (bRecalc && RecalcLayout()) Invalidate(TRUE);
}

SECBar* SECShortcutBar::AddBar(CWnd* pClient, LPCSTR lpszLabel, BOOL bRecalc) {
  SECBar* pBar = MakeBar(FALSE);
  if (pBar == NULL) return NULL;
  if (!CanAddBar(pBar)) {
    delete pBar;
    return NULL;
  }
  const int nIndex = GetBarCount();
  AttachBar(pBar, nIndex, pClient, lpszLabel);
  FinishAdd(nIndex, TRUE, bRecalc);
  return pBar;
}

SECBar* SECShortcutBar::InsertBar(int nIndex, CWnd* pClient, LPCSTR lpszLabel, BOOL bRecalc) {
  if (nIndex < 0 || nIndex > GetBarCount()) return NULL;
  SECBar* pBar = MakeBar(FALSE);
  if (pBar == NULL) return NULL;
  AttachBar(pBar, nIndex, pClient, lpszLabel);
  if (m_nActive >= nIndex && m_bOpen) ++m_nActive;  // the open pane moved down one place
  FinishAdd(nIndex, FALSE, bRecalc);
  return pBar;
}

SECBar* SECShortcutBar::AddBar(CRuntimeClass* pClass, LPCSTR lpszLabel, CCreateContext* pContext, BOOL bRecalc,
                               UINT nID) {
  if (nID == (UINT)-1) nID = GetBarCount() + SEC_SCB_FIRST_CLIENT_ID;
  CWnd* pClient = CreateClient(pClass, pContext, nID);
  if (pClient == NULL) return NULL;
  SECBar* pBar = AddBar(pClient, lpszLabel, bRecalc);
  if (pBar == NULL) {
    DiscardClient(pClient);
    return NULL;
  }
  pBar->AdoptClient(pClient);
  return pBar;
}

SECBar* SECShortcutBar::InsertBar(int nIndex, CRuntimeClass* pClass, LPCSTR lpszLabel, CCreateContext* pContext,
                                  BOOL bRecalc, UINT nID) {
  if (nIndex < 0 || nIndex > GetBarCount()) return NULL;
  if (nID == (UINT)-1) nID = GetBarCount() + SEC_SCB_FIRST_CLIENT_ID;
  CWnd* pClient = CreateClient(pClass, pContext, nID);
  if (pClient == NULL) return NULL;
  SECBar* pBar = InsertBar(nIndex, pClient, lpszLabel, bRecalc);
  if (pBar == NULL) {
    DiscardClient(pClient);
    return NULL;
  }
  pBar->AdoptClient(pClient);
  return pBar;
}

CWnd* SECShortcutBar::MakeListClient() {
  CWnd* pClient = CreateClient(m_pListCtrlClass, NULL, GetBarCount() + SEC_SCB_FIRST_CLIENT_ID);
  if (pClient != NULL && pClient->IsKindOf(RUNTIME_CLASS(SECShortcutListCtrl))) {
    SECShortcutListCtrl* pList = static_cast<SECShortcutListCtrl*>(pClient);
    pList->m_bThemedColors = m_bThemedColors;
    pList->SendMessage(WM_SYSCOLORCHANGE);
  }
  return pClient;
}

SECBar* SECShortcutBar::AddListBar(LPCSTR lpszLabel, BOOL bRecalc) {
  CWnd* pClient = MakeListClient();
  if (pClient == NULL) return NULL;
  SECBar* pBar = MakeBar(TRUE);
  if (pBar == NULL || !CanAddBar(pBar)) {
    delete pBar;
    DiscardClient(pClient);
    return NULL;
  }
  const int nIndex = GetBarCount();
  AttachBar(pBar, nIndex, pClient, lpszLabel);
  pBar->AdoptClient(pClient);
  FinishAdd(nIndex, TRUE, bRecalc);
  return pBar;
}

SECBar* SECShortcutBar::InsertListBar(int nIndex, LPCSTR lpszLabel, BOOL bRecalc) {
  if (nIndex < 0 || nIndex > GetBarCount()) return NULL;
  CWnd* pClient = MakeListClient();
  if (pClient == NULL) return NULL;
  SECBar* pBar = MakeBar(TRUE);
  if (pBar == NULL) {
    DiscardClient(pClient);
    return NULL;
  }
  AttachBar(pBar, nIndex, pClient, lpszLabel);
  if (m_nActive >= nIndex && m_bOpen) ++m_nActive;
  pBar->AdoptClient(pClient);
  FinishAdd(nIndex, FALSE, bRecalc);
  return pBar;
}

BOOL SECShortcutBar::RemoveBar(int nIndex) {
  if (!IsValidIndex(nIndex) || !CanRemoveBar(nIndex)) return FALSE;
  SECBar* pBar = m_bars[nIndex];
  m_nTotalThickness -= pBar->m_nThickness;
  pBar->DestroyClient();
  pBar->DeleteClient();
  pBar->DeleteIfAuto();
  m_bars.RemoveAt(nIndex);
  if (m_nPressed == nIndex) {
    m_nPressed = -1;
    m_bTracking = FALSE;
  } else if (m_nPressed > nIndex) {
    --m_nPressed;
  }
  if (m_bOpen) {
    const int nCount = GetBarCount();
    if (nCount == 0) {
      m_nActive = -1;
      m_bOpen = FALSE;
    } else if (nIndex < m_nActive) {
      --m_nActive;  // the same pane stays open
    } else if (m_nActive >= nCount) {
      m_nActive = -1;
      m_bOpen = FALSE;
      SetActiveIndex(nCount - 1);
    } else if (nIndex == m_nActive) {
      m_nActive = -1;
      m_bOpen = FALSE;
      SetActiveIndex(nIndex);
    }
  }
  if (RecalcLayout()) {
    Invalidate(TRUE);
    return TRUE;
  }
  return FALSE;
}

BOOL SECShortcutBar::SetBarLabel(int nIndex, LPCSTR lpszLabel) {
  if (!IsValidIndex(nIndex)) return FALSE;
  m_bars[nIndex]->SetLabel(lpszLabel);
  InvalidateBar(m_bars[nIndex]);
  return TRUE;
}

void SECShortcutBar::SetBarFont(CFont* pFont, int nIndex) {
  if (m_hWnd == NULL) return;
  CClientDC dc(this);
  const BOOL bUnrotated = (m_dwAlign & SEC_SCB_VERTICAL) != 0;
  if (nIndex == -1) {
    m_nTotalThickness = 0;
    for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next()) {
      it.Current()->SetFont(pFont);
      it.Current()->CalcSize(&dc, bUnrotated);
      m_nTotalThickness += it.Current()->m_nThickness;
    }
    return;
  }
  SECBar* pBar = GetBar(nIndex);
  pBar->SetFont(pFont);
  m_nTotalThickness -= pBar->m_nThickness;
  pBar->CalcSize(&dc, bUnrotated);
  m_nTotalThickness += pBar->m_nThickness;
}

void SECShortcutBar::SetBarTextColor(COLORREF rgb, int nIndex) {
  m_rgbDefText = rgb;
  if (nIndex != -1) {
    GetBar(nIndex)->SetTextColor(rgb);
    return;
  }
  for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next()) it.Current()->SetTextColor(rgb);
  if (m_hWnd != NULL) Invalidate(TRUE);
}

void SECShortcutBar::SetBarBackColor(COLORREF rgb, int nIndex) {
  m_rgbDefBack = rgb;
  if (nIndex != -1) {
    GetBar(nIndex)->SetBackColor(rgb);
    return;
  }
  for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next()) it.Current()->SetBackColor(rgb);
  if (m_hWnd != NULL) Invalidate(TRUE);
}

void SECShortcutBar::SetBarFrameColor(COLORREF rgb, int nIndex) {
  if (nIndex != -1) {
    GetBar(nIndex)->SetFrameColor(rgb);
    return;
  }
  for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next()) it.Current()->SetFrameColor(rgb);
  if (m_hWnd != NULL) Invalidate(TRUE);
}

void SECShortcutBar::ModifyBarStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw) {
  m_dwBarStyle = (m_dwBarStyle & ~(dwRemove & 0x3F)) | (dwAdd & 0x3F);
  ModifyStyle(dwRemove & ~0x3F, dwAdd & ~0x3F, 0);
  OnBarStyleChanged(dwRemove & 0x3F, dwAdd & 0x3F);
  if (bRedraw && RecalcLayout()) Invalidate(TRUE);
}

void SECShortcutBar::OnBarStyleChanged(DWORD dwRemoved, DWORD dwAdded) {
  SECBar* pOpen = m_bOpen ? GetBarOrNull(m_nActive) : NULL;
  if (pOpen == NULL) return;
  if (dwAdded & SEC_SCB_ACTIVEMARKER) {
    pOpen->SetStateFlags(pOpen->GetStateFlags() | SEC_BAR_ACTIVEMARK);
    InvalidateBar(pOpen);
  }
  if (dwRemoved & SEC_SCB_ACTIVEMARKER) {
    pOpen->SetStateFlags(pOpen->GetStateFlags() & ~SEC_BAR_ACTIVEMARK);
    InvalidateBar(pOpen);
  }
}

BOOL SECShortcutBar::IsBarEnabled(int nIndex) {
  SECBar* pBar = GetBarOrNull(nIndex);
  return pBar != NULL && pBar->IsEnabled();
}

BOOL SECShortcutBar::DisableBar(int nIndex) {
  if (!IsValidIndex(nIndex) || !CanDisableBar(nIndex)) return FALSE;
  m_bars[nIndex]->SetEnabled(FALSE);
  m_bars[nIndex]->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
  int i = nIndex + 1;
  NextEnabledBar(i);
  if (i == GetBarCount()) {
    i = GetBarCount() - 1;
    PrevEnabledBar(i);
  }
  SetActiveIndex(i);
  Invalidate(TRUE);
  return TRUE;
}

BOOL SECShortcutBar::EnableBar(int nIndex) {
  if (!IsValidIndex(nIndex) || !CanEnableBar(nIndex)) return FALSE;
  m_bars[nIndex]->SetEnabled(TRUE);
  m_bars[nIndex]->SetTextColor(m_rgbDefText);
  Invalidate(TRUE);
  return TRUE;
}

BOOL SECShortcutBar::NextEnabledBar(int& nIndex) {
  while (IsValidIndex(nIndex) && !m_bars[nIndex]->IsEnabled()) ++nIndex;
  return IsValidIndex(nIndex);
}

BOOL SECShortcutBar::PrevEnabledBar(int& nIndex) {
  while (IsValidIndex(nIndex) && !m_bars[nIndex]->IsEnabled()) --nIndex;
  return IsValidIndex(nIndex);
}

void SECShortcutBar::InvalidateBar(SECBar* pBar) {
  if (pBar != NULL && m_hWnd != NULL) InvalidateRect(&pBar->m_rcBar, TRUE);
}

void SECShortcutBar::InvalidateBarAt(int nIndex) { InvalidateBar(GetBar(nIndex)); }

int SECShortcutBar::HitTestBar(CPoint point) const {
  for (SECCArrayIterator it(m_bars); !it.IsDone(); it.Next())
    if (it.Current()->m_rcBar.PtInRect(point)) return it.Pos();
  return -1;
}

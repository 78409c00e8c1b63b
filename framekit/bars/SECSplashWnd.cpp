// SECSplashWnd.cpp - the start-up picture window.
#include "SECSplashWnd.h"

using talvoro::foundation::SECImage;

// A namespace-scope const has internal linkage by default. The extern declarations in the header
// are what let other files link to these two names, so the header must stay included above them.
const char SECSplashWndTitle[] = "SECSplashWnd";
const char SECSplashWndParentTitle[] = "SECSplashWndParent";

IMPLEMENT_DYNAMIC(SECSplashWnd, CWnd)

BEGIN_MESSAGE_MAP(SECSplashWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_CLOSE()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

SECSplashWnd::SECSplashWnd(UINT nBitmapID, UINT nTimeout, BOOL bWaitForClose, BOOL bTopMost)
    : m_hWndHiddenOwner(NULL),
      m_pDisabledWnd(NULL),
      m_hWndDisabled(NULL),
      m_bCloseOnInput(TRUE),
      m_bModal(FALSE),
      m_nTimerID(0),
      m_bTopMost(bTopMost),
      m_nBitmapHeight(0),
      m_nBitmapWidth(0),
      m_bWaitForClose(bWaitForClose),
      m_nTimeout(nTimeout),
      m_nBitmapID((WORD)nBitmapID),
      m_bCustomTitle(FALSE),
      m_pPalette(NULL) {}

// The window is destroyed here, while the image and the other members still exist for its last
// messages. OnClose may already have closed the hidden owner, hence the IsWindow test.
SECSplashWnd::~SECSplashWnd() {
  if (m_hWnd != NULL) DestroyWindow();
  if (m_hWndHiddenOwner != NULL && ::IsWindow(m_hWndHiddenOwner)) ::DestroyWindow(m_hWndHiddenOwner);
}

HWND SECSplashWnd::CreateHiddenOwner() {
  LPCSTR lpszClass = AfxRegisterWndClass(CS_OWNDC);
  return ::CreateWindowExA(WS_EX_TOOLWINDOW, lpszClass, SECSplashWndParentTitle, WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                           AfxGetInstanceHandle(), NULL);
}

// The owner is the given parent, else the main window, else a hidden pop-up. With a custom title
// and neither window there is no owner, and WS_EX_APPWINDOW gives the splash its own task-bar
// button.
BOOL SECSplashWnd::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
  dwExStyle &= ~WS_EX_TOOLWINDOW;
  HWND hOwner = NULL;
  if (pParentWnd != NULL && pParentWnd->m_hWnd != NULL) {
    hOwner = pParentWnd->m_hWnd;
    m_pDisabledWnd = pParentWnd;
  } else if (AfxGetMainWnd() != NULL && AfxGetMainWnd()->m_hWnd != NULL) {
    hOwner = AfxGetMainWnd()->m_hWnd;
    m_pDisabledWnd = AfxGetMainWnd();
  } else if (!m_bCustomTitle) {
    m_hWndHiddenOwner = CreateHiddenOwner();
    hOwner = m_hWndHiddenOwner;
    dwExStyle |= WS_EX_TOPMOST;
  }
  // The handle is kept beside the pointer so that later calls can test it with IsWindow without
  // touching the CWnd object.
  m_hWndDisabled = m_pDisabledWnd != NULL ? m_pDisabledWnd->m_hWnd : NULL;
  HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxFindResourceHandle(MAKEINTRESOURCEA(m_nBitmapID), (LPCSTR)RT_BITMAP),
                                          MAKEINTRESOURCEA(m_nBitmapID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  BITMAP bm = {};
  // If the bitmap cannot be loaded the size stays as it was, zero on a new object, and creation
  // still goes on.
  if (hBitmap != NULL && ::GetObjectA(hBitmap, sizeof(bm), &bm)) {
    m_nBitmapWidth = bm.bmWidth;
    m_nBitmapHeight = bm.bmHeight;
  }
  // A 400-pixel-wide bitmap on a 1920-pixel screen gives x = (1920 - 400) / 2 = 760.
  const int x = (::GetSystemMetrics(SM_CXSCREEN) - m_nBitmapWidth) / 2;
  const int y = (::GetSystemMetrics(SM_CYSCREEN) - m_nBitmapHeight) / 2;
  if (m_bTopMost) dwExStyle |= WS_EX_TOPMOST;
  LPCSTR lpszName = SECSplashWndTitle;
  if (m_bCustomTitle) {
    dwExStyle |= WS_EX_APPWINDOW;
    lpszName = m_strTitle;
  }
  LPCSTR lpszClass = AfxRegisterWndClass(CS_OWNDC);
  // Shown below, once the picture is ready.
  if (!CreateEx(dwExStyle, lpszClass, lpszName, dwStyle & ~WS_VISIBLE, x, y, m_nBitmapWidth, m_nBitmapHeight, hOwner,
                NULL)) {
    // No CBitmap owns the handle yet and OnClose will not run for a window that was never created,
    // so both handles are released here.
    if (hBitmap != NULL) ::DeleteObject(hBitmap);
    if (m_hWndHiddenOwner != NULL) ::DestroyWindow(m_hWndHiddenOwner);
    m_hWndHiddenOwner = NULL;
    return FALSE;
  }
  if (hBitmap != NULL) {
    // From Attach on, this local object owns the handle and deletes it when the block ends.
    CBitmap bitmap;
    bitmap.Attach(hBitmap);
    CWindowDC dc(this);
    if (m_image.CreateFromBitmap(&dc, &bitmap)) SetPalette(m_image.GetPalette());
  }
  if (!m_bWaitForClose) m_nTimerID = SetTimer(SECSplashTimerID, m_nTimeout, NULL);
  if (dwStyle & WS_VISIBLE) {
    ShowWindow(SW_SHOW);
    UpdateWindow();
  }
  return TRUE;
}

// Call it before Create, which reads the title and the flag; a later call does not change the
// caption. NULL gives an empty title but still counts as custom.
void SECSplashWnd::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle != NULL ? lpszTitle : "";
  m_bCustomTitle = TRUE;
}

// Sent rather than posted, so OnClose has run by the time this returns. It works in the waiting
// state too.
void SECSplashWnd::Close() {
  if (m_hWnd != NULL) SendMessage(WM_CLOSE);
}

BOOL SECSplashWnd::RestartTimer() { return StartTimer(m_nTimeout); }

// With a window, the same timer id replaces a running timer, so the time starts afresh. Without
// one, the stored timeout and the cleared wait flag make Create start the timer.
BOOL SECSplashWnd::StartTimer(UINT nTimeout) {
  m_nTimeout = nTimeout;
  if (m_hWnd != NULL) m_nTimerID = SetTimer(SECSplashTimerID, nTimeout, NULL);
  m_bWaitForClose = FALSE;
  return TRUE;
}

// Has no effect before Create, which is where the window to disable is chosen.
void SECSplashWnd::SetModal(BOOL bModal) {
  if (m_hWndDisabled == NULL || !::IsWindow(m_hWndDisabled)) return;
  m_bModal = bModal;
  ::EnableWindow(m_hWndDisabled, !bModal);
  if (m_hWnd != NULL) EnableWindow(TRUE);
}

void SECSplashWnd::SetTopMost(BOOL bTopMost) {
  m_bTopMost = bTopMost;
  if (m_hWnd != NULL)
    ::SetWindowPos(m_hWnd, bTopMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED);
}

// Only the pointer is stored, so the palette must outlive its use here. The previous one is handed
// back, not deleted.
CPalette* SECSplashWnd::SetPalette(CPalette* pPalette) {
  CPalette* pOld = m_pPalette;
  m_pPalette = pPalette;
  RealizePalette(FALSE);
  return pOld;
}

BOOL SECSplashWnd::PreTranslateMessage(MSG* pMsg) {
  if (!m_bWaitForClose && m_bCloseOnInput) {
    switch (pMsg->message) {
      case WM_NCLBUTTONDOWN:
      case WM_NCRBUTTONDOWN:
      case WM_NCMBUTTONDOWN:
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        // Posted, so the window is not destroyed while its message is still being translated; TRUE
        // swallows the click or key.
        PostMessage(WM_CLOSE);
        return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void SECSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CPalette* pOldPal = NULL;
  if (m_pPalette != NULL && m_pPalette->m_hObject != NULL) {
    pOldPal = dc.SelectPalette(m_pPalette, FALSE);
    dc.RealizePalette();
  }
  if (m_image.GetBits() != NULL) {
    const CRect rc(0, 0, m_nBitmapWidth, m_nBitmapHeight);
    m_image.StretchDraw(&dc, rc, rc, SRCCOPY);
  }
  // The old palette goes back before the overlay is drawn, so DrawOverlay works with the device
  // context's original palette.
  if (pOldPal != NULL) dc.SelectPalette(pOldPal, FALSE);
  CRect rcClient;
  GetClientRect(&rcClient);
  DrawOverlay(&dc, rcClient);
}

void SECSplashWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == m_nTimerID && m_nTimerID != 0) PostMessage(WM_CLOSE);
}

void SECSplashWnd::OnClose() {
  if (m_nTimerID != 0) KillTimer(m_nTimerID);
  m_nTimerID = 0;
  if (m_hWndHiddenOwner != NULL && ::IsWindow(m_hWndHiddenOwner)) ::PostMessageA(m_hWndHiddenOwner, WM_CLOSE, 0, 0);
  // Enabled before Default destroys the splash; otherwise Windows could not activate the still
  // disabled window and might bring another application forward.
  if (m_bModal && m_hWndDisabled != NULL && ::IsWindow(m_hWndDisabled)) ::EnableWindow(m_hWndDisabled, TRUE);
  Default();
}

BOOL SECSplashWnd::RealizePalette(BOOL bBackground) {
  if (m_hWnd == NULL || m_pPalette == NULL || m_pPalette->m_hObject == NULL) return FALSE;
  CClientDC dc(this);
  CPalette* pOld = dc.SelectPalette(m_pPalette, bBackground);
  const UINT nChanged = dc.RealizePalette();
  dc.SelectPalette(pOld, TRUE);
  // No entry changed means the pixels still show the right colours, so the repaint is skipped.
  if (nChanged == 0) return FALSE;
  Invalidate(TRUE);
  return TRUE;
}

BOOL SECSplashWnd::OnQueryNewPalette() {
  const MSG* pMsg = GetCurrentMessage();
  return RealizePalette(pMsg != NULL && pMsg->message == WM_PALETTECHANGED);
}

void SECSplashWnd::OnPaletteChanged(CWnd* pFocusWnd) {
  // Realizing a palette can itself broadcast WM_PALETTECHANGED, so answering a change made by this
  // window or its child could loop.
  if (pFocusWnd != NULL && pFocusWnd != this && !IsChild(pFocusWnd)) RealizePalette(TRUE);
}

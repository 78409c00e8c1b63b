// SECSplashWnd.h - the start-up picture: a borderless pop-up showing one bitmap resource
// centred on the screen, closed by its timer, by the first click or key, or by Close.
//
// Design note
//   Without a parent and without a main window the splash is owned by a hidden, empty
//   "SECSplashWndParent" pop-up (so it gets no task-bar button of its own) and stays on top;
//   closing the splash closes that owner too. A parent (or the main window) is the window
//   SetModal disables while the splash shows and enables again on close.
//   Invariants:
//   1. While wait for close is set, no timer runs and input does not close the splash;
//      StartTimer clears it.
//   2. WM_CLOSE kills the timer, closes the hidden owner and enables the disabled window
//      (when modal and still there) before the window is destroyed.
//   3. The window is the bitmap's size, at ((screen - bitmap) / 2) on each axis, which is
//      negative for a bitmap larger than the screen.
//   States: constructed -> Create (shown, timer running unless waiting) -> closed
//   (window destroyed; the object lives on until its creator deletes it).
#pragma once

#include <afxwin.h>

#include "SECImage.h"

const UINT SECSplashTimerID = 1245;
extern const char SECSplashWndTitle[];        // "SECSplashWnd"
extern const char SECSplashWndParentTitle[];  // "SECSplashWndParent"

class SECSplashWnd : public CWnd {
  DECLARE_DYNAMIC(SECSplashWnd)
public:
  SECSplashWnd(UINT nBitmapID, UINT nTimeout, BOOL bWaitForClose = FALSE, BOOL bTopMost = FALSE);
  ~SECSplashWnd() override;

  virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = WS_POPUP | WS_VISIBLE, DWORD dwExStyle = 0);
  virtual void SetTitle(LPCSTR lpszTitle);
  virtual void Close();
  virtual BOOL RestartTimer();
  virtual BOOL StartTimer(UINT nTimeout);
  virtual void SetModal(BOOL bModal);
  virtual void SetTopMost(BOOL bTopMost);
  virtual void SetCloseOnInput(BOOL bClose) { m_bCloseOnInput = bClose; }
  virtual void DrawOverlay(CDC* pDC, const CRect& rcClient) {}
  CPalette* SetPalette(CPalette* pPalette);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  HWND GetHiddenOwner() const { return m_hWndHiddenOwner; }
  BOOL IsWaitingForClose() const { return m_bWaitForClose; }
  UINT_PTR GetTimerID() const { return m_nTimerID; }
  CSize GetBitmapSize() const { return CSize(m_nBitmapWidth, m_nBitmapHeight); }

protected:
  BOOL RealizePalette(BOOL bBackground);
  HWND CreateHiddenOwner();

  HWND m_hWndHiddenOwner;
  CWnd* m_pDisabledWnd;
  HWND m_hWndDisabled;
  BOOL m_bCloseOnInput;
  BOOL m_bModal;
  UINT_PTR m_nTimerID;
  BOOL m_bTopMost;
  int m_nBitmapHeight;
  int m_nBitmapWidth;
  BOOL m_bWaitForClose;
  UINT m_nTimeout;
  WORD m_nBitmapID;
  BOOL m_bCustomTitle;
  CString m_strTitle;
  talvoro::foundation::SECDib m_image;
  CPalette* m_pPalette;

  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnClose();
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
  DECLARE_MESSAGE_MAP()
};

// GXDropEdit.h - an edit window with a push button (a bitmap) in its non-client area on the
// right or left edge; the button is tracked like a button and reports a click.
//
// Design note
//   Button state bits: 0x1 drawn pressed, 0x2 mouse captured, 0x4 on the right edge, 0x8 hot.
//   Invariants:
//     1. Without a bitmap there is no button and the client area is the whole window.
//     2. A click is reported only when the mouse is released over the button; a release
//        elsewhere or a cancelled capture reports nothing.
//     3. F4 and Alt+Down report a click as the button does.
#pragma once

#include <afxwin.h>

class CGXBDropEdit : public CEdit {
  DECLARE_DYNAMIC(CGXBDropEdit)
public:
  enum { statePressed = 0x1, stateCaptured = 0x2, stateRight = 0x4, stateHot = 0x8 };
  CGXBDropEdit();
  ~CGXBDropEdit() override;

  virtual BOOL HitTestButton(CPoint pt, BOOL bClient);
  virtual void OnButtonClicked();
  virtual void DrawButton(CDC* pDC, CRect rect);

  BOOL SetBitmap(UINT nID);
  HBITMAP GetBitmap() const { return m_nBitmapId ? (HBITMAP)m_bitmap.m_hObject : NULL; }
  void InvalidateButton();
  const RECT& GetButtonRect() const { return m_rcButton; }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnDropEditMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  void NcPaintButton();

public:
  RECT m_rcButton;  // in the parent's client coordinates
  CBitmap m_bitmap;
  UINT m_nBitmapId;
  WORD m_wState;
  WORD m_wLeftMargin;
  WORD m_wRightMargin;
};

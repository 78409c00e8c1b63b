// GXButtons.h - buttons drawn inside cells: the captioned button, the auto-repeating spin
// arrows and the hot-spot button.
//
// Design note
//   Buttons are children of a cell control (CGXChild): the control lays them out, draws
//   them and forwards mouse and key events; a button reports a click through
//   CGXControl::OnClickedButton. States of CGXButton: idle; mouse-pressed (pressed and
//   captured); dragged off (captured, not pressed: moving back presses it again); key-
//   pressed (pressed by the space bar). Release and cancel mode return to idle.
//   The spin arrows repeat while held: a step at the press, the next after 500 ms, then
//   150 ms, each wait 5 ms shorter down to 50 ms. The repeat runs on a timer, so a mouse
//   held still keeps stepping; a mouse dragged off the arrow pauses it.
//   Classic look only under the classic theme; with visual styles active the faces are the
//   theme's parts.
#pragma once

#include "GXChild.h"

class CGXButton : public CGXChild {
public:
  explicit CGXButton(CGXControl* pControl) : CGXChild(pControl) {}

  void Draw(CDC* pDC, BOOL bActive, const CGXStyle& style) override;
  void Draw(CDC* pDC, BOOL bActive) override;
  BOOL MouseMove(UINT nFlags, CPoint pt) override;
  BOOL LButtonDown(UINT nFlags, CPoint pt) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT flags) override;
  BOOL OnGridKeyUp(UINT nChar, UINT nRepCnt, UINT flags) override;
  void OnGridCancelMode() override;

  BOOL m_bPressed = FALSE;
  BOOL m_bCaptured = FALSE;
  BOOL m_bRedrawOnChange = TRUE;

protected:
  void RedrawIfWanted() { if (m_bRedrawOnChange) Refresh(); }
  // The face: themed part (class, part) or the classic face with a raised or sunken edge.
  // Answers TRUE when the theme drew it.
  BOOL DrawFace(CDC* pDC, LPCWSTR pszThemeClass, int nPart, BOOL bPressed);
  void DrawCaption(CDC* pDC, BOOL bFocused, BOOL bPressed);
};

// The auto-repeating base of the spin arrows.
class CGXArrowButton : public CGXButton {
public:
  explicit CGXArrowButton(CGXControl* pControl) : CGXButton(pControl) {}
  ~CGXArrowButton() override;

  BOOL MouseMove(UINT nFlags, CPoint pt) override;
  BOOL LButtonDown(UINT nFlags, CPoint pt) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt) override;
  void OnGridCancelMode() override;

  // The repeat timer fired: a step while the arrow is held pressed, then the next wait.
  void OnRepeatTimer();
  // The wait after one of nDelay ms: 150 after the first, then 5 ms shorter down to 50.
  static UINT NextDelay(UINT nDelay) { return nDelay > 150 ? 150 : nDelay > 50 ? nDelay - 5 : nDelay; }

  // The timer service: schedules OnRepeatTimer after nDelay ms (0 cancels). Tests replace it.
  static void (*s_pfnSchedule)(CGXArrowButton* pButton, UINT nDelay);

  DWORD m_dwLastStep = 0;
  UINT m_nRepeatDelay = 0;
  UINT_PTR m_nTimer = 0;
};

class CGXUpArrowButton : public CGXArrowButton {
public:
  using CGXArrowButton::CGXArrowButton;
  using CGXButton::Draw;
  void Draw(CDC* pDC, BOOL bActive) override;
};

class CGXDownArrowButton : public CGXArrowButton {
public:
  using CGXArrowButton::CGXArrowButton;
  using CGXButton::Draw;
  void Draw(CDC* pDC, BOOL bActive) override;
};

class CGXHotSpotButton : public CGXButton {
public:
  using CGXButton::CGXButton;
  using CGXButton::Draw;
  void Draw(CDC* pDC, BOOL bActive) override;
};

// The drop-down button of the combo boxes the grid draws: the arrow bitmap 20028 (20211
// in the disabled look) on a button face. The owning control sets m_bShowAlways when the
// button is shown in every cell, not only in the current one.
class CGXComboBoxButton : public CGXButton {
public:
  using CGXButton::CGXButton;
  void Draw(CDC* pDC, BOOL bActive, const CGXStyle& style) override;
  void Draw(CDC* pDC, BOOL bActive) override;
  void OnGridSysColorChange() override;

  BOOL m_bShowAlways = FALSE;

protected:
  void DrawArrowBitmap(CDC* pDC, BOOL bDisabled, BOOL bPressed);
};

// The drop-down button painted in cells of the window combo boxes: not drawn over the
// active combo-box window, which draws its own; the disabled bitmap for a disabled cell.
class CGXComboBoxWndButton : public CGXComboBoxButton {
public:
  using CGXComboBoxButton::CGXComboBoxButton;
  void Draw(CDC* pDC, BOOL bActive, const CGXStyle& style) override;
  void Draw(CDC* pDC, BOOL bActive) override;
};

// The drop-down arrow bitmaps (20028, and 20211 for the disabled look) of the thread's
// GX_SYS_DATA, in the system colours; reloaded with them after a system colour change.
CBitmap* AFXAPI GXGetDropDownBitmap(BOOL bDisabled);
void AFXAPI GXReloadDropDownBitmaps();

// The rows of a spin-arrow glyph in a rectangle: (x, y, width) each, the pressed look
// moved by one pixel. No rows below 5 pixels of height.
struct GXGlyphRow {
  int x, y, cx;
};
int AFXAPI GXSpinArrowGlyph(const CRect& rect, BOOL bUp, BOOL bPressed, GXGlyphRow rows[4]);

// The attribute that gives a push button its face colour (a decimal COLORREF).
#define GX_IDS_UA_PUSHBTN_FACECOLOR 52569

/*
 * Draws the small buttons inside grid cells and turns mouse and key events into clicks. The event
 * handlers change m_bPressed and m_bCaptured, request a repaint and report to the owning control;
 * the Draw methods only read those flags. Arrow buttons add a repeat: a timer callback finds its
 * button in a per-thread map, and OnRepeatTimer makes a step and schedules the next. Faces come
 * from the visual theme where it is active and its data opens, otherwise from system colours and
 * edges; a push button with its own face colour skips the theme.
 */
#include "GXButtons.h"

#include <algorithm>
#include <map>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXDIBPool.h"
#include "GXDrawing.h"
#include "GXStyle.h"
#include "SECTheme.h"

// ---- theme helper

namespace {

// Draws a themed part when visual styles are active; FALSE leaves it to the classic look.
BOOL DrawThemedPart(CDC* pDC, LPCWSTR pszClass, int nPart, int nState, const CRect& rect) {
  // Also FALSE when the theme has no data for the class, so callers fall back to the classic look.
  // The handle lives only for this call and cannot outlast a theme change.
  if (!SafeIsAppThemed() || !SafeIsThemeActive()) return FALSE;
  HTHEME h = SafeOpenThemeData(::GetDesktopWindow(), pszClass);
  if (h == NULL) return FALSE;
  SafeDrawThemeBackground(h, pDC->m_hDC, nPart, nState, &rect, NULL);
  SafeCloseThemeData(h);
  return TRUE;
}

}  // namespace

// ---- CGXButton

BOOL CGXButton::DrawFace(CDC* pDC, LPCWSTR pszThemeClass, int nPart, BOOL bPressed) {
  if (pszThemeClass != NULL && DrawThemedPart(pDC, pszThemeClass, nPart, bPressed ? 3 : 1, m_rect)) return TRUE;
  GXFillSolidRect(pDC, m_rect, ::GetSysColor(COLOR_BTNFACE));
  GXDrawEdge(pDC, m_rect, bPressed ? EDGE_SUNKEN : EDGE_RAISED, FALSE);
  return FALSE;
}

void CGXButton::DrawCaption(CDC* pDC, BOOL bFocused, BOOL bPressed) {
  // Inset by 1 pixel at the left and top and 2 at the right and bottom: (10,10)-(60,30) gives
  // (11,11)-(58,28). Pressed, the text moves to (12,12)-(59,29) to follow the sunken edge.
  CRect r(m_rect.left + 1, m_rect.top + 1, m_rect.right - 2, m_rect.bottom - 2);
  if (bPressed) r.OffsetRect(1, 1);
  GXDrawTextLikeMultiLineEdit(pDC, r, bFocused, GetText(), DT_WORDBREAK);
}

void CGXButton::Draw(CDC* pDC, BOOL bActive) {
  // The press flag counts only in the active cell and for the active button, so other cells drawn
  // with this object stay raised.
  const BOOL bFocused = bActive && IsActive();
  const BOOL bPressed = bFocused && m_bPressed;
  DrawFace(pDC, L"BUTTON", 1, bPressed);
  DrawCaption(pDC, bFocused, bPressed);
}

void CGXButton::Draw(CDC* pDC, BOOL bActive, const CGXStyle& style) {
  if (!style.HasUserAttribute(GX_IDS_UA_PUSHBTN_FACECOLOR)) {
    Draw(pDC, bActive);
    return;
  }
  const BOOL bFocused = bActive && IsActive();
  const BOOL bPressed = bFocused && m_bPressed;
  // The attribute is a decimal COLORREF with red in the lowest byte: "255" is pure red. Text that
  // is not a number gives 0, black.
  const COLORREF crFace = (COLORREF)atol(style.GetUserAttribute(GX_IDS_UA_PUSHBTN_FACECOLOR).GetValueText());
  GXFillSolidRect(pDC, m_rect, crFace);
  GXDrawEdge(pDC, m_rect, bPressed ? EDGE_SUNKEN : EDGE_RAISED, FALSE);
  const BOOL bDisabled = style.GetIncludeEnabled() && !style.GetEnabled();
  // The old colour is saved and put back only for a disabled cell, the one case that changes it.
  const COLORREF crOld = bDisabled ? pDC->SetTextColor(::GetSysColor(COLOR_GRAYTEXT)) : 0;
  DrawCaption(pDC, bFocused, bPressed);
  if (bDisabled) pDC->SetTextColor(crOld);
}

// Only marks the press; the click is reported on release. UpdateWindow paints the sunken face now
// rather than when the message queue runs empty.
BOOL CGXButton::LButtonDown(UINT, CPoint) {
  m_bPressed = m_bCaptured = TRUE;
  RedrawIfWanted();
  if (m_pControl->IsActive() && m_pControl->GridWnd() != NULL && m_pControl->GridWnd()->m_hWnd != NULL)
    m_pControl->GridWnd()->UpdateWindow();
  return TRUE;
}

BOOL CGXButton::MouseMove(UINT, CPoint pt) {
  if (m_bCaptured) {
    const BOOL bIn = HitTest(pt);
    // Repaints only when the pointer crosses the edge, not at each move.
    if (bIn != m_bPressed) {
      m_bPressed = bIn;
      RedrawIfWanted();
    }
  }
  return TRUE;
}

BOOL CGXButton::LButtonUp(UINT, CPoint pt) {
  // Worked out before the flags are cleared. They are cleared before the callback, so the control
  // sees an idle button while it handles the click.
  const BOOL bClick = m_bPressed && m_rect.PtInRect(pt);
  m_bPressed = m_bCaptured = FALSE;
  if (bClick) m_pControl->OnClickedButton(this);
  RedrawIfWanted();
  return TRUE;
}

// Key repeat only sets the flag again; the single click comes from OnGridKeyUp. m_bCaptured stays
// FALSE, so mouse moves do not disturb a key press.
BOOL CGXButton::OnGridKeyDown(UINT nChar, UINT, UINT) {
  if (nChar != VK_SPACE) return FALSE;
  m_bPressed = TRUE;
  RedrawIfWanted();
  return TRUE;
}

BOOL CGXButton::OnGridKeyUp(UINT nChar, UINT, UINT) {
  // A release without its key-down here, for instance after cancel mode, is not a click.
  if (nChar != VK_SPACE || !m_bPressed) return FALSE;
  m_bPressed = FALSE;
  m_pControl->OnClickedButton(this);
  RedrawIfWanted();
  return TRUE;
}

void CGXButton::OnGridCancelMode() {
  if (!m_bPressed && !m_bCaptured) return;
  m_bPressed = m_bCaptured = FALSE;
  RedrawIfWanted();
}

// ---- CGXArrowButton: the repeat runs on a thread timer of the grid's thread

namespace {

// A timer callback gets only the timer id, so this map leads back to the button. It is per thread
// because a thread timer fires on the thread that set it.
thread_local std::map<UINT_PTR, CGXArrowButton*> t_repeatTimers;

void CALLBACK RepeatTimerProc(HWND, UINT, UINT_PTR nId, DWORD) {
  // KillTimer does not remove a timer message already in the queue, so an id no longer in the map
  // is possible and is ignored.
  auto it = t_repeatTimers.find(nId);
  if (it != t_repeatTimers.end()) it->second->OnRepeatTimer();
}

// The old timer is dropped first, so a button has at most one timer and one map entry. A delay of
// 0 stops there and thus cancels.
void ScheduleWithTimer(CGXArrowButton* pButton, UINT nDelay) {
  if (pButton->m_nTimer != 0) {
    ::KillTimer(NULL, pButton->m_nTimer);
    t_repeatTimers.erase(pButton->m_nTimer);
    pButton->m_nTimer = 0;
  }
  if (nDelay == 0) return;
  // Without a window Windows picks the id, and 0 means failure: then nothing is entered and the
  // arrow simply does not repeat.
  pButton->m_nTimer = ::SetTimer(NULL, 0, nDelay, RepeatTimerProc);
  if (pButton->m_nTimer != 0) t_repeatTimers[pButton->m_nTimer] = pButton;
}

}  // namespace

void (*CGXArrowButton::s_pfnSchedule)(CGXArrowButton*, UINT) = ScheduleWithTimer;

// Takes the button out of the map, so that a late timer message cannot reach a destroyed object.
CGXArrowButton::~CGXArrowButton() {
  if (m_nTimer != 0) ScheduleWithTimer(this, 0);
}

BOOL CGXArrowButton::LButtonDown(UINT nFlags, CPoint pt) {
  CGXButton::LButtonDown(nFlags, pt);
  m_dwLastStep = ::GetTickCount();
  m_nRepeatDelay = 500;
  // The first step is made before the timer starts, so the 500 ms count from the end of the
  // control's handling.
  m_pControl->OnClickedButton(this);
  s_pfnSchedule(this, m_nRepeatDelay);
  return TRUE;
}

void CGXArrowButton::OnRepeatTimer() {
  // A timer that fires after release or cancel mode stops itself without a step.
  if (!m_bCaptured) {
    s_pfnSchedule(this, 0);
    return;
  }
  if (m_bPressed) {
    // Goes from 500 to 150, then 145, 140 and so on; 20 steps after 150 it reaches 50 and stays
    // there.
    m_nRepeatDelay = NextDelay(m_nRepeatDelay);
    m_dwLastStep = ::GetTickCount();
    m_pControl->OnClickedButton(this);
  }
  // Dragged off the arrow: no step, but the timer keeps its pace for the return.
  s_pfnSchedule(this, m_nRepeatDelay);
}

BOOL CGXArrowButton::MouseMove(UINT nFlags, CPoint pt) {
  return CGXButton::MouseMove(nFlags, pt);
}

// Does not call the base method, which would report a click on release and add a step to the one
// made at the press.
BOOL CGXArrowButton::LButtonUp(UINT, CPoint) {
  s_pfnSchedule(this, 0);
  m_bPressed = m_bCaptured = FALSE;
  RedrawIfWanted();
  return TRUE;
}

void CGXArrowButton::OnGridCancelMode() {
  s_pfnSchedule(this, 0);
  CGXButton::OnGridCancelMode();
}

// ---- glyphs

int AFXAPI GXSpinArrowGlyph(const CRect& rect, BOOL bUp, BOOL bPressed, GXGlyphRow rows[4]) {
  const int h = rect.Height(), w = rect.Width();
  if (h < 5) return 0;
  const BOOL bBig = h >= 8;
  // Centres the glyph. An up arrow in a 16 by 10 rectangle at (0,0) starts at x = (16 - 7) / 2 = 4
  // and y = (10 - 5) / 2 = 2, giving the rows (7,2,1), (6,3,3), (5,4,5) and (4,5,7). A down arrow
  // gets 1 added before halving and starts at y = 3.
  int x = rect.left + std::max(0, (w - (bBig ? 7 : 5)) / 2);
  int y = rect.top + std::max(0, (h - (bBig ? 5 : 3) + (bUp ? 0 : 1)) / 2);
  if (bPressed) ++x, ++y;
  static const GXGlyphRow up[4] = {{3, 0, 1}, {2, 1, 3}, {1, 2, 5}, {0, 3, 7}};
  static const GXGlyphRow down[4] = {{0, 0, 7}, {1, 1, 5}, {2, 2, 3}, {3, 3, 1}};
  const GXGlyphRow* table = bUp ? up : down;
  int n = 0;
  // Rows that would fall on or below the bottom edge are left out, so callers must use the
  // returned count.
  for (int i = 0; i < (bBig ? 4 : 3) && y + i < rect.bottom; ++i)
    rows[n++] = GXGlyphRow{x + table[i].x, y + table[i].y, table[i].cx};
  return n;
}

static void DrawArrow(CGXArrowButton* pButton, CDC* pDC, BOOL bActive, BOOL bUp) {
  // Spin arrows appear only in the active cell.
  if (!bActive) return;
  const BOOL bPressed = pButton->IsActive() && pButton->m_bPressed;
  const CRect& r = pButton->m_rect;
  if (DrawThemedPart(pDC, L"SPIN", bUp ? 1 : 2, bPressed ? 3 : 1, r)) return;
  GXFillSolidRect(pDC, r, ::GetSysColor(COLOR_BTNFACE));
  GXDrawEdge(pDC, r, bPressed ? EDGE_SUNKEN : EDGE_RAISED, FALSE);
  GXGlyphRow rows[4];
  const int n = GXSpinArrowGlyph(r, bUp, bPressed, rows);
  for (int i = 0; i < n; ++i) GXFillRect(pDC, rows[i].x, rows[i].y, rows[i].cx, 1, RGB(0, 0, 0));
}

void CGXUpArrowButton::Draw(CDC* pDC, BOOL bActive) { DrawArrow(this, pDC, bActive, TRUE); }
void CGXDownArrowButton::Draw(CDC* pDC, BOOL bActive) { DrawArrow(this, pDC, bActive, FALSE); }

void CGXHotSpotButton::Draw(CDC* pDC, BOOL bActive) {
  if (!bActive) return;
  const BOOL bPressed = IsActive() && m_bPressed;
  if (DrawFace(pDC, L"BUTTON", 1, bPressed)) return;
  const int l = m_rect.left + (bPressed ? 1 : 0), t = m_rect.top + (bPressed ? 1 : 0);
  // The last glyph row lies 10 pixels below the top, 11 when pressed, which is the last row of a
  // 12-pixel button. Lower buttons keep a bare face.
  if (m_rect.Height() < 12) return;
  GXFillRect(pDC, l + 3, t + 3, 6, 2, RGB(0, 0, 0));
  GXFillRect(pDC, l + 6, t + 4, 3, 3, RGB(0, 0, 0));
  for (int i = 0; i < 4; ++i) GXFillRect(pDC, l + 4 + i, t + 7 + i, 7 - 2 * i, 1, RGB(0, 0, 0));
}

// ---- drop-down button

// The bitmaps live in the thread's GX_SYS_DATA, loaded with its colours.
void AFXAPI GXReloadDropDownBitmaps() { GXGetSysData()->UpdateSysColors(); }

// The bitmap belongs to the thread's system data and must not be deleted by the caller. NULL when
// it is not loaded.
CBitmap* AFXAPI GXGetDropDownBitmap(BOOL bDisabled) {
  GX_SYS_DATA* pSys = GXGetSysData();
  CBitmap& bm = bDisabled ? pSys->m_bmpDropDownDisabled : pSys->m_bmpDropDown;
  return bm.m_hObject != NULL ? &bm : NULL;
}

void CGXComboBoxButton::OnGridSysColorChange() { GXReloadDropDownBitmaps(); }

void CGXComboBoxButton::DrawArrowBitmap(CDC* pDC, BOOL bDisabled, BOOL bPressed) {
  CRect r = m_rect;
  r.DeflateRect(0, 2);
  CBitmap* pbm = GXGetDropDownBitmap(bDisabled);
  if (pbm == NULL) return;
  BITMAP bm;
  ::GetObjectA(pbm->m_hObject, sizeof bm, &bm);
  HDC hMem = ::CreateCompatibleDC(pDC->m_hDC);
  if (hMem == NULL) return;  // no memory DC: the face without the arrow
  // The bitmap is shared and can be selected into only one DC at a time, so the old object goes
  // back before the DC is deleted.
  HGDIOBJ old = ::SelectObject(hMem, pbm->m_hObject);
  // An 8-pixel bitmap in a 16-pixel button starts 4 pixels in. A bitmap wider than the button
  // starts at its left edge and is cut by the copy width.
  int x = r.left + std::max<int>(0, (r.Width() - bm.bmWidth) / 2);
  int y = r.top + std::max<int>(0, (r.Height() - bm.bmHeight) / 2);
  if (bPressed) ++x, ++y;
  ::BitBlt(pDC->m_hDC, x, y, std::min<int>(bm.bmWidth, r.Width() - 1), std::min<int>(bm.bmHeight, r.Height() - 1),
           hMem, 0, 0, SRCCOPY);
  ::SelectObject(hMem, old);
  ::DeleteDC(hMem);
}

void CGXComboBoxButton::Draw(CDC* pDC, BOOL bActive) { Draw(pDC, bActive, CGXStyle()); }

void CGXComboBoxButton::Draw(CDC* pDC, BOOL bActive, const CGXStyle& style) {
  if (!bActive && !m_bShowAlways) return;
  const BOOL bPressed = bActive && IsActive() && m_bPressed;
  const BOOL bDisabled = m_bShowAlways && style.GetIncludeEnabled() && !style.GetEnabled();
  if (SafeIsAppThemed() && SafeIsThemeActive()) {
    if (HTHEME h = SafeOpenThemeData(::GetDesktopWindow(), L"COMBOBOX")) {
      // Pressed wins over disabled. If the theme data does not open, control falls through to the
      // classic face below.
      SafeDrawThemeBackground(h, pDC->m_hDC, 1, bPressed ? 3 : bDisabled ? 4 : 1, &m_rect, NULL);
      RECT r = m_rect;
      SafeDrawThemeEdge(h, pDC->m_hDC, 1, bPressed ? 3 : 1, &r, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT, NULL);
      SafeCloseThemeData(h);
      return;
    }
  }
  GXFillSolidRect(pDC, m_rect, ::GetSysColor(COLOR_BTNFACE));
  GXDrawEdge(pDC, m_rect, bPressed ? EDGE_SUNKEN : EDGE_RAISED, FALSE);
  DrawArrowBitmap(pDC, bDisabled, bPressed);
}

void CGXComboBoxWndButton::Draw(CDC* pDC, BOOL bActive) { Draw(pDC, bActive, CGXStyle()); }

void CGXComboBoxWndButton::Draw(CDC* pDC, BOOL bActive, const CGXStyle& style) {
  BOOL bPressed = FALSE;
  // In the active cell the button is drawn whatever m_bShowAlways says; in other cells it needs
  // that flag and is never shown pressed.
  if (bActive) {
    if (m_pControl->IsActive()) return;  // the real combo box covers the cell
    bPressed = IsActive() && m_bPressed;
  } else if (!m_bShowAlways) {
    return;
  }
  if (SafeIsAppThemed() && SafeIsThemeActive()) {
    if (HTHEME h = SafeOpenThemeData(::GetDesktopWindow(), L"COMBOBOX")) {
      SafeDrawThemeBackground(h, pDC->m_hDC, 1, bPressed ? 3 : 1, &m_rect, NULL);
      RECT r = m_rect;
      SafeDrawThemeEdge(h, pDC->m_hDC, 1, bPressed ? 3 : 1, &r, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT, NULL);
      SafeCloseThemeData(h);
      return;
    }
  }
  GXFillSolidRect(pDC, m_rect, ::GetSysColor(COLOR_BTNFACE));
  GXDrawEdge(pDC, m_rect, bPressed ? EDGE_SUNKEN : EDGE_RAISED, FALSE);
  DrawArrowBitmap(pDC, style.GetIncludeEnabled() && !style.GetEnabled(), bPressed);
}

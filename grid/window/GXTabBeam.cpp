// The tab beam: tab records, positions and hit tests, scrolling, marking and the mouse.
// Its drawing is in GXTabBeamDraw.cpp.
#include "GXTabBeam.h"

#include <set>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXFont.h"
#include "SECTheme.h"

// Keeps the tab list of the beam, converts between x positions and tab indexes, and reacts to the
// mouse. Layout starts at m_nFirstTab just right of the scroll buttons, so scrolling means
// changing that index and repainting. A press on a button runs a private message loop that repeats
// the scroll until release, while a plain press on a tab asks the notify window, changes
// m_nCurrent and posts the switch. Measuring uses the bold font, so fonts have to be rebuilt
// before widths are.
IMPLEMENT_DYNCREATE(CGXTabBeam, CWnd)

CGXTabInfo::CGXTabInfo()
    : nWidth(60), bSel(FALSE), pExtra(NULL), bDeleteExtra(FALSE), nUserValue(0), nVertPos(0), nHorzPos(0),
      clrBack(0), clrCurBack(0), bHot(FALSE), dwFlags(0) {
  memset(&siVert, 0, sizeof(siVert));
  memset(&siHorz, 0, sizeof(siHorz));
}

// An owned sheet is deleted right after its window is destroyed, so its class must not delete
// itself in PostNcDestroy.
CGXTabInfo::~CGXTabInfo() {
  if (bDeleteExtra && pExtra != NULL) {
    if (pExtra->m_hWnd != NULL) pExtra->DestroyWindow();
    delete pExtra;
  }
}

BOOL AFXAPI GXTabThemesInUse() { return SafeIsAppThemed() && SafeIsThemeActive(); }

// Beams made by the class procedure; each is deleted with its window.
static std::set<CGXTabBeam*>& GXTabBeam_AutoBeams() {
  static std::set<CGXTabBeam*> s;
  return s;
}

CGXTabBeam::CGXTabBeam()
    : m_nCurrent(-1), m_nFirstTab(0), m_nMargin(7), m_nButtons(2), m_bShowButtons(TRUE),
      m_nPressedButton(-1), m_bButtonPressed(FALSE), m_bTracking(FALSE), m_nRepaintMark(-1), m_pNotifyWnd(NULL) {
  // The beam is as tall as a horizontal scroll bar, and its buttons are square.
  m_nHeight = m_nButtonWidth = ::GetSystemMetrics(SM_CYHSCROLL);
  m_hCursor = ::LoadCursorA(NULL, MAKEINTRESOURCEA(32512));
  for (BOOL& b : m_bHotButton) b = FALSE;
  m_clrCurText = m_clrText = m_clrTabBack = m_clrCurBack = m_clrBeamBack = 0;
  ResetColors();
}

CGXTabBeam::~CGXTabBeam() {
  DeleteFonts();
  for (INT_PTR i = 0; i < m_arrTabs.GetSize(); i++) delete static_cast<CGXTabInfo*>(m_arrTabs[i]);
  m_arrTabs.RemoveAll();
}

BOOL CGXTabBeam::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  LPCSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, m_hCursor);
  if (!CWnd::Create(pszClass, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  CreateFonts();
  // Only the position in the caller's rectangle survives: the size becomes 1 by the beam height,
  // and the owner has to set the width afterwards.
  SetWindowPos(NULL, 0, 0, 1, m_nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ResetColors();
  return TRUE;
}

void AFXAPI CGXTabBeam::EnableClass() { GXRegisterWndClass("CGXTabBeam", &CGXTabBeam::ClassWndProc); }

// Runs for the first message of a window only. It creates and attaches a beam, then replaces the
// window procedure with MFC's, so later messages reach the beam through the handle map; the first
// message is passed on by hand so that it isn't lost.
LRESULT CALLBACK CGXTabBeam::ClassWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CGXTabBeam* pBeam = new CGXTabBeam;
  pBeam->Attach(hWnd);
  GXTabBeam_AutoBeams().insert(pBeam);
  pBeam->CreateFonts();
  ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxGetAfxWndProc());
  return AfxCallWndProc(pBeam, hWnd, nMsg, wParam, lParam);
}

size_t AFXAPI CGXTabBeam::GetAutoBeamCount() { return GXTabBeam_AutoBeams().size(); }

// Beams that are not in the set belong to their creator and are left alone. For the others the set
// entry goes first, and no member may be touched after the delete.
void CGXTabBeam::PostNcDestroy() {
  auto it = GXTabBeam_AutoBeams().find(this);
  if (it == GXTabBeam_AutoBeams().end()) return;
  GXTabBeam_AutoBeams().erase(it);
  delete this;
}

CWnd* CGXTabBeam::NotifyWnd() { return m_pNotifyWnd != NULL ? m_pNotifyWnd : GetParent(); }

// ---- tab list ------------------------------------------------------------------------------

CGXTabInfo& CGXTabBeam::GetTabInfo(int nTab) {
  if (nTab < 0 || nTab >= GetCount()) AfxThrowInvalidArgException();
  return *static_cast<CGXTabInfo*>(m_arrTabs[nTab]);
}

void CGXTabBeam::InsertTab(BOOL bBeforeCurrent, LPCSTR pszLabel, CWnd* pSheet, BOOL bOwnsSheet, int nWidth,
                           int nUserValue) {
  CGXTabInfo* pInfo = new CGXTabInfo;
  pInfo->sLabel = pszLabel != NULL ? pszLabel : "";
  pInfo->dwFlags = 0;
  pInfo->nWidth = nWidth;
  pInfo->pExtra = pSheet;
  pInfo->bDeleteExtra = bOwnsSheet;
  pInfo->nUserValue = nUserValue;
  pInfo->clrBack = m_clrTabBack;
  pInfo->clrCurBack = m_clrCurBack;
  pInfo->brBack.CreateSolidBrush(m_clrTabBack);
  pInfo->brCurBack.CreateSolidBrush(m_clrCurBack);
  int nAt;
  if (bBeforeCurrent && m_nCurrent >= 0) {
    // m_nCurrent keeps its value, so it names the new tab afterwards: with current 2, the new tab
    // takes index 2 and the former current tab moves to 3.
    nAt = m_nCurrent;
    m_arrTabs.InsertAt(nAt, pInfo);
  } else {
    nAt = (int)m_arrTabs.Add(pInfo);
  }
  // A negative width asks for measuring, which needs the record to be in the array already.
  if (nWidth < 0) MeasureTab(nAt);
  if (m_hWnd != NULL) Invalidate();
  if (m_nCurrent < 0) {
    m_nCurrent = GetCount() - 1;
    EnsureTabVisible(m_nCurrent);
  }
}

void CGXTabBeam::DeleteTab(int nTab) {
  CGXTabInfo* pInfo = &GetTabInfo(nTab);
  if (nTab == m_nCurrent) {
    m_nCurrent = 0;
    m_nFirstTab = 0;
  }
  // The record leaves the array before it is deleted, because destroying an owned sheet's window
  // can send messages that lead back to the beam.
  m_arrTabs.RemoveAt(nTab);
  delete pInfo;
  // The current index always names a tab while there are tabs, and none without.
  if (m_nCurrent >= GetCount()) m_nCurrent = GetCount() - 1;
  // With three tabs and the first visible index at 2, deleting tab 2 moves that index to 1; an
  // empty list gives 0.
  if (m_nFirstTab >= GetCount()) m_nFirstTab = GetCount() > 0 ? GetCount() - 1 : 0;
  if (m_hWnd != NULL) Invalidate();
}

void CGXTabBeam::MeasureTab(int nTab) {
  CGXTabInfo& info = GetTabInfo(nTab);
  HDC hDC = ::GetDC(m_hWnd);
  // Measuring in bold, the wider look of the current tab, keeps the width valid when the tab
  // becomes current. The stock font serves until CreateFonts has run.
  HGDIOBJ hOld = ::SelectObject(hDC, m_fontBold.GetSafeHandle() != NULL ? m_fontBold.GetSafeHandle()
                                                                        : ::GetStockObject(DEFAULT_GUI_FONT));
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(hDC, info.sLabel, info.sLabel.GetLength(), &size);
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(m_hWnd, hDC);
  // A text 40 pixels wide with a margin of 7 gives 47; the slanted ends are added later by the
  // layout and drawing code.
  info.nWidth = size.cx + m_nMargin;
  if (m_hWnd != NULL) Invalidate();
}

int CGXTabBeam::FindTab(const CWnd* pSheet) {
  for (int i = 0; i < GetCount(); i++)
    if (GetTabInfo(i).pExtra == pSheet) return i;
  return -1;
}

// ---- positions ---------------------------------------------------------------------------

int CGXTabBeam::GetTabPos(int nTab) {
  // Each tab advances x by its width plus one margin, though it is drawn two margins wider than
  // its width, which makes neighbours overlap. With two 17-pixel buttons, margin 7 and widths of
  // 60, tab 0 starts at 35 and tab 1 at 102. A tab before the first visible one gets a position
  // further left, such as -32.
  int x = m_bShowButtons ? GetButtonAreaWidth() + 1 : 0;
  for (int i = m_nFirstTab; i < nTab && i < GetCount(); i++) x += GetTabInfo(i).nWidth + m_nMargin;
  for (int i = nTab; i < m_nFirstTab && i >= 0; i++) x -= GetTabInfo(i).nWidth + m_nMargin;
  return x;
}

// Returns the first tab whose end reaches x, so any x left of the tabs, even over the buttons,
// yields m_nFirstTab. Callers that care about the buttons test for them beforehand. Past the last
// tab the result is -1.
int CGXTabBeam::TabFromPoint(int x) {
  int nSum = m_bShowButtons ? GetButtonAreaWidth() + 1 : 0;
  for (int i = m_nFirstTab; i < GetCount(); i++) {
    nSum += GetTabInfo(i).nWidth + m_nMargin;
    if (nSum >= x) return i;
  }
  return -1;
}

int CGXTabBeam::GetLastVisibleTab() {
  CRect rc(0, 0, 0, 0);
  if (m_hWnd != NULL) GetClientRect(&rc);
  int x = m_bShowButtons ? GetButtonAreaWidth() + 1 : 0;
  int nLast = m_nFirstTab;
  for (int i = m_nFirstTab; i < GetCount(); i++) {
    // The first tab counts both margins, which makes x the full right edge of each tab, slant
    // included. The first visible tab is returned even if it doesn't fit.
    x += GetTabInfo(i).nWidth + (i == m_nFirstTab ? 2 * m_nMargin : m_nMargin);
    if (x > rc.right) break;
    nLast = i;
  }
  return nLast;
}

// A tab hidden on the left becomes the first one; for a tab hidden on the right the first index
// advances until it fits. A tab wider than the window ends up first, where the loop stops.
void CGXTabBeam::EnsureTabVisible(int nTab) {
  if (nTab < 0 || nTab >= GetCount()) return;
  if (nTab < m_nFirstTab) {
    m_nFirstTab = nTab;
  } else if (nTab > GetLastVisibleTab()) {
    while (m_nFirstTab < nTab && nTab > GetLastVisibleTab()) m_nFirstTab++;
  } else {
    return;
  }
  if (m_hWnd != NULL) Invalidate();
}

// ---- scroll buttons ------------------------------------------------------------------------

int CGXTabBeam::ButtonPosition(int nButton) const { return m_nButtons == 4 ? nButton : nButton - 1; }

// With fewer than two tabs no button works; otherwise a button is disabled once its end of the
// list is in view.
BOOL CGXTabBeam::IsButtonDisabled(int nButton) {
  if (GetCount() < 2) return TRUE;
  if (nButton == btnFirst || nButton == btnPrev) return m_nFirstTab == 0;
  return GetLastVisibleTab() >= GetCount() - 1;
}

// nExpected limits the hit to one button, and -1 accepts any enabled one. With bScroll set, a hit
// also scrolls.
int CGXTabBeam::HitTestScrollButton(int x, int y, int nExpected, BOOL bScroll) {
  if (!m_bShowButtons || y < 0 || y > m_nHeight || x < 0 || x >= GetButtonAreaWidth()) return -1;
  const int nPos = x / m_nButtonWidth;
  // With two buttons only previous and next are shown, so position 0 maps to btnPrev (1).
  const int nButton = m_nButtons == 4 ? nPos : nPos + 1;
  if (IsButtonDisabled(nButton) || (nExpected != -1 && nExpected != nButton)) return -1;
  if (bScroll) ScrollTabs(nButton);
  return nButton;
}

void CGXTabBeam::ScrollTabs(int nButton) {
  // Cancels a label edit in the parent before the tabs move under it.
  if (CWnd* pParent = GetParent()) pParent->SendMessage(GX_LABEL_CANCEL_MSG);
  const int nCount = GetCount();
  if (nCount == 0) return;
  int nTarget = nButton == btnFirst ? 0
                : nButton == btnPrev ? m_nFirstTab - 1
                : nButton == btnNext ? m_nFirstTab + 1
                                     : nCount - 1;
  CRect rc;
  GetClientRect(&rc);
  const int nAvail = rc.right - (GetButtonAreaWidth() + 1);
  int nTotal = GetTabInfo(nCount - 1).nWidth + 2 * m_nMargin;
  int nMaxFirst = nCount - 1;
  // Walks back from the last tab to find the smallest first index that still shows everything to
  // the end. With five tabs of width 60, margin 7 and 200 pixels available, the totals are 74, 141
  // and 208, so nMaxFirst is 3 and the last button stops there.
  for (int i = nCount - 2; i >= 0; i--) {
    const int nNext = nTotal + GetTabInfo(i).nWidth + m_nMargin;
    if (nNext > nAvail) break;
    nTotal = nNext;
    nMaxFirst = i;
  }
  if (nTarget > nMaxFirst) nTarget = nMaxFirst;
  if (nTarget < 0) nTarget = 0;
  if (nTarget == m_nFirstTab) return;
  int dx = 0;
  for (int i = std::min(nTarget, m_nFirstTab); i < std::max(nTarget, m_nFirstTab); i++)
    dx += GetTabInfo(i).nWidth + m_nMargin;
  CRect rcTabs(GetButtonAreaWidth() + 1, 0, rc.right, rc.bottom);
  ScrollWindow(nTarget > m_nFirstTab ? -dx : dx, 0, &rcTabs, &rcTabs);
  m_nFirstTab = nTarget;
  // The slanted edges of the tabs at both ends change with the first tab: the whole tab
  // area is drawn again.
  InvalidateRect(&rcTabs, FALSE);
}

void CGXTabBeam::TrackScrollButton(UINT nEndMsg) {
  SetCapture();
  DWORD nLast = ::GetTickCount();
  DWORD nInterval = 200;
  for (;;) {
    MSG msg;
    if (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      // The quit message is posted again so that the outer message loop sees it too.
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage((int)msg.wParam);
        break;
      }
      // Moves are dropped because OnMouseMove scrolls one tab per call while tracking; the timed
      // call below sets the pace instead.
      if (msg.message == WM_MOUSEMOVE) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
      // The end message is tested after its dispatch, so OnLButtonUp has already redrawn the
      // button.
      if (msg.message == nEndMsg) break;
      continue;
    }
    const DWORD nNow = ::GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps around. The delay shrinks from
    // 200 to 100 milliseconds in steps of 20, so a held button speeds up.
    if (nNow - nLast >= nInterval) {
      CPoint pt;
      ::GetCursorPos(&pt);
      ScreenToClient(&pt);
      OnMouseMove(MK_LBUTTON, pt);
      nLast = nNow;
      if (nInterval > 100) nInterval -= 20;
      continue;
    }
    ::MsgWaitForMultipleObjects(0, NULL, FALSE, nInterval - (nNow - nLast), QS_ALLINPUT);
  }
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_bTracking = FALSE;
}

// ---- mouse ------------------------------------------------------------------------------

void CGXTabBeam::OnTabClick(int x, int) {
  const int nTab = [&] {
    if (x < GetButtonAreaWidth()) return -1;
    // This strip shows the slanted end of the tab before the first visible one, so a click here
    // picks that tab.
    if (x < GetButtonAreaWidth() + 1 + m_nMargin) return m_nFirstTab > 0 ? m_nFirstTab - 1 : 0;
    return TabFromPoint(x);
  }();
  if (nTab < 0 || nTab >= GetCount()) return;
  CWnd* pNotify = NotifyWnd();
  if (pNotify != NULL && pNotify->SendMessage(GX_TAB_CANSWITCH_MSG, (WPARAM)nTab) != 0) return;
  const BOOL bChanged = nTab != m_nCurrent;
  m_nCurrent = nTab;
  // Clicking a marked tab keeps the multiple selection; clicking an unmarked one clears it.
  if (!GetTabInfo(nTab).bSel) {
    for (int i = 0; i < GetCount(); i++) GetTabInfo(i).bSel = FALSE;
    Invalidate();
  }
  EnsureTabVisible(nTab);
  if (bChanged) {
    Invalidate();
    UpdateWindow();
  }
  // Posted even if the tab was current already. By the time the message arrives, GetCurSel returns
  // the new index.
  if (pNotify != NULL) pNotify->PostMessage(GX_TAB_SWITCH_MSG, (WPARAM)nTab);
}

void CGXTabBeam::MarkTabs(UINT nFlags, int nTab) {
  if (nFlags & MK_CONTROL) {
    GetTabInfo(nTab).bSel = !GetTabInfo(nTab).bSel;
  } else if (m_nCurrent >= 0) {
    // Marks from the clicked tab up to, but not including, the current one: with current 2 and a
    // click on 5, tabs 5, 4 and 3 are marked. Ctrl takes precedence over Shift.
    const int nStep = nTab < m_nCurrent ? 1 : -1;
    for (int i = nTab; i != m_nCurrent; i += nStep) GetTabInfo(i).bSel = TRUE;
  }
  Invalidate();
}

void CGXTabBeam::OnLButtonDown(UINT nFlags, CPoint point) {
  const int nButton = HitTestScrollButton(point.x, point.y, -1, TRUE);
  if (nButton != -1) {
    m_nPressedButton = nButton;
    m_bButtonPressed = TRUE;
    m_bTracking = TRUE;
    {
      CClientDC dc(this);
      DrawScrollButton(&dc, nButton, TRUE);
    }
    // Returns only after tracking has ended, so the whole press is handled inside this call.
    TrackScrollButton(WM_LBUTTONUP);
    return;
  }
  if (nFlags & (MK_CONTROL | MK_SHIFT)) {
    if (point.x < GetButtonAreaWidth()) return;
    const int nTab = point.x < GetButtonAreaWidth() + 1 + m_nMargin ? (m_nFirstTab > 0 ? m_nFirstTab - 1 : 0)
                                                                    : TabFromPoint(point.x);
    if (nTab >= 0 && nTab < GetCount()) MarkTabs(nFlags, nTab);
    return;
  }
  OnTabClick(point.x, point.y);
}

void CGXTabBeam::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (point.x >= GetButtonAreaWidth() && TabFromPoint(point.x) != -1 && m_nCurrent >= m_nFirstTab) {
    // The rename goes to the current tab, which the first click of the pair has normally just
    // selected.
    if (CWnd* pNotify = NotifyWnd()) pNotify->PostMessage(GX_TAB_RENAME_MSG, (WPARAM)m_nCurrent);
    return;
  }
  // Elsewhere the second click counts as a plain press; otherwise fast clicking on a scroll button
  // would lose every other step.
  OnLButtonDown(nFlags, point);
}

void CGXTabBeam::OnLButtonUp(UINT, CPoint) {
  if (!m_bTracking && !m_bButtonPressed) return;
  m_bTracking = FALSE;
  if (m_bButtonPressed) {
    m_bButtonPressed = FALSE;
    CClientDC dc(this);
    DrawScrollButton(&dc, m_nPressedButton, FALSE);
  }
  m_nPressedButton = -1;
}

void CGXTabBeam::OnMouseMove(UINT, CPoint point) {
  ::SetCursor(m_hCursor);
  if (GXTabThemesInUse()) UpdateHotItems(point);
  if (m_bTracking && m_nPressedButton != -1) {
    // Only the button first pressed keeps scrolling. When the list reaches its end the button
    // becomes disabled, the test gives -1 and the button is drawn released.
    const BOOL bOn = HitTestScrollButton(point.x, point.y, m_nPressedButton, TRUE) != -1;
    if (bOn != m_bButtonPressed || bOn) {
      m_bButtonPressed = bOn;
      CClientDC dc(this);
      DrawScrollButton(&dc, m_nPressedButton, bOn);
    }
  }
}

void CGXTabBeam::UpdateHotItems(CPoint point) {
  BOOL bChanged = FALSE;
  for (int b = 0; b < 4; b++) {
    const BOOL bHot = m_bShowButtons && point.y >= 0 && point.y <= m_nHeight && point.x >= 0 &&
                      point.x < GetButtonAreaWidth() && ButtonPosition(b) == point.x / m_nButtonWidth &&
                      (m_nButtons == 4 || (b == btnPrev || b == btnNext));
    if (bHot != m_bHotButton[b]) bChanged = TRUE;
    m_bHotButton[b] = bHot;
  }
  const int nHot = point.x >= GetButtonAreaWidth() ? TabFromPoint(point.x) : -1;
  for (int i = 0; i < GetCount(); i++) {
    const BOOL bHot = i == nHot && i != m_nCurrent;
    if (bHot != GetTabInfo(i).bHot) bChanged = TRUE;
    GetTabInfo(i).bHot = bHot;
  }
  if (bChanged) Invalidate(FALSE);
  // A leave request is used up once the message is delivered, so it is renewed on each themed
  // move.
  TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
  SafeTrackMouseEvent(&tme);
}

void CGXTabBeam::ClearHotItems() {
  for (BOOL& b : m_bHotButton) b = FALSE;
  for (int i = 0; i < GetCount(); i++) GetTabInfo(i).bHot = FALSE;
  Invalidate(FALSE);
}

void CGXTabBeam::OnSettingChange() {
  const int nHeight = ::GetSystemMetrics(SM_CYHSCROLL);
  if (nHeight != m_nHeight) {
    m_nHeight = m_nButtonWidth = nHeight;
    // Fonts come first, since MeasureTab takes the widths from the new bold font.
    CreateFonts();
    for (int i = 0; i < GetCount(); i++) MeasureTab(i);
  }
  Invalidate();
}

BOOL CGXTabBeam::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MOUSELEAVE && GXTabThemesInUse()) ClearHotItems();
  return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

LRESULT CGXTabBeam::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep coordinates negative when the mouse is captured and left of or above
  // the beam.
  const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return OnEraseBkgnd(CDC::FromHandle((HDC)wParam));
    case WM_LBUTTONDOWN: OnLButtonDown((UINT)wParam, pt); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk((UINT)wParam, pt); return 0;
    case WM_LBUTTONUP: OnLButtonUp((UINT)wParam, pt); return 0;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, pt); return 0;
    case WM_SYSCOLORCHANGE:
      GXGetSysData()->UpdateSysColors();
      ResetColors();
      Invalidate();
      return 0;
    case WM_WININICHANGE:
      GXRefreshLocaleSettings();
      OnSettingChange();
      return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

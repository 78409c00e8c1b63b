// The grid tab window: creation and the class procedure behind dialog templates, layout of
// beam, shared scroll bars, size box and current sheet, the splitter box, and the messages
// from the beam, the label editor and the sheets.
#include "GXTabWnd.h"

#include <afxdlgs.h>

#include <set>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "SECIcon.h"

// Lays out a beam of tabs, shared scroll bars and the current sheet inside one window, and turns
// mouse and system messages into layout changes. Creation has two ways in: Create makes the window
// and its children at once, while the class procedure wraps a window that already exists and
// leaves the children to the first RecalcLayout. From then on m_nBeamWidth drives the layout:
// OnSize scales it, a splitter drag sets it, and RecalcLayout places the children from it.
// WindowProc routes messages to these handlers and passes scrolling and focus on to m_pCurrent.
IMPLEMENT_DYNAMIC(CGXTabWnd, CWnd)

namespace {
// Tab windows made by the class procedure; each is deleted after its WM_NCDESTROY.
std::set<CGXTabWnd*>& GXTabWnd_AutoWindows() {
  static std::set<CGXTabWnd*> s;
  return s;
}
int GXTabWnd_NewLook() { return GXGetSysData()->m_bNewLook ? 1 : 0; }
const int kGXTabWnd_SplitCursorId = 30980;
}  // namespace

// A new window registers its class as a parent class and, if no naming service is installed yet,
// installs one; later windows find it set and leave it alone. ReadMetrics runs here because layout
// and hit tests use the bar sizes.
CGXTabWnd::CGXTabWnd(CRuntimeClass* pBeamClass)
    : m_bCreated(FALSE), m_bShowHorz(TRUE), m_bShowVert(TRUE), m_pBeam(NULL), m_pBeamClass(pBeamClass),
      m_pCurrent(NULL), m_nBeamWidth(0), m_nBeamWidth100(0), m_nLastWidth(0), m_cxSplitter(6), m_bDragging(FALSE),
      m_hCursor(NULL), m_pEditor(NULL), m_b3dBorder(FALSE), m_bFirstPaint(TRUE) {
  CGXAppData* pData = GXGetAppData();
  pData->RegisterParentClass(RUNTIME_CLASS(CGXTabWnd));
  if (pData->m_pSheetNaming == NULL) pData->m_pSheetNaming = new CGXTabWndInterface;
  m_brBack.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
  ReadMetrics();
}

// The editor goes first, while the beam still exists. The beam object is owned here, but its
// window may already have gone with this one, hence the handle test.
CGXTabWnd::~CGXTabWnd() {
  CancelLabelEditor();
  if (m_pBeam != NULL) {
    if (m_pBeam->m_hWnd != NULL) m_pBeam->DestroyWindow();
    delete m_pBeam;
  }
}

// With the new look m_cyBar is two pixels more than the system bar height, so 17 becomes 19.
// GetSheetRect, the drag limit and the background strip are derived from it.
void CGXTabWnd::ReadMetrics() {
  m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
  m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
  m_cyBar = m_cyHScroll + 2 * GXTabWnd_NewLook();
}

BOOL CGXTabWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  // Keeps this window's own painting off the beam, bars and sheets. A window wrapped by
  // ClassWndProc was not created through MFC and does not pass here.
  cs.style |= WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

void AFXAPI CGXTabWnd::EnableClass() {
  GXRegisterWndClass("CGXTabWnd", &CGXTabWnd::ClassWndProc);
  CGXTabBeam::EnableClass();
}

// Runs for the first message of a window created from the registered class. It attaches a new
// object, swaps the window procedure for MFC's so that later messages go straight to the object,
// and then delivers the message in hand, which would otherwise be lost.
LRESULT CALLBACK CGXTabWnd::ClassWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CGXTabWnd* pWnd = new CGXTabWnd(RUNTIME_CLASS(CGXTabBeam));
  pWnd->Attach(hWnd);
  GXTabWnd_AutoWindows().insert(pWnd);
  ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxGetAfxWndProc());
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

size_t AFXAPI CGXTabWnd::GetAutoWindowCount() { return GXTabWnd_AutoWindows().size(); }

// Only objects in the set are deleted here; any other tab window belongs to whoever made it. The
// entry is erased before the delete, so the set holds no dead pointer.
void CGXTabWnd::PostNcDestroy() {
  auto it = GXTabWnd_AutoWindows().find(this);
  if (it == GXTabWnd_AutoWindows().end()) return;
  GXTabWnd_AutoWindows().erase(it);
  delete this;
}

CGXTabWnd* AFXAPI CGXTabWnd::GetParentTabWnd(CWnd* pWnd, BOOL bDirect) {
  return static_cast<CGXTabWnd*>(GXFindParentOfClass(pWnd, RUNTIME_CLASS(CGXTabWnd), bDirect));
}

// ---- creation ------------------------------------------------------------------------------

BOOL CGXTabWnd::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The scroll styles only tell which bars to show. They are stripped from the window style
  // because the bars are child controls, not the window's own. If a handle already exists, just
  // the children are made.
  m_bShowHorz = (dwStyle & WS_HSCROLL) != 0;
  m_bShowVert = (dwStyle & WS_VSCROLL) != 0;
  if (m_hWnd == NULL &&
      !CWnd::Create("GxMdiFrame", NULL, dwStyle & ~(WS_HSCROLL | WS_VSCROLL), CRect(0, 0, 0, 0), pParentWnd, nID))
    return FALSE;
  BOOL bDone = FALSE;
  try {
    bDone = CreateChildren();
  } catch (CException* e) {
    // An MFC exception counts as a plain failure, so children made so far are destroyed with the
    // window below.
    e->Delete();
  }
  if (!bDone) {
    // For a window from the class procedure this also deletes the object, through PostNcDestroy,
    // so nothing but the return may follow.
    DestroyWindow();
    return FALSE;
  }
  m_bCreated = TRUE;
  return TRUE;
}

// Both bars are made even when one is not wanted; that one is hidden, so GetDlgItem still finds it
// during layout. The size box needs the new look, both bars and a frame window as parent.
BOOL CGXTabWnd::CreateChildren() {
  if (!CreateScrollBarCtrl(this, SBS_HORZ, idHScroll)) return FALSE;
  if (!m_bShowHorz) GetDlgItem(idHScroll)->ShowWindow(SW_HIDE);
  if (!CreateScrollBarCtrl(this, SBS_VERT, idVScroll)) return FALSE;
  if (!m_bShowVert) GetDlgItem(idVScroll)->ShowWindow(SW_HIDE);
  CWnd* pParent = GetParent();
  if (GXTabWnd_NewLook() && m_bShowHorz && m_bShowVert && pParent != NULL && pParent->IsFrameWnd() &&
      !CreateScrollBarCtrl(this, SBS_SIZEBOX, idSizeBox))
    return FALSE;
  if (m_pBeam == NULL) {
    CObject* pObject = m_pBeamClass != NULL ? m_pBeamClass->CreateObject() : NULL;
    // The runtime class may produce something that is not a tab beam; such an object is deleted
    // and creation fails.
    m_pBeam = dynamic_cast<CGXTabBeam*>(pObject);
    if (m_pBeam == NULL) {
      delete pObject;
      return FALSE;
    }
    if (!m_pBeam->Create(WS_VISIBLE, CRect(0, 0, 1, 1), this, idBeam)) return FALSE;
  }
  return TRUE;
}

// Adds a tab that refers to pSheet and gives the sheet its place. Only the first sheet becomes
// current and is shown; a later one keeps the visibility it came with, so it should arrive hidden.
// Returns NULL without a beam or a sheet.
CWnd* CGXTabWnd::AttachWorksheet(CWnd* pSheet, LPCSTR pszLabel) {
  if (!m_bCreated) RecalcLayout(FALSE);
  if (m_pBeam == NULL || pSheet == NULL) return NULL;
  CRect rcSheet;
  GetSheetRect(&rcSheet);
  pSheet->MoveWindow(&rcSheet, FALSE);
  m_pBeam->InsertTab(FALSE, pszLabel, pSheet, FALSE, -1, 0);
  pSheet->ShowScrollBar(SB_BOTH, FALSE);
  if (m_pCurrent == NULL) {
    m_pCurrent = pSheet;
    pSheet->ShowWindow(SW_SHOW);
    pSheet->SetActiveWindow();
  }
  pSheet->SendMessage(GX_SHEET_ATTACHED_MSG, (WPARAM)m_pBeam->FindTab(pSheet));
  // Gives the new tab a scroll state from the start, for the first switch to it to restore.
  SaveScrollState(pSheet);
  return pSheet;
}

// ---- layout -------------------------------------------------------------------------------

void CGXTabWnd::GetSheetRect(LPRECT lpRect) {
  GetClientRect(lpRect);
  const int nCut = m_cyBar - GXTabWnd_NewLook() - 1;
  lpRect->bottom -= nCut;
  if (m_bShowVert) lpRect->right -= nCut;
}

// Adds one move to the batch; the window ends up one pixel larger on each side than the rectangle
// given. A child already in place is skipped. DeferWindowPos may return a new handle or NULL,
// which is why hdwp is a reference; after a NULL no further move is queued.
void CGXTabWnd::PlaceChild(HDWP& hdwp, CWnd* pChild, int x, int y, int cx, int cy, BOOL bBorder) {
  if (pChild == NULL || pChild->m_hWnd == NULL) return;
  if (bBorder) {
    const BOOL bWant = cx <= 1 || cy <= 1;
    pChild->ModifyStyle(bWant ? 0 : WS_BORDER, bWant ? WS_BORDER : 0);
  }
  CRect rcWant(x - 1, y - 1, x + cx + 1, y + cy + 1);
  CRect rcNow;
  pChild->GetWindowRect(&rcNow);
  ScreenToClient(&rcNow);
  if (rcNow == rcWant) return;
  if (hdwp != NULL)
    hdwp = ::DeferWindowPos(hdwp, pChild->m_hWnd, NULL, rcWant.left, rcWant.top, rcWant.Width(), rcWant.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
}

// Finds the window a size grip would resize: this one if it has a sizing frame, else its parent.
// It must not be maximized, and its client corner must coincide with ours, as a grip anywhere else
// would not sit at the corner it drags.
CWnd* CGXTabWnd::FindSizeBoxOwner() {
  CWnd* pOwner = (GetStyle() & WS_THICKFRAME) ? this : GetParent();
  if (pOwner == NULL || !(pOwner->GetStyle() & WS_THICKFRAME) || pOwner->IsZoomed()) return NULL;
  CRect rcOwner, rcThis;
  pOwner->GetClientRect(&rcOwner);
  pOwner->ClientToScreen(&rcOwner);
  GetClientRect(&rcThis);
  ClientToScreen(&rcThis);
  return rcOwner.BottomRight() == rcThis.BottomRight() ? pOwner : NULL;
}

void CGXTabWnd::RecalcLayout(BOOL bBeamOnly) {
  // A window from the class procedure gets its children here. Its handle exists, so the style
  // passed only switches both bars on.
  if (!m_bCreated && m_hWnd != NULL) {
    CWnd* pParent = GetParent();
    if (!Create(pParent, WS_CHILD | WS_HSCROLL | WS_VSCROLL, (UINT)GetDlgCtrlID())) return;
  }
  if (m_hWnd == NULL) return;
  const int N = GXTabWnd_NewLook();
  CRect C, S;
  GetClientRect(&C);
  GetSheetRect(&S);
  // The first layout gives the beam half the width. While the client area has no width the value
  // stays 0, and the next layout tries again.
  if (m_nBeamWidth100 == 0) {
    m_nBeamWidth = C.Width() / 2;
    m_nBeamWidth100 = m_nBeamWidth * 100;
    m_nLastWidth = C.Width();
  }
  // PlaceChild adds two pixels to this height. With the sheet bottom at 283 in a client height of
  // 300 and the new look, it is 300 - 2 - 283 = 15, giving a bar window of 17.
  const int cyBar = C.bottom - 2 * N - S.bottom;
  HDWP hdwp = ::BeginDeferWindowPos(5);
  // A hidden horizontal bar is parked at the right edge with no width, and the beam then takes the
  // whole row. Otherwise beam, splitter and bar share it.
  if (m_bShowHorz)
    PlaceChild(hdwp, GetDlgItem(idHScroll), m_nBeamWidth + m_cxSplitter, S.bottom + 1,
               S.right - m_nBeamWidth - m_cxSplitter, cyBar, TRUE);
  else
    PlaceChild(hdwp, GetDlgItem(idHScroll), C.right, S.bottom + 1, 0, cyBar, TRUE);
  if (!bBeamOnly && m_bShowVert)
    PlaceChild(hdwp, GetDlgItem(idVScroll), S.right + 1, 0, C.right - 2 * N - S.right, S.bottom, TRUE);
  CWnd* pBox = GetDlgItem(idSizeBox);
  if (pBox != NULL && N == 1 && m_bShowHorz && m_bShowVert) {
    const BOOL bGrip = FindSizeBoxOwner() != NULL;
    const DWORD dwOld = pBox->GetStyle();
    pBox->ModifyStyle(bGrip ? SBS_SIZEBOX : SBS_SIZEGRIP, bGrip ? SBS_SIZEGRIP : SBS_SIZEBOX);
    pBox->EnableWindow(bGrip);
    // A style change does not repaint the control by itself; testing for a real change avoids
    // needless redraws.
    if (pBox->GetStyle() != dwOld) pBox->Invalidate();
    PlaceChild(hdwp, pBox, S.right + 2, S.bottom + 2, C.right - 2 * N - S.right, cyBar, TRUE);
  }
  PlaceChild(hdwp, m_pBeam, 0, S.bottom + 1, m_bShowHorz ? m_nBeamWidth : C.right, cyBar, FALSE);
  if (!bBeamOnly && m_pCurrent != NULL && m_pCurrent->m_hWnd != NULL && hdwp != NULL)
    hdwp = ::DeferWindowPos(hdwp, m_pCurrent->m_hWnd, NULL, S.left, S.top, S.Width(), S.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
  if (hdwp != NULL) ::EndDeferWindowPos(hdwp);
  // Sent explicitly because Windows sends no WM_SIZE when the size stays the same, as may happen
  // after a switch between sheets.
  if (!bBeamOnly && m_pCurrent != NULL && m_pCurrent->m_hWnd != NULL)
    m_pCurrent->SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(S.Width() - 3, S.Height() - 3));
}

// The current sheet gets the resize message with 1 before the layout and with 0 after it.
// Minimized, empty or oversized dimensions leave the beam's share untouched.
void CGXTabWnd::OnSize(UINT nType, int cx, int cy) {
  CancelLabelEditor();
  if (m_pCurrent != NULL) m_pCurrent->SendMessage(GX_SHEET_RESIZE_MSG, 1);
  if (nType != SIZE_MINIMIZED && cx > 0 && cx < 0x7FFF && cy > 0 && cy < 0x7FFF) {
    // The two differ after a splitter drag, which sets only the pixel width. Otherwise the scaled
    // value keeps its fraction, so rounding does not add up over many resizes.
    if (m_nBeamWidth100 / 100 != m_nBeamWidth) m_nBeamWidth100 = m_nBeamWidth * 100;
    if (m_pBeam != NULL && m_nLastWidth != 0 && m_nBeamWidth100 != 0) {
      // 64-bit: the width times the scaled value passes 2^31 on wide windows.
      const LONGLONG m = (LONGLONG)m_pBeam->GetButtonAreaWidth() * 100 - 2000;
      // Only the part beyond a fixed offset scales. With a button area of 60, m is 4000; a beam of
      // 200 pixels in a width of 400 becomes 800 * (20000 - 4000) / 400 + 4000 = 36000, or 360
      // pixels, at a width of 800.
      m_nBeamWidth100 = (int)((LONGLONG)cx * (m_nBeamWidth100 - m) / m_nLastWidth + m);
    }
    if (m_nBeamWidth100 == 0) m_nBeamWidth100 = cx / 2 * 100;
    m_nBeamWidth = m_nBeamWidth100 / 100;
    m_nLastWidth = cx;
    RecalcLayout(FALSE);
  }
  Default();
  UpdateWindow();
  if (m_pCurrent != NULL && m_pCurrent->m_hWnd != NULL) {
    m_pCurrent->SendMessage(GX_SHEET_RESIZE_MSG, 0);
    CRect rc;
    m_pCurrent->GetClientRect(&rc);
    m_pCurrent->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
  }
}

// ---- splitter box ----------------------------------------------------------------------------

CRect CGXTabWnd::SplitterRect() {
  CRect C, S;
  GetClientRect(&C);
  GetSheetRect(&S);
  return CRect(m_nBeamWidth + 1, S.bottom, m_nBeamWidth + 1 + m_cxSplitter, C.bottom);
}

// The first paint forces a layout, before CPaintDC takes the update region, so whatever the layout
// invalidates is painted in the same pass.
void CGXTabWnd::OnPaint() {
  if (m_bFirstPaint) {
    m_bFirstPaint = FALSE;
    RecalcLayout(FALSE);
  }
  CPaintDC dc(this);
  if (!m_bShowHorz) return;
  const CRect rc = SplitterRect();
  const COLORREF clrs[5] = {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNFACE),
                            ::GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0)};
  for (int i = 0; i < 5; i++) dc.FillSolidRect(rc.left + i, rc.top, 1, rc.Height(), clrs[i]);
  if (GXGetSysData()->m_bFlatLook) dc.FillSolidRect(rc.left, rc.top, 5, 1, RGB(0, 0, 0));
}

void CGXTabWnd::OnLButtonDown(UINT, CPoint point) {
  // Moving the focus also ends an open label editor, through its WM_KILLFOCUS.
  if (m_pCurrent != NULL) m_pCurrent->SetFocus();
  CRect rc = SplitterRect();
  rc.top = rc.bottom - m_cyHScroll;
  if (m_bShowHorz && rc.PtInRect(point)) {
    SetCapture();
    m_bDragging = TRUE;
    return;
  }
  Default();
}

void CGXTabWnd::OnMouseMove(UINT, CPoint point) {
  if (m_bDragging) {
    if (point.x == m_nBeamWidth || m_pBeam == NULL) return;
    CRect C;
    GetClientRect(&C);
    // Positions out of range are ignored, not clamped. With a button area of 60, a client width of
    // 400 and m_cyBar at 19, the drag accepts 80 to 362.
    if (point.x < m_pBeam->GetButtonAreaWidth() + 20 || point.x > C.right - 2 * m_cyBar) return;
    CRect rcOld = SplitterRect();
    // Must come before m_nBeamWidth changes, since SplitterRect is computed from it.
    InvalidateRect(&rcOld);
    const int nFrom = std::min<int>(m_nBeamWidth, point.x);
    m_nBeamWidth = point.x;
    RecalcLayout(TRUE);
    // The mark has to be set while the beam paints, so UpdateWindow forces the paint before the
    // mark returns to -1. Only the beam from the leftmost changed pixel on is invalidated.
    m_pBeam->SetRepaintMark(nFrom);
    CRect rcBeam;
    m_pBeam->GetClientRect(&rcBeam);
    rcBeam.left = nFrom > 0 ? nFrom - 1 : 0;
    m_pBeam->InvalidateRect(&rcBeam);
    m_pBeam->UpdateWindow();
    m_pBeam->SetRepaintMark(-1);
    UpdateWindow();
    return;
  }
  CRect rc = SplitterRect();
  rc.top = rc.bottom - m_cyBar;
  if (m_bShowHorz && rc.PtInRect(point)) {
    if (m_hCursor == NULL) {
      m_hCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kGXTabWnd_SplitCursorId));
      if (m_hCursor == NULL) m_hCursor = ::LoadCursorA(NULL, IDC_SIZEWE);
    }
    ::SetCursor(m_hCursor);
  }
}

void CGXTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bDragging) {
    Default();
    return;
  }
  // Handles the final position while m_bDragging is still set; otherwise it would be taken as a
  // plain move.
  OnMouseMove(nFlags, point);
  m_bDragging = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (m_pBeam != NULL) {
    m_pBeam->SetRepaintMark(-2);
    m_pBeam->Invalidate();
    m_pBeam->UpdateWindow();
    m_pBeam->SetRepaintMark(-1);
  }
}

// ---- the window procedure -------------------------------------------------------------------

LRESULT CGXTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts keep the sign: with the mouse captured, a point left of the window has a negative x,
  // such as 0xFFFB for -5.
  const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
  switch (message) {
    case WM_SIZE: OnSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown((UINT)wParam, pt); return 0;
    case WM_LBUTTONUP: OnLButtonUp((UINT)wParam, pt); return 0;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, pt); return 0;
    case WM_SETCURSOR:
      // Stops default processing from putting the class cursor back over the one OnMouseMove sets
      // on the splitter.
      if ((HWND)wParam == m_hWnd && !m_bDragging) return TRUE;
      break;
    case WM_ERASEBKGND: {
      CRect rc;
      GetClientRect(&rc);
      // Only a strip at the right edge is erased; the rest of the background is left as it is.
      rc.left = rc.right - m_cyBar;
      ::FillRect((HDC)wParam, &rc, (HBRUSH)m_brBack.GetSafeHandle());
      return TRUE;
    }
    case WM_NCPAINT: {
      const LRESULT lResult = Default();
      if ((m_b3dBorder || (GetExStyle() & WS_EX_CLIENTEDGE)) && GetParent() != NULL) {
        CRect rc;
        GetWindowRect(&rc);
        GetParent()->ScreenToClient(&rc);
        // The edge lies outside this window, so it is drawn on the parent's DC in the parent's
        // coordinates.
        rc.InflateRect(2, 2, 3, 3);
        CClientDC dc(GetParent());
        dc.DrawEdge(&rc, EDGE_SUNKEN, BF_RECT);
      }
      return lResult;
    }
    case WM_SYSCOLORCHANGE:
      GXGetSysData()->UpdateSysColors();
      // The old brush must be released before the CBrush can take a new one.
      m_brBack.DeleteObject();
      m_brBack.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
      Invalidate();
      return 0;
    case WM_WININICHANGE:
      GXRefreshLocaleSettings();
      // Bar sizes may have changed with the settings, so they are read again before the layout
      // that uses them.
      ReadMetrics();
      RecalcLayout(FALSE);
      return 0;
    case WM_SETFOCUS:
      if (m_pCurrent != NULL && m_pCurrent->m_hWnd != NULL) m_pCurrent->SetFocus();
      return 0;
    // The shared bars are children of this window, so their messages arrive here and go unchanged
    // to the current sheet.
    case WM_HSCROLL:
    case WM_VSCROLL:
      CancelLabelEditor();
      if (m_pCurrent != NULL) m_pCurrent->SendMessage(message, wParam, lParam);
      return 0;
    case GX_TAB_CANSWITCH_MSG: return OnTabCanSwitch((int)wParam);
    case GX_TAB_SWITCH_MSG: OnTabSwitch((int)wParam); return 0;
    case GX_TAB_RENAME_MSG: BeginRenameTab((int)wParam); return 0;
    case GX_LABEL_ACCEPT_MSG: OnLabelAccept(); return 0;
    case GX_LABEL_CANCEL_MSG: CancelLabelEditor(); return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// SECControlBar.cpp - the library control bar: creation, extended style, sizes per
// docking state, child layout, context menu and its commands, focus and captions.
#include "SECControlBar.h"

#include <algorithm>
#include <shlwapi.h>
#include <stddef.h>

#include <vector>

#include "SECDockBar.h"
#include "SECDockContext.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

// Gives library bars their creation, sizing and child layout, with the behaviour chosen by bits of
// m_dwExStyle. CalcDynamicLayout stores committed lengths in one size per docking state and
// answers the layout from them; the resulting WM_SIZE reaches OnSize, which scales the children or
// fits the first one into the space left by strip and margins. Scaling depends on a snapshot of
// the children, so they must exist when that style is switched on. Commands and visibility go
// through the dock site's frame, so its layout stays in step. The functions at the end choose
// record sizes and colours to suit the running system.
IMPLEMENT_DYNAMIC(SECGripperInfo, CObject)
IMPLEMENT_DYNCREATE(SECControlBar, CControlBar)

CSize SECControlBar::s_sizeDefault(300, 180);
BOOL SECControlBar::s_bNoRedrawMoves = TRUE;

namespace {
// A missing string resource gives an empty text.
CString LoadText(UINT nID) {
  CString str;
  str.LoadString(nID);
  return str;
}
}  // namespace

// ---- SECGripperInfo ----------------------------------------------------------------------------
SECGripperInfo::SECGripperInfo()
    : m_cxGap1(4), m_cxGrip1(3), m_cxGap2(1), m_cxGrip2(3), m_cxGap3(6), m_cyGap1(4), m_cyGrip1(3), m_cyGap2(1),
      m_cyGrip2(3), m_cyGap3(6), m_nEndMargin(3) {
  // The texts are loaded on construction, so the resources must be available before a bar is
  // built.
  m_strCloseTip = LoadText(IDS_SEC_HIDE_DOCKED);
  m_strExpandTip = LoadText(IDS_SEC_EXPAND_DOCKED);
  m_strContractTip = LoadText(IDS_SEC_CONTRACT_DOCKED);
}

SECGripperInfo::~SECGripperInfo() {}

void SECGripperInfo::Serialize(CArchive&) {}

// The default parts add up to 17: 4 + 3 + 1 + 3 + 6. GetStripHeight gives the same with its own
// defaults.
int SECGripperInfo::GetStripWidth() const { return m_cxGap1 + m_cxGrip1 + m_cxGap2 + m_cxGrip2 + m_cxGap3; }

int SECGripperInfo::GetStripHeight() const { return m_cyGap1 + m_cyGrip1 + m_cyGap2 + m_cyGrip2 + m_cyGap3; }

// ---- construction and creation ------------------------------------------------------------------
BEGIN_MESSAGE_MAP(SECControlBar, CControlBar)
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_NCPAINT()
  ON_WM_KILLFOCUS()
  ON_COMMAND(ID_SEC_HIDE, OnHide)
  ON_COMMAND(ID_SEC_ALLOW_DOCKING, OnAllowDocking)
  ON_COMMAND(ID_SEC_FLOAT_IN_MAIN, OnFloatInMainWindow)
  ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
END_MESSAGE_MAP()

SECControlBar::SECControlBar()
    : m_bShareSettled(TRUE), m_szHorz(0, 0), m_szVert(0, 0), m_szFloat(0, 0), m_dwSavedAlign(0), m_fPctWidth(1.0f),
      m_fSavedPct(1.0f), m_dwExStyle(0), m_rcClientMargin(10, 10, 10, 10), m_pManager(NULL), m_rcCloseBtn(0, 0, 0, 0),
      m_bClosePressed(FALSE), m_rcExpandBtn(0, 0, 0, 0), m_bExpandPressed(FALSE), m_bExpandEnabled(TRUE),
      m_bExpandable(TRUE), m_bArrowsHorz(TRUE), m_bWasExpanded(FALSE), m_pChildSnapshot(NULL), m_hWndCompanion(NULL),
      m_hTheme(NULL), m_pCreatingParent(NULL), m_bAutoHideAllowed(FALSE), m_bAutoHideRegistered(FALSE),
      m_bPinned(FALSE), m_dwLastSide(0), m_rcPinBtn(0, 0, 0, 0), m_nSlideTime(50), m_bFocusInside(FALSE),
      m_bCaptionActive(FALSE) {}

SECControlBar::~SECControlBar() {
  // The window goes first, while this class still answers its last messages.
  if (m_hWnd != NULL && ::IsWindow(m_hWnd)) DestroyWindow();
  // OnDestroy has usually released both already; clearing the pointers there makes this second
  // pass harmless.
  DropChildSnapshot();
  if (m_hTheme != NULL) SafeCloseThemeData(m_hTheme);
  m_hTheme = NULL;
}

BOOL SECControlBar::Create(CWnd* pParentWnd, LPCSTR lpszWindowName, DWORD dwStyle, DWORD dwExStyle, UINT nID,
                           CCreateContext* pContext) {
  CRect rect(0, 0, 0, 0);
  return CreateEx(NULL, lpszWindowName, nID, dwStyle, dwExStyle, rect, pParentWnd, pContext);
}

BOOL SECControlBar::CreateEx(LPCSTR lpszClassName, LPCSTR lpszWindowName, UINT nID, DWORD dwStyle, DWORD dwExStyle,
                             const RECT& rect, CWnd* pParentWnd, CCreateContext* pContext) {
  // The styles are set before the window is made, because messages during creation read them, and
  // are put back if it fails.
  DWORD dwOldStyle = m_dwStyle, dwOldExStyle = m_dwExStyle;
  m_dwStyle = dwStyle & CBRS_ALL;
  m_dwExStyle = dwExStyle;
  if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext)) {
    m_dwStyle = dwOldStyle;
    m_dwExStyle = dwOldExStyle;
    return FALSE;
  }
  if (IsThemedDrawStyle()) m_hTheme = SafeOpenThemeData(::GetDesktopWindow(), L"Rebar");
  // The snapshot holds the children that exist now. One added later is not scaled until the style
  // is switched off and on again, since SetExBarStyle keeps a running snapshot.
  if (m_dwExStyle & BARX_SCALE_CHILDREN) TakeChildSnapshot();
  // The three docking states start at the same size and drift apart as layouts commit lengths.
  m_szHorz = m_szVert = m_szFloat = s_sizeDefault;
  // Tool tips: the layer's bar makes its tool-tip control on the first mouse move when
  // the style asks for CBRS_TOOLTIPS.
  m_pCreatingParent = pParentWnd;
  return TRUE;
}

CDockContext* SECControlBar::CreateDockContext() { return new SECDockContext(this); }

void SECControlBar::EnableDocking(DWORD dwDockStyle) { CControlBar::EnableDocking(dwDockStyle); }

// The result is NULL for an undocked bar and for one in a plain CDockBar, so callers have to test
// it.
SECDockBar* SECControlBar::GetSECDockBar() const {
  if (m_pDockBar == NULL || !m_pDockBar->IsKindOf(RUNTIME_CLASS(SECDockBar))) return NULL;
  return static_cast<SECDockBar*>(m_pDockBar);
}

BOOL SECControlBar::IsDockedOn(UINT nDockBarID) const {
  if (m_pDockBar == NULL || m_pDockBar->m_hWnd == NULL || m_pDockBar->m_bFloating) return FALSE;
  return (UINT)m_pDockBar->GetDlgCtrlID() == nDockBarID;
}

// ---- extended style -------------------------------------------------------------------------------
void SECControlBar::SetExBarStyle(DWORD dwExStyle, BOOL bRecalc) {
  DWORD dwOld = m_dwExStyle;
  if (IsFloating() && m_hWnd != NULL) {
    CFrameWnd* pMini = GetParentFrame();
    if (pMini != NULL && pMini->m_hWnd != NULL) {
      if (dwExStyle & BARX_TOOLBAR_SIZING) pMini->ModifyStyle(0, MFS_4THICKFRAME);
      else pMini->ModifyStyle(MFS_4THICKFRAME, WS_THICKFRAME | MFS_THICKFRAME);
      // A changed border style has no effect on the frame's measurements until SWP_FRAMECHANGED
      // makes the system recompute them.
      pMini->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  }
  // With the scaling bit set both before and after, the old snapshot stays, so children keep
  // scaling from their original places. Switching the bit on takes a new one; leaving it off drops
  // what is there.
  if (!((dwOld & BARX_SCALE_CHILDREN) && (dwExStyle & BARX_SCALE_CHILDREN))) {
    if (dwExStyle & BARX_SCALE_CHILDREN) {
      m_dwExStyle = dwExStyle;
      TakeChildSnapshot();
    } else {
      DropChildSnapshot();
    }
  }
  // The themed grip bit keeps its old value whatever the caller passes. A request that differs
  // only in that bit changes nothing and causes no layout.
  m_dwExStyle = (dwExStyle & ~(DWORD)BARX_THEMED_GRIP) | (dwOld & BARX_THEMED_GRIP);
  if (m_dwExStyle != dwOld && bRecalc && m_hWnd != NULL) {
    // A new strip or border changes the bar's size: lay its frame out and redraw its frame.
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL && pFrame->m_hWnd != NULL) pFrame->RecalcLayout();
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
}

void SECControlBar::ModifyBarStyleEx(DWORD dwRemove, DWORD dwAdd, BOOL bRecalc) {
  // Removal comes first, so a bit named in both arguments ends up set.
  SetExBarStyle((m_dwExStyle & ~dwRemove) | dwAdd, bRecalc);
}

// ---- child snapshot and child layout --------------------------------------------------------------
void SECControlBar::TakeChildSnapshot() {
  DropChildSnapshot();
  if (m_hWnd == NULL) return;
  m_pChildSnapshot = new std::vector<SECChildRecord>;
  SECChildRecord rec;
  rec.hWnd = NULL;
  // Record 0 is the bar's own client rectangle, the base for scaling; the children start at record
  // 1. OnSize relies on this order.
  GetClientRect(rec.rect);
  m_pChildSnapshot->push_back(rec);
  for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    rec.hWnd = hWnd;
    ::GetWindowRect(hWnd, rec.rect);
    // Window rectangles come in screen coordinates and are stored relative to the bar, so moving
    // the bar does not spoil them.
    ScreenToClient(rec.rect);
    m_pChildSnapshot->push_back(rec);
  }
}

void SECControlBar::DropChildSnapshot() {
  delete m_pChildSnapshot;
  m_pChildSnapshot = NULL;
}

void SECControlBar::OnSize(UINT nType, int cx, int cy) {
  // Minimized and empty sizes are skipped, so the children keep their last usable places.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) {
    int x0 = 0, y0 = 0, w = cx, h = cy;
    int nEnd = m_gripper.m_nEndMargin;
    BOOL bStrip = (m_dwExStyle & BARX_GRIP_STRIP) != 0;
    if (bStrip) {
      // The strip lies on the left of a horizontally docked bar and on top otherwise. A bar of 300
      // by 180 with a strip of 17 and an end margin of 3 leaves 280 by 174 at (17, 3), or 294 by
      // 160 at (3, 17).
      if (IsDockedHorizontally()) {
        x0 = m_gripper.GetStripWidth();
        y0 = nEnd;
        w = cx - nEnd - m_gripper.GetStripWidth();
        h = cy - 2 * nEnd;
      } else {
        x0 = nEnd;
        y0 = m_gripper.GetStripHeight();
        w = cx - 2 * nEnd;
        h = cy - nEnd - m_gripper.GetStripHeight();
      }
    } else if (m_dwExStyle & BARX_CLIENT_MARGIN) {
      w = cx - m_rcClientMargin.left - m_rcClientMargin.right;
      h = cy - m_rcClientMargin.top - m_rcClientMargin.bottom;
      x0 = m_rcClientMargin.left;
      y0 = m_rcClientMargin.top;
    }
    // A bar smaller than its strip and margins would give negative sizes.
    w = std::max(w, 0);
    h = std::max(h, 0);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | (s_bNoRedrawMoves ? SWP_NOREDRAW : 0);
    if ((m_dwExStyle & BARX_SCALE_CHILDREN) && m_pChildSnapshot != NULL && !m_pChildSnapshot->empty()) {
      // Scaling starts from the first snapshot and not from the current places, so rounding errors
      // do not add up over many resizes.
      const CRect rc0 = (*m_pChildSnapshot)[0].rect;
      // An empty rectangle in the snapshot would otherwise divide by zero.
      int w0 = std::max(rc0.Width(), 1), h0 = std::max(rc0.Height(), 1);
      // The margin shift applies only when the margin was not the origin already.
      int dx = (m_dwExStyle & BARX_CLIENT_MARGIN) && bStrip ? m_rcClientMargin.left : 0;
      int dy = (m_dwExStyle & BARX_CLIENT_MARGIN) && bStrip ? m_rcClientMargin.top : 0;
      HDWP hDWP = ::BeginDeferWindowPos((int)m_pChildSnapshot->size());
      for (size_t i = 1; i < m_pChildSnapshot->size() && hDWP != NULL; i++) {
        const SECChildRecord& rec = (*m_pChildSnapshot)[i];
        // A child may have been destroyed since the snapshot was taken.
        if (!::IsWindow(rec.hWnd)) continue;
        // The edges are scaled separately, so children that touch keep touching: going from 100 to
        // 333 wide, a right edge and a left edge at 50 both land on 166. The 64-bit product keeps
        // large sizes from overflowing.
        int l = (int)((long long)w * rec.rect.left / w0) + x0 + dx;
        int t = (int)((long long)h * rec.rect.top / h0) + y0 + dy;
        int r = (int)((long long)w * rec.rect.right / w0) + x0 + dx;
        int b = (int)((long long)h * rec.rect.bottom / h0) + y0 + dy;
        hDWP = ::DeferWindowPos(hDWP, rec.hWnd, NULL, l, t, r - l, b - t, nFlags);
      }
      if (hDWP != NULL) ::EndDeferWindowPos(hDWP);
      if (IsFloating()) Invalidate();
    } else if (m_dwExStyle & BARX_FIT_FIRST_CHILD) {
      // Floating, the bar reserves no room for the strip, and the child gets the whole client
      // area.
      if (bStrip && IsFloating()) {
        x0 = y0 = 0;
        w = cx;
        h = cy;
      }
      HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
      if (hWndChild != NULL) ::SetWindowPos(hWndChild, NULL, x0, y0, w, h, nFlags);
    }
  }
  // The message goes on to the default handling for the sizes skipped above as well.
  Default();
}

// ---- layout ----------------------------------------------------------------------------------------
CSize SECControlBar::CalcFixedLayout(BOOL, BOOL bHorz) { return bHorz ? m_szHorz : m_szVert; }

// A commit first stores the length in the size of the named docking state, then a size is answered
// in either case. A length replaces one dimension and leaves the other alone.
CSize SECControlBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  if (dwMode & LM_COMMIT) {
    // A stretched bar gets its share of the row: 0.5 of a length of 800 stores 400.
    if (dwMode & LM_STRETCH) nLength = (int)(m_fPctWidth * (float)nLength);
    BOOL bHeight = (dwMode & LM_LENGTHY) != 0;
    if (dwMode & LM_HORZDOCK) {
      (bHeight ? m_szHorz.cy : m_szHorz.cx) = nLength;
    } else if (dwMode & LM_VERTDOCK) {
      (bHeight ? m_szVert.cy : m_szVert.cx) = nLength;
    } else if (bHeight) {
      m_szFloat.cy = nLength;
    } else {
      m_szFloat.cx = nLength;
      // The MRU width is unsigned, so a negative length is stored as 0 instead of wrapping to a
      // huge value.
      m_nMRUWidth = (UINT)std::max(nLength, 0);
    }
  }
  if (dwMode & (LM_HORZDOCK | LM_VERTDOCK))
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
  // The thickness comes from the docked size, so the bar slides out about as thick as it was when
  // docked. On the left, a docked width of 300 and a dock bar 600 high give 276 by 598. If the
  // dock bar is missing, the floating size is used.
  if (m_bAutoHideAllowed && IsFloating() && m_dwLastSide != 0 && m_pDockSite != NULL) {
    // Sliding out of its auto-hide tab: as long as the dock bar of its side.
    UINT nID = m_dwLastSide == CBRS_ALIGN_TOP      ? AFX_IDW_DOCKBAR_TOP
               : m_dwLastSide == CBRS_ALIGN_BOTTOM ? AFX_IDW_DOCKBAR_BOTTOM
               : m_dwLastSide == CBRS_ALIGN_LEFT   ? AFX_IDW_DOCKBAR_LEFT
                                                   : AFX_IDW_DOCKBAR_RIGHT;
    CControlBar* pDock = m_pDockSite->GetControlBar(nID);
    if (pDock != NULL) {
      CRect rect;
      pDock->GetWindowRect(rect);
      if (m_dwLastSide & CBRS_ORIENT_HORZ) return CSize(rect.Width() - 2, m_szHorz.cy);
      return CSize(m_szVert.cx - 24, rect.Height() - 2);
    }
  }
  return m_szFloat;
}

// This is the counterpart of the space reserved in OnSize. A horizontally docked bar of 300 by 180
// with a strip gets left 17, top 3, right 297 and bottom 177.
void SECControlBar::GetInsideRect(CRect& rect) const {
  GetClientRect(rect);
  int nEnd = m_gripper.m_nEndMargin;
  if ((m_dwExStyle & BARX_GRIP_STRIP) && m_pDockBar != NULL && !IsFloating()) {
    if (IsDockedHorizontally()) {
      rect.left += m_gripper.GetStripWidth();
      rect.top += nEnd;
    } else {
      rect.top += m_gripper.GetStripHeight();
      rect.left += nEnd;
    }
    rect.right -= nEnd;
    rect.bottom -= nEnd;
  } else if (m_dwExStyle & BARX_CLIENT_MARGIN) {
    if (!m_bAutoHideAllowed || m_bPinned) {
      rect.DeflateRect(m_rcClientMargin.left, m_rcClientMargin.top, m_rcClientMargin.right, m_rcClientMargin.bottom);
    } else {
      // An unpinned bar sits in a frame without a caption, so the strip's height is kept free at
      // its top instead of the plain margin.
      rect.top += m_gripper.GetStripHeight();
      rect.DeflateRect(nEnd, 0, nEnd, nEnd);
    }
  }
}

// The strip is taken off without a check, so a rectangle narrower than the strip comes out
// inverted.
int SECControlBar::ReserveStrip(CRect& rect, BOOL bHorz) const {
  int n = bHorz ? m_gripper.GetStripWidth() : m_gripper.GetStripHeight();
  if (bHorz) rect.left += n;
  else rect.top += n;
  return n;
}

void SECControlBar::CalcBarInsideRect(CRect& rect, BOOL bHorz, BOOL bReserveVert) const {
  // Without flat borders the standard MFC calculation applies and no strip is reserved here.
  if (!(m_dwExStyle & BARX_FLAT_BORDERS)) {
    CalcInsideRect(rect, bHorz);
    return;
  }
  DWORD dwStyle = m_dwStyle;
  if (!m_bAutoHideAllowed) {
    if (dwStyle & CBRS_BORDER_LEFT) rect.left++;
    if (dwStyle & CBRS_BORDER_TOP) rect.top++;
    if (dwStyle & CBRS_BORDER_RIGHT) rect.right--;
    if (dwStyle & CBRS_BORDER_BOTTOM) rect.bottom--;
  }
  BOOL bStrip = (m_dwExStyle & BARX_GRIP_STRIP) && m_pDockBar != NULL && !IsFloating();
  if (bHorz) {
    if (bStrip) ReserveStrip(rect, TRUE);
    else rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
  } else {
    // On a vertical bar the borders turn with it: the top border is used on the left, the left one
    // on top, the bottom one on the right and the right one at the bottom.
    rect.left += m_cyTopBorder;
    // With bReserveVert FALSE a vertical bar gets its plain border there, even if it has a strip.
    if (bStrip && bReserveVert) ReserveStrip(rect, FALSE);
    else rect.top += m_cxLeftBorder;
    rect.right -= m_cyBottomBorder;
    rect.bottom -= m_cxRightBorder;
  }
}

// ---- focus, captions and command updates -----------------------------------------------------------
void SECControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
  HWND hWndFocus = ::GetFocus();
  BOOL bInside = hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus));
  // Remembering the last state turns a repeated check into an event: captions are repainted when
  // the focus arrives, not on each update while it stays.
  BOOL bCameIn = bInside && !m_bFocusInside;
  m_bFocusInside = bInside;
  if (bCameIn && !m_bCaptionActive) RepaintBarCaptions();
}

// The flags of the visible bars are cleared first, then this bar's is set, and the redraw comes
// last. This bar can be in the list itself, so another order would lose its flag or paint an old
// state.
void SECControlBar::RepaintBarCaptions() {
  CFrameWnd* pSite = m_pDockSite;
  if (pSite == NULL) return;
  CPtrArray repaint;
  for (POSITION pos = pSite->m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(pSite->m_listControlBars.GetNext(pos));
    if (!pBar->IsDockBar() || pBar->m_hWnd == NULL || !pBar->IsWindowVisible()) continue;
    CDockBar* pDock = static_cast<CDockBar*>(pBar);
    // Floating dock bars matter only to bars that can auto-hide, because those sit in a mini frame
    // while unpinned.
    if (pDock->m_bFloating && !m_bAutoHideAllowed) continue;
    for (INT_PTR i = 0; i < pDock->m_arrBars.GetSize(); i++) {
      CControlBar* pDocked = pDock->GetDockedControlBar((int)i);
      // A dock bar's array also holds row breaks and placeholders, which give no bar.
      if (pDocked == NULL || pDocked->m_hWnd == NULL || !pDocked->IsWindowVisible()) continue;
      if (!pDocked->IsKindOf(RUNTIME_CLASS(SECControlBar))) continue;
      static_cast<SECControlBar*>(pDocked)->m_bCaptionActive = FALSE;
      repaint.Add(pDocked);
    }
  }
  m_bCaptionActive = TRUE;
  for (INT_PTR i = 0; i < repaint.GetSize(); i++)
    static_cast<CWnd*>(repaint[i])->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
}

void SECControlBar::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  // An unpinned bar that slid out goes back once the focus leaves it.
  if (m_bAutoHideAllowed && !m_bPinned && (GetStyle() & WS_VISIBLE)) SlideIn();
}

// ---- context menu and its commands -----------------------------------------------------------------
CPoint SECControlBar::ContextMenuPoint(CPoint pos) {
  // A menu opened from the keyboard reports (-1, -1). A single -1 is a real point on a monitor
  // left of or above the main one. For a bar 300 wide the substitute is (75, 10) in its client
  // area, turned into screen coordinates.
  if (pos.x != -1 || pos.y != -1) return pos;
  CRect rect;
  GetClientRect(rect);
  CPoint pt(rect.Width() / 4, 10);
  ClientToScreen(&pt);
  return pt;
}

void SECControlBar::OnContextMenu(CWnd*, CPoint pos) {
  if (!(m_dwExStyle & BARX_CONTEXT_MENU) || m_bAutoHideAllowed) {
    Default();
    return;
  }
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | ((m_dwDockStyle & CBRS_ALIGN_ANY) ? MF_CHECKED : MF_UNCHECKED), ID_SEC_ALLOW_DOCKING,
                  LoadText(IDS_SEC_ALLOW_DOCKING));
  menu.AppendMenu(MF_STRING, ID_SEC_HIDE, LoadText(IDS_SEC_HIDE));
  // The derived class adds its items first, then the dock site's frame. The menu lives on the
  // stack of this call, so neither may keep the pointer.
  OnExtendContextMenu(&menu);
  if (m_pDockContext != NULL && m_pDockContext->m_pDockSite != NULL && m_pDockContext->m_pDockSite->m_hWnd != NULL)
    m_pDockContext->m_pDockSite->SendMessage(WM_SEC_EXTENDCONTEXTMENU, (WPARAM)this, (LPARAM)&menu);
  CPoint pt = ContextMenuPoint(pos);
  // This bar owns the menu, so the chosen command arrives in its own message map.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
  menu.DestroyMenu();
}

void SECControlBar::OnAllowDocking() {
  if (m_dwDockStyle & CBRS_ALIGN_ANY) {
    // The allowed sides are saved before they are cleared, so the same command can bring them
    // back. A docked bar is toggled out of its dock bar before docking is switched off.
    m_dwSavedAlign = m_dwDockStyle & CBRS_ALIGN_ANY;
    if (!IsFloating() && m_pDockBar != NULL && m_pDockContext != NULL) m_pDockContext->ToggleDocking();
    EnableDocking(0);
  } else {
    EnableDocking(m_dwSavedAlign);
  }
}

void SECControlBar::OnHide() {
  CFrameWnd* pParentFrame = GetParentFrame();
  // A maximized MDI child is restored before its bar is hidden.
  if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && pParentFrame->IsZoomed())
    pParentFrame->ShowWindow(SW_RESTORE);
  CFrameWnd* pSite = m_pDockSite != NULL ? m_pDockSite : pParentFrame;
  if (pSite != NULL) pSite->ShowControlBar(this, FALSE, FALSE);
  else ShowWindow(SW_HIDE);
  if (pParentFrame != NULL) {
    // The hidden bar may have held the focus, so it goes back to the active frame.
    CFrameWnd* pActive = pParentFrame->GetActiveFrame();
    if (pActive != NULL && pActive->m_hWnd != NULL) pActive->SetFocus();
  }
}

void SECControlBar::OnFloatInMainWindow() {
  // The cast is unchecked, so an override of CreateDockContext must return a kind of
  // SECDockContext.
  if (m_pDockContext != NULL) static_cast<SECDockContext*>(m_pDockContext)->ToggleFloatInMainWindow();
}

BOOL SECControlBar::ToggleBarVisible() {
  // Auto-hide bars slide instead (they override this); an ordinary bar is shown or hidden
  // with the frame's next layout.
  BOOL bHide = IsVisible();
  CFrameWnd* pSite = m_pDockSite != NULL ? m_pDockSite : GetParentFrame();
  if (pSite != NULL) pSite->ShowControlBar(this, !bHide, TRUE);
  else ShowWindow(bHide ? SW_HIDE : SW_SHOWNA);
  // The result tells what was done: TRUE if the bar is being hidden.
  return bHide;
}

// With 0x8000 and 0x8001 taken, a start of 0x8000 gives 0x8002. Without a frame the start itself
// is returned, and 0 means that the thousand ids from the start are in use.
UINT SECControlBar::FindUnusedBarID(CFrameWnd* pFrame, UINT nStartID) {
  CDWordArray ids;
  if (pFrame != NULL) {
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
      CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
      if (pBar->m_hWnd != NULL) ids.Add((DWORD)pBar->GetDlgCtrlID());
    }
  }
  // A set of the thousand candidates, so a frame with many bars costs one pass each.
  std::vector<BYTE> used(1000, 0);
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    // The first test has to come before the subtraction, which would wrap for an id below the
    // start.
    if (ids[i] >= nStartID && ids[i] - nStartID < 1000) used[ids[i] - nStartID] = 1;
  }
  for (UINT n = 0; n < 1000; n++) {
    if (nStartID + n < nStartID) break;  // no ids beyond the largest
    if (!used[n]) return nStartID + n;
  }
  return 0;
}

void SECControlBar::OnDestroy() {
  // The dock bar drops its note of this bar while both still exist, so that it does not repaint a
  // destroyed window later.
  if (SECDockBar* pDock = GetSECDockBar()) pDock->ForgetPendingRepaint(this);
  DropChildSnapshot();
  if (m_hTheme != NULL) SafeCloseThemeData(m_hTheme);
  m_hTheme = NULL;
  CControlBar::OnDestroy();
  // The frame lays itself out in its next idle time, which closes the space the bar leaves.
  if (m_pDockSite != NULL && m_pDockSite->m_hWnd != NULL) m_pDockSite->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
}

LRESULT SECControlBar::OnThemeChanged(WPARAM, LPARAM) {
  // The old handle is closed and not opened again here, so the bar goes on without a theme handle.
  if (m_hTheme != NULL) SafeCloseThemeData(m_hTheme);
  m_hTheme = NULL;
  return Default();
}

// ---- common controls and record sizes ----------------------------------------------------------------
DWORD SECGetDllVersion(LPCSTR lpszDllName) {
  HMODULE hLib = ::LoadLibraryA(lpszDllName);
  if (hLib == NULL) return 0;
  DWORD dwVersion = 0;
  typedef HRESULT(CALLBACK * PFNDLLGETVERSION)(DLLVERSIONINFO*);
  PFNDLLGETVERSION pfn = (PFNDLLGETVERSION)(void*)::GetProcAddress(hLib, "DllGetVersion");
  if (pfn != NULL) {
    DLLVERSIONINFO dvi;
    ZeroMemory(&dvi, sizeof(dvi));
    dvi.cbSize = sizeof(dvi);
    // The major version is in the high word, so results compare as plain numbers: 5.82 gives
    // 0x50052 and 6.0 gives 0x60000.
    if (SUCCEEDED(pfn(&dvi))) dwVersion = MAKELONG(dvi.dwMinorVersion, dvi.dwMajorVersion);
  }
  ::FreeLibrary(hLib);
  return dwVersion;
}

// The limit is the largest value with major version 5, so 5.82 fails and 6.0 passes.
BOOL SECIsCommonControls6() { return SECGetDllVersion("comctl32.dll") > 0x5FFFF; }

namespace {
// GetVersion puts the major version in the lowest byte and the minor version in the next one.
DWORD WindowsMajorVersion() { return LOBYTE(LOWORD(::GetVersion())); }
DWORD WindowsMinorVersion() { return HIBYTE(LOWORD(::GetVersion())); }
}  // namespace

UINT SECInitRebarBandInfoSize() {
  // The full record on common controls 6 of a newer system, else the record without the
  // chevron fields.
  if (WindowsMajorVersion() > 5 && SECIsCommonControls6()) return sizeof(REBARBANDINFOA);
  // The offset of the first chevron field is the size of the shorter record. Older controls reject
  // a record size they do not know.
  return offsetof(REBARBANDINFOA, rcChevronLocation);
}

// The size is worked out once and kept, as the system version cannot change while the program
// runs. Version 4.0 gets the record without hbmpItem, 4.10 and later the full one.
UINT SECGetMenuItemInfoSize() {
  static UINT s_nSize = 0;
  if (s_nSize == 0) {
    DWORD dwMajor = WindowsMajorVersion();
    BOOL bFull = dwMajor > 4 || (dwMajor == 4 && WindowsMinorVersion() != 0);
    s_nSize = bFull ? (UINT)sizeof(MENUITEMINFOA) : (UINT)offsetof(MENUITEMINFOA, hbmpItem);
  }
  return s_nSize;
}

// The entries are 0, which is black, until SECLoadMenuSysColors has run.
COLORREF secMenuSysColors[9];

// These are copies, so the function has to run again after the system colours change. Entries 1
// and 2 share one source colour.
void SECLoadMenuSysColors() {
  static const int s_nIndex[9] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW,
                                  COLOR_HIGHLIGHT, COLOR_MENU, COLOR_GRAYTEXT, COLOR_HIGHLIGHTTEXT,
                                  COLOR_MENUTEXT};
  for (int i = 0; i < 9; i++) secMenuSysColors[i] = ::GetSysColor(s_nIndex[i]);
}

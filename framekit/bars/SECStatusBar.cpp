// SECStatusBar.cpp - the status line over the common status-bar control.
#include "SECStatusBar.h"

#include <commctrl.h>

#include "SECDrawStyle.h"

namespace {
// CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE: the frame places the bar.
const DWORD kCtrlPlacement = 0x4E;
// Border bits of a bar docked at the bottom with a top border, dropped on Windows 4.
const DWORD kBorderBits = 0xF80;
// OnBarStyleChange compares these bits to detect a changed edge, and OnWindowPosChanging hides
// them for the length of one message.
const DWORD kEdgeBits = 0xF00;
// Room around a pane's text.
const int kPaneMargin = 6;
}  // namespace

IMPLEMENT_DYNAMIC(SECStatusBar, SECControlBar)

BEGIN_MESSAGE_MAP(SECStatusBar, SECControlBar)
  ON_WM_NCHITTEST()
  ON_WM_NCCALCSIZE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_GETTEXT, OnGetText)
  ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
  ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
END_MESSAGE_MAP()

SECStatusBar::SECStatusBar() : m_nMinHeight(0), m_dwCtrlBits(0) {
  // CalcInsideRect of the base library adds these margins to the style's borders; OnNcCalcSize
  // takes the same 2 off the top again.
  m_cyTopBorder = 2;
  if (GetAuxData().bWin4) {
    m_cxLeftBorder = m_cxRightBorder = m_cyBottomBorder = 0;
  } else {
    m_cxLeftBorder = m_cxRightBorder = 2;
    m_cyBottomBorder = 1;
  }
}

SECStatusBar::~SECStatusBar() {
  // The window goes while the panes still exist: its last messages may ask for them.
  if (m_hWnd != NULL && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL SECStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL SECStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
  DWORD dwGrip = 0;
  // The grip is asked for only when the parent has a sizing border, since it would have nothing to
  // resize otherwise.
  if (pParentWnd != NULL && (pParentWnd->GetStyle() & WS_THICKFRAME)) dwGrip = SBARS_SIZEGRIP;
  AfxInitCommonControls(ICC_BAR_CLASSES);
  // The control's bits share the low word with the bar bits; PreCreateWindow adds them
  // back after the bar bits are taken out of the window style.
  m_dwCtrlBits = kCtrlPlacement | dwCtrlStyle | dwGrip;
  return SECControlBar::CreateEx(STATUSCLASSNAMEA, NULL, nID, dwStyle, 0, CRect(0, 0, 0, 0), pParentWnd);
}

BOOL SECStatusBar::PreCreateWindow(CREATESTRUCTA& cs) {
  // Matches only a bottom bar whose single border is the top one; a bar with further border bits
  // keeps them all.
  if (GetAuxData().bWin4 && (m_dwStyle & 0xFF00) == (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)) m_dwStyle &= ~kBorderBits;
  if (!SECControlBar::PreCreateWindow(cs)) return FALSE;
  // Must follow the base call: m_dwCtrlBits overlaps the bar bits in the low word and would be
  // taken for them if added earlier.
  cs.style |= m_dwCtrlBits;
  return TRUE;
}

// ---- panes ------------------------------------------------------------------------------------------------
BOOL SECStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // A negative count changes nothing, while a failed allocation leaves the bar with no panes. On
  // success the old panes are replaced and m_nCount follows the size of the array.
  if (nIDCount < 0) return FALSE;
  try {
    m_panes.assign((size_t)nIDCount, SECStatusPane{0, 0, 0, 0, CString()});
  } catch (...) {
    m_panes.clear();
    m_nCount = 0;
    return FALSE;
  }
  m_nCount = nIDCount;
  BOOL bResult = TRUE;
  if (lpIDArray != NULL) {
    CClientDC dc(this);
    // Text is measured in the control's own font, as the widths become pane edges. With an id
    // array the window must therefore already exist.
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    HGDIOBJ hOldFont = hFont != NULL ? dc.SelectObject(hFont) : NULL;
    for (int i = 0; i < nIDCount && bResult; i++) {
      SECStatusPane& pane = m_panes[(size_t)i];
      pane.nFlags |= SEC_PANE_PENDING;
      pane.nID = lpIDArray[i];
      if (pane.nID != 0) {
        CString strText;
        // A missing string is not an error: the pane shows two blanks.
        if (!strText.LoadString(pane.nID)) strText = "  ";
        pane.cxText = dc.GetTextExtent(strText).cx;
        // Stored without sending: the pane stays pending until UpdateAllPanes below has set the
        // edges and then sends the text. A failure ends the loop, but the panes done so far are
        // still laid out.
        bResult = SetPaneText(i, strText, FALSE);
      } else {
        // A separator has no text to measure, so it gets a quarter of the screen width, 480 on a
        // 1920-pixel screen. Only a separator in first place also stretches and loses its border.
        pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
        if (i == 0) pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
      }
    }
    if (hOldFont != NULL) dc.SelectObject(hOldFont);
  }
  UpdateAllPanes(TRUE, TRUE);
  return bResult;
}

// With duplicate ids the first pane wins, so looking up 0 finds the first separator. The
// window-text handlers rely on this.
int SECStatusBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_panes.size(); i++)
    if (m_panes[i].nID == nIDFind) return (int)i;
  return -1;
}

BOOL SECStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= (int)m_panes.size()) return FALSE;
  SECStatusPane& pane = m_panes[(size_t)nIndex];
  // A pending pane skips the comparison, because its stored text may equal the new one without the
  // control having received it.
  if (!(pane.nFlags & SEC_PANE_PENDING)) {
    BOOL bSame = lpszNewText == NULL ? pane.strText.IsEmpty() : pane.strText == lpszNewText;
    if (bSame) return TRUE;
  }
  try {
    pane.strText = lpszNewText != NULL ? lpszNewText : "";
  } catch (CMemoryException* e) {
    e->Delete();
    return FALSE;
  }
  // Leaves the control alone; the text goes out with the next UpdateAllPanes that updates text, at
  // the latest when the bar paints.
  if (!bUpdate) {
    pane.nFlags |= SEC_PANE_PENDING;
    return TRUE;
  }
  pane.nFlags &= ~SEC_PANE_PENDING;
  if (m_hWnd != NULL) {
    // A disabled pane shows nothing but keeps its text for when it is enabled again.
    LPCSTR lpszShown = (pane.nStyle & SBPS_DISABLED) ? NULL : (LPCSTR)pane.strText;
    // The pane index sits in the low byte and the drawing type above it. LOWORD keeps out the high
    // style bits such as SBPS_DISABLED and SBPS_STRETCH, which are not meant for the control.
    SendMessage(SB_SETTEXT, (WPARAM)nIndex | LOWORD(pane.nStyle), (LPARAM)lpszShown);
  }
  return TRUE;
}

void SECStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= (int)m_panes.size()) return;
  SECStatusPane& pane = m_panes[(size_t)nIndex];
  if (pane.nStyle == nStyle) return;
  // A change of stretching moves the edges of other panes too, so the new style is stored first
  // and the whole layout is redone from it.
  if ((pane.nStyle ^ nStyle) & SBPS_STRETCH) {
    pane.nStyle = nStyle;
    UpdateAllPanes(TRUE, FALSE);
  }
  // The text itself has not changed, so without this flag SetPaneText would return early and the
  // control would never see the new drawing type.
  pane.nFlags |= SEC_PANE_PENDING;
  pane.nStyle = nStyle;
  SetPaneText(nIndex, pane.strText, TRUE);
}

void SECStatusBar::GetBorderWidths(int borders[3]) const {
  // Zeroed first, so callers get usable widths before the window exists. The entries are the
  // horizontal border, the vertical border and the gap between panes.
  borders[0] = borders[1] = borders[2] = 0;
  if (m_hWnd != NULL) ::SendMessageA(m_hWnd, SB_GETBORDERS, 0, (LPARAM)borders);
}

void SECStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText) {
  if (m_hWnd == NULL) return;
  if (bUpdateRects) {
    CRect rect;
    GetWindowRect(rect);
    // Moved to the origin, because the edges sent to the control are relative to the bar, not the
    // screen.
    rect.OffsetRect(-rect.left, -rect.top);
    CalcInsideRect(rect, TRUE);
    int borders[3];
    GetBorderWidths(borders);
    // One gap is added up front because the loop takes off a gap for each pane, though n panes
    // have only n - 1 gaps between them.
    int cxSpare = rect.Width() + borders[2];
    int nStretch = 0;
    for (const SECStatusPane& pane : m_panes) {
      cxSpare -= pane.cxText + kPaneMargin + borders[2];
      if (pane.nStyle & SBPS_STRETCH) nStretch++;
    }
    std::vector<int> edges(m_panes.size() > 0 ? m_panes.size() : 1);
    // Take a width of 400, a left border of 0, gaps of 2 and text widths 100 (stretching), 50 and
    // 50. The spare is 402 - 108 - 58 - 58 = 178, and the edges are 284, 342 and 400.
    int right = borders[0];
    for (size_t i = 0; i < m_panes.size(); i++) {
      const SECStatusPane& pane = m_panes[i];
      right += pane.cxText + kPaneMargin;
      if ((pane.nStyle & SBPS_STRETCH) && cxSpare > 0) {
        // Dividing what is left by the stretching panes still to come loses no pixel: a spare of 5
        // over two panes gives 2, then 3. When the spare is zero or less, panes keep their text
        // width and may run past the bar.
        int cxGrow = cxSpare / nStretch;
        right += cxGrow;
        cxSpare -= cxGrow;
        nStretch--;
      }
      edges[i] = right;
      right += borders[2];
    }
    SendMessage(SB_SETPARTS, m_panes.size(), (LPARAM)edges.data());
  }
  if (bUpdateText) {
    for (size_t i = 0; i < m_panes.size(); i++)
      if (m_panes[i].nFlags & SEC_PANE_PENDING) SetPaneText((int)i, CString(m_panes[i].strText), TRUE);
  }
}

// ---- layout ----------------------------------------------------------------------------------------------
void SECStatusBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  // Shared by UpdateAllPanes, where the reduced width keeps the panes off the grip, and
  // CalcFixedLayout, which uses only the height.
  SECControlBar::CalcInsideRect(rect, bHorz);
  // The size grip takes the bottom-right corner unless the frame is maximised.
  if (m_hWnd != NULL && (GetStyle() & SBARS_SIZEGRIP)) {
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == NULL || !::IsZoomed(hParent)) {
      int borders[3];
      GetBorderWidths(borders);
      rect.right -= borders[0] + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXBORDER);
    }
  }
}

CSize SECStatusBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  // The bar has no vertical layout, so it takes no room when asked for one.
  if (!bHorz) return CSize(0, 0);
  TEXTMETRICA tm = {};
  {
    CClientDC dc(NULL);
    HFONT hFont = m_hWnd != NULL ? (HFONT)SendMessage(WM_GETFONT) : NULL;
    HGDIOBJ hOld = hFont != NULL ? dc.SelectObject(hFont) : NULL;
    dc.GetTextMetrics(&tm);
    if (hOld != NULL) dc.SelectObject(hOld);
  }
  int borders[3];
  GetBorderWidths(borders);
  CRect rectInside(0, 0, 0, 0);
  // Insetting an empty rectangle yields a negative height equal to the borders, so subtracting it
  // below adds them.
  CalcInsideRect(rectInside, bHorz);
  // With a text height of 16, leading 3, vertical border 2, system border 1 and an inside height
  // of -2, this is 16 - 3 - 1 + 4 + 2 + 2 = 20.
  int cy = tm.tmHeight - tm.tmInternalLeading - 1 + 2 * borders[1] + 2 * ::GetSystemMetrics(SM_CYBORDER) -
           rectInside.Height();
  if (cy < m_nMinHeight) cy = m_nMinHeight;
  // The width is just a very large value, leaving the frame's layout to cut it to the room it has.
  return CSize(32767, cy);
}

void SECStatusBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) {
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, so OnNcCalcSize can apply the new
  // edges; position and size stay.
  if (m_hWnd != NULL && ((dwOldStyle ^ dwNewStyle) & kEdgeBits))
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---- command user interface ----------------------------------------------------------------------------
void SECStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  SECStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)m_panes.size();
  for (UINT i = 0; i < state.m_nIndexMax; i++) {
    state.m_nIndex = i;
    state.m_nID = m_panes[i].nID;
    // The bar's own handlers come first; the frame only sees what they leave.
    if (CWnd::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL)) continue;
    // FALSE leaves a pane without a handler as it is instead of disabling it, which would blank
    // its text.
    state.DoUpdate(pTarget, FALSE);
  }
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void SECStatusCmdUI::Enable(BOOL bOn) {
  // Tells the framework that a handler decided the state, so it does not apply its own default.
  m_bEnableChanged = TRUE;
  SECStatusBar* pBar = static_cast<SECStatusBar*>(m_pOther);
  UINT nStyle = pBar->GetPaneStyle((int)m_nIndex);
  // Only the one bit changes, and SetPaneStyle ignores an unchanged style, so repeated idle
  // updates send nothing.
  pBar->SetPaneStyle((int)m_nIndex, bOn ? nStyle & ~SBPS_DISABLED : nStyle | SBPS_DISABLED);
}

void SECStatusCmdUI::SetCheck(int nCheck) {
  SECStatusBar* pBar = static_cast<SECStatusBar*>(m_pOther);
  UINT nStyle = pBar->GetPaneStyle((int)m_nIndex);
  pBar->SetPaneStyle((int)m_nIndex, nCheck != 0 ? nStyle | SBPS_POPOUT : nStyle & ~SBPS_POPOUT);
}

void SECStatusCmdUI::SetText(LPCSTR lpszText) {
  static_cast<SECStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, lpszText, TRUE);
}

BOOL SECStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The control sends its draw request to its parent, and the framework reflects it here, where
  // DrawItem can be overridden.
  if (message != WM_DRAWITEM) return SECControlBar::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult != NULL) *pResult = TRUE;
  return TRUE;
}

// ---- messages --------------------------------------------------------------------------------------------
LRESULT SECStatusBar::OnNcHitTest(CPoint) {
  // Only the size grip is a non-client part; the rest of the bar is the bar's.
  return Default() == HTBOTTOMRIGHT ? HTBOTTOMRIGHT : HTCLIENT;
}

void SECStatusBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  CRect rect(0, 0, 0, 0);
  // Calls the library's version directly, since this class's own would also cut off the size grip.
  // Starting from an empty rectangle leaves the bare insets, with right and bottom negative, ready
  // to be added.
  CControlBar::CalcInsideRect(rect, TRUE);
  RECT& rc = lpncsp->rgrc[0];
  rc.left += rect.left;
  rc.top += rect.top - 2;
  rc.right += rect.right;
  rc.bottom += rect.bottom;
  Default();
}

void SECStatusBar::OnPaint() {
  // Pending texts are sent before the control paints, so this paint already shows them. Default
  // does the drawing and validates the window.
  UpdateAllPanes(FALSE, TRUE);
  Default();
}

void SECStatusBar::OnSize(UINT nType, int cx, int cy) {
  SECControlBar::OnSize(nType, cx, cy);
  // A new width moves only the edges; the control still holds the texts.
  UpdateAllPanes(TRUE, FALSE);
}

void SECStatusBar::OnWindowPosChanging(WINDOWPOS* lpWndPos) {
  // The control must not draw the bar's edges as its own: they are hidden while the
  // control sees the move.
  DWORD dwSaved = m_dwStyle & kEdgeBits;
  m_dwStyle &= ~kEdgeBits;
  SECControlBar::OnWindowPosChanging(lpWndPos);
  m_dwStyle |= dwSaved;
}

BOOL SECStatusBar::OnEraseBkgnd(CDC* pDC) {
  if (!IsGradientDrawStyle()) return SECControlBar::OnEraseBkgnd(pDC);
  CRect rect;
  GetClientRect(rect);
  pDC->FillSolidRect(rect, GetSchemeSysColor(2));
  return TRUE;
}

LRESULT SECStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  // The text goes to the first pane with id 0; without such a pane the message fails with -1.
  int nIndex = CommandToIndex(0);
  if (nIndex < 0) return -1;
  return SetPaneText(nIndex, (LPCSTR)lParam, TRUE) ? 0 : -1;
}

LRESULT SECStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  int nMax = (int)wParam;
  LPSTR lpszDest = (LPSTR)lParam;
  if (nMax <= 0 || lpszDest == NULL) return 0;
  int nIndex = CommandToIndex(0);
  LPCSTR lpszText = nIndex >= 0 ? (LPCSTR)m_panes[(size_t)nIndex].strText : "";
  int nLen = lstrlenA(lpszText);
  // One byte is kept for the terminator: a 6-character text and a buffer of 5 give 4 characters
  // and the zero.
  if (nLen > nMax - 1) nLen = nMax - 1;
  memcpy(lpszDest, lpszText, (size_t)nLen);
  lpszDest[nLen] = '\0';
  // The count copied, as every window answers it: callers size their strings by it.
  return nLen;
}

LRESULT SECStatusBar::OnGetTextLength(WPARAM, LPARAM) {
  int nIndex = CommandToIndex(0);
  return nIndex >= 0 ? m_panes[(size_t)nIndex].strText.GetLength() : 0;
}

LRESULT SECStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM) {
  // The control handles the message first; the value is then kept because CalcFixedLayout computes
  // the height itself and uses it as the lower limit.
  LRESULT lResult = Default();
  m_nMinHeight = (int)wParam;
  return lResult;
}

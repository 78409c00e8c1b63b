// SECWorkbookWnd.cpp - the workbook frame: sheet list, tab geometry, layout, painting of the
// tab row in the classic and the flat look, mouse and tool tips; the client wrapper.
#include "SECWorkbookWnd.h"

#include "SECBitmapDraw.h"
#include "SECDrawStyle.h"
#include "SECTabControl.h"
#include "SECTheme.h"

#include <cstdlib>
#include <cstring>

namespace {
// Adds a row of sheet tabs below the MDI client of a frame window and lets a click there activate
// a sheet. ShowTabs sets margins on the wrapper that subclasses the client, the layout shrinks the
// client by them, and OnPaint fills the room gained. Painting, hit testing and the repainting of
// single tabs take their geometry from GetTabPolygon, which relies on m_nPosition matching the
// sheet's list index. The wrapper reports menu changes and refresh requests by
// SheetTabsRefreshMessage, and the frame then repaints the last and the present active tab.
const int kPolygonPoints = 7;
const char kSheetEllipsis[] = "...";
// The room below the MDI client that the tab row takes while tabs show, and the border
// round the client that the classic look draws.
const int kRowRoom = 33;
// The classic border's outermost lines lie 6 pixels above the client. In the 33-pixel row, tabs
// start 4 below the client and, with the default sizes, the active one ends at 4 + 23 + 2 = 29.
const int kBorderRoom = 6;

// LineTo leaves out its end point, so the last point of a chain is not painted. The list needs at
// least one point.
void Chain(CDC* pDC, CPen& pen, std::initializer_list<POINT> points) {
  CPen* pOld = pDC->SelectObject(&pen);
  const POINT* p = points.begin();
  pDC->MoveTo(p->x, p->y);
  for (++p; p != points.end(); ++p) pDC->LineTo(p->x, p->y);
  pDC->SelectObject(pOld);
}
}  // namespace

// ---- client wrapper

IMPLEMENT_DYNAMIC(SECWorkbookClientWnd, CWnd)

BEGIN_MESSAGE_MAP(SECWorkbookClientWnd, CWnd)
  ON_MESSAGE(WM_MDISETMENU, OnMDISetMenu)
  ON_MESSAGE(ClientRefreshMessage, OnClientRefresh)
END_MESSAGE_MAP()

SECWorkbookClientWnd::SECWorkbookClientWnd() : m_nLeftMargin(0), m_nTopMargin(0), m_nRightMargin(0), m_nBottomMargin(0) {}

// MFC's RepositionBars calls this for the pane that takes the leftover area, so shrinking the
// rectangle here keeps the base layout from covering the tab row.
void SECWorkbookClientWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
  lpClientRect->left += m_nLeftMargin;
  lpClientRect->top += m_nTopMargin;
  lpClientRect->right -= m_nRightMargin;
  lpClientRect->bottom -= m_nBottomMargin;
  CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

LRESULT SECWorkbookClientWnd::OnMDISetMenu(WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (wParam != (WPARAM)-1 && lParam != (LPARAM)-1) lResult = Default();
  ::SendMessageA(::GetParent(m_hWnd), SheetTabsRefreshMessage, 0, 0);
  return lResult;
}

LRESULT SECWorkbookClientWnd::OnClientRefresh(WPARAM, LPARAM) {
  ::SendMessageA(::GetParent(m_hWnd), SheetTabsRefreshMessage, 0, 0);
  return 0;
}

// ---- workbook frame

IMPLEMENT_DYNCREATE(SECWorkbookWnd, SECMDIFrameWnd)

BEGIN_MESSAGE_MAP(SECWorkbookWnd, SECMDIFrameWnd)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(SheetTabsRefreshMessage, OnSheetTabsRefresh)
END_MESSAGE_MAP()

SECWorkbookWnd::SECWorkbookWnd()
    : m_bShowTabs(0),
      m_bShowIcons(1),
      m_nIconSize(16),
      m_bFlatLook(0),
      m_pClientWnd(NULL),
      m_hLabelFont(NULL),
      m_nTabWidth(100),
      m_nTabHeight(23),
      m_nChamfer(2),
      m_nActiveWidening(4),
      m_nActiveRaise(2),
      m_nMaxTabWidth(90),
      m_rectLastLayout(0, 0, 0, 0),
      m_nLastActive(0),
      m_hTheme(NULL),
      m_pToolTip(NULL),
      m_nToolLast(-1) {
  m_pMDIFloatFrameClass = RUNTIME_CLASS(SECControlBarWorksheet);
}

SECWorkbookWnd::~SECWorkbookWnd() {
  delete m_pToolTip;
  delete m_pClientWnd;
}

BOOL SECWorkbookWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) {
  if (!SECMDIFrameWnd::CreateClient(lpCreateStruct, pWindowMenu)) return FALSE;
  m_pClientWnd = new SECWorkbookClientWnd;
  // The MDI client exists only after the base call. Subclassing puts the wrapper in MFC's handle
  // map, which is how the layout comes to use its CalcWindowRect.
  m_pClientWnd->SubclassWindow(m_hWndMDIClient);
  m_hLabelFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
  if (m_hLabelFont == NULL) m_hLabelFont = (HFONT)::GetStockObject(ANSI_VAR_FONT);
  m_penHilite.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  m_penBlack.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  m_penShadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  m_penFace.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

HTHEME SECWorkbookWnd::Theme() {
  if (m_hTheme == NULL && m_hWnd != NULL) m_hTheme = SafeOpenThemeData(m_hWnd, L"Tab");
  return m_hTheme;
}

void SECWorkbookWnd::ShowTabs(BOOL bShow) {
  m_bShowTabs = bShow ? 1 : 0;
  if (m_pClientWnd != NULL) {
    // The classic look gives 6 pixels on the left, top and right, the flat look 1, hidden tabs 0.
    // The margins follow m_bFlatLook as it stands at this call.
    const int nSide = bShow && !m_bFlatLook ? kBorderRoom : (bShow ? 1 : 0);
    m_pClientWnd->m_nLeftMargin = m_pClientWnd->m_nTopMargin = m_pClientWnd->m_nRightMargin = nSide;
    m_pClientWnd->m_nBottomMargin = bShow ? kRowRoom : 0;
  }
  // An empty last layout differs from a real area, so RecalcLayout works out the tab width and
  // repaints even if the frame's size is unchanged.
  m_rectLastLayout.SetRectEmpty();
  if (m_hWnd != NULL) {
    RecalcLayout();
    Invalidate();
  }
}

// ---- sheets

SECWorksheetWnd* SECWorkbookWnd::GetWorksheet(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetWorksheetCount()) AfxThrowInvalidArgException();
  return static_cast<SECWorksheetWnd*>(m_worksheets[nIndex]);
}

BOOL SECWorkbookWnd::FindWorksheet(SECWorksheetWnd* pSheet, int& nIndex) const {
  for (int i = 0; i < GetWorksheetCount(); i++) {
    if (m_worksheets[i] == pSheet) {
      nIndex = i;
      return TRUE;
    }
  }
  return FALSE;
}

void SECWorkbookWnd::AddWorksheet(SECWorksheetWnd* pSheet) {
  // The position must equal the list index, because GetTabPolygon places the tab by it;
  // RemoveWorksheet renumbers to keep it so.
  pSheet->m_nPosition = (int)m_worksheets.Add(pSheet);
  const int nOldWidth = m_nTabWidth;
  ComputeTabWidth();
  if (m_bShowTabs) {
    // A new width moves the other tabs, so the whole row is repainted. Otherwise the new tab is
    // enough, except for the first sheet, which repaints the whole window.
    if (m_nTabWidth != nOldWidth)
      InvalidateTabRow();
    else if (GetWorksheetCount() < 2)
      Invalidate();
    else
      InvalidateSheetTab(pSheet);
  }
  if (m_pToolTip == NULL) {
    m_pToolTip = new CToolTipCtrl;
    if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
      delete m_pToolTip;
      m_pToolTip = NULL;
    } else {
      m_pToolTip->Activate(TRUE);
    }
  }
}

void SECWorkbookWnd::RemoveWorksheet(SECWorksheetWnd* pSheet) {
  int nIndex;
  if (!FindWorksheet(pSheet, nIndex)) return;
  // Must come before RemoveAt and the renumbering, while the polygon still gives the old place. It
  // reaches to the right edge because the tabs after it move left.
  if (m_bShowTabs) InvalidateSheetTab(pSheet, TRUE);
  m_worksheets.RemoveAt(nIndex);
  for (int i = nIndex; i < GetWorksheetCount(); i++) GetWorksheet(i)->m_nPosition = i;
  if (GetWorksheetCount() == 0) {
    if (m_bShowTabs && m_hWnd != NULL) Invalidate();
    return;
  }
  const int nOldWidth = m_nTabWidth;
  ComputeTabWidth();
  if (m_bShowTabs && m_nTabWidth != nOldWidth) InvalidateTabRow();
}

void SECWorkbookWnd::ComputeTabWidth() {
  // Guards the division below; with no sheets the old width stays.
  if (GetWorksheetCount() == 0 || m_hWndMDIClient == NULL) return;
  CRect rc;
  ::GetWindowRect(m_hWndMDIClient, &rc);
  // Shares the client width among the sheets, hidden ones included, up to m_nMaxTabWidth. At 800
  // pixels, 5 sheets would get 805 / 5 = 161 and are held to 90, while 10 sheets get 80.
  m_nTabWidth = std::min((rc.Width() + 5) / GetWorksheetCount(), m_nMaxTabWidth);
}

CRect SECWorkbookWnd::MDIClientRect() const {
  CRect rc(0, 0, 0, 0);
  if (m_hWndMDIClient == NULL) return rc;
  ::GetWindowRect(m_hWndMDIClient, &rc);
  ::MapWindowPoints(NULL, m_hWnd, (POINT*)&rc, 2);
  return rc;
}

BOOL SECWorkbookWnd::IsSheetActive(SECWorksheetWnd* pSheet) const {
  return MDIGetActive() == static_cast<CMDIChildWnd*>(pSheet);
}

void SECWorkbookWnd::GetTabPolygon(SECWorksheetWnd* pSheet, POINT* p, int& nCount) {
  const CRect M = MDIClientRect();
  const BOOL bActive = IsSheetActive(pSheet) || pSheet->m_bPressed;
  const int w = m_nTabWidth, h = m_nTabHeight, c = m_nChamfer;
  // Hidden sheets before this one take no slot, so the visible tabs close up.
  int nHidden = 0;
  for (int i = 0; i < pSheet->m_nPosition && i < GetWorksheetCount(); i++)
    if (!(GetWorksheet(i)->GetStyle() & WS_VISIBLE)) nHidden++;
  const BOOL bClassicActive = bActive && !m_bFlatLook;
  const int s = bClassicActive ? m_nActiveWidening / 2 : 0;
  const int extra = bClassicActive ? m_nActiveWidening : 0;
  const int raise = bActive ? m_nActiveRaise : 0;
  // The points run from the top left down, along the bottom and up the right side. With the
  // client's left at 6 and bottom at 400, width 90 and the other defaults, the second sheet's
  // inactive tab spans x 96 to 186 and y 404 to 427. Active in the classic look it spans 94 to 188
  // and 404 to 429. The flat look keeps the width and only lengthens the tab.
  p[0] = {(pSheet->m_nPosition - nHidden) * w + M.left - s, M.bottom + 4};
  p[1] = {p[0].x, p[0].y + h - c};
  p[2] = {p[1].x + c, p[1].y + c + raise};
  p[3] = {p[2].x + w + extra - 2 * c, p[2].y};
  p[4] = {p[3].x + c, p[1].y};
  p[5] = {p[4].x, p[0].y};
  p[6] = p[0];
  nCount = kPolygonPoints;
}

void SECWorkbookWnd::GetTabRegion(SECWorksheetWnd* pSheet, CRgn& rgn) {
  POINT p[kPolygonPoints];
  int n;
  GetTabPolygon(pSheet, p, n);
  rgn.DeleteObject();
  rgn.Attach(::CreatePolygonRgn(p, n, WINDING));
}

void SECWorkbookWnd::GetTabTextRect(const POINT* p, int nIconSize, CRect& rect) {
  // Text starts 3 pixels past the icon's room and ends 2 before the right side. An inactive tab
  // from x 96 to 186 with 16-pixel icons has its text from 117 to 184.
  rect.SetRect(p[2].x + nIconSize + 3, p[0].y, p[4].x - 2, p[3].y);
}

CString SECWorkbookWnd::GetTabLabel(SECWorksheetWnd* pSheet) {
  CDocument* pDoc = pSheet->GetActiveDocument();
  if (pDoc != NULL) return pDoc->GetTitle();
  CString str;
  pSheet->GetWindowText(str);
  return str;
}

CString SECWorkbookWnd::GetShownLabel(CDC* pDC, SECWorksheetWnd* pSheet) {
  POINT p[kPolygonPoints];
  int n;
  GetTabPolygon(pSheet, p, n);
  CRect rcText;
  GetTabTextRect(p, m_bShowIcons ? m_nIconSize : 0, rcText);
  CString str = GetTabLabel(pSheet);
  HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, m_hLabelFont);
  // Each pass makes the text one character shorter: "Report" becomes "Re...", then "R...", then
  // "...". At 3 characters the loop stops, so a very short label may still be wider than its room.
  while (pDC->GetTextExtent(str).cx > rcText.Width() && str.GetLength() >= 4)
    str = str.Left(str.GetLength() - 4) + kSheetEllipsis;
  ::SelectObject(pDC->m_hDC, hOld);
  return str;
}

BOOL SECWorkbookWnd::IsTabLabelVisible(SECWorksheetWnd* pSheet) {
  CClientDC dc(this);
  return GetShownLabel(&dc, pSheet) == GetTabLabel(pSheet);
}

HICON SECWorkbookWnd::GetWorksheetIcon(SECWorksheetWnd* pSheet) { return m_bShowIcons ? pSheet->m_hIcon : NULL; }

void SECWorkbookWnd::SetWorksheetIcon(SECWorksheetWnd* pSheet, HICON hIcon, BOOL bRedraw) {
  // The sheet takes over hIcon: the next different handle set here destroys it, so the caller must
  // not destroy it as well.
  if (pSheet->m_hIcon != NULL && pSheet->m_hIcon != hIcon) ::DestroyIcon(pSheet->m_hIcon);
  pSheet->m_hIcon = hIcon;
  if (bRedraw && m_bShowTabs) InvalidateSheetTab(pSheet);
}

void SECWorkbookWnd::InvalidateSheetTab(SECWorksheetWnd* pSheet, BOOL bToRightEdge) {
  if (m_hWnd == NULL) return;
  CRgn rgn;
  GetTabRegion(pSheet, rgn);
  CRect rc;
  rgn.GetRgnBox(&rc);
  // The tab may have been painted in its wider, longer active shape although the polygon now gives
  // the inactive one, or the reverse; the added edge covers both.
  rc.InflateRect(m_nActiveWidening, 0, m_nActiveWidening, m_nActiveRaise + 1);
  if (bToRightEdge) {
    CRect rcClient;
    GetClientRect(&rcClient);
    rc.right = rcClient.right;
  }
  InvalidateRect(&rc, FALSE);
}

void SECWorkbookWnd::InvalidateTabRow() {
  if (m_hWnd == NULL) return;
  const CRect M = MDIClientRect();
  CRect rcClient;
  GetClientRect(&rcClient);
  CRect rc(rcClient.left, M.bottom, rcClient.right, rcClient.bottom);
  InvalidateRect(&rc, FALSE);
}

void SECWorkbookWnd::GetClientAreaRect(CRect& rect) {
  // A query moves no bar and does not apply the wrapper's margins, so the result is the whole area
  // for client and tab row together.
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_QUERY, &rect);
}

// ---- layout

void SECWorkbookWnd::RecalcLayout(BOOL bNotify) {
  SECMDIFrameWnd::RecalcLayout(bNotify);
  if (!m_bShowTabs || m_hWndMDIClient == NULL || m_pClientWnd == NULL) return;
  CRect rcArea;
  GetClientAreaRect(rcArea);
  // The row's room: the client moves in by the wrapper's margins.
  CRect rcClient = rcArea;
  rcClient.DeflateRect(m_pClientWnd->m_nLeftMargin, m_pClientWnd->m_nTopMargin, m_pClientWnd->m_nRightMargin,
                       m_pClientWnd->m_nBottomMargin);
  // A frame smaller than the margins must not give the client a negative size.
  if (rcClient.right < rcClient.left) rcClient.right = rcClient.left;
  if (rcClient.bottom < rcClient.top) rcClient.bottom = rcClient.top;
  if (MDIClientRect() != rcClient)
    ::SetWindowPos(m_hWndMDIClient, NULL, rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  // m_rectLastLayout holds the area last handled and is shared with OnPaint. A layout that leaves
  // the area unchanged skips the new tab width and the full repaint.
  if (rcArea != m_rectLastLayout) {
    if (GetWorksheetCount() > 0) ComputeTabWidth();
    Invalidate();
    m_rectLastLayout = rcArea;
  }
}

void SECWorkbookWnd::OnSize(UINT nType, int cx, int cy) { SECMDIFrameWnd::OnSize(nType, cx, cy); }

CFrameWnd* SECWorkbookWnd::CreateMDIFloatFrame() {
  CFrameWnd* pChild = SECMDIFrameWnd::CreateMDIFloatFrame();
  // The bar's big icon comes with the WM_SETICON the frame sends once the bar is in; the
  // sheet then takes it as its tab icon too.
  if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(SECControlBarWorksheet)))
    static_cast<SECControlBarWorksheet*>(pChild)->m_bTabIconFromBar = TRUE;
  return pChild;
}

LRESULT SECWorkbookWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The row's handlers offer these to the filter tree themselves, after their own work.
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP) return CMDIFrameWnd::WindowProc(message, wParam, lParam);
  return SECMDIFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL SECWorkbookWnd::FilterMouse(UINT message, UINT nFlags, CPoint point) {
  SECMsgFilter* pRoot = GetFilterRoot();
  return pRoot != NULL && (pRoot->Filter(message, nFlags, MAKELPARAM(point.x, point.y), NULL) & SEC_FILTER_CONSUMED) != 0;
}

// ---- painting

BOOL SECWorkbookWnd::OnEraseBkgnd(CDC*) { return FALSE; }

void SECWorkbookWnd::DrawRowBackground(CDC* pDC, const CRect& rcArea, const CRect& M) {
  if (!m_bFlatLook) {
    pDC->FillSolidRect(&rcArea, ::GetSysColor(COLOR_BTNFACE));
  } else if (IsGradientDrawStyle()) {
    const COLORREF crEnds = GetSchemeSysColor(2), crMiddle = GetSchemeSysColor(1);
    // One pixel above the tabs, whose top is at M.bottom + 4; the flat look draws its frame line
    // on this row. The right part takes the width less nHalf, so a width of 801 splits into 400
    // and 401 without a gap.
    const int yTop = M.bottom + 3, nHalf = rcArea.Width() / 2;
    pDC->FillSolidRect(rcArea.left, rcArea.top, rcArea.Width(), yTop - rcArea.top, crEnds);
    FillGradient(pDC, rcArea.left, yTop, nHalf, rcArea.bottom - yTop, crMiddle, crEnds, TRUE);
    FillGradient(pDC, rcArea.left + nHalf, yTop, rcArea.Width() - nHalf, rcArea.bottom - yTop, crEnds, crMiddle, TRUE);
  } else {
    BOOL bThemed = FALSE;
    if (IsThemedDrawStyle() && Theme() != NULL) {
      CRect rcRow(rcArea.left, M.bottom + 3, rcArea.right, rcArea.bottom);
      bThemed = SUCCEEDED(SafeDrawThemeBackground(m_hTheme, pDC->m_hDC, 1, 1, &rcRow, NULL));
      if (bThemed) pDC->FillSolidRect(rcArea.left, rcArea.top, rcArea.Width(), M.bottom + 3 - rcArea.top,
                                      ::GetSysColor(COLOR_BTNFACE));
    }
    if (!bThemed) pDC->FillSolidRect(&rcArea, SEC3DTabControl::LightTabColor());
  }
  if (rcArea != M) {
    Chain(pDC, m_penHilite, {{rcArea.left, rcArea.bottom - 1}, {rcArea.right - 1, rcArea.bottom - 1},
                             {rcArea.right - 1, rcArea.top - 1}});
    Chain(pDC, m_penShadow, {{rcArea.left, rcArea.bottom - 2}, {rcArea.right - 2, rcArea.bottom - 2},
                             {rcArea.right - 2, rcArea.top - 1}});
  }
}

void SECWorkbookWnd::OnPaint() {
  CPaintDC dc(this);
  const CRect M = MDIClientRect();
  dc.ExcludeClipRect(&M);
  CRect rcArea;
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, AFX_REPOS_QUERY, &rcArea);
  if (!rcArea.IsRectEmpty()) {
    DrawRowBackground(&dc, rcArea, M);
    if (m_bShowTabs) {
      if (m_bFlatLook) {
        CPen penFrame(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWFRAME));
        Chain(&dc, penFrame, {{rcArea.left, M.bottom + 3}, {rcArea.right, M.bottom + 3}});
      }
      const int nOldMode = dc.SetBkMode(TRANSPARENT);
      SECWorksheetWnd* pActive = NULL;
      for (int i = 0; i < GetWorksheetCount(); i++) {
        SECWorksheetWnd* pSheet = GetWorksheet(i);
        if (!(pSheet->GetStyle() & WS_VISIBLE)) continue;
        if (IsSheetActive(pSheet)) pActive = pSheet;
        DrawSheetTab(&dc, pSheet);
        DrawSheetLabel(&dc, pSheet, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      DrawClientBorder(&dc);
      // The border comes after the tabs and crosses their tops, and in the classic look the
      // neighbours overlap the active tab, which is 2 pixels wider on each side. Drawing the
      // active tab again puts it over both.
      if (pActive != NULL) {
        DrawSheetTab(&dc, pActive);
        DrawSheetLabel(&dc, pActive, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      dc.SetBkMode(nOldMode);
    }
  }
  if (rcArea != m_rectLastLayout && m_bShowTabs) {
    // Stored before RedrawWindow, so that the paint it causes finds the areas equal and does not
    // ask for another.
    m_rectLastLayout = rcArea;
    RedrawWindow(NULL, NULL, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

void SECWorkbookWnd::DrawSheetTab(CDC* pDC, SECWorksheetWnd* pSheet) {
  POINT p[kPolygonPoints];
  int n;
  GetTabPolygon(pSheet, p, n);
  const BOOL bActive = IsSheetActive(pSheet) || pSheet->m_bPressed;
  if (!m_bFlatLook) {
    CRgn rgn;
    rgn.Attach(::CreatePolygonRgn(p, n, WINDING));
    CBrush br(::GetSysColor(COLOR_BTNFACE));
    pDC->FillRgn(&rgn, &br);
    Chain(pDC, m_penShadow, {{p[1].x + 1, p[1].y - 1}, {p[2].x, p[2].y - 2}, {p[3].x, p[3].y - 2},
                             {p[4].x - 2, p[4].y - 1}, {p[5].x - 2, p[5].y}, {p[5].x, p[5].y}});
    Chain(pDC, m_penHilite, {{p[0].x, p[0].y + 1}, {p[1].x, p[1].y - 1}});
    Chain(pDC, m_penBlack, {{p[2].x + 1, p[2].y - 1}, {p[3].x, p[3].y - 1}, {p[4].x - 1, p[4].y - 1}, {p[5].x - 1, p[5].y}});
    return;
  }
  const int L = p[0].x, T = p[0].y, R = p[5].x, B = p[2].y;
  // An inactive flat tab has no fill or outline of its own, just a separator at its right side, so
  // the row's background shows through.
  if (!bActive) {
    Chain(pDC, m_penShadow, {{R - 1, T + 3}, {R - 1, B - 3}});
    return;
  }
  CRect rc(L, T, R, B);
  if (IsGradientDrawStyle()) {
    FillGradient(pDC, rc.left, rc.top, rc.Width(), rc.Height(), GetSchemeSysColor(1), GetSchemeSysColor(2), FALSE);
  } else if (!(IsThemedDrawStyle() && Theme() != NULL &&
               SUCCEEDED(SafeDrawThemeBackground(m_hTheme, pDC->m_hDC, 5, 3, &rc, NULL)))) {
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  }
  // Outlined as the current tab of a flat bottom strip.
  CPen penFrame(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWFRAME));
  // Decided by the style, not by what was drawn: a themed style that fell back to the plain fill
  // still gets the framed outline.
  const BOOL bPlain = !IsGradientDrawStyle() && !IsThemedDrawStyle();
  if (bPlain) {
    CPen penLight(PS_SOLID, 1, SEC3DTabControl::LightTabColor());
    Chain(pDC, m_penHilite, {{L, T}, {L, B + 1}});
    Chain(pDC, penFrame, {{L + 1, B}, {R - 1, B}, {R - 1, T - 1}});
    Chain(pDC, penLight, {{L - 1, T + 3}, {L - 1, B - 1}});
  } else {
    Chain(pDC, penFrame, {{L, B}, {R - 1, B}, {R - 1, T - 1}});
    Chain(pDC, penFrame, {{L, B}, {L, T - 1}});
  }
}

void SECWorkbookWnd::DrawSheetLabel(CDC* pDC, SECWorksheetWnd* pSheet, UINT nFormat) {
  POINT p[kPolygonPoints];
  int n;
  GetTabPolygon(pSheet, p, n);
  // The room is kept whenever icons are on, even for a sheet without one, so the text rectangle
  // matches the one GetShownLabel shortens the label for.
  const int nIcon = m_bShowIcons ? m_nIconSize : 0;
  HICON hIcon = GetWorksheetIcon(pSheet);
  if (hIcon != NULL) ::DrawIconEx(pDC->m_hDC, p[2].x + 1, p[0].y + 4, hIcon, nIcon, nIcon, 0, NULL, DI_NORMAL);
  CRect rcText;
  GetTabTextRect(p, nIcon, rcText);
  const CString str = GetShownLabel(pDC, pSheet);
  HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, m_hLabelFont);
  const COLORREF crOld = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  pDC->DrawText(str, &rcText, nFormat);
  pDC->SetTextColor(crOld);
  ::SelectObject(pDC->m_hDC, hOld);
}

void SECWorkbookWnd::DrawClientBorder(CDC* pDC) {
  const CRect M = MDIClientRect();
  if (m_bFlatLook) {
    CRect rc(M.left - 1, M.top - 1, M.right + 1, M.bottom + 1);
    CBrush br(::GetSysColor(COLOR_BTNSHADOW));
    pDC->FrameRect(&rc, &br);
    return;
  }
  Chain(pDC, m_penShadow, {{M.left - 4, M.bottom + 4}, {M.right + 4, M.bottom + 4}, {M.right + 4, M.top - 4}});
  Chain(pDC, m_penHilite, {{M.right + 4, M.top - 5}, {M.left - 5, M.top - 5}, {M.left - 5, M.bottom + 5}});
  Chain(pDC, m_penBlack, {{M.left - 5, M.bottom + 5}, {M.right + 5, M.bottom + 5}, {M.right + 5, M.top - 5}});
  if (m_pClientWnd != NULL) {
    const int y = M.top - m_pClientWnd->m_nTopMargin;
    const int x1 = M.left - m_pClientWnd->m_nLeftMargin, x2 = M.right + m_pClientWnd->m_nRightMargin;
    Chain(pDC, m_penShadow, {{x1, y}, {x2, y}});
    Chain(pDC, m_penHilite, {{x1, y + 1}, {x2, y + 1}});
  }
}

// ---- mouse and tool tips

void SECWorkbookWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // The tool list must be up to date before the control sees this move, or it would judge the
  // position by the previous tab's tool.
  if (m_bShowTabs) UpdateToolTip(point);
  if (m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL) {
    MSG msg = {m_hWnd, WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y), 0, {0, 0}};
    m_pToolTip->RelayEvent(&msg);
  }
  if (FilterMouse(WM_MOUSEMOVE, nFlags, point)) return;
  Default();
}

void SECWorkbookWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_bShowTabs) {
    for (int i = 0; i < GetWorksheetCount(); i++) {
      SECWorksheetWnd* pSheet = GetWorksheet(i);
      if (!(pSheet->GetStyle() & WS_VISIBLE) || IsSheetActive(pSheet)) continue;
      CRgn rgn;
      GetTabRegion(pSheet, rgn);
      if (!rgn.PtInRegion(point)) continue;
      if (CanActivateWorksheet(pSheet)) {
        pSheet->m_bPressed = TRUE;
        InvalidateSheetTab(pSheet);
        // Paints the pressed shape at once instead of leaving it until the activation below is
        // over.
        UpdateWindow();
        // Stands for a click in the sheet's client area: the WM_MOUSEACTIVATE handler of
        // CMDIChildWnd makes the child the active one.
        pSheet->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
      }
      break;
    }
  }
  Default();
}

void SECWorkbookWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bShowTabs) {
    for (int i = 0; i < GetWorksheetCount(); i++) {
      SECWorksheetWnd* pSheet = GetWorksheet(i);
      // Each sheet is checked, since the button may come up away from the tab it was pressed on.
      if (pSheet->m_bPressed) {
        pSheet->m_bPressed = FALSE;
        InvalidateSheetTab(pSheet);
      }
    }
  }
  if (FilterMouse(WM_LBUTTONUP, nFlags, point)) return;
  Default();
}

INT_PTR SECWorkbookWnd::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  SECWorkbookWnd* pThis = const_cast<SECWorkbookWnd*>(this);
  for (int i = 0; i < GetWorksheetCount(); i++) {
    SECWorksheetWnd* pSheet = GetWorksheet(i);
    CRgn rgn;
    pThis->GetTabRegion(pSheet, rgn);
    if (!rgn.PtInRegion(point)) continue;
    if (pThis->IsTabLabelVisible(pSheet)) return -1;
    if (pTI != NULL) {
      CRect rc;
      rgn.GetRgnBox(&rc);
      pTI->cbSize = sizeof(TOOLINFOA);
      pTI->hwnd = m_hWnd;
      pTI->uId = (UINT_PTR)(pSheet->m_nPosition + 1);
      pTI->rect = rc;
      // The copy belongs to the caller, which must release it with free() as UpdateToolTip does.
      pTI->lpszText = _strdup(pThis->GetTabLabel(pSheet));
    }
    return pSheet->m_nPosition + 1;
  }
  return -1;
}

void SECWorkbookWnd::UpdateToolTip(CPoint point) {
  if (m_pToolTip == NULL || m_pToolTip->m_hWnd == NULL) return;
  TOOLINFOA ti;
  ZeroMemory(&ti, sizeof(ti));
  ti.cbSize = sizeof(ti);
  const INT_PTR nHit = OnToolHitTest(point, &ti);
  // Still on the same tab, or still on none: the tool is left alone, so moves within a tab do not
  // replace it. ti was zeroed, so free gets NULL when no tool was filled in.
  if (nHit == m_nToolLast) {
    free(ti.lpszText);
    return;
  }
  m_nToolLast = nHit;
  TOOLINFOA tiOld;
  ZeroMemory(&tiOld, sizeof(tiOld));
  tiOld.cbSize = sizeof(tiOld);
  // Index 0 is asked for on each pass, as the tool found there has just been deleted. The
  // structure is cleared again because the call fills it.
  while (::SendMessageA(m_pToolTip->m_hWnd, TTM_ENUMTOOLSA, 0, (LPARAM)&tiOld)) {
    ::SendMessageA(m_pToolTip->m_hWnd, TTM_DELTOOLA, 0, (LPARAM)&tiOld);
    ZeroMemory(&tiOld, sizeof(tiOld));
    tiOld.cbSize = sizeof(tiOld);
  }
  if (nHit != -1) ::SendMessageA(m_pToolTip->m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&ti);
  // The tool tip control has its own copy of the text by now.
  free(ti.lpszText);
}

LRESULT SECWorkbookWnd::OnSheetTabsRefresh(WPARAM, LPARAM) {
  // The index may lie past the end after a removal, or equal the count because no sheet was active
  // last time.
  if (m_nLastActive >= 0 && m_nLastActive < GetWorksheetCount()) InvalidateSheetTab(GetWorksheet(m_nLastActive));
  BOOL bMaximized = FALSE;
  CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
  int nIndex = GetWorksheetCount();
  if (pActive != NULL && pActive->IsKindOf(RUNTIME_CLASS(SECWorksheetWnd))) {
    SECWorksheetWnd* pSheet = static_cast<SECWorksheetWnd*>(pActive);
    if (m_bShowTabs) InvalidateSheetTab(pSheet);
    if (!FindWorksheet(pSheet, nIndex)) nIndex = GetWorksheetCount();
  }
  m_nLastActive = nIndex;
  if (!bMaximized) UpdateWindow();
  return 0;
}

void SECWorkbookWnd::OnDestroy() {
  if (m_hTheme != NULL) SafeCloseThemeData(m_hTheme);
  m_hTheme = NULL;
  if (m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL) m_pToolTip->DestroyWindow();
  SECMDIFrameWnd::OnDestroy();
  // Child windows still exist during the parent's WM_DESTROY, so the client's window procedure can
  // be put back before the wrapper is deleted. The NULL leaves the destructor nothing to delete.
  if (m_pClientWnd != NULL && m_pClientWnd->m_hWnd != NULL) m_pClientWnd->UnsubclassWindow();
  delete m_pClientWnd;
  m_pClientWnd = NULL;
}

// AfxSplitter.cpp - CSplitterWnd: panes, shared scroll bars, layout, split bars and
// boxes, tracking, and splitting and joining of a dynamic splitter.
#include "afxext.h"

#include <algorithm>

// Implements a splitter window that divides its client area into a grid of panes, either fixed at
// creation or split and joined by the user. Each row and column has a record holding its ideal,
// minimum and current size; layout turns ideals into current sizes, and placement, painting and
// hit testing read those. A mouse press becomes a hit code, which drives tracking until the
// release changes an ideal size, splits or deletes. Panes are found by child window id, limited by
// the live row and column counts, so the counts, ids and records must change in step.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

namespace {
// Hit codes: the split boxes, the bars between rows and columns, their crossings.
enum { noHit = 0, vSplitterBox = 1, hSplitterBox = 2, bothSplitterBox = 3, vSplitterBar1 = 101, hSplitterBar1 = 201,
       // Sixteen panes give at most 15 bars each way, so bar codes end at 115 and 215. A crossing
       // is 301 + 15 * row bar + column bar, at most 525, so the ranges do not overlap.
       splitterIntersection1 = 301 };

// A shared scroll bar of a splitter; it goes with its window.
class CSplitterScrollBar : public CScrollBar {
protected:
  // PostNcDestroy is the last call a CWnd gets for its window, so a bar must be on the heap, and
  // destroying its window is enough to free the object.
  void PostNcDestroy() override { delete this; }
};

// Pane ids step by 16 from one row to the next, so a 17th column would share an id with the first
// column of the following row.
const int kMaxPanes = 16;
}  // namespace

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_CANCELMODE()
  ON_WM_KEYDOWN()
  ON_WM_CAPTURECHANGED()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_NCCREATE()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd()
    : m_cxSplitter(7), m_cySplitter(7), m_cxBorderShare(0), m_cyBorderShare(0), m_cxSplitterGap(7),
      m_cySplitterGap(7), m_cxBorder(2), m_cyBorder(2), m_nMaxRows(0), m_nMaxCols(0), m_nRows(0), m_nCols(0),
      m_pColInfo(NULL), m_pRowInfo(NULL), m_bHasHScroll(FALSE), m_bHasVScroll(FALSE), m_pDynamicViewClass(NULL),
      m_bTracking(FALSE), m_bTracking2(FALSE), m_ptTrackOffset(0, 0), m_rectLimit(0, 0, 0, 0),
      m_rectTracker(0, 0, 0, 0), m_rectTracker2(0, 0, 0, 0), m_htTrack(noHit) {}

CSplitterWnd::~CSplitterWnd() {
  // Just the size records are owned through pointers here; the panes and shared bars are child
  // windows and are not deleted from this destructor.
  delete[] m_pRowInfo;
  delete[] m_pColInfo;
}

BOOL CSplitterWnd::OnNcCreate(LPCREATESTRUCT lpcs) {
  // The default handling has to succeed before the styles are touched; returning FALSE makes the
  // window creation fail.
  if (!Default()) return FALSE;
  // The splitter draws the pane borders itself.
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  return TRUE;
}

BOOL CSplitterWnd::PreCreateWindow(CREATESTRUCTA& cs) {
  // CS_DBLCLKS is what makes Windows send double clicks to this window; without it OnLButtonDblClk
  // would not run and a bar could not be removed that way.
  if (!AfxDefaultWndClass(cs, "AfxSplitter", CS_DBLCLKS, (HBRUSH)(COLOR_BTNFACE + 1))) return FALSE;
  cs.style &= ~WS_BORDER;
  return TRUE;
}

BOOL CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                          DWORD dwStyle, UINT nID) {
  // A dynamic splitter splits into at most two rows and two columns.
  if (nMaxRows < 1 || nMaxRows > 2 || nMaxCols < 1 || nMaxCols > 2 || pContext == NULL) return FALSE;
  // The counts are set before CreateCommon because it sizes the records by the maximums and makes
  // one shared bar for each live row and column.
  m_nMaxRows = nMaxRows;
  m_nMaxCols = nMaxCols;
  m_nRows = m_nCols = 1;
  if (!CreateCommon(pParentWnd, sizeMin, dwStyle | SPLS_DYNAMIC_SPLIT, nID)) return FALSE;
  // Kept for later splits: SplitRow and SplitColumn create their new panes from this class. A
  // context without a view class makes CreateView fail, and with it the whole creation.
  m_pDynamicViewClass = pContext->m_pNewViewClass;
  if (!CreateView(0, 0, m_pDynamicViewClass, sizeMin, pContext)) {
    // No half-built splitter is left behind: without its first pane the window goes again.
    DestroyWindow();
    return FALSE;
  }
  m_pColInfo[0].nIdealSize = sizeMin.cx;
  m_pRowInfo[0].nIdealSize = sizeMin.cy;
  return TRUE;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
  if (nRows < 1 || nRows > kMaxPanes || nCols < 1 || nCols > kMaxPanes) return FALSE;
  // Live count and maximum are equal here, so SplitRow and SplitColumn refuse and no split boxes
  // appear. The panes themselves are not made here; the caller adds them through CreateView.
  m_nRows = m_nMaxRows = nRows;
  m_nCols = m_nMaxCols = nCols;
  return CreateCommon(pParentWnd, CSize(0, 0), dwStyle & ~SPLS_DYNAMIC_SPLIT, nID);
}

BOOL CSplitterWnd::CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID) {
  // The records must exist before the window does, since messages sent during creation can reach
  // code that reads them. Deleting first lets the arrays be sized anew for the current maximums.
  delete[] m_pColInfo;
  delete[] m_pRowInfo;
  m_pColInfo = new CRowColInfo[m_nMaxCols];
  m_pRowInfo = new CRowColInfo[m_nMaxRows];
  for (int col = 0; col < m_nMaxCols; col++) m_pColInfo[col] = {sizeMin.cx, 0, 0};
  for (int row = 0; row < m_nMaxRows; row++) m_pRowInfo[row] = {sizeMin.cy, 0, 0};
  // The scroll bits are kept off the window itself, because the bars are child controls shared by
  // the panes and not the window's own non-client bars.
  DWORD dwCreateStyle = dwStyle & ~(WS_HSCROLL | WS_VSCROLL);
  CRect rect(0, 0, 0, 0);
  if (!CWnd::CreateEx(0, NULL, NULL, dwCreateStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID)) return FALSE;
  // Comes after CreateEx since the bars are children of this window and need its handle. It gets
  // the original dwStyle, which still has the scroll bits.
  SetScrollStyle(dwStyle);
  return TRUE;
}

BOOL CSplitterWnd::CreateScrollBarCtrl(DWORD dwStyle, UINT nID) {
  // Once created, the bar is not stored anywhere; it is looked up by its id whenever it is needed
  // and frees itself with its window.
  CSplitterScrollBar* pBar = new CSplitterScrollBar;
  CRect rect(0, 0, 0, 0);
  if (!pBar->Create(dwStyle | WS_CHILD | WS_VISIBLE, rect, this, nID)) {
    delete pBar;
    return FALSE;
  }
  return TRUE;
}

DWORD CSplitterWnd::GetScrollStyle() const {
  // Built from the two flags, so SetScrollStyle(GetScrollStyle()) keeps the setting and just
  // brings the bars in line with changed row and column counts.
  return (m_bHasHScroll ? WS_HSCROLL : 0) | (m_bHasVScroll ? WS_VSCROLL : 0);
}

void CSplitterWnd::SetScrollStyle(DWORD dwStyle) {
  // Can be called repeatedly: a bar that is there and needed is left alone. The loops run to the
  // maximum and not the live count, so that a bar whose column or row has gone is found and
  // destroyed. With two columns reduced to one, the bar with id AFX_IDW_HSCROLL_FIRST + 1 is
  // removed.
  m_bHasHScroll = (dwStyle & WS_HSCROLL) != 0;
  m_bHasVScroll = (dwStyle & WS_VSCROLL) != 0;
  // One horizontal bar per column and one vertical bar per row that exists.
  for (int col = 0; col < m_nMaxCols; col++) {
    HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + col);
    // Both conditions matter: the style must ask for bars and the column must be live, so a
    // dynamic splitter gains its second bar when it is split.
    BOOL bNeed = m_bHasHScroll && col < m_nCols;
    if (bNeed && hWndBar == NULL) CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST + col);
    else if (!bNeed && hWndBar != NULL) ::DestroyWindow(hWndBar);
  }
  for (int row = 0; row < m_nMaxRows; row++) {
    HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + row);
    BOOL bNeed = m_bHasVScroll && row < m_nRows;
    if (bNeed && hWndBar == NULL) CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST + row);
    else if (!bNeed && hWndBar != NULL) ::DestroyWindow(hWndBar);
  }
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext) {
  // The position must be inside the live counts, so a caller adding a row or column has to raise
  // the count first.
  if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == NULL) return FALSE;
  if (GetPane(row, col) != NULL) return FALSE;  // a pane exists there already
  // The size belongs to the whole row and column and not to this pane alone, so the last view
  // created in a row or column decides its ideal size.
  m_pColInfo[col].nIdealSize = sizeInit.cx;
  m_pRowInfo[row].nIdealSize = sizeInit.cy;
  CCreateContext contextT;
  if (pContext == NULL) {
    // The view joins the document of the frame's active view.
    CFrameWnd* pFrame = GetParentFrame();
    CView* pOldView = pFrame != NULL ? pFrame->GetActiveView() : NULL;
    if (pOldView != NULL) {
      // The old view and its document go into the context so that the new view can attach to the
      // same document; with no active view the context stays as constructed.
      contextT.m_pLastView = pOldView;
      contextT.m_pCurrentDoc = pOldView->GetDocument();
      if (contextT.m_pCurrentDoc != NULL) contextT.m_pNewDocTemplate = contextT.m_pCurrentDoc->GetDocTemplate();
    }
    pContext = &contextT;
  }
  CObject* pObject = pViewClass->CreateObject();
  // CreateObject can return NULL or an object that is not a window. Deleting NULL does nothing, so
  // one branch serves both cases.
  if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
    delete pObject;
    return FALSE;
  }
  CWnd* pWnd = static_cast<CWnd*>(pObject);
  CRect rect(CPoint(0, 0), sizeInit);
  // The id given here is the pane's only link to its row and column; GetPane and IsChildPane
  // depend on it.
  if (!pWnd->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, rect, this, (UINT)IdFromRowCol(row, col), pContext))
    return FALSE;  // the view deleted itself
  // A pane added to a splitter already shown is placed now.
  if (IsWindowVisible()) RecalcLayout();
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  // Checks the live counts and not the maximums, so a position that has not been split yet gives
  // NULL even when its record exists.
  if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || m_hWnd == NULL) return NULL;
  // FromHandlePermanent makes no temporary wrapper: a child window without a lasting CWnd object
  // of its own gives NULL, so the result can be cast after an IsKindOf test.
  return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) {
  // Only a direct child counts. A control inside a pane has the pane as its parent and is refused
  // here.
  if (pWnd == NULL || pWnd->m_hWnd == NULL || ::GetParent(pWnd->m_hWnd) != m_hWnd) return FALSE;
  int nID = pWnd->GetDlgCtrlID();
  if (nID < AFX_IDW_PANE_FIRST || nID > AFX_IDW_PANE_LAST) return FALSE;
  // Undoes the id layout: an id 18 above AFX_IDW_PANE_FIRST gives row 18 / 16 = 1 and column 18 %
  // 16 = 2. The outputs are written only on success, and either pointer may be NULL.
  int row = (nID - AFX_IDW_PANE_FIRST) / 16;
  int col = (nID - AFX_IDW_PANE_FIRST) % 16;
  if (row >= m_nRows || col >= m_nCols) return FALSE;
  if (pRow != NULL) *pRow = row;
  if (pCol != NULL) *pCol = col;
  return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
  // The index is checked against the maximum, so the record of a row that is not split off yet can
  // be read and set too. A bad index throws and leaves the outputs alone.
  if (row < 0 || row >= m_nMaxRows) AfxThrowInvalidArgException();
  cyCur = m_pRowInfo[row].nCurSize;
  cyMin = m_pRowInfo[row].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
  if (row < 0 || row >= m_nMaxRows) AfxThrowInvalidArgException();
  // Negative sizes become 0. The new values have no effect on the screen until RecalcLayout runs.
  m_pRowInfo[row].nIdealSize = std::max(0, cyIdeal);
  m_pRowInfo[row].nMinSize = std::max(0, cyMin);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
  // Same rule as for rows: the range is the maximum column count, not the live one. The current
  // size is the result of the last layout, not the ideal.
  if (col < 0 || col >= m_nMaxCols) AfxThrowInvalidArgException();
  cxCur = m_pColInfo[col].nCurSize;
  cxMin = m_pColInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
  if (col < 0 || col >= m_nMaxCols) AfxThrowInvalidArgException();
  // Stores the ideal and minimum only; the current size stays as it was until the next
  // RecalcLayout.
  m_pColInfo[col].nIdealSize = std::max(0, cxIdeal);
  m_pColInfo[col].nMinSize = std::max(0, cxMin);
}

// ---- layout -----------------------------------------------------------------------------------------------
void CSplitterWnd::GetInsideRect(CRect& rect) const {
  // The area left for panes and split bars once the shared scroll bars have their strips at the
  // right and bottom. Layout, painting, hit testing and tracking all start from this rectangle, so
  // they agree on positions.
  GetClientRect(rect);
  if (m_bHasVScroll) rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  if (m_bHasHScroll) rect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
  // A window smaller than its scroll bars would give a negative width or height; it becomes 0
  // instead.
  if (rect.right < rect.left) rect.right = rect.left;
  if (rect.bottom < rect.top) rect.bottom = rect.top;
}

namespace {
// Ideal sizes from the start; the last one takes the rest; one below its minimum is
// not shown (size 0) and gives its room to the next.
void LayoutRowCol(CSplitterWnd::CRowColInfo* pInfo, int nCount, int nSize, int nGap) {
  int nLeft = nSize;
  for (int i = 0; i < nCount; i++) {
    // The room left can go below zero, because the gap is subtracted even when the size before it
    // used everything up. Whatever remains then gets size 0.
    if (nLeft <= 0) {
      pInfo[i].nCurSize = 0;
      continue;
    }
    int nCur = i == nCount - 1 ? nLeft : std::min(pInfo[i].nIdealSize, nLeft);
    // A hidden one still uses up its gap below, and the loops that place the panes step over the
    // same gap, so sizes and positions stay in agreement.
    if (i < nCount - 1 && nCur < pInfo[i].nMinSize) nCur = 0;
    // With 200 to share, a gap of 7, a first ideal of 150 and a second minimum of 50, 200 - 150 -
    // 7 = 43 is left. That is too small, so the second gets 0 and the first becomes 150 + 43 + 7 =
    // 200, taking back the gap as well. A single one has no neighbour and keeps whatever there is.
    if (i == nCount - 1 && nCur < pInfo[i].nMinSize && i > 0) {
      // The last one is too small: the previous one takes its room.
      nCur = 0;
      pInfo[i - 1].nCurSize += nLeft + nGap;
    }
    pInfo[i].nCurSize = nCur;
    nLeft -= nCur + nGap;
  }
}
}  // namespace

void CSplitterWnd::RecalcLayout() {
  // Can be called before the window or the records exist and then does nothing.
  if (m_hWnd == NULL || m_pRowInfo == NULL || m_pColInfo == NULL) return;
  CRect rectClient;
  GetClientRect(rectClient);
  CRect rectInside;
  GetInsideRect(rectInside);
  // Current sizes must be worked out before anything is moved, since the pane and bar placement
  // below reads nCurSize.
  LayoutRowCol(m_pColInfo, m_nCols, rectInside.Width(), m_cxSplitterGap);
  LayoutRowCol(m_pRowInfo, m_nRows, rectInside.Height(), m_cySplitterGap);
  // Room for the panes, one bar per column and one per row, plus one: for 2 by 2 that is 4 + 2 + 2
  // + 1 = 9. Moving them in one batch avoids showing the steps in between.
  HDWP hdwp = ::BeginDeferWindowPos((m_nRows + 1) * (m_nCols + 1));
  LayoutPanes(hdwp, rectInside);
  // The shared scroll bars: under each column and beside each row; a dynamic splitter
  // keeps room for its split boxes at their starts.
  BOOL bDynamic = (GetStyle() & SPLS_DYNAMIC_SPLIT) != 0;
  // The room is kept only while another split is possible. At the maximum the box is gone and the
  // first scroll bar takes its full length.
  int cxBox = bDynamic && m_nCols < m_nMaxCols ? m_cxSplitter : 0;
  int cyBox = bDynamic && m_nRows < m_nMaxRows ? m_cySplitter : 0;
  int x = rectInside.left;
  for (int col = 0; col < m_nCols; col++) {
    HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + col);
    int cx = m_pColInfo[col].nCurSize;
    if (hWndBar != NULL) {
      // Only the first bar gives way to the box: in a column 200 wide with a box of 7, the bar
      // starts at 7 and is 193 wide.
      int xBar = x + (col == 0 ? cxBox : 0);
      int cxBar = std::max(0, cx - (col == 0 ? cxBox : 0));
      // DeferWindowPos may return a different handle, so the result must replace the old one
      // before the next call. A bar of a zero-width column is hidden, not destroyed, and is shown
      // again when the column gets room.
      hdwp = ::DeferWindowPos(hdwp, hWndBar, NULL, xBar, rectInside.bottom, cxBar, ::GetSystemMetrics(SM_CYHSCROLL),
                              SWP_NOZORDER | SWP_NOACTIVATE | (cx > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    x += cx + m_cxSplitterGap;
  }
  int y = rectInside.top;
  for (int row = 0; row < m_nRows; row++) {
    HWND hWndBar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + row);
    int cy = m_pRowInfo[row].nCurSize;
    if (hWndBar != NULL) {
      int yBar = y + (row == 0 ? cyBox : 0);
      int cyBar = std::max(0, cy - (row == 0 ? cyBox : 0));
      hdwp = ::DeferWindowPos(hdwp, hWndBar, NULL, rectInside.right, yBar, ::GetSystemMetrics(SM_CXVSCROLL), cyBar,
                              SWP_NOZORDER | SWP_NOACTIVATE | (cy > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
    y += cy + m_cySplitterGap;
  }
  ::EndDeferWindowPos(hdwp);
  // The bars, borders and boxes are painted by the splitter itself, so moving the child windows is
  // not enough to refresh them.
  Invalidate();
}

// Adds the panes to the caller's batch. The handle is passed by reference because each deferral
// may replace it and the caller goes on using it.
void CSplitterWnd::LayoutPanes(HDWP& hdwp, const CRect& rectInside) {
  int x = rectInside.left;
  for (int col = 0; col < m_nCols; col++) {
    int cx = m_pColInfo[col].nCurSize;
    int y = rectInside.top;
    for (int row = 0; row < m_nRows; row++) {
      int cy = m_pRowInfo[row].nCurSize;
      CWnd* pPane = GetPane(row, col);
      if (pPane != NULL) {
        // Inside the pane's border.
        CRect rect(x + m_cxBorder, y + m_cyBorder, x + cx - m_cxBorder, y + cy - m_cyBorder);
        // When the borders use up the whole cell, nothing is left for the pane, and the
        // subtraction could even turn the rectangle inside out. With a border of 2, a cell 4 wide
        // or less gives an empty rectangle, and the pane is hidden.
        if (cx <= 2 * m_cxBorder || cy <= 2 * m_cyBorder) rect = CRect(x, y, x, y);
        hdwp = ::DeferWindowPos(hdwp, pPane->m_hWnd, NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE | (rect.IsRectEmpty() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
      }
      y += cy + m_cySplitterGap;
    }
    x += cx + m_cxSplitterGap;
  }
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
  // Minimizing and empty sizes are skipped, so the current sizes from the last real layout are
  // kept.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) RecalcLayout();
  Default();
}

// ---- drawing -----------------------------------------------------------------------------------------------
void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rectArg) {
  // Without a device context the call asks for a repaint of the area instead of drawing it.
  if (pDC == NULL) {
    InvalidateRect(rectArg);
    return;
  }
  CRect rect = rectArg;
  COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
  COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
  COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  switch (nType) {
    case splitBorder:
      pDC->Draw3dRect(rect, clrShadow, clrHilite);
      rect.DeflateRect(1, 1);
      pDC->Draw3dRect(rect, ::GetSysColor(COLOR_WINDOWFRAME), clrFace);
      // A border returns before the fill at the end, which would otherwise paint over the inside
      // of the cell. Boxes and bars do go on to the fill; a box first shrinks the rectangle by its
      // two edges.
      return;
    case splitBox:
      pDC->Draw3dRect(rect, clrFace, ::GetSysColor(COLOR_WINDOWFRAME));
      rect.DeflateRect(1, 1);
      pDC->Draw3dRect(rect, clrHilite, clrShadow);
      rect.DeflateRect(1, 1);
      break;
    default:
      break;
  }
  pDC->FillSolidRect(rect, clrFace);
}

void CSplitterWnd::DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside) {
  int x = 0;
  // One bar follows each column but the last, so a single column draws none. Positions are summed
  // from the current sizes and gaps in the same way as in LayoutPanes.
  for (int col = 0; col < m_nCols - 1; col++) {
    x += m_pColInfo[col].nCurSize;
    OnDrawSplitter(pDC, splitBar, CRect(x, 0, x + m_cxSplitterGap, cyInside));
    x += m_cxSplitterGap;
  }
  int y = 0;
  for (int row = 0; row < m_nRows - 1; row++) {
    y += m_pRowInfo[row].nCurSize;
    OnDrawSplitter(pDC, splitBar, CRect(0, y, cxInside, y + m_cySplitterGap));
    y += m_cySplitterGap;
  }
}

void CSplitterWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rectInside;
  GetInsideRect(rectInside);
  DrawAllSplitBars(&dc, rectInside.right, rectInside.bottom);
  // Borders around the panes and the split boxes.
  int x = rectInside.left;
  for (int col = 0; col < m_nCols; col++) {
    int y = rectInside.top;
    for (int row = 0; row < m_nRows; row++) {
      CRect rect(x, y, x + m_pColInfo[col].nCurSize, y + m_pRowInfo[row].nCurSize);
      // A row or column hidden by the layout has size 0 and gets no border.
      if (!rect.IsRectEmpty()) OnDrawSplitter(&dc, splitBorder, rect);
      y += m_pRowInfo[row].nCurSize + m_cySplitterGap;
    }
    x += m_pColInfo[col].nCurSize + m_cxSplitterGap;
  }
  if (GetStyle() & SPLS_DYNAMIC_SPLIT) {
    CRect rect;
    // A box is shown only while its direction can still be split, the same condition HitTest uses
    // to accept clicks on it.
    if (m_nRows < m_nMaxRows) {
      GetHitRect(vSplitterBox, rect);
      OnDrawSplitter(&dc, splitBox, rect);
    }
    if (m_nCols < m_nMaxCols) {
      GetHitRect(hSplitterBox, rect);
      OnDrawSplitter(&dc, splitBox, rect);
    }
  }
}

// ---- hit testing and tracking -----------------------------------------------------------------------------
void CSplitterWnd::GetHitRect(int ht, CRect& rectHit) {
  CRect rectInside;
  GetInsideRect(rectInside);
  // The row box sits at the top of the vertical scroll bar strip and the column box at the left of
  // the horizontal one, outside the panes' area. This is the room RecalcLayout leaves free in
  // front of the first bars.
  if (ht == vSplitterBox) {
    rectHit = CRect(rectInside.right, rectInside.top, rectInside.right + ::GetSystemMetrics(SM_CXVSCROLL),
                    rectInside.top + m_cySplitter);
  } else if (ht == hSplitterBox) {
    rectHit = CRect(rectInside.left, rectInside.bottom, rectInside.left + m_cxSplitter,
                    rectInside.bottom + ::GetSystemMetrics(SM_CYHSCROLL));
  } else if (ht >= vSplitterBar1 && ht < vSplitterBar1 + kMaxPanes) {
    int y = rectInside.top;
    // Sums the sizes up to the bar and adds a gap for each earlier bar. With rows of 100 and 50
    // and a gap of 7, the first bar starts at 100 and the second at 100 + 50 + 7 = 157.
    for (int row = 0; row <= ht - vSplitterBar1; row++) y += m_pRowInfo[row].nCurSize + (row > 0 ? m_cySplitterGap : 0);
    rectHit = CRect(rectInside.left, y, rectInside.right, y + m_cySplitterGap);
  } else if (ht >= hSplitterBar1 && ht < hSplitterBar1 + kMaxPanes) {
    int x = rectInside.left;
    for (int col = 0; col <= ht - hSplitterBar1; col++) x += m_pColInfo[col].nCurSize + (col > 0 ? m_cxSplitterGap : 0);
    rectHit = CRect(x, rectInside.top, x + m_cxSplitterGap, rectInside.bottom);
  } else {
    // Other codes, crossings included, have no rectangle of their own. Callers split a crossing
    // into its row bar and column bar first.
    rectHit.SetRectEmpty();
  }
}

int CSplitterWnd::HitTest(CPoint pt) const {
  // GetHitRect is not const but changes only the rectangle passed to it, so the cast leaves the
  // splitter as it was.
  CSplitterWnd* pThis = const_cast<CSplitterWnd*>(this);
  CRect rect;
  if (GetStyle() & SPLS_DYNAMIC_SPLIT) {
    if (m_nRows < m_nMaxRows) {
      pThis->GetHitRect(vSplitterBox, rect);
      if (rect.PtInRect(pt)) return vSplitterBox;
    }
    if (m_nCols < m_nMaxCols) {
      pThis->GetHitRect(hSplitterBox, rect);
      if (rect.PtInRect(pt)) return hSplitterBox;
    }
  }
  // Rows and columns are tested separately so that a point lying on both kinds of bar can be
  // recognised as a crossing.
  int htRow = noHit, htCol = noHit;
  for (int row = 0; row < m_nRows - 1; row++) {
    pThis->GetHitRect(vSplitterBar1 + row, rect);
    if (rect.PtInRect(pt)) htRow = vSplitterBar1 + row;
  }
  for (int col = 0; col < m_nCols - 1; col++) {
    pThis->GetHitRect(hSplitterBar1 + col, rect);
    if (rect.PtInRect(pt)) htCol = hSplitterBar1 + col;
  }
  // Row bar 1 and column bar 2 give 301 + 1 * 15 + 2 = 318. StartTracking and StopTracking take
  // this apart with / 15 and % 15, so the factor must be the same in all three places.
  if (htRow != noHit && htCol != noHit) return splitterIntersection1 + (htRow - vSplitterBar1) * 15 + (htCol - hSplitterBar1);
  return htRow != noHit ? htRow : htCol;
}

void CSplitterWnd::OnInvertTracker(const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  CDC* pDC = GetDC();
  CBrush* pBrush = CDC::GetHalftoneBrush();
  HBRUSH hOld = (HBRUSH)::SelectObject(pDC->m_hDC, pBrush->GetSafeHandle());
  // PATINVERT combines the brush with the screen by XOR, so drawing the same rectangle a second
  // time removes it. Each draw therefore needs exactly one matching erase with an unchanged
  // rectangle.
  pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
  ::SelectObject(pDC->m_hDC, hOld);
  ReleaseDC(pDC);
}

void CSplitterWnd::StartTracking(int ht) {
  if (ht == noHit) return;
  CRect rectInside;
  GetInsideRect(rectInside);
  m_htTrack = ht;
  m_rectLimit = rectInside;
  // Cleared each time, because an earlier drag of a crossing leaves it set.
  m_bTracking2 = FALSE;
  if (ht == vSplitterBox) {
    // A drag from a box has no bar to start from, so the tracker begins as a new bar at the top
    // edge of the panes' area; the column box starts at the left edge.
    m_rectTracker = CRect(rectInside.left, rectInside.top, rectInside.right, rectInside.top + m_cySplitterGap);
  } else if (ht == hSplitterBox) {
    m_rectTracker = CRect(rectInside.left, rectInside.top, rectInside.left + m_cxSplitterGap, rectInside.bottom);
  } else if (ht >= splitterIntersection1) {
    // For a crossing the first tracker is the row bar and the second the column bar; OnMouseMove
    // and StopTracking rely on that order.
    int row = (ht - splitterIntersection1) / 15, col = (ht - splitterIntersection1) % 15;
    GetHitRect(vSplitterBar1 + row, m_rectTracker);
    GetHitRect(hSplitterBar1 + col, m_rectTracker2);
    m_bTracking2 = TRUE;
  } else {
    GetHitRect(ht, m_rectTracker);
  }
  // Capture keeps mouse messages coming when the pointer is over a pane or outside the window, and
  // the focus brings Escape and Enter to OnKeyDown.
  SetCapture();
  SetFocus();
  m_bTracking = TRUE;
  OnInvertTracker(m_rectTracker);
  if (m_bTracking2) OnInvertTracker(m_rectTracker2);
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint pt) {
  if (!m_bTracking) {
    Default();
    return;
  }
  // The tracker follows the mouse inside the panes' area.
  pt.x = std::max(m_rectLimit.left, std::min((LONG)pt.x, m_rectLimit.right - m_cxSplitterGap));
  // The gap is taken off so that the whole tracker stays inside: with a bottom limit of 300 and a
  // gap of 7, its top can reach 293 at most.
  pt.y = std::max(m_rectLimit.top, std::min((LONG)pt.y, m_rectLimit.bottom - m_cySplitterGap));
  BOOL bRow = m_htTrack == vSplitterBox || (m_htTrack >= vSplitterBar1 && m_htTrack < vSplitterBar1 + kMaxPanes);
  BOOL bCol = m_htTrack == hSplitterBox || (m_htTrack >= hSplitterBar1 && m_htTrack < hSplitterBar1 + kMaxPanes);
  // A crossing code lies outside both bar ranges above. Its first tracker moves up and down like a
  // row bar, while the second is moved sideways separately.
  if (m_bTracking2) bRow = TRUE;
  // The old position must be erased before the rectangles are moved; otherwise the XOR pattern
  // would stay on the screen.
  OnInvertTracker(m_rectTracker);
  if (m_bTracking2) OnInvertTracker(m_rectTracker2);
  if (bRow) m_rectTracker.OffsetRect(0, pt.y - m_rectTracker.top);
  if (bCol) m_rectTracker.OffsetRect(pt.x - m_rectTracker.left, 0);
  if (m_bTracking2) m_rectTracker2.OffsetRect(pt.x - m_rectTracker2.left, 0);
  OnInvertTracker(m_rectTracker);
  if (m_bTracking2) OnInvertTracker(m_rectTracker2);
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint pt) {
  // A press during a running drag is ignored, as a second start would draw a new tracker without
  // erasing the first.
  if (m_bTracking) return;
  StartTracking(HitTest(pt));
}

void CSplitterWnd::OnLButtonDblClk(UINT nFlags, CPoint pt) {
  // A double click on a split bar joins the two panes of a dynamic splitter.
  int ht = HitTest(pt);
  if (!(GetStyle() & SPLS_DYNAMIC_SPLIT)) return;
  // Bar n lies between rows n and n + 1, so the + 1 removes the row below it, or the column to the
  // right. A crossing matches neither range and does nothing.
  if (ht >= vSplitterBar1 && ht < vSplitterBar1 + kMaxPanes) DeleteRow(ht - vSplitterBar1 + 1);
  else if (ht >= hSplitterBar1 && ht < hSplitterBar1 + kMaxPanes) DeleteColumn(ht - hSplitterBar1 + 1);
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint pt) {
  if (!m_bTracking) return;
  // Brings the tracker to the release point, with the usual limits, so that the accepted position
  // is the final one.
  OnMouseMove(nFlags, pt);
  StopTracking(TRUE);
}

void CSplitterWnd::OnCancelMode() {
  StopTracking(FALSE);
  Default();
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd) {
  // Losing the capture to another window would leave the tracker on the screen with no button
  // release to end it, so the drag is dropped.
  if (pWnd != this) StopTracking(FALSE);
  Default();
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The keys act only during a drag; at other times Escape and Enter get the default handling like
  // other keys.
  if (m_bTracking && nChar == VK_ESCAPE) StopTracking(FALSE);
  else if (m_bTracking && nChar == VK_RETURN) StopTracking(TRUE);
  else Default();
}

void CSplitterWnd::TrackRowSize(int y, int row) {
  CRect rectInside;
  GetInsideRect(rectInside);
  int yTop = rectInside.top;
  // Turns a client position into a height by taking off where the row starts. With row 0 at 100
  // and a gap of 7, row 1 starts at 107, so a tracker at 160 makes its ideal size 53.
  for (int r = 0; r < row; r++) yTop += m_pRowInfo[r].nCurSize + m_cySplitterGap;
  m_pRowInfo[row].nIdealSize = std::max(0, y - yTop);
}

void CSplitterWnd::TrackColumnSize(int x, int col) {
  CRect rectInside;
  GetInsideRect(rectInside);
  int xLeft = rectInside.left;
  // Uses the current sizes of the columns before it, which are what is on the screen, and not
  // their ideal sizes. The caller must run the layout afterwards.
  for (int c = 0; c < col; c++) xLeft += m_pColInfo[c].nCurSize + m_cxSplitterGap;
  m_pColInfo[col].nIdealSize = std::max(0, x - xLeft);
}

void CSplitterWnd::StopTracking(BOOL bAccept) {
  if (!m_bTracking) return;
  // Must be cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at
  // once, and OnCaptureChanged calls this method again. That inner call returns at the test above;
  // otherwise the tracker would be inverted twice and stay visible.
  m_bTracking = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  OnInvertTracker(m_rectTracker);
  if (m_bTracking2) OnInvertTracker(m_rectTracker2);
  // A cancelled drag ends here, with its tracker erased and the sizes untouched.
  if (!bAccept) return;
  CRect rectInside;
  GetInsideRect(rectInside);
  int ht = m_htTrack;
  BOOL bDynamic = (GetStyle() & SPLS_DYNAMIC_SPLIT) != 0;
  if (ht == vSplitterBox) {
    // The split methods expect the size of the first pane, so the position is made relative to the
    // panes' area.
    SplitRow(m_rectTracker.top - rectInside.top);
  } else if (ht == hSplitterBox) {
    SplitColumn(m_rectTracker.left - rectInside.left);
  } else if (ht >= vSplitterBar1 && ht < vSplitterBar1 + kMaxPanes) {
    // A bar is always followed by another row, so row + 1 is a valid index below.
    int row = ht - vSplitterBar1;
    TrackRowSize(m_rectTracker.top, row);
    // Dragged against an edge: the pane there goes (dynamic splitters).
    if (bDynamic && m_pRowInfo[row].nIdealSize < m_pRowInfo[row].nMinSize) DeleteRow(row);
    else if (bDynamic && m_rectTracker.bottom >= rectInside.bottom - m_pRowInfo[row + 1].nMinSize) DeleteRow(row + 1);
    else RecalcLayout();
  } else if (ht >= hSplitterBar1 && ht < hSplitterBar1 + kMaxPanes) {
    int col = ht - hSplitterBar1;
    TrackColumnSize(m_rectTracker.left, col);
    if (bDynamic && m_pColInfo[col].nIdealSize < m_pColInfo[col].nMinSize) DeleteColumn(col);
    else if (bDynamic && m_rectTracker.right >= rectInside.right - m_pColInfo[col + 1].nMinSize) DeleteColumn(col + 1);
    else RecalcLayout();
  } else if (ht >= splitterIntersection1) {
    int row = (ht - splitterIntersection1) / 15, col = (ht - splitterIntersection1) % 15;
    // A crossing changes one row and one column at once, then lays out a single time. Unlike a
    // single bar, it does not delete panes at the edges.
    TrackRowSize(m_rectTracker.top, row);
    TrackColumnSize(m_rectTracker2.left, col);
    RecalcLayout();
  }
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // Over a pane or a scroll bar, pWnd is that child window, and the default handling decides the
  // cursor.
  if (nHitTest != HTCLIENT || pWnd != this) return (BOOL)Default();
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  int ht = HitTest(pt);
  LPCSTR lpszCursor = NULL;
  if (ht == vSplitterBox || (ht >= vSplitterBar1 && ht < vSplitterBar1 + kMaxPanes)) lpszCursor = (LPCSTR)IDC_SIZENS;
  else if (ht == hSplitterBox || (ht >= hSplitterBar1 && ht < hSplitterBar1 + kMaxPanes)) lpszCursor = (LPCSTR)IDC_SIZEWE;
  else if (ht >= splitterIntersection1) lpszCursor = (LPCSTR)IDC_SIZEALL;
  // Away from the bars and boxes the default cursor applies. Returning TRUE below tells Windows
  // that the cursor is set and stops further handling.
  if (lpszCursor == NULL) return (BOOL)Default();
  ::SetCursor(::LoadCursorA(NULL, lpszCursor));
  return TRUE;
}

// ---- splitting and joining --------------------------------------------------------------------------------
BOOL CSplitterWnd::SplitRow(int cyBefore) {
  if (m_nRows >= m_nMaxRows || !(GetStyle() & SPLS_DYNAMIC_SPLIT)) return FALSE;
  CRect rectInside;
  GetInsideRect(rectInside);
  // With 300 inside, 100 before and a gap of 7, the new row gets 193. A split that leaves either
  // side under its minimum is refused here, before anything has changed.
  int cyAfter = rectInside.Height() - cyBefore - m_cySplitterGap;
  if (cyBefore < m_pRowInfo[0].nMinSize || cyAfter < m_pRowInfo[m_nRows - 1].nMinSize) return FALSE;
  int rowNew = m_nRows;
  m_pRowInfo[rowNew - 1].nIdealSize = cyBefore;
  m_pRowInfo[rowNew].nIdealSize = cyAfter;
  // The count goes up before the views are made, because CreateView and GetPane refuse a row
  // outside it. Refreshing the scroll style then adds the shared vertical bar of the new row.
  m_nRows++;
  SetScrollStyle(GetScrollStyle());
  // The new panes are views of the same class on the same document as the ones above.
  for (int col = 0; col < m_nCols; col++) {
    CWnd* pPane = GetPane(rowNew - 1, col);
    CCreateContext context;
    // Only a CView has a document to share. For another kind of window the context stays without
    // document and last view.
    if (pPane != NULL && pPane->IsKindOf(RUNTIME_CLASS(CView))) {
      context.m_pCurrentDoc = static_cast<CView*>(pPane)->GetDocument();
      context.m_pLastView = static_cast<CView*>(pPane);
    }
    CRuntimeClass* pClass = m_pDynamicViewClass != NULL ? m_pDynamicViewClass : pPane->GetRuntimeClass();
    context.m_pNewViewClass = pClass;
    if (!CreateView(rowNew, col, pClass, CSize(0, cyAfter), &context)) {
      // Undo the half-made row.
      for (int c = 0; c < col; c++) DeleteView(rowNew, c);
      m_nRows--;
      SetScrollStyle(GetScrollStyle());
      RecalcLayout();
      return FALSE;
    }
    m_pRowInfo[rowNew].nIdealSize = cyAfter;
    m_pRowInfo[rowNew - 1].nIdealSize = cyBefore;
    CWnd* pNew = GetPane(rowNew, col);
    // Sent once for each new view, after it exists and has its document through the context.
    if (pNew != NULL) pNew->SendMessage(WM_INITIALUPDATE);
  }
  RecalcLayout();
  return TRUE;
}

BOOL CSplitterWnd::SplitColumn(int cxBefore) {
  if (m_nCols >= m_nMaxCols || !(GetStyle() & SPLS_DYNAMIC_SPLIT)) return FALSE;
  CRect rectInside;
  GetInsideRect(rectInside);
  // The same rule as for rows, across the width: what is left after the first column and the gap
  // goes to the new column, and both must reach their minimum.
  int cxAfter = rectInside.Width() - cxBefore - m_cxSplitterGap;
  if (cxBefore < m_pColInfo[0].nMinSize || cxAfter < m_pColInfo[m_nCols - 1].nMinSize) return FALSE;
  int colNew = m_nCols;
  m_pColInfo[colNew - 1].nIdealSize = cxBefore;
  m_pColInfo[colNew].nIdealSize = cxAfter;
  // Raised before CreateView for the same reason as in SplitRow: a column outside the live count
  // is refused.
  m_nCols++;
  SetScrollStyle(GetScrollStyle());
  for (int row = 0; row < m_nRows; row++) {
    CWnd* pPane = GetPane(row, colNew - 1);
    CCreateContext context;
    if (pPane != NULL && pPane->IsKindOf(RUNTIME_CLASS(CView))) {
      context.m_pCurrentDoc = static_cast<CView*>(pPane)->GetDocument();
      context.m_pLastView = static_cast<CView*>(pPane);
    }
    CRuntimeClass* pClass = m_pDynamicViewClass != NULL ? m_pDynamicViewClass : pPane->GetRuntimeClass();
    context.m_pNewViewClass = pClass;
    if (!CreateView(row, colNew, pClass, CSize(cxAfter, 0), &context)) {
      // On failure the views made so far in the new column go first, then the count and the shared
      // bar, and the layout gives the room back to the last remaining column.
      for (int r = 0; r < row; r++) DeleteView(r, colNew);
      m_nCols--;
      SetScrollStyle(GetScrollStyle());
      RecalcLayout();
      return FALSE;
    }
    m_pColInfo[colNew].nIdealSize = cxAfter;
    m_pColInfo[colNew - 1].nIdealSize = cxBefore;
    CWnd* pNew = GetPane(row, colNew);
    if (pNew != NULL) pNew->SendMessage(WM_INITIALUPDATE);
  }
  RecalcLayout();
  return TRUE;
}

void CSplitterWnd::DeleteView(int row, int col) {
  CWnd* pPane = GetPane(row, col);
  if (pPane == NULL) return;
  // The active view moves to another pane first.
  CFrameWnd* pFrame = GetParentFrame();
  // The frame must not keep a view that is about to be destroyed. The first other pane found, row
  // by row, takes over; it may lie in the same row that is being deleted, and then the role moves
  // on again when its turn comes.
  if (pFrame != NULL && pFrame->GetActiveView() == pPane) {
    CWnd* pOther = NULL;
    for (int r = 0; r < m_nRows && pOther == NULL; r++)
      for (int c = 0; c < m_nCols && pOther == NULL; c++)
        if ((r != row || c != col) && GetPane(r, c) != NULL) pOther = GetPane(r, c);
    // With no other pane, or one that is not a CView, the frame is left without an active view.
    pFrame->SetActiveView(pOther != NULL && pOther->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(pOther) : NULL,
                          FALSE);
  }
  pPane->DestroyWindow();
}

void CSplitterWnd::DeleteRow(int rowDelete) {
  // The last remaining row cannot be deleted, so the splitter keeps at least one.
  if (m_nRows <= 1 || rowDelete < 0 || rowDelete >= m_nRows) return;
  for (int col = 0; col < m_nCols; col++) DeleteView(rowDelete, col);
  // The rows after it move up (their pane ids too).
  for (int row = rowDelete + 1; row < m_nRows; row++) {
    // Goes upward from the deleted row, so the id each pane moves to is already free. After
    // deleting row 0 of two, the pane in row 1, column 0 changes from AFX_IDW_PANE_FIRST + 16 to
    // AFX_IDW_PANE_FIRST.
    for (int col = 0; col < m_nCols; col++) {
      HWND hWnd = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
      if (hWnd != NULL) ::SetWindowLongPtrA(hWnd, GWLP_ID, IdFromRowCol(row - 1, col));
    }
    m_pRowInfo[row - 1] = m_pRowInfo[row];
  }
  // Lowered only after the panes are gone and renumbered, as DeleteView looks them up within the
  // live count. The scroll style call then destroys the shared bar that no longer has a row.
  m_nRows--;
  SetScrollStyle(GetScrollStyle());
  RecalcLayout();
}

void CSplitterWnd::DeleteColumn(int colDelete) {
  if (m_nCols <= 1 || colDelete < 0 || colDelete >= m_nCols) return;
  // Works like DeleteRow across the columns: destroy, renumber, lower the count, bring the bars in
  // line, lay out. The order matters for the same reasons.
  for (int row = 0; row < m_nRows; row++) DeleteView(row, colDelete);
  for (int col = colDelete + 1; col < m_nCols; col++) {
    for (int row = 0; row < m_nRows; row++) {
      HWND hWnd = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
      if (hWnd != NULL) ::SetWindowLongPtrA(hWnd, GWLP_ID, IdFromRowCol(row, col - 1));
    }
    // The whole record moves with its panes, so the minimum and ideal sizes stay with the column
    // they were set for.
    m_pColInfo[col - 1] = m_pColInfo[col];
  }
  m_nCols--;
  SetScrollStyle(GetScrollStyle());
  RecalcLayout();
}

BOOL CSplitterWnd::DoKeyboardSplit() {
  // Without a mouse the split goes to the middle.
  CRect rectInside;
  GetInsideRect(rectInside);
  // Half of the height without the gap: 307 inside with a gap of 7 gives 150 above and 150 below.
  // Rows are split first, and a further call splits the columns; once both are at their maximum
  // the result is FALSE.
  if (m_nRows < m_nMaxRows) return SplitRow((rectInside.Height() - m_cySplitterGap) / 2);
  if (m_nCols < m_nMaxCols) return SplitColumn((rectInside.Width() - m_cxSplitterGap) / 2);
  return FALSE;
}

// ---- panes and activation -----------------------------------------------------------------------------------
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) {
  CFrameWnd* pFrame = GetParentFrame();
  CWnd* pView = pFrame != NULL ? pFrame->GetActiveView() : NULL;
  // The frame's active view counts first. If it is not a pane of this splitter, the window with
  // the focus is tried, and it must be a pane itself and not a control inside one.
  if (pView == NULL || !IsChildPane(pView, pRow, pCol)) {
    pView = CWnd::GetFocus();
    if (pView == NULL || !IsChildPane(pView, pRow, pCol)) return NULL;
  }
  return pView;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd) {
  // A given window takes precedence over the row and column, which are then not used.
  CWnd* pPane = pWnd != NULL ? pWnd : GetPane(row, col);
  if (pPane == NULL) return;
  CFrameWnd* pFrame = GetParentFrame();
  // A view is activated through the frame, so that the frame's active view changes too; other
  // windows just get the focus.
  if (pPane->IsKindOf(RUNTIME_CLASS(CView)) && pFrame != NULL) pFrame->SetActiveView(static_cast<CView*>(pPane));
  else pPane->SetFocus();
}

BOOL CSplitterWnd::CanActivateNext(BOOL) { return m_nRows * m_nCols > 1 && GetActivePane() != NULL; }

void CSplitterWnd::ActivateNext(BOOL bPrev) {
  int row = 0, col = 0;
  if (GetActivePane(&row, &col) == NULL) return;
  // Numbers the panes row by row and goes round at the ends. In a 2 by 2 grid, pane 3 is followed
  // by (3 + 1) % 4 = 0, and going back from 0 gives (0 - 1 + 4) % 4 = 3; adding nCount keeps the
  // value from going negative.
  int n = row * m_nCols + col;
  int nCount = m_nRows * m_nCols;
  for (int i = 1; i < nCount; i++) {
    int k = bPrev ? (n - i + nCount) % nCount : (n + i) % nCount;
    CWnd* pPane = GetPane(k / m_nCols, k % m_nCols);
    // Panes hidden by the layout are passed over. The loop stops before it returns to the starting
    // pane, so nothing changes when no other pane is visible.
    if (pPane != NULL && pPane->IsWindowVisible()) {
      SetActivePane(k / m_nCols, k % m_nCols);
      return;
    }
  }
}

// ---- scrolling ------------------------------------------------------------------------------------------------
BOOL CSplitterWnd::DoScroll(CView* pViewFrom, UINT nScrollCode, BOOL bDoScroll) {
  int rowFrom, colFrom;
  if (!IsChildPane(pViewFrom, &rowFrom, &colFrom)) return FALSE;
  CScrollBar* pBarVert = pViewFrom->GetScrollBarCtrl(SB_VERT);
  CScrollBar* pBarHorz = pViewFrom->GetScrollBarCtrl(SB_HORZ);
  // Read before the first view scrolls, since that call may move the shared bar.
  int nOldVert = pBarVert != NULL ? pBarVert->GetScrollPos() : 0;
  int nOldHorz = pBarHorz != NULL ? pBarHorz->GetScrollPos() : 0;
  BOOL bResult = pViewFrom->OnScroll(nScrollCode, 0, bDoScroll);
  // Each pane sharing a bar scrolls from the same old position.
  if (pBarVert != NULL && HIBYTE(nScrollCode) != 0xFF) {
    for (int col = 0; col < m_nCols; col++) {
      if (col == colFrom) continue;
      CWnd* pPane = GetPane(rowFrom, col);
      if (pPane == NULL || !pPane->IsKindOf(RUNTIME_CLASS(CView))) continue;
      int nNew = pBarVert->GetScrollPos();
      // Each sibling works from the bar's position. If the bar went from 10 to 20, it is set back
      // to 10, the sibling makes the same step, and the bar returns to 20. Without this the
      // sibling would start from 20 and move too far or not at all. No redraw is asked for, which
      // avoids flicker.
      pBarVert->SetScrollPos(nOldVert, FALSE);
      if (static_cast<CView*>(pPane)->OnScroll(MAKEWORD(0xFF, HIBYTE(nScrollCode)), 0, bDoScroll)) bResult = TRUE;
      pBarVert->SetScrollPos(nNew, FALSE);
    }
  }
  // The same for the panes above and below, which share the horizontal bar; the vertical code is
  // masked with 0xFF so that they move sideways only.
  if (pBarHorz != NULL && LOBYTE(nScrollCode) != 0xFF) {
    for (int row = 0; row < m_nRows; row++) {
      if (row == rowFrom) continue;
      CWnd* pPane = GetPane(row, colFrom);
      if (pPane == NULL || !pPane->IsKindOf(RUNTIME_CLASS(CView))) continue;
      int nNew = pBarHorz->GetScrollPos();
      pBarHorz->SetScrollPos(nOldHorz, FALSE);
      if (static_cast<CView*>(pPane)->OnScroll(MAKEWORD(LOBYTE(nScrollCode), 0xFF), 0, bDoScroll)) bResult = TRUE;
      pBarHorz->SetScrollPos(nNew, FALSE);
    }
  }
  // TRUE as soon as one pane scrolled, even if the view the call came from did not.
  return bResult;
}

BOOL CSplitterWnd::DoScrollBy(CView* pViewFrom, CSize sizeScroll, BOOL bDoScroll) {
  int rowFrom, colFrom;
  if (!IsChildPane(pViewFrom, &rowFrom, &colFrom)) return FALSE;
  CScrollBar* pBarVert = pViewFrom->GetScrollBarCtrl(SB_VERT);
  CScrollBar* pBarHorz = pViewFrom->GetScrollBarCtrl(SB_HORZ);
  int nOldVert = pBarVert != NULL ? pBarVert->GetScrollPos() : 0;
  int nOldHorz = pBarHorz != NULL ? pBarHorz->GetScrollPos() : 0;
  // The originating view gets both directions; its siblings below get only the part that belongs
  // to the bar they share with it, with the other part set to 0.
  BOOL bResult = pViewFrom->OnScrollBy(sizeScroll, bDoScroll);
  if (pBarVert != NULL && sizeScroll.cy != 0) {
    for (int col = 0; col < m_nCols; col++) {
      CWnd* pPane = GetPane(rowFrom, col);
      if (col == colFrom || pPane == NULL || !pPane->IsKindOf(RUNTIME_CLASS(CView))) continue;
      int nNew = pBarVert->GetScrollPos();
      // The old position is put back for the sibling and the new one afterwards, as in DoScroll.
      pBarVert->SetScrollPos(nOldVert, FALSE);
      if (static_cast<CView*>(pPane)->OnScrollBy(CSize(0, sizeScroll.cy), bDoScroll)) bResult = TRUE;
      pBarVert->SetScrollPos(nNew, FALSE);
    }
  }
  if (pBarHorz != NULL && sizeScroll.cx != 0) {
    for (int row = 0; row < m_nRows; row++) {
      CWnd* pPane = GetPane(row, colFrom);
      if (row == rowFrom || pPane == NULL || !pPane->IsKindOf(RUNTIME_CLASS(CView))) continue;
      int nNew = pBarHorz->GetScrollPos();
      pBarHorz->SetScrollPos(nOldHorz, FALSE);
      if (static_cast<CView*>(pPane)->OnScrollBy(CSize(sizeScroll.cx, 0), bDoScroll)) bResult = TRUE;
      pBarHorz->SetScrollPos(nNew, FALSE);
    }
  }
  return bResult;
}

void CSplitterWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // A shared bar: the active pane of its column (else the first) scrolls the column.
  if (pScrollBar == NULL) return;
  // The bar's id tells the column it serves, counted from AFX_IDW_HSCROLL_FIRST.
  int col = pScrollBar->GetDlgCtrlID() - AFX_IDW_HSCROLL_FIRST;
  int rowActive = 0, colActive = 0;
  CWnd* pPane = GetActivePane(&rowActive, &colActive);
  if (pPane == NULL || colActive != col) pPane = GetPane(0, col);
  // Passed on with the handle of the shared bar, so the pane gets the message as if the bar were
  // its own.
  if (pPane != NULL) pPane->SendMessage(WM_HSCROLL, MAKELONG(nSBCode, nPos), (LPARAM)pScrollBar->m_hWnd);
}

void CSplitterWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar == NULL) return;
  int row = pScrollBar->GetDlgCtrlID() - AFX_IDW_VSCROLL_FIRST;
  int rowActive = 0, colActive = 0;
  CWnd* pPane = GetActivePane(&rowActive, &colActive);
  // If the active pane is in another row, the first pane of the bar's own row takes the message,
  // so the bar does not scroll a row it does not belong to.
  if (pPane == NULL || rowActive != row) pPane = GetPane(row, 0);
  if (pPane != NULL) pPane->SendMessage(WM_VSCROLL, MAKELONG(nSBCode, nPos), (LPARAM)pScrollBar->m_hWnd);
}

BOOL CSplitterWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // The wheel goes to the active pane, whichever pane the pointer is over; without one the message
  // counts as not handled.
  CWnd* pPane = GetActivePane();
  if (pPane == NULL) return FALSE;
  return (BOOL)pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y));
}

// Scroll bar sizes come from the system metrics on every layout, so a new layout picks up changed
// values.
void CSplitterWnd::OnDisplayChange() { RecalcLayout(); }

// ---- routing ------------------------------------------------------------------------------------------------------
CWnd* CSplitterWnd::GetSizingParent() { return GetParentFrame(); }

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The splitter's own handlers come first; the frame is asked only for a command they did not
  // take, and its answer decides the result.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  // Commands of the panes belong to the frame (invariant 4).
  CFrameWnd* pFrame = GetParentFrame();
  return pFrame != NULL && pFrame->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  CFrameWnd* pFrame = GetParentFrame();
  // With a frame the notification counts as handled whatever the frame answers, and that answer
  // reaches the sender through pResult.
  if (pFrame == NULL) return FALSE;
  *pResult = pFrame->SendMessage(WM_NOTIFY, wParam, lParam);
  return TRUE;
}

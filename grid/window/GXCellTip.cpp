// Cell tips: the plug-in that decides when, the tip windows, their factory and manager,
// and the controls' cell-tip object that measures whether a cell's content is cut off.
#include "GXCellTip.h"

#include <afxext.h>

#include "GXDIBPool.h"
#include "GXGridCore.h"
#include "GXStyle.h"

// Shows a small window with a cell's full content when the cell's control asks for it. The plug-in
// follows mouse moves and remembers the cell under the pointer; entering another cell starts a
// delay, and when the timer fires ShowTip composes the style, asks the control whether and which
// kind of tip it needs, has the control fill the window and shows it. The manager gets its windows
// from a factory and keeps one per kind for reuse. The remembered cell, the shown kind and the
// timer are the state the handlers share, and HideTip must run before another kind is recorded.
IMPLEMENT_DYNAMIC(CGXCellTipWnd, CWnd)
IMPLEMENT_DYNAMIC(CGXTextCellTipWnd, CGXCellTipWnd)
IMPLEMENT_DYNAMIC(CGXStaticBitmapCellTipWnd, CGXCellTipWnd)
IMPLEMENT_DYNCREATE(CGXCellTipWndFactory, CObject)
IMPLEMENT_DYNAMIC(CGXCellTipPlugin, CGXPluginComponent)

enum { GXCellTip_TimerId = 993 };

static HWND GXCellTip_GridHwnd(CGXGridCore* g) {
  return g != NULL && g->GridWnd() != NULL ? g->GridWnd()->GetSafeHwnd() : NULL;
}

// ---------------------------------------------------------------------------------------
// Tip windows

CGXCellTipWnd::~CGXCellTipWnd() {
  // The window is destroyed here while the brush still exists; members go after this body and
  // before CWnd's own destructor.
  if (m_hWnd != NULL) DestroyWindow();
}

// A borderless tool window over everything, not visible until Show. It is a pop-up rather
// than a child of the desktop: the X display gives a desktop child no stacking of its own.
BOOL CGXCellTipWnd::CreateTipWindow() {
  // The brush is made once, so a repeated call does not create a second one over it. The window
  // starts with no size and has to be placed before Show.
  if (m_brBack.GetSafeHandle() == NULL) m_brBack.CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), NULL, WS_POPUP,
                  0, 0, 0, 0, NULL, NULL);
}

void CGXCellTipWnd::Show() {
  // A visible tip is left as it is, without a repaint, so new content needs Hide first. Show
  // neither moves nor sizes the window; that must be done beforehand.
  if (m_hWnd == NULL || ::IsWindowVisible(m_hWnd)) return;
  ::InvalidateRect(m_hWnd, NULL, FALSE);
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::UpdateWindow(m_hWnd);
}

// The windows below repaint what the tip covered.
void CGXCellTipWnd::Hide() {
  if (m_hWnd == NULL || !::IsWindowVisible(m_hWnd)) return;
  ::ShowWindow(m_hWnd, SW_HIDE);
  // The grid is painted at once rather than when its queue runs empty, so no trace of the tip
  // remains while a next one is prepared.
  if (HWND hGrid = GXCellTip_GridHwnd(m_pGrid)) ::UpdateWindow(hGrid);
}

void CGXCellTipWnd::PaintBackground(CDC* pDC, const CRect& rc) {
  ::FillRect(pDC->GetSafeHdc(), &rc, (HBRUSH)m_brBack.GetSafeHandle());
}

// A move or press on the tip is one on the cell beneath it; a character goes to the grid.
LRESULT CGXCellTipWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hGrid = GXCellTip_GridHwnd(m_pGrid);
  switch (message) {
    // The tip is not activated by a click, so the grid keeps the focus, but the press is still
    // delivered and reaches the case below.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_MBUTTONDOWN: case WM_RBUTTONDOWN: {
      if (hGrid == NULL) break;
      // The casts to short keep negative coordinates. The point goes through the screen: with the
      // tip at (300, 200) and the grid's client corner at (100, 150), tip point (5, 5) is screen
      // (305, 205) and grid point (205, 55).
      POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
      ::ClientToScreen(m_hWnd, &pt);
      ::ScreenToClient(hGrid, &pt);
      return ::SendMessageA(hGrid, message, wParam, MAKELPARAM(pt.x, pt.y));
    }
    case WM_CHAR:
      if (hGrid != NULL) return ::SendMessageA(hGrid, message, wParam, lParam);
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CGXTextCellTipWnd, CGXCellTipWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CGXTextCellTipWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  LOGFONTA lf;
  m_font.GetLogFontScaled(lf, 100);  // the zoom is already in the font
  HFONT hFont = ::CreateFontIndirectA(&lf);
  // The former font is put back before hFont is deleted, since a font still selected into a device
  // context must not be deleted.
  HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
  ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
  ::SetTextColor(dc.GetSafeHdc(), ::GetSysColor(COLOR_INFOTEXT));
  PaintBackground(&dc, rc);
  CString sText;
  // The text to draw is the window's own text, so whoever fills the tip sets it there and the
  // rectangle in m_rcText.
  GetWindowText(sText);
  CRect rcText = m_rcText;
  ::DrawTextA(dc.GetSafeHdc(), sText, sText.GetLength(), &rcText, DT_NOPREFIX | DT_NOCLIP);
  ::FrameRect(dc.GetSafeHdc(), &rc, (HBRUSH)::GetStockObject(BLACK_BRUSH));
  ::SelectObject(dc.GetSafeHdc(), hOld);
  ::DeleteObject(hFont);
}

BEGIN_MESSAGE_MAP(CGXStaticBitmapCellTipWnd, CGXCellTipWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CGXStaticBitmapCellTipWnd::OnPaint() {
  // The paint context comes before the test for a bitmap: it validates the window, and returning
  // without it would bring WM_PAINT again and again.
  CPaintDC dc(this);
  if (m_hDib == NULL) return;
  CRect rc;
  GetClientRect(&rc);
  PaintBackground(&dc, rc);
  GXDrawDIB(&dc, m_hDib, m_rcBitmap, 0, 0, NULL);
  ::FrameRect(dc.GetSafeHdc(), &rc, (HBRUSH)::GetStockObject(BLACK_BRUSH));
}

CGXCellTipWnd* CGXCellTipWndFactory::CreateTipWnd(int nKind) {
  if (m_pGrid == NULL) return NULL;
  CGXCellTipWnd* pWnd = NULL;
  if (nKind == GX_CELLTIP_TEXT) pWnd = new CGXTextCellTipWnd(m_pGrid);
  else if (nKind == GX_CELLTIP_BITMAP) pWnd = new CGXStaticBitmapCellTipWnd(m_pGrid);
  if (pWnd != NULL) pWnd->CreateTipWindow();
  return pWnd;
}

// Nothing is created yet; the factory and the windows are made at the first request for them. NULL
// as the class means the standard factory.
CGXCellTipWndManager::CGXCellTipWndManager(CGXGridCore* pGrid, CRuntimeClass* pFactoryClass)
    : m_pGrid(pGrid), m_pFactoryClass(pFactoryClass != NULL ? pFactoryClass : RUNTIME_CLASS(CGXCellTipWndFactory)) {}

CGXCellTipWndManager::~CGXCellTipWndManager() {
  delete m_pFactory;
  for (auto& kv : m_map) delete kv.second;
}

CGXCellTipWnd* CGXCellTipWndManager::GetTipWnd(int nKind) {
  auto it = m_map.find(nKind);
  // An entry may be NULL: a kind the factory could not supply is remembered and not asked for
  // again.
  if (it != m_map.end()) return it->second;
  if (m_pFactory == NULL) {
    CObject* p = m_pFactoryClass->CreateObject();
    // The class comes from the caller, so the object may turn out not to be a tip factory; it is
    // then deleted and the request fails.
    m_pFactory = dynamic_cast<CGXCellTipWndFactory*>(p);
    if (m_pFactory == NULL) {
      delete p;
      return NULL;
    }
    // CreateObject passes no arguments, so the grid is set here, before CreateTipWnd, which
    // returns NULL without one.
    m_pFactory->m_pGrid = m_pGrid;
  }
  CGXCellTipWnd* pWnd = m_pFactory->CreateTipWnd(nKind);
  m_map[nKind] = pWnd;
  return pWnd;
}

// ---------------------------------------------------------------------------------------
// The plug-in

BEGIN_MESSAGE_MAP(CGXCellTipPlugin, CGXPluginComponent)
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_MESSAGE(WM_LBUTTONDOWN, OnCancelTip)
  ON_MESSAGE(WM_MBUTTONDOWN, OnCancelTip)
  ON_MESSAGE(WM_RBUTTONDOWN, OnCancelTip)
  ON_MESSAGE(WM_CHAR, OnCancelTip)
END_MESSAGE_MAP()

CGXCellTipPlugin::CGXCellTipPlugin(CGXGridCore* pGrid, CRuntimeClass* pFactoryClass, BOOL bHeaderTips,
                                   BOOL bTipsWhileEditing, UINT nDelay)
    : m_pGrid(pGrid), m_pManager(new CGXCellTipWndManager(pGrid, pFactoryClass)), m_bHeaderTips(bHeaderTips),
      m_bTipsWhileEditing(bTipsWhileEditing), m_nDelay(nDelay) {}

CGXCellTipPlugin::~CGXCellTipPlugin() {
  // The window may be gone before the plug-in, and its timer with it, so the handle is tested
  // first.
  if (m_hWnd != NULL && ::IsWindow(m_hWnd)) StopTimer();
  delete m_pManager;
}

void CGXCellTipPlugin::OnMouseMove(UINT nFlags, CPoint point) {
  // The cell stays remembered here, unlike when the pointer leaves the cells: after a press or
  // drag no tip returns until another cell is entered.
  if (point.x < 0 || point.y < 0 || (nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0) {
    HideTip();
    return;
  }
  CRect rc;
  ::GetClientRect(m_hWnd, &rc);
  const DWORD i = m_pGrid->CalcClientRowFromPt(point), j = m_pGrid->CalcClientColFromPt(point);
  if (point.x >= rc.right || point.y >= rc.bottom || i == (DWORD)-1 || j == (DWORD)-1) {
    HideTip();
    ForgetCell();
    return;
  }
  DWORD nRow = m_pGrid->GetRow(i), nCol = m_pGrid->GetCol(j);
  CGXRange range;
  // Cells joined into one range count as its top left cell, so moving about inside the range does
  // not start a new tip.
  if (m_pGrid->GetCellRangeRowCol(nRow, nCol, range) != NULL) {
    nRow = range.top;
    nCol = range.left;
  }
  // Moves within a cell do not restart the delay; it runs from entering the cell.
  if (nRow == m_nRow && nCol == m_nCol) return;
  m_nRow = nRow;
  m_nCol = nCol;
  if (IsTipSuppressed()) {
    HideTip();
  } else if (m_nShownKind == GX_CELLTIP_NONE) {
    StartTimer();
  } else {
    // With a tip already up, the next cell's tip follows without the delay. The old one is hidden
    // first because ShowTip overwrites the kind, which is what tells HideTip which window to hide.
    HideTip();
    ShowTip();
  }
}

void CGXCellTipPlugin::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != GXCellTip_TimerId) return;
  POINT pt;
  ::GetCursorPos(&pt);
  // The two conversions treat left and top as one point and right and bottom as another, which
  // turns the client rectangle into a screen one to match the cursor position.
  CRect rc;
  ::GetClientRect(m_hWnd, &rc);
  ::ClientToScreen(m_hWnd, (POINT*)&rc.left);
  ::ClientToScreen(m_hWnd, (POINT*)&rc.right);
  // Once the pointer has left the window no mouse move reports it, so the repeating timer checks.
  // Forgetting the cell lets a return to it start a new tip.
  if (!rc.PtInRect(pt)) {
    if (m_nShownKind != GX_CELLTIP_NONE) {
      HideTip();
      ForgetCell();
    }
    return;
  }
  if (m_nShownKind == GX_CELLTIP_NONE) ShowTip();
}

LRESULT CGXCellTipPlugin::OnCancelTip(WPARAM, LPARAM) {
  // The remembered cell is kept, so the tip does not reappear under a resting pointer after the
  // press or character.
  StopTimer();
  HideTip();
  return 0;  // the grid handles the press or the character too
}

// Reads the remembered row and column, so OnMouseMove sets them before it asks.
BOOL CGXCellTipPlugin::IsTipSuppressed() {
  if (!m_bTipsWhileEditing && m_pGrid->IsActiveCurrentCell()) return TRUE;
  if (!m_bHeaderTips && (m_nRow == 0 || m_nCol == 0)) return TRUE;
  if (m_pGrid->IsRowHidden(m_nRow) || m_pGrid->IsColHidden(m_nCol)) return TRUE;
  return m_pGrid->GetRowHeight(m_nRow) == 0 || m_pGrid->GetColWidth(m_nCol) == 0;
}

// The caller owns the style for the moment and must give it back with RecycleStyle. NeedsTip,
// GetTipKind and InitTipWindow compose their own, so what a control does to one does not carry
// over to the next call.
CGXStyle* CGXCellTipPlugin::ComposeCellStyle() {
  CGXStyle* pStyle = m_pGrid->CreateStyle();
  m_pGrid->ComposeStyleRowCol(m_nRow, m_nCol, pStyle, TRUE);
  return pStyle;
}

BOOL CGXCellTipPlugin::NeedsTip(CGXControl* pControl) {
  CGXStyle* pStyle = ComposeCellStyle();
  const BOOL b = pControl->NeedsCellTip(m_nRow, m_nCol, *pStyle);
  m_pGrid->RecycleStyle(pStyle);
  return b;
}

int CGXCellTipPlugin::GetTipKind(CGXControl* pControl) {
  CGXStyle* pStyle = ComposeCellStyle();
  const int n = pControl->GetCellTipKind(m_nRow, m_nCol, *pStyle);
  m_pGrid->RecycleStyle(pStyle);
  return n;
}

void CGXCellTipPlugin::InitTipWindow(CGXControl* pControl, CGXCellTipWnd* pTipWnd) {
  CGXStyle* pStyle = ComposeCellStyle();
  pControl->InitCellTipWindow(m_nRow, m_nCol, *pStyle, pTipWnd);
  m_pGrid->RecycleStyle(pStyle);
}

void CGXCellTipPlugin::ShowTip() {
  // The grid may have lost rows or columns during the delay, so the remembered cell is checked
  // against the present counts; -1 marks that there is none.
  if (m_nRow == (DWORD)-1 || m_nCol == (DWORD)-1 || m_nRow > m_pGrid->GetRowCount() ||
      m_nCol > m_pGrid->GetColCount())
    return;
  CGXStyle* pStyle = ComposeCellStyle();
  CGXControl* pControl = m_pGrid->GetRegisteredControl(pStyle->GetControl());
  // The style was needed just for its control id, so it goes back before the control is asked
  // anything.
  m_pGrid->RecycleStyle(pStyle);
  if (pControl != NULL && NeedsTip(pControl)) {
    m_nShownKind = GetTipKind(pControl);
    if (m_nShownKind != GX_CELLTIP_NONE) {
      if (CGXCellTipWnd* pWnd = m_pManager->GetTipWnd(m_nShownKind)) {
        // The control fills and places the window before Show, which leaves size and position
        // alone.
        InitTipWindow(pControl, pWnd);
        pWnd->Show();
      } else {
        // Without a window the kind goes back to none; otherwise OnMouseMove would take a tip to
        // be up and skip the delay at the next cell.
        m_nShownKind = GX_CELLTIP_NONE;
      }
    }
  }
  // The timer runs on whether or not a tip came up: with one it watches for the pointer leaving,
  // without one it looks at the cell again after the next delay.
  StartTimer();
}

void CGXCellTipPlugin::HideTip() {
  if (m_nShownKind != GX_CELLTIP_NONE) {
    if (CGXCellTipWnd* pWnd = m_pManager->GetTipWnd(m_nShownKind)) pWnd->Hide();
    m_nShownKind = GX_CELLTIP_NONE;
  }
  // This stands outside the condition so that a tip still waiting for its delay is cancelled too.
  StopTimer();
}

void CGXCellTipPlugin::StartTimer() {
  // The old timer goes first, so the full delay counts from now.
  StopTimer();
  m_nTimer = ::SetTimer(m_hWnd, GXCellTip_TimerId, m_nDelay, NULL);
}

void CGXCellTipPlugin::StopTimer() {
  if (m_nTimer != 0) ::KillTimer(m_hWnd, GXCellTip_TimerId);
  m_nTimer = 0;
}

void CGXGridCore::EnableCellTips(CRuntimeClass* pFactoryClass, BOOL bHeaderTips, BOOL bTipsWhileEditing, UINT nDelay) {
  // Once tips are enabled a further call changes nothing, even with other arguments.
  if (m_pCellTipPlugin != NULL) return;
  m_pCellTipPlugin = new CGXCellTipPlugin(this, pFactoryClass, bHeaderTips, bTipsWhileEditing, nDelay);
  AddPlugin(m_pCellTipPlugin);
}

void CGXControl::AttachStaticCellTip() {
  // A cell-tip object the control already has is kept, so a special one attached earlier is not
  // replaced.
  if (m_pCellTip == NULL) AttachCellTip(new CGXCellTipStatic(this));
}

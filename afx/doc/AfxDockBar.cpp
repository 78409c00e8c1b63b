// AfxDockBar.cpp - CDockBar (rows of bars along a frame edge or in a floating frame)
// and CMiniDockFrameWnd (the floating frame).
#include "afxext.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
  ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating), m_bLayoutQuery(FALSE), m_rectLayout(0, 0, 0, 0) {
  m_arrBars.Add(NULL);  // the array starts with a row end (design note)
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CDockBar::~CDockBar() {
  // Bars still listed outlive this dock bar (members of their frame): they forget it.
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
    CControlBar* pBar = GetDockedControlBar((int)i);
    if (pBar != NULL && pBar->m_pDockBar == this) pBar->m_pDockBar = NULL;
  }
  m_arrBars.RemoveAll();
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_dwStyle = dwStyle & CBRS_ALL;
  AfxRegisterControlBarClasses();
  CRect rect(0, 0, 0, 0);
  return CWnd::Create(AFX_WNDCONTROLBAR, NULL, (dwStyle & ~(DWORD)CBRS_ALL) | WS_CHILD, rect, pParentWnd, nID);
}

void CDockBar::OnWindowPosChanging(WINDOWPOS* lpWndPos) { Default(); }

CControlBar* CDockBar::GetDockedControlBar(int nPos) const {
  void* p = m_arrBars[nPos];
  return IsPlaceHolder(p) ? NULL : static_cast<CControlBar*>(p);
}

int CDockBar::GetDockedCount() const {
  int nCount = 0;
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    if (GetDockedControlBar((int)i) != NULL) nCount++;
  return nCount;
}

int CDockBar::GetDockedVisibleCount() const {
  int nCount = 0;
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
    CControlBar* pBar = GetDockedControlBar((int)i);
    if (pBar != NULL && pBar->IsVisible()) nCount++;
  }
  return nCount;
}

int CDockBar::GetRowCount() const {
  int nRows = 0;
  for (INT_PTR i = 1; i < m_arrBars.GetSize(); i++)
    if (m_arrBars[i] == NULL) nRows++;
  return nRows;
}

int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const {
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    if (i != nPosExclude && m_arrBars[i] == pBar) return (int)i;
  return -1;
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar) {
  if (pBar == NULL || pBar->m_hWnd == NULL) return;
  UINT_PTR nID = (UINT_PTR)pBar->GetDlgCtrlID();
  if (nID == 0 || nID >= 0x10000) return;
  int nPos = FindBar(reinterpret_cast<CControlBar*>(nID));
  if (nPos <= 0) return;
  m_arrBars.RemoveAt(nPos);
  // No empty row is left behind (invariant 2).
  if (nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == NULL && m_arrBars[nPos] == NULL) m_arrBars.RemoveAt(nPos);
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder) {
  int nPos = FindBar(pBar, nPosExclude);
  if (nPos <= 0) return FALSE;
  UINT_PTR nID = pBar->m_hWnd != NULL ? (UINT_PTR)pBar->GetDlgCtrlID() : 0;
  if (nAddPlaceHolder == 1 && nID != 0 && nID < 0x10000) {
    m_arrBars[nPos] = reinterpret_cast<void*>(nID);
    // Only one placeholder per bar.
    int nPosOld = FindBar(reinterpret_cast<CControlBar*>(nID), nPos);
    if (nPosOld > 0) {
      m_arrBars.RemoveAt(nPos);
      if (nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == NULL && m_arrBars[nPos] == NULL)
        m_arrBars.RemoveAt(nPos);
    }
  } else {
    m_arrBars.RemoveAt(nPos);
    if (nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == NULL && m_arrBars[nPos] == NULL) m_arrBars.RemoveAt(nPos);
    if (nAddPlaceHolder == -1) RemovePlaceHolder(pBar);
  }
  if (pBar->m_pDockBar == this) pBar->m_pDockBar = NULL;
  // While a bar is being destroyed (no dock context) nothing more happens.
  if (pBar->m_pDockContext == NULL || m_hWnd == NULL) return TRUE;
  CFrameWnd* pFrame = GetDockingFrame();
  if (m_bFloating && GetDockedVisibleCount() == 0) {
    // Invariant 4: the floating frame follows its bars.
    if (GetDockedCount() == 0) pFrame->DestroyWindow();  // this dock bar goes with it
    else pFrame->ShowWindow(SW_HIDE);
    return TRUE;
  }
  if (pFrame != NULL) pFrame->DelayRecalcLayout();
  return TRUE;
}

namespace {
// Turns a bar's style to the alignment and floating state of the dock bar it joins.
void AdoptDockStyle(CDockBar* pDockBar, CControlBar* pBar) {
  if (pDockBar->m_bFloating && (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI)) pDockBar->m_dwStyle |= CBRS_FLOAT_MULTI;
  pDockBar->m_dwStyle &= ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
  pDockBar->m_dwStyle |= pBar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
  if (!(pDockBar->m_dwStyle & CBRS_FLOAT_MULTI)) {
    CString strTitle;
    pBar->GetWindowText(strTitle);
    pDockBar->SetWindowText(strTitle);
  }
  DWORD dwStyle = pBar->GetBarStyle();
  dwStyle &= ~CBRS_ALIGN_ANY;
  dwStyle |= (pDockBar->m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
  if (pDockBar->m_bFloating) dwStyle |= CBRS_FLOATING;
  else dwStyle &= ~CBRS_FLOATING;
  pBar->SetBarStyle(dwStyle);
}
}  // namespace

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  CRect rectBar;
  pBar->GetWindowRect(&rectBar);
  if (pBar->m_pDockBar == this && (lpRect == NULL || rectBar == *lpRect)) return;
  AdoptDockStyle(this, pBar);
  // Hidden while it moves between dock bars (no flash at the old place).
  BOOL bShow = FALSE;
  if (pBar->m_pDockBar != this && (pBar->GetStyle() & WS_VISIBLE)) {
    pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    bShow = TRUE;
  }
  int nPos = -1;
  if (lpRect != NULL) {
    CRect rect(lpRect);
    ScreenToClient(&rect);
    CPoint ptMid(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
    nPos = Insert(pBar, rect, ptMid);
    pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  } else {
    // A new last row.
    m_arrBars.Add(pBar);
    m_arrBars.Add(NULL);
    nPos = (int)m_arrBars.GetSize() - 2;
    pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  }
  // The bar is moved to its new parent before the old dock bar lets it go: a floating
  // frame that empties destroys its children.
  if (pBar->GetParent() != this) pBar->SetParent(this);
  CDockBar* pOld = pBar->m_pDockBar;
  if (pOld == this) RemoveControlBar(pBar, nPos);
  else if (pOld != NULL) pOld->RemoveControlBar(pBar, -1, m_bFloating && !pOld->m_bFloating);
  pBar->m_pDockBar = this;
  if (bShow)
    pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RemovePlaceHolder(pBar);
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->DelayRecalcLayout();
}

void CDockBar::ReDockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  CRect rectBar;
  pBar->GetWindowRect(&rectBar);
  if (pBar->m_pDockBar == this && (lpRect == NULL || rectBar == *lpRect)) return;
  AdoptDockStyle(this, pBar);
  BOOL bShow = FALSE;
  if (pBar->m_pDockBar != this && (pBar->GetStyle() & WS_VISIBLE)) {
    pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    bShow = TRUE;
  }
  // The bar comes back to its placeholder when it has one.
  UINT_PTR nID = (UINT_PTR)pBar->GetDlgCtrlID();
  int nPos = nID != 0 && nID < 0x10000 ? FindBar(reinterpret_cast<CControlBar*>(nID)) : -1;
  if (nPos > 0) m_arrBars[nPos] = pBar;
  if (lpRect != NULL && !CRect(lpRect).IsRectEmpty()) {
    CRect rect(lpRect);
    ScreenToClient(&rect);
    if (nPos < 1) {
      CPoint ptMid(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
      nPos = Insert(pBar, rect, ptMid);
    }
    pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  } else {
    if (nPos < 1) {
      m_arrBars.Add(pBar);
      m_arrBars.Add(NULL);
      nPos = (int)m_arrBars.GetSize() - 2;
    }
    pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  }
  if (pBar->GetParent() != this) pBar->SetParent(this);
  CDockBar* pOld = pBar->m_pDockBar;
  if (pOld == this) RemoveControlBar(pBar, nPos);
  else if (pOld != NULL) pOld->RemoveControlBar(pBar);
  pBar->m_pDockBar = this;
  if (bShow)
    pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RemovePlaceHolder(pBar);
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->DelayRecalcLayout();
}

int CDockBar::Insert(CControlBar* pBar, CRect rect, CPoint ptMid) {
  // Rows are bands across the dock bar; the one holding the middle of rect takes the bar,
  // after the last bar that starts before rect. Outside every row: a new row there.
  BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  int nRowStart = 0;  // thickness offset of the current row
  int nThick = 0;
  int nPosInsAfter = 0;
  int nRowFirst = 0;  // index of the NULL that opens the current row
  for (int nPos = 1; nPos < (int)m_arrBars.GetSize(); nPos++) {
    void* p = m_arrBars[nPos];
    CControlBar* pDocked = GetDockedControlBar(nPos);
    if (pDocked != NULL && pDocked != pBar) {
      if (pDocked->IsVisible()) {
        CRect rectBar;
        pDocked->GetWindowRect(&rectBar);
        ScreenToClient(&rectBar);
        nThick = std::max(nThick, bHorz ? (int)rectBar.Height() : (int)rectBar.Width());
        if (bHorz ? rect.left > rectBar.left : rect.top > rectBar.top) nPosInsAfter = nPos;
      }
    } else if (p == NULL) {
      int nRowEnd = nRowStart + nThick;
      int nMid = bHorz ? ptMid.y : ptMid.x;
      if (nThick > 0 && nMid < nRowEnd) {
        if (nMid < nRowStart) {
          // Before this row: a row of its own in front of it.
          m_arrBars.InsertAt(nRowFirst + 1, (void*)NULL);
          m_arrBars.InsertAt(nRowFirst + 1, pBar);
          return nRowFirst + 1;
        }
        if (nPosInsAfter <= nRowFirst) nPosInsAfter = nRowFirst;
        m_arrBars.InsertAt(nPosInsAfter + 1, pBar);
        return nPosInsAfter + 1;
      }
      nRowStart = nRowEnd;
      nThick = 0;
      nRowFirst = nPos;
      nPosInsAfter = nPos;
    }
  }
  // Beyond the last row: a new last row.
  m_arrBars.Add(pBar);
  m_arrBars.Add(NULL);
  return (int)m_arrBars.GetSize() - 2;
}

// ---- layout ------------------------------------------------------------------------------------------
LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
  AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
  // The bars are moved only by a real layout; the free rectangle bounds the rows.
  m_bLayoutQuery = lpLayout->hDWP == NULL;
  m_rectLayout = lpLayout->rect;
  LRESULT lResult = CControlBar::OnSizeParent(wParam, lParam);
  m_rectLayout.SetRectEmpty();
  m_bLayoutQuery = FALSE;
  return lResult;
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize sizeFixed = CControlBar::CalcFixedLayout(bStretch, bHorz);
  CSize sizeMax;
  if (!m_rectLayout.IsRectEmpty()) {
    sizeMax = m_rectLayout.Size();
  } else {
    CRect rectFrame;
    GetParent()->GetClientRect(&rectFrame);
    sizeMax = rectFrame.Size();
  }
  if (m_bFloating) sizeMax = CSize(32767, 32767);
  HDWP hDWP = m_bLayoutQuery ? NULL : ::BeginDeferWindowPos((int)m_arrBars.GetSize());
  AFX_SIZEPARENTPARAMS layout;
  layout.hDWP = hDWP;
  CRect rectInside(0, 0, 0, 0);
  CalcInsideRect(rectInside, bHorz);
  CPoint pt(rectInside.left, rectInside.top);  // where the next bar goes
  int nThick = 0;                              // thickness of the current row
  CSize sizeUsed(0, 0);
  UINT uDockID = (UINT)GetDlgCtrlID();
  for (int nPos = 0; nPos < (int)m_arrBars.GetSize(); nPos++) {
    CControlBar* pBar = GetDockedControlBar(nPos);
    void* p = m_arrBars[nPos];
    // A delayed show or hide of the bar takes effect with this layout.
    BOOL bVisible = pBar != NULL && pBar->m_hWnd != NULL && (pBar->RecalcDelayShow(&layout) & WS_VISIBLE) != 0;
    if (bVisible) {
      DWORD dwMode = (pBar->m_dwStyle & CBRS_FLOATING) ? (LM_HORZ | LM_MRUWIDTH)
                                                       : (bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
      CSize sizeBar = pBar->CalcDynamicLayout(-1, dwMode);
      CRect rect(pt, sizeBar);
      CRect rectBar;
      pBar->GetWindowRect(&rectBar);
      ScreenToClient(&rectBar);
      int nMax = bHorz ? sizeMax.cx : sizeMax.cy;
      if (bHorz) {
        // A bar keeps the place it was put at along the row, unless that runs off the end.
        if (!m_bFloating && rectBar.left > rect.left) rect.OffsetRect(rectBar.left - rect.left, 0);
        if (!m_bFloating && rect.right > nMax) rect.OffsetRect(std::max(nMax - rect.Width(), (int)pt.x) - rect.left, 0);
      } else {
        if (!m_bFloating && rectBar.top > rect.top) rect.OffsetRect(0, rectBar.top - rect.top);
        if (!m_bFloating && rect.bottom > nMax) rect.OffsetRect(0, std::max(nMax - rect.Height(), (int)pt.y) - rect.top);
      }
      // A bar starting beyond the end wraps to a row of its own.
      int nStart = bHorz ? rect.left : rect.top;
      if (!m_bFloating && nStart >= nMax && nPos > 0 && m_arrBars[nPos - 1] != NULL) {
        m_arrBars.InsertAt(nPos, (void*)NULL);
        pBar = NULL;
        p = NULL;
      } else {
        if (rect != rectBar) AfxRepositionWindow(&layout, pBar->m_hWnd, &rect);
        if (!m_bLayoutQuery && !m_bFloating && pBar->m_pDockContext != NULL) {
          pBar->m_pDockContext->m_rectMRUDockPos = rect;
          pBar->m_pDockContext->m_uMRUDockID = uDockID;
        }
        if (bHorz) {
          pt.x = rect.right;
          nThick = std::max(nThick, (int)sizeBar.cy);
        } else {
          pt.y = rect.bottom;
          nThick = std::max(nThick, (int)sizeBar.cx);
        }
        sizeUsed.cx = std::max(sizeUsed.cx, bHorz ? pt.x : pt.x + nThick);
        sizeUsed.cy = std::max(sizeUsed.cy, bHorz ? pt.y + nThick : pt.y);
      }
    }
    if (pBar == NULL && p == NULL && nThick != 0) {
      // End of a row: the next one starts below (beside) it.
      if (bHorz) {
        pt.y += nThick;
        pt.x = rectInside.left;
      } else {
        pt.x += nThick;
        pt.y = rectInside.top;
      }
      nThick = 0;
    }
  }
  if (hDWP != NULL) ::EndDeferWindowPos(layout.hDWP);
  // The dock bar's own size: its rows plus its borders; nothing when it holds nothing.
  CSize sizeBorder = CControlBar::CalcFixedLayout(FALSE, bHorz);
  if (!(bStretch && bHorz)) sizeFixed.cx = sizeUsed.cx != 0 ? sizeUsed.cx + sizeBorder.cx - rectInside.left : 0;
  if (!(bStretch && !bHorz)) sizeFixed.cy = sizeUsed.cy != 0 ? sizeUsed.cy + sizeBorder.cy - rectInside.top : 0;
  if (bStretch && bHorz && sizeUsed.cy == 0) sizeFixed.cy = 0;
  if (bStretch && !bHorz && sizeUsed.cx == 0) sizeFixed.cx = 0;
  return sizeFixed;
}

void CDockBar::DoPaint(CDC* pDC) { CControlBar::DoPaint(pDC); }


// ---- CMiniDockFrameWnd ---------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
  ON_WM_CLOSE()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCLBUTTONDBLCLK()
  ON_WM_MOUSEACTIVATE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(m_wndOwnDockBar), m_wndOwnDockBar(TRUE) {}

CMiniDockFrameWnd::CMiniDockFrameWnd(CDockBar& dockBar) : m_wndDockBar(dockBar), m_wndOwnDockBar(TRUE) {}

void CMiniDockFrameWnd::TrimFloatingSystemMenu() {
  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (pSysMenu == NULL) return;
  for (UINT nCmd : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) pSysMenu->DeleteMenu(nCmd, MF_BYCOMMAND);
  CString strHide = AfxLoadFrameworkString(AFX_IDS_HIDE);
  if (!strHide.IsEmpty()) {
    pSysMenu->DeleteMenu(SC_CLOSE, MF_BYCOMMAND);
    pSysMenu->AppendMenu(MF_STRING | MF_ENABLED, SC_CLOSE, strHide);
  }
}

DWORD CMiniDockFrameWnd::FloatingDockStyle(DWORD dwBarStyle) {
  const DWORD dwAlign = (dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
  return dwAlign | (dwBarStyle & CBRS_FLOAT_MULTI);
}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
  // No layout until something is docked.
  m_bInRecalcLayout = TRUE;
  DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME | MFS_4THICKFRAME | MFS_SYNCACTIVE |
                  MFS_BLOCKSYSMENU | FWS_SNAPTOBARS;
  if (dwBarStyle & CBRS_SIZE_DYNAMIC) dwStyle &= ~MFS_MOVEFRAME;
  if (!CMiniFrameWnd::CreateEx(0, NULL, "", dwStyle, rectDefault, pParent)) {
    m_bInRecalcLayout = FALSE;
    return FALSE;
  }
  TrimFloatingSystemMenu();
  const DWORD dwDockStyle = FloatingDockStyle(dwBarStyle);
  // Created in the main frame (its dock site), then moved into this frame.
  if (!m_wndDockBar.Create(pParent, WS_CHILD | WS_VISIBLE | dwDockStyle, AFX_IDW_DOCKBAR_FLOAT)) {
    m_bInRecalcLayout = FALSE;
    return FALSE;
  }
  m_wndDockBar.SetParent(this);
  m_bInRecalcLayout = FALSE;
  return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL bNotify) {
  if (m_bInRecalcLayout) return;
  CMiniFrameWnd::RecalcLayout(bNotify);
  // The caption is the floating bar's title.
  CString strTitle;
  m_wndDockBar.GetWindowText(strTitle);
  CString strOld;
  GetWindowText(strOld);
  if (strOld != strTitle) SetWindowText(strTitle);
}

CControlBar* CMiniDockFrameWnd::GetFirstBar() const {
  for (int nPos = 1; nPos < (int)m_wndDockBar.m_arrBars.GetSize(); nPos++)
    if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar(nPos)) return pBar;
  return NULL;
}

void CMiniDockFrameWnd::OnClose() {
  // Closing a floating frame hides its bars; they stay where they are.
  CFrameWnd* pSite = m_wndDockBar.m_pDockSite;
  CPtrArray bars;
  for (int nPos = 1; nPos < (int)m_wndDockBar.m_arrBars.GetSize(); nPos++)
    if (CControlBar* pBar = m_wndDockBar.GetDockedControlBar(nPos)) bars.Add(pBar);
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    CControlBar* pBar = static_cast<CControlBar*>(bars[i]);
    if (pSite != NULL) pSite->ShowControlBar(pBar, FALSE, FALSE);
    else pBar->ShowWindow(SW_HIDE);
  }
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  CControlBar* pBar = GetFirstBar();
  if (nHitTest == HTCAPTION && pBar != NULL && pBar->m_pDockContext != NULL &&
      !(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) {
    if (CFrameWnd* pTop = GetTopLevelFrame()) pTop->SetActiveWindow();
    pBar->m_pDockContext->StartDrag(point);
    return;
  }
  if (nHitTest >= HTSIZEFIRST && nHitTest <= HTSIZELAST && pBar != NULL && pBar->m_pDockContext != NULL &&
      (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)) {
    pBar->m_pDockContext->StartResize((int)nHitTest, point);
    return;
  }
  Default();
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  CControlBar* pBar = GetFirstBar();
  if (nHitTest == HTCAPTION && pBar != NULL && pBar->m_pDockContext != NULL &&
      !(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) {
    pBar->m_pDockContext->ToggleDocking();
    return;
  }
  Default();
}

int CMiniDockFrameWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  // The main frame stays the active window.
  if (CFrameWnd* pTop = GetTopLevelFrame()) {
    if (pTop != this && pTop->m_hWnd != NULL) pTop->SetActiveWindow();
  }
  return MA_NOACTIVATE;
}

void CMiniDockFrameWnd::OnGetMinMaxInfo(MINMAXINFO* pMMI) {
  Default();
  // A floating frame may be as small as its bars make it.
  pMMI->ptMinTrackSize.x = 0;
  pMMI->ptMinTrackSize.y = 0;
}

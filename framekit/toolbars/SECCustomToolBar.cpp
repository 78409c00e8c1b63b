// SECCustomToolBar.cpp - the toolbar's buttons, mouse handling, hot tracking, command
// updates and painting. Layout: SECToolBarLayout.cpp; saved state: SECToolBarState.cpp.
#include "SECCustomToolBar.h"

#include "SECBitmapDraw.h"
#include "SECDrawStyle.h"
#include "SECToolBarManager.h"
#include "SECToolBarsRes.h"
#include "SECStartup.h"

// Runs a dockable toolbar whose buttons are heap objects owned by the bar in m_btns. Mouse
// messages are hit-tested to a button index, the button decides what a press means, and the
// command it returns goes to the owner through SendCommand. m_nSelected, m_nHot and m_nMenu are
// indexes into m_btns, with -1 for none, so they depend on the order of the buttons. Inserting,
// removing or resizing buttons marks the floating, horizontal and vertical layouts stale. Enabled
// and checked states come from the frame's command handlers by way of SECCustomToolCmdUI.
IMPLEMENT_DYNCREATE(SECCustomToolBar, SECControlBar)
IMPLEMENT_DYNCREATE(SECCustomizeToolBar, SECCustomToolBar)

BOOL g_bSECToolBarDragInProgress = FALSE;

BEGIN_MESSAGE_MAP(SECCustomToolBar, SECControlBar)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_CANCELMODE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_ERASEBKGND()
  ON_WM_NCPAINT()
  ON_WM_MOUSEACTIVATE()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
  ON_MESSAGE(TB_ADDBUTTONSA, OnAddButtons)
  ON_MESSAGE(TB_DELETEBUTTON, OnDeleteButton)
  ON_REGISTERED_MESSAGE(WM_NODELAYHIDE, OnNoDelayHide)
END_MESSAGE_MAP()

SECCustomToolBar::SECCustomToolBar()
    : m_cxMaxBtn(0),
      m_cyMaxBtn(0),
      m_pBmpMgr(new SECBmpMgr),
      m_nSepWidth(8),
      m_nSelected(-1),
      m_nHot(-1),
      m_nMenu(-1),
      m_bConfig(FALSE),
      m_pOwnDrawData(NULL),
      m_bVertical(FALSE),
      m_bStaleFloat(FALSE),
      m_bStaleHorz(FALSE),
      m_bStaleVert(FALSE),
      m_dwFlags(0),
      m_hFont((HFONT)::GetStockObject(DEFAULT_GUI_FONT)),
      m_crTransparent(RGB(192, 192, 192)),
      m_bUseTransparent(FALSE),
      m_bHotTimer(FALSE),
      m_pBtnMap1(NULL),
      m_pBtnMap2(NULL),
      m_bMenuMode(FALSE) {
  // Gaps and grips add up to 0 + 3 + 1 + 3 + 2 = 9. Under CBRS_EX_NARROW_BORDERS, CreateEx
  // replaces them with 1 + 3 + 2 + 0 + 0 = 6.
  m_gripper.m_cxGap1 = m_gripper.m_cyGap1 = 0;
  m_gripper.m_cxGrip1 = m_gripper.m_cyGrip1 = 3;
  m_gripper.m_cxGap2 = m_gripper.m_cyGap2 = 1;
  m_gripper.m_cxGrip2 = m_gripper.m_cyGrip2 = 3;
  m_gripper.m_cxGap3 = m_gripper.m_cyGap3 = 2;
  m_gripper.m_nEndMargin = 0;
  m_cyTopBorder = m_cyBottomBorder = 3;
}

SECCustomToolBar::~SECCustomToolBar() {
  // Destroying the window here, and not in a base destructor, lets its messages still reach this
  // class: OnDestroy reads m_btns and the managers, so they must outlive the window.
  if (m_hWnd != NULL && ::IsWindow(m_hWnd)) DestroyWindow();
  RemoveAllButtons();
  // Gives up this bar's reference only; an image manager shared with other bars lives on.
  if (m_pBmpMgr != NULL) m_pBmpMgr->Release();
  delete m_pOwnDrawData;
}

BOOL SECCustomToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCSTR lpszTitle) {
  return CreateEx(0, pParentWnd, dwStyle, nID, lpszTitle);
}

BOOL SECCustomToolBar::CreateEx(DWORD dwExStyle, CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCSTR lpszTitle) {
  if (dwExStyle & CBRS_EX_NARROW_BORDERS) {
    m_gripper.m_cxGap1 = m_gripper.m_cyGap1 = 1;
    m_gripper.m_cxGrip1 = m_gripper.m_cyGrip1 = 3;
    m_gripper.m_cxGap2 = m_gripper.m_cyGap2 = 2;
    m_gripper.m_cxGrip2 = m_gripper.m_cyGrip2 = 0;
    m_gripper.m_cxGap3 = m_gripper.m_cyGap3 = 0;
    m_cyTopBorder = m_cyBottomBorder = 1;
  }
  // Windows sends double-click messages only to classes with CS_DBLCLKS, and OnLButtonDblClk turns
  // them into a second press.
  CString strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
  if (!SECControlBar::CreateEx(strClass, lpszTitle, nID,
                               (dwStyle & CBRS_ALL) | CBRS_HIDE_INPLACE | (dwStyle & ~(DWORD)CBRS_ALL),
                               dwExStyle | SEC_TOOLBAR_EX_ALWAYS, CRect(0, 0, 0, 0), pParentWnd))
    return FALSE;
  // Has to follow the creation, because NotifyPages stays silent without a window.
  NotifyPages(2);
  m_bStaleFloat = m_bStaleHorz = m_bStaleVert = TRUE;
  return TRUE;
}

void SECCustomizeToolBar::SizeToRect(const CRect& rect) {
  m_nMRUWidth = (UINT)rect.Width();
  CalcLayout(rect.Width(), LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
}

// Codes sent from this class: 0 shown, 1 hidden, 2 created, 3 about to be destroyed, 4 selection
// changed. Nothing is sent without a manager or a window.
void SECCustomToolBar::NotifyPages(int nCode) {
  if (m_pManager != NULL && m_hWnd != NULL) GetManager()->NotifyPages((WPARAM)GetDlgCtrlID(), (LPARAM)nCode);
}

// Stretches a bar that has no docking context along its parent. In an 800 x 600 client area a bar
// 30 high becomes 800 x 30, and with bSide a bar 30 wide becomes 30 x 600; the other dimension is
// kept.
void SECCustomToolBar::FitToParent() {
  if (m_pDockContext != NULL || m_hWnd == NULL) return;
  CWnd* pParent = GetParent();
  if (pParent == NULL) return;
  CRect rcParent, rcBar;
  pParent->GetClientRect(rcParent);
  GetWindowRect(rcBar);
  BOOL bSide = (m_dwStyle & 0x5500) != 0;
  SetWindowPos(NULL, 0, 0, bSide ? rcBar.Width() : rcParent.Width(), bSide ? rcParent.Height() : rcBar.Height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT SECCustomToolBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
  FitToParent();
  return CControlBar::OnSizeParent(wParam, lParam);
}

void SECCustomToolBar::OnWindowPosChanging(WINDOWPOS* lpWndPos) {
  if (lpWndPos->flags & SWP_HIDEWINDOW) NotifyPages(1);
  if (lpWndPos->flags & SWP_SHOWWINDOW) NotifyPages(0);
  // The border bits stay out of the default handling.
  DWORD dwSaved = m_dwStyle & CBRS_BORDER_ANY;
  m_dwStyle &= ~(DWORD)CBRS_BORDER_ANY;
  SECControlBar::OnWindowPosChanging(lpWndPos);
  // Put back only after the base call has returned, so the window's own style value is the same
  // before and after the message.
  m_dwStyle |= dwSaved;
  // A new size can move the buttons of a dynamically sized bar between rows, so the whole bar is
  // repainted and not just the uncovered part.
  if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && !(lpWndPos->flags & SWP_NOSIZE)) Invalidate();
}

void SECCustomToolBar::OnShowWindow(BOOL bShow, UINT nStatus) {
  SECControlBar::OnShowWindow(bShow, nStatus);
  NotifyPages(bShow ? 0 : 1);
}

// ---- sizes -------------------------------------------------------------------------------------------------
int SECCustomToolBar::GetImageWidth() const { return m_pBmpMgr != NULL ? m_pBmpMgr->GetImageSize().cx : 16; }
// Without an image manager the size falls back to 16 x 15, the small size a new SECBmpMgr starts
// with.
int SECCustomToolBar::GetImageHeight() const { return m_pBmpMgr != NULL ? m_pBmpMgr->GetImageSize().cy : 15; }

void SECCustomToolBar::SetButtonSizes() {
  // The maxima are cleared before the buttons are measured again, so that an earlier, larger size
  // cannot linger.
  m_cxMaxBtn = m_cyMaxBtn = 0;
  for (SECStdBtn* pBtn : m_btns) pBtn->AdjustSize();
  m_bStaleFloat = m_bStaleHorz = m_bStaleVert = TRUE;
}

void SECCustomToolBar::SetBmpMgr(SECBmpMgr* pMgr) {
  // AddRef comes before Release so that setting the same manager again is harmless: its count goes
  // from 1 to 2 and back to 1 instead of reaching 0 and deleting it.
  if (pMgr != NULL) pMgr->AddRef();
  if (m_pBmpMgr != NULL) m_pBmpMgr->Release();
  m_pBmpMgr = pMgr;
}

// An id without an image gives index 0, which is also the index of a first image. Callers that
// must tell the two apart pass phBitmap and test for NULL.
int SECCustomToolBar::GetImageIndex(UINT nID, HBITMAP* phBitmap) const {
  HBITMAP hBitmap = NULL;
  int nImage = 0;
  if (m_pBmpMgr == NULL || !m_pBmpMgr->GetBitmapInfo(nID, hBitmap, nImage)) {
    hBitmap = NULL;
    nImage = 0;
  }
  if (phBitmap != NULL) *phBitmap = hBitmap;
  return nImage;
}

// ---- buttons -----------------------------------------------------------------------------------------------
SECStdBtn* SECCustomToolBar::CreateButton(UINT nID) {
  SECStdBtn* pBtn = NULL;
  const void* pData = NULL;
  const SECBtnMapEntry* maps[2] = {m_pBtnMap1, m_pBtnMap2};
  if (m_pManager != NULL) GetManager()->GetButtonMaps(maps[0], maps[1]);
  // The first map that yields a button wins. The second is tried when the first is absent, has no
  // entry with a create function for the id, or its create function fails.
  for (const SECBtnMapEntry* pMap : maps) {
    if (pMap == NULL || pBtn != NULL) continue;
    const SECBtnMapEntry* pFound = NULL;
    for (const SECBtnMapEntry* p = pMap; p->pClass != NULL; p++)
      if (p->nID == nID) pFound = p;  // the last entry of the id wins
    if (pFound == NULL || pFound->pClass->pfnCreate == NULL) continue;
    try {
      pBtn = pFound->pClass->pfnCreate();
    } catch (CException* e) {
      e->Delete();
      pBtn = NULL;
    } catch (...) {
      pBtn = NULL;
    }
    if (pBtn != NULL) {
      pBtn->SetStyle(pFound->nStyle);
      pData = pFound->pData;
    }
  }
  // An id without a special class, or whose special button could not be created, still gets a
  // plain button, so callers need no NULL test.
  if (pBtn == NULL) pBtn = new SECStdBtn;
  pBtn->m_nID = nID;
  pBtn->m_nImage = pBtn->m_nType == SEC_BTN_MENU_TITLE ? 0 : GetImageIndex(nID, NULL);
  // Comes after the style, id and image are set, so Init can rely on them.
  pBtn->Init(this, pData);
  pBtn->SetVertical(m_bVertical);
  return pBtn;
}

SECStdBtn* SECCustomToolBar::CreateSeparator() {
  SECStdBtn* pBtn = new SECStdBtn;
  pBtn->SetStyle(SEC_TBBS_SEPARATOR);
  pBtn->m_nID = 0;
  pBtn->m_nImage = 0;
  pBtn->m_pToolBar = this;
  // A provisional size: InsertButton and SetButtons afterwards match the height to the buttons
  // nearby.
  pBtn->m_cx = GetSeparatorWidth();
  pBtn->m_cy = GetSeparatorHeight();
  return pBtn;
}

int SECCustomToolBar::GetButtonIndex(const SECStdBtn* pBtn) const {
  for (size_t i = 0; i < m_btns.size(); i++)
    if (m_btns[i] == pBtn) return (int)i;
  return -1;
}

void SECCustomToolBar::GetItemRect(int nIndex, LPRECT lpRect) const { *lpRect = GetButton(nIndex)->GetRect(); }

void SECCustomToolBar::RecalcAfterChange() {
  // The flags are set before RecalcLayout, which may ask the bar for its size at once and must not
  // get the old layout.
  m_bStaleFloat = m_bStaleHorz = m_bStaleVert = TRUE;
  CFrameWnd* pFrame = GetParentFrame();
  if (pFrame != NULL) pFrame->RecalcLayout();
  Invalidate();
}

void SECCustomToolBar::InsertButton(int nIndex, UINT nID, BOOL bSeparator, BOOL bNoUpdate) {
  int nCount = (int)m_btns.size();
  // Positions outside the bar are clamped: -1 inserts at the front, and 99 in a bar of three
  // buttons appends at index 3.
  if (nIndex < 0) nIndex = 0;
  if (nIndex > nCount) nIndex = nCount;
  SECStdBtn* pNew = bSeparator ? CreateSeparator() : CreateButton(nID);
  m_btns.insert(m_btns.begin() + nIndex, pNew);
  // The separators of the new button's row take the height of its tallest button.
  int nLast = nIndex + 1;
  while (nLast < (int)m_btns.size() && !(m_btns[(size_t)nLast]->m_nStyle & SEC_TBBS_WRAPPED)) nLast++;
  int nFirst = nIndex;
  BOOL bNextWrapped = nIndex + 1 < (int)m_btns.size() && (m_btns[(size_t)nIndex + 1]->m_nStyle & SEC_TBBS_WRAPPED);
  if (!bNextWrapped)
    while (nFirst > 0) {
      nFirst--;
      if (m_btns[(size_t)nFirst]->m_nStyle & SEC_TBBS_WRAPPED) break;
    }
  // The forward scan stops one past the end when no wrapped button follows: with 4 buttons nLast
  // can be 4, and the last valid index is 3.
  int nEnd = std::min(nLast, (int)m_btns.size() - 1);
  int cyTallest = 0;
  for (int i = nFirst; i <= nEnd; i++) {
    SECStdBtn* p = m_btns[(size_t)i];
    if (p == pNew) continue;
    // Heights are matched in both directions. A new button 22 high raises a separator of 15 to 22
    // but leaves one of 24 alone; a new separator collects the tallest button and takes over its
    // height below.
    if (!bSeparator && p->IsSeparator() && p->m_cy < pNew->m_cy) p->m_cy = pNew->m_cy;
    if (bSeparator && !p->IsSeparator()) cyTallest = std::max(cyTallest, p->m_cy);
  }
  // With no button in the range the separator keeps the height from CreateSeparator.
  if (bSeparator && cyTallest > 0) pNew->m_cy = cyTallest;
  m_nMRUWidth += (UINT)pNew->m_cx;
  // Buttons at or behind nIndex have moved up by one, and the indexes follow them: after an
  // insertion at 2, a selection at 3 becomes 4 and one at 1 stays.
  if (m_nSelected >= nIndex) m_nSelected++;
  if (m_nHot >= nIndex) m_nHot++;
  UpdateButton(nIndex);
  // With bNoUpdate the layouts are only marked stale, so a caller can insert several buttons and
  // pay for one frame layout at the end, as OnAddButtons does.
  if (!bNoUpdate) RecalcAfterChange();
  else m_bStaleFloat = m_bStaleHorz = m_bStaleVert = TRUE;
}

// Returns FALSE for a bad index. With bNoUpdate it also returns FALSE when the bar is left empty;
// without it, when the emptied bar has destroyed its own window. After FALSE a caller must
// therefore not count on the window.
BOOL SECCustomToolBar::RemoveButton(int nIndex, BOOL bNoUpdate) {
  if (nIndex < 0 || nIndex >= (int)m_btns.size()) return FALSE;
  SECStdBtn* pBtn = m_btns[(size_t)nIndex];
  // Only the pointer leaves the vector here. The button object is still asked for its style and
  // kind below and is deleted after that.
  m_btns.erase(m_btns.begin() + nIndex);
  // Neighbourhood: up to the next wrapped button, back to the previous one.
  int nLast = nIndex;
  while (nLast < (int)m_btns.size() && !(m_btns[(size_t)nLast]->m_nStyle & SEC_TBBS_WRAPPED)) nLast++;
  int nFirst = nIndex;
  if (!(pBtn->m_nStyle & SEC_TBBS_WRAPPED))
    while (nFirst > 0) {
      nFirst--;
      if (m_btns[(size_t)nFirst]->m_nStyle & SEC_TBBS_WRAPPED) break;
    }
  // If the last button was removed, nEnd can be smaller than nFirst, and in an emptied bar it is
  // -1; the loops below then do not run.
  int nEnd = std::min(nLast, (int)m_btns.size() - 1);
  int cyTallest = 0;
  for (int i = nFirst; i <= nEnd; i++)
    if (!m_btns[(size_t)i]->IsSeparator()) cyTallest = std::max(cyTallest, m_btns[(size_t)i]->m_cy);
  // No real button is left to measure against. A separator width of 8 gives 8 * 2 / 3 = 5 in
  // integer arithmetic.
  if (cyTallest == 0) cyTallest = GetSeparatorWidth() * 2 / 3;
  // Taking out a separator cannot change the tallest button, so heights are touched only when a
  // real button goes.
  if (!pBtn->IsSeparator())
    for (int i = nFirst; i <= nEnd; i++)
      if (m_btns[(size_t)i]->IsSeparator()) m_btns[(size_t)i]->m_cy = cyTallest;
  BOOL bWasHot = m_nHot == nIndex, bWasSelected = m_nSelected == nIndex;
  delete pBtn;
  // One redundant separator goes: first, last, or two now side by side.
  int nDropped = 1;
  int nSize = (int)m_btns.size();
  int nExtra = -1;
  if (nSize > 0) {
    // For A, separator, B, separator, C, removing B at index 2 leaves separators at 1 and 2, and
    // the one at 2 goes. For A, separator, B, removing B leaves the separator last, and it goes
    // too.
    if (nIndex == 0 && m_btns[0]->IsSeparator()) nExtra = 0;
    else if (nIndex == nSize && m_btns[(size_t)nSize - 1]->IsSeparator()) nExtra = nSize - 1;
    else if (nIndex > 0 && nIndex < nSize && m_btns[(size_t)nIndex - 1]->IsSeparator() &&
             m_btns[(size_t)nIndex]->IsSeparator())
      nExtra = nIndex;
  }
  if (nExtra >= 0) {
    delete m_btns[(size_t)nExtra];
    m_btns.erase(m_btns.begin() + nExtra);
    nDropped = 2;
  }
  // In the five-item example a selection on C moves from 4 to 4 - 2 = 2. The lower bound nIndex
  // catches a selection on the dropped separator itself: 3 - 2 would be 1, and it becomes 2.
  if (bWasSelected) m_nSelected = -1;
  else if (m_nSelected > nIndex) m_nSelected = std::max(nIndex, m_nSelected - nDropped);
  // Does the work of SetHot(-1) by hand, because SetHot would clear the hot flag through an index
  // whose button has already been deleted.
  if (bWasHot) {
    m_nHot = -1;
    if (m_bHotTimer && m_hWnd != NULL) KillTimer(SEC_HOT_TIMER);
    m_bHotTimer = FALSE;
  } else if (m_nHot > nIndex) {
    m_nHot = std::max(nIndex, m_nHot - nDropped);
  }
  m_bStaleFloat = m_bStaleHorz = m_bStaleVert = TRUE;
  if (bNoUpdate) return !m_btns.empty();
  if (m_btns.empty() && m_hWnd != NULL && (UINT)GetDlgCtrlID() > SEC_LAST_DOCKBAR_ID) {
    // A toolbar the user made has no reason to stay once empty.
    CFrameWnd* pFrame = GetDockingFrame();
    // The frame was looked up beforehand, since a destroyed window no longer leads to it. The
    // frame then closes the gap the bar leaves.
    DestroyWindow();
    if (pFrame != NULL) pFrame->RecalcLayout();
    return FALSE;
  }
  RecalcAfterChange();
  return TRUE;
}

// Leaves m_nSelected as it is; a caller that goes on using the bar resets it, as SetButtons does.
void SECCustomToolBar::RemoveAllButtons() {
  m_nHot = -1;
  if (m_bHotTimer && m_hWnd != NULL) KillTimer(SEC_HOT_TIMER);
  m_bHotTimer = FALSE;
  for (SECStdBtn* pBtn : m_btns) delete pBtn;
  m_btns.clear();
  m_bStaleFloat = m_bStaleHorz = m_bStaleVert = TRUE;
}

// Replaces the whole content; an id of 0 makes a separator. A NULL array or a count of 0 just
// empties the bar and still succeeds. The frame is not laid out here: the layouts are stale, and
// the caller triggers the rest.
BOOL SECCustomToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  RemoveAllButtons();
  m_nSelected = -1;
  if (lpIDArray == NULL || nIDCount <= 0) return TRUE;
  for (int i = 0; i < nIDCount; i++) {
    SECStdBtn* pBtn = lpIDArray[i] == 0 ? CreateSeparator() : CreateButton(lpIDArray[i]);
    m_btns.push_back(pBtn);
  }
  // Separators are as tall as the buttons beside them.
  for (SECStdBtn* pBtn : m_btns)
    if (pBtn->IsSeparator()) pBtn->m_cy = GetButtonHeight();
  return TRUE;
}

// Indexes out of range, -1 included, are ignored, so m_nHot and m_nSelected can be passed
// unchecked.
void SECCustomToolBar::InvalidateButton(int nIndex) {
  if (nIndex >= 0 && nIndex < (int)m_btns.size()) m_btns[(size_t)nIndex]->Invalidate(FALSE);
}

// Hidden buttons are passed over and a separator counts as a miss, but a disabled button is a hit:
// callers that care test SEC_TBBS_DISABLED themselves. pRect is written only on a hit.
int SECCustomToolBar::HitTest(int x, int y, RECT* pRect) const {
  CPoint pt(x, y);
  for (size_t i = 0; i < m_btns.size(); i++) {
    SECStdBtn* pBtn = m_btns[i];
    if (pBtn->m_nStyle & SEC_TBBS_HIDDEN) continue;
    CRect rect = pBtn->GetRect();
    if (!rect.PtInRect(pt)) continue;
    if (pBtn->IsSeparator()) return -1;
    if (pRect != NULL) *pRect = rect;
    return (int)i;
  }
  return -1;
}

void SECCustomToolBar::ModifyButtonState(UINT nID, int nCode, const DWORD* pBits, BOOL bAllBars) {
  // Without a manager or a docking frame, bAllBars falls back to this bar alone.
  CFrameWnd* pFrame = bAllBars && m_pManager != NULL ? GetDockingFrame() : NULL;
  if (pFrame == NULL) {
    for (SECStdBtn* pBtn : m_btns)
      if (pBtn->m_nID == nID && !pBtn->IsSeparator()) pBtn->InformBtn(nCode, pBits);
    return;
  }
  // Every toolbar of the same manager in the frame.
  POSITION pos = pFrame->m_listControlBars.GetHeadPosition();
  while (pos != NULL) {
    CControlBar* pBar = (CControlBar*)pFrame->m_listControlBars.GetNext(pos);
    if (!pBar->IsKindOf(RUNTIME_CLASS(SECCustomToolBar))) continue;
    SECCustomToolBar* pToolBar = static_cast<SECCustomToolBar*>(pBar);
    // Passing FALSE ends the recursion: each bar found changes only its own buttons.
    if (pToolBar->m_pManager == m_pManager) pToolBar->ModifyButtonState(nID, nCode, pBits, FALSE);
  }
}

void SECCustomToolBar::SetConfigMode(BOOL bConfig) {
  m_bConfig = bConfig;
  // m_nSelected means the pressed button in normal use and the chosen button while customising, so
  // it must not survive a change of mode.
  ClearSelection(FALSE);
  if (m_hWnd != NULL) Invalidate();
}

// Marks a button as chosen for customising. An index out of range, such as -1, just clears the
// selection. Choosing the button that is already selected returns early and sends no notification.
void SECCustomToolBar::SelectButton(int nIndex, BOOL bRepaint) {
  SECToolBarManager* pManager = m_pManager != NULL ? GetManager() : NULL;
  if (pManager != NULL && pManager->GetSelBar() == this && m_nSelected == nIndex && nIndex >= 0) return;
  // One selection among all the manager's toolbars.
  if (pManager != NULL && pManager->GetSelBar() != NULL) pManager->GetSelBar()->ClearSelection(bRepaint);
  // Needed besides the call above, which reaches only the bar the manager knows of; without a
  // manager this is the one call that clears the old mark.
  ClearSelection(bRepaint);
  if (nIndex < 0 || nIndex >= (int)m_btns.size()) return;
  m_nSelected = nIndex;
  if (pManager != NULL) pManager->SetSelBar(this);
  m_btns[(size_t)nIndex]->m_nStyle |= SEC_TBBS_CONFIGSEL;
  if (bRepaint) InvalidateButton(nIndex);
  NotifyPages(4);
}

void SECCustomToolBar::ClearSelection(BOOL bRepaint) {
  // Noted before ForgetSelection, which resets the manager's selected bar; asked afterwards the
  // answer would be FALSE and the pages would not be told.
  BOOL bHeld = m_pManager != NULL && GetManager()->GetSelBar() == this;
  ForgetSelection(bRepaint);
  if (bHeld) NotifyPages(4);
}

// Clears the mark without notifying the pages, which lets OnDestroy use it and send its own code.
void SECCustomToolBar::ForgetSelection(BOOL bRepaint) {
  if (m_nSelected >= 0 && m_nSelected < (int)m_btns.size()) {
    m_btns[(size_t)m_nSelected]->m_nStyle &= ~SEC_TBBS_CONFIGSEL;
    if (bRepaint) InvalidateButton(m_nSelected);
  }
  m_nSelected = -1;
  if (m_pManager != NULL && GetManager()->GetSelBar() == this) GetManager()->SetSelBar(NULL);
}

// ---- hot tracking ------------------------------------------------------------------------------------------
void SECCustomToolBar::SetHot(int nIndex) {
  // The old index is range-checked below because buttons may have gone since. The new one is not:
  // callers must pass -1 or a valid index.
  if (nIndex == m_nHot) return;
  if (m_nHot >= 0 && m_nHot < (int)m_btns.size()) {
    m_btns[(size_t)m_nHot]->m_nStyle &= ~SEC_TBBS_HOT;
    InvalidateButton(m_nHot);
  }
  m_nHot = nIndex;
  if (m_nHot >= 0) {
    m_btns[(size_t)m_nHot]->m_nStyle |= SEC_TBBS_HOT;
    InvalidateButton(m_nHot);
    // Mouse messages stop once the cursor has left the bar, so the position is polled every 100 ms
    // while a button is hot. The timer ends with the hot state.
    if (!m_bHotTimer) m_bHotTimer = SetTimer(SEC_HOT_TIMER, 100, NULL) != 0;
  } else if (m_bHotTimer) {
    KillTimer(SEC_HOT_TIMER);
    m_bHotTimer = FALSE;
  }
}

void SECCustomToolBar::UpdateHotButton(BOOL bUpdateNow) {
  if (m_hWnd == NULL || !IsCoolLook()) return;  // invariant 2
  // The hot button is frozen while a command runs or a menu button is active.
  if (g_bSECToolBarCmdInProgress || m_nMenu >= 0) return;
  int nHot = -1;
  CPoint pt;
  ::GetCursorPos(&pt);
  // Only while one of the program's windows is active and the cursor is over this bar.
  HWND hActive = ::GetActiveWindow();
  DWORD dwPid = 0;
  if (hActive != NULL) ::GetWindowThreadProcessId(hActive, &dwPid);
  // WindowFromPoint must give this very window, so a cursor over a child control on the bar, or
  // over a window covering it, counts as being elsewhere.
  if (hActive != NULL && dwPid == ::GetCurrentProcessId() && ::WindowFromPoint(pt) == m_hWnd) {
    ScreenToClient(&pt);
    int nIndex = HitTest(pt.x, pt.y);
    if (nIndex >= 0 && !(m_btns[(size_t)nIndex]->m_nStyle & SEC_TBBS_DISABLED)) nHot = nIndex;
  }
  SetHot(nHot);
  if (bUpdateNow) UpdateWindow();
}

void SECCustomToolBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == SEC_HOT_TIMER) {
    UpdateHotButton();
    return;
  }
  OnBarTimer(nIDEvent);
}

// ---- mouse -------------------------------------------------------------------------------------------------
void SECCustomToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
  int nIndex = HitTest(point.x, point.y);
  if (nIndex < 0 || g_bSECToolBarCmdInProgress) {
    SECControlBar::OnLButtonDown(nFlags, point);
    return;
  }
  SECStdBtn* pBtn = m_btns[(size_t)nIndex];
  BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
  // Alt starts a drag only with a manager; without one an Alt press is an ordinary press.
  if (!m_bConfig && (!bAlt || m_pManager == NULL)) {
    if (pBtn->m_nStyle & SEC_TBBS_DISABLED) {
      SECControlBar::OnLButtonDown(nFlags, point);
      return;
    }
    // Refreshes the button from the command handlers, so that BtnPressDown works on the current
    // state and not on that of the last idle update.
    UpdateButton(nIndex);
    // TRUE means the button wants to be tracked. From here the capture and m_nSelected carry the
    // press through OnMouseMove to OnLButtonUp, or to OnCancelMode. The owner shows the command's
    // prompt meanwhile.
    if (pBtn->BtnPressDown(point.x, point.y)) {
      m_nSelected = nIndex;
      InvalidateButton(nIndex);
      SetCapture();
      CWnd* pOwner = GetOwner();
      if (pOwner != NULL) pOwner->SendMessage(WM_SETMESSAGESTRING, pBtn->m_nID);
    }
    return;
  }
  // Alt held outside customisation, or customising with a manager: the button is dragged.
  if (!pBtn->CanDrag()) return;
  g_bSECToolBarDragInProgress = TRUE;
  BOOL bDone = DragButton(nIndex, point);
  g_bSECToolBarDragInProgress = FALSE;
  // Outside customisation a selection has no use once the drag is over.
  if (bDone && !m_bConfig && m_pManager != NULL) ClearSelection();
}

void SECCustomToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The second click of a fast pair arrives as a double click; treating it as a press makes quick
  // repeated clicks count singly.
  if (!m_bConfig) OnLButtonDown(nFlags, point);
  else SECControlBar::OnLButtonDblClk(nFlags, point);
}

void SECCustomToolBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bConfig || g_bSECToolBarCmdInProgress) return;
  if (m_nSelected >= 0 && m_nSelected < (int)m_btns.size()) {
    SECStdBtn* pBtn = m_btns[(size_t)m_nSelected];
    if (::GetCapture() == m_hWnd) {
      // The style is compared before and after, so the button is repainted when the cursor enters
      // or leaves it and not at every pixel of movement.
      UINT nOld = pBtn->m_nStyle;
      pBtn->BtnPressMouseMove(point.x, point.y);
      if (pBtn->m_nStyle != nOld) InvalidateButton(m_nSelected);
    } else {
      // The capture has gone to another window without a button-up message arriving here, so the
      // press is given up and no command is sent.
      pBtn->BtnPressCancel();
      m_nSelected = -1;
      CWnd* pOwner = GetOwner();
      if (pOwner != NULL) pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    return;
  }
  UpdateHotButton();
  // The control bar's hover step: the button's prompt in the status line and its tool tip.
  SECControlBar::OnMouseMove(nFlags, point);
}

void SECCustomToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bConfig || m_nSelected < 0 || m_nSelected >= (int)m_btns.size()) {
    SECControlBar::OnLButtonUp(nFlags, point);
    return;
  }
  int nIndex = m_nSelected;
  SECStdBtn* pBtn = m_btns[(size_t)nIndex];
  // Released before the button and the owner get to work, as they may open windows that need the
  // mouse.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  UpdateButton(nIndex);
  UINT nCmd = pBtn->BtnPressUp(point.x, point.y);
  CWnd* pOwner = GetOwner();
  if (pOwner != NULL) pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  UpdateButton(nIndex);
  InvalidateButton(nIndex);
  m_nSelected = -1;
  // Comes last, after the capture, prompt and m_nSelected are reset, because the handler may run a
  // dialog or change the buttons. A command of 0 means the press ended without one.
  if (nCmd != 0) SendCommand(nIndex, nCmd);
}

void SECCustomToolBar::SendCommand(int nIndex, UINT nCmd) {
  CWnd* pOwner = GetOwner();
  if (pOwner == NULL) return;
  // The handler may ask the manager where the command came from.
  SECToolBarManager::SECCurrentCommand* pCurrent = NULL;
  if (m_pManager != NULL) {
    pCurrent = GetManager()->GetCurrentCommand();
    // The button is read before the command is sent and nIndex is not used afterwards, so the
    // handler may remove the button. The rectangle is stored in screen coordinates.
    CRect rect = m_btns[(size_t)nIndex]->GetRect();
    ClientToScreen(rect);
    pCurrent->m_rect = rect;
    pCurrent->m_nState = 1;
  }
  // The flag is global: until the handler returns, presses, mouse moves and hot tracking are held
  // back on the other toolbars too, even if the handler runs a message loop.
  g_bSECToolBarCmdInProgress = TRUE;
  pOwner->SendMessage(WM_COMMAND, nCmd, 0);
  g_bSECToolBarCmdInProgress = FALSE;
  if (pCurrent != NULL) {
    // The fields are reset before Release, since the object may be gone after it.
    pCurrent->m_nState = 0;
    pCurrent->m_rect.SetRectEmpty();
    pCurrent->Release();
  }
}

void SECCustomToolBar::OnCancelMode() {
  SECControlBar::OnCancelMode();
  if (m_bMenuMode) ExitMenuMode();
  // While customising, m_nSelected is the chosen button and not a press, so it stays.
  if (m_bConfig || m_nSelected < 0 || m_nSelected >= (int)m_btns.size()) return;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  m_btns[(size_t)m_nSelected]->BtnPressCancel();
  m_nSelected = -1;
}

int SECCustomToolBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  // Clicking a docked bar while customising leaves the activation where it is; the click itself is
  // still delivered.
  if (m_bConfig && !IsFloating()) return MA_NOACTIVATE;
  return SECControlBar::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void SECCustomToolBar::OnDestroy() {
  // The selection is dropped and the pages are told while the window still exists: NotifyPages
  // needs m_hWnd and the control id, which are gone after the base call.
  ForgetSelection(FALSE);
  NotifyPages(3);
  if (m_bHotTimer) KillTimer(SEC_HOT_TIMER);
  m_bHotTimer = FALSE;
  m_nHot = -1;
  SECControlBar::OnDestroy();
}

void SECCustomToolBar::OnSysColorChange() {
  SECControlBar::OnSysColorChange();
  if (m_pOwnDrawData != NULL) m_pOwnDrawData->OnSysColorChange();
  if (m_pManager != NULL) GetManager()->GetDrawData()->OnSysColorChange();
  // Strips mapped to system colours still show the old ones, so they are dropped and loaded again
  // before the repaint.
  if (m_pBmpMgr != NULL) m_pBmpMgr->ReloadAll(TRUE);
  Invalidate();
}

// ---- command user interface --------------------------------------------------------------------------------
void SECCustomToolBar::UpdateButton(int nIndex) {
  if (nIndex < 0 || nIndex >= (int)m_btns.size() || m_hWnd == NULL) return;
  SECStdBtn* pBtn = m_btns[(size_t)nIndex];
  if (pBtn->IsSeparator()) return;
  CWnd* pOwner = GetOwner();
  // The owner is asked if it is a frame, otherwise the parent frame.
  CFrameWnd* pTarget = pOwner != NULL && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : GetParentFrame();
  if (pTarget == NULL) return;
  // A command without a handler is greyed only if the frame has automatic enabling on and the
  // button does not opt out with SEC_TBBS_NODISABLE.
  BOOL bDisable = !(pBtn->m_nStyle & SEC_TBBS_NODISABLE) && pTarget->m_bAutoMenuEnable;
  SECCustomToolCmdUI state;
  state.m_pOther = this;
  state.m_nIndex = (UINT)nIndex;
  state.m_nIndexMax = (UINT)m_btns.size();
  state.m_nID = pBtn->m_nID;
  // DoUpdate routes the id to the target's update handlers, which call back Enable and SetCheck on
  // this object; m_nIndex tells those which button to change.
  state.DoUpdate(pTarget, bDisable);
}

void SECCustomToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  SECCustomToolCmdUI state;
  state.m_pOther = this;
  // The count is taken once for the loop, so update handlers must not add or remove buttons.
  state.m_nIndexMax = (UINT)m_btns.size();
  for (UINT i = 0; i < state.m_nIndexMax; i++) {
    SECStdBtn* pBtn = m_btns[i];
    if (pBtn->IsSeparator()) continue;
    state.m_nIndex = i;
    state.m_nID = pBtn->m_nID;
    state.DoUpdate(pTarget, bDisableIfNoHndler && !(pBtn->m_nStyle & SEC_TBBS_NODISABLE));
  }
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void SECCustomToolCmdUI::Enable(BOOL bOn) {
  // Tells CCmdUI::DoUpdate that the state has been decided; otherwise it could go on to disable a
  // command for which it finds no handler.
  m_bEnableChanged = TRUE;
  SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(m_pOther);
  SECStdBtn* pBtn = pBar->GetButton((int)m_nIndex);
  UINT nStyle = bOn ? pBtn->m_nStyle & ~SEC_TBBS_DISABLED : pBtn->m_nStyle | SEC_TBBS_DISABLED;
  // Updates run at idle time, so an unchanged button is left alone to avoid needless repainting.
  if (nStyle == pBtn->m_nStyle) return;
  pBtn->SetStyle(nStyle);
  pBar->InvalidateButton((int)m_nIndex);
}

void SECCustomToolCmdUI::SetCheck(int nCheck) {
  SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(m_pOther);
  SECStdBtn* pBtn = pBar->GetButton((int)m_nIndex);
  // The old bits are cleared first, so checked and indeterminate cannot both be set. A value other
  // than 1 or 2 counts as unchecked, but the button is still marked as a check box.
  UINT nStyle = pBtn->m_nStyle & ~(SEC_TBBS_CHECKED | SEC_TBBS_INDETERMINATE | SEC_TBBS_CHECKBOX);
  if (nCheck == 1) nStyle |= SEC_TBBS_CHECKBOX | SEC_TBBS_CHECKED;
  else if (nCheck == 2) nStyle |= SEC_TBBS_CHECKBOX | SEC_TBBS_INDETERMINATE;
  else nStyle |= SEC_TBBS_CHECKBOX;
  if (nStyle == pBtn->m_nStyle) return;
  pBtn->SetStyle(nStyle);
  pBar->InvalidateButton((int)m_nIndex);
}

// ---- tool tips, style ----------------------------------------------------------------------------------------
INT_PTR SECCustomToolBar::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  INT_PTR nHit = SECControlBar::OnToolHitTest(point, pTI);
  if (nHit != -1) return nHit;
  int nIndex = HitTest(point.x, point.y);
  if (nIndex < 0) return -1;
  return m_btns[(size_t)nIndex]->OnToolHitTest(point, pTI);
}

void SECCustomToolBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) {
  SECControlBar::OnBarStyleChange(dwOldStyle, dwNewStyle);
  for (SECStdBtn* pBtn : m_btns) pBtn->OnBarStyleChange(dwNewStyle);
}

void SECCustomToolBar::DelayShow(BOOL bShow) {
  if (!bShow && m_hWnd != NULL && IsFloating() && IsWindowVisible() && m_pManager != NULL &&
      GetManager()->IsCustomizing()) {
    // Bit 1 records that a hide message is under way, so repeated calls post just one. Posting
    // lets the current message finish before the bar disappears.
    if (!(m_dwDelayFlags & 1)) {
      m_dwDelayFlags |= 1;
      PostMessage(WM_NODELAYHIDE);
    }
    return;
  }
  SECControlBar::DelayShow(bShow);
}

LRESULT SECCustomToolBar::OnNoDelayHide(WPARAM, LPARAM) {
  // Cleared before the bar is hidden, so that a later hide can post again.
  m_dwDelayFlags &= ~1u;
  CFrameWnd* pFrame = GetDockingFrame();
  if (pFrame != NULL && IsWindowVisible()) pFrame->ShowControlBar(this, FALSE, FALSE);
  return 0;
}

int SECCustomToolBar::ReserveStrip(CRect& rect, BOOL bHorz) const {
  int n = SECControlBar::ReserveStrip(rect, bHorz);
  // The 2 pixels of extra margin come off the rectangle only; the returned value stays that of the
  // base class.
  if (m_dwExStyle & CBRS_EX_GRIPPER_MARGIN) {
    if (bHorz) rect.left += 2;
    else rect.top += 2;
  }
  return n;
}

// ---- painting ---------------------------------------------------------------------------------------------
SECBtnDrawData* SECCustomToolBar::GetDrawData() {
  // Bars with a manager share its drawing data. A bar on its own creates a set at first use and
  // keeps it until the destructor; if that fails the result is NULL, and DoPaint leaves the
  // buttons out.
  if (m_pManager != NULL) return GetManager()->GetDrawData();
  if (m_pOwnDrawData == NULL) {
    try {
      m_pOwnDrawData = new SECBtnDrawData;
    } catch (CException* e) {
      e->Delete();
      return NULL;
    }
  }
  return m_pOwnDrawData;
}

BOOL SECCustomToolBar::OnEraseBkgnd(CDC* pDC) {
  if (!IsGradientDrawStyle()) return SECControlBar::OnEraseBkgnd(pDC);
  CRect rect;
  GetClientRect(rect);
  pDC->FillSolidRect(rect, GetSchemeSysColor(2));
  return TRUE;
}

void SECCustomToolBar::DrawGripDots(CDC* pDC, const CRect& rect) {
  // Along the short side, 5 pixels in: 2 x 2 dots every 4 pixels (gradient) or short lines
  // every 2 pixels (flat).
  BOOL bHorz = !m_bVertical;
  // For a length of 30, t runs while t + 2 <= 25: 5, 9, 13, 17, 21 give five dots in the gradient
  // style, and 5, 7 up to 23 give ten lines in the flat style. Below a length of 12 nothing is
  // drawn.
  int nLength = bHorz ? rect.Height() : rect.Width();
  for (int t = 5; t + 2 <= nLength - 5; t += IsGradientDrawStyle() ? 4 : 2) {
    int x = bHorz ? rect.left + 3 : rect.left + t, y = bHorz ? rect.top + t : rect.top + 3;
    if (IsGradientDrawStyle()) {
      // The light square lies one pixel lower and further right and is drawn first; the black one
      // covers the overlap and leaves a light edge.
      pDC->FillSolidRect(x + 1, y + 1, 2, 2, RGB(192, 192, 192));
      pDC->FillSolidRect(x, y, 2, 2, RGB(0, 0, 0));
    } else {
      pDC->FillSolidRect(x, y, bHorz ? 4 : 1, bHorz ? 1 : 4, GetBlendedSysColor(6));
    }
  }
}

// The gradient scheme's background: the bar's colour with a gradient inside a rounded
// rectangle whose corners grow with the bar (a quarter of the shorter side for a long bar,
// a sixth for a squarish one).
void SECCustomToolBar::FillRoundedGradient(CDC* pDC, const CRect& rect) {
  // Fills the whole rectangle first, because the corners outside the rounded region get no
  // gradient. It is also what remains if the region cannot be created.
  pDC->FillSolidRect(rect, GetSchemeSysColor(2));
  const int cx = rect.Width(), cy = rect.Height();
  // A bar of 400 x 26 is long (26 < 200), so the corner is min(100, 6) = 6. One of 30 x 40 is
  // squarish, and the corner is min(5, 6) = 5.
  const int nDiv = (cx < cy / 2 || cy < cx / 2) ? 4 : 6;
  const int nCorner = std::min(cx / nDiv, cy / nDiv);
  // Clip regions are in device coordinates, while rect is in logical ones.
  CRect rcDevice = rect;
  pDC->LPtoDP(rcDevice);
  CRgn rgn;
  if (!rgn.CreateRoundRectRgn(rcDevice.left, rcDevice.top, rcDevice.right, rcDevice.bottom, nCorner, nCorner))
    return;
  const int nSaved = pDC->SaveDC();
  pDC->SelectClipRgn(&rgn, RGN_AND);
  FillGradient(pDC, rect.left, rect.top, cx, cy, GetSchemeSysColor(1), GetSchemeSysColor(0), !m_bVertical);
  // Takes the clipping off again; otherwise the grip and the buttons drawn next would be cut at
  // the rounded corners.
  pDC->RestoreDC(nSaved);
}

void SECCustomToolBar::DoPaint(CDC* pDC) {
  CRect rect;
  GetClientRect(rect);
  BOOL bGrip = (m_dwExStyle & CBRS_EX_GRIPPER) && !IsFloating();
  if (IsGradientDrawStyle()) {
    FillRoundedGradient(pDC, rect);
    if (bGrip) DrawGripDots(pDC, rect);
  } else if (IsFlatDrawStyle()) {
    pDC->FillSolidRect(rect, GetBlendedSysColor(0));
    if (bGrip) DrawGripDots(pDC, rect);
  } else {
    SECControlBar::DoPaint(pDC);
  }
  SECBtnDrawData* pData = GetDrawData();
  if (pData == NULL) return;
  if (m_bUseTransparent) pData->SetTransparentColor(m_crTransparent, TRUE);
  // The work bitmaps are made once, as large as the largest button, and serve the whole loop, so
  // ReleaseBitmaps has to follow it. The minimum of 1 covers a bar without measured buttons. On
  // failure only the background is painted.
  if (!pData->PrepareBitmaps(std::max(m_cxMaxBtn, 1), std::max(m_cyMaxBtn, 1))) return;
  for (SECStdBtn* pBtn : m_btns) pBtn->Draw(pDC, pData);
  pData->ReleaseBitmaps();
}

void SECCustomToolBar::DrawBorders(CDC* pDC, CRect& rect) {
  if (!(m_dwStyle & CBRS_BORDER_ANY)) return;
  SEC_AUX_DATA& aux = GetAuxData();
  if (IsCoolLook() && !IsThemedDrawStyle()) {
    COLORREF crTopLeft = (m_dwStyle & CBRS_BORDER_3D) ? aux.clrBtnHilite : aux.clrBtnShadow;
    if (m_dwStyle & CBRS_BORDER_LEFT) pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), crTopLeft);
    if (m_dwStyle & CBRS_BORDER_TOP) pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, crTopLeft);
    if (m_dwStyle & CBRS_BORDER_RIGHT) pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), aux.clrBtnShadow);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
      pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, aux.clrBtnShadow);
    // A bar without a docking context gets a two-pixel line at the top, shadow above highlight,
    // painted over the borders drawn before.
    if (m_pDockContext == NULL) {
      pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, aux.clrBtnShadow);
      pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, aux.clrBtnHilite);
    }
  } else if (!IsCoolLook()) {
    // rect is a reference, so the caller sees the rectangle shrink by one pixel as well.
    rect.right--;
    rect.bottom--;
  }
  SECControlBar::DrawBorders(pDC, rect);
}

// ---- platform toolbar messages -----------------------------------------------------------------------------
LRESULT SECCustomToolBar::OnAddButtons(WPARAM wParam, LPARAM lParam) {
  const TBBUTTON* pButtons = reinterpret_cast<const TBBUTTON*>(lParam);
  int nCount = (int)wParam;
  if (pButtons == NULL || nCount <= 0) return FALSE;
  for (int i = 0; i < nCount; i++) {
    int nIndex = (int)m_btns.size();
    // The last button alone is inserted with an update: of three buttons, the first two just mark
    // the layouts stale and the third lays out the frame.
    InsertButton(nIndex, (UINT)pButtons[i].idCommand, pButtons[i].idCommand == 0, i + 1 < nCount);
    SECStdBtn* pBtn = m_btns[(size_t)nIndex];
    // The item's state byte goes to bits 16 to 23 and its style byte to bits 0 to 7; the other
    // bits stay. State 0x04 with style 0x02 adds 0x00040002.
    pBtn->m_nStyle = (pBtn->m_nStyle & ~0x00FF00FFu) | ((UINT)pButtons[i].fsState << 16) | pButtons[i].fsStyle;
    // Set again in case the mask has cleared it.
    if (pButtons[i].idCommand == 0) pBtn->m_nStyle |= SEC_TBBS_SEPARATOR;
  }
  return TRUE;
}

LRESULT SECCustomToolBar::OnDeleteButton(WPARAM wParam, LPARAM) {
  RemoveButton((int)wParam);
  return TRUE;
}

// ---- menu mode ---------------------------------------------------------------------------------------------
BOOL SECCustomToolBar::IsMenuButton(int nIndex) const {
  if (nIndex < 0 || nIndex >= (int)m_btns.size()) return FALSE;
  const SECStdBtn* pBtn = m_btns[(size_t)nIndex];
  return (pBtn->m_nType == SEC_BTN_MENU_TITLE || pBtn->m_nType == SEC_BTN_CAPTION_MENU) &&
         !(pBtn->m_nStyle & SEC_TBBS_HIDDEN);
}

int SECCustomToolBar::GetFirstMenuButton() const {
  for (int i = 0; i < (int)m_btns.size(); i++)
    if (IsMenuButton(i)) return i;
  return -1;
}

int SECCustomToolBar::GetLastMenuButton() const {
  for (int i = (int)m_btns.size() - 1; i >= 0; i--)
    if (IsMenuButton(i)) return i;
  return -1;
}

// Counts menu titles only; a button with a caption menu, which GetFirstMenuButton accepts, is
// passed over.
int SECCustomToolBar::GetFirstTitleButton() const {
  for (int i = 0; i < (int)m_btns.size(); i++)
    if (m_btns[(size_t)i]->m_nType == SEC_BTN_MENU_TITLE && !(m_btns[(size_t)i]->m_nStyle & SEC_TBBS_HIDDEN)) return i;
  return -1;
}

// Does not wrap around: with menu buttons at 0, 1 and 3, going forward from 1 gives 3 and from 3
// gives -1. With no current menu the search starts at the first or last menu button.
int SECCustomToolBar::GetNextMenuButton(BOOL bForward) const {
  if (m_nMenu < 0) return bForward ? GetFirstMenuButton() : GetLastMenuButton();
  int nStep = bForward ? 1 : -1;
  for (int i = m_nMenu + nStep; i >= 0 && i < (int)m_btns.size(); i += nStep)
    if (IsMenuButton(i)) return i;
  return -1;
}

void SECCustomToolBar::SendBarNotify(int nCode) {
  CWnd* pOwner = GetOwner();
  if (pOwner == NULL) return;
  NMTOOLBARA nm;
  memset(&nm, 0, sizeof nm);
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
  nm.hdr.code = (UINT)nCode;
  nm.iItem = 0;
  // The notice concerns the bar and not one button, so no button rectangle is filled in.
  nm.rcButton.left = -1;
  pOwner->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
}

void SECCustomToolBar::TrackButtonMenu(SECStdBtn* pBtn, UINT_PTR nMenu, UINT_PTR nMenu2) {
  // Set first, because UpdateHotButton returns early while m_nMenu is 0 or more, which keeps hot
  // tracking still while the menu is open.
  m_nMenu = GetButtonIndex(pBtn);
  UpdateHotButton();
  pBtn->SendNotify(SEC_TBN_OPENMENU, (int)nMenu, (int)nMenu2);
}

void SECCustomToolBar::CancelMenuButton() {
  if (m_nMenu >= 0 && m_nMenu < (int)m_btns.size()) m_btns[(size_t)m_nMenu]->BtnPressCancel();
  // Reset before UpdateHotButton, so that hot tracking resumes with this very call.
  m_nMenu = -1;
  UpdateHotButton();
}

void SECCustomToolBar::PressMenuButton(int nIndex) {
  if (m_bMenuMode) ExitMenuMode();
  if (nIndex < 0 || nIndex >= (int)m_btns.size()) return;
  SECStdBtn* pBtn = m_btns[(size_t)nIndex];
  if (pBtn->m_nType != SEC_BTN_MENU_TITLE && pBtn->m_nType != SEC_BTN_CAPTION_MENU) return;
  // The button pressed before is released first, so that only one menu button is down at a time.
  CancelMenuButton();
  // The button's own corner is passed as the press position, so it lies on the button wherever the
  // cursor is.
  pBtn->BtnPressDown(pBtn->m_x, pBtn->m_y);
}

void SECCustomToolBar::EnterMenuMode(int nIndex) {
  if (m_nMenu >= 0 && m_nMenu < (int)m_btns.size()) {
    m_btns[(size_t)m_nMenu]->m_nStyle &= ~SEC_TBBS_HOT;
    InvalidateButton(m_nMenu);
  }
  m_nMenu = nIndex;
  m_bMenuMode = TRUE;
  if (nIndex >= 0 && nIndex < (int)m_btns.size()) {
    // The hot flag is set directly and not by SetHot: m_nHot and the timer stay out of it, and the
    // mark follows m_nMenu instead of the cursor.
    m_btns[(size_t)nIndex]->m_nStyle |= SEC_TBBS_HOT;
    InvalidateButton(nIndex);
  }
  SendBarNotify(SEC_TBN_ENTERMENUMODE);
  CWnd* pOwner = GetOwner();
  if (pOwner != NULL) pOwner->SendMessage(WM_SETMESSAGESTRING, 0);
}

void SECCustomToolBar::EnterMenuModeAt(CPoint point) {
  int nIndex = HitTest(point.x, point.y);
  if (nIndex >= 0) EnterMenuMode(nIndex);
}

void SECCustomToolBar::ExitMenuMode() {
  // Cleared before the notification, so an owner that reacts with PressMenuButton or a cancel does
  // not end up here again. m_nMenu still names the button at that moment.
  m_bMenuMode = FALSE;
  SendBarNotify(SEC_TBN_EXITMENUMODE);
  if (m_nMenu >= 0 && m_nMenu < (int)m_btns.size()) {
    m_btns[(size_t)m_nMenu]->m_nStyle &= ~SEC_TBBS_HOT;
    InvalidateButton(m_nMenu);
  }
  m_nMenu = -1;
  CWnd* pOwner = GetOwner();
  if (pOwner != NULL) pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void SECCustomToolBar::OnMenuModeMouse(const MSG* pMsg) {
  if (m_nMenu < 0 || m_nMenu >= (int)m_btns.size() || pMsg == NULL) return;
  // The casts to short keep the sign: a low word of 0xFFFB is x = -5, a point left of the window's
  // origin, and not 65531.
  CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
  // The message may have been meant for another window, such as the open menu, so its point is
  // converted by way of the screen.
  if (pMsg->hwnd != m_hWnd) {
    ::ClientToScreen(pMsg->hwnd, &pt);
    ScreenToClient(&pt);
  }
  int nIndex = HitTest(pt.x, pt.y);
  SECStdBtn* pOpen = m_btns[(size_t)m_nMenu];
  // Moving onto another menu button switches to its menu, and moving onto an ordinary button
  // closes the open one. Over a separator or outside the buttons the index is -1 and the menu
  // stays open.
  if (pMsg->message == WM_MOUSEMOVE && nIndex >= 0 && nIndex != m_nMenu) {
    if (IsMenuButton(nIndex)) PressMenuButton(nIndex);
    else pOpen->SendNotify(SEC_TBN_CLOSEMENU, 0, 0);
  } else if (pMsg->message == WM_LBUTTONDOWN && nIndex == m_nMenu) {
    // A click on the button whose menu is open closes the menu instead of opening it again.
    pOpen->SendNotify(SEC_TBN_CLOSEMENU, 0, 0);
  }
}

// SECToolBarManager.cpp - default toolbars, shared images and settings, user toolbars and the
// customisation state of a frame's toolbars.
#include "SECToolBarManager.h"

#include <algorithm>

#include "SECFrameCommon.h"
#include "SECMenuBar.h"
#include "SECPersistentTreeNode.h"
#include "SECStartup.h"

// Creates, configures and looks up the toolbars of one frame window, and holds what they share:
// images, settings flags and customisation state. It keeps no list of bars; GetToolBars gathers
// them afresh from the frame each time. Default toolbars and image resources are defined first;
// loading the state then applies the settings and ends in AttachToolBars, which builds the
// defaults when the frame has no toolbar yet. A changed setting is stored for bars made later and
// pushed to those that exist. BeginCustomize and EndCustomize work as a pair, and registered pages
// receive the notices sent through NotifyPages.
IMPLEMENT_DYNAMIC(SECToolBarManager, SECControlBarManager)

namespace {
const char kTreeNode[] = "ToolBarMgr";
const char kToolTips[] = "ToolTips";
const char kCoolLook[] = "CoolLook";
const char kLargeButtons[] = "LargeButtons";

// Reached through g_pfnSECIsCustomizing, which may be handed a manager of another kind; that one
// counts as not customising.
BOOL IsManagerCustomizing(CObject* pManager) {
  return pManager->IsKindOf(RUNTIME_CLASS(SECToolBarManager)) &&
         static_cast<SECToolBarManager*>(pManager)->IsCustomizing();
}
}  // namespace

SECToolBarManager::SECToolBarManager(CFrameWnd* pFrame, CWnd* pOwner)
    : SECControlBarManager(pFrame),
      m_pToolBarClass(RUNTIME_CLASS(SECCustomToolBar)),
      m_bCustomizing(FALSE),
      m_bConfig(FALSE),
      m_bToolTips(TRUE),
      m_bFlyBy(TRUE),
      m_bCoolLook(FALSE),
      m_bLargeButtons(FALSE),
      m_pCurrentCommand(new SECCurrentCommand),
      m_pBmpMgr(new SECBmpMgr),
      m_pOwner(pOwner) {
  // The frames ask toolbar managers whether they customise.
  g_pfnSECIsCustomizing = &IsManagerCustomizing;
}

SECToolBarManager::~SECToolBarManager() {
  // The image manager and the command object are released, not deleted: the bars were given the
  // same image manager, so others may still hold it.
  m_pBmpMgr->Release();
  m_pCurrentCommand->Release();
  for (INT_PTR i = 0; i < m_defaults.GetSize(); i++) delete m_defaults[i];
}

// ---- definitions and images ------------------------------------------------------------------------------
void SECToolBarManager::DefineDefaultToolBar(UINT nID, LPCSTR lpszTitle, int nCount, const UINT* pIDs, DWORD dwAlign,
                                             UINT nDockBarID, UINT nPrevBarID, BOOL bDocked, BOOL bVisible) {
  // Only the pointer to the ids is kept, so the caller's array must live as long as the manager.
  // The bar named by nPrevBarID should be defined earlier, since SetDefaultToolBarState creates
  // the bars in this order and docks a follower beside a bar that already exists.
  m_defaults.Add(new DefaultBarInfo{nID, lpszTitle != NULL ? lpszTitle : "", nCount, pIDs, dwAlign, nDockBarID,
                                    nPrevBarID, bDocked, bVisible});
}

BOOL SECToolBarManager::LoadToolBarResource(LPCSTR lpszToolBar, LPCSTR lpszLarge) {
  return m_pBmpMgr->AddToolBarResource(lpszToolBar, lpszLarge, TRUE);
}

BOOL SECToolBarManager::FindDefaultToolBar(UINT nID, int& nCount, const UINT*& pIDs) const {
  for (INT_PTR i = 0; i < m_defaults.GetSize(); i++)
    if (m_defaults[i]->nID == nID) {
      nCount = m_defaults[i]->nCount;
      pIDs = m_defaults[i]->pIDs;
      return TRUE;
    }
  return FALSE;
}

// ---- the frame's toolbars --------------------------------------------------------------------------------
void SECToolBarManager::GetToolBars(CPtrArray& bars) const {
  bars.RemoveAll();
  if (m_pFrameWnd == NULL) return;
  // MFC keeps the dock bars in the same list, hence the test of the class. The menu bar is also a
  // SECCustomToolBar and so is included; bars without a window are left out.
  for (POSITION pos = m_pFrameWnd->m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(m_pFrameWnd->m_listControlBars.GetNext(pos));
    if (pBar->IsKindOf(RUNTIME_CLASS(SECCustomToolBar)) && pBar->m_hWnd != NULL) bars.Add(pBar);
  }
}

SECCustomToolBar* SECToolBarManager::ToolBarFromID(UINT nID) const {
  CPtrArray bars;
  GetToolBars(bars);
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(bars[i]);
    if ((UINT)pBar->GetDlgCtrlID() == nID) return pBar;
  }
  return NULL;
}

SECCustomToolBar* SECToolBarManager::ToolBarUnderRect(const CRect& rect) const {
  CPtrArray bars, hits;
  GetToolBars(bars);
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(bars[i]);
    if (!pBar->IsWindowVisible()) continue;
    // A floating bar is hit by its whole frame, caption and borders included.
    CWnd* pOuter = pBar->IsFloating() ? static_cast<CWnd*>(pBar->GetParentFrame()) : static_cast<CWnd*>(pBar);
    CRect rcBar, rcHit;
    pOuter->GetWindowRect(rcBar);
    if (rcHit.IntersectRect(rcBar, rect)) hits.Add(pBar);
  }
  if (hits.GetSize() == 0) return NULL;
  if (hits.GetSize() == 1) return static_cast<SECCustomToolBar*>(hits[0]);
  // Floating bars lie above docked ones, so docked hits are dropped, but one hit is always kept:
  // of two docked bars, the later in the list goes and the first is returned.
  for (INT_PTR i = hits.GetSize() - 1; i >= 0 && hits.GetSize() > 1; i--)
    if (!static_cast<SECCustomToolBar*>(hits[i])->IsFloating()) hits.RemoveAt(i);
  if (hits.GetSize() == 1) return static_cast<SECCustomToolBar*>(hits[0]);
  // Several floating: the one whose frame comes first in z-order.
  for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    for (INT_PTR i = 0; i < hits.GetSize(); i++) {
      SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(hits[i]);
      CFrameWnd* pParent = pBar->GetParentFrame();
      if (pParent != NULL && pParent->m_hWnd == hWnd) return pBar;
    }
  return static_cast<SECCustomToolBar*>(hits[0]);
}

DWORD SECToolBarManager::BarStyle() const {
  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC;
  if (m_bFlyBy) dwStyle |= CBRS_FLYBY;
  if (m_bToolTips) dwStyle |= CBRS_TOOLTIPS;
  return dwStyle;
}

SECCustomToolBar* SECToolBarManager::NewToolBar(UINT nID, LPCSTR lpszTitle) {
  if (m_pFrameWnd == NULL || m_pToolBarClass == NULL) return NULL;
  CObject* pObject = m_pToolBarClass->CreateObject();
  if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(SECCustomToolBar))) {
    delete pObject;
    return NULL;
  }
  SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(pObject);
  pBar->m_pManager = this;
  pBar->SetBmpMgr(m_pBmpMgr);
  if (!pBar->CreateEx(BarExStyle(), m_pFrameWnd, BarStyle(), nID, lpszTitle)) {
    delete pBar;
    return NULL;
  }
  // Set only once the window exists: with it on, a failed creation could delete the object itself
  // and the delete above would be a second one.
  pBar->m_bAutoDelete = TRUE;
  if (m_pOwner != NULL) pBar->SetOwner(m_pOwner);
  pBar->SetButtonSizes();
  return pBar;
}

void SECToolBarManager::AttachToolBars() {
  CPtrArray bars;
  GetToolBars(bars);
  // Without bars there is nothing to attach to, so the defaults are made. Otherwise each existing
  // bar is tied to this manager and its images and sized again.
  if (bars.GetSize() == 0) {
    SetDefaultToolBarState();
    return;
  }
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(bars[i]);
    pBar->m_pManager = this;
    pBar->SetBmpMgr(m_pBmpMgr);
    pBar->SetButtonSizes();
    pBar->Invalidate();
  }
}

SECCustomToolBar* SECToolBarManager::CreateMenuBar(UINT nID) {
  SECMenuBar* pBar = static_cast<SECMenuBar*>(SECKindOf(SECFrameMenuBar(m_pFrameWnd), RUNTIME_CLASS(SECMenuBar)));
  // The frame holds this object, so a failure deletes nothing here. A bar that already has a
  // window gives NULL, so a second call makes no second menu bar.
  if (pBar == NULL || pBar->m_hWnd != NULL) return NULL;
  CString strTitle;
  if (!strTitle.LoadString(IDS_SEC_MENUBAR_TITLE)) strTitle = "Menu bar";
  pBar->m_pManager = this;
  pBar->SetBmpMgr(m_pBmpMgr);
  if (!pBar->CreateEx(BarExStyle(), m_pFrameWnd, BarStyle(), nID, strTitle)) return NULL;
  if (m_pOwner != NULL) pBar->SetOwner(m_pOwner);
  pBar->SetButtonSizes();
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  return pBar;
}

void SECToolBarManager::SetDefaultToolBarState() {
  if (m_pFrameWnd == NULL) return;
  // The menu bar the frame holds comes first, on the top dock bar.
  if (SECCustomToolBar* pMenuBar = CreateMenuBar(SEC_MENUBAR_ID))
    m_pFrameWnd->DockControlBar(pMenuBar, AFX_IDW_DOCKBAR_TOP);
  for (INT_PTR i = 0; i < m_defaults.GetSize(); i++) {
    const DefaultBarInfo* pDef = m_defaults[i];
    SECCustomToolBar* pBar = NewToolBar(pDef->nID, pDef->strTitle);
    if (pBar == NULL) continue;
    pBar->SetButtons(pDef->pIDs, pDef->nCount);
    pBar->EnableDocking(pDef->dwAlign);
    CControlBar* pPrev = pDef->nPrevBarID != 0 ? m_pFrameWnd->GetControlBar(pDef->nPrevBarID) : NULL;
    if (pPrev != NULL) {
      // Beside the bar it follows, in the same row: the rectangle starts where that bar ends.
      // The dock bar puts a rectangle whose leading edge lies before a bar's middle in front
      // of that bar, so a rectangle nudged by a pixel would land ahead of the bar it follows
      // and the defaults would come out in reverse order.
      m_pFrameWnd->RecalcLayout();
      CRect rect;
      pPrev->GetWindowRect(rect);
      // Top and bottom dock bars run across, so the follower is shifted by the width there and by
      // the height at the sides: after a bar from 0 to 120 its rectangle starts at 120.
      BOOL bAcross = pDef->nDockBarID == AFX_IDW_DOCKBAR_TOP || pDef->nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
      rect.OffsetRect(bAcross ? std::max(1, (int)rect.Width()) : 0, bAcross ? 0 : std::max(1, (int)rect.Height()));
      m_pFrameWnd->DockControlBar(pBar, pDef->nDockBarID, rect);
    } else {
      m_pFrameWnd->DockControlBar(pBar, pDef->nDockBarID);
    }
  }
  m_pFrameWnd->RecalcLayout();
  // Hiding and floating wait until the defaults are docked, because the rectangles above are taken
  // from the previous bars where they are docked.
  for (INT_PTR i = 0; i < m_defaults.GetSize(); i++) {
    const DefaultBarInfo* pDef = m_defaults[i];
    CControlBar* pBar = m_pFrameWnd->GetControlBar(pDef->nID);
    if (pBar == NULL) continue;
    if (!pDef->bVisible) m_pFrameWnd->ShowControlBar(pBar, FALSE, FALSE);
    if (!pDef->bDocked && pBar->m_pDockContext != NULL) pBar->m_pDockContext->ToggleDocking();
  }
}

// ---- the saved layout's questions ------------------------------------------------------------------------
DWORD SECToolBarManager::GetBarTypeID(CControlBar* pBar) {
  if (pBar == NULL) return 0;
  // Tested first because a menu bar is also a SECCustomToolBar and would otherwise be recorded as
  // a plain toolbar.
  if (pBar->IsKindOf(RUNTIME_CLASS(SECMenuBar))) return SEC_BARTYPE_MENUBAR_ID;
  return pBar->IsKindOf(RUNTIME_CLASS(SECCustomToolBar)) ? SEC_BARTYPE_TOOLBAR_ID : 0;
}

SECControlBarInfoEx* SECToolBarManager::CreateBarInfoEx(SECControlBarInfo* pInfo) {
  if (pInfo->m_dwTypeID == SEC_BARTYPE_TOOLBAR_ID || pInfo->m_dwTypeID == SEC_BARTYPE_MENUBAR_ID)
    return new SECCustomToolBarInfoEx;
  return NULL;
}

CControlBar* SECToolBarManager::CreateBar(SECControlBarInfo* pInfo) {
  // A menu-bar record takes the frame's menu bar (none: nothing is made).
  if (pInfo->m_dwTypeID == SEC_BARTYPE_MENUBAR_ID) return CreateMenuBar(pInfo->m_nBarID);
  if (pInfo->m_dwTypeID != SEC_BARTYPE_TOOLBAR_ID) return NULL;
  SECCustomToolBar* pBar = NewToolBar(pInfo->m_nBarID, pInfo->m_strWindowName);
  if (pBar == NULL) return NULL;
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  return pBar;
}

SECCustomToolBar* SECToolBarManager::CreateUserToolBar(LPCSTR lpszName) {
  if (m_pFrameWnd == NULL) return NULL;
  // Takes the lowest free id. An id freed by a deleted toolbar is used again, and when the range
  // is full nothing is made.
  UINT nID = SEC_FIRST_USER_TOOLBAR;
  while (nID <= SEC_MENUBAR_ID && m_pFrameWnd->GetControlBar(nID) != NULL) nID++;
  if (nID >= SEC_MENUBAR_ID + 1 || nID >= 0xE900) return NULL;
  CString strTitle;
  if (lpszName != NULL) {
    strTitle = lpszName;
  } else {
    CString strFormat;
    if (!strFormat.LoadString(IDS_SEC_TOOLBAR_TITLE)) strFormat = "ToolBar%d";
    // The title's number comes from the id, not from a count: an id 3 past SEC_LAST_DOCKBAR_ID
    // gives "ToolBar3" with the fallback format.
    strTitle.Format(strFormat, (int)(nID - SEC_LAST_DOCKBAR_ID));
  }
  SECCustomToolBar* pBar = NewToolBar(nID, strTitle);
  if (pBar == NULL) return NULL;
  // A copy dropped during customisation can make this bar, so it has to join the config mode the
  // others are in.
  pBar->SetConfigMode(m_bConfig);
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  return pBar;
}

// ---- settings --------------------------------------------------------------------------------------------
void SECToolBarManager::EnableToolTips(BOOL bEnable) {
  // The negations compare truth values, so any two nonzero values count as equal and the bars are
  // not touched.
  if (!bEnable == !m_bToolTips) return;
  m_bToolTips = bEnable;
  CPtrArray bars;
  GetToolBars(bars);
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(bars[i]);
    DWORD dwStyle = pBar->GetBarStyle();
    pBar->SetBarStyle(bEnable ? dwStyle | CBRS_TOOLTIPS : dwStyle & ~(DWORD)CBRS_TOOLTIPS);
  }
}

void SECToolBarManager::EnableCoolLook(BOOL bEnable, DWORD dwBits) {
  if (!bEnable == !m_bCoolLook) return;
  m_bCoolLook = bEnable;
  CPtrArray bars;
  GetToolBars(bars);
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(bars[i]);
    // The first argument holds the bits to remove, the second those to add; bits outside dwBits
    // stay as they are.
    pBar->ModifyBarStyleEx(bEnable ? 0 : dwBits, bEnable ? dwBits : 0, FALSE);
    if (dwBits & CBRS_EX_COOLBORDERS) pBar->Invalidate();
  }
  // The frame catches up in its idle processing, so several changes in a row do not each cost a
  // layout here.
  if (m_pFrameWnd != NULL) m_pFrameWnd->m_nIdleFlags |= 0xC;
}

void SECToolBarManager::SetLargeButtons(BOOL bLarge) {
  if (!bLarge == !m_bLargeButtons) return;
  m_bLargeButtons = bLarge;
  OnLargeButtonsChanged();
}

void SECToolBarManager::OnLargeButtonsChanged() {
  m_pBmpMgr->SetSmallImages(!m_bLargeButtons);
  CPtrArray bars;
  GetToolBars(bars);
  for (INT_PTR i = 0; i < bars.GetSize(); i++) {
    SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(bars[i]);
    pBar->SetButtonSizes();
    // A floating bar sits in a mini frame of its own, which the main frame's layout does not
    // resize.
    if (pBar->IsFloating()) {
      CFrameWnd* pMini = pBar->GetParentFrame();
      if (pMini != NULL) pMini->RecalcLayout();
    }
  }
  if (bars.GetSize() > 0 && m_pFrameWnd != NULL) m_pFrameWnd->m_nIdleFlags |= 0xC;
}

void SECToolBarManager::ApplySettings(BOOL bToolTips, BOOL bCoolLook, BOOL bLarge) {
  // Each setter returns at once when its value does not change, so only real changes reach the
  // bars.
  EnableToolTips(bToolTips);
  EnableCoolLook(bCoolLook, CBRS_EX_COOLBORDERS | CBRS_EX_GRIPPER);
  SetLargeButtons(bLarge);
}

void SECToolBarManager::LoadState(LPCSTR lpszProfileName) {
  CWinApp* pApp = AfxGetApp();
  if (pApp != NULL) {
    CString strSection;
    strSection.Format("%s-ToolBarManager", lpszProfileName);
    // The current values serve as defaults, so an entry missing from the profile leaves its
    // setting as it was.
    ApplySettings(pApp->GetProfileInt(strSection, kToolTips, m_bToolTips) != 0,
                  pApp->GetProfileInt(strSection, kCoolLook, m_bCoolLook) != 0,
                  pApp->GetProfileInt(strSection, kLargeButtons, m_bLargeButtons) != 0);
  }
  // Comes after the settings, because default toolbars built here take their styles from the
  // flags.
  AttachToolBars();
}

void SECToolBarManager::SaveState(LPCSTR lpszProfileName) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL) return;
  CString strSection;
  // The section name must match the one LoadState builds: profile "Main" gives
  // "Main-ToolBarManager".
  strSection.Format("%s-ToolBarManager", lpszProfileName);
  pApp->WriteProfileInt(strSection, kToolTips, m_bToolTips);
  pApp->WriteProfileInt(strSection, kCoolLook, m_bCoolLook);
  pApp->WriteProfileInt(strSection, kLargeButtons, m_bLargeButtons);
}

BOOL SECToolBarManager::LoadState(SECPersistentTreeNode* pRoot) {
  SECPersistentTreeNode* pNode = pRoot != NULL ? pRoot->FindChild(kTreeNode) : NULL;
  if (pNode != NULL) {
    BOOL bToolTips = TRUE, bCoolLook = TRUE, bLarge = TRUE;
    // Here a missing value counts as TRUE, unlike the profile version, which falls back on the
    // current setting.
    pNode->GetBoolValue(kToolTips, bToolTips, TRUE);
    pNode->GetBoolValue(kCoolLook, bCoolLook, TRUE);
    pNode->GetBoolValue(kLargeButtons, bLarge, TRUE);
    ApplySettings(bToolTips, bCoolLook, bLarge);
  } else {
    // Set without telling the bars.
    m_bLargeButtons = FALSE;
    m_bToolTips = TRUE;
    m_bCoolLook = TRUE;
  }
  AttachToolBars();
  // Tells whether there was a tree to read, not whether it held this manager's node; the bars are
  // attached in either case.
  return pRoot != NULL;
}

BOOL SECToolBarManager::SaveState(SECPersistentTreeNode* pRoot) {
  if (pRoot == NULL) return FALSE;
  SECPersistentTreeNode* pNode = pRoot->AddChildNode(kTreeNode);
  if (pNode == NULL) return FALSE;
  pNode->SetBoolValue(kToolTips, m_bToolTips);
  pNode->SetBoolValue(kCoolLook, m_bCoolLook);
  pNode->SetBoolValue(kLargeButtons, m_bLargeButtons);
  return TRUE;
}

// ---- customisation ---------------------------------------------------------------------------------------
void SECToolBarManager::EnableConfigMode(BOOL bConfig) {
  if (!bConfig == !m_bConfig) return;
  // Stored as well, so that CreateUserToolBar can pass the mode on to bars made later.
  m_bConfig = bConfig;
  CPtrArray bars;
  GetToolBars(bars);
  for (INT_PTR i = 0; i < bars.GetSize(); i++) static_cast<SECCustomToolBar*>(bars[i])->SetConfigMode(bConfig);
}

void SECToolBarManager::ModifyButtonStateAllBars(UINT nID, int nCode, const DWORD* pBits) {
  CPtrArray bars;
  GetToolBars(bars);
  for (INT_PTR i = 0; i < bars.GetSize(); i++)
    static_cast<SECCustomToolBar*>(bars[i])->ModifyButtonState(nID, nCode, pBits, FALSE);
}

void SECToolBarManager::BeginCustomize() {
  if (m_bCustomizing || m_pFrameWnd == NULL) return;
  m_bCustomizing = TRUE;
  // A modal dialog disables its owner, and a disabled frame would let no toolbar take the mouse;
  // so the frame is enabled and its other children are blocked one by one.
  m_pFrameWnd->EnableWindow(TRUE);
  // Everything but the dock bars (and the toolbars in them) is blocked while customising.
  for (HWND hChild = ::GetWindow(m_pFrameWnd->m_hWnd, GW_CHILD); hChild != NULL;
       hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
    if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CDockBar))) continue;
    // Windows already disabled are not recorded, so EndCustomize does not enable them by mistake.
    if (!::IsWindowEnabled(hChild)) continue;
    ::EnableWindow(hChild, FALSE);
    m_disabledWnds.Add(hChild);
  }
}

void SECToolBarManager::EndCustomize() {
  if (!m_bCustomizing) return;
  m_bCustomizing = FALSE;
  // Undoes the enabling in BeginCustomize, so the frame no longer takes input when customising
  // ends.
  if (m_pFrameWnd != NULL) m_pFrameWnd->EnableWindow(FALSE);
  // A recorded window may have been destroyed in the meantime, hence the IsWindow test.
  for (INT_PTR i = 0; i < m_disabledWnds.GetSize(); i++)
    if (::IsWindow(m_disabledWnds[i])) ::EnableWindow(m_disabledWnds[i], TRUE);
  m_disabledWnds.RemoveAll();
}

// ---- customisation pages ---------------------------------------------------------------------------------
void SECToolBarManager::AddPage(CWnd* pPage) {
  // The pages are not owned. Each is stored once, so the single removal in RemovePage is enough.
  for (INT_PTR i = 0; i < m_pages.GetSize(); i++)
    if (m_pages[i] == pPage) return;
  m_pages.Add(pPage);
}

void SECToolBarManager::RemovePage(CWnd* pPage) {
  for (INT_PTR i = 0; i < m_pages.GetSize(); i++)
    if (m_pages[i] == pPage) {
      m_pages.RemoveAt(i);
      return;
    }
}

void SECToolBarManager::NotifyPages(WPARAM wParam, LPARAM lParam) {
  for (INT_PTR i = 0; i < m_pages.GetSize(); i++) {
    CWnd* pPage = static_cast<CWnd*>(m_pages[i]);
    // A property sheet makes a page's window only when the page is first shown, so a registered
    // page may have none yet.
    if (pPage->m_hWnd != NULL && ::IsWindow(pPage->m_hWnd)) pPage->SendMessage(WM_BARNOTIFY, wParam, lParam);
  }
}

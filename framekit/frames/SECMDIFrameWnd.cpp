// SECMDIFrameWnd.cpp - the library's MDI main frame: docking, showing and floating bars,
// the filter root, the menu handling and the custom caption.
#include "SECMDIFrameWnd.h"
#include "SECFrameCommon.h"

#include "SECAutoHideBar.h"
#include "SECDockContext.h"
#include "SECDockState.h"
#include "SECDockableFrame.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"
#include "SECFrameWnd.h"
#include "SECFramesRes.h"
#include "SECMDIChildWnd.h"

using namespace nsSysCommandEx;

// Runs an MDI main window whose bars can dock, float in mini frames or float inside MDI children,
// and whose activity can rest with a docked frame instead of an MDI child. m_pDockedActiveFrame is
// the shared state for this: active-frame lookup, command routing, help and menu updates follow it
// when it is set, and the active MDI child otherwise. Messages pass through the optional frame
// plug-in to FramedWindowProc, which runs the filter tree before or after MFC. The menu settings
// are handed to the plug-in in OnCreate, so they must be made before the window is created.
IMPLEMENT_DYNCREATE(SECMDIFrameWnd, CMDIFrameWnd)

namespace {
// ON_REGISTERED_MESSAGE stores the address of a UINT variable, so the number has to live in one
// that lasts as long as the message map.
UINT s_nMDIGetMenuMsg = SECGetMenuMsg();


// Used by the constructor to decide whether the filters start enabled. Templates have to be
// registered before the main frame is constructed to count here; without a document manager the
// answer is FALSE.
BOOL AnyLibraryTemplate() {
  CDocManager* pManager = AfxGetDocManager();
  if (pManager == NULL) return FALSE;
  for (POSITION pos = pManager->GetFirstDocTemplatePosition(); pos != NULL;)
    if (pManager->GetNextDocTemplate(pos)->IsKindOf(RUNTIME_CLASS(SECMultiDocTemplate))) return TRUE;
  return FALSE;
}

// The hooks the docking code calls to float bars in the main window.
BOOL CALLBACK FloatInMainWindow(CFrameWnd* pFrame, CControlBar* pBar, BOOL, CPoint pt, DWORD dwStyle) {
  // The hooks are static and get whatever frame the docking code works with, so the class is
  // checked on each call. FALSE here, and NULL in the hook below, report a frame that is not of
  // this class.
  if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd))) return FALSE;
  static_cast<SECMDIFrameWnd*>(pFrame)->FloatControlBarInMDIChild(pBar, pt, dwStyle);
  return TRUE;
}

CFrameWnd* CreateMDIFloatFrameFor(CFrameWnd* pFrame, SECControlBarInfo*) {
  if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd))) return NULL;
  return static_cast<SECMDIFrameWnd*>(pFrame)->CreateMDIFloatFrame();
}
}  // namespace

// Floating a bar that holds a dockable frame switches the frame's styles.
class SECMDIFrameWnd::FloatHooks : public SECFloatHooks {
public:
  // Passed to SECFloatControlBar for one float operation. The work is split in two because
  // SetDockableFrameStyle changes the window styles, while FitDockableFrame reads the floating
  // frame's rectangle and therefore belongs to the step where that frame is shown.
  explicit FloatHooks(SECMDIFrameWnd* pFrame) : m_pFrame(pFrame) {}
  void OnBarInserted(CControlBar* pBar) override {
    if (SECFrameWnd* pDockable = m_pFrame->GetDockableFrame(pBar)) m_pFrame->SetDockableFrameStyle(pDockable, TRUE);
  }
  void OnFrameShown(CControlBar* pBar) override {
    if (SECFrameWnd* pDockable = m_pFrame->GetDockableFrame(pBar)) m_pFrame->FitDockableFrame(pDockable);
  }
  SECMDIFrameWnd* m_pFrame;
};

BEGIN_MESSAGE_MAP(SECMDIFrameWnd, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_NCHITTEST()
ON_WM_ENABLE()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_SYSCOLORCHANGE()
ON_WM_ENTERIDLE()
ON_WM_ACTIVATEAPP()
ON_WM_ACTIVATE()
ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
ON_REGISTERED_MESSAGE(s_nMDIGetMenuMsg, OnSECGetMenu)
ON_MESSAGE(WM_SEC_EXTENDCONTEXTMENU, OnExtendContextMenu)
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
ON_COMMAND_RANGE(ID_SEC_WORKSPACE_FIRST, ID_SEC_WORKSPACE_LAST, OnWorkspaceRange)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_FIRST, OnUpdateWorkspace)
ON_COMMAND(ID_SEC_WORKSPACE_NEW, OnWorkspaceCommand)
ON_COMMAND(ID_SEC_WORKSPACE_OPEN, OnWorkspaceCommand)
ON_COMMAND(ID_SEC_WORKSPACE_SAVEWINDOWS, OnWorkspaceCommand)
ON_COMMAND(ID_SEC_WORKSPACE_DELETE, OnWorkspaceCommand)
ON_COMMAND(ID_SEC_WORKSPACE_CLOSE, OnWorkspaceCommand)
ON_COMMAND(ID_SEC_WORKSPACE_SAVE, OnWorkspaceCommand)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_NEW, OnUpdateWorkspace)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_OPEN, OnUpdateWorkspace)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_SAVEWINDOWS, OnUpdateWorkspace)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_DELETE, OnUpdateWorkspace)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_CLOSE, OnUpdateWorkspace)
ON_UPDATE_COMMAND_UI(ID_SEC_WORKSPACE_SAVE, OnUpdateWorkspace)
END_MESSAGE_MAP()

SECMDIFrameWnd::SECMDIFrameWnd()
    : m_rectLayout(0, 0, 0, 0), m_pDockBarClass(NULL), m_pMDIFloatFrameClass(NULL), m_ptNextMDIFloat(30, 30),
      m_pDockedActiveFrame(NULL), m_pControlBarManager(NULL), m_pFilterRoot(NULL), m_pDescriptors(NULL),
      m_pMaxChildButtons(NULL), m_bActivationGuard(FALSE), m_pMenuBar(NULL), m_pFramePlugIn(NULL),
      m_bBitmapMenus(FALSE), m_hMenuBarMenu(NULL), m_mapTemplateMenus(10), m_nMenuBarDefaultID(0),
      m_nIDFrameResource(0), m_listCreatedBars(10), m_crMenuBack(RGB(192, 192, 192)), m_nMenuBackFlag(0),
      m_pCommandPlugIn(NULL), m_nRotationCursor(0) {
  m_caption.bSupported = SECGetWindowsMajorVersion() > 3;
  m_caption.nAlign = 0;
  m_caption.bCustom = FALSE;
  m_caption.bActive = FALSE;
  m_pFilterRoot = new SECMsgFilter(this, -1);
  m_pDescriptors = new SECMsgFilter::DescriptorTable;
  m_pDescriptors->AddDescriptor(257, RUNTIME_CLASS(ScxMsgFilter));
  m_pDescriptors->AddDescriptor(256, RUNTIME_CLASS(SECCapConLstMDIMaxChildMsgFilter));
  m_pDescriptors->AddDescriptor(260, RUNTIME_CLASS(ScxButtonMDIMaxChildMsgFilter), 256);
  m_pDescriptors->AddDescriptor(261, RUNTIME_CLASS(ScxNCRDBLClkMDIMaxChildMsgFilter));
  // Kept so that OnCreate can switch off this one descriptor when a menu bar shows the child's
  // buttons instead.
  m_pMaxChildButtons = m_pDescriptors->FindByID(256);
  // Must follow the AddDescriptor calls, since it walks the table. Called from the constructor, it
  // runs this class's version even when a derived frame is being built.
  EnableSysCommandEx(AnyLibraryTemplate() ? 1 : 0);
  // Builds the list that GetNextDockPosition walks. A 0 is not a dock bar but a mark in front of
  // the next id. Pass 0 adds 0, bottom, 0, left, 0, right; pass 1 adds bottom, left, right; pass 3
  // adds 0, bottom, left, right. The six passes give 26 entries: 18 ids and 8 marks.
  for (int i = 0; i <= 5; i++) {
    if (i % 3 == 0) m_arrDockRotation.Add(0);
    m_arrDockRotation.Add(AFX_IDW_DOCKBAR_BOTTOM);
    if (i % 2 == 0) m_arrDockRotation.Add(0);
    m_arrDockRotation.Add(AFX_IDW_DOCKBAR_LEFT);
    if (i % 2 == 0) m_arrDockRotation.Add(0);
    m_arrDockRotation.Add(AFX_IDW_DOCKBAR_RIGHT);
  }
  GetAuxData().UpdateSysColors();
  // Bars floated in this frame's MDI children, by command or from a saved layout.
  SECDockContext::s_pfnFloatInMainWindow = &FloatInMainWindow;
  // These statics are shared by the whole process. Setting them again for a further main frame
  // changes nothing, because the functions take the frame as an argument.
  SECDockState::s_pfnCreateMDIFloatFrame = &CreateMDIFloatFrameFor;
}

SECMDIFrameWnd::~SECMDIFrameWnd() {
  // LoadFrame detached this menu from the window, and Windows destroys only a menu that is still
  // attached, so it has to be freed here.
  if (m_hMenuBarMenu != NULL) ::DestroyMenu(m_hMenuBarMenu);
  // OnDestroy has normally deleted the frame plug-in and set the pointer to NULL; this covers a
  // frame that never got that far.
  delete m_pFramePlugIn;
  delete m_pCommandPlugIn;
  while (!m_listCreatedBars.IsEmpty()) delete static_cast<CControlBar*>(m_listCreatedBars.RemoveHead());
  // The map owns its menus. GetTemplateMenu lends the handles out, so its callers must not destroy
  // them.
  for (POSITION pos = m_mapTemplateMenus.GetStartPosition(); pos != NULL;) {
    WORD nID;
    void* pMenu;
    m_mapTemplateMenus.GetNextAssoc(pos, nID, pMenu);
    ::DestroyMenu((HMENU)pMenu);
  }
  delete m_pFilterRoot;
  delete m_pDescriptors;
}

// ---- docking ---------------------------------------------------------------------------------------------
CDockBar* SECMDIFrameWnd::CreateDockBar() {
  // An application may name its own class. If the object cannot be made or is not a CDockBar, a
  // plain SECDockBar takes its place, so the caller does not have to test for NULL.
  CRuntimeClass* pClass = m_pDockBarClass != NULL ? m_pDockBarClass : RUNTIME_CLASS(SECDockBar);
  CObject* pObject = pClass->CreateObject();
  if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CDockBar))) return static_cast<CDockBar*>(pObject);
  delete pObject;
  return new SECDockBar;
}

void SECMDIFrameWnd::EnableDocking(DWORD dwDockStyle, DWORD dwExtraStyle) {
  // Defaults are filled in only where nothing is set, so an application can choose its own frame
  // and dock bar classes before it calls EnableDocking.
  if (m_pDockBarClass == NULL) m_pDockBarClass = RUNTIME_CLASS(SECDockBar);
  if (m_pMDIFloatFrameClass == NULL) m_pMDIFloatFrameClass = RUNTIME_CLASS(SECControlBarMDIChildWnd);
  if (m_pFloatingFrameClass == NULL) m_pFloatingFrameClass = RUNTIME_CLASS(SECMiniDockFrameWnd);
  static const DWORD kSides[4][2] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
                                     {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                                     {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
                                     {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};
  for (const auto& side : kSides) {
    // A side that already has its dock bar is skipped. EnableDocking can therefore be called again
    // to add sides: top first and then top and left creates the left one alone.
    if (!(dwDockStyle & side[0]) || GetControlBar(side[1]) != NULL) continue;
    CDockBar* pDock = CreateDockBar();
    pDock->m_bAutoDelete = TRUE;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side[0] | dwExtraStyle;
    BOOL bCreated = pDock->IsKindOf(RUNTIME_CLASS(SECDockBar))
                        ? static_cast<SECDockBar*>(pDock)->Create(this, dwStyle, side[1])
                        : pDock->Create(this, dwStyle, side[1]);
    if (!bCreated) {
      delete pDock;
      AfxThrowResourceException();
    }
    SECAutoHideBar* pAuto = new SECAutoHideBar;
    pAuto->m_bAutoDelete = TRUE;
    // The auto-hide bar is an extra: if it cannot be made, the side stays enabled without one,
    // whereas a failing dock bar above throws. When it is made, it is docked first and hidden at
    // once, so it takes no room at the start.
    if (!pAuto->Create(this, side[0] | 2)) {
      delete pAuto;
      continue;
    }
    pAuto->SECControlBar::EnableDocking(side[0]);
    DockControlBarEx(pAuto, side[1], 0, 0, 1.0f, 150);
    ShowControlBar(pAuto, FALSE, FALSE);
  }
}

void SECMDIFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (pBar == NULL || pBar->m_hWnd == NULL) return;
  // IsVisible counts a delayed show or hide as already done, so a request that matches the pending
  // state ends here too. Both sides are reduced to TRUE or FALSE, because a caller may pass
  // another nonzero value.
  if ((pBar->IsVisible() ? TRUE : FALSE) == (bShow ? TRUE : FALSE)) return;
  // For a floating bar this is the frame around it, so the layout and idle work below goes to that
  // frame and not to the main window.
  CFrameWnd* pDockFrame = pBar->GetDockingFrame();
  if (pDockFrame == NULL) pDockFrame = this;
  if (bDelay) {
    pBar->DelayShow(bShow);
    pDockFrame->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
  } else {
    pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // The window already has its new state, so this call leaves nothing pending; it clears a
    // delayed show or hide asked for earlier, which would otherwise undo the change at idle time.
    pBar->DelayShow(bShow);
    if (bShow || !pBar->IsFloating()) pDockFrame->RecalcLayout(FALSE);
  }
  if (pBar->IsFloating()) {
    // Counted after the change. Showing the first bar of an empty floating frame gives 1 and shows
    // the frame, hiding the last gives 0 and hides it, and going from 3 to 2 only lays it out
    // again. With bDelay the frame's own show or hide is left to idle time as well. SW_SHOWNA
    // keeps the activation where it is.
    int nVisible = pBar->m_pDockBar != NULL ? pBar->m_pDockBar->GetDockedVisibleCount() : (bShow ? 1 : 0);
    if (nVisible == 1 && bShow) {
      if (bDelay) {
        pDockFrame->m_nShowDelay = SW_SHOWNA;
        pDockFrame->m_nIdleFlags |= CFrameWnd::idleLayout;
      } else {
        pDockFrame->RecalcLayout(FALSE);
        pDockFrame->ShowWindow(SW_SHOWNA);
      }
    } else if (nVisible == 1) {
      if (!bDelay) pDockFrame->RecalcLayout(FALSE);
    } else if (nVisible == 0) {
      if (bDelay) pDockFrame->m_nShowDelay = SW_HIDE;
      else pDockFrame->ShowWindow(SW_HIDE);
    } else if (!bDelay) {
      pDockFrame->RecalcLayout(FALSE);
    }
  }
  if (pBar->m_pDockBar != NULL && pBar->m_pDockBar->IsKindOf(RUNTIME_CLASS(SECDockBar)))
    static_cast<SECDockBar*>(pBar->m_pDockBar)->SetLastDocked(pBar);
}

void SECMDIFrameWnd::DockControlBarEx(CControlBar* pBar, const SECDockPos& pos, UINT nDockBarID,
                                      const SECDockSize& size) {
  if (pBar == NULL) return;
  DWORD dwMode;
  if (nDockBarID == AFX_IDW_DOCKBAR_TOP || nDockBarID == AFX_IDW_DOCKBAR_BOTTOM)
    dwMode = LM_LENGTHY | LM_HORZDOCK | LM_HORZ;
  else if (nDockBarID == AFX_IDW_DOCKBAR_LEFT || nDockBarID == AFX_IDW_DOCKBAR_RIGHT)
    dwMode = LM_VERTDOCK;
  else
    dwMode = LM_LENGTHY | LM_MRUWIDTH | LM_HORZ;
  // While it floats, a dockable frame wears the main frame's caption and borders. The docked
  // styles come back before the move, because afterwards IsFloating would no longer tell that the
  // bar had floated.
  if (pBar->IsFloating())
    if (SECFrameWnd* pDockable = GetDockableFrame(pBar)) SetDockableFrameStyle(pDockable, FALSE);
  SECDockControlBarAt(this, pBar, nDockBarID, pos, size.fPct, size.nLength, dwMode);
}

void SECMDIFrameWnd::DockControlBarEx(CControlBar* pBar, UINT nDockBarID, int nCol, int nRow, float fPctWidth,
                                      int nHeight) {
  // The parameters come as column and then row, but the position is filled row first: nCol 2 and
  // nRow 0 give {0, 2, 0}. The last value of each struct, for flags and reserve, starts at 0.
  SECDockPos pos = {nRow, nCol, 0};
  SECDockSize size = {fPctWidth, nHeight, 0};
  DockControlBarEx(pBar, pos, nDockBarID, size);
}

void SECMDIFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  FloatHooks hooks(this);
  SECFloatControlBar(this, pBar, point, dwStyle, &hooks);
}

void SECMDIFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (pBar != NULL && pBar->IsFloating())
    if (SECFrameWnd* pDockable = GetDockableFrame(pBar)) SetDockableFrameStyle(pDockable, FALSE);
  SECDockControlBarRect(this, pBar, pDockBar, 0, lpRect);
}

void SECMDIFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (pBar != NULL && pBar->IsFloating())
    if (SECFrameWnd* pDockable = GetDockableFrame(pBar)) SetDockableFrameStyle(pDockable, FALSE);
  CMDIFrameWnd::ReDockControlBar(pBar, pDockBar, lpRect);
}

BOOL SECMDIFrameWnd::IsFloatingAsMDIChild(CControlBar* pBar) const {
  // The dock bar of a mini frame has m_bFloating set as well, so this test alone is not enough.
  // The bar counts as floating in an MDI child only if its parent frame is one and that child's
  // floating dock bar is this very dock bar.
  if (pBar == NULL || pBar->m_pDockBar == NULL || !pBar->m_pDockBar->m_bFloating) return FALSE;
  CFrameWnd* pParent = pBar->m_pDockBar->GetParentFrame();
  return pParent != NULL && SECMDIFloatDockBar(pParent) == pBar->m_pDockBar;
}

void SECMDIFrameWnd::FloatControlBarInMDIChild(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  if (pBar == NULL || pBar->m_hWnd == NULL || m_hWndMDIClient == NULL) return;
  SECControlBar* pLib = SECLibraryBar(pBar);
  if (pLib != NULL) pLib->NotifyFloatingAsMDIChild();
  CRect rectClient;
  ::GetWindowRect(m_hWndMDIClient, rectClient);
  // A negative coordinate means that no place was given, and the next cascade point is used and
  // moved on: the first bar gets 30, 30 and the second 50, 53. Any other point is in screen
  // coordinates and is converted.
  if (point.x < 0 || point.y < 0) {
    point = m_ptNextMDIFloat;
    m_ptNextMDIFloat.x += 20;
    m_ptNextMDIFloat.y += 23;
    if (m_ptNextMDIFloat.x > rectClient.right - 30) m_ptNextMDIFloat.x = 30;
    if (m_ptNextMDIFloat.y > rectClient.bottom - 30) m_ptNextMDIFloat.y = 30;
  } else {
    ::ScreenToClient(m_hWndMDIClient, &point);
  }
  CRect rectInside;
  ::GetClientRect(m_hWndMDIClient, rectInside);
  point.x = point.x < 1 ? 0 : std::min<LONG>(point.x, rectInside.Width());
  // Keeps the child's top at least 30 above the bottom of the client area: in a client 400 high, y
  // 390 becomes 370. The outer max gives 0 when the client is lower than 30.
  point.y = std::max<LONG>(0, std::min<LONG>(point.y, rectInside.Height() - 30));

  // When the bar is alone in an MDI child already and the alignment fits, that child is moved.
  // Building another one would leave the old child behind without a bar.
  if (IsFloatingAsMDIChild(pBar) && pBar->m_pDockBar->GetDockedCount() == 1 &&
      (pBar->m_pDockBar->m_dwStyle & dwStyle & CBRS_ALIGN_ANY) != 0) {
    CFrameWnd* pChild = pBar->m_pDockBar->GetParentFrame();
    pChild->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pChild->RecalcLayout();
    pChild->UpdateWindow();
    return;
  }
  if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) {
    dwStyle |= CBRS_SIZE_DYNAMIC;
    if (dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) dwStyle = (dwStyle & ~0xD004) | CBRS_SIZE_DYNAMIC | CBRS_ALIGN_TOP;
  }
  CFrameWnd* pChild = CreateMDIFloatFrame();
  if (pChild == NULL) return;
  if (pChild->m_hWndOwner == NULL) pChild->m_hWndOwner = pBar->m_hWnd;
  SECMDIFloatDockBar(pChild)->DockControlBar(pBar);
  // The child gets its bar, layout and place before it is shown, so it appears where it is to
  // stay. SW_SHOWNA itself activates nothing; SECControlBarMDIChildWnd activates itself in
  // OnShowWindow.
  pChild->RecalcLayout();
  pChild->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  pChild->ShowWindow(SW_SHOWNA);
  pChild->UpdateWindow();
  HICON hIcon = (HICON)pBar->SendMessage(WM_GETICON, ICON_BIG, 0);
  if (hIcon != NULL) pChild->SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hIcon);
  if (pLib != NULL) pLib->OnFloatedAsMDIChild();
}

CFrameWnd* SECMDIFrameWnd::CreateMDIFloatFrame() {
  CRuntimeClass* pClass = m_pMDIFloatFrameClass != NULL ? m_pMDIFloatFrameClass : RUNTIME_CLASS(SECControlBarMDIChildWnd);
  CObject* pObject = pClass->CreateObject();
  if (pObject == NULL) return NULL;
  // The class can be set from outside, so the object is checked before the casts. At this point it
  // has no window yet and can simply be deleted.
  if (!pObject->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
    delete pObject;
    return NULL;
  }
  CFrameWnd* pChild = static_cast<CFrameWnd*>(pObject);
  // A frame whose window fails deletes itself.
  if (!pChild->LoadFrame(IDR_SEC_MDIFLOAT_FRAME, 0x42CFA000, this, NULL)) return NULL;
  // A child class that holds no floating dock bar cannot take a bar.
  if (SECMDIFloatDockBar(pChild) == NULL) {
    // The window exists by now, so it must go through the MDI client, which keeps the list of
    // children. The frame object deletes itself when its window is gone, so no delete follows.
    static_cast<CMDIChildWnd*>(pChild)->MDIDestroy();
    return NULL;
  }
  return pChild;
}

SECDockBar* SECMDIFloatDockBar(CWnd* pChild) {
  if (pChild == NULL || pChild->m_hWnd == NULL || !pChild->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) return NULL;
  // FromHandlePermanent returns just objects that are already attached to the window, so the class
  // test is made on the real dock bar and not on a temporary wrapper.
  CWnd* pDock = CWnd::FromHandlePermanent(::GetDlgItem(pChild->m_hWnd, AFX_IDW_DOCKBAR_FLOAT));
  return pDock != NULL && pDock->IsKindOf(RUNTIME_CLASS(SECDockBar)) ? static_cast<SECDockBar*>(pDock) : NULL;
}

SECFrameWnd* SECMDIFrameWnd::GetDockableFrame(CControlBar* pBar) {
  if (pBar == NULL || pBar->m_hWnd == NULL) return NULL;
  // A dockable frame sits in its bar as a child window, and GW_CHILD returns the topmost one. For
  // an ordinary bar the result is NULL, and the callers then leave out the style switching.
  CWnd* pChild = CWnd::FromHandlePermanent(::GetWindow(pBar->m_hWnd, GW_CHILD));
  return pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(SECFrameWnd)) ? static_cast<SECFrameWnd*>(pChild) : NULL;
}

void SECMDIFrameWnd::SetDockableFrameStyle(CFrameWnd* pFrame, BOOL bFloating) {
  if (pFrame == NULL || pFrame->m_hWnd == NULL) return;
  static const char kStyle[] = "SECDockableFrame PreFloat Docked Style";
  static const char kExStyle[] = "SECDockableFrame PreFloat Docked ExStyle";
  // The docked styles are saved as window properties before anything is changed, so they stay with
  // the window until it docks again. The other branch reads them back and therefore needs an
  // earlier call with TRUE.
  if (bFloating) {
    ::SetPropA(pFrame->m_hWnd, kStyle, (HANDLE)(UINT_PTR)pFrame->GetStyle());
    ::SetPropA(pFrame->m_hWnd, kExStyle, (HANDLE)(UINT_PTR)pFrame->GetExStyle());
    if (CFrameWnd* pMini = pFrame->GetParentFrame()) {
      // The frame around the bar gives up the style bits it shares with the main frame and keeps
      // visibility and clipping, because the dockable frame inside now shows the caption and
      // borders.
      pMini->ModifyStyle(GetStyle(), WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0);
      pMini->ModifyStyleEx(GetExStyle(), 0, 0);
    }
    // The frame takes the main frame's caption and borders (it stays a child of the bar).
    ::SetWindowLongA(pFrame->m_hWnd, GWL_STYLE, (LONG)(pFrame->GetStyle() | (GetStyle() & 0x10CFFFFF) | WS_CAPTION));
    ::SetWindowLongA(pFrame->m_hWnd, GWL_EXSTYLE, (LONG)(pFrame->GetExStyle() | (GetExStyle() & 0x203A9)));
  } else {
    ::SetWindowLongA(pFrame->m_hWnd, GWL_STYLE, (LONG)(UINT_PTR)::GetPropA(pFrame->m_hWnd, kStyle));
    ::SetWindowLongA(pFrame->m_hWnd, GWL_EXSTYLE, (LONG)(UINT_PTR)::GetPropA(pFrame->m_hWnd, kExStyle));
  }
  // Windows keeps the old non-client area after SetWindowLong until SWP_FRAMECHANGED makes it
  // compute the frame again. Position and size stay as they are.
  pFrame->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void SECMDIFrameWnd::FitDockableFrame(CFrameWnd* pFrame) {
  if (pFrame == NULL || pFrame->m_hWnd == NULL) return;
  CFrameWnd* pMini = pFrame->GetParentFrame();
  CWnd* pParent = pFrame->GetParent();
  if (pMini == NULL || pParent == NULL) return;
  CRect rect;
  // Takes the whole window rectangle, borders included, and expresses it in the coordinates of the
  // frame's parent. If the parent starts 4 pixels inside the mini frame, left becomes -4, and the
  // dockable frame covers the border.
  pMini->GetWindowRect(rect);
  pParent->ScreenToClient(rect);
  pFrame->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_FRAMECHANGED);
}

BOOL SECMDIFrameWnd::GetNextDockPosition(UINT& nDockBarID, SECDockPos& pos, SECDockSize& size) {
  size.fPct = 1.0f;
  size.nLength = 150;
  size.nReserved = 0;
  INT_PTR nCount = m_arrDockRotation.GetSize();
  for (INT_PTR k = 0; k < nCount; k++) {
    // The search starts at the cursor and wraps round, for one full turn at most. From cursor 0 in
    // the constructor's list, the mark is skipped and bottom is returned with flags 2 + 4 = 6 and
    // row 0. The next call returns left with 3 + 4 = 7 and row 1, because bit 1 is set. The first
    // id without a mark before it is the bottom of the second pass, with flags 2.
    INT_PTR i = (m_nRotationCursor + k) % nCount;
    UINT nID = m_arrDockRotation[i];
    if (nID == 0) continue;
    nDockBarID = nID;
    pos.nRow = 0;
    pos.nPos = 1;
    pos.dwFlags = (nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_LEFT) ? 3 : 2;
    if (nCount > 1 && m_arrDockRotation[(i + nCount - 1) % nCount] == 0) {
      pos.dwFlags |= 4;
      if (pos.dwFlags & 1) pos.nRow = 1;
    }
    m_nRotationCursor = (int)((i + 1) % nCount);
    return TRUE;
  }
  // Reached when the list is empty or holds nothing but marks. The outputs are filled in all the
  // same, so a caller that ignores FALSE still has a usable position at the bottom.
  nDockBarID = AFX_IDW_DOCKBAR_BOTTOM;
  pos.nRow = 0;
  pos.nPos = 0;
  pos.dwFlags = 4;
  return FALSE;
}

// ---- the bar state ---------------------------------------------------------------------------------------
void SECMDIFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
  // The destructor deletes the bars in m_listCreatedBars, so a bar put into that list belongs to
  // this frame.
  SECLoadBarState(this, lpszProfileName, &m_listCreatedBars, m_pControlBarManager);
}

void SECMDIFrameWnd::SaveBarState(LPCSTR lpszProfileName) { SECSaveBarState(this, lpszProfileName, m_pControlBarManager); }

void SECMDIFrameWnd::SetDockState(SECDockState& state) { state.SetState(this); }

void SECMDIFrameWnd::GetDockState(SECDockState& state) { state.GetState(this); }

// ---- the filter tree -------------------------------------------------------------------------------------
void SECMDIFrameWnd::EnableSysCommandEx(int nFlags) {
  for (INT_PTR i = 0; i < m_pDescriptors->GetSize(); i++) {
    const SECMsgFilter::Descriptor* pDescriptor = m_pDescriptors->GetDescriptor(i);
    if (pDescriptor == NULL) continue;
    // Unlike in the child frames, bit 1 decides about 257 alone. With nFlags 0 the descriptors
    // 256, 260 and 261 are still applied as enabled.
    BOOL bEnable = pDescriptor->m_nID == 257 ? (nFlags & 1) != 0 : TRUE;
    m_pFilterRoot->ApplyDescriptor(pDescriptor, bEnable);
  }
  SECMsgFilter* pList = m_pFilterRoot->FindFilter(256, NULL, -1);
  if (pList != NULL && pList->IsKindOf(RUNTIME_CLASS(SECCaptionControlListMsgFilter)))
    static_cast<SECCaptionControlListMsgFilter*>(pList)->EnableStandardButtons(FALSE);
}

LRESULT SECMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SECGetSysCommandExMsg()) return SECFilterSysCommandEx(m_pFilterRoot, wParam, lParam);
  return CMDIFrameWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT SECMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The frame plug-in (bitmap menus or the menu-bar feature) sees every message first.
  if (m_pFramePlugIn != NULL)
    return SECFrameWindowProcWithPlugIn(m_pFramePlugIn, message, wParam, lParam,
                                        [&] { return FramedWindowProc(message, wParam, lParam); });
  // Without a plug-in the message goes straight on. With one, the lambda above leads to the same
  // function, so the filters and MFC behave alike in both cases.
  return FramedWindowProc(message, wParam, lParam);
}

LRESULT SECMDIFrameWnd::FramedWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_NCRBUTTONDBLCLK:
      if (m_pFilterRoot->Filter(message, wParam, lParam, NULL) & SEC_FILTER_CONSUMED) return 0;
      break;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT: {
      LRESULT lResult = CMDIFrameWnd::WindowProc(message, wParam, lParam);
      // The filters work on the standard caption after MFC has painted it. With the custom caption
      // DrawCaption paints that area, so they are left out. The handle is tested because the
      // message may have ended the window.
      if (!m_caption.bCustom && m_hWnd != NULL) m_pFilterRoot->Filter(message, wParam, lParam, NULL);
      return lResult;
    }
  }
  return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

// ---- the docked active frame -----------------------------------------------------------------------------
void SECMDIFrameWnd::ActivateDockedFrame(SECDockableFrame* pFrame, BOOL bForce) {
  // A change of frame first ends the old one; if pFrame is NULL, that call also hands the activity
  // back to the MDI client. Asking again for the current frame, or for NULL when none is set, does
  // nothing without bForce.
  if (pFrame != m_pDockedActiveFrame) {
    if (m_pDockedActiveFrame != NULL) DeactivateDockedFrame(pFrame == NULL);
  } else if (!bForce) {
    return;
  }
  CFrameWnd* pOldActive = GetActiveFrame();
  CView* pOldView = pOldActive != NULL ? pOldActive->GetActiveView() : NULL;
  HWND hFocus = ::GetFocus();
  // The old view is told that it loses the activity only if the focus is in it or in one of its
  // controls.
  if (pOldView != NULL && pOldView->m_hWnd != NULL &&
      (hFocus == pOldView->m_hWnd || ::IsChild(pOldView->m_hWnd, hFocus)))
    pOldView->OnActivateView(FALSE, pOldView, pOldView);
  if (pFrame != NULL) {
    pFrame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    // Recorded before the messages to the MDI client go out. SECMDIChildWnd::OnNcActivate looks at
    // this pointer and draws its caption inactive while it is set, so that two captions do not
    // look active at once.
    m_pDockedActiveFrame = pFrame;
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, 0, 0);
    ::SendMessageA(m_hWndMDIClient, WM_NCACTIVATE, FALSE, 0);
  }
  CFrameWnd* pNow = pFrame != NULL ? static_cast<CFrameWnd*>(pFrame) : GetActiveFrame();
  CView* pView = pNow != NULL ? pNow->GetActiveView() : NULL;
  hFocus = ::GetFocus();
  if (pView != NULL && pView->m_hWnd != NULL && hFocus != pView->m_hWnd && !::IsChild(pView->m_hWnd, hFocus))
    pView->OnActivateView(TRUE, pView, pView);
  OnUpdateFrameTitle(TRUE);
  // Without a menu bar, the window's own menu has to follow the frame that has just become active.
  if (m_pMenuBar == NULL) {
    OnUpdateFrameMenu(NULL);
    DrawMenuBar();
  }
}

void SECMDIFrameWnd::DeactivateDockedFrame(BOOL bActivateMDIChild) {
  if (m_pDockedActiveFrame != NULL) {
    SECDockableFrame* pFrame = m_pDockedActiveFrame;
    CView* pView = static_cast<CFrameWnd*>(pFrame)->GetActiveView();
    if (pView != NULL) pView->OnActivateView(FALSE, pView, pView);
    if (static_cast<CFrameWnd*>(pFrame)->m_hWnd != NULL)
      static_cast<CFrameWnd*>(pFrame)->SendMessage(WM_NCACTIVATE, FALSE, 0);
    // Cleared after the docked frame has been told, and before the MDI client is activated below,
    // because a child refuses an active caption while this pointer is set. The focus is dropped as
    // well, so a later focus test finds it outside the view and activates the view.
    m_pDockedActiveFrame = NULL;
    ::SetFocus(NULL);
  }
  // The MDI children pass FALSE here, since they are about to activate themselves.
  if (bActivateMDIChild && m_hWndMDIClient != NULL) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, 0, 0);
    ::SendMessageA(m_hWndMDIClient, WM_NCACTIVATE, TRUE, 0);
  }
}

void SECMDIFrameWnd::ForwardFrameActivation(UINT nState, CWnd*, BOOL bMinimized) {
  // Restoring the foreground below can bring WM_ACTIVATE back to this window, and OnActivate would
  // call this method again. The guard ends that second round.
  if (m_bActivationGuard) return;
  HWND hForeground = ::GetForegroundWindow();
  CView* pView = GetActiveView();
  if (pView == NULL && GetActiveFrame() != NULL) pView = GetActiveFrame()->GetActiveView();
  if (pView == NULL) return;
  if (nState != WA_INACTIVE && !bMinimized) pView->OnActivateView(TRUE, pView, pView);
  // Activating a view runs application code, which may bring another window to the front. The
  // earlier foreground window is then put back, or this frame if there was none.
  if (::GetForegroundWindow() != hForeground) {
    m_bActivationGuard = TRUE;
    HWND hBack = hForeground != NULL ? hForeground : (::IsWindow(m_hWnd) ? m_hWnd : NULL);
    if (hBack != NULL) {
      ::SetActiveWindow(hBack);
      ::SetForegroundWindow(hBack);
    }
    m_bActivationGuard = FALSE;
  }
  // Sent for deactivation and for a minimised window too, unlike the OnActivateView call above.
  pView->OnActivateFrame(nState, this);
}

CFrameWnd* SECMDIFrameWnd::GetActiveFrame() {
  if (m_pDockedActiveFrame != NULL) return static_cast<CFrameWnd*>(m_pDockedActiveFrame);
  return CMDIFrameWnd::GetActiveFrame();
}

BOOL SECMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  CFrameWnd* pActive = m_pDockedActiveFrame != NULL ? static_cast<CFrameWnd*>(m_pDockedActiveFrame)
                                                    : static_cast<CFrameWnd*>(MDIGetActive());
  if (pActive != NULL && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  BOOL bResult = FALSE;
  if (SECRouteCommandToPlugIn(m_pCommandPlugIn, nID, nCode, pExtra, pHandlerInfo, bResult)) return bResult;
  // The call goes to CFrameWnd because CMDIFrameWnd would offer the command to the active MDI
  // child, also when a docked frame has the activity. The order is the active frame, then the
  // command plug-in, then this frame and the application.
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

SECCommandPlugIn* SECMDIFrameWnd::CreateCommandPlugIn(int x, int y, CRuntimeClass* pClass, int nParam) {
  delete m_pCommandPlugIn;
  m_pCommandPlugIn = SECCreateCommandPlugIn(this, x, y, pClass, nParam);
  return m_pCommandPlugIn;
}

BOOL SECMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Context help is the main frame's mode (with its menu bar's step): an active child or
  // docked frame does not take the command first.
  if (LOWORD(wParam) == ID_CONTEXT_HELP && lParam == 0) {
    OnContextHelp();
    return TRUE;
  }
  BOOL bHandled;
  if (m_pDockedActiveFrame != NULL) {
    CFrameWnd* pDocked = static_cast<CFrameWnd*>(m_pDockedActiveFrame);
    // The docked frame takes the place of the MDI child. If it does not handle the command,
    // CFrameWnd gets it, so the MDI child is passed over while a docked frame is active.
    bHandled = (pDocked->m_hWnd != NULL && pDocked->SendMessage(WM_COMMAND, wParam, lParam) != 0) ||
               CFrameWnd::OnCommand(wParam, lParam);
  } else {
    bHandled = CMDIFrameWnd::OnCommand(wParam, lParam);
  }
  // Unhandled menu and accelerator ids from 0xF000 to 0xFFFF belong to the default frame
  // procedure, which serves system commands such as SC_RESTORE (0xF120) for a maximised child. An
  // id like 0xE100 fails the test and stays unhandled.
  if (!bHandled && lParam == 0 && (LOWORD(wParam) & 0xF000) == 0xF000) {
    DefWindowProc(WM_COMMAND, wParam, lParam);
    bHandled = TRUE;
  }
  return bHandled;
}

// ---- menus -----------------------------------------------------------------------------------------------
HMENU SECMDIFrameWnd::GetDefaultMenu() { return m_pMenuBar != NULL ? m_hMenuBarMenu : m_hMenuDefault; }

HMENU SECMDIFrameWnd::GetTemplateMenu(UINT nID) {
  // The frame's own menu comes first, then the shared menus of the document templates, then the
  // frame's map. The handle is lent in all three cases and must not be destroyed by the caller.
  if (nID == m_nIDFrameResource && m_hMenuBarMenu != NULL) return m_hMenuBarMenu;
  CDocManager* pManager = AfxGetDocManager();
  for (POSITION pos = pManager != NULL ? pManager->GetFirstDocTemplatePosition() : NULL; pos != NULL;) {
    CDocTemplate* pTemplate = pManager->GetNextDocTemplate(pos);
    if (pTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate)) && pTemplate->m_nIDResource == nID &&
        static_cast<CMultiDocTemplate*>(pTemplate)->m_hMenuShared != NULL)
      return static_cast<CMultiDocTemplate*>(pTemplate)->m_hMenuShared;
  }
  void* pMenu = NULL;
  // The map has WORD keys. Without the range test an id of 0x10005 would be cut down to 5 and find
  // another template's menu.
  if (nID <= 0xFFFF && m_mapTemplateMenus.Lookup((WORD)nID, pMenu)) return (HMENU)pMenu;
  return NULL;
}

LRESULT SECMDIFrameWnd::OnSECGetMenu(WPARAM wParam, LPARAM lParam) {
  HMENU hMenu = GetTemplateMenu((UINT)wParam);
  return hMenu != NULL ? (LRESULT)::GetSubMenu(hMenu, (int)lParam) : 0;
}

void SECMDIFrameWnd::SwitchMenuBarMenu(UINT nID) {
  if (m_pMenuBar == NULL) return;
  // Both 0 and -1 stand for the frame's default menu. SECMDIChildWnd::OnMDIActivate uses -1 when
  // the last child goes and no docked frame takes over.
  if (nID == 0 || nID == (UINT)-1) nID = m_nMenuBarDefaultID;
  if (SECSetFrameTemplateMenu(m_pFramePlugIn, nID)) RefreshWindowMenu();
}
void SECMDIFrameWnd::RefreshMenuBarButtons() {
  // The MDI children call this from OnSize, so the early return matters: it saves a layout pass,
  // which may size the children again.
  if (m_pMenuBar == NULL || !SECRefreshMenuBarButtons(m_pMenuBar)) return;
  m_pMenuBar->Invalidate();
  CFrameWnd* pParent = m_pMenuBar->GetParentFrame();
  if (pParent != NULL) pParent->RecalcLayout();
}

void SECMDIFrameWnd::RefreshWindowMenu() {
  if (m_pMenuBar == NULL || m_hWndMDIClient == NULL) return;
  // The MDI client lists its children in the window popup of the menu the bar shows,
  // unless the main window has a menu of its own.
  HMENU hPopup = GetWindowMenuPopup(GetTemplateMenu(SECMenuBarMenuID(m_pMenuBar)));
  // A first handle of 0 in WM_MDISETMENU leaves the frame's menu alone and changes just the popup
  // in which the client lists its children.
  CWnd* pMain = AfxGetMainWnd();
  if (hPopup != NULL && (pMain == NULL || ::GetMenu(pMain->m_hWnd) == NULL))
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, 0, (LPARAM)hPopup);
}

void SECMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  CFrameWnd* pActive = m_pDockedActiveFrame != NULL ? static_cast<CFrameWnd*>(m_pDockedActiveFrame)
                                                    : static_cast<CFrameWnd*>(MDIGetActive());
  if (pActive != NULL) {
    // An active frame sets the menu itself, and the default menu below is for the case where none
    // is active. SECMDIChildWnd is tested before its base CMDIChildWnd, so its own version runs
    // and remembers the menu. An active frame of another kind leaves the menu unchanged.
    if (pActive->IsKindOf(RUNTIME_CLASS(SECFrameWnd)))
      static_cast<SECFrameWnd*>(pActive)->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
    else if (pActive->IsKindOf(RUNTIME_CLASS(SECMDIChildWnd)))
      static_cast<SECMDIChildWnd*>(pActive)->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
    else if (pActive->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
      static_cast<CMDIChildWnd*>(pActive)->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
    return;
  }
  if (hMenuAlt == NULL) hMenuAlt = m_hMenuDefault;
  if (m_hWndMDIClient != NULL)
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)GetWindowMenuPopup(hMenuAlt));
  if (m_pMenuBar != NULL) RefreshWindowMenu();
}

void SECMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (m_hWnd == NULL || (GetStyle() & FWS_ADDTOTITLE) == 0) return;
  CFrameWnd* pActive = GetActiveFrame();
  CDocument* pDocument = GetActiveDocument();
  // The document's name is added only while the active frame is not maximised, because Windows
  // itself adds the caption of a maximised MDI child to the frame's. If the frame finds no active
  // document, the active frame is asked for its own.
  if (bAddToTitle && pActive != NULL && pActive != this && !pActive->IsZoomed() &&
      (pDocument != NULL || (pDocument = pActive->GetActiveDocument()) != NULL)) {
    UpdateFrameTitleForDocument(pDocument->GetTitle());
    return;
  }
  CString strTitle;
  if (pActive != NULL && pActive != this) strTitle = pActive->GetTitle();
  // NULL tells MFC that there is no document name, and the title is then the application's alone;
  // an empty string would still count as a name.
  UpdateFrameTitleForDocument(strTitle.IsEmpty() ? NULL : (LPCSTR)strTitle);
}

void SECMDIFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho) {
  SECCustomizingIdle(this, m_pControlBarManager, nWhy); CMDIFrameWnd::OnEnterIdle(nWhy, pWho); }

BOOL SECMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Set before the base call, because messages sent during creation can already ask for a menu by
  // these ids.
  m_nIDFrameResource = m_nMenuBarDefaultID = nIDResource;
  if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  if (m_pMenuBar != NULL) {
    // The menu bar shows the frame's menu: the window keeps none, and the menu it loaded
    // becomes the menu bar's.
    HMENU hMenu = ::GetMenu(m_hWnd);
    if (hMenu != NULL) ::SetMenu(m_hWnd, NULL);
    if (m_hMenuBarMenu != NULL && m_hMenuBarMenu != hMenu) ::DestroyMenu(m_hMenuBarMenu);
    m_hMenuBarMenu = hMenu;
    // With the default at NULL, OnUpdateFrameMenu sends the MDI client no frame menu, so the
    // window does not get back the menu that was just taken off it. GetDefaultMenu returns
    // m_hMenuBarMenu from now on.
    m_hMenuDefault = NULL;
    SwitchMenuBarMenu((UINT)-1);
  }
  return TRUE;
}

// ---- layout, preview, caption ----------------------------------------------------------------------------
void SECMDIFrameWnd::RecalcLayout(BOOL bNotify) {
  CMDIFrameWnd::RecalcLayout(bNotify);
  SECAfterRecalcLayout(this, m_rectLayout);
}

void SECMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
  if (!bPreview) RedrawWindow(NULL, NULL, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

BOOL SECMDIFrameWnd::EnableCustomCaption(BOOL bEnable, BOOL bRedraw) {
  return SECSwitchCustomCaption(this, m_caption, bEnable, bRedraw);
}

void SECMDIFrameWnd::DrawCaption() {
  CFont fontNormal, fontItalic;
  CreateCaptionFont(&fontNormal);
  CreateCaptionEmphasisFont(&fontItalic);
  // If the caption cannot be painted, the frame goes back to the standard one instead of staying
  // without a caption.
  if (!SECPaintCustomCaption(this, m_caption.bActive, m_caption.nAlign, &fontNormal, &fontItalic))
    EnableCustomCaption(FALSE, TRUE);
}

void SECMDIFrameWnd::OnNcPaint() {
  if (!m_caption.bCustom) {
    Default();
    return;
  }
  // The message's wParam is the region to repaint. The caption is drawn after the rest of the
  // non-client area, and only if that step reports TRUE.
  if (SECCustomNcPaint(this, (HRGN)GetCurrentMessage()->wParam)) DrawCaption();
}

BOOL SECMDIFrameWnd::OnNcActivate(BOOL bActive) {
  // While WF_STAYACTIVE is set, MFC draws the caption active whatever bActive says. Customising
  // clears the flag first, and the docked-frame test below may set it again, so the order of the
  // two matters.
  if (SECIsCustomizing(m_pControlBarManager)) m_nFlags &= ~WF_STAYACTIVE;
  // A docked active frame keeps the main window drawn active while it has the foreground.
  if (m_pDockedActiveFrame != NULL) {
    HWND hForeground = ::GetForegroundWindow();
    if (hForeground == m_hWnd || ::IsChild(m_hWnd, hForeground)) m_nFlags |= WF_STAYACTIVE;
  }
  if (!m_caption.bCustom) return CMDIFrameWnd::OnNcActivate(bActive);
  return (BOOL)SECCustomNcActivate(this, bActive, m_caption.bActive);
}

LRESULT SECMDIFrameWnd::OnSetText(WPARAM wParam, LPARAM lParam) {
  if (!m_caption.bCustom) return Default();
  // With the custom caption the message must not reach Default, because Windows would paint the
  // standard caption along with storing the text.
  SECSetTextHidden(this, lParam);
  DrawCaption();
  return TRUE;
}

void SECMDIFrameWnd::OnSysColorChange() {
  // The stored colours are renewed first, because the base class passes the message on to the
  // child windows, and they should find the new colours when they repaint.
  GetAuxData().UpdateSysColors();
  CMDIFrameWnd::OnSysColorChange();
  SECNotifyBarsColorChange(this);
}

LRESULT SECMDIFrameWnd::OnExtendContextMenu(WPARAM wParam, LPARAM lParam) {
  CControlBar* pBar = reinterpret_cast<CControlBar*>(wParam);
  CMenu* pMenu = reinterpret_cast<CMenu*>(lParam);
  HMENU hMenu = pMenu != NULL ? pMenu->m_hMenu : NULL;
  if (pBar == NULL || hMenu == NULL) return 0;
  BOOL bInChild = IsFloatingAsMDIChild(pBar);
  // Docking is greyed while the bar sits in an MDI child. The same state puts the check mark on
  // the item below, which is added just for library bars whose extended style allows floating in
  // the main window.
  if (bInChild) ::EnableMenuItem(hMenu, ID_SEC_ALLOW_DOCKING, MF_BYCOMMAND | MF_GRAYED);
  SECControlBar* pLib = SECLibraryBar(pBar);
  if (pLib != NULL && (pLib->GetExBarStyle() & BARX_MAIN_WINDOW_FLOAT)) {
    CString strText;
    if (!strText.LoadString(IDS_SEC_FLOAT_IN_MAIN)) strText = "Float In Main Window";
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenuA(hMenu, MF_STRING | (bInChild ? MF_CHECKED : 0), ID_SEC_FLOAT_IN_MAIN, strText);
  }
  return 0;
}

void SECMDIFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
  // Posted and not sent, so that these run after the activation that Windows and MFC are doing
  // now. The MDI side ends up inactive, and the docked frame's caption follows the application.
  if (m_pDockedActiveFrame != NULL && m_hWndMDIClient != NULL) {
    ::PostMessageA(m_hWndMDIClient, WM_MDIACTIVATE, 0, 0);
    ::PostMessageA(m_hWndMDIClient, WM_NCACTIVATE, FALSE, 0);
    ::PostMessageA(static_cast<CFrameWnd*>(m_pDockedActiveFrame)->m_hWnd, WM_NCACTIVATE, bActive, 0);
  }
  CMDIFrameWnd::OnActivateApp(bActive, dwThreadID);
}

void SECMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  // MFC's own OnActivate would notify the active view itself. ForwardFrameActivation does that
  // here, with its guard against a change of the foreground window.
  Default();
  SyncActivation(nState, pWndOther);
  ForwardFrameActivation(nState, pWndOther, bMinimized);
}

LRESULT SECMDIFrameWnd::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
  // F1 on a tracked menu item asks for that command's help.
  if (lParam == 0 && IsTracking()) lParam = 0x10000 + m_nIDTracking;
  CFrameWnd* pActive = m_pDockedActiveFrame != NULL ? static_cast<CFrameWnd*>(m_pDockedActiveFrame)
                                                    : static_cast<CFrameWnd*>(MDIGetActive());
  if (pActive != NULL && pActive->SendMessage(WM_COMMANDHELP, wParam, lParam)) return TRUE;
  // As in OnCmdMsg, the MDI version is passed over, since the active frame has already been asked.
  return CFrameWnd::OnCommandHelp(wParam, lParam);
}

// ---- creation and the end --------------------------------------------------------------------------------
int SECMDIFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  m_pFramePlugIn = SECCreateFramePlugIn(this, m_pMenuBar, m_bBitmapMenus, m_pControlBarManager, m_crMenuBack,
                                        m_nMenuBackFlag);
  // With a menu bar its buttons show the maximised child's caption buttons, so the
  // filter's row stays off.
  if (m_pMenuBar != NULL && m_pMaxChildButtons != NULL) m_pFilterRoot->ApplyDescriptor(m_pMaxChildButtons, FALSE);
  return 0;
}

void SECMDIFrameWnd::OnClose() { CMDIFrameWnd::OnClose(); }

void SECMDIFrameWnd::OnDestroy() {
  // The frame plug-in goes before the window, once the close can no longer be refused.
  delete m_pFramePlugIn;
  // Set to NULL at once: WindowProc tests this pointer for the messages that still follow, and the
  // destructor deletes it again.
  m_pFramePlugIn = NULL;
  SECDestroyFrameBars(this);
  CMDIFrameWnd::OnDestroy();
}

// ---- the toolbar manager's customisation mode -------------------------------------------------------------
LRESULT SECMDIFrameWnd::OnNcHitTest(CPoint) { return SECCustomizingHitTest(this, m_pControlBarManager); }

void SECMDIFrameWnd::OnEnable(BOOL bEnable) {
  if (SECIsCustomizing(m_pControlBarManager)) m_nFlags &= ~WF_STAYACTIVE;
  CMDIFrameWnd::OnEnable(bEnable);
}

BOOL SECMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // The plug-in is asked before the customising mode. TRUE from either keeps the message from
  // MFC's accelerators and from being dispatched.
  if (SECFramePlugInPreTranslate(m_pFramePlugIn, pMsg)) return TRUE;
  if (SECCustomizingSwallows(m_pControlBarManager, pMsg)) return TRUE;
  return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

void SECMDIFrameWnd::OnContextHelp() {
  // The command can come in again while help mode is running, and m_bHelpMode keeps a second round
  // from starting inside the first.
  if (m_bHelpMode || !CanEnterHelpMode()) return;
  SECRunContextHelp(this, m_pMenuBar, [this](CPoint pt) {
    HWND hWndHit = NULL;
    // The helper needs just the help context at a point, so the window that GetHelpHitContext also
    // reports is dropped.
    return GetHelpHitContext(pt, hWndHit);
  });
}

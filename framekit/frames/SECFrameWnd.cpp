// SECFrameWnd.cpp - the library's frame window.
#include "SECFrameWnd.h"

#include "SECAutoHideBar.h"
#include "SECDockState.h"
#include "SECDrawStyle.h"
#include "SECMDIFrameWnd.h"
#include "SECTheme.h"

// Turns a frame's messages and virtual calls into calls to the shared SEC functions, passing them
// the state the frame holds: caption state, control-bar manager, menu bar and plug-ins. A message
// enters at WindowProc, where the frame plug-in may answer it; otherwise it goes on to the message
// map and the handlers below. The menu bar, bitmap-menu flag and manager must be set before the
// window is created, because OnCreate builds the plug-in from them and LoadFrame then moves the
// menu out of the window. OnDestroy takes down the plug-in and bars while the window still exists,
// and the destructor frees what the frame object still owns.
IMPLEMENT_DYNCREATE(SECFrameWnd, CFrameWnd)

namespace {
// The message map keeps the address of this variable, not its value, so the id must live in a
// static that lasts as long as the map.
UINT s_nSECGetMenuMsg = SECGetMenuMsg();
}  // namespace

UINT SECGetMenuMsg() {
  // Windows gives the same id for the same string throughout a session, so senders in other
  // modules that register this name reach the same handler.
  static UINT s_nMsg = ::RegisterWindowMessageA("WM_SECGETMENU");
  return s_nMsg;
}

// The workspace entries lead to empty handlers. Their presence matters: MFC greys a menu item for
// which it finds no command handler.
BEGIN_MESSAGE_MAP(SECFrameWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
ON_WM_SYSCOLORCHANGE()
ON_REGISTERED_MESSAGE(s_nSECGetMenuMsg, OnSECGetMenu)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_ENTERIDLE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_NCHITTEST()
ON_WM_ENABLE()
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

SECFrameWnd::SECFrameWnd()
    : m_pCommandPlugIn(NULL), m_rectLayout(0, 0, 0, 0), m_pControlBarManager(NULL), m_pFramePlugIn(NULL),
      m_bBitmapMenus(FALSE), m_pMenuBar(NULL), m_hMenuBarMenu(NULL), m_nIDFrameResource(0), m_listCreatedBars(10),
      m_crMenuBack(RGB(192, 192, 192)), m_nMenuBackFlag(0) {
  m_caption.bSupported = SECGetWindowsMajorVersion() > 3;
  m_caption.nAlign = 0;
  m_caption.bCustom = FALSE;
  m_caption.bActive = FALSE;
  GetAuxData().UpdateSysColors();
}

SECFrameWnd::~SECFrameWnd() {
  // LoadFrame detached this menu from the window, so Windows does not destroy it with the window
  // and the frame must.
  if (m_hMenuBarMenu != NULL) ::DestroyMenu(m_hMenuBarMenu);
  while (!m_listCreatedBars.IsEmpty()) delete static_cast<CControlBar*>(m_listCreatedBars.RemoveHead());
  // Usually NULL by now, since OnDestroy deletes the plug-in and clears the pointer; this covers a
  // frame whose WM_DESTROY handler never ran.
  delete m_pFramePlugIn;
  delete m_pCommandPlugIn;
}

// ---- docking ---------------------------------------------------------------------------------------------
CDockBar* SECFrameWnd::CreateDockBar() { return new SECDockBar; }

void SECFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  SECFloatControlBar(this, pBar, point, dwStyle, NULL);
}

void SECFrameWnd::DockControlBarEx(CControlBar* pBar, UINT nDockBarID, int nCol, int nRow, float fPctWidth,
                                   int nHeight) {
  if (pBar == NULL) return;
  DWORD dwMode;
  // Both bits must be set: a bar that is only dynamic, or only floating, is judged by its
  // alignment instead. The mode follows the bar's current style, not nDockBarID; a bar aligned
  // left, for example, gets LM_VERTDOCK.
  if ((pBar->m_dwStyle & (CBRS_SIZE_DYNAMIC | CBRS_FLOATING)) == (CBRS_SIZE_DYNAMIC | CBRS_FLOATING))
    dwMode = LM_LENGTHY | LM_MRUWIDTH | LM_HORZ;
  else if (pBar->m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))
    dwMode = LM_LENGTHY | LM_HORZDOCK | LM_HORZ;
  else
    dwMode = LM_VERTDOCK;
  // The row comes first here although the parameters put the column first: nCol 2 and nRow 1 give
  // {1, 2, 0}.
  SECDockPos pos = {nRow, nCol, 0};
  SECDockControlBarAt(this, pBar, nDockBarID, pos, fPctWidth, nHeight, dwMode);
}

void SECFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  SECDockControlBarRect(this, pBar, NULL, nDockBarID, lpRect);
}

void SECFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  // Id 0 leaves the choice to pDockBar; when that is NULL too, the bar's alignment decides.
  SECDockControlBarRect(this, pBar, pDockBar, 0, lpRect);
}

void SECFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
  SECLoadBarState(this, lpszProfileName, &m_listCreatedBars, m_pControlBarManager);
}

void SECFrameWnd::SaveBarState(LPCSTR lpszProfileName) { SECSaveBarState(this, lpszProfileName, m_pControlBarManager); }

void SECFrameWnd::SetDockState(SECDockState& state) { state.SetState(this); }

void SECFrameWnd::GetDockState(SECDockState& state) { state.GetState(this); }

// ---- the command plug-in --------------------------------------------------------------------------------
SECCommandPlugIn* SECFrameWnd::CreateCommandPlugIn(int x, int y, CRuntimeClass* pClass, int nParam) {
  // The old plug-in goes before the new one is tried, so a failed creation leaves the frame with
  // none. The frame owns the returned object; callers must not delete it.
  delete m_pCommandPlugIn;
  m_pCommandPlugIn = SECCreateCommandPlugIn(this, x, y, pClass, nParam);
  return m_pCommandPlugIn;
}

BOOL SECFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // This frame's plug-in, else that of its top-level library frame.
  SECCommandPlugIn* pPlugIn = m_pCommandPlugIn;
  // The top-level frame is looked up only when this frame has no plug-in of its own and has a
  // window to start from.
  CFrameWnd* pTop = pPlugIn == NULL && m_hWnd != NULL ? GetTopLevelFrame() : NULL;
  if (pTop != NULL && pTop != this) {
    // The two library frames are unrelated classes that each hold their own m_pCommandPlugIn, so
    // each needs its own cast. A top-level frame of another class leaves pPlugIn NULL.
    if (pTop->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd))) pPlugIn = static_cast<SECMDIFrameWnd*>(pTop)->m_pCommandPlugIn;
    else if (pTop->IsKindOf(RUNTIME_CLASS(SECFrameWnd))) pPlugIn = static_cast<SECFrameWnd*>(pTop)->m_pCommandPlugIn;
  }
  BOOL bResult = FALSE;
  // The return value says whether the plug-in took the command, and bResult is its answer. A
  // plug-in can therefore take a command and answer FALSE, and the frame's own routing is still
  // skipped.
  if (SECRouteCommandToPlugIn(pPlugIn, nID, nCode, pExtra, pHandlerInfo, bResult)) return bResult;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- menus -----------------------------------------------------------------------------------------------
HMENU SECFrameWnd::GetTemplateMenu(UINT nID) { return nID == m_nIDFrameResource ? m_hMenuBarMenu : NULL; }

HMENU SECFrameWnd::GetDefaultMenu() { return m_pMenuBar != NULL ? m_hMenuBarMenu : m_hMenuDefault; }

// wParam is the menu's resource id and lParam a zero-based position, so 2 asks for the third
// popup. The answer is 0 when no menu is kept for the id or the item there is not a popup.
LRESULT SECFrameWnd::OnSECGetMenu(WPARAM wParam, LPARAM lParam) {
  HMENU hMenu = GetTemplateMenu((UINT)wParam);
  return hMenu != NULL ? (LRESULT)::GetSubMenu(hMenu, (int)lParam) : 0;
}

void SECFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho) {
  // A delayed layout is carried out while the customisation dialog runs.
  SECCustomizingIdle(this, m_pControlBarManager, nWhy);
  CFrameWnd::OnEnterIdle(nWhy, pWho);
}

BOOL SECFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Stored before the base call because the window is created inside it, and GetTemplateMenu
  // compares ids with this member.
  m_nIDFrameResource = nIDResource;
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  if (m_pMenuBar != NULL) {
    // The menu bar shows the frame's menu: the window keeps none.
    HMENU hMenu = ::GetMenu(m_hWnd);
    // SetMenu with NULL detaches the menu without destroying it; from here on the frame owns the
    // handle.
    if (hMenu != NULL) ::SetMenu(m_hWnd, NULL);
    // The comparison keeps a handle that is already held from being destroyed just before it is
    // stored again.
    if (m_hMenuBarMenu != NULL && m_hMenuBarMenu != hMenu) ::DestroyMenu(m_hMenuBarMenu);
    m_hMenuBarMenu = hMenu;
    // MFC puts m_hMenuDefault back into the window when it updates the frame menu; NULL keeps the
    // window without one. GetDefaultMenu answers with m_hMenuBarMenu instead.
    m_hMenuDefault = NULL;
    // Must come after m_hMenuBarMenu is set, since that is the menu kept for this id.
    SECSetFrameTemplateMenu(m_pFramePlugIn, nIDResource);
  }
  return TRUE;
}

// ---- layout and preview ----------------------------------------------------------------------------------
void SECFrameWnd::RecalcLayout(BOOL bNotify) {
  CFrameWnd::RecalcLayout(bNotify);
  // Runs after the base layout because the area left free is known only once the bars have been
  // placed.
  SECAfterRecalcLayout(this, m_rectLayout);
}

void SECFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  CFrameWnd::OnSetPreviewMode(bPreview, pState);
  if (!bPreview) RedrawWindow(NULL, NULL, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

// ---- the custom caption ----------------------------------------------------------------------------------
BOOL SECFrameWnd::EnableCustomCaption(BOOL bEnable, BOOL bRedraw) {
  return SECSwitchCustomCaption(this, m_caption, bEnable, bRedraw);
}

void SECFrameWnd::DrawCaption() {
  CFont fontNormal, fontItalic;
  CreateCaptionFont(&fontNormal);
  CreateCaptionEmphasisFont(&fontItalic);
  // When painting fails, the custom caption is switched off with a redraw, so that Windows draws
  // the standard one.
  if (!SECPaintCustomCaption(this, m_caption.bActive, m_caption.nAlign, &fontNormal, &fontItalic))
    EnableCustomCaption(FALSE, TRUE);
}

void SECFrameWnd::OnNcPaint() {
  if (!m_caption.bCustom) {
    Default();
    return;
  }
  // The handler has no parameters, so the update region is taken from the message itself; Windows
  // may pass 1 there, meaning the whole window, instead of a region handle.
  const MSG* pMsg = GetCurrentMessage();
  if (SECCustomNcPaint(this, (HRGN)pMsg->wParam)) DrawCaption();
}

BOOL SECFrameWnd::OnNcActivate(BOOL bActive) {
  // Cleared before either path runs: with the flag set, MFC's handler would keep the caption drawn
  // as active.
  if (SECIsCustomizing(m_pControlBarManager)) m_nFlags &= ~WF_STAYACTIVE;
  if (!m_caption.bCustom) return CFrameWnd::OnNcActivate(bActive);
  return (BOOL)SECCustomNcActivate(this, bActive, m_caption.bActive);
}

LRESULT SECFrameWnd::OnSetText(WPARAM wParam, LPARAM lParam) {
  if (!m_caption.bCustom) return DefWindowProc(WM_SETTEXT, wParam, lParam);
  // The default processing stores the text but would also paint the standard caption, so it runs
  // hidden and the custom caption is drawn afterwards with the new title.
  SECSetTextHidden(this, lParam);
  DrawCaption();
  return TRUE;
}

void SECFrameWnd::OnSysColorChange() {
  // The library's colours are refreshed first, so that bars reloading their images in the last
  // step map them to the new colours.
  GetAuxData().UpdateSysColors();
  CFrameWnd::OnSysColorChange();
  SECNotifyBarsColorChange(this);
}

// ---- creation, closing and destruction ------------------------------------------------------------------
int SECFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  // Made only after the base creation has succeeded, so the plug-in gets a live window. Until then
  // m_pFramePlugIn is NULL and WindowProc passes messages straight to the base.
  m_pFramePlugIn = SECCreateFramePlugIn(this, m_pMenuBar, m_bBitmapMenus, m_pControlBarManager, m_crMenuBack,
                                        m_nMenuBackFlag);
  return 0;
}

void SECFrameWnd::OnClose() { CFrameWnd::OnClose(); }

void SECFrameWnd::OnDestroy() {
  // The frame plug-in goes before the window, once the close can no longer be refused.
  delete m_pFramePlugIn;
  // Later messages, such as WM_NCDESTROY, test this pointer in WindowProc. The WindowProc call now
  // on the stack still holds the old pointer, but after the base returns it uses it only for
  // WM_INITMENUPOPUP.
  m_pFramePlugIn = NULL;
  SECDestroyFrameBars(this);
  CFrameWnd::OnDestroy();
}

// ---- the toolbar manager's customisation mode -------------------------------------------------------------
LRESULT SECFrameWnd::OnNcHitTest(CPoint) { return SECCustomizingHitTest(this, m_pControlBarManager); }

void SECFrameWnd::OnEnable(BOOL bEnable) {
  // An MFC frame that is enabled again with this flag set sends itself WM_NCACTIVATE as active;
  // clearing it first prevents that.
  if (SECIsCustomizing(m_pControlBarManager)) m_nFlags &= ~WF_STAYACTIVE;
  CFrameWnd::OnEnable(bEnable);
}

LRESULT SECFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The frame plug-in (bitmap menus or the menu-bar feature) sees every message first.
  if (m_pFramePlugIn != NULL)
    return SECFrameWindowProcWithPlugIn(m_pFramePlugIn, message, wParam, lParam,
                                        [&] { return CFrameWnd::WindowProc(message, wParam, lParam); });
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL SECFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // The order sets the priority: the plug-in may consume a message before the customisation check,
  // and both come before the base class handles accelerators.
  if (SECFramePlugInPreTranslate(m_pFramePlugIn, pMsg)) return TRUE;
  if (SECCustomizingSwallows(m_pControlBarManager, pMsg)) return TRUE;
  return CFrameWnd::PreTranslateMessage(pMsg);
}

void SECFrameWnd::OnContextHelp() {
  // The first test ignores the command when it arrives again while help mode is already running.
  if (m_bHelpMode || !CanEnterHelpMode()) return;
  SECRunContextHelp(this, m_pMenuBar, [this](CPoint pt) {
    HWND hWndHit = NULL;
    // Only the help id is needed; hWndHit just receives the window that GetHelpHitContext also
    // reports.
    return GetHelpHitContext(pt, hWndHit);
  });
}

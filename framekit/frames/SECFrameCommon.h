// SECFrameCommon.h - what the library's frame (SECFrameWnd) and MDI frame (SECMDIFrameWnd)
// share: floating a bar kept on a monitor, docking at a row and position, the custom
// caption (gradient, italic head, plain tail), the bar-state load and save, and the split
// tear-down of the frame's bars.
//
// Design note
//   The two frames derive from different layer classes, so the shared steps are functions
//   on the layer's CFrameWnd; each frame keeps its own virtual slots and calls them.
//   Invariants:
//   1. A floated bar keeps at least 10 pixels on the work area of the monitor nearest the
//      requested point (SECKeepOnMonitor).
//   2. A gradient uses min(120, width) bands; the last band ends at the right edge and no
//      channel passes its end value.
//   3. The caption's tail is drawn only when the text area holds the head plus "W...".
#pragma once

#include <afxext.h>

#include <functional>

#include "SECDockBar.h"
#include "SECWndPlugIn.h"

class SECDockState;

// The custom caption of a frame.
struct SECCaptionState {
  BOOL bSupported;  // Windows major version above 3
  int nAlign;       // 0 left, 1 centred, other right
  BOOL bCustom;
  BOOL bActive;
};

// Where the two parts of a caption title go.
struct SECCaptionTextLayout {
  CString strHead, strTail;  // split at the first "-"; the tail keeps the dash
  int cxHead;                // head width in the italic font + 6
  BOOL bTail;                // the text area is wide enough for the head and "W..."
  CRect rectText;            // the head starts at its left edge, the tail cxHead further
};

// Hooks the MDI frame adds to floating: after the bar is in its new floating frame and
// after that frame is shown (or moved).
class SECFloatHooks {
public:
  virtual ~SECFloatHooks() = default;
  virtual void OnBarInserted(CControlBar*) {}
  virtual void OnFrameShown(CControlBar*) {}
};

// The bar as a library control bar, or NULL for a bar of the framework layer.
inline SECControlBar* SECLibraryBar(CControlBar* pBar) {
  return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(SECControlBar)) ? static_cast<SECControlBar*>(pBar) : NULL;
}

// Floats pBar at pt (screen), kept on a monitor; a bar alone in a floating frame that fits
// the alignment only moves its frame.
void SECFloatControlBar(CFrameWnd* pFrame, CControlBar* pBar, CPoint pt, DWORD dwStyle, SECFloatHooks* pHooks);
// The dock bar of nDockBarID, else the first in table order whose alignment matches the
// bar's (mask 0xF000); NULL when none.
CDockBar* SECFindDockBar(CFrameWnd* pFrame, CControlBar* pBar, UINT nDockBarID);
// Docks pBar into the dock bar of nDockBarID at a row and position with a share of the
// row and a length (layout mode dwMode | LM_COMMIT).
void SECDockControlBarAt(CFrameWnd* pFrame, CControlBar* pBar, UINT nDockBarID, const SECDockPos& pos, float fPct,
                         int nLength, DWORD dwMode);
// Docks pBar into pDockBar (or the dock bar of nDockBarID, or of its alignment) at a
// rectangle, telling the bar before and after.
void SECDockControlBarRect(CFrameWnd* pFrame, CControlBar* pBar, CDockBar* pDockBar, UINT nDockBarID, LPCRECT lpRect);
// Loads the layout saved under the profile name and applies it; the bars it makes go to
// pCreated. FALSE when nothing was applied. The frame's control-bar manager, when it has one,
// makes the bars and extension records the layout names (toolbars).
BOOL SECLoadBarState(CFrameWnd* pFrame, LPCSTR lpszProfileName, CPtrList* pCreated, CObject* pManager = NULL);
void SECSaveBarState(CFrameWnd* pFrame, LPCSTR lpszProfileName, CObject* pManager = NULL);
// The frames' WM_SYSCOLORCHANGE step after the library's colours: every control bar of the
// frame hears of the change (toolbars reload their colour-mapped button bitmaps).
void SECNotifyBarsColorChange(CFrameWnd* pFrame);
// The frame's WM_DESTROY step: dock bars first (a floating one through its frame), then
// the other bars.
void SECDestroyFrameBars(CFrameWnd* pFrame);
// The layout step after the layer's: a full redraw after the first layout, else the dock
// bars flush their repaints; rectLayout becomes the area the bars leave free.
void SECAfterRecalcLayout(CFrameWnd* pFrame, CRect& rectLayout);

// A command plug-in: sees a frame's commands before the frame (and before its child frames'
// own routing). Made from a runtime class by the frames' CreateCommandPlugIn; no such
// plug-in is made in this system.
class SECCommandPlugIn : public talvoro::foundation::SECWndPlugIn {
  DECLARE_DYNAMIC(SECCommandPlugIn)
public:
  // The creation step with the coordinates, style and parameter the frame passes.
  virtual BOOL CreatePlugIn(int /*x*/, int /*y*/, DWORD /*dwStyle*/, int /*nParam*/) { return TRUE; }
};
// Creates an object of pClass (an SECCommandPlugIn), runs its creation step with style
// 0x80000001 and attaches it to pFrame; NULL (the object deleted) when any step fails.
SECCommandPlugIn* SECCreateCommandPlugIn(CFrameWnd* pFrame, int x, int y, CRuntimeClass* pClass, int nParam);
// Offers a command to the plug-in; TRUE when its handler took it (the handled flag, which
// is cleared), with the handler's answer in bResult.
BOOL SECRouteCommandToPlugIn(SECCommandPlugIn* pPlugIn, UINT nID, int nCode, void* pExtra,
                             AFX_CMDHANDLERINFO* pHandlerInfo, BOOL& bResult);

// Whether a frame's control-bar manager runs its customisation dialog: the toolbar manager
// registers the test; unset, no frame is ever customising.
typedef BOOL (*PFNSECISCUSTOMIZING)(CObject* pManager);
extern PFNSECISCUSTOMIZING g_pfnSECIsCustomizing;
inline BOOL SECIsCustomizing(CObject* pManager) {
  return pManager != NULL && g_pfnSECIsCustomizing != NULL && g_pfnSECIsCustomizing(pManager);
}
// While customising: the frame's non-client area answers HTERROR, SC_CLOSE is swallowed, the
// stay-active flag is cleared on WM_ENABLE and WM_NCACTIVATE, and a modal dialog's idle time
// carries out a delayed layout. The frames' shared handlers:
LRESULT SECCustomizingHitTest(CFrameWnd* pFrame, CObject* pManager);
BOOL SECCustomizingSwallows(CObject* pManager, const MSG* pMsg);
// Decorates a popup once the frame's own update of it is done (set by the bitmap-menu
// plug-in; the frames know it only through this pointer).
typedef void (*PFNSECDECORATEPOPUP)(CObject* pPlugIn, HMENU hMenu, BOOL bSysMenu);
extern PFNSECDECORATEPOPUP g_pfnSECDecoratePopup;
// The frame's window procedure with its plug-in: the plug-in first, then pfnBase, then the
// popup decoration after WM_INITMENUPOPUP.
template <class FN>
LRESULT SECFrameWindowProcWithPlugIn(CObject* pPlugIn, UINT message, WPARAM wParam, LPARAM lParam, FN pfnBase);
// The frame plug-in's turn at a message: TRUE when the frame must return lResult at once.
BOOL SECDispatchToFramePlugIn(CObject* pPlugIn, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
// The frame plug-in's turn at pre-translation: TRUE consumes the message.
BOOL SECFramePlugInPreTranslate(CObject* pPlugIn, MSG* pMsg);
// The object when it is of the class (or derived), else NULL.
inline CObject* SECKindOf(CObject* pObject, CRuntimeClass* pClass) {
  return pObject != NULL && pObject->IsKindOf(pClass) ? pObject : NULL;
}
// The plug-in a frame makes when it is created: with a menu bar set, the menu-bar feature
// bound to it; else, with bitmap menus on, the bitmap-menu plug-in (taking the menu
// background colour when its flag is set). With bitmap menus on and a toolbar manager the
// menus share the toolbars' images. Plugged into pFrame; NULL when there is none.
CObject* SECCreateFramePlugIn(CFrameWnd* pFrame, CWnd* pMenuBar, BOOL bBitmapMenus, CObject* pManager,
                              COLORREF crMenuBack, int nMenuBackFlag);
// The menu bar the application set for a library frame, or NULL.
CWnd* SECFrameMenuBar(CFrameWnd* pFrame);
// The menu a library frame keeps for a resource id (its own or a document template's).
HMENU SECFrameTemplateMenu(CFrameWnd* pFrame, UINT nID);
// Has the frame's menu-bar feature show the menu kept for nID; FALSE without a feature.
BOOL SECSetFrameTemplateMenu(CObject* pPlugIn, UINT nID);
// The resource id of the menu a menu bar shows (0 for none or no menu bar).
UINT SECMenuBarMenuID(CWnd* pMenuBar);
// Has a menu bar show or drop the maximised MDI child's buttons; TRUE when they changed.
BOOL SECRefreshMenuBarButtons(CWnd* pMenuBar);
// What a menu bar answers for a help-mode click at its client point: -1 nothing there,
// HTMINBUTTON, HTMAXBUTTON or HTCLOSE on the maximised child's caption buttons, 0 on any
// other button (the click is then the bar's own).
int SECMenuBarHelpHitTest(CWnd* pMenuBar, CPoint ptClient);
// The help id of such an answer in help mode; 0 when the mode goes on (0 or -1).
DWORD SECMenuBarHelpId(int nCode);

// ---- context help
// The library frames' context-help mode: the layer's help mode with one more step. A click on
// the client area of the frame's menu bar is hit-tested by the menu bar: the caption buttons
// of a maximised child give the help ids of minimise (0x1EF02), restore (0x1EF12) and close
// (0x1EF06), another non-zero answer c gives 0x40000 + c, and both end the mode; 0 hands the
// click to the menu bar and the mode goes on; -1 goes on. Any other click ends the mode with
// the id hitContext gives for its screen point. The chosen id goes to WinHelp (-1: the
// default-help command). The frame checks that it may enter help mode first.
void SECRunContextHelp(CFrameWnd* pFrame, CWnd* pMenuBar, const std::function<DWORD(CPoint)>& hitContext);

template <class FN>
LRESULT SECFrameWindowProcWithPlugIn(CObject* pPlugIn, UINT message, WPARAM wParam, LPARAM lParam, FN pfnBase) {
  LRESULT lResult = 0;
  if (SECDispatchToFramePlugIn(pPlugIn, message, wParam, lParam, lResult)) return lResult;
  lResult = pfnBase();
  if (message == WM_INITMENUPOPUP && pPlugIn != NULL && g_pfnSECDecoratePopup != NULL)
    g_pfnSECDecoratePopup(pPlugIn, (HMENU)wParam, HIWORD(lParam));
  return lResult;
}
void SECCustomizingIdle(CFrameWnd* pFrame, CObject* pManager, UINT nWhy);

// ---- the custom caption
BOOL SECCaptionAllowed();  // not on Windows 3.x, not with active themes
// Switches a frame's custom caption (when supported and allowed) and has the non-client area
// painted again; answers the previous state, FALSE when refused.
BOOL SECSwitchCustomCaption(CWnd* pFrame, SECCaptionState& caption, BOOL bEnable, BOOL bRedraw);
CRect SECGetCustomCaptionRect(CWnd* pWnd);
int SECFillGradient(CDC* pDC, const CRect& rect, COLORREF crFrom, COLORREF crTo);
SECCaptionTextLayout SECLayoutCaptionText(CDC* pDC, const CString& strTitle, const CRect& rectArea, int nAlign,
                                          CFont* pFontItalic, CFont* pFontNormal);
// Paints the caption of pFrame; FALSE when the memory DC or bitmap could not be made.
BOOL SECPaintCustomCaption(CFrameWnd* pFrame, BOOL bActive, int nAlign, CFont* pFontNormal, CFont* pFontItalic);
// The caption font of the system (italic when asked).
void SECAttachCaptionFont(CFont* pFont, BOOL bItalic);
// WM_NCPAINT with the custom caption: Windows paints all but the caption; TRUE when the
// caption must be drawn too.
BOOL SECCustomNcPaint(CWnd* pWnd, HRGN hRgnUpdate);
// WM_NCACTIVATE with the custom caption; the state to paint is stored in bActive.
LRESULT SECCustomNcActivate(CFrameWnd* pFrame, BOOL bActive, BOOL& bCaptionActive);
// WM_SETTEXT with the custom caption: default processing with WS_VISIBLE off meanwhile.
LRESULT SECSetTextHidden(CWnd* pWnd, LPARAM lParam);

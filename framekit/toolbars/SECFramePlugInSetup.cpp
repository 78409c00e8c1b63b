// SECFramePlugInSetup.cpp - the frame plug-in a frame makes in its create handler: the
// menu-bar feature bound to the menu bar the application set, else the bitmap-menu plug-in
// when bitmap menus are on; and what the frames ask of a menu bar (SECFrameCommon.h), which
// they know only as a window.
#include "SECFrameCommon.h"

#include "SECMenuBar.h"
#include "SECMenuBarButtons.h"
#include "SECToolBarManager.h"

CObject* SECCreateFramePlugIn(CFrameWnd* pFrame, CWnd* pMenuBar, BOOL bBitmapMenus, CObject* pManager,
                              COLORREF crMenuBack, int nMenuBackFlag) {
  SECBmpMenuPlugIn* pPlugIn = NULL;
  if (pMenuBar != NULL) {
    SECMenuBar* pBar = static_cast<SECMenuBar*>(SECKindOf(pMenuBar, RUNTIME_CLASS(SECMenuBar)));
    if (pBar == NULL) {
      TRACE("frame %p: the menu bar set for it is no menu-bar toolbar\n", pFrame);
      return NULL;
    }
    SECMenuBarFeature* pFeature = new SECMenuBarFeature;
    pFeature->SetMenuBar(pBar);
    pPlugIn = pFeature;
  } else if (bBitmapMenus) {
    pPlugIn = new SECBmpMenuPlugIn(TRUE);
  } else {
    return NULL;
  }
  if (!pPlugIn->PlugInTo(pFrame)) {
    delete pPlugIn;
    return NULL;
  }
  if (pMenuBar == NULL && nMenuBackFlag != 0) pPlugIn->SetMaskColor(crMenuBack, nMenuBackFlag);
  // Menus show the toolbars' images.
  SECToolBarManager* pToolBars = static_cast<SECToolBarManager*>(SECKindOf(pManager, RUNTIME_CLASS(SECToolBarManager)));
  if (bBitmapMenus && pToolBars != NULL) pPlugIn->SetBmpMgr(pToolBars->GetBmpMgr());
  return pPlugIn;
}

BOOL SECSetFrameTemplateMenu(CObject* pPlugIn, UINT nID) {
  SECMenuBarFeature* pFeature = static_cast<SECMenuBarFeature*>(SECKindOf(pPlugIn, RUNTIME_CLASS(SECMenuBarFeature)));
  if (pFeature == NULL || pFeature->GetMenuBar() == NULL) return FALSE;
  pFeature->SetTemplateMenu(nID);
  return TRUE;
}

UINT SECMenuBarMenuID(CWnd* pMenuBar) {
  SECMenuBar* pBar = static_cast<SECMenuBar*>(SECKindOf(pMenuBar, RUNTIME_CLASS(SECMenuBar)));
  return pBar != NULL ? pBar->GetMenuID() : 0;
}

BOOL SECRefreshMenuBarButtons(CWnd* pMenuBar) {
  SECMenuBar* pBar = static_cast<SECMenuBar*>(SECKindOf(pMenuBar, RUNTIME_CLASS(SECMenuBar)));
  return pBar != NULL && pBar->m_hWnd != NULL && pBar->RefreshMaxChildButtons();
}

int SECMenuBarHelpHitTest(CWnd* pMenuBar, CPoint ptClient) {
  SECMenuBar* pBar = static_cast<SECMenuBar*>(SECKindOf(pMenuBar, RUNTIME_CLASS(SECMenuBar)));
  if (pBar == NULL || pBar->m_hWnd == NULL) return -1;
  const int nIndex = pBar->HitTest(ptClient.x, ptClient.y);
  if (nIndex < 0) return -1;
  SECStdBtn* pBtn = pBar->GetButton(nIndex);
  if (pBtn->m_nType == SEC_BTN_CAPTION) return static_cast<SECBtnCaption*>(pBtn)->HitCode(ptClient.x, ptClient.y);
  return 0;
}

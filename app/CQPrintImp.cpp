// CQPrintImp.cpp - printing help for the views.
#include "CQPrintImp.h"

#include <time.h>

#include "CVELKApp.h"
#include "GXFont.h"
#include "GXProperties.h"

// Static helpers that fit a view's output to the printed page: scaling the device context,
// converting margins and filling in header and footer tokens. The first two share the grid's
// logical inch from GXGetFontState, so drawing and margins use the same units. ExpandPageText
// collects the time, names and title from the running program and hands them to ExpandPageTextAt,
// which does the replacing.
void CQPrintImp::PrepareDC(CDC* pDC, double dScale) {
  if (!pDC) return;
  const GX_FONT_STATE* pState = GXGetFontState();
  pDC->SetMapMode(MM_ISOTROPIC);
  // The extents count only after the mapping mode is set, and the isotropic mode needs the window
  // extent before the viewport. On a 600 dpi printer at scale 0.5, 96 logical units cover 300
  // pixels.
  pDC->SetWindowExt(pState->m_nLogPixelsX, pState->m_nLogPixelsY);
  pDC->SetViewportExt(static_cast<int>(pDC->GetDeviceCaps(LOGPIXELSX) * dScale),
                      static_cast<int>(pDC->GetDeviceCaps(LOGPIXELSY) * dScale));
}

void CQPrintImp::SetPageMargins(CGXProperties* pProps, double dTop, double dLeft, double dRight, double dBottom,
                                double dZoom) {
  if (!pProps) return;
  if (dZoom <= 0) dZoom = 1;
  const GX_FONT_STATE* pState = GXGetFontState();
  const double dR1 = pState->m_nLogPixelsY > 0 ? pState->m_nLogPixelsY : 96;
  const double dR2 = pState->m_nLogPixelsX > 0 ? pState->m_nLogPixelsX : 96;
  // At 96 units per inch, 20 mm gives 75 at zoom 1 and 37 at zoom 2.
  pProps->m_nTopMargin = static_cast<int>(dTop / (dZoom * 25.4 / dR1));
  pProps->m_nBottomMargin = static_cast<int>(dBottom / (dZoom * 25.4 / dR1));
  pProps->m_nLeftMargin = static_cast<int>(dLeft / (dZoom * 25.4 / dR2));
  pProps->m_nRightMargin = static_cast<int>(dRight / (dZoom * 25.4 / dR2));
}

void CQPrintImp::ExpandPageText(CString& strText, CPrintInfo* pInfo) {
  CVELKApp* pApp = QVGetApp();
  CString strTitle;
  if (strText.Find("%V") >= 0) {
    // Without an MDI main window or an active child the title stays empty, and %V is replaced by
    // nothing.
    CMDIFrameWnd* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* pChild = pMain ? pMain->MDIGetActive() : NULL;
    if (pChild) pChild->GetWindowText(strTitle);
  }
  ExpandPageTextAt(strText, pInfo, _time64(NULL), pApp ? (LPCSTR)pApp->dataSource : "",
                   pApp ? (LPCSTR)pApp->userName : "", strTitle);
}

void CQPrintImp::ExpandPageTextAt(CString& strText, CPrintInfo* pInfo, __time64_t tNow, LPCSTR pszDataSource,
                                  LPCSTR pszUser, LPCSTR pszViewTitle) {
  struct tm tmNow = {};
  _localtime64_s(&tmNow, &tNow);
  for (const char* pszToken : {"%Y", "%m", "%d", "%H", "%M", "%S"}) {
    char sz[16] = {};
    strftime(sz, sizeof(sz), pszToken, &tmNow);
    strText.Replace(pszToken, sz);
  }
  CString strPage = "???", strCount = "???";
  if (pInfo) {
    strPage.Format("%d", static_cast<int>(pInfo->m_nCurPage));
    strCount.Format("%d", static_cast<int>(pInfo->GetMaxPage()));
  }
  strText.Replace("%P", strPage);
  strText.Replace("%N", strCount);
  strText.Replace("%B", pszDataSource ? pszDataSource : "");
  strText.Replace("%U", pszUser ? pszUser : "");
  // Replaced last, so a title that itself contains %P keeps it as plain text.
  if (strText.Find("%V") >= 0) strText.Replace("%V", pszViewTitle ? pszViewTitle : "");
}

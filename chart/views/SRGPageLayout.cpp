// SRGPageLayout.cpp - page layout and tiling of printed charts, bitmap rendering and image
// files of the chart views.
#include "SRGPageLayout.h"

#include <algorithm>

#include "ChartGdi.h"
#include "ChartUtil.h"
#include "SECImage.h"
#include "SRGPageSetup.h"

namespace {

// Sizes a chart for the printed page, tiles it over several pages, and renders it to a bitmap for
// the clipboard or an image file. BeginPrinting saves the chart's own settings, applies LayoutRect
// and counts pages; PrepareDC then shifts the origin for each page, and EndPrinting puts the
// settings back. The saved state lives in the layout object, so the calls must come in that order
// and for one chart at a time.
bool SRGPageLayoutUsesInches() {
  char sz[4] = "";
  return ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, sz, sizeof(sz)) > 0 && strcmp(sz, "1") == 0;
}

}  // namespace

SRGPageLayout::SRGPageLayout() : m_nInches(SRGPageLayoutUsesInches() ? 1 : 0) {}

RECT SRGPageLayout::LayoutRect(int px, int py, int W, int H) const {
  // Margins are in device units: alignment 3 takes the user's inches, anything else a quarter
  // inch. At 600 dots per inch a margin of 1.0 gives 600, the default 150.
  const int mx = m_nHAlign == 3 ? ChartTruncToInt(m_dHMargin * px) : px / 4;
  const int my = m_nVAlign == 3 ? ChartTruncToInt(m_dVMargin * py) : py / 4;
  static const double inches[6][2] = {{7.767, 11.192}, {11.192, 7.767}, {5.374, 7.767},
                                      {7.767, 5.374},  {8, 10.5},       {10.5, 8}};
  RECT rc = {0, 0, 0, 0};
  // Codes 0 to 9 give a size with its corner at 0,0; codes 10 to 13 give a rectangle already inset
  // by the margins.
  switch (m_nLayout >= 0 && m_nLayout <= 13 ? m_nLayout : 0) {
    case 0: rc.right = 320, rc.bottom = 240; break;
    case 1: rc.right = 640, rc.bottom = 480; break;
    case 2: rc.right = 800, rc.bottom = 600; break;
    case 3: rc.right = 1024, rc.bottom = 768; break;
    case 4: case 5: case 6: case 7: case 8: case 9:
      rc.right = ChartTruncToInt(inches[m_nLayout - 4][0] * px);
      rc.bottom = ChartTruncToInt(inches[m_nLayout - 4][1] * py);
      break;
    case 10: ::SetRect(&rc, mx, my, W - mx, H - my); break;
    // The lower edge stops a quarter inch short of the middle: with H = 6300 and py = 600 it is
    // 3150 - 150 = 3000.
    case 11: ::SetRect(&rc, mx, my, W - mx, H / 2 - py / 4); break;
    case 12: ::SetRect(&rc, mx, my, W / 2 - px / 4, H - my); break;
    case 13:
      ::SetRect(&rc, mx, my, mx + ChartTruncToInt(m_dPageWidth * px), my + ChartTruncToInt(m_dPageHeight * py));
      break;
    default: break;
  }
  return rc;
}

// Rounds up, and counts from the page origin to the far edge rather than by the rectangle's width,
// because tiles start at 0. A right edge of 6000 on a 4800 wide page gives 10799 / 4800 = 2 pages.
// An empty rectangle or page size still gives 1.
void SRGPageLayout::PagesFor(const RECT& rc, int W, int H, int& nAcross, int& nDown) {
  nAcross = W > 0 ? std::max<int>((rc.right + W - 1) / W, 1) : 1;
  nDown = H > 0 ? std::max<int>((rc.bottom + H - 1) / H, 1) : 1;
}

void SRGPageLayout::BeginPrinting(SRGraph* g, CDC* pDC, CPrintInfo* pInfo) {
  m_nApplied = 0;
  if (g == NULL) return;
  // Saved even when no layout is applied, since EndPrinting restores the rectangle in either case.
  m_nHadFixedRect = g->m_nUseFixedRect;
  if (m_nHadFixedRect) m_rcSavedFixed = g->m_rcFixed;
  const int W = SRGraphDeviceCaps(pDC, HORZRES), H = SRGraphDeviceCaps(pDC, VERTRES);
  if (m_nUseLayout) {
    g->m_rcFixed = LayoutRect(SRGraphDeviceCaps(pDC, LOGPIXELSX), SRGraphDeviceCaps(pDC, LOGPIXELSY), W, H);
    g->m_nUseFixedRect = 1;
    m_nSavedPlacement = g->m_nPlacement;
    // Packs both alignments, each raised by one, into one code: centred both ways is 2 * 16 + 2 =
    // 34.
    g->m_nPlacement = (m_nHAlign + 1) * 16 + (m_nVAlign + 1);
    m_nApplied = 1;
  }
  m_nPagesAcross = m_nPagesDown = 1;
  if (g->m_nUseFixedRect) PagesFor(g->m_rcFixed, W, H, m_nPagesAcross, m_nPagesDown);
  if (pInfo != NULL) {
    pInfo->SetMaxPage((WORD)(m_nPagesAcross * m_nPagesDown));
    pInfo->m_nCurPage = 1;
    pInfo->m_nNumPreviewPages = 1;
  }
}

BOOL SRGPageLayout::RunPageSetup(CWnd* pParent) {
  PageSetup dlg(pParent);
  dlg.m_nVAlign = m_nVAlign;
  dlg.m_nHAlign = m_nHAlign;
  dlg.m_nLayout = m_nLayout;
  dlg.m_bUseLayout = m_nUseLayout;
  if (dlg.DoModal() != IDOK) return FALSE;
  m_nVAlign = dlg.m_nVAlign;
  m_nHAlign = dlg.m_nHAlign;
  // Codes 10 to 13 have no row in the preset list, so the dialog can return -1; the current code
  // is then kept.
  if (dlg.m_nLayout >= 0) m_nLayout = dlg.m_nLayout;
  m_nUseLayout = dlg.m_bUseLayout;
  return TRUE;
}

BOOL SRGPageLayout::RunPageSetup2(CWnd* pParent) {
  PageSetup2 dlg(pParent);
  dlg.m_nVAlign = m_nVAlign;
  dlg.m_nHAlign = m_nHAlign;
  // The dialog numbers its choices from 0 and the layout from 10; a preset code opens as whole
  // page.
  dlg.m_nLayout = m_nLayout >= 10 ? m_nLayout - 10 : 0;
  dlg.m_bInches = m_nInches;
  dlg.m_dHMargin = m_dHMargin;
  dlg.m_dVMargin = m_dVMargin;
  dlg.m_dWidth = m_dPageWidth;
  dlg.m_dHeight = m_dPageHeight;
  if (dlg.DoModal() != IDOK) return FALSE;
  m_nVAlign = dlg.m_nVAlign;
  m_nHAlign = dlg.m_nHAlign;
  m_dHMargin = dlg.m_dHMargin;
  m_dVMargin = dlg.m_dVMargin;
  m_dPageWidth = dlg.m_dWidth;
  m_dPageHeight = dlg.m_dHeight;
  m_nLayout = dlg.m_nLayout + 10;
  m_nInches = dlg.m_bInches;
  m_nUseLayout = 1;
  return TRUE;
}

void SRGPageLayout::PrepareDC(CDC* pDC, CPrintInfo* pInfo) const {
  if (pInfo == NULL || !SRGraphIsPrinting(pDC) || m_nPagesAcross < 1) return;
  // Pages run left to right, then down. With two across, page 3 has n = 2, so its origin is column
  // 0, row 1.
  const int n = (int)pInfo->m_nCurPage - 1;
  const int W = SRGraphDeviceCaps(pDC, HORZRES), H = SRGraphDeviceCaps(pDC, VERTRES);
  pDC->SetWindowOrg((n % m_nPagesAcross) * W, (n / m_nPagesAcross) * H);
}

void SRGPageLayout::EndPrinting(SRGraph* g) {
  if (g == NULL) return;
  if (m_nApplied) g->m_nPlacement = m_nSavedPlacement;
  m_nApplied = 0;
  if (m_nHadFixedRect) {
    g->m_rcFixed = m_rcSavedFixed;
    g->m_nUseFixedRect = 1;
  } else {
    ::SetRectEmpty(&g->m_rcFixed);
    g->m_nUseFixedRect = 0;
  }
  // The cached layout was made for the printer, so it must be worked out again for the restored
  // rectangle.
  g->InvalidateLayout();
}

void SRGraphDrawToBitmap(SRGraph* g, CDC* pDC, CBitmap* pBitmap) {
  if (g == NULL || pBitmap == NULL) return;
  BITMAP bm;
  pBitmap->GetBitmap(&bm);
  CDC dcMem;
  dcMem.CreateCompatibleDC(pDC);
  Selected sel(dcMem.m_hDC, pBitmap->GetSafeHandle());
  const int nBuffered = g->GetBuffered(), nUseFixed = g->m_nUseFixedRect;
  const RECT rcFixed = g->m_rcFixed;
  ::SetRect(&g->m_rcFixed, 0, 0, bm.bmWidth, bm.bmHeight);
  g->m_nUseFixedRect = 1;
  g->SetBuffered(0);
  try {
    g->Draw(&dcMem, NULL);
  } catch (...) {
    g->SetBuffered(nBuffered);
    g->m_rcFixed = rcFixed;
    g->m_nUseFixedRect = nUseFixed;
    throw;
  }
  g->SetBuffered(nBuffered);
  g->m_rcFixed = rcFixed;
  g->m_nUseFixedRect = nUseFixed;
}

BOOL SRGraphCopyBitmap(HWND hOwner, CBitmap& bitmap) {
  if (!::OpenClipboard(hOwner)) return FALSE;
  ::EmptyClipboard();
  const BOOL bSet = ::SetClipboardData(CF_BITMAP, (HBITMAP)bitmap.GetSafeHandle()) != NULL;
  // The system owns the handle once it is set; without the detach, the CBitmap destructor would
  // delete it under the clipboard. On failure the caller keeps it.
  if (bSet) bitmap.Detach();
  ::CloseClipboard();
  return bSet;
}

BOOL SRGraphSaveBitmapImage(talvoro::foundation::SECImage& image, CDC* pDC, CBitmap* pBitmap, LPCSTR lpszPath,
                            LPCSTR lpszMakeFailed) {
  if (pBitmap == NULL || pBitmap->GetSafeHandle() == NULL || !image.CreateFromBitmap(pDC, pBitmap)) {
    AfxMessageBox(lpszMakeFailed, MB_OK);
    return FALSE;
  }
  BOOL bSaved = FALSE;
  try {
    bSaved = image.SaveImage(lpszPath);
  } catch (CException* e) {  // a file that cannot be created
    // MFC exceptions are freed with Delete. bSaved stays FALSE, so a throw and a plain failure
    // reach the same message.
    e->Delete();
  }
  if (!bSaved) {
    CString s;
    s.Format("Can't save the image to %s.", lpszPath);
    AfxMessageBox(s, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

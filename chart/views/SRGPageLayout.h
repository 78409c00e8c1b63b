// SRGPageLayout.h - what the chart views share for output: the page layout of a printed chart
// (a preset or custom chart size placed on the page, tiled over as many pages as it needs),
// the rendering of a chart into a bitmap, and saving such a bitmap as an image file.
//
// Invariants:
//   1. Begin and End of printing leave the chart as they found it: fixed rectangle, its flag
//      and (when the layout was applied) the placement code.
//   2. A chart drawn into a bitmap is drawn unbuffered at the bitmap's size; its buffering and
//      fixed rectangle are put back, also when drawing throws.
// States: idle -> printing (Begin .. End) -> idle.
#pragma once

#include <afxwin.h>

#include "SRGraph.h"

namespace talvoro {
namespace foundation {
class SECImage;
}
}  // namespace talvoro

class SRGPageLayout {
public:
  SRGPageLayout();
  // The chart rectangle of the layout on a page of W x H device units at px, py dots per inch.
  RECT LayoutRect(int px, int py, int nPageWidth, int nPageHeight) const;
  // Pages across and down for a fixed rectangle: its right and bottom edges over the page.
  static void PagesFor(const RECT& rc, int nPageWidth, int nPageHeight, int& nAcross, int& nDown);
  // Applies the layout to the chart for printing on pDC and counts the pages.
  void BeginPrinting(SRGraph* pGraph, CDC* pDC, CPrintInfo* pInfo);
  // Moves the window origin of a printer DC to the tile of the current page.
  void PrepareDC(CDC* pDC, CPrintInfo* pInfo) const;
  // Puts the chart's fixed rectangle and placement back.
  void EndPrinting(SRGraph* pGraph);
  // The page setup dialog (preset sizes); TRUE when confirmed and taken over.
  BOOL RunPageSetup(CWnd* pParent);
  // The page layout dialog (margins, custom size); TRUE when confirmed: the layout is then
  // switched on.
  BOOL RunPageSetup2(CWnd* pParent);

  int m_nUseLayout = 0;  // apply the page size and placement when printing
  int m_nVAlign = 1;     // 0 top, 1 centred, 2 bottom (quarter-inch margin), 3 at the margin
  int m_nHAlign = 1;     // 0 left, 1 centred, 2 right, 3 at the margin
  int m_nLayout = 0;     // page size code 0..13; any other code prints at the size of 0
  int m_nInches = 0;     // the user's measurement system is inches
  double m_dHMargin = 1.0;
  double m_dVMargin = 1.0;
  double m_dPageWidth = 6.0;
  double m_dPageHeight = 9.0;
  int m_nPagesAcross = 1;
  int m_nPagesDown = 1;

private:
  int m_nSavedPlacement = 0;
  RECT m_rcSavedFixed = {0, 0, 0, 0};
  int m_nHadFixedRect = 0;
  int m_nApplied = 0;
};

// Draws the chart into the bitmap (selected into a memory DC compatible with pDC).
void SRGraphDrawToBitmap(SRGraph* pGraph, CDC* pDC, CBitmap* pBitmap);
// Puts the bitmap on the clipboard as CF_BITMAP; the clipboard owns it afterwards. FALSE
// (the bitmap kept by the caller, who deletes it) when the clipboard cannot be opened.
BOOL SRGraphCopyBitmap(HWND hOwner, CBitmap& bitmap);
// Fills the image from the bitmap and saves it; a failure is told to the user
// (lpszMakeFailed when the image cannot be made) and nothing is reported as saved.
BOOL SRGraphSaveBitmapImage(talvoro::foundation::SECImage& image, CDC* pDC, CBitmap* pBitmap, LPCSTR lpszPath,
                            LPCSTR lpszMakeFailed);

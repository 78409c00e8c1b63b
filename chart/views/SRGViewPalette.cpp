// SRGViewPalette.cpp - the chart views' own palette.
#include "SRGViewPalette.h"

#include "SRGraph.h"

// Keeps one palette, filled once by Create and mapped to the system palette by Realize through a
// temporary DC; the old palette is selected back so that m_palette can be deleted later.
void SRGViewPalette::Create(CWnd* pView, SRGraph* pGraph) {
  CClientDC dc(pView);
  if (!(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) || pGraph == NULL) return;
  pGraph->CreateDefaultPalette(&m_palette);
  Realize(pView, FALSE, FALSE);
}

BOOL SRGViewPalette::Realize(CWnd* pView, BOOL bForeground, BOOL bRepaint) {
  if (!HasPalette()) return FALSE;
  CClientDC dc(pView);
  CPalette* pOld = dc.SelectPalette(&m_palette, !bForeground);
  dc.RealizePalette();
  dc.SelectPalette(pOld, FALSE);
  if (bRepaint) pView->Invalidate();
  return TRUE;
}

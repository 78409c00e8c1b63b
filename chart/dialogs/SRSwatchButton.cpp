// SRSwatchButton.cpp - the colour swatch of the property pages.
#include "SRSwatchButton.h"

#include <afxdlgs.h>

// Paints a button as a rectangle of one stored colour and lets the user change that colour through
// the common colour dialog.
IMPLEMENT_DYNAMIC(SRSwatchButton, CButton)

void SRSwatchButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  HDC hDC = lpDrawItemStruct->hDC;
  const RECT& rc = lpDrawItemStruct->rcItem;
  HBRUSH hBrush = ::CreateSolidBrush(m_crColour);
  // The old brush is selected back before the new one is deleted.
  HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
  ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
  ::SelectObject(hDC, hOld);
  ::DeleteObject(hBrush);
}

BOOL SRSwatchButton::PickColour(CWnd* pParent) {
  CColorDialog dlg(m_crColour, CC_FULLOPEN, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  SetColour(dlg.GetColor());
  return TRUE;
}

// SRSwatchButton - an owner-drawn button that shows one colour: its item rectangle is filled
// with a solid brush of the colour and outlined with the device context's current pen.
#pragma once
#include <afxwin.h>

class SRSwatchButton : public CButton {
  DECLARE_DYNAMIC(SRSwatchButton)

 public:
  COLORREF m_crColour = 0;

  void SetColour(COLORREF cr) {
    m_crColour = cr;
    if (m_hWnd != NULL) Invalidate();
  }
  // Opens the common colour dialog on the swatch's colour; OK stores the choice and repaints.
  BOOL PickColour(CWnd* pParent);
  // PickColour, and on OK the choice also goes to cr.
  BOOL PickColourInto(CWnd* pParent, COLORREF& cr) {
    if (!PickColour(pParent)) return FALSE;
    cr = m_crColour;
    return TRUE;
  }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

// Data exchange of a swatch with its colour: saving reads the swatch, loading shows the colour.
inline void DDX_Swatch(CDataExchange* pDX, SRSwatchButton& swatch, COLORREF& cr) {
  if (pDX->m_bSaveAndValidate)
    cr = swatch.m_crColour;
  else
    swatch.SetColour(cr);
}

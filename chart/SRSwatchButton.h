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

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

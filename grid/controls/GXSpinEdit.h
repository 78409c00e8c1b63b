// GXSpinEdit.h - edits with a button at the right edge: the hot-spot edit (a button the
// grid hears of), the spin edit (whole numbers with up and down arrows, bounds and
// wrap-around) and the scroll edit (a wrapping edit with a vertical scroll bar).
//
// Design note
//   Spin values come from the cell's user attributes (minimum, maximum, wrap, start value)
//   and are read again at every press, so a changed style takes effect at the next click.
//   One step: the text read as a whole number (an empty text with a start value takes the
//   start value and does not step), plus or minus one, wrapping to the other bound when
//   wrap is on and that bound exists, then clamped to the bounds.
#pragma once

#include "GXEdit.h"

class CGXHotSpotButton;
class CGXUpArrowButton;
class CGXDownArrowButton;

class CGXHotSpotEdit : public CGXEditControl {
  DECLARE_DYNAMIC(CGXHotSpotEdit)
public:
  static const CGXControlClass ctlCGXHotSpotEdit;
  CGXHotSpotEdit(CGXGridCore* pGrid, UINT nID);
  const CGXControlClass* GetControlClass() const override { return &ctlCGXHotSpotEdit; }
  CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL) override;
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  void Init(DWORD nRow, DWORD nCol) override;
  void OnInitChildren(DWORD nRow, DWORD nCol, const CRect& rect) override;

  CGXHotSpotButton* m_pHotSpotButton;
};

class CGXSpinEdit : public CGXEditControl {
  DECLARE_DYNAMIC(CGXSpinEdit)
public:
  static const CGXControlClass ctlCGXSpinEdit;
  CGXSpinEdit(CGXGridCore* pGrid, UINT nID);
  const CGXControlClass* GetControlClass() const override { return &ctlCGXSpinEdit; }
  CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL) override;
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  void Init(DWORD nRow, DWORD nCol) override;
  void OnInitChildren(DWORD nRow, DWORD nCol, const CRect& rect) override;
  BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  void OnClickedButton(CGXChild* pChild) override;

  // Reads the spin values from the style copy.
  void ReadSpinValues();
  // The value one step up or down from a text, with the spin values.
  long StepValue(const CString& sText, BOOL bUp) const;

  CGXUpArrowButton* m_pUpButton;
  CGXDownArrowButton* m_pDownButton;
  BOOL m_bWrap = FALSE;
  long m_nMinValue = 0;
  long m_nMaxValue = 0;
  BOOL m_bHasMin = FALSE;
  BOOL m_bHasMax = FALSE;
  BOOL m_bHasStart = FALSE;
  long m_nStartValue = 0;
};

class CGXVScrollEdit : public CGXEditControl {
  DECLARE_DYNAMIC(CGXVScrollEdit)
public:
  static const CGXControlClass ctlCGXVScrollEdit;
  CGXVScrollEdit(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) { m_bVertScrollBar = TRUE; }
  const CGXControlClass* GetControlClass() const override { return &ctlCGXVScrollEdit; }
  DWORD CalcEditStyle(CRect& rect, int nLineHeight) override;
  CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL) override;
};

// Registers the hot-spot, spin and scroll edits and the spin user attributes.
void AFXAPI GXRegisterEditVariants();

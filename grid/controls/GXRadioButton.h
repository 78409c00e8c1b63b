// GXRadioButton.h - windowless radio-button groups: CGXRadioButton (52515, 3-D 52524) and
// CGXRadioButtonEx (20137, 3-D 20136), which edits a private style copy, lays the buttons
// out in a column or a row (51057 "1") and puts the labels right (52568 "1") or left.
//
// Design note
//   One button per non-empty line of the choice list; the value is the index of the
//   selected button ("%d"), empty or anything else selects none. A click on a button or its
//   label selects it; the space bar selects the next one, wrapping to the first.
//   Glyphs: themed parts with visual styles, the 3-D glyphs of bitmap 20019 (second row),
//   or two drawn ellipses.
//   Invariants:
//   1. Read-only grids or cells never change (handlers answer FALSE).
//   2. The Ex control writes the cell only in Store, and only when modified.
#pragma once

#include "GXControl.h"
#include "GXStyleCopyCell.h"

class CGXRadioButton : public CGXControl {
  DECLARE_DYNAMIC(CGXRadioButton)
public:
  static const CGXControlClass ctlCGXRadioButton;
  CGXRadioButton(CGXGridCore* pGrid, BOOL b3d = FALSE, WORD nId = GX_IDS_CTRL_RADIOBTN);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXRadioButton; }
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bVert) override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;

  // The non-empty lines of a choice list.
  static void AFXAPI SplitLabels(const CString& sChoices, CStringArray& labels);

  int m_nCount;
  BOOL m_b3d;

protected:
  // The button hit by a point of the bound cell, -1 for none.
  virtual int HitTest(CPoint pt, const CGXStyle& style);
  virtual void DrawButtons(CDC* pDC, const CRect& rect, const CGXStyle& style, int nSelected);
  // Selects nIndex: stores it (the Ex control writes its copy). FALSE when refused.
  virtual BOOL Select(int nIndex);
  void DrawGlyph(CDC* pDC, const CRect& rectLine, BOOL bSelected);
  int LineHeight(CDC* pDC);
  BOOL IsCellReadOnly();
  // The click point corrected for a cell that starts in rows or columns scrolled away.
  CPoint CorrectPoint(CPoint pt);
  // A client DC of the grid with the cell's font; ReleaseHitDC undoes it.
  CDC* GetHitDC(const CGXStyle& style, CFont*& pOldFont);
  void ReleaseHitDC(CDC* pDC, CFont* pOldFont);
};

extern template class CGXStyleCopyCell<CGXRadioButton>;

class CGXRadioButtonEx : public CGXStyleCopyCell<CGXRadioButton> {
  DECLARE_DYNAMIC(CGXRadioButtonEx)
public:
  static const CGXControlClass ctlCGXRadioButtonEx;
  CGXRadioButtonEx(CGXGridCore* pGrid, BOOL b3d = FALSE, WORD nId = GX_IDS_CTRL_RADIOBTN_EX);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXRadioButtonEx; }
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bVert) override;
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;


protected:
  int HitTest(CPoint pt, const CGXStyle& style) override;
  void DrawButtons(CDC* pDC, const CRect& rect, const CGXStyle& style, int nSelected) override;
  BOOL Select(int nIndex) override;
  static BOOL IsHorizontal(const CGXStyle& style);
  static BOOL IsLabelRight(const CGXStyle& style);
};

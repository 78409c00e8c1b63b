// GXCheckBox.h - windowless check-box cells: CGXCheckBox (52516, 3-D 52523) and
// CGXCheckBoxEx (20130, 3-D 20131), which edits a private style copy until it is stored.
//
// Design note
//   The box is a 13 x 13 column of a bitmap strip (unchecked, checked, unchecked grey,
//   checked grey, indeterminate): 20026 for the flat box and for printing, 20025 for the
//   3-D box. The strips are recoloured on load (black -> window text, red -> window
//   background, green -> window frame, light grey -> button face; the printing copy keeps
//   black and white). The label is the style's choice list.
//   Value: checked = attribute 51019 (or "1"), unchecked = 51020 (or "0"); with TriState
//   any other value is indeterminate, without it unchecked. A click cycles checked ->
//   unchecked -> (TriState: empty ->) checked.
//   States of a press: idle -> pressed (button down on the box) -> released over the box
//   (toggle) or elsewhere (nothing); moving off and back shows the box unpressed and pressed.
//   Invariants:
//   1. Read-only grids or cells never change (handlers answer FALSE).
//   2. CGXCheckBoxEx writes the cell only in Store, and only when modified.
#pragma once

#include "GXControl.h"
#include "GXStyleCopyCell.h"

class CGXCheckBox : public CGXControl {
  DECLARE_DYNAMIC(CGXCheckBox)
public:
  static const CGXControlClass ctlCGXCheckBox;
  enum { stateCurrent = 1, statePressed = 2, stateChecked = 4, stateUnchecked = 8 };

  CGXCheckBox(CGXGridCore* pGrid, BOOL b3d = FALSE, UINT nBitmapId = 0, UINT nPrintBitmapId = 0,
              WORD nId = GX_IDS_CTRL_CHECKBOX);
  ~CGXCheckBox() override;

  const CGXControlClass* GetControlClass() const override { return &ctlCGXCheckBox; }
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bVert) override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  BOOL ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) override;
  BOOL MouseMove(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonDblClk(UINT nFlags, CPoint pt) override;
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
  void OnClickedButton(CGXChild* pChild) override;
  void OnGridCancelMode() override;

  virtual UINT GetCheckState(DWORD nRow, DWORD nCol, const CGXStyle& style);
  virtual void DrawCheckBox(CDC* pDC, CRect rect, UINT nState, UINT nAlign, LPCSTR pszLabel);
  virtual void CalcCheckRect(CRect& rectBox, CDC* pDC, const CRect& rect, LPCSTR pszLabel, UINT nAlign);
  virtual COLORREF MapBoxColor(COLORREF cr, BOOL bPrinting);
  virtual void DrawThemedCheck(HANDLE hTheme, CDC* pDC, CRect rect, UINT nState, UINT nAlign, LPCSTR pszLabel);
  virtual BOOL LoadBoxBitmaps();

  // The texts of the checked and unchecked states and whether a third state exists.
  static void AFXAPI GetStateTexts(const CGXStyle& style, CString& sChecked, CString& sUnchecked, BOOL& bTriState);
  // The value a click makes of a value.
  static CString AFXAPI NextValue(const CGXStyle& style, const CString& sValue);
  // The bitmap column of a state.
  static int AFXAPI BoxColumn(UINT nState);

  BOOL m_b3d;
  HGLOBAL m_hBoxDib;
  HGLOBAL m_hPrintDib;
  UINT m_nBitmapId;
  UINT m_nPrintBitmapId;
  int m_nBoxSize;
  BOOL m_bPressed;
  CRect m_rcBox;

protected:
  BOOL IsCellReadOnly();
  void CalcBoxOfBoundCell();
  void FreeBoxBitmaps();
  UINT AlignOf(const CGXStyle& style);
};

extern template class CGXStyleCopyCell<CGXCheckBox>;

class CGXCheckBoxEx : public CGXStyleCopyCell<CGXCheckBox> {
  DECLARE_DYNAMIC(CGXCheckBoxEx)
public:
  static const CGXControlClass ctlCGXCheckBoxEx;
  CGXCheckBoxEx(CGXGridCore* pGrid, BOOL b3d = FALSE, UINT nBitmapId = 0, UINT nPrintBitmapId = 0,
                WORD nId = GX_IDS_CTRL_CHECKBOX_EX);
  ~CGXCheckBoxEx() override;

  const CGXControlClass* GetControlClass() const override { return &ctlCGXCheckBoxEx; }
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
  void OnClickedButton(CGXChild* pChild) override;


protected:
  // Writes a value into the style copy, redraws and marks the cell modified.
  void PutCopyValue(LPCSTR pszValue);
};

// Registers the four check-box ids, the four radio-button ids and their user attributes.
void AFXAPI GXRegisterCheckAndRadioControls();

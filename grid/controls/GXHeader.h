// GXHeader.h - the header cell control (row and column headers) and the push-button cell.
//
// Design note
//   CGXHeader draws a header cell as a raised face, or pressed (text moved by one pixel)
//   when the cell is marked for the current cell; with the parameter object's marked-
//   headers option the marked look is inverted (headers of selected rows and columns stand
//   out raised, the current cell's in bold). While printing, header cells get black bottom
//   and right lines where the print settings show grid lines.
//   CGXPushbutton shows its cell as one button whose caption is the style's choice list; a
//   click reaches the grid's clicked-button hook.
#pragma once

#include "GXButtons.h"
#include "GXStatic.h"

class CGXHeader : public CGXStatic {
  DECLARE_DYNAMIC(CGXHeader)
public:
  static const CGXControlClass ctlCGXHeader;

  CGXHeader(CGXGridCore* pGrid, WORD nId = GX_IDS_CTRL_HEADER) : CGXStatic(pGrid, nId) {}

  const CGXControlClass* GetControlClass() const override { return &ctlCGXHeader; }
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  void DrawCurrentCellFrame(CDC* pDC, const CRect& rect) override { pDC->DrawFocusRect(&rect); }
  void OnGridSysColorChange() override {}
  BOOL IsHeaderMarked(DWORD nRow, DWORD nCol, const CGXStyle* pStyle) override;

  virtual BOOL IsHighlightOn() const { return m_bHighlight; }
  virtual void SetHighlightOn(BOOL b) { m_bHighlight = b; }
  virtual COLORREF GetHighlightColor() const { return m_crHighlight; }
  virtual void SetHighlightColor(COLORREF cr) { m_crHighlight = cr; }

  COLORREF m_crHighlight = RGB(255, 180, 95);
  BOOL m_bHighlight = FALSE;

protected:
  void DrawFace(CDC* pDC, const CRect& P, DWORD nRow, DWORD nCol, const CGXStyle& style, BOOL bMarked, BOOL bOption);
};

class CGXPushbutton : public CGXControl {
  DECLARE_DYNAMIC(CGXPushbutton)
public:
  static const CGXControlClass ctlCGXPushbutton;

  CGXPushbutton(CGXGridCore* pGrid, WORD nId = GX_IDS_CTRL_PUSHBTN);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXPushbutton; }
  void Init(DWORD nRow, DWORD nCol) override;
  void OnInitChildren(DWORD nRow, DWORD nCol, const CRect& rect) override;
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bVert) override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  void DrawCurrentCellFrame(CDC*, const CRect&) override {}

  CGXButton* m_pButton;
};

// Registers the static, header and push-button controls with the control factory.
void AFXAPI GXRegisterDrawnControls();

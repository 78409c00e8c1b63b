// GXDrawState.h - the state of one block-painting pass of the grid: sizes, positions,
// composed styles and flags of the visible cells being drawn.
//
// Design note
//   CGXGridCore::OnDrawTopLeftBottomRight builds one draw state per call; passes nest (a
//   control may paint while another pass runs), and the grid keeps the innermost one.
//   Cells are stored row-major: index i * cols + j for client row index i and column j.
//   Settings of the drawing that no stored layout carries, kept by the grid core with these
//   defaults: selection-highlight mode 2 (the current cell inside a selection is not
//   inverted; 1 inverts it too), the current-cell thick frame off, simple pens off
//   (geometric pens with square ends), current-cell frame mode 2 (drawn while the grid is
//   active). Double buffering is off until the window layer turns it on.
#pragma once

#include <afxwin.h>

#include <vector>

class CGXStyle;
class CGXControl;

// Cell flags of a pass.
enum {
  GX_CF_LEFT = 0x0001, GX_CF_RIGHT = 0x0002, GX_CF_TOP = 0x0004, GX_CF_BOTTOM = 0x0008,
  GX_CF_SELECTED = 0x0010, GX_CF_BACKGROUND = 0x0020, GX_CF_SPANNED = 0x0040,
  GX_CF_HORZLINE = 0x0200, GX_CF_VERTLINE = 0x0400, GX_CF_FROZENCOL = 0x0800, GX_CF_FROZENROW = 0x1000,
  // Spans (the spanned-cells feature): a covered block, a cell drawn by its span's first
  // matrix cell, and a span cut by the last drawn column or row where the cell has no right
  // (bottom) border, so a closing grid line belongs there.
  GX_CF_COVERED = 0x0080, GX_CF_SPANINNER = 0x0100, GX_CF_SPANCUTRIGHT = 0x2000, GX_CF_SPANCUTBOTTOM = 0x4000
};

struct CGXDrawState {
  int rows = 0, cols = 0;
  DWORD nTopRow = 0, nLeftCol = 0, nFrozenRows = 0, nFrozenCols = 0, nHeaderRows = 0, nHeaderCols = 0;
  CRect rectCurrentCell;
  CRect rectCell;
  int x0 = 0, y0 = 0;
  std::vector<int> anHeights, anWidths, anTops, anLefts;
  std::vector<DWORD> anRows, anCols;  // one more entry: the next row or column, 0 beyond the count
  std::vector<const CGXStyle*> apStyles;
  std::vector<WORD> awFlags;
  CGXControl* pCurrentCellControl = NULL;
  DWORD nFirstRow = 0, nFirstCol = 0, nLastRow = 0, nLastCol = 0;  // client indexes
  CDC* pDC = NULL;
  CRect rectClip;
  BOOL bDrawSelection = FALSE;
  BOOL bColor = TRUE;
  COLORREF crBackground = RGB(255, 255, 255);
  BOOL bFrameDrawn = FALSE;
  CGXDrawState* pPrevious = NULL;

  int Index(int i, int j) const { return i * cols + j; }
  WORD& Flags(int i, int j) { return awFlags[(size_t)Index(i, j)]; }
  const CGXStyle*& Style(int i, int j) { return apStyles[(size_t)Index(i, j)]; }
  CRect CellRect(int i, int j) const {
    return CRect(anLefts[j], anTops[i], anLefts[j] + anWidths[j], anTops[i] + anHeights[i]);
  }
};

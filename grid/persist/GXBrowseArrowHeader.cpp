// The record browser's row header control: a raised header cell with the mark of its row
// (edit, append or current record) centred in it.
#include "GXBrowserGrid.h"

#include "GXDrawing.h"
#include "GXProperties.h"
#include "GXRes.h"

// Paints one row header cell at a time: background, optional raised frame, then the bitmap that
// GetMark picks from the browser's current cell, edit mode and append row. The bitmaps are loaded
// once in the constructor and serve every row, so Draw keeps no state between rows.
IMPLEMENT_DYNAMIC(CGXBrowseGridArrowRowHeader, CGXControl)

CGXBrowseGridArrowRowHeader::CGXBrowseGridArrowRowHeader(CGXBrowserGrid* pGrid)
    : CGXControl(pGrid, GX_IDS_CTRL_ROWHEADER), m_bFlatFrame(FALSE), m_pBrowser(pGrid) {
  m_bmEdit.LoadBitmap(GX_IDB_BROWSE_EDIT);
  m_bmAppend.LoadBitmap(GX_IDB_BROWSE_APPEND);
  m_bmCurrent.LoadBitmap(GX_IDB_BROWSE_CURRENT);
}

CGXBrowseGridArrowRowHeader::~CGXBrowseGridArrowRowHeader() {}

int CGXBrowseGridArrowRowHeader::GetMark(DWORD nRow) {
  DWORD r = 0, c = 0;
  const BOOL bCurrent = m_pBrowser->GetCurrentCell(r, c) && r == nRow;
  const int nMode = m_pBrowser->GetEditMode();
  // This test comes first, so the append row shows the edit mark, not the append mark, while a new
  // record is entered on it.
  if (bCurrent && nMode != gxBrowseNoMode) return 1;
  const DWORD nAppend = m_pBrowser->GetAppendRow();
  // During AddNew the row below counts as the append row too: with 10 records and 1 header row,
  // row 12 is being edited and row 13 carries the append mark.
  if (m_pBrowser->CanAppend() && nAppend != (DWORD)-1 &&
      (nRow == nAppend || (nMode != gxBrowseNoMode && nRow == nAppend + 1)))
    return 2;
  return bCurrent ? 3 : 0;
}

void CGXBrowseGridArrowRowHeader::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                                       const CGXStyle* pStandardStyle) {
  if (m_pGrid->IsPrinting()) return;
  DrawBackground(pDC, rect, style, TRUE);
  CGXProperties* pProp = m_pGrid->GetParam() != NULL ? m_pGrid->GetParam()->GetProperties() : NULL;
  const BOOL b3d = pProp != NULL && pProp->m_b3dButtons;
  // Only a style that explicitly sets its 3D frame to 0 suppresses the raised frame; a style
  // without that attribute follows the property.
  if (b3d && !(style.GetIncludeDraw3dFrame() && style.GetDraw3dFrame() == 0))
    GXGetDrawingAndFormatting()->Draw3dFrame(pDC, rect.left, rect.top, rect.right - 1, rect.bottom - 1, 1,
                                             ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  CBitmap* pBitmap = NULL;
  switch (GetMark(nRow)) {
    case 1: pBitmap = &m_bmEdit; break;
    case 2: pBitmap = &m_bmAppend; break;
    case 3: pBitmap = &m_bmCurrent; break;
  }
  BITMAP bm = {};
  // The mark needs one free pixel on each side for the frame, so a bitmap 10 pixels wide is left
  // out of a cell narrower than 12.
  if (pBitmap != NULL && pBitmap->GetSafeHandle() != NULL && pBitmap->GetBitmap(&bm) &&
      bm.bmWidth + 2 <= rect.Width() && bm.bmHeight + 2 <= rect.Height()) {
    const int x = std::max(rect.left + 1, rect.left + (rect.Width() - bm.bmWidth) / 2);
    const int y = std::max(rect.top + 1, rect.top + (rect.Height() - bm.bmHeight) / 2);
    GXDrawTransparentBitmap(pDC, pBitmap, x, y, RGB(192, 192, 192));
  }
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

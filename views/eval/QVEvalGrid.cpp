// QVEvalGrid.cpp - the grid steps the evaluation views share (see QVEvalGrid.h).
#include "QVEvalGrid.h"

#include "CQDelivEvalModel.h"
#include "GXGridCore.h"
#include "GXRange.h"
#include "GXSortInfo.h"
#include "GXStyle.h"

namespace {
// Fills, sorts, colours and draws bars for a grid whose rows 0 and 1 are headings and whose data
// starts at row 2. Columns 1 to 5 carry the texts, column 6 the model index that ties a sorted row
// back to its model row, and column 0 the running number. Filling has to come before colouring
// when the colours depend on the row order.
CGXRange EvalGridCell(DWORD r, DWORD c) { return CGXRange(r, c, r, c); }
}  // namespace

void QVEvalFillRows(CGXGridCore& grid, const std::vector<int>& index,
                    const std::function<LPCSTR(size_t nModelRow, int nCol)>& textOf, const int nSortKinds[5]) {
  DWORD r = 2;
  for (size_t i = 0; i < index.size(); ++i, ++r) {
    for (int c = 0; c < 5; ++c)
      grid.SetValueRange(EvalGridCell(r, static_cast<DWORD>(c) + 1), textOf(static_cast<size_t>(index[i]), c),
                         gxOverride, 0, 0);
    grid.SetValueRange(EvalGridCell(r, 6), static_cast<long>(index[i]), gxOverride, 0, 0);
  }
  const DWORD nLastRow = grid.GetRowCount();
  CGXSortInfoArray keys;
  // Sort keys follow column order, so a column further left outranks those to its right. Kind 0
  // adds no key, 1 sorts ascending and other values descending.
  for (int c = 0; c < 5; ++c) {
    if (nSortKinds[c] == 0) continue;
    const INT_PTR n = keys.GetSize();
    keys.SetSize(n + 1);
    keys[n].nRC = static_cast<DWORD>(c) + 1;
    keys[n].sortType = gxSortDetect;
    keys[n].bDescending = nSortKinds[c] != 1;
  }
  // The total row (the last) stays where it is.
  if (keys.GetSize() > 0 && nLastRow >= 2 && nLastRow - 1 > 2) {
    if (grid.GetLeftCol() > grid.GetColCount()) grid.SetLeftCol(grid.GetColCount(), 0);
    grid.SortRows(CGXRange().SetRows(2, nLastRow - 1), keys, 0);
  }
  // Numbered after the sort, so that column 0 counts 1, 2, 3 from the top whatever the order.
  for (DWORD rr = 2; rr <= nLastRow; ++rr) grid.SetValueRange(EvalGridCell(rr, 0), static_cast<long>(rr - 1), gxOverride, 0, 0);
}

void QVEvalColourRows(CGXGridCore& grid, const std::function<COLORREF(DWORD nRow)>& colourOf) {
  // One row style per row: the cells of the row take it, whatever the number of columns.
  const DWORD nLastRow = grid.GetRowCount();
  for (DWORD r = 2; r <= nLastRow; ++r) {
    COLORREF cr = colourOf ? colourOf(r) : 0;
    // Colour 0 means none of its own, so black cannot be asked for; such rows alternate, row 2
    // yellow and row 3 white.
    if (cr == 0) cr = (r % 2 == 1) ? RGB(255, 255, 255) : RGB(255, 255, 128);
    grid.SetStyleRange(CGXRange().SetRows(r), CGXStyle().SetInterior(cr), gxOverride, 0, 0);
  }
}

void QVEvalDrawBar(CDC* pDC, int x1, int x2, int nTop, int nBottom, int nCount, int nMaxCount, LPCSTR pszUnit) {
  const int h = CQDelivEvalModel::BarHeight(nCount, nMaxCount, nBottom - nTop);
  CBrush brush(RGB(0, 255, 0));
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  CPen* pOldPen = pDC->SelectObject(&pen);
  POINT pts[4] = {{x1, nBottom - h}, {x1, nBottom}, {x2 - 1, nBottom}, {x2 - 1, nBottom - h}};
  pDC->Polygon(pts, 4);
  // The old pen and brush go back before the local ones are destroyed, since a GDI object must not
  // be deleted while selected.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  CString strText;
  strText.Format("%d%s", nCount, pszUnit != NULL ? pszUnit : "");
  CRect rcText(x1 + 2, nTop + 2, x2 - 2, nBottom - 2);
  // A text that does not fit is left-aligned, which keeps its leading digits in view. For x1 = 101
  // and x2 = 160 the box is 55 wide, so texts under 51 are centred.
  const UINT nAlign = rcText.Width() > pDC->GetTextExtent(strText).cx + 4 ? DT_CENTER : DT_LEFT;
  const int nMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOld = pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  pDC->DrawText(strText, rcText, nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SetTextColor(crOld);
  pDC->SetBkMode(nMode);
}

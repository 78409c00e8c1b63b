// QVEvalGrid.h - what the histogram and subcontract views do alike to their grids: fill the
// shown rows (texts in columns 1-5, the model index in column 6), sort the rows above the total
// row by the columns' sort kinds, number the row headers, colour whole rows (the chart colour,
// else white and pale yellow by turns), draw one count bar with its "n個" text, and show the
// width or height of a dragged border in a popup.
#pragma once

#include <afxwin.h>

#include <functional>
#include <vector>

#include "CQSizePopup.h"

class CGXGridCore;

// Rows 2 .. in order: for model row index[i] its five texts textOf(index[i], 0 .. 4) and the
// index; the rows above the last are sorted by the columns whose kind is not 0 (1 ascending,
// any other descending), the last row stays.
void QVEvalFillRows(CGXGridCore& grid, const std::vector<int>& index,
                    const std::function<LPCSTR(size_t nModelRow, int nCol)>& textOf, const int nSortKinds[5]);
// Every data row gets, over columns 1 to the last, colourOf(row) or when that is 0 white on odd
// and pale yellow on even rows.
void QVEvalColourRows(CGXGridCore& grid, const std::function<COLORREF(DWORD nRow)>& colourOf);
// A green bar of count c against the row's maximum over x1 .. x2 - 1 from the cell bottom, and
// the count with its unit centred (left-aligned when narrow) in the cell less 2 pixels.
void QVEvalDrawBar(CDC* pDC, int x1, int x2, int nTop, int nBottom, int nCount, int nMaxCount, LPCSTR pszUnit);

// The evaluation views' size popup is the views' shared one.
typedef CQSizePopup CQEvalSizePopup;

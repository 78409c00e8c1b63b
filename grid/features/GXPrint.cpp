// GXPrint.cpp - the printing feature: pages as row bands times column bands, one page drawn
// into the printer's rectangle, the page header and footer with their tokens.
#include "GXPrint.h"

#include <afxext.h>

#include <algorithm>
#include <ctime>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXFont.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXPools.h"
#include "GXProperties.h"
#include "GXStyle.h"
#include "GXStylesMap.h"

namespace {
// The text of a header or footer line; empty when the line has none.
// A header or footer line's style; FALSE when the line has no text (it takes no space).
BOOL GXPrint_Line(CGXData& data, DWORD nRow, DWORD nCol, CGXStyle& style) {
  // The tests run from cheap to final: the cell must have a style, the style a value, and the
  // value some text. Callers skip a FALSE line without moving down, so the lines below it close
  // up.
  return data.GetStyleRowCol(nRow, nCol, style, gxCopy, 0) && style.GetIncludeValue() && !style.GetValue().IsEmpty();
}

// Selects a line's font for as long as it lives: the line style's font attributes over the
// standard style's font; nothing when the line sets no font of its own.
class GXPrint_LineFont {
public:
  // The standard style is copied first and the line's style laid over it, so attributes the line
  // leaves out come from the standard. If the font cannot be created, m_pOld stays NULL and the
  // text uses the font already in the DC.
  GXPrint_LineFont(CDC* pDC, const CGXStyle& line, const CGXStyle* pStandard) : m_pDC(pDC) {
    if (!line.GetIncludeFont()) return;
    CGXStyle full;
    if (pStandard != NULL) full = *pStandard;
    full.ChangeStyle(line, gxOverride);
    CGXFont font = full.GetFont();
    if (m_font.CreateFontIndirect(&font.GetLogFont())) m_pOld = pDC->SelectObject(&m_font);
  }
  ~GXPrint_LineFont() {
    // The old font goes back in the destructor's body because m_font is destroyed right after it,
    // and a GDI font must not be deleted while it is selected.
    if (m_pOld != NULL) m_pDC->SelectObject(m_pOld);
  }
  GXPrint_LineFont(const GXPrint_LineFont&) = delete;
  GXPrint_LineFont& operator=(const GXPrint_LineFont&) = delete;

private:
  CDC* m_pDC;
  CFont m_font;
  CFont* m_pOld = NULL;
};

// These values index both m_sTokens and m_sTokenValues, so the token list must keep this order.
// GXPrint_Title has to stay last, since the value array is sized from it. The date has no stored
// value; GetTokenValue works it out on demand.
enum { GXPrint_File = 0, GXPrint_App, GXPrint_Page, GXPrint_Pages, GXPrint_Date, GXPrint_Title };

// The next page break after nStart at or before nNext (each used once, in order).
DWORD GXPrint_Break(const CDWordArray& breaks, INT_PTR& i, DWORD nStart, DWORD nNext) {
  while (i < breaks.GetSize() && breaks[i] <= nStart) ++i;
  // The breaks must ascend, because i only moves forward. With breaks 10 and 20, a band from 1
  // that could run to 15 ends at 10; the next, from 10 with room to 25, skips the break at 10 and
  // ends at 20.
  if (i < breaks.GetSize() && breaks[i] <= nNext) return breaks[i++];
  return nNext;
}

// Restores the core's screen state when a page step ends, also by an exception.
struct GXPrint_Scope {
  CGXGridCore* pGrid;
  CDC* pDC;
  CFont* pOldFont;
  ~GXPrint_Scope() {
    if (pOldFont != NULL) pDC->SelectObject(pOldFont);
    pGrid->SetPrinting(FALSE);
  }
};

// The result is the font that GXPrint_Scope puts back. NULL means nothing was selected, and the
// scope then leaves the DC's font alone.
CFont* GXPrint_SelectStandardFont(CGXGridCore* pGrid, CDC* pDC) {
  const CGXStyle& std = pGrid->GetStandardStyle();
  return std.GetIncludeFont() ? pGrid->SelectZoomedFont(pDC, std.GetFont()) : NULL;
}

// The printable area in logical units less the margins.
// The printable area less the margins the grid applies (CGXGridCore::AdjustPrintRect).
CRect GXPrint_PageRect(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) {
  CRect r(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
  // The device size is in pixels and everything after this is in logical units, so the DC's
  // mapping must be set before this call.
  pDC->DPtoLP(&r);
  // AdjustPrintRect works on pInfo->m_rectDraw: the full page goes in there and the reduced
  // rectangle is read back from it.
  pInfo->m_rectDraw = r;
  pGrid->AdjustPrintRect(pDC, pInfo);
  r = pInfo->m_rectDraw;
  // Margins wider than the page give an empty rectangle here instead of one with a negative size.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

CGXProperties* GXPrint_Props(CGXGridCore* pGrid) {
  return pGrid->GetParam() != NULL ? pGrid->GetParam()->GetProperties() : NULL;
}

// The width a column band of the page layout may fill: the page beside the frozen columns
// less the layout's spare width (never below one pixel).
int GXPrint_ColExtent(const CGXProperties* pProp, int nWidth) {
  // A width of 600 with a spare of 50 gives 550; with a spare of 700 it gives 1, and the columns
  // then fall back to the minimum of one per band.
  if (pProp == NULL || pProp->m_nPageLayoutSpare <= 0) return nWidth;
  return std::max(1, nWidth - pProp->m_nPageLayoutSpare);
}
}  // namespace

// With 2 row bands and 3 column bands, page 5 has p = 4: row band 1 and column band 1 with page
// order FALSE, row band 0 and column band 2 with TRUE. The result has no upper bound: page 7 gives
// row band 2 in the first case, so the caller must check it against the lists.
void AFXAPI GXPrintPageBands(int nPage, int nRowBands, int nColBands, BOOL bPageOrder, int& nRowBand, int& nColBand) {
  const int p = nPage > 0 ? nPage - 1 : 0;
  if (nRowBands < 1) nRowBands = 1;
  if (nColBands < 1) nColBands = 1;
  if (!bPageOrder) nRowBand = p / nColBands, nColBand = p % nColBands;
  else nRowBand = p % nRowBands, nColBand = p / nRowBands;
}

namespace {
// Appends band starts from nStart on, closed by nLast + 1 (see BuildBands).
template <class SizeFn>
void GXPrint_AddBands(CDWordArray& bands, DWORD nStart, DWORD nLast, int nExtent, SizeFn size,
                      const CDWordArray& breaks, DWORD nVisible, int& nVisibleBand) {
  INT_PTR iBreak = 0;
  for (;;) {
    // With rows 1 to 5 of height 20 and an extent of 50, two rows fit in each band, so the starts
    // are 1, 3 and 5 and the closing entry is 6.
    bands.Add(nStart);
    int x = 0;
    DWORD n = nStart;
    while (n <= nLast && x + size(n) <= nExtent) x += size(n++);
    // A row or column larger than the whole extent still gets a band of its own; without this step
    // nStart would never advance and the loop would not end.
    if (n == nStart) ++n;  // at least one per band
    n = GXPrint_Break(breaks, iBreak, nStart, n);
    // The band just added covers nStart up to but not including n, so its index is the list's size
    // less one.
    if (nVisible >= nStart && nVisible < n) nVisibleBand = (int)bands.GetSize() - 1;
    if (n > nLast) break;
    nStart = n;
  }
  // The closing entry lets band k run from bands[k] to bands[k + 1] - 1, and the number of bands
  // is the list's size less one. A range with nothing in it still gets one band, so there is a
  // page to print.
  bands.Add(nLast + 1);
}
}  // namespace

template <class SizeFn>
void CGXGridPrintImp::BuildBands(CDWordArray& bands, DWORD nFirst, DWORD nLast, int nExtent, SizeFn size,
                                 const CDWordArray& breaks, DWORD nVisible, int& nVisibleBand) {
  bands.RemoveAll();
  // Band 0 is the answer when the screen's first index lies outside the range being printed.
  nVisibleBand = 0;
  GXPrint_AddBands(bands, nFirst, nLast, nExtent, size, breaks, nVisible, nVisibleBand);
}

template <class SizeFn>
BOOL CGXGridPrintImp::ExtendBands(CDWordArray& bands, DWORD nLast, int nExtent, SizeFn size, const CDWordArray& breaks) {
  // Fewer than two entries hold no band, and an nLast below the closing entry brings nothing new.
  const INT_PTR n = bands.GetSize();
  if (n < 2 || nLast < bands[n - 1]) return FALSE;
  // The last band may have ended only because the rows ran out, so it is laid out again from its
  // own start, while earlier bands keep their place. Starts 1, 3, 5 closed by 6, extended to row 9
  // at two rows a band, become 1, 3, 5, 7, 9 closed by 10.
  const DWORD nStart = bands[n - 2];
  bands.SetSize(n - 2);
  int nUnused = 0;
  // The index (DWORD)-1 lies in no band, so the visible band is not looked for and nUnused is
  // dropped. Breaks before nStart are passed over by GXPrint_Break.
  GXPrint_AddBands(bands, nStart, nLast, nExtent, size, breaks, (DWORD)-1, nUnused);
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Begin, page, end

// Text floats differently at the printer's sizes: printing keeps its own floating spans,
// evaluated again for the whole table.
static void GXPrint_CreateFloatPools(CGXGridCore* pGrid) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return;
  // Pools still there from an earlier begin are kept; OnGridEndPrinting deletes both and clears
  // the pointers.
  if (p->m_pPrintFloatCellsPool == NULL) p->m_pPrintFloatCellsPool = new CGXSpanCellPool;
  if (p->m_pDelayedPrintFloatCellsPool == NULL) p->m_pDelayedPrintFloatCellsPool = new CGXDelayedRangePool;
  CGXRange table;
  pGrid->DelayFloatCells(table.SetTable(), (DWORD)-1);
}

void CGXGridPrintImp::OnGridBeginPrinting(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) {
  // Mode 1 counts ahead for preview and printer alike, mode 2 only for the printer. Otherwise the
  // bands start from the counts known now and ExtendToReportedRows lengthens them page by page.
  if (pGrid->m_nPrintCountMode == 1 || (pGrid->m_nPrintCountMode == 2 && !pInfo->m_bPreview))
    pGrid->OnTestRowColAvailable((DWORD)-2, (DWORD)-2);  // every row and column counted first
  CWaitCursor wait;
  CGXProperties* pProp = GXPrint_Props(pGrid);
  pGrid->OnGridPrepareDC(pDC, pInfo);
  pGrid->m_awPrintRowBands.RemoveAll();
  pGrid->m_awPrintColBands.RemoveAll();
  pGrid->m_bRedrawAfterPrinting = FALSE;
  // The screen's top row and left column are read before SetPrinting, while the grid still answers
  // for the screen.
  const DWORD nScreenTop = pGrid->GetTopRow(), nScreenLeft = pGrid->GetLeftCol();
  pGrid->SetPrinting(TRUE, TRUE);
  GXPrint_CreateFloatPools(pGrid);
  // The scope is created after SetPrinting(TRUE, TRUE), so each way out of this method switches
  // printing off again; OnGridPrint switches it on anew for its page.
  GXPrint_Scope scope{pGrid, pDC, GXPrint_SelectStandardFont(pGrid, pDC)};
  const CRect rect = GXPrint_PageRect(pGrid, pDC, pInfo);
  pInfo->m_rectDraw = rect;
  pGrid->m_rectPrint = rect;
  CGXGridParam* pParam = pGrid->GetParam();
  const DWORD nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
  const DWORD fr = pGrid->GetFrozenRows(), fc = pGrid->GetFrozenCols();
  const BOOL bSelection = pInfo->m_pPD != NULL && (pInfo->m_pPD->m_pd.Flags & PD_SELECTION) != 0;
  // Columns 0 to fc stand beside each band, so their width is taken off first: a page 1000 wide
  // with 100 of headers and frozen columns leaves 900 for the band.
  const int nWidth = rect.Width() - pGrid->CalcSumOfColWidths(0, fc);
  const int nHeight = rect.Height() - pGrid->CalcSumOfRowHeights(0, fr);
  auto colW = [&](DWORD c) { return pGrid->GetColWidth(c); };
  auto rowH = [&](DWORD r) { return pGrid->GetRowHeight(r); };
  if (bSelection && pParam != NULL && pParam->m_nPrintSelectionMode == 0) {
    // One page from the visible top-left cell.
    CDWordArray none;
    int nBand = 0;
    // The list is built through to the last column and then cut to its first start and the entry
    // after it, which leaves exactly one band. Page breaks and the spare width play no part in
    // this mode.
    BuildBands(pGrid->m_awPrintColBands, nScreenLeft, nCols, nWidth, colW, none, nScreenLeft, nBand);
    pGrid->m_awPrintColBands.SetSize(2);
    if (pGrid->m_awPrintColBands[1] > nCols + 1) pGrid->m_awPrintColBands[1] = nCols + 1;
    BuildBands(pGrid->m_awPrintRowBands, nScreenTop, nRows, nHeight, rowH, none, nScreenTop, nBand);
    pGrid->m_awPrintRowBands.SetSize(2);
    pGrid->m_nPrintRowBand = pGrid->m_nPrintColBand = 0;
  } else {
    CGXRange range(fr + 1, fc + 1, nRows, nCols);
    if (bSelection && pParam != NULL && !pParam->m_SelRects.IsEmpty()) {
      // Only the first selected range is printed. ExpandRange gives whole rows, columns or the
      // whole table real cell limits, which the bands need.
      range = *pParam->m_SelRects.GetHead();
      range.ExpandRange(fr + 1, fc + 1, nRows, nCols);
    }
    CDWordArray rowBreaks, colBreaks;
    if (pProp != NULL) rowBreaks.Copy(pProp->m_awPageLayout1), colBreaks.Copy(pProp->m_awPageLayout2);
    // A selection that reaches into the frozen columns starts after them, since those are printed
    // on each page anyway and would otherwise appear twice.
    BuildBands(pGrid->m_awPrintColBands, std::max(range.left, fc + 1), range.right, GXPrint_ColExtent(pProp, nWidth),
               colW, colBreaks, nScreenLeft, pGrid->m_nPrintColBand);
    BuildBands(pGrid->m_awPrintRowBands, std::max(range.top, fr + 1), range.bottom, nHeight, rowH, rowBreaks,
               nScreenTop, pGrid->m_nPrintRowBand);
  }
  const int nRowBands = (int)pGrid->m_awPrintRowBands.GetSize() - 1;
  const int nColBands = (int)pGrid->m_awPrintColBands.GetSize() - 1;
  const UINT nPages = (UINT)(nRowBands * nColBands);
  pInfo->SetMaxPage(nPages);
  CString sCount;
  sCount.Format(" / %u", nPages);
  pInfo->m_strPageDesc += sCount;
  if (pInfo->m_bPreview) {
    const BOOL bOrder = pProp != NULL && pProp->m_bPageOrder;
    // This reverses GXPrintPageBands, so the preview opens on the page that holds the screen's
    // top-left cell. With 3 column bands, row band 1 and column band 2 give 1 * 3 + 2 + 1 = page
    // 6.
    pInfo->m_nCurPage = bOrder ? (UINT)(pGrid->m_nPrintColBand * nRowBands + pGrid->m_nPrintRowBand + 1)
                               : (UINT)(pGrid->m_nPrintRowBand * nColBands + pGrid->m_nPrintColBand + 1);
  }
}

void CGXGridPrintImp::OnGridPrint(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) {
  // Lists with fewer than two entries hold no band, as before OnGridBeginPrinting or after
  // OnGridEndPrinting, so there is nothing to draw.
  if (pGrid->m_awPrintRowBands.GetSize() < 2 || pGrid->m_awPrintColBands.GetSize() < 2) return;
  pGrid->SetPrinting(TRUE);
  pGrid->FreeObjectCache();
  GXPrint_Scope scope{pGrid, pDC, GXPrint_SelectStandardFont(pGrid, pDC)};
  pInfo->m_rectDraw = GXPrint_PageRect(pGrid, pDC, pInfo);
  // Both rectangles are set again for each page because PrintArea moves and shrinks m_rectPrint to
  // the cells, while m_rectDraw keeps the printable area for the header and footer.
  pGrid->m_rectPrint = pInfo->m_rectDraw;
  PrintArea(pGrid, pDC, pInfo);
  if (pGrid->m_bRedrawAfterPrinting) {
    pGrid->m_bRedrawAfterPrinting = FALSE;
    pGrid->Redraw(GX_INVALIDATE, FALSE);
  }
}

void CGXGridPrintImp::PrintArea(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) {
  CGXProperties* pProp = GXPrint_Props(pGrid);
  const CDWordArray& rb = pGrid->m_awPrintRowBands;
  const CDWordArray& cb = pGrid->m_awPrintColBands;
  int nRowBand = 0, nColBand = 0;
  GXPrintPageBands((int)pInfo->m_nCurPage, (int)rb.GetSize() - 1, (int)cb.GetSize() - 1,
                   pProp != NULL && pProp->m_bPageOrder, nRowBand, nColBand);
  // A page number past the last band stops the print loop; the band lists must not be read with
  // it.
  if (nRowBand >= rb.GetSize() - 1 || nColBand >= cb.GetSize() - 1) {
    pInfo->m_bContinuePrinting = FALSE;
    return;
  }
  const BOOL bSelection = pInfo->m_pPD != NULL && (pInfo->m_pPD->m_pd.Flags & PD_SELECTION) != 0;
  // New column bands change which bands a page number stands for, so they are worked out again:
  // page 4 is row band 1, column band 0 with 3 column bands, but row band 0, column band 3 with 4.
  // A selection keeps the bands it began with.
  if (!bSelection && ExtendToReportedRows(pGrid, pInfo, nRowBand, nColBand))
    GXPrintPageBands((int)pInfo->m_nCurPage, (int)rb.GetSize() - 1, (int)cb.GetSize() - 1,
                     pProp != NULL && pProp->m_bPageOrder, nRowBand, nColBand);
  const DWORD nTop = rb[nRowBand], nLeft = cb[nColBand];
  const DWORD nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
  // The next band's start less one is this band's last row; the limit covers a grid that has fewer
  // rows now than when the bands were built.
  const DWORD nBottom = std::min<DWORD>(rb[nRowBand + 1] - 1, nRows);
  const DWORD nRight = std::min<DWORD>(cb[nColBand + 1] - 1, nCols);
  pGrid->m_nPrintTopRow = nTop;
  pGrid->m_nPrintLeftCol = nLeft;
  const DWORD fr = pGrid->GetFrozenRows(), fc = pGrid->GetFrozenCols();
  int nWidth = pGrid->CalcSumOfColWidths(0, fc) + pGrid->CalcSumOfColWidths(nLeft, nRight);
  int nHeight = pGrid->CalcSumOfRowHeights(0, fr) + pGrid->CalcSumOfRowHeights(nTop, nBottom);
  // This is a reference, so the centering and shrinking below change the core's own rectangle,
  // which DrawPrintFrame reads.
  CRect& r = pGrid->m_rectPrint;
  // Cells 600 wide on a page of 1000 move right by 200. Cells that fill the page or exceed it stay
  // at the left margin.
  if (pProp != NULL && pProp->m_bCenterHorizontal && nWidth < r.Width()) r.left += (r.Width() - nWidth) / 2;
  if (pProp != NULL && pProp->m_bCenterVertical && nHeight < r.Height()) r.top += (r.Height() - nHeight) / 2;
  r.right = r.left + nWidth;
  r.bottom = r.top + nHeight;
  // The header, footer and frame come before the clipping is set because they lie outside the cell
  // rectangle and would be cut off by it.
  pGrid->PrintHeaderAndFooter(pDC, pInfo);
  if (pProp != NULL && pProp->m_bPrintFrame) DrawPrintFrame(pGrid, pDC, nWidth, nHeight);
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&r);
  // The drawing takes client indices: the frozen rows and columns, then the page's band
  // (client fr + 1 is the band's first row while printing).
  pGrid->OnDrawTopLeftBottomRight(0, 0, fr + 1 + (nBottom - nTop), fc + 1 + (nRight - nLeft), pDC);
  pDC->RestoreDC(nSaved);
  // Both edges must be reached: a page at the last column may still have rows below it, and one at
  // the last row may have columns to its right.
  pInfo->m_bContinuePrinting = !(nBottom >= nRows && nRight >= nCols);
}

BOOL CGXGridPrintImp::ExtendToReportedRows(CGXGridCore* pGrid, CPrintInfo* pInfo, int nRowBand, int nColBand) {
  CDWordArray& rb = pGrid->m_awPrintRowBands;
  CDWordArray& cb = pGrid->m_awPrintColBands;
  const CRect& r = pGrid->m_rectPrint;
  // The defaults are raised to at least 1 because they are divisors below.
  const int nRowUnit = std::max(1, pGrid->GetDefaultRowHeight()), nColUnit = std::max(1, pGrid->GetDefaultColWidth());
  // The request looks about two pages of default rows ahead: from row 1, a height of 1000 and rows
  // of 20 ask for row 101. The sum is made in 64 bits so it cannot wrap, and is then capped below
  // the special index (DWORD)-2.
  const ULONGLONG nAskRow = (ULONGLONG)rb[nRowBand] + 2ull * (ULONGLONG)std::max(0, r.Height()) / (ULONGLONG)nRowUnit;
  const ULONGLONG nAskCol = (ULONGLONG)cb[nColBand] + 4ull * (ULONGLONG)std::max(0, r.Width()) / (ULONGLONG)nColUnit;
  pGrid->OnTestRowColAvailable((DWORD)std::min<ULONGLONG>(nAskRow, 0xFFFFFFF0ull),
                               (DWORD)std::min<ULONGLONG>(nAskCol, 0xFFFFFFF0ull));
  CGXProperties* pProp = GXPrint_Props(pGrid);
  CDWordArray rowBreaks, colBreaks;
  if (pProp != NULL) rowBreaks.Copy(pProp->m_awPageLayout1), colBreaks.Copy(pProp->m_awPageLayout2);
  const DWORD fr = pGrid->GetFrozenRows(), fc = pGrid->GetFrozenCols();
  // The height comes from m_rectPrint, so this method has to run before PrintArea shrinks that
  // rectangle to the printed cells.
  const int nHeight = r.Height() - pGrid->CalcSumOfRowHeights(0, fr);
  const int nWidth = GXPrint_ColExtent(pProp, r.Width() - pGrid->CalcSumOfColWidths(0, fc));
  // Each result is stored on its own so that both lists are extended; joining the calls with ||
  // would skip the columns whenever the rows had grown.
  const BOOL bRows = ExtendBands(rb, pGrid->GetRowCount(), nHeight, [&](DWORD n) { return pGrid->GetRowHeight(n); }, rowBreaks);
  const BOOL bCols = ExtendBands(cb, pGrid->GetColCount(), nWidth, [&](DWORD n) { return pGrid->GetColWidth(n); }, colBreaks);
  if (!bRows && !bCols) return FALSE;
  pInfo->SetMaxPage((UINT)((rb.GetSize() - 1) * (cb.GetSize() - 1)));
  return TRUE;
}

// With grid lines on the right and bottom of cells the frame comes one pixel closer, onto
// the printed cells' own last lines.
void CGXGridPrintImp::DrawPrintFrame(CGXGridCore* pGrid, CDC* pDC, int nWidth, int nHeight) {
  if (pGrid->GridLinesRightBottom()) --nWidth, --nHeight;
  const CRect& r = pGrid->m_rectPrint;
  // The lines are two pixels thick and start one pixel outside the cells. The extra 3 in length
  // takes them over the thickness of the line at the far end, which closes the corners.
  pGrid->DrawGridLine(pDC, r.left - 1, r.top - 1, nWidth + 3, 2, 0, 0, 0);
  pGrid->DrawGridLine(pDC, r.left - 1, r.top + nHeight, nWidth + 3, 2, 0, 0, 0);
  pGrid->DrawGridLine(pDC, r.left - 1, r.top - 1, 2, nHeight + 3, 1, 0, 0);
  pGrid->DrawGridLine(pDC, r.left + nWidth, r.top - 1, 2, nHeight + 3, 1, 0, 0);
}

void CGXGridPrintImp::OnGridEndPrinting(CGXGridCore* pGrid, CDC*, CPrintInfo*) {
  if (CWnd* pWnd = pGrid->GridWnd())
    if (pWnd->GetSafeHwnd() != NULL) ::InvalidateRect(pWnd->GetSafeHwnd(), NULL, TRUE);
  pGrid->m_awPrintRowBands.RemoveAll();
  pGrid->m_awPrintColBands.RemoveAll();
  if (CGXGridParam* p = pGrid->GetParam()) {
    // The pointers are cleared after the delete because GXPrint_CreateFloatPools builds new pools
    // only where it finds NULL.
    delete p->m_pPrintFloatCellsPool;
    delete p->m_pDelayedPrintFloatCellsPool;
    p->m_pPrintFloatCellsPool = NULL;
    p->m_pDelayedPrintFloatCellsPool = NULL;
  }
}

// ---------------------------------------------------------------------------------------
// Header and footer

void CGXGridPrintImp::PrintHeaderAndFooter(CGXProperties* pProp, CDC* pDC, CPrintInfo* pInfo, CDocument* pDoc,
                                           CGXGridParam* pParam) {
  CStringArray& v = pProp->m_sTokenValues;
  // The array gets at least six entries even when the token list is shorter, since the assignments
  // below write to fixed indices.
  v.SetSize(std::max<INT_PTR>(pProp->m_sTokens.GetSize(), GXPrint_Title + 1));
  v[GXPrint_File] = pDoc != NULL ? pDoc->GetTitle() : CString();
  v[GXPrint_App] = AfxGetAppName() != NULL ? AfxGetAppName() : "";
  CString s;
  s.Format("%u", pInfo->GetMaxPage());
  v[GXPrint_Pages] = s;
  // With m_nFirstPage 10 and printing from page 3, page 5 is numbered 10 + 5 - 3 = 12. A negative
  // m_nFirstPage keeps the plain page number.
  const UINT nPage = pProp->m_nFirstPage >= 0 ? pProp->m_nFirstPage + pInfo->m_nCurPage - pInfo->GetFromPage()
                                              : pInfo->m_nCurPage;
  s.Format("%u", nPage);
  v[GXPrint_Page] = s;
  v[GXPrint_Title] = pParam != NULL ? pParam->m_strTitle : CString();
  const CRect& draw = pInfo->m_rectDraw;
  CRect head(draw.left, pProp->m_nHeaderDistance, draw.right, draw.top);
  CGXStyle* pStandard = NULL;
  if (pParam != NULL && pParam->GetStylesMap() != NULL)
    pParam->GetStylesMap()->LookupStyle(pParam->GetStylesMap()->m_wStyleStandard, pStandard);
  DrawHeaderFooter(pProp, pDC, pInfo, head, pProp->m_dataHeader, pStandard);
  CRect page(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
  pDC->DPtoLP(&page);
  CRect foot(draw.left, 0, draw.right, page.bottom - pProp->m_nFooterDistance);
  // The footer is placed upward from its bottom edge by the height of its tallest section, but
  // does not rise above the end of the printable area. With a bottom of 2900, a height of 150 and
  // draw.bottom at 2800, it starts at 2800 and not at 2750.
  foot.top = std::max<LONG>(foot.bottom - CalcHeaderFooterHeight(pProp, pDC, pProp->m_dataFooter, pStandard), draw.bottom);
  DrawHeaderFooter(pProp, pDC, pInfo, foot, pProp->m_dataFooter, pStandard);
}

// The three sections stand side by side, so the result is the tallest of them and not their sum.
// Lines are skipped and measured as in DrawHeaderFooter; a change to one must be made in the other
// or the footer is misplaced.
int CGXGridPrintImp::CalcHeaderFooterHeight(CGXProperties*, CDC* pDC, CGXData& data, const CGXStyle* pStandard) {
  int nMost = 0;
  for (DWORD c = 1; c <= 3; ++c) {
    int h = 0;
    for (DWORD r = 1; r <= data.GetRowCount(); ++r) {
      CGXStyle line;
      if (!GXPrint_Line(data, r, c, line)) continue;
      GXPrint_LineFont font(pDC, line, pStandard);
      h += pDC->GetTextExtent("X", 1).cy;
    }
    nMost = std::max(nMost, h);
  }
  return nMost;
}

void CGXGridPrintImp::DrawHeaderFooter(CGXProperties* pProp, CDC* pDC, CPrintInfo*, CRect rect, CGXData& data,
                                       const CGXStyle* pStandard) {
  static const UINT kAlign[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  for (DWORD c = 1; c <= 3; ++c) {
    // Each section starts again at the top and has the full width; only the alignment keeps left,
    // center and right apart, so long texts can run into each other.
    CRect sect(rect.left + 8, rect.top, rect.right - 8, rect.bottom);
    for (DWORD r = 1; r <= data.GetRowCount(); ++r) {
      CGXStyle style;
      if (!GXPrint_Line(data, r, c, style)) continue;
      const CString sText = ParseHeaderFooterText(pProp, style.GetValue());
      GXPrint_LineFont font(pDC, style, pStandard);
      const int nLine = pDC->GetTextExtent("X", 1).cy;
      CRect line(sect.left, sect.top, sect.right, sect.top + nLine);
      // DT_NOPREFIX keeps an ampersand in a title as it is, and DT_NOCLIP lets text pass the
      // line's rectangle without being cut.
      pDC->DrawText(sText, &line, kAlign[c - 1] | DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE);
      sect.top += nLine;
    }
  }
  pDC->SetBkMode(nOldMode);
}

// The text is used up from the front, by a whole token or by one character, so the loop ends.
// Values go straight into the result and are not searched for tokens again. The first match wins,
// so a token that begins another must stand after it in the list.
CString CGXGridPrintImp::ParseHeaderFooterText(CGXProperties* pProp, CString sText) {
  CString sResult;
  while (!sText.IsEmpty()) {
    BOOL bMatched = FALSE;
    for (INT_PTR i = 0; i < pProp->m_sTokens.GetSize() && !bMatched; ++i) {
      const CString& t = pProp->m_sTokens[i];
      // An empty token would match everywhere without using up any text, so it is skipped.
      if (t.IsEmpty() || sText.GetLength() < t.GetLength() || sText.Left(t.GetLength()).CompareNoCase(t) != 0)
        continue;
      // The token is removed before its value is asked for, because GetTokenValue looks for a
      // braced argument at the front of what remains and removes that too.
      sText = sText.Mid(t.GetLength());
      sResult += GetTokenValue(pProp, (int)i, sText);
      bMatched = TRUE;
    }
    if (!bMatched) {
      sResult += sText[0];
      sText = sText.Mid(1);
    }
  }
  return sResult;
}

CString CGXGridPrintImp::GetTokenValue(CGXProperties* pProp, int nToken, CString& sRest) {
  if (nToken == GXPrint_Date) {
    CString sFormat = GetTokenArgument(pProp, sRest);
    if (sFormat.IsEmpty()) sFormat = "%c";
    // Only the conversions strftime knows are handed to it: an unknown one gives an empty
    // text instead of ending the program.
    static const char kKnown[] = "aAbBcdHIjmMpSUwWxXyYzZ%";
    for (int i = 0; i < sFormat.GetLength(); ++i)
      if (sFormat[i] == '%') {
        char ch = ++i < sFormat.GetLength() ? sFormat[i] : '\0';
        if (ch == '#' && i + 1 < sFormat.GetLength()) ch = sFormat[++i];
        // The end of the string is tested on its own because strchr also finds the closing null
        // character, and a lone percent sign at the end would pass as known.
        if (ch == '\0' || strchr(kKnown, ch) == NULL) return CString();
      }
    const time_t now = ::time(NULL);
    struct tm tmNow;
    if (localtime_s(&tmNow, &now) != 0) return CString();
    char buf[256];
    const size_t n = strftime(buf, sizeof(buf) - 1, sFormat, &tmNow);
    // strftime returns 0 when the result does not fit, and the buffer's content is then undefined,
    // so it is not read.
    return n == 0 ? CString() : CString(buf, (int)n);
  }
  if (nToken < 0 || nToken >= pProp->m_sTokenValues.GetSize()) return CString();
  return pProp->m_sTokenValues[nToken];
}

CString CGXGridPrintImp::GetTokenArgument(CGXProperties*, CString& sText) {
  if (sText.IsEmpty() || sText[0] != '{') return CString();
  const int nClose = sText.Find('}');
  // Without a closing brace the text is left alone, and the open brace is printed like any other
  // character.
  if (nClose < 0) return CString();
  // For "{%Y} end" the closing brace is at 3, so the argument is the 2 characters "%Y" and " end"
  // stays in sText.
  CString sArg = sText.Mid(1, nClose - 1);
  sText = sText.Mid(nClose + 1);
  return sArg;
}

CGXGridFeature* GXPrint_Create() { return new CGXGridPrintImp; }

void AFXAPI GXRegisterPrinting() { GXRegisterGridFeature(gxFeaturePrint, GXPrint_Create); }

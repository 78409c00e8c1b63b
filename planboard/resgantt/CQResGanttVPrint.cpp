// CQResGanttVPrint.cpp - printing of the resource Gantt: an optional print period, fitting the
// time columns and rows to a number of pages (or a number of columns and resources per page)
// and the screen layout given back when printing ends.
//
// Invariants:
//   P1. Every count the fitting divides by is at least 1: no pages across or down, no normal
//       time column or no data row still give a width and a height of 2 or more.
//   P2. What printing changed (period, column widths, row heights, the cut scale cells) is
//       given back when it ends: the screen shows the same time scale, column widths, row
//       heights and scale cells as before.
//   P3. While printing, the row header and the shown text columns take at most half the page
//       width (the grid view's rule for every Gantt-based view, CQGridView.h), so that every
//       page keeps at least half its width for the chart.
//   P4. Every printed page starts its upper scale row with the label of the cell it starts in.
#include "CQResGanttV.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

// What printing keeps: whether the layout was changed for it, the screen layout to give back
// and the height of every data row.
struct CQResGanttV::QVResPrintState {
  BOOL bChanged = FALSE;
  std::vector<int> heights;
  // The upper scale cells cut where pages start (first and last grid column of each), and
  // the columns they were cut before.
  std::vector<std::pair<DWORD, DWORD>> cutCells;
  std::vector<DWORD> cuts;
  int nTimeColWidth = 0, nRowHeight = 0;
  QVGanttPeriod period;
  QVGanttTime tmDispStart = 0, tmDispEnd = 0;
};

namespace {
CGXProperties* ResGanttPrintProps(CGXGridCore& grid) {
  return grid.GetParam() != NULL ? grid.GetParam()->GetProperties() : NULL;
}
}  // namespace

// ---- fitting arithmetic -----------------------------------------------------------------

int CQResGanttV::FitColumnWidth(int nPages, int nWidth, int nNormalCols, int nNarrowCols, int* pSpare) {
  if (pSpare != NULL) *pSpare = 0;
  const int nPagesAcross = std::max(1, nPages), nNormal = std::max(1, nNormalCols);
  const int nNarrow = std::max(0, nNarrowCols);
  if (nWidth < 2) return 2;
  long long nCol = (static_cast<long long>(nPagesAcross) * nWidth - 2LL * nNarrow) / nNormal;
  if (nNormal % nPagesAcross != 0) {
    const long long nAlt = nWidth / (nNormal / nPagesAcross + 1LL);
    if (nAlt < nCol) nCol = nAlt;
  } else if (nNarrow == 0 && pSpare != NULL) {
    *pSpare = static_cast<int>(std::max(0LL, nWidth - nCol * (nNormal / nPagesAcross)));
  }
  return static_cast<int>(std::max(2LL, std::min<long long>(nCol, nWidth)));
}

int CQResGanttV::FitRowHeight(int nPages, int nPageHeight, int nHeaderHeight, int nDataRows, int nPrintableHeight) {
  const long long nPagesDown = std::max(1, nPages);
  const long long nRowsPerPage = std::max(1LL, (std::max(0, nDataRows) + nPagesDown - 1) / nPagesDown);
  const long long nHeight = (static_cast<long long>(nPageHeight) - nHeaderHeight - 1) / nRowsPerPage;
  return static_cast<int>(std::max(2LL, std::min<long long>(nHeight, nPrintableHeight)));
}

void CQResGanttV::MakePageBreaks(CDWordArray& breaks, DWORD nFirst, DWORD nLast, int nEvery) {
  breaks.RemoveAll();
  if (nEvery < 1 || nLast < nFirst) return;
  for (DWORD n = nFirst + static_cast<DWORD>(nEvery); n <= nLast; n += static_cast<DWORD>(nEvery)) breaks.Add(n);
  breaks.Add(nLast + 1);  // after the last one
}

// ---- layout given back ------------------------------------------------------------------

void CQResGanttV::SaveRowHeights() {
  if (m_pPrintState == NULL || GetParam() == NULL) return;
  m_pPrintState->heights.clear();
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r) m_pPrintState->heights.push_back(GetRowHeight(r));
}

void CQResGanttV::RestoreRowHeights() {
  if (m_pPrintState == NULL || GetParam() == NULL) return;
  BOOL bLocked = LockUpdate(TRUE);
  const std::vector<int>& h = m_pPrintState->heights;
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount() && r - QVGANTT_FIRST_DATA_ROW < h.size(); ++r)
    SetRowHeight(r, r, h[r - QVGANTT_FIRST_DATA_ROW], NULL, 0);
  LockUpdate(bLocked);
}

void CQResGanttV::ApplyPrintPeriod() {
  if (m_pPrintState == NULL) return;
  m_pPrintState->bChanged = TRUE;
  m_scale.period.dspStart.nSel = 2;
  m_scale.period.end.nSel = 2;
  SetDisplayRange(m_set.nPrintRangeStartSel, m_strPrintStartOfs[0], m_strPrintStartOfs[1], m_strPrintStartOfs[2],
                  m_set.tmPrintRangeStart, m_set.nPrintRangeEndSel, m_strPrintEndOfs[0], m_strPrintEndOfs[1],
                  m_strPrintEndOfs[2], m_set.tmPrintRangeEnd);
  SaveRowHeights();
  DataGetAndGridMake(FALSE);
  RestoreRowHeights();
}

// ---- the print cycle --------------------------------------------------------------------

void CQResGanttV::KeepScreenForPrinting(CPrintInfo* pInfo) {
  delete m_pPrintState;
  m_pPrintState = new QVResPrintState;
  m_pPrintState->nTimeColWidth = m_scale.nTimeColWidth;
  m_pPrintState->nRowHeight = m_scale.nRowHeight;
  m_pPrintState->period = m_scale.period;
  m_pPrintState->tmDispStart = m_tmDispStart;
  m_pPrintState->tmDispEnd = m_tmDispEnd;
  SaveRowHeights();
  pInfo->m_lpUserData = m_pPrintState;
}

BOOL CQResGanttV::OnPreparePrinting(CPrintInfo* pInfo) {
  m_trace.Trace("CQResGanttV::OnPreparePrinting 1");
  KeepScreenForPrinting(pInfo);
  if (CGXProperties* pProps = ResGanttPrintProps(*this)) {
    pProps->m_awPageLayout1.RemoveAll();
    pProps->m_awPageLayout2.RemoveAll();
  }
  if (pInfo->m_bPreview && m_set.nPrintRange == 1) ApplyPrintPeriod();
  const BOOL bPrepared = CQGanttView::OnPreparePrinting(pInfo);
  // A preparation that failed gives the screen back at once: no end of printing follows.
  if (!bPrepared) OnEndPrinting(NULL, pInfo);
  return bPrepared;
}

void CQResGanttV::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  m_trace.Trace("CQResGanttV::OnBeginPrinting 1");
  // Begun without preparation: the screen is kept all the same.
  if (m_pPrintState == NULL) KeepScreenForPrinting(pInfo);
  if (!pInfo->m_bPreview) {
    SaveLeftCol();
    SaveTopRow();
    if (m_set.nPrintRange == 1) ApplyPrintPeriod();
  }
  // The grid view's page layout narrows the text columns to half the page (every layout, also
  // the one after the fitting's rebuild); the fitting divides what they leave.
  OnGridBeginPrinting(pDC, pInfo);
  if (FitForPrinting(m_rectPrint)) {
    DataGetAndGridMake(FALSE);
    OnGridBeginPrinting(pDC, pInfo);
  }
  CutScaleAtPages();
}

void CQResGanttV::CutScaleAtPages() {
  if (GetParam() == NULL || m_pPrintState == NULL) return;
  JoinScaleCells();
  BOOL bLocked = LockUpdate(TRUE);
  for (INT_PTR i = 1; i + 1 < m_awPrintColBands.GetSize(); ++i) {
    const DWORD nCut = m_awPrintColBands[i];
    CGXRange cell;
    if (nCut <= QVGANTT_FIRST_TIME_COL || GetCoveredCellsRowCol(0, nCut, cell) == NULL || cell.left >= nCut) continue;
    // The cell keeps its part before the page; the page's part is a cell with the same label.
    if (m_pPrintState->cutCells.empty() || m_pPrintState->cutCells.back().second < cell.left)
      m_pPrintState->cutCells.push_back(std::make_pair(cell.left, cell.right));
    m_pPrintState->cuts.push_back(nCut);
    CGXStyle label;
    GetStyleRowCol(0, cell.left, label, gxCopy, 0);
    SetCoveredCellsRowCol(0, cell.left, 0, cell.left, 0);
    if (nCut - 1 > cell.left) SetCoveredCellsRowCol(0, cell.left, 0, nCut - 1, 0);
    SetStyleRange(CGXRange(0, nCut, 0, nCut), label, gxOverride, 0, 0);
    if (cell.right > nCut) SetCoveredCellsRowCol(0, nCut, 0, cell.right, 0);
  }
  LockUpdate(bLocked);
}

void CQResGanttV::JoinScaleCells() {
  if (m_pPrintState == NULL || m_pPrintState->cutCells.empty()) return;
  BOOL bLocked = LockUpdate(TRUE);
  for (DWORD nCut : m_pPrintState->cuts) {
    SetCoveredCellsRowCol(0, nCut, 0, nCut, 0);
    StoreStyleRowCol(0, nCut, NULL, gxRemove, 0);
  }
  for (const auto& cell : m_pPrintState->cutCells) {
    SetCoveredCellsRowCol(0, cell.first, 0, cell.first, 0);
    if (cell.second > cell.first) SetCoveredCellsRowCol(0, cell.first, 0, cell.second, 0);
  }
  LockUpdate(bLocked);
  m_pPrintState->cutCells.clear();
  m_pPrintState->cuts.clear();
}

BOOL CQResGanttV::FitForPrinting(const CRect& rcPage) {
  if (m_set.nPrintPage != 1 && m_set.nPrintPage != 2) return FALSE;
  if (GetParam() == NULL || m_pPrintState == NULL) return FALSE;
  int nTextWidth = 0;
  for (DWORD c = 1; c <= 5; ++c) nTextWidth += GetColWidth(c);
  const int nPrintable = rcPage.Width() - 45 - nTextWidth;
  const int nHeader = GetRowHeight(0) + GetRowHeight(1);
  const int nPageHeight = rcPage.Height();
  const int nDataRows = GetRowCount() >= QVGANTT_FIRST_DATA_ROW ? static_cast<int>(GetRowCount()) - 1 : 0;
  int nColWidth = m_scale.nTimeColWidth, nRowHeight = m_scale.nRowHeight;
  if (m_set.nPrintPage == 1) {
    int nNormal = 0, nNarrow = 0;
    for (int k = 0; k < m_nColCount && k < static_cast<int>(m_cols.size()); ++k)
      (m_scale.bHideNonWork == 1 && m_cols[k].bHasWork != 1 && m_cols[k].nWidth == 2 ? nNarrow : nNormal) += 1;
    nColWidth = FitColumnWidth(m_set.nPrintPageNumHor, nPrintable - 1, nNormal, nNarrow, &m_nPrintSpareWidth);
    nRowHeight = FitRowHeight(m_set.nPrintPageNumVer, nPageHeight, nHeader, nDataRows, nPageHeight - nHeader - 1);
  } else {
    CGXProperties* pProps = ResGanttPrintProps(*this);
    if (m_set.nPrintPageCols >= 1) {
      if (pProps != NULL)
        MakePageBreaks(pProps->m_awPageLayout2, QVGANTT_FIRST_TIME_COL,
                       static_cast<DWORD>(QVGANTT_FIRST_TIME_COL - 1 + m_nColCount), m_set.nPrintPageCols);
      // A break value is the first column of the next page: the time column after every C.
      const int nFit = static_cast<int>(std::max(2LL, nPrintable / (m_set.nPrintPageCols + 1LL)));
      if (nColWidth > nFit) nColWidth = nFit;
    }
    if (m_set.nPrintPageRes >= 1) {
      if (pProps != NULL)
        MakePageBreaks(pProps->m_awPageLayout1, QVGANTT_FIRST_DATA_ROW, GetRowCount(), m_set.nPrintPageRes);
      const int nFit = static_cast<int>(std::max(2LL, (nPageHeight - nHeader - 1) / (m_set.nPrintPageRes + 1LL)));
      if (nRowHeight > nFit) nRowHeight = nFit;
    }
    m_pPrintState->bChanged = TRUE;
  }
  if (nColWidth == m_scale.nTimeColWidth && nRowHeight == m_scale.nRowHeight) return FALSE;
  m_pPrintState->bChanged = TRUE;
  m_scale.nTimeColWidth = nColWidth;
  m_scale.nRowHeight = nRowHeight;
  return TRUE;
}

void CQResGanttV::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  m_trace.Trace("CQResGanttV::OnEndPrinting 1");
  if (m_pPrintState != NULL && m_pPrintState->bChanged) {
    // The screen's settings as they were, then the rows and their heights.
    m_scale.nTimeColWidth = m_pPrintState->nTimeColWidth;
    m_scale.nRowHeight = m_pPrintState->nRowHeight;
    m_scale.period = m_pPrintState->period;
    m_tmDispStart = m_pPrintState->tmDispStart;
    m_tmDispEnd = m_pPrintState->tmDispEnd;
    DataGetAndGridMake(FALSE);
    RestoreRowHeights();
  } else if (GetParam() != NULL) {
    // Only the scale cells changed (the text columns the grid view gives back itself).
    JoinScaleCells();
  }
  if (CGXProperties* pProps = ResGanttPrintProps(*this)) {
    pProps->m_awPageLayout1.RemoveAll();
    pProps->m_awPageLayout2.RemoveAll();
  }
  if (pDC != NULL) CQGanttView::OnEndPrinting(pDC, pInfo);
  if (pInfo != NULL && pInfo->m_lpUserData == m_pPrintState) pInfo->m_lpUserData = NULL;
  delete m_pPrintState;
  m_pPrintState = NULL;
  m_nPrintSpareWidth = 0;
}

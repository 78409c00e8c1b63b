// CQLotGanttVPrint.cpp - printing of the lot Gantt: the print period (GT_LOTPRINTRANGE), the
// time columns fitted to the page width, and the screen given back when printing ends.
//
// Invariants:
//   P1. The fitting divides by at least one column: a page of hidden columns only still gets
//       a width of 2 or more.
//   P2. What the print period changed (period, column width, row heights) is given back by the
//       end of printing: the settings are read again, the row heights put back and the first
//       shown cell of the screen (kept when printing was prepared) shown again.
#include "CQLotGanttV.h"

#include <algorithm>

int CQLotGanttV::FitTimeColumnWidth(int nPageWidth, int nFixedWidth, int nNarrowCols, int nOtherCols, int nColumnsWidth,
                                    int nCurrentWidth) {
  if (static_cast<long long>(nPageWidth) - 1 >= static_cast<long long>(nFixedWidth) + nColumnsWidth)
    return nCurrentWidth;
  const long long nWidth =
      (static_cast<long long>(nPageWidth) - 2LL * std::max(0, nNarrowCols) - nFixedWidth - 1) / std::max(1, nOtherCols);
  return static_cast<int>(std::max(2LL, nWidth));
}

void CQLotGanttV::SavePrintHeights() {
  m_printHeights.clear();
  if (GetParam() == NULL) return;
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r) m_printHeights.push_back(GetRowHeight(r));
}

void CQLotGanttV::RestorePrintHeights() {
  if (GetParam() == NULL) return;
  BOOL bLocked = LockUpdate(TRUE);
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount() && r - QVGANTT_FIRST_DATA_ROW < m_printHeights.size(); ++r)
    SetRowHeight(r, r, m_printHeights[r - QVGANTT_FIRST_DATA_ROW], NULL, 0);
  LockUpdate(bLocked);
}

// The shown period from the print settings; the refresh keeps it (selections 2).
void CQLotGanttV::ApplyPrintPeriod() {
  SetDisplayRange(m_nPrintRangeStartSel, m_strPrintStartOfs[0], m_strPrintStartOfs[1], m_strPrintStartOfs[2],
                  m_tmPrintRangeStart, m_nPrintRangeEndSel, m_strPrintEndOfs[0], m_strPrintEndOfs[1],
                  m_strPrintEndOfs[2], m_tmPrintRangeEnd);
  m_scale.period.dspStart.nSel = 2;
  m_scale.period.end.nSel = 2;
  m_bPrintPeriod = TRUE;
  SavePrintHeights();
  DataGetAndGridMake(0, 0);
  RestorePrintHeights();
}

BOOL CQLotGanttV::OnPreparePrinting(CPrintInfo* pInfo) {
  m_bPrintPeriod = FALSE;
  // The screen's first shown cell, before a print period changes the layout: the end of
  // printing scrolls back to it, and a print period from the first shown column starts there.
  if (GetParam() != NULL) {
    SaveLeftCol();
    SaveTopRow();
  }
  if (pInfo->m_bPreview && m_nPrintRange == 1) ApplyPrintPeriod();
  const BOOL bPrepared = CQGanttView::OnPreparePrinting(pInfo);
  if (!bPrepared && m_bPrintPeriod) OnEndPrinting(NULL, pInfo);
  return bPrepared;
}

void CQLotGanttV::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (!pInfo->m_bPreview && m_nPrintRange == 1 && !m_bPrintPeriod) ApplyPrintPeriod();
  CQGanttView::OnBeginPrinting(pDC, pInfo);
  if (!m_bPrintPeriod) return;
  // The row header and the shown text columns as the page has them (narrowed to half the page
  // by the grid view when wider).
  const int nFixed = CalcSumOfColWidths(0, QVGANTT_FROZEN_COLS);
  int nNarrow = 0, nOther = 0, nColumns = 0;
  for (int k = 0; k < m_nColCount && k < static_cast<int>(m_cols.size()); ++k) {
    (m_cols[static_cast<size_t>(k)].nWidth == 2 ? nNarrow : nOther) += 1;
    nColumns += m_cols[static_cast<size_t>(k)].nWidth;
  }
  const int nWidth = FitTimeColumnWidth(m_rectPrint.Width(), nFixed, nNarrow, nOther, nColumns, m_scale.nTimeColWidth);
  if (nWidth == m_scale.nTimeColWidth) return;
  m_scale.nTimeColWidth = nWidth;
  SavePrintHeights();
  DataGetAndGridMake(0, 0);
  RestorePrintHeights();
  CQGanttView::OnBeginPrinting(pDC, pInfo);
}

void CQLotGanttV::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (m_bPrintPeriod) {
    // The stored period and column width are read again.
    SavePrintHeights();
    DataGetAndGridMake(1, 0);
    RestorePrintHeights();
    m_bPrintPeriod = FALSE;
  }
  if (pDC != NULL) CQGanttView::OnEndPrinting(pDC, pInfo);
}

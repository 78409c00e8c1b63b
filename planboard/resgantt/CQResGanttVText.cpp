// CQResGanttVText.cpp - the resource Gantt around its rows and its selection: the cells of the
// text columns, their sort, row heights, bar texts, row colours and numbers; the text that
// sums up the selected bars; finding jobs by code (UM_FINDJOB), reselecting them after an
// edit, stepping to the previous or next job, and the lot code search among the bars.
#include "CQResGanttV.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "CData2Str.h"
#include "CResSearch.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "QVGanttScaleText.h"
#include "QVResGanttPaint.h"
#include "QVFieldText.h"

namespace {

bool ResGanttTextIsSubRow(const CQResGanttObj* pRow) {
  return pRow != NULL && pRow->m_pResource != NULL && pRow->m_pResource->RESTYPE[0] == 'S';
}

// One sort key of the text columns: a column (0 .. 4) and its direction.
struct ResGanttTextSortKey {
  int nCol;
  bool bAscending;
};

// Compares two column texts (type letter first) by their value type.
int ResGanttTextCompare(const CString& a, const CString& b) {
  const char ta = a.IsEmpty() ? 'C' : a[0];
  const LPCSTR pa = a.IsEmpty() ? "" : static_cast<LPCSTR>(a) + 1;
  const LPCSTR pb = b.IsEmpty() ? "" : static_cast<LPCSTR>(b) + 1;
  if (ta == 'L' || ta == 'D') {
    const double da = atof(pa), db = atof(pb);
    return da < db ? -1 : da > db ? 1 : 0;
  }
  const int n = strcmp(pa, pb);
  return n < 0 ? -1 : n > 0 ? 1 : 0;
}

// The candidate rows of a selection: the rows of the resources every selected job may use.
void ResGanttTextRefreshCandidates(CQResGanttV& v) { v.MarkCandidateRows(); }

// The view as the search dialog's target.
class ResGanttTextSearchTarget : public CQSearchTarget {
public:
  explicit ResGanttTextSearchTarget(CQResGanttV& v) : m_v(v) {}
  void SearchNext(LPCSTR pszText, BOOL bUp) override { m_v.FindNext(bUp ? 1 : 0, pszText); }

private:
  CQResGanttV& m_v;
};

}  // namespace

// ---- cells --------------------------------------------------------------------------------
void CQResGanttV::FillCells() {
  const int n = static_cast<int>(m_model.Rows().GetSize());
  ++m_paint.nCellsGen;
  if (GetParam() == NULL) return;
  if (GetRowCount() != static_cast<DWORD>(n) + 1) SetRowCount(static_cast<DWORD>(n) + 1, 0);
  // Sort keys of the text columns, then the order of the row objects.
  std::vector<ResGanttTextSortKey> keys;
  for (int k = 0; k < 5; ++k)
    if (m_set.nClmSortKind[k] != 0) keys.push_back({k, m_set.nClmSortKind[k] == 1});
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  if (!keys.empty() && n > 1) {
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      for (const ResGanttTextSortKey& key : keys) {
        const int c =
            ResGanttTextCompare(m_model.Rows()[a]->m_strColText[key.nCol], m_model.Rows()[b]->m_strColText[key.nCol]);
        if (c != 0) return key.bAscending ? c < 0 : c > 0;
      }
      return false;
    });
  }
  QVResGanttSource src;
  const BOOL bSource = GetSource(src);
  const bool bAllTexts = m_model.GetChangedResourceCount() == 0;
  for (int k = 0; k < n; ++k) {
    const DWORD r = static_cast<DWORD>(k) + QVGANTT_FIRST_DATA_ROW;
    const int i = order[k];
    CQResGanttObj* pRow = m_model.Rows()[i];
    // Text cells, typed by their letter, and the row object's index in column 6.
    for (int c = 0; c < 5; ++c) {
      const CString& s = pRow->m_strColText[c];
      CGXStyle style;
      style.SetValue(s.IsEmpty() ? CString() : s.Mid(1));
      style.SetValueType(!s.IsEmpty() && (s[0] == 'L' || s[0] == 'D') ? GX_VT_NUMERIC : GX_VT_STRING);
      SetStyleRange(CGXRange(r, static_cast<DWORD>(c) + 1, r, static_cast<DWORD>(c) + 1), style);
    }
    SetValueRange(CGXRange(r, QVGANTT_FROZEN_COLS, r, QVGANTT_FROZEN_COLS), static_cast<long>(i));
    // Row height: the resource's factor over the default height.
    int nHeight = m_scale.nRowHeight;
    if (pRow->m_pResource != NULL) {
      const int h = QVResFactorRowHeight(pRow->m_pResource->RESERVE5, sizeof(pRow->m_pResource->RESERVE5), m_scale.nRowHeight);
      if (h > 0) nHeight = h;
    }
    if (GetRowHeight(r) != nHeight) SetRowHeight(r, r, nHeight, NULL, GX_INVALIDATE);
    // Bar texts of the rebuilt rows.
    if (bAllTexts || m_model.IsChangedResource(pRow->GetCode())) {
      CData2Str conv;
      for (int b = 0; b < pRow->m_nBars; ++b) {
        CQResourceLst& bar = pRow->m_pBars[b];
        const _item* pItem = NULL;
        void* p = NULL;
        if (bSource && src.pItems != NULL && bar.m_pJob != NULL &&
            src.pItems->Lookup(QVFieldString<CString>(bar.m_pJob->ITEMCODE, sizeof(bar.m_pJob->ITEMCODE)), p))
          pItem = static_cast<const _item*>(p);
        conv.ConvertFieldText(bar.m_strText, NULL, m_set.strCurBarFmt, m_pMasterKeys, pRow->m_pResource, bar.m_pJob,
                              bar.m_pOrder, bar.m_pResult, bar.m_pLot, bar.m_pAssign, FALSE, m_set.strBfDanStr,
                              m_set.strAfDanStr, pItem);
      }
    }
    // Row colour: the resource's, else its process's, else alternating white and 0x80FFFF.
    COLORREF cr = pRow->m_pResource != NULL ? static_cast<COLORREF>(pRow->m_pResource->COLOR) : 0;
    if (cr == 0 && pRow->m_pFirstProcess != NULL) cr = static_cast<COLORREF>(pRow->m_pFirstProcess->COLOR);
    if (cr == 0) cr = r % 2 != 0 ? RGB(255, 255, 255) : static_cast<COLORREF>(0x80FFFF);
    CGXStyle rowStyle;
    rowStyle.SetInterior(cr);
    rowStyle.SetTextColor(ContrastColor(cr, m_set.nForeColorFlag));
    SetStyleRange(CGXRange().SetRows(r), rowStyle);
    SetValueRange(CGXRange(r, 0, r, 0), static_cast<long>(r - 1));
  }
}

// ---- selection summary ----------------------------------------------------------------------
void CQResGanttV::GetSelectionSummary(CString& strText) {
  std::vector<QVResSummaryJob> jobs;
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i) {
    const CQResourceLst* pBar = m_model.SelBars()[i];
    if (pBar == NULL) continue;
    const CQResGanttObj* pRow = i < m_model.SelRows().GetSize() ? m_model.SelRows()[i] : NULL;
    QVResSummaryJob j = {};
    j.bSubResource = pRow != NULL ? ResGanttTextIsSubRow(pRow)
                                  : pBar->m_pResource != NULL && pBar->m_pResource->RESTYPE[0] == 'S';
    const _job* pJob = pBar->m_pJob;
    j.bHasJob = pJob != NULL;
    if (pJob != NULL) {
      j.dQty = pJob->QTY;
      j.nTime = pJob->PRODUCTTIME;
      j.tSpanFrom = pJob->INTTIME > 0 ? pJob->INTSTART : pJob->JOBSTART;
      j.tSpanTo = pJob->INTBTIME > 0 ? pJob->INTBEND : pJob->JOBEND;
    }
    jobs.push_back(j);
  }
  strText = QVResSelectionSummary(jobs).c_str();
}

BOOL CQResGanttV::IsSelectionOnOneResource() {
  if (m_model.SelBars().GetSize() == 0) return FALSE;
  CString strFirst;
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i) {
    const CQResourceLst* pBar = m_model.SelBars()[i];
    const CString strCode = pBar != NULL && pBar->m_pResource != NULL
                                ? QVFieldString<CString>(pBar->m_pResource->RESCODE, sizeof(pBar->m_pResource->RESCODE))
                                : CString();
    if (i == 0) strFirst = strCode;
    else if (strCode != strFirst) return FALSE;
  }
  return TRUE;
}

// ---- finding jobs -------------------------------------------------------------------------
namespace {

// The selection lists and counters from the bars' states, in row order.
void ResGanttTextRecount(CQResGanttV& v) { v.Model().RefreshSelectionLists(); }

int ResGanttTextGridRowOf(CQResGanttV& v, const CQResGanttObj* pRow) {
  const DWORD nRows = v.GetRowCount();
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= nRows; ++r) {
    const int nObj = atoi(v.GetValueRowCol(r, QVGANTT_FROZEN_COLS));
    if (nObj >= 0 && nObj < v.Model().Rows().GetSize() && v.Model().Rows()[nObj] == pRow) return static_cast<int>(r);
  }
  return 0;
}

// Scrolls so that a bar's start and its row are in view.
void ResGanttTextShowBar(CQResGanttV& v, const CQResGanttObj* pRow, const CQResourceLst* pBar) {
  const int nRow = ResGanttTextGridRowOf(v, pRow);
  if (nRow >= QVGANTT_FIRST_DATA_ROW &&
      (static_cast<DWORD>(nRow) < v.GetTopRow() || static_cast<DWORD>(nRow) > v.GetLastVisibleRow()))
    v.SetTopRow(static_cast<DWORD>(nRow));
  if (v.TimeColumnCount() > 0) {
    int k = 0;
    while (k + 1 < v.TimeColumnCount() && v.TimeColumn(k + 1).tmStart <= pBar->m_tmStart) ++k;
    const DWORD nCol = static_cast<DWORD>(k) + QVGANTT_FIRST_TIME_COL;
    if (nCol < v.GetLeftCol() || nCol > v.GetLastVisibleCol()) v.SetLeftCol(nCol);
  }
}

// Selects the bars of a job (on every row with an assignment of it, or on one row only):
// state 1; the first bar on a main resource becomes the anchor and is brought into view.
void ResGanttTextSelectJob(CQResGanttV& v, const QVResGanttSource& src, const CString& strJob, CQResGanttObj* pOnly) {
  for (INT_PTR i = 0; i < v.Model().SelBars().GetSize(); ++i)
    if (v.Model().SelBars()[i] != NULL) v.Model().SelBars()[i]->m_nSelect = 0;
  ResGanttTextRecount(v);
  if (v.m_hWnd != NULL) v.Invalidate(FALSE);
  v.Model().SetAnchor(NULL, NULL);
  for (INT_PTR i = 0; i < v.Model().Rows().GetSize(); ++i) {
    CQResGanttObj* pRow = v.Model().Rows()[i];
    if (pOnly != NULL && pRow != pOnly) continue;
    void* p = NULL;
    if (src.pJobRes == NULL || !src.pJobRes->Lookup(strJob + "$" + pRow->GetCode(), p) || p == NULL) continue;
    const _assignresource* pAssign = static_cast<const _assignresource*>(p);
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst* pBar = &pRow->m_pBars[b];
      if (pBar->m_pJob == NULL ||
          QVFieldString<CString>(pBar->m_pJob->JOBCODE, sizeof(pBar->m_pJob->JOBCODE)) != strJob)
        continue;
      pBar->m_nSelect = 1;
      if (pAssign->RESTYPE[0] != 'S') {
        v.Model().SetAnchor(pBar, pRow);
        ResGanttTextRecount(v);
        if (v.m_hWnd != NULL) ResGanttTextShowBar(v, pRow, pBar);
        ResGanttTextRefreshCandidates(v);
        return;
      }
    }
  }
  // Only sub-resource bars: they keep their marks, the lists are not recounted.
  ResGanttTextRefreshCandidates(v);
}

}  // namespace

LRESULT CQResGanttV::OnFindJob(WPARAM, LPARAM lParam) {
  const LPCSTR pszJob = reinterpret_cast<LPCSTR>(lParam);
  if (pszJob == NULL) return 0;
  QVResGanttSource src;
  void* p = NULL;
  if (!GetSource(src) || src.pJobs == NULL || !src.pJobs->Lookup(pszJob, p) || p == NULL) return 0;
  ResGanttTextSelectJob(*this, src, CString(pszJob), NULL);
  return 1;
}

void CQResGanttV::ReselectJobs(const CStringArray& codes, int nCount) {
  m_model.ReselectJobs(codes, nCount);
  ResGanttTextRefreshCandidates(*this);
}

namespace {

// Previous (bFollowing false) or next job of the first selected bar that has one.
void ResGanttTextStepJob(CQResGanttV& v, bool bFollowing) {
  if (v.Model().SelBars().GetSize() == 0) return;
  for (INT_PTR i = 0; i < v.Model().SelBars().GetSize(); ++i) {
    const CQResourceLst* pBar = v.Model().SelBars()[i];
    CQResourceLst* pLinked = pBar == NULL ? NULL : bFollowing ? pBar->m_pParent : pBar->m_pChild;
    if (pLinked == NULL || pLinked->m_pJob == NULL) continue;
    QVResGanttSource src;
    if (!v.GetSource(src)) return;
    const CString strJob = QVFieldString<CString>(pLinked->m_pJob->JOBCODE, sizeof(pLinked->m_pJob->JOBCODE));
    ResGanttTextSelectJob(v, src, strJob, NULL);
    if (pLinked->m_strTip.IsEmpty()) {
      CData2Str conv;
      conv.ConvertFieldText(pLinked->m_strTip, NULL, v.ViewSettings().strTBarFmt + " " + v.ViewSettings().strTBarFmt2,
                            v.MasterKeys(), pLinked->m_pResource, pLinked->m_pJob, pLinked->m_pOrder,
                            pLinked->m_pResult, pLinked->m_pLot, pLinked->m_pAssign, FALSE,
                            v.ViewSettings().strBfDanStr, v.ViewSettings().strAfDanStr, NULL);
    }
    CFrameWnd* pFrame = v.m_hWnd != NULL ? v.GetParentFrame() : NULL;
    if (pFrame != NULL) pFrame->SetMessageText(pLinked->m_strTip);
    return;
  }
  MessageBeep(MB_ICONEXCLAMATION);
}

}  // namespace

void CQResGanttV::OnPrevJob() { ResGanttTextStepJob(*this, false); }
void CQResGanttV::OnNextJob() { ResGanttTextStepJob(*this, true); }

// ---- lot search ---------------------------------------------------------------------------
void CQResGanttV::FindNext(int nDirection, LPCSTR pszText) {
  m_nSearchDir = nDirection;
  m_strSearch = pszText != NULL ? pszText : "";
  const DWORD nRows = GetRowCount();
  if (nRows < QVGANTT_FIRST_DATA_ROW || m_nColCount <= 0) return;
  // Grid row -> row object.
  std::vector<CQResGanttObj*> rowAt(static_cast<size_t>(nRows) + 1, NULL);
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= nRows; ++r) {
    const CString& s = GetValueRowCol(r, QVGANTT_FROZEN_COLS);
    const int nObj = s.IsEmpty() ? -1 : atoi(s);
    if (nObj >= 0 && nObj < m_model.Rows().GetSize()) rowAt[r] = m_model.Rows()[nObj];
  }
  // Start point: after (or before) the first selected bar on a main resource.
  const bool bForward = nDirection == 0;
  int nRow = bForward ? QVGANTT_FIRST_DATA_ROW : static_cast<int>(nRows);
  int nBar = bForward ? 0 : -1;  // -1: from the last bar of the row
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i) {
    const CQResourceLst* pSel = m_model.SelBars()[i];
    const CQResGanttObj* pSelRow = i < m_model.SelRows().GetSize() ? m_model.SelRows()[i] : NULL;
    if (pSel == NULL || pSelRow == NULL || ResGanttTextIsSubRow(pSelRow)) continue;
    for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= nRows; ++r)
      if (rowAt[r] == pSelRow) nRow = static_cast<int>(r);
    const int nIndex = static_cast<int>(pSel - pSelRow->m_pBars);
    nBar = bForward ? nIndex + 1 : nIndex - 1;
    if (!bForward && nBar < 0) {  // before the first bar of the row: the previous row's last
      --nRow;
      nBar = -1;
    }
    break;
  }
  const QVGanttTime tmStart = m_cols[0].tmStart;
  const QVGanttTime tmEnd = m_cols[m_nColCount - 1].tmStart + m_nStep;
  for (int r = nRow; r >= QVGANTT_FIRST_DATA_ROW && r <= static_cast<int>(nRows); r += bForward ? 1 : -1) {
    CQResGanttObj* pRow = rowAt[r];
    const int nFrom = r == nRow ? nBar : (bForward ? 0 : -1);
    if (pRow == NULL || ResGanttTextIsSubRow(pRow)) continue;
    int b = nFrom < 0 ? pRow->m_nBars - 1 : nFrom;
    for (; b >= 0 && b < pRow->m_nBars; b += bForward ? 1 : -1) {
      const CQResourceLst& bar = pRow->m_pBars[b];
      if (bar.m_pJob == NULL || !(bar.m_tmStart < tmEnd && bar.m_tmEnd > tmStart)) continue;
      if (!MatchWildcard(m_strSearch, QVFieldString<CString>(bar.m_pJob->LOTCODE, sizeof(bar.m_pJob->LOTCODE))))
        continue;
      QVResGanttSource src;
      if (!GetSource(src)) return;
      ResGanttTextSelectJob(*this, src, QVFieldString<CString>(bar.m_pJob->JOBCODE, sizeof(bar.m_pJob->JOBCODE)), pRow);
      return;
    }
  }
}

void CQResGanttV::OpenSearchDialog() {
  ResGanttTextSearchTarget target(*this);
  CResSearch dlg(this);
  dlg.DoModalForResGantt(&target, m_nSearchDir, m_strSearch);
}

void CQResGanttV::OnSearchForward() {
  if (!m_strSearch.IsEmpty()) {
    FindNext(0, m_strSearch);
    return;
  }
  OpenSearchDialog();
}

void CQResGanttV::OnSearchBackward() {
  if (!m_strSearch.IsEmpty()) {
    FindNext(1, m_strSearch);
    return;
  }
  OpenSearchDialog();
}

// CQSubconEvalV.cpp - settings, rebuild, drawing, drags and commands of the subcontract
// evaluation graph (see CQSubconEvalV.h).
#include "CQSubconEvalV.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CQHint.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "GXGridParam.h"
#include "QVEvalRes.h"
#include "QVGanttParamGroups.h"
#include "QVParamAccess.h"
#include "QVViewString.h"

// Turns the plan's subcontracted assignments into a sorted grid with count bars. A rebuild asks
// the host for the record tables, lets the model count and write its texts, has the Gantt base
// build the time scale, and then fills, sorts and colours the grid rows. Drawing and row lookups
// afterwards go through the row order read back from the grid, so they depend on a finished fill.
// Update hints, scale edits and interval-changing drags lead back to a refresh, while plain size
// drags only store the new size.
IMPLEMENT_DYNCREATE(CQSubconEvalV, CQBucketGanttView)

namespace {
// The Gantt base's printing: the graph has no print period of its own.
const QVBucketViewKind kSubconKind = {
    "GR_GAI", "CQSubconEvalV", {1, 2, 3, 4, 0}, IDS_QVE_GAI_READING, FALSE, FALSE, FALSE, FALSE};
}  // namespace

// Virtual calls made here reach this class's own BindParams, not one of a derived class. The call
// sits in the body, where m_set, m_model and m_host are already constructed.
CQSubconEvalV::CQSubconEvalV() : CQBucketGanttView(kSubconKind), m_host(this) { BindParams(TRUE); }

// ---- settings ------------------------------------------------------------------------------

int CQSubconEvalV::BindParams(BOOL bDefaults) {
  // With bDefaults set there is no document to read from, as in the constructor, and the readers
  // get NULL. The readers' results are joined with |= so that each one runs even when an earlier
  // one has reported a change; the method returns 1 when one of them did.
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  const CString strFont = QVViewString(IDS_QVE_GAI_FONT, "ＭＳ ゴシック");
  int nChanged = 0;
  // Sort kinds per text column: only the first column sorts by default, ascending (1); 0 leaves a
  // column out of the sort.
  static const int kSort[5] = {1, 0, 0, 0, 0};
  BindTextColumnParams(bDefaults, nChanged, strFont, kSubconKind.nSelDefaults, kSort, m_set.strClmTitle);
  // Text settings under the prefix.
  const QVKpStringDesc texts[] = {
      {"TMSCUPSTRFMT", &m_scale.strUpFormat, "%Y/%m/%d(%a)"}, {"TMSCUPSTRFMTLST", &m_scale.strUpFormatList, "%Y/%m/%d(%a)"},
      {"TMSCDOWNSTRFMT", &m_scale.strLowFormat, "%H"},        {"TMSCDOWNSTRFMTLST", &m_scale.strLowFormatList, "%H"},
  };
  for (const QVKpStringDesc& d : texts) nChanged |= ReadKpString(bDefaults, pDoc, d, m_strPrefix);
  nChanged |= QVBindScaleLook(bDefaults, pDoc, ScaleLookTargets(), strFont, COLOR_WINDOW, QV_KP_SYSCOLOR, m_strPrefix);
  // Settings of the whole program.
  nChanged |= QVBindPeriodParams(bDefaults, pDoc, *this);
  // NULL in place of m_strPrefix reads a setting shared by the whole program; the same holds for
  // KP_TIMEBKTENB and TMSCALECHGMETHOD below.
  nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{"KP_JOBSEPSTR", &m_strJobSep, ":"}, NULL);
  // Numeric settings under the prefix: the scale's as the Gantt base reads them (a stored unit,
  // interval or alignment the scale cannot take is read as its default), then the graph's own.
  nChanged |= ReadScaleNumbers(bDefaults, pDoc, m_strPrefix);
  const QVKpValueDesc nums[] = {
      {"TMSCBKTTMENB", &m_set.nTmscBktTm, 1, QV_KP_INT},
      {"TMSCSPRTTMENB", &m_set.nTmscSprtTm, 1, QV_KP_INT},
      {"LEFTCOL", &m_bucket.nLeftColSetting, 1, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"KP_TIMEBKTENB", &m_bucket.nTimeBktEnb, 0, QV_KP_INT}, NULL);
  nChanged |=
      ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"TMSCALECHGMETHOD", &m_bucket.nTmScaleChgMethod, 1, QV_KP_INT}, NULL);
  return nChanged ? 1 : 0;
}

// ---- the program's side --------------------------------------------------------------------

BOOL CQSubconDocHost::GetSubconSource(QVSubconSource& src) {
  CVELKDoc* pDoc = dynamic_cast<CVELKDoc*>(Document());
  if (pDoc == NULL) return FALSE;
  // A table is handed over as its first record and a count. The two must agree: a missing first
  // record forces the count to 0, so nobody walks from a null pointer. The JOB table below gets
  // the same treatment.
  src.nAssign = pDoc->m_plan.m_assignresource.GetCount();
  src.pAssign = src.nAssign > 0 ? pDoc->m_plan.m_assignresource.GetAt(0) : NULL;
  if (src.pAssign == NULL) src.nAssign = 0;
  src.nJobs = pDoc->m_plan.m_job.GetCount();
  src.pJobRecs = src.nJobs > 0 ? pDoc->m_plan.m_job.GetAt(0) : NULL;
  if (src.pJobRecs == NULL) src.nJobs = 0;
  src.pJobs = &pDoc->m_planKeys.m_mapJob;
  src.pResources = pDoc->m_masterKeys.GetIndex(QVM_RESOURCE);
  src.pOrders = pDoc->m_masterKeys.GetIndex(QVM_ORDER);
  src.pLots = pDoc->m_masterKeys.GetIndex(QVM_LOT);
  src.pCustomers = pDoc->m_masterKeys.GetIndex(QVM_CUSTOMER);
  src.pMasterKeys = &pDoc->m_masterKeys;
  return TRUE;
}

// Passing pView as the owner window makes the chosen command arrive at the view.
void CQSubconDocHost::TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint ptScreen) {
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pView);
}

// ---- rebuild -------------------------------------------------------------------------------

void CQSubconEvalV::Rebuild() {
  QVSubconSource src;
  // A host without data may have filled some fields before it gave up, so the source is put back
  // to empty; the rebuild then goes on and shows no lots.
  if (!m_host.Get().GetSubconSource(src)) src = QVSubconSource();
  m_model.Build(src, m_tmDispStart, m_tmDispEnd, m_nStep, m_strJobSep);
  QVSubconColumns cols;
  TakeTextColumns(cols);
  for (int c = 0; c < 5; ++c) cols.strTitle[c] = m_set.strClmTitle[c];
  QVSubconTexts texts;
  static const char* const kHeadings[4] = {"ロットコード\r\nロット通番", "品目コード", "品目名", "合計回数"};
  // The four heading strings need consecutive resource ids from IDS_QVE_GAI_HEAD1 on. Selection 0
  // keeps its empty heading.
  for (int n = 1; n <= 4; ++n) texts.strHeading[n] = QVViewString(IDS_QVE_GAI_HEAD1 + n - 1, kHeadings[n - 1]);
  texts.strTotal = QVViewString(IDS_QVE_GAI_TOTAL, "総合計");
  m_model.BuildTexts(src, cols, texts);
  CGXGridParam* pParam = GetParam();
  if (pParam != NULL) {
    // Undo, lock and read-only are lifted or set only for the fill. The first two are put back to
    // their former values, not to fixed ones: OnTrackColWidthEnd already holds the update lock
    // when its refresh rebuilds, and must still hold it afterwards.
    const BOOL bUndo = pParam->IsUndoEnabled();
    pParam->SetUndoEnabled(FALSE);
    const BOOL bLock = pParam->m_bLockUpdate;
    pParam->m_bLockUpdate = TRUE;
    SetReadOnly(FALSE);
    DWORD nVisible = 0;
    for (size_t i = 0; i < m_model.RowCount(); ++i) nVisible += m_model.Row(i).bVisible ? 1 : 0;
    // Each column shows the model's heading; with the (empty) titles table handed in, the
    // base hides every column of selection 0, column 1 included.
    for (int i = 0; i < TITLE_COUNT; ++i) m_strTitles[i].Empty();
    for (int c = 0; c < 5; ++c) m_scale.textCols[c].strTitle = m_model.Heading(c);
    int nSwitch[5];
    // A negative selection is handed on as 0, which hides the column.
    for (int c = 0; c < 5; ++c) nSwitch[c] = std::max(0, m_bucket.nClmnSel[c]);
    // The first argument is the number of the last grid row. Rows 0 and 1 are the scale, so two
    // visible lots and the total (nVisible 3) end at row 4 and take rows 2 to 4.
    BuildTimeScale(nVisible + 1, m_strTitles, NULL, nSwitch);
    LayoutTimeColumns();
    FillAndColour();
    SetReadOnly(TRUE);
    pParam->m_bLockUpdate = bLock;
    pParam->SetUndoEnabled(bUndo);
  }
}

// The order of steps matters: the fill may sort the rows, the new order is then read back, and
// only after that can the colouring find the right model row through RowAt.
void CQSubconEvalV::FillAndColour() {
  std::vector<int> index;
  // Hidden rows are left out, but the model's order is kept. The total is the model's last row and
  // so reaches the last grid row, which the sort does not touch.
  for (size_t i = 0; i < m_model.RowCount(); ++i)
    if (m_model.Row(i).bVisible) index.push_back(static_cast<int>(i));
  const DWORD nLastRow = GetRowCount();
  for (int c = 1; c <= 5; ++c)
    if (nLastRow >= QVGANTT_FIRST_DATA_ROW)
      SetStyleRange(CGXRange(QVGANTT_FIRST_DATA_ROW, c, nLastRow, c),
                    CGXStyle().SetHorizontalAlignment(m_model.Alignment(c - 1) == 3 ? DT_RIGHT : DT_LEFT), gxOverride,
                    0, 0);
  QVEvalFillRows(
      *this, index, [this](size_t n, int c) { return m_model.Row(n).pszText[c]; }, m_bucket.nClmSortKind);
  // The grid sorted the rows: the drawing follows its order.
  TakeGridRowsFromIndexColumn();
  QVEvalColourRows(*this, [this](DWORD r) {
    const CQSubconEvalObj* pRow = RowAt(r);
    return pRow != NULL ? pRow->crChart : 0;
  });
}

// Maps a grid row to its model row through the order taken from the index column. The result is
// NULL for a grid row without a valid index, so callers have to test it. The pointer refers to the
// model's storage and should not be kept over a rebuild.
const CQSubconEvalObj* CQSubconEvalV::RowAt(DWORD nGridRow) {
  const int n = GridRowIndex(nGridRow);
  return n >= 0 && static_cast<size_t>(n) < m_model.RowCount() ? &m_model.Row(static_cast<size_t>(n)) : NULL;
}

void CQSubconEvalV::OnFirstUpdate() { RestoreStoredLeftCol(m_bucket.nLeftColSetting); }

// The base gets the first look at a hint. A close query is answered only when it is aimed at this
// view. A call without a hint, edited data, a reload or changed settings refresh the graph; other
// hints pass without effect.
void CQSubconEvalV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (TakeGridHint(pSender, lHint, pHint)) return;
  WriteUpdateLine("::OnUpdate 1");
  CQHint* pQHint = QVHintOf(lHint, pHint);
  const int nKind = pQHint != NULL ? pQHint->kind : 0;
  if (pQHint != NULL && nKind == HINT_QUERY_CLOSE) {
    if (pQHint->target == this) pQHint->answer = 1;
  } else if (pQHint == NULL || nKind == HINT_DATA_EDITED || nKind == HINT_RELOAD || nKind == HINT_PARAMS_CHANGED) {
    SetDoubleBuffering(1);
    Refresh(TRUE, nKind != HINT_PARAMS_CHANGED);
    if (nKind == HINT_PARAMS_CHANGED) CheckColumnLimit(QVViewString(IDS_QVE_GAI_LIMIT_NAME, "外注評価グラフ"));
    if (m_hWnd != NULL) Invalidate(TRUE);
  }
  WriteUpdateLine("::OnUpdate End");
}

// ---- drawing -------------------------------------------------------------------------------

void CQSubconEvalV::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  // While the popup is up, the call goes straight to CQGanttView and so passes over the bucket
  // view's own drawing.
  if (m_popup.IsShown()) CQGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
  else CQBucketGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
}

void CQSubconEvalV::DrawUnderRows(CDC* pDC, const QVBucketCells& cells) {
  // Bucket lines need both the program-wide switch, 0 by default, and this view's own. Date lines
  // need exactly 1.
  DrawScaleLines(pDC, cells.rc, m_bucket.nTimeBktEnb != 0 && m_set.nTmscBktTm != 0, m_set.nTmscSprtTm == 1);
}

// nRow is a model row index, not a grid row. Bars are scaled to the row's own maximum, so their
// heights compare within one row but not between rows.
void CQSubconEvalV::DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) {
  const CQSubconEvalObj& row = m_model.Row(static_cast<size_t>(nRow));
  if (row.nMaxCount <= 0) return;
  // The columns' times as even steps from the shown start.
  const QVGanttTime tFrom = m_tmDispStart + m_nStep * static_cast<long long>(cells.nLeftTime);
  const QVGanttTime tTo = m_tmDispStart + m_nStep * (static_cast<long long>(cells.nRightTime) + 1);
  const CString strPieces = QVViewString(IDS_QVE_GAI_PIECES, "個");
  for (const CQSubconEvalLst& c : row.cols) {
    if (c.tmStart < tFrom || c.tmStart >= tTo || c.nCount <= 0) continue;
    const int x = GanttTimeToX(cells.nLeftTime, m_cols.data(), c.tmStart, cells.rc.left, m_nColCount, m_nStep);
    // The bar keeps clear of the column's left edge: with x = 100 and a column width of 60 it is
    // drawn from 101 to 159.
    QVEvalDrawBar(pDC, x + 1, x + m_scale.nTimeColWidth, rcRow.top, rcRow.bottom, c.nCount, row.nMaxCount, strPieces);
  }
}

// ---- mouse, drags and menus ----------------------------------------------------------------

BOOL CQSubconEvalV::OnGridMouseMove(UINT nFlags, CPoint point) {
  DWORD nRow = 0, nCol = 0;
  HitTest(point, &nRow, &nCol);
  // The last frozen column and text columns with selection 0 are not shown to the user, so mouse
  // moves over them are swallowed here.
  if (nCol == QVGANTT_FROZEN_COLS || (nCol >= 1 && nCol <= 5 && m_bucket.nClmnSel[nCol - 1] == 0)) return TRUE;
  return CQBucketGanttView::OnGridMouseMove(nFlags, point);
}

// Only the scale rows, the row-header column and the borders take a left click.
BOOL CQSubconEvalV::OnGridLButtonDown(UINT nFlags, CPoint point) {
  DWORD nRow = 0, nCol = 0;
  if (HitTest(point, &nRow, &nCol) != GX_NOHIT && nRow >= QVGANTT_FIRST_DATA_ROW && nCol != 0) return TRUE;
  return CQGanttView::OnGridLButtonDown(nFlags, point);
}

BOOL CQSubconEvalV::OnTrackColWidth(DWORD, int nWidth) {
  m_popup.Show(this, nWidth);
  return TRUE;
}

// Text columns only store their width. For a time column, method 0 skips the interval adjustment
// altogether; otherwise a true result from AdjustTimeScaleInterval also means that storing the
// width is enough.
BOOL CQSubconEvalV::OnTrackColWidthEnd(DWORD nCol, int nWidth) {
  m_popup.Remove();
  if (nCol < QVGANTT_FIRST_TIME_COL) return SaveColumnWidth(nCol, nWidth, m_scale.nLowInt);
  if (m_bucket.nTmScaleChgMethod == 0 || AdjustTimeScaleInterval(nCol, nWidth))
    return SaveColumnWidth(nCol, nWidth, m_scale.nLowInt);
  // The interval changed: rebuild, come back to the time that was first visible, width 60.
  const int k = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL;
  // The time has to be read before Refresh, which replaces the columns. If the left column is a
  // frozen one, k is negative and the start of the shown period stands in.
  const QVGanttTime tLeft = k >= 0 && k < m_nColCount ? m_cols[static_cast<size_t>(k)].tmStart : m_tmDispStart;
  CGXGridParam* pParam = GetParam();
  const BOOL bLock = pParam != NULL ? pParam->m_bLockUpdate : FALSE;
  if (pParam != NULL) pParam->m_bLockUpdate = TRUE;
  Refresh(FALSE, TRUE);
  // Finds the last column starting at or before tLeft, relying on ascending starts. With columns
  // at 0, 7200 and 14400 and tLeft 10800, c ends at 1.
  int c = 0;
  while (c + 1 < m_nColCount && m_cols[static_cast<size_t>(c + 1)].tmStart <= tLeft) ++c;
  const BOOL bResult = SaveColumnWidth(nCol, 60, m_scale.nLowInt);
  if (m_nColCount > 0) SetLeftCol(static_cast<DWORD>(c) + QVGANTT_FIRST_TIME_COL, 0);
  if (pParam != NULL) pParam->m_bLockUpdate = bLock;
  if (m_hWnd != NULL) Invalidate(FALSE);
  return bResult;
}

BOOL CQSubconEvalV::OnTrackRowHeight(DWORD, int nHeight) {
  m_popup.Show(this, nHeight);
  return TRUE;
}

// Rows 0 and 1, the two scale rows, each have a height and a setting of their own. Dragging any
// other row gives all data rows the same height, which also becomes the grid's default.
BOOL CQSubconEvalV::OnTrackRowHeightEnd(DWORD nRow, int nHeight) {
  m_popup.Remove();
  CString str;
  str.Format("%d", nHeight);
  if (nRow == 0) {
    m_scale.nUpHeight = nHeight;
    SetRowHeight(0, 0, nHeight, NULL, 0);
    WriteSetting("USCALEHEIGHT", str, m_strPrefix);
  } else if (nRow == 1) {
    m_scale.nLowHeight = nHeight;
    SetRowHeight(1, 1, nHeight, NULL, 0);
    WriteSetting("LSCALEHEIGHT", str, m_strPrefix);
  } else {
    m_scale.nRowHeight = nHeight;
    SetDefaultRowHeight(nHeight, 0);
    if (GetRowCount() >= QVGANTT_FIRST_DATA_ROW) SetRowHeight(QVGANTT_FIRST_DATA_ROW, GetRowCount(), nHeight, NULL, 0);
    WriteSetting("ROWHEIGHT", str, m_strPrefix);
  }
  if (GetParam() != NULL) GetParam()->m_nMinTrackRowHeight = 11;
  if (m_hWnd != NULL) Invalidate(FALSE);
  return FALSE;
}

void CQSubconEvalV::BuildContextMenu(CMenu& menu, CPoint point) {
  DWORD nRow = 0, nCol = 0;
  if (HitTest(point, &nRow, &nCol) == GX_NOHIT || nRow > 1 || nCol <= QVGANTT_FROZEN_COLS) return;
  AppendTimeScaleItem(menu);
}

// A dialog that reports no change leaves the graph alone. The column limit is checked after the
// refresh, once the new scale is in place.
void CQSubconEvalV::EditScale() {
  if (!EditTimeScale(QVViewString(IDS_QVE_GAI_TITLE, "外注評価 ｸﾞﾗﾌ"))) return;
  Refresh(FALSE, TRUE);
  if (m_hWnd != NULL) Invalidate(FALSE);
  CheckColumnLimit(QVViewString(IDS_QVE_GAI_LIMIT_NAME, "外注評価グラフ"));
}


// CQLotGanttV.cpp - the lot Gantt window: construction, settings, refresh and the grid fill,
// the program's host over the document and the engine library, the jump target and the
// registration of the view kind.
#include "CQLotGanttV.h"

#include <stdio.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "CQHint.h"
#include "CQOrderEditDlg.h"
#include "CQPlanEditDlg.h"
#include "CQResResultEditDlg.h"
#include "CQResResultUpdateDlg.h"
#include "CVELKDoc.h"
#include "QVAppOptions.h"
#include "QVFieldText.h"
#include "QVGanttParamGroups.h"
#include "QVGanttScaleText.h"
#include "QVJobEditPrep.h"
#include "QVParamAccess.h"
#include "QVPlanDialogRules.h"
#include "QVResGanttCmdRules.h"
#include "QVServiceTables.h"
#include "Velk7.h"

IMPLEMENT_DYNCREATE(CQLotGanttV, CQGanttView)

CQLotGanttV::CQLotGanttV() {
  // The prefix has to be set before BindParameters runs, which passes it on with the view's own
  // keys.
  m_strPrefix = "GT_LOT";
  m_tmDispStart = 0x7FFFFFFFFFFFFFFFLL;
  m_model.SetHost(&m_programHost);
  // Mode 1 fills in the defaults without asking for a document, so every bound setting has a value
  // before the first refresh.
  BindParameters(1);
}

CQLotGanttV::~CQLotGanttV() {
  // The rows go first, while the host that the model points to still exists; members are destroyed
  // only after this body has run.
  m_model.DestroyRows();
  delete m_pBarFont;
}

// The class qualifier matters: a plain LoadText call would find this method again and recurse
// without end.
CString CQLotGanttV::LoadText(UINT nId, LPCSTR pszDefault) const { return CQLotGanttDocHost::LoadText(nId, pszDefault); }

// ---- settings ----------------------------------------------------------------------------------
int CQLotGanttV::BindParameters(int nMode) {
  // Mode 1 resets to the defaults and passes a NULL document; other modes read through the view's
  // document. The result is non-zero when some setting changed, which DataGetAndGridMake uses to
  // skip a needless rebuild.
  const BOOL bReset = nMode == 1;
  CVELKDoc* pDoc = bReset ? NULL : GetVelkDoc();
  LPCSTR pszPrefix = m_strPrefix;
  QVLotGanttSettings& set = m_model.Settings();
  const CString strFont = LoadText(5100, "ＭＳ ゴシック");
  // The groups every Gantt view reads alike.
  int nChanged = QVBindPeriodParams(bReset, pDoc, *this);
  // The results are joined with |= and not ||, so a change found in one group never stops the
  // later groups from being read.
  nChanged |= QVBindScaleLook(bReset, pDoc, ScaleLookTargets(), strFont, COLOR_WINDOW, QV_KP_SYSCOLOR, pszPrefix);
  // One default kind for each of the five text columns, in column order.
  static const int kSelDefaults[5] = {1, 12, 7, 5, 6};
  nChanged |= QVBindTextColumns(bReset, pDoc,
                                QVTextColumnTargets{m_scale.textCols, NULL, set.strClmFmt, set.strClmFind, m_nClmnSel,
                                                    m_nClmSortKind},
                                QVTextColumnDefaults{strFont, kSelDefaults, NULL, COLOR_WINDOWTEXT}, pszPrefix);
  nChanged |= QVBindPrintRange(bReset, pDoc,
                               QVPrintRangeTargets{&m_nPrintRange, &m_nPrintRangeStartSel, &m_nPrintRangeEndSel,
                                                   &m_tmPrintRangeStart, &m_tmPrintRangeEnd, m_strPrintStartOfs,
                                                   m_strPrintEndOfs},
                               pszPrefix);
  // The lot Gantt's own, under its prefix.
  const QVKpStringDesc texts[] = {
      {"BARSTRFMT", &set.strBarFmt, "%LCD %FCD"},
      {"TBARSTRFMT", &set.strTipFmt, "%JCD %JST %JET"},
      {"BARSTRFONTNM", &m_strBarFontName, strFont},
      {"PRINTRANGEST", &m_strPrintRangeSt, "1990/01/01 00:00:00"},
  };
  // Each entry names a key, the variable that receives it and its default. Some variables belong
  // to the view and some lie in the model's settings, so the latter need no copying in
  // SyncModelSettings.
  for (const QVKpStringDesc& d : texts) nChanged |= ReadKpString(bReset, pDoc, d, pszPrefix);
  const QVKpValueDesc nums[] = {
      {"TIMECOLWIDTH", &m_scale.nTimeColWidth, 60, QV_KP_INT},
      {"BARSTRFONTSTYLE", &m_nBarFontStyle, 1, QV_KP_INT},
      {"BARSTRFONTSIZE", &m_nBarFontSize, 9, QV_KP_INT},
      {"BARRSLTDSPENB", &m_nBarRsltDsp, 1, QV_KP_INT},
      {"BARRSLTCOLOR", &m_crBarRslt, COLOR_HIGHLIGHT, QV_KP_SYSCOLOR},
      {"TOOLTIPSHAPE", &m_nTooltipShape, 0, QV_KP_INT},
      {"DELAYFONTCOLOR", &m_crDelayFont, 255, QV_KP_INT},
      {"DELAYFONTHIGHLIGHT", &m_nDelayFontHighlight, 0, QV_KP_INT},
      {"DELAYLINECOLOR", &m_crDelayLine, 255, QV_KP_INT},
      {"DELAYLINESTYLE", &m_nDelayLineStyle, 2, QV_KP_INT},
      {"ESTTIMEFCOLOR", &m_crEstFore, COLOR_BTNTEXT, QV_KP_SYSCOLOR},
      {"ESTTIMEBCOLOR", &m_crEstBack, COLOR_WINDOW, QV_KP_SYSCOLOR},
      {"LSTTIMEFCOLOR", &m_crDueFore, COLOR_BTNTEXT, QV_KP_SYSCOLOR},
      {"LSTTIMEBCOLOR", &m_crDueBack, COLOR_WINDOW, QV_KP_SYSCOLOR},
      {"ESTTIMEDSPENB", &m_nEstDsp, 1, QV_KP_INT},
      {"LSTTIMEDSPENB", &m_nDueDsp, 1, QV_KP_INT},
      {"TMSCSPRTTMENB", &m_nTmscSprtTm, 1, QV_KP_INT},
      {"TMSCBKTTMENB", &m_nTmscBktTm, 1, QV_KP_INT},
      {"DISPLOTSTARTCONST", &m_nLotStartConst, 1, QV_KP_INT},
      {"BARCOLORSEL", &set.nBarColorSel, 0, QV_KP_INT},
      {"HCOMPRESS", &m_scale.bHideNonWork, 1, QV_KP_INT},
      {"BARMINWIDTH", &m_nBarMinWidth, 0, QV_KP_INT},
      {"BARDSPMETHOD", &m_nBarDspMethod, 0, QV_KP_INT},
      {"EXTCONFIRMOPEENB", &set.nExtConfirm, 0, QV_KP_INT},
      {"LEFTCOL", &m_nLeftColSetting, 1, QV_KP_INT},
      {"BARMOVEMESENB", &set.nBarMoveMes, 1, QV_KP_INT},
      {"BARCNFRMENB", &set.nBarConfirm, 1, QV_KP_INT},
      {"MARKDISPDLG", &set.nMarkDispDlg, 1, QV_KP_INT},
      {"MARKDRAG", &set.nMarkDrag, 1, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bReset, pDoc, d, pszPrefix);
  // Keys of the whole program, and the confirm colours the resource Gantt's settings give.
  nChanged |= ReadKpString(bReset, pDoc, QVKpStringDesc{"KP_JOBSEPSTR", &m_strJobSep, ":"}, NULL);
  // These names are passed with NULL in place of the view's prefix, so they must be written out in
  // full.
  const QVKpValueDesc shared[] = {
      {"GT_RSCCONFIRMCOLOR_E", &m_crConfirm[0], 255, QV_KP_COLOR},
      {"GT_RSCCONFIRMCOLOR_T", &m_crConfirm[1], 0x00FF00, QV_KP_COLOR},
      {"GT_RSCCONFIRMCOLOR_R", &m_crConfirm[2], 0xFF0000, QV_KP_COLOR},
      {"GT_RSCCONFIRMCOLOR_Q", &m_crConfirm[3], 0x00FFFF, QV_KP_COLOR},
      {"GT_RSCCONFIRMCOLOR_C", &m_crConfirm[4], 0xFF0000, QV_KP_COLOR},
      {"KP_TIMEBKTENB", &m_nTimeBktEnb, 0, QV_KP_INT},
      {"TMSCALECHGMETHOD", &m_nTmScaleChgMethod, 1, QV_KP_INT},
      {"KP_ORDERMADEMODE", &set.nOrderMadeMode, 0, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : shared) nChanged |= ReadKpValue(bReset, pDoc, d, NULL);
  // Reduced to 1 or 0 before it joins the other change results.
  nChanged |= LoadTimeScaleParams(bReset) ? 1 : 0;
  return nChanged;
}

void CQLotGanttV::SyncModelSettings() {
  // Copies into the model the values that the view keeps for itself. It must run after the
  // settings and the display range are worked out and before Build, or the model would work with
  // the values of the previous refresh.
  QVLotGanttSettings& set = m_model.Settings();
  set.tmDispStart = m_tmDispStart;
  for (int c = 0; c < 5; ++c) set.nClmnSel[c] = m_nClmnSel[c];
  set.nLowUnit = m_scale.nLowUnit;
  set.nLowInt = m_scale.nLowInt;
  set.nTimeColWidth = m_scale.nTimeColWidth;
}

// ---- refresh -----------------------------------------------------------------------------------
void CQLotGanttV::DataGetAndGridMake(int bReadParameters, int bOnlyWhenChanged) {
  CWaitCursor wait;
  m_barTip.Hide();
  CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL;
  if (pFrame != NULL) pFrame->SetMessageText(LoadText(5140, "データ読込中..."));
  // The settings are read only when bReadParameters is set, and the early return needs both flags
  // and no change. So (1, 0) always rebuilds, (1, 1) rebuilds only after a change, and (0, 0)
  // rebuilds with the values in memory. The status text is cleared here because this path skips
  // the end of the method.
  if (bReadParameters && !BindParameters(0) && bOnlyWhenChanged) {
    if (pFrame != NULL) pFrame->SetMessageText("");
    return;
  }
  // These point at rows and bars that the coming build may delete, so they are dropped before it
  // and found again later.
  m_pHoverBar = NULL;
  m_pHoverRow = NULL;
  m_nHoverMark = 0;
  m_drawnBars.clear();
  // The bar font follows the settings just read: made again by the next paint.
  delete m_pBarFont;
  m_pBarFont = NULL;
  // The order matters: the display range first, then the copy to the model, then Build.
  CalcAlignedDisplayRange();
  SyncModelSettings();
  CStringArray lots;
  GetChangedLots(lots);
  m_placeBefore.clear();
  // Grid places are noted only when lots are listed as changed, and before Build can replace rows.
  // They are stored by row key, as a pointer or index might not outlast the build.
  if (lots.GetSize() > 0)
    for (INT_PTR i = 0; i < m_model.RowCount(); ++i)
      if (const CQLotGanttObj* pRow = m_model.Row(i))
        if (pRow->m_nGridRow >= QVGANTT_FIRST_DATA_ROW) m_placeBefore[pRow->Key()] = static_cast<DWORD>(pRow->m_nGridRow);
  m_model.Build(&lots);
  // After a full build the old places mean nothing, and FillGrid starts from the model's order.
  if (!m_model.LastBuildPartial()) m_placeBefore.clear();
  // Without a grid parameter object there is no grid to fill yet; the model has been built all the
  // same.
  if (GetParam() != NULL) {
    // The time columns and rows are made again from none, which scrolls the grid to the first
    // ones: the time and the row shown first come back afterwards, and the passage is not the
    // planner's scroll.
    const QVGanttTime tLeft = LeftColumnTime();
    const DWORD nTop = GetTopRow();
    // The earlier lock state is kept and put back below, so a caller that already holds the lock
    // does not lose it.
    BOOL bLocked = LockUpdate(TRUE);
    // While this is set, OnLeftColChanged does not store the left column, so the jump to the first
    // column never overwrites the planner's setting.
    m_bRebuilding = TRUE;
    SetupGridRows();
    FillGrid();
    m_bRebuilding = FALSE;
    if (tLeft != 0) ShowTimeFirst(tLeft);
    // The old top row comes back only if the refilled grid still has it; with fewer lots than
    // before it may be gone.
    if (nTop >= QVGANTT_FIRST_DATA_ROW && nTop <= GetRowCount() && GetTopRow() != nTop) SetTopRow(nTop);
    LockUpdate(bLocked);
    if (m_hWnd != NULL) Redraw(GX_INVALIDATE);
  }
  if (pFrame != NULL) pFrame->SetMessageText("");
}

// Returns 0 when there is no time to restore: no grid, no time columns, or a left column outside
// the time columns. DataGetAndGridMake tests for that 0.
QVGanttTime CQLotGanttV::LeftColumnTime() {
  if (GetParam() == NULL || m_nColCount <= 0 || GetColCount() < QVGANTT_FIRST_TIME_COL) return 0;
  const int k = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL;
  return k >= 0 && k < m_nColCount && static_cast<size_t>(k) < m_cols.size() ? m_cols[static_cast<size_t>(k)].tmStart
                                                                              : 0;
}

DWORD CQLotGanttV::ColumnOfTime(QVGanttTime t) const {
  // Finds the last column that starts at or before t, which needs m_cols in ascending order. With
  // columns at 8:00, 9:00 and 10:00, a t of 9:30 gives index 1. A time before the first column
  // gives the first, and one after the last gives the last.
  int c = 0;
  while (c + 1 < m_nColCount && m_cols[static_cast<size_t>(c + 1)].tmStart <= t) ++c;
  return static_cast<DWORD>(c) + QVGANTT_FIRST_TIME_COL;
}

void CQLotGanttV::ShowTimeFirst(QVGanttTime t) {
  if (GetParam() == NULL || m_nColCount <= 0) return;
  const DWORD nCol = ColumnOfTime(t);
  // Scrolls only when the column differs, which spares a needless change of the left column.
  if (nCol != GetLeftCol()) SetLeftCol(nCol);
}

void CQLotGanttV::GetChangedLots(CStringArray& lots) {
  // The document's list is only copied, not emptied; without a document the caller's list stays as
  // it was.
  if (CVELKDoc* pDoc = GetVelkDoc())
    for (POSITION pos = pDoc->changedLots.GetHeadPosition(); pos != NULL;) lots.Add(pDoc->changedLots.GetNext(pos));
}

void CQLotGanttV::SetupGridRows() {
  // The base looks a column's title up by its kind; a kind outside the token table (its own
  // format) has no title.
  for (int n = 0; n < TITLE_COUNT; ++n) m_strTitles[n].Empty();
  // Titles are stored by column kind and not by position, so two columns of the same kind share
  // one title.
  for (int c = 0; c < 5; ++c) {
    CString strFormat, strTitle;
    m_model.ColumnFormat(c, strFormat, strTitle);
    if (m_nClmnSel[c] >= 0 && m_nClmnSel[c] < TITLE_COUNT) m_strTitles[m_nClmnSel[c]] = strTitle;
  }
  // Only shown rows are counted, because FillGrid gives grid rows to those alone; the two must
  // agree.
  DWORD nShown = 0;
  for (INT_PTR i = 0; i < m_model.RowCount(); ++i) nShown += m_model.Row(i)->m_bShown ? 1 : 0;
  BuildTimeScale(nShown + 1, m_strTitles, NULL, m_nClmnSel);
  LayoutTimeColumns();
}

void CQLotGanttV::FillGrid() {
  if (GetParam() == NULL) return;
  std::vector<int> order;
  for (INT_PTR i = 0; i < m_model.RowCount(); ++i) {
    // Cleared for every row first, so that a hidden row keeps -1 and GridRowOf reports it as not
    // in the grid.
    m_model.Row(i)->m_nGridRow = -1;
    if (m_model.Row(i)->m_bShown) order.push_back(static_cast<int>(i));
  }
  // The lots of a partial rebuild where they were shown (rows new to the grid after them).
  if (!m_placeBefore.empty()) {
    auto place = [&](int i) {
      auto it = m_placeBefore.find(m_model.Row(i)->Key());
      // A row without an earlier place gets the largest DWORD and so sorts last. If A was at row 2
      // and C at row 3, a new B gives A, C, B; several new rows keep the model's order among
      // themselves.
      return it != m_placeBefore.end() ? it->second : static_cast<DWORD>(-1);
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return place(a) < place(b); });
    // The places serve one fill only; left in, they would order a later one too.
    m_placeBefore.clear();
  }
  // Sort keys of the text columns in column order.
  std::vector<std::pair<int, bool>> keys;
  // Kind 0 leaves a column out of the sort, 1 sorts it ascending and any other value descending.
  for (int c = 0; c < 5; ++c)
    if (m_nClmSortKind[c] != 0) keys.push_back({c, m_nClmSortKind[c] == 1});
  if (!keys.empty())
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      // The first sorted column decides and later ones only break ties. Rows equal in all of them
      // keep the order they had, as the sort is stable.
      for (const auto& k : keys) {
        const CString& sa = m_model.Row(a)->m_strColText[k.first];
        const CString& sb = m_model.Row(b)->m_strColText[k.first];
        int cmp;
        // Texts marked L or D compare as numbers, past the letter: L9 comes before L10, while
        // strcmp would put L10 first.
        if (!sa.IsEmpty() && !sb.IsEmpty() && (sa[0] == 'L' || sa[0] == 'D') && (sb[0] == 'L' || sb[0] == 'D')) {
          const double da = atof(sa.Mid(1)), db = atof(sb.Mid(1));
          cmp = da < db ? -1 : da > db ? 1 : 0;
        } else {
          cmp = strcmp(sa, sb);
        }
        if (cmp != 0) return k.second ? cmp < 0 : cmp > 0;
      }
      // Equal rows must give false, because the sort requires a strict ordering.
      return false;
    });
  QVResGanttSource src;
  // Fetched once for all rows; bSource guards the customer lookup below.
  const BOOL bSource = m_model.Host() != NULL && m_model.Host()->GetSource(src);
  for (size_t k = 0; k < order.size(); ++k) {
    const DWORD r = static_cast<DWORD>(k) + QVGANTT_FIRST_DATA_ROW;
    CQLotGanttObj* pRow = m_model.Row(order[k]);
    // Links the model row to its grid row; GridRowOf, and the places noted before the next build,
    // depend on it.
    pRow->m_nGridRow = static_cast<int>(r);
    for (int c = 0; c < 5; ++c) {
      const CString& s = pRow->m_strColText[c];
      CGXStyle style;
      // The first character is the alignment letter and is not shown. Both L and D align right,
      // anything else left.
      style.SetValue(s.IsEmpty() ? CString() : s.Mid(1));
      style.SetHorizontalAlignment(!s.IsEmpty() && (s[0] == 'L' || s[0] == 'D') ? DT_RIGHT : DT_LEFT);
      SetStyleRange(CGXRange(r, static_cast<DWORD>(c) + 1, r, static_cast<DWORD>(c) + 1), style);
    }
    // The index column holds the row's index in the model, not its sorted position. RowAtGridRow
    // reads it back, so it holds only until the model is built again.
    SetValueRange(CGXRange(r, QVGANTT_FROZEN_COLS, r, QVGANTT_FROZEN_COLS), static_cast<long>(order[k]));
    SetValueRange(CGXRange(r, 0, r, 0), static_cast<long>(k) + 1);  // the lots counted from 1
    // Row colour: the order's, else its customer's, else alternating.
    COLORREF cr = pRow->m_pOrder != NULL ? static_cast<COLORREF>(pRow->m_pOrder->COLOR) : 0;
    // A colour of 0 counts as not set, so an order with COLOR 0 takes its customer's colour, and a
    // customer with 0 leads on to the alternating one.
    if (cr == 0 && pRow->m_pOrder != NULL && bSource && src.pCustomers != NULL) {
      void* p = NULL;
      if (src.pCustomers->Lookup(
              QVFieldString<CString>(pRow->m_pOrder->CUSTOMERCODE, sizeof pRow->m_pOrder->CUSTOMERCODE), p))
        cr = static_cast<COLORREF>(static_cast<_customer*>(p)->COLOR);
    }
    // COLORREF keeps red in the lowest byte, so 0x80FFFF is red 255, green 255, blue 128, a pale
    // yellow for even grid rows.
    if (cr == 0) cr = r % 2 == 0 ? static_cast<COLORREF>(0x80FFFF) : RGB(255, 255, 255);
    CGXStyle rowStyle;
    rowStyle.SetInterior(cr);
    rowStyle.SetTextColor(GetContrastTextColor(cr, 0));
    SetStyleRange(CGXRange().SetRows(r), rowStyle);
    if (GetRowHeight(r) != m_scale.nRowHeight) SetRowHeight(r, r, m_scale.nRowHeight, NULL, GX_INVALIDATE);
  }
}

CQLotGanttObj* CQLotGanttV::RowAtGridRow(DWORD nRow) {
  if (GetParam() == NULL || nRow < QVGANTT_FIRST_DATA_ROW || nRow > GetRowCount()) return NULL;
  // The way back from a grid row to its lot goes through the index column, so it stays right
  // however the rows are sorted. An empty cell or an index outside the model gives NULL.
  const CString& s = GetValueRowCol(nRow, QVGANTT_FROZEN_COLS);
  if (s.IsEmpty()) return NULL;
  const int i = atoi(s);
  return i >= 0 && i < m_model.RowCount() ? m_model.Row(i) : NULL;
}

DWORD CQLotGanttV::GridRowOf(const CQLotGanttObj* pRow) {
  // 0 means that the row is not in the grid; this is unambiguous because row 0 is a header row.
  return pRow != NULL && pRow->m_nGridRow >= QVGANTT_FIRST_DATA_ROW ? static_cast<DWORD>(pRow->m_nGridRow) : 0;
}

void CQLotGanttV::OnInitialUpdate() {
  // The base goes first; the stored column is then checked against the grid as it stands, and one
  // beyond the present columns is ignored.
  CQGanttView::OnInitialUpdate();
  // The first shown time column stored by the last horizontal scroll comes back.
  if (GetParam() != NULL && m_nLeftColSetting >= QVGANTT_FIRST_TIME_COL &&
      static_cast<DWORD>(m_nLeftColSetting) <= GetColCount()) {
    m_nKeepLeftCol = static_cast<DWORD>(m_nLeftColSetting);
    SetLeftCol(m_nKeepLeftCol);
  }
  m_barTip.Create(this, m_nTooltipShape);
}

void CQLotGanttV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // The base class gets the first look at each hint, and what it takes needs no rebuild here.
  if (TakeGridHint(pSender, lHint, pHint)) return;
  CQHint* pQHint = QVHintOf(lHint, pHint);
  // An update that carries no CQHint says nothing about what changed, so everything is read and
  // built again.
  if (pQHint == NULL) {
    DataGetAndGridMake(1, 0);
    return;
  }
  switch (pQHint->kind) {
    case 1001:
    case 1003: DataGetAndGridMake(1, 0); break;
    case 1002:
      // The answer goes back in the hint object itself, and only the view named as target gives
      // it.
      if (pQHint->target == this) pQHint->answer = 1;
      break;
    case 1004:
      // Rebuilds only when a setting really changed, but the column limit is checked either way.
      DataGetAndGridMake(1, 1);
      CheckColumnLimit(LoadText(7737, "ロットガントチャート"));
      break;
    default: break;
  }
}

BOOL CQLotGanttV::OnTrackColWidth(DWORD, int nWidth) {
  // Only shows the size during the drag; the value is stored in OnTrackColWidthEnd.
  m_sizePopup.Show(this, nWidth);
  return TRUE;
}

BOOL CQLotGanttV::OnTrackRowHeight(DWORD, int nHeight) {
  // As for columns, nothing is stored until OnTrackRowHeightEnd.
  m_sizePopup.Show(this, nHeight);
  return TRUE;
}

BOOL CQLotGanttV::OnTrackColWidthEnd(DWORD nCol, int nWidth) {
  m_sizePopup.Remove();
  // AdjustTimeScaleInterval is called only for a time column under change method 1. When it
  // returns false, the chart is built again and not just resized.
  if (m_nTmScaleChgMethod == 1 && nCol >= QVGANTT_FIRST_TIME_COL && !AdjustTimeScaleInterval(nCol, nWidth)) {
    // The rebuild keeps the time shown first.
    const BOOL bResult = SaveColumnWidth(nCol, nWidth, m_scale.nLowInt);
    // The settings are not read back here; the rebuild works with the values now in m_scale.
    DataGetAndGridMake(0, 0);
    return bResult;
  }
  return SaveColumnWidth(nCol, nWidth, m_scale.nLowInt);
}

// The row header and every time column may be resized; a text column while it is shown; the
// index column never.
BOOL CQLotGanttV::CanTrackColWidth(DWORD nCol) {
  if (nCol == QVGANTT_FROZEN_COLS) return FALSE;
  // Grid columns count from 1 and the selection array from 0; kind 0 marks a column that is not
  // shown.
  if (nCol >= 1 && nCol <= 5) return m_nClmnSel[nCol - 1] != 0;
  return TRUE;
}

// The scale rows store their heights; a data row sets every data row's height (at least 12),
// unless Ctrl is held, which sizes that row alone.
BOOL CQLotGanttV::OnTrackRowHeightEnd(DWORD nRow, int nHeight) {
  m_sizePopup.Remove();
  CString s;
  if (nRow == 0 || nRow == 1) {
    (nRow == 0 ? m_scale.nUpHeight : m_scale.nLowHeight) = nHeight;
    s.Format("%d", nHeight);
    WriteSetting(nRow == 0 ? "GT_LOTUSCALEHEIGHT" : "GT_LOTLSCALEHEIGHT", s, NULL);
    return TRUE;
  }
  // Returning TRUE leaves the grid to give this one row its new height; nothing is stored, so the
  // next FillGrid sets it back to the common height.
  if ((::GetKeyState(VK_LCONTROL) & 0x8000) != 0 || (::GetKeyState(VK_RCONTROL) & 0x8000) != 0) return TRUE;
  // A drag to 8 gives 12, and the corrected value is what gets applied and stored.
  m_scale.nRowHeight = nHeight < 12 ? 12 : nHeight;
  BOOL bLocked = LockUpdate(TRUE);
  if (GetRowCount() >= QVGANTT_FIRST_DATA_ROW)
    SetRowHeight(QVGANTT_FIRST_DATA_ROW, GetRowCount(), m_scale.nRowHeight, NULL, 0);
  // Gives the same height to rows without one of their own.
  SetDefaultRowHeight(m_scale.nRowHeight, 0);
  LockUpdate(bLocked);
  Redraw(GX_INVALIDATE);
  s.Format("%d", m_scale.nRowHeight);
  WriteSetting("GT_LOTROWHEIGHT", s, NULL);
  // FALSE, because the heights have already been set above; the raw dragged height must not be
  // applied over them.
  return FALSE;
}

void CQLotGanttV::OnLeftColChanged() {
  CQGanttView::OnLeftColChanged();
  // Only a scroll over a filled chart is worth storing; changes during a rebuild or while
  // m_bPrintPeriod is set are not.
  if (GetParam() == NULL || m_model.RowCount() == 0 || m_bRebuilding || m_bPrintPeriod) return;
  m_nLeftColSetting = static_cast<int>(GetLeftCol());
  CString s;
  s.Format("%d", m_nLeftColSetting);
  WriteSetting("GT_LOTLEFTCOL", s, NULL);
}

// ---- jumps and search ------------------------------------------------------------------------
LRESULT CQLotGanttV::SelectJob(LPCSTR pszJob) {
  // Returns 1 whether or not the job was found, so a caller that needs to know must look at the
  // model's selection, as Locate does.
  CQLotGanttObj* pRow = NULL;
  CQResourceBarList* pBar = m_model.SelectJob(pszJob, &pRow);
  if (pBar != NULL) ScrollToBar(pRow, pBar, TRUE);
  // Repaints even without a hit, since the selection may have changed.
  if (m_hWnd != NULL) Invalidate(FALSE);
  return 1;
}

BOOL CQLotGanttV::Locate(const QVJumpKey& key) {
  // SelectJob's result is no test of success, so the selection count decides. Any other mode takes
  // the key as a lot.
  if (key.nMode == QVJumpKey::MODE_JOB) return SelectJob(key.strKey) != 0 && m_model.SelCount() > 0;
  CQLotGanttObj* pRow = NULL;
  CQResourceBarList* pBar = m_model.LocateLot(key.strKey, &pRow);
  if (pBar != NULL) ScrollToBar(pRow, pBar, TRUE);
  if (m_hWnd != NULL) Invalidate(FALSE);
  return pBar != NULL;
}

void CQLotGanttV::FindLotCode(LPCSTR pszPattern) {
  // Remembered before the search, so the pattern is kept even when nothing matches.
  m_strLastPattern = pszPattern;
  std::vector<CQLotGanttObj*> rows;
  // The rows are gathered from the grid and not from the model, so the search gets them in the
  // order shown, without hidden lots.
  if (GetParam() != NULL)
    for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r)
      if (CQLotGanttObj* p = RowAtGridRow(r)) rows.push_back(p);
  // The hit is selected through its job code, which also scrolls to it and repaints.
  if (CQResourceBarList* pBar = m_model.FindLotBar(pszPattern, rows)) SelectJob(pBar->JobCode());
}

// The grid row of the bar's lot at the top (when it has one), and the time column of its start
// the first shown.
void CQLotGanttV::ScrollToBar(CQLotGanttObj* pRow, CQResourceBarList* pBar, BOOL bScrollRow) {
  if (GetParam() == NULL || pBar == NULL) return;
  const DWORD r = GridRowOf(pRow);
  // Row 0 from GridRowOf means no grid row, and the vertical position then stays.
  if (bScrollRow && r != 0) SetTopRow(r);
  if (m_nColCount > 0) SetLeftCol(ColumnOfTime(pBar->m_tmStart));
}

BOOL CQLotGanttV::ScrollTimeSteps(int nSteps) {
  if (GetParam() == NULL || m_nColCount <= 0 || nSteps == 0) return FALSE;
  // One call moves by at most three columns before empty ones are skipped: 10 becomes 3 and -10
  // becomes -3.
  nSteps = std::max(-3, std::min(3, nSteps));
  int c = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL + nSteps;
  // Columns without work are skipped in the direction of travel. From index 4 with 2 steps the
  // target is 6; if 6 and 7 have no work, it becomes 8.
  const int d = nSteps > 0 ? 1 : -1;
  while (c >= 0 && c < m_nColCount && !m_cols[static_cast<size_t>(c)].bHasWork) c += d;
  // Running off either end leaves the grid where it was and reports FALSE.
  if (c < 0 || c >= m_nColCount) return FALSE;
  SetLeftCol(static_cast<DWORD>(c) + QVGANTT_FIRST_TIME_COL);
  return TRUE;
}

// ---- the program's host ------------------------------------------------------------------------
QVResGanttSets CQLotGanttV::QVProgramHost::Sets() const {
  QVResGanttSets s;
  // The pointers lead straight into the document's own members, so the result must not be kept
  // longer than the document lives.
  if (CVELKDoc* pDoc = m_view.GetVelkDoc()) {
    s.pMaster = &pDoc->m_master;
    s.pPlan = &pDoc->m_plan;
    s.pMasterKeys = &pDoc->m_masterKeys;
    s.pPlanKeys = &pDoc->m_planKeys;
    s.pDoc = pDoc;
  }
  return s;
}

void CQLotGanttV::QVProgramHost::NotifyViews(const char* pChangedRes, int nHintKind) {
  // The base does the notifying first; this view then repaints itself, provided its window exists.
  CQLotGanttDocHost::NotifyViews(pChangedRes, nHintKind);
  if (m_view.m_hWnd != NULL) m_view.Invalidate(FALSE);
}

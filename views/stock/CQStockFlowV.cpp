// CQStockFlowV.cpp - the stock flow view's settings, refresh, drawing, narrowing, printing and
// commands.
#include "CQStockFlowV.h"

#include <math.h>

#include <algorithm>
#include <vector>

#include "CQHint.h"
#include "CQItemGanttModel.h"
#include "QVProgram.h"
#include "QVParamAccess.h"
#include "QVStockRes.h"
#include "QVStockViewText.h"
#include "QVViewTime.h"
#include "QVViewsRes.h"

IMPLEMENT_DYNCREATE(CQStockFlowV, CQBucketGanttView)

BEGIN_MESSAGE_MAP(CQStockFlowV, CQBucketGanttView)
  ON_COMMAND(ID_QVS_TIME_SCALE, OnTimeScale)
  ON_MESSAGE(UM_TIMESCALE, OnTimeScaleMessage)
  ON_COMMAND(ID_QVS_CSV, OnCsv)
  ON_COMMAND(ID_QVS_CLEAR_NARROW, OnClearNarrowing)
  ON_COMMAND(ID_QVS_HELP, OnHelpTopic)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CQGanttView::PrintPreviewKeepTopLeft)
END_MESSAGE_MAP()

CQStockFlowV::CQStockFlowV() {
  m_strPrefix = "GR_STOCKF";
  BindParams(TRUE);
}

CQStockFlowV::~CQStockFlowV() {}

BOOL CQStockFlowV::GetStockSource(QVStockSource& src) { return QVStockSourceOf(GetVelkDoc(), src); }

int CQStockFlowV::BindParams(BOOL bDefaults) {
  int nChanged = 0;
  static const int kSel[5] = {1, 1, 0, 0, 0};
  BindCommonParams(bDefaults, nChanged, kSel);
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  const QVKpStringDesc texts[] = {
      {"RANGESTARTOFSTMM", &m_strRangeStartOfs[0], ""}, {"RANGESTARTOFSTWW", &m_strRangeStartOfs[1], ""},
      {"RANGESTARTOFSTDD", &m_strRangeStartOfs[2], ""}, {"RANGEENDOFSTMM", &m_strRangeEndOfs[0], ""},
      {"RANGEENDOFSTWW", &m_strRangeEndOfs[1], ""},     {"RANGEENDOFSTDD", &m_strRangeEndOfs[2], ""},
      {"CALLFINDITEMCD", &m_strFindItem, ""},           {"CALLFINDLOTCD", &m_strFindLot, ""},
  };
  for (const QVKpStringDesc& d : texts) nChanged |= ReadKpString(bDefaults, pDoc, d, m_strPrefix);
  const QVKpValueDesc nums[] = {
      {"TMSCBKTTMENB", &m_nTmscBktTm, 1, QV_KP_INT},
      {"RANGE", &m_nRange, 0, QV_KP_INT},
      {"RANGESTARTSEL", &m_nRangeStartSel, 0, QV_KP_INT},
      {"RANGESTARTABSDTM", &m_tmRangeStartAbs, 0, QV_KP_DATETIME},
      {"RANGEENDSEL", &m_nRangeEndSel, 0, QV_KP_INT},
      {"RANGEENDABSDTM", &m_tmRangeEndAbs, 0, QV_KP_DATETIME},
      {"WEEKSTROFSET", &m_nWeekStart, 0, QV_KP_INT},
      {"ORDERQTY", &m_nOrderQty, 1, QV_KP_INT},
      {"FACT", &m_nFact, 1, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  // The stock flow's own defaults of the lower scale (days) and of hiding non-working time
  // (off).
  const CString strScale = ScalePrefix();
  nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"TMSCDOWNUNITSEL", &m_nLowUnit, QVGANTT_LOW_DAY, QV_KP_INT}, strScale);
  nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"HCOMPRESS", &m_bHideNonWork, 0, QV_KP_INT}, strScale);
  return nChanged;
}

void CQStockFlowV::CalcDataRange(QVGanttTime& tmStart, QVGanttTime& tmEnd) {
  const QVGanttPeriod period = MakePeriod();
  if (m_nRangeStartSel == 1)
    tmStart = QVGanttApplyOffset(QVGanttBaseTime(period), m_strRangeStartOfs[0], m_strRangeStartOfs[1],
                                 m_strRangeStartOfs[2], NULL);
  else if (m_nRangeStartSel == 2)
    tmStart = m_tmRangeStartAbs;
  else
    tmStart = m_period.dspStart.tmAbs;
  if (m_nRangeEndSel == 0)
    tmEnd = QVGanttApplyOffset(tmStart, m_strRangeEndOfs[0], m_strRangeEndOfs[1], m_strRangeEndOfs[2], NULL);
  else if (m_nRangeEndSel == 1)
    tmEnd = m_tmRangeEndAbs;
  else
    tmEnd = m_period.end.tmAbs;
  if (tmStart > 0 && tmEnd > 0 && tmEnd < tmStart) std::swap(tmStart, tmEnd);
}

void CQStockFlowV::ColumnTitles(CString titles[5]) {
  for (int c = 0; c < 5; ++c) {
    const int n = m_nClmnSel[c];
    titles[c].Empty();
    if (!m_textCols[c].strTitle.IsEmpty()) titles[c] = m_textCols[c].strTitle;
    else if (c == 0) {
      if (n == 1) titles[c] = QVStockString(IDS_QVV_KEY_ITEM, "品目ｺｰﾄﾞ");
      else if (n == 2) titles[c] = QVStockString(IDS_QVV_KEY_ITEMGROUP, "品目ｸﾞﾙｰﾌﾟｺｰﾄﾞ");
    } else if (n >= 1 && n <= 28) {
      titles[c].LoadString(IDS_QVV_ITEM_FIELD0 + n);
    }
  }
}

void CQStockFlowV::Refresh(BOOL bReadParams, BOOL bForce) {
  CWaitCursor wait;
  QVStockReading reading(this, IDS_QVV_READING);
  const int nChanged = bReadParams ? BindParams(FALSE) : 0;
  if (!nChanged && !bForce) return;
  if (m_nPrintRange == 1 && m_pPrintState == NULL) {
    SetDisplayRange(m_nPrintRangeStartSel, m_strPrintStartOfs[0], m_strPrintStartOfs[1], m_strPrintStartOfs[2],
                    m_tmPrintRangeStart, m_nPrintRangeEndSel, m_strPrintEndOfs[0], m_strPrintEndOfs[1],
                    m_strPrintEndOfs[2], m_tmPrintRangeEnd);
    m_period.dspStart.nSel = 2;
    m_period.end.nSel = 2;
  }
  CalcDisplayRange();
  QVStockFlowSettings s;
  s.tmDispStart = m_tmDispStart;
  s.tmDispEnd = m_tmDispEnd;
  s.nLowUnit = m_nLowUnit;
  s.nLowInt = m_nLowInt;
  s.nWeekStart = m_nWeekStart;
  s.strDateSep = m_strDateSep;
  s.nKey = m_nClmnSel[0];
  s.bOrderQty = m_nOrderQty == 1;
  s.bRange = m_nRange == 1;
  CalcDataRange(s.tmRangeStart, s.tmRangeEnd);
  s.strFindItem = m_strFindItem;
  m_src = QVStockSource();
  if (GetStockSource(m_src)) m_model.Build(m_src, s);
  else m_model.Clear();
  LayRows();
}

void CQStockFlowV::LayRows() {
  QVStockFlowColumns cols;
  for (int c = 0; c < 5; ++c) {
    cols.nSel[c] = m_nClmnSel[c];
    cols.strFormat[c] = m_strClmFmt[c];
    cols.strFind[c] = m_strClmFind[c];
  }
  m_model.FillTexts(m_src, cols);
  if (GetParam() == NULL) return;
  // Rows in model order, sorted by the columns whose sort kind is not 0.
  std::vector<int> rows;
  std::vector<COLORREF> colours;
  std::vector<const CString*> texts;
  const auto& all = m_model.Rows();
  for (size_t i = 0; i < all.size(); ++i) {
    colours.push_back(0);
    texts.push_back(all[i]->strText);
    if (all[i]->bShown) rows.push_back(static_cast<int>(i));
  }
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    for (int c = 0; c < 5; ++c) {
      if (m_nClmSortKind[c] == 0) continue;
      const int n = all[static_cast<size_t>(a)]->strText[c].Compare(all[static_cast<size_t>(b)]->strText[c]);
      if (n != 0) return m_nClmSortKind[c] == 1 ? n < 0 : n > 0;
    }
    return false;
  });
  CString titles[5];
  ColumnTitles(titles);
  LPCSTR fallback[5];
  for (int c = 0; c < 5; ++c) fallback[c] = titles[c];
  BOOL bLocked = LockUpdate(TRUE);
  BuildTimeScale(static_cast<DWORD>(rows.size()) + 1, NULL, fallback, m_nClmnSel);
  LayoutTimeColumns();
  FillGridRows(rows, texts, colours);
  // Numeric text columns (item numbers, rates) read right-aligned.
  const DWORD nLastRow = GetRowCount();
  if (nLastRow >= QVGANTT_FIRST_DATA_ROW)
    for (int c = 1; c < 5; ++c)
      SetStyleRange(CGXRange(QVGANTT_FIRST_DATA_ROW, c + 1, nLastRow, c + 1),
                    CGXStyle().SetHorizontalAlignment(m_model.ColumnAlign(c) == 3 ? DT_RIGHT : DT_LEFT), gxOverride, 0, 0);
  QVStockNumberRows(*this, rows.size());
  LockUpdate(bLocked);
  CheckColumnLimit(QVStockString(IDS_QVS_FLOW_TITLE, "在庫データ"));
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQStockFlowV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  QVDayLog("CQStockFlowV::OnUpdate 1");
  CQBucketGanttView::OnUpdate(pSender, lHint, pHint);
  QVDayLog("CQStockFlowV::OnUpdate End");
}

BOOL CQStockFlowV::NarrowByJobs(const CStringArray& jobs) {
  m_model.Narrow(m_src, jobs);
  LayRows();
  return TRUE;
}

void CQStockFlowV::ClearNarrowing() {
  if (!m_model.IsNarrowed()) return;
  m_model.ClearNarrowing();
  LayRows();
}

void CQStockFlowV::OnInitialUpdate() {
  CQBucketGanttView::OnInitialUpdate();
  Refresh(TRUE, TRUE);
  if (m_nLeftColSetting > QVGANTT_FROZEN_COLS && static_cast<DWORD>(m_nLeftColSetting) <= GetColCount())
    SetLeftCol(static_cast<DWORD>(m_nLeftColSetting));
}

// ---- time helpers -------------------------------------------------------------------------

long long CQStockFlowV::SecondsToNextMonth(QVGanttTime t) { return QVSecondsToNextMonth(t); }

long long CQStockFlowV::SecondsToNextWeek(QVGanttTime t, int nWeekStart) {
  return 86400LL * QVDaysToNextWeekStart(t, nWeekStart);
}

QVGanttTime CQStockFlowV::AdvanceTime(QVGanttTime t, int nUnit, int nCount, int nWeekStart) {
  return CQItemGanttModel::NextBucketStart(t, nUnit, nCount, nWeekStart);
}

CString CQStockFlowV::GetItemGroupCode(CMapStringToPtr* pItems, LPCSTR pszItem) {
  return QVGetItemGroupCode(pItems, pszItem);
}

// ---- drawing ------------------------------------------------------------------------------

void CQStockFlowV::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  CQGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
  if (pDC == NULL || GetRowCount() < QVGANTT_FIRST_DATA_ROW || m_nColCount <= 0) return;
  const DWORD nTop = std::max<DWORD>(GetTopRow(), QVGANTT_FIRST_DATA_ROW);
  const DWORD nLast = std::min(GetLastVisibleRow(), GetRowCount());
  const DWORD nLeftCol = GetLeftCol();
  const DWORD nRightCol = std::min(GetLastVisibleCol(), GetColCount());
  if (nLast < nTop || nLeftCol < QVGANTT_FIRST_TIME_COL || nRightCol < nLeftCol) return;
  const int nLeftTime = static_cast<int>(nLeftCol) - QVGANTT_FIRST_TIME_COL;
  const CRect rcCells = CalcRectFromRowCol(nTop, nLeftCol, nLast, nRightCol);
  CString strZero;
  const bool bHideZero = ReadParamText("GR_STOCKFZERO", strZero) && !strZero.IsEmpty() && strZero[0] == '0';
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcCells);
  pDC->SetBkMode(TRANSPARENT);
  for (DWORD r = nTop; r <= nLast; ++r) {
    const int n = GridRowIndex(r);
    if (n < 0 || static_cast<size_t>(n) >= m_model.Rows().size()) continue;
    CRect rcRow = CalcRectFromRowCol(r, nLeftCol, r, nRightCol);
    DrawRow(pDC, *m_model.Rows()[static_cast<size_t>(n)], rcRow, rcCells, nLeftTime, bHideZero);
  }
  if (m_nTmscBktTm == 1)
    DrawTimeLines(pDC, rcCells.left, rcCells.top, rcCells.bottom, RGB(255, 0, 0), m_strDateSep, m_tmDispStart,
                  m_tmDispEnd);
  pDC->RestoreDC(nSaved);
}

void CQStockFlowV::DrawRow(CDC* pDC, const CQStockFlowObj& row, const CRect& rcRow, const CRect& rcDraw, int nLeftTime,
                           bool bHideZero) {
  const std::vector<QVGanttTime>& b = m_model.Bounds();
  const int nBuckets = m_model.BucketCount();
  const COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
  const int nHashW = pDC->GetTextExtent("#").cx;
  for (int k = 0; k < nBuckets; ++k) {
    const double dStock = row.stock[static_cast<size_t>(k)];
    if (bHideZero && fabs(dStock) <= 5e-6) continue;
    QVGanttTime t0 = b[static_cast<size_t>(k)], t1 = b[static_cast<size_t>(k) + 1];
    // Day and week scales place buckets at the start of their day, hour scales of their hour.
    if (m_nLowUnit == QVGANTT_LOW_DAY || m_nLowUnit == QVGANTT_LOW_WEEK) {
      t0 = QVGanttStartOfDay(t0);
      t1 = QVGanttStartOfDay(t1);
    } else if (m_nLowUnit == QVGANTT_LOW_HOUR) {
      t0 -= ((t0 % 3600) + 3600) % 3600;
      t1 -= ((t1 % 3600) + 3600) % 3600;
    }
    const int x0 = GanttTimeToX(nLeftTime, m_cols.data(), t0, rcDraw.left, m_nColCount, m_nStep);
    const int x1 = GanttTimeToX(nLeftTime, m_cols.data(), t1, rcDraw.left, m_nColCount, m_nStep);
    if (x1 <= rcDraw.left || x0 >= rcDraw.right || x1 <= x0) continue;
    const CString t = CQStockFlowModel::CellText(dStock, m_nFact);
    const CString strShown = CQItemGanttModel::DrawnText(t, pDC->GetTextExtent(t).cx, x1 - x0, nHashW, bHideZero);
    if (strShown.IsEmpty()) continue;
    const bool bShort = row.pItem == NULL || row.pItem->SAFTYSTOCK > dStock;
    pDC->SetTextColor(bShort ? RGB(255, 0, 0) : crText);
    CRect rc(x0 + 2, rcRow.top + 2, x1 - 2, rcRow.bottom - 2);
    pDC->DrawText(strShown, rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// ---- printing -----------------------------------------------------------------------------

BOOL CQStockFlowV::OnPreparePrinting(CPrintInfo* pInfo) { return PreparePrintState(pInfo); }

void CQStockFlowV::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  StartFittedPrinting(pDC, pInfo, TRUE);
}

void CQStockFlowV::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { EndPrintState(pDC, pInfo); }

// ---- commands -----------------------------------------------------------------------------

void CQStockFlowV::ShowContextMenu(CPoint point) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, ID_QVS_TIME_SCALE, QVStockString(ID_QVS_TIME_SCALE, "タイムスケール変更"));
  menu.AppendMenu(MF_STRING | (m_model.IsNarrowed() ? MF_ENABLED : MF_GRAYED), ID_QVS_CLEAR_NARROW,
                  QVStockString(IDS_QVS_CLEAR_NARROW, "絞込解除"));
  CPoint pt = point;
  ClientToScreen(&pt);
  TrackContextMenu(&menu, pt);
}

void CQStockFlowV::OnClearNarrowing() { ClearNarrowing(); }

void CQStockFlowV::OnTimeScale() {
  if (EditTimeScale(QVStockString(IDS_QVS_FLOW_TITLE, "在庫データ"))) Refresh(FALSE, TRUE);
}

LRESULT CQStockFlowV::OnTimeScaleMessage(WPARAM, LPARAM) {
  OnTimeScale();
  return 0;
}

void CQStockFlowV::OnHelpTopic() { QVShowHelpTopic("Jump_InventoryData"); }

CString CQStockFlowV::MakeCsvText() {
  CString titles[5];
  ColumnTitles(titles);
  CString strZero;
  const char chZero = ReadParamText("GR_STOCKFZERO", strZero) && !strZero.IsEmpty() ? strZero[0] : ' ';
  // Every time column of the shown period, from the bucket one column span before its start.
  int a = 0, b = 0;
  m_model.BucketIndex(m_tmDispStart - m_nStep, m_tmDispStart + m_nStep * m_nColCount, a, b);
  return m_model.CsvText(QVStockString(IDS_QVS_FLOW_TITLE, "在庫データ"), titles, m_nClmnSel, m_gridRows, a, b, chZero);
}

void CQStockFlowV::OnCsv() { ExportCsv(MakeCsvText(), "GR_STOCKFCSVDNAME"); }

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

CQStockFlowV::CQStockFlowV() : m_host(this) {
  m_strPrefix = "GR_STOCKF";
  BindParams(TRUE);
}

CQStockFlowV::~CQStockFlowV() {}

int CQStockFlowV::BindParams(BOOL bDefaults) {
  int nChanged = 0;
  static const int kSel[5] = {1, 1, 0, 0, 0};
  BindCommonParams(bDefaults, nChanged, kSel);
  BindRangeParams(bDefaults, nChanged, m_set.range);
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  const QVKpValueDesc nums[] = {
      {"TMSCBKTTMENB", &m_set.nTmscBktTm, 1, QV_KP_INT},
      {"WEEKSTROFSET", &m_set.nWeekStart, 0, QV_KP_INT},
      {"ORDERQTY", &m_set.nOrderQty, 1, QV_KP_INT},
      {"FACT", &m_set.nFact, 1, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  // The stock flow's own defaults of the lower scale (days) and of hiding non-working time
  // (off).
  const CString strScale = ScalePrefix();
  nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"TMSCDOWNUNITSEL", &m_nLowUnit, QVGANTT_LOW_DAY, QV_KP_INT}, strScale);
  nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"HCOMPRESS", &m_bHideNonWork, 0, QV_KP_INT}, strScale);
  return nChanged;
}

void CQStockFlowV::ColumnTitles(CString titles[5]) {
  for (int c = 0; c < 5; ++c) {
    const int n = m_bucket.nClmnSel[c];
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
  if (m_bucket.nPrintRange == 1 && m_pPrintState == NULL) ShowPrintPeriod();
  CalcDisplayRange();
  QVStockFlowSettings s;
  s.tmDispStart = m_tmDispStart;
  s.tmDispEnd = m_tmDispEnd;
  s.nLowUnit = m_nLowUnit;
  s.nLowInt = m_nLowInt;
  s.nWeekStart = m_set.nWeekStart;
  s.strDateSep = m_strDateSep;
  s.nKey = m_bucket.nClmnSel[0];
  s.bOrderQty = m_set.nOrderQty == 1;
  s.bRange = m_set.range.nRange == 1;
  CalcRange(m_set.range, s.tmRangeStart, s.tmRangeEnd);
  s.strFindItem = m_set.range.strFindItem;
  m_src = QVStockSource();
  if (m_host.Get().GetStockSource(m_src)) m_model.Build(m_src, s);
  else m_model.Clear();
  LayRows();
}

void CQStockFlowV::LayRows() {
  QVStockFlowColumns cols;
  for (int c = 0; c < 5; ++c) {
    cols.nSel[c] = m_bucket.nClmnSel[c];
    cols.strFormat[c] = m_bucket.strClmFmt[c];
    cols.strFind[c] = m_bucket.strClmFind[c];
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
      if (m_bucket.nClmSortKind[c] == 0) continue;
      const int n = all[static_cast<size_t>(a)]->strText[c].Compare(all[static_cast<size_t>(b)]->strText[c]);
      if (n != 0) return m_bucket.nClmSortKind[c] == 1 ? n < 0 : n > 0;
    }
    return false;
  });
  CString titles[5];
  ColumnTitles(titles);
  BOOL bLocked = LockUpdate(TRUE);
  LayGrid(titles, rows, texts, colours);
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
  CString strZero;
  m_bHideZeroDrawn = Host().ReadParamText("GR_STOCKFZERO", strZero) && !strZero.IsEmpty() && strZero[0] == '0';
  CQBucketGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
}

void CQStockFlowV::DrawOverRows(CDC* pDC, const CRect& rcCells) {
  if (m_set.nTmscBktTm == 1)
    DrawTimeLines(pDC, rcCells.left, rcCells.top, rcCells.bottom, RGB(255, 0, 0), m_strDateSep, m_tmDispStart,
                  m_tmDispEnd);
}

void CQStockFlowV::DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const CRect& rcDraw, int nLeftTime) {
  const CQStockFlowObj& row = *m_model.Rows()[static_cast<size_t>(nRow)];
  const bool bHideZero = m_bHideZeroDrawn;
  const std::vector<QVGanttTime>& b = m_model.Bounds();
  const int nBuckets = m_model.BucketCount();
  const COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
  const int nHashW = pDC->GetTextExtent("#").cx;
  for (int k = 0; k < nBuckets; ++k) {
    const double dStock = row.stock[static_cast<size_t>(k)];
    if (bHideZero && fabs(dStock) <= 5e-6) continue;
    int x0 = 0, x1 = 0;
    if (!BucketSpan(b[static_cast<size_t>(k)], b[static_cast<size_t>(k) + 1], rcDraw, nLeftTime, x0, x1)) continue;
    const CString t = CQStockFlowModel::CellText(dStock, m_set.nFact);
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
  Host().TrackContextMenu(this, &menu, pt);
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
  const char chZero = Host().ReadParamText("GR_STOCKFZERO", strZero) && !strZero.IsEmpty() ? strZero[0] : ' ';
  // Every time column of the shown period, from the bucket one column span before its start.
  int a = 0, b = 0;
  m_model.BucketIndex(m_tmDispStart - m_nStep, m_tmDispStart + m_nStep * m_nColCount, a, b);
  return m_model.CsvText(QVStockString(IDS_QVS_FLOW_TITLE, "在庫データ"), titles, m_bucket.nClmnSel, m_gridRows, a, b,
                         chZero);
}

void CQStockFlowV::OnCsv() { ExportCsv(MakeCsvText(), "GR_STOCKFCSVDNAME"); }

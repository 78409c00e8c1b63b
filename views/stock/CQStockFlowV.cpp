// CQStockFlowV.cpp - the stock flow view's settings, refresh, drawing, narrowing, printing and
// commands.
#include "CQStockFlowV.h"

#include <math.h>

#include <vector>

#include "CQItemGanttModel.h"
#include "QVParamAccess.h"
#include "QVStockRes.h"
#include "QVStockViewText.h"
#include "QVViewTime.h"
#include "QVViewsRes.h"

// Ties a grid view to the stock model. BindParams reads the settings, Rebuild hands them to the
// model with the host's records, and LayRows turns the finished rows into texts and grid rows.
// Drawing and the CSV export then only read the model's stock and bounds. The record source stays
// in m_src after Rebuild, so narrowing can lay the rows again without computing the stock anew.
IMPLEMENT_DYNCREATE(CQStockFlowV, CQBucketGanttView)

BEGIN_MESSAGE_MAP(CQStockFlowV, CQBucketGanttView)
  ON_COMMAND(ID_QVS_CSV, OnCsv)
  ON_COMMAND(ID_QVS_CLEAR_NARROW, OnClearNarrowing)
END_MESSAGE_MAP()

namespace {
// The five numbers in braces repeat those QVStockFlowColumns passes to its base; change both
// together.
const QVBucketViewKind kStockFlowKind = {"GR_STOCKF", "CQStockFlowV", {1, 1, 0, 0, 0}, 0, TRUE, TRUE, TRUE, TRUE};
}  // namespace

// With TRUE, BindParams passes a null document to the readers, so the settings get defaults here.
// A virtual call made in a constructor would not reach an override in a derived class.
CQStockFlowV::CQStockFlowV() : CQBucketGanttView(kStockFlowKind), m_host(this) { BindParams(TRUE); }

// The base binds first, so the scale values read at the end replace whatever it left in m_scale.
// Change flags are OR-ed together, and one changed setting is enough for a nonzero result.
int CQStockFlowV::BindParams(BOOL bDefaults) {
  int nChanged = CQBucketGanttView::BindParams(bDefaults);
  BindRangeParams(bDefaults, nChanged, m_set.range);
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  const QVKpValueDesc nums[] = {
      {"TMSCBKTTMENB", &m_set.nTmscBktTm, 1, QV_KP_INT},
      {"WEEKSTROFSET", &m_set.nWeekStart, 0, QV_KP_INT},
      {"ORDERQTY", &m_set.nOrderQty, 1, QV_KP_INT},
      {"FACT", &m_set.nFact, 1, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  // The stock flow's own defaults of the lower scale (days, also for a stored code outside the
  // lower units) and of hiding non-working time (off).
  const CString strScale = ScalePrefix();
  nChanged |= QVReadScaleSetting(bDefaults, pDoc, QVKpValueDesc{"TMSCDOWNUNITSEL", &m_scale.nLowUnit, QVGANTT_LOW_DAY, QV_KP_INT},
                                 QVGANTT_LOW_MONTH, QVGANTT_LOW_MINUTE, strScale);
  nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"HCOMPRESS", &m_scale.bHideNonWork, 0, QV_KP_INT}, strScale);
  return nChanged;
}

// Column 0 names the row key; the others add the field kind to one base id, so the string ids must
// stay consecutive and in the order of the model's token table. Kinds outside 1 to 28 get an empty
// title.
CString CQStockFlowV::DefaultColumnTitle(int nCol, int n) const {
  if (nCol == 0) {
    if (n == 1) return QVViewString(IDS_QVV_KEY_ITEM, "品目ｺｰﾄﾞ");
    return n == 2 ? QVViewString(IDS_QVV_KEY_ITEMGROUP, "品目ｸﾞﾙｰﾌﾟｺｰﾄﾞ") : CString();
  }
  return n >= 1 && n <= 28 ? QVViewString(IDS_QVV_ITEM_FIELD0 + n, "") : CString();
}

void CQStockFlowV::Rebuild() {
  QVStockFlowSettings s;
  TakeShownPeriod(s, m_set.nWeekStart);
  s.nKey = m_bucket.nClmnSel[0];
  s.bOrderQty = m_set.nOrderQty == 1;
  // The range and the item pattern only choose the model's lot set; the order lots deducted from
  // the stock do not pass through them.
  s.bRange = m_set.range.nRange == 1;
  CalcRange(m_set.range, s.tmRangeStart, s.tmRangeEnd);
  s.strFindItem = m_set.range.strFindItem;
  // Emptied first, so a failed fetch does not leave the previous records in use. The rows keep
  // pointers to item records, which must therefore outlive them. Neither Build nor Clear touches
  // the narrowing set, so it survives a refresh.
  m_src = QVStockSource();
  if (m_host.Get().GetStockSource(m_src)) m_model.Build(m_src, s);
  else m_model.Clear();
  LayRows();
}

void CQStockFlowV::LayRows() {
  QVStockFlowColumns cols;
  TakeTextColumns(cols);
  m_model.FillTexts(m_src, cols);
  if (GetParam() == NULL) return;
  // Rows without a header colour.
  LayShownRows(m_model.Rows(), [](const CQStockFlowObj&) { return COLORREF(0); }, [this](const std::vector<int>& rows) {
    // Numeric text columns (item numbers, rates) read right-aligned.
    const DWORD nLastRow = GetRowCount();
    // Without data rows the range would end above its start. Text column c sits in grid column c +
    // 1, and left is set explicitly so a column that stops being numeric loses its right
    // alignment.
    if (nLastRow >= QVGANTT_FIRST_DATA_ROW)
      for (int c = 1; c < 5; ++c)
        SetStyleRange(CGXRange(QVGANTT_FIRST_DATA_ROW, c + 1, nLastRow, c + 1),
                      CGXStyle().SetHorizontalAlignment(m_model.ColumnAlign(c) == 3 ? DT_RIGHT : DT_LEFT), gxOverride, 0,
                      0);
    QVStockNumberRows(*this, rows.size());
  });
  CheckColumnLimit(QVViewString(IDS_QVS_FLOW_TITLE, "在庫データ"));
  if (m_hWnd != NULL) Invalidate(FALSE);
}

// Jobs become item codes through the plan rows in m_src. If no plan row matches, the set is empty,
// which the model treats as not narrowed.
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
  // Read once per paint, before the base draws, so all rows of one pass treat zeros alike.
  m_bHideZeroDrawn = ZeroSetting("GR_STOCKFZERO") == '0';
  CQBucketGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
}

void CQStockFlowV::DrawOverRows(CDC* pDC, const QVBucketCells& cells) {
  DrawScaleLines(pDC, cells.rc, FALSE, m_set.nTmscBktTm == 1);
}

// nRow indexes the model's rows directly, hidden ones included; it is not a grid row number.
void CQStockFlowV::DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) {
  const CQStockFlowObj& row = *m_model.Rows()[static_cast<size_t>(nRow)];
  const bool bHideZero = m_bHideZeroDrawn;
  const std::vector<QVGanttTime>& b = m_model.Bounds();
  const int nBuckets = m_model.BucketCount();
  const COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
  const int nHashW = pDC->GetTextExtent("#").cx;
  for (int k = 0; k < nBuckets; ++k) {
    const double dStock = row.stock[static_cast<size_t>(k)];
    // Same tolerance as CellText: 0.000004 counts as zero, while 0.00002 goes on to DrawnText even
    // if it formats as 0.0.
    if (bHideZero && fabs(dStock) <= 5e-6) continue;
    int x0 = 0, x1 = 0;
    if (!BucketSpan(b[static_cast<size_t>(k)], b[static_cast<size_t>(k) + 1], cells.rc, cells.nLeftTime, x0, x1))
      continue;
    const CString t = CQStockFlowModel::CellText(dStock, m_set.nFact);
    const CString strShown = CQItemGanttModel::DrawnText(t, pDC->GetTextExtent(t).cx, x1 - x0, nHashW, bHideZero);
    if (strShown.IsEmpty()) continue;
    // Compares the unrounded stock: with a safety stock of 10, 9.996 is red although one decimal
    // shows 10.0, and exactly 10 is not. A row without an item record is red throughout.
    const bool bShort = row.pItem == NULL || row.pItem->SAFTYSTOCK > dStock;
    pDC->SetTextColor(bShort ? RGB(255, 0, 0) : crText);
    CRect rc(x0 + 2, rcRow.top + 2, x1 - 2, rcRow.bottom - 2);
    pDC->DrawText(strShown, rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// ---- commands -----------------------------------------------------------------------------

void CQStockFlowV::BuildContextMenu(CMenu& menu, CPoint) {
  AppendTimeScaleItem(menu);
  menu.AppendMenu(MF_STRING | (m_model.IsNarrowed() ? MF_ENABLED : MF_GRAYED), ID_QVS_CLEAR_NARROW,
                  QVViewString(IDS_QVS_CLEAR_NARROW, "絞込解除"));
}

void CQStockFlowV::OnClearNarrowing() { ClearNarrowing(); }

void CQStockFlowV::OnTimeScale() {
  if (EditTimeScale(QVViewString(IDS_QVS_FLOW_TITLE, "在庫データ"))) Refresh(FALSE, TRUE);
}

CString CQStockFlowV::MakeCsvText() {
  CString titles[5];
  ColumnTitles(titles);
  const char chZero = ZeroSetting("GR_STOCKFZERO");
  // Every time column of the shown period, from the bucket one column span before its start.
  int a = 0, b = 0;
  // b is exclusive. With bounds starting one step before the shown start, buckets of one step and
  // 7 columns, a is 0 and b is 8.
  m_model.BucketIndex(m_tmDispStart - m_nStep, m_tmDispStart + m_nStep * m_nColCount, a, b);
  return m_model.CsvText(QVViewString(IDS_QVS_FLOW_TITLE, "在庫データ"), titles, m_bucket.nClmnSel, m_gridRows, a, b,
                         chZero);
}

void CQStockFlowV::OnCsv() { ExportCsv(MakeCsvText(), "GR_STOCKFCSVDNAME"); }

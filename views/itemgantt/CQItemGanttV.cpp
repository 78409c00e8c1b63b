// CQItemGanttV.cpp - the item Gantt chart's settings, refresh, drawing, printing and commands.
#include "CQItemGanttV.h"

#include <vector>

#include "QVParamAccess.h"
#include "QVViewString.h"
#include "QVViewsRes.h"

// Feeds the stored GT_ITEM settings into the item Gantt model and shows or exports what it
// computes. BindParams loads the settings into members, and Rebuild copies them into the model's
// build and column settings and hands both to the shared bucket view. DrawBucketRow and
// MakeCsvText then only read the model, so a changed setting of the build shows after the next
// Rebuild. The zero setting is the exception: both fetch it at each call.
IMPLEMENT_DYNCREATE(CQItemGanttV, CQBucketGanttView)

BEGIN_MESSAGE_MAP(CQItemGanttV, CQBucketGanttView)
  ON_COMMAND(ID_QVV_CSV, OnCsv)
END_MESSAGE_MAP()

namespace {
const QVBucketViewKind kItemGanttKind = {"GT_ITEM", "CQItemGanttV", {1, 1, 0, 0, 0}, 0, FALSE, TRUE, FALSE, TRUE};
}  // namespace

// Passing TRUE makes BindParams set defaults without asking for a document. A call from the
// constructor reaches this class's version, not that of a derived class.
CQItemGanttV::CQItemGanttV() : CQBucketGanttView(kItemGanttKind) { BindParams(TRUE); }

int CQItemGanttV::BindParams(BOOL bDefaults) {
  int nChanged = CQBucketGanttView::BindParams(bDefaults);
  BindRangeParams(bDefaults, nChanged, m_set.range);
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  const QVKpValueDesc nums[] = {
      {"TMSCBKTTMENB", &m_set.nTmscBktTm, 1, QV_KP_INT},
      {"WEEKSTROFSET", &m_set.nWeekStart, 0, QV_KP_INT},
      {"FACT", &m_set.nFact, 1, QV_KP_INT},
  };
  // The |= reads every value even after one has changed, and the result tells the caller whether
  // any did.
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  // This view never compresses time without work.
  m_scale.bHideNonWork = 0;
  return nChanged;
}

CString CQItemGanttV::DefaultColumnTitle(int nCol, int n) const {
  static const UINT kKeyTitles[8] = {0, IDS_QVV_KEY_RESOURCE, IDS_QVV_KEY_RESOURCE + 1, IDS_QVV_KEY_ITEM,
                                     IDS_QVV_KEY_ITEMGROUP, IDS_QVV_KEY_LOT, IDS_QVV_KEY_LOTNUMBER, IDS_QVV_KEY_JOB};
  // This test has to come first: in the two key columns a number is a key kind, while 1 to 7 in
  // later columns stand for resource fields. Entry 0 of the table is only a filler that lets the
  // kind serve as index.
  if (nCol < 2) return n >= 1 && n <= 7 ? QVViewString(kKeyTitles[n], "") : CString();
  if (n >= 1 && n <= 42) return QVViewString(IDS_QVV_RES_FIELD0 + n, "");
  if (n >= 43 && n <= 70) return QVViewString(IDS_QVV_ITEM_FIELD0 + (n - 42), "");
  return n == 71 ? QVViewString(IDS_QVV_TOTAL, "") : CString();
}

void CQItemGanttV::Rebuild() {
  QVItemGanttSettings s;
  TakeShownPeriod(s, m_set.nWeekStart);
  s.nKey1 = m_bucket.nClmnSel[0];
  s.nKey2 = m_bucket.nClmnSel[1];
  s.bItemRange = m_set.range.nRange == 1;
  // The range ends are worked out even when the range is off; the model looks at them only with
  // bItemRange set.
  CalcRange(m_set.range, s.tmRangeStart, s.tmRangeEnd);
  s.strItemFilter = m_set.range.strFindItem;
  s.strLotFilter = m_set.range.strFindLot;
  QVItemGanttColumns cols;
  cols.nFact = m_set.nFact;
  CString titles[5];
  ColumnTitles(titles);
  BuildFromSource(m_model, s, cols, titles, QVViewString(IDS_QVV_PRODUCTION_TITLE, "製造数量集計データ"));
}

// ---- drawing ------------------------------------------------------------------------------

void CQItemGanttV::DrawOverRows(CDC* pDC, const QVBucketCells& cells) {
  DrawScaleLines(pDC, cells.rc, FALSE, m_set.nTmscBktTm == 1);
}

void CQItemGanttV::DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) {
  const CQItemGanttObj& row = *m_model.Rows()[static_cast<size_t>(nRow)];
  const std::vector<QVGanttTime>& b = m_model.Bounds();
  const int nBuckets = m_model.BucketCount();
  const bool bHideZero = ZeroSetting("GT_ITEMZERO") == '0';
  std::vector<CString> texts;
  std::vector<double> qty;
  row.DenseQty(nBuckets, qty);
  // Texts are carried from the first bucket, including those not on screen, so scrolling does not
  // change the number shown in a bucket.
  CQItemGanttModel::CarryTexts(qty.data(), nBuckets, m_set.nFact, bHideZero, texts);
  COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
  if (row.crColor != 0) {
    // Weighted brightness picks a readable text colour: pure blue gives 255 * 114 / 1000 = 29 and
    // white text, yellow gives 225 and black text.
    const int nLum = (GetRValue(row.crColor) * 299 + GetGValue(row.crColor) * 587 + GetBValue(row.crColor) * 114) / 1000;
    crText = nLum < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  pDC->SetTextColor(crText);
  const int nHashW = pDC->GetTextExtent("#").cx;
  for (int k = 0; k < nBuckets; ++k) {
    // Skips before any text is measured, as most cells of a sparse row can be empty when zeros are
    // hidden.
    if (texts[static_cast<size_t>(k)].IsEmpty()) continue;
    int x0 = 0, x1 = 0;
    if (!BucketSpan(b[static_cast<size_t>(k)], b[static_cast<size_t>(k) + 1], cells.rc, cells.nLeftTime, x0, x1))
      continue;
    const CString& t = texts[static_cast<size_t>(k)];
    const CString strShown =
        CQItemGanttModel::DrawnText(t, pDC->GetTextExtent(t).cx, x1 - x0, nHashW, bHideZero);
    if (strShown.IsEmpty()) continue;
    CRect rc(x0 + 2, rcRow.top + 2, x1 - 2, rcRow.bottom - 2);
    pDC->DrawText(strShown, rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// ---- commands -----------------------------------------------------------------------------

void CQItemGanttV::BuildContextMenu(CMenu& menu, CPoint) { AppendTimeScaleItem(menu); }

void CQItemGanttV::OnTimeScale() {
  if (EditTimeScale(QVViewString(IDS_QVV_PRODUCTION_TITLE, "製造数量集計データ"))) Refresh(FALSE, TRUE);
}

CString CQItemGanttV::MakeCsvText() {
  CString titles[5];
  ColumnTitles(titles);
  const char chZero = ZeroSetting("GT_ITEMZERO");
  int nFirst = 0, nEnd = 0;
  // Limits the export to the buckets under the shown columns. A column stores only its start, so
  // the last one's end is its start plus one step. Without columns the range stays 0 to 0 and the
  // rows are written without quantities.
  if (m_nColCount > 0)
    m_model.CoveredBuckets(m_cols[0].tmStart, m_cols[static_cast<size_t>(m_nColCount) - 1].tmStart + m_nStep, nFirst, nEnd);
  return m_model.CsvText(QVViewString(IDS_QVV_PRODUCTION_TITLE, "製造数量集計データ"), titles, m_bucket.nClmnSel,
                         m_set.nFact, chZero, nFirst, nEnd);
}

void CQItemGanttV::OnCsv() { ExportCsv(MakeCsvText(), "GT_ITEMCSVDNAME"); }

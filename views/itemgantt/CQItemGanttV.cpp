// CQItemGanttV.cpp - the item Gantt chart's settings, refresh, drawing, printing and commands.
#include "CQItemGanttV.h"

#include <algorithm>
#include <vector>

#include "CQHint.h"
#include "QVProgram.h"
#include "QVParamAccess.h"
#include "QVViewsRes.h"

IMPLEMENT_DYNCREATE(CQItemGanttV, CQBucketGanttView)

BEGIN_MESSAGE_MAP(CQItemGanttV, CQBucketGanttView)
  ON_COMMAND(ID_QVV_TIME_SCALE, OnTimeScale)
  ON_MESSAGE(UM_TIMESCALE, OnTimeScaleMessage)
  ON_COMMAND(ID_QVV_CSV, OnCsv)
  ON_COMMAND(ID_QVV_HELP, OnHelpTopic)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CQGanttView::PrintPreviewKeepTopLeft)
END_MESSAGE_MAP()

namespace {
CString ItemGanttString(UINT nId, LPCSTR pszDefault) {
  CString s;
  if (!s.LoadString(nId)) s = pszDefault;
  return s;
}
}  // namespace

CQItemGanttV::CQItemGanttV() {
  m_strPrefix = "GT_ITEM";
  m_strTraceName = "CQItemGanttV";
  BindParams(TRUE);
}

CQItemGanttV::~CQItemGanttV() {}

int CQItemGanttV::BindParams(BOOL bDefaults) {
  int nChanged = 0;
  static const int kSel[5] = {1, 1, 0, 0, 0};
  BindCommonParams(bDefaults, nChanged, kSel);
  BindRangeParams(bDefaults, nChanged, m_set.range);
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  const QVKpValueDesc nums[] = {
      {"TMSCBKTTMENB", &m_set.nTmscBktTm, 1, QV_KP_INT},
      {"WEEKSTROFSET", &m_set.nWeekStart, 0, QV_KP_INT},
      {"FACT", &m_set.nFact, 1, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  // This view never compresses time without work.
  m_bHideNonWork = 0;
  return nChanged;
}

void CQItemGanttV::ColumnTitles(CString titles[5]) {
  static const UINT kKeyTitles[8] = {0, IDS_QVV_KEY_RESOURCE, IDS_QVV_KEY_RESOURCE + 1, IDS_QVV_KEY_ITEM,
                                     IDS_QVV_KEY_ITEMGROUP, IDS_QVV_KEY_LOT, IDS_QVV_KEY_LOTNUMBER, IDS_QVV_KEY_JOB};
  for (int c = 0; c < 5; ++c) {
    const int n = m_bucket.nClmnSel[c];
    titles[c].Empty();
    if (!m_textCols[c].strTitle.IsEmpty()) titles[c] = m_textCols[c].strTitle;
    else if (c < 2) {
      if (n >= 1 && n <= 7) titles[c].LoadString(kKeyTitles[n]);
    } else if (n >= 1 && n <= 42) titles[c].LoadString(IDS_QVV_RES_FIELD0 + n);
    else if (n >= 43 && n <= 70) titles[c].LoadString(IDS_QVV_ITEM_FIELD0 + (n - 42));
    else if (n == 71) titles[c].LoadString(IDS_QVV_TOTAL);
  }
}

void CQItemGanttV::Refresh(BOOL bReadParams, BOOL bForce) {
  CWaitCursor wait;
  ReadingText reading(this);
  const int nChanged = bReadParams ? BindParams(FALSE) : 0;
  if (!nChanged && !bForce) return;
  if (m_bucket.nPrintRange == 1 && m_pPrintState == NULL) ShowPrintPeriod();
  CalcDisplayRange();
  QVItemGanttSettings s;
  s.tmDispStart = m_tmDispStart;
  s.tmDispEnd = m_tmDispEnd;
  s.nLowUnit = m_nLowUnit;
  s.nLowInt = m_nLowInt;
  s.nWeekStart = m_set.nWeekStart;
  s.strDateSep = m_strDateSep;
  s.nKey1 = m_bucket.nClmnSel[0];
  s.nKey2 = m_bucket.nClmnSel[1];
  s.bItemRange = m_set.range.nRange == 1;
  CalcRange(m_set.range, s.tmRangeStart, s.tmRangeEnd);
  s.strItemFilter = m_set.range.strFindItem;
  s.strLotFilter = m_set.range.strFindLot;
  QVResGanttSource src;
  if (Host().GetSource(src)) {
    m_model.Build(src, s);
    QVItemGanttColumns cols;
    for (int c = 0; c < 5; ++c) {
      cols.nSel[c] = m_bucket.nClmnSel[c];
      cols.strFormat[c] = m_bucket.strClmFmt[c];
      cols.strFind[c] = m_bucket.strClmFind[c];
    }
    cols.nFact = m_set.nFact;
    m_model.FillTexts(src, cols);
    m_model.Sort(m_bucket.nClmSortKind);
  } else {
    m_model.Clear();
  }
  if (GetParam() == NULL) return;
  std::vector<int> rows;
  std::vector<COLORREF> colours;
  std::vector<const CString*> texts;
  CollectGridRows(m_model.Rows(), rows, texts, colours);
  CString titles[5];
  ColumnTitles(titles);
  BOOL bLocked = LockUpdate(TRUE);
  LayGrid(titles, rows, texts, colours);
  LockUpdate(bLocked);
  CheckColumnLimit(ItemGanttString(IDS_QVV_PRODUCTION_TITLE, "製造数量集計データ"));
  if (m_hWnd != NULL) Invalidate(FALSE);
}

// ---- drawing ------------------------------------------------------------------------------

void CQItemGanttV::DrawOverRows(CDC* pDC, const CRect& rcCells) {
  if (m_set.nTmscBktTm == 1)
    DrawTimeLines(pDC, rcCells.left, rcCells.top, rcCells.bottom, RGB(255, 0, 0), m_strDateSep, m_tmDispStart,
                  m_tmDispEnd);
}

void CQItemGanttV::DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const CRect& rcDraw, int nLeftTime) {
  const CQItemGanttObj& row = *m_model.Rows()[static_cast<size_t>(nRow)];
  const std::vector<QVGanttTime>& b = m_model.Bounds();
  const int nBuckets = m_model.BucketCount();
  CString strZero;
  const bool bHideZero = Host().ReadParamText("GT_ITEMZERO", strZero) && !strZero.IsEmpty() && strZero[0] == '0';
  std::vector<CString> texts;
  std::vector<double> qty;
  row.DenseQty(nBuckets, qty);
  CQItemGanttModel::CarryTexts(qty.data(), nBuckets, m_set.nFact, bHideZero, texts);
  COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
  if (row.crColor != 0) {
    const int nLum = (GetRValue(row.crColor) * 299 + GetGValue(row.crColor) * 587 + GetBValue(row.crColor) * 114) / 1000;
    crText = nLum < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  pDC->SetTextColor(crText);
  const int nHashW = pDC->GetTextExtent("#").cx;
  for (int k = 0; k < nBuckets; ++k) {
    if (texts[static_cast<size_t>(k)].IsEmpty()) continue;
    int x0 = 0, x1 = 0;
    if (!BucketSpan(b[static_cast<size_t>(k)], b[static_cast<size_t>(k) + 1], rcDraw, nLeftTime, x0, x1)) continue;
    const CString& t = texts[static_cast<size_t>(k)];
    const CString strShown =
        CQItemGanttModel::DrawnText(t, pDC->GetTextExtent(t).cx, x1 - x0, nHashW, bHideZero);
    if (strShown.IsEmpty()) continue;
    CRect rc(x0 + 2, rcRow.top + 2, x1 - 2, rcRow.bottom - 2);
    pDC->DrawText(strShown, rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// ---- printing -----------------------------------------------------------------------------

BOOL CQItemGanttV::OnPreparePrinting(CPrintInfo* pInfo) { return PreparePrintState(pInfo); }

void CQItemGanttV::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  StartFittedPrinting(pDC, pInfo, FALSE);
}

void CQItemGanttV::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { EndPrintState(pDC, pInfo); }

// ---- commands -----------------------------------------------------------------------------

void CQItemGanttV::ShowContextMenu(CPoint point) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  CString strText;
  if (!strText.LoadString(ID_QVV_TIME_SCALE)) strText = "タイムスケール変更";
  menu.AppendMenu(MF_STRING, ID_QVV_TIME_SCALE, strText);
  CPoint pt = point;
  ClientToScreen(&pt);
  Host().TrackContextMenu(this, &menu, pt);
}

void CQItemGanttV::OnTimeScale() {
  if (EditTimeScale(ItemGanttString(IDS_QVV_PRODUCTION_TITLE, "製造数量集計データ"))) Refresh(FALSE, TRUE);
}

LRESULT CQItemGanttV::OnTimeScaleMessage(WPARAM, LPARAM) {
  OnTimeScale();
  return 0;
}

void CQItemGanttV::OnHelpTopic() { QVShowHelpTopic("Jump_ProductionQtyData"); }

CString CQItemGanttV::MakeCsvText() {
  CString titles[5];
  ColumnTitles(titles);
  CString strZero;
  const char chZero = Host().ReadParamText("GT_ITEMZERO", strZero) && !strZero.IsEmpty() ? strZero[0] : ' ';
  int nFirst = 0, nEnd = 0;
  if (m_nColCount > 0)
    m_model.CoveredBuckets(m_cols[0].tmStart, m_cols[static_cast<size_t>(m_nColCount) - 1].tmStart + m_nStep, nFirst, nEnd);
  return m_model.CsvText(ItemGanttString(IDS_QVV_PRODUCTION_TITLE, "製造数量集計データ"), titles, m_bucket.nClmnSel,
                         m_set.nFact, chZero, nFirst, nEnd);
}

void CQItemGanttV::OnCsv() { ExportCsv(MakeCsvText(), "GT_ITEMCSVDNAME"); }

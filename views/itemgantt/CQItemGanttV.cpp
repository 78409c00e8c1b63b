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
      {"RANGE", &m_nItemRange, 0, QV_KP_INT},
      {"RANGESTARTSEL", &m_nRangeStartSel, 0, QV_KP_INT},
      {"RANGESTARTABSDTM", &m_tmRangeStartAbs, 0, QV_KP_DATETIME},
      {"RANGEENDSEL", &m_nRangeEndSel, 0, QV_KP_INT},
      {"RANGEENDABSDTM", &m_tmRangeEndAbs, 0, QV_KP_DATETIME},
      {"WEEKSTROFSET", &m_nWeekStart, 0, QV_KP_INT},
      {"FACT", &m_nFact, 1, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  // This view never compresses time without work.
  m_bHideNonWork = 0;
  return nChanged;
}

void CQItemGanttV::CalcItemRange(QVGanttTime& tmStart, QVGanttTime& tmEnd) {
  const QVGanttPeriod period = MakePeriod();
  QVGanttTime tBase = QVGanttBaseTime(period);
  if (m_nRangeStartSel == 1)
    tmStart = QVGanttApplyOffset(tBase, m_strRangeStartOfs[0], m_strRangeStartOfs[1], m_strRangeStartOfs[2], NULL);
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

void CQItemGanttV::ColumnTitles(CString titles[5]) {
  static const UINT kKeyTitles[8] = {0, IDS_QVV_KEY_RESOURCE, IDS_QVV_KEY_RESOURCE + 1, IDS_QVV_KEY_ITEM,
                                     IDS_QVV_KEY_ITEMGROUP, IDS_QVV_KEY_LOT, IDS_QVV_KEY_LOTNUMBER, IDS_QVV_KEY_JOB};
  for (int c = 0; c < 5; ++c) {
    const int n = m_nClmnSel[c];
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
  if (m_nPrintRange == 1 && m_pPrintState == NULL) {
    SetDisplayRange(m_nPrintRangeStartSel, m_strPrintStartOfs[0], m_strPrintStartOfs[1], m_strPrintStartOfs[2],
                    m_tmPrintRangeStart, m_nPrintRangeEndSel, m_strPrintEndOfs[0], m_strPrintEndOfs[1],
                    m_strPrintEndOfs[2], m_tmPrintRangeEnd);
    m_period.dspStart.nSel = 2;
    m_period.end.nSel = 2;
  }
  CalcDisplayRange();
  CalcItemRange(m_tmItemStart, m_tmItemEnd);
  QVItemGanttSettings s;
  s.tmDispStart = m_tmDispStart;
  s.tmDispEnd = m_tmDispEnd;
  s.nLowUnit = m_nLowUnit;
  s.nLowInt = m_nLowInt;
  s.nWeekStart = m_nWeekStart;
  s.strDateSep = m_strDateSep;
  s.nKey1 = m_nClmnSel[0];
  s.nKey2 = m_nClmnSel[1];
  s.bItemRange = m_nItemRange == 1;
  s.tmRangeStart = m_tmItemStart;
  s.tmRangeEnd = m_tmItemEnd;
  s.strItemFilter = m_strFindItem;
  s.strLotFilter = m_strFindLot;
  QVResGanttSource src;
  if (GetSource(src)) {
    m_model.Build(src, s);
    QVItemGanttColumns cols;
    for (int c = 0; c < 5; ++c) {
      cols.nSel[c] = m_nClmnSel[c];
      cols.strFormat[c] = m_strClmFmt[c];
      cols.strFind[c] = m_strClmFind[c];
    }
    cols.nFact = m_nFact;
    m_model.FillTexts(src, cols);
    m_model.Sort(m_nClmSortKind);
  } else {
    m_model.Clear();
  }
  if (GetParam() == NULL) return;
  std::vector<int> rows;
  std::vector<COLORREF> colours;
  std::vector<const CString*> texts;
  for (size_t i = 0; i < m_model.Rows().size(); ++i) {
    const CQItemGanttObj& r = *m_model.Rows()[i];
    colours.push_back(r.crColor);
    texts.push_back(r.strText);
    if (r.bVisible) rows.push_back(static_cast<int>(i));
  }
  CString titles[5];
  ColumnTitles(titles);
  LPCSTR fallback[5];
  for (int c = 0; c < 5; ++c) fallback[c] = titles[c];
  BOOL bLocked = LockUpdate(TRUE);
  BuildTimeScale(static_cast<DWORD>(rows.size()) + 1, NULL, fallback, m_nClmnSel);
  LayoutTimeColumns();
  FillGridRows(rows, texts, colours);
  LockUpdate(bLocked);
  CheckColumnLimit(ItemGanttString(IDS_QVV_PRODUCTION_TITLE, "製造数量集計データ"));
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQItemGanttV::OnInitialUpdate() {
  CQBucketGanttView::OnInitialUpdate();
  Refresh(TRUE, TRUE);
  if (m_nLeftColSetting > QVGANTT_FROZEN_COLS && static_cast<DWORD>(m_nLeftColSetting) <= GetColCount())
    SetLeftCol(static_cast<DWORD>(m_nLeftColSetting));
}

// ---- drawing ------------------------------------------------------------------------------

void CQItemGanttV::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  CQGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
  if (pDC == NULL || GetRowCount() < QVGANTT_FIRST_DATA_ROW || m_nColCount <= 0) return;
  const DWORD nTop = std::max<DWORD>(GetTopRow(), QVGANTT_FIRST_DATA_ROW);
  const DWORD nLast = std::min(GetLastVisibleRow(), GetRowCount());
  const DWORD nLeftCol = GetLeftCol();
  const DWORD nRightCol = std::min(GetLastVisibleCol(), GetColCount());
  if (nLast < nTop || nLeftCol < QVGANTT_FIRST_TIME_COL || nRightCol < nLeftCol) return;
  const int nLeftTime = static_cast<int>(nLeftCol) - QVGANTT_FIRST_TIME_COL;
  const CRect rcCells = CalcRectFromRowCol(nTop, nLeftCol, nLast, nRightCol);
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcCells);
  pDC->SetBkMode(TRANSPARENT);
  for (DWORD r = nTop; r <= nLast; ++r) {
    const int n = GridRowIndex(r);
    if (n < 0 || static_cast<size_t>(n) >= m_model.Rows().size()) continue;
    CRect rcRow = CalcRectFromRowCol(r, nLeftCol, r, nRightCol);
    DrawRow(pDC, *m_model.Rows()[static_cast<size_t>(n)], rcRow, rcCells, nLeftTime);
  }
  if (m_nTmscBktTm == 1)
    DrawTimeLines(pDC, rcCells.left, rcCells.top, rcCells.bottom, RGB(255, 0, 0), m_strDateSep, m_tmDispStart,
                  m_tmDispEnd);
  pDC->RestoreDC(nSaved);
}

void CQItemGanttV::DrawRow(CDC* pDC, const CQItemGanttObj& row, const CRect& rcRow, const CRect& rcDraw,
                           int nLeftTime) {
  const std::vector<QVGanttTime>& b = m_model.Bounds();
  const int nBuckets = m_model.BucketCount();
  CString strZero;
  const bool bHideZero = ReadParamText("GT_ITEMZERO", strZero) && !strZero.IsEmpty() && strZero[0] == '0';
  std::vector<CString> texts;
  std::vector<double> qty;
  row.DenseQty(nBuckets, qty);
  CQItemGanttModel::CarryTexts(qty.data(), nBuckets, m_nFact, bHideZero, texts);
  COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
  if (row.crColor != 0) {
    const int nLum = (GetRValue(row.crColor) * 299 + GetGValue(row.crColor) * 587 + GetBValue(row.crColor) * 114) / 1000;
    crText = nLum < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  pDC->SetTextColor(crText);
  const int nHashW = pDC->GetTextExtent("#").cx;
  for (int k = 0; k < nBuckets; ++k) {
    if (texts[static_cast<size_t>(k)].IsEmpty()) continue;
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
  TrackContextMenu(&menu, pt);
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
  const char chZero = ReadParamText("GT_ITEMZERO", strZero) && !strZero.IsEmpty() ? strZero[0] : ' ';
  int nFirst = 0, nEnd = 0;
  if (m_nColCount > 0)
    m_model.CoveredBuckets(m_cols[0].tmStart, m_cols[static_cast<size_t>(m_nColCount) - 1].tmStart + m_nStep, nFirst, nEnd);
  return m_model.CsvText(ItemGanttString(IDS_QVV_PRODUCTION_TITLE, "製造数量集計データ"), titles, m_nClmnSel, m_nFact,
                         chZero, nFirst, nEnd);
}

void CQItemGanttV::OnCsv() { ExportCsv(MakeCsvText(), "GT_ITEMCSVDNAME"); }

// CQResLoadV.cpp - the load graph's settings, refresh, drawing, printing and commands.
#include "CQResLoadV.h"

#include <time.h>

#include <algorithm>
#include <vector>

#include "CCallVelkEx3.h"
#include "CQHint.h"
#include "QVFieldText.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "QVParamAccess.h"
#include "QVShell.h"
#include "QVViewsRes.h"

IMPLEMENT_DYNCREATE(CQResLoadV, CQBucketGanttView)

BEGIN_MESSAGE_MAP(CQResLoadV, CQBucketGanttView)
  ON_COMMAND(ID_QVV_TIME_SCALE, OnTimeScale)
  ON_MESSAGE(UM_TIMESCALE, OnTimeScaleMessage)
  ON_COMMAND(ID_QVV_CSV, OnCsv)
  ON_COMMAND(ID_QVV_HELP, OnHelpTopic)
  ON_COMMAND(ID_QVV_SHOW_IN_RESGANTT, OnShowInResGantt)
  ON_COMMAND(ID_QVV_RESGANTT_COLUMN, OnResGanttColumn)
  ON_COMMAND(ID_QVV_EXTENSION, OnExtension)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CQGanttView::PrintPreviewKeepTopLeft)
END_MESSAGE_MAP()

namespace {
CString ResLoadString(UINT nId, LPCSTR pszDefault) {
  CString s;
  if (!s.LoadString(nId)) s = pszDefault;
  return s;
}

CString ResLoadTimeText(__time64_t t, LPCSTR pszFormat) {
  struct tm v;
  char buf[64] = "";
  if (_localtime64_s(&v, &t) == 0) strftime(buf, sizeof(buf), pszFormat, &v);
  return buf;
}
}  // namespace

CQResLoadV::CQResLoadV() {
  m_strPrefix = "GT_LD";
  m_strTraceName = "CQResLoadV";
  BindParams(TRUE);
}

CQResLoadV::~CQResLoadV() {}

int CQResLoadV::BindParams(BOOL bDefaults) {
  int nChanged = 0;
  static const int kSel[5] = {1, 3, 2, 4, 0};
  BindCommonParams(bDefaults, nChanged, kSel);
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  const QVKpValueDesc nums[] = {
      {"TMSCSPRTTMENB", &m_nTmscSprtTm, 1, QV_KP_INT},
      {"TMSCBKTTMENB", &m_nTmscBktTm, 1, QV_KP_INT},
      {"INTTIMESEL", &m_nIntTime, 1, QV_KP_INT},
      {"CNTDSPSEL", &m_draw.nCntDsp, 2, QV_KP_INT},
      {"DANTMINSEL", &m_draw.nDantMin, 0, QV_KP_INT},
      {"NOASRDSP", &m_nNoAsrDsp, 1, QV_KP_INT},
      {"WEEKSTROFSET", &m_nWeekStart, 0, QV_KP_INT},
      {"VSCALE", &m_draw.nVScale, 1, QV_KP_INT},
      {"VSCALEMAX", &m_draw.nVScaleMax, 100, QV_KP_INT},
      {"THRESHOLDU", &m_draw.nThresholdU, 100, QV_KP_INT},
      {"THRESHOLDL", &m_draw.nThresholdL, 100, QV_KP_INT},
      {"COLORH", &m_draw.crH, static_cast<int>(RGB(255, 0, 0)), QV_KP_COLOR},
      {"COLORM", &m_draw.crM, static_cast<int>(RGB(0, 255, 0)), QV_KP_COLOR},
      {"COLORD", &m_draw.crD, static_cast<int>(RGB(0, 255, 255)), QV_KP_COLOR},
      {"COLORL", &m_draw.crL, static_cast<int>(RGB(255, 255, 0)), QV_KP_COLOR},
      {"PRINTPAGE", &m_nPrintPage, 0, QV_KP_INT},
      {"PRINTPAGENUMHOR", &m_nPrintPageNumHor, 1, QV_KP_INT},
      {"PRINTPAGENUMVER", &m_nPrintPageNumVer, 0, QV_KP_INT},
      {"PRINTPAGECOLS", &m_nPrintPageCols, 7, QV_KP_INT},
      {"PRINTPAGERES", &m_nPrintPageRes, 0, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  m_bHideNonWork = 0;
  return nChanged;
}

void CQResLoadV::ColumnTitles(CString titles[5]) {
  for (int c = 0; c < 5; ++c) {
    const int n = m_nClmnSel[c];
    titles[c].Empty();
    if (!m_textCols[c].strTitle.IsEmpty()) titles[c] = m_textCols[c].strTitle;
    else if (c == 0) {
      if (n >= 1 && n <= 3) titles[c].LoadString(IDS_QVV_KEY_RESOURCE + n - 1);
    } else if (n >= 1 && n <= 42) titles[c].LoadString(IDS_QVV_RES_FIELD0 + n);
  }
}

void CQResLoadV::Refresh(BOOL bReadParams, BOOL bForce) {
  CWaitCursor wait;
  ReadingText reading(this);
  const int nChanged = bReadParams ? BindParams(FALSE) : 0;
  if (!nChanged && !bForce) return;
  CalcDisplayRange();
  QVResLoadSettings s;
  s.tmDispStart = m_tmDispStart;
  s.tmDispEnd = m_tmDispEnd;
  s.nIntTime = m_nIntTime;
  s.nWeekStart = m_nWeekStart;
  s.strDateSep = m_strDateSep;
  s.nDantMin = m_draw.nDantMin;
  s.nNoAsrDsp = m_nNoAsrDsp;
  s.nKey1 = m_nClmnSel[0];
  m_draw.nLowUnit = m_nLowUnit;
  QVResGanttSource src;
  if (GetSource(src)) {
    m_model.Build(src, s);
    QVResLoadColumns cols;
    for (int c = 0; c < 5; ++c) {
      cols.nSel[c] = m_nClmnSel[c];
      cols.strFormat[c] = m_strClmFmt[c];
      cols.strFind[c] = m_strClmFind[c];
    }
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
    const CQResLoadObj& r = *m_model.Rows()[i];
    colours.push_back(r.crColor);
    texts.push_back(r.strText);
    if (r.bVisible) rows.push_back(static_cast<int>(i));
  }
  CString titles[5];
  ColumnTitles(titles);
  LPCSTR fallback[5];
  for (int c = 0; c < 5; ++c) fallback[c] = titles[c];
  BuildTimeScale(static_cast<DWORD>(rows.size()) + 1, NULL, fallback, m_nClmnSel);
  LayoutTimeColumns();
  FillGridRows(rows, texts, colours);
  CheckColumnLimit(ResLoadString(IDS_QVV_LOAD_CAPTION, "資源負荷グラフ"));
  if (m_hWnd != NULL) Invalidate(FALSE);
}

void CQResLoadV::OnInitialUpdate() {
  CQBucketGanttView::OnInitialUpdate();
  Refresh(TRUE, TRUE);
  if (m_nLeftColSetting > QVGANTT_FROZEN_COLS && static_cast<DWORD>(m_nLeftColSetting) <= GetColCount())
    SetLeftCol(static_cast<DWORD>(m_nLeftColSetting));
}

// ---- drawing ------------------------------------------------------------------------------

void CQResLoadV::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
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
    const CQResLoadObj& row = *m_model.Rows()[static_cast<size_t>(n)];
    const CRect rcRow = CalcRectFromRowCol(r, nLeftCol, r, nRightCol);
    DrawRow(pDC, row, rcRow, rcCells, nLeftTime);
    if (m_nTimeBktEnb == 1 && m_nTmscBktTm == 1) {
      CString strBuckets = m_strPatternSep;
      if (row.pResource != NULL && row.pResource->TIMEBUCKET[0] != 0)
        strBuckets = QVFieldString<CString>(row.pResource->TIMEBUCKET);
      DrawTimeLines(pDC, rcCells.left, rcRow.top, rcRow.bottom, RGB(0, 0, 255), strBuckets, m_tmDispStart, m_tmDispEnd);
    }
  }
  if (m_nTmscSprtTm == 1)
    DrawTimeLines(pDC, rcCells.left, rcCells.top, rcCells.bottom, RGB(255, 0, 0), m_strDateSep, m_tmDispStart,
                  m_tmDispEnd);
  pDC->RestoreDC(nSaved);
}

void CQResLoadV::DrawBar(CDC* pDC, int x0, int x1, int nBottom, int nHeight, COLORREF cr) {
  if (nHeight <= 0 || x1 <= x0) return;
  CBrush brush(cr);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  CPen* pOldPen = pDC->SelectObject(&pen);
  POINT pts[4] = {{x0, nBottom}, {x0, nBottom - nHeight}, {x1, nBottom - nHeight}, {x1, nBottom}};
  pDC->Polygon(pts, 4);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

void CQResLoadV::DrawRow(CDC* pDC, const CQResLoadObj& row, const CRect& rcRow, const CRect& rcDraw, int nLeftTime) {
  const int nBottom = rcRow.bottom - 1;
  const int nRowHeight = rcRow.Height();
  pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  for (const QVLoadBucket& b : row.b) {
    const int x0 = GanttTimeToX(nLeftTime, m_cols.data(), b.tmStart, rcDraw.left, m_nColCount, m_nStep);
    const int x1 = GanttTimeToX(nLeftTime, m_cols.data(), b.tmEnd, rcDraw.left, m_nColCount, m_nStep) - 1;
    if (x1 <= rcDraw.left || x0 >= rcDraw.right || x1 <= x0) continue;
    const QVLoadBars bars = CQResLoadModel::BucketBars(row, b, m_draw);
    if (!bars.bShow) continue;
    if (bars.bCapTotal) {
      DrawBar(pDC, x0, x1, nBottom, CQResLoadModel::BarHeight(bars.c, bars.S, nRowHeight), RGB(192, 192, 192));
      DrawBar(pDC, x0, x1, nBottom, CQResLoadModel::BarHeight(bars.t, bars.S, nRowHeight), bars.crTotal);
    }
    DrawBar(pDC, x0, x1, nBottom, CQResLoadModel::BarHeight(bars.p, bars.S, nRowHeight), bars.crProd);
    // The value texts, one a line, inside the bar's column less 2 pixels.
    std::vector<double> values;
    CString strUnit;
    CQResLoadModel::BucketValues(b, m_draw, values, strUnit);
    if (values.empty()) continue;
    const int nDec = CQResLoadModel::ChooseDecimals(values[0], strUnit, x1 - x0,
                                                    [pDC](const CString& t) { return pDC->GetTextExtent(t).cx; });
    CString strBlock;
    int nWidest = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      CString t;
      t.Format("%.*f%s", nDec, values[i], static_cast<LPCSTR>(strUnit));
      nWidest = std::max(nWidest, static_cast<int>(pDC->GetTextExtent(t).cx));
      strBlock += (i > 0 ? "\n" : "") + t;
    }
    const int nLineH = pDC->GetTextExtent("0").cy;
    const int nBlockH = nLineH * static_cast<int>(values.size());
    CRect rc(x0 + 2, rcRow.top + (nRowHeight - nBlockH) / 2, x1 - 2, rcRow.top + (nRowHeight + nBlockH) / 2);
    const UINT nAlign = nWidest + 4 <= x1 - x0 - 4 ? DT_RIGHT : DT_LEFT;
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(CRect(x0 + 2, rcRow.top, x1 - 2, rcRow.bottom));
    pDC->DrawText(strBlock, rc, nAlign | DT_NOPREFIX);
    pDC->RestoreDC(nSaved);
  }
}

// ---- printing -----------------------------------------------------------------------------

BOOL CQResLoadV::OnPreparePrinting(CPrintInfo* pInfo) {
  BeginPrintState(pInfo);
  if (GetParam() != NULL && GetParam()->GetProperties() != NULL) {
    GetParam()->GetProperties()->m_awPageLayout1.RemoveAll();
    GetParam()->GetProperties()->m_awPageLayout2.RemoveAll();
    GetParam()->GetProperties()->m_nPageLayoutSpare = 0;
  }
  if (pInfo->m_bPreview && m_nPrintRange == 1) ApplyPrintPeriod();
  const BOOL bPrepared = CQBucketGanttView::OnPreparePrinting(pInfo);
  if (!bPrepared && !pInfo->m_bPreview) EndPrintState(NULL, pInfo);
  return bPrepared;
}

void CQResLoadV::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  StartPrinting(pDC, pInfo);
  QVLoadFitIn in;
  in.nMode = m_nPrintPage;
  in.nPagesHor = m_nPrintPageNumHor;
  in.nPagesVer = m_nPrintPageNumVer;
  in.nPageCols = m_nPrintPageCols;
  in.nPageRows = m_nPrintPageRes;
  in.nPageW = m_rectPrint.Width();
  in.nPageH = m_rectPrint.Height();
  in.nTextW = 45;
  for (DWORD c = 1; c <= 5; ++c)
    if (!IsColHidden(c)) in.nTextW += GetColWidth(c);
  in.nHeaderH = GetRowHeight(0) + GetRowHeight(1);
  for (int k = 0; k < m_nColCount; ++k)
    (GetColWidth(static_cast<DWORD>(k) + QVGANTT_FIRST_TIME_COL) == 2 ? in.nNarrowCols : in.nOtherCols) += 1;
  in.nDataRows = GetRowCount() >= QVGANTT_FIRST_DATA_ROW ? static_cast<int>(GetRowCount()) - 1 : 0;
  in.nGridCols = static_cast<int>(GetColCount());
  in.nGridRows = static_cast<int>(GetRowCount());
  in.nColWidth = m_nTimeColWidth;
  in.nRowHeight = m_nRowHeight;
  const QVLoadFitOut out = CQResLoadModel::FitPages(in);
  if (out.bChanged) m_pPrintState->bChanged = TRUE;
  // The page layout takes the breaks and the spare width (each page then holds the same
  // number of time columns); the end of printing clears them.
  if (CGXProperties* pProps = GetParam() != NULL ? GetParam()->GetProperties() : NULL) {
    for (int b : out.colBreaks) pProps->m_awPageLayout2.Add(static_cast<DWORD>(b));
    for (int b : out.rowBreaks) pProps->m_awPageLayout1.Add(static_cast<DWORD>(b));
    pProps->m_nPageLayoutSpare = out.nSpare;
  }
  if (out.bRefresh && (out.nColWidth != m_nTimeColWidth || out.nRowHeight != m_nRowHeight)) {
    m_nTimeColWidth = out.nColWidth;
    m_nRowHeight = out.nRowHeight;
    Refresh(FALSE, TRUE);
  }
  // The pages are laid out again for new sizes, breaks or a spare width.
  if (out.bRefresh || out.nSpare > 0) KeepTopLeftCell(pDC, pInfo, TRUE);
}

void CQResLoadV::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { EndPrintState(pDC, pInfo); }

// ---- context menu and commands ------------------------------------------------------------

BOOL CQResLoadV::HitDataCell(CPoint point, int& nRow, CString& strKey, __time64_t& t) {
  DWORD r = 0, c = 0;
  if (HitTest(point, &r, &c) != GX_CELLHIT || r < QVGANTT_FIRST_DATA_ROW || c < QVGANTT_FIRST_TIME_COL) return FALSE;
  nRow = GridRowIndex(r);
  if (nRow < 0) return FALSE;
  strKey = GetValueRowCol(r, 1);
  CRect rc;
  GetVisibleCellsRect(rc);
  t = GanttXToTime(static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL, m_nColCount, m_cols.data(), point.x,
                   rc.left);
  return t != 0;
}

void CQResLoadV::BuildContextMenu(CMenu& menu, CPoint point) {
  menu.AppendMenu(MF_STRING, ID_QVV_TIME_SCALE, ResLoadString(ID_QVV_TIME_SCALE, "タイムスケール変更"));
  CString strSel;
  const BOOL bStored = ReadParamText("GT_LDCLMNMSEL1", strSel);
  const BOOL bResourceKey = !bStored || (!strSel.IsEmpty() && strSel[0] == '1');
  int nRow = -1;
  CString strKey;
  __time64_t t = 0;
  const BOOL bHit = HitDataCell(point, nRow, strKey, t);
  menu.AppendMenu(MF_STRING | (bResourceKey && bHit ? MF_ENABLED : MF_GRAYED), ID_QVV_SHOW_IN_RESGANTT,
                  ResLoadString(ID_QVV_SHOW_IN_RESGANTT, "資源ガント検索"));
  CString strUse;
  if (ReadParamText("GT_LDTMGRUSE", strUse) && !strUse.IsEmpty() && strUse[0] == '1')
    menu.AppendMenu(MF_STRING, ID_QVV_RESGANTT_COLUMN, ResLoadString(IDS_QVV_RESGANTT_LINK, "資源ガントチャート連動"));
  QVShell* pShell = QVShellOf(this);
  if (pShell != NULL && pShell->IsExtensionContextOn()) {
    menu.AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(NULL));
    menu.AppendMenu(MF_STRING, ID_QVV_EXTENSION, ResLoadString(IDS_QVV_EXTENSION, "拡張コマンド"));
  }
}

void CQResLoadV::ShowContextMenu(CPoint point) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  BuildContextMenu(menu, point);
  CPoint pt = point;
  ClientToScreen(&pt);
  TrackContextMenu(&menu, pt);
}

void CQResLoadV::OnShowInResGantt() {
  int nRow = -1;
  CString strKey;
  __time64_t t = 0;
  if (!HitDataCell(m_ptContext, nRow, strKey, t)) return;
  if (QVShell* pShell = QVShellOf(this)) pShell->ShowInTimeView(32800, strKey, t);
}

void CQResLoadV::OnResGanttColumn() {
  QVShowInWhat what;
  what.nLeftCol = GetLeftCol();
  if (QVShell* pShell = QVShellOf(this)) pShell->ShowIn(32800, what);
}

void CQResLoadV::SendExtensionEvent(LPCSTR pszKey, LPCSTR pszTime) {
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc == NULL) return;
  CCallVelkEx3 ext;
  ext.VelkEx3Func(61, reinterpret_cast<INT_PTR>(pDoc->m_master.GetHeader()),
                  reinterpret_cast<INT_PTR>(pDoc->m_plan.GetHeader()), reinterpret_cast<INT_PTR>(pszKey),
                  reinterpret_cast<INT_PTR>(pszTime));
}

void CQResLoadV::OnExtension() {
  int nRow = -1;
  CString strKey;
  __time64_t t = 0;
  if (!HitDataCell(m_ptContext, nRow, strKey, t)) return;
  SendExtensionEvent(strKey, ResLoadTimeText(t, "%Y/%m/%d %H:%M:%S"));
}

void CQResLoadV::OnTimeScale() {
  if (!EditTimeScale(ResLoadString(IDS_QVV_LOAD_TITLE, "資源負荷グラフ"))) return;
  Refresh(FALSE, TRUE);
  // A time scale shared with the other views tells them too.
  if (m_bLoadSharedScale && m_pDocument != NULL) m_pDocument->UpdateAllViews(this, 0, NULL);
  SetCaption();
}

void CQResLoadV::SetCaption() {
  if (CWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL)
    pFrame->SetWindowText(ResLoadString(IDS_QVV_LOAD_CAPTION, "資源負荷グラフ"));
}

LRESULT CQResLoadV::OnTimeScaleMessage(WPARAM, LPARAM) {
  OnTimeScale();
  return 0;
}

void CQResLoadV::OnHelpTopic() { QVShowHelpTopic("Jump_ResLoadGraph"); }

CString CQResLoadV::MakeCsvText() {
  CString titles[5];
  ColumnTitles(titles);
  CString labels[6];
  labels[0] = ResLoadString(IDS_QVV_KIND, "種別");
  static const char* const kLabels[4] = {"計算期間", "稼働", "段取＋製造", "製造"};
  for (int i = 0; i < 4; ++i) labels[1 + i] = ResLoadString(IDS_QVV_LINE_CAPACITY + i, kLabels[i]);
  labels[5] = m_draw.nCntDsp == 1 ? ResLoadString(IDS_QVV_UNIT_TIME, "時間") : ResLoadString(IDS_QVV_UNIT_LOAD, "負荷");
  int nFirst = 0, nEnd = 0;
  if (m_nColCount > 0)
    m_model.CoveredBuckets(m_cols[0].tmStart, m_cols[static_cast<size_t>(m_nColCount) - 1].tmStart + m_nStep, nFirst, nEnd);
  return m_model.CsvText(ResLoadString(IDS_QVV_LOAD_TITLE, "資源負荷グラフ"), titles, m_nClmnSel, m_draw, labels, nFirst,
                         nEnd);
}

void CQResLoadV::OnCsv() {
  // The directory setting is read again from the store before the dialog.
  ExportCsv(MakeCsvText(), "GT_LDCSVDNAME");
}

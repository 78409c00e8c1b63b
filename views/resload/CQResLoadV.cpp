// CQResLoadV.cpp - the load graph's settings, refresh, drawing, printing and commands.
#include "CQResLoadV.h"

#include <time.h>

#include <algorithm>
#include <vector>

#include "CVELKDoc.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "QVParamAccess.h"
#include "QVShell.h"
#include "QVViewString.h"
#include "QVViewsRes.h"

// Draws load bars for each row over a time axis and adds printing, CSV export and jumps to other
// views. The base class's Refresh reads the settings through BindParams, works out the shown
// period and calls Rebuild, which passes both on together with m_model. Painting then comes row by
// row into DrawBucketRow, which asks CQResLoadModel for bar sizes, colours and texts and does the
// GDI work itself. Printing runs over the same grid with the sizes in m_scale changed for the job.
// The menu commands that need a cell work from the point kept at the right click.
IMPLEMENT_DYNCREATE(CQResLoadV, CQBucketGanttView)

BEGIN_MESSAGE_MAP(CQResLoadV, CQBucketGanttView)
  ON_COMMAND(ID_QVV_CSV, OnCsv)
  ON_COMMAND(ID_QVV_SHOW_IN_RESGANTT, OnShowInResGantt)
  ON_COMMAND(ID_QVV_RESGANTT_COLUMN, OnResGanttColumn)
  ON_COMMAND(ID_QVV_EXTENSION, OnExtension)
END_MESSAGE_MAP()

namespace {
CString ResLoadTimeText(__time64_t t, LPCSTR pszFormat) {
  struct tm v;
  char buf[64] = "";
  // A time that cannot be converted, such as a negative one, leaves the buffer as it was set up,
  // so the caller gets an empty text.
  if (_localtime64_s(&v, &t) == 0) strftime(buf, sizeof(buf), pszFormat, &v);
  return buf;
}
}  // namespace

namespace {
const QVBucketViewKind kResLoadKind = {"GT_LD", "CQResLoadV", {1, 3, 2, 4, 0}, 0, FALSE, TRUE, FALSE, FALSE};
}  // namespace

// Inside a constructor the call reaches this class's own BindParams, not that of a class derived
// from it. It fills the members with defaults before any document is asked.
CQResLoadV::CQResLoadV() : CQBucketGanttView(kResLoadKind) { BindParams(TRUE); }

int CQResLoadV::BindParams(BOOL bDefaults) {
  int nChanged = CQBucketGanttView::BindParams(bDefaults);
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  // The table holds addresses of this object's members, so it is built anew on each call and
  // cannot be static.
  const QVKpValueDesc nums[] = {
      {"TMSCSPRTTMENB", &m_set.nTmscSprtTm, 1, QV_KP_INT},
      {"TMSCBKTTMENB", &m_set.nTmscBktTm, 1, QV_KP_INT},
      {"INTTIMESEL", &m_set.nIntTime, 1, QV_KP_INT},
      {"CNTDSPSEL", &m_set.draw.nCntDsp, 2, QV_KP_INT},
      {"DANTMINSEL", &m_set.draw.nDantMin, 0, QV_KP_INT},
      {"NOASRDSP", &m_set.nNoAsrDsp, 1, QV_KP_INT},
      {"WEEKSTROFSET", &m_set.nWeekStart, 0, QV_KP_INT},
      {"VSCALE", &m_set.draw.nVScale, 1, QV_KP_INT},
      {"VSCALEMAX", &m_set.draw.nVScaleMax, 100, QV_KP_INT},
      {"THRESHOLDU", &m_set.draw.nThresholdU, 100, QV_KP_INT},
      {"THRESHOLDL", &m_set.draw.nThresholdL, 100, QV_KP_INT},
      {"COLORH", &m_set.draw.crH, static_cast<int>(RGB(255, 0, 0)), QV_KP_COLOR},
      {"COLORM", &m_set.draw.crM, static_cast<int>(RGB(0, 255, 0)), QV_KP_COLOR},
      {"COLORD", &m_set.draw.crD, static_cast<int>(RGB(0, 255, 255)), QV_KP_COLOR},
      {"COLORL", &m_set.draw.crL, static_cast<int>(RGB(255, 255, 0)), QV_KP_COLOR},
      {"PRINTPAGE", &m_set.nPrintPage, 0, QV_KP_INT},
      {"PRINTPAGENUMHOR", &m_set.nPrintPageNumHor, 1, QV_KP_INT},
      {"PRINTPAGENUMVER", &m_set.nPrintPageNumVer, 0, QV_KP_INT},
      {"PRINTPAGECOLS", &m_set.nPrintPageCols, 7, QV_KP_INT},
      {"PRINTPAGERES", &m_set.nPrintPageRes, 0, QV_KP_INT},
  };
  // The call stands on the right of |=, so every entry is read even after an earlier one has
  // reported a change.
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, m_strPrefix);
  // This comes after the base binding so that it overrides whatever that put there; it does not
  // count as a change.
  m_scale.bHideNonWork = 0;
  return nChanged;
}

// Column 0 names the row key and takes selections 1 to 3, the others take fields 1 to 42. The two
// ranges start differently: selection 1 gives IDS_QVV_KEY_RESOURCE itself in column 0, but
// IDS_QVV_RES_FIELD0 + 1 elsewhere. Any other selection gives an empty title.
CString CQResLoadV::DefaultColumnTitle(int nCol, int n) const {
  if (nCol == 0) return n >= 1 && n <= 3 ? QVViewString(IDS_QVV_KEY_RESOURCE + n - 1, "") : CString();
  return n >= 1 && n <= 42 ? QVViewString(IDS_QVV_RES_FIELD0 + n, "") : CString();
}

// Refresh calls this after CalcDisplayRange, so m_tmDispStart and m_tmDispEnd already hold the new
// period.
void CQResLoadV::Rebuild() {
  QVResLoadSettings s;
  s.tmDispStart = m_tmDispStart;
  s.tmDispEnd = m_tmDispEnd;
  s.nIntTime = m_set.nIntTime;
  s.nWeekStart = m_set.nWeekStart;
  s.strDateSep = m_strDateSep;
  s.nDantMin = m_set.draw.nDantMin;
  s.nNoAsrDsp = m_set.nNoAsrDsp;
  s.nKey1 = m_bucket.nClmnSel[0];
  // BucketBars and BucketValues see only the draw settings, not m_scale, so the unit has to be
  // copied again at each rebuild or they would work with the old time scale.
  m_set.draw.nLowUnit = m_scale.nLowUnit;
  QVResLoadColumns cols;
  CString titles[5];
  ColumnTitles(titles);
  BuildFromSource(m_model, s, cols, titles, QVViewString(IDS_QVV_LOAD_CAPTION, "資源負荷グラフ"));
}

// ---- drawing ------------------------------------------------------------------------------

void CQResLoadV::DrawOverRows(CDC* pDC, const QVBucketCells& cells) {
  // The bucket lines are switched off here because DrawBucketRow draws them for each row, where a
  // resource may have its own. The date lines come after all rows and so lie over the bars.
  DrawScaleLines(pDC, cells.rc, FALSE, m_set.nTmscSprtTm == 1);
}

void CQResLoadV::DrawBar(CDC* pDC, int x0, int x1, int nBottom, int nHeight, COLORREF cr) {
  if (nHeight <= 0 || x1 <= x0) return;
  CBrush brush(cr);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  CPen* pOldPen = pDC->SelectObject(&pen);
  POINT pts[4] = {{x0, nBottom}, {x0, nBottom - nHeight}, {x1, nBottom - nHeight}, {x1, nBottom}};
  pDC->Polygon(pts, 4);
  // Both old objects go back into the DC before the local pen and brush are destroyed, since a GDI
  // object must not be deleted while selected.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

// The bars share one bottom line and are painted from back to front: capacity, total, production.
// A later bar covers the lower part of the one before it.
void CQResLoadV::DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) {
  const CQResLoadObj& row = *m_model.Rows()[static_cast<size_t>(nRow)];
  const CRect& rcDraw = cells.rc;
  const int nLeftTime = cells.nLeftTime;
  const int nBottom = rcRow.bottom - 1;
  const int nRowHeight = rcRow.Height();
  pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  for (const QVLoadBucket& b : row.b) {
    const int x0 = GanttTimeToX(nLeftTime, m_cols.data(), b.tmStart, rcDraw.left, m_nColCount, m_nStep);
    // One pixel less keeps neighbours apart: a bucket from 60 to 100 is drawn from 60 to 99 and
    // the next starts at 100. A bucket only one pixel wide ends up with x1 equal to x0 and is
    // skipped below.
    const int x1 = GanttTimeToX(nLeftTime, m_cols.data(), b.tmEnd, rcDraw.left, m_nColCount, m_nStep) - 1;
    if (x1 <= rcDraw.left || x0 >= rcDraw.right || x1 <= x0) continue;
    const QVLoadBars bars = CQResLoadModel::BucketBars(row, b, m_set.draw);
    if (!bars.bShow) continue;
    if (bars.bCapTotal) {
      // All heights in a bucket are measured against the same bars.S and row height, which is what
      // makes them comparable by eye.
      DrawBar(pDC, x0, x1, nBottom, CQResLoadModel::BarHeight(bars.c, bars.S, nRowHeight), RGB(192, 192, 192));
      DrawBar(pDC, x0, x1, nBottom, CQResLoadModel::BarHeight(bars.t, bars.S, nRowHeight), bars.crTotal);
    }
    DrawBar(pDC, x0, x1, nBottom, CQResLoadModel::BarHeight(bars.p, bars.S, nRowHeight), bars.crProd);
    // The value texts, one a line, inside the bar's column less 2 pixels.
    std::vector<double> values;
    CString strUnit;
    CQResLoadModel::BucketValues(b, m_set.draw, values, strUnit);
    if (values.empty()) continue;
    // The decimals are chosen from the first value and used for all lines of the block. Widths are
    // measured on the DC being drawn to, so a printer gets its own choice.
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
    // The block is centred in the row: with a row height of 40 and two lines of 12, it runs from 8
    // to 32 below the top.
    CRect rc(x0 + 2, rcRow.top + (nRowHeight - nBlockH) / 2, x1 - 2, rcRow.top + (nRowHeight + nBlockH) / 2);
    // A text too wide for the column is set to the left so that clipping takes its end and not its
    // leading digits. In a bucket 50 pixels wide, texts up to 42 pixels are set to the right.
    const UINT nAlign = nWidest + 4 <= x1 - x0 - 4 ? DT_RIGHT : DT_LEFT;
    // IntersectClipRect can only narrow the clip region, so the DC is saved and restored around
    // each text; otherwise the next bucket would have nothing left to draw in.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(CRect(x0 + 2, rcRow.top, x1 - 2, rcRow.bottom));
    pDC->DrawText(strBlock, rc, nAlign | DT_NOPREFIX);
    pDC->RestoreDC(nSaved);
  }
  // The resource's own time buckets (else the program's pattern) over its row.
  if (m_bucket.nTimeBktEnb == 1 && m_set.nTmscBktTm == 1) {
    CString strBuckets = m_strPatternSep;
    // The length is bounded by the field's size, as a completely filled field would have no
    // terminating zero.
    if (row.pResource != NULL && row.pResource->TIMEBUCKET[0] != 0)
      strBuckets = CString(row.pResource->TIMEBUCKET,
                           static_cast<int>(strnlen(row.pResource->TIMEBUCKET, sizeof(row.pResource->TIMEBUCKET))));
    DrawTimeLines(pDC, rcDraw.left, rcRow.top, rcRow.bottom, RGB(0, 0, 255), strBuckets, m_tmDispStart, m_tmDispEnd);
  }
}

// ---- printing -----------------------------------------------------------------------------

BOOL CQResLoadV::OnPreparePrinting(CPrintInfo* pInfo) {
  // FitPrintedPage appends its breaks to the grid's lists, so those have to be empty before a new
  // job.
  ClearPageLayout();
  return CQBucketGanttView::OnPreparePrinting(pInfo);
}

// Runs from OnBeginPrinting once the print state exists and the printed period is in place.
// FitPages decides on the sizes and breaks; this method gathers the measures and applies the
// answer.
void CQResLoadV::FitPrintedPage(CDC* pDC, CPrintInfo* pInfo) {
  QVLoadFitIn in;
  in.nMode = m_set.nPrintPage;
  in.nPagesHor = m_set.nPrintPageNumHor;
  in.nPagesVer = m_set.nPrintPageNumVer;
  in.nPageCols = m_set.nPrintPageCols;
  in.nPageRows = m_set.nPrintPageRes;
  in.nPageW = m_rectPrint.Width();
  in.nPageH = m_rectPrint.Height();
  in.nTextW = 45;
  for (DWORD c = 1; c <= 5; ++c)
    if (!IsColHidden(c)) in.nTextW += GetColWidth(c);
  in.nHeaderH = GetRowHeight(0) + GetRowHeight(1);
  for (int k = 0; k < m_nColCount; ++k)
    (GetColWidth(static_cast<DWORD>(k) + QVGANTT_FIRST_TIME_COL) == 2 ? in.nNarrowCols : in.nOtherCols) += 1;
  // Row 1 belongs to the header, so a grid with a row count of 11 has 10 data rows.
  in.nDataRows = GetRowCount() >= QVGANTT_FIRST_DATA_ROW ? static_cast<int>(GetRowCount()) - 1 : 0;
  in.nGridCols = static_cast<int>(GetColCount());
  in.nGridRows = static_cast<int>(GetRowCount());
  in.nColWidth = m_scale.nTimeColWidth;
  in.nRowHeight = m_scale.nRowHeight;
  const QVLoadFitOut out = CQResLoadModel::FitPages(in);
  // The flag makes EndPrintState bring back the screen's sizes and period.
  if (out.bChanged) m_pPrintState->bChanged = TRUE;
  // The page layout takes the breaks and the spare width (each page then holds the same
  // number of time columns); the end of printing clears them.
  if (CGXProperties* pProps = GetParam() != NULL ? GetParam()->GetProperties() : NULL) {
    for (int b : out.colBreaks) pProps->m_awPageLayout2.Add(static_cast<DWORD>(b));
    for (int b : out.rowBreaks) pProps->m_awPageLayout1.Add(static_cast<DWORD>(b));
    pProps->m_nPageLayoutSpare = out.nSpare;
  }
  if (out.bRefresh && (out.nColWidth != m_scale.nTimeColWidth || out.nRowHeight != m_scale.nRowHeight)) {
    m_scale.nTimeColWidth = out.nColWidth;
    m_scale.nRowHeight = out.nRowHeight;
    Refresh(FALSE, TRUE);
  }
  // The pages are laid out again for new sizes, breaks or a spare width.
  if (out.bRefresh || out.nSpare > 0) KeepTopLeftCell(pDC, pInfo, TRUE);
}

// ---- context menu and commands ------------------------------------------------------------

BOOL CQResLoadV::HitDataCell(CPoint point, int& nRow, CString& strKey, __time64_t& t) {
  // Use the outputs only after TRUE: a point whose time comes out as 0 fails at the end, when nRow
  // and strKey are already filled. nRow is the index in the model, not the grid's row.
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
  AppendTimeScaleItem(menu);
  CString strSel;
  const BOOL bStored = Host().ReadParamText("GT_LDCLMNMSEL1", strSel);
  // Without a stored selection the default applies, which is 1 for the first column. Only the
  // first character of a stored text is compared.
  const BOOL bResourceKey = !bStored || (!strSel.IsEmpty() && strSel[0] == '1');
  int nRow = -1;
  CString strKey;
  __time64_t t = 0;
  const BOOL bHit = HitDataCell(point, nRow, strKey, t);
  menu.AppendMenu(MF_STRING | (bResourceKey && bHit ? MF_ENABLED : MF_GRAYED), ID_QVV_SHOW_IN_RESGANTT,
                  QVViewString(ID_QVV_SHOW_IN_RESGANTT, "資源ガント検索"));
  CString strUse;
  if (Host().ReadParamText("GT_LDTMGRUSE", strUse) && !strUse.IsEmpty() && strUse[0] == '1')
    menu.AppendMenu(MF_STRING, ID_QVV_RESGANTT_COLUMN, QVViewString(IDS_QVV_RESGANTT_LINK, "資源ガントチャート連動"));
  QVShell* pShell = QVShellOf(this);
  if (pShell != NULL && pShell->IsExtensionContextOn()) {
    menu.AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(NULL));
    menu.AppendMenu(MF_STRING, ID_QVV_EXTENSION, QVViewString(IDS_QVV_EXTENSION, "拡張コマンド"));
  }
}

// The command arrives after the menu has closed, so the cell is found again from the stored point.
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

void CQResLoadV::OnExtension() {
  int nRow = -1;
  CString strKey;
  __time64_t t = 0;
  if (!HitDataCell(m_ptContext, nRow, strKey, t)) return;
  Host().SendExtensionEvent(strKey, ResLoadTimeText(t, "%Y/%m/%d %H:%M:%S"));
}

void CQResLoadV::OnTimeScale() {
  if (!EditTimeScale(QVViewString(IDS_QVV_LOAD_TITLE, "資源負荷グラフ"))) return;
  // EditTimeScale has already changed the members, so nothing is read again; the refresh must be
  // forced because no change would be counted.
  Refresh(FALSE, TRUE);
  // A time scale shared with the other views tells them too.
  if (m_bLoadSharedScale && m_pDocument != NULL) m_pDocument->UpdateAllViews(this, 0, NULL);
  SetCaption();
}

void CQResLoadV::SetCaption() {
  // GetParentFrame needs a window, so a view without one is left alone.
  if (CWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL)
    pFrame->SetWindowText(QVViewString(IDS_QVV_LOAD_CAPTION, "資源負荷グラフ"));
}

CString CQResLoadV::MakeCsvText() {
  CString titles[5];
  ColumnTitles(titles);
  CString labels[6];
  labels[0] = QVViewString(IDS_QVV_KIND, "種別");
  static const char* const kLabels[4] = {"計算期間", "稼働", "段取＋製造", "製造"};
  for (int i = 0; i < 4; ++i) labels[1 + i] = QVViewString(IDS_QVV_LINE_CAPACITY + i, kLabels[i]);
  labels[5] =
      m_set.draw.nCntDsp == 1 ? QVViewString(IDS_QVV_UNIT_TIME, "時間") : QVViewString(IDS_QVV_UNIT_LOAD, "負荷");
  int nFirst = 0, nEnd = 0;
  // The export covers the shown columns only: from the start of the first to the start of the last
  // plus one step. Without columns both limits stay 0.
  if (m_nColCount > 0)
    m_model.CoveredBuckets(m_cols[0].tmStart, m_cols[static_cast<size_t>(m_nColCount) - 1].tmStart + m_nStep, nFirst, nEnd);
  return m_model.CsvText(QVViewString(IDS_QVV_LOAD_TITLE, "資源負荷グラフ"), titles, m_bucket.nClmnSel, m_set.draw,
                         labels, nFirst, nEnd);
}

void CQResLoadV::OnCsv() {
  // The directory setting is read again from the store before the dialog.
  ExportCsv(MakeCsvText(), "GT_LDCSVDNAME");
}

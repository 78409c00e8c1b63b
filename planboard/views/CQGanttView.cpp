// CQGanttView.cpp - settings, shown period, column widths, hit test and scrolling around
// printing of the Gantt view base (see CQGanttView.h). The scale rows: CQGanttViewScale.cpp.
#include "CQGanttView.h"

#include <algorithm>
#include <climits>

#include "CQDlgTmScSet.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "QVParamAccess.h"
#include "QVPlanBoardRes.h"
#include "QVGanttScaleText.h"

// Keeps the time axis a Gantt chart is drawn on: scale settings, shown period, time columns and
// the way between points and times. Settings are read into m_scale, CalcDisplayRange turns them
// into start, end, step and column count, and marking and layout then work on m_cols with those
// values, so the range has to be calculated first. Edits from the scale dialog or a dragged column
// go back into m_scale and are written through WriteSetting, under the prefix ScalePrefix chooses.
// Around printing, the top left cell is saved and scrolled back to.
IMPLEMENT_DYNCREATE(CQGanttView, CQGridView)

// The grid's own undo would take back a cell style the view set (a row colour, a title), not
// the planner's edit: the engine's plan changes have no undo, so Undo and Redo stay greyed in
// every chart and do nothing, from the menu, the toolbar or the keyboard.
BEGIN_MESSAGE_MAP(CQGanttView, CQGridView)
  ON_COMMAND(ID_EDIT_UNDO, OnNoUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateNoUndo)
  ON_COMMAND(ID_EDIT_REDO, OnNoUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateNoUndo)
END_MESSAGE_MAP()

void CQGanttView::OnNoUndo() {}

void CQGanttView::OnUpdateNoUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

BOOL CQGanttView::s_bBuiltOnce = FALSE;

namespace {
// The time-scale settings, their defaults and the members they fill.
struct CQGanttViewTextKey {
  LPCSTR key;
  LPCSTR def;
  // A pointer to member lets one loop fill every text setting of m_scale from the table.
  CString QVGanttScaleSettings::*member;
};
// A number outside [low, high] (the codes of a choice, or the range the editor takes) is read
// as the default.
struct CQGanttViewNumKey {
  LPCSTR key;
  int def;
  int QVGanttScaleSettings::*member;
  // An entry without bounds, such as HCOMPRESS, accepts any int.
  int low = INT_MIN, high = INT_MAX;
};
const CQGanttViewTextKey kGanttViewTextKeys[] = {
    {"TMSCUPSTRFMT", "%Y/%m/%d(%a)", &QVGanttScaleSettings::strUpFormat},
    {"TMSCUPSTRFMTLST", "%Y/%m/%d(%a);%y/%m/%d;%m/%d(%a);%m/%d", &QVGanttScaleSettings::strUpFormatList},
    {"TMSCDOWNSTRFMT", "%H", &QVGanttScaleSettings::strLowFormat},
    {"TMSCDOWNSTRFMTLST", "%d;%H", &QVGanttScaleSettings::strLowFormatList},
};
// Each row gives key, default, member, lowest and highest value. A stored TMSCUPINT of 0 lies
// below 1 and is therefore read as the default 1.
const CQGanttViewNumKey kGanttViewNumKeys[] = {
    {"TMSCUPUNITSEL", 3, &QVGanttScaleSettings::nUpUnit, QVGANTT_UP_YEAR, QVGANTT_UP_MINUTE},
    {"TMSCUPINT", 1, &QVGanttScaleSettings::nUpInt, 1, QVGANTT_MAX_INTERVAL},
    {"TMSCUPALGNSEL", 1, &QVGanttScaleSettings::nUpAlign, 1, 3},
    {"TMSCDOWNUNITSEL", 4, &QVGanttScaleSettings::nLowUnit, QVGANTT_LOW_MONTH, QVGANTT_LOW_MINUTE},
    {"TMSCDOWNINT", 1, &QVGanttScaleSettings::nLowInt, 1, QVGANTT_MAX_INTERVAL},
    {"TMSCDOWNALGNSEL", 1, &QVGanttScaleSettings::nLowAlign, 1, 3},
    {"TIMECOLWIDTH", 60, &QVGanttScaleSettings::nTimeColWidth, 1, QVGANTT_MAX_COLUMN_WIDTH},
    {"HCOMPRESS", 1, &QVGanttScaleSettings::bHideNonWork},
};
}  // namespace

CQGanttView::CQGanttView() {
  m_bPrintKeepHalfPage = TRUE;  // the chart, not the text columns, fills the printed pages
  for (QVGanttTextColumn& c : m_scale.textCols) {
    // The face name comes from the string resources, with Arial as the fallback when the string
    // cannot be loaded.
    if (!c.strFace.LoadString(IDS_QPB_SCALE_FONT)) c.strFace = "Arial";
  }
  m_scale.strScaleFace = m_scale.textCols[0].strFace;
  // A reset load works without a document. A derived constructor's body runs later, so a prefix
  // set there plays no part in this load.
  LoadTimeScaleParams(TRUE);
}

CQGanttView::~CQGanttView() {}

// NULL when the view has no document or one of another class; callers have to allow for that.
CVELKDoc* CQGanttView::GetVelkDoc() { return dynamic_cast<CVELKDoc*>(m_pDocument); }

// With its shared flag set, a chart reads and writes its scale under GT_RSC instead of its own
// prefix. GT_LD has a flag of its own, the other charts go by m_bSharedScale.
CString CQGanttView::ScalePrefix() const {
  BOOL bShared = m_strPrefix == "GT_LD" ? m_bLoadSharedScale : m_bSharedScale;
  return bShared ? CString("GT_RSC") : m_strPrefix;
}

// Returns TRUE when a scale setting changed; a change of the two sharing flags alone does not
// count. The flags are read first because they decide the prefix the remaining keys are read
// under.
BOOL CQGanttView::LoadTimeScaleParams(BOOL bReset) {
  CVELKDoc* pDoc = bReset ? NULL : GetVelkDoc();
  ReadKpValue(bReset, pDoc, QVKpValueDesc{"GT_STKTMGRUSE", &m_bSharedScale, 0, QV_KP_INT}, NULL);
  ReadKpValue(bReset, pDoc, QVKpValueDesc{"GT_LDTMGRUSE", &m_bLoadSharedScale, 0, QV_KP_INT}, NULL);
  // For the load chart both flags are made to agree, so code that looks only at m_bSharedScale
  // gets the right answer.
  if (m_strPrefix == "GT_LD") m_bSharedScale = m_bLoadSharedScale;
  CString strPrefix = ScalePrefix();
  BOOL bChanged = FALSE;
  for (const CQGanttViewTextKey& k : kGanttViewTextKeys)
    bChanged |= ReadKpString(bReset, pDoc, QVKpStringDesc{k.key, &(m_scale.*k.member), k.def}, strPrefix) != 0;
  bChanged |= ReadScaleNumbers(bReset, pDoc, strPrefix) != 0;
  return bChanged;
}

// The results are combined with OR, so the return value means "something changed" and is not a
// count. Every key is read even after one has changed.
int CQGanttView::ReadScaleNumbers(BOOL bReset, CVELKDoc* pDoc, LPCSTR pszPrefix) {
  int nChanged = 0;
  for (const CQGanttViewNumKey& k : kGanttViewNumKeys)
    nChanged |= QVReadScaleSetting(bReset, pDoc, QVKpValueDesc{k.key, &(m_scale.*k.member), k.def, QV_KP_INT}, k.low,
                                   k.high, pszPrefix);
  return nChanged;
}

// Scale edits and column widths are written through this method, so a derived view can redirect or
// suppress them by overriding it.
void CQGanttView::WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) {
  WriteKpValue(GetVelkDoc(), pszKey, pszValue, pszPrefix);
}

// The application's base time lives with its document and moves when the document reopens;
// without an application (or an open document) the period's own base time stays.
void CQGanttView::RefreshAppBase() { m_pAppBase = QVProgramOpenTime(); }

// Built afresh for each calculation and not kept, so a moved base time or an edited offset is
// picked up. m_scale.period itself stays unchanged.
QVGanttPeriod CQGanttView::MakePeriod() const {
  QVGanttPeriod p = m_scale.period;
  if (m_pAppBase != NULL) p.tmAppBase = *m_pAppBase;
  // The sides and the texts below are parallel arrays: display start, plan start, end. Both must
  // keep the same order.
  QVGanttPeriodSide* sides[3] = {&p.dspStart, &p.planStart, &p.end};
  const CString* texts[3] = {m_strDspOfs, m_strStartOfs, m_strEndOfs};
  for (int i = 0; i < 3; ++i) {
    sides[i]->pszMonths = texts[i][0];
    sides[i]->pszWeeks = texts[i][1];
    sides[i]->pszDays = texts[i][2];
    sides[i]->pszHours = texts[i][3];
  }
  return p;
}

// Sets only the start and end of the range; m_nStep and m_nColCount keep the values of the last
// CalcDisplayRange.
void CQGanttView::CalcAlignedDisplayRange() {
  QVGanttScale sc{m_scale.nUpUnit, m_scale.nUpInt, m_scale.nLowUnit, m_scale.nLowInt};
  QVGanttCalcDisplayRange(MakePeriod(), sc, true, m_tmDispStart, m_tmDispEnd);
}

void CQGanttView::CalcDisplayRange() {
  QVGanttScale sc{m_scale.nUpUnit, m_scale.nUpInt, m_scale.nLowUnit, m_scale.nLowInt};
  QVGanttCalcDisplayRange(MakePeriod(), sc, false, m_tmDispStart, m_tmDispEnd);
  // Seconds in one lower unit; a unit other than day, hour or minute counts as 604800, a week.
  long long d = m_scale.nLowUnit == QVGANTT_LOW_DAY ? 86400 : m_scale.nLowUnit == QVGANTT_LOW_HOUR ? 3600
              : m_scale.nLowUnit == QVGANTT_LOW_MINUTE ? 60 : 604800;
  // An interval of zero or less counts as 1, which also keeps the division below from dividing by
  // zero.
  m_nStep = d * (m_scale.nLowInt > 0 ? m_scale.nLowInt : 1);
  // A remainder shorter than a step gets no column: 25 hours in steps of 2 hours give 90000 / 7200
  // = 12 columns.
  m_nColCount = static_cast<int>((m_tmDispEnd - m_tmDispStart) / m_nStep);
}

// Start mode 0 is an offset from the kept left column, 1 an offset from the configured start, 2
// the given time; other values keep the stored start. End mode 0 is an offset from the new start,
// 1 the given time, and other values keep the stored end.
BOOL CQGanttView::SetDisplayRange(int nStartMode, LPCSTR pszStartMonths, LPCSTR pszStartWeeks,
                                  LPCSTR pszStartDays, QVGanttTime tmStart, int nEndMode, LPCSTR pszEndMonths,
                                  LPCSTR pszEndWeeks, LPCSTR pszEndDays, QVGanttTime tmEnd) {
  RefreshAppBase();
  QVGanttTime t;
  if (nStartMode == 0) {
    // Turns the kept grid column into an index into m_cols. The signed type matters: with nothing
    // kept the result is negative, and the displayed start is used instead.
    long long k = static_cast<long long>(m_nKeepLeftCol) - QVGANTT_FROZEN_COLS - 1;
    t = (k >= 0 && k < m_nColCount) ? m_cols[static_cast<size_t>(k)].tmStart : m_tmDispStart;
    t = QVGanttApplyOffset(t, pszStartMonths, pszStartWeeks, pszStartDays, NULL);
  } else if (nStartMode == 1) {
    t = QVGanttApplyOffset(QVGanttConfiguredStart(MakePeriod()), pszStartMonths, pszStartWeeks, pszStartDays, NULL);
  } else if (nStartMode == 2) {
    t = tmStart;
  } else {
    t = m_scale.period.dspStart.tmAbs;
  }
  QVGanttTime e = nEndMode == 0 ? QVGanttApplyOffset(t, pszEndMonths, pszEndWeeks, pszEndDays, NULL)
                : nEndMode == 1 ? tmEnd : m_scale.period.end.tmAbs;
  // Reversed times are exchanged only when both are positive; a zero or negative time stays on its
  // own side.
  if (t > 0 && e > 0 && t > e) std::swap(t, e);
  // Only the absolute times change here. The columns follow when the display range is calculated
  // again.
  m_scale.period.dspStart.tmAbs = t;
  m_scale.period.end.tmAbs = e;
  return TRUE;
}

// Copies just the type, status and time of each plan row. Without a document the list comes back
// empty.
void CQGanttView::GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) {
  plan.clear();
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc == NULL) return;
  const CQShmTable<_resourceplan>& table = pDoc->m_plan.m_resourceplan;
  plan.reserve(static_cast<size_t>(table.GetCount()));
  for (int i = 0; i < table.GetCount(); ++i) {
    const _resourceplan& r = *table.GetAt(i);
    plan.push_back(QVGanttPlanRow{r.TYPE[0], r.STATUS[0], r.RESDATETIME});
  }
}

// The rows come from GetWorkingPlan, so a view that overrides it marks its columns from its own
// plan. m_tmDispStart and m_nStep must already belong to the current range.
void CQGanttView::MarkWorkingColumns() {
  std::vector<QVGanttPlanRow> plan;
  GetWorkingPlan(plan);
  QVGanttMarkWorkingColumns(m_cols, m_nColCount, plan, m_tmDispStart, m_nStep, m_scale.nLowUnit, m_scale.nTimeColWidth);
}

void CQGanttView::LayoutTimeColumns() {
  std::vector<QVGanttHiddenRun> runs;
  QVGanttLayoutColumns(m_cols, m_nColCount, m_scale.nTimeColWidth, m_scale.bHideNonWork != 0, &runs);
  // The column data is laid out even while the grid has no parameters; only the grid's own widths
  // are skipped.
  if (GetParam() == NULL) return;
  // The full width goes onto the whole range first and the hidden runs are narrowed to 2
  // afterwards; the other order would widen them again.
  if (m_nColCount > 0)
    SetColWidth(QVGANTT_FIRST_TIME_COL, QVGANTT_FIRST_TIME_COL + m_nColCount - 1, m_scale.nTimeColWidth, NULL, 0);
  for (const QVGanttHiddenRun& r : runs) SetColWidth(r.nFirstGridCol, r.nLastGridCol, 2, NULL, 0);
}

BOOL CQGanttView::AdjustTimeScaleInterval(DWORD nCol, int nWidth) {
  return QVGanttAdjustInterval(nWidth, m_scale.nLowUnit, m_scale.nLowInt);
}

BOOL CQGanttView::SaveColumnWidth(DWORD nCol, int nWidth, int nLowInt) {
  // Column 0 has no stored width.
  if (nCol == 0) return TRUE;
  CString strValue;
  if (nCol <= 5) {
    m_scale.textCols[nCol - 1].nWidth = nWidth;
    CString strKey;
    // Column 3 of the GT_LD chart gives the key GT_LDCOLWIDTH3. The view's own prefix is already
    // in the key, so none is passed, and text widths stay separate even when the scale is shared.
    strKey.Format("%sCOLWIDTH%d", (LPCSTR)m_strPrefix, static_cast<int>(nCol));
    strValue.Format("%d", nWidth);
    WriteSetting(strKey, strValue, NULL);
    return TRUE;
  }
  if (nCol >= QVGANTT_FIRST_TIME_COL) {
    // All time columns share one width, so dragging one of them resizes the whole range.
    nWidth = QVGanttStoredColumnWidth(nWidth);
    if (GetParam() != NULL && GetColCount() >= QVGANTT_FIRST_TIME_COL)
      SetColWidth(QVGANTT_FIRST_TIME_COL, GetColCount(), nWidth, NULL, 0);
    m_scale.nTimeColWidth = nWidth;
    CString strPrefix = ScalePrefix();
    strValue.Format("%d", nWidth);
    WriteSetting("TIMECOLWIDTH", strValue, strPrefix);
    strValue.Format("%d", nLowInt);
    WriteSetting("TMSCDOWNINT", strValue, strPrefix);
    // Under a shared prefix other views may show the same scale, so they are told; this view is
    // left out of the update.
    if (strPrefix != m_strPrefix && m_pDocument != NULL) m_pDocument->UpdateAllViews(this);
  }
  // The width set above also reached the hidden columns; the layout narrows them again.
  LayoutTimeColumns();
  if (m_hWnd != NULL) Invalidate(FALSE);
  // FALSE for a time column, whose width has already been applied to the whole range.
  return nCol >= QVGANTT_FIRST_TIME_COL ? FALSE : TRUE;
}

// A frozen column is never kept: with 5 frozen columns the smallest value is 6. Since the result
// is at least 1, 0 is free to mean that nothing was kept.
void CQGanttView::SaveLeftCol() { m_nKeepLeftCol = std::max<DWORD>(GetLeftCol(), GetFrozenCols() + 1); }
void CQGanttView::SaveTopRow() { m_nKeepTopRow = std::max<DWORD>(GetTopRow(), GetFrozenRows() + 1); }

BOOL CQGanttView::GetRowAndTimeAtPoint(CString* pRowIndex, QVGanttTime* pTime, CPoint point) {
  if (point.x < 0 || point.y < 0) return FALSE;
  // Calculated in a signed type so that a point above the data rows turns negative and is refused,
  // where a DWORD would wrap to a huge row.
  long long nRow = static_cast<long long>(CalcClientRowFromPt(point)) + GetTopRow() - 2;
  if (nRow < 0) return FALSE;
  // The row text is filled in before the time is known, so it may be set even when the result is
  // FALSE.
  if (pRowIndex != NULL) *pRowIndex = GetValueRowCol(static_cast<DWORD>(nRow), QVGANTT_FROZEN_COLS);
  CRect rc;
  GetVisibleCellsRect(rc);
  int nLeft = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL;
  QVGanttTime t = GanttXToTime(nLeft, m_nColCount, m_cols.empty() ? NULL : m_cols.data(), point.x, rc.left);
  if (pTime != NULL) *pTime = t;
  // Time 0 stands for a point that hits no time.
  return t != 0;
}

// The wheel scrolls the rows (Shift + wheel is swallowed in WindowProc).
void CQGanttView::OnInitialUpdate() {
  RefreshAppBase();
  CQGridView::OnInitialUpdate();
  if (m_pMouseWheelPlugin == NULL) EnableMouseWheel();
}

LRESULT CQGanttView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only Shift by itself is swallowed. Ctrl + Shift gives 12 rather than 4 and goes on to the
  // grid.
  if (message == WM_MOUSEWHEEL && LOBYTE(LOWORD(wParam)) == MK_SHIFT) return 0;
  return CQGridView::WindowProc(message, wParam, lParam);
}

BOOL CQGanttView::OnStartTrackRowHeight(DWORD nRow) {
  return CQGridView::OnStartTrackRowHeight(nRow);
}

// A kept value of 0 means none was saved. The values are not cleared, so a later call returns to
// the same cell until the next save.
void CQGanttView::ScrollBackToKept() {
  if (m_nKeepLeftCol > 0) SetLeftCol(m_nKeepLeftCol);
  if (m_nKeepTopRow > 0) SetTopRow(m_nKeepTopRow);
}

void CQGanttView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  ScrollBackToKept();
  CQGridView::OnEndPrinting(pDC, pInfo);
}

// The preview closes through the view's end of preview; the grid then scrolls back to the
// cell that was at the top left when it opened (a derived view may rebuild for the print range).
void CQGanttView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
  CQGridView::OnEndPrintPreview(pDC, pInfo, point, pView);
  ScrollBackToKept();
}

// The cell has to be saved before the preview opens, because KeepTopLeftCell saves nothing while a
// preview is running.
void CQGanttView::PrintPreviewKeepTopLeft() {
  SaveLeftCol();
  SaveTopRow();
  OnFilePrintPreview();
}

// Saves the position for a direct print only; a missing pInfo counts as one. bNoRemember lets the
// caller hold on to a cell saved earlier.
void CQGanttView::KeepTopLeftCell(CDC* pDC, CPrintInfo* pInfo, BOOL bNoRemember) {
  if (!(pInfo != NULL && pInfo->m_bPreview) && !bNoRemember) {
    SaveLeftCol();
    SaveTopRow();
  }
  OnGridBeginPrinting(pDC, pInfo);
}

INT_PTR CQGanttView::RunScaleDialog(QVGanttScaleDialogValues& values) {
  CQDlgTmScSet dlg(this);
  dlg.m_nUpUnit = values.nUpUnit;
  dlg.m_nUpInt = values.nUpInt;
  dlg.m_nUpAlign = values.nUpAlign;
  dlg.m_strUpFormat = values.strUpFormat;
  dlg.m_strUpFormatList = values.strUpFormatList;
  dlg.m_nLowUnit = values.nLowUnit;
  dlg.m_nLowInt = values.nLowInt;
  dlg.m_nLowAlign = values.nLowAlign;
  dlg.m_strLowFormat = values.strLowFormat;
  dlg.m_strLowFormatList = values.strLowFormatList;
  dlg.m_strTitle = values.strTitle;
  // The flag travels as a pointer and is not copied back below with the other values, so the
  // caller should pass a copy it can discard.
  dlg.m_pHideNonWork = values.pHideNonWork;
  INT_PTR nResult = dlg.DoModal();
  // Anything but OK leaves the fields of values as they were.
  if (nResult != IDOK) return nResult;
  values.nUpUnit = dlg.m_nUpUnit;
  values.nUpInt = dlg.m_nUpInt;
  values.nUpAlign = dlg.m_nUpAlign;
  values.strUpFormat = dlg.m_strUpFormat;
  values.strUpFormatList = dlg.m_strUpFormatList;
  values.nLowUnit = dlg.m_nLowUnit;
  values.nLowInt = dlg.m_nLowInt;
  values.nLowAlign = dlg.m_nLowAlign;
  values.strLowFormat = dlg.m_strLowFormat;
  values.strLowFormatList = dlg.m_strLowFormatList;
  return nResult;
}

namespace {
// Takes a changed number into the view and writes it; TRUE when it changed.
BOOL GanttEditTakeNumber(CQGanttView& view, int& nMember, int nValue, LPCSTR pszKey, LPCSTR pszPrefix) {
  // An unchanged value is not written, so only settings that were really edited reach
  // WriteSetting.
  if (nMember == nValue) return FALSE;
  nMember = nValue;
  CString str;
  str.Format("%d", nValue);
  view.WriteSetting(pszKey, str, pszPrefix);
  return TRUE;
}

BOOL GanttEditTakeText(CQGanttView& view, CString& strMember, const CString& strValue, LPCSTR pszKey,
                       LPCSTR pszPrefix) {
  // The comparison is case sensitive: %h in place of %H counts as a change.
  if (strMember == strValue) return FALSE;
  strMember = strValue;
  view.WriteSetting(pszKey, strValue, pszPrefix);
  return TRUE;
}
}  // namespace

// Returns TRUE when at least one setting changed. It neither recalculates the columns nor
// repaints, which is left to the caller.
BOOL CQGanttView::EditTimeScale(LPCSTR pszTitle) {
  // A local copy, so a cancelled dialog cannot alter m_scale through the pointer.
  int bHide = m_scale.bHideNonWork;
  QVGanttScaleDialogValues v{m_scale.nUpUnit, m_scale.nUpInt, m_scale.nUpAlign, m_scale.nLowUnit, m_scale.nLowInt, m_scale.nLowAlign,
                             m_scale.strUpFormat, m_scale.strUpFormatList, m_scale.strLowFormat, m_scale.strLowFormatList,
                             CString(pszTitle != NULL ? pszTitle : ""), &bHide};
  if (RunScaleDialog(v) != IDOK) return FALSE;
  // The load chart's sharing flag is read again just before the prefix is chosen, so the edits go
  // under the setting now in force.
  if (m_strPrefix == "GT_LD")
    ReadKpValue(FALSE, GetVelkDoc(), QVKpValueDesc{"GT_LDTMGRUSE", &m_bLoadSharedScale, 0, QV_KP_INT}, NULL);
  CString strPrefix = ScalePrefix();
  BOOL bChanged = FALSE;
  if (bHide != m_scale.bHideNonWork) {
    m_scale.bHideNonWork = bHide;
    WriteSetting("HCOMPRESS", bHide ? "1" : "0", strPrefix);
    bChanged = TRUE;
  }
  // Each call runs whatever the earlier ones returned. Changing only the lower interval from 1 to
  // 2 writes TMSCDOWNINT and no other key.
  bChanged |= GanttEditTakeNumber(*this, m_scale.nUpUnit, v.nUpUnit, "TMSCUPUNITSEL", strPrefix);
  bChanged |= GanttEditTakeNumber(*this, m_scale.nUpInt, v.nUpInt, "TMSCUPINT", strPrefix);
  bChanged |= GanttEditTakeText(*this, m_scale.strUpFormat, v.strUpFormat, "TMSCUPSTRFMT", strPrefix);
  bChanged |= GanttEditTakeText(*this, m_scale.strUpFormatList, v.strUpFormatList, "TMSCUPSTRFMTLST", strPrefix);
  bChanged |= GanttEditTakeNumber(*this, m_scale.nUpAlign, v.nUpAlign, "TMSCUPALGNSEL", strPrefix);
  bChanged |= GanttEditTakeNumber(*this, m_scale.nLowUnit, v.nLowUnit, "TMSCDOWNUNITSEL", strPrefix);
  bChanged |= GanttEditTakeNumber(*this, m_scale.nLowInt, v.nLowInt, "TMSCDOWNINT", strPrefix);
  bChanged |= GanttEditTakeText(*this, m_scale.strLowFormat, v.strLowFormat, "TMSCDOWNSTRFMT", strPrefix);
  bChanged |= GanttEditTakeText(*this, m_scale.strLowFormatList, v.strLowFormatList, "TMSCDOWNSTRFMTLST", strPrefix);
  bChanged |= GanttEditTakeNumber(*this, m_scale.nLowAlign, v.nLowAlign, "TMSCDOWNALGNSEL", strPrefix);
  return bChanged;
}

void CQGanttView::DrawTimeLines(CDC* pDC, int nBaseX, int nTop, int nBottom, COLORREF cr, LPCSTR pszList,
                                QVGanttTime tmStart, QVGanttTime tmEnd) {
  // Without columns there is nothing to place a time against, and m_cols may be empty.
  if (m_nColCount <= 0) return;
  int nLeft = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL;
  for (const QVGanttTimeOfDay& tod : QVGanttParseTimeList(pszList)) {
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOld = pDC->SelectObject(&pen);
    for (QVGanttTime t : QVGanttTimeLineTimes(tod, tmStart, tmEnd)) {
      int x = GanttTimeToX(nLeft, m_cols.data(), t, nBaseX, m_nColCount, m_nStep);
      pDC->MoveTo(x, nTop);
      pDC->LineTo(x, nBottom);
    }
    // The old pen goes back before this one is destroyed at the end of the pass, since a pen still
    // selected into a device context cannot be deleted.
    pDC->SelectObject(pOld);
  }
}

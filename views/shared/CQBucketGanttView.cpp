// CQBucketGanttView.cpp - the program's host, the settings, first update, grid rows, drawing
// loop, refresh by hints, commands, context menu, printing state and CSV file that the bucket
// views share.
#include "CQBucketGanttView.h"

#include <afxdlgs.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CCallVelkEx3.h"
#include "CQHint.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "QVGanttParamGroups.h"
#include "QVParamAccess.h"
#include "QVViewString.h"
#include "QVViewsRes.h"

// Carries the work common to the bucket views: settings, refresh, painting, mouse, printing and
// CSV output, while a derived view supplies Rebuild and the drawing of one row. Updates and
// commands end in Refresh, which reads the settings, works out the shown period and calls Rebuild.
// m_gridRows then ties each grid row to a model row, and painting and hit tests go through it.
// Document, dialogs and messages are reached through m_pHost, which can be exchanged. While
// m_pPrintState exists a print job is using the grid, and it holds the screen's sizes and period
// until EndPrintState puts them back.
IMPLEMENT_DYNAMIC(CQBucketGanttView, CQGanttView)

BEGIN_MESSAGE_MAP(CQBucketGanttView, CQGanttView)
  ON_COMMAND(ID_QVV_TIME_SCALE, OnTimeScale)
  ON_MESSAGE(UM_TIMESCALE, OnTimeScaleMessage)
  ON_COMMAND(ID_QVV_HELP, OnHelpTopic)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CQGanttView::PrintPreviewKeepTopLeft)
END_MESSAGE_MAP()

CQBucketGanttView::CQBucketGanttView(const QVBucketViewKind& kind)
    : m_kind(kind), m_programHost(this), m_pHost(&m_programHost) {
  // The prefix has to be in place before a derived constructor binds its defaults, as CQResLoadV
  // does, because the key names are built with it.
  m_strPrefix = kind.pszPrefix;
}

// A print state still present here belongs to a job that never came to its end; deleting NULL does
// nothing.
CQBucketGanttView::~CQBucketGanttView() { delete m_pPrintState; }

// NULL brings back the built-in host, so m_pHost can be used everywhere without a check. The view
// does not delete the host it is given.
void CQBucketGanttView::SetHost(IQVBucketViewHost* pHost) { m_pHost = pHost != NULL ? pHost : &m_programHost; }

// ---- the program's host -------------------------------------------------------------------

CDocument* CQBucketDocHost::Document() const { return m_pView != NULL ? m_pView->GetDocument() : NULL; }

// Only pointers into the document are handed out, so the source is good just as long as the
// document's tables and key maps stay as they are. Returns FALSE, with src untouched, when the
// document is missing or of another type.
BOOL CQBucketDocHost::GetSource(QVResGanttSource& src) {
  CVELKDoc* pDoc = dynamic_cast<CVELKDoc*>(Document());
  if (pDoc == NULL) return FALSE;
  CQShmTable<_resourceplan>& plan = pDoc->m_plan.m_resourceplan;
  src.plan.nCount = plan.GetCount();
  // An empty table has no row 0 to point at, so the pointer is set to NULL instead.
  src.plan.pRows = src.plan.nCount > 0 ? plan.GetAt(0) : NULL;
  src.pJobs = &pDoc->m_planKeys.m_mapJob;
  src.pJobRes = &pDoc->m_planKeys.m_mapJobRes;
  src.pPlanKeys = &pDoc->m_planKeys;
  CQMapKeyM& keys = pDoc->m_masterKeys;
  src.pResources = keys.GetIndex(QVM_RESOURCE);
  src.pProcesses = keys.GetIndex(QVM_PROCESS);
  src.pOrders = keys.GetIndex(QVM_ORDER);
  src.pLots = keys.GetIndex(QVM_LOT);
  src.pItems = keys.GetIndex(QVM_ITEM);
  src.pMasterKeys = &keys;
  return TRUE;
}

BOOL CQBucketDocHost::AskSavePath(CWnd* pView, LPCSTR pszDir, LPCSTR pszTitle, CString& strPath) {
  CFileDialog dlg(FALSE, "*.csv", pszTitle, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV (*.csv)|*.csv||", pView);
  // The dialog structure keeps the pointer and not a copy, so pszDir must stay alive until DoModal
  // returns. After a cancel strPath is unchanged.
  dlg.m_ofn.lpstrInitialDir = pszDir;
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.GetPathName();
  return TRUE;
}

int CQBucketDocHost::ShowBox(CWnd* pView, LPCSTR pszText, UINT nType) {
  HWND hOwner = pView != NULL && pView->m_hWnd != NULL ? pView->m_hWnd : AfxGetPromptOwner();
  return AfxPromptMessageBox(hOwner, pszText, "Quorvane", nType);
}

void CQBucketDocHost::TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint ptScreen) {
  // The chosen command is sent to the menu's owner. With the main window as owner it takes the
  // usual MFC command route through the frame; the view itself is used only when there is no main
  // window.
  CWnd* pOwner = AfxGetMainWnd() != NULL ? AfxGetMainWnd() : pView;
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pOwner);
}

BOOL CQBucketDocHost::ReadParamText(LPCSTR pszName, CString& strText) {
  return QVParamText(dynamic_cast<CVELKDoc*>(Document()), pszName, strText);
}

CString CQBucketDocHost::DataFolder() { return QVDataFolder(); }

void CQBucketDocHost::TraceLine(LPCSTR pszText) { QVTraceLine(pszText); }

void CQBucketDocHost::DayLogLine(LPCSTR pszText) { QVDayLog(pszText); }

void CQBucketDocHost::ShowMessageText(CWnd* pView, LPCSTR pszText) {
  // A view without a window has no frame to show the text in, so the message is dropped. This lets
  // Refresh run on such a view too.
  CFrameWnd* pFrame = pView != NULL && pView->m_hWnd != NULL ? pView->GetParentFrame() : NULL;
  if (pFrame != NULL) pFrame->SetMessageText(pszText);
}

void CQBucketDocHost::SendExtensionEvent(LPCSTR pszKey, LPCSTR pszTime) {
  CVELKDoc* pDoc = dynamic_cast<CVELKDoc*>(Document());
  if (pDoc == NULL) return;
  CCallVelkEx3 ext;
  // Table headers and texts travel as plain integers. The two texts remain the caller's and must
  // live until the call returns.
  ext.VelkEx3Func(61, reinterpret_cast<INT_PTR>(pDoc->m_master.GetHeader()),
                  reinterpret_cast<INT_PTR>(pDoc->m_plan.GetHeader()), reinterpret_cast<INT_PTR>(pszKey),
                  reinterpret_cast<INT_PTR>(pszTime));
}

// Shows the text for as long as the object lives; the destructor clears it again on every way out
// of Refresh, the early return included. An id of 0 selects the general reading text.
CQBucketGanttView::ReadingText::ReadingText(CQBucketGanttView* pView, UINT nId) : m_pView(pView) {
  m_pView->Host().ShowMessageText(m_pView, QVViewString(nId != 0 ? nId : IDS_QVV_READING, "データ読込中..."));
}

CQBucketGanttView::ReadingText::~ReadingText() { m_pView->Host().ShowMessageText(m_pView, ""); }

// ---- settings -----------------------------------------------------------------------------

int CQBucketGanttView::BindParams(BOOL bDefaults) {
  int nChanged = 0;
  BindCommonParams(bDefaults, nChanged);
  return nChanged;
}

// Used for defaults and for stored values alike: with bDefaults set no document is passed on.
// Every group is read whatever the earlier ones reported, and nChanged gathers the results so that
// Refresh can tell whether a rebuild is due.
void CQBucketGanttView::BindCommonParams(BOOL bDefaults, int& nChanged) {
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  LPCSTR pszPrefix = m_strPrefix;
  const CString strFont = QVViewString(IDS_QVV_FONT, "ＭＳ ゴシック");
  nChanged |= QVBindScaleLook(bDefaults, pDoc, ScaleLookTargets(), strFont, COLOR_WINDOW, QV_KP_SYSCOLOR, pszPrefix);
  nChanged |= QVBindPrintRange(bDefaults, pDoc,
                               QVPrintRangeTargets{&m_bucket.nPrintRange, &m_bucket.nPrintRangeStartSel,
                                                   &m_bucket.nPrintRangeEndSel, &m_bucket.tmPrintRangeStart,
                                                   &m_bucket.tmPrintRangeEnd, m_bucket.strPrintStartOfs,
                                                   m_bucket.strPrintEndOfs},
                               pszPrefix);
  nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{"CSVFNAME", &m_bucket.strCsvFileName, ""}, pszPrefix);
  nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"LEFTCOL", &m_bucket.nLeftColSetting, 1, QV_KP_INT}, pszPrefix);
  static const int kSortDefaults[5] = {0, 0, 0, 0, 0};
  BindTextColumnParams(bDefaults, nChanged, strFont, m_kind.nSelDefaults, kSortDefaults, NULL);
  // Keys of the whole program (no prefix).
  nChanged |= QVBindPeriodParams(bDefaults, pDoc, *this);
  // This key is written out in full and read without a prefix, so all bucket views share one CSV
  // folder. ExportCsv falls back to the same key.
  nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{"GT_LDCSVDNAME", &m_bucket.strCsvDirName, ""}, NULL);
  nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"KP_TIMEBKTENB", &m_bucket.nTimeBktEnb, 0, QV_KP_INT}, NULL);
  nChanged |=
      ReadKpValue(bDefaults, pDoc, QVKpValueDesc{"TMSCALECHGMETHOD", &m_bucket.nTmScaleChgMethod, 1, QV_KP_INT}, NULL);
  nChanged |= LoadTimeScaleParams(bDefaults) ? 1 : 0;
}

void CQBucketGanttView::BindTextColumnParams(BOOL bDefaults, int& nChanged, LPCSTR pszFont, const int* pSelDefaults,
                                             const int* pSortDefaults, CString* pTitles) {
  nChanged |= QVBindTextColumns(bDefaults, bDefaults ? NULL : GetVelkDoc(),
                                QVTextColumnTargets{m_scale.textCols, pTitles, m_bucket.strClmFmt, m_bucket.strClmFind,
                                                    m_bucket.nClmnSel, m_bucket.nClmSortKind},
                                QVTextColumnDefaults{pszFont, pSelDefaults, pSortDefaults, COLOR_WINDOW}, m_strPrefix);
}

// This is not part of BindCommonParams; a view that has such a range calls it from its own
// binding. CalcRange turns the settings into two times.
void CQBucketGanttView::BindRangeParams(BOOL bDefaults, int& nChanged, QVBucketRangeSettings& range) {
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  LPCSTR pszPrefix = m_strPrefix;
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "RANGESTARTOFST", range.strStartOfs, 3, pszPrefix);
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "RANGEENDOFST", range.strEndOfs, 3, pszPrefix);
  nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{"CALLFINDITEMCD", &range.strFindItem, ""}, pszPrefix);
  nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{"CALLFINDLOTCD", &range.strFindLot, ""}, pszPrefix);
  const QVKpValueDesc nums[] = {
      {"RANGE", &range.nRange, 0, QV_KP_INT},
      {"RANGESTARTSEL", &range.nStartSel, 0, QV_KP_INT},
      {"RANGESTARTABSDTM", &range.tmStartAbs, 0, QV_KP_DATETIME},
      {"RANGEENDSEL", &range.nEndSel, 0, QV_KP_INT},
      {"RANGEENDABSDTM", &range.tmEndAbs, 0, QV_KP_DATETIME},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, pszPrefix);
}

// The start is settled first because the end may be an offset from it. Start selection 1 means an
// offset from the base time, 2 an absolute time, anything else the display start. End selection 0
// means an offset from the start, 1 an absolute time, anything else the scale's end.
void CQBucketGanttView::CalcRange(const QVBucketRangeSettings& range, QVGanttTime& tmStart, QVGanttTime& tmEnd) const {
  const QVGanttPeriod period = MakePeriod();
  if (range.nStartSel == 1)
    tmStart = QVGanttApplyOffset(QVGanttBaseTime(period), range.strStartOfs[0], range.strStartOfs[1],
                                 range.strStartOfs[2], NULL);
  else if (range.nStartSel == 2) tmStart = range.tmStartAbs;
  else tmStart = m_scale.period.dspStart.tmAbs;
  if (range.nEndSel == 0)
    tmEnd = QVGanttApplyOffset(tmStart, range.strEndOfs[0], range.strEndOfs[1], range.strEndOfs[2], NULL);
  else if (range.nEndSel == 1) tmEnd = range.tmEndAbs;
  else tmEnd = m_scale.period.end.tmAbs;
  // Ends in the wrong order are exchanged, so 2000 to 1000 becomes 1000 to 2000. An end that is
  // not above 0 counts as not set and is left in its place.
  if (tmStart > 0 && tmEnd > 0 && tmEnd < tmStart) std::swap(tmStart, tmEnd);
}

// ---- refresh -------------------------------------------------------------------------------

void CQBucketGanttView::Refresh(BOOL bReadParams, BOOL bForce) {
  CWaitCursor wait;
  ReadingText reading(this, m_kind.nReadingId);
  const int nChanged = bReadParams ? BindParams(FALSE) : 0;
  // With bReadParams FALSE the count is 0, so such a call does nothing at all unless it is forced.
  if (!nChanged && !bForce) return;
  // Must come before CalcDisplayRange, which works from the period set here. While a print state
  // exists the step is left out, since printing sets the period itself and EndPrintState needs the
  // restored one to stay.
  if (m_kind.bRefreshShowsPrintPeriod && m_bucket.nPrintRange == 1 && m_pPrintState == NULL) ShowPrintPeriod();
  // Rebuild reads the display start and end, so they have to be worked out first.
  CalcDisplayRange();
  Rebuild();
}

// The week start comes as an argument because it is a setting of the single view and not of the
// scale.
void CQBucketGanttView::TakeShownPeriod(QVBucketPeriod& period, int nWeekStart) const {
  period.tmDispStart = m_tmDispStart;
  period.tmDispEnd = m_tmDispEnd;
  period.nLowUnit = m_scale.nLowUnit;
  period.nLowInt = m_scale.nLowInt;
  period.nWeekStart = nWeekStart;
  period.strDateSep = m_strDateSep;
}

void CQBucketGanttView::ColumnTitles(CString titles[5]) const {
  // A title stored by the user wins; an empty one is replaced by the derived view's name for the
  // selected field.
  for (int c = 0; c < 5; ++c)
    titles[c] = !m_scale.textCols[c].strTitle.IsEmpty() ? m_scale.textCols[c].strTitle : DefaultColumnTitle(c, m_bucket.nClmnSel[c]);
}

void CQBucketGanttView::TakeTextColumns(QVBucketTextColumns& cols) const {
  for (int c = 0; c < 5; ++c) {
    cols.nSel[c] = m_bucket.nClmnSel[c];
    cols.strFormat[c] = m_bucket.strClmFmt[c];
    cols.strFind[c] = m_bucket.strClmFind[c];
  }
}

// ---- the shared first update, grid and drawing ----------------------------------------------

void CQBucketGanttView::OnInitialUpdate() {
  CQGanttView::OnInitialUpdate();
  OnFirstUpdate();
}

// The stored column can only be shown after the refresh, as the time columns do not exist before
// it.
void CQBucketGanttView::OnFirstUpdate() {
  Refresh(TRUE, TRUE);
  ShowStoredLeftCol();
}

// The setting may stem from a longer time scale, so it is used only when it lies past the frozen
// columns and within the present column count. The default of 1 therefore leaves the grid where it
// is.
void CQBucketGanttView::ShowStoredLeftCol() {
  if (m_bucket.nLeftColSetting > QVGANTT_FROZEN_COLS && static_cast<DWORD>(m_bucket.nLeftColSetting) <= GetColCount())
    SetLeftCol(static_cast<DWORD>(m_bucket.nLeftColSetting));
}

// Overwrites the period in m_scale. A caller that wants the screen's period back must have kept
// it, as BeginPrintState does.
void CQBucketGanttView::ShowPrintPeriod() {
  SetDisplayRange(m_bucket.nPrintRangeStartSel, m_bucket.strPrintStartOfs[0], m_bucket.strPrintStartOfs[1],
                  m_bucket.strPrintStartOfs[2], m_bucket.tmPrintRangeStart, m_bucket.nPrintRangeEndSel,
                  m_bucket.strPrintEndOfs[0], m_bucket.strPrintEndOfs[1], m_bucket.strPrintEndOfs[2],
                  m_bucket.tmPrintRangeEnd);
  m_scale.period.dspStart.nSel = 2;
  m_scale.period.end.nSel = 2;
}

void CQBucketGanttView::LayGrid(const CString titles[5], const std::vector<int>& rows,
                                const std::vector<const CString*>& texts, const std::vector<COLORREF>& colours) {
  // These are pointers into the strings of titles, so titles must not change before BuildTimeScale
  // returns.
  LPCSTR fallback[5];
  for (int c = 0; c < 5; ++c) fallback[c] = titles[c];
  // One row is added for the second header line: 10 model rows give a row count of 11. The rows
  // must exist before FillGridRows writes into them.
  BuildTimeScale(static_cast<DWORD>(rows.size()) + 1, NULL, fallback, m_bucket.nClmnSel);
  LayoutTimeColumns();
  FillGridRows(rows, texts, colours);
}

BOOL CQBucketGanttView::VisibleBucketCells(QVBucketCells& cells) {
  if (GetParam() == NULL || GetRowCount() < QVGANTT_FIRST_DATA_ROW || m_nColCount <= 0) return FALSE;
  // Scrolling and the frozen part can put the grid's first visible row among the headers, so the
  // top is held at the first data row. The last row and column are likewise held within the grid's
  // counts.
  cells.nTop = std::max<DWORD>(GetTopRow(), QVGANTT_FIRST_DATA_ROW);
  cells.nLast = std::min(GetLastVisibleRow(), GetRowCount());
  cells.nLeftCol = GetLeftCol();
  cells.nRightCol = std::min(GetLastVisibleCol(), GetColCount());
  if (cells.nLast < cells.nTop || cells.nLeftCol < QVGANTT_FIRST_TIME_COL || cells.nRightCol < cells.nLeftCol)
    return FALSE;
  // From here on time columns are counted from 0, as m_cols is indexed.
  cells.nLeftTime = static_cast<int>(cells.nLeftCol) - QVGANTT_FIRST_TIME_COL;
  cells.nRightTime = static_cast<int>(cells.nRightCol) - QVGANTT_FIRST_TIME_COL;
  // A grid whose columns run past the time scale (while it is laid again) has nothing to draw.
  if (cells.nLeftTime >= m_nColCount) return FALSE;
  cells.rc = CalcRectFromRowCol(cells.nTop, cells.nLeftCol, cells.nLast, cells.nRightCol);
  return TRUE;
}

// The grid paints its cells first and the bars go over them. The range passed in is not used for
// the bars: all visible bucket cells are drawn again, limited by the clip region.
void CQBucketGanttView::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  CQGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
  DrawBucketCells(pDC);
}

void CQBucketGanttView::DrawBucketCells(CDC* pDC) {
  QVBucketCells cells;
  if (pDC == NULL || BucketRowCount() == 0 || !VisibleBucketCells(cells)) return;
  // Clip region, background mode and anything a derived view selects are undone together by the
  // RestoreDC at the end.
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&cells.rc);
  pDC->SetBkMode(TRANSPARENT);
  DrawUnderRows(pDC, cells);
  const size_t nRows = BucketRowCount();
  for (DWORD r = cells.nTop; r <= cells.nLast; ++r) {
    const int n = GridRowIndex(r);
    // A grid row without a model row, or with an index the model no longer has, is passed over, so
    // DrawBucketRow can use n without checking it.
    if (n < 0 || static_cast<size_t>(n) >= nRows) continue;
    DrawBucketRow(pDC, n, CalcRectFromRowCol(r, cells.nLeftCol, r, cells.nRightCol), cells);
  }
  DrawOverRows(pDC, cells);
  pDC->RestoreDC(nSaved);
}

// Blue bucket lines are drawn before the red date lines, so where both fall on the same x the date
// line shows.
void CQBucketGanttView::DrawScaleLines(CDC* pDC, const CRect& rc, BOOL bBuckets, BOOL bDates) {
  if (bBuckets)
    DrawTimeLines(pDC, rc.left, rc.top, rc.bottom, RGB(0, 0, 255), m_strPatternSep, m_tmDispStart, m_tmDispEnd);
  if (bDates) DrawTimeLines(pDC, rc.left, rc.top, rc.bottom, RGB(255, 0, 0), m_strDateSep, m_tmDispStart, m_tmDispEnd);
}

// Both ends are rounded down to the scale's unit before they become pixels. On a day scale, a span
// from 08:00 to 08:00 the next day thus fills the first day's column. FALSE means nothing is
// visible; x0 and x1 are set even then.
BOOL CQBucketGanttView::BucketSpan(QVGanttTime t0, QVGanttTime t1, const CRect& rcDraw, int nLeftTime, int& x0,
                                   int& x1) const {
  if (m_scale.nLowUnit == QVGANTT_LOW_DAY || m_scale.nLowUnit == QVGANTT_LOW_WEEK) {
    t0 = QVGanttStartOfDay(t0);
    t1 = QVGanttStartOfDay(t1);
  } else if (m_scale.nLowUnit == QVGANTT_LOW_HOUR) {
    // The double remainder rounds down for negative times too: 7300 becomes 7200, and -100 becomes
    // -3600 where a single % would give 0.
    t0 -= ((t0 % 3600) + 3600) % 3600;
    t1 -= ((t1 % 3600) + 3600) % 3600;
  }
  x0 = GanttTimeToX(nLeftTime, m_cols.data(), t0, rcDraw.left, m_nColCount, m_nStep);
  x1 = GanttTimeToX(nLeftTime, m_cols.data(), t1, rcDraw.left, m_nColCount, m_nStep);
  return !(x1 <= rcDraw.left || x0 >= rcDraw.right || x1 <= x0);
}

// ---- refresh by hints -------------------------------------------------------------------

void CQBucketGanttView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  WriteUpdateLine("::OnUpdate 1");
  TakeUpdate(pSender, lHint, pHint);
  WriteUpdateLine("::OnUpdate End");
}

void CQBucketGanttView::WriteUpdateLine(LPCSTR pszStep) {
  const CString strLine = CString(m_kind.pszTraceName) + pszStep;
  if (m_kind.bUpdateLinesToDayLog) m_pHost->DayLogLine(strLine);
  else m_pHost->TraceLine(strLine);
}

BOOL CQBucketGanttView::PreTranslateMessage(MSG* pMsg) {
  // A tooltip control learns of mouse moves only when they are relayed to it. This happens before
  // the base class, which may consume the message.
  if (m_tooltip.GetSafeHwnd() != NULL && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
    m_tooltip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
  return CQGanttView::PreTranslateMessage(pMsg);
}

// The grid's own hints are taken first and end the update. What is left falls into three groups:
// no hint or changed data forces a rebuild, changed settings cause one only if needed, and a query
// is just answered.
void CQBucketGanttView::TakeUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (TakeGridHint(pSender, lHint, pHint)) return;
  CQHint* pQHint = QVHintOf(lHint, pHint);
  if (pQHint == NULL) {
    Refresh(TRUE, TRUE);
    return;
  }
  switch (pQHint->kind) {
    case HINT_DATA_EDITED:
    // Forced because the data may differ while every setting is still the same.
    case HINT_RELOAD: Refresh(TRUE, TRUE); break;
    case HINT_PARAMS_CHANGED:
      // Not forced: a change to settings this view does not read leaves the grid alone.
      // OnParamsApplied is called in either case.
      Refresh(TRUE, FALSE);
      OnParamsApplied();
      break;
    case HINT_QUERY_CLOSE:
      // Only the view being asked about may answer; the others leave the hint as it came.
      if (pQHint->target == this) pQHint->answer = 1;
      break;
    default: break;
  }
}

// ---- grid rows ----------------------------------------------------------------------------

int CQBucketGanttView::GridRowIndex(DWORD nGridRow) const {
  // The row number is unsigned, so header rows must be turned away before the subtraction or they
  // would wrap round to huge values. With m_gridRows holding 4 and 0, the first data row gives 4,
  // the second 0 and a third -1.
  if (nGridRow < QVGANTT_FIRST_DATA_ROW) return -1;
  const size_t i = nGridRow - QVGANTT_FIRST_DATA_ROW;
  return i < m_gridRows.size() ? m_gridRows[i] : -1;
}

// Rebuilds the mapping from the index texts FillGridRows wrote into the grid, for when the grid's
// row order is no longer that of m_gridRows.
void CQBucketGanttView::TakeGridRowsFromIndexColumn() {
  m_gridRows.clear();
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r)
    m_gridRows.push_back(atoi(GetValueRowCol(r, QVGANTT_FROZEN_COLS)));
}

BOOL CQBucketGanttView::CheckInvariants() {
  bool bOk = QV_CHECK(m_pHost != NULL);  // B3
  if (GetParam() == NULL) return bOk;
  // B1: one grid row a shown model row, its index in the index column.
  const DWORD nRows = GetRowCount();
  // The last grid row is included in the count, hence the + 1. A grid with header rows only passes
  // without a comparison.
  bOk &= QV_CHECK(nRows < QVGANTT_FIRST_DATA_ROW || nRows - QVGANTT_FIRST_DATA_ROW + 1 == m_gridRows.size());
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= nRows; ++r) {
    CString strIndex;
    strIndex.Format("%d", GridRowIndex(r));
    bOk &= QV_CHECK(GridRowIndex(r) >= 0 && strIndex == GetValueRowCol(r, QVGANTT_FROZEN_COLS));
  }
  return bOk ? TRUE : FALSE;
}

// rows lists model indices in grid order, while texts and colours are indexed by model row. Both
// must therefore reach up to the largest index in rows, even when some model rows are not shown.
void CQBucketGanttView::FillGridRows(const std::vector<int>& rows, const std::vector<const CString*>& texts,
                                     const std::vector<COLORREF>& colours) {
  m_gridRows = rows;
  // The earlier lock state is kept and put back at the end, so a caller that has already locked
  // the grid does not find it unlocked.
  BOOL bLocked = LockUpdate(TRUE);
  for (size_t i = 0; i < rows.size(); ++i) {
    const DWORD r = static_cast<DWORD>(i) + QVGANTT_FIRST_DATA_ROW;
    const int n = rows[i];
    for (int c = 0; c < 5; ++c) SetValueRange(CGXRange(r, c + 1, r, c + 1), texts[static_cast<size_t>(n)][c], gxOverride, 0, 0);
    CString strIndex;
    strIndex.Format("%d", n);
    SetValueRange(CGXRange(r, QVGANTT_FROZEN_COLS, r, QVGANTT_FROZEN_COLS), strIndex, gxOverride, 0, 0);
    // The header cell in the row colour (alternating white and pale yellow without one).
    COLORREF cr = colours[static_cast<size_t>(n)];
    // 0 stands for no colour, which means that pure black cannot be given as a row colour.
    if (cr == 0) cr = (r % 2 == 0) ? RGB(255, 255, 255) : RGB(255, 255, 128);
    // Weighted brightness from 0 to 255 picks a readable text colour: pale yellow gives 240 and
    // black text, pure blue gives 29 and white text.
    const int nLum = (GetRValue(cr) * 299 + GetGValue(cr) * 587 + GetBValue(cr) * 114) / 1000;
    SetStyleRange(CGXRange(r, 0, r, 0), CGXStyle().SetInterior(cr).SetTextColor(nLum < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0)),
                  gxOverride, 0, 0);
  }
  LockUpdate(bLocked);
}

BOOL CQBucketGanttView::GetShownPeriod(__time64_t& tStart, __time64_t& tEnd, int& nUnit, int& nStep) {
  tStart = m_tmDispStart;
  tEnd = m_tmDispEnd;
  nUnit = m_scale.nLowUnit;
  nStep = m_scale.nLowInt;
  return TRUE;
}

void CQBucketGanttView::OnLeftColChanged() {
  CQGanttView::OnLeftColChanged();
  // Scrolling done for a print job must not replace the user's stored position.
  if (GetParam() == NULL || m_pPrintState != NULL) return;
  // Member and store are kept equal, so the next reading of the settings does not take the scroll
  // position for a change.
  m_bucket.nLeftColSetting = static_cast<int>(GetLeftCol());
  CString str;
  str.Format("%d", m_bucket.nLeftColSetting);
  WriteSetting("LEFTCOL", str, m_strPrefix);
}

// ---- mouse --------------------------------------------------------------------------------

BOOL CQBucketGanttView::CanTrackColWidth(DWORD nCol) {
  // The index column and text columns without a selected field keep their width. Selections are
  // counted from 0 and grid columns from 1, hence the - 1.
  if (nCol == QVGANTT_FROZEN_COLS) return FALSE;
  if (nCol >= 1 && nCol <= 5 && m_bucket.nClmnSel[nCol - 1] == 0) return FALSE;
  return CQGanttView::CanTrackColWidth(nCol);
}

BOOL CQBucketGanttView::OnGridMouseMove(UINT nFlags, CPoint point) {
  DWORD nRow = 0, nCol = 0;
  // The same columns as in CanTrackColWidth are shut out here; returning TRUE keeps the move from
  // reaching the grid.
  if (HitTest(point, &nRow, &nCol) != GX_NOHIT &&
      (nCol == QVGANTT_FROZEN_COLS || (nCol >= 1 && nCol <= 5 && m_bucket.nClmnSel[nCol - 1] == 0)))
    return TRUE;
  return CQGanttView::OnGridMouseMove(nFlags, point);
}

// A left click on a data row selects nothing; the scale rows and the borders go to the grid.
BOOL CQBucketGanttView::OnGridLButtonDown(UINT nFlags, CPoint point) {
  DWORD nRow = 0, nCol = 0;
  const int nHit = HitTest(point, &nRow, &nCol);
  if ((nHit == GX_CELLHIT || nHit == GX_HEADERHIT) && nRow >= QVGANTT_FIRST_DATA_ROW) return TRUE;
  return CQGanttView::OnGridLButtonDown(nFlags, point);
}

BOOL CQBucketGanttView::OnGridRButtonDown(UINT, CPoint point) {
  // While the view holds the mouse capture a drag is under way, and no menu may break into it.
  if (GetCapture() == this) return TRUE;
  // Kept in client coordinates for the commands, which run after the menu has closed and test this
  // point again.
  m_ptContext = point;
  ShowContextMenu(point);
  return TRUE;
}

// ---- commands and the context menu ------------------------------------------------------------

void CQBucketGanttView::ShowContextMenu(CPoint point) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  BuildContextMenu(menu, point);
  if (menu.GetMenuItemCount() == 0) return;
  // BuildContextMenu works with client coordinates but the menu is placed on the screen, so a copy
  // is converted.
  CPoint pt = point;
  ClientToScreen(&pt);
  m_pHost->TrackContextMenu(this, &menu, pt);
}

void CQBucketGanttView::AppendTimeScaleItem(CMenu& menu) {
  menu.AppendMenu(MF_STRING, ID_QVV_TIME_SCALE, QVViewString(ID_QVV_TIME_SCALE, "タイムスケール変更"));
}

LRESULT CQBucketGanttView::OnTimeScaleMessage(WPARAM, LPARAM) {
  OnTimeScale();
  return 0;
}

void CQBucketGanttView::OnHelpTopic() { QVShowHelpTopic(HelpTopic()); }

BOOL CQBucketGanttView::OnTrackColWidthEnd(DWORD nCol, int nWidth) {
  if (m_bucket.nTmScaleChgMethod == 1 && nCol >= QVGANTT_FIRST_TIME_COL && !AdjustTimeScaleInterval(nCol, nWidth)) {
    const int k = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL;
    // The time at the left edge is taken before the refresh, because Rebuild may lay out other
    // columns and the old number would then show another time.
    const QVGanttTime tLeft = k >= 0 && k < m_nColCount ? m_cols[static_cast<size_t>(k)].tmStart : m_tmDispStart;
    const BOOL bResult = SaveColumnWidth(nCol, nWidth, m_scale.nLowInt);
    Refresh(FALSE, TRUE);
    // Looks for the last column that starts at or before the old left time. With columns starting
    // at 0, 100 and 200, a time of 150 gives column 1; a time before all of them gives column 0.
    int c = 0;
    while (c + 1 < m_nColCount && m_cols[static_cast<size_t>(c + 1)].tmStart <= tLeft) ++c;
    if (m_nColCount > 0) SetLeftCol(static_cast<DWORD>(c) + QVGANTT_FIRST_TIME_COL);
    return bResult;
  }
  return SaveColumnWidth(nCol, nWidth, m_scale.nLowInt);
}

// ---- printing -----------------------------------------------------------------------------

void CQBucketGanttView::BeginPrintState(CPrintInfo* pInfo) {
  // A state left over from a job that was never ended is dropped before the new one is made.
  delete m_pPrintState;
  m_pPrintState = new PrintState;
  m_pPrintState->nTimeColWidth = m_scale.nTimeColWidth;
  m_pPrintState->nRowHeight = m_scale.nRowHeight;
  m_pPrintState->period = m_scale.period;
  SaveRowHeights();
  // The print info only borrows the pointer; the view stays its owner, and EndPrintState takes it
  // out again.
  if (pInfo != NULL) pInfo->m_lpUserData = m_pPrintState;
}

// A refresh lays the rows anew, so heights the user set by hand are kept here and put back by
// RestoreRowHeights.
void CQBucketGanttView::SaveRowHeights() {
  if (m_pPrintState == NULL || GetParam() == NULL) return;
  m_pPrintState->heights.clear();
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r) m_pPrintState->heights.push_back(GetRowHeight(r));
}

void CQBucketGanttView::RestoreRowHeights() {
  if (m_pPrintState == NULL || GetParam() == NULL) return;
  const std::vector<int>& h = m_pPrintState->heights;
  // Heights go back by position. Another period can give another number of rows, so the loop ends
  // with the shorter of the two lists.
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount() && r - QVGANTT_FIRST_DATA_ROW < h.size(); ++r)
    SetRowHeight(r, r, h[r - QVGANTT_FIRST_DATA_ROW], NULL, 0);
}

void CQBucketGanttView::ApplyPrintPeriod() {
  if (m_pPrintState == NULL) return;
  m_pPrintState->bChanged = TRUE;
  ShowPrintPeriod();
  // The heights have to be taken before Refresh lays the grid again. bChanged is already set, so
  // the end of printing will undo the period.
  SaveRowHeights();
  Refresh(FALSE, TRUE);
  RestoreRowHeights();
}

void CQBucketGanttView::ClearPageLayout() {
  if (GetParam() != NULL && GetParam()->GetProperties() != NULL) {
    GetParam()->GetProperties()->m_awPageLayout1.RemoveAll();
    GetParam()->GetProperties()->m_awPageLayout2.RemoveAll();
    GetParam()->GetProperties()->m_nPageLayoutSpare = 0;
  }
}

void CQBucketGanttView::EndPrintState(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pPrintState != NULL && m_pPrintState->bChanged) {
    // The screen's period, widths and heights as they were.
    m_scale.nTimeColWidth = m_pPrintState->nTimeColWidth;
    m_scale.nRowHeight = m_pPrintState->nRowHeight;
    m_scale.period = m_pPrintState->period;
    // The print state must still exist during this refresh: it keeps Refresh from setting the
    // print period again and OnLeftColChanged from storing a column.
    Refresh(FALSE, TRUE);
    RestoreRowHeights();
  }
  ClearPageLayout();
  // Without a DC the printing was prepared but never begun, so the grid has nothing to finish.
  if (pDC != NULL) CQGanttView::OnEndPrinting(pDC, pInfo);
  // Cleared before the delete, so the print info is not left with a dangling pointer.
  if (pInfo != NULL && pInfo->m_lpUserData == m_pPrintState) pInfo->m_lpUserData = NULL;
  delete m_pPrintState;
  m_pPrintState = NULL;
}

BOOL CQBucketGanttView::PreparePrintState(CPrintInfo* pInfo) {
  BeginPrintState(pInfo);
  // A preview takes on the print period before the grid prepares its pages. A direct print waits
  // for StartPrinting, which first saves the scroll position.
  if (pInfo->m_bPreview && m_bucket.nPrintRange == 1) ApplyPrintPeriod();
  const BOOL bPrepared = CQGanttView::OnPreparePrinting(pInfo);
  // When a direct print is cancelled in the dialog, MFC never calls OnEndPrinting, so the state is
  // cleared away here.
  if (!bPrepared && !pInfo->m_bPreview) EndPrintState(NULL, pInfo);
  return bPrepared;
}

void CQBucketGanttView::StartPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pPrintState == NULL) BeginPrintState(pInfo);
  if (!pInfo->m_bPreview) {
    // Left column and top row are saved before the print period replaces the columns they refer
    // to.
    SaveLeftCol();
    SaveTopRow();
    if (m_bucket.nPrintRange == 1) ApplyPrintPeriod();
  }
  KeepTopLeftCell(pDC, pInfo, TRUE);
}

// Shares the page width among the normal time columns once the grid is too wide; if everything
// fits, the width stays. With a page of 1000, texts of 200, ten columns of 100 and none narrow,
// 999 is less than 1245, so each gets (1000 - 45 - 200 - 1) / 10 = 75.
int CQBucketGanttView::FitPrintColumnWidth(int nPageW, int nTextW, int nTimeW, int nNarrow, int nOthers, int nWidth) {
  if (!(nPageW - 1 < 45 + nTextW + nTimeW)) return nWidth;
  // Every column narrow: nothing to share the page among.
  if (nOthers < 1) return nWidth;
  // Columns of 2 pixels keep their width and are taken off first. The lower limit of 2 also
  // catches a page too small for the texts, where the quotient would be 0 or negative.
  return std::max((nPageW - 2 * nNarrow - 45 - nTextW - 1) / nOthers, 2);
}

BOOL CQBucketGanttView::OnPreparePrinting(CPrintInfo* pInfo) {
  return m_kind.bPrintsOwnPeriod ? PreparePrintState(pInfo) : CQGanttView::OnPreparePrinting(pInfo);
}

void CQBucketGanttView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (!m_kind.bPrintsOwnPeriod) {
    CQGanttView::OnBeginPrinting(pDC, pInfo);
    return;
  }
  // The period has to be in place before the fitting, which measures the columns that will be
  // printed.
  StartPrinting(pDC, pInfo);
  FitPrintedPage(pDC, pInfo);
}

void CQBucketGanttView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (m_kind.bPrintsOwnPeriod) EndPrintState(pDC, pInfo);
  else CQGanttView::OnEndPrinting(pDC, pInfo);
}

void CQBucketGanttView::FitPrintedPage(CDC* pDC, CPrintInfo* pInfo) {
  // Here the fitting is done only if the print period has replaced the screen's; otherwise the
  // columns are printed as they are.
  if (!m_pPrintState->bChanged) return;
  int nTextW = 0, nTimeW = 0, nNarrow = 0, nOthers = 0;
  for (DWORD c = 1; c <= 5; ++c)
    if ((!m_kind.bPrintFitsSelectedText || m_bucket.nClmnSel[c - 1] != 0) && !IsColHidden(c)) nTextW += GetColWidth(c);
  for (int k = 0; k < m_nColCount; ++k) {
    const int w = GetColWidth(static_cast<DWORD>(k) + QVGANTT_FIRST_TIME_COL);
    nTimeW += w;
    (w == 2 ? nNarrow : nOthers) += 1;
  }
  const int nWidth =
      FitPrintColumnWidth(m_rectPrint.Width(), nTextW, nTimeW, nNarrow, nOthers, m_scale.nTimeColWidth);
  if (nWidth == m_scale.nTimeColWidth) return;
  m_scale.nTimeColWidth = nWidth;
  // The heights are saved once more because this refresh, too, lays the rows anew.
  SaveRowHeights();
  Refresh(FALSE, TRUE);
  RestoreRowHeights();
  KeepTopLeftCell(pDC, pInfo, TRUE);
}

// ---- CSV ----------------------------------------------------------------------------------

char CQBucketGanttView::ZeroSetting(LPCSTR pszKey) const {
  CString strZero;
  // A setting that is missing or empty gives a blank, otherwise its first character alone counts.
  return m_pHost->ReadParamText(pszKey, strZero) && !strZero.IsEmpty() ? strZero[0] : ' ';
}

BOOL CQBucketGanttView::ExportCsv(const CString& strText, LPCSTR pszDirKey) {
  CString strDir;
  // The fallback covers both a view without a key of its own and a key that is not stored. If the
  // folder is still empty after trimming, the host's data folder is used.
  if (pszDirKey == NULL || !m_pHost->ReadParamText(pszDirKey, strDir)) m_pHost->ReadParamText("GT_LDCSVDNAME", strDir);
  strDir.TrimLeft();
  strDir.TrimRight();
  if (strDir.IsEmpty()) strDir = m_pHost->DataFolder();
  CString strPath;
  const BOOL bChosen = m_pHost->AskSavePath(this, strDir, m_bucket.strCsvFileName, strPath);
  if (bChosen) {
    // The later of the two separators splits the path: for C:\out\load.csv it is at 6, giving
    // load.csv and C:\out. Without a separator nSlash is -1, so the whole text becomes the name
    // and the folder stays.
    int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    m_bucket.strCsvFileName = strPath.Mid(nSlash + 1);
    strDir = nSlash >= 0 ? strPath.Left(nSlash) : strDir;
  }
  // The title and directory are stored again also after a cancel (unchanged then).
  WriteSetting("CSVFNAME", m_bucket.strCsvFileName, m_strPrefix);
  WriteSetting(pszDirKey != NULL ? pszDirKey : "GT_LDCSVDNAME", strDir, NULL);
  if (!bChosen) return FALSE;
  // An existing file is emptied; the dialog has already asked about overwriting. No sharing is
  // allowed while it is written.
  HANDLE h = CreateFileA(strPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD nWritten = 0;
  BOOL bOk = h != INVALID_HANDLE_VALUE;
  // The error code is fetched at once, before another system call can replace it.
  DWORD nError = bOk ? 0 : GetLastError();
  if (bOk) {
    // A write that stores fewer bytes than asked counts as a failure as well.
    bOk = WriteFile(h, static_cast<LPCSTR>(strText), static_cast<DWORD>(strText.GetLength()), &nWritten, NULL) &&
          nWritten == static_cast<DWORD>(strText.GetLength());
    if (!bOk) nError = GetLastError();
    CloseHandle(h);
  }
  if (!bOk) {
    // The text comes from the string resources, and any translation must keep a %s followed by a
    // %d, since the arguments are passed in that order.
    const CString strFmt = QVViewString(IDS_QVV_CSV_FAILED, "このファイル( %s )は保存することが出来ません。 - %d");
    CString strMsg;
    strMsg.Format(strFmt, static_cast<LPCSTR>(m_bucket.strCsvFileName), static_cast<int>(nError));
    m_pHost->ShowBox(this, strMsg, MB_OK | MB_ICONEXCLAMATION);
  }
  return bOk;
}

// CQBucketGanttView.cpp - the settings, grid rows, refresh by hints, printing state and CSV
// file that the item Gantt chart and the load graph share.
#include "CQBucketGanttView.h"

#include <afxdlgs.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CQHint.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "QVParamAccess.h"
#include "QVViewsRes.h"

IMPLEMENT_DYNAMIC(CQBucketGanttView, CQGanttView)

CQBucketGanttView::CQBucketGanttView() {}

CQBucketGanttView::~CQBucketGanttView() { delete m_pPrintState; }

// ---- the program's side -----------------------------------------------------------------

BOOL CQBucketGanttView::GetSource(QVResGanttSource& src) {
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc == NULL) return FALSE;
  CQShmTable<_resourceplan>& plan = pDoc->m_plan.m_resourceplan;
  src.plan.nCount = plan.GetCount();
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

BOOL CQBucketGanttView::AskSavePath(LPCSTR pszDir, LPCSTR pszTitle, CString& strPath) {
  CFileDialog dlg(FALSE, "*.csv", pszTitle, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV (*.csv)|*.csv||", this);
  dlg.m_ofn.lpstrInitialDir = pszDir;
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.GetPathName();
  return TRUE;
}

int CQBucketGanttView::ShowBox(LPCSTR pszText, UINT nType) {
  return AfxPromptMessageBox(m_hWnd != NULL ? m_hWnd : AfxGetPromptOwner(), pszText, "Quorvane", nType);
}

void CQBucketGanttView::TrackContextMenu(CMenu* pPopup, CPoint ptScreen) {
  CWnd* pOwner = AfxGetMainWnd() != NULL ? AfxGetMainWnd() : this;
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pOwner);
}

BOOL CQBucketGanttView::ReadParamText(LPCSTR pszName, CString& strText) {
  return QVParamText(GetVelkDoc(), pszName, strText);
}

CString CQBucketGanttView::DataFolder() { return QVDataFolder(); }

void CQBucketGanttView::TraceLine(LPCSTR pszText) { QVTraceLine(pszText); }

void CQBucketGanttView::ShowMessageText(LPCSTR pszText) {
  CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL;
  if (pFrame != NULL) pFrame->SetMessageText(pszText);
}

CQBucketGanttView::ReadingText::ReadingText(CQBucketGanttView* pView) : m_pView(pView) {
  CString str;
  if (!str.LoadString(IDS_QVV_READING)) str = "データ読込中...";
  m_pView->ShowMessageText(str);
}

CQBucketGanttView::ReadingText::~ReadingText() { m_pView->ShowMessageText(""); }

// ---- settings -----------------------------------------------------------------------------

int CQBucketGanttView::BindParams(BOOL bDefaults) {
  int nChanged = 0;
  BindCommonParams(bDefaults, nChanged, NULL);
  return nChanged;
}

void CQBucketGanttView::BindCommonParams(BOOL bDefaults, int& nChanged, const int* pSelDefaults) {
  CVELKDoc* pDoc = bDefaults ? NULL : GetVelkDoc();
  LPCSTR pszPrefix = m_strPrefix;
  CString strFont;
  if (!strFont.LoadString(IDS_QVV_FONT)) strFont = "ＭＳ ゴシック";
  struct TextKey {
    LPCSTR key;
    CString* target;
    CString def;
  };
  std::vector<TextKey> texts = {
      {"TMSCFONTNM", &m_strScaleFace, strFont},
      {"PRINTRANGESTARTOFSTMM", &m_strPrintStartOfs[0], ""}, {"PRINTRANGESTARTOFSTWW", &m_strPrintStartOfs[1], ""},
      {"PRINTRANGESTARTOFSTDD", &m_strPrintStartOfs[2], ""}, {"PRINTRANGEENDOFSTMM", &m_strPrintEndOfs[0], ""},
      {"PRINTRANGEENDOFSTWW", &m_strPrintEndOfs[1], ""},     {"PRINTRANGEENDOFSTDD", &m_strPrintEndOfs[2], ""},
      {"CSVFNAME", &m_strCsvFileName, ""},
  };
  char szKey[5][4][32];
  static const char* const kColText[4] = {"CLMTITLE%d", "CLMFMTSTR%d", "CLMNMFINDCD%d", "CLMSTRFONTNM%d"};
  for (int k = 0; k < 5; ++k) {
    CString* targets[4] = {&m_textCols[k].strTitle, &m_strClmFmt[k], &m_strClmFind[k], &m_textCols[k].strFace};
    for (int t = 0; t < 4; ++t) {
      snprintf(szKey[k][t], sizeof(szKey[k][t]), kColText[t], k + 1);
      texts.push_back({szKey[k][t], targets[t], t == 3 ? strFont : CString()});
    }
  }
  for (const TextKey& k : texts) nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{k.key, k.target, k.def}, pszPrefix);
  // Keys of the whole program (no prefix).
  const TextKey plain[] = {
      {"KP_TIMEBKTDATESEP", &m_strDateSep, ""},        {"KP_TIMEBKTPATSEP", &m_strPatternSep, ""},
      {"KP_DSPSTARTOFSTMM", &m_strDspOfs[0], ""},      {"KP_DSPSTARTOFSTWW", &m_strDspOfs[1], ""},
      {"KP_DSPSTARTOFSTDD", &m_strDspOfs[2], ""},      {"KP_DSPSTARTOFSTHH", &m_strDspOfs[3], ""},
      {"KP_ENDOFSTMM", &m_strEndOfs[0], ""},           {"KP_ENDOFSTWW", &m_strEndOfs[1], ""},
      {"KP_ENDOFSTDD", &m_strEndOfs[2], ""},           {"KP_ENDOFSTHH", &m_strEndOfs[3], ""},
      {"KP_STARTOFSTMM", &m_strStartOfs[0], ""},       {"KP_STARTOFSTWW", &m_strStartOfs[1], ""},
      {"KP_STARTOFSTDD", &m_strStartOfs[2], ""},       {"KP_STARTOFSTHH", &m_strStartOfs[3], ""},
      {"GT_LDCSVDNAME", &m_strCsvDirName, ""},
  };
  for (const TextKey& k : plain) nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{k.key, k.target, k.def}, NULL);

  struct NumKey {
    LPCSTR key;
    void* target;
    int def;
    int type;
  };
  std::vector<NumKey> nums = {
      {"USCALEHEIGHT", &m_nUpHeight, 16, QV_KP_INT},
      {"LSCALEHEIGHT", &m_nLowHeight, 16, QV_KP_INT},
      {"ROWHEIGHT", &m_nRowHeight, 110, QV_KP_INT},
      {"TMSCFONTSTYLE", &m_nScaleStyle, 1, QV_KP_INT},
      {"TMSCFONTSIZE", &m_nScaleSize, 9, QV_KP_INT},
      {"TMSCFONTCOLOR", &m_crScaleCell, COLOR_WINDOW, QV_KP_SYSCOLOR},
      {"PRINTRANGE", &m_nPrintRange, 0, QV_KP_INT},
      {"PRINTRANGESTARTSEL", &m_nPrintRangeStartSel, 0, QV_KP_INT},
      {"PRINTRANGEENDSEL", &m_nPrintRangeEndSel, 0, QV_KP_INT},
      {"PRINTRANGESTARTABSDTM", &m_tmPrintRangeStart, 0, QV_KP_DATETIME},
      {"PRINTRANGEENDABSDTM", &m_tmPrintRangeEnd, 0, QV_KP_DATETIME},
      {"LEFTCOL", &m_nLeftColSetting, 1, QV_KP_INT},
  };
  char szNum[5][5][32];
  static const char* const kColNum[5] = {"COLWIDTH%d", "CLMNMSEL%d", "CLMSTRFONTSTYLE%d", "CLMSORTKIND%d",
                                         "CLMSTRFONTSIZE%d"};
  static const int kDefaultSel[5] = {1, 1, 0, 0, 0};
  const int* sel = pSelDefaults != NULL ? pSelDefaults : kDefaultSel;
  for (int k = 0; k < 5; ++k) {
    void* targets[5] = {&m_textCols[k].nWidth, &m_nClmnSel[k], &m_textCols[k].nStyle, &m_nClmSortKind[k],
                        &m_textCols[k].nSize};
    const int defs[5] = {150, sel[k], 1, 0, 9};
    for (int t = 0; t < 5; ++t) {
      snprintf(szNum[k][t], sizeof(szNum[k][t]), kColNum[t], k + 1);
      nums.push_back({szNum[k][t], targets[t], defs[t], QV_KP_INT});
    }
  }
  for (const NumKey& k : nums)
    nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{k.key, k.target, k.def, k.type}, pszPrefix);
  char szColour[5][32];
  for (int k = 0; k < 5; ++k) {
    snprintf(szColour[k], sizeof(szColour[k]), "CLMSTRBKCOLOR%d", k + 1);
    nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{szColour[k], &m_textCols[k].crHeader, COLOR_WINDOW,
                                                           QV_KP_SYSCOLOR}, pszPrefix);
  }
  const NumKey plainNums[] = {
      {"KP_TIMEBKTENB", &m_nTimeBktEnb, 0, QV_KP_INT},
      {"KP_KITENSEL", &m_period.nBaseSel, 1, QV_KP_INT},
      {"KP_KITENABSDTM", &m_period.tmBaseAbs, 0, QV_KP_DATETIME},
      {"KP_DSPSTARTSEL", &m_period.dspStart.nSel, 1, QV_KP_INT},
      {"KP_DSPSTARTABSDTM", &m_period.dspStart.tmAbs, 0, QV_KP_DATETIME},
      {"KP_STARTSEL", &m_period.planStart.nSel, 1, QV_KP_INT},
      {"KP_STARTABSDTM", &m_period.planStart.tmAbs, 0, QV_KP_DATETIME},
      {"KP_ENDSEL", &m_period.end.nSel, 1, QV_KP_INT},
      {"KP_ENDABSDTM", &m_period.end.tmAbs, 0, QV_KP_DATETIME},
      {"TMSCALECHGMETHOD", &m_nTmScaleChgMethod, 1, QV_KP_INT},
  };
  for (const NumKey& k : plainNums)
    nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{k.key, k.target, k.def, k.type}, NULL);
  nChanged |= LoadTimeScaleParams(bDefaults) ? 1 : 0;
}

// ---- refresh by hints -------------------------------------------------------------------

void CQBucketGanttView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  TraceLine(m_strTraceName + "::OnUpdate 1");
  TakeUpdate(pSender, lHint, pHint);
  TraceLine(m_strTraceName + "::OnUpdate End");
}

BOOL CQBucketGanttView::PreTranslateMessage(MSG* pMsg) {
  if (m_tooltip.GetSafeHwnd() != NULL && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
    m_tooltip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
  return CQGanttView::PreTranslateMessage(pMsg);
}

void CQBucketGanttView::TakeUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (TakeGridHint(pSender, lHint, pHint)) return;
  CQHint* pQHint = QVHintOf(lHint, pHint);
  if (pQHint == NULL) {
    Refresh(TRUE, TRUE);
    return;
  }
  switch (pQHint->kind) {
    case HINT_DATA_EDITED:
    case HINT_RELOAD: Refresh(TRUE, TRUE); break;
    case HINT_PARAMS_CHANGED:
      Refresh(TRUE, FALSE);
      OnParamsApplied();
      break;
    case HINT_QUERY_CLOSE:
      if (pQHint->target == this) pQHint->answer = 1;
      break;
    default: break;
  }
}

// ---- grid rows ----------------------------------------------------------------------------

int CQBucketGanttView::GridRowIndex(DWORD nGridRow) const {
  if (nGridRow < QVGANTT_FIRST_DATA_ROW) return -1;
  const size_t i = nGridRow - QVGANTT_FIRST_DATA_ROW;
  return i < m_gridRows.size() ? m_gridRows[i] : -1;
}

void CQBucketGanttView::FillGridRows(const std::vector<int>& rows, const std::vector<const CString*>& texts,
                                     const std::vector<COLORREF>& colours) {
  m_gridRows = rows;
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
    if (cr == 0) cr = (r % 2 == 0) ? RGB(255, 255, 255) : RGB(255, 255, 128);
    const int nLum = (GetRValue(cr) * 299 + GetGValue(cr) * 587 + GetBValue(cr) * 114) / 1000;
    SetStyleRange(CGXRange(r, 0, r, 0), CGXStyle().SetInterior(cr).SetTextColor(nLum < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0)),
                  gxOverride, 0, 0);
  }
  LockUpdate(bLocked);
}

BOOL CQBucketGanttView::GetShownPeriod(__time64_t& tStart, __time64_t& tEnd, int& nUnit, int& nStep) {
  tStart = m_tmDispStart;
  tEnd = m_tmDispEnd;
  nUnit = m_nLowUnit;
  nStep = m_nLowInt;
  return TRUE;
}

void CQBucketGanttView::OnLeftColChanged() {
  CQGanttView::OnLeftColChanged();
  if (GetParam() == NULL || m_pPrintState != NULL) return;
  m_nLeftColSetting = static_cast<int>(GetLeftCol());
  CString str;
  str.Format("%d", m_nLeftColSetting);
  WriteSetting("LEFTCOL", str, m_strPrefix);
}

// ---- mouse --------------------------------------------------------------------------------

BOOL CQBucketGanttView::CanTrackColWidth(DWORD nCol) {
  if (nCol == QVGANTT_FROZEN_COLS) return FALSE;
  if (nCol >= 1 && nCol <= 5 && m_nClmnSel[nCol - 1] == 0) return FALSE;
  return CQGanttView::CanTrackColWidth(nCol);
}

BOOL CQBucketGanttView::OnGridMouseMove(UINT nFlags, CPoint point) {
  DWORD nRow = 0, nCol = 0;
  if (HitTest(point, &nRow, &nCol) != GX_NOHIT &&
      (nCol == QVGANTT_FROZEN_COLS || (nCol >= 1 && nCol <= 5 && m_nClmnSel[nCol - 1] == 0)))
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
  if (GetCapture() == this) return TRUE;
  m_ptContext = point;
  ShowContextMenu(point);
  return TRUE;
}

BOOL CQBucketGanttView::OnTrackColWidthEnd(DWORD nCol, int nWidth) {
  if (m_nTmScaleChgMethod == 1 && nCol >= QVGANTT_FIRST_TIME_COL && !AdjustTimeScaleInterval(nCol, nWidth)) {
    const int k = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL;
    const QVGanttTime tLeft = k >= 0 && k < m_nColCount ? m_cols[static_cast<size_t>(k)].tmStart : m_tmDispStart;
    const BOOL bResult = SaveColumnWidth(nCol, nWidth, m_nLowInt);
    Refresh(FALSE, TRUE);
    int c = 0;
    while (c + 1 < m_nColCount && m_cols[static_cast<size_t>(c + 1)].tmStart <= tLeft) ++c;
    if (m_nColCount > 0) SetLeftCol(static_cast<DWORD>(c) + QVGANTT_FIRST_TIME_COL);
    return bResult;
  }
  return SaveColumnWidth(nCol, nWidth, m_nLowInt);
}

// ---- printing -----------------------------------------------------------------------------

void CQBucketGanttView::BeginPrintState(CPrintInfo* pInfo) {
  delete m_pPrintState;
  m_pPrintState = new PrintState;
  m_pPrintState->nTimeColWidth = m_nTimeColWidth;
  m_pPrintState->nRowHeight = m_nRowHeight;
  m_pPrintState->period = m_period;
  SaveRowHeights();
  if (pInfo != NULL) pInfo->m_lpUserData = m_pPrintState;
}

void CQBucketGanttView::SaveRowHeights() {
  if (m_pPrintState == NULL || GetParam() == NULL) return;
  m_pPrintState->heights.clear();
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r) m_pPrintState->heights.push_back(GetRowHeight(r));
}

void CQBucketGanttView::RestoreRowHeights() {
  if (m_pPrintState == NULL || GetParam() == NULL) return;
  const std::vector<int>& h = m_pPrintState->heights;
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount() && r - QVGANTT_FIRST_DATA_ROW < h.size(); ++r)
    SetRowHeight(r, r, h[r - QVGANTT_FIRST_DATA_ROW], NULL, 0);
}

void CQBucketGanttView::ApplyPrintPeriod() {
  if (m_pPrintState == NULL) return;
  m_pPrintState->bChanged = TRUE;
  SetDisplayRange(m_nPrintRangeStartSel, m_strPrintStartOfs[0], m_strPrintStartOfs[1], m_strPrintStartOfs[2],
                  m_tmPrintRangeStart, m_nPrintRangeEndSel, m_strPrintEndOfs[0], m_strPrintEndOfs[1],
                  m_strPrintEndOfs[2], m_tmPrintRangeEnd);
  m_period.dspStart.nSel = 2;
  m_period.end.nSel = 2;
  SaveRowHeights();
  Refresh(FALSE, TRUE);
  RestoreRowHeights();
}

void CQBucketGanttView::EndPrintState(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pPrintState != NULL && m_pPrintState->bChanged) {
    // The screen's period, widths and heights as they were.
    m_nTimeColWidth = m_pPrintState->nTimeColWidth;
    m_nRowHeight = m_pPrintState->nRowHeight;
    m_period = m_pPrintState->period;
    Refresh(FALSE, TRUE);
    RestoreRowHeights();
  }
  if (GetParam() != NULL && GetParam()->GetProperties() != NULL) {
    GetParam()->GetProperties()->m_awPageLayout1.RemoveAll();
    GetParam()->GetProperties()->m_awPageLayout2.RemoveAll();
    GetParam()->GetProperties()->m_nPageLayoutSpare = 0;
  }
  if (pDC != NULL) CQGanttView::OnEndPrinting(pDC, pInfo);
  if (pInfo != NULL && pInfo->m_lpUserData == m_pPrintState) pInfo->m_lpUserData = NULL;
  delete m_pPrintState;
  m_pPrintState = NULL;
}

BOOL CQBucketGanttView::PreparePrintState(CPrintInfo* pInfo) {
  BeginPrintState(pInfo);
  if (pInfo->m_bPreview && m_nPrintRange == 1) ApplyPrintPeriod();
  const BOOL bPrepared = CQGanttView::OnPreparePrinting(pInfo);
  if (!bPrepared && !pInfo->m_bPreview) EndPrintState(NULL, pInfo);
  return bPrepared;
}

void CQBucketGanttView::StartPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (m_pPrintState == NULL) BeginPrintState(pInfo);
  if (!pInfo->m_bPreview) {
    SaveLeftCol();
    SaveTopRow();
    if (m_nPrintRange == 1) ApplyPrintPeriod();
  }
  KeepTopLeftCell(pDC, pInfo, TRUE);
}

int CQBucketGanttView::FitPrintColumnWidth(int nPageW, int nTextW, int nTimeW, int nNarrow, int nOthers, int nWidth) {
  if (!(nPageW - 1 < 45 + nTextW + nTimeW)) return nWidth;
  // Every column narrow: nothing to share the page among.
  if (nOthers < 1) return nWidth;
  return std::max((nPageW - 2 * nNarrow - 45 - nTextW - 1) / nOthers, 2);
}

void CQBucketGanttView::StartFittedPrinting(CDC* pDC, CPrintInfo* pInfo, BOOL bSelectedTextOnly) {
  StartPrinting(pDC, pInfo);
  if (!m_pPrintState->bChanged) return;
  int nTextW = 0, nTimeW = 0, nNarrow = 0, nOthers = 0;
  for (DWORD c = 1; c <= 5; ++c)
    if ((!bSelectedTextOnly || m_nClmnSel[c - 1] != 0) && !IsColHidden(c)) nTextW += GetColWidth(c);
  for (int k = 0; k < m_nColCount; ++k) {
    const int w = GetColWidth(static_cast<DWORD>(k) + QVGANTT_FIRST_TIME_COL);
    nTimeW += w;
    (w == 2 ? nNarrow : nOthers) += 1;
  }
  const int nWidth =
      FitPrintColumnWidth(m_rectPrint.Width(), nTextW, nTimeW, nNarrow, nOthers, m_nTimeColWidth);
  if (nWidth == m_nTimeColWidth) return;
  m_nTimeColWidth = nWidth;
  SaveRowHeights();
  Refresh(FALSE, TRUE);
  RestoreRowHeights();
  KeepTopLeftCell(pDC, pInfo, TRUE);
}

// ---- CSV ----------------------------------------------------------------------------------

BOOL CQBucketGanttView::ExportCsv(const CString& strText, LPCSTR pszDirKey) {
  CString strDir;
  if (pszDirKey == NULL || !ReadParamText(pszDirKey, strDir)) ReadParamText("GT_LDCSVDNAME", strDir);
  strDir.TrimLeft();
  strDir.TrimRight();
  if (strDir.IsEmpty()) strDir = DataFolder();
  CString strPath;
  const BOOL bChosen = AskSavePath(strDir, m_strCsvFileName, strPath);
  if (bChosen) {
    int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    m_strCsvFileName = strPath.Mid(nSlash + 1);
    strDir = nSlash >= 0 ? strPath.Left(nSlash) : strDir;
  }
  // The title and directory are stored again also after a cancel (unchanged then).
  WriteSetting("CSVFNAME", m_strCsvFileName, m_strPrefix);
  WriteSetting(pszDirKey != NULL ? pszDirKey : "GT_LDCSVDNAME", strDir, NULL);
  if (!bChosen) return FALSE;
  HANDLE h = CreateFileA(strPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD nWritten = 0;
  BOOL bOk = h != INVALID_HANDLE_VALUE;
  DWORD nError = bOk ? 0 : GetLastError();
  if (bOk) {
    bOk = WriteFile(h, static_cast<LPCSTR>(strText), static_cast<DWORD>(strText.GetLength()), &nWritten, NULL) &&
          nWritten == static_cast<DWORD>(strText.GetLength());
    if (!bOk) nError = GetLastError();
    CloseHandle(h);
  }
  if (!bOk) {
    CString strFmt, strMsg;
    if (!strFmt.LoadString(IDS_QVV_CSV_FAILED)) strFmt = "このファイル( %s )は保存することが出来ません。 - %d";
    strMsg.Format(strFmt, static_cast<LPCSTR>(m_strCsvFileName), static_cast<int>(nError));
    ShowBox(strMsg, MB_OK | MB_ICONEXCLAMATION);
  }
  return bOk;
}

// CQLotGanttV.cpp - the lot Gantt window: construction, settings, refresh and the grid fill,
// the program's host over the document and the engine library, the jump target and the
// registration of the view kind.
#include "CQLotGanttV.h"

#include <stdio.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "CQHint.h"
#include "CQOrderEditDlg.h"
#include "CQPlanEditDlg.h"
#include "CQResResultEditDlg.h"
#include "CQResResultUpdateDlg.h"
#include "CVELKDoc.h"
#include "QVAppOptions.h"
#include "QVFieldText.h"
#include "QVGanttScaleText.h"
#include "QVJobEditPrep.h"
#include "QVParamAccess.h"
#include "QVPlanDialogRules.h"
#include "QVResGanttCmdRules.h"
#include "QVServiceTables.h"
#include "Velk7.h"

IMPLEMENT_DYNCREATE(CQLotGanttV, CQGanttView)

namespace {

struct LotTextKey {
  LPCSTR key;
  CString* target;
  CString def;
};
struct LotNumKey {
  LPCSTR key;
  void* target;
  int def;
  int type;
};

int LotLow(__time64_t t) { return static_cast<int>(static_cast<unsigned long long>(t) & 0xFFFFFFFFu); }
int LotHigh(__time64_t t) { return static_cast<int>(static_cast<unsigned long long>(t) >> 32); }

}  // namespace

CQLotGanttV::CQLotGanttV() {
  m_strPrefix = "GT_LOT";
  m_tmDispStart = 0x7FFFFFFFFFFFFFFFLL;
  m_model.SetHost(&m_programHost);
  BindParameters(1);
}

CQLotGanttV::~CQLotGanttV() {
  m_model.DestroyRows();
  delete m_pBarFont;
}

CString CQLotGanttV::LoadText(UINT nId, LPCSTR pszDefault) const {
  CString s;
  if (!s.LoadString(nId)) s = pszDefault;
  return s;
}

// ---- settings ----------------------------------------------------------------------------------
int CQLotGanttV::BindParameters(int nMode) {
  const BOOL bReset = nMode == 1;
  CVELKDoc* pDoc = bReset ? NULL : GetVelkDoc();
  QVLotGanttSettings& set = m_model.Settings();
  const CString strFont = LoadText(5100, "ＭＳ ゴシック");
  std::vector<LotTextKey> texts = {
      {"GT_LOTBARSTRFMT", &set.strBarFmt, "%LCD %FCD"},
      {"GT_LOTTBARSTRFMT", &set.strTipFmt, "%JCD %JST %JET"},
      {"GT_LOTBARSTRFONTNM", &m_strBarFontName, strFont},
      {"GT_LOTTMSCFONTNM", &m_strScaleFace, strFont},
      {"GT_LOTPRINTRANGEST", &m_strPrintRangeSt, "1990/01/01 00:00:00"},
      {"KP_JOBSEPSTR", &m_strJobSep, ":"},
      {"KP_TIMEBKTDATESEP", &m_strDateSep, ""},
      {"KP_TIMEBKTPATSEP", &m_strPatternSep, ""},
      {"KP_DSPSTARTOFSTMM", &m_strDspOfs[0], ""},
      {"KP_DSPSTARTOFSTWW", &m_strDspOfs[1], ""},
      {"KP_DSPSTARTOFSTDD", &m_strDspOfs[2], ""},
      {"KP_DSPSTARTOFSTHH", &m_strDspOfs[3], ""},
      {"KP_ENDOFSTMM", &m_strEndOfs[0], ""},
      {"KP_ENDOFSTWW", &m_strEndOfs[1], ""},
      {"KP_ENDOFSTDD", &m_strEndOfs[2], ""},
      {"KP_ENDOFSTHH", &m_strEndOfs[3], ""},
      {"KP_STARTOFSTMM", &m_strStartOfs[0], ""},
      {"KP_STARTOFSTWW", &m_strStartOfs[1], ""},
      {"KP_STARTOFSTDD", &m_strStartOfs[2], ""},
      {"KP_STARTOFSTHH", &m_strStartOfs[3], ""},
      {"GT_LOTPRINTRANGESTARTOFSTMM", &m_strPrintStartOfs[0], ""},
      {"GT_LOTPRINTRANGESTARTOFSTWW", &m_strPrintStartOfs[1], ""},
      {"GT_LOTPRINTRANGESTARTOFSTDD", &m_strPrintStartOfs[2], ""},
      {"GT_LOTPRINTRANGEENDOFSTMM", &m_strPrintEndOfs[0], ""},
      {"GT_LOTPRINTRANGEENDOFSTWW", &m_strPrintEndOfs[1], ""},
      {"GT_LOTPRINTRANGEENDOFSTDD", &m_strPrintEndOfs[2], ""},
  };
  static char s_szKeys[5][4][32];
  static const char* const kColTextKeys[4] = {"GT_LOTCLMTITLE%d", "GT_LOTCLMFMTSTR%d", "GT_LOTCLMNMFINDCD%d",
                                              "GT_LOTCLMSTRFONTNM%d"};
  for (int k = 0; k < 5; ++k) {
    CString* targets[4] = {&m_textCols[k].strTitle, &set.strClmFmt[k], &set.strClmFind[k], &m_textCols[k].strFace};
    for (int t = 0; t < 4; ++t) {
      snprintf(s_szKeys[k][t], sizeof s_szKeys[k][t], kColTextKeys[t], k + 1);
      texts.push_back({s_szKeys[k][t], targets[t], t == 3 ? strFont : CString()});
    }
  }
  int nChanged = 0;
  for (const LotTextKey& k : texts)
    nChanged |= ReadKpString(bReset, pDoc, QVKpStringDesc{k.key, k.target, k.def}, NULL);
  std::vector<LotNumKey> nums = {
      {"GT_LOTUSCALEHEIGHT", &m_nUpHeight, 16, QV_KP_INT},
      {"GT_LOTLSCALEHEIGHT", &m_nLowHeight, 16, QV_KP_INT},
      {"GT_LOTROWHEIGHT", &m_nRowHeight, 110, QV_KP_INT},
      {"GT_LOTTIMECOLWIDTH", &m_nTimeColWidth, 60, QV_KP_INT},
      {"GT_LOTBARSTRFONTSTYLE", &m_nBarFontStyle, 1, QV_KP_INT},
      {"GT_LOTBARSTRFONTSIZE", &m_nBarFontSize, 9, QV_KP_INT},
      {"GT_LOTBARRSLTDSPENB", &m_nBarRsltDsp, 1, QV_KP_INT},
      {"GT_LOTBARRSLTCOLOR", &m_crBarRslt, COLOR_HIGHLIGHT, QV_KP_SYSCOLOR},
      {"GT_LOTTOOLTIPSHAPE", &m_nTooltipShape, 0, QV_KP_INT},
      {"GT_LOTDELAYFONTCOLOR", &m_crDelayFont, 255, QV_KP_INT},
      {"GT_LOTDELAYFONTHIGHLIGHT", &m_nDelayFontHighlight, 0, QV_KP_INT},
      {"GT_LOTDELAYLINECOLOR", &m_crDelayLine, 255, QV_KP_INT},
      {"GT_LOTDELAYLINESTYLE", &m_nDelayLineStyle, 2, QV_KP_INT},
      {"GT_RSCCONFIRMCOLOR_E", &m_crConfirm[0], 255, QV_KP_COLOR},
      {"GT_RSCCONFIRMCOLOR_T", &m_crConfirm[1], 0x00FF00, QV_KP_COLOR},
      {"GT_RSCCONFIRMCOLOR_R", &m_crConfirm[2], 0xFF0000, QV_KP_COLOR},
      {"GT_RSCCONFIRMCOLOR_Q", &m_crConfirm[3], 0x00FFFF, QV_KP_COLOR},
      {"GT_RSCCONFIRMCOLOR_C", &m_crConfirm[4], 0xFF0000, QV_KP_COLOR},
      {"GT_LOTESTTIMEFCOLOR", &m_crEstFore, COLOR_BTNTEXT, QV_KP_SYSCOLOR},
      {"GT_LOTESTTIMEBCOLOR", &m_crEstBack, COLOR_WINDOW, QV_KP_SYSCOLOR},
      {"GT_LOTLSTTIMEFCOLOR", &m_crDueFore, COLOR_BTNTEXT, QV_KP_SYSCOLOR},
      {"GT_LOTLSTTIMEBCOLOR", &m_crDueBack, COLOR_WINDOW, QV_KP_SYSCOLOR},
      {"GT_LOTESTTIMEDSPENB", &m_nEstDsp, 1, QV_KP_INT},
      {"GT_LOTLSTTIMEDSPENB", &m_nDueDsp, 1, QV_KP_INT},
      {"GT_LOTTMSCFONTCOLOR", &m_crScaleCell, COLOR_WINDOW, QV_KP_SYSCOLOR},
      {"GT_LOTTMSCFONTSTYLE", &m_nScaleStyle, 1, QV_KP_INT},
      {"GT_LOTTMSCFONTSIZE", &m_nScaleSize, 9, QV_KP_INT},
      {"GT_LOTTMSCSPRTTMENB", &m_nTmscSprtTm, 1, QV_KP_INT},
      {"GT_LOTTMSCBKTTMENB", &m_nTmscBktTm, 1, QV_KP_INT},
      {"GT_LOTDISPLOTSTARTCONST", &m_nLotStartConst, 1, QV_KP_INT},
      {"KP_TIMEBKTENB", &m_nTimeBktEnb, 0, QV_KP_INT},
      {"KP_KITENSEL", &m_period.nBaseSel, 1, QV_KP_INT},
      {"KP_DSPSTARTSEL", &m_period.dspStart.nSel, 1, QV_KP_INT},
      {"KP_ENDSEL", &m_period.end.nSel, 1, QV_KP_INT},
      {"KP_STARTSEL", &m_period.planStart.nSel, 1, QV_KP_INT},
      {"KP_KITENABSDTM", &m_period.tmBaseAbs, 0, QV_KP_DATETIME},
      {"KP_DSPSTARTABSDTM", &m_period.dspStart.tmAbs, 0, QV_KP_DATETIME},
      {"KP_ENDABSDTM", &m_period.end.tmAbs, 0, QV_KP_DATETIME},
      {"KP_STARTABSDTM", &m_period.planStart.tmAbs, 0, QV_KP_DATETIME},
      {"GT_LOTBARCOLORSEL", &set.nBarColorSel, 0, QV_KP_INT},
      {"GT_LOTHCOMPRESS", &m_bHideNonWork, 1, QV_KP_INT},
      {"GT_LOTBARMINWIDTH", &m_nBarMinWidth, 0, QV_KP_INT},
      {"GT_LOTPRINTRANGE", &m_nPrintRange, 0, QV_KP_INT},
      {"GT_LOTPRINTRANGESTARTSEL", &m_nPrintRangeStartSel, 0, QV_KP_INT},
      {"GT_LOTPRINTRANGEENDSEL", &m_nPrintRangeEndSel, 0, QV_KP_INT},
      {"GT_LOTPRINTRANGESTARTABSDTM", &m_tmPrintRangeStart, 0, QV_KP_DATETIME},
      {"GT_LOTPRINTRANGEENDABSDTM", &m_tmPrintRangeEnd, 0, QV_KP_DATETIME},
      {"GT_LOTBARDSPMETHOD", &m_nBarDspMethod, 0, QV_KP_INT},
      {"GT_LOTEXTCONFIRMOPEENB", &set.nExtConfirm, 0, QV_KP_INT},
      {"TMSCALECHGMETHOD", &m_nTmScaleChgMethod, 1, QV_KP_INT},
      {"GT_LOTLEFTCOL", &m_nLeftColSetting, 1, QV_KP_INT},
      {"GT_LOTBARMOVEMESENB", &set.nBarMoveMes, 1, QV_KP_INT},
      {"GT_LOTBARCNFRMENB", &set.nBarConfirm, 1, QV_KP_INT},
      {"GT_LOTMARKDISPDLG", &set.nMarkDispDlg, 1, QV_KP_INT},
      {"GT_LOTMARKDRAG", &set.nMarkDrag, 1, QV_KP_INT},
      {"KP_ORDERMADEMODE", &set.nOrderMadeMode, 0, QV_KP_INT},
  };
  static char s_szNumKeys[5][6][32];
  static const char* const kColNumKeys[6] = {"GT_LOTCOLWIDTH%d",    "GT_LOTCLMNMSEL%d",       "GT_LOTCLMSTRFONTSTYLE%d",
                                             "GT_LOTCLMSORTKIND%d", "GT_LOTCLMSTRFONTSIZE%d", "GT_LOTCLMSTRBKCOLOR%d"};
  static const int kSelDefaults[5] = {1, 12, 7, 5, 6};
  for (int k = 0; k < 5; ++k) {
    void* targets[6] = {&m_textCols[k].nWidth, &m_nClmnSel[k],       &m_textCols[k].nStyle,
                        &m_nClmSortKind[k],    &m_textCols[k].nSize, &m_textCols[k].crHeader};
    const int defs[6] = {150, kSelDefaults[k], 1, 0, 9, COLOR_WINDOWTEXT};
    for (int t = 0; t < 6; ++t) {
      snprintf(s_szNumKeys[k][t], sizeof s_szNumKeys[k][t], kColNumKeys[t], k + 1);
      nums.push_back({s_szNumKeys[k][t], targets[t], defs[t], t == 5 ? QV_KP_SYSCOLOR : QV_KP_INT});
    }
  }
  for (const LotNumKey& k : nums)
    nChanged |= ReadKpValue(bReset, pDoc, QVKpValueDesc{k.key, k.target, k.def, k.type}, NULL);
  nChanged |= LoadTimeScaleParams(bReset) ? 1 : 0;
  return nChanged;
}

void CQLotGanttV::SyncModelSettings() {
  QVLotGanttSettings& set = m_model.Settings();
  set.tmDispStart = m_tmDispStart;
  for (int c = 0; c < 5; ++c) set.nClmnSel[c] = m_nClmnSel[c];
  set.nLowUnit = m_nLowUnit;
  set.nLowInt = m_nLowInt;
  set.nTimeColWidth = m_nTimeColWidth;
}

// ---- refresh -----------------------------------------------------------------------------------
void CQLotGanttV::DataGetAndGridMake(int bReadParameters, int bOnlyWhenChanged) {
  CWaitCursor wait;
  CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL;
  if (pFrame != NULL) pFrame->SetMessageText(LoadText(5140, "データ読込中..."));
  if (bReadParameters && !BindParameters(0) && bOnlyWhenChanged) {
    if (pFrame != NULL) pFrame->SetMessageText("");
    return;
  }
  m_pHoverBar = NULL;
  m_pHoverRow = NULL;
  m_nHoverMark = 0;
  m_drawnBars.clear();
  // The bar font follows the settings just read: made again by the next paint.
  delete m_pBarFont;
  m_pBarFont = NULL;
  CalcAlignedDisplayRange();
  SyncModelSettings();
  CStringArray lots;
  GetChangedLots(lots);
  m_model.Build(&lots);
  if (GetParam() != NULL) {
    BOOL bLocked = LockUpdate(TRUE);
    SetupGridRows();
    FillGrid();
    LockUpdate(bLocked);
    if (m_hWnd != NULL) Redraw(GX_INVALIDATE);
  }
  if (pFrame != NULL) pFrame->SetMessageText("");
}

void CQLotGanttV::GetChangedLots(CStringArray& lots) {
  if (CVELKDoc* pDoc = GetVelkDoc())
    for (POSITION pos = pDoc->changedLots.GetHeadPosition(); pos != NULL;) lots.Add(pDoc->changedLots.GetNext(pos));
}

void CQLotGanttV::SetupGridRows() {
  // The base looks a column's title up by its kind; a kind outside the token table (its own
  // format) has no title.
  for (int n = 0; n < TITLE_COUNT; ++n) m_strTitles[n].Empty();
  for (int c = 0; c < 5; ++c) {
    CString strFormat, strTitle;
    m_model.ColumnFormat(c, strFormat, strTitle);
    if (m_nClmnSel[c] >= 0 && m_nClmnSel[c] < TITLE_COUNT) m_strTitles[m_nClmnSel[c]] = strTitle;
  }
  DWORD nShown = 0;
  for (INT_PTR i = 0; i < m_model.RowCount(); ++i) nShown += m_model.Row(i)->m_bShown ? 1 : 0;
  BuildTimeScale(nShown + 1, m_strTitles, NULL, m_nClmnSel);
  LayoutTimeColumns();
}

void CQLotGanttV::FillGrid() {
  if (GetParam() == NULL) return;
  std::vector<int> order;
  for (INT_PTR i = 0; i < m_model.RowCount(); ++i) {
    m_model.Row(i)->m_nGridRow = -1;
    if (m_model.Row(i)->m_bShown) order.push_back(static_cast<int>(i));
  }
  // Sort keys of the text columns in column order.
  std::vector<std::pair<int, bool>> keys;
  for (int c = 0; c < 5; ++c)
    if (m_nClmSortKind[c] != 0) keys.push_back({c, m_nClmSortKind[c] == 1});
  if (!keys.empty())
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      for (const auto& k : keys) {
        const CString& sa = m_model.Row(a)->m_strColText[k.first];
        const CString& sb = m_model.Row(b)->m_strColText[k.first];
        int cmp;
        if (!sa.IsEmpty() && !sb.IsEmpty() && (sa[0] == 'L' || sa[0] == 'D') && (sb[0] == 'L' || sb[0] == 'D')) {
          const double da = atof(sa.Mid(1)), db = atof(sb.Mid(1));
          cmp = da < db ? -1 : da > db ? 1 : 0;
        } else {
          cmp = strcmp(sa, sb);
        }
        if (cmp != 0) return k.second ? cmp < 0 : cmp > 0;
      }
      return false;
    });
  QVResGanttSource src;
  const BOOL bSource = m_model.Host() != NULL && m_model.Host()->GetSource(src);
  for (size_t k = 0; k < order.size(); ++k) {
    const DWORD r = static_cast<DWORD>(k) + QVGANTT_FIRST_DATA_ROW;
    CQLotGanttObj* pRow = m_model.Row(order[k]);
    pRow->m_nGridRow = static_cast<int>(r);
    for (int c = 0; c < 5; ++c) {
      const CString& s = pRow->m_strColText[c];
      CGXStyle style;
      style.SetValue(s.IsEmpty() ? CString() : s.Mid(1));
      style.SetHorizontalAlignment(!s.IsEmpty() && (s[0] == 'L' || s[0] == 'D') ? DT_RIGHT : DT_LEFT);
      SetStyleRange(CGXRange(r, static_cast<DWORD>(c) + 1, r, static_cast<DWORD>(c) + 1), style);
    }
    SetValueRange(CGXRange(r, QVGANTT_FROZEN_COLS, r, QVGANTT_FROZEN_COLS), static_cast<long>(order[k]));
    // Row colour: the order's, else its customer's, else alternating.
    COLORREF cr = pRow->m_pOrder != NULL ? static_cast<COLORREF>(pRow->m_pOrder->COLOR) : 0;
    if (cr == 0 && pRow->m_pOrder != NULL && bSource && src.pCustomers != NULL) {
      void* p = NULL;
      if (src.pCustomers->Lookup(
              QVFieldString<CString>(pRow->m_pOrder->CUSTOMERCODE, sizeof pRow->m_pOrder->CUSTOMERCODE), p))
        cr = static_cast<COLORREF>(static_cast<_customer*>(p)->COLOR);
    }
    if (cr == 0) cr = r % 2 == 0 ? static_cast<COLORREF>(0x80FFFF) : RGB(255, 255, 255);
    CGXStyle rowStyle;
    rowStyle.SetInterior(cr);
    rowStyle.SetTextColor(GetContrastTextColor(cr, 0));
    SetStyleRange(CGXRange().SetRows(r), rowStyle);
    if (GetRowHeight(r) != m_nRowHeight) SetRowHeight(r, r, m_nRowHeight, NULL, GX_INVALIDATE);
  }
}

CQLotGanttObj* CQLotGanttV::RowAtGridRow(DWORD nRow) {
  if (GetParam() == NULL || nRow < QVGANTT_FIRST_DATA_ROW || nRow > GetRowCount()) return NULL;
  const CString& s = GetValueRowCol(nRow, QVGANTT_FROZEN_COLS);
  if (s.IsEmpty()) return NULL;
  const int i = atoi(s);
  return i >= 0 && i < m_model.RowCount() ? m_model.Row(i) : NULL;
}

DWORD CQLotGanttV::GridRowOf(const CQLotGanttObj* pRow) {
  return pRow != NULL && pRow->m_nGridRow >= QVGANTT_FIRST_DATA_ROW ? static_cast<DWORD>(pRow->m_nGridRow) : 0;
}

void CQLotGanttV::OnInitialUpdate() {
  CQGanttView::OnInitialUpdate();
  if (m_tooltip.GetSafeHwnd() == NULL &&
      m_tooltip.Create(this, m_nTooltipShape == 1 ? TTS_ALWAYSTIP | TTS_BALLOON : TTS_ALWAYSTIP)) {
    TOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = m_hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    ti.lpszText = const_cast<LPSTR>("");
    m_tooltip.SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    m_tooltip.SendMessage(TTM_ACTIVATE, TRUE, 0);
    m_tooltip.SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, 0);
    m_tooltip.SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, 32767);
    m_tooltip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 1000);
  }
}

void CQLotGanttV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (TakeGridHint(pSender, lHint, pHint)) return;
  CQHint* pQHint = QVHintOf(lHint, pHint);
  if (pQHint == NULL) {
    DataGetAndGridMake(1, 0);
    return;
  }
  switch (pQHint->kind) {
    case 1001:
    case 1003: DataGetAndGridMake(1, 0); break;
    case 1002:
      if (pQHint->target == this) pQHint->answer = 1;
      break;
    case 1004:
      DataGetAndGridMake(1, 1);
      CheckColumnLimit(LoadText(7737, "ロットガントチャート"));
      break;
    default: break;
  }
}

BOOL CQLotGanttV::OnTrackColWidthEnd(DWORD nCol, int nWidth) {
  if (m_nTmScaleChgMethod == 1 && nCol >= QVGANTT_FIRST_TIME_COL && !AdjustTimeScaleInterval(nCol, nWidth)) {
    const int k = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL;
    const QVGanttTime tLeft = k >= 0 && k < m_nColCount ? m_cols[static_cast<size_t>(k)].tmStart : m_tmDispStart;
    const BOOL bResult = SaveColumnWidth(nCol, nWidth, m_nLowInt);
    DataGetAndGridMake(0, 0);
    int c = 0;
    while (c + 1 < m_nColCount && m_cols[static_cast<size_t>(c + 1)].tmStart <= tLeft) ++c;
    if (m_nColCount > 0) SetLeftCol(static_cast<DWORD>(c) + QVGANTT_FIRST_TIME_COL);
    return bResult;
  }
  return SaveColumnWidth(nCol, nWidth, m_nLowInt);
}

// The row header and every time column may be resized; a text column while it is shown; the
// index column never.
BOOL CQLotGanttV::CanTrackColWidth(DWORD nCol) {
  if (nCol == QVGANTT_FROZEN_COLS) return FALSE;
  if (nCol >= 1 && nCol <= 5) return m_nClmnSel[nCol - 1] != 0;
  return TRUE;
}

// The scale rows store their heights; a data row sets every data row's height (at least 12),
// unless Ctrl is held, which sizes that row alone.
BOOL CQLotGanttV::OnTrackRowHeightEnd(DWORD nRow, int nHeight) {
  CString s;
  if (nRow == 0 || nRow == 1) {
    (nRow == 0 ? m_nUpHeight : m_nLowHeight) = nHeight;
    s.Format("%d", nHeight);
    WriteSetting(nRow == 0 ? "GT_LOTUSCALEHEIGHT" : "GT_LOTLSCALEHEIGHT", s, NULL);
    return TRUE;
  }
  if ((::GetKeyState(VK_LCONTROL) & 0x8000) != 0 || (::GetKeyState(VK_RCONTROL) & 0x8000) != 0) return TRUE;
  m_nRowHeight = nHeight < 12 ? 12 : nHeight;
  BOOL bLocked = LockUpdate(TRUE);
  if (GetRowCount() >= QVGANTT_FIRST_DATA_ROW)
    SetRowHeight(QVGANTT_FIRST_DATA_ROW, GetRowCount(), m_nRowHeight, NULL, 0);
  SetDefaultRowHeight(m_nRowHeight, 0);
  LockUpdate(bLocked);
  Redraw(GX_INVALIDATE);
  s.Format("%d", m_nRowHeight);
  WriteSetting("GT_LOTROWHEIGHT", s, NULL);
  return FALSE;
}

void CQLotGanttV::OnLeftColChanged() {
  CQGanttView::OnLeftColChanged();
  if (GetParam() == NULL || m_model.RowCount() == 0) return;
  m_nLeftColSetting = static_cast<int>(GetLeftCol());
  CString s;
  s.Format("%d", m_nLeftColSetting);
  WriteSetting("GT_LOTLEFTCOL", s, NULL);
}

// ---- jumps and search ------------------------------------------------------------------------
LRESULT CQLotGanttV::SelectJob(LPCSTR pszJob) {
  CQLotGanttObj* pRow = NULL;
  CQResourceBarList* pBar = m_model.SelectJob(pszJob, &pRow);
  if (pBar != NULL) ScrollToBar(pRow, pBar, TRUE);
  if (m_hWnd != NULL) Invalidate(FALSE);
  return 1;
}

BOOL CQLotGanttV::Locate(const QVJumpKey& key) {
  if (key.nMode == QVJumpKey::MODE_JOB) return SelectJob(key.strKey) != 0 && m_model.SelCount() > 0;
  CQLotGanttObj* pRow = NULL;
  CQResourceBarList* pBar = m_model.LocateLot(key.strKey, &pRow);
  if (pBar != NULL) ScrollToBar(pRow, pBar, TRUE);
  if (m_hWnd != NULL) Invalidate(FALSE);
  return pBar != NULL;
}

void CQLotGanttV::FindLotCode(LPCSTR pszPattern) {
  m_strLastPattern = pszPattern;
  std::vector<CQLotGanttObj*> rows;
  if (GetParam() != NULL)
    for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r)
      if (CQLotGanttObj* p = RowAtGridRow(r)) rows.push_back(p);
  if (CQResourceBarList* pBar = m_model.FindLotBar(pszPattern, rows)) SelectJob(pBar->JobCode());
}

// The grid row of the bar's lot at the top (when it has one), and the time column of its start
// the first shown.
void CQLotGanttV::ScrollToBar(CQLotGanttObj* pRow, CQResourceBarList* pBar, BOOL bScrollRow) {
  if (GetParam() == NULL || pBar == NULL) return;
  const DWORD r = GridRowOf(pRow);
  if (bScrollRow && r != 0) SetTopRow(r);
  int c = 0;
  while (c + 1 < m_nColCount && m_cols[static_cast<size_t>(c + 1)].tmStart <= pBar->m_tmStart) ++c;
  if (m_nColCount > 0) SetLeftCol(static_cast<DWORD>(c) + QVGANTT_FIRST_TIME_COL);
}

BOOL CQLotGanttV::ScrollTimeSteps(int nSteps) {
  if (GetParam() == NULL || m_nColCount <= 0 || nSteps == 0) return FALSE;
  nSteps = std::max(-3, std::min(3, nSteps));
  int c = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL + nSteps;
  const int d = nSteps > 0 ? 1 : -1;
  while (c >= 0 && c < m_nColCount && !m_cols[static_cast<size_t>(c)].bHasWork) c += d;
  if (c < 0 || c >= m_nColCount) return FALSE;
  SetLeftCol(static_cast<DWORD>(c) + QVGANTT_FIRST_TIME_COL);
  return TRUE;
}

// ---- the program's host ------------------------------------------------------------------------
BOOL CQLotGanttV::QVProgramHost::GetSource(QVResGanttSource& src) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL) return FALSE;
  CQShmTable<_resourceplan>& entries = pDoc->m_plan.m_resourceplan;
  src.plan.nCount = entries.GetCount();
  src.plan.pRows = src.plan.nCount > 0 ? entries.GetAt(0) : NULL;
  CQMapKeyM& keys = pDoc->m_masterKeys;
  src.pJobs = &pDoc->m_planKeys.m_mapJob;
  src.pJobRes = &pDoc->m_planKeys.m_mapJobRes;
  src.pPlanKeys = &pDoc->m_planKeys;
  src.pResources = keys.GetIndex(QVM_RESOURCE);
  src.pProcesses = keys.GetIndex(QVM_PROCESS);
  src.pOrders = keys.GetIndex(QVM_ORDER);
  src.pLots = keys.GetIndex(QVM_LOT);
  src.pResults = keys.GetIndex(QVM_RESULT);
  src.pItems = keys.GetIndex(QVM_ITEM);
  src.pSpecs = keys.GetIndex(QVM_SPEC);
  src.pCustomers = keys.GetIndex(QVM_CUSTOMER);
  src.pMasterKeys = &keys;
  src.nJobCount = pDoc->m_plan.m_job.GetCount();
  CQShmTable<_lotstartconstrain>& cons = pDoc->m_master.m_lotstartconstrain;
  src.nLotConstraints = cons.GetCount();
  src.pLotConstraints = src.nLotConstraints > 0 ? cons.GetAt(0) : NULL;
  return TRUE;
}

void CQLotGanttV::QVProgramHost::WritePlanLog(LPCSTR pszText) { QVAppLog(pszText); }

int CQLotGanttV::QVProgramHost::ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType) {
  return m_view.MessageBox(pszText, pszCaption, nType);
}

BOOL CQLotGanttV::QVProgramHost::IsPlanWritable() {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  return pDoc != NULL && pDoc->m_master.GetHeader() != NULL && pDoc->m_master.GetHeader()->session.nWriteAccess == 1;
}

int CQLotGanttV::QVProgramHost::CallEngineEdit(const QVEngineEdit& e, char* pChanged) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL || pDoc->m_master.GetHeader() == NULL || pDoc->m_plan.GetHeader() == NULL) return -1;
  _velkmheader* m = pDoc->m_master.GetHeader();
  _velkdheader* d = pDoc->m_plan.GetHeader();
  LPCSTR pszRes = e.strResource.IsEmpty() ? NULL : static_cast<LPCSTR>(e.strResource);
  switch (e.nCall) {
    case QV_CALL_MOVE_JOB:
      return VelkMoveJobEx2(m, d, e.strJob, pszRes, e.nComb, LotLow(e.tm), LotHigh(e.tm), e.dQty, pChanged);
    case QV_CALL_INSERT_JOB:
      return VelkInsertJob(m, d, e.strJob, pszRes, e.nComb, LotLow(e.tm), LotHigh(e.tm), e.nSide, pChanged);
    case QV_CALL_MOVE_MULTI:
      return VelkMoveMultiJob(m, d, e.jobs.data(), e.nCount, static_cast<int>(e.nShift), pszRes, e.nDirection,
                              pChanged);
    case QV_CALL_INSERT_MULTI:
      return VelkInsertMultiJob(m, d, e.jobs.data(), e.nCount, static_cast<int>(e.nShift), pszRes, e.nSide, pChanged);
    case QV_CALL_UPDATE_JOB:
      return VelkUpdateJobEx2(m, d, e.strJob, pszRes, e.nComb, LotLow(e.tm), LotHigh(e.tm), LotLow(e.tmEnd),
                              LotHigh(e.tmEnd), e.dQty, pChanged);
    case QV_CALL_UPDATE_RESULT: {
      CQWaitWindow wait(m_view.LoadText(5153, "実績ﾃﾞｰﾀ変更"), m_view.LoadText(5154, "実績ﾃﾞｰﾀを変更しています。"));
      _result rec = e.result;
      return VelkUpdateResultEx(m, d, &rec, pChanged);
    }
    default: return -1;
  }
}

double CQLotGanttV::QVProgramHost::QueryJobQtyCapacity(const _job* pJob) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pJob == NULL || pDoc == NULL || pDoc->m_master.GetHeader() == NULL || pDoc->m_plan.GetHeader() == NULL) return 0;
  double dQty = 0;
  const CString strJob = QVFieldString<CString>(pJob->JOBCODE, sizeof pJob->JOBCODE);
  return VelkGetJobQtyCapacity(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader(), strJob, &dQty) == 0 ? dQty : 0;
}

int CQLotGanttV::QVProgramHost::EngineDivide(LPCSTR pszJob, const double* pQtys, int nCount, char* pChanged) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL || pDoc->m_master.GetHeader() == NULL || pDoc->m_plan.GetHeader() == NULL) return -1;
  return VelkDivideJobEx(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader(), pszJob, pQtys, nCount, pChanged);
}

int CQLotGanttV::QVProgramHost::EngineUnDivide(LPCSTR pszJob, char* pChanged) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL || pDoc->m_master.GetHeader() == NULL || pDoc->m_plan.GetHeader() == NULL) return -1;
  CQWaitWindow wait(m_view.LoadText(6565, "分割戻し"), m_view.LoadText(6566, "分割された計画ﾃﾞｰﾀを戻しています。"));
  return VelkUnDivideJobEx(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader(), pszJob, pChanged);
}

int CQLotGanttV::QVProgramHost::EngineReSchedule(const char* pCodes, int nCount, char* pChanged) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL || pDoc->m_master.GetHeader() == NULL || pDoc->m_plan.GetHeader() == NULL) return -1;
  return VelkReSchedule(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader(), pCodes, nCount, pChanged);
}

BOOL CQLotGanttV::QVProgramHost::HasProcessParamNames() {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  return pDoc != NULL && pDoc->m_master.m_processparamname.GetCount() > 0;
}

void CQLotGanttV::QVProgramHost::RebuildEditKeyMaps() {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL) return;
  pDoc->m_planKeys.RebuildChanged(-1);
  for (int nType : {QVM_ORDER, QVM_LOT, QVM_RESULT, QVM_STOREHOUSE}) pDoc->m_masterKeys.RebuildChanged(nType);
}

void CQLotGanttV::QVProgramHost::MarkEditTablesModified() {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL) return;
  QVMarkModified(pDoc->m_plan.m_job);
  QVMarkModified(pDoc->m_plan.m_assignresource);
  QVMarkModified(pDoc->m_plan.m_resourceplan);
  QVMarkModified(pDoc->m_plan.m_itemplan);
  QVMarkModified(pDoc->m_master.m_lot);
}

void CQLotGanttV::QVProgramHost::MarkJobModified() {
  if (CVELKDoc* pDoc = m_view.GetVelkDoc()) QVMarkModified(pDoc->m_plan.m_job);
}

void CQLotGanttV::QVProgramHost::MarkOrderLotModified(BOOL bOrders, BOOL bLots) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL) return;
  if (bOrders) QVMarkModified(pDoc->m_master.m_order);
  if (bLots) QVMarkModified(pDoc->m_master.m_lot);
}

void CQLotGanttV::QVProgramHost::MarkResultModified() {
  if (CVELKDoc* pDoc = m_view.GetVelkDoc()) QVMarkModified(pDoc->m_master.m_result);
}

int CQLotGanttV::QVProgramHost::GetResultRowCount() {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  return pDoc != NULL ? pDoc->m_master.m_result.GetCount() : 0;
}

// The plan edit dialog preset from the job and the preparation's times; after OK the work
// record takes the dialog's times, quantity, confirm byte and extension text.
INT_PTR CQLotGanttV::QVProgramHost::RunPlanEdit(QVLotPlanEdit& edit) {
  const _job& job = *edit.pBar->m_pJob;
  CQPlanEditDlg dlg(&m_view);
  dlg.m_strJobCode = QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE);
  dlg.m_strLotCode = QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE);
  dlg.m_strItemCode = QVFieldString<CString>(job.ITEMCODE, sizeof job.ITEMCODE);
  dlg.m_strProcessCode = QVFieldString<CString>(job.PROCESSCODE, sizeof job.PROCESSCODE);
  dlg.m_strExtend = QVFieldString<CString>(job.EXTEND, sizeof job.EXTEND);
  const int nSec = job.PRODUCTTIME < 0 ? 0 : job.PRODUCTTIME;
  dlg.m_strProductTime.Format("%02d:%02d:%02d", nSec / 3600, nSec / 60 % 60, nSec % 60);
  const CString strRes = edit.strResource.IsEmpty() ? CString(edit.pBar->ResCode()) : edit.strResource;
  int nNumber = 0;
  QVResGanttSource src;
  void* p = NULL;
  if (GetSource(src) && src.pJobRes != NULL && src.pJobRes->Lookup(dlg.m_strJobCode + "$" + strRes, p) && p != NULL)
    nNumber = atoi(static_cast<const _assignresource*>(p)->RESERVE1 + 1);
  dlg.m_strResource.Format("%s | %d", static_cast<LPCSTR>(strRes), nNumber);
  auto text = [](__time64_t t) { return t == 0 ? CString() : Text14ToDateTimeText(TimeTo14(t)); };
  dlg.m_strStart = text(edit.work.JOBSTART);
  dlg.m_strEnd = text(edit.work.JOBEND);
  dlg.m_strFrontStart = text(edit.work.INTSTART);
  dlg.m_strFrontEnd = text(edit.work.INTEND);
  dlg.m_strBackStart = text(edit.work.INTBSTART);
  dlg.m_strBackEnd = text(edit.work.INTBEND);
  dlg.m_nAllocation = edit.nDirection != 0 ? (edit.nDirection == 1 ? 0 : 1) : -1;
  dlg.SetSubJobMode(edit.nSubJobMode);
  dlg.SetResourceChangeable(edit.bResourceChangeable);
  if (edit.pBar->m_pResource != NULL && edit.pBar->m_pResource->RESTYPE[0] == 'R') dlg.m_strPlannable = "***";
  else dlg.m_strPlannable.Format("%g", QueryJobQtyCapacity(&job));
  // With the lock option an internal job opens with every box checked.
  char chConfirm = job.FIXEDFLAG[0];
  if (edit.nLock && ConfirmFlagsFromChar(chConfirm) > 7) chConfirm = 'F';
  CString strEntry;
  if (dlg.DoModalForJob(edit.nKind, &chConfirm, job.QTY, NULL, &strEntry, edit.bReadOnly) != IDOK) return IDCANCEL;
  _job work = {};
  if (!MakeJobEditRecordFromDialog(*edit.pBar->m_pJob, chConfirm, dlg.m_strStart, dlg.m_strEnd, dlg.m_dQty,
                                   dlg.m_strExtend, work)) {
    WritePlanLog("The datetime is incorrect.");
    return IDCANCEL;
  }
  edit.work = work;
  const CString strChosen = strEntry.IsEmpty() ? dlg.m_strResource : strEntry;
  if (edit.nSubJobMode != 0) {
    edit.strResourceOut = strChosen;
  } else {
    SplitResourceEntry(strChosen, edit.strResourceOut, edit.nComb);
    edit.strExtend = dlg.m_strExtend;
  }
  if (edit.nDirection != 0) edit.nDirectionOut = dlg.m_nAllocation == 1 ? 2 : 1;
  return IDOK;
}

// The order/lot dialog on the row's order and lot with the mark's time preset (and the
// order's matching time for a lot numbered 0).
INT_PTR CQLotGanttV::QVProgramHost::RunMarkEdit(QVLotMarkEdit& edit) {
  CQLotGanttObj* pRow = edit.pRow;
  CQOrderEditDlg dlg(pRow->m_pOrder, pRow->m_pLot, &m_view);
  const BOOL bDue = edit.nMark == QVLOT_MARK_DUE;
  dlg.SetDateValue(bDue ? 1 : 0, edit.tm);
  if (pRow->m_pLot != NULL && pRow->m_pLot->LOTNUMBER == 0) dlg.SetDateValue(bDue ? 3 : 2, edit.tm);
  if (dlg.DoModal() != IDOK) return IDCANCEL;
  edit.bLotChanged = dlg.m_bLotsChanged;
  edit.bOrderChanged = dlg.m_bOrdersChanged;
  return IDOK;
}

// The result dialog preset from the bar's result, or empty with the bar's span.
INT_PTR CQLotGanttV::QVProgramHost::RunResultEdit(const CQResourceBarList& bar, _result& rec, int& nStatus) {
  const _job& job = *bar.m_pJob;
  CQResResultEditDlg dlg(&m_view);
  dlg.m_strJob = QVFieldString<CString>(job.JOBCODE, sizeof job.JOBCODE);
  dlg.m_strLot = QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE);
  dlg.m_strItem = QVFieldString<CString>(job.ITEMCODE, sizeof job.ITEMCODE);
  dlg.m_strProcess = QVFieldString<CString>(job.PROCESSCODE, sizeof job.PROCESSCODE);
  dlg.m_strResource = bar.ResCode();
  dlg.m_dPlan = job.QTY;
  const _result* pRes = bar.m_pResult;
  dlg.m_strStatus = pRes != NULL ? QVFieldString<CString>(pRes->STATUS, sizeof pRes->STATUS) : CString("N");
  dlg.m_dResultQty = pRes != NULL ? pRes->RESULTQTY : 0;
  dlg.m_strUpdate = TimeTo14(pRes != NULL ? pRes->RESULTUPDATE : _time64(NULL));
  dlg.m_strStart = TimeTo14(pRes != NULL ? pRes->RESULTSTART : bar.m_tmStart);
  dlg.m_strEnd = TimeTo14(pRes != NULL ? pRes->RESULTEND : bar.m_tmEnd);
  if (pRes != NULL) dlg.m_strComment = QVFieldString<CString>(pRes->COMMENTS, sizeof pRes->COMMENTS);
  if (dlg.DoModal() != IDOK) return IDCANCEL;
  const char chStatus = dlg.m_strStatus.IsEmpty() ? 'N' : dlg.m_strStatus[0];
  nStatus = chStatus == 'N' ? 0 : chStatus == 'C' ? 1 : 2;
  if (!MakeResultRecord(dlg.m_strJob, bar.ResCode(), chStatus, dlg.m_dResultQty, dlg.m_strUpdate, dlg.m_strStart,
                        dlg.m_strEnd, dlg.m_strComment, rec)) {
    WritePlanLog("The datetime is incorrect.");
    return IDCANCEL;
  }
  return IDOK;
}

void CQLotGanttV::QVProgramHost::AddChangedLots(const CStringArray& keys) {
  if (CVELKDoc* pDoc = m_view.GetVelkDoc())
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) pDoc->AddChangedLotKey(keys[i]);
}

void CQLotGanttV::QVProgramHost::ClearChangedLots() {
  if (CVELKDoc* pDoc = m_view.GetVelkDoc()) pDoc->changedLots.RemoveAll();
}

void CQLotGanttV::QVProgramHost::RefreshView() { m_view.DataGetAndGridMake(0, 0); }

void CQLotGanttV::QVProgramHost::NotifyViews(const char* pChangedRes, int nHintKind) {
  CVELKDoc* pDoc = m_view.GetVelkDoc();
  if (pDoc == NULL) return;
  if (pChangedRes != NULL) pDoc->AddEngineResultCodes(pChangedRes);
  if (nHintKind != 0) {
    CQHint hint;
    hint.kind = nHintKind;
    pDoc->UpdateAllViews(&m_view, QV_HINT_NUMBER, &hint);
  } else {
    pDoc->UpdateAllViews(&m_view, 0, NULL);
  }
  if (pChangedRes != NULL) pDoc->engineResultCodes.RemoveAll();
  if (m_view.m_hWnd != NULL) m_view.Invalidate(FALSE);
}

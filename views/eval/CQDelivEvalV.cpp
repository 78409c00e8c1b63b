// CQDelivEvalV.cpp - settings, rebuild, grid layout and update protocol of the due-date
// evaluation graph (see CQDelivEvalV.h). Drawing and input: CQDelivEvalVInput.cpp.
#include "CQDelivEvalV.h"

#include <stdio.h>

#include <algorithm>
#include <vector>

#include "CQHint.h"
#include "CQDlgTmScSet.h"
#include "QVFieldText.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "QVEvalGrid.h"
#include "QVEvalRes.h"
#include "QVParamAccess.h"
#include "Velk7.h"

IMPLEMENT_DYNCREATE(CQDelivEvalV, CQGridView)

BEGIN_MESSAGE_MAP(CQDelivEvalV, CQGridView)
  ON_COMMAND(ID_QVE_TIME_SCALE, OnTimeScale)
  ON_MESSAGE(UM_TIMESCALE, OnTimeScaleMessage)
  ON_COMMAND(ID_QVE_HELP, OnHelpTopic)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// The program's engine: the document's data sets handed to Velk7.
class CQEvalDocEngine : public IQVEvalEngine {
public:
  CVELKDoc* m_pDoc = NULL;
  int NewIndex() override {
    return m_pDoc != NULL ? VelkNewIndex(m_pDoc->m_master.GetHeader(), m_pDoc->m_plan.GetHeader()) : -1;
  }
  int LotLateTime(LPCSTR pszLot, int nLot, long long* pLateness) override {
    if (m_pDoc == NULL) return -1;
    return VelkGetLotLateTime(m_pDoc->m_master.GetHeader(), m_pDoc->m_plan.GetHeader(), pszLot, nLot, pLateness);
  }
  int LeadTime(LPCSTR pszLot, int nLot, long long* pStandard, long long* pActual) override {
    if (m_pDoc == NULL) return -1;
    return VelkGetLeadTime(m_pDoc->m_master.GetHeader(), m_pDoc->m_plan.GetHeader(), pszLot, nLot, pStandard,
                           pActual);
  }
  int StayTime(LPCSTR pszLot, int nLot, long long* pStay) override {
    if (m_pDoc == NULL) return -1;
    return VelkGetStayTime(m_pDoc->m_master.GetHeader(), m_pDoc->m_plan.GetHeader(), pszLot, nLot, pStay);
  }
  int Dandori(int* pCount, int* pAverage, int* pOverlaps) override {
    if (m_pDoc == NULL) return 1;
    return VelkGetDandori(m_pDoc->m_master.GetHeader(), m_pDoc->m_plan.GetHeader(), pCount, pAverage, pOverlaps);
  }
};

CQEvalDocEngine g_evalDocEngine;

CGXRange EvalCell(DWORD r, DWORD c) { return CGXRange(r, c, r, c); }

DWORD EvalAlign(int nCode) { return nCode == 2 ? DT_CENTER : nCode == 3 ? DT_RIGHT : DT_LEFT; }
DWORD EvalScaleAlign(int nCode) { return nCode == 1 ? DT_LEFT : nCode == 2 ? DT_CENTER : DT_RIGHT; }

CGXFont EvalFont(LPCSTR pszFace, int nSize, int nStyle) {
  CGXFont font;
  font.SetFaceName(pszFace != NULL && *pszFace ? pszFace : "Arial");
  font.SetSize(nSize > 0 ? nSize : 9);
  font.SetWeight(nStyle == 2 || nStyle == 4 ? 700 : 400);
  font.SetItalic(nStyle == 3 || nStyle == 4);
  return font;
}

}  // namespace

IQVEvalEngine* QVEvalDocEngine(CVELKDoc* pDoc) {
  g_evalDocEngine.m_pDoc = pDoc;
  return &g_evalDocEngine;
}

CQDelivEvalV::CQDelivEvalV() {
  m_bPrintKeepHalfPage = TRUE;  // the buckets, not the text columns, fill the printed pages
  m_strPrefix = "GR_LST";
  m_strTitle = "xxx";
  LoadParams(TRUE);
}

CQDelivEvalV::~CQDelivEvalV() {}

CVELKDoc* CQDelivEvalV::GetVelkDoc() { return dynamic_cast<CVELKDoc*>(m_pDocument); }

CString CQDelivEvalV::LoadText(UINT nId, LPCSTR pszDefault) const {
  CString s;
  if (!s.LoadString(nId)) s = pszDefault;
  return s;
}

// ---- settings ------------------------------------------------------------------------------

void CQDelivEvalV::SaveLayoutParam(int nIndex, LPCSTR pszValue) {
  static const char* const kKeys[QVEVAL_LAYOUT_COUNT] = {
      "ROWHEIGHT",     "COLWIDTH1",   "COLWIDTH2",       "COLWIDTH3",      "COLWIDTH4",   "COLWIDTH5",
      "TIMECOLWIDTH",  "TMSCUPUNITSEL", "TMSCUPINT",     "TMSCUPALGNSEL",  "TMSCDOWNUNITSEL",
      "TMSCDOWNINT",   "TMSCDOWNALGNSEL", "USCALEHEIGHT", "LSCALEHEIGHT",  "LEFTCOL"};
  if (nIndex < 0 || nIndex >= QVEVAL_LAYOUT_COUNT) return;
  // Only an existing parameter record is written (and its table marked modified).
  WriteKpValue(GetVelkDoc(), kKeys[nIndex], pszValue, m_strPrefix);
}

int CQDelivEvalV::LoadParams(BOOL bReset) {
  return LoadParamsFor(bReset, "GR_LST", IDS_QVE_FONT, IDS_QVE_TITLE, NULL, 0);
}

int CQDelivEvalV::LoadParamsFor(BOOL bReset, LPCSTR pszPrefix, UINT nFontId, UINT nTitleId, const QVKpValueDesc* pExtra,
                                int nExtra) {
  CVELKDoc* pDoc = bReset ? NULL : GetVelkDoc();
  m_strDefaultFace = LoadText(nFontId, "ＭＳ ゴシック");
  int nChanged = 0;
  char szKey[64];
  static const char* const kTextKeys[4] = {"CLMSTRFONTNM%d", "CLMTITLE%d", "CLMFMTSTR%d", "CLMNMFINDCD%d"};
  CString* textTargets[4] = {m_strClmFace, m_strClmTitle, m_strClmFmt, m_strClmFind};
  for (int t = 0; t < 4; ++t)
    for (int k = 0; k < 5; ++k) {
      snprintf(szKey, sizeof szKey, kTextKeys[t], k + 1);
      nChanged |= ReadKpString(bReset, pDoc, QVKpStringDesc{szKey, &textTargets[t][k], t == 0 ? (LPCSTR)m_strDefaultFace : ""},
                               pszPrefix);
    }
  nChanged |= ReadKpString(bReset, pDoc, QVKpStringDesc{"TMSCFONTNM", &m_strScaleFace, m_strDefaultFace}, pszPrefix);
  m_strTitle = LoadText(nTitleId, "納期評価 ｸﾞﾗﾌ");

  std::vector<QVKpValueDesc> nums = {
      {"USCALEHEIGHT", &m_nUpHeight, 16, QV_KP_INT},
      {"LSCALEHEIGHT", &m_nLowHeight, 16, QV_KP_INT},
      {"ROWHEIGHT", &m_nRowHeight, 110, QV_KP_INT},
  };
  std::vector<std::string> keys;  // the texts the descriptors point into
  keys.reserve(30);
  auto add = [&](const char* pszFmt, int k, void* p, int nDefault, int nType) {
    snprintf(szKey, sizeof szKey, pszFmt, k + 1);
    keys.push_back(szKey);
    nums.push_back({NULL, p, nDefault, nType});
  };
  static const int kSel[5] = {1, 2, 3, 4, 0};
  for (int k = 0; k < 5; ++k) add("COLWIDTH%d", k, &m_nColWidth[k], 150, QV_KP_INT);
  nums.push_back({"TIMECOLWIDTH", &m_nTimeColWidth, 60, QV_KP_INT});
  for (int k = 0; k < 5; ++k) add("CLMNMSEL%d", k, &m_nSel[k], kSel[k], QV_KP_INT);
  // A missing colour reads as the window colour: the texts on these cells are black, and the
  // window-text colour would hide them.
  for (int k = 0; k < 5; ++k) add("CLMSTRBKCOLOR%d", k, &m_crClmBack[k], COLOR_WINDOW, QV_KP_SYSCOLOR);
  for (int k = 0; k < 5; ++k) add("CLMSTRFONTSTYLE%d", k, &m_nClmStyle[k], 1, QV_KP_INT);
  for (int k = 0; k < 5; ++k) add("CLMSTRFONTSIZE%d", k, &m_nClmSize[k], 9, QV_KP_INT);
  for (int k = 0; k < 5; ++k) add("CLMSORTKIND%d", k, &m_nClmSort[k], 0, QV_KP_INT);
  const QVKpValueDesc scale[] = {
      {"TMSCUPUNITSEL", &m_nUpUnit, 2, QV_KP_INT},     {"TMSCUPINT", &m_nUpInt, 1, QV_KP_INT},
      {"TMSCUPALGNSEL", &m_nUpAlign, 1, QV_KP_INT},    {"TMSCDOWNUNITSEL", &m_nLowUnit, 3, QV_KP_INT},
      {"TMSCDOWNINT", &m_nLowInt, 1, QV_KP_INT},       {"TMSCDOWNALGNSEL", &m_nLowAlign, 1, QV_KP_INT},
      {"TMSCFONTCOLOR", &m_crScale, COLOR_WINDOW, QV_KP_SYSCOLOR},
      {"TMSCFONTSTYLE", &m_nScaleStyle, 1, QV_KP_INT}, {"TMSCFONTSIZE", &m_nScaleSize, 9, QV_KP_INT},
  };
  nums.insert(nums.end(), scale, scale + sizeof scale / sizeof scale[0]);
  for (int i = 0; i < nExtra; ++i) nums.push_back(pExtra[i]);
  size_t nKey = 0;
  for (QVKpValueDesc& d : nums) {
    if (d.keyName == NULL) d.keyName = keys[nKey++].c_str();
    nChanged |= ReadKpValue(bReset, pDoc, d, pszPrefix);
  }
  nChanged |= ReadKpValue(bReset, pDoc, QVKpValueDesc{"TMSCALECHGMETHOD", &m_nChangeMethod, 1, QV_KP_INT}, NULL);
  nChanged |= ReadKpValue(bReset, pDoc, QVKpValueDesc{"LEFTCOL", &m_nLeftColSetting, 1, QV_KP_INT}, pszPrefix);
  return nChanged ? 1 : 0;
}

int CQDelivEvalV::GetLotValue(const _lot& lot, long long& nBucketValue, long long& nSpreadValue) {
  IQVEvalEngine* pEngine = Engine();
  if (pEngine == NULL) return -1;
  long long nLate = 0;
  const CString strLot = QVFieldString<CString>(lot.LOTCODE);
  const int nResult = pEngine->LotLateTime(strLot, lot.LOTNUMBER, &nLate);
  if (nResult == 0) nBucketValue = nSpreadValue = nLate;
  return nResult;
}

// ---- the program's side --------------------------------------------------------------------

BOOL CQDelivEvalV::GetEvalSource(QVEvalSource& src) {
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc == NULL) return FALSE;
  src.pLots = pDoc->m_master.m_lot.GetCount() > 0 ? pDoc->m_master.m_lot.GetAt(0) : NULL;
  src.nLots = src.pLots != NULL ? pDoc->m_master.m_lot.GetCount() : 0;
  src.pOrders = pDoc->m_masterKeys.GetIndex(QVM_ORDER);
  src.pItems = pDoc->m_masterKeys.GetIndex(QVM_ITEM);
  src.pMasterKeys = &pDoc->m_masterKeys;
  return TRUE;
}

IQVEvalEngine* CQDelivEvalV::Engine() { return QVEvalDocEngine(GetVelkDoc()); }

INT_PTR CQDelivEvalV::RunScaleDialog(QVShortScaleValues& v) {
  CQDlgTmScSet2 dlg(this);
  dlg.m_nUpUnit = v.nUpUnit;
  dlg.m_nUpInt = v.nUpInt;
  dlg.m_nUpAlign = v.nUpAlign;
  dlg.m_nLowUnit = v.nLowUnit;
  dlg.m_nLowInt = v.nLowInt;
  dlg.m_nLowAlign = v.nLowAlign;
  dlg.m_strTitle = v.strTitle;
  const INT_PTR nResult = dlg.DoModal();
  if (nResult != IDOK) return nResult;
  v.nUpUnit = dlg.m_nUpUnit;
  v.nUpInt = dlg.m_nUpInt;
  v.nUpAlign = dlg.m_nUpAlign;
  v.nLowUnit = dlg.m_nLowUnit;
  v.nLowInt = dlg.m_nLowInt;
  v.nLowAlign = dlg.m_nLowAlign;
  return nResult;
}

void CQDelivEvalV::TrackContextMenu(CMenu* pPopup, CPoint ptScreen) {
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
}

void CQDelivEvalV::TraceLog(LPCSTR pszText) { QVTraceLine(pszText); }

void CQDelivEvalV::SetStatusText(LPCSTR pszText) {
  CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL;
  if (pFrame != NULL) pFrame->SetMessageText(pszText);
}

// ---- rebuild -------------------------------------------------------------------------------

void CQDelivEvalV::Rebuild(BOOL bCheckSettings, BOOL bKeepIfUnchanged) {
  CWaitCursor wait;
  SetStatusText(LoadText(IDS_QVE_READING, "データ読込中..."));
  const int nChanged = bCheckSettings ? LoadParams(FALSE) : 0;
  if (bCheckSettings && !nChanged && bKeepIfUnchanged) {
    SetStatusText("");
    return;
  }
  QVEvalSource src;
  if (!GetEvalSource(src)) src = QVEvalSource();
  m_model.Build(
      src, GetScaleUnit(), GetScaleInterval(),
      [this](const _lot& lot, long long& v, long long& s) { return GetLotValue(lot, v, s); },
      [this]() {
        if (IQVEvalEngine* pEngine = Engine()) pEngine->NewIndex();
      });
  QVEvalColumns cols;
  for (int c = 0; c < 5; ++c) {
    cols.nSel[c] = m_nSel[c];
    cols.strTitle[c] = m_strClmTitle[c];
    cols.strFormat[c] = m_strClmFmt[c];
    cols.strFind[c] = m_strClmFind[c];
  }
  QVEvalTexts texts;
  static const char* const kHeadings[5] = {"完成品目コード", "完成品目名", "平均値", "σ", "品目コメント"};
  for (int n = 1; n <= 5; ++n) texts.strHeading[n] = LoadText(IDS_QVE_HEAD_ITEM + n - 1, kHeadings[n - 1]);
  texts.strUnit[0] = LoadText(IDS_QVE_UNIT_DAYS, "(日)");
  texts.strUnit[1] = LoadText(IDS_QVE_UNIT_HOURS, "(時間)");
  texts.strUnit[2] = LoadText(IDS_QVE_UNIT_WEEKS, "(週)");
  texts.strTotal = LoadText(IDS_QVE_TOTAL, "全体");
  m_model.BuildTexts(src, cols, texts, GetScaleUnit());
  CGXGridParam* pParam = GetParam();
  if (pParam != NULL) {
    const BOOL bUndo = pParam->IsUndoEnabled();
    pParam->SetUndoEnabled(FALSE);
    const BOOL bLock = pParam->m_bLockUpdate;
    pParam->m_bLockUpdate = TRUE;
    SetReadOnly(FALSE);
    LayoutGrid();
    FillGrid();
    ColourRows();
    SetReadOnly(TRUE);
    pParam->m_bLockUpdate = bLock;
    pParam->SetUndoEnabled(bUndo);
  }
  SetStatusText("");
}

const CQDelivEvalObj* CQDelivEvalV::RowAt(DWORD nGridRow) {
  if (nGridRow < FIRST_DATA_ROW || GetParam() == NULL || nGridRow > GetRowCount()) return NULL;
  const int n = atoi(GetValueRowCol(nGridRow, INDEX_COL));
  return n >= 0 && static_cast<size_t>(n) < m_model.Rows().size() ? m_model.Rows()[static_cast<size_t>(n)].get() : NULL;
}

void CQDelivEvalV::LayoutGrid() {
  CGXGridParam* pParam = GetParam();
  const int nBuckets = m_model.BucketColumns();
  DWORD nVisible = 0;
  for (const auto& r : m_model.Rows()) nVisible += r->bVisible ? 1 : 0;
  // Back to the frozen part, cleared; then the rows and columns of this build.
  SetColCount(INDEX_COL, 0);
  SetRowCount(0, 0);
  SetRowCount(nVisible + 1, 0);
  SetColCount(static_cast<DWORD>(nBuckets) + INDEX_COL, 0);
  const DWORD nLastCol = GetColCount(), nLastRow = GetRowCount();
  // Standard and header styles; no automatic header numbers.
  ChangeStandardStyle(CGXStyle().SetFont(EvalFont(m_strDefaultFace, 9, 1)).SetVerticalAlignment(DT_VCENTER), gxOverride, 0);
  ChangeColHeaderStyle(CGXStyle().SetFont(CGXFont().SetWeight(400)).SetHorizontalAlignment(DT_RIGHT), gxOverride, 0);
  pParam->m_bNumberedRowHeaders = FALSE;
  pParam->m_bNumberedColHeaders = FALSE;
  // Sizes and the frozen parts.
  SetDefaultRowHeight(m_nRowHeight, 0);
  SetDefaultColWidth(std::max(1, m_nTimeColWidth), 0);
  if (nLastRow >= FIRST_DATA_ROW) SetRowHeight(FIRST_DATA_ROW, nLastRow, m_nRowHeight, NULL, 0);
  SetRowHeight(0, 0, m_nUpHeight, NULL, 0);
  SetRowHeight(1, 1, m_nLowHeight, NULL, 0);
  SetColWidth(0, 0, m_nRowHeaderWidth < 1 ? 30 : m_nRowHeaderWidth, NULL, 0);
  for (int c = 1; c <= 5; ++c) SetColWidth(c, c, m_nColWidth[c - 1], NULL, 0);
  if (nBuckets > 0) SetColWidth(FIRST_BUCKET_COL, nLastCol, std::max(1, m_nTimeColWidth), NULL, 0);
  pParam->m_nMinTrackRowHeight = 11;
  pParam->m_nMinTrackColWidth = 1;
  SetFrozenRows(1, 1, 0);
  SetFrozenCols(INDEX_COL, 0, 0);
  // The scale rows.
  const CGXFont scaleFont = EvalFont(m_strScaleFace, m_nScaleSize, m_nScaleStyle);
  if (nBuckets > 0) {
    for (DWORD r = 0; r <= 1; ++r)
      SetStyleRange(CGXRange(r, FIRST_BUCKET_COL, r, nLastCol),
                    CGXStyle().SetFont(scaleFont).SetInterior(m_crScale).SetTextColor(RGB(0, 0, 0))
                        .SetVerticalAlignment(DT_VCENTER).SetHorizontalAlignment(EvalScaleAlign(r == 0 ? m_nUpAlign : m_nLowAlign)),
                    gxOverride, 0, 0);
    CString names[3] = {LoadText(IDS_QVE_NAME_DAY, "日"), LoadText(IDS_QVE_NAME_HOUR, "時間"),
                        LoadText(IDS_QVE_NAME_WEEK, "週")};
    std::vector<QVEvalUpperCell> upper;
    std::vector<CString> lower;
    CQDelivEvalModel::ScaleLabels(m_model.Lowest(), nBuckets, m_nUpUnit, m_nUpInt, GetScaleUnit(), GetScaleInterval(),
                                  names, upper, lower);
    // The bucket cells of row 0 are single again since the columns were cut back above.
    for (int c = 0; c < nBuckets; ++c)
      SetValueRange(EvalCell(1, c + FIRST_BUCKET_COL), lower[static_cast<size_t>(c)], gxOverride, 0, 0);
    for (const QVEvalUpperCell& g : upper) {
      SetValueRange(EvalCell(0, g.nFirst + FIRST_BUCKET_COL), g.strText, gxOverride, 0, 0);
      if (g.nLast > g.nFirst)
        SetCoveredCellsRowCol(0, g.nFirst + FIRST_BUCKET_COL, 0, g.nLast + FIRST_BUCKET_COL, 0);
    }
  }
  // The fixed header cells, hidden columns, headings and text cells.
  for (DWORD c = 0; c <= INDEX_COL; ++c) SetCoveredCellsRowCol(0, c, 1, c, 0);
  for (int c = 1; c <= 5; ++c) {
    const CGXFont font = EvalFont(m_strClmFace[c - 1], m_nClmSize[c - 1], m_nClmStyle[c - 1]);
    SetStyleRange(CGXRange(0, c, 0, c),
                  CGXStyle().SetValue(m_model.Heading(c - 1)).SetFont(font).SetHorizontalAlignment(DT_CENTER)
                      .SetVerticalAlignment(DT_VCENTER).SetTextColor(RGB(0, 0, 0)).SetInterior(m_crClmBack[c - 1]),
                  gxOverride, 0, 0);
    if (nLastRow >= FIRST_DATA_ROW)
      SetStyleRange(CGXRange(FIRST_DATA_ROW, c, nLastRow, c),
                    CGXStyle().SetFont(font).SetTextColor(RGB(0, 0, 0)).SetVerticalAlignment(DT_VCENTER)
                        .SetHorizontalAlignment(EvalAlign(m_model.Alignment(c - 1))),
                    gxOverride, 0, 0);
    HideCols(c, c, m_nSel[c - 1] == 0, NULL, 0);
  }
  HideCols(INDEX_COL, INDEX_COL, TRUE, NULL, 0);
  // No selection in this grid.
  pParam->EnableSelection(0);
}

void CQDelivEvalV::FillGrid() {
  std::vector<int> index;
  const auto& rows = m_model.Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->bVisible) index.push_back(static_cast<int>(i));
  QVEvalFillRows(*this, index, [&rows](size_t n, int c) -> LPCSTR { return rows[n]->strText[c]; }, m_nClmSort);
}

void CQDelivEvalV::ColourRows() {
  QVEvalColourRows(*this, [this](DWORD r) {
    const CQDelivEvalObj* pRow = RowAt(r);
    return pRow != NULL ? pRow->crChart : 0;
  });
}

// ---- update protocol -----------------------------------------------------------------------

void CQDelivEvalV::OnInitialUpdate() {
  CQGridView::OnInitialUpdate();
  if (m_pMouseWheelPlugin == NULL) EnableMouseWheel();
  RestoreStoredLeftCol(m_nLeftColSetting);
}

void CQDelivEvalV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (TakeGridHint(pSender, lHint, pHint)) return;
  CString strTrace;
  strTrace.Format("%s::OnUpdate 1", ClassLabel());
  TraceLog(strTrace);
  CQHint* pQHint = QVHintOf(lHint, pHint);
  const int nKind = pQHint != NULL ? pQHint->kind : 0;
  if (pQHint != NULL && nKind == HINT_QUERY_CLOSE) {
    if (pQHint->target == this) pQHint->answer = 1;
  } else if (pQHint == NULL || nKind == HINT_DATA_EDITED || nKind == HINT_RELOAD || nKind == HINT_PARAMS_CHANGED) {
    SetDoubleBuffering(1);
    Rebuild(TRUE, nKind == HINT_PARAMS_CHANGED);
    if (pQHint == NULL || nKind == HINT_RELOAD) {
      CString strTitle;
      GetTitle(strTitle);
      CheckColumnLimit(strTitle);
    }
    if (m_hWnd != NULL) Invalidate(TRUE);
  }
  strTrace.Format("%s::OnUpdate End", ClassLabel());
  TraceLog(strTrace);
}

// ---- time-scale dialog ---------------------------------------------------------------------

void CQDelivEvalV::EditTimeScale() {
  QVShortScaleValues v;
  v.nUpUnit = m_nUpUnit;
  v.nUpInt = m_nUpInt;
  v.nUpAlign = m_nUpAlign;
  v.nLowUnit = m_nLowUnit;
  v.nLowInt = m_nLowInt;
  v.nLowAlign = m_nLowAlign;
  GetTitle(v.strTitle);
  if (RunScaleDialog(v) != IDOK) return;
  int* members[6] = {&m_nUpUnit, &m_nUpInt, &m_nUpAlign, &m_nLowUnit, &m_nLowInt, &m_nLowAlign};
  const int values[6] = {v.nUpUnit, v.nUpInt, v.nUpAlign, v.nLowUnit, v.nLowInt, v.nLowAlign};
  BOOL bChanged = FALSE;
  for (int i = 0; i < 6; ++i) {
    if (*members[i] == values[i]) continue;
    *members[i] = values[i];
    CString str;
    str.Format("%d", values[i]);
    SaveLayoutParam(QVEVAL_UPUNIT + i, str);
    bChanged = TRUE;
  }
  if (!bChanged) return;
  Rebuild(FALSE, FALSE);
  if (m_hWnd != NULL) Invalidate(FALSE);
  CString strTitle;
  GetTitle(strTitle);
  CheckColumnLimit(strTitle);
}

void CQDelivEvalV::OnTimeScale() { EditTimeScale(); }

LRESULT CQDelivEvalV::OnTimeScaleMessage(WPARAM, LPARAM) {
  EditTimeScale();
  return 0;
}

void CQDelivEvalV::OnHelpTopic() { QVShowHelpTopic(HelpTopic()); }

// CQDelivEvalV.cpp - settings, rebuild, grid layout and update protocol of the due-date
// evaluation graph (see CQDelivEvalV.h). Drawing and input: CQDelivEvalVInput.cpp.
#include "CQDelivEvalV.h"

#include <limits.h>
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

// Builds a histogram view of lots per finished item: settings are loaded, the window-free model
// counts and labels the lots, and the result is laid out as grid rows with one column per time
// bucket. Hints arrive in OnUpdate, and Rebuild then runs the fixed chain of loading settings,
// Build, BuildTexts, LayoutGrid, FillGrid and ColourRows. The order matters because layout reads
// the model's row and bucket counts, and colouring finds its model rows through the hidden index
// column. Plan data, engine calls, setting writes, the scale dialog and trace lines go through
// Host(), so the view code itself does not name their source.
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
  // Borrowed, not owned. QVEvalDocEngine sets it anew on each request; while it is null every call
  // below returns a non-zero code without reaching Velk7.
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
  // Without a document this returns 1, where the other calls return -1, so callers should test for
  // non-zero rather than for a negative value.
  int Dandori(int* pCount, int* pAverage, int* pOverlaps) override {
    if (m_pDoc == NULL) return 1;
    return VelkGetDandori(m_pDoc->m_master.GetHeader(), m_pDoc->m_plan.GetHeader(), pCount, pAverage, pOverlaps);
  }
};

// One object serves all views of the program and holds the document of the latest request. Ask for
// it through QVEvalDocEngine before each use; a pointer kept across calls would follow whichever
// document was asked for last.
CQEvalDocEngine g_evalDocEngine;

CGXRange EvalCell(DWORD r, DWORD c) { return CGXRange(r, c, r, c); }

// Codes other than 2 and 3 fall back to left, so 0 is left here, while the scale version below
// turns 0 into right.
DWORD EvalAlign(int nCode) { return nCode == 2 ? DT_CENTER : nCode == 3 ? DT_RIGHT : DT_LEFT; }
DWORD EvalScaleAlign(int nCode) { return nCode == 1 ? DT_LEFT : nCode == 2 ? DT_CENTER : DT_RIGHT; }

// Style 2 is bold, 3 italic, 4 both, and any other value plain. An empty face becomes Arial and a
// size of 0 or less becomes 9, so unset settings still give a usable font.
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

// Loads the defaults only, as no document is attached yet. Inside a constructor this class's own
// LoadParams runs even when a derived view is being made, so a derived view has to load its own
// defaults in its own constructor.
CQDelivEvalV::CQDelivEvalV() {
  m_bPrintKeepHalfPage = TRUE;  // the buckets, not the text columns, fill the printed pages
  m_set.strPrefix = "GR_LST";
  m_set.strTitle = "xxx";
  LoadParams(TRUE);
}

CQDelivEvalV::~CQDelivEvalV() {}

// NULL when the view has no document or one of another type; callers must allow for both.
CVELKDoc* CQDelivEvalV::GetVelkDoc() { return dynamic_cast<CVELKDoc*>(m_pDocument); }

CString CQDelivEvalV::LoadText(UINT nId, LPCSTR pszDefault) const {
  CString s;
  if (!s.LoadString(nId)) s = pszDefault;
  return s;
}

// ---- settings ------------------------------------------------------------------------------

void CQDelivEvalV::SaveLayoutParam(int nIndex, LPCSTR pszValue) {
  // The order must match the QVEVAL_ layout indexes. EditTimeScale relies on the six scale keys,
  // TMSCUPUNITSEL to TMSCDOWNALGNSEL, standing together in this order, so a key inserted among
  // them would send values to the wrong settings.
  static const char* const kKeys[QVEVAL_LAYOUT_COUNT] = {
      "ROWHEIGHT",     "COLWIDTH1",   "COLWIDTH2",       "COLWIDTH3",      "COLWIDTH4",   "COLWIDTH5",
      "TIMECOLWIDTH",  "TMSCUPUNITSEL", "TMSCUPINT",     "TMSCUPALGNSEL",  "TMSCDOWNUNITSEL",
      "TMSCDOWNINT",   "TMSCDOWNALGNSEL", "USCALEHEIGHT", "LSCALEHEIGHT",  "LEFTCOL"};
  if (nIndex < 0 || nIndex >= QVEVAL_LAYOUT_COUNT) return;
  Host().WriteSetting(kKeys[nIndex], pszValue, m_set.strPrefix);
}

// The prefix literal here is used for reading and m_set.strPrefix for writing. Both must name the
// same group, or saved values would not be read back.
int CQDelivEvalV::LoadParams(BOOL bReset) {
  return LoadParamsFor(bReset, "GR_LST", IDS_QVE_FONT, IDS_QVE_TITLE, NULL, 0);
}

// Common loader for views that differ in prefix, default texts and extra settings. With bReset no
// document is passed on, so the defaults apply. Returns 1 when at least one bound value changed,
// which Rebuild uses to decide whether it can stop early.
int CQDelivEvalV::LoadParamsFor(BOOL bReset, LPCSTR pszPrefix, UINT nFontId, UINT nTitleId, const QVKpValueDesc* pExtra,
                                int nExtra) {
  CVELKDoc* pDoc = bReset ? NULL : GetVelkDoc();
  m_set.strDefaultFace = LoadText(nFontId, "ＭＳ ゴシック");
  m_set.strTitle = LoadText(nTitleId, "納期評価 ｸﾞﾗﾌ");
  // A missing header colour reads as the window colour: the texts on these cells are black,
  // and the window-text colour would hide them.
  static const int kSel[5] = {1, 2, 3, 4, 0};
  int nChanged = QVBindTextColumns(
      bReset, pDoc, QVTextColumnTargets{m_set.cols, NULL, m_set.strClmFmt, m_set.strClmFind, m_set.nSel, m_set.nClmSort},
      QVTextColumnDefaults{m_set.strDefaultFace, kSel, NULL, COLOR_WINDOW}, pszPrefix);
  // Results are joined with |= and not ||, so the later groups are still read once an earlier one
  // has reported a change.
  nChanged |= QVBindScaleLook(bReset, pDoc,
                              QVScaleLookTargets{&m_set.nUpHeight, &m_set.nLowHeight, &m_set.nRowHeight,
                                                 &m_set.strScaleFace, &m_set.nScaleStyle, &m_set.nScaleSize,
                                                 &m_set.crScale},
                              m_set.strDefaultFace, COLOR_WINDOW, QV_KP_SYSCOLOR, pszPrefix);
  // The buckets count an interval below 1 as one unit: such a stored interval is read as the
  // default, so that the scale labels count the units the buckets hold.
  const struct {
    QVKpValueDesc d;
    // Smallest stored value accepted. INT_MIN sets no floor; only the two intervals need one, of
    // 1.
    int nLow;
  } nums[] = {
      {{"TIMECOLWIDTH", &m_set.nTimeColWidth, 60, QV_KP_INT}, INT_MIN},  {{"TMSCUPUNITSEL", &m_set.nUpUnit, 2, QV_KP_INT}, INT_MIN},
      {{"TMSCUPINT", &m_set.nUpInt, 1, QV_KP_INT}, 1},                   {{"TMSCUPALGNSEL", &m_set.nUpAlign, 1, QV_KP_INT}, INT_MIN},
      {{"TMSCDOWNUNITSEL", &m_set.nLowUnit, 3, QV_KP_INT}, INT_MIN},     {{"TMSCDOWNINT", &m_set.nLowInt, 1, QV_KP_INT}, 1},
      {{"TMSCDOWNALGNSEL", &m_set.nLowAlign, 1, QV_KP_INT}, INT_MIN},    {{"LEFTCOL", &m_set.nLeftColSetting, 1, QV_KP_INT}, INT_MIN},
  };
  for (const auto& n : nums) nChanged |= QVReadScaleSetting(bReset, pDoc, n.d, n.nLow, INT_MAX, pszPrefix);
  for (int i = 0; i < nExtra; ++i) nChanged |= ReadKpValue(bReset, pDoc, pExtra[i], pszPrefix);
  // Read with a NULL prefix, so unlike the settings above it is not tied to this view's own group.
  nChanged |= ReadKpValue(bReset, pDoc, QVKpValueDesc{"TMSCALECHGMETHOD", &m_set.nChangeMethod, 1, QV_KP_INT}, NULL);
  return nChanged ? 1 : 0;
}

// Uses the engine's lateness both for the bucket and for the average and deviation. A non-zero
// result keeps the lot out of the count and leaves both outputs untouched. With a bucket width of
// 3600 s, a lateness of 5400 falls into bucket 1, 0 into bucket -1, and -7200 into bucket (-7200 -
// 3600) / 3600 = -3.
int CQDelivEvalV::GetLotValue(const _lot& lot, long long& nBucketValue, long long& nSpreadValue) {
  IQVEvalEngine* pEngine = Host().Engine();
  if (pEngine == NULL) return -1;
  long long nLate = 0;
  const CString strLot = QVFieldString<CString>(lot.LOTCODE);
  const int nResult = pEngine->LotLateTime(strLot, lot.LOTNUMBER, &nLate);
  if (nResult == 0) nBucketValue = nSpreadValue = nLate;
  return nResult;
}

// ---- the program's host --------------------------------------------------------------------

CVELKDoc* CQEvalDocHost::Doc() const {
  return m_pView != NULL ? dynamic_cast<CVELKDoc*>(m_pView->GetDocument()) : NULL;
}

// Hands out pointers into the document's own tables, so they hold only as long as those tables are
// not changed. Returns FALSE and leaves src alone when there is no document.
BOOL CQEvalDocHost::GetEvalSource(QVEvalSource& src) {
  CVELKDoc* pDoc = Doc();
  if (pDoc == NULL) return FALSE;
  // The count is tested first because an empty table has no element 0 to point to; nLots then
  // stays 0 together with the null pointer.
  src.pLots = pDoc->m_master.m_lot.GetCount() > 0 ? pDoc->m_master.m_lot.GetAt(0) : NULL;
  src.nLots = src.pLots != NULL ? pDoc->m_master.m_lot.GetCount() : 0;
  src.pOrders = pDoc->m_masterKeys.GetIndex(QVM_ORDER);
  src.pItems = pDoc->m_masterKeys.GetIndex(QVM_ITEM);
  src.pMasterKeys = &pDoc->m_masterKeys;
  return TRUE;
}

// Binds the shared engine to this view's document again on every call, which is what keeps several
// open documents apart.
IQVEvalEngine* CQEvalDocHost::Engine() { return QVEvalDocEngine(Doc()); }

void CQEvalDocHost::WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) {
  // Only an existing parameter record is written (and its table marked modified).
  WriteKpValue(Doc(), pszKey, pszValue, pszPrefix);
}

// Values are copied back only on IDOK, so after a cancel v still holds what the caller put in. The
// title goes in but does not come back.
INT_PTR CQEvalDocHost::RunScaleDialog(CWnd* pView, QVShortScaleValues& v) {
  CQDlgTmScSet2 dlg(pView);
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

// The view is the owner window, so the chosen command arrives there as an ordinary WM_COMMAND.
void CQEvalDocHost::TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint ptScreen) {
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pView);
}

void CQEvalDocHost::TraceLine(LPCSTR pszText) { QVTraceLine(pszText); }

// Does nothing without a window, since the parent frame can only be looked up from one.
void CQDelivEvalV::SetStatusText(LPCSTR pszText) {
  CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL;
  if (pFrame != NULL) pFrame->SetMessageText(pszText);
}

// ---- rebuild -------------------------------------------------------------------------------

void CQDelivEvalV::Rebuild(BOOL bCheckSettings, BOOL bKeepIfUnchanged) {
  CWaitCursor wait;
  SetStatusText(LoadText(IDS_QVE_READING, "データ読込中..."));
  // With bCheckSettings FALSE the members are used as they stand. EditTimeScale needs this: a
  // setting without a stored record is not written, so reading again could undo the values just
  // chosen.
  const int nChanged = bCheckSettings ? LoadParams(FALSE) : 0;
  // Skips the costly build only when the settings were checked, none changed and the caller allows
  // it. The status text must be cleared on this path too.
  if (bCheckSettings && !nChanged && bKeepIfUnchanged) {
    SetStatusText("");
    return;
  }
  QVEvalSource src;
  // Falls back to a source with null pointers and no lots, so the model is built empty instead of
  // keeping the rows of an earlier build.
  if (!Host().GetEvalSource(src)) src = QVEvalSource();
  // The unit and interval passed here fix the bucket width; LayoutGrid passes the same two to
  // ScaleLabels, which keeps labels and buckets in step.
  m_model.Build(
      src, GetScaleUnit(), GetScaleInterval(),
      [this](const _lot& lot, long long& v, long long& s) { return GetLotValue(lot, v, s); },
      [this]() {
        // Runs once, before the first lot value is asked. Without an engine it is skipped, and
        // GetLotValue then rejects every lot.
        if (IQVEvalEngine* pEngine = Host().Engine()) pEngine->NewIndex();
      });
  QVEvalColumns cols;
  for (int c = 0; c < 5; ++c) {
    cols.nSel[c] = m_set.nSel[c];
    cols.strTitle[c] = m_set.cols[c].strTitle;
    cols.strFormat[c] = m_set.strClmFmt[c];
    cols.strFind[c] = m_set.strClmFind[c];
  }
  QVEvalTexts texts;
  static const char* const kHeadings[5] = {"完成品目コード", "完成品目名", "平均値", "σ", "品目コメント"};
  // The heading resources must have consecutive ids: n = 3, the average, loads IDS_QVE_HEAD_ITEM +
  // 2. Entry 0 stays empty, as selection 0 means a hidden column.
  for (int n = 1; n <= 5; ++n) texts.strHeading[n] = LoadText(IDS_QVE_HEAD_ITEM + n - 1, kHeadings[n - 1]);
  texts.strUnit[0] = LoadText(IDS_QVE_UNIT_DAYS, "(日)");
  texts.strUnit[1] = LoadText(IDS_QVE_UNIT_HOURS, "(時間)");
  texts.strUnit[2] = LoadText(IDS_QVE_UNIT_WEEKS, "(週)");
  texts.strTotal = LoadText(IDS_QVE_TOTAL, "全体");
  // Must follow Build, whose rows it completes with texts, filters and the total row; LayoutGrid
  // needs the resulting visibility.
  m_model.BuildTexts(src, cols, texts, GetScaleUnit());
  CGXGridParam* pParam = GetParam();
  if (pParam != NULL) {
    // Undo and the update lock are saved and put back rather than simply switched, so a caller
    // that had already set them finds its state unchanged.
    const BOOL bUndo = pParam->IsUndoEnabled();
    pParam->SetUndoEnabled(FALSE);
    const BOOL bLock = pParam->m_bLockUpdate;
    pParam->m_bLockUpdate = TRUE;
    // A read-only grid refuses changes to its cells, so the protection is lifted for the fill and
    // set again afterwards.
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

// Finds the model row by the number kept in the hidden index column, not by position: filtered
// rows are absent from the grid and sorting may move the others. NULL for the scale rows and for
// rows beyond the end.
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
  // The count leaves out row 0, so the extra 1 is the lower scale row. With 3 visible rows the
  // count is 4: row 1 for the scale and rows 2 to 4 for the data.
  SetRowCount(nVisible + 1, 0);
  SetColCount(static_cast<DWORD>(nBuckets) + INDEX_COL, 0);
  const DWORD nLastCol = GetColCount(), nLastRow = GetRowCount();
  // Standard and header styles; no automatic header numbers.
  ChangeStandardStyle(CGXStyle().SetFont(EvalFont(m_set.strDefaultFace, 9, 1)).SetVerticalAlignment(DT_VCENTER), gxOverride, 0);
  ChangeColHeaderStyle(CGXStyle().SetFont(CGXFont().SetWeight(400)).SetHorizontalAlignment(DT_RIGHT), gxOverride, 0);
  pParam->m_bNumberedRowHeaders = FALSE;
  pParam->m_bNumberedColHeaders = FALSE;
  // Sizes and the frozen parts.
  SetDefaultRowHeight(m_set.nRowHeight, 0);
  SetDefaultColWidth(std::max(1, m_set.nTimeColWidth), 0);
  // With every row filtered out the last row is the scale row, and the range would run backwards.
  if (nLastRow >= FIRST_DATA_ROW) SetRowHeight(FIRST_DATA_ROW, nLastRow, m_set.nRowHeight, NULL, 0);
  SetRowHeight(0, 0, m_set.nUpHeight, NULL, 0);
  SetRowHeight(1, 1, m_set.nLowHeight, NULL, 0);
  SetColWidth(0, 0, m_set.nRowHeaderWidth < 1 ? 30 : m_set.nRowHeaderWidth, NULL, 0);
  for (int c = 1; c <= 5; ++c) SetColWidth(c, c, m_set.cols[c - 1].nWidth, NULL, 0);
  if (nBuckets > 0) SetColWidth(FIRST_BUCKET_COL, nLastCol, std::max(1, m_set.nTimeColWidth), NULL, 0);
  pParam->m_nMinTrackRowHeight = 11;
  pParam->m_nMinTrackColWidth = 1;
  // Row 1 and the columns up to the index column stay in place while the buckets scroll.
  SetFrozenRows(1, 1, 0);
  SetFrozenCols(INDEX_COL, 0, 0);
  // The scale rows.
  const CGXFont scaleFont = EvalFont(m_set.strScaleFace, m_set.nScaleSize, m_set.nScaleStyle);
  if (nBuckets > 0) {
    for (DWORD r = 0; r <= 1; ++r)
      SetStyleRange(CGXRange(r, FIRST_BUCKET_COL, r, nLastCol),
                    CGXStyle().SetFont(scaleFont).SetInterior(m_set.crScale).SetTextColor(RGB(0, 0, 0))
                        .SetVerticalAlignment(DT_VCENTER).SetHorizontalAlignment(EvalScaleAlign(r == 0 ? m_set.nUpAlign : m_set.nLowAlign)),
                    gxOverride, 0, 0);
    CString names[3] = {LoadText(IDS_QVE_NAME_DAY, "日"), LoadText(IDS_QVE_NAME_HOUR, "時間"),
                        LoadText(IDS_QVE_NAME_WEEK, "週")};
    std::vector<QVEvalUpperCell> upper;
    std::vector<CString> lower;
    CQDelivEvalModel::ScaleLabels(m_model.Lowest(), nBuckets, m_set.nUpUnit, m_set.nUpInt, GetScaleUnit(), GetScaleInterval(),
                                  names, upper, lower);
    // The bucket cells of row 0 are single again since the columns were cut back above.
    for (int c = 0; c < nBuckets; ++c)
      SetValueRange(EvalCell(1, c + FIRST_BUCKET_COL), lower[static_cast<size_t>(c)], gxOverride, 0, 0);
    // The text goes into the first cell of a group, which then covers the others. A group from 0
    // to 6 joins seven bucket columns; a group of one needs no joining.
    for (const QVEvalUpperCell& g : upper) {
      SetValueRange(EvalCell(0, g.nFirst + FIRST_BUCKET_COL), g.strText, gxOverride, 0, 0);
      if (g.nLast > g.nFirst)
        SetCoveredCellsRowCol(0, g.nFirst + FIRST_BUCKET_COL, 0, g.nLast + FIRST_BUCKET_COL, 0);
    }
  }
  // The fixed header cells, hidden columns, headings and text cells.
  for (DWORD c = 0; c <= INDEX_COL; ++c) SetCoveredCellsRowCol(0, c, 1, c, 0);
  for (int c = 1; c <= 5; ++c) {
    const CGXFont font = EvalFont(m_set.cols[c - 1].strFace, m_set.cols[c - 1].nSize, m_set.cols[c - 1].nStyle);
    // Headings are set in row 0 only, because each fixed header cell covers rows 0 and 1.
    SetStyleRange(CGXRange(0, c, 0, c),
                  CGXStyle().SetValue(m_model.Heading(c - 1)).SetFont(font).SetHorizontalAlignment(DT_CENTER)
                      .SetVerticalAlignment(DT_VCENTER).SetTextColor(RGB(0, 0, 0)).SetInterior(m_set.cols[c - 1].crHeader),
                  gxOverride, 0, 0);
    if (nLastRow >= FIRST_DATA_ROW)
      SetStyleRange(CGXRange(FIRST_DATA_ROW, c, nLastRow, c),
                    CGXStyle().SetFont(font).SetTextColor(RGB(0, 0, 0)).SetVerticalAlignment(DT_VCENTER)
                        .SetHorizontalAlignment(EvalAlign(m_model.Alignment(c - 1))),
                    gxOverride, 0, 0);
    // Called for shown columns as well, so that a column hidden under earlier settings comes back.
    HideCols(c, c, m_set.nSel[c - 1] == 0, NULL, 0);
  }
  HideCols(INDEX_COL, INDEX_COL, TRUE, NULL, 0);
  // No selection in this grid.
  pParam->EnableSelection(0);
}

void CQDelivEvalV::FillGrid() {
  // Collects the model positions of the visible rows. These numbers, not grid positions, are what
  // RowAt later turns back into rows.
  std::vector<int> index;
  const auto& rows = m_model.Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->bVisible) index.push_back(static_cast<int>(i));
  QVEvalFillRows(*this, index, [&rows](size_t n, int c) -> LPCSTR { return rows[n]->strText[c]; }, m_set.nClmSort);
}

void CQDelivEvalV::ColourRows() {
  // 0 stands for no colour, so an item whose chart colour is pure black is treated as having none.
  QVEvalColourRows(*this, [this](DWORD r) {
    const CQDelivEvalObj* pRow = RowAt(r);
    return pRow != NULL ? pRow->crChart : 0;
  });
}

// ---- update protocol -----------------------------------------------------------------------

void CQDelivEvalV::OnInitialUpdate() {
  CQGridView::OnInitialUpdate();
  if (m_pMouseWheelPlugin == NULL) EnableMouseWheel();
  RestoreStoredLeftCol(m_set.nLeftColSetting);
}

void CQDelivEvalV::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // Hints handled by the grid base end here, before any trace or rebuild.
  if (TakeGridHint(pSender, lHint, pHint)) return;
  CString strTrace;
  strTrace.Format("%s::OnUpdate 1", ClassLabel());
  Host().TraceLine(strTrace);
  CQHint* pQHint = QVHintOf(lHint, pHint);
  const int nKind = pQHint != NULL ? pQHint->kind : 0;
  // The query goes to all views, so only the one it names may answer.
  if (pQHint != NULL && nKind == HINT_QUERY_CLOSE) {
    if (pQHint->target == this) pQHint->answer = 1;
  } else if (pQHint == NULL || nKind == HINT_DATA_EDITED || nKind == HINT_RELOAD || nKind == HINT_PARAMS_CHANGED) {
    SetDoubleBuffering(1);
    // Settings are always checked, but only a parameter change may stop early. After a data edit
    // or reload the lots can differ although no setting did.
    Rebuild(TRUE, nKind == HINT_PARAMS_CHANGED);
    if (pQHint == NULL || nKind == HINT_RELOAD) {
      CString strTitle;
      GetTitle(strTitle);
      CheckColumnLimit(strTitle);
    }
    if (m_hWnd != NULL) Invalidate(TRUE);
  }
  strTrace.Format("%s::OnUpdate End", ClassLabel());
  Host().TraceLine(strTrace);
}

// ---- time-scale dialog ---------------------------------------------------------------------

void CQDelivEvalV::EditTimeScale() {
  // The dialog works on a copy, so a cancel leaves the view's settings as they were.
  QVShortScaleValues v;
  v.nUpUnit = m_set.nUpUnit;
  v.nUpInt = m_set.nUpInt;
  v.nUpAlign = m_set.nUpAlign;
  v.nLowUnit = m_set.nLowUnit;
  v.nLowInt = m_set.nLowInt;
  v.nLowAlign = m_set.nLowAlign;
  GetTitle(v.strTitle);
  if (Host().RunScaleDialog(this, v) != IDOK) return;
  // Both arrays follow the key order from QVEVAL_UPUNIT on: i = 3 is the lower unit in members and
  // values and TMSCDOWNUNITSEL in the key table. Change all three together.
  int* members[6] = {&m_set.nUpUnit, &m_set.nUpInt, &m_set.nUpAlign, &m_set.nLowUnit, &m_set.nLowInt, &m_set.nLowAlign};
  const int values[6] = {v.nUpUnit, v.nUpInt, v.nUpAlign, v.nLowUnit, v.nLowInt, v.nLowAlign};
  BOOL bChanged = FALSE;
  for (int i = 0; i < 6; ++i) {
    // Equal values are not written, so pressing OK without a change does not mark the parameter
    // table modified.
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

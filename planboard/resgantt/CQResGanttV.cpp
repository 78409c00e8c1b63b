// CQResGanttV.cpp - construction of the resource Gantt view, its settings, the text-column
// kinds and texts, sizing by the user, the bar font, the tooltip, the saved scroll position
// and the time rounding of a new entry.
#include "CQResGanttV.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "CData2Str.h"
#include "CPopupText.h"
#include "CQHint.h"
#include "CVELKDoc.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "QVGanttParamGroups.h"
#include "QVGanttScaleText.h"
#include "QVParamAccess.h"
#include "QVResGanttRes.h"

// The framework creates the view by run-time class, so the constructor takes no arguments and
// knows no document yet. It fills in the default settings only, and OnInitialUpdate later attaches
// the view to the document's record sets.
IMPLEMENT_DYNCREATE(CQResGanttV, CQGanttView)

CString CQResGanttV::s_kindTitles[CQResGanttV::KIND_TITLES];

// MFC searches this map from the top and stops at the first entry that fits. QVRG_DUPLICATE_ORDER
// therefore reaches OnDuplicateOrder, although the later range that ends with it names
// OnOrderMadeCommand. Keep a single-command entry above any range that also contains its id, or
// the range handler takes the command over.
BEGIN_MESSAGE_MAP(CQResGanttV, CQGanttView)
  ON_WM_SETFOCUS()
  ON_COMMAND(QVRG_LOT_NARROW, OnToggleLotSelection)
  ON_COMMAND(QVRG_LOT_NARROW_TB, OnToggleLotSelection)
  ON_COMMAND(QVRG_TIME_SCALE, OnTimeScale)
  ON_MESSAGE(UM_TIMESCALE, OnTimeScaleMessage)
  ON_MESSAGE(UM_FINDJOB, OnFindJobMessage)
  ON_COMMAND(QVRG_PREV_JOB, OnPrevJob)
  ON_COMMAND(QVRG_NEXT_JOB, OnNextJob)
  ON_COMMAND(QVRG_FIND_FORWARD, OnSearchForward)
  ON_COMMAND(QVRG_FIND_BACKWARD, OnSearchBackward)
  // keys, context menu, jumps, printing, calendar
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_SYSKEYDOWN()
  ON_WM_SYSKEYUP()
  ON_WM_CONTEXTMENU()
  ON_COMMAND_RANGE(QVRG_JUMP_FIRST, QVRG_JUMP_FIRST, OnJump)
  ON_COMMAND_RANGE(QVRG_JUMP_LOT_DATA, QVRG_JUMP_CAPABILITY_ITEM, OnJump)
  ON_COMMAND_RANGE(QVRG_JUMP_COMPOSITION_EDITOR, QVRG_JUMP_CAPABILITY_GROUP, OnJump)
  ON_COMMAND_RANGE(QVRG_JUMP_SETUP_GROUP, QVRG_JUMP_SETUP_GROUP, OnJump)
  ON_COMMAND_RANGE(QVRG_JUMP_ITEM_PLAN, QVRG_JUMP_LAST, OnJump)
  ON_COMMAND_RANGE(QVRG_JUMP2_FIRST, QVRG_JUMP_CHILD_JOB, OnJump)
  ON_COMMAND_RANGE(QVRG_JUMP_NEXTRES_RESOURCE, QVRG_JUMP_NEXTRES_NEXT, OnJump)
  ON_COMMAND_RANGE(QVRG_JUMP_COMPOSITION_ITEM, QVRG_JUMP2_LAST, OnJump)
  ON_COMMAND_RANGE(QVRG_PREV_CODE, QVRG_LOT_CODE, OnJump)
  ON_COMMAND(QVRG_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(QVRG_PRINT_PREVIEW, CQGanttView::PrintPreviewKeepTopLeft)
  ON_COMMAND(QVRG_CALENDAR, OnCalendarSheet)
  ON_COMMAND(QVRG_WORK_PATTERN, OnWorkPattern)
  ON_COMMAND(QVRG_EXTENSION, OnExtensionCommand)
  ON_COMMAND(QVRG_LOT_CONSTRAINT, OnLotStartConstraint)
  ON_COMMAND(QVRG_INSERT_PROCESS, OnInsertProcess)
  ON_COMMAND(QVRG_DUPLICATE_ORDER, OnDuplicateOrder)
  ON_COMMAND_RANGE(QVRG_DATED_FIRST, QVRG_DATED_LAST, OnDatePattern)
  // editing by mouse (press, move, release and the cursor come through the grid's mouse
  // handling: OnGridLButtonDown, OnGridMouseMove, OnGridLButtonUp, OnGridSetCursor)
  ON_WM_CAPTURECHANGED()
  // job edit commands and their states
  ON_UPDATE_COMMAND_UI_RANGE(QVRG_SEARCH, QVRG_DUPLICATE_RESOURCE, OnUpdateResGanttCommand)
  ON_UPDATE_COMMAND_UI_RANGE(QVRG_TIME_TB, QVRG_QUANTITY_TB, OnUpdateResGanttCommand)
  ON_COMMAND_RANGE(QVRG_CONFIRM, QVRG_UNCONFIRM, OnConfirmCommand)
  ON_COMMAND_RANGE(QVRG_TIME, QVRG_QUANTITY, OnKindToggleCommand)
  ON_COMMAND_RANGE(QVRG_TIME_TB, QVRG_QUANTITY_TB, OnKindToggleCommand)
  ON_COMMAND_RANGE(QVRG_EXTERNAL, QVRG_EXTERNAL, OnKindToggleCommand)
  ON_COMMAND_RANGE(QVRG_ALL_KINDS, QVRG_NO_KINDS, OnAllKindsCommand)
  ON_COMMAND_RANGE(QVRG_CONFIRM_ALL, QVRG_UNCONFIRM_ALL, OnConfirmAllCommand)
  ON_COMMAND(QVRG_LOT_SELECT, OnLotSelectCommand)
  ON_COMMAND(QVRG_LOT_SELECT_TB, OnLotSelectCommand)
  ON_COMMAND(QVRG_SELECT_ALL, OnSelectAllCommand)
  ON_COMMAND_RANGE(QVRG_MAIN_SELECT, QVRG_SUB_DESELECT, OnResourceTypeSelectCommand)
  ON_COMMAND(QVRG_HIDE_ABOVE, OnHideAboveCommand)
  ON_COMMAND(QVRG_SELECT_DIALOG, OnJobSelectCommand)
  ON_COMMAND(QVRG_ORDER_LOT, OnOrderLotCommand)
  ON_COMMAND(QVRG_TODAY, OnTodayCommand)
  ON_COMMAND_RANGE(QVRG_SWAP_PROCESS, QVRG_DUPLICATE_ORDER, OnOrderMadeCommand)
  ON_COMMAND_RANGE(QVRG_REMOVE_ORDER, QVRG_REMOVE_ORDER, OnOrderMadeCommand)
  ON_COMMAND(QVRG_ADD_ORDER, OnAddOrderCommand)
  ON_COMMAND(QVRG_CAPABILITY, OnCapabilityCommand)
  ON_COMMAND(QVRG_DUPLICATE_RESOURCE, OnDuplicateResourceCommand)
  ON_COMMAND_RANGE(QVRG_LEFT, QVRG_RIGHT, OnAlignCommand)
  ON_COMMAND_RANGE(QVRG_RIGHT_TB, QVRG_LEFT_TB, OnAlignCommand)
  ON_COMMAND(QVRG_SPLIT, OnSplitCommand)
  ON_COMMAND_RANGE(QVRG_UNSPLIT_PARTIAL, QVRG_UNSPLIT_PARTIAL, OnUnsplitCommand)
  ON_COMMAND_RANGE(QVRG_UNSPLIT_ALL, QVRG_UNSPLIT_ALL, OnUnsplitCommand)
  ON_COMMAND(QVRG_RESCHEDULE, OnRescheduleCommand)
  ON_COMMAND(QVRG_CHANGE, OnChangeCommand)
  ON_COMMAND(QVRG_MOVE, OnMoveCommand)
  ON_COMMAND(QVRG_RESULT, OnResultCommand)
  ON_COMMAND(QVRG_LOT_GANTT, OnLotGanttCommand)
  ON_COMMAND(QVRG_LOT_GANTT_TB, OnLotGanttCommand)
  ON_COMMAND(QVRG_LOAD_FIND, OnLoadGraphFindCommand)
  ON_COMMAND_RANGE(QVRG_STOCK_LINK, QVRG_STOCK_LINK, OnShowInCommand)
  ON_COMMAND_RANGE(QVRG_LOAD_LINK, QVRG_LOAD_LINK, OnShowInCommand)
  ON_COMMAND_RANGE(QVRG_STOCK_NARROW, QVRG_STOCK_NARROW, OnShowInCommand)
  ON_COMMAND(QVRG_HELP, OnHelpCommand)
  ON_COMMAND(QVRG_SEARCH, OnSearchDialogCommand)
END_MESSAGE_MAP()

namespace {
}  // namespace

// Brings the view to a usable state without a document: the model gets its host and a way back to
// this view, the texts are loaded, and every setting gets its default through BindParams(1).
CQResGanttV::CQResGanttV() {
  m_model.SetHost(m_pHost);
  m_model.SetBoardView(this);
  // Must be set before BindParams, which uses it as the prefix of this view's own setting keys.
  m_strPrefix = "GT_RSC";
  // Kind 0 has no title, so the loop starts at 1 and entry 0 stays an empty string. The text ids
  // must run in the order of the kinds, because title n is looked up at the base id plus n.
  for (int n = 1; n < KIND_TITLES; ++n) {
    m_strKindTitles[n] = ResGanttText(IDS_QRG_KIND_TITLE0 + n, "");
    // The static copy is shared by all views of this class; each newly constructed view overwrites
    // it with the same lookups.
    s_kindTitles[n] = m_strKindTitles[n];
  }
  static const char* const kMarks[8] = {"未", "中", "終", "外", "確", "数", "資", "時"};
  // Mark i belongs to id IDS_QRG_MARK_FIRST + i, so the order of kMarks and the order of the ids
  // have to change together.
  for (int i = 0; i < 8; ++i) m_strMarks[i] = ResGanttText(IDS_QRG_MARK_FIRST + i, kMarks[i]);
  m_scale.nTimeColWidth = 60;
  BindParams(1);
}

// ObserveSets(FALSE) undoes the registration made in OnInitialUpdate. It also runs for a view that
// never got that far, as does RemoveSizePopup, which accepts a missing popup.
CQResGanttV::~CQResGanttV() {
  ObserveSets(FALSE);
  RemoveSizePopup();
  delete m_pBarFont;
  m_pBarFont = NULL;
  m_lastEditJobs.RemoveAll();
  m_dragOutlines.RemoveAll();
}

// One set of tables serves two purposes. Mode 1 passes no document and sets the defaults; any
// other mode reads from the document. The results are ORed together, so a nonzero return means at
// least one of the reads reported a change. The active bar format is chosen only after all formats
// are read: index 3 takes strBarFmtN[2], which is key BARSTRFMT4, while 0 or anything above 4
// falls back to BARSTRFMT.
int CQResGanttV::BindParams(int nMode) {
  const BOOL bReset = nMode == 1;
  CVELKDoc* pDoc = bReset ? NULL : GetVelkDoc();
  LPCSTR pszPrefix = m_strPrefix;
  const CString strFont = ResGanttText(IDS_QRG_FONT, "ＭＳ ゴシック");
  // The groups every Gantt view reads alike. The time-scale font's colour is the scale
  // cells' colour; their texts stay black.
  int nChanged = QVBindPeriodParams(bReset, pDoc, *this);
  nChanged |= QVBindScaleLook(bReset, pDoc, ScaleLookTargets(), strFont, static_cast<int>(RGB(240, 240, 240)),
                              QV_KP_COLOR, pszPrefix);
  // Default kind of each of the five text columns. The 0 leaves the fifth column without a kind,
  // and CanTrackColWidth then refuses to let the user size it.
  static const int kSelDefaults[5] = {1, 3, 2, 4, 0};
  nChanged |= QVBindTextColumns(bReset, pDoc,
                                QVTextColumnTargets{m_scale.textCols, NULL, m_strClmFmt, m_strClmFind, m_set.nClmnSel,
                                                    m_set.nClmSortKind},
                                QVTextColumnDefaults{strFont, kSelDefaults, NULL, COLOR_WINDOWTEXT}, pszPrefix);
  nChanged |= QVBindPrintRange(bReset, pDoc,
                               QVPrintRangeTargets{&m_set.nPrintRange, &m_set.nPrintRangeStartSel,
                                                   &m_set.nPrintRangeEndSel, &m_set.tmPrintRangeStart,
                                                   &m_set.tmPrintRangeEnd, m_strPrintStartOfs, m_strPrintEndOfs},
                               pszPrefix);
  // The resource Gantt's own, under its prefix.
  const QVKpStringDesc texts[] = {
      {"BARSTRFMT", &m_set.strBarFmt, "%LCD %ICD"},
      {"BARSTRFMT2", &m_set.strBarFmtN[0], ""},
      {"BARSTRFMT3", &m_set.strBarFmtN[1], ""},
      {"BARSTRFMT4", &m_set.strBarFmtN[2], ""},
      {"BARSTRFMT5", &m_set.strBarFmtN[3], ""},
      {"DBARSTRFMT", &m_set.strDBarFmt, "%LCD %ICD"},
      {"BARSTRFONTNM", &m_strBarFontName, strFont},
      {"TBARSTRFMT", &m_set.strTBarFmt, "%JCD %JST %JET"},
      {"TBARSTRFMT2", &m_set.strTBarFmt2, ""},
      {"ALLFINDLOTCD", &m_strAllFindLot, ""},
      {"ALLFINDITEMCD", &m_strAllFindItem, ""},
      {"WORKSTRFONTNM", &m_strWorkFontName, strFont},
      {"PRINTRANGEST", &m_strPrintRangeSt, "1990/01/01 00:00:00"},
  };
  for (const QVKpStringDesc& d : texts) nChanged |= ReadKpString(bReset, pDoc, d, pszPrefix);
  const CString strBefore = ResGanttText(IDS_QRG_BEFORE_SETUP, "前段");
  const CString strAfter = ResGanttText(IDS_QRG_AFTER_SETUP, "後段");
  nChanged |= ReadKpString(bReset, pDoc, QVKpStringDesc{"BFDANSTR", &m_set.strBfDanStr, strBefore}, pszPrefix);
  nChanged |= ReadKpString(bReset, pDoc, QVKpStringDesc{"AFDANSTR", &m_set.strAfDanStr, strAfter}, pszPrefix);
  // Each entry ties a key to its field, default and value type. The prefix is put before the key,
  // so LEFTCOL here is the GT_RSCLEFTCOL that OnLeftColChanged writes; rename both or the saved
  // position is lost. BARRSLTCOLOR has a type of its own because its default is a system colour
  // index, not an RGB value.
  const QVKpValueDesc nums[] = {
      {"TIMECOLWIDTH", &m_scale.nTimeColWidth, 60, QV_KP_INT},
      {"BARSTRFONTSTYLE", &m_nBarFontStyle, 1, QV_KP_INT},
      {"BARSTRFONTSIZE", &m_dBarFontSize, 9, QV_KP_REAL},
      {"BARCNCTLNENB1", &m_set.nCnctLine1, 1, QV_KP_INT},
      {"BARCNCTLNENB2", &m_set.nCnctLine2, 1, QV_KP_INT},
      {"BARCNFRMENB", &m_set.nBarCnfrm, 1, QV_KP_INT},
      {"BARRSLTDSPENB", &m_set.nBarRsltDsp, 1, QV_KP_INT},
      {"TOOLTIPSHAPE", &m_nTooltipShape, 0, QV_KP_INT},
      {"DELAYFONTCOLOR", &m_set.crDelayFont, 255, QV_KP_INT},
      {"DELAYFONTHIGHLIGHT", &m_set.nDelayFontHighlight, 0, QV_KP_INT},
      {"DELAYLINECOLOR", &m_crDelayLine, 255, QV_KP_INT},
      {"DELAYLINESTYLE", &m_nDelayLineStyle, 2, QV_KP_INT},
      {"TMSCSPRTTMENB", &m_set.nTmscSprtTm, 1, QV_KP_INT},
      {"TMSCBKTTMENB", &m_nTmscBktTm, 0, QV_KP_INT},
      {"DUEDATELINE", &m_set.nDueDateLine, 1, QV_KP_INT},
      {"TMSCSLIDEENB", &m_nTmscSlide, 0, QV_KP_INT},
      {"WORKCOLOR", &m_set.crWork, static_cast<int>(RGB(128, 128, 128)), QV_KP_COLOR},
      {"BARRSLTCOLOR", &m_set.crBarRslt, COLOR_WINDOWTEXT, QV_KP_SYSCOLOR},
      {"NOASRDSP", &m_nNoAsrDsp, 1, QV_KP_INT},
      {"CONFIRMCOLOR_E", &m_set.crConfirm[0], static_cast<int>(RGB(255, 0, 0)), QV_KP_COLOR},
      {"CONFIRMCOLOR_T", &m_set.crConfirm[1], static_cast<int>(RGB(0, 255, 0)), QV_KP_COLOR},
      {"CONFIRMCOLOR_R", &m_set.crConfirm[2], static_cast<int>(RGB(0, 0, 255)), QV_KP_COLOR},
      {"CONFIRMCOLOR_Q", &m_set.crConfirm[3], static_cast<int>(RGB(255, 255, 0)), QV_KP_COLOR},
      {"CONFIRMCOLOR_C", &m_set.crConfirm[4], static_cast<int>(RGB(0, 0, 255)), QV_KP_COLOR},
      {"BARCOLORSEL", &m_nBarColorSel, 1, QV_KP_INT},
      {"BARCOLORAUTOWRITE", &m_nBarColorAutoWrite, 1, QV_KP_INT},
      {"BARMINWIDTH", &m_set.nBarMinWidth, 0, QV_KP_INT},
      {"WORKSTRFONTSIZE", &m_nWorkFontSize, 20, QV_KP_INT},
      {"WORKSTRFONTSTYLE", &m_nWorkFontStyle, 1, QV_KP_INT},
      {"WORKSTRFONTCOLOR", &m_crWorkFont, static_cast<int>(RGB(160, 160, 160)), QV_KP_COLOR},
      {"BARDSPMETHOD", &m_set.nBarDspMethod, 0, QV_KP_INT},
      {"EXTCONFIRMOPEENB", &m_set.nExtConfirmOpe, 0, QV_KP_INT},
      {"QTYEDITENB", &m_set.nQtyEdit, 0, QV_KP_INT},
      {"LOTSTARTCONSTLINE1", &m_set.nLotStartConst1, 0, QV_KP_INT},
      {"LOTSTARTCONSTLINE2", &m_set.nLotStartConst2, 0, QV_KP_INT},
      {"LEFTCOL", &m_nLeftColSetting, 1, QV_KP_INT},
      {"PRINTPAGE", &m_set.nPrintPage, 0, QV_KP_INT},
      {"PRINTPAGENUMHOR", &m_set.nPrintPageNumHor, 1, QV_KP_INT},
      {"PRINTPAGENUMVER", &m_set.nPrintPageNumVer, 0, QV_KP_INT},
      {"PRINTPAGECOLS", &m_set.nPrintPageCols, 7, QV_KP_INT},
      {"PRINTPAGERES", &m_set.nPrintPageRes, 0, QV_KP_INT},
      {"FORECOLORFLAG", &m_set.nForeColorFlag, 0, QV_KP_INT},
      {"BARMOVEMESENB", &m_set.nBarMoveMes, 1, QV_KP_INT},
      {"BFDANCOLOR", &m_set.crBfDan, static_cast<int>(RGB(160, 160, 255)), QV_KP_COLOR},
      {"AFDANCOLOR", &m_set.crAfDan, static_cast<int>(RGB(255, 96, 192)), QV_KP_COLOR},
      {"DANCOLORSEL", &m_set.nDanColorSel, 0, QV_KP_INT},
      {"SUBRESRESULTEDIT", &m_nSubResResultEdit, 0, QV_KP_INT},
      {"DANRESULTDISP", &m_set.nDanResultDisp, 0, QV_KP_INT},
      {"DANCONFIRMDISP", &m_set.nDanConfirmDisp, 0, QV_KP_INT},
      {"BARRSLTBARDSPENB", &m_set.nBarRsltBarDsp, 0, QV_KP_INT},
      {"DEFRESULTSTAT", &m_nDefResult[0], 0, QV_KP_INT},
      {"DEFRESULTQTY", &m_nDefResult[1], 0, QV_KP_INT},
      {"DEFRESULTSTART", &m_nDefResult[2], 0, QV_KP_INT},
      {"DEFRESULTEND", &m_nDefResult[3], 0, QV_KP_INT},
      {"REFLECTIONCAPAVAL", &m_nReflectionCapaVal, 0, QV_KP_INT},
      {"MOVENOCAPARES", &m_nMoveNoCapaRes, 0, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bReset, pDoc, d, pszPrefix);
  // Keys of the whole program.
  nChanged |= ReadKpString(bReset, pDoc, QVKpStringDesc{"KP_JOBSEPSTR", &m_strJobSep, ":"}, NULL);
  nChanged |= ReadKpString(bReset, pDoc, QVKpStringDesc{"KP_DEBUGJOBCODE2E", &m_strDebugJobCode, ""}, NULL);
  // These keys are read with a NULL prefix, so their names must be complete as written here.
  const QVKpValueDesc shared[] = {
      {"KP_TIMEBKTENB", &m_nTimeBktEnb, 0, QV_KP_INT},
      {"TMSCALECHGMETHOD", &m_set.nTmScaleChgMethod, 1, QV_KP_INT},
      {"KP_ORDERMADEMODE", &m_nOrderMadeMode, 0, QV_KP_INT},
  };
  for (const QVKpValueDesc& d : shared) nChanged |= ReadKpValue(bReset, pDoc, d, NULL);
  // The active bar format, then the time-scale settings of the base.
  m_set.strCurBarFmt =
      m_nBarFmtIndex >= 1 && m_nBarFmtIndex <= 4 ? m_set.strBarFmtN[m_nBarFmtIndex - 1] : m_set.strBarFmt;
  // Only a real read may replace the pending job. An empty code leaves a job that is already
  // pending untouched.
  if (!bReset && !m_strDebugJobCode.IsEmpty()) m_strPendingJob = m_strDebugJobCode;
  // The BOOL is reduced to 0 or 1 before it joins the other change bits.
  nChanged |= LoadTimeScaleParams(bReset) ? 1 : 0;
  return nChanged;
}

// ---- text columns ----------------------------------------------------------------------------
CString CQResGanttV::KindTitle(int nKind) const {
  // Kind 0 and kinds outside the table give an empty string, so callers need no range check of
  // their own.
  return nKind >= 1 && nKind < KIND_TITLES ? m_strKindTitles[nKind] : CString();
}

// Copies the titles into the grid's title list, builds the rows and then lays out the time
// columns. With 5 resources the row count passed is 6, and grid rows 2 to 6 carry the resources.
void CQResGanttV::SetupGridRows() {
  // Bounded by both array sizes, so neither the kind list nor the title list is overrun if one of
  // them grows.
  for (int n = 0; n < KIND_TITLES && n < TITLE_COUNT; ++n) m_strTitles[n] = m_strKindTitles[n];
  // One grid row more than there are resource rows (rows 0 and 1 are the scale).
  BuildTimeScale(static_cast<DWORD>(m_model.Rows().GetSize()) + 1, m_strTitles, NULL, m_set.nClmnSel);
  LayoutTimeColumns();
}

// ---- bar font ---------------------------------------------------------------------------------
BOOL CQResGanttV::CreateBarFont() {
  // The old font goes first, so after this method m_pBarFont is either a font that was really
  // created or NULL, never the previous one.
  delete m_pBarFont;
  m_pBarFont = new CFont;
  LOGFONT lf = {};
  // CreatePointFontIndirect expects tenths of a point: the default size 9 becomes 90, and a size
  // of 10.5 becomes 105.
  lf.lfHeight = static_cast<LONG>(m_dBarFontSize * 10);
  // Style 2 is bold, 3 italic and 4 both; any other value, such as the default 1, gives the
  // regular face.
  lf.lfWeight = m_nBarFontStyle == 2 || m_nBarFontStyle == 4 ? 700 : 400;
  lf.lfItalic = m_nBarFontStyle == 3 || m_nBarFontStyle == 4;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Cuts a long face name to the size of the LOGFONT field and still ends it with a zero.
  lstrcpynA(lf.lfFaceName, m_strBarFontName, LF_FACESIZE);
  if (!m_pBarFont->CreatePointFontIndirect(&lf)) {
    delete m_pBarFont;
    m_pBarFont = NULL;
    return FALSE;
  }
  return TRUE;
}

// ---- sizing by the user -----------------------------------------------------------------
BOOL CQResGanttV::CanTrackColWidth(DWORD nCol) {
  // The base class may refuse first. After that, column 0 and the time columns can be sized, the
  // last frozen column cannot, because it holds the resource index that OnTrackRowHeightEnd reads,
  // and a text column can only when a kind is selected for it.
  if (!CQGanttView::CanTrackColWidth(nCol)) return FALSE;
  if (nCol == 0 || nCol >= QVGANTT_FIRST_TIME_COL) return TRUE;
  if (nCol == QVGANTT_FROZEN_COLS) return FALSE;
  // Text columns start at grid column 1 but at index 0 in the selection array.
  return m_set.nClmnSel[nCol - 1] != 0;
}

// Creates the popup on the first call of a drag and only changes its text on later ones. A
// repeated size returns at once, which avoids needless repainting while the mouse moves.
void CQResGanttV::ShowSizePopup(int nSize) {
  if (m_hWnd == NULL || nSize == m_nPopupShown) return;
  CString str;
  str.Format("%d", nSize);
  if (m_pPopup == NULL) {
    m_pPopup = new CPopupText;
    // On failure m_nPopupShown keeps its old value, so the next mouse move tries again.
    if (!m_pPopup->ShowAtCursor(this, str, 0)) {
      delete m_pPopup;
      m_pPopup = NULL;
      return;
    }
  } else {
    m_pPopup->SetWindowText(str);
  }
  m_nPopupShown = nSize;
  // Paints at once; otherwise WM_PAINT would wait behind the mouse messages and the number would
  // lag during the drag.
  m_pPopup->UpdateWindow();
}

void CQResGanttV::RemoveSizePopup() {
  if (m_pPopup != NULL) {
    if (m_pPopup->GetSafeHwnd() != NULL) m_pPopup->DestroyWindow();
    delete m_pPopup;
    m_pPopup = NULL;
  }
  // Forgets the last size, so that a new drag starting at that same size is not taken for a repeat
  // and left without a popup.
  m_nPopupShown = -1;
}

BOOL CQResGanttV::OnTrackColWidth(DWORD, int nWidth) {
  ShowSizePopup(nWidth);
  return TRUE;
}

// The popup opened here stays up for the whole drag; OnTrackRowHeightEnd takes it down.
BOOL CQResGanttV::OnTrackRowHeight(DWORD, int nHeight) {
  ShowSizePopup(nHeight);
  return TRUE;
}

// NULL puts the view's built-in host back, so m_pHost is never NULL afterwards. The model keeps
// its own pointer and has to be told as well. The view does not delete a host passed in, so the
// caller keeps ownership.
void CQResGanttV::SetHost(IQVResGanttViewHost* pHost) {
  m_pHost = pHost != NULL ? pHost : &m_programHost;
  m_model.SetHost(m_pHost);
}

// The high bit means the key is down; the low bit is only the toggle state and is masked out.
BOOL CQResGanttV::QVProgramHost::IsCtrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Stores a row's height as a factor of the default height, so the row keeps its proportion when
// the default changes. Returns FALSE and leaves the record alone for a default of 0 or less or a
// negative height.
BOOL CQResGanttV::WriteRowFactor(_resource& res, int nNewHeight, int nDefaultHeight) {
  if (nDefaultHeight <= 0 || nNewHeight < 0) return FALSE;
  double dFactor = static_cast<double>(nNewHeight) / nDefaultHeight;
  // Without this limit the cut to four characters would change the magnitude: 10000 would be
  // stored as "1000".
  if (dFactor > 9999) dFactor = 9999;
  // The field holds four characters: "2.00", "0.50", "9999".
  char sz[64];
  // The text is cut, not rounded. A height of 40 over a default of 60 gives "0.666667", is stored
  // as "0.66", and later comes back as 39 pixels.
  snprintf(sz, sizeof(sz), "%f", dFactor);
  // Clearing the whole field first removes leftovers of a longer text and supplies the terminating
  // zero, since at most size - 1 characters are copied.
  memset(res.RESERVE5, 0, sizeof(res.RESERVE5));
  memcpy(res.RESERVE5, sz, strnlen(sz, sizeof(res.RESERVE5) - 1));
  return TRUE;
}

// Ends a row drag in one of three ways. A scale row stores its own height; with Ctrl held, only
// the dragged resource gets a new factor; otherwise the height becomes the default for all
// resource rows. Only the last way returns FALSE, having set the row heights itself.
BOOL CQResGanttV::OnTrackRowHeightEnd(DWORD nRow, int nHeight) {
  // Done before any branch, so no return path leaves the popup on screen.
  RemoveSizePopup();
  CString str;
  if (nRow == 0 || nRow == 1) {
    (nRow == 0 ? m_scale.nUpHeight : m_scale.nLowHeight) = nHeight;
    str.Format("%d", nHeight);
    WriteSetting(nRow == 0 ? "GT_RSCUSCALEHEIGHT" : "GT_RSCLSCALEHEIGHT", str, NULL);
    return TRUE;
  }
  QVResGanttSource src;
  GetSource(src);
  if (IsCtrlHeld()) {
    // The resource index comes from the hidden cell of the row, not from the row number, and is
    // checked against the model before use.
    long nIndex = atol(GetValueRowCol(nRow, QVGANTT_FROZEN_COLS));
    if (nIndex >= 0 && nIndex < m_model.Rows().GetSize() && m_model.Rows()[nIndex]->m_pResource != NULL) {
      WriteRowFactor(*m_model.Rows()[nIndex]->m_pResource, nHeight, m_scale.nRowHeight);
      // Flags the resource table as changed; the source may not supply such a flag.
      if (src.pResourceModified != NULL) *src.pResourceModified = 1;
    }
    return TRUE;
  }
  long nIndex = atol(GetValueRowCol(nRow, QVGANTT_FROZEN_COLS));
  if (nIndex >= 0 && nIndex < m_model.Rows().GetSize() && m_model.Rows()[nIndex]->m_pResource != NULL) {
    // Clears the dragged row's own factor, so that this row takes exactly the new default height
    // instead of a multiple of it.
    memset(m_model.Rows()[nIndex]->m_pResource->RESERVE5, 0, sizeof(m_model.Rows()[nIndex]->m_pResource->RESERVE5));
    if (src.pResourceModified != NULL) *src.pResourceModified = 1;
  }
  // The drawing band is the row height minus 10, so at this minimum it shrinks to 0 but not below.
  m_scale.nRowHeight = nHeight < 10 ? 10 : nHeight;
  // Holds back painting while the rows are resized one by one. The earlier lock state is kept and
  // restored, so a lock set by a caller survives.
  BOOL bLocked = LockUpdate(TRUE);
  DWORD nRows = GetRowCount();
  // The common height has to come first, because the loop below then overrides it for rows with a
  // factor. The check skips a grid that has only its scale rows.
  if (nRows >= 2) SetRowHeight(2, nRows, m_scale.nRowHeight, NULL, 0);
  for (DWORD r = 2; r <= nRows; ++r) {
    long i = atol(GetValueRowCol(r, QVGANTT_FROZEN_COLS));
    if (i < 0 || i >= m_model.Rows().GetSize() || m_model.Rows()[i]->m_pResource == NULL) continue;
    // The buffer starts zeroed and is larger than the field's text, so atof finds an end.
    char sz[8] = {};
    memcpy(sz, m_model.Rows()[i]->m_pResource->RESERVE5, sizeof(m_model.Rows()[i]->m_pResource->RESERVE5));
    double f = atof(sz);
    // An empty or zero factor means the row follows the default. With a new default of 30, a row
    // holding "1.50" becomes 45 pixels high, and a tiny factor still leaves 1 pixel.
    if (f > 0) {
      int h = static_cast<int>(f * m_scale.nRowHeight);
      SetRowHeight(r, r, h < 1 ? 1 : h, NULL, 0);
    }
  }
  LockUpdate(bLocked);
  Redraw(GX_INVALIDATE);
  // Saves the height after the minimum was applied, not the raw height of the drag.
  str.Format("%d", m_scale.nRowHeight);
  WriteSetting("GT_RSCROWHEIGHT", str, NULL);
  return FALSE;
}

// Saves the scroll position each time it changes, for OnInitialUpdate to restore. Without
// parameters or rows nothing is written, so that the scrolling of an empty grid does not overwrite
// the saved column.
void CQResGanttV::OnLeftColChanged() {
  CQGanttView::OnLeftColChanged();
  if (GetParam() == NULL || m_model.Rows().GetSize() == 0) return;
  m_nLeftColSetting = static_cast<int>(GetLeftCol());
  CString str;
  str.Format("%d", m_nLeftColSetting);
  WriteSetting("GT_RSCLEFTCOL", str, NULL);
}

// ---- window ---------------------------------------------------------------------------------
void CQResGanttV::OnInitialUpdate() {
  m_trace.Trace("CQResGanttV::OnInitialUpdate 1");
  // The set pointers lead into the document, which owns them. They are filled in before
  // ObserveSets(TRUE) registers the view; without a document both steps are skipped.
  if (CVELKDoc* pDoc = GetVelkDoc()) {
    m_pMasterSet = &pDoc->m_master;
    m_pPlanSet = &pDoc->m_plan;
    m_pPlanKeys = &pDoc->m_planKeys;
    m_pMasterKeys = &pDoc->m_masterKeys;
    ObserveSets(TRUE);
  }
  // Cleared before the base class initialises the view, so no earlier lot selection can narrow
  // what is shown first.
  m_model.ClearLotSelection();
  CQGanttView::OnInitialUpdate();
  // Follows the base call, so the setting is taken with the value it has once the base
  // initialisation is done.
  RestoreStoredLeftCol(m_nLeftColSetting);
  m_barTip.Create(this, m_nTooltipShape);
}

// CView also calls OnDraw for printing by default. A printer context is ignored here, so only
// screen painting goes through this path.
void CQResGanttV::OnDraw(CDC* pDC) {
  if (pDC != NULL && !pDC->IsPrinting()) CQGanttView::OnDraw(pDC);
}

void CQResGanttV::OnSetFocus(CWnd* pOldWnd) { CQGanttView::OnSetFocus(pOldWnd); }

// Adapter for the message map; the result of OnFindJob becomes the result of the message.
LRESULT CQResGanttV::OnFindJobMessage(WPARAM wParam, LPARAM lParam) { return OnFindJob(wParam, lParam); }

// Hands out the current display period with the unit and step of the lower scale row. It returns
// TRUE without checking that the period is set or in order.
BOOL CQResGanttV::GetShownPeriod(__time64_t& tStart, __time64_t& tEnd, int& nUnit, int& nStep) {
  tStart = m_tmDispStart;
  tEnd = m_tmDispEnd;
  nUnit = m_scale.nLowUnit;
  nStep = m_scale.nLowInt;
  return TRUE;
}

// CQResGanttV.h - the resource Gantt chart, the main planning board: a Gantt grid view whose
// rows are resources (CQResGanttObj) and whose columns are five optional text columns, the
// hidden index column and the time columns (layout of CQGanttView). View kind 32800. The rows,
// bars, selection lists and builds are the board's model (CQResGanttModel, Model()); the view
// draws it, routes input to it and hands it its settings before every build.
//
// Where the members are defined:
//   CQResGanttV.cpp         construction, settings, text-column kinds and texts, sizing by
//                           the user, bar font, tooltip, scroll position, time rounding
//   CQResGanttVBuild.cpp    the source over the document's sets, the model's build with the
//                           view's settings, refresh (OnUpdate, DataGetAndGridMake, lot
//                           selection, time-scale change)
//   CQResGanttVDraw.cpp     drawing of working periods, bars, segments, marks
//   CQResGanttVText.cpp     cells, sort, row heights, row colours, selection summary,
//                           finding jobs (UM_FINDJOB), previous/next job, lot search
//   CQResGanttVOverlay.cpp  link lines, lot date lines, lot start constraint lines
//   CQResGanttVSelect.cpp   select by resources and period, candidate rows, reachable bars,
//                           drag outlines, grid rows and scrolling
//   CQResGanttVDrag.cpp     editing by mouse: press, hover, drag, release, cursors; the drop
//                           handed to the model's edit (CQResGanttModelEdit.cpp), the model's
//                           build after an edit with this view's grid
//   CQResGanttVEdit.cpp     preparation of a result edit (the result dialog)
//   CQResGanttVCmds.cpp     command states (rules in QVResGanttCmdRules), confirm and
//                           selection commands, plan select and order/lot dialogs, today,
//                           made-to-order and master commands, the other views
//   CQResGanttVJobCmds.cpp  change (and the bar double click), move and result change through
//                           their dialogs, alignment, division, undoing a division,
//                           reschedule: the planner's input, then the model's edit
//                           (CQResGanttModelCmds.cpp)
//   CQResGanttVKeys.cpp     keys, locate, the context menu and its work-pattern submenu
//   CQResGanttVJump.cpp     jumps to the other views with the selection's codes
//   CQResGanttVPrint.cpp    print period, fitting to pages, page breaks, screen given back
//   CQResGanttVCalendar.cpp calendar, work-pattern, constraint and extension commands
//
// Editing by mouse (m_nDragMode, the drag state):
//   0 none --press on a bar the selection may move--> 1 free move, 2 end time by the right
//   edge, 3 to another resource with the times kept, 4 in time on the same resource
//   --release--> an engine edit, or a click (released under 160 ms after the press, on the
//   press cell, or off the time cells) --> 0. A state also falls to 0 when the pressed bar or
//   its row is gone during a move, when the view loses the mouse capture, and after every
//   edit. States 1, 3 and 4 poll the physical button from the press until it is up; state 2
//   follows the ordinary mouse-move messages.
//   D1. The drop's edit is the model's (its invariants E1 and E2); the view hands it the
//       pressed bar, the target row, the shifts and its edit settings, and afterwards holds no
//       pointer into a rebuilt row (the hovered bar, row and segment are cleared).
//
// Invariants:
//   G1. The grid row r (from 2) shows the row object whose index stands in column 6.
//   G2. Every DataGetAndGridMake ends with the model's changed-resource list empty, so the
//       next refresh without new codes is a full build (the model's M6 and M7 say the rest).
//   G3. A refresh reads the document's codes of the last engine run once per run: every open
//       Gantt reads them, none empties the document's list.
//   G5. Settings are read at every full build (mode 0); scroll position, header and row
//       heights and column widths are written as soon as the user changes them.
#pragma once

#include <afxcmn.h>
#include <afxtempl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CQDebugTrace.h"
#include "CQGanttBarTip.h"
#include "CQGanttView.h"
#include "CQResGanttDocHost.h"
#include "CQResGanttModel.h"
#include "CQResGanttObj.h"
#include "CQVelkSet.h"
#include "QVResPaintCache.h"
#include "QVShell.h"
#include "QVTimeScaleView.h"
#include "QVJobConfirm.h"
#include "QVKeyText.h"
#include "CJobSelect.h"
#include "QVResGanttCmdRules.h"
#include "CQCalendarEdit.h"

class CPopupText;
class CQPlanEditDlg;
class CQMapKeyD;
class CQMapKeyM;
class CQOrderEditDlg;
class CQVelkd;
class CQVelkm;

// What the resource Gantt's window asks of the program besides what its board asks
// (IQVResGanttHost): the planner's dialogs and menus, the jumps to other views, the calendar
// edits, and the state of the keyboard, the mouse button and the clock while a bar is dragged.
// The view holds one; CQResGanttV::QVProgramHost is the program's.
class IQVResGanttViewHost : public virtual IQVResGanttHost {
public:
  // The split dialog (124) on the job: the non-zero part quantities; FALSE on cancel.
  virtual BOOL AskSplitParts(const CQResourceLst* pBar, const CQResGanttObj* pRow, std::vector<double>& parts) = 0;
  // The plan select dialog (160) over the rows' resource codes; its actions reach the view
  // through ApplyJobSelect.
  virtual BOOL RunJobSelect(const CString& strCodes) = 0;
  // The order/lot change dialog (188).
  virtual INT_PTR RunOrderEdit(CQOrderEditDlg& dlg) = 0;
  // The calendar edits on the document's data sets (NULL without them).
  virtual CQCalendarEdit* CreateCalendarEdit() = 0;
  // The SHIFTS rows the work-pattern submenu lists.
  virtual void GetShiftRows(const _shifts*& pRows, int& nRows) = 0;
  // Shows the context menu's popup at a screen point.
  virtual void TrackContextMenu(CMenu* pPopup, CPoint ptScreen) = 0;
  // The extension command is offered (command-line option EX2).
  virtual BOOL IsExtensionMenuOn() = 0;
  // Hands a view kind and a code to the shell's jump.
  virtual void JumpToView(UINT nKind, LPCSTR pszCode) = 0;
  // Milliseconds of the press and release (GetTickCount), the physical left button
  // (GetAsyncKeyState), the pauses of the poll loop and of the auto-scroll, and the Ctrl key.
  virtual DWORD DragTickCount() = 0;
  virtual BOOL IsDragButtonDown() = 0;
  virtual void DragPause(DWORD nMs) = 0;
  virtual BOOL IsCtrlHeld() = 0;
};

// The settings the drawing, the commands, the drags and printing read (GT_RSC... and the
// engine keys), bound to the parameter store by CQResGanttV::BindParams: mode 1 sets the
// defaults below, mode 0 reads the store at every full build.
struct QVResGanttViewSettings {
  // Text settings.
  CString strBarFmt, strBarFmtN[4];  // GT_RSCBARSTRFMT, ...2 .. 5
  CString strCurBarFmt;              // the active one
  CString strDBarFmt;                // GT_RSCDBARSTRFMT
  CString strTBarFmt, strTBarFmt2;   // GT_RSCTBARSTRFMT, GT_RSCTBARSTRFMT2
  CString strBfDanStr, strAfDanStr;  // GT_RSCBFDANSTR, GT_RSCAFDANSTR
  // Number settings (the heights, widths, scale fonts and their cell colour, text-column looks
  // and the period selections are the base's members).
  int nCnctLine1 = 1, nCnctLine2 = 1;  // GT_RSCBARCNCTLNENB1, 2
  int nBarCnfrm = 1;                   // GT_RSCBARCNFRMENB
  int nBarRsltDsp = 1;                 // GT_RSCBARRSLTDSPENB
  COLORREF crDelayFont = 255;
  int nDelayFontHighlight = 0;
  int nClmnSel[5] = {1, 3, 2, 4, 0};  // GT_RSCCLMNMSEL1 .. 5
  int nClmSortKind[5] = {0, 0, 0, 0, 0};
  int nTmscSprtTm = 1;  // GT_RSCTMSCSPRTTMENB
  int nDueDateLine = 1;
  COLORREF crWork = RGB(128, 128, 128);
  COLORREF crBarRslt = 0;  // GT_RSCBARRSLTCOLOR
  COLORREF crConfirm[5] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                           RGB(0, 0, 255)};  // E T R Q C
  int nBarMinWidth = 0;
  int nPrintRange = 0, nPrintRangeStartSel = 0, nPrintRangeEndSel = 0;
  __time64_t tmPrintRangeStart = 0, tmPrintRangeEnd = 0;
  int nBarDspMethod = 0;
  int nExtConfirmOpe = 0;
  int nQtyEdit = 0;
  int nLotStartConst1 = 0, nLotStartConst2 = 0;
  int nTmScaleChgMethod = 1;  // TMSCALECHGMETHOD
  int nPrintPage = 0, nPrintPageNumHor = 1, nPrintPageNumVer = 0, nPrintPageCols = 7, nPrintPageRes = 0;
  int nForeColorFlag = 0;
  int nBarMoveMes = 1;
  COLORREF crBfDan = RGB(160, 160, 255), crAfDan = RGB(255, 96, 192);
  int nDanColorSel = 0;
  int nDanResultDisp = 0, nDanConfirmDisp = 0;
  int nBarRsltBarDsp = 0;
};

class CQResGanttV : public CQGanttView,
                    public CQTableObserver,
                    public CQTimeScaleView,
                    public CQJobSelectOwner,
                    public IQVJumpTarget,
                    private IQVResGanttBoardView {
  DECLARE_DYNCREATE(CQResGanttV)
public:
  CQResGanttV();
  ~CQResGanttV() override;

  enum { VIEW_KIND = 32800, KIND_TITLES = 43 };

  // ---- the board: rows, bars, selection lists, builds (CQResGanttModel.h) --------------
  CQResGanttModel& Model() { return m_model; }
  const CQResGanttModel& Model() const { return m_model; }
  // The hovered bar's tool tip.
  const CQGanttBarTip& BarTip() const { return m_barTip; }

  // ---- the view's state as tests, benchmarks and the shell's fixtures set and read it ----
  QVResGanttViewSettings& ViewSettings() { return m_set; }
  const QVResGanttViewSettings& ViewSettings() const { return m_set; }
  // The drag state (0 none, 1 .. 4 as above); a benchmark starts an edit in a given state.
  int DragMode() const { return m_nDragMode; }
  void SetDragMode(int nMode) { m_nDragMode = nMode; }
  // The size feedback while a width or height is dragged (NULL when none is shown).
  CPopupText* SizePopup() const { return m_pPopup; }
  // Jobs above the resource amount hidden (32883).
  BOOL IsHideAbove() const { return m_bHideAbove != 0; }
  void SetHideAbove(BOOL bHide) { m_bHideAbove = bHide ? 1 : 0; }
  // The active bar text format (0: GT_RSCBARSTRFMT, 1 .. 4: the numbered ones).
  int BarFormatIndex() const { return m_nBarFmtIndex; }
  // The data sets and key maps the commands work on (the document's in the program).
  CQVelkm* MasterSet() const { return m_pMasterSet; }
  CQVelkd* PlanSet() const { return m_pPlanSet; }
  CQMapKeyM* MasterKeys() const { return m_pMasterKeys; }
  CQMapKeyD* PlanKeys() const { return m_pPlanKeys; }
  void SetDataSets(CQVelkm* pMaster, CQVelkd* pPlan) {
    m_pMasterSet = pMaster;
    m_pPlanSet = pPlan;
  }
  void SetKeyMaps(CQMapKeyM* pMasterKeys, CQMapKeyD* pPlanKeys) {
    m_pMasterKeys = pMasterKeys;
    m_pPlanKeys = pPlanKeys;
  }
  // The current lot (the lot under the mouse pointer): its record, code and number.
  void SetCurrentLot(_lot* pLot, LPCSTR pszCode, int nNumber) {
    m_pCurLot = pLot;
    m_strCurLot = pszCode;
    m_nCurLotNo = nNumber;
  }
  const CString& CurrentLotCode() const { return m_strCurLot; }
  int CurrentLotNumber() const { return m_nCurLotNo; }
  // The lot search's memory: the last text and direction.
  const CString& SearchText() const { return m_strSearch; }
  int SearchDirection() const { return m_nSearchDir; }
  // The paint cache of the last paint (row tops and heights, drawn bars, links).
  const QVResPaintCache& PaintCache() const { return m_paint; }
  // The drag outlines as last prepared (client rectangles).
  const std::vector<CRect>& DragOutlines() const { return m_outlines; }
  // What the right button or the context-menu key left for the menu's commands.
  CPoint ContextPoint() const { return m_ptContext; }
  void SetContextPoint(CPoint pt) { m_ptContext = pt; }
  __time64_t ContextTime() const { return m_tmContext; }
  const CString& ContextResource() const { return m_strContextRes; }
  // The shift code behind work-pattern item i (0 .. 15) of the last context menu.
  const CString& PatternCode(int i) const { return m_strPatternCodes[i]; }
  // The pressed (or hovered) bar, its row and segment; the cursor shown over it.
  void SetHover(CQResourceLst* pBar, CQResGanttObj* pRow, QVResSegment* pSeg) {
    m_pHoverBar = pBar;
    m_pHoverRow = pRow;
    m_pHoverSeg = pSeg;
  }
  int HoverCursorId() const { return m_nHoverCursor; }
  // Engine edits called by the last alignment, division, undoing or rescheduling.
  int EditCalls() const { return m_model.CommandCalls(); }

  // ---- construction, settings, text columns (CQResGanttV.cpp) ---------------------------
  // Mode 1 sets every bound member to its default; mode 0 reads the parameter store and
  // returns 1 when any value (time-scale settings included) changed.
  int BindParams(int nMode);
  // Title of column kind n (1 .. 42: the kind's string; else empty).
  CString KindTitle(int nKind) const;
  // The grid rows and columns of a full build.
  void SetupGridRows();
  // Creates the bar font from the bar font settings, replacing the previous one.
  BOOL CreateBarFont();
  // The resource row factor written by a Ctrl row-height drag: at most 9999, written
  // bounded into the 5-byte RESERVE5 ("2.00"). FALSE when nothing was written.
  static BOOL WriteRowFactor(_resource& res, int nNewHeight, int nDefaultHeight);
  // The time of a new entry rounded for the time columns (unit, interval, column width).
  static QVGanttTime RoundNewEntryTime(QVGanttTime t, int nUnit, int nInterval, int nColWidth) {
    return CQResGanttModel::RoundNewEntryTime(t, nUnit, nInterval, nColWidth);
  }
  // Where the build reads from (the document's sets and maps in the program).
  BOOL GetSource(QVResGanttSource& src) { return m_pHost->GetSource(src); }

  // ---- data build and refresh (CQResGanttVBuild.cpp) ------------------------------------
  void CreateGanttObject();
  void DataGetAndGridMake(BOOL bReadParams);
  // The view's settings that the model's build reads, handed to it before every build.
  void SyncModelSettings();
  // Refresh of the view (OnUpdate's refresh without the hint handling).
  void Refresh();
  void ToggleLotSelection();

  // ---- drawing (CQResGanttVDraw.cpp) -----------------------------------------------------
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  // Contrast text colour of a fill: flag 1 black, 2 white, other by brightness.
  static COLORREF ContrastColor(COLORREF crFill, int nFlag);
  // The pale form of a bar colour while bars are selected (first and near-white rules).
  COLORREF PaleColor(const CQResourceLst* pBar, COLORREF cr) const;
  void LayoutRowGeometry(CQResGanttObj* pRow, int nBandTop, int nBandHeight, const QVResGanttBand& base);
  void DrawWorkPeriods(CDC* pDC, CQResGanttObj* pRow, const QVResGanttBand& band);
  void DrawRowBars(CDC* pDC, CQResGanttObj* pRow, const QVResGanttBand& band);
  void DrawSelectedFrame(CDC* pDC, CRect& rc);
  void DrawResultMark(CDC* pDC, const CQResourceLst* pBar, CRect rcArea, BOOL bProgress, BOOL bFramed,
                      COLORREF crArea);
  void DrawConfirmMarks(CDC* pDC, const CQResourceLst* pBar, CRect rcBody, BOOL bFramed);
  // Geometry of a row object's bars for the current (or last) paint, made once per paint:
  // what the lines and the keyboard read of rows that are not in view. FALSE when the row
  // is not in the grid or nothing was painted yet.
  BOOL EnsureRowGeometry(int nObj);
  // The same for one bar of a row object (what a line between two bars needs).
  BOOL EnsureBarGeometry(CQResourceLst* pBar, int nObj);

  // ---- text columns, summary, search (CQResGanttVText.cpp) -------------------------------
  void FillCells();
  void GetSelectionSummary(CString& strText);
  BOOL IsSelectionOnOneResource();
  LRESULT OnFindJob(WPARAM wParam, LPARAM lParam);
  void ReselectJobs(const CStringArray& codes, int nCount);
  void FindNext(int nDirection, LPCSTR pszText);
  afx_msg void OnPrevJob();
  afx_msg void OnNextJob();
  afx_msg void OnSearchForward();
  afx_msg void OnSearchBackward();

  // ---- overlay lines (CQResGanttVOverlay.cpp) --------------------------------------------
  void DrawOverlays(CDC* pDC, const CRect& rcDraw);
  void DrawLinkLines(CDC* pDC, const CRect& rcDraw);
  void DrawLotDateLines(CDC* pDC, const CRect& rcDraw);
  // The bars of every lot on main-resource rows in grid order (the paint cache's, made once
  // per build when first asked for).
  const std::unordered_map<std::string, std::vector<QVResLotBar>>& PaintLotBars();
  void DrawLotStartConstraintLines(CDC* pDC, const CRect& rcDraw);
  static void DrawDashedLine(CDC* pDC, CPoint ptFrom, CPoint ptTo);

  // ---- selection and candidate rows (CQResGanttVSelect.cpp) ------------------------------
  void SelectByResourcesAndPeriod(char chMode, const CStringArray& codes, __time64_t tmFrom, __time64_t tmTo);
  // The resources a selected bar could move to (the engine's enable-resource queries by the
  // bar's state); FALSE when the engine is not reachable.
  BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow, QVResCandidates& out) {
    return m_pHost->QueryCandidates(pBar, pRow, out);
  }
  // Marks the rows of the resources common to every selected bar (none for a state-5 bar).
  void MarkCandidateRows();
  // While dragging: the candidates of the one pressed bar into the model's DragCandidates()
  // (emptied when nothing is selected), which the drawing reads to highlight rows.
  void QueryDragCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow);
  // Bars a keyboard step can reach: not hidden, laid out, with segments, and producing inside
  // the shown period. Next/previous from a bar (nStep +1 / -1); NULL when there is none.
  BOOL IsBarReachable(const CQResourceLst* pBar) const;
  CQResourceLst* FirstReachableBar(CQResGanttObj* pRow) const;
  CQResourceLst* StepReachableBar(CQResGanttObj* pRow, const CQResourceLst* pBar, int nStep) const;
  // The nearest earlier bar of a row whose job ends no later than the given job starts.
  CQResourceLst* NearestEarlierBar(CQResGanttObj* pRow, const _job* pJob) const;
  // Selects in one row the bars meeting the window [tmS, tmE]; 1 when any bar was selected.
  int SelectBarsInWindow(CQResGanttObj* pRow, __time64_t tmS, __time64_t tmE);
  // The drag outlines: for every selected bar the union of the segments its state moves (the
  // anchor bar's every segment for state 5) that overlap the shown period, drawn inverted
  // where visible in rcClient and kept for erasing (drawing them again erases them).
  // An outline ends at the window's edge where its bar runs on beyond it; m_outlineReach
  // holds, per outline, how many pixels the bar reaches further on each side (left <= 0,
  // right >= 0), so that the dragged times come from the whole bar, not its visible part.
  void PrepareDragOutlines(CDC* pDC, const CRect& rcClient);
  void DrawDragOutlines(CDC* pDC);
  // The times at the earliest left and latest right x of the outlines with their reach
  // (nBaseX: client x of the first scrollable time column), past the last time column at
  // its rate; FALSE without outlines or outside the time columns.
  BOOL GetDraggedSpan(int nBaseX, __time64_t& tmLeft, __time64_t& tmRight) const;
  // Grid rows: the row showing a row object (-1 when none), the row object of a grid row,
  // the first and last grid rows of the selection (FALSE when nothing is selected).
  long GridRowOf(const CQResGanttObj* pRow);
  CQResGanttObj* RowAtGridRow(DWORD nRow);
  BOOL GetSelectionGridRows(DWORD& nFirst, DWORD& nLast);
  // Scrolling that brings a grid row, a time range or a bar into view, and the step of the
  // time columns to the next column with working time (nStep -3 .. 3; FALSE when nothing
  // moved).
  void MakeGridRowVisible(DWORD nRow);
  void MakeTimeRangeVisible(__time64_t tmA, __time64_t tmB);
  void MakeBarVisible(const CQResourceLst* pBar);
  BOOL ScrollToWorkingColumn(int nStep);
  // The bar of a job on a main-resource row (the assignment index names the pair); 0 when
  // found, -1 otherwise.
  int FindJobBar(LPCSTR pszJobCode, CQResGanttObj** ppRow, CQResourceLst** ppBar);
  // The JOB table's modified word.
  void MarkJobModified() { m_pHost->MarkJobModified(); }

  // ---- keys, context menu, jumps, printing, calendar -------------------------------------
  // Keys and the context menu (CQResGanttVKeys.cpp). The context point, time and resource are
  // what the right button or the context-menu key left for the commands of the menu: time 0
  // and an empty resource mean "take them from the point".
  // Next (+1) or previous (-1) non-empty bar format; FALSE when no other format is set.
  BOOL StepBarFormat(int nDirection);
  // Moves the selection to one bar (selected, queried, shown, its row current).
  void SelectBarByKey(CQResGanttObj* pRow, CQResourceLst* pBar);
  void StepBarInRow(int nDirection);
  void StepBarToRow(int nDirection);
  void GrowSelectionInRow(int nDirection);
  void GrowSelectionToRow(int nDirection);
  void ClearSelectionByKey();
  void Locate(int nKind, LPCSTR pszCode) override;
  // The shell's jumps land here (32947 lot, 32948 job, 33038 resource): TRUE when found.
  BOOL Locate(const QVJumpKey& key) override;
  // The grid row and column under a client point (FALSE outside the cells), the row's
  // resource and the time under the point (0 outside the time columns).
  BOOL HitContextPoint(CPoint point, DWORD& nRow, DWORD& nCol, CString& strResource, __time64_t& tTime);
  // The resource and time the commands of the context menu work on (the remembered ones, or
  // those under the remembered point); FALSE when the point is not on a cell.
  BOOL GetContextTarget(CString& strResource, __time64_t& tTime);
  // The shift groups (not marked 'x' on their first row) in text order, then the shift codes
  // (not marked 'x') in table order: 16 codes at most; nGroups tells how many are groups.
  static void ListWorkPatternCodes(const _shifts* pRows, int nRows, CStringArray& codes, int& nGroups);
  // The context menu at a client point: the menu of the view (menu 120) with the enabled
  // reference items, the extension item and, when writable and on a time cell, the work-pattern
  // submenu. bScale: the time-scale menu (no work patterns).
  BOOL BuildContextMenu(CMenu& menu, CPoint point, BOOL bScale);
  void ShowContextMenu(CPoint point, BOOL bScale);
  // Shows the popup at a screen point; the chosen command reaches the view through the main
  // window (the program host's answer; a test host answers with the command it picks).
  void TrackContextMenu(CMenu* pPopup, CPoint ptScreen);
  // The extension command is offered (command-line option EX2).
  BOOL IsExtensionMenuOn();
  // The SHIFTS rows the work-pattern submenu lists.
  void GetShiftRows(const _shifts*& pRows, int& nRows) { m_pHost->GetShiftRows(pRows, nRows); }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  // The grid takes the right button before the message map: it goes to OnRButtonDown.
  BOOL OnGridRButtonDown(UINT nFlags, CPoint point) override;
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);

  // Jumps (CQResGanttVJump.cpp): the member's view kind and the code it hands over.
  enum QVJumpSource { QVJUMP_JOB, QVJUMP_ORDER, QVJUMP_ITEM, QVJUMP_PROCESS, QVJUMP_LOT, QVJUMP_RESOURCE,
                      QVJUMP_SPECGROUP, QVJUMP_CUSTOMER, QVJUMP_ANCHOR_JOB, QVJUMP_ANCHOR_LOT };
  static BOOL JumpMember(UINT nCommand, UINT& nKind, int& nSource);
  // The kind and code of a member from the selection (or the anchor bar); FALSE: no jump.
  BOOL JumpCode(UINT nCommand, UINT& nKind, CString& strCode);
  // Hands a view kind and a code to the main frame.
  void JumpToView(UINT nKind, LPCSTR pszCode);
  afx_msg void OnJump(UINT nCommand);

  // Printing (CQResGanttVPrint.cpp).
  struct QVResPrintState;
  // Fitting to P pages across a printable width W (pixels) with normal and 2-pixel columns;
  // the width of a time column (2 .. W). P and the normal count below 1 count as 1.
  static int FitColumnWidth(int nPages, int nWidth, int nNormalCols, int nNarrowCols, int* pSpare);
  // Fitting Q pages down: the height of a data row (2 .. printable height).
  static int FitRowHeight(int nPages, int nPageHeight, int nHeaderHeight, int nDataRows, int nPrintableHeight);
  // Page breaks (first grid index of each new page) every n from nFirst up to nLast.
  static void MakePageBreaks(CDWordArray& breaks, DWORD nFirst, DWORD nLast, int nEvery);
  void ApplyPrintPeriod();
  void SaveRowHeights();
  void RestoreRowHeights();
  // What printing changes of the screen (column width, row heights, period), kept in a new
  // print state handed to the print cycle.
  void KeepScreenForPrinting(CPrintInfo* pInfo);
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // The fitting of the begin-printing step on the page rectangle the base set up.
  BOOL FitForPrinting(const CRect& rcPage);
  // Cuts the upper scale cells where the printed pages start, each page's part labelled as
  // its cell; JoinScaleCells makes them whole again.
  void CutScaleAtPages();
  void JoinScaleCells();

  // Calendar, work-pattern, constraint and extension commands (CQResGanttVCalendar.cpp).
  // The calendar edits on the view's data sets (through the host: a test host gives one that records).
  CQCalendarEdit* CreateCalendarEdit() { return m_pHost->CreateCalendarEdit(); }
  int GetDayWorkPattern(__time64_t tDate, LPCSTR pszResource, std::vector<QVWorkPatternEntry>& entries);
  // 0 when the day was replaced; -1 when nothing changed, with the reason in pstrError.
  int SetDayWorkPattern(__time64_t tDate, LPCSTR pszResource, const QVWorkPatternEntry* pEntries, int nCount,
                        CString* pstrError = NULL);
  // The resource codes of the rows, in row order.
  std::vector<CString> RowCodes() const;
  BOOL EditDetailEntry(_optioncalendar& row);
  // The two lots of the selection (keys LOTCODE "$" LOTNUMBER in text order); FALSE unless
  // the selected bars belong to exactly two lots.
  BOOL GetTwoSelectedLots(_lot*& pFirst, _lot*& pSecond);
  afx_msg void OnCalendarSheet();
  afx_msg void OnWorkPattern();
  afx_msg void OnExtensionCommand();
  afx_msg void OnLotStartConstraint();
  // Selects the jobs of a new order (the first 30 JOB rows of that LOTCODE).
  void ReselectOrderJobs(LPCSTR pszOrder);
  afx_msg void OnInsertProcess();
  afx_msg void OnDuplicateOrder();
  afx_msg void OnDatePattern(UINT nCommand);

  // ---- editing by mouse (CQResGanttVDrag.cpp) and its preparation (CQResGanttVEdit.cpp) ---
  // Milliseconds of the press and release (GetTickCount), the physical left button
  // (GetAsyncKeyState) and the pauses of the poll loop and of the auto-scroll.
  DWORD DragTickCount() { return m_pHost->DragTickCount(); }
  BOOL IsDragButtonDown() { return m_pHost->IsDragButtonDown(); }
  void DragPause(DWORD nMs) { m_pHost->DragPause(nMs); }

  // Press, move and release over the time cells (the grid's own handling elsewhere), the
  // hover cursor and a lost capture.
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnGridSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  void CancelDrag();
  // Steps of the press (selection, start of a drag, the poll of the button) and of a move
  // (the end-time rectangle, the outlines with auto-scroll, the hover).
  void PressSelect(UINT nFlags, CPoint point);
  void StartDrag(CPoint point, __time64_t tm);
  void PollDrag();
  void DragEndTime(CPoint point);
  void DragMove(CPoint point);
  BOOL DragAutoScroll(CPoint point);
  void HoverMove(CPoint point);
  // The grid row, row object and time under a client point; FALSE off the time cells.
  BOOL DragCellAt(CPoint pt, DWORD& nRow, CQResGanttObj*& pRow, __time64_t& tm);
  // The hover step: the bar, row and segment under a point (none: all NULL).
  void HoverAt(CPoint pt);
  // The release of a drag: the edit of the drop, or nothing for a click.
  void FinishDrag(CPoint point);
  // The model's edit of a drop onto a target row (NULL: none) from the pressed bar, with the
  // selection's earliest start and latest end and the two shifts (CQResGanttModel::EditByDrag,
  // with the view's edit settings). 0 done; 2 cancelled; another value failed.
  int EditByDrag(CQResGanttObj* pTarget, __time64_t tmStart, __time64_t tmEnd, long long nStartShift,
                 long long nEndShift, BOOL bAlwaysDialog = FALSE);
  // The view's settings that the model's edits read, handed to it before every edit.
  void SyncEditSettings();
  // Preparation of a result edit: the dialog's result (IDOK with pOut filled).
  INT_PTR PrepareResultEdit(CQResGanttObj* pRow, CQResourceLst* pBar, _result* pOut);
  // The session block's write-access flag (1: the plan may be edited); every editing command
  // and the mouse editing need it.
  BOOL IsPlanWritable() { return m_pHost->IsPlanWritable(); }
  // ---- job edit commands and their states ---------------------------------------------
  // Availability and confirm, selection, dialog and made-to-order commands
  // (CQResGanttVCmds.cpp); the job edits through the engine (CQResGanttVJobCmds.cpp).
  // What the availability rules read (QVResGanttCmdRules.h); the look-ups that only some
  // commands need are made for nFor (0: for every command). The passes over the selection are
  // made once and kept until the selection, its letters or the tables may have changed: a
  // recount, a build, a document update or a command that runs; so a menu or toolbar update
  // is one pass however many commands it asks about.
  void BuildCommandSummary(QVResCmdSummary& s, UINT nFor = 0);
  // Marks the kept selection passes out of date (every change of the selection or the data).
  void InvalidateCommandSummary();
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  struct QVSelectionSummary {
    BOOL bValid = FALSE;
    unsigned nStamp = 0;               // m_nSelStamp when made
    unsigned nModelStamp = 0;          // the model's selection stamp when made
    INT_PTR nBars = 0;                 // the selection list it was made over
    const void* pData = NULL;
    QVConfirmCounts c;
    BOOL bAllStateOne = FALSE, bAllOrderRoots = FALSE, bOneLotCode = FALSE;
    int nLotKeys = 0;
  };
  const QVSelectionSummary& SummarizeSelection();
  // A message box with the product title or the given caption; the button pressed.
  int ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType) { return m_pHost->ShowBox(pszText, pszCaption, nType); }
  // A line of the application's log (a refused edit, a missing split job).
  void WritePlanLog(LPCSTR pszText) { m_pHost->WritePlanLog(pszText); }
  // The confirm commands: every one ends with UpdateAllViews, a repaint and a recount when the
  // JOB table changed (or always, where the command says so); TRUE when a letter changed.
  BOOL ConfirmSelection(BOOL bConfirm);
  BOOL ToggleConfirmKind(int nBit);
  BOOL ConfirmAllKinds(BOOL bConfirm);
  // Asks first; TRUE when the planner said Yes.
  BOOL ConfirmAllPlans(BOOL bConfirm);
  void AfterConfirmChange();
  // Selection commands.
  void SelectLotsOfSelection();
  void SelectAllBars();
  void SelectByResourceType(BOOL bSubRows, BOOL bDeselect);
  void ToggleHideAbove();
  // Plan select dialog (160): the resource codes of the grid rows; the actions arrive through
  // ApplyJobSelect.
  CString JobSelectCodes();
  BOOL RunJobSelect(const CString& strCodes) { return m_pHost->RunJobSelect(strCodes); }
  void ApplyJobSelect(int nAction, const CStringArray& codes, __time64_t tStart, __time64_t tEnd) override;
  // Order/lot change dialog (188): the dialog on the selected bars, then its result.
  INT_PTR RunOrderEdit(CQOrderEditDlg& dlg) { return m_pHost->RunOrderEdit(dlg); }
  void MarkOrderLotModified(BOOL bOrders, BOOL bLots) { m_pHost->MarkOrderLotModified(bOrders, bLots); }
  void ApplyOrderEditResult(BOOL bOk, BOOL bOrdersChanged, BOOL bLotsChanged);
  // Today: the left column that shows the current day (tNow: the current time).
  void ScrollToToday(__time64_t tNow);
  // Made-to-order commands on the first selected bars (CQGanttView services).
  void RunSwapProcess();
  void RunInsertProcess();
  void RunDeleteProcess();
  void RunDeleteOrder(BOOL bWithMasters);
  void RunDuplicateOrder();
  // The plan and master key maps the edits invalidate.
  void RebuildEditKeyMaps() { m_pHost->RebuildEditKeyMaps(); }
  // The job edits (the model's, CQResGanttModelCmds.cpp, after the planner's input is read
  // here); TRUE when the engine accepted at least one call.
  BOOL AlignSelection(BOOL bRight);
  BOOL SplitFirstJob();
  BOOL UnsplitFirstJob(BOOL bAll);
  BOOL RescheduleSelection();
  // The plan edit dialog on one bar of a row (CQResGanttModel::ChangeJob): the engine's
  // answer, 2 when cancelled or opened read-only, -1 when there is no bar.
  int ChangeJobByDialog(CQResourceLst* pBar, CQResGanttObj* pRow, BOOL bSubMode);
  // The move of the selection through the plan edit dialog (the drop's edit without a drag).
  int MoveSelectionByDialog();
  // The result dialog on the one selected job, then the model's ChangeResult.
  int ChangeSelectedResult();
  afx_msg void OnUpdateResGanttCommand(CCmdUI* pCmdUI);
  afx_msg void OnConfirmCommand(UINT nId);
  afx_msg void OnKindToggleCommand(UINT nId);
  afx_msg void OnAllKindsCommand(UINT nId);
  afx_msg void OnConfirmAllCommand(UINT nId);
  afx_msg void OnLotSelectCommand();
  afx_msg void OnSelectAllCommand();
  afx_msg void OnResourceTypeSelectCommand(UINT nId);
  afx_msg void OnHideAboveCommand();
  afx_msg void OnJobSelectCommand();
  afx_msg void OnOrderLotCommand();
  afx_msg void OnTodayCommand();
  afx_msg void OnOrderMadeCommand(UINT nId);
  afx_msg void OnAddOrderCommand();
  afx_msg void OnCapabilityCommand();
  afx_msg void OnDuplicateResourceCommand();
  afx_msg void OnLotGanttCommand();
  afx_msg void OnLoadGraphFindCommand();
  afx_msg void OnShowInCommand(UINT nId);
  afx_msg void OnHelpCommand();
  // The lot search dialog with the last search text (CQResGanttVText.cpp).
  void OpenSearchDialog();
  afx_msg void OnSearchDialogCommand();
  afx_msg void OnAlignCommand(UINT nId);
  afx_msg void OnSplitCommand();
  afx_msg void OnUnsplitCommand(UINT nId);
  afx_msg void OnRescheduleCommand();
  afx_msg void OnChangeCommand();
  afx_msg void OnMoveCommand();
  afx_msg void OnResultCommand();
  // A double click on a bar changes it through the plan edit dialog.
  BOOL OnGridLButtonDblClk(UINT nFlags, CPoint point) override;

  // ---- overrides -------------------------------------------------------------------------
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;
  BOOL CanTrackColWidth(DWORD nCol) override;
  BOOL OnTrackColWidth(DWORD nCol, int nWidth) override;
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;
  BOOL OnTrackRowHeight(DWORD nRow, int nHeight) override;
  BOOL OnTrackRowHeightEnd(DWORD nRow, int nHeight) override;
  // A Ctrl drag on a resource row (state of the key at the end of the drag).
  BOOL IsCtrlHeld() { return m_pHost->IsCtrlHeld(); }
  // The first scrolled time column is stored as GT_RSCLEFTCOL.
  void OnLeftColChanged() override;

  // CQTimeScaleView: the shown period and the lower scale unit and step.
  BOOL GetShownPeriod(__time64_t& tStart, __time64_t& tEnd, int& nUnit, int& nStep) override;

  // CQTableObserver: record addresses of the data sets moved or went away.
  void OnTableMoved(int nSetType) override;
  void OnSetClosed() override;
  void OnSetDestroyed() override;

protected:
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnToggleLotSelection();
  afx_msg void OnTimeScale();
  afx_msg LRESULT OnTimeScaleMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFindJobMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The source over the program's data sets and their key indexes (what GetSource hands out).
  static void FillSourceFromSets(QVResGanttSource& src, CQVelkm& master, CQVelkd& plan, CQMapKeyM& masterKeys,
                                 CQMapKeyD& planKeys) {
    CQResGanttDocHost::FillSourceFromSets(src, master, plan, masterKeys, planKeys);
  }
  void ObserveSets(BOOL bOn);
  void ShowSizePopup(int nSize);
  void RemoveSizePopup();

public:
  // The program's side of the board: the document's data sets, the engine library, the
  // planner's dialogs and boxes, the keyboard and mouse state and the clock. A test derives
  // from it (or implements IQVResGanttViewHost) to record and answer, and hands it to SetHost.
  class QVProgramHost : public CQResGanttDocHost, public IQVResGanttViewHost {
  public:
    explicit QVProgramHost(CQResGanttV& view) : m_view(view) {}
    CQResGanttV& View() const { return m_view; }
    // The view's sets and key maps, its document, its model; the view owns the dialogs and is
    // left out when the other views hear of an edit.
    QVResGanttSets Sets() const override;
    CQResGanttModel* ServedModel() const override { return &m_view.m_model; }
    CWnd* DialogOwner() const override { return &m_view; }
    CView* EditSender() const override { return &m_view; }
    BOOL GetSource(QVResGanttSource& src) override;
    void PublishEdit(const CStringArray* pLots, BOOL bReloadHint) override;
    BOOL AskSplitParts(const CQResourceLst* pBar, const CQResGanttObj* pRow, std::vector<double>& parts) override;
    BOOL RunJobSelect(const CString& strCodes) override;
    INT_PTR RunOrderEdit(CQOrderEditDlg& dlg) override;
    CQCalendarEdit* CreateCalendarEdit() override;
    void GetShiftRows(const _shifts*& pRows, int& nRows) override;
    void TrackContextMenu(CMenu* pPopup, CPoint ptScreen) override { m_view.TrackContextMenu(pPopup, ptScreen); }
    BOOL IsExtensionMenuOn() override { return m_view.IsExtensionMenuOn(); }
    void JumpToView(UINT nKind, LPCSTR pszCode) override { m_view.JumpToView(nKind, pszCode); }
    DWORD DragTickCount() override;
    BOOL IsDragButtonDown() override;
    void DragPause(DWORD nMs) override;
    BOOL IsCtrlHeld() override;

  private:
    CQResGanttV& m_view;
  };
  // Replaces the program's side (NULL: the program's own again); the host outlives the view's
  // use of it. The model hears the same host.
  void SetHost(IQVResGanttViewHost* pHost);
  IQVResGanttViewHost& Host() const { return *m_pHost; }

private:
  // IQVResGanttBoardView: the model's build after an edit, with this view's settings and grid,
  // and the candidate rows of the new selection.
  void RebuildBoard() override;
  void ShowCandidates() override;

  // ---- state and settings ----------------------------------------------------------------
  QVResGanttViewSettings m_set;
  int m_nDragMode = 0;
  static CString s_kindTitles[KIND_TITLES];
  CPopupText* m_pPopup = NULL;  // size feedback while a width or height is dragged
  int m_bHideAbove = 0;         // hide jobs above the resource amount (32883)
  int m_nBarFmtIndex = 0;       // active bar text format, 0 = GT_RSCBARSTRFMT
  CQVelkm* m_pMasterSet = NULL;
  CQVelkd* m_pPlanSet = NULL;
  CQMapKeyD* m_pPlanKeys = NULL;
  CQMapKeyM* m_pMasterKeys = NULL;
  // Current lot (the lot under the mouse pointer; number -1 and no record when none).
  _lot* m_pCurLot = NULL;
  CString m_strCurLot;
  int m_nCurLotNo = -1;
  // Search memory (lot code search).
  CString m_strSearch;
  int m_nSearchDir = 0;
  QVResPaintCache m_paint;
  // The drag outlines (PrepareDragOutlines) and, per outline, how far its bar reaches beyond
  // each side of the window (left <= 0, right >= 0).
  std::vector<CRect> m_outlines;
  std::vector<std::pair<int, int>> m_outlineReach;
  // The context menu's point, time, resource and work-pattern shift codes (33170 .. 33185).
  CPoint m_ptContext = CPoint(-1, -1);
  __time64_t m_tmContext = 0;
  CString m_strContextRes;
  CString m_strPatternCodes[16];
  CQResourceLst* m_pHoverBar = NULL;  // the pressed bar, and the hovered one between drags
  CQResGanttObj* m_pHoverRow = NULL;
  QVResSegment* m_pHoverSeg = NULL;
  int m_nHoverCursor = 0;                                  // QV_CURSOR_... over the hovered bar
  CPtrList m_dragOutlines;                                 // drag-outline list
  CStringArray m_lastEditJobs;                             // job codes of the last multi-bar edit
  CString m_strKindTitles[KIND_TITLES];   // [n]: title of column kind n (1 .. 42); [0] empty
  CString m_strMarks[8];                  // 未 中 終 外 確 数 資 時
  CString m_strMenuDates[17];             // dated items of the context menu
  CQDebugTrace m_trace;
  CQGanttBarTip m_barTip;                 // the hovered bar's tip
  CFont* m_pBarFont = NULL;
  void* m_pOptionBlock = NULL;
  CString m_strPendingJob;                // KP_DEBUGJOBCODE2E waiting to be found
  CString m_strBarFontName;               // GT_RSCBARSTRFONTNM
  CString m_strClmFmt[5];                 // GT_RSCCLMFMTSTR1 .. 5
  CString m_strClmFind[5];                // GT_RSCCLMNMFINDCD1 .. 5
  CString m_strAllFindLot;                // GT_RSCALLFINDLOTCD
  CString m_strAllFindItem;               // GT_RSCALLFINDITEMCD
  CString m_strWorkFontName;              // GT_RSCWORKSTRFONTNM
  CString m_strPrintRangeSt;              // GT_RSCPRINTRANGEST
  CString m_strPrintStartOfs[3], m_strPrintEndOfs[3];  // months, weeks, days
  CString m_strDebugJobCode;              // KP_DEBUGJOBCODE2E
  double m_dBarFontSize = 9;              // GT_RSCBARSTRFONTSIZE
  int m_nBarFontStyle = 1;
  int m_nTooltipShape = 0;
  COLORREF m_crDelayLine = 255;
  int m_nDelayLineStyle = 2;
  int m_nTmscBktTm = 0;                   // GT_RSCTMSCBKTTMENB
  int m_nTimeBktEnb = 0;                  // KP_TIMEBKTENB
  int m_nTmscSlide = 0;
  int m_nNoAsrDsp = 1;                    // GT_RSCNOASRDSP
  int m_nBarColorSel = 1;
  int m_nBarColorAutoWrite = 1;
  int m_nWorkFontSize = 20, m_nWorkFontStyle = 1;
  COLORREF m_crWorkFont = RGB(160, 160, 160);
  int m_nLeftColSetting = 1;              // GT_RSCLEFTCOL
  int m_nSubResResultEdit = 0;
  int m_nDefResult[4] = {0, 0, 0, 0};     // GT_RSCDEFRESULTSTAT, QTY, START, END
  int m_nOrderMadeMode = 0;               // KP_ORDERMADEMODE
  int m_nReflectionCapaVal = 0;
  int m_nMoveNoCapaRes = 0;
  BOOL m_bMenuFromButton = FALSE;         // the right button showed the menu of this click
  QVResPrintState* m_pPrintState = NULL;
  int m_nPrintSpareWidth = 0;             // spare width per page kept for the grid's layout
  struct QVDragPress {
    DWORD nRow = 0;            // grid row of the press cell
    __time64_t tm = 0;         // time under the press point
    CPoint pt, ptLast;         // press point and last point (client)
    DWORD dwTick = 0;          // press tick count
    __time64_t tmLeft = 0, tmRight = 0;  // times at the outlines' edges before they moved
  } m_press;
  std::vector<QVResSegment*> m_dragSegs;  // the pressed bar's segments that move
  CRect m_rcDrag;                         // union of their rectangles, moved with the mouse
  CRect m_rcEndTime;                      // the end-time rectangle of a drag by the right edge
  BOOL m_bInDragPoll = FALSE;             // the press is polling the button
  QVSelectionSummary m_selSummary;
  unsigned m_nSelStamp = 0;
  BOOL m_bObserving = FALSE;
  int m_nPopupShown = -1;

  QVProgramHost m_programHost{*this};
  IQVResGanttViewHost* m_pHost = &m_programHost;
  CQResGanttModel m_model;
};

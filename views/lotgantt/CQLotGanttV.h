// CQLotGanttV.h - the lot Gantt chart, view kind 32801: a Gantt grid view (layout of
// CQGanttView) whose rows are production lots and whose bars are the lots' jobs, drawn piece by
// piece over the time columns, with the lots' earliest-start and due-date marks and the lot
// start constraint lines. The rows, bars, selection and edit decisions are the model's
// (CQLotGanttModel, Model()); the view binds the settings, fills the grid, draws, routes
// mouse, keys and commands to the model, and answers the model's host over the document.
//
// Where the members are defined:
//   CQLotGanttV.cpp       construction, settings, refresh (OnUpdate, DataGetAndGridMake,
//                         FillGrid), the program's host, jump target
//   CQLotGanttVDraw.cpp   drawing of bars, pieces, texts, results, confirm marks, lot marks
//                         and constraint lines
//   CQLotGanttVInput.cpp  press, hover, drag (modes 0, 1, 5), release, rubber band, keys,
//                         context menu, commands and their states, jumps
//   CQLotGanttVPrint.cpp  print period, time columns fitted to the page, screen given back
//
// Invariants:
//   V1. Grid row r (from 2) shows the shown row whose index in the model's row array stands
//       in column 6; a hidden row has grid row -1.
//   V2. A paint clears the drawn flags of the bars the previous paint drew, and only those.
//   V3. The drag mode is the model's; every path out of a drag (release, lost capture, an
//       edit) leaves it 0 and the drag rectangles erased.
//   V4. A rebuild of the grid (any refresh) shows first the time column holding the time that
//       was shown first before it (the first or last column when that time left the period),
//       and the same top row while there are as many rows;
//       GT_LOTLEFTCOL is written only by a scroll outside a rebuild and outside printing.
//   V5. A rebuild of some lots (an edit's refresh) leaves every lot in the grid row it had,
//       unless the text-column sort orders them; a full rebuild shows the model's order. The
//       row header numbers the data rows from 1.
#pragma once

#include <afxcmn.h>

#include <map>
#include <vector>

#include "CJobSelect.h"
#include "CResSearch.h"
#include "CQGanttBarTip.h"
#include "CQGanttView.h"
#include "CQLotGanttDocHost.h"
#include "CQLotGanttModel.h"
#include "CQSizePopup.h"
#include "QVShell.h"

class CQVelkm;
class CQVelkd;
class CQMapKeyD;
class CQMapKeyM;

class CQLotGanttV : public CQGanttView, public IQVJumpTarget, public CQJobSelectOwner, public CQSearchTarget {
  DECLARE_DYNCREATE(CQLotGanttV)
public:
  enum { VIEW_KIND = 32801 };
  CQLotGanttV();
  ~CQLotGanttV() override;

  CQLotGanttModel& Model() { return m_model; }
  // The hovered bar's tool tip.
  const CQGanttBarTip& BarTip() const { return m_barTip; }
  int BindParameters(int nMode);
  void DataGetAndGridMake(int bReadParameters, int bOnlyWhenChanged);
  void FillGrid();
  // The row object of a grid row (column 6); NULL outside the data rows.
  CQLotGanttObj* RowAtGridRow(DWORD nRow);
  // The grid row of a row object (0 when hidden or not found).
  DWORD GridRowOf(const CQLotGanttObj* pRow);
  // UM_FINDJOB and the jump target.
  LRESULT SelectJob(LPCSTR pszJob);
  BOOL Locate(const QVJumpKey& key) override;
  void FindLotCode(LPCSTR pszPattern);
  // The lot search dialog's "find next".
  void SearchNext(LPCSTR pszText, BOOL) override { FindLotCode(pszText); }
  // The plan select dialog's action (select, deselect or a confirm mode) on the resources'
  // bars whose jobs start in [tStart, tEnd).
  void ApplyJobSelect(int nAction, const CStringArray& codes, __time64_t tStart, __time64_t tEnd) override;
  BOOL ScrollTimeSteps(int nSteps);
  // The start of the first shown time column (0: no time column yet); the grid column of the
  // time column holding t (the first or the last one outside the period); that column shown
  // first.
  QVGanttTime LeftColumnTime();
  DWORD ColumnOfTime(QVGanttTime t) const;
  void ShowTimeFirst(QVGanttTime t);
  // The host the model asks (the program's over the document, unless a test sets its own).
  void SetHost(IQVLotGanttHost* pHost) { m_model.SetHost(pHost != NULL ? pHost : &m_programHost); }
  // Time at a client x over the shown time columns; 0 outside.
  __time64_t TimeAtX(int x);
  int XOfTime(__time64_t t) const;

  // The time-column width that fits a page (print fitting): unchanged (the current width)
  // when the fixed part and every column fit in the page width - 1; else (page width - 2 x
  // narrow columns - fixed width - 1) / the other columns, dividing by at least one column,
  // and at least 2.
  static int FitTimeColumnWidth(int nPageWidth, int nFixedWidth, int nNarrowCols, int nOtherCols, int nColumnsWidth,
                                int nCurrentWidth);

  // The text columns' selections and sort kinds (GT_LOTCLMNMSELn, GT_LOTCLMSORTKINDn; k from 0)
  // as the next fill shows them.
  void SetColumnSelection(int k, int nSel) { m_nClmnSel[k] = nSel; }
  void SetColumnSortKind(int k, int nKind) { m_nClmSortKind[k] = nKind; }
  // Whether the print period is printed (GT_LOTPRINTRANGE).
  int PrintRange() const { return m_nPrintRange; }
  // The bar under the pointer at the last move (NULL: none).
  const CQResourceBarList* HoverBar() const { return m_pHoverBar; }
  // The size popup of a column or row border drag.
  const CQSizePopup& SizePopup() const { return m_sizePopup; }

protected:
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnGridRButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnTrackColWidth(DWORD nCol, int nWidth) override;
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;
  BOOL OnTrackRowHeight(DWORD nRow, int nHeight) override;
  BOOL CanTrackColWidth(DWORD nCol) override;
  BOOL OnTrackRowHeightEnd(DWORD nRow, int nHeight) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnLeftColChanged() override;

  // The drag's physical button, clock and pauses (a test may answer them).
  virtual BOOL IsDragButtonDown();
  virtual DWORD DragTickCount() { return ::GetTickCount(); }
  virtual void DragPause(DWORD nMs) { ::Sleep(nMs); }
  // The document's changed-lot list (the lots the next build rebuilds; empty: all).
  virtual void GetChangedLots(CStringArray& lots);
  // Shows the context menu (a test records it).
  virtual void TrackMenu(CMenu* pPopup, CPoint ptScreen);

  afx_msg LRESULT OnFindJobMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTimeScaleMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnLotCommand(UINT nId);
  afx_msg void OnOverlapEntry(UINT nId);
  void SplitSelectedJob();
  void LotStartConstraint();
  void OrderLotChange();
  void PlanSelect();
  void ExtensionCommand();
  void MadeToOrderCommand(UINT nId);
  afx_msg void OnJump(UINT nId);
  afx_msg void OnUpdateLotCommand(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

public:
  // The program's side of the model: the lot Gantt's host over the view's document, with the
  // view as the dialogs' owner, left out of the notification of an edit, and refreshed by its
  // own grid build.
  class QVProgramHost : public CQLotGanttDocHost {
  public:
    explicit QVProgramHost(CQLotGanttV& view) : m_view(view) {}
    QVResGanttSets Sets() const override;
    CQLotGanttModel* ServedLotModel() const override { return &m_view.m_model; }
    CWnd* DialogOwner() const override { return &m_view; }
    CView* EditSender() const override { return &m_view; }
    void RefreshView() override { m_view.DataGetAndGridMake(0, 0); }
    void NotifyViews(const char* pChangedRes, int nHintKind) override;

  private:
    CQLotGanttV& m_view;
  };

protected:
  // ---- settings (GT_LOT...) --------------------------------------------------------------
  CString m_strBarFontName;
  int m_nBarFontStyle = 1, m_nBarFontSize = 9;
  int m_nBarRsltDsp = 1;
  COLORREF m_crBarRslt = 0;
  int m_nTooltipShape = 0;
  COLORREF m_crDelayFont = 255;
  int m_nDelayFontHighlight = 0;
  COLORREF m_crDelayLine = 255;
  int m_nDelayLineStyle = 2;
  COLORREF m_crConfirm[5] = {255, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF0000};  // E, T, R, Q, C
  COLORREF m_crEstFore = 0, m_crEstBack = 0xFFFFFF, m_crDueFore = 0, m_crDueBack = 0xFFFFFF;
  int m_nClmnSel[5] = {1, 12, 7, 5, 6};
  int m_nClmSortKind[5] = {0, 0, 0, 0, 0};
  int m_nEstDsp = 1, m_nDueDsp = 1;
  int m_nTmscSprtTm = 1, m_nTmscBktTm = 1;
  int m_nLotStartConst = 1;
  int m_nTimeBktEnb = 0;
  int m_nBarMinWidth = 0;
  int m_nBarDspMethod = 0;
  int m_nTmScaleChgMethod = 1;
  int m_nLeftColSetting = 1;
  // While the grid is made again (its scroll changes are not the planner's and not stored).
  BOOL m_bRebuilding = FALSE;
  // The grid row of every shown lot before a rebuild of some lots: the model appends the
  // rebuilt lots, the grid keeps them where the planner saw them (V5).
  std::map<CString, DWORD> m_placeBefore;
  int m_nPrintRange = 0, m_nPrintRangeStartSel = 0, m_nPrintRangeEndSel = 0;
  QVGanttTime m_tmPrintRangeStart = 0, m_tmPrintRangeEnd = 0;
  CString m_strPrintRangeSt, m_strPrintStartOfs[3], m_strPrintEndOfs[3];

  // ---- state of the last paint and of the input ------------------------------------------
  CQResourceBarList* m_pHoverBar = NULL;
  CQLotGanttObj* m_pHoverRow = NULL;
  int m_nHoverMark = 0;
  std::vector<CRect> m_dragRects;
  CPoint m_ptPress, m_ptLast;
  DWORD m_dwPressTick = 0;
  CString m_strLastPattern;
  int m_nPaints = 0;
  // The size popup of a column or row border drag (the bars are not drawn while it shows).
  CQSizePopup m_sizePopup;

  friend class QVProgramHost;
  CVELKDoc* Doc() { return GetVelkDoc(); }
  void SyncModelSettings();
  void SetupGridRows();
  void HoverAt(CPoint point);
  void ShowHoverText();
  void InvertDragRects(CDC* pDC);
  void PollDrag();
  void DragMove(CPoint point);
  void EndDrag(CPoint point);
  void ScrollToBar(CQLotGanttObj* pRow, CQResourceBarList* pBar, BOOL bScrollRow);
  void DrawRow(CDC* pDC, CQLotGanttObj* pRow, int nRowIndex, int nTop, int nHeight);
  void DrawPiece(CDC* pDC, CQLotGanttObj* pRow, CQResourceBarList* pBar, const CRect& rcPiece, const CRect& rcText,
                 CPen* pBlack, CPen* pDelay);
  void DrawConfirmMarks(CDC* pDC, const CQResourceBarList* pBar, const CRect& rc, BOOL bFade);
  void DrawLotMarks(CDC* pDC, CQLotGanttObj* pRow, int nTop, int nHeight);
  void DrawConstraintLines(CDC* pDC);
  BOOL IsLateLot(const CQLotGanttObj* pRow) const;
  CString LoadText(UINT nId, LPCSTR pszDefault) const;

  CQLotGanttModel m_model;
  QVProgramHost m_programHost{*this};
  CQGanttBarTip m_barTip;
  CFont* m_pBarFont = NULL;
  // The visible period and x mapping of the last paint.
  int m_nVisLeftTime = 0, m_nVisRightTime = -1, m_nBaseX = 0;
  QVGanttTime m_tmVisStart = 0, m_tmVisEnd = 0;
  std::vector<CQResourceBarList*> m_drawnBars;  // bars the last paint drew (V2)
  std::vector<DWORD> m_visibleRows;             // grid rows the last paint drew
  // Printing: whether the print period changed the layout, and the row heights to give back.
  BOOL m_bPrintPeriod = FALSE;
  std::vector<int> m_printHeights;
  void ApplyPrintPeriod();
  void SavePrintHeights();
  void RestorePrintHeights();
};

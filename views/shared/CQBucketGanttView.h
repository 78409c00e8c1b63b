// CQBucketGanttView.h - what the item Gantt chart and the resource load graph share on top of
// the Gantt view base: the settings both bind under their own prefix (scale heights, text
// columns with their titles, formats, filters, sort kinds and looks, the display period, the
// print period and page fitting, the left column), the rows shown in the grid with their
// header colours, the refresh by update hints, the shown period the main window scrolls by,
// the print state that gives the screen back, and the CSV file's Save-As and writing. What
// the views reach of the program (the data sets, a box, the Save-As dialog, the context menu)
// goes through virtual functions a test view answers.
//
// Invariants:
//   B1. Grid row 2 + i shows the model row GridRowIndex(i); column 6 holds that index as
//       decimal text; only visible rows are in the grid.
//   B2. Printing gives the screen back: when the print state was marked changed, the end of
//       printing rebuilds with the screen's period, widths and heights.
#pragma once

#include <afxcmn.h>

#include <vector>

#include "CQGanttView.h"
#include "CQResGanttModel.h"
#include "QVTimeScaleView.h"

class CQBucketGanttView : public CQGanttView, public CQTimeScaleView {
  DECLARE_DYNAMIC(CQBucketGanttView)
public:
  CQBucketGanttView();
  ~CQBucketGanttView() override;

  // The time-column width that fits a printed page: when page width - 1 is less than 45 + the
  // text columns + the time columns, (page width - 2 x narrow - 45 - text - 1) / others, at
  // least 2; the width unchanged when it fits or when every column is narrow.
  static int FitPrintColumnWidth(int nPageW, int nTextW, int nTimeW, int nNarrow, int nOthers, int nWidth);

  // ---- settings both views bind ----------------------------------------------------------
  int m_nClmnSel[5] = {1, 1, 0, 0, 0};
  int m_nClmSortKind[5] = {0, 0, 0, 0, 0};
  CString m_strClmFmt[5], m_strClmFind[5];
  int m_nTmScaleChgMethod = 1;
  int m_nLeftColSetting = 1;
  int m_nPrintRange = 0, m_nPrintRangeStartSel = 0, m_nPrintRangeEndSel = 0;
  QVGanttTime m_tmPrintRangeStart = 0, m_tmPrintRangeEnd = 0;
  CString m_strPrintStartOfs[3], m_strPrintEndOfs[3];
  int m_nTimeBktEnb = 0;
  CString m_strCsvFileName, m_strCsvDirName;
  CString m_strTraceName;  // the class name the trace lines begin with

  // ---- what the program answers (a test view overrides) -----------------------------------
  // The data sets a build reads; FALSE without a document.
  virtual BOOL GetSource(QVResGanttSource& src);
  // The Save-As dialog: TRUE with the chosen path.
  virtual BOOL AskSavePath(LPCSTR pszDir, LPCSTR pszTitle, CString& strPath);
  virtual int ShowBox(LPCSTR pszText, UINT nType);
  virtual void TrackContextMenu(CMenu* pPopup, CPoint ptScreen);
  // A parameter's text read straight from the store; FALSE when it does not exist.
  virtual BOOL ReadParamText(LPCSTR pszName, CString& strText);
  // The data folder (the CSV directory when none is set).
  virtual CString DataFolder();
  // A line of the program's trace log (the update handling's entry and exit lines).
  virtual void TraceLine(LPCSTR pszText);
  // The text of the frame's message line ("" clears it).
  virtual void ShowMessageText(LPCSTR pszText);

  // ---- refresh ---------------------------------------------------------------------------
  // Reads the parameters when asked; rebuilds when they changed or when forced.
  virtual void Refresh(BOOL bReadParams, BOOL bForce) = 0;
  // Binds the settings (defaults only with bDefaults); nonzero when one changed.
  virtual int BindParams(BOOL bDefaults);
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // Mouse messages go to the tooltip window first, when the view has one, then to the grid.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CToolTipCtrl m_tooltip;

  // The grid's model row of a data row (grid row 2 + i); -1 outside.
  int GridRowIndex(DWORD nGridRow) const;
  BOOL GetShownPeriod(__time64_t& tStart, __time64_t& tEnd, int& nUnit, int& nStep) override;
  void OnLeftColChanged() override;
  // The index column and hidden text columns keep their width.
  BOOL CanTrackColWidth(DWORD nCol) override;
  // A move over the index column or a hidden text column does not reach the grid.
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;

  // Writes the CSV text to a file chosen in the Save-As dialog, in the directory of the
  // settings (dir key, then the data folder); message 7449 when the file cannot be made.
  BOOL ExportCsv(const CString& strText, LPCSTR pszDirKey);

protected:
  // The update handling between the trace lines.
  void TakeUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // After the parameters were applied (hint 1004), whether or not they changed.
  virtual void OnParamsApplied() {}
  // Runs a refresh under the frame's message line "データ読込中..." (cleared afterwards).
  class ReadingText {
  public:
    explicit ReadingText(CQBucketGanttView* pView);
    ~ReadingText();

  private:
    CQBucketGanttView* m_pView;
  };
  // The text cells, index column and header colours of the shown rows (model order).
  void FillGridRows(const std::vector<int>& rows, const std::vector<const CString*>& texts,
                    const std::vector<COLORREF>& colours);
  void BindCommonParams(BOOL bDefaults, int& nChanged, const int* pSelDefaults);
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonDblClk(UINT nFlags, CPoint point) override { return TRUE; }
  BOOL OnGridRButtonDblClk(UINT nFlags, CPoint point) override { return TRUE; }
  BOOL OnGridRButtonDown(UINT nFlags, CPoint point) override;
  // The context menu at a client point (the derived view builds it).
  virtual void ShowContextMenu(CPoint point) = 0;
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;

  // ---- printing: the screen given back ----------------------------------------------------
  struct PrintState {
    BOOL bChanged = FALSE;
    std::vector<int> heights;
    int nTimeColWidth = 0, nRowHeight = 0;
    QVGanttPeriod period;
  };
  PrintState* m_pPrintState = NULL;
  void BeginPrintState(CPrintInfo* pInfo);
  void SaveRowHeights();
  void RestoreRowHeights();
  void ApplyPrintPeriod();
  void EndPrintState(CDC* pDC, CPrintInfo* pInfo);
  // The preparation a view that fits its time columns to the page makes: the print state, the
  // print period in a preview, the grid's preparation; the state ends when that fails outside
  // a preview.
  BOOL PreparePrintState(CPrintInfo* pInfo);
  // The start of printing: the print state (when the preparation made none), the screen's left
  // column and top row kept and the print period applied outside a preview, the top-left cell.
  void StartPrinting(CDC* pDC, CPrintInfo* pInfo);
  // StartPrinting, then, when the print state was marked changed, the time columns narrowed or
  // widened to fill the page width beside the shown text columns (with bSelectedTextOnly only
  // those the settings select).
  void StartFittedPrinting(CDC* pDC, CPrintInfo* pInfo, BOOL bSelectedTextOnly);

  std::vector<int> m_gridRows;  // grid row 2 + i -> model row
  CPoint m_ptContext;           // the client point of the last context menu
};

// CQBucketGanttView.h - what the bucket views (the item Gantt chart, the resource load graph,
// the stock graph, the stock flow and the subcontract graph) share on top of the Gantt view
// base: the settings each binds under its own prefix in binding tables of one group each
// (scale heights, text columns with their titles, formats, filters, sort kinds and looks, the
// display period, the print period and page fitting, the data range, the left column), the
// refresh under the loading text, the first update, the rows shown in the grid with their
// header colours, the drawing loop over the visible rows' time cells, the refresh by update
// hints with their log lines, the commands every bucket view takes (the time scale, the help
// topic, printing and its preview) and its context menu, the shown period the main window
// scrolls by, the print state that gives the screen back, and the CSV file's Save-As and
// writing. A view tells the base what it is (QVBucketViewKind) and builds its model
// (Rebuild). What the views reach of the program (the data sets, a box, the Save-As dialog,
// the context menu, the parameter store, the trace and day logs, the message line) goes
// through the host the view holds (IQVBucketViewHost): the program's over the view's document
// unless a test gives its own.
//
// Invariants:
//   B1. Grid row 2 + i shows the model row GridRowIndex(i); column 6 holds that index as
//       decimal text; only visible rows are in the grid.
//   B2. Printing gives the screen back: when the print state was marked changed, the end of
//       printing rebuilds with the screen's period, widths and heights.
//   B3. The view always has a host: its program host until SetHost gives another (NULL gives
//       the program host back).
// CheckInvariants checks B1 and B3 with QV_CHECK.
#pragma once

#include <afxcmn.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CQGanttView.h"
#include "CQResGanttModel.h"
#include "QVBucketBuild.h"
#include "QVTimeScaleView.h"

// The data range a view reads its rows in and the filters of its items and lots, bound under
// the view's prefix (RANGE, RANGESTARTSEL, RANGESTARTABSDTM, RANGESTARTOFST*, RANGEENDSEL,
// RANGEENDABSDTM, RANGEENDOFST*, CALLFINDITEMCD, CALLFINDLOTCD).
struct QVBucketRangeSettings {
  int nRange = 0;     // 1: only the rows in the range
  int nStartSel = 0;  // 0: the display start, 1: the base time and offsets, 2: absolute
  int nEndSel = 0;    // 0: the start and offsets, 1: absolute, 2: the display end
  QVGanttTime tmStartAbs = 0, tmEndAbs = 0;
  CString strStartOfs[3], strEndOfs[3];  // months, weeks, days
  CString strFindItem, strFindLot;
};

// The settings every bucket view binds under its prefix (and the program's keys it reads):
// the text columns' selections, sort kinds, formats and filters, the time-scale drag method,
// the stored left column, the print period, the time-bucket switch and the CSV file's name
// and directory.
struct QVBucketViewSettings {
  int nClmnSel[5] = {1, 1, 0, 0, 0};
  int nClmSortKind[5] = {0, 0, 0, 0, 0};
  CString strClmFmt[5], strClmFind[5];
  int nTmScaleChgMethod = 1;
  int nLeftColSetting = 1;
  int nPrintRange = 0, nPrintRangeStartSel = 0, nPrintRangeEndSel = 0;
  QVGanttTime tmPrintRangeStart = 0, tmPrintRangeEnd = 0;
  CString strPrintStartOfs[3], strPrintEndOfs[3];
  int nTimeBktEnb = 0;
  CString strCsvFileName, strCsvDirName;
};

class CDocument;
class CMenu;
class CView;
class CWnd;

// What a bucket view asks of the program. The program's host (CQBucketDocHost) answers over
// the view's document and windows; a test gives one that records and answers.
class IQVBucketViewHost {
public:
  virtual ~IQVBucketViewHost() = default;
  // The data sets a build reads; FALSE without them.
  virtual BOOL GetSource(QVResGanttSource& src) = 0;
  // The Save-As dialog over the view: TRUE with the chosen path.
  virtual BOOL AskSavePath(CWnd* pView, LPCSTR pszDir, LPCSTR pszTitle, CString& strPath) = 0;
  // A message box over the view; the button pressed.
  virtual int ShowBox(CWnd* pView, LPCSTR pszText, UINT nType) = 0;
  // Shows the view's context menu at a screen point (its commands go to the view).
  virtual void TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint ptScreen) = 0;
  // A parameter's text read straight from the store; FALSE when it does not exist.
  virtual BOOL ReadParamText(LPCSTR pszName, CString& strText) = 0;
  // The data folder (the CSV directory when none is set).
  virtual CString DataFolder() = 0;
  // A line of the program's trace log (the update handling's entry and exit lines).
  virtual void TraceLine(LPCSTR pszText) = 0;
  // A line of the program's day log (the stock views' update lines).
  virtual void DayLogLine(LPCSTR pszText) = 0;
  // The text of the view's frame's message line ("" clears it).
  virtual void ShowMessageText(CWnd* pView, LPCSTR pszText) = 0;
  // The extension event of a load cell (the resource key and the cell's time as text).
  virtual void SendExtensionEvent(LPCSTR pszKey, LPCSTR pszTime) = 0;
};

// The program's host of a bucket view: the view's document's data sets and parameters, the
// Save-As dialog, the prompt box, the context menu over the main window, the day trace and
// the frame's message line.
class CQBucketDocHost : public virtual IQVBucketViewHost {
public:
  explicit CQBucketDocHost(CView* pView) : m_pView(pView) {}
  BOOL GetSource(QVResGanttSource& src) override;
  BOOL AskSavePath(CWnd* pView, LPCSTR pszDir, LPCSTR pszTitle, CString& strPath) override;
  int ShowBox(CWnd* pView, LPCSTR pszText, UINT nType) override;
  void TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint ptScreen) override;
  BOOL ReadParamText(LPCSTR pszName, CString& strText) override;
  CString DataFolder() override;
  void TraceLine(LPCSTR pszText) override;
  void DayLogLine(LPCSTR pszText) override;
  void ShowMessageText(CWnd* pView, LPCSTR pszText) override;
  void SendExtensionEvent(LPCSTR pszKey, LPCSTR pszTime) override;

protected:
  CDocument* Document() const;

private:
  CView* m_pView;
};

// What a bucket view is to the shared code, given to its constructor: the settings prefix, the
// class name its update lines begin with, the text columns' default selections, the loading
// text, where the update lines go, how it prints and whether a refresh shows the print period.
struct QVBucketViewKind {
  LPCSTR pszPrefix;
  LPCSTR pszTraceName;
  int nSelDefaults[5];            // CLMNMSEL1-5
  UINT nReadingId;                // the loading text's string (0: the views' own)
  BOOL bUpdateLinesToDayLog;      // FALSE: to the trace
  BOOL bPrintsOwnPeriod;          // FALSE: the Gantt base's printing, no print state
  BOOL bPrintFitsSelectedText;    // the page fitting counts only the selected text columns
  BOOL bRefreshShowsPrintPeriod;  // a refresh outside printing shows the print period when set
};

// The visible time cells of the data rows one drawing covers.
struct QVBucketCells {
  DWORD nTop = 0, nLast = 0;          // the first and last visible data rows
  DWORD nLeftCol = 0, nRightCol = 0;  // the first and last visible time columns
  int nLeftTime = 0, nRightTime = 0;  // their time column indexes (below the time columns' count)
  CRect rc;                           // their rectangle, the drawing's clip
};

class CQBucketGanttView : public CQGanttView, public CQTimeScaleView {
  DECLARE_DYNAMIC(CQBucketGanttView)
public:
  // kind: static, the view's own.
  explicit CQBucketGanttView(const QVBucketViewKind& kind);
  ~CQBucketGanttView() override;

  // B1 and B3 (QV_CHECK); TRUE when they hold.
  BOOL CheckInvariants();

  // The time-column width that fits a printed page: when page width - 1 is less than 45 + the
  // text columns + the time columns, (page width - 2 x narrow - 45 - text - 1) / others, at
  // least 2; the width unchanged when it fits or when every column is narrow.
  static int FitPrintColumnWidth(int nPageW, int nTextW, int nTimeW, int nNarrow, int nOthers, int nWidth);

  // The titles of the text columns as the grid's header shows them: a column's own title,
  // else the view's title of its selection (DefaultColumnTitle).
  void ColumnTitles(CString titles[5]) const;

  // The settings every bucket view binds (its own besides live in its settings struct).
  QVBucketViewSettings& BucketSettings() { return m_bucket; }
  const QVBucketViewSettings& BucketSettings() const { return m_bucket; }

  // ---- the program ------------------------------------------------------------------------
  // The host the view asks (B3); NULL gives the program's back.
  void SetHost(IQVBucketViewHost* pHost);
  IQVBucketViewHost& Host() const { return *m_pHost; }

  // ---- refresh ---------------------------------------------------------------------------
  // Reads the parameters when asked; rebuilds when they changed or when forced: under the wait
  // cursor and the loading text, the print period shown first (a view whose refresh shows it,
  // outside printing), the shown period computed, then Rebuild.
  void Refresh(BOOL bReadParams, BOOL bForce);
  // Binds the settings (defaults only with bDefaults); nonzero when one changed. Here those
  // every bucket view binds; a view binds its own after them.
  virtual int BindParams(BOOL bDefaults);
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // The grid's first update, then OnFirstUpdate.
  void OnInitialUpdate() override;
  // The grid, then the time cells of the visible data rows (DrawBucketCells).
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  // The Gantt base's printing, or (a view that prints its own period) the print state: the
  // print period applied, the page fitted (FitPrintedPage) and the screen given back (B2).
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // The items of the context menu at a client point (none: no menu is shown).
  virtual void BuildContextMenu(CMenu& menu, CPoint point) = 0;
  // Mouse messages go to the tooltip window first, when the view has one, then to the grid.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CToolTipCtrl& ToolTip() { return m_tooltip; }

  // The grid's model row of a data row (grid row 2 + i); -1 outside.
  int GridRowIndex(DWORD nGridRow) const;
  BOOL GetShownPeriod(__time64_t& tStart, __time64_t& tEnd, int& nUnit, int& nStep) override;
  void OnLeftColChanged() override;
  // The index column and hidden text columns keep their width.
  BOOL CanTrackColWidth(DWORD nCol) override;
  // A move over the index column or a hidden text column does not reach the grid.
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;

  // The first character of the view's zero setting (pszKey, read straight from the store: '0'
  // leaves zero cells blank, '1' writes them in the CSV file); ' ' when it is unset or empty.
  char ZeroSetting(LPCSTR pszKey) const;

  // Writes the CSV text to a file chosen in the Save-As dialog, in the directory of the
  // settings (dir key, then the data folder); message 7449 when the file cannot be made.
  BOOL ExportCsv(const CString& strText, LPCSTR pszDirKey);

protected:
  // The update handling between the update lines.
  void TakeUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // The update line "<class>" + pszStep: to the day log or the trace (the kind says which).
  void WriteUpdateLine(LPCSTR pszStep);
  // After the parameters were applied (hint 1004), whether or not they changed.
  virtual void OnParamsApplied() {}
  // The model built over the shown period and the grid laid (Refresh).
  virtual void Rebuild() = 0;
  // The title of text column nCol (0-4) showing selection nSel when it has none of its own.
  virtual CString DefaultColumnTitle(int /*nCol*/, int /*nSel*/) const { return CString(); }
  // The shown period and its buckets as the view shows them, with the view's week start.
  void TakeShownPeriod(QVBucketPeriod& period, int nWeekStart) const;
  // The text columns' selections, formats and filters of the settings.
  void TakeTextColumns(QVBucketTextColumns& cols) const;
  // Runs a refresh under the frame's message line, the loading text nId ("データ読込中..."),
  // cleared afterwards whatever the refresh did.
  class ReadingText {
  public:
    explicit ReadingText(CQBucketGanttView* pView, UINT nId = 0);
    ~ReadingText();
    ReadingText(const ReadingText&) = delete;
    ReadingText& operator=(const ReadingText&) = delete;

  private:
    CQBucketGanttView* m_pView;
  };
  // The text cells, index column and header colours of the shown rows (model order).
  void FillGridRows(const std::vector<int>& rows, const std::vector<const CString*>& texts,
                    const std::vector<COLORREF>& colours);
  void BindCommonParams(BOOL bDefaults, int& nChanged);
  // The five text columns' settings under the prefix: title (into pTitles[k], else the
  // column's own), format, filter, font name, width, selection (pSelDefaults), font style,
  // sort kind (pSortDefaults), font size and header colour.
  void BindTextColumnParams(BOOL bDefaults, int& nChanged, LPCSTR pszFont, const int* pSelDefaults,
                            const int* pSortDefaults, CString* pTitles);
  // The range settings under the prefix.
  void BindRangeParams(BOOL bDefaults, int& nChanged, QVBucketRangeSettings& range);
  // The range from its settings (start and end selectors, offsets), swapped when reversed.
  void CalcRange(const QVBucketRangeSettings& range, QVGanttTime& tmStart, QVGanttTime& tmEnd) const;

  // ---- the shared first update, grid and drawing ------------------------------------------
  // What the first update does after the grid's: a refresh that reads the settings, then the
  // stored left column.
  virtual void OnFirstUpdate();
  // Scrolls to the stored left column when the grid has it.
  void ShowStoredLeftCol();
  // The print period's settings as the shown period (both sides absolute), as a view that
  // prints its own period shows it on the screen too.
  void ShowPrintPeriod();
  // The grid over the time scale for the shown rows (model order in rows): the header with
  // the titles, the time columns, the rows' texts, index column and header colours.
  void LayGrid(const CString titles[5], const std::vector<int>& rows, const std::vector<const CString*>& texts,
               const std::vector<COLORREF>& colours);
  // The grid rows of model rows that keep their visibility (bVisible), texts (strText[5]) and
  // header colour (crColor): the visible rows in model order, every row's texts and colour.
  template <class Row>
  static void CollectGridRows(const std::vector<std::unique_ptr<Row>>& all, std::vector<int>& rows,
                              std::vector<const CString*>& texts, std::vector<COLORREF>& colours) {
    for (size_t i = 0; i < all.size(); ++i) {
      colours.push_back(all[i]->crColor);
      texts.push_back(all[i]->strText);
      if (all[i]->bVisible) rows.push_back(static_cast<int>(i));
    }
  }
  // LayGrid for the rows CollectGridRows takes of the model rows, the grid's redraws held.
  template <class Row>
  void LayCollectedRows(const CString titles[5], const std::vector<std::unique_ptr<Row>>& all) {
    std::vector<int> rows;
    std::vector<const CString*> texts;
    std::vector<COLORREF> colours;
    CollectGridRows(all, rows, texts, colours);
    const BOOL bLocked = LockUpdate(TRUE);
    LayGrid(titles, rows, texts, colours);
    LockUpdate(bLocked);
  }
  // LayGrid for the model rows that keep their visibility (bShown) and texts (strText[5]),
  // shown in model order sorted by the text columns (SortShownRows), each row's header in
  // colourOf(row); then(rows) sets what the view adds to the laid grid while its redraws are
  // still held.
  template <class Row, class ColourOf, class Then>
  void LayShownRows(const std::vector<std::unique_ptr<Row>>& all, ColourOf colourOf, Then then) {
    std::vector<int> rows;
    std::vector<COLORREF> colours;
    std::vector<const CString*> texts;
    for (size_t i = 0; i < all.size(); ++i) {
      colours.push_back(colourOf(*all[i]));
      texts.push_back(all[i]->strText);
      if (all[i]->bShown) rows.push_back(static_cast<int>(i));
    }
    SortShownRows(rows, all);
    CString titles[5];
    ColumnTitles(titles);
    const BOOL bLocked = LockUpdate(TRUE);
    LayGrid(titles, rows, texts, colours);
    then(rows);
    LockUpdate(bLocked);
  }
  // A rebuild over the program's data sets: the model built with the settings s, its texts
  // filled with the text columns cols (the view's own entries set) and sorted (cleared
  // without the data sets); then the grid laid under the titles, the column limit checked
  // with the view's title and the view redrawn.
  template <class Model, class Settings, class Columns>
  void BuildFromSource(Model& model, const Settings& s, Columns& cols, const CString titles[5], LPCSTR pszTitle) {
    QVResGanttSource src;
    if (Host().GetSource(src)) {
      model.Build(src, s);
      TakeTextColumns(cols);
      model.FillTexts(src, cols);
      model.Sort(m_bucket.nClmSortKind);
    } else {
      model.Clear();
    }
    if (GetParam() == NULL) return;
    LayCollectedRows(titles, model.Rows());
    CheckColumnLimit(pszTitle);
    if (m_hWnd != NULL) Invalidate(FALSE);
  }
  // The shown rows in model order sorted by the text columns whose sort kind is not 0 (1
  // ascending, any other descending; the first column that differs decides, equal rows keep
  // their order).
  template <class Row>
  void SortShownRows(std::vector<int>& rows, const std::vector<std::unique_ptr<Row>>& all) const {
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
      for (int c = 0; c < 5; ++c) {
        if (m_bucket.nClmSortKind[c] == 0) continue;
        const int n = all[static_cast<size_t>(a)]->strText[c].Compare(all[static_cast<size_t>(b)]->strText[c]);
        if (n != 0) return m_bucket.nClmSortKind[c] == 1 ? n < 0 : n > 0;
      }
      return false;
    });
  }
  // The time cells of the visible data rows, clipped to them over a transparent background:
  // DrawUnderRows, DrawBucketRow for each visible row whose model row is below
  // BucketRowCount, then DrawOverRows (nothing without model rows).
  void DrawBucketCells(CDC* pDC);
  // The visible data rows and time columns; FALSE when there are none.
  BOOL VisibleBucketCells(QVBucketCells& cells);
  virtual size_t BucketRowCount() const { return 0; }
  virtual void DrawUnderRows(CDC* /*pDC*/, const QVBucketCells& /*cells*/) {}
  virtual void DrawBucketRow(CDC* /*pDC*/, int /*nRow*/, const CRect& /*rcRow*/, const QVBucketCells& /*cells*/) {}
  virtual void DrawOverRows(CDC* /*pDC*/, const QVBucketCells& /*cells*/) {}
  // The time-bucket lines (blue, the program's pattern) and the date lines (red) over rc.
  void DrawScaleLines(CDC* pDC, const CRect& rc, BOOL bBuckets, BOOL bDates);
  // The x span of the bucket [t0, t1) in the time cells from rcDraw.left (day and week scales
  // place a bucket at the start of its day, hour scales at the start of its hour); FALSE when
  // it is empty or outside rcDraw.
  BOOL BucketSpan(QVGanttTime t0, QVGanttTime t1, const CRect& rcDraw, int nLeftTime, int& x0, int& x1) const;
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonDblClk(UINT nFlags, CPoint point) override { return TRUE; }
  BOOL OnGridRButtonDblClk(UINT nFlags, CPoint point) override { return TRUE; }
  BOOL OnGridRButtonDown(UINT nFlags, CPoint point) override;
  // The context menu at a client point (BuildContextMenu), over the main window by the host.
  void ShowContextMenu(CPoint point);
  // The item "タイムスケール変更" that opens the time-scale dialog.
  static void AppendTimeScaleItem(CMenu& menu);
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;

  // ---- commands ----------------------------------------------------------------------------
  // The time-scale command (and the program's UM_TIMESCALE message): the dialog, a rebuild.
  virtual void OnTimeScale() = 0;
  // The view's help topic the help command opens.
  virtual LPCSTR HelpTopic() const = 0;
  afx_msg LRESULT OnTimeScaleMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnHelpTopic();
  DECLARE_MESSAGE_MAP()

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
  // After StartPrinting: when the print state was marked changed, the time columns narrowed
  // or widened to fill the page width beside the shown text columns (with
  // the kind's bPrintFitsSelectedText only those the settings select).
  virtual void FitPrintedPage(CDC* pDC, CPrintInfo* pInfo);
  // The page breaks and spare width of the grid's page layout cleared.
  void ClearPageLayout();

  // The grid rows' model rows read back from the index column, for a view whose grid sorts
  // the rows it was given (B1).
  void TakeGridRowsFromIndexColumn();
  std::vector<int> m_gridRows;  // grid row 2 + i -> model row
  CPoint m_ptContext;           // the client point of the last context menu
  QVBucketViewSettings m_bucket;
  CToolTipCtrl m_tooltip;

private:
  const QVBucketViewKind& m_kind;
  CQBucketDocHost m_programHost;
  IQVBucketViewHost* m_pHost;
};

// The host of a bucket view that asks more than every bucket view asks (its own interface
// Host over IQVBucketViewHost): its program host (Program, over the view) until Set gives
// another, NULL giving it back; the view's bucket host is always the same one (B3).
template <class Host, class Program>
class QVBucketHostSlot {
public:
  explicit QVBucketHostSlot(CQBucketGanttView* pView) : m_program(pView), m_pHost(&m_program) {
    pView->SetHost(m_pHost);
  }
  QVBucketHostSlot(const QVBucketHostSlot&) = delete;
  QVBucketHostSlot& operator=(const QVBucketHostSlot&) = delete;
  void Set(CQBucketGanttView* pView, Host* pHost) {
    m_pHost = pHost != NULL ? pHost : &m_program;
    pView->SetHost(m_pHost);
  }
  Host& Get() const { return *m_pHost; }

private:
  Program m_program;
  Host* m_pHost;
};

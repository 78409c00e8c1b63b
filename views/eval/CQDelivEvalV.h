// CQDelivEvalV.h - the due-date evaluation graph (view kind 32811) and the base of the
// lead-time and stay-time graphs: a read-only grid with one row per finished item and a
// total row, five text columns, a hidden column holding the row object's index, and one
// column per bucket of lateness (or lead or stay time) with a green bar of the bucket's lot
// count drawn over the cell. The model (CQDelivEvalModel) makes the rows, buckets, statistics,
// texts and scale labels; the view reads its settings under its prefix ("GR_LST"), lays the
// grid out, draws the bars, handles the drags of column widths and row heights (a bucket-
// column drag may step the bucket interval), the context menu and the short time-scale
// dialog (126), and prints through the grid view's page header and footer.
//
// What the view reaches of the program (the plan tables, the engine's per-lot figures, the
// stored layout settings, the dialog, the context menu, the trace) goes through the host the
// view holds (IQVEvalViewHost): the program's over the view's document unless a test gives its
// own. The settings live in one struct (QVDelivEvalSettings, Settings()).
//
// Grid layout (invariants the view keeps after every rebuild):
//   V1. Row 0 the upper scale, row 1 the lower scale, rows 2 .. one per visible row object,
//       the total row last; column 0 row header, 1-5 text columns, 6 hidden (the row
//       object's index in the model), bucket Lowest() + c - 7 in column c >= 7.
//   V2. Outside a rebuild the grid is read-only, its redraw lock is off and undo recording is
//       as it was before the rebuild.
//   V3. The view always has a host: its program host until SetHost gives another (NULL gives
//       the program host back).
#pragma once

#include "CQDelivEvalModel.h"
#include "CQGridView.h"
#include "QVEvalGrid.h"
#include "QVGanttParamGroups.h"

struct QVKpValueDesc;
class CVELKDoc;

// The engine's per-lot figures (0 success); the program's answers through Velk7.
class IQVEvalEngine {
public:
  virtual ~IQVEvalEngine() = default;
  virtual int NewIndex() = 0;
  virtual int LotLateTime(LPCSTR pszLot, int nLot, long long* pLateness) = 0;
  virtual int LeadTime(LPCSTR pszLot, int nLot, long long* pStandard, long long* pActual) = 0;
  virtual int StayTime(LPCSTR pszLot, int nLot, long long* pStay) = 0;
  // The plan's set-up figures: count, average minutes and overlaps; 1 when not answered.
  virtual int Dandori(int* pCount, int* pAverage, int* pOverlaps) = 0;
};
// The program's engine over a document's data sets (NULL document: every call fails).
IQVEvalEngine* QVEvalDocEngine(CVELKDoc* pDoc);

// What the short time-scale dialog exchanges with the view.
struct QVShortScaleValues {
  int nUpUnit = 2, nUpInt = 1, nUpAlign = 1, nLowUnit = 3, nLowInt = 1, nLowAlign = 1;
  CString strTitle;
};

// The layout settings SaveLayoutParam writes, by index.
enum QVEvalLayoutParam {
  QVEVAL_ROWHEIGHT = 0, QVEVAL_COLWIDTH1 = 1, QVEVAL_TIMECOLWIDTH = 6, QVEVAL_UPUNIT = 7, QVEVAL_UPINT,
  QVEVAL_UPALIGN, QVEVAL_LOWUNIT, QVEVAL_LOWINT, QVEVAL_LOWALIGN, QVEVAL_USCALEHEIGHT, QVEVAL_LSCALEHEIGHT,
  QVEVAL_LEFTCOL, QVEVAL_LAYOUT_COUNT
};

// The settings of the due-date graph (and of the graphs on top of it), read under the view's
// prefix: the scale's and the rows' heights, the text columns (title, format, filter,
// selection, sort kind and look), the bucket columns' width, the two scale rows' unit,
// interval (1 or more) and alignment, the scale's font and colour, the drag method and the stored left
// column.
struct QVDelivEvalSettings {
  CString strPrefix;
  CString strTitle;
  int nUpHeight = 16, nLowHeight = 16, nRowHeaderWidth = 0, nRowHeight = 110;
  QVGanttTextColumn cols[5];
  int nTimeColWidth = 60;
  int nSel[5] = {1, 2, 3, 4, 0};
  CString strClmFmt[5], strClmFind[5];
  int nClmSort[5] = {0, 0, 0, 0, 0};
  int nUpUnit = 2, nUpInt = 1, nUpAlign = 1, nLowUnit = 3, nLowInt = 1, nLowAlign = 1;
  CString strScaleFace;
  COLORREF crScale = 0;
  int nScaleStyle = 1, nScaleSize = 9;
  int nChangeMethod = 1;
  int nLeftColSetting = 1;
  CString strDefaultFace;  // the default face the settings were read with
};

class CMenu;
class CView;
class CWnd;

// What an evaluation graph asks of the program. The program's host (CQEvalDocHost) answers
// over the view's document; a test gives one that records and answers.
class IQVEvalViewHost {
public:
  virtual ~IQVEvalViewHost() = default;
  // The plan tables a build reads; FALSE without them.
  virtual BOOL GetEvalSource(QVEvalSource& src) = 0;
  // The engine's per-lot figures; NULL: no lot counts.
  virtual IQVEvalEngine* Engine() = 0;
  // Stores a layout setting the planner changed, under the prefix (only an existing record
  // is written).
  virtual void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) = 0;
  // The short time-scale dialog over the view on the values; IDOK (values changed) or IDCANCEL.
  virtual INT_PTR RunScaleDialog(CWnd* pView, QVShortScaleValues& values) = 0;
  // Shows the view's context menu at a screen point (its commands go to the view).
  virtual void TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint ptScreen) = 0;
  // One line to the program's trace log.
  virtual void TraceLine(LPCSTR pszText) = 0;
};

// The program's host of an evaluation graph: the view's document's lots and keys, the engine
// over its data sets, its parameter records, the dialog, the context menu and the trace log.
class CQEvalDocHost : public IQVEvalViewHost {
public:
  explicit CQEvalDocHost(CView* pView) : m_pView(pView) {}
  BOOL GetEvalSource(QVEvalSource& src) override;
  IQVEvalEngine* Engine() override;
  void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) override;
  INT_PTR RunScaleDialog(CWnd* pView, QVShortScaleValues& values) override;
  void TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint ptScreen) override;
  void TraceLine(LPCSTR pszText) override;

private:
  CVELKDoc* Doc() const;
  CView* m_pView;
};

class CQDelivEvalV : public CQGridView {
  DECLARE_DYNCREATE(CQDelivEvalV)
public:
  enum { VIEW_KIND = 32811, FIRST_BUCKET_COL = 7, INDEX_COL = 6, FIRST_DATA_ROW = 2 };
  CQDelivEvalV();
  ~CQDelivEvalV() override;

  // The settings (read under the view's prefix by LoadParams).
  QVDelivEvalSettings& Settings() { return m_set; }
  const QVDelivEvalSettings& Settings() const { return m_set; }
  // The rows, buckets and statistics of the last rebuild.
  CQDelivEvalModel& Model() { return m_model; }
  const CQDelivEvalModel& Model() const { return m_model; }

  // The host the view asks (V3); NULL gives the program's back.
  void SetHost(IQVEvalViewHost* pHost) { m_pHost = pHost != NULL ? pHost : &m_programHost; }
  IQVEvalViewHost& Host() const { return *m_pHost; }

  // ---- the view's own operations ----------------------------------------------------------
  // Stores a layout setting (QVEvalLayoutParam) under the view's prefix through the host.
  void SaveLayoutParam(int nIndex, LPCSTR pszValue);
  // Reads every setting (defaults only with bReset); 1 when a value changed.
  virtual int LoadParams(BOOL bReset);
  // The engine's value of one lot (0 when it counts).
  virtual int GetLotValue(const _lot& lot, long long& nBucketValue, long long& nSpreadValue);
  virtual void GetTitle(CString& strTitle) { strTitle = m_set.strTitle; }
  virtual int GetScaleInterval() { return m_set.nLowInt; }
  virtual void SetScaleInterval(int nInterval) { m_set.nLowInt = nInterval; }
  virtual int GetScaleUnit() { return m_set.nLowUnit; }
  virtual int GetScaleChangeMethod() { return m_set.nChangeMethod; }
  virtual LPCSTR HelpTopic() const { return "Jump_DueDateGraph"; }
  virtual LPCSTR ClassLabel() const { return "CQDelivEvalV"; }

  // Rebuilds rows, histogram, texts and grid; with bCheckSettings the settings are read first
  // and, with bKeepIfUnchanged, nothing is rebuilt when none changed.
  void Rebuild(BOOL bCheckSettings, BOOL bKeepIfUnchanged);
  // The model row shown in a grid row; NULL outside the data rows.
  const CQDelivEvalObj* RowAt(DWORD nGridRow);
  // The context menu for a client point: FALSE (nothing shown) off the scale rows' buckets.
  BOOL ShowContextMenu(CPoint point);
  void EditTimeScale();

  // ---- grid and view overrides ------------------------------------------------------------
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  BOOL CanTrackColWidth(DWORD nCol) override;
  BOOL OnTrackColWidth(DWORD nCol, int nWidth) override;
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;
  BOOL OnStartTrackRowHeight(DWORD nRow) override;
  BOOL OnTrackRowHeight(DWORD nRow, int nHeight) override;
  BOOL OnTrackRowHeightEnd(DWORD nRow, int nHeight) override;
  BOOL ShowScrollBar(UINT nBar, BOOL bShow = TRUE) override;
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonDblClk(UINT, CPoint) override { return TRUE; }
  BOOL OnGridRButtonDblClk(UINT, CPoint) override { return TRUE; }
  BOOL OnGridRButtonDown(UINT nFlags, CPoint point) override;
  void OnLeftColChanged() override;

protected:
  // Reads the settings under a prefix: the default face and title string ids, and the extra
  // numeric settings of a graph on top (the lead-time view's two).
  int LoadParamsFor(BOOL bReset, LPCSTR pszPrefix, UINT nFontId, UINT nTitleId, const QVKpValueDesc* pExtra,
                    int nExtra);
  CVELKDoc* GetVelkDoc();
  void LayoutGrid();
  void FillGrid();
  void ColourRows();
  void DrawBars(CDC* pDC);
  CString LoadText(UINT nId, LPCSTR pszDefault) const;
  void SetStatusText(LPCSTR pszText);
  afx_msg void OnTimeScale();
  afx_msg LRESULT OnTimeScaleMessage(WPARAM, LPARAM);
  afx_msg void OnHelpTopic();
  DECLARE_MESSAGE_MAP()

  QVDelivEvalSettings m_set;
  CQDelivEvalModel m_model;

private:
  CQEvalSizePopup m_popup;
  CQEvalDocHost m_programHost{this};
  IQVEvalViewHost* m_pHost = &m_programHost;
};

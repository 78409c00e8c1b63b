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
// parameters, the dialog, the context menu, the second plan log) goes through virtual
// functions a test view answers.
//
// Grid layout (invariants the view keeps after every rebuild):
//   V1. Row 0 the upper scale, row 1 the lower scale, rows 2 .. one per visible row object,
//       the total row last; column 0 row header, 1-5 text columns, 6 hidden (the row
//       object's index in the model), bucket Lowest() + c - 7 in column c >= 7.
//   V2. Outside a rebuild the grid is read-only, its redraw lock is off and undo recording is
//       as it was before the rebuild.
#pragma once

#include "CQDelivEvalModel.h"
#include "CQGridView.h"
#include "QVEvalGrid.h"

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

class CQDelivEvalV : public CQGridView {
  DECLARE_DYNCREATE(CQDelivEvalV)
public:
  enum { VIEW_KIND = 32811, FIRST_BUCKET_COL = 7, INDEX_COL = 6, FIRST_DATA_ROW = 2 };
  CQDelivEvalV();
  ~CQDelivEvalV() override;

  // ---- settings (read under the view's prefix) --------------------------------------------
  CString m_strPrefix;
  CString m_strTitle;
  int m_nUpHeight = 16, m_nLowHeight = 16, m_nRowHeaderWidth = 0, m_nRowHeight = 110;
  int m_nColWidth[5] = {150, 150, 150, 150, 150};
  int m_nTimeColWidth = 60;
  int m_nSel[5] = {1, 2, 3, 4, 0};
  CString m_strClmTitle[5], m_strClmFmt[5], m_strClmFind[5], m_strClmFace[5];
  COLORREF m_crClmBack[5] = {0, 0, 0, 0, 0};
  int m_nClmStyle[5] = {1, 1, 1, 1, 1}, m_nClmSize[5] = {9, 9, 9, 9, 9}, m_nClmSort[5] = {0, 0, 0, 0, 0};
  int m_nUpUnit = 2, m_nUpInt = 1, m_nUpAlign = 1, m_nLowUnit = 3, m_nLowInt = 1, m_nLowAlign = 1;
  CString m_strScaleFace;
  COLORREF m_crScale = 0;
  int m_nScaleStyle = 1, m_nScaleSize = 9;
  int m_nChangeMethod = 1;
  int m_nLeftColSetting = 1;
  CString m_strDefaultFace;  // the default face the settings were read with

  CQDelivEvalModel m_model;

  // ---- the view's own operations ----------------------------------------------------------
  virtual void SaveLayoutParam(int nIndex, LPCSTR pszValue);
  // Reads every setting (defaults only with bReset); 1 when a value changed.
  virtual int LoadParams(BOOL bReset);
  // The engine's value of one lot (0 when it counts).
  virtual int GetLotValue(const _lot& lot, long long& nBucketValue, long long& nSpreadValue);
  virtual void GetTitle(CString& strTitle) { strTitle = m_strTitle; }
  virtual int GetScaleInterval() { return m_nLowInt; }
  virtual void SetScaleInterval(int nInterval) { m_nLowInt = nInterval; }
  virtual int GetScaleUnit() { return m_nLowUnit; }
  virtual int GetScaleChangeMethod() { return m_nChangeMethod; }

  // ---- what the program answers (a test view overrides) -----------------------------------
  virtual BOOL GetEvalSource(QVEvalSource& src);
  virtual IQVEvalEngine* Engine();
  virtual INT_PTR RunScaleDialog(QVShortScaleValues& values);
  virtual void TrackContextMenu(CMenu* pPopup, CPoint ptScreen);
  // One line to the application's second plan log.
  virtual void TraceLog(LPCSTR pszText);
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
  // numeric settings read after the scale font size (the lead-time view's two).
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

  CQEvalSizePopup m_popup;
};

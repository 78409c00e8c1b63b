// CQStockFlowV.h - the stock flow view, view kind 33156: a grid of stock levels, one row per
// item (or item group) and one cell per time bucket showing the stock at the bucket's end,
// red below the item's safety stock (or for an item without a master record). The model
// (CQStockFlowModel) makes the buckets, rows and stock; the view binds the "GR_STOCKF"
// settings, lays the rows over the Gantt time scale, draws the cells, exports the CSV file
// and is narrowed to the items of given jobs by the main window (IQVJobNarrowing).
#pragma once

#include "CQBucketGanttView.h"
#include "CQStockFlowModel.h"
#include "QVShell.h"

class CQStockFlowV : public CQBucketGanttView, public IQVJobNarrowing {
  DECLARE_DYNCREATE(CQStockFlowV)
public:
  enum { VIEW_KIND = 33156 };
  CQStockFlowV();
  ~CQStockFlowV() override;

  CQStockFlowModel m_model;
  // Settings of this view besides the shared ones.
  int m_nTmscBktTm = 1;
  int m_nWeekStart = 0;
  int m_nOrderQty = 1;
  int m_nFact = 1;
  int m_nRange = 0, m_nRangeStartSel = 0, m_nRangeEndSel = 0;
  QVGanttTime m_tmRangeStartAbs = 0, m_tmRangeEndAbs = 0;
  CString m_strRangeStartOfs[3], m_strRangeEndOfs[3];
  CString m_strFindItem, m_strFindLot;

  // ---- what the program answers (a test view overrides) -----------------------------------
  virtual BOOL GetStockSource(QVStockSource& src);

  int BindParams(BOOL bDefaults) override;
  void Refresh(BOOL bReadParams, BOOL bForce) override;
  // The data range of the view's lot set (start and end selectors, swapped when reversed).
  void CalcDataRange(QVGanttTime& tmStart, QVGanttTime& tmEnd);
  // Narrows the rows to the items of the jobs' ITEMPLAN rows (IQVJobNarrowing).
  BOOL NarrowByJobs(const CStringArray& jobs) override;
  void ClearNarrowing();
  // The CSV text of the grid as shown (every time column of the shown period).
  CString MakeCsvText();
  void ColumnTitles(CString titles[5]);

  // Time helpers of the stock flow buckets, also used by the item and load views.
  static long long SecondsToNextMonth(QVGanttTime t);
  static long long SecondsToNextWeek(QVGanttTime t, int nWeekStart);
  static QVGanttTime AdvanceTime(QVGanttTime t, int nUnit, int nCount, int nWeekStart);
  // ITEMGROUPCODE of the item, empty without a record.
  static CString GetItemGroupCode(CMapStringToPtr* pItems, LPCSTR pszItem);

  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
  void ShowContextMenu(CPoint point) override;
  // Rows, texts, layout and grid after a build or a change of the shown rows.
  void LayRows();
  void DrawRow(CDC* pDC, const CQStockFlowObj& row, const CRect& rcRow, const CRect& rcDraw, int nLeftTime, bool bHideZero);
  afx_msg void OnTimeScale();
  afx_msg LRESULT OnTimeScaleMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCsv();
  afx_msg void OnClearNarrowing();
  afx_msg void OnHelpTopic();
  DECLARE_MESSAGE_MAP()

  QVStockSource m_src;  // the source of the last build
};

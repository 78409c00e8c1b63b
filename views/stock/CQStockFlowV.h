// CQStockFlowV.h - the stock flow view, view kind 33156: a grid of stock levels, one row per
// item (or item group) and one cell per time bucket showing the stock at the bucket's end,
// red below the item's safety stock (or for an item without a master record). The model
// (CQStockFlowModel) makes the buckets, rows and stock; the view binds the "GR_STOCKF"
// settings, lays the rows over the Gantt time scale, draws the cells, exports the CSV file
// and is narrowed to the items of given jobs by the main window (IQVJobNarrowing).
#pragma once

#include "CQBucketGanttView.h"
#include "CQStockFlowModel.h"
#include "QVStockViewHost.h"
#include "QVShell.h"

// The stock flow's own settings (GR_STOCKF...).
struct QVStockFlowViewSettings {
  int nTmscBktTm = 1;           // the date lines over the buckets
  int nWeekStart = 0;           // the first day of a week bucket
  int nOrderQty = 1;            // open order lots count as receipts
  int nFact = 1;                // the stock's decimals
  QVBucketRangeSettings range;  // the data range of the view's lot set
};

class CQStockFlowV : public CQBucketGanttView, public IQVJobNarrowing {
  DECLARE_DYNCREATE(CQStockFlowV)
public:
  enum { VIEW_KIND = 33156 };
  CQStockFlowV();

  // The buckets, rows and stock.
  CQStockFlowModel& Model() { return m_model; }
  const CQStockFlowModel& Model() const { return m_model; }
  // The settings of this view besides the shared ones.
  QVStockFlowViewSettings& ViewSettings() { return m_set; }

  // The host the view asks (the program's unless a test gives its own; NULL gives it back).
  void SetHost(IQVStockViewHost* pHost) { m_host.Set(this, pHost); }

  int BindParams(BOOL bDefaults) override;
  // Narrows the rows to the items of the jobs' ITEMPLAN rows (IQVJobNarrowing).
  BOOL NarrowByJobs(const CStringArray& jobs) override;
  void ClearNarrowing();
  // The CSV text of the grid as shown (every time column of the shown period).
  CString MakeCsvText();

  // Time helpers of the stock flow buckets, also used by the item and load views.
  static long long SecondsToNextMonth(QVGanttTime t);
  static long long SecondsToNextWeek(QVGanttTime t, int nWeekStart);
  static QVGanttTime AdvanceTime(QVGanttTime t, int nUnit, int nCount, int nWeekStart);
  // ITEMGROUPCODE of the item, empty without a record.
  static CString GetItemGroupCode(CMapStringToPtr* pItems, LPCSTR pszItem);

  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  // The time-scale item and the clearing of the narrowing (grey when the rows are not narrowed).
  void BuildContextMenu(CMenu& menu, CPoint point) override;

protected:
  CString DefaultColumnTitle(int nCol, int nSel) const override;
  void Rebuild() override;
  // Rows, texts, layout and grid after a build or a change of the shown rows.
  void LayRows();
  size_t BucketRowCount() const override { return m_model.Rows().size(); }
  void DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) override;
  void DrawOverRows(CDC* pDC, const QVBucketCells& cells) override;
  void OnTimeScale() override;
  LPCSTR HelpTopic() const override { return "Jump_InventoryData"; }
  afx_msg void OnCsv();
  afx_msg void OnClearNarrowing();
  DECLARE_MESSAGE_MAP()

  QVStockSource m_src;  // the source of the last build

private:
  CQStockFlowModel m_model;
  QVStockFlowViewSettings m_set;
  QVStockHostSlot m_host;
  bool m_bHideZeroDrawn = false;  // zero cells are left blank in the drawing under way
};

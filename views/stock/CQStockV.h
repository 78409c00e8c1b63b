// CQStockV.h - the stock graph, view kind 32810: for every item of the plan a row with up to
// five text columns and a small line chart over the Gantt time scale (the stock and, on
// request, the cumulative production, consumption, receipts and shipments), a safety-stock
// line and a value scale. The model (CQStockGraphModel) builds the curves and texts; the view
// binds the "GT_STK" settings, lays the rows over the time scale, draws the charts and hands
// its left column to the resource Gantt chart through the shell.
#pragma once

#include "CQBucketGanttView.h"
#include "CQStockGraphModel.h"
#include "QVStockViewHost.h"

// The stock graph's own settings (GT_STK...).
struct QVStockGraphViewSettings {
  int nTmscSprtTm = 1, nTmscBktTm = 1;      // the date lines, the bucket lines
  int bShow[QVSC_COUNT] = {1, 0, 0, 0, 0};  // stock, consumption, receipts, shipments, production
  COLORREF crCurve[QVSC_COUNT] = {0, 0, 0, 0, 0};
  int bSafety = 1;
  COLORREF crSafety = 0;
  CString strPrintRangeSt;
};

class CQStockV : public CQBucketGanttView {
  DECLARE_DYNCREATE(CQStockV)
public:
  enum { VIEW_KIND = 32810 };
  CQStockV();

  // The curves and texts.
  CQStockGraphModel& Model() { return m_model; }
  const CQStockGraphModel& Model() const { return m_model; }
  // The settings of this view besides the shared ones.
  QVStockGraphViewSettings& ViewSettings() { return m_set; }

  // The host the view asks (the program's unless a test gives its own; NULL gives it back).
  void SetHost(IQVStockViewHost* pHost) { m_host.Set(this, pHost); }

  int BindParams(BOOL bDefaults) override;

  // Builds the context menu of a client point (empty off the time-scale rows).
  void BuildContextMenu(CMenu& menu, CPoint point) override;

protected:
  CString DefaultColumnTitle(int nCol, int nSel) const override;
  // A refresh, the column limit's check, then the stored left column.
  void OnFirstUpdate() override;
  void Rebuild() override;
  size_t BucketRowCount() const override { return m_model.Rows().size(); }
  // The time-bucket and date lines under the charts.
  void DrawUnderRows(CDC* pDC, const QVBucketCells& cells) override;
  // A row's chart over the visible span: from the start of the left time column to the end of
  // the right one.
  void DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) override;
  void DrawCurve(CDC* pDC, const CRect& rcRow, int nLeftTime, int nLeftX, const std::vector<CQGraphData>& curve,
                 BOOL bStep, double dScale, QVGanttTime tFrom, QVGanttTime tTo, int nWidth, COLORREF cr);
  void OnTimeScale() override;
  LPCSTR HelpTopic() const override { return "Jump_InventoryGraph"; }
  afx_msg void OnResGanttColumn();
  DECLARE_MESSAGE_MAP()

private:
  CQStockGraphModel m_model;
  QVStockGraphViewSettings m_set;
  QVStockHostSlot m_host;
};

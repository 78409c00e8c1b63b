// CQItemGanttV.h - the item Gantt chart, view kind 33152: planned production quantities per
// time bucket, one row per pair of keys (resource, resource group, item, item group, lot, lot
// with number, job). The model (CQItemGanttModel) makes the buckets, rows and quantities; the
// view binds the "GT_ITEM" settings, builds the grid over the Gantt time scale, draws each
// bucket's quantity with the carried rounding, prints over its own period and exports CSV.
#pragma once

#include "CQBucketGanttView.h"
#include "CQItemGanttModel.h"

// The item Gantt chart's own settings (GT_ITEM...).
struct QVItemGanttViewSettings {
  int nTmscBktTm = 1;           // the date lines over the buckets
  int nWeekStart = 0;           // the first day of a week bucket
  int nFact = 1;                // the quantities' decimals
  QVBucketRangeSettings range;  // the item range the build reads
};

class CQItemGanttV : public CQBucketGanttView {
  DECLARE_DYNCREATE(CQItemGanttV)
public:
  enum { VIEW_KIND = 33152 };
  CQItemGanttV();

  // The rows, buckets and quantities.
  CQItemGanttModel& Model() { return m_model; }
  const CQItemGanttModel& Model() const { return m_model; }
  // The settings of this view besides the shared ones.
  QVItemGanttViewSettings& ViewSettings() { return m_set; }

  int BindParams(BOOL bDefaults) override;
  // The CSV file's text of the grid as shown.
  CString MakeCsvText();
  // The time-scale item.
  void BuildContextMenu(CMenu& menu, CPoint point) override;

protected:
  CString DefaultColumnTitle(int nCol, int nSel) const override;
  void Rebuild() override;
  size_t BucketRowCount() const override { return m_model.Rows().size(); }
  void DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) override;
  void DrawOverRows(CDC* pDC, const QVBucketCells& cells) override;
  void OnTimeScale() override;
  LPCSTR HelpTopic() const override { return "Jump_ProductionQtyData"; }
  afx_msg void OnCsv();
  DECLARE_MESSAGE_MAP()

private:
  CQItemGanttModel m_model;
  QVItemGanttViewSettings m_set;
};

// CQStockFlowModel.h - the stock flow view without a window: the time buckets, one row per item
// (or item group) holding the stock at the end of every bucket, computed from the ITEMPLAN
// rows (set points, receipts and shipments, production and consumption runs spread over the
// buckets) less the open order lots due in each bucket; the row texts, narrowing and filters,
// and the CSV text. CQStockFlowV draws it and routes input; tests and benchmarks use the model
// alone over their own records.
//
// Data flow: Build(source, settings) makes the buckets, the lot set, the rows and their stock
// (one pass over each item's rows: a change from a bucket on is one entry of a difference
// array, so a row costs its plan rows plus its buckets), then groups the rows by key;
// FillTexts(source, columns) sets the texts and the shown flags; Narrow and ClearNarrowing
// change the shown flags.
//
// Invariants (CheckInvariants checks them with QV_CHECK):
//   W1. The bucket bounds rise strictly; there are BucketCount() + 1 of them (none without
//       buckets).
//   W2. Every row holds exactly BucketCount() stock, inflow, outflow and run-second values and
//       a non-empty key; no two rows have the same key. Inflows are 0 or more, outflows 0 or
//       less, run seconds 0 or more.
//   W3. While the narrowing set is not empty, no row whose item it does not hold is shown.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "QVBucketBuild.h"
#include "QVGanttTime.h"
#include "QVStockSource.h"

// What a build reads of the view's settings: the shown period and its buckets (days unless
// set; week start GR_STOCKFWEEKSTROFSET), then the stock flow's own.
struct QVStockFlowSettings : QVBucketPeriod {
  QVStockFlowSettings() { nLowUnit = QVGANTT_LOW_DAY; }
  int nKey = 1;                                // GR_STOCKFCLMNMSEL1: 1 item, 2 item group
  BOOL bOrderQty = TRUE;                       // GR_STOCKFORDERQTY
  BOOL bRange = FALSE;                         // GR_STOCKFRANGE
  QVGanttTime tmRangeStart = 0, tmRangeEnd = 0;
  CString strFindItem;                         // GR_STOCKFCALLFINDITEMCD
};

// What FillTexts reads of the text columns (GR_STOCKF...; free formats for kinds above 28).
struct QVStockFlowColumns : QVBucketTextColumns {
  QVStockFlowColumns() : QVBucketTextColumns(1, 1, 0, 0, 0) {}
};

class CQStockFlowObj {
public:
  virtual ~CQStockFlowObj() {}
  CString strKey;                // item code, or item group code
  CString strText[5];
  BOOL bShown = TRUE;
  std::vector<double> stock;     // the stock at the end of each bucket
  // What moved within each bucket: quantities of 0 and above, negative quantities (open order
  // lots among them), and the seconds of production and consumption runs.
  std::vector<double> inflow, outflow;
  std::vector<long long> runSeconds;
  CString strItem;
  const _item* pItem = NULL;     // null when the item has no master record
  int nAlign[5] = {0, 0, 0, 0, 0};  // 3 for numeric texts
};

class CQStockFlowModel {
public:
  // ---- buckets ----------------------------------------------------------------------------
  int BucketCount() const { return m_bounds.empty() ? 0 : static_cast<int>(m_bounds.size()) - 1; }
  const std::vector<QVGanttTime>& Bounds() const { return m_bounds; }
  // The bucket holding t: the first whose end is at or after t (0 before the first bucket,
  // BucketCount() after the last).
  int BucketOf(QVGanttTime t) const;
  // a = the bucket holding tA; b = one more than the bucket holding tB (0 when tB is at or
  // before the origin), at most BucketCount().
  void BucketIndex(QVGanttTime tA, QVGanttTime tB, int& a, int& b) const;

  // ---- the data ---------------------------------------------------------------------------
  void Build(const QVStockSource& src, const QVStockFlowSettings& s);
  void FillTexts(const QVStockSource& src, const QVStockFlowColumns& cols);
  // The narrowing set becomes the items of the ITEMPLAN rows of the jobs; the shown flags
  // follow (texts and filters as at the last FillTexts).
  void Narrow(const QVStockSource& src, const CStringArray& jobs);
  void ClearNarrowing();
  // The alignment of text column c (0-4) as the last FillTexts set it: 3 (right) when the
  // column's field is numeric, else 0 (left); the last row with an item record decides.
  int ColumnAlign(int c) const { return c >= 0 && c < 5 ? m_nColAlign[c] : 0; }
  BOOL IsNarrowed() const { return !m_narrow.empty(); }
  void Clear();

  const std::vector<std::unique_ptr<CQStockFlowObj>>& Rows() const { return m_rows; }
  bool HasLot(LPCSTR pszLot) const { return m_lots.count(pszLot != NULL ? pszLot : "") != 0; }

  // The stock as a cell shows it: nFact decimals, 0 for |stock| of 5e-6 or less.
  static CString CellText(double dStock, int nFact);
  // The CSV text: the title line, the header (the key title, the titles of the shown text
  // columns 2-5, the start "%Y/%m/%d %H:%M" of each exported bucket), then one line per
  // listed row: its texts and the stock "%.2f" per bucket (a zero empty unless chZero is
  // '1'). Fields holding a comma, a quote or a line break are quoted.
  CString CsvText(LPCSTR pszTitle, const CString strTitles[5], const int nSel[5], const std::vector<int>& rows,
                  int nFirst, int nEnd, char chZero) const;

  bool CheckInvariants() const;

private:
  void BuildLots(const QVStockSource& src, const QVStockFlowSettings& s);
  void ComputeRow(const QVStockSource& src, const QVStockFlowSettings& s, CQStockFlowObj& row,
                  const std::vector<int>& planRows, const std::vector<std::pair<QVGanttTime, double>>* pOrderLots);
  void Group(const QVStockSource& src, int nKey);
  void ApplyShown();

  std::vector<QVGanttTime> m_bounds;
  std::vector<std::unique_ptr<CQStockFlowObj>> m_rows;
  std::unordered_set<std::string> m_lots;    // lot codes of the view's lot set
  std::unordered_set<std::string> m_narrow;  // item codes
  QVStockFlowColumns m_cols;
  int m_nColAlign[5] = {0, 0, 0, 0, 0};
};

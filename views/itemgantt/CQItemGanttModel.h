// CQItemGanttModel.h - the item Gantt chart without a window: the time buckets, the rows of
// main-resource work grouped by two key columns, the planned quantity of every row in every
// bucket (a job's quantity split over the buckets its production intervals meet, weighted by
// resource time on resources of kind 'F'), the row texts, colours, filter and sort, the shown
// texts with the carried rounding, and the CSV file. CQItemGanttV draws it and routes input;
// tests and benchmarks use the model alone over their own records.
//
// Data flow: Build(source, settings) makes the buckets and rows (lot set, rows per job,
// weighting sums, quantities, totals, grouping); FillTexts(source, columns) sets the texts,
// colours and visible flags; Sort(kinds) orders the rows; CarryTexts and CsvText read.
//
// Invariants (CheckInvariants checks them with QV_CHECK):
//   I1. The bucket bounds rise strictly; there are BucketCount() + 1 of them (none without
//       buckets) and at most QVITEM_MAX_BUCKETS buckets.
//   I2. A row keeps only the buckets it meets (a plan's many rows cost the buckets their jobs
//       meet, not every bucket of the period): its cells name buckets in rising order below
//       BucketCount(), and its total is the sum of their quantities.
//   I3. After a build every row has a positive total and a non-empty first key, and no two
//       rows have the same pair of keys.
//   I4. Rows() holds distinct rows, none null.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CQResGanttModel.h"
#include "QVBucketBuild.h"
#include "QVGanttTime.h"

enum { QVITEM_MAX_BUCKETS = 32000 };

// Key kinds of text columns 1 and 2.
enum QVItemKeyKind {
  QVITEM_KEY_RESOURCE = 1, QVITEM_KEY_RESGROUP = 2, QVITEM_KEY_ITEM = 3, QVITEM_KEY_ITEMGROUP = 4,
  QVITEM_KEY_LOT = 5, QVITEM_KEY_LOTNUMBER = 6, QVITEM_KEY_JOB = 7
};

// What a build reads of the view's settings: the shown period and its buckets (week start
// GT_ITEMWEEKSTROFSET), then the item Gantt's own.
struct QVItemGanttSettings : QVBucketPeriod {
  int nKey1 = 1, nKey2 = 1;                    // GT_ITEMCLMNMSEL1 and 2
  BOOL bItemRange = FALSE;                     // GT_ITEMRANGE
  QVGanttTime tmRangeStart = 0, tmRangeEnd = 0;
  CString strItemFilter, strLotFilter;         // GT_ITEMCALLFINDITEMCD, GT_ITEMCALLFINDLOTCD
};

// What FillTexts reads of the text columns (GT_ITEM...; free formats for selectors above 71).
struct QVItemGanttColumns : QVBucketTextColumns {
  QVItemGanttColumns() : QVBucketTextColumns(1, 1, 0, 0, 0) {}
  int nFact = 1;  // GT_ITEMFACT: decimals of the total
};

class CQItemGanttObj {
public:
  CString strRes, strKey1, strKey2, strItem;
  CString strText[5];
  BOOL bVisible = TRUE;
  COLORREF crColor = 0;          // 0 = none
  // The quantities of the buckets the row meets, by rising bucket (after a build); a bucket
  // not listed holds 0.
  std::vector<std::pair<int, double>> cells;
  std::vector<std::pair<int, double>> parts;  // bucket and share, while a build collects them
  const _resource* pResource = NULL;
  int nFirst = -1, nLast = -1;   // the job's first and last RESOURCEPLAN record taken
  const _job* pJob = NULL;
  double dTotal = 0;

  // The quantity of bucket k.
  double Qty(int k) const;
  // The quantity of every bucket [0, nBuckets).
  void DenseQty(int nBuckets, std::vector<double>& out) const;
};

class CQItemGanttModel {
public:
  // ---- buckets ----------------------------------------------------------------------------
  // Start of the first bucket: the display start's day plus the buckets' time of day (the
  // hours only when the unit is not the hour).
  static QVGanttTime FirstBucketStart(QVGanttTime tmDispStart, int nLowUnit, LPCSTR pszDateSep);
  // The next bucket's start after t; t itself when no step can be made (T1).
  static QVGanttTime NextBucketStart(QVGanttTime t, int nLowUnit, int nLowInt, int nWeekStart);
  // The bounds of the buckets from the first start up to the display end (count + 1 entries).
  static void MakeBuckets(const QVBucketPeriod& s, std::vector<QVGanttTime>& bounds);

  // ---- the data ---------------------------------------------------------------------------
  void Build(const QVResGanttSource& src, const QVItemGanttSettings& s);
  void FillTexts(const QVResGanttSource& src, const QVItemGanttColumns& cols);
  // Rows ordered by the text columns whose sort kind is not 0 (1 ascending, other descending).
  void Sort(const int nKinds[5]);
  void Clear();

  const std::vector<std::unique_ptr<CQItemGanttObj>>& Rows() const { return m_rows; }
  int BucketCount() const { return m_bounds.empty() ? 0 : static_cast<int>(m_bounds.size()) - 1; }
  const std::vector<QVGanttTime>& Bounds() const { return m_bounds; }
  // Weighting sum of a job on resources of kind 'F' (0 when none).
  double WeightSum(LPCSTR pszJob) const;
  bool HasLot(LPCSTR pszLot) const { return m_lots.count(pszLot != NULL ? pszLot : "") != 0; }

  // The text shown in each bucket: the quantity less the carried rounding with nFact decimals,
  // the carry being what the text reads back as less the quantity shown, so that a row's texts
  // add up. With bSkipZero a quantity within 5e-6 of 0 gets no text and leaves the carry.
  static void CarryTexts(const double* pQty, int nCount, int nFact, bool bSkipZero, std::vector<CString>& texts);
  // What a bucket cell shows of its carried text: the text when it fits the cell's width less
  // 4 pixels, else as many "#" as fit (nothing when none); with bHideZero a text that reads
  // as 0 is not shown (a run of "#" still is).
  static CString DrawnText(const CString& strCarried, int nTextWidth, int nCellWidth, int nHashWidth, bool bHideZero);
  // The CSV file's text: the title line, the header of the shown text columns and the bucket
  // starts, one line per visible row; quantities of 0 or less empty unless chZero is '1'.
  CString CsvText(LPCSTR pszTitle, const CString strTitles[5], const int nSel[5], int nFact, char chZero,
                  int nFirst = 0, int nEnd = -1) const;

  // The buckets [nFirst, nEnd) that meet the period [tFrom, tTo).
  void CoveredBuckets(QVGanttTime tFrom, QVGanttTime tTo, int& nFirst, int& nEnd) const;

  bool CheckInvariants() const;

private:
  bool PassesLot(const QVResGanttSource& src, const QVItemGanttSettings& s, const _job& job, bool bLotSet) const;
  void CollectLots(const QVResGanttSource& src, const QVItemGanttSettings& s);
  void AddPair(CQItemGanttObj& row, const _job& job, const _resourceplan& a, const _resourceplan& b);
  CString KeyText(const QVResGanttSource& src, const CQItemGanttObj& row, int nKind) const;
  void Group(const QVResGanttSource& src, const QVItemGanttSettings& s);

  std::vector<QVGanttTime> m_bounds;
  std::vector<std::unique_ptr<CQItemGanttObj>> m_rows;
  std::unordered_map<std::string, double> m_weights;  // job code -> weighting sum (negative)
  std::unordered_set<std::string> m_lots;      // lot codes that pass the lot conditions
};

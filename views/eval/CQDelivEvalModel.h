// CQDelivEvalModel.h - the evaluation histograms (due date, lead time, stay time) without a
// window: one row per finished item (plus the total row) holding the buckets of the per-lot
// values the engine gives, the row statistics (average and standard deviation), the texts,
// headings and alignments of the five text columns, the column filters, the labels of the two
// scale rows, the bar heights and the interval stepping of a bucket-column drag. CQDelivEvalV
// lays the grid out from it, draws the bars and routes input; tests and benchmarks use the
// model alone.
//
// Buckets: with width w (seconds) a value v falls into bucket v / w when v > 0 and into
// (v - w) / w when v <= 0 (division truncating toward zero), so bucket -1 holds
// -w < v <= 0: a lot that ends exactly on its due date is in bucket -1.
//
// Invariants (CheckInvariants checks them with QV_CHECK):
//   E1. Lowest() <= 0, Highest() >= -1 and BucketColumns() == Highest() - Lowest() + 1;
//       there is no bucket column exactly when no lot was counted.
//   E2. Every bucket of a row lies in [Lowest(), Highest()] with a count above 0; a row's lot
//       count is the sum of its bucket counts and its maximum count the largest of them.
//   E3. The total row is the last row, has an empty item code and is not in the row map; after
//       BuildTexts its lot count and every bucket count are the sums over the visible item rows.
//   E4. No two item rows share an item code, every item row is found under its code.
#pragma once

#include <afx.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "QVRecords.h"

class CQMapKeyM;

// One bucket of one row.
class CQDelivEvalLst {
public:
  virtual ~CQDelivEvalLst() {}
  int nIndex = 0;  // signed number of the time slice
  int nCount = 0;  // lots in the slice
};

// One finished-item row, or the total row (empty item code).
class CQDelivEvalObj {
public:
  CString strItem;
  CString strText[5];
  int bVisible = 1;
  COLORREF crChart = 0;  // the item's chart colour, 0 for none
  int nLots = 0;
  int nMaxCount = 0;
  double dValueSum = 0, dSpreadSum = 0, dSpreadSquares = 0;  // seconds, seconds, seconds²
  std::vector<std::unique_ptr<CQDelivEvalLst>> buckets;        // in order of first use
  const _order* pOrder = NULL;  // of the first lot that made the row
  const _lot* pLot = NULL;

  // The bucket of an index, made (count 0) when bCreate and missing; NULL otherwise.
  CQDelivEvalLst* Bucket(int nIndex, bool bCreate);
  void Count(int nIndex, int nAdd);

private:
  std::unordered_map<int, CQDelivEvalLst*> m_map;
};

// What a build reads of the plan.
struct QVEvalSource {
  const _lot* pLots = NULL;  // the LOT table in record order
  int nLots = 0;
  CMapStringToPtr* pOrders = NULL;  // LOTCODE -> _order
  CMapStringToPtr* pItems = NULL;   // ITEMCODE -> _item
  CQMapKeyM* pMasterKeys = NULL;    // the field formatter's indexes; may be null
};

// The value one lot contributes: 0 when the lot counts, with the bucket and spread values in
// seconds.
typedef std::function<int(const _lot& lot, long long& nBucketValue, long long& nSpreadValue)> QVEvalLotValueFn;

// The text-column settings and the texts the build writes.
struct QVEvalColumns {
  int nSel[5] = {1, 2, 3, 4, 0};
  CString strTitle[5];   // heading overrides
  CString strFormat[5];  // free formats (selection 6 or more)
  CString strFind[5];    // wildcard filters
};
struct QVEvalTexts {
  CString strHeading[6];  // headings of selections 0 .. 5 (0 empty)
  CString strUnit[3];     // "(日)", "(時間)", "(週)"
  CString strTotal;       // "全体"
};

// One joined cell of the upper scale row over bucket columns [nFirst, nLast] (0-based).
struct QVEvalUpperCell {
  int nFirst = 0, nLast = 0;
  CString strText;
};

class CQDelivEvalModel {
public:
  enum { UNIT_DAY = 2, UNIT_HOUR = 3 };  // any other unit value is a week

  // ---- the numeric rules ----------------------------------------------------------------
  static long long UnitSeconds(int nUnit);
  static long long BucketWidth(int nUnit, int nInterval);
  static int BucketOf(long long v, long long w);
  // The standard deviation of n values from their sum and sum of squares: the square root of
  // the variance clamped at 0 (rounding can make it slightly negative), 0 for n <= 0.
  static double Sigma(double dSum, double dSquares, int n);
  // Pixels a bar of count c rises in a cell of the height, against the row's maximum count.
  static int BarHeight(int nCount, int nMaxCount, int nCellHeight);
  // A bucket-column drag to nWidth pixels: TRUE when the view is to be rebuilt, with
  // nInterval stepped as the bucket unit asks.
  static BOOL StepInterval(int nWidth, int nUnit, int& nInterval);
  // The labels of the scale rows for bucket columns Lowest() .. Highest().
  static void ScaleLabels(int nLowest, int nColumns, int nUpUnit, int nUpInt, int nLowUnit, int nLowInt,
                          const CString strUnitName[3], std::vector<QVEvalUpperCell>& upper,
                          std::vector<CString>& lower);
  // The unit name of a unit setting from the three names day, hour, week.
  static const CString& UnitName(int nUnit, const CString strNames[3]);

  // ---- the data ---------------------------------------------------------------------------
  // Rows and histogram: every enabled lot with an end time, an order and an item code, whose
  // value the function gives. pfnNewIndex runs once before the values are asked (may be empty).
  void Build(const QVEvalSource& src, int nUnit, int nInterval, const QVEvalLotValueFn& value,
             const std::function<void()>& pfnNewIndex);
  // Texts, headings, alignments, chart colours, filters and the total row.
  void BuildTexts(const QVEvalSource& src, const QVEvalColumns& cols, const QVEvalTexts& texts, int nUnit);
  void Clear();

  const std::vector<std::unique_ptr<CQDelivEvalObj>>& Rows() const { return m_rows; }
  const CQDelivEvalObj* Total() const { return m_rows.empty() ? NULL : m_rows.back().get(); }
  int Lowest() const { return m_nLowest; }
  int Highest() const { return m_nHighest; }
  int BucketColumns() const { return m_nHighest - m_nLowest + 1; }
  long long Width() const { return m_nWidth; }
  const CString& Heading(int nCol) const { return m_strHeading[nCol]; }
  int Alignment(int nCol) const { return m_nAlign[nCol]; }
  const CQDelivEvalObj* Find(LPCSTR pszItem) const;

  bool CheckInvariants() const;

private:
  static bool LotCounts(const _lot& lot);
  const _order* OrderOf(const QVEvalSource& src, const _lot& lot) const;
  void StatTexts(const CQDelivEvalObj& row, const int nDefaultSel[5], long long nDivisor, CQDelivEvalObj& out);

  std::vector<std::unique_ptr<CQDelivEvalObj>> m_rows;  // item rows, then the total row
  std::unordered_map<std::string, CQDelivEvalObj*> m_map;
  int m_nLowest = 0, m_nHighest = -1;
  long long m_nWidth = 3600;
  bool m_bTexts = false;  // BuildTexts ran after the last Build (the total is made)
  CString m_strHeading[5];
  int m_nAlign[5] = {0, 0, 0, 0, 0};
};

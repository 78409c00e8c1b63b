// CQDelivEvalModel.cpp - rows, buckets, statistics, texts and scale labels of the evaluation
// histograms (see CQDelivEvalModel.h).
#include "CQDelivEvalModel.h"

#include <limits.h>
#include <math.h>
#include <string.h>

#include <algorithm>

#include "AfxDefs.h"
#include "CData2Str.h"
#include "QVFieldText.h"

namespace {

// Any unit other than day and hour counts as a week of 168 hours.
int EvalUnitHours(int nUnit) {
  return nUnit == CQDelivEvalModel::UNIT_DAY ? 24 : nUnit == CQDelivEvalModel::UNIT_HOUR ? 1 : 168;
}

}  // namespace

// ---- rows --------------------------------------------------------------------------------

CQDelivEvalLst* CQDelivEvalObj::Bucket(int nIndex, bool bCreate) {
  // The vector owns the buckets and the map only points at them, so both must be filled together.
  // The vector keeps the order in which the indexes first came up, not the order of the indexes.
  auto it = m_map.find(nIndex);
  if (it != m_map.end()) return it->second;
  if (!bCreate) return NULL;
  buckets.emplace_back(new CQDelivEvalLst);
  CQDelivEvalLst* p = buckets.back().get();
  p->nIndex = nIndex;
  m_map[nIndex] = p;
  return p;
}

// The maximum is only ever raised, so nAdd must not be negative: a count that shrank would leave
// nMaxCount too high.
void CQDelivEvalObj::Count(int nIndex, int nAdd) {
  CQDelivEvalLst* p = Bucket(nIndex, true);
  p->nCount += nAdd;
  nMaxCount = std::max(nMaxCount, p->nCount);
}

// ---- the numeric rules -------------------------------------------------------------------

long long CQDelivEvalModel::UnitSeconds(int nUnit) { return 3600LL * EvalUnitHours(nUnit); }

// An interval below 1 (a hand-edited parameter) counts as 1: a width of 0 would divide by zero.
long long CQDelivEvalModel::BucketWidth(int nUnit, int nInterval) {
  return UnitSeconds(nUnit) * std::max(1, nInterval);
}

// Bucket 0 holds the values above 0 and below w, bucket -1 those above -w up to and including 0.
// With w = 86400, 1 gives 0, 86400 gives 1, 0 gives -1 and -86400 gives -2.
int CQDelivEvalModel::BucketOf(long long v, long long w) {
  if (w <= 0) w = 1;
  // (v - w) / w for v <= 0 is -1 - (-v) / w; written in unsigned arithmetic it cannot overflow.
  long long b;
  if (v > 0) b = v / w;
  else b = -1 - static_cast<long long>((0ULL - static_cast<unsigned long long>(v)) / static_cast<unsigned long long>(w));
  // Kept within a quarter of the int range, so that a span of buckets is always an int.
  return static_cast<int>(std::max<long long>(INT_MIN / 4, std::min<long long>(INT_MAX / 4, b)));
}

// Standard deviation over all n values from their running sums, so that no list of values is
// needed. The values 2 and 4 give sum 6 and squares 20, hence (20 - 18) / 2 = 1. Rounding can push
// the variance of equal values slightly below 0, which sqrt must not see.
double CQDelivEvalModel::Sigma(double dSum, double dSquares, int n) {
  if (n <= 0) return 0;
  const double dVar = (dSquares - dSum * dSum / n) / n;
  return dVar > 0 ? sqrt(dVar) : 0;
}

// The highest bar stays 5 short of the cell height. Count 3 of a maximum of 4 in a cell of 45
// gives 0.75 * 40 = 30.
int CQDelivEvalModel::BarHeight(int nCount, int nMaxCount, int nCellHeight) {
  if (nCount <= 0 || nMaxCount <= 0 || nCellHeight <= 5) return 0;
  return static_cast<int>(static_cast<double>(nCount) / nMaxCount * (nCellHeight - 5));
}

// Picks the next hour interval from the column width: up to 20 it becomes coarser (1, 4, 12, 24),
// above 80 finer. FALSE means there is nothing to step to. TRUE alone does not mean that nInterval
// changed: above 80 a unit other than hours, or an interval missing from the table, comes back as
// it was.
BOOL CQDelivEvalModel::StepInterval(int nWidth, int nUnit, int& nInterval) {
  const int n = nInterval;
  if (nWidth <= 20 && nUnit == UNIT_HOUR) {
    if (n == 24) return FALSE;
    nInterval = n == 1 ? 4 : n == 2 ? 8 : (n == 3 || n == 4) ? 12 : 24;
    return TRUE;
  }
  if (nWidth <= 80) return FALSE;
  if (nUnit != UNIT_HOUR) return TRUE;
  if (n == 1) return FALSE;
  // The way down is not the reverse of the way up: 24 goes to 8, 8 to 3, 3 to 2 and 2 to 1, while
  // narrow columns take 3 straight to 12.
  static const int kFrom[] = {2, 3, 4, 8, 12, 24}, kTo[] = {1, 2, 3, 3, 4, 8};
  for (int i = 0; i < 6; ++i)
    if (n == kFrom[i]) nInterval = kTo[i];
  return TRUE;
}

// The names are expected in the order day, hour, week. The result refers into the caller's array
// and lives only as long as that does.
const CString& CQDelivEvalModel::UnitName(int nUnit, const CString strNames[3]) {
  return nUnit == UNIT_DAY ? strNames[0] : nUnit == UNIT_HOUR ? strNames[1] : strNames[2];
}

void CQDelivEvalModel::ScaleLabels(int nLowest, int nColumns, int nUpUnit, int nUpInt, int nLowUnit, int nLowInt,
                                   const CString strUnitName[3], std::vector<QVEvalUpperCell>& upper,
                                   std::vector<CString>& lower) {
  upper.clear();
  lower.assign(static_cast<size_t>(std::max(0, nColumns)), CString());
  const long long d = nLowInt, fd = EvalUnitHours(nLowUnit), fu = EvalUnitHours(nUpUnit);
  const long long u = nUpInt > 0 ? nUpInt : 1;
  const CString& strUp = UnitName(nUpUnit, strUnitName);
  const CString& strLow = UnitName(nLowUnit, strUnitName);
  // Upper label: the start of the column in whole upper units, rounded down to a multiple of the
  // upper interval. With 4-hour columns under days, b = 7 starts at hour 28, and 28 / 24 gives 1.
  // Multiplying before dividing keeps the hours that do not fill a day.
  for (int c = 0; c < nColumns; ++c) {
    const long long b = static_cast<long long>(nLowest) + c;
    CString strLabel;
    if (b >= 0) {
      const long long x = (b * d * fd) / fu;
      strLabel.Format("%lld%s", u * (x / u), static_cast<LPCSTR>(strUp));
    } else {
      // Negative columns are measured from their end nearest zero, hence b + 1. With 4-hour
      // columns, -1 to -6 give "-0" and -7 gives "-1". The minus sign also keeps the "-0" cell
      // from merging with the "0" cell beside it.
      const long long x = (llabs((b + 1) * d) * fd) / fu;
      strLabel.Format("-%lld%s", llabs(u * (x / u)), static_cast<LPCSTR>(strUp));
    }
    if (!upper.empty() && upper.back().strText == strLabel) {
      upper.back().nLast = c;
    } else {
      QVEvalUpperCell cell;
      cell.nFirst = cell.nLast = c;
      cell.strText = strLabel;
      upper.push_back(cell);
    }
  }
  // Lower labels count away from zero inside each upper cell: 0, 4, 8 up to 20 for a day of 4-hour
  // columns, and -20 up to -0 on the negative side. A cell never mixes signs, so its last column
  // decides for all of it.
  for (const QVEvalUpperCell& g : upper) {
    const bool bNegative = static_cast<long long>(nLowest) + g.nLast < 0;
    for (int c = g.nFirst; c <= g.nLast; ++c) {
      CString& s = lower[static_cast<size_t>(c)];
      if (bNegative) s.Format("-%lld%s", d * (g.nLast - c), static_cast<LPCSTR>(strLow));
      else s.Format("%lld%s", d * (c - g.nFirst), static_cast<LPCSTR>(strLow));
    }
  }
}

// ---- building ------------------------------------------------------------------------------

void CQDelivEvalModel::Clear() {
  m_bTexts = false;
  m_map.clear();
  m_rows.clear();
  // An empty range that Build widens with min and max. Starting at 0 and -1 keeps the zero line in
  // it: lots in bucket 3 alone give 0 to 3, lots in bucket -4 alone give -4 to -1.
  m_nLowest = 0;
  m_nHighest = -1;
}

bool CQDelivEvalModel::LotCounts(const _lot& lot) { return lot.ENABLEDLOT[0] == 'Y' && lot.LOTENDDATETIME != 0; }

// NULL leaves the lot out of the evaluation: no order table, no order under the lot code, or an
// order without an item code. An item row needs a key that is not empty, as the total row is the
// one with an empty item.
const _order* CQDelivEvalModel::OrderOf(const QVEvalSource& src, const _lot& lot) const {
  void* p = NULL;
  if (src.pOrders == NULL || !src.pOrders->Lookup(QVFieldString(lot.LOTCODE).c_str(), p) || p == NULL) return NULL;
  const _order* pOrder = static_cast<const _order*>(p);
  return pOrder->ITEMCODE[0] != 0 ? pOrder : NULL;
}

// Two passes over the lots: the first makes the rows, the second counts. The rows keep pointers to
// the orders and lots of src, so these must outlive the model's use of them.
void CQDelivEvalModel::Build(const QVEvalSource& src, int nUnit, int nInterval, const QVEvalLotValueFn& value,
                             const std::function<void()>& pfnNewIndex) {
  Clear();
  m_nWidth = BucketWidth(nUnit, nInterval);
  // Rows in the order of the first lot of each finished item.
  for (int i = 0; i < src.nLots; ++i) {
    const _lot& lot = src.pLots[i];
    if (!LotCounts(lot)) continue;
    const _order* pOrder = OrderOf(src, lot);
    if (pOrder == NULL) continue;
    const std::string strItem = QVFieldString(pOrder->ITEMCODE);
    if (m_map.count(strItem) != 0) continue;
    m_rows.emplace_back(new CQDelivEvalObj);
    CQDelivEvalObj* pRow = m_rows.back().get();
    pRow->strItem = strItem.c_str();
    pRow->pOrder = pOrder;
    pRow->pLot = &lot;
    m_map[strItem] = pRow;
  }
  // Last in m_rows and absent from m_map. It stays empty here; BuildTexts fills it once the
  // visible rows are known.
  m_rows.emplace_back(new CQDelivEvalObj);  // the total row
  // Called when all rows exist and before the first value is asked for.
  if (pfnNewIndex) pfnNewIndex();
  for (int i = 0; i < src.nLots; ++i) {
    const _lot& lot = src.pLots[i];
    if (!LotCounts(lot)) continue;
    const _order* pOrder = OrderOf(src, lot);
    if (pOrder == NULL) continue;
    auto it = m_map.find(QVFieldString(pOrder->ITEMCODE));
    if (it == m_map.end()) continue;
    long long v = 0, s = 0;
    // A result other than 0 leaves the lot uncounted. Its row stays, so an item can have a row
    // with no lots.
    if (!value || value(lot, v, s) != 0) continue;
    const int b = BucketOf(v, m_nWidth);
    m_nLowest = std::min(m_nLowest, b);
    m_nHighest = std::max(m_nHighest, b);
    CQDelivEvalObj& row = *it->second;
    row.Count(b, 1);
    row.nLots += 1;
    // Two measures per lot: v chooses the bucket and gives the average, s serves only the
    // deviation.
    row.dValueSum += static_cast<double>(v);
    row.dSpreadSum += static_cast<double>(s);
    row.dSpreadSquares += static_cast<double>(s) * static_cast<double>(s);
  }
}

// Average and deviation texts of a row into the columns whose default heading asks for them.
// A row without a counted lot shows both empty (an average of nothing is no number).
void CQDelivEvalModel::StatTexts(const CQDelivEvalObj& row, const int nDefaultSel[5], long long nDivisor,
                                 CQDelivEvalObj& out) {
  for (int c = 1; c < 5; ++c) {
    // Selection 3 is the average, 4 the deviation. The sums are in seconds and the divisor turns
    // them into the unit: an average of 129600 shown in days is "1.50".
    if (nDefaultSel[c] != 3 && nDefaultSel[c] != 4) continue;
    m_nAlign[c] = 3;
    out.strText[c].Empty();
    if (row.nLots <= 0) continue;
    const double dValue = nDefaultSel[c] == 3 ? row.dValueSum / row.nLots
                                              : Sigma(row.dSpreadSum, row.dSpreadSquares, row.nLots);
    out.strText[c].Format("%.2f", dValue / static_cast<double>(nDivisor));
  }
}

// Runs once after each Build: the total is added to, not reset, and a hidden row is not shown
// again, so a second run on the same rows would count them twice.
void CQDelivEvalModel::BuildTexts(const QVEvalSource& src, const QVEvalColumns& cols, const QVEvalTexts& texts,
                                  int nUnit) {
  const long long nDivisor = UnitSeconds(nUnit);
  const CString& strUnitText = texts.strUnit[nUnit == UNIT_DAY ? 0 : nUnit == UNIT_HOUR ? 1 : 2];
  int nSel[5];
  CString strFormat[5];
  // Indexed by the column selection. Entries 3 and 4 only hold the place, as StatTexts fills those
  // columns; a selection above 5 uses the column's own format.
  static const char* const kFormats[6] = {"", "%FCD", "%FNM", "___", "___", "%FCM"};
  for (int c = 0; c < 5; ++c) {
    nSel[c] = std::max(0, cols.nSel[c]);
    strFormat[c] = nSel[c] <= 5 ? CString(kFormats[nSel[c]]) : cols.strFormat[c];
    CString strDefault = nSel[c] <= 5 ? texts.strHeading[nSel[c]] : CString();
    if (nSel[c] == 3 || nSel[c] == 4) strDefault += strUnitText;
    m_strHeading[c] = cols.strTitle[c].IsEmpty() ? strDefault : cols.strTitle[c];
    m_nAlign[c] = 0;
  }
  CData2Str conv;
  const size_t nItems = m_rows.empty() ? 0 : m_rows.size() - 1;
  for (size_t i = 0; i < nItems; ++i) {
    CQDelivEvalObj& row = *m_rows[i];
    row.strText[0] = row.strItem;
    StatTexts(row, nSel, nDivisor, row);
    for (int c = 1; c < 5; ++c) {
      if (nSel[c] == 3 || nSel[c] == 4) continue;
      row.strText[c].Empty();
      if (strFormat[c].IsEmpty()) continue;
      // The alignment belongs to the column, not the row, so the last row that converts
      // successfully decides it.
      int nKind = QVTK_NONE;
      if (conv.ConvertFieldText(row.strText[c], &nKind, strFormat[c], src.pMasterKeys, NULL, NULL, row.pOrder, NULL,
                                row.pLot, NULL, FALSE, "", "", NULL) == 1)
        m_nAlign[c] = (nKind == QVTK_INTEGER || nKind == QVTK_NUMBER) ? 3 : 0;
    }
    void* p = NULL;
    row.crChart = 0;
    if (src.pItems != NULL && src.pItems->Lookup(row.strItem, p) && p != NULL)
      row.crChart = static_cast<COLORREF>(static_cast<const _item*>(p)->COLOR);
    // The filter needs the finished texts, so it comes last. A row must match every pattern that
    // is not empty; one miss hides it.
    for (int c = 0; c < 5; ++c)
      if (!cols.strFind[c].IsEmpty() && row.bVisible && !MatchWildcard(cols.strFind[c], row.strText[c]))
        row.bVisible = 0;
  }
  if (m_rows.empty()) return;
  m_bTexts = true;
  // The total over the visible rows.
  CQDelivEvalObj& total = *m_rows.back();
  for (size_t i = 0; i < nItems; ++i) {
    const CQDelivEvalObj& row = *m_rows[i];
    if (!row.bVisible) continue;
    total.nLots += row.nLots;
    total.dValueSum += row.dValueSum;
    total.dSpreadSum += row.dSpreadSum;
    total.dSpreadSquares += row.dSpreadSquares;
    // Adding through Count gives the total its own maximum: 3 and 2 lots of two rows in one bucket
    // make 5. The bucket range still covers the hidden rows, so filtering does not move the scale.
    for (const auto& b : row.buckets) total.Count(b->nIndex, b->nCount);
  }
  for (int c = 0; c < 5; ++c) total.strText[c].Empty();
  total.strText[0] = texts.strTotal;
  StatTexts(total, nSel, nDivisor, total);
}

// The total row is not in the map and cannot be found here.
const CQDelivEvalObj* CQDelivEvalModel::Find(LPCSTR pszItem) const {
  auto it = m_map.find(pszItem != NULL ? pszItem : "");
  return it != m_map.end() ? it->second : NULL;
}

bool CQDelivEvalModel::CheckInvariants() const {
  // The results are joined with &= rather than &&, so that a failed check does not keep the later
  // ones from running.
  bool ok = QV_CHECK(m_nLowest <= 0 && m_nHighest >= -1);
  ok &= QV_CHECK(!m_rows.empty() || BucketColumns() == 0);
  int nAllLots = 0;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const CQDelivEvalObj& row = *m_rows[i];
    const bool bTotal = i + 1 == m_rows.size();
    int nSum = 0, nMax = 0;
    for (const auto& b : row.buckets) {
      ok &= QV_CHECK(b->nIndex >= m_nLowest && b->nIndex <= m_nHighest && b->nCount > 0);
      nSum += b->nCount;
      nMax = std::max(nMax, b->nCount);
    }
    // Holds for the total row before BuildTexts too, where all of these are 0.
    ok &= QV_CHECK(nSum == row.nLots && nMax == row.nMaxCount);
    if (bTotal) {
      ok &= QV_CHECK(row.strItem.IsEmpty() && m_map.count("") == 0);
    } else {
      auto it = m_map.find(std::string(row.strItem));
      ok &= QV_CHECK(!row.strItem.IsEmpty() && it != m_map.end() && it->second == &row);
      nAllLots += row.nLots;
    }
  }
  ok &= QV_CHECK(m_map.size() + (m_rows.empty() ? 0 : 1) == m_rows.size());
  // The bucket range is open exactly when some lot was counted, hidden rows included.
  ok &= QV_CHECK((nAllLots == 0) == (BucketColumns() == 0));
  if (m_bTexts && !m_rows.empty()) {
    // E3: the total is the sum of the visible item rows, bucket by bucket.
    std::unordered_map<int, int> sums;
    int nVisibleLots = 0;
    for (size_t i = 0; i + 1 < m_rows.size(); ++i) {
      if (!m_rows[i]->bVisible) continue;
      nVisibleLots += m_rows[i]->nLots;
      for (const auto& b : m_rows[i]->buckets) sums[b->nIndex] += b->nCount;
    }
    const CQDelivEvalObj& total = *m_rows.back();
    ok &= QV_CHECK(total.nLots == nVisibleLots && total.buckets.size() == sums.size());
    // With equal numbers of buckets, a match for each bucket of the total proves both sides the
    // same. An index missing from sums reads as 0 and fails, since counts are above 0.
    for (const auto& b : total.buckets) ok &= QV_CHECK(sums[b->nIndex] == b->nCount);
  }
  return ok;
}

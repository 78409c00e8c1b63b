// CQStockFlowModel.cpp - buckets, rows and stock of the stock flow view.
#include "CQStockFlowModel.h"
#include "QVPlanRecords.h"

#include <math.h>
#include <time.h>

#include <algorithm>
#include <unordered_map>

#include "AfxDefs.h"
#include "CData2Str.h"
#include "CQItemGanttModel.h"
#include "QVCsvField.h"
#include "QVFieldText.h"
#include "QVViewTime.h"

namespace {

// Item field tokens of the text-column kinds 1 .. 28.
const char* const kStockFlowTokens[28] = {
    "%ICD", "%INM", "%IFM", "%IS1", "%IS2", "%IS3", "%IS4", "%IS5", "%IS6", "%IS7",
    "%IS8", "%IM1", "%IM2", "%IM3", "%IM4", "%IM5", "%IM6", "%IM7", "%IM8", "%IN1",
    "%IN2", "%IN3", "%IN4", "%IN5", "%IN6", "%IN7", "%IN8", "%ICM"};

// One change of a row's stock, in the order the rows give them.
struct StockChange {
  int nOrder;    // position in the sequence of changes
  int nBucket;
  int nKind;     // 0 set from the bucket on, 1 add from the bucket on, 2 add to the bucket alone
  double dValue;
};

// Sums over positions of the sequence (a Fenwick tree).
class StockOrderSums {
public:
  explicit StockOrderSums(int n) : m_t(static_cast<size_t>(n) + 1, 0.0) {}
  void Add(int i, double v) {
    for (++i; i < static_cast<int>(m_t.size()); i += i & -i) m_t[static_cast<size_t>(i)] += v;
  }
  // Sum of positions 0 .. i.
  double Prefix(int i) const {
    double s = 0;
    for (++i; i > 0; i -= i & -i) s += m_t[static_cast<size_t>(i)];
    return s;
  }

private:
  std::vector<double> m_t;
};

// The stock of every bucket: the last set (in sequence order) at or before the bucket, plus
// every later addition from a bucket at or before it, plus the later additions to it alone.
void StockReplay(std::vector<StockChange>& changes, int nBuckets, std::vector<double>& stock) {
  stock.assign(static_cast<size_t>(nBuckets), 0.0);
  if (changes.empty() || nBuckets <= 0) return;
  std::stable_sort(changes.begin(), changes.end(),
                   [](const StockChange& a, const StockChange& b) { return a.nBucket < b.nBucket; });
  const int nChanges = static_cast<int>(changes.size());
  StockOrderSums sums(nChanges);
  double dTotal = 0;
  int nSetOrder = -1;
  double dSet = 0;
  size_t i = 0;
  for (int k = 0; k < nBuckets; ++k) {
    const size_t nFirst = i;
    for (; i < changes.size() && changes[i].nBucket == k; ++i) {
      const StockChange& c = changes[i];
      if (c.nKind == 0 && c.nOrder > nSetOrder) {
        nSetOrder = c.nOrder;
        dSet = c.dValue;
      } else if (c.nKind == 1) {
        sums.Add(c.nOrder, c.dValue);
        dTotal += c.dValue;
      }
    }
    double v = (nSetOrder >= 0 ? dSet : 0.0) + dTotal - (nSetOrder >= 0 ? sums.Prefix(nSetOrder) : 0.0);
    for (size_t j = nFirst; j < i; ++j)
      if (changes[j].nKind == 2 && changes[j].nOrder > nSetOrder) v += changes[j].dValue;
    stock[static_cast<size_t>(k)] = v;
  }
}


}  // namespace

// ---- buckets ------------------------------------------------------------------------------

int CQStockFlowModel::BucketOf(QVGanttTime t) const {
  const int n = BucketCount();
  if (n == 0) return 0;
  // Ends are m_bounds[1 .. n]; the first end at or after t.
  auto it = std::lower_bound(m_bounds.begin() + 1, m_bounds.end(), t);
  return static_cast<int>(it - (m_bounds.begin() + 1));
}

void CQStockFlowModel::BucketIndex(QVGanttTime tA, QVGanttTime tB, int& a, int& b) const {
  const int n = BucketCount();
  a = std::min(BucketOf(tA), n);
  b = n == 0 || tB <= m_bounds[0] ? 0 : std::min(BucketOf(tB) + 1, n);
}

// ---- build --------------------------------------------------------------------------------

void CQStockFlowModel::Clear() {
  m_bounds.clear();
  m_rows.clear();
  m_lots.clear();
}

void CQStockFlowModel::BuildLots(const QVStockSource& src, const QVStockFlowSettings& s) {
  m_lots.clear();
  for (int i = 0; i < src.nLots; ++i) {
    const _lot& l = src.pLots[i];
    if (l.ENABLEDLOT[0] != 'Y') continue;
    if (s.bRange && (l.EST < s.tmRangeStart || l.EST > s.tmRangeEnd)) continue;
    const std::string strLot = QVFieldString(l.LOTCODE);
    if (!s.strFindItem.IsEmpty()) {
      const _order* pOrder = QVFindRecord<const _order>(src.pOrders, strLot.c_str());
      if (pOrder == NULL || !MatchWildcard(s.strFindItem, QVFieldString(pOrder->ITEMCODE).c_str())) continue;
    }
    m_lots.insert(strLot);
  }
}

void CQStockFlowModel::Build(const QVStockSource& src, const QVStockFlowSettings& s) {
  m_rows.clear();
  CQItemGanttModel::MakeBuckets(s, m_bounds);
  BuildLots(src, s);
  // Rows in the order their items first appear; each item's plan rows in table order.
  std::unordered_map<std::string, size_t> rowOf;
  std::vector<std::vector<int>> planRows;
  for (int i = 0; i < src.nRows; ++i) {
    const std::string strItem = QVFieldString(src.pRows[i].ITEMCODE);
    auto it = rowOf.find(strItem);
    if (it == rowOf.end()) {
      it = rowOf.emplace(strItem, m_rows.size()).first;
      std::unique_ptr<CQStockFlowObj> p(new CQStockFlowObj);
      p->strItem = strItem.c_str();
      p->pItem = QVFindRecord<const _item>(src.pItems, strItem.c_str());
      m_rows.push_back(std::move(p));
      planRows.emplace_back();
    }
    planRows[it->second].push_back(i);
  }
  // The open order lots by the item code of their order, grouped once.
  std::unordered_map<std::string, std::vector<std::pair<QVGanttTime, double>>> lotsOf;
  if (s.bOrderQty) {
    for (int i = 0; i < src.nLots; ++i) {
      const _lot& l = src.pLots[i];
      if (l.ENABLEDLOT[0] != 'Y') continue;
      const _order* pOrder = QVFindRecord<const _order>(src.pOrders, QVFieldString(l.LOTCODE).c_str());
      if (pOrder == NULL) continue;
      lotsOf[QVFieldString(pOrder->ITEMCODE)].emplace_back(l.EST, l.QTY);
    }
  }
  for (size_t r = 0; r < m_rows.size(); ++r) {
    CQStockFlowObj& row = *m_rows[r];
    const std::vector<std::pair<QVGanttTime, double>>* pLots = NULL;
    if (s.bOrderQty && row.pItem != NULL && row.pItem->RESERVE4[0] != 'Y') {
      auto it = lotsOf.find(std::string(row.strItem));
      if (it != lotsOf.end()) pLots = &it->second;
    }
    ComputeRow(src, s, row, planRows[r], pLots);
  }
  Group(src, s.nKey);
}

void CQStockFlowModel::ComputeRow(const QVStockSource& src, const QVStockFlowSettings&, CQStockFlowObj& row,
                                  const std::vector<int>& planRows,
                                  const std::vector<std::pair<QVGanttTime, double>>* pOrderLots) {
  const int nBuckets = BucketCount();
  std::vector<StockChange> changes;
  int nOrder = 0;
  row.inflow.assign(static_cast<size_t>(nBuckets), 0.0);
  row.outflow.assign(static_cast<size_t>(nBuckets), 0.0);
  row.runSeconds.assign(static_cast<size_t>(nBuckets), 0);
  auto flow = [&row](int k, double v) { (v < 0 ? row.outflow : row.inflow)[static_cast<size_t>(k)] += v; };
  // The next plan row of the item with the same type and job, for each plan row.
  std::vector<int> next(planRows.size(), -1);
  {
    std::unordered_map<std::string, int> later;
    for (size_t j = planRows.size(); j-- > 0;) {
      const _itemplan& r = src.pRows[planRows[j]];
      std::string key = QVFieldString(r.TYPE) + '\x01' + QVFieldString(r.JOBCODE);
      auto it = later.find(key);
      next[j] = it != later.end() ? it->second : -1;
      later[key] = static_cast<int>(j);
    }
  }
  for (size_t j = 0; j < planRows.size(); ++j) {
    const _itemplan& r = src.pRows[planRows[j]];
    const char chType = r.TYPE[0];
    if (r.STATUS[0] == 'T' && (chType == 'T' || chType == 'I' || chType == 'O')) {
      // A receipt at a bucket's end counts in the next bucket, a shipment in that one.
      const QVGanttTime t = r.ITEMDATETIME + (chType == 'O' ? 0 : 1);
      const int n = BucketOf(t);
      if (n < nBuckets) {
        changes.push_back({nOrder++, n, chType == 'T' ? 0 : 1, r.RESQTY});
        flow(n, r.RESQTY);
      }
    } else if ((chType == 'C' || chType == 'P') && QVIsStartRow(r)) {
      if (next[j] < 0) continue;
      const _itemplan& e = src.pRows[planRows[static_cast<size_t>(next[j])]];
      if (!QVIsEndRow(e)) continue;
      const int g = BucketOf(r.ITEMDATETIME);
      int h = nBuckets == 0 || e.ITEMDATETIME <= m_bounds[0] ? 0 : BucketOf(e.ITEMDATETIME) + 1;
      h = std::min(h, nBuckets);
      if (g >= h) continue;
      if (r.RESQTY == 0.0) {
        changes.push_back({nOrder++, h - 1, 1, e.RESQTY});
        continue;
      }
      // A rate per minute spread over the buckets of the run: the stock at a bucket's end
      // holds the run up to there; the flows and run seconds of a bucket only its own share.
      double dLast = 0;
      for (int k = g; k < h; ++k) {
        const QVGanttTime tEnd = std::min(m_bounds[static_cast<size_t>(k) + 1], e.ITEMDATETIME);
        if (!(r.ITEMDATETIME < tEnd)) continue;
        dLast = static_cast<double>(tEnd - r.ITEMDATETIME) / 60.0 * r.RESQTY;
        changes.push_back({nOrder++, k, 2, dLast});
        // The first bucket takes the run from its start (a start before the origin counts in
        // the first bucket); later buckets from their own start.
        const long long d = tEnd - (k == g ? r.ITEMDATETIME : m_bounds[static_cast<size_t>(k)]);
        row.runSeconds[static_cast<size_t>(k)] += d;
        flow(k, static_cast<double>(d) / 60.0 * r.RESQTY);
      }
      if (h < nBuckets) changes.push_back({nOrder++, h, 1, dLast});
    }
  }
  // The open order lots of the item leave the stock once, after its plan rows.
  if (pOrderLots != NULL) {
    for (const std::pair<QVGanttTime, double>& l : *pOrderLots) {
      const int n = BucketOf(l.first);
      if (n < nBuckets) {
        changes.push_back({nOrder++, n, 1, -l.second});
        row.outflow[static_cast<size_t>(n)] -= l.second;
      }
    }
  }
  StockReplay(changes, nBuckets, row.stock);
}

void CQStockFlowModel::Group(const QVStockSource& src, int nKey) {
  std::unordered_map<std::string, size_t> firstOf;
  std::vector<std::unique_ptr<CQStockFlowObj>> kept;
  for (std::unique_ptr<CQStockFlowObj>& p : m_rows) {
    CString strKey;
    if (nKey == 1) strKey = p->strItem;
    else if (nKey == 2) strKey = QVGetItemGroupCode(src.pItems, p->strItem);
    if (strKey.IsEmpty()) continue;
    auto it = firstOf.find(std::string(strKey));
    if (it != firstOf.end()) {
      CQStockFlowObj& into = *kept[it->second];
      for (size_t k = 0; k < into.stock.size() && k < p->stock.size(); ++k) {
        into.stock[k] += p->stock[k];
        into.inflow[k] += p->inflow[k];
        into.outflow[k] += p->outflow[k];
        into.runSeconds[k] += p->runSeconds[k];
      }
      continue;
    }
    firstOf.emplace(std::string(strKey), kept.size());
    p->strKey = strKey;
    p->strText[0] = strKey;
    kept.push_back(std::move(p));
  }
  m_rows.swap(kept);
}

// ---- texts and shown rows -----------------------------------------------------------------

void CQStockFlowModel::FillTexts(const QVStockSource& src, const QVStockFlowColumns& cols) {
  m_cols = cols;
  for (int& n : m_nColAlign) n = 0;
  CData2Str conv;
  for (std::unique_ptr<CQStockFlowObj>& p : m_rows) {
    CQStockFlowObj& row = *p;
    row.strText[0] = row.strKey;
    for (int c = 1; c < 5; ++c) {
      row.strText[c].Empty();
      row.nAlign[c] = 0;
      const int nSel = cols.nSel[c] < 0 ? 0 : cols.nSel[c];
      if (nSel == 0) continue;
      LPCSTR pszFormat = nSel <= 28 ? kStockFlowTokens[nSel - 1] : static_cast<LPCSTR>(cols.strFormat[c]);
      int nKind = QVTK_NONE;
      // The item code token reads the job's item code: a row is one item, so it stands in as
      // the job (as in the stock graph).
      _job job = {};
      QVFieldAssign(job.ITEMCODE, row.strItem);
      conv.ConvertFieldText(row.strText[c], &nKind, pszFormat, src.pMasterKeys, NULL, &job, NULL, NULL, NULL, NULL, FALSE,
                            "", "", row.pItem);
      row.nAlign[c] = nKind == QVTK_INTEGER || nKind == QVTK_NUMBER ? 3 : 0;
      // A row without an item record shows blanks and leaves the column's alignment.
      if (row.pItem != NULL) m_nColAlign[c] = row.nAlign[c];
    }
  }
  ApplyShown();
}

void CQStockFlowModel::ApplyShown() {
  for (std::unique_ptr<CQStockFlowObj>& p : m_rows) {
    CQStockFlowObj& row = *p;
    row.bShown = m_narrow.empty() || m_narrow.count(std::string(row.strItem)) != 0;
    for (int c = 0; c < 5 && row.bShown; ++c)
      if (!m_cols.strFind[c].IsEmpty() && !MatchWildcard(m_cols.strFind[c], row.strText[c])) row.bShown = FALSE;
  }
}

void CQStockFlowModel::Narrow(const QVStockSource& src, const CStringArray& jobs) {
  m_narrow.clear();
  std::unordered_set<std::string> wanted;
  for (INT_PTR i = 0; i < jobs.GetSize(); ++i) wanted.insert(std::string(jobs[i]));
  for (int i = 0; i < src.nRows; ++i)
    if (wanted.count(QVFieldString(src.pRows[i].JOBCODE)) != 0) m_narrow.insert(QVFieldString(src.pRows[i].ITEMCODE));
  ApplyShown();
}

void CQStockFlowModel::ClearNarrowing() {
  m_narrow.clear();
  m_narrow.rehash(m_rows.size() * 2);
  ApplyShown();
}

// ---- texts --------------------------------------------------------------------------------

CString CQStockFlowModel::CellText(double dStock, int nFact) {
  if (nFact < 0) nFact = 0;
  if (nFact > 15) nFact = 15;
  CString s;
  s.Format("%.*f", nFact, fabs(dStock) <= 5e-6 ? 0.0 : dStock);
  return s;
}

CString CQStockFlowModel::CsvText(LPCSTR pszTitle, const CString strTitles[5], const int nSel[5],
                                  const std::vector<int>& rows, int nFirst, int nEnd, char chZero) const {
  nFirst = std::max(nFirst, 0);
  nEnd = std::min(nEnd, BucketCount());
  CString out;
  QVCsvAppendField(out, pszTitle);
  out += "\r\n";
  QVCsvAppendTextColumns(out, strTitles, nSel);
  QVCsvAppendBucketTimes(out, m_bounds, nFirst, nEnd);
  out += "\r\n";
  for (int n : rows) {
    if (n < 0 || static_cast<size_t>(n) >= m_rows.size()) continue;
    const CQStockFlowObj& row = *m_rows[static_cast<size_t>(n)];
    QVCsvAppendTextColumns(out, row.strText, nSel);
    for (int k = nFirst; k < nEnd; ++k) {
      const double v = row.stock[static_cast<size_t>(k)];
      out += ",";
      if (fabs(v) > 5e-6) {
        char buf[32];
        snprintf(buf, sizeof buf, "%.2f", v);
        out += buf;
      } else if (chZero == '1') {
        out += "0.00";
      }
    }
    out += "\r\n";
  }
  return out;
}

bool CQStockFlowModel::CheckInvariants() const {
  bool bOk = true;
  // W1
  for (size_t i = 1; i < m_bounds.size(); ++i) bOk &= QV_CHECK(m_bounds[i - 1] < m_bounds[i]);
  bOk &= QV_CHECK(m_bounds.size() != 1);
  // W2
  std::unordered_set<std::string> keys;
  for (const std::unique_ptr<CQStockFlowObj>& p : m_rows) {
    bOk &= QV_CHECK(p != nullptr);
    if (p == nullptr) continue;
    const size_t n = static_cast<size_t>(BucketCount());
    bOk &= QV_CHECK(p->stock.size() == n && p->inflow.size() == n && p->outflow.size() == n && p->runSeconds.size() == n);
    for (size_t k = 0; k < n && k < p->inflow.size() && k < p->outflow.size() && k < p->runSeconds.size(); ++k)
      bOk &= QV_CHECK(p->inflow[k] >= 0 && p->outflow[k] <= 0 && p->runSeconds[k] >= 0);
    bOk &= QV_CHECK(!p->strKey.IsEmpty());
    bOk &= QV_CHECK(keys.insert(std::string(p->strKey)).second);
    // W3
    if (!m_narrow.empty() && p->bShown) bOk &= QV_CHECK(m_narrow.count(std::string(p->strItem)) != 0);
  }
  return bOk;
}

// CQItemGanttModel.cpp - buckets, rows and quantities of the item Gantt chart.
#include "CQItemGanttModel.h"

#include <math.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>

#include "AfxDefs.h"
#include "CData2Str.h"
#include "QVCsvField.h"
#include "QVPlanRecords.h"
#include "QVFieldText.h"
#include "QVViewTime.h"

namespace {


// Item field tokens of the text-column contents 43 .. 70.
const char* const kItemGanttItemTokens[28] = {
    "%ICD", "%INM", "%IFM", "%IS1", "%IS2", "%IS3", "%IS4", "%IS5", "%IS6", "%IS7",
    "%IS8", "%IM1", "%IM2", "%IM3", "%IM4", "%IM5", "%IM6", "%IM7", "%IM8", "%IN1",
    "%IN2", "%IN3", "%IN4", "%IN5", "%IN6", "%IN7", "%IN8", "%ICM"};

}  // namespace

// ---- a row's quantities ---------------------------------------------------------------------

double CQItemGanttObj::Qty(int k) const {
  // The binary search needs cells in rising bucket order, which Group sets up at the end of a
  // build. With cells (2, 5.0) and (4, 1.5), asking for bucket 3 lands on bucket 4, which is not
  // equal, so the answer is 0.
  auto it = std::lower_bound(cells.begin(), cells.end(), k,
                             [](const std::pair<int, double>& c, int n) { return c.first < n; });
  return it != cells.end() && it->first == k ? it->second : 0.0;
}

void CQItemGanttObj::DenseQty(int nBuckets, std::vector<double>& out) const {
  // The vector is refilled with zeros on every call, so callers can reuse one buffer for row after
  // row without values of the last row showing through.
  out.assign(static_cast<size_t>(std::max(nBuckets, 0)), 0.0);
  for (const auto& c : cells)
    if (c.first >= 0 && c.first < nBuckets) out[static_cast<size_t>(c.first)] = c.second;
}

// ---- buckets ------------------------------------------------------------------------------

QVGanttTime CQItemGanttModel::FirstBucketStart(QVGanttTime tmDispStart, int nLowUnit, LPCSTR pszDateSep) {
  // With a time of day of 08:30, day buckets start at 08:30 but hour buckets at 00:30: only the
  // minutes and seconds shift an hour grid.
  const QVDayTime d = QVParseBucketTimeOfDay(pszDateSep);
  QVGanttTime t = QVGanttStartOfDay(tmDispStart) + d.nMin * 60 + d.nSec;
  if (nLowUnit != QVGANTT_LOW_HOUR) t += d.nHour * 3600LL;
  return t;
}

QVGanttTime CQItemGanttModel::NextBucketStart(QVGanttTime t, int nLowUnit, int nLowInt, int nWeekStart) {
  // An interval of 0 or less counts as 1; a step of no length would make MakeBuckets stop before
  // its first bucket.
  const int n = nLowInt > 0 ? nLowInt : 1;
  QVGanttTime r = t;
  switch (nLowUnit) {
    case QVGANTT_LOW_MONTH:
      // Months differ in length, so each step is measured from where the last one ended. If any
      // step fails, the original t comes back and not the partly advanced r, because callers
      // recognise failure by the start not moving.
      for (int i = 0; i < n; ++i) {
        long long s = QVSecondsToNextMonth(r);
        if (s <= 0) return t;
        r += s;
      }
      return r;
    case QVGANTT_LOW_DAY: return t + 86400LL * n;
    case QVGANTT_LOW_WEEK:
      for (int i = 0; i < n; ++i) {
        int d = QVDaysToNextWeekStart(r, nWeekStart);
        if (d <= 0) return t;
        r += 86400LL * d;
      }
      return r;
    case QVGANTT_LOW_MINUTE: return t + 60LL * n;
    default: return t + 3600LL * n;
  }
}

void CQItemGanttModel::MakeBuckets(const QVBucketPeriod& s, std::vector<QVGanttTime>& bounds) {
  bounds.clear();
  // An end that is not set or lies before the start leaves the bounds empty, which BucketCount
  // reads as 0.
  if (s.tmDispEnd <= 0 || s.tmDispEnd < s.tmDispStart) return;
  QVGanttTime t = FirstBucketStart(s.tmDispStart, s.nLowUnit, s.strDateSep);
  // A bucket that starts exactly at the display end is still made, and the last one may reach
  // beyond it. The size limit keeps a fine unit over a long period from growing without bound.
  while (t <= s.tmDispEnd && bounds.size() < static_cast<size_t>(QVITEM_MAX_BUCKETS)) {
    QVGanttTime n = NextBucketStart(t, s.nLowUnit, s.nLowInt, s.nWeekStart);
    if (n <= t) break;
    bounds.push_back(t);
    t = n;
  }
  // Adds the closing bound, so that bucket k is always bounds k to k + 1. Day buckets from day 1
  // 0:00 with a display end of day 3 0:00 give starts on days 1, 2 and 3 and the close on day 4: 3
  // buckets, 4 bounds.
  if (!bounds.empty()) bounds.push_back(t);
}

// ---- the build ----------------------------------------------------------------------------

void CQItemGanttModel::Clear() {
  // The bucket bounds stay as they are; Build replaces them right after this call.
  m_rows.clear();
  m_weights.clear();
  m_lots.clear();
}

double CQItemGanttModel::WeightSum(LPCSTR pszJob) const {
  auto it = m_weights.find(pszJob != NULL ? pszJob : "");
  return it != m_weights.end() ? it->second : 0.0;
}

// Lots with ENABLEDLOT 'Y', a due date in the item range (when that is on) and an order whose
// item matches the item filter (when one is given; a lot without an order fails it).
void CQItemGanttModel::CollectLots(const QVResGanttSource& src, const QVItemGanttSettings& s) {
  if (src.pLots == NULL) return;
  POSITION pos = src.pLots->GetStartPosition();
  while (pos != NULL) {
    CString strKey;
    void* p = NULL;
    src.pLots->GetNextAssoc(pos, strKey, p);
    const _lot* pLot = static_cast<const _lot*>(p);
    if (pLot == NULL || pLot->ENABLEDLOT[0] != 'Y') continue;
    // The field compared is EST, and a lot exactly on either end of the range is inside it.
    if (s.bItemRange && (pLot->EST < s.tmRangeStart || pLot->EST > s.tmRangeEnd)) continue;
    const CString strLot = QVFieldString<CString>(pLot->LOTCODE);
    if (!s.strItemFilter.IsEmpty()) {
      const _order* pOrder = QVFindRecord<const _order>(src.pOrders, strLot);
      if (pOrder == NULL || !MatchWildcard(s.strItemFilter, QVFieldString<CString>(pOrder->ITEMCODE))) continue;
    }
    m_lots.insert(std::string(strLot));
  }
}

bool CQItemGanttModel::PassesLot(const QVResGanttSource&, const QVItemGanttSettings& s, const _job& job,
                                 bool bLotSet) const {
  const CString strLot = QVFieldString<CString>(job.LOTCODE);
  if (!s.strLotFilter.IsEmpty() && !MatchWildcard(s.strLotFilter, strLot)) return false;
  // The lot set is consulted only when a condition asked for it: an empty set then means that no
  // lot passed, whereas without a condition it would wrongly reject every job.
  return !bLotSet || m_lots.count(std::string(strLot)) != 0;
}

// One production interval [a, b] of a job into the buckets it meets.
void CQItemGanttModel::AddPair(CQItemGanttObj& row, const _job& job, const _resourceplan& a, const _resourceplan& b) {
  const int nBuckets = BucketCount();
  // Without buckets the bounds are empty and the search below, which runs to end() - 1, would be
  // invalid.
  if (nBuckets <= 0) return;
  const QVGanttTime t0 = a.RESDATETIME, t1 = b.RESDATETIME;
  const long long nProduct = job.PRODUCTTIME;
  auto wit = m_weights.find(QVFieldString(job.JOBCODE));
  // A weighting sum of 0 cannot share anything: it counts as none.
  const double dWeight = wit != m_weights.end() && wit->second != 0 ? wit->second : 0.0;
  // The first bucket that can hold t0.
  auto it = std::upper_bound(m_bounds.begin(), m_bounds.end() - 1, t0);
  // The closing bound is left out of the search, so k cannot go past the last bucket. With bounds
  // 0, 10, 20, 30 a start of 10 gives k = 1, and one of 35 gives k = 2, where the loop finds no
  // overlap. A start before the first bound gives -1, which is raised to 0.
  int k = static_cast<int>(it - m_bounds.begin()) - 1;
  if (k < 0) k = 0;
  if (t1 <= t0) {
    // A pair without length adds its quantity once to the bucket holding it, when the job's
    // time is 0 too (its whole time is this instant); otherwise it overlaps nothing.
    if (t1 == t0 && nProduct == 0 && dWeight == 0 && t0 >= m_bounds[k] && t0 < m_bounds[k + 1])
      row.parts.emplace_back(k, job.QTY);
    return;
  }
  for (; k < nBuckets && m_bounds[k] < t1; ++k) {
    // An interval 5 to 25 over bounds 0, 10, 20, 30 overlaps by 5, 10 and 5; with a QTY of 100 and
    // a PRODUCTTIME of 20 the shares are 25, 50 and 25. Time outside the bounds yields no share,
    // so a row's total covers only the bucketed period.
    const long long o = std::min(t1, m_bounds[k + 1]) - std::max(t0, m_bounds[k]);
    if (o <= 0) continue;
    double d;
    // The order of the cases matters: an overlap equal to the whole job time takes QTY undivided,
    // then a weighting sum takes precedence over the plain time share. The sum is built from start
    // less end and so is negative, which the minus before RESQTY cancels. Intervals of 10 s at
    // RESQTY 2 and 20 s at 1 sum to -40; the first then gets 100 * 10 * -2 / -40 = 50 of 100.
    if (o == nProduct) d = job.QTY;
    else if (dWeight != 0) d = job.QTY * static_cast<double>(o) * (-a.RESQTY) / dWeight;
    else if (nProduct > 0) d = job.QTY * static_cast<double>(o) / static_cast<double>(nProduct);
    else d = job.QTY * static_cast<double>(o) / static_cast<double>(t1 - t0);
    row.parts.emplace_back(k, d);
  }
}

void CQItemGanttModel::Build(const QVResGanttSource& src, const QVItemGanttSettings& s) {
  // The build takes two passes: the first collects one row and the record numbers per job and
  // completes the weighting sums, the second computes quantities. They can't be merged, since a
  // share is divided by the job's full sum, which is known only after its last record.
  Clear();
  MakeBuckets(s, m_bounds);
  // Only these two conditions fill the lot set; the lot code filter is matched directly in
  // PassesLot.
  const bool bLotSet = s.bItemRange || !s.strItemFilter.IsEmpty();
  if (bLotSet) CollectLots(src, s);
  const _resourceplan* pPlan = src.plan.pRows;
  const int nPlan = pPlan != NULL ? src.plan.nCount : 0;
  std::unordered_map<std::string, size_t> rowOfJob;
  std::vector<std::vector<int>> jobRecords;  // per row: the job's taken records
  std::unordered_map<std::string, int> fStart;
  // Records are taken in plan order, and both pairings of starts with ends rely on a job's records
  // following each other in time.
  for (int i = 0; i < nPlan; ++i) {
    const _resourceplan& r = pPlan[i];
    if (r.TYPE[0] != 'M') continue;
    const std::string strJob = QVFieldString(r.JOBCODE);
    const _job* pJob = QVFindRecord<const _job>(src.pJobs, strJob.c_str());
    if (pJob == NULL || !PassesLot(src, s, *pJob, bLotSet)) continue;
    const CString strRes = QVFieldString<CString>(r.RESCODE);
    const _resource* pRes = QVFindRecord<const _resource>(src.pResources, strRes);
    if (pRes != NULL && pRes->RESTYPE[0] == 'F') {
      if (QVIsStartRow(r)) {
        // Remembers the record number and not just the time, because the sum below also needs the
        // RESQTY of the start record.
        fStart[strJob] = i;
      } else {
        auto f = fStart.find(strJob);
        if (f != fStart.end()) {
          const _resourceplan& st = pPlan[f->second];
          m_weights[strJob] += static_cast<double>(st.RESDATETIME - r.RESDATETIME) * st.RESQTY;
        }
      }
    }
    auto it = rowOfJob.find(strJob);
    if (it == rowOfJob.end()) {
      auto row = std::make_unique<CQItemGanttObj>();
      // Resource and item come from the job's first accepted record and are not changed by later
      // ones, so a job that moves between resources is shown whole under the first.
      row->strRes = strRes;
      row->pResource = pRes;
      row->strItem = QVFieldString<CString>(pJob->ITEMCODE);
      row->nFirst = row->nLast = i;
      row->pJob = pJob;
      // The index is taken before the row is appended, and jobRecords grows in step with m_rows,
      // so one number addresses both.
      rowOfJob.emplace(strJob, m_rows.size());
      jobRecords.push_back({i});
      m_rows.push_back(std::move(row));
    } else {
      m_rows[it->second]->nLast = i;
      m_rows[it->second]->pJob = pJob;
      jobRecords[it->second].push_back(i);
    }
  }
  // Quantities: each start paired with the job's next record, counted when that one ends.
  for (size_t n = 0; n < m_rows.size(); ++n) {
    CQItemGanttObj& row = *m_rows[n];
    const std::vector<int>& recs = jobRecords[n];
    // The bound is written as j + 1 so that it can't wrap with an unsigned size. Of the records
    // start, start, end only the last two form a pair.
    for (size_t j = 0; j + 1 < recs.size(); ++j) {
      const _resourceplan& a = pPlan[recs[j]];
      const _resourceplan& b = pPlan[recs[j + 1]];
      if (QVIsStartRow(a) && QVIsEndRow(b)) AddPair(row, *row.pJob, a, b);
    }
    row.dTotal = 0;
    for (const auto& part : row.parts) row.dTotal += part.second;
  }
  // Drops jobs whose work lies wholly outside the buckets; the negated test also removes a total
  // that is not a number. It must come after the quantities, because erasing shifts the rows away
  // from their jobRecords numbers.
  m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const std::unique_ptr<CQItemGanttObj>& r) {
                 return !(r->dTotal > 0);
               }),
               m_rows.end());
  Group(src, s);
}

CString CQItemGanttModel::KeyText(const QVResGanttSource& src, const CQItemGanttObj& row, int nKind) const {
  const _job* pJob = row.pJob;
  CString s;
  switch (nKind) {
    case QVITEM_KEY_RESOURCE: return row.strRes;
    case QVITEM_KEY_RESGROUP: return row.pResource != NULL ? QVFieldString<CString>(row.pResource->RESGROUPCODE) : s;
    case QVITEM_KEY_ITEM: return row.strItem;
    case QVITEM_KEY_ITEMGROUP: return QVGetItemGroupCode(src.pItems, row.strItem);
    case QVITEM_KEY_LOT: return pJob != NULL ? QVFieldString<CString>(pJob->LOTCODE) : s;
    case QVITEM_KEY_LOTNUMBER:
      // The number is padded to at least three digits: lot A1 with number 7 reads "A1:007".
      if (pJob != NULL) s.Format("%s:%03d", static_cast<LPCSTR>(QVFieldString<CString>(pJob->LOTCODE)), pJob->LOTNUMBER);
      return s;
    case QVITEM_KEY_JOB: return pJob != NULL ? QVFieldString<CString>(pJob->JOBCODE) : s;
    // An unknown kind gives an empty text; as the first key this makes Group discard the row.
    default: return s;
  }
}

// Rows without a first key go; a row with the keys of an earlier row is added into it.
void CQItemGanttModel::Group(const QVResGanttSource& src, const QVItemGanttSettings& s) {
  std::unordered_map<std::string, CQItemGanttObj*> seen;
  std::vector<std::unique_ptr<CQItemGanttObj>> kept;
  for (std::unique_ptr<CQItemGanttObj>& row : m_rows) {
    row->strKey1 = KeyText(src, *row, s.nKey1);
    row->strKey2 = KeyText(src, *row, s.nKey2);
    if (row->strKey1.IsEmpty()) continue;
    // The separator keeps pairs such as "AB", "C" and "A", "BC" from running together into the
    // same key.
    std::string key = std::string(row->strKey1) + '\x01' + std::string(row->strKey2);
    auto it = seen.find(key);
    if (it != seen.end()) {
      // Only total and shares are merged. Job, resource and item remain those of the first row
      // with these keys, and FillTexts later takes the other columns and the colour from them.
      CQItemGanttObj& into = *it->second;
      into.dTotal += row->dTotal;
      into.parts.insert(into.parts.end(), row->parts.begin(), row->parts.end());
      continue;
    }
    // The plain pointer stays valid when the owner moves into kept, since the move leaves the
    // object where it is.
    seen.emplace(key, row.get());
    kept.push_back(std::move(row));
  }
  // The old list now holds null entries where rows were moved out, so it has to be replaced before
  // anything walks m_rows again.
  m_rows.swap(kept);
  // The shares of a bucket are added in the order they were collected.
  for (std::unique_ptr<CQItemGanttObj>& row : m_rows) {
    std::vector<std::pair<int, double>>& parts = row->parts;
    std::stable_sort(parts.begin(), parts.end(),
                     [](const std::pair<int, double>& a, const std::pair<int, double>& b) { return a.first < b.first; });
    row->cells.clear();
    for (const auto& part : parts) {
      // Opens a new cell only when the bucket changes. Shares (3, 2.0), (5, 1.0), (3, 0.5) sort to
      // 3, 3, 5 and become the cells (3, 2.5) and (5, 1.0).
      if (row->cells.empty() || row->cells.back().first != part.first) row->cells.emplace_back(part.first, 0.0);
      row->cells.back().second += part.second;
    }
    row->cells.shrink_to_fit();
    parts.clear();
    parts.shrink_to_fit();
  }
}

// ---- texts --------------------------------------------------------------------------------

void CQItemGanttModel::FillTexts(const QVResGanttSource& src, const QVItemGanttColumns& cols) {
  CData2Str conv;
  // A negative precision would make the format fall back to six decimals, so the setting is held
  // to 0 .. 10.
  const int nFact = std::max(0, std::min(cols.nFact, 10));
  for (std::unique_ptr<CQItemGanttObj>& p : m_rows) {
    CQItemGanttObj& row = *p;
    const _item* pItem = QVFindRecord<const _item>(src.pItems, row.strItem);
    for (int c = 0; c < 5; ++c) {
      const int nSel = cols.nSel[c];
      CString& t = row.strText[c];
      t.Empty();
      // The first two columns repeat the keys the build grouped by, whatever their selectors say.
      // In the others a selector of 0 or less leaves the text empty.
      if (c == 0) t = row.strKey1;
      else if (c == 1) t = row.strKey2;
      else if (nSel == 71) t.Format("%.*f", nFact, row.dTotal);
      else if (nSel >= 1) {
        // Selectors 43 to 70 index the item tokens from 0, so 43 is "%ICD" and 70 is "%ICM"; 71
        // was handled above, and anything higher uses the column's own format.
        LPCSTR pszToken = nSel <= 42 ? CQResGanttModel::KindToken(nSel)
                        : nSel <= 70 ? kItemGanttItemTokens[nSel - 43]
                                     : static_cast<LPCSTR>(cols.strFormat[c]);
        conv.ConvertFieldText(t, NULL, pszToken, src.pMasterKeys, row.pResource, row.pJob, NULL, NULL, NULL, NULL,
                              FALSE, "", "", pItem);
      }
    }
    // All patterns given must match, and an empty pattern sets no condition. A row that fails is
    // only flagged and stays in the list, so readers have to test bVisible.
    row.bVisible = TRUE;
    for (int c = 0; c < 5; ++c)
      if (!cols.strFind[c].IsEmpty() && !MatchWildcard(cols.strFind[c], row.strText[c])) row.bVisible = FALSE;
    // The colour follows the first key's kind.
    row.crColor = 0;
    // This reads the column selector while strKey1 was made from the build's nKey1; both must name
    // the same kind for the colour to belong to the text.
    const int k = cols.nSel[0];
    if (k == QVITEM_KEY_RESOURCE || k == QVITEM_KEY_RESGROUP) {
      if (row.pResource != NULL) row.crColor = static_cast<COLORREF>(row.pResource->COLOR);
    } else if (k == QVITEM_KEY_ITEM || k == QVITEM_KEY_ITEMGROUP) {
      if (pItem != NULL) row.crColor = static_cast<COLORREF>(pItem->COLOR);
    } else if (k >= QVITEM_KEY_LOT && k <= QVITEM_KEY_JOB && row.pJob != NULL) {
      const _order* pOrder = QVFindRecord<const _order>(src.pOrders, QVFieldString<CString>(row.pJob->LOTCODE));
      if (pOrder != NULL) row.crColor = static_cast<COLORREF>(pOrder->COLOR);
    }
  }
}

// Compares the column texts, so FillTexts has to run first.
void CQItemGanttModel::Sort(const int nKinds[5]) { QVSortByTextColumns(m_rows, nKinds); }

void CQItemGanttModel::CarryTexts(const double* pQty, int nCount, int nFact, bool bSkipZero,
                                  std::vector<CString>& texts) {
  const int nDec = std::max(0, std::min(nFact, 10));
  texts.assign(static_cast<size_t>(std::max(nCount, 0)), CString());
  double dCarry = 0;
  for (int k = 0; k < nCount; ++k) {
    if (bSkipZero && fabs(pQty[k]) < 5e-6) continue;
    // With 0 decimals and quantities 1.4, 1.4, 1.4 the first shows "1" and carries -0.4, the
    // second is 1.8 and shows "2" with a carry of 0.2, the third is 1.2 and shows "1". The texts
    // add up to 4 for a true 4.2, where plain rounding would give 3.
    const double dShown = pQty[k] - dCarry;
    CString t;
    t.Format("%.*f", nDec, dShown);
    double dRead = atof(t);
    // A value that rounds to zero from below reads "-0": it is shown as the zero it is.
    if (dRead == 0 && t[0] == '-') t = t.Mid(1);
    dCarry = dRead - dShown;
    texts[static_cast<size_t>(k)] = t;
  }
}

CString CQItemGanttModel::DrawnText(const CString& strCarried, int nTextWidth, int nCellWidth, int nHashWidth,
                                    bool bHideZero) {
  // The 4 pixels are the margins of 2 on either side that the view leaves around the text.
  if (nTextWidth > nCellWidth - 4) {
    // A cell 40 wide with "#" 8 wide gives 36 / 8 = 4 marks, which tells the reader that a number
    // is there but does not fit.
    const int n = nHashWidth > 0 ? (nCellWidth - 4) / nHashWidth : 0;
    return n > 0 ? CString('#', n) : CString();
  }
  if (bHideZero && !strCarried.IsEmpty() && atof(strCarried) == 0) return CString();
  return strCarried;
}

CString CQItemGanttModel::CsvText(LPCSTR pszTitle, const CString strTitles[5], const int nSel[5], int nFact,
                                  char chZero, int nFirst, int nEnd) const {
  // A negative end, the default, means up to the last bucket.
  if (nEnd < 0 || nEnd > BucketCount()) nEnd = BucketCount();
  if (nFirst < 0) nFirst = 0;
  CString out;
  QVCsvAppendField(out, pszTitle);
  out += "\r\n";
  QVCsvAppendTextColumns(out, strTitles, nSel);
  QVCsvAppendBucketTimes(out, m_bounds, nFirst, nEnd);
  out += "\r\n";
  std::vector<CString> texts;
  std::vector<double> qty;
  for (const std::unique_ptr<CQItemGanttObj>& p : m_rows) {
    if (!p->bVisible) continue;
    QVCsvAppendTextColumns(out, p->strText, nSel);
    p->DenseQty(BucketCount(), qty);
    // The carry runs over all buckets, not just the exported ones, so a bucket's text does not
    // depend on where the export starts.
    CarryTexts(qty.data(), BucketCount(), nFact, chZero == '0', texts);
    for (int k = nFirst; k < nEnd; ++k) {
      out += ",";
      // The comma is written even when the field stays empty, which keeps later quantities under
      // their bucket's heading.
      if (qty[static_cast<size_t>(k)] > 0 || chZero == '1') out += texts[static_cast<size_t>(k)];
    }
    out += "\r\n";
  }
  return out;
}

bool CQItemGanttModel::CheckInvariants() const {
  // Results are combined with &=, which evaluates every check, so one failure does not hide the
  // next.
  bool bOk = true;
  // I1
  for (size_t i = 1; i < m_bounds.size(); ++i) bOk &= QV_CHECK(m_bounds[i - 1] < m_bounds[i]);
  bOk &= QV_CHECK(m_bounds.size() != 1);
  bOk &= QV_CHECK(BucketCount() <= QVITEM_MAX_BUCKETS);
  std::unordered_set<std::string> keys;
  std::unordered_set<const CQItemGanttObj*> rows;
  for (const std::unique_ptr<CQItemGanttObj>& p : m_rows) {
    // I4
    bOk &= QV_CHECK(p != nullptr);
    if (p == nullptr) continue;
    bOk &= QV_CHECK(rows.insert(p.get()).second);
    // I2
    double dSum = 0;
    int nPrev = -1;
    for (const auto& c : p->cells) {
      // Starting from -1, this one test demands rising, distinct and non-negative bucket numbers.
      bOk &= QV_CHECK(c.first > nPrev && c.first < BucketCount());
      nPrev = c.first;
      dSum += c.second;
    }
    // The total and the cells were added up in different orders and may differ in the last digits,
    // so the tolerance grows with the sum: 5e-6 for a sum of 5000.
    bOk &= QV_CHECK(fabs(dSum - p->dTotal) <= 1e-9 * std::max(1.0, fabs(dSum)));
    // I3
    bOk &= QV_CHECK(p->dTotal > 0);
    bOk &= QV_CHECK(!p->strKey1.IsEmpty());
    bOk &= QV_CHECK(keys.insert(std::string(p->strKey1) + '\x01' + std::string(p->strKey2)).second);
  }
  return bOk;
}

void CQItemGanttModel::CoveredBuckets(QVGanttTime tFrom, QVGanttTime tTo, int& nFirst, int& nEnd) const {
  // With bounds 0, 10, 20, 30 the period 10 to 25 gives 1 and 3: bucket 0 ends exactly at 10 and
  // is left out, bucket 2 starts before 25 and is included. A period beside all buckets gives two
  // equal numbers, an empty range.
  nFirst = 0;
  nEnd = 0;
  const int n = BucketCount();
  while (nFirst < n && m_bounds[static_cast<size_t>(nFirst) + 1] <= tFrom) ++nFirst;
  nEnd = nFirst;
  while (nEnd < n && m_bounds[static_cast<size_t>(nEnd)] < tTo) ++nEnd;
}

// CQResLoadModel.cpp - buckets, capacities and loads of the resource load graph.
#include "CQResLoadModel.h"

#include <math.h>
#include <time.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "AfxDefs.h"
#include "CData2Str.h"
#include "QVCsvField.h"
#include "QVPlanRecords.h"
#include "QVFieldText.h"
#include "QVViewTime.h"

namespace {

bool ResLoadIsLoadType(char c) {
  return c == 'M' || c == 'S' || c == 'L' || c == 'N' || c == 'R' || c == 'T';
}

// LOAD_PROD also counts into the total, so production seconds cannot exceed total seconds in a
// bucket (L3).
enum { LOAD_WORK = 0, LOAD_TOTAL = 1, LOAD_PROD = 2 };

// The index is the interval selection itself, 1 to 7; entry 0 just fills the slot, as
// NextBucketStart checks the range before it reads the table.
const int kResLoadHours[8] = {0, 1, 2, 3, 4, 8, 12, 24};

}  // namespace

// Call this after every change to the buckets: scaling and bars read the maxima, and
// CheckInvariants compares them exactly. The maxima start at 0, so a row without buckets ends with
// zeros.
void CQResLoadObj::UpdateMaxima() {
  dMaxWork = dMaxFull = dMaxProd = dMaxTotal = 0;
  for (const QVLoadBucket& x : b) {
    dMaxWork = std::max(dMaxWork, x.dWork);
    dMaxFull = std::max(dMaxFull, x.dFull);
    dMaxProd = std::max(dMaxProd, x.dProd);
    dMaxTotal = std::max(dMaxTotal, x.dTotal);
  }
}

// ---- buckets ------------------------------------------------------------------------------

QVGanttTime CQResLoadModel::FirstBucketStart(QVGanttTime tmDispStart, LPCSTR pszDateSep) {
  const QVDayTime d = QVParseBucketTimeOfDay(pszDateSep);
  QVGanttTime t = QVGanttStartOfDay(tmDispStart) + d.nHour * 3600LL + d.nMin * 60 + d.nSec;
  // The first bucket must begin at or before the display start. With a bucket time of 06:00, a
  // display start of 04:00 goes back to 06:00 of the day before, while 08:00 keeps 06:00 of the
  // same day.
  if (t > tmDispStart) t -= 86400;
  return t;
}

// Returns t unchanged when no later week or month start is found; MakeBuckets takes that as the
// signal to stop.
QVGanttTime CQResLoadModel::NextBucketStart(QVGanttTime t, int nIntTime, int nWeekStart) {
  if (nIntTime == 8) {
    const int d = QVDaysToNextWeekStart(t, nWeekStart);
    return d > 0 ? t + 86400LL * d : t;
  }
  if (nIntTime == 9) {
    const long long s = QVSecondsToNextMonth(t);
    return s > 0 ? t + s : t;
  }
  // A selection outside 1 to 9 falls back to one-hour buckets.
  const int h = nIntTime >= 1 && nIntTime <= 7 ? kResLoadHours[nIntTime] : 1;
  return t + 3600LL * h;
}

void CQResLoadModel::MakeBuckets(const QVResLoadSettings& s, std::vector<QVGanttTime>& bounds) {
  bounds.clear();
  if (s.tmDispEnd <= 0 || s.tmDispEnd < s.tmDispStart) return;
  QVGanttTime t = FirstBucketStart(s.tmDispStart, s.strDateSep);
  // The display end is inclusive. Hourly buckets starting at 08:00 with an end of 10:00 give
  // starts at 08:00, 09:00 and 10:00, and a closing bound of 11:00. Equal start and end still give
  // one bucket.
  while (t <= s.tmDispEnd && bounds.size() < static_cast<size_t>(QVLOAD_MAX_BUCKETS)) {
    const QVGanttTime n = NextBucketStart(t, s.nIntTime, s.nWeekStart);
    // Without this stop, a step that does not advance would repeat the same bound up to the bucket
    // limit and break L1.
    if (n <= t) break;
    bounds.push_back(t);
    t = n;
  }
  // The end of the last bucket closes the list, so there is one bound more than buckets and
  // m_bounds[k + 1] is valid for every bucket k.
  if (!bounds.empty()) bounds.push_back(t);
}

// ---- the build ----------------------------------------------------------------------------

// An interval [t0, t1] at a quantity into every bucket it overlaps (only those it meets).
void CQResLoadModel::AddInterval(CQResLoadObj& row, QVGanttTime t0, QVGanttTime t1, double dQty, int nWhat) {
  const int nBuckets = BucketCount();
  if (nBuckets <= 0 || t1 <= t0) return;
  // The search leaves out the closing bound and finds the first bucket start after t0; one step
  // back is the bucket holding t0. A t0 before the first bucket is clamped to bucket 0, and one
  // past the last bucket lands on the last, where the overlap test below rejects it.
  auto it = std::upper_bound(m_bounds.begin(), m_bounds.end() - 1, t0);
  int k = std::max(0, static_cast<int>(it - m_bounds.begin()) - 1);
  for (; k < nBuckets && m_bounds[k] < t1; ++k) {
    const long long o = std::min(t1, m_bounds[k + 1]) - std::max(t0, m_bounds[k]);
    if (o <= 0) continue;
    QVLoadBucket& x = row.b[static_cast<size_t>(k)];
    // An interval 08:30 to 09:15 at quantity 2 over hourly buckets puts 1800 s and a load of 3600
    // into the 08:00 bucket, then 900 s and 1800 into the 09:00 bucket.
    const double v = static_cast<double>(o) * dQty;
    if (nWhat == LOAD_WORK) {
      x.nWork += o;
      x.dWork += v;
      // Assigned, not summed: several working periods in one bucket must not multiply its full
      // length. The quantity of the last interval added stands, and a bucket without working time
      // keeps 0.
      x.dFull = static_cast<double>(x.tmEnd - x.tmStart) * dQty;
      continue;
    }
    x.nTotal += o;
    x.dTotal += v;
    if (nWhat == LOAD_PROD) {
      x.nProd += o;
      x.dProd += v;
    }
  }
}

// Walks the records nFirst to nLast in plan order, so the result depends on each resource's
// records following one another in time. An interval ending at or before its start is dropped by
// AddInterval.
void CQResLoadModel::LoadRow(const _resourceplan* pPlan, CQResLoadObj& row, const QVResLoadSettings& s) {
  // The open walk of working time (index of its last counted record, -1 none) and the open
  // walks of occupations by type and job.
  int nWork = -1;
  std::unordered_map<std::string, int> open;
  for (int i = row.nFirst; i <= row.nLast && i >= 0; ++i) {
    const _resourceplan& r = pPlan[i];
    const char chType = r.TYPE[0];
    if (chType == 'W') {
      if (nWork >= 0 && QVIsEndRow(r)) {
        // Working time takes the quantity of the record that opens the interval, whereas
        // occupations below take that of the record that closes it.
        AddInterval(row, pPlan[nWork].RESDATETIME, r.RESDATETIME, pPlan[nWork].RESQTY, LOAD_WORK);
        nWork = i;
        continue;
      }
      // Any other W record ends the walk, and so does a start with too small a TOTALQTY; the time
      // up to the next accepted start is not capacity.
      nWork = QVIsStartRow(r) && r.TOTALQTY >= 0.02 ? i : -1;
      continue;
    }
    if (!ResLoadIsLoadType(chType)) continue;
    // Type and job together form the key, so overlapping occupations of different jobs, or of
    // different types of one job, do not close each other.
    std::string key(1, chType);
    key += QVFieldString(r.JOBCODE);
    auto it = open.find(key);
    if (it != open.end() && QVIsEndRow(r)) {
      const bool bProd = chType == 'M' || chType == 'S' || s.nDantMin == 1;
      AddInterval(row, pPlan[it->second].RESDATETIME, r.RESDATETIME, r.RESQTY, bProd ? LOAD_PROD : LOAD_TOTAL);
      it->second = i;
      continue;
    }
    // Reached when the record did not extend a walk. A start replaces an open walk of the same key
    // without counting the time since its last record; anything else drops the walk.
    if (QVIsStartRow(r)) open[key] = i;
    else if (it != open.end()) open.erase(it);
  }
  row.UpdateMaxima();
}

// The order of steps matters: the buckets come first because each row is sized from them, the
// loads are filled per resource, and grouping sums the finished rows. The rows keep plain pointers
// to the resource and job records that FillTexts reads later, so those records must outlive the
// rows.
void CQResLoadModel::Build(const QVResGanttSource& src, const QVResLoadSettings& s) {
  m_rows.clear();
  MakeBuckets(s, m_bounds);
  const _resourceplan* pPlan = src.plan.pRows;
  const int nPlan = pPlan != NULL ? src.plan.nCount : 0;
  const int nBuckets = BucketCount();
  CQResLoadObj* pRow = NULL;
  for (int i = 0; i < nPlan; ++i) {
    const _resourceplan& r = pPlan[i];
    const CString strRes = QVFieldString<CString>(r.RESCODE);
    // A new row starts whenever the resource code changes, so nFirst to nLast covers records of
    // one resource only. If a code comes back later in the plan it gets a second row, which Group
    // merges when the keys are equal.
    if (pRow == NULL || pRow->strRes != strRes) {
      auto row = std::make_unique<CQResLoadObj>();
      row->strRes = strRes;
      row->pResource = QVFindRecord<const _resource>(src.pResources, strRes);
      row->nFirst = i;
      row->b.resize(static_cast<size_t>(nBuckets));
      for (int k = 0; k < nBuckets; ++k) {
        row->b[static_cast<size_t>(k)].tmStart = m_bounds[static_cast<size_t>(k)];
        row->b[static_cast<size_t>(k)].tmEnd = m_bounds[static_cast<size_t>(k) + 1];
      }
      pRow = row.get();
      m_rows.push_back(std::move(row));
    }
    pRow->nLast = i;
    // The lookup is repeated on later records until a job is found, so pJob stays NULL only if no
    // record of the row leads to one.
    if (pRow->pJob == NULL && r.JOBCODE[0] != 0)
      pRow->pJob = QVFindRecord<const _job>(src.pJobs, QVFieldString<CString>(r.JOBCODE));
  }
  // Done before loading and grouping, so a resource without a job also adds no capacity to its
  // group's row.
  if (s.nNoAsrDsp == 0)
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [](const std::unique_ptr<CQResLoadObj>& r) { return r->pJob == NULL; }),
                 m_rows.end());
  for (std::unique_ptr<CQResLoadObj>& row : m_rows) LoadRow(pPlan, *row, s);
  Group(s);
}

// The first row of each key is kept and later ones are summed into it, so the texts and colour of
// a group come from its first resource. The map's pointers stay valid because moving a unique_ptr
// does not move the row.
void CQResLoadModel::Group(const QVResLoadSettings& s) {
  std::unordered_map<std::string, CQResLoadObj*> seen;
  std::vector<std::unique_ptr<CQResLoadObj>> kept;
  for (std::unique_ptr<CQResLoadObj>& row : m_rows) {
    const _resource* pRes = row->pResource;
    switch (s.nKey1) {
      case 1: row->strKey = row->strRes; break;
      case 2: row->strKey = pRes != NULL ? QVFieldString<CString>(pRes->RESGROUPCODE) : CString(); break;
      case 3: row->strKey = pRes != NULL ? QVFieldString<CString>(pRes->LDGROUPCODE) : CString(); break;
      default: row->strKey.Empty(); break;
    }
    // A row without a key is dropped, for example when grouping by resource group and the resource
    // record is missing or its group code is empty.
    if (row->strKey.IsEmpty()) continue;
    auto it = seen.find(std::string(row->strKey));
    if (it != seen.end()) {
      CQResLoadObj& into = *it->second;
      // Buckets can be added index by index because Build gave every row the same bounds.
      for (size_t k = 0; k < into.b.size(); ++k) {
        QVLoadBucket& a = into.b[k];
        const QVLoadBucket& x = row->b[k];
        a.nWork += x.nWork;
        a.nProd += x.nProd;
        a.nTotal += x.nTotal;
        a.dWork += x.dWork;
        a.dProd += x.dProd;
        a.dTotal += x.dTotal;
        a.dFull += x.dFull;
      }
      into.nMerged += row->nMerged;
      into.UpdateMaxima();
      continue;
    }
    seen.emplace(std::string(row->strKey), row.get());
    kept.push_back(std::move(row));
  }
  // Merged rows still sit in the old vector and are freed with it on return; the slots of kept
  // rows are null there, so nothing may read it after the swap.
  m_rows.swap(kept);
}

void CQResLoadModel::FillTexts(const QVResGanttSource& src, const QVResLoadColumns& cols) {
  CData2Str conv;
  for (std::unique_ptr<CQResLoadObj>& p : m_rows) {
    CQResLoadObj& row = *p;
    row.strText[0] = row.strKey;
    for (int c = 1; c < 5; ++c) {
      CString& t = row.strText[c];
      t.Empty();
      const int nSel = cols.nSel[c];
      if (nSel < 1) continue;
      // Selections up to 42 map to a built-in token; higher ones use the column's own format text.
      LPCSTR pszToken = nSel <= 42 ? CQResGanttModel::KindToken(nSel) : static_cast<LPCSTR>(cols.strFormat[c]);
      conv.ConvertFieldText(t, NULL, pszToken, src.pMasterKeys, row.pResource, row.pJob, NULL, NULL, NULL, NULL, FALSE,
                            "", "", NULL);
    }
    // Every non-empty search pattern must match its column. A row that fails stays in the model
    // and is just marked hidden, so readers of Rows() have to test bVisible.
    row.bVisible = TRUE;
    for (int c = 0; c < 5; ++c)
      if (!cols.strFind[c].IsEmpty() && !MatchWildcard(cols.strFind[c], row.strText[c])) row.bVisible = FALSE;
    row.crColor = row.pResource != NULL ? static_cast<COLORREF>(row.pResource->COLOR) : 0;
    // Colour 0 counts as not set, so a resource stored as black takes the colour of its job's
    // process if there is one.
    if (row.crColor == 0 && row.pJob != NULL) {
      const _process* pProc = QVFindRecord<const _process>(src.pProcesses, QVFieldString<CString>(row.pJob->PROCESSCODE));
      if (pProc != NULL) row.crColor = static_cast<COLORREF>(pProc->COLOR);
    }
  }
}

void CQResLoadModel::Sort(const int nKinds[5]) { QVSortByTextColumns(m_rows, nKinds); }

// ---- drawing decisions --------------------------------------------------------------------

double CQResLoadModel::ScaleTop(const CQResLoadObj& row, const QVLoadDrawSettings& d) {
  // A fixed maximum of 150 gives 1.5. Without one the row's own peaks decide: a largest total of
  // 5400 over a largest working capacity of 3600 also gives 1.5. The result is never below 1, so a
  // bar at full capacity fits.
  double S = d.nVScaleMax > 0 ? d.nVScaleMax / 100.0 : (row.dMaxWork > 0 ? row.dMaxTotal / row.dMaxWork : 1.0);
  return S < 1.0 ? 1.0 : S;
}

QVLoadBars CQResLoadModel::BucketBars(const CQResLoadObj& row, const QVLoadBucket& b, const QVLoadDrawSettings& d) {
  QVLoadBars r;
  r.S = ScaleTop(row, d);
  const double w = b.dWork;
  if (!(w > 0)) return r;
  double den;
  // In per cent display each bucket is measured against its own capacity; otherwise the row's
  // largest one is used, which keeps bar heights comparable between buckets.
  if (d.nVScale == 1) den = d.nCntDsp == 2 ? b.dFull : row.dMaxFull;
  else den = d.nCntDsp == 2 ? w : row.dMaxWork;
  if (!(den > 0)) return r;
  r.bShow = true;
  r.c = w / den;
  r.p = b.dProd / den;
  r.t = b.dTotal / den;
  const double U = d.nThresholdU > 0 ? d.nThresholdU / 100.0 : 1.0;
  const double L = d.nThresholdL < 0 ? 0.0 : d.nThresholdL / 100.0;
  r.bCapTotal = r.p <= r.S;
  // Dividing by c cancels the denominator, so the colour depends on load against working capacity
  // whatever the scale. A total of 4500 on a capacity of 3600 is 1.25, above an upper threshold of
  // 100 per cent, and takes crH. A ratio equal to a threshold takes the middle colour.
  r.crTotal = r.t / r.c > U ? d.crH : r.t / r.c < L ? d.crL : d.crD;
  r.crProd = r.p / r.c > U ? d.crH : r.p / r.c < L ? d.crL : d.crM;
  return r;
}

int CQResLoadModel::BarHeight(double r, double S, int nRowHeight) {
  if (!(S > 0) || !(r > 0)) return 0;
  // Ratios above the scale top are cut to it, and 5 pixels of the row stay free. Ratio 0.75 with
  // top 1.5 in a row of 110 gives 0.75 * 105 / 1.5 = 52.5, so 52 pixels.
  return static_cast<int>(std::min(r, S) * (nRowHeight - 5) / S);
}

void CQResLoadModel::BucketValues(const QVLoadBucket& b, const QVLoadDrawSettings& d, std::vector<double>& values,
                                  CString& strUnit, std::vector<int>* pLines) {
  values.clear();
  if (pLines != NULL) pLines->clear();
  double div;
  if (d.nCntDsp == 1) {
    // Times are shown one unit finer than the lower time scale: hours under days, minutes under
    // hours.
    switch (d.nLowUnit) {
      case QVGANTT_LOW_DAY: strUnit = "H", div = 3600; break;
      case QVGANTT_LOW_HOUR: strUnit = "M", div = 60; break;
      case QVGANTT_LOW_MINUTE: strUnit = "S", div = 1; break;
      default: strUnit = "D", div = 86400; break;
    }
  } else {
    strUnit = "%";
    const double base = d.nVScale == 1 ? b.dFull : b.dWork;
    // With a base of 7200 the divisor is 72, so a total of 5400 reads 75 per cent. A base of 0
    // sets the divisor to 0, which makes every value 0 instead of dividing by it.
    div = base > 0 ? base / 100.0 : 0;
  }
  auto add = [&](double v, int nLine) {
    values.push_back(div > 0 ? v / div : 0.0);
    if (pLines != NULL) pLines->push_back(nLine);
  };
  // Values and line numbers are pushed in step, so an index into one fits the other even when the
  // settings leave lines out; CsvText relies on this.
  if (d.nVScale == 1 && d.nCntDsp == 1) add(b.dFull, 0);
  // Left out in per cent of working capacity, where it would only be 100 per cent of itself.
  if (!(d.nVScale == 0 && d.nCntDsp == 2)) add(b.dWork, 1);
  if (d.nDantMin == 0) add(b.dTotal, 2);
  add(b.dProd, 3);
}

int CQResLoadModel::ChooseDecimals(double dFirst, LPCSTR pszUnit, int nBarWidth,
                                   const std::function<int(const CString&)>& measure) {
  int n = 2;
  // Zero decimals is returned without measuring, so that text may still be wider than the bar.
  for (; n > 0; --n) {
    CString t;
    t.Format("%.*f%s", n, dFirst, pszUnit);
    if (measure(t) <= nBarWidth - 8) break;
  }
  return n;
}

// ---- printing -----------------------------------------------------------------------------

QVLoadFitOut CQResLoadModel::FitPages(const QVLoadFitIn& in) {
  QVLoadFitOut out;
  out.nColWidth = in.nColWidth;
  out.nRowHeight = in.nRowHeight;
  const int nRoomH = in.nPageH - in.nHeaderH - 1;
  if (in.nMode == 1 && (in.nPagesHor >= 1 || in.nPagesVer >= 1)) {
    out.bChanged = true;
    const int P = in.nPagesHor, n = in.nOtherCols, k = in.nNarrowCols;
    if (P >= 1 && n >= 1) {
      const int W = in.nPageW - in.nTextW - 1;
      // Each narrow column keeps 2 pixels and the others share the rest: 2 pages of 1000 pixels
      // with 14 columns give 2000 / 14 = 142.
      long long w = (static_cast<long long>(P) * W - 2LL * k) / n;
      // When the columns do not divide evenly, the fullest page holds one more and must still fit.
      // With 15 columns on 2 pages of 1000, the even share is 133, but 8 columns on a page allow
      // only 1000 / 8 = 125.
      if (n % P != 0) {
        const long long alt = W / (n / P + 1);
        if (alt < w) w = alt;
      }
      // Pixels lost to rounding, per page: 14 columns of 142 on 2 pages of 1000 leave (2000 -
      // 1988) / 2 = 6.
      if (k == 0 && n % P == 0) out.nSpare = static_cast<int>((static_cast<long long>(P) * W - w * n) / P);
      if (w > W) w = W;
      if (w < 2) w = 2;
      out.nColWidth = static_cast<int>(w);
    }
    const int Q = in.nPagesVer;
    if (Q >= 1 && in.nDataRows >= 1) {
      // Rounded up so that the rows fit the wanted pages: 10 rows on 3 pages make 4 per page.
      const int nPer = (in.nDataRows + Q - 1) / Q;
      int h = nRoomH / nPer;
      if (h > nRoomH) h = nRoomH;
      out.nRowHeight = std::max(h, 2);
    }
    out.bRefresh = out.nColWidth != in.nColWidth || out.nRowHeight != in.nRowHeight;
  } else if (in.nMode == 2 && (in.nPageCols >= 1 || in.nPageRows >= 1)) {
    out.bChanged = true;
    const int C = in.nPageCols, R = in.nPageRows;
    if (C >= 1) {
      // The first break lies at C + 7, later ones C columns apart, and the last just past the
      // grid. With C = 7 and 30 grid columns the breaks are 14, 21, 28 and 31.
      for (long long b = C + 7; b < in.nGridCols + 1; b += C) out.colBreaks.push_back(static_cast<int>(b));
      out.colBreaks.push_back(in.nGridCols + 1);
      const int w = std::max((in.nPageW - in.nTextW) / (C + 1), 2);
      // The width is only ever reduced here; columns already narrower than the share stay as they
      // are. Row heights below follow the same rule.
      if (out.nColWidth > w) out.nColWidth = w;
    }
    if (R >= 1) {
      for (long long b = R + 2; b < in.nGridRows + 1; b += R) out.rowBreaks.push_back(static_cast<int>(b));
      out.rowBreaks.push_back(in.nGridRows + 1);
      const int h = std::max(nRoomH / (R + 1), 2);
      if (out.nRowHeight > h) out.nRowHeight = h;
    }
    out.bRefresh = true;
  }
  return out;
}

// ---- CSV ----------------------------------------------------------------------------------

CString CQResLoadModel::CsvText(LPCSTR pszTitle, const CString strTitles[5], const int nSel[5],
                                const QVLoadDrawSettings& d, const CString strLabels[6], int nFirst, int nEnd) const {
  // A negative or too large end means all buckets, so the default arguments export the whole
  // period.
  if (nEnd < 0 || nEnd > BucketCount()) nEnd = BucketCount();
  if (nFirst < 0) nFirst = 0;
  CString out;
  QVCsvAppendField(out, pszTitle);
  out += "\r\n";
  QVCsvAppendTextColumns(out, strTitles, nSel);
  out += ",";
  QVCsvAppendField(out, strLabels[0]);
  QVCsvAppendBucketTimes(out, m_bounds, nFirst, nEnd);
  out += "\r\n";
  // strLabels: 0 the kind header, 1-4 the line labels, 5 the unit word.
  std::vector<double> values;
  std::vector<int> lines;
  for (const std::unique_ptr<CQResLoadObj>& p : m_rows) {
    if (!p->bVisible) continue;
    CString strCells;
    QVCsvAppendTextColumns(strCells, p->strText, nSel);
    CString strLine[4];
    bool bAdded[4] = {false, false, false, false};
    for (int k = nFirst; k < nEnd; ++k) {
      const QVLoadBucket& b = p->b[static_cast<size_t>(k)];
      CString strUnit;
      BucketValues(b, d, values, strUnit, &lines);
      for (int l = 0; l < 4; ++l) {
        const auto it = std::find(lines.begin(), lines.end(), l);
        if (it == lines.end()) continue;
        // The comma is written even for a bucket without working capacity, so later values stay
        // under their own time in the header.
        strLine[l] += ",";
        if (!(b.dWork > 0)) continue;
        CString v;
        v.Format("%.2f%s  ", values[static_cast<size_t>(it - lines.begin())], static_cast<LPCSTR>(strUnit));
        strLine[l] += v;
        bAdded[l] = true;
      }
    }
    for (int l = 0; l < 4; ++l)
      if (bAdded[l]) out += strCells + "," + strLabels[1 + l] + strLabels[5] + strLine[l] + "\r\n";
  }
  return out;
}

// Every check runs even after one has failed, since &= does not short-circuit. The key checks hold
// once Build has grouped the rows.
bool CQResLoadModel::CheckInvariants() const {
  bool bOk = true;
  for (size_t i = 1; i < m_bounds.size(); ++i) bOk &= QV_CHECK(m_bounds[i - 1] < m_bounds[i]);
  bOk &= QV_CHECK(BucketCount() <= QVLOAD_MAX_BUCKETS);
  std::unordered_set<std::string> keys;
  std::unordered_set<const CQResLoadObj*> rows;
  for (const std::unique_ptr<CQResLoadObj>& p : m_rows) {
    bOk &= QV_CHECK(p != nullptr);
    if (p == nullptr) continue;
    bOk &= QV_CHECK(rows.insert(p.get()).second);
    bOk &= QV_CHECK(p->b.size() == static_cast<size_t>(BucketCount()));
    double mw = 0, mf = 0, mp = 0, mt = 0;
    for (size_t k = 0; k < p->b.size(); ++k) {
      const QVLoadBucket& x = p->b[k];
      bOk &= QV_CHECK(x.tmStart == m_bounds[k] && x.tmEnd == m_bounds[k + 1]);
      bOk &= QV_CHECK(x.nProd >= 0 && x.nProd <= x.nTotal && x.nWork >= 0);
      mw = std::max(mw, x.dWork);
      mf = std::max(mf, x.dFull);
      mp = std::max(mp, x.dProd);
      mt = std::max(mt, x.dTotal);
    }
    // Exact comparison of doubles is right here, because UpdateMaxima takes the same maximum over
    // the same stored values.
    bOk &= QV_CHECK(mw == p->dMaxWork && mf == p->dMaxFull && mp == p->dMaxProd && mt == p->dMaxTotal);
    bOk &= QV_CHECK(!p->strKey.IsEmpty());
    bOk &= QV_CHECK(keys.insert(std::string(p->strKey)).second);
  }
  return bOk;
}

// Relies on the rising bounds. With hourly bounds from 08:00, the period 09:00 to 10:00 gives [1,
// 2): a bucket that merely touches the period at its edge is not included. A period wholly outside
// the buckets gives an empty range.
void CQResLoadModel::CoveredBuckets(QVGanttTime tFrom, QVGanttTime tTo, int& nFirst, int& nEnd) const {
  nFirst = 0;
  nEnd = 0;
  const int n = BucketCount();
  while (nFirst < n && m_bounds[static_cast<size_t>(nFirst) + 1] <= tFrom) ++nFirst;
  nEnd = nFirst;
  while (nEnd < n && m_bounds[static_cast<size_t>(nEnd)] < tTo) ++nEnd;
}

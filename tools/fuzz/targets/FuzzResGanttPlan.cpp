// Target "resgantt_plan": resource time lines as the plan table holds them, read by the
// resource Gantt's data build. The input is cut into 128-byte RESOURCEPLAN rows (at most 64);
// every resource code and job code met gets a master and a job record, so that the rows'
// kinds, states, times, quantities and levels all reach the build. Texts without their zero,
// impossible times and non-finite amounts must be taken without a crash; afterwards every bar
// has a segment of its own row's pool, a full and a partial build agree on the rows and keep the
// model's invariants, and the re-stacking filter and the layout in a band run on every row,
// the model's invariants checked after each row.
#include "QvFuzz.h"

#include <string.h>

#include <deque>
#include <map>
#include <string>

#include "CQResGanttModel.h"

namespace {

const size_t kResGanttRowBytes = sizeof(_resourceplan);
const int kResGanttMaxRows = 64;

std::string ResGanttFuzzText(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

struct ResGanttFuzzData {
  std::vector<_resourceplan> plan;
  std::deque<_resource> res;
  std::deque<_job> jobs;
  CMapStringToPtr mRes, mJobs, mEmpty;
};

class CResGanttFuzzHost : public CQResGanttReadOnlyHost {
public:
  ResGanttFuzzData* m_pData = NULL;
  std::string m_strBroken;  // the day log's first line: an invariant the model found broken
  void WritePlanLog(LPCSTR pszText) override {
    if (m_strBroken.empty()) m_strBroken = pszText;
  }
  BOOL GetSource(QVResGanttSource& s) override {
    s.plan.pRows = m_pData->plan.empty() ? NULL : m_pData->plan.data();
    s.plan.nCount = static_cast<int>(m_pData->plan.size());
    s.pJobs = &m_pData->mJobs;
    s.pResources = &m_pData->mRes;
    s.pJobRes = s.pProcesses = s.pOrders = s.pLots = s.pResults = &m_pData->mEmpty;
    s.pItems = s.pSpecs = s.pCustomers = &m_pData->mEmpty;
    s.nJobCount = static_cast<int>(m_pData->jobs.size());
    return TRUE;
  }
};

void ResGanttFuzzSeeds(std::vector<QvFuzzBytes>& seeds) {
  struct {
    const char *type, *status, *job;
    int h;
    double q, pos, total;
  } rows[] = {{"W", "S", "", 8, 0, 0, 2},    {"L", "S", "J1", 8, -1, 0, 0}, {"L", "E", "J1", 9, 1, 0, 0},
              {"M", "S", "J1", 9, -1, 0, 0}, {"M", "S", "J2", 9, -1, 1, 0}, {"M", "U", "J1", 10, 1, 0, 0},
              {"M", "R", "J1", 11, -1, 0, 0}, {"M", "E", "J2", 11, 1, 1, 0}, {"M", "E", "J1", 12, 1, 0, 0},
              {"W", "E", "", 17, 0, 0, 2}};
  QvFuzzBytes all;
  for (const auto& r : rows) {
    _resourceplan e = {};
    memcpy(e.TYPE, r.type, 1);
    memcpy(e.STATUS, r.status, 1);
    memcpy(e.RESCODE, "R1", 2);
    memcpy(e.JOBCODE, r.job, strlen(r.job));
    e.RESDATETIME = 1715698800 + r.h * 3600;
    e.RESQTY = r.q;
    e.RESPOS = r.pos;
    e.TOTALQTY = r.total;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&e);
    all.insert(all.end(), p, p + kResGanttRowBytes);
  }
  seeds.push_back(all);
}

QvFuzzVerdict ResGanttFuzzRun(const unsigned char* d, size_t n, std::string& why) {
  ResGanttFuzzData data;
  for (size_t at = 0; at + kResGanttRowBytes <= n && data.plan.size() < (size_t)kResGanttMaxRows;
       at += kResGanttRowBytes) {
    _resourceplan e;
    memcpy(&e, d + at, kResGanttRowBytes);
    data.plan.push_back(e);
  }
  std::map<std::string, bool> seenRes, seenJob;
  for (const _resourceplan& e : data.plan) {
    std::string rc = ResGanttFuzzText(e.RESCODE, sizeof(e.RESCODE));
    if (!seenRes[rc]) {
      seenRes[rc] = true;
      _resource r = {};
      memcpy(r.RESCODE, rc.data(), rc.size());
      r.RESTYPE[0] = e.RESERVE1[0];
      data.res.push_back(r);
      data.mRes.SetAt(rc.c_str(), &data.res.back());
    }
    std::string jc = ResGanttFuzzText(e.JOBCODE, sizeof(e.JOBCODE));
    if (!jc.empty() && !seenJob[jc]) {
      seenJob[jc] = true;
      _job j = {};
      memcpy(j.JOBCODE, jc.data(), jc.size());
      j.JOBEND = e.RESDATETIME + static_cast<__time64_t>(e.RESQTY * 3600);
      j.INTBTIME = static_cast<int>(e.RESPOS);
      j.INTBEND = e.RESDATETIME;
      data.jobs.push_back(j);
      data.mJobs.SetAt(jc.c_str(), &data.jobs.back());
    }
  }
  CResGanttFuzzHost host;
  host.m_pData = &data;
  CQResGanttModel model;
  model.SetHost(&host);
  model.Settings().tmDispStart = 1715698800;
  model.Build();
  const INT_PTR nFull = model.RowCount();
  if (nFull > 0) model.AddChangedResource(model.Row(0)->GetCode());
  if (!model.CheckInvariants()) {
    why = host.m_strBroken;
    return QVFUZZ_FAILED;
  }
  model.Build();
  if (model.RowCount() != nFull) {
    why = "a partial build changed the number of rows";
    return QVFUZZ_FAILED;
  }
  if (!model.CheckInvariants()) {
    why = host.m_strBroken;
    return QVFUZZ_FAILED;
  }
  std::vector<QVGanttTimeCol> cols(34);
  for (int i = 0; i < 34; ++i) cols[i] = QVGanttTimeCol{1715698800 + i * 3600, 60, i * 60, 1};
  QVResPlanSpan span;
  span.pRows = data.plan.empty() ? NULL : data.plan.data();
  span.nCount = static_cast<int>(data.plan.size());
  for (INT_PTR i = 0; i < model.RowCount(); ++i) {
    CQResGanttObj* r = model.Row(i);
    if (r->m_nBars > r->m_nBarsAlloc || r->m_nSegs > r->m_nSegsAlloc) {
      why = "more bars or segments than allocated";
      return QVFUZZ_FAILED;
    }
    for (int b = 0; b < r->m_nBars; ++b) {
      const CQResourceLst& bar = r->m_pBars[b];
      if (bar.GetSegmentCount() < 1) {
        why = "a bar without a segment";
        return QVFUZZ_FAILED;
      }
      for (int s = 0; s < bar.GetSegmentCount(); ++s)
        if (bar.GetSegment(s) < r->m_pSegs || bar.GetSegment(s) >= r->m_pSegs + r->m_nSegs) {
          why = "a segment outside its row's pool";
          return QVFUZZ_FAILED;
        }
    }
    r->ApplyFilter(span, "%", "", NULL, TRUE);
    QVResGanttBand band;
    band.nTop = 5;
    band.nHeight = 100;
    band.dScale = r->m_dStackHeight;
    band.bHideAbove = TRUE;
    band.nColCount = 24;
    band.pCols = cols.data();
    band.tmVisStart = cols[0].tmStart;
    band.tmVisEnd = cols[24].tmStart;
    for (int b = 0; b < r->m_nBars; ++b) {
      r->m_pBars[b].Layout(band);
      for (int s = 0; s < r->m_pBars[b].GetSegmentCount(); ++s)
        CQResourceLst::LayoutSegment(*r->m_pBars[b].GetSegment(s), band);
    }
    for (INT_PTR k = 0; k < r->m_opes.GetSize(); ++k) r->m_opes[k]->Layout(band);
    // The filter re-stacks the row's bars and the layout places them: the model holds after each row.
    if (!model.CheckInvariants()) {
      why = host.m_strBroken.empty() ? "the model broke an invariant after filtering and laying out a row"
                                     : host.m_strBroken;
      return QVFUZZ_FAILED;
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(resgantt_plan, "resgantt_plan", nullptr, ResGanttFuzzSeeds, ResGanttFuzzRun);

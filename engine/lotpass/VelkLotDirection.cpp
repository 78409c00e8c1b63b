// VelkLotDirection.cpp - the order of a lot's rows in JOB: a backward lot switched to
// forward, a lot's rows reversed, both tables put into lot order, and the skip rule that
// decides where a lot goes on after one of its jobs stayed unassigned.
//
// A reversal moves whole rows inside one lot's stretch of the JOB table. Everything the
// engine keeps that points into that stretch (the job indexes, the job groups, the time-line
// links, the collected members) is turned to the row that now holds the same job, so one
// switch costs the size of the lot and the lines its placed jobs use, not the whole plan.
#include "VelkPlan.h"
#include "VelkCollect.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>
#include <set>
#include <stdio.h>
#include <string.h>
#include <unordered_map>

namespace {

#define FIELD(f) VelkFieldText((f), sizeof(f))

bool SameLot(const _job& a, const _lot& l) {
  return a.LOTNUMBER == l.LOTNUMBER && VELK_FIELD_CMP(a.LOTCODE, l.LOTCODE) == 0;
}
bool SameLot(const _job& a, const _job& b) {
  return a.LOTNUMBER == b.LOTNUMBER && VELK_FIELD_CMP(a.LOTCODE, b.LOTCODE) == 0;
}

// Where the job-by-code index holds each row of a stretch, found before the rows move.
struct CReversal {
  CVelkPlan& plan;
  int nFirst, nLast;
  std::vector<std::pair<int, int> > byCode;  // (index entry, row)
  int nProcFrom = -1, nProcTo = -1;          // entries of the lot in the job-by-lot-and-process index
  std::set<std::string, CVelkTextLess> lines;               // resources of the placed jobs of the stretch

  CReversal(CVelkPlan& p, int a, int b) : plan(p), nFirst(a), nLast(b) {}
  _job* Mirror(_job* p) const {
    _job* rows = plan.Rows<_job>();
    long k = (long)(p - rows);
    return k >= nFirst && k <= nLast ? rows + (nFirst + nLast - k) : p;
  }
  void Before();
  void After();
};

void CReversal::Before() {
  _job* rows = plan.Rows<_job>();
  for (int r = nFirst; r <= nLast; r++) {
    const char* code = rows[r].JOBCODE;
    int lo = 0, hi = plan.m_nJobByCodeCount - 1;
    while (plan.m_pJobByCode != NULL && lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      int c = strcmp(plan.m_pJobByCode[mid].m_pJob->JOBCODE, code);
      if (c == 0) {
        // Equal codes: the entry of exactly this row.
        int k = mid;
        while (k > 0 && strcmp(plan.m_pJobByCode[k - 1].m_pJob->JOBCODE, code) == 0) k--;
        for (; k < plan.m_nJobByCodeCount && strcmp(plan.m_pJobByCode[k].m_pJob->JOBCODE, code) == 0; k++)
          if (plan.m_pJobByCode[k].m_pJob == &rows[r]) byCode.push_back(std::make_pair(k, r));
        break;
      }
      if (c < 0)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    if (rows[r].ASSIGNFLAG[0] == '1')
      for (int i = 0, n = plan.GetAssignResourceCount(&rows[r]); i < n; i++)
        lines.insert(FIELD(plan.GetAssignResource(&rows[r], i)->RESCODE));
  }
  if (CJobIndex* e = plan.FindLotJobEntryForJob(&rows[nFirst])) {
    int k = (int)(e - plan.m_pJobByLotProc);
    nProcFrom = nProcTo = k;
    auto in = [&](int i) {
      _job* p = plan.m_pJobByLotProc[i].m_pJob;
      return p >= rows + nFirst && p <= rows + nLast;
    };
    while (nProcFrom > 0 && in(nProcFrom - 1)) nProcFrom--;
    while (nProcTo + 1 < plan.m_nJobByLotProcCount && in(nProcTo + 1)) nProcTo++;
  }
}

// The item groups hold their jobs in table order: the stretch's entries are one run, which
// is mirrored and turned round so that the order stays.
void RemapSortedRun(std::vector<_job*>& v, _job* lo, _job* hi, const CReversal& rev) {
  auto a = std::lower_bound(v.begin(), v.end(), lo);
  auto b = std::upper_bound(v.begin(), v.end(), hi);
  for (auto it = a; it != b; ++it) *it = rev.Mirror(*it);
  std::reverse(a, b);
}

void CReversal::After() {
  CVelkPlan& m = plan;
  _job* rows = m.Rows<_job>();
  for (const auto& e : byCode) m.m_pJobByCode[e.first].m_pJob = rows + (nFirst + nLast - e.second);
  for (int k = nProcFrom; k >= 0 && k <= nProcTo; k++) m.m_pJobByLotProc[k].m_pJob = Mirror(m.m_pJobByLotProc[k].m_pJob);
  // Code and parent groups: the stretch's members leave and come back in the new row order.
  std::set<std::string, CVelkTextLess> codeGroups, parentGroups;
  for (int r = nFirst; r <= nLast; r++) {
    codeGroups.insert((LPCSTR)m.JobCodePrefix(FIELD(rows[r].JOBCODE).c_str()));
    if (rows[r].PARENTJOBCODE[0] != '\0') parentGroups.insert((LPCSTR)m.JobCodePrefix(FIELD(rows[r].PARENTJOBCODE).c_str()));
  }
  auto drop = [&](CVelkPlan::CJobGroupMap& map, const std::set<std::string, CVelkTextLess>& keys) {
    for (const std::string& k : keys) {
      auto it = map.find(k);
      if (it == map.end()) continue;
      std::vector<_job*>& v = it->second.Edit();
      v.erase(std::remove_if(v.begin(), v.end(), [&](_job* p) { return p >= rows + nFirst && p <= rows + nLast; }), v.end());
    }
  };
  drop(m.m_mapJobPrefix, codeGroups);
  drop(m.m_mapParentPrefix, parentGroups);
  std::set<std::string, CVelkTextLess> items;
  for (int r = nFirst; r <= nLast; r++) {
    _job* p = rows + r;
    m.m_mapJobPrefix[(LPCSTR)m.JobCodePrefix(FIELD(p->JOBCODE).c_str())].Edit().push_back(p);
    if (p->PARENTJOBCODE[0] != '\0') m.m_mapParentPrefix[(LPCSTR)m.JobCodePrefix(FIELD(p->PARENTJOBCODE).c_str())].Edit().push_back(p);
    items.insert(FIELD(p->ITEMCODE));
  }
  for (const std::string& item : items) {
    auto it = m.m_mapItemJobs.find(item);
    if (it != m.m_mapItemJobs.end()) RemapSortedRun(it->second.Edit(), rows + nFirst, rows + nLast, *this);
  }
  for (const std::string& res : lines) {
    CTimeline* line = m.FindTimeline(res.c_str());
    if (line == NULL) continue;
    for (CTimelineEntry* e : *line)
      if (e->nJobLink > nFirst && e->nJobLink <= nLast + 1) e->nJobLink = nFirst + nLast + 2 - e->nJobLink;
  }
  if (m.m_pCollection)
    for (auto& kv : m.m_pCollection->m_items)
      for (CCollectJob* c : kv.second) c->pJob = Mirror(c->pJob);
}

// First row of the lot of row c, walking back while the rows are of the same lot.
int LotFirstRow(const _job* rows, int c) {
  while (c > 0 && SameLot(rows[c - 1], rows[c])) c--;
  return c;
}
int LotLastRow(const _job* rows, int nRows, int c) {
  while (c + 1 < nRows && SameLot(rows[c + 1], rows[c])) c++;
  return c;
}
}  // namespace

void CVelkPlan::RemoveJobFromPlan(_job* pJob, bool bItemPlans) {
  if (pJob == NULL) return;
  // The jobs that become neighbours on its main resource get the set-ups of their new change.
  RemoveJobFromTimelines(pJob, static_cast<CRemovedNeighbours*>(NULL));
  if (bItemPlans) RemoveJobItemPlans(pJob, FindLot(FIELD(pJob->LOTCODE).c_str(), pJob->LOTNUMBER));
  ClearJobResult(pJob);
}

void CVelkPlan::RemapReversedRows(int nFirst, int nLast) {
  // Callers reverse after CReversal::Before; this entry does both for a stretch given.
  CReversal rev(*this, nFirst, nLast);
  rev.Before();
  std::reverse(Rows<_job>() + nFirst, Rows<_job>() + nLast + 1);
  rev.After();
}

int CVelkPlan::SwitchLotToForward(_lot* pLot, int* pCursor) {
  if (m_pParam == NULL || m_pParam->m_nScdBwToFwEnb == 0 || pLot == NULL || pCursor == NULL) return -1;
  _job* rows = Rows<_job>();
  const int nRows = Count<_job>();
  const int c = *pCursor;
  if (c < 0 || c >= nRows || !SameLot(rows[c], *pLot)) return -1;
  const int nFirst = LotFirstRow(rows, c);
  for (int r = nFirst; r < c; r++) {
    _job* j = &rows[r];
    char f = j->FIXEDFLAG[0];
    if (j->ASSIGNFLAG[0] == '0' || IsTimeAndResourceFixed(f)) continue;
    RemoveJobFromPlan(j, m_pParam->m_nStockCalEnb == 1);
    if (IsResourceFixed(f) || m_nRunMode == VELK_MODE_OPTIMISE || m_nRunMode == VELK_MODE_EDIT ||
        m_nRunMode == VELK_MODE_LEVELLING)
      continue;
    // The resource is chosen again: placeholders the next commit overwrites.
    for (int i = 0, n = GetAssignResourceCount(j); i < n; i++) {
      _assignresource* a = GetAssignResource(j, i);
      snprintf(a->RESCODE, sizeof a->RESCODE, "~%d", i);
      a->RESTYPE[0] = '\0';
      a->RESQTY = 0;
    }
  }
  const int nLast = LotLastRow(rows, nRows, c);
  RemapReversedRows(nFirst, nLast);
  *pCursor = nFirst - 1;
  return 0;
}

int CVelkPlan::ReverseLotJobs(_job* pJob) {
  _job* rows = Rows<_job>();
  const int nRows = Count<_job>();
  if (pJob == NULL || pJob < rows || pJob >= rows + nRows) return 0;
  const int c = (int)(pJob - rows);
  RemapReversedRows(LotFirstRow(rows, c), c);
  return 0;
}

namespace {
int SortNumber(const _job& j) {
  char t[4] = {j.RESERVE1[11], j.RESERVE1[12], j.RESERVE1[13], '\0'};
  return atoi(t);
}
}  // namespace

int CVelkPlan::RelocateJobsByLot() {
  // The placements write their resource rows into the assigned-resource index, and the host
  // rows catch up only at the write-back. The index is rebuilt from the host rows below, so
  // they are brought up to it first: a relocation in the middle of a pass would otherwise
  // bring back the rows of the data creation for every job placed so far, sub-resources lost.
  if (m_bPlanIndexesBuilt && m_bAssignResIndexed && SaveAssignResources(0) != 0) {
    WriteLog("%s", LoadMessage(IDS_VELK_RELOCATION_RESTORED, 0));
    return -1;
  }
  const int nJobs = Count<_job>(), nAssign = Count<_assignresource>();
  _job* jobs = Rows<_job>();
  _assignresource* assigns = Rows<_assignresource>();
  std::unordered_map<std::string, std::vector<int> > lotJobs, jobRows;
  for (int i = 0; i < nJobs; i++) {
    char key[40];
    snprintf(key, sizeof key, "%s$%03d", FIELD(jobs[i].LOTCODE).c_str(), jobs[i].LOTNUMBER);
    lotJobs[key].push_back(i);
  }
  for (int i = 0; i < nAssign; i++) jobRows[FIELD(assigns[i].JOBCODE)].push_back(i);
  std::vector<char> jobUsed((size_t)nJobs, 0), rowUsed((size_t)nAssign, 0);
  std::vector<int> jobOrder, rowOrder;
  jobOrder.reserve((size_t)nJobs);
  rowOrder.reserve((size_t)nAssign);
  bool bFailed = false;
  _lot* lots = Rows<_lot>();
  for (int l = 0, nLots = Count<_lot>(); l < nLots && !bFailed; l++) {
    const _lot& lot = lots[l];
    if (lot.ENABLEDLOT[0] == 'N') continue;
    char key[40];
    snprintf(key, sizeof key, "%s$%03d", FIELD(lot.LOTCODE).c_str(), lot.LOTNUMBER);
    auto g = lotJobs.find(key);
    if (g == lotJobs.end()) {
      WriteLog(LoadMessage(IDS_VELK_NO_LOT_JOBS, 0), FIELD(lot.LOTCODE).c_str(), lot.LOTNUMBER);
      bFailed = true;
      break;
    }
    std::vector<int>& v = g->second;
    if (!v.empty() && jobUsed[(size_t)v[0]]) continue;  // a lot named twice is written once
    std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
      int sa = SortNumber(jobs[a]), sb = SortNumber(jobs[b]);
      if (sa != sb) return sa < sb;
      if (jobs[a].JOBNUMBER != jobs[b].JOBNUMBER) return jobs[a].JOBNUMBER > jobs[b].JOBNUMBER;
      return jobs[a].PROCESSORDER < jobs[b].PROCESSORDER;
    });
    bool bFirstIsOne = !v.empty() && jobs[v[0]].PROCESSORDER == 1;
    if ((lot.LOTTYPE[0] == 'F' && bFirstIsOne) || (lot.LOTTYPE[0] == 'B' && !bFirstIsOne)) std::reverse(v.begin(), v.end());
    for (int j : v) {
      jobOrder.push_back(j);
      jobUsed[(size_t)j] = 1;
      auto r = jobRows.find(FIELD(jobs[j].JOBCODE));
      if (r == jobRows.end()) {
        WriteLog(LoadMessage(IDS_VELK_NO_JOB_RESOURCES, 0), FIELD(jobs[j].JOBCODE).c_str());
        bFailed = true;
        break;
      }
      std::vector<int>& rv = r->second;
      std::stable_sort(rv.begin(), rv.end(), [&](int a, int b) {
        unsigned char ta = (unsigned char)assigns[a].RESTYPE[0], tb = (unsigned char)assigns[b].RESTYPE[0];
        if (ta != tb) return ta < tb;
        return VELK_FIELD_CMP(assigns[a].RESCODE, assigns[b].RESCODE) < 0;
      });
      for (int k : rv) {
        if (rowUsed[(size_t)k]) continue;
        rowOrder.push_back(k);
        rowUsed[(size_t)k] = 1;
      }
    }
  }
  if (bFailed) {
    // Nothing was written: both tables stand as they were.
    WriteLog("%s", LoadMessage(IDS_VELK_RELOCATION_RESTORED, 0));
    return -1;
  }
  // Jobs of disabled or unknown lots, and rows of no job, follow unchanged: never lost.
  for (int i = 0; i < nJobs; i++)
    if (!jobUsed[(size_t)i]) jobOrder.push_back(i);
  for (int i = 0; i < nAssign; i++)
    if (!rowUsed[(size_t)i]) rowOrder.push_back(i);
  std::vector<_job> jobCopy(jobs, jobs + nJobs);
  std::vector<_assignresource> rowCopy(assigns, assigns + nAssign);
  for (int i = 0; i < nJobs; i++) jobs[i] = jobCopy[(size_t)jobOrder[(size_t)i]];
  for (int i = 0; i < nAssign; i++) assigns[i] = rowCopy[(size_t)rowOrder[(size_t)i]];
  // Row addresses kept by the engine no longer hold their jobs.
  if (m_bPlanIndexesBuilt) {
    FreePlanIndexes();
    BuildPlanIndexes(7);
    if (m_bTimelinesLoaded) RelinkTimelines();
    RelinkCollectedJobs();
  }
  return 0;
}

int CVelkPlan::SkipDependentJobs(int* pCursor, int nLast, char cDirection) {
  _job* rows = Rows<_job>();
  const int c = pCursor ? *pCursor : -1;
  if (c < 0 || c >= nLast || nLast >= Count<_job>()) return -1;
  const _job& f = rows[c];
  bool bMark = cDirection == 'F' || CountChildJobs(&f) == 0;
  for (int k = c + 1; k <= nLast; k++) {
    const _job& r = rows[k];
    if (!SameLot(r, f)) return -1;
    bool bOtherProcess = r.PROCESSORDER != f.PROCESSORDER;
    if (cDirection == 'F') {
      if (bOtherProcess && CountChildJobs(&r) == 0) {
        *pCursor = k - 1;
        return 0;
      }
    } else {
      if (bOtherProcess && bMark) {
        *pCursor = k - 1;
        return 0;
      }
      if (CountChildJobs(&r) == 0) bMark = true;
    }
  }
  return -1;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD

// VelkMrpRecovery.cpp - result recovery: a step of a lot that has been reported with an
// actual result implies that the steps feeding it have run. Their jobs without a result
// (or, in the update modes, with a result not yet ended) get a result derived from the
// following step's result, and become fixed at those times.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdlib.h>
#include <functional>
#include <set>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))
#define VELK_IS(rec, f, text) (VELK_FIELD(rec, f) == (text))


bool Usable(const _result* r) { return r != NULL && !VELK_IS(*r, STATUS, "N"); }

// The job whose result the recovery derives from, with that result.
struct CSource {
  const _job* pJob;
  const _result* pResult;
};

class CRecovery {
 public:
  CRecovery(CVelkMrp& mrp, CStepFeederMap& feeders, CStepJobMap& steps, int nMode)
      : m_mrp(mrp), m_feeders(feeders), m_steps(steps), m_nMode(nMode) {}
  void Step(const std::string& key);

 private:
  void RecoverJob(CJobResultEntry& job, const CSource& src);
  void MarkIfHostRow(const _result* r);
  CVelkMrp& m_mrp;
  CStepFeederMap& m_feeders;
  CStepJobMap& m_steps;
  int m_nMode;
  // Steps on the walk from the root: a structure that leads back into itself ends there.
  std::set<std::string> m_onPath;
};

void CRecovery::Step(const std::string& key) {
  auto feeders = m_feeders.find(key);
  if (feeders == m_feeders.end() || !m_onPath.insert(key).second) return;
  if (key == "@") {
    if (!feeders->second.empty() && !feeders->second.front().empty()) Step(feeders->second.front());
    m_onPath.erase(key);
    return;
  }
  auto own = m_steps.find(key);
  if (own == m_steps.end() || own->second.empty()) {
    m_onPath.erase(key);
    return;
  }
  CSource best = {NULL, NULL};
  for (const CJobResultEntry& e : own->second)
    if (Usable(e.m_pResult) && (best.pResult == NULL || e.m_pResult->RESULTSTART < best.pResult->RESULTSTART))
      best = {e.m_pJob, e.m_pResult};

  // The list is copied: a feeder met again further down must not change the walk in hand.
  std::vector<std::string> keys = feeders->second;
  for (const std::string& fk : keys) {
    auto fed = m_steps.find(fk);
    if (fed == m_steps.end() || fed->second.empty()) continue;
    for (size_t i = 0; i < fed->second.size(); i++) {
      CJobResultEntry& job = fed->second[i];
      CSource src = best;
      char kind = job.m_pJob->RESERVE1[kTagKind];
      if (kind == '2' || kind == '3') {
        const std::vector<CJobResultEntry>& ownJobs = own->second;
        if (i < ownJobs.size() && ownJobs[i].m_pJob->JOBNUMBER == job.m_pJob->JOBNUMBER && Usable(ownJobs[i].m_pResult))
          src = {ownJobs[i].m_pJob, ownJobs[i].m_pResult};
      }
      if (src.pResult != NULL) RecoverJob(job, src);
    }
    Step(fk);
  }
  m_onPath.erase(key);
}

// Recovery of one feeding job from its source: a new result for a job without one; its
// own result only in the update modes and while that has not ended.
void CRecovery::RecoverJob(CJobResultEntry& job, const CSource& src) {
  _result fresh;
  _result* r = job.m_pResult;
  if (r != NULL) {
    if (m_nMode == 0 || VELK_IS(*r, STATUS, "E")) return;
  } else {
    memset(&fresh, 0, sizeof fresh);
    VelkCopyText(fresh.JOBCODE, sizeof fresh.JOBCODE, VELK_FIELD(*job.m_pJob, JOBCODE).c_str());
    for (const _assignresource& a : job.m_lstAsr)
      if (!VELK_IS(a, RESTYPE, "S")) {
        VelkCopyText(fresh.RESOURCECODE, sizeof fresh.RESOURCECODE, VELK_FIELD(a, RESCODE).c_str());
        break;
      }
    r = &fresh;
  }
  _job& j = *job.m_pJob;
  std::string overlap = VELK_FIELD(*src.pJob, OVERLAPMETHOD);
  bool bFromStart = !overlap.empty() && overlap[0] == 'S';
  bool bFromEnd = overlap.size() > 1 && overlap[1] == 'E';
  if (m_nMode == 1 && VELK_IS(*src.pResult, STATUS, "C")) {
    // Without a planned quantity of the source the share done is unknown: the job counts
    // as done in full rather than a hundredfold.
    double ratio = src.pJob->QTY <= 0.0 ? 1.0 : src.pResult->RESULTQTY / src.pJob->QTY;
    // A started result reported by the shop under a parallel source is not overwritten.
    if ((bFromStart || bFromEnd) && VELK_IS(*r, STATUS, "C") && !VELK_IS(*r, RESERVE1, "Recover")) return;
    VelkCopyText(r->STATUS, sizeof r->STATUS, "C");
    r->RESULTQTY = j.QTY * ratio;
  } else {
    VelkCopyText(r->STATUS, sizeof r->STATUS, "E");
    r->RESULTQTY = j.QTY;
  }
  __time64_t t = (__time64_t)j.PRODUCTTIME;
  if (bFromStart) {
    r->RESULTSTART = src.pResult->RESULTSTART;
    r->RESULTEND = r->RESULTSTART + t;
  } else {
    r->RESULTEND = bFromEnd ? src.pResult->RESULTEND : src.pResult->RESULTSTART;
    r->RESULTSTART = r->RESULTEND - t;
  }
  if (r->RESULTEND <= r->RESULTSTART) r->RESULTEND = r->RESULTSTART + 1;
  VelkCopyText(r->COMMENTS, sizeof r->COMMENTS, m_mrp.LoadMessage(IDS_VELK_RESULT_RECOVERY, 3));
  VelkCopyText(r->RESERVE1, sizeof r->RESERVE1, "Recover");
  r->RESULTUPDATE = src.pResult->RESULTUPDATE;
  if (r == &fresh) {
    m_mrp.m_lstNewResults.push_back(fresh);
    r = &m_mrp.m_lstNewResults.back();
  } else {
    MarkIfHostRow(r);
  }
  job.m_pResult = r;

  VelkCopyText(j.FIXEDFLAG, sizeof j.FIXEDFLAG, "F");
  j.JOBSTART = r->RESULTSTART;
  j.JOBEND = VELK_IS(*r, STATUS, "E") ? r->RESULTEND : 0;
  j.INTSTART = j.INTEND = 0;
  j.INTTIME = 0;
  j.INTBSTART = j.INTBEND = 0;
  j.INTBTIME = 0;
}

// An actual result changed in the RESULT table itself must reach the database with the save.
void CRecovery::MarkIfHostRow(const _result* r) {
  _velkslot* s = m_mrp.Slot<_result>();
  const _result* pRows = m_mrp.Rows<_result>();
  if (s == NULL || pRows == NULL) return;
  std::less<const _result*> lt;
  if (!lt(r, pRows) && lt(r, pRows + s->nCount)) s->nModified = 1;
}
}  // namespace

int CVelkMrp::RecoverResults(CStepFeederMap& feeders, CStepJobMap& steps, const std::string& key) {
  CString v;
  int nMode = GetParam("KP_JSKRECOVERMODE", v) ? atoi(v) : 0;
  // Each job gets at most one new row, so with this room the steps' references to the new
  // rows stay valid until they are appended to the RESULT table.
  size_t nJobs = 0;
  for (const auto& it : steps) nJobs += it.second.size();
  m_lstNewResults.reserve(m_lstNewResults.size() + nJobs);
  CRecovery(*this, feeders, steps, nMode).Step(key);
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
#undef VELK_IS

// VelkMrpPegRebuild.cpp - the work jobs after pegging: split jobs lowered to nothing dropped,
// the rest of each process renumbered with its share of the lot-Gantt band, codes that changed
// carried into every link that named them, and the consumer links and job tags set again.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <limits.h>
#include <algorithm>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

const int kTagOrder = 10;
const int kTagLink = 13;

// "%s$%03d$%s$%03d" of lot code, lot number, process code and process order.
std::string GroupKey(const std::string& lot, int nLotNo, const std::string& process, int nOrder) {
  char a[16], b[16];
  snprintf(a, sizeof a, "$%03d$", nLotNo);
  snprintf(b, sizeof b, "$%03d", nOrder);
  return lot + a + process + b;
}

void SetTagOrder(_job& job, int nOrder) {
  char seq[16];
  snprintf(seq, sizeof seq, "%03d", nOrder % 1000);
  memcpy(job.RESERVE1 + kTagOrder, seq, 3);
}

int TagLink(const _job& job) {
  char c = job.RESERVE1[kTagLink];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

void SetTagLink(_job& job, int v) { job.RESERVE1[kTagLink] = (char)('0' + v); }
}  // namespace

int CVelkMrp::RebuildPeggedJobs() {
  // 1. Split jobs lowered to nothing go; the rest by lot, and by process within the lot.
  std::map<std::string, std::vector<CMrpJob>, CMbTextLess> byLot;
  std::unordered_set<std::string> dropped;
  for (auto& lot : m_mapNewJobs)
    for (CMrpJob& w : lot.second) {
      if (w.m_job.JOBNUMBER > 1 && w.m_job.QTY <= 0.0) {
        dropped.insert(VELK_FIELD(w.m_job, JOBCODE));
        continue;
      }
      byLot[lot.first].push_back(w);
    }
  std::unordered_map<std::string, std::string> renamed;  // old code -> new code
  std::unordered_map<std::string, std::string> firstOfProcess;  // link key -> first new code
  m_mapNewJobs.clear();

  // 2. Every process of a lot numbered again with equal shares of its band.
  for (auto& lot : byLot) {
    std::vector<CMrpJob>& jobs = lot.second;
    std::stable_sort(jobs.begin(), jobs.end());
    std::vector<CMrpJob>& out = m_mapNewJobs[lot.first];
    for (size_t i = 0; i < jobs.size();) {
      size_t end = i;
      std::string key = ProcessKey(jobs[i].m_job);
      double height = 0.0;
      while (end < jobs.size() && ProcessKey(jobs[end].m_job) == key) height += jobs[end++].m_job.LOTGANTTHEIGHT;
      size_t n = end - i;
      double y0 = jobs[i].m_job.LOTGANTTOFFSET;
      _lot lotRow;
      memset(&lotRow, 0, sizeof lotRow);
      VelkCopyText(lotRow.LOTCODE, sizeof lotRow.LOTCODE, VELK_FIELD(jobs[i].m_job, LOTCODE).c_str());
      lotRow.LOTNUMBER = jobs[i].m_job.LOTNUMBER;
      for (size_t k = 0; k < n; k++) {
        CMrpJob w = jobs[i + k];
        std::string old = VELK_FIELD(w.m_job, JOBCODE);
        w.m_job.JOBNUMBER = n == 1 ? 0 : (int)k + 1;
        std::string code = MakeJobCode(&lotRow, VELK_FIELD(w.m_job, PROCESSCODE).c_str(), w.m_job.PROCESSORDER,
                                       w.m_job.JOBNUMBER);
        VelkCopyText(w.m_job.JOBCODE, sizeof w.m_job.JOBCODE, code.c_str());
        w.m_job.LOTGANTTHEIGHT = height / (double)n;
        w.m_job.LOTGANTTOFFSET = y0 + (double)k * height / (double)n;
        for (_assignresource& a : w.m_lstAsr) VelkCopyText(a.JOBCODE, sizeof a.JOBCODE, code.c_str());
        if (old != code) renamed[old] = code;
        if (k == 0) firstOfProcess[LinkKeyOf(w.m_job)] = code;
        out.push_back(w);
      }
      i = end;
    }
  }
  // A link that named a renumbered job names its new code; one that named a dropped job
  // names the first job of that process. Every link was written before the renumbering, so
  // the old codes decide.
  auto relink = [&](char* pCode, size_t nSize) {
    std::string code = VelkFieldText(pCode, (int)nSize);
    if (code.empty()) return;
    auto it = renamed.find(code);
    if (it != renamed.end()) {
      VelkCopyText(pCode, nSize, it->second.c_str());
      return;
    }
    if (!dropped.count(code)) return;
    auto first = firstOfProcess.find(LinkKeyOfCode(code.c_str()));
    if (first != firstOfProcess.end()) VelkCopyText(pCode, nSize, first->second.c_str());
  };
  for (auto& lot : m_mapNewJobs)
    for (CMrpJob& w : lot.second) {
      relink(w.m_job.PARENTJOBCODE, sizeof w.m_job.PARENTJOBCODE);
      relink(w.m_job.CHILDJOBCODE, sizeof w.m_job.CHILDJOBCODE);
    }

  // 3. Consumer links and job tags.
  std::map<std::string, std::vector<_job*> > groups, feeders;
  for (auto& lot : m_mapNewJobs)
    for (CMrpJob& w : lot.second) {
      _job& j = w.m_job;
      groups[GroupKey(VELK_FIELD(j, LOTCODE), j.LOTNUMBER, VELK_FIELD(j, PROCESSCODE), j.PROCESSORDER)].push_back(&j);
      if ((j.JOBNUMBER == 0 || j.JOBNUMBER == 1) && j.PARENTJOBCODE[0] != '\0') {
        CString lotCode, process;
        int nLotNo = 0, nOrder = 0;
        long nJobNo = 0;
        ParseLinkKey(VELK_FIELD(j, PARENTJOBCODE).c_str(), lotCode, &nLotNo, process, &nOrder, &nJobNo);
        feeders[GroupKey((LPCSTR)lotCode, nLotNo, (LPCSTR)process, nOrder)].push_back(&j);
      }
    }
  for (auto& lot : m_mapNewJobs)
    for (CMrpJob& w : lot.second) {
      _job& j = w.m_job;
      if ((j.JOBNUMBER != 0 && j.JOBNUMBER != 1) || !(j.QTY > 0.0)) continue;
      auto item = m_mapItem.find(VELK_FIELD(j, ITEMCODE));
      if (item == m_mapItem.end()) continue;
      std::vector<_job*>& own = groups[GroupKey(VELK_FIELD(j, LOTCODE), j.LOTNUMBER, VELK_FIELD(j, PROCESSCODE),
                                                j.PROCESSORDER)];
      if (j.PARENTJOBCODE[0] == '\0') {
        for (_job* k : own) {
          SetTagLink(*k, 0);
          SetTagOrder(*k, k->PROCESSORDER);
        }
        continue;
      }
      CString lotCode, process;
      int nLotNo = 0, nOrder = 0;
      long nJobNo = 0;
      ParseLinkKey(VELK_FIELD(j, PARENTJOBCODE).c_str(), lotCode, &nLotNo, process, &nOrder, &nJobNo);
      std::string consumerKey = GroupKey((LPCSTR)lotCode, nLotNo, (LPCSTR)process, nOrder);
      auto p = groups.find(consumerKey);
      if (p == groups.end() || p->second.empty()) continue;  // the consumer is not among the work jobs
      std::vector<_job*>& consumers = p->second;
      std::vector<_job*>& siblings = feeders[consumerKey];
      int m = INT_MAX;
      for (const _job* s : siblings) m = std::min(m, s->PROCESSORDER);
      char batch = item->second->BATCH[0];
      bool bOneToOne = siblings.size() == 1 && own.size() > 1 && own.size() == consumers.size() &&
                       (batch == '2' || batch == '3');
      for (size_t i = 0; i < own.size(); i++) {
        _job& k = *own[i];
        if (bOneToOne) {
          _job& c = *consumers[i];
          VelkCopyText(k.PARENTJOBCODE, sizeof k.PARENTJOBCODE, c.JOBCODE);
          SetTagLink(k, 2);
          memcpy(k.RESERVE1 + kTagOrder, c.RESERVE1 + kTagOrder, 3);
          VelkCopyText(c.CHILDJOBCODE, sizeof c.CHILDJOBCODE, k.JOBCODE);
          SetTagLink(c, TagLink(c) | 1);
          continue;
        }
        VelkCopyText(k.PARENTJOBCODE, sizeof k.PARENTJOBCODE, consumers[0]->JOBCODE);
        SetTagLink(k, 0);
        SetTagOrder(k, k.PROCESSORDER);
        if (i == 0 && (siblings.size() == 1 || k.PROCESSORDER == m))
          for (_job* c : consumers) {
            VelkCopyText(c->CHILDJOBCODE, sizeof c->CHILDJOBCODE, k.JOBCODE);
            SetTagLink(*c, TagLink(*c) & ~1);
          }
      }
    }
  return 0;
}

#undef VELK_FIELD

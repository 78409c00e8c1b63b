// VelkLotLayout.cpp - the lot Gantt bands of kept jobs: a lot's row in the lot Gantt chart is
// shared among the branches of its tree of steps, and a step's band among its parallel
// jobs. Offsets and heights are fractions of the row (0 to 1).
#include "VelkMrp.h"
#include "VelkText.h"
#include <set>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

class CLayout {
 public:
  CLayout(CStepFeederMap& feeders, CStepJobMap& steps) : m_feeders(feeders), m_steps(steps) {}
  void Band(const std::string& key, double dOffset, double dHeight);

 private:
  CStepFeederMap& m_feeders;
  CStepJobMap& m_steps;
  // Steps on the walk from the root: a structure that leads back into itself ends there.
  std::set<std::string> m_onPath;
};

void CLayout::Band(const std::string& key, double dOffset, double dHeight) {
  auto feeders = m_feeders.find(key);
  if (feeders == m_feeders.end() || feeders->second.empty() || !m_onPath.insert(key).second) return;
  std::vector<std::string> keys = feeders->second;
  double share = dHeight / (double)keys.size();
  for (size_t c = 0; c < keys.size(); c++) {
    double begin = dOffset + (double)c * share;
    auto jobs = m_steps.find(keys[c]);
    if (jobs == m_steps.end() || jobs->second.empty()) continue;
    size_t m = jobs->second.size();
    for (size_t j = 0; j < m; j++) {
      _job* p = jobs->second[j].m_pJob;
      p->LOTGANTTOFFSET = begin + (double)j * share / (double)m;
      p->LOTGANTTHEIGHT = share / (double)m;
    }
    const _job& last = *jobs->second.back().m_pJob;
    Band(CVelkMrp::LinkKey(VELK_FIELD(last, LOTCODE).c_str(), last.LOTNUMBER, VELK_FIELD(last, PROCESSCODE).c_str(),
                           last.PROCESSORDER),
         begin, share);
  }
  m_onPath.erase(key);
}
}  // namespace

int CVelkMrp::LayoutLotGanttRows(CStepFeederMap& feeders, CStepJobMap& steps, _job* pJob, double dOffset,
                                 double dHeight) {
  std::string key = "@";
  if (pJob != NULL)
    key = LinkKey(VELK_FIELD(*pJob, LOTCODE).c_str(), pJob->LOTNUMBER, VELK_FIELD(*pJob, PROCESSCODE).c_str(),
                  pJob->PROCESSORDER);
  CLayout(feeders, steps).Band(key, dOffset, dHeight);
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD

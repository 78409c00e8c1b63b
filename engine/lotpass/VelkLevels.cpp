// VelkLevels.cpp - stacking levels (RESPOS) of the jobs on a resource: the band of capacity
// each job occupies, [level, level + quantity), for the Gantt chart to draw jobs that share a
// resource one above the other. Computed on the time lines after a pass or an edit, and on
// the saved RESOURCEPLAN rows for the optimiser's complete scheduling.
#include "VelkPlan.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <math.h>
#include <list>
#include <string>
#include <unordered_map>

namespace {

// The job an entry belongs to: its link, or its code when it has no link.
std::string JobKey(const CTimelineEntry& e) {
  if (e.nJobLink != 0) return std::to_string(e.nJobLink);
  return "#" + VelkFieldText(e.rec.JOBCODE, sizeof e.rec.JOBCODE);
}

struct CActiveBand {
  std::string key;
  double dLevel;
  double dQty;
  double Top() const { return dLevel + dQty; }
};

// Whether a band [l, l + q) meets an active job's band: its bottom inside it, its top inside
// it, or the active band inside the new one.
bool Overlaps(double l, double q, const CActiveBand& b) {
  double a = b.dLevel, top = b.Top();
  bool bBottom = a <= l && l < top;
  bool bTop = a < l + q && l + q <= top;
  bool bInside = l <= a && top <= l + q;
  return bBottom || bTop || bInside;
}
}  // namespace

// A sweep in line order keeps the active jobs in ascending level. A job that starts takes the
// lowest level from the bottom up at which its band passes the active bands in that order;
// its later entries repeat that level. The active jobs are also hashed by job, so closing or
// resuming a job costs no walk over the others.
void CVelkPlan::RenumberLevels(CTimeline& line) {
  typedef std::list<CActiveBand> CBandList;
  CBandList active;
  std::unordered_map<std::string, CBandList::iterator> byJob;
  for (CTimelineEntry* e : line) {
    _resourceplan& r = e->rec;
    if (r.TYPE[0] == 'W') continue;
    r.RESPOS = 0;
    char s = r.STATUS[0];
    std::string key = JobKey(*e);
    if (s == 'E' || s == 'R' || s == 'U') {
      auto it = byJob.find(key);
      if (it == byJob.end()) continue;
      r.RESPOS = it->second->dLevel;
      if (s == 'E') {
        active.erase(it->second);
        byJob.erase(it);
      }
      continue;
    }
    if (s != 'S') continue;
    double q = fabs(r.RESQTY), level = 0;
    CBandList::iterator pos = active.begin();
    while (pos != active.end() && Overlaps(level, q, *pos)) {
      level = pos->Top();
      ++pos;
    }
    r.RESPOS = level;
    // A job that starts again before its earlier start was closed keeps one active band.
    auto old = byJob.find(key);
    if (old != byJob.end()) {
      if (old->second == pos) ++pos;
      active.erase(old->second);
    }
    byJob[key] = active.insert(pos, CActiveBand{key, level, q});
  }
}

void CVelkPlan::RenumberAllLevels() {
  for (auto& kv : m_mapTimeline) RenumberLevels(*kv.second);
}

// On the saved rows, one job piece at a time: the piece takes the lowest level c from which
// its band [c, c + q) meets no level already given to a row from the piece's start up to the
// end of the working period its closing row lies in.
void CVelkPlan::LevelResourcePlanTable() {
  _resourceplan* rows = Rows<_resourceplan>();
  const int n = Count<_resourceplan>();
  for (int i = 0; i < n; i++)
    if (rows[i].TYPE[0] != 'W') rows[i].RESPOS = -1;
  for (int p = 0; p < n; p++) {
    const _resourceplan& rp = rows[p];
    if (rp.TYPE[0] == 'W' || (rp.STATUS[0] != 'S' && rp.STATUS[0] != 'R')) continue;
    int close = p + 1;
    while (close < n && VELK_FIELD_CMP(rows[close].JOBCODE, rp.JOBCODE) != 0) close++;
    int limit = close;
    while (limit < n && !(rows[limit].TYPE[0] == 'W' && rows[limit].STATUS[0] == 'E')) limit++;
    const double q = fabs(rp.RESQTY);
    double c = 0, top = q;
    for (int k = p; k <= limit && k < n; k++) {
      const _resourceplan& rq = rows[k];
      if (rq.TYPE[0] == 'W' || rq.RESPOS < 0 || rq.RESPOS < c || rq.RESPOS >= top) continue;
      double pushed = rq.RESPOS + fabs(rq.RESQTY);
      if (pushed == c) {
        WriteLog(LoadMessage(IDS_VELK_BAD_QUANTITY, 0), rq.RESQTY, VelkFieldText(rq.JOBCODE, sizeof rq.JOBCODE).c_str(),
                 VelkFieldText(rq.RESCODE, sizeof rq.RESCODE).c_str());
        c = 0;
        break;
      }
      c = pushed;
      top = c + q;
      k = p - 1;  // the scan starts again from the piece's own row
    }
    for (int k = p; k <= close && k < n; k++)
      if (VELK_FIELD_CMP(rows[k].JOBCODE, rp.JOBCODE) == 0) rows[k].RESPOS = c;
  }
}

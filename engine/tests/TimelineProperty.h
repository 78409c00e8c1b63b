// TimelineProperty.h - random plans for property tests of the time-line services that take
// entries off and put them back: resources with working periods and breaks, jobs laid one
// after another on their main resources with pre set-ups, manufacturing and post set-ups
// (interrupted by the breaks), and sub-resources of the three kinds that carry their share of
// the entries. A byte image of every line tells whether an operation left the lines exactly
// as they were.
//
// Use: derive from TimelinePropertyFixture, call BuildRandomPlan(seed) (it adds the rows,
// builds the indexes and loads and fills the time lines), then compare LinesImage() before
// and after. Quantities are 1/2, 1 and 2, whose sums are exact, so running totals repaired
// in another order still come out bit for bit.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"

struct TimelinePropertyFixture : SchedFixture {
  // The generated jobs in placement order per main resource.
  struct PlacedJob {
    _job* pJob;
    std::string mainRes;
  };
  std::vector<PlacedJob> placed;
  std::vector<std::string> mainResources{"M1", "M2"};
  std::vector<std::string> subResources{"S1", "S2", "S3"};

  // Every line: resource code, then per entry its 128 bytes and its job link.
  std::string LinesImage() {
    std::string out;
    for (auto& kv : plan.m_mapTimeline) {
      out += kv.first + "|";
      for (CTimelineEntry* e : *kv.second) {
        out.append(reinterpret_cast<const char*>(&e->rec), sizeof e->rec);
        out.append(reinterpret_cast<const char*>(&e->nJobLink), sizeof e->nJobLink);
      }
    }
    return out;
  }
  // The invariant checker over every line ("" when all hold).
  std::string CheckAllLines() {
    std::string out;
    for (auto& kv : plan.m_mapTimeline) {
      std::string r = TlCheck(*kv.second, false);
      if (!r.empty()) out += kv.first + ": " + r;
    }
    return out;
  }

  // Jobs J001..Jnnn over a few days on the main resources; each job has 0 to 2 sub-resources
  // with kinds "" (manufacturing only), "S" (set-ups only) or "B" (both).
  void BuildRandomPlan(unsigned seed, int nJobs = 24) {
    std::mt19937 rng(seed);
    for (const std::string& r : mainResources) {
      AddResource(r.c_str(), "M");
      TlAddToHost(host, r.c_str(), Calendar(1).c_str());
    }
    for (const std::string& r : subResources) {
      AddResource(r.c_str(), "S");
      TlAddToHost(host, r.c_str(), Calendar(4).c_str());
    }
    struct Plan {
      std::string code;
      int nMain;
      std::vector<std::pair<int, const char*> > subs;
    };
    const char* kinds[] = {"", "S", "B"};
    std::vector<Plan> plans;
    for (int i = 0; i < nJobs; i++) {
      char code[16];
      snprintf(code, sizeof code, "J%03d", i + 1);
      Plan p;
      p.code = code;
      AddJob(code);
      p.nMain = (int)(rng() % mainResources.size());
      AddAssign(code, mainResources[(size_t)p.nMain].c_str(), "M", "+100");
      int nSubs = (int)(rng() % 3);
      std::vector<int> used;
      for (int k = 0; k < nSubs; k++) {
        int s = (int)(rng() % subResources.size());
        if (std::find(used.begin(), used.end(), s) != used.end()) continue;
        used.push_back(s);
        const char* kind = kinds[rng() % 3];
        _assignresource* a = AddAssign(code, subResources[(size_t)s].c_str(), "S", "+");
        FH_SET(a->SUBRESKIND, kind);
        a->RESQTY = (rng() % 2) ? 0.5 : 1;
        p.subs.push_back({s, kind});
      }
      plans.push_back(p);
    }
    Index();
    plan.LoadResourcePlans();
    std::vector<__time64_t> cursor(mainResources.size(), TL_T0 + 8 * 3600);
    for (Plan& p : plans) {
      _job* job = plan.FindJob(p.code.c_str());
      const std::string& res = mainResources[(size_t)p.nMain];
      const CTimeline& line = *plan.FindTimeline(res.c_str());
      __time64_t t = cursor[(size_t)p.nMain] + (rng() % 4) * 1800;
      int pre = (rng() % 2) ? (int)(rng() % 3 + 1) * 1200 : 0;
      int mfg = (int)(rng() % 8 + 1) * 1800;
      int post = (rng() % 2) ? (int)(rng() % 3 + 1) * 900 : 0;
      __time64_t bPre[VELK_MAX_BOUNDS], bMfg[VELK_MAX_BOUNDS], bPost[VELK_MAX_BOUNDS];
      int nPre = pre > 0 ? plan.SpanForward(line, t, bPre, pre) : 0;
      if (nPre > 0) t = bPre[nPre - 1];
      int nMfg = plan.SpanForward(line, t, bMfg, mfg);
      if (nMfg <= 0) break;  // the calendar is full
      t = bMfg[nMfg - 1];
      int nPost = post > 0 ? plan.SpanForward(line, t, bPost, post) : 0;
      if (post > 0 && nPost <= 0) break;
      if (nPost > 0) t = bPost[nPost - 1];
      cursor[(size_t)p.nMain] = t;
      Insert(job, res, "L", bPre, nPre, 1, "");
      Insert(job, res, "M", bMfg, nMfg, 1, "");
      Insert(job, res, "N", bPost, nPost, 1, "");
      for (size_t k = 0; k < p.subs.size(); k++) {
        const std::string& sub = subResources[(size_t)p.subs[k].first];
        std::string kind = p.subs[k].second;
        double q = plan.GetAssignResource(job, (int)k + 1)->RESQTY;
        if (!kind.empty()) Insert(job, sub, "R", bPre, nPre, q, kind.c_str());
        if (kind != "S") Insert(job, sub, "S", bMfg, nMfg, q, kind.c_str());
        if (!kind.empty()) Insert(job, sub, "T", bPost, nPost, q, kind.c_str());
      }
      job->JOBSTART = bMfg[0];
      job->JOBEND = bMfg[nMfg - 1];
      job->INTTIME = nPre > 0 ? pre : 0;
      job->INTSTART = nPre > 0 ? bPre[0] : 0;
      job->INTEND = nPre > 0 ? bPre[nPre - 1] : 0;
      job->INTBTIME = nPost > 0 ? post : 0;
      job->INTBSTART = nPost > 0 ? bPost[0] : 0;
      job->INTBEND = nPost > 0 ? bPost[nPost - 1] : 0;
      FH_SET(job->ASSIGNFLAG, "1");
      placed.push_back({job, res});
    }
  }

  // The job placed before (after) the given one on the same main resource, or null.
  _job* Neighbour(size_t i, int nStep) {
    for (int k = (int)i + nStep; k >= 0 && k < (int)placed.size(); k += nStep)
      if (placed[(size_t)k].mainRes == placed[i].mainRes) return placed[(size_t)k].pJob;
    return NULL;
  }

private:
  // Six days of two working periods, 08:00-12:00 and 13:00-17:00.
  static std::string Calendar(int nCap) {
    std::string out;
    for (int d = 0; d < 6; d++) {
      char buf[96];
      snprintf(buf, sizeof buf, "W %d:00-%d:00 c%d; W %d:00-%d:00 c%d; ", 24 * d + 8, 24 * d + 12, nCap, 24 * d + 13,
               24 * d + 17, nCap);
      out += buf;
    }
    return out;
  }
  void Insert(_job* job, const std::string& res, const char* type, const __time64_t* b, int n, double q,
              const char* kind) {
    if (n <= 0) return;
    std::vector<CTimelineEntry> recs((size_t)n, CTimelineEntry());
    plan.MakeTimelineEntries(recs.data(), n, b, type, res.c_str(), job, q, *kind ? kind : NULL);
    plan.AddTimelineEntries(recs.data(), n, res.c_str(), 0);
  }
};

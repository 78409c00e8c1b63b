// Benchmark of the engine's time-line insertion and item-plan bookings: n jobs placed on
// one resource's time line and n bookings on one item's plan, in time order (a forward pass)
// and in random order, each timed two ways with identical results:
//   plain  - the merge over the whole line / the totals of the whole plan recomputed per add;
//   engine - the binary search to the time / the totals recomputed from the first change.
// Prints nanoseconds per insertion or booking; never fails on a time.
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <random>
#include <stdio.h>
#include <string>
#include <vector>
#include "VelkPlan.h"

namespace {
typedef std::chrono::steady_clock Clock;

std::vector<int> Order(int n, bool bRandom) {
  std::vector<int> v((size_t)n);
  for (int i = 0; i < n; i++) v[(size_t)i] = i;
  if (bRandom) std::shuffle(v.begin(), v.end(), std::mt19937(42));
  return v;
}

// Places n jobs on resource "R" (one working period around them); returns ns per job and
// the line's records for the comparison.
double PlaceJobs(int n, bool bRandom, bool bPlain, std::vector<_resourceplan>* pOut) {
  CVelkPlan plan;
  plan.m_bLog = 0;
  std::vector<_job> jobs((size_t)n);
  for (int i = 0; i < n; i++) sprintf(jobs[(size_t)i].JOBCODE, "L:%03d:P:1:%04d", i / 1000, i % 1000);
  CTimelineEntry w[2] = {};
  __time64_t wt[2] = {0, (__time64_t)n * 100 + 100};
  plan.MakeTimelineEntries(w, 2, wt, "W", "R", NULL, -1, NULL);  // +1 at the start, -1 at the end
  w[0].rec.RESQTY = 1;
  w[1].rec.RESQTY = -1;
  plan.AddTimelineEntries(w, 1, "R", 0);
  plan.AddTimelineEntries(w + 1, 1, "R", 0);
  std::vector<int> order = Order(n, bRandom);
  Clock::time_point t0 = Clock::now();
  for (int i : order) {
    __time64_t t[2] = {(__time64_t)i * 100 + 10, (__time64_t)i * 100 + 60};
    CTimelineEntry recs[2] = {};
    plan.MakeTimelineEntries(recs, 2, t, "M", "R", &jobs[(size_t)i], 1, NULL);
    if (bPlain) plan.FindTimeline("R")->m_bTimeOrdered = false;  // the plain merge every time
    plan.AddTimelineEntries(recs, 2, "R", 0);
  }
  double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / n;
  pOut->clear();
  for (CTimelineEntry* e : *plan.FindTimeline("R")) pOut->push_back(e->rec);
  return ns;
}

// n discrete bookings (productions and consumptions) on item "X"; ns per booking.
double BookItems(int n, bool bRandom, bool bPlain, std::vector<_itemplan>* pOut) {
  CVelkPlan plan;
  plan.m_bLog = 0;
  std::vector<int> order = Order(n, bRandom);
  _job job = {};
  Clock::time_point t0 = Clock::now();
  for (int i : order) {
    sprintf(job.JOBCODE, "L:%03d:P:1:%04d", i / 1000, i % 1000);
    __time64_t t[2] = {(__time64_t)i * 100, (__time64_t)i * 100 + 50};
    _itemplan recs[2] = {};
    plan.MakeItemPlanEntries(recs, t, 1, NULL, 2, i % 2 ? "C" : "P", "T", &job, "X", i % 2 ? -1.0 : 2.0);
    CItemPlan* p = NULL;
    if (bPlain && plan.FindItemPlans("X", &p) == 0) p->m_nValid = 0;  // recompute the whole plan
    plan.AddItemPlanEntries(recs, 2, "X");
  }
  double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / n;
  pOut->clear();
  CItemPlan* p = NULL;
  if (plan.FindItemPlans("X", &p) == 0)
    for (CItemPlanEntry* e : *p) pOut->push_back(*e);
  return ns;
}

template <class T>
bool Same(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

int main() {
  printf("%-28s %8s %14s %14s %s\n", "case", "n", "plain ns/op", "engine ns/op", "results");
  for (bool bRandom : {false, true}) {
    for (int n : {2500, 5000, 10000}) {
      std::vector<_resourceplan> a, b;
      double plain = PlaceJobs(n, bRandom, true, &a);
      double fast = PlaceJobs(n, bRandom, false, &b);
      printf("%-28s %8d %14.0f %14.0f %s\n", bRandom ? "time line, random order" : "time line, time order", n, plain,
             fast, Same(a, b) ? "identical" : "DIFFER");
    }
  }
  for (bool bRandom : {false, true}) {
    for (int n : {2500, 5000, 10000}) {
      std::vector<_itemplan> a, b;
      double plain = BookItems(n, bRandom, true, &a);
      double fast = BookItems(n, bRandom, false, &b);
      printf("%-28s %8d %14.0f %14.0f %s\n", bRandom ? "item plan, random order" : "item plan, time order", n, plain,
             fast, Same(a, b) ? "identical" : "DIFFER");
    }
  }
  return 0;
}

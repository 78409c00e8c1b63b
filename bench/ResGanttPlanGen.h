// ResGanttPlanGen.h - a generated plan for the resource Gantt's benchmarks: nRes resources,
// nJobs one-hour jobs spread evenly over them (the same number of jobs per resource-hour at
// every size: a larger plan covers more days), one working period 08:00-17:00 per resource
// and day, lots of five consecutive jobs; with the key maps a data build reads.
#pragma once

#include <stdio.h>
#include <string.h>

#include <vector>

#include "CQResGanttV.h"

// Builds a synthetic plan in vectors, indexes it by key and lends both to a resource Gantt source.
// Make lays out the resources, jobs and plan entries and ends with Index, which stores the
// addresses of the vectors' elements in the maps. Fill then hands out pointers without copying, so
// the generator must outlive its readers, and the vectors must not grow after Index.
struct ResGanttPlanGen {
  std::vector<_resourceplan> plan;
  std::vector<_job> jobs;
  std::vector<_resource> res;
  std::vector<_order> orders;
  std::vector<_lot> lots;
  std::vector<_assignresource> asr;
  CMapStringToPtr mJobs, mJobRes, mRes, mOrders, mLots, mEmpty;
  int nModified = 0;
  unsigned long long nLookupStamp = 0;  // changes whenever the maps are made again

  template <size_t N>
  static void Set(char (&field)[N], const char* psz) {
    // Clearing the whole field and copying at most N - 1 characters keeps it terminated; longer
    // text is cut.
    memset(field, 0, N);
    memcpy(field, psz, strnlen(psz, N - 1));
  }

  void Make(int nRes, int nJobs, __time64_t tStart) {
    // Rounded up, so the last resources may get fewer jobs or none: 10 jobs on 3 resources give 4,
    // 4 and 2. nRes must not be zero.
    const int nPerRes = (nJobs + nRes - 1) / nRes;
    res.resize(static_cast<size_t>(nRes));
    jobs.reserve(static_cast<size_t>(nJobs));
    asr.reserve(static_cast<size_t>(nJobs));
    orders.reserve(static_cast<size_t>(nJobs) / 5 + 1);
    lots.reserve(static_cast<size_t>(nJobs) / 5 + 1);
    // Two entries per job, plus a start and an end for each working period, with room to spare.
    plan.reserve(static_cast<size_t>(nJobs) * 2 + static_cast<size_t>(nRes) * (nPerRes / 9 + 2) * 2);
    char sz[64];
    for (int r = 0; r < nRes; ++r) {
      snprintf(sz, sizeof(sz), "RES%04d", r);
      Set(res[static_cast<size_t>(r)].RESCODE, sz);
      Set(res[static_cast<size_t>(r)].RESTYPE, "M");
    }
    int nJob = 0;
    for (int r = 0; r < nRes && nJob < nJobs; ++r) {
      // Stays valid through the loop because res already has its final size.
      const char* rc = res[static_cast<size_t>(r)].RESCODE;
      for (int k = 0; k < nPerRes && nJob < nJobs;) {
        // Nine jobs fill a day, so k = 9, the tenth job, starts at 08:00 on the next day. tStart
        // is taken as the start of the first day.
        __time64_t day = tStart + static_cast<__time64_t>(k / 9) * 86400;
        Entry("W", "S", rc, "", day + 8 * 3600, 0, 0, 1);
        for (int h = 0; h < 9 && k < nPerRes && nJob < nJobs; ++h, ++k, ++nJob) {
          // The job number runs on across resources, so a lot can span two of them. Job 7 becomes
          // LOT000001:001:P2:3:0001.
          snprintf(sz, sizeof(sz), "LOT%06d:001:P%d:%d:0001", nJob / 5, nJob % 5, nJob % 5 + 1);
          AddJob(sz, nJob, rc, day + (8 + h) * 3600);
          Entry("M", "S", rc, sz, day + (8 + h) * 3600, -1, 0, 0);
          // The end is written before the next job's start at the same hour, which keeps each
          // resource's entries in time order.
          Entry("M", "E", rc, sz, day + (9 + h) * 3600, 1, 0, 0);
        }
        // The period closes at 17:00 even when the jobs run out earlier in the day.
        Entry("W", "E", rc, "", day + 17 * 3600, 0, 0, 1);
      }
    }
    // Must stay last: a later push_back could move the elements the maps point to.
    Index();
  }
  void AddJob(const char* code, int n, const char* rc, __time64_t t) {
    _job j = {};
    Set(j.JOBCODE, code);
    char lot[32];
    snprintf(lot, sizeof(lot), "LOT%06d", n / 5);
    Set(j.LOTCODE, lot);
    j.LOTNUMBER = 1;
    Set(j.ITEMCODE, lot);
    j.JOBSTART = t;
    j.JOBEND = t + 3600;
    jobs.push_back(j);
    // The first job of each five adds the order and lot, so numbers must arrive without gaps: jobs
    // 5 to 9 share the pair made at job 5.
    if (n % 5 == 0) {
      _order o = {};
      Set(o.LOTCODE, lot);
      Set(o.ITEMCODE, lot);
      orders.push_back(o);
      _lot l = {};
      Set(l.LOTCODE, lot);
      l.LOTNUMBER = 1;
      lots.push_back(l);
    }
    _assignresource a = {};
    Set(a.JOBCODE, code);
    Set(a.RESCODE, rc);
    asr.push_back(a);
  }
  void Entry(const char* type, const char* status, const char* rc, const char* job, __time64_t t, double q, double pos,
             double total) {
    _resourceplan e = {};
    Set(e.TYPE, type);
    Set(e.STATUS, status);
    Set(e.RESCODE, rc);
    Set(e.JOBCODE, job);
    e.RESDATETIME = t;
    e.RESQTY = q;
    e.RESPOS = pos;
    e.TOTALQTY = total;
    plan.push_back(e);
  }
  void Index() {
    ++nLookupStamp;
    // The table size must be set while the map is empty. It leaves about a fifth more buckets than
    // keys: 1000 jobs give 1213.
    mJobs.InitHashTable(static_cast<UINT>(jobs.size() * 12 / 10 + 13));
    mJobRes.InitHashTable(static_cast<UINT>(asr.size() * 12 / 10 + 13));
    mOrders.InitHashTable(static_cast<UINT>(orders.size() * 12 / 10 + 13));
    mLots.InitHashTable(static_cast<UINT>(lots.size() * 12 / 10 + 13));
    for (_job& j : jobs) mJobs.SetAt(j.JOBCODE, &j);
    // Job code and resource code together form the key, joined by "$"; lots below use code and
    // number, as in LOT000001$1.
    for (_assignresource& a : asr) mJobRes.SetAt(CString(a.JOBCODE) + "$" + a.RESCODE, &a);
    for (_resource& r : res) mRes.SetAt(r.RESCODE, &r);
    for (_order& o : orders) mOrders.SetAt(o.LOTCODE, &o);
    for (_lot& l : lots) {
      CString k;
      k.Format("%s$%d", l.LOTCODE, l.LOTNUMBER);
      mLots.SetAt(k, &l);
    }
  }
  void Fill(QVResGanttSource& s) {
    s.plan.pRows = plan.data();
    s.plan.nCount = static_cast<int>(plan.size());
    s.pJobs = &mJobs;
    s.pJobRes = &mJobRes;
    s.pResources = &mRes;
    s.pOrders = &mOrders;
    s.pLots = &mLots;
    // One map that stays empty serves all five, so lookups in them find nothing.
    s.pProcesses = s.pResults = s.pItems = s.pSpecs = s.pCustomers = &mEmpty;
    s.pOrderModified = &nModified;
    s.jobRows = {jobs.data(), static_cast<int>(jobs.size())};
    s.jobResRows = {asr.data(), static_cast<int>(asr.size())};
    s.orderRows = {orders.data(), static_cast<int>(orders.size())};
    s.lotRows = {lots.data(), static_cast<int>(lots.size())};
    s.nJobCount = static_cast<int>(jobs.size());
    s.nLookupStamp = nLookupStamp;
  }
};

// The generated plan as the resource Gantt's model reads it (no window).
class CResGanttGenHost : public CQResGanttReadOnlyHost {
public:
  ResGanttPlanGen* m_pGen = NULL;
  BOOL GetSource(QVResGanttSource& src) override {
    // Without a generator there is no source, so m_pGen must be set before the model reads the
    // plan.
    if (m_pGen == NULL) return FALSE;
    m_pGen->Fill(src);
    return TRUE;
  }
  void WritePlanLog(LPCSTR) override {}
};

// A resource Gantt view over a generated plan (no window).
class CResGanttGenView : public CQResGanttV {
public:
  ResGanttPlanGen* m_pGen = NULL;
  BOOL GetSource(QVResGanttSource& src) {
    if (m_pGen == NULL) return FALSE;
    m_pGen->Fill(src);
    return TRUE;
  }
  // The program's side with the generated plan as the source.
  struct Host : public CQResGanttV::QVProgramHost {
    // Registers itself with the view on construction and withdraws on destruction, so the view
    // keeps no pointer to a dead host.
    explicit Host(CResGanttGenView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() override { m_v.SetHost(NULL); }
    CResGanttGenView& m_v;
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
  };

private:
  // As a member it is built after the CQResGanttV base and destroyed before it, so both SetHost
  // calls reach a live base.
  Host m_host{*this};
};

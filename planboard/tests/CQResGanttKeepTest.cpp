// The resource Gantt's partial build after an edit, over the program's data sets and key
// indexes: when the edit's key check found every index as it was, the kept rows keep their
// record pointers and only the links into the rebuilt row (or to a job that newly got a bar)
// are made again; any change of what the pointers were found through (a renamed lot, a
// record inserted before others, a table written in another order) or a build without the
// key check looks every pointer up again. After every build each pointer and link is the
// one a lookup from scratch gives.
#include "CQResGanttV.h"

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "StoreFixture.h"

using storetest::SetText;

namespace {

QVGanttTime KpT(int h) { return QVGanttMakeLocal(2024, 5, 15, 0, 0, 0) + h * 3600; }


// A table's records in a vector with room reserved, bound to a data set's table the way the
// set's map file is: inserting shifts records in place, as a table edit does.
template <class T>
struct KpTable {
  std::vector<T> rows;
  int nCapacity = 64, nCount = 0, nModified = 0;
  CQShmTable<T>* pTable = NULL;
  void Bind(CQShmTable<T>& t) {
    rows.reserve(static_cast<size_t>(nCapacity));
    pTable = &t;
    Sync();
  }
  void Sync() {
    nCount = static_cast<int>(rows.size());
    pTable->BindBase(rows.data(), &nCapacity, &nCount, &nModified);
  }
  ~KpTable() {
    if (pTable != NULL) pTable->BindBase(NULL, NULL, NULL, NULL);
  }
};

struct KpSets {
  CQVelkm master;
  CQVelkd plan;
  KpTable<_job> jobs;
  KpTable<_assignresource> asr;
  KpTable<_resourceplan> entries;
  KpTable<_resource> res;
  KpTable<_order> orders;
  KpTable<_lot> lots;
  KpTable<_result> results;
  KpTable<_process> procs;
  CQMapKeyM masterKeys;
  CQMapKeyD planKeys;

  KpSets() {
    jobs.Bind(plan.m_job);
    asr.Bind(plan.m_assignresource);
    entries.Bind(plan.m_resourceplan);
    res.Bind(master.m_resource);
    orders.Bind(master.m_order);
    lots.Bind(master.m_lot);
    results.Bind(master.m_result);
    procs.Bind(master.m_process);
  }
  void Sync() {
    jobs.Sync();
    asr.Sync();
    entries.Sync();
    res.Sync();
    orders.Sync();
    lots.Sync();
  }
  void Attach() {
    Sync();
    masterKeys.Attach(&master, -1);
    planKeys.Attach(&plan, -1);
  }
  void Res(const char* code, const char* type = "M") {
    _resource r = {};
    SetText(r.RESCODE, code);
    SetText(r.RESTYPE, type);
    res.rows.push_back(r);
  }
  void Lot(const char* lot) {
    _order o = {};
    SetText(o.LOTCODE, lot);
    orders.rows.push_back(o);
    _lot l = {};
    SetText(l.LOTCODE, lot);
    l.LOTNUMBER = 1;
    lots.rows.push_back(l);
  }
  static _job MakeJob(const char* code, const char* lot, const char* parent, const char* child) {
    _job j = {};
    SetText(j.JOBCODE, code);
    SetText(j.LOTCODE, lot);
    j.LOTNUMBER = 1;
    SetText(j.PARENTJOBCODE, parent);
    SetText(j.CHILDJOBCODE, child);
    return j;
  }
  void Job(const char* code, const char* lot, const char* rc, const char* parent = "", const char* child = "") {
    jobs.rows.push_back(MakeJob(code, lot, parent, child));
    _assignresource a = {};
    SetText(a.JOBCODE, code);
    SetText(a.RESCODE, rc);
    asr.rows.push_back(a);
  }
  static _resourceplan Entry(const char* rc, const char* job, const char* status, QVGanttTime t, double q) {
    _resourceplan e = {};
    SetText(e.TYPE, "M");
    SetText(e.STATUS, status);
    SetText(e.RESCODE, rc);
    SetText(e.JOBCODE, job);
    e.RESDATETIME = t;
    e.RESQTY = q;
    return e;
  }
  // A segment of the job on the resource, appended to the resource's time line.
  void Plan(const char* rc, const char* job, int h0, int h1) {
    auto& v = entries.rows;
    auto at = v.end();
    for (auto it = v.begin(); it != v.end(); ++it)
      if (strcmp(it->RESCODE, rc) == 0) at = it + 1;
    at = v.insert(at, Entry(rc, job, "S", KpT(h0), -1));
    v.insert(at + 1, Entry(rc, job, "E", KpT(h1), 1));
  }
  // The job's entries an hour later, its record too (an edit that moves it in time).
  void Later(const char* job) {
    for (_resourceplan& e : entries.rows)
      if (strcmp(e.JOBCODE, job) == 0) e.RESDATETIME += 3600;
    for (_job& j : jobs.rows)
      if (strcmp(j.JOBCODE, job) == 0) j.JOBSTART += 3600;
  }
};

class CKeepView : public CQResGanttV {
public:
  KpSets* m_pSets = NULL;
  CKeepView() {
    m_scale.period.dspStart.nSel = 0;
    m_scale.period.dspStart.tmAbs = KpT(0);
    m_scale.period.end.nSel = 0;
    m_scale.period.end.tmAbs = KpT(48);
  }
  BOOL GetSource(QVResGanttSource& src) {
    FillSourceFromSets(src, m_pSets->master, m_pSets->plan, m_pSets->masterKeys, m_pSets->planKeys);
    return TRUE;
  }
  CQResourceLst* Bar(const char* rc, const char* job) {
    for (INT_PTR i = 0; i < Model().Rows().GetSize(); ++i)
      if (strcmp(Model().Rows()[i]->GetCode(), rc) == 0) return Model().Rows()[i]->FindBar(job);
    return NULL;
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CKeepView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CKeepView& m_v;
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
  };
  Host m_host{*this};
};

template <class T, class F>
T* KpFind(std::vector<T>& rows, F match) {
  T* found = NULL;  // the later of equal keys, as the indexes keep it
  for (T& r : rows)
    if (match(r)) found = &r;
  return found;
}

// Every pointer and link of every bar is what looking it up from scratch gives.
void ExpectPointersCurrent(CKeepView& v, KpSets& s) {
  for (INT_PTR i = 0; i < v.Model().Rows().GetSize(); ++i) {
    CQResGanttObj* pRow = v.Model().Rows()[i];
    const std::string rc = pRow->GetCode();
    EXPECT_EQ(pRow->m_pResource, KpFind(s.res.rows, [&](const _resource& r) { return rc == r.RESCODE; })) << rc;
    POSITION pos = pRow->m_mapJob.GetStartPosition();
    while (pos != NULL) {
      CString strJob;
      void* p = NULL;
      pRow->m_mapJob.GetNextAssoc(pos, strJob, p);
      const CQResourceLst* pBar = static_cast<CQResourceLst*>(p);
      const std::string job = (LPCSTR)strJob;
      _job* pJob = KpFind(s.jobs.rows, [&](const _job& j) { return job == j.JOBCODE; });
      ASSERT_EQ(pBar->m_pJob, pJob) << rc << " " << job;
      const std::string lot = pJob->LOTCODE;
      EXPECT_EQ(pBar->m_pOrder, KpFind(s.orders.rows, [&](const _order& o) { return lot == o.LOTCODE; })) << job;
      EXPECT_EQ(pBar->m_pLot, KpFind(s.lots.rows, [&](const _lot& l) { return lot == l.LOTCODE; })) << job;
      EXPECT_EQ(pBar->m_pAssign, KpFind(s.asr.rows, [&](const _assignresource& a) {
                  return job == a.JOBCODE && rc == a.RESCODE;
                })) << job;
      EXPECT_EQ(pBar->m_pResource, pRow->m_pResource) << job;
      // Links: the bar of the named job on the last main row that shows it.
      const bool bMain = pRow->m_pResource != NULL && pRow->m_pResource->RESTYPE[0] != 'S';
      const char* codes[2] = {pJob->PARENTJOBCODE, pJob->CHILDJOBCODE};
      for (int k = 0; k < 2; ++k) {
        CQResourceLst* pExpect = NULL;
        for (INT_PTR r = 0; bMain && codes[k][0] != '\0' && r < v.Model().Rows().GetSize(); ++r) {
          CQResGanttObj* pOther = v.Model().Rows()[r];
          if (pOther->m_pResource == NULL || pOther->m_pResource->RESTYPE[0] == 'S') continue;
          if (CQResourceLst* pFound = pOther->FindBar(codes[k])) pExpect = pFound;
        }
        EXPECT_EQ(k == 0 ? pBar->m_pParent : pBar->m_pChild, pExpect) << job << (k == 0 ? " parent" : " child");
      }
    }
  }
}

class ResGanttKeepTest : public ::testing::Test {
protected:
  KpSets s;
  CKeepView v;
  // R1: J1 (parent J2); R2: J2 (child J1); R3: J3 naming child J9, which has no entries yet.
  void SetUp() override {
    v.m_pSets = &s;
    v.SetKeyMaps(&s.masterKeys, &s.planKeys);
    for (const char* rc : {"R1", "R2", "R3"}) s.Res(rc);
    for (const char* lot : {"L1", "L2", "L9"}) s.Lot(lot);
    s.Job("J1", "L1", "R1", "J2", "");
    s.Job("J2", "L1", "R2", "", "J1");
    s.Job("J3", "L2", "R3", "", "J9");
    s.Job("J9", "L2", "R1");
    s.Plan("R1", "J1", 9, 10);
    s.Plan("R2", "J2", 10, 11);
    s.Plan("R3", "J3", 9, 10);
    s.Attach();
    v.DataGetAndGridMake(FALSE);
    ASSERT_EQ(3, v.Model().Rows().GetSize());
    ExpectPointersCurrent(v, s);
  }
  // The aftermath of an engine edit that reported R1.
  void AfterEditOfR1(bool bKeyCheck = true) {
    s.Sync();
    if (bKeyCheck) v.RebuildEditKeyMaps();
    v.Model().ClearChangedResources();
    v.Model().AddChangedResource("R1");
    v.DataGetAndGridMake(FALSE);
    EXPECT_EQ(1, v.Model().LastRebuilt());
    EXPECT_EQ(2, v.Model().LastRefreshed());
  }
};

}  // namespace

TEST_F(ResGanttKeepTest, AnEditInTimeKeepsTheOtherRowsAndRelinksIntoTheRebuiltOne) {
  CQResourceLst* pJ2 = v.Bar("R2", "J2");
  CQResourceLst* pJ3 = v.Bar("R3", "J3");
  EXPECT_EQ(pJ2->m_pChild, v.Bar("R1", "J1"));
  EXPECT_EQ(pJ3->m_pChild, (CQResourceLst*)NULL);
  s.Later("J1");
  AfterEditOfR1();
  EXPECT_EQ(2, v.Model().LastKept());
  EXPECT_EQ(pJ2, v.Bar("R2", "J2"));
  EXPECT_EQ(v.Bar("R1", "J1")->m_tmStart, KpT(10));
  ExpectPointersCurrent(v, s);
  // J9 is planned on R1 now: the kept bar that named it links to it.
  s.Plan("R1", "J9", 12, 13);
  AfterEditOfR1();
  EXPECT_EQ(2, v.Model().LastKept());
  EXPECT_EQ(pJ3->m_pChild, v.Bar("R1", "J9"));
  ExpectPointersCurrent(v, s);
  // A job with bars on two main rows (J1 on R1 and R3, after a full build): the links follow
  // the row order all the same.
  s.Plan("R3", "J1", 14, 15);
  s.asr.rows.push_back(s.asr.rows[0]);
  SetText(s.asr.rows.back().RESCODE, "R3");
  s.Sync();
  v.RebuildEditKeyMaps();
  v.Model().ClearChangedResources();
  v.DataGetAndGridMake(FALSE);
  // The full build made every bar anew: the bar of J2 is looked up again.
  EXPECT_EQ(v.Bar("R2", "J2")->m_pChild, v.Bar("R3", "J1"));
  ExpectPointersCurrent(v, s);
  s.Later("J9");
  AfterEditOfR1();
  EXPECT_EQ(v.Bar("R2", "J2")->m_pChild, v.Bar("R3", "J1"));
  ExpectPointersCurrent(v, s);
}

TEST_F(ResGanttKeepTest, AChangeOfWhatPointersWereFoundThroughLooksEveryOneUpAgain) {
  struct Case {
    const char* what;
    std::function<void(KpSets&)> change;
    bool bKeyCheck;
  } cases[] = {
      {"the lot of a kept row's job renamed", [](KpSets& k) { SetText(k.jobs.rows[2].LOTCODE, "L9"); }, true},
      {"a job inserted before the others",
       [](KpSets& k) { k.jobs.rows.insert(k.jobs.rows.begin(), KpSets::MakeJob("J0", "L1", "", "")); }, true},
      {"the orders written in another order", [](KpSets& k) { std::reverse(k.orders.rows.begin(), k.orders.rows.end()); },
       true},
      {"the kept row's job named another parent",
       [](KpSets& k) { SetText(k.jobs.rows[2].PARENTJOBCODE, "J2"); }, true},
      {"no key check after the edit", [](KpSets&) {}, false},
      // Kept rows keep their place in the link index while their bars are linked again.
      {"a kept row's job names as child a job just planned on the edited row",
       [](KpSets& k) {
         k.Plan("R1", "J9", 12, 13);
         for (_job& j : k.jobs.rows)
           if (strcmp(j.JOBCODE, "J2") == 0) SetText(j.CHILDJOBCODE, "J9");
       },
       true},
      {"a kept row's job names a parent without a bar",
       [](KpSets& k) {
         for (_job& j : k.jobs.rows)
           if (strcmp(j.JOBCODE, "J3") == 0) SetText(j.PARENTJOBCODE, "J7");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.Later("J1");
    c.change(s);
    AfterEditOfR1(c.bKeyCheck);
    EXPECT_EQ(0, v.Model().LastKept());
    ExpectPointersCurrent(v, s);
  }
}

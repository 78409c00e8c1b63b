// The resource Gantt's model (rows and data build) over hand-built time lines, without a window: pairing of start and
// end entries into bars and segments, working periods and calendar labels, full and partial
// builds (record addresses refreshed in kept rows), colours and their write-back, the row
// and bar filters, and the re-stacking of bars under the capacity; the edits of a drop and of
// the job commands (alignment, division and its undoing, reschedule, job and result change)
// with the engine scripted.
#include "CQResGanttModel.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AfxCheck.h"
#include "CQPlanEditDlg.h"
#include "QVJobDragRules.h"
#include "QVShell.h"

namespace {

QVGanttTime RgT(int h, int m = 0) { return QVGanttMakeLocal(2024, 5, 15, 0, 0, 0) + h * 3600 + m * 60; }

template <size_t N>
void RgSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// Plan and master tables of a small factory, with the key maps the build reads. Records live
// in deques so that their addresses stay put while the fixture grows; Move() copies every
// table to new addresses, as a table growth does.
struct RgFixture {
  std::vector<_resourceplan> plan;
  std::vector<_optioncalendar> cal;
  std::deque<_job> jobs;
  std::deque<_resource> res;
  std::deque<_order> orders;
  std::deque<_lot> lots;
  std::deque<_assignresource> asr;
  std::deque<_process> procs;
  CMapStringToPtr mJobs, mJobRes, mRes, mProc, mOrders, mLots, mResults, mItems, mSpecs, mCust;
  int nOrderModified = 0;

  void Res(const char* code, const char* type = "M", const char* group = "") {
    _resource r = {};
    RgSet(r.RESCODE, code);
    RgSet(r.RESTYPE, type);
    RgSet(r.RESGROUPCODE, group);
    res.push_back(r);
  }
  // A job of lot `lot` (its order and lot record made once), on resource `rc`.
  _job& Job(const char* code, const char* lot, const char* rc, int h0, int h1, const char* parent = "",
            const char* child = "") {
    _job j = {};
    RgSet(j.JOBCODE, code);
    RgSet(j.LOTCODE, lot);
    j.LOTNUMBER = 1;
    RgSet(j.PROCESSCODE, "P1");
    RgSet(j.ITEMCODE, (std::string("I-") + lot).c_str());
    RgSet(j.PARENTJOBCODE, parent);
    RgSet(j.CHILDJOBCODE, child);
    j.JOBSTART = RgT(h0);
    j.JOBEND = RgT(h1);
    jobs.push_back(j);
    bool bOrder = false;
    for (const _order& o : orders) bOrder |= strcmp(o.LOTCODE, lot) == 0;
    if (!bOrder) {
      _order o = {};
      RgSet(o.LOTCODE, lot);
      RgSet(o.ITEMCODE, (std::string("I-") + lot).c_str());
      orders.push_back(o);
      _lot l = {};
      RgSet(l.LOTCODE, lot);
      l.LOTNUMBER = 1;
      lots.push_back(l);
    }
    _assignresource a = {};
    RgSet(a.JOBCODE, code);
    RgSet(a.RESCODE, rc);
    asr.push_back(a);
    return jobs.back();
  }
  void E(const char* type, const char* status, const char* rc, const char* job, QVGanttTime t, double q = -1,
         double pos = 0, double total = 0, const char* reserve1 = "") {
    _resourceplan r = {};
    RgSet(r.TYPE, type);
    RgSet(r.STATUS, status);
    RgSet(r.RESCODE, rc);
    RgSet(r.JOBCODE, job);
    RgSet(r.RESERVE1, reserve1);
    r.RESDATETIME = t;
    r.RESQTY = q;
    r.RESPOS = pos;
    r.TOTALQTY = total;
    plan.push_back(r);
  }
  // A working period [h0, h1) of capacity c.
  void W(const char* rc, int h0, int h1, double c = 1, const char* label = "") {
    E("W", "S", rc, label, RgT(h0), 0, 0, c);
    E("W", "E", rc, label, RgT(h1), 0, 0, c);
  }
  // One segment of a job.
  void M(const char* rc, const char* job, int h0, int h1, double q = 1, double pos = 0, const char* type = "M") {
    E(type, "S", rc, job, RgT(h0), -q, pos);
    E(type, "E", rc, job, RgT(h1), q, pos);
  }
  void Index() {
    CMapStringToPtr* maps[] = {&mJobs, &mJobRes, &mRes, &mProc, &mOrders, &mLots, &mResults, &mItems, &mSpecs, &mCust};
    for (CMapStringToPtr* m : maps) m->RemoveAll();
    for (_job& j : jobs) mJobs.SetAt(j.JOBCODE, &j);
    for (_assignresource& a : asr) mJobRes.SetAt(CString(a.JOBCODE) + "$" + a.RESCODE, &a);
    for (_resource& r : res) mRes.SetAt(r.RESCODE, &r);
    for (_process& p : procs) mProc.SetAt(p.PROCESSCODE, &p);
    for (_order& o : orders) mOrders.SetAt(o.LOTCODE, &o);
    for (_lot& l : lots) {
      CString k;
      k.Format("%s$%d", l.LOTCODE, l.LOTNUMBER);
      mLots.SetAt(k, &l);
    }
  }
  // Contiguous copies of the job, assignment, order and lot tables that the maps index and
  // the source names as their rows (IndexRows), for the partial build's in-place check.
  struct Rows {
    std::vector<_job> jobs;
    std::vector<_assignresource> asr;
    std::vector<_order> orders;
    std::vector<_lot> lots;
  };
  std::unique_ptr<Rows> rows;
  // Copies the four tables to new contiguous rows and indexes those.
  void CopyRows() {
    std::unique_ptr<Rows> r(new Rows);
    r->jobs.reserve(jobs.size() + 4);  // room to add a row in place
    r->jobs.assign(jobs.begin(), jobs.end());
    r->asr.assign(asr.begin(), asr.end());
    r->orders.assign(orders.begin(), orders.end());
    r->lots.assign(lots.begin(), lots.end());
    rows = std::move(r);
    IndexRows();
  }
  // The maps made again over the rows as they stand.
  void IndexRows() {
    Index();
    mJobs.RemoveAll();
    mJobRes.RemoveAll();
    mOrders.RemoveAll();
    mLots.RemoveAll();
    for (_job& j : rows->jobs) mJobs.SetAt(j.JOBCODE, &j);
    for (_assignresource& a : rows->asr) mJobRes.SetAt(CString(a.JOBCODE) + "$" + a.RESCODE, &a);
    for (_order& o : rows->orders) mOrders.SetAt(o.LOTCODE, &o);
    for (_lot& l : rows->lots) {
      CString k;
      k.Format("%s$%d", l.LOTCODE, l.LOTNUMBER);
      mLots.SetAt(k, &l);
    }
  }
  void Move() {
    jobs = std::deque<_job>(jobs.begin(), jobs.end());
    res = std::deque<_resource>(res.begin(), res.end());
    orders = std::deque<_order>(orders.begin(), orders.end());
    lots = std::deque<_lot>(lots.begin(), lots.end());
    asr = std::deque<_assignresource>(asr.begin(), asr.end());
    Index();
  }
  QVResPlanSpan Span() {
    QVResPlanSpan span;
    span.pRows = plan.data();
    span.nCount = static_cast<int>(plan.size());
    return span;
  }
  void Fill(QVResGanttSource& s) {
    s.plan.pRows = plan.empty() ? NULL : plan.data();
    s.plan.nCount = static_cast<int>(plan.size());
    s.pOptCal = cal.empty() ? NULL : cal.data();
    s.nOptCal = static_cast<int>(cal.size());
    s.pJobs = &mJobs;
    s.pJobRes = &mJobRes;
    s.pResources = &mRes;
    s.pProcesses = &mProc;
    s.pOrders = &mOrders;
    s.pLots = &mLots;
    s.pResults = &mResults;
    s.pItems = &mItems;
    s.pSpecs = &mSpecs;
    s.pCustomers = &mCust;
    s.pOrderModified = &nOrderModified;
    s.nJobCount = static_cast<int>(jobs.size());
    if (rows) {
      s.jobRows = {rows->jobs.data(), static_cast<int>(rows->jobs.size())};
      s.jobResRows = {rows->asr.data(), static_cast<int>(rows->asr.size())};
      s.orderRows = {rows->orders.data(), static_cast<int>(rows->orders.size())};
      s.lotRows = {rows->lots.data(), static_cast<int>(rows->lots.size())};
    }
  }
};

// The model over a fixture, without a window; the host answers the source and keeps the day
// log's lines.
class CRgModel : public CQResGanttReadOnlyHost {
public:
  RgFixture* m_pFix = NULL;
  CQResGanttModel m;
  std::vector<std::string> log;
  CRgModel() {
    m.SetHost(this);
    m.Settings().tmDispStart = RgT(0);
  }
  BOOL GetSource(QVResGanttSource& src) override {
    if (m_pFix == NULL) return FALSE;
    m_pFix->Fill(src);
    return TRUE;
  }
  void WritePlanLog(LPCSTR pszText) override { log.push_back(pszText); }
  CQResGanttObj* Row(const char* code) { return m.FindRow(code); }
  std::string Codes() {
    std::string s;
    for (INT_PTR i = 0; i < m.RowCount(); ++i) s += std::string(i ? "," : "") + m.Row(i)->GetCode();
    return s;
  }
};

class ResGanttBuildTest : public ::testing::Test {
protected:
  RgFixture f;
  CRgModel v;
  void SetUp() override { v.m_pFix = &f; }
  // Every build is followed by the check of the model's invariants.
  void Build() {
    f.Index();
    v.m.Build();
    EXPECT_TRUE(v.m.CheckInvariants());
  }
};

}  // namespace

TEST_F(ResGanttBuildTest, RowsOfResourcesWithEntriesOnly) {
  f.Res("R1");
  f.Res("R2");  // no entries: no row
  f.Res("R3");
  f.Res("ab");
  f.Res("AB");
  f.Job("J1", "L1", "R1", 9, 10);
  f.W("R1", 8, 17, 2);
  f.M("R1", "J1", 9, 10, 1, 0);
  f.W("R3", 8, 17, 3, "SHIFT-A");  // only a working period: a row without bars
  f.E("M", "S", "R3", "J1", RgT(9));  // a start without its end adds nothing
  f.W("ab", 8, 9);
  f.W("AB", 8, 9, 5);
  f.W("RX", 8, 9);  // unknown resource: no row
  Build();
  EXPECT_EQ(v.Codes(), "R1,R3,ab,AB");
  CQResGanttObj* r1 = v.Row("R1");
  ASSERT_EQ(r1->m_nBars, 1);
  EXPECT_EQ(r1->m_pBars[0].GetSegmentCount(), 1);
  EXPECT_EQ(r1->m_opes.GetSize(), 1);
  EXPECT_DOUBLE_EQ(r1->m_dCapacity, 2);
  CQResGanttObj* r3 = v.Row("R3");
  EXPECT_EQ(r3->m_nBars, 0);
  ASSERT_EQ(r3->m_opes.GetSize(), 1);
  ASSERT_TRUE(r3->m_opes[0]->m_pPattern != NULL);
  EXPECT_STREQ(*r3->m_opes[0]->m_pPattern, "SHIFT-A");
  EXPECT_DOUBLE_EQ(r3->m_opes[0]->m_dCapacity, 3);
  EXPECT_DOUBLE_EQ(v.Row("AB")->m_dCapacity, 5);
  EXPECT_DOUBLE_EQ(v.Row("ab")->m_dCapacity, 1);
}

TEST_F(ResGanttBuildTest, SegmentsJoinIntoBarsByJob) {
  f.Res("R1", "M");
  // J1 runs 09-10 and, after a break, 11-12 (U then R entries); J2 sits between the two parts.
  f.Job("J1", "L1", "R1", 9, 12);
  f.Job("J2", "L2", "R1", 10, 11);
  // J3 ends exactly at its job end: a later start of the same code opens a new bar.
  f.Job("J3", "L3", "R1", 13, 14);
  f.E("L", "S", "R1", "J1", RgT(8, 30), -1, 0);
  f.E("L", "E", "R1", "J1", RgT(9), 1, 0);
  f.E("M", "S", "R1", "J1", RgT(9), -1, 0);
  f.E("M", "U", "R1", "J1", RgT(10), 1, 0);
  f.M("R1", "J2", 10, 11, 2, 0);
  f.E("M", "R", "R1", "J1", RgT(11), -1, 1);
  f.E("M", "E", "R1", "J1", RgT(12), 1, 1);
  f.M("R1", "J3", 13, 14);
  f.M("R1", "J3", 15, 16, 1, 0, "S");
  Build();
  CQResGanttObj* r = v.Row("R1");
  ASSERT_EQ(r->m_nBars, 4);
  CQResourceLst& j1 = r->m_pBars[0];
  ASSERT_EQ(j1.GetSegmentCount(), 3);
  EXPECT_EQ(j1.GetSegment(0)->chKind, 'B');
  EXPECT_EQ(j1.GetSegment(1)->chKind, 'M');
  EXPECT_EQ(j1.GetSegment(2)->chKind, 'M');
  EXPECT_EQ(j1.m_tmStart, RgT(8, 30));
  EXPECT_EQ(j1.m_tmEnd, RgT(12));
  EXPECT_EQ(j1.m_tmProdStart, RgT(9));  // set-ups are not production
  EXPECT_EQ(j1.m_tmProdEnd, RgT(12));
  EXPECT_DOUBLE_EQ(j1.m_dLevel, 0);
  EXPECT_DOUBLE_EQ(j1.m_dHeight, 1);
  EXPECT_DOUBLE_EQ(r->m_pBars[1].m_dHeight, 2);
  EXPECT_EQ(r->FindBar("J1"), &j1);
  EXPECT_EQ(r->FindBar(""), (CQResourceLst*)NULL);
  // J3: two bars, the second an unfixed sub-resource occupation.
  EXPECT_EQ(r->m_pBars[2].GetSegmentCount(), 1);
  EXPECT_EQ(r->m_pBars[3].GetSegment(0)->chKind, 's');
  EXPECT_EQ(r->FindBar("J3"), &r->m_pBars[3]);
  // The peak height: largest |RESQTY| + RESPOS after the display start.
  EXPECT_DOUBLE_EQ(r->m_dStackHeight, 2);
  // Record links of a bar.
  EXPECT_STREQ(j1.m_pOrder->LOTCODE, "L1");
  EXPECT_STREQ(j1.m_pLot->LOTCODE, "L1");
  EXPECT_STREQ(j1.m_pAssign->RESCODE, "R1");
  EXPECT_STREQ(r->m_pFirstJob->JOBCODE, "J1");
}

TEST_F(ResGanttBuildTest, StartsSharingOneEndNeverLeaveABarWithoutSegment) {
  f.Res("R1");
  f.Job("J1", "L1", "R1", 9, 20);
  f.Job("J2", "L2", "R1", 9, 20);
  // Five starts of J1 and one of J2 before their ends: J1 alone fills the pool of
  // (n / 2 + 1) segments, so J2 finds none left.
  for (int h = 9; h < 14; ++h) f.E("M", "S", "R1", "J1", RgT(h));
  f.E("M", "S", "R1", "J2", RgT(13));
  f.E("M", "E", "R1", "J1", RgT(14), 1);
  f.E("M", "E", "R1", "J2", RgT(14), 1);
  Build();
  CQResGanttObj* r = v.Row("R1");
  ASSERT_TRUE(r != NULL);
  EXPECT_LE(r->m_nSegs, r->m_nSegsAlloc);
  for (int b = 0; b < r->m_nBars; ++b) EXPECT_GE(r->m_pBars[b].GetSegmentCount(), 1) << b;
}

TEST(ResGanttSegmentKind, KindLetterByTypeAndFixedMark) {
  struct {
    const char* type;
    const char* reserve1;
    char kind;
  } cases[] = {{"L", "", 'B'}, {"P", "", 'B'}, {"N", "", 'A'}, {"M", "", 'M'}, {"X", "", 'M'},
               {"R", "F", 'F'}, {"R", "", 'f'}, {"S", "Fx", 'S'}, {"S", "x", 's'}, {"T", "F", 'R'}, {"T", "", 'r'}};
  for (const auto& c : cases) EXPECT_EQ(QVResSegmentKind(c.type, c.reserve1), c.kind) << c.type << c.reserve1;
}

TEST_F(ResGanttBuildTest, PartialBuildRebuildsOnlyListedRowsAndRefreshesEveryPointer) {
  for (const char* rc : {"R1", "R2", "R3"}) {
    f.Res(rc);
    std::string job = std::string("J-") + rc;
    f.Job(job.c_str(), (std::string("L-") + rc).c_str(), rc, 9, 10);
    f.W(rc, 8, 17);
    f.M(rc, job.c_str(), 9, 10);
  }
  Build();
  EXPECT_EQ(v.m.LastRebuilt(), 3);
  CQResGanttObj* rows[3] = {v.m.Rows()[0], v.m.Rows()[1], v.m.Rows()[2]};
  // The engine moved J-R2 and the job tables grew (every record at a new address).
  f.Move();
  for (_resourceplan& e : f.plan)
    if (strcmp(e.JOBCODE, "J-R2") == 0) e.RESDATETIME += 3600;
  ASSERT_TRUE(v.m.AddChangedResource("R2"));
  Build();
  EXPECT_EQ(v.m.LastRebuilt(), 1);
  EXPECT_EQ(v.m.LastRefreshed(), 2);
  ASSERT_EQ(v.m.Rows().GetSize(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v.m.Rows()[i], rows[i]) << "row order and objects kept";
  EXPECT_EQ(v.Row("R2")->m_pBars[0].m_tmStart, RgT(10));
  // No bar or row keeps an address of the old tables.
  for (INT_PTR i = 0; i < v.m.Rows().GetSize(); ++i) {
    CQResGanttObj* r = v.m.Rows()[i];
    EXPECT_EQ(r->m_pResource, &f.res[i]);
    EXPECT_EQ(r->m_pFirstJob, &f.jobs[i]);
    EXPECT_EQ(r->m_pFirstOrder, &f.orders[i]);
    const CQResourceLst& b = r->m_pBars[0];
    EXPECT_EQ(b.m_pJob, &f.jobs[i]);
    EXPECT_EQ(b.m_pOrder, &f.orders[i]);
    EXPECT_EQ(b.m_pLot, &f.lots[i]);
    EXPECT_EQ(b.m_pAssign, &f.asr[i]);
    EXPECT_EQ(b.m_pResource, &f.res[i]);
  }
  // R3's time line went away in the same edit: its row is kept, and its addresses too are
  // looked up again.
  f.plan.erase(std::remove_if(f.plan.begin(), f.plan.end(), [](const _resourceplan& e) { return strcmp(e.RESCODE, "R3") == 0; }),
               f.plan.end());
  f.Move();
  v.m.ClearChangedResources();
  v.m.AddChangedResource("R1");
  Build();
  EXPECT_EQ(v.m.LastRebuilt(), 1);
  EXPECT_EQ(v.m.LastRefreshed(), 2);
  ASSERT_EQ(v.m.Rows().GetSize(), 3);
  EXPECT_EQ(v.Row("R3")->m_pResource, &f.res[2]);
  EXPECT_EQ(v.Row("R3")->m_pBars[0].m_pJob, &f.jobs[2]);
  // The build ends with nothing listed: the next one is full.
  v.m.ClearChangedResources();
  Build();
  EXPECT_EQ(v.m.LastRebuilt(), 2);
}

TEST_F(ResGanttBuildTest, FullBuildWhenTablesMovedOrTooManyCodesWerePending) {
  for (const char* rc : {"R1", "R2"}) {
    f.Res(rc);
    f.W(rc, 8, 17);
  }
  Build();
  struct {
    const char* what;
    int nCodes;
    bool bMoved;
    int nRebuilt;
  } cases[] = {{"one code", 1, false, 1}, {"table moved", 1, true, 2}, {"1025 codes", 1025, false, 2}};
  for (const auto& c : cases) {
    v.m.ClearChangedResources();
    v.m.AddChangedResource("R1");
    for (int i = 1; i < c.nCodes; ++i) v.m.AddChangedResource(CString("X") + std::to_string(i).c_str());
    if (c.bMoved) v.m.NoteRecordsMoved();
    Build();
    EXPECT_EQ(v.m.LastRebuilt(), c.nRebuilt) << c.what;
    EXPECT_EQ(v.m.Rows().GetSize(), 2) << c.what;
  }
}

TEST_F(ResGanttBuildTest, HiddenBarsAndEmptiedRowsByNoAssignSetting) {
  f.Res("R1");
  f.Res("R2");
  f.Job("J1", "LA1", "R1", 9, 10);
  f.Job("J2", "LB1", "R2", 9, 10);
  f.M("R1", "J1", 9, 10);
  f.M("R2", "J2", 9, 10);
  v.m.Settings().strAllFindLot = "LA%";
  struct {
    int nNoAsr;
    const char* rows;
  } cases[] = {{1, "R1,R2"}, {0, "R1"}};
  for (const auto& c : cases) {
    v.m.Settings().nNoAsrDsp = c.nNoAsr;
    Build();
    EXPECT_EQ(v.Codes(), c.rows) << c.nNoAsr;
    EXPECT_EQ(v.Row("R1")->m_pBars[0].m_bHidden, 0);
    if (c.nNoAsr == 1) {
      EXPECT_EQ(v.Row("R2")->m_pBars[0].m_bHidden, 1);
    }
  }
}

// A partial build carries the selection lists over for the kept rows: a selected bar whose row
// the build removes (every bar filtered out) or rebuilds leaves the lists.
TEST_F(ResGanttBuildTest, APartialBuildDropsTheSelectionOfRemovedAndRebuiltRows) {
  for (const char* rc : {"R1", "R2", "R3"}) f.Res(rc);
  f.Job("J1", "LA1", "R1", 9, 10);
  f.Job("J2", "LB1", "R2", 9, 10);
  f.Job("J3", "LA2", "R3", 9, 10);
  f.M("R1", "J1", 9, 10);
  f.M("R2", "J2", 9, 10);
  f.M("R3", "J3", 9, 10);
  Build();
  CQResGanttModel& m = v.m;
  for (const char* rc : {"R1", "R2", "R3"}) m.ToggleBar(&v.Row(rc)->m_pBars[0], v.Row(rc)->m_pBars[0].GetSegment(0));
  m.RecountSelection();
  ASSERT_EQ(3, m.SelCount());
  CQResourceLst* j3 = &v.Row("R3")->m_pBars[0];
  m.Settings().strAllFindLot = "LA%";
  m.Settings().nNoAsrDsp = 0;
  ASSERT_TRUE(m.AddChangedResource("R1"));
  Build();
  EXPECT_EQ(1, m.LastRebuilt());
  EXPECT_EQ(v.Codes(), "R1,R3");
  ASSERT_EQ(1, m.SelCount());
  EXPECT_EQ(j3, m.SelBars()[0]);
  EXPECT_EQ(v.Row("R3"), m.SelRows()[0]);
}

TEST_F(ResGanttBuildTest, PaletteColoursWrapAndAreWrittenIntoOrders) {
  f.Res("R1");
  for (int i = 0; i < 24; ++i) {
    std::string job = "J" + std::to_string(i), lot = "L" + std::to_string(100 + i);
    f.Job(job.c_str(), lot.c_str(), "R1", i, i + 1);
    f.M("R1", job.c_str(), i, i + 1);
  }
  v.m.Settings().nBarColorSel = 1;
  v.m.Settings().nBarColorAutoWrite = 0;
  Build();
  CQResGanttObj* r = v.Row("R1");
  ASSERT_EQ(r->m_nBars, 24);
  EXPECT_EQ(r->m_pBars[0].m_crColor, RGB(230, 200, 255));
  EXPECT_EQ(r->m_pBars[1].m_crColor, RGB(200, 230, 255));
  EXPECT_EQ(r->m_pBars[22].m_crColor, RGB(240, 240, 240));
  EXPECT_EQ(r->m_pBars[23].m_crColor, RGB(230, 200, 255));
  EXPECT_EQ(f.nOrderModified, 0);
  EXPECT_EQ(f.orders[0].COLOR, 0);
  // With the write-back the orders keep their colours, and ORDER is marked as changed by the
  // program (saved, but no user's unsaved work); a user's change already marked stays so.
  v.m.Settings().nBarColorAutoWrite = 1;
  f.nOrderModified = QV_MODIFIED_USER;
  Build();
  EXPECT_EQ(f.nOrderModified, QV_MODIFIED_USER);
  for (_order& o : f.orders) o.COLOR = 0;
  f.nOrderModified = 0;
  Build();
  EXPECT_EQ(f.nOrderModified, QV_MODIFIED_PROGRAM);
  EXPECT_EQ(static_cast<COLORREF>(f.orders[1].COLOR), RGB(200, 230, 255));
  EXPECT_EQ(static_cast<COLORREF>(f.orders[23].COLOR), RGB(230, 200, 255));
  // A stored colour is used as it is; nothing more is written.
  f.nOrderModified = 0;
  Build();
  EXPECT_EQ(f.nOrderModified, 0);
  EXPECT_EQ(v.Row("R1")->m_pBars[1].m_crColor, RGB(200, 230, 255));
}

TEST_F(ResGanttBuildTest, CalendarCommentsLabelResourcesAndGroups) {
  f.Res("R1", "M", "G1");
  f.Res("R2", "M", "G1");
  f.Res("R3");
  for (const char* rc : {"R1", "R2", "R3"}) f.W(rc, 8, 17);
  struct {
    const char* rc;
    double qty;
    const char* comment;
  } rows[] = {{"G1", 0, "保守"}, {"R3", 1, "no: QTY above 0"}, {"R3", 0, ""}, {"R3", -1, "停止"}};
  for (const auto& c : rows) {
    _optioncalendar oc = {};
    RgSet(oc.RESCODE, c.rc);
    RgSet(oc.COMMENTS, c.comment);
    oc.QTY = c.qty;
    oc.STARTDATETIME = RgT(12);
    oc.ENDDATETIME = RgT(13);
    f.cal.push_back(oc);
  }
  Build();
  for (const char* rc : {"R1", "R2"}) {
    CQResGanttObj* r = v.Row(rc);
    ASSERT_EQ(r->m_opes.GetSize(), 2) << rc;
    EXPECT_STREQ(*r->m_opes[1]->m_pPattern, "保守");
    EXPECT_DOUBLE_EQ(r->m_opes[1]->m_dCapacity, 0);
  }
  ASSERT_EQ(v.Row("R3")->m_opes.GetSize(), 2);
  EXPECT_STREQ(*v.Row("R3")->m_opes[1]->m_pPattern, "停止");
}

TEST_F(ResGanttBuildTest, LinksJoinBarsOfConsecutiveJobsOnMainResources) {
  f.Res("R1");
  f.Res("R2");
  f.Res("S1", "S");
  f.Job("J1", "L1", "R1", 9, 10, "J2", "");
  f.Job("J2", "L1", "R2", 10, 11, "", "J1");
  f.M("R1", "J1", 9, 10);
  f.M("R2", "J2", 10, 11);
  f.M("S1", "J2", 10, 11);
  Build();
  CQResourceLst* b1 = &v.Row("R1")->m_pBars[0];
  CQResourceLst* b2 = &v.Row("R2")->m_pBars[0];
  EXPECT_EQ(b1->m_pParent, b2);
  EXPECT_EQ(b2->m_pChild, b1);
  EXPECT_EQ(v.Row("S1")->m_pBars[0].m_pChild, (CQResourceLst*)NULL);
}

TEST_F(ResGanttBuildTest, LotSelectionToggleWithNothingSelectedChangesNothing) {
  f.Res("R1");
  f.Job("J1", "L1", "R1", 9, 10);
  f.M("R1", "J1", 9, 10);
  Build();
  CQResGanttObj* pRow = v.m.Rows()[0];
  v.m.ToggleLotSelection();
  EXPECT_TRUE(v.m.LotSelection().IsEmpty());
  EXPECT_EQ(v.m.Rows()[0], pRow);
}

// ---- re-stacking -------------------------------------------------------------------------
namespace {
struct RgLevels {
  double low, high;
};
}  // namespace

TEST_F(ResGanttBuildTest, FilterRestacksMatchingBarsUnderTheCapacity) {
  // Capacity 1; A (lot LA) at level 0, B (lot LB) stacked on it at level 1 above the amount.
  // The resource ends with the two end entries: the walk must see them to close the bars.
  f.Res("R1");
  f.Job("A", "LA", "R1", 9, 11);
  f.Job("B", "LB", "R1", 9, 11);
  f.W("R1", 8, 17, 1);
  f.E("M", "S", "R1", "A", RgT(9), -1, 0);
  f.E("M", "S", "R1", "B", RgT(9), -1, 1);
  f.E("M", "E", "R1", "A", RgT(11), 1, 0);
  f.E("M", "E", "R1", "B", RgT(11), 1, 1);
  struct {
    const char* what;
    const char* lot;
    BOOL bHide;
    RgLevels a, b;
  } cases[] = {
      {"no filter", "", TRUE, {0, 1}, {1, 2}},
      {"hide-above off", "LB", FALSE, {0, 1}, {1, 2}},
      {"matching bar fits already", "LA", TRUE, {0, 1}, {1, 2}},
      {"matching bar brought down", "LB", TRUE, {1, 2}, {0, 1}},
  };
  for (const auto& c : cases) {
    Build();
    CQResGanttObj* r = v.Row("R1");
    r->ApplyFilter(f.Span(), c.lot, "", NULL, c.bHide);
    CQResourceLst* a = r->FindBar("A");
    CQResourceLst* b = r->FindBar("B");
    EXPECT_DOUBLE_EQ(a->m_dDispLow, c.a.low) << c.what;
    EXPECT_DOUBLE_EQ(a->m_dDispHigh, c.a.high) << c.what;
    EXPECT_DOUBLE_EQ(b->m_dDispLow, c.b.low) << c.what;
    EXPECT_DOUBLE_EQ(b->m_dDispHigh, c.b.high) << c.what;
    EXPECT_DOUBLE_EQ(a->GetSegment(0)->dDispLevel, c.a.low) << c.what;
    // The filter runs once per rebuild.
    r->ApplyFilter(f.Span(), "", "", NULL, FALSE);
    EXPECT_DOUBLE_EQ(b->m_dDispLow, c.b.low) << c.what;
  }
}

// ---- the model's invariants ----------------------------------------------------------------
// A sequence of the operations the window drives (builds full and partial, clicks, the lot
// narrowing, clearing), each followed by the check of every invariant.
TEST_F(ResGanttBuildTest, EveryOperationKeepsTheInvariants) {
  // Each resource's time line in one run: a working period, then its job.
  const struct {
    const char *rc, *job, *lot, *parent, *child;
    int h0, h1;
  } lines[] = {
      {"R1", "J1", "L1", "J2", "", 9, 10}, {"R2", "J2", "L1", "", "J1", 10, 11}, {"R3", "J3", "L2", "", "", 9, 10}};
  for (const auto& l : lines) {
    f.Res(l.rc);
    f.Job(l.job, l.lot, l.rc, l.h0, l.h1, l.parent, l.child);
    f.W(l.rc, 8, 17);
    f.M(l.rc, l.job, l.h0, l.h1);
  }
  Build();
  CQResGanttModel& m = v.m;
  // A click on J1, J2 and J3 (the view toggles, then recounts).
  CQResourceLst* j1 = v.Row("R1")->FindBar("J1");
  CQResourceLst* j2 = v.Row("R2")->FindBar("J2");
  CQResourceLst* j3 = v.Row("R3")->FindBar("J3");
  ASSERT_TRUE(j1 != NULL && j2 != NULL && j3 != NULL);
  for (CQResourceLst* p : {j1, j2, j3}) CQResGanttModel::ToggleBar(p, p->GetSegment(0));
  m.RecountSelection();
  m.SetAnchor(j3, v.Row("R3"));
  EXPECT_TRUE(m.CheckInvariants());
  EXPECT_EQ(3, m.SelCount());
  // An edit of R1 that the engine reported: the kept bars stay selected and listed, the
  // rebuilt row's new bars start unselected.
  for (_resourceplan& e : f.plan)
    if (strcmp(e.JOBCODE, "J1") == 0) e.RESDATETIME += 3600;
  m.ClearChangedResources();
  ASSERT_TRUE(m.AddChangedResource("R1"));
  m.SetAnchor(NULL, NULL);
  Build();
  EXPECT_EQ(1, m.LastRebuilt());
  EXPECT_EQ(2, m.SelCount());
  EXPECT_EQ(m.SelBars()[0], j2) << "kept rows keep their bars";
  EXPECT_EQ(0, v.Row("R1")->FindBar("J1")->m_nSelect);
  EXPECT_EQ(v.Row("R1")->FindBar("J1")->m_pParent, j2) << "the rebuilt row links into the kept one";
  // The lot narrowing to the selection's lots, then lifted.
  ASSERT_TRUE(m.ToggleLotSelection());
  Build();
  EXPECT_EQ(0, v.Row("R1")->FindBar("J1")->m_bHidden);
  EXPECT_EQ(0, j3->m_bHidden);
  ASSERT_TRUE(m.ToggleLotSelection());
  Build();
  // Deselecting by the listed bars, then an overflow of the list: a full build.
  m.ClearListedSelection();
  EXPECT_TRUE(m.CheckInvariants());
  for (int i = 0; i <= QVRESGANTT_BUFFER_SLOTS; ++i) m.AddChangedResource(CString("X") + std::to_string(i).c_str());
  EXPECT_TRUE(m.ChangedResourcesOverflowed());
  EXPECT_TRUE(m.CheckInvariants());
  Build();
  EXPECT_EQ(3, m.LastRebuilt());
  EXPECT_TRUE(v.log.empty()) << v.log.front();
}

// The codes of an engine run are read by every open Gantt; a refresh after them without a new
// run is a full build.
TEST_F(ResGanttBuildTest, EveryOpenGanttReadsTheEngineRunsResources) {
  for (const char* rc : {"R1", "R2"}) {
    f.Res(rc);
    f.W(rc, 8, 17);
  }
  CRgModel other;
  other.m_pFix = &f;
  Build();
  f.Index();
  other.m.Build();
  CStringList codes;
  codes.AddTail("R2");
  const unsigned nStamp = 7;
  for (CRgModel* p : {&v, &other}) {
    EXPECT_TRUE(p->m.TakeEngineResultCodes(codes, nStamp));
    p->m.Build();
    EXPECT_EQ(1, p->m.LastRebuilt());
    EXPECT_TRUE(p->m.CheckInvariants());
  }
  EXPECT_FALSE(v.m.TakeEngineResultCodes(codes, nStamp)) << "read already";
  v.m.Build();
  EXPECT_EQ(2, v.m.LastRebuilt());
}

// A fixture that breaks one invariant behind the model's back: the check names it in the day
// log and answers false.
TEST_F(ResGanttBuildTest, ABrokenInvariantIsReportedByItsNumber) {
  f.Res("R1");
  f.Res("R2");
  f.Job("J1", "L1", "R1", 9, 10);
  f.Job("J2", "L2", "R2", 9, 10);
  f.M("R1", "J1", 9, 10);
  f.M("R2", "J2", 9, 10);
  struct {
    const char* what;
    const char* number;
    void (*breakIt)(CRgModel&);
  } cases[] = {
      {"a bar marked but not listed", "M3", [](CRgModel& v) { v.Row("R1")->m_pBars[0].m_nSelect = 1; }},
      {"a bar without a segment", "M2", [](CRgModel& v) { v.Row("R2")->m_pBars[0].m_nSegs = 0; }},
      {"the anchor on another row", "M4", [](CRgModel& v) { v.m.SetAnchor(&v.Row("R1")->m_pBars[0], v.Row("R2")); }},
      {"a link to a freed bar", "M5",
       [](CRgModel& v) { v.Row("R1")->m_pBars[0].m_pParent = reinterpret_cast<CQResourceLst*>(&v); }},
  };
  for (const auto& c : cases) {
    Build();
    v.log.clear();
    CCheckRecorder checks;
    ASSERT_TRUE(v.m.CheckInvariants()) << c.what;
    ASSERT_EQ(0, checks.GetCount()) << c.what;
    c.breakIt(v);
    EXPECT_FALSE(v.m.CheckInvariants()) << c.what;
    // The check went through QV_CHECK (the framework's error path), not only the day log.
    ASSERT_LT(0, checks.GetCount()) << c.what;
    EXPECT_NE(-1, checks.GetFailure(0).strFile.Find("CQResGanttModel")) << c.what;
    ASSERT_FALSE(v.log.empty()) << c.what;
    EXPECT_NE(std::string::npos, v.log.front().find(c.number)) << c.what << ": " << v.log.front();
    // Put right for the next build.
    v.Row("R1")->m_pBars[0].m_nSelect = 0;
    v.Row("R2")->m_pBars[0].m_nSegs = 1;
    v.Row("R1")->m_pBars[0].m_pParent = NULL;
    v.m.SetAnchor(NULL, NULL);
  }
}

// ---- the decisions of a drop, without a window ---------------------------------------------

namespace {

std::string RgCode(const char* pField, size_t n) { return std::string(pField, strnlen(pField, n)); }

// The model over a fixture whose engine is a script: the candidates of each job come from a
// table, every edit is recorded and answered from a queue (0 when empty) and a successful one
// reports the resource R2 as changed.
class CRgDropModel : public CRgModel {
public:
  std::map<std::string, std::vector<std::pair<std::string, int>>> cands;  // job -> code, capacity
  std::deque<int> answers;
  std::vector<QVEngineEdit> calls;
  std::vector<std::string> reflected;
  std::function<void(char*)> onSuccess;  // what a successful edit does and reports, when set
  BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj*, QVResCandidates& out) override {
    memset(&out, 0, sizeof out);
    const auto& l = cands[RgCode(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE)];
    for (size_t i = 0; i < l.size(); ++i) {
      RgSet(out.codes[i], l[i].first.c_str());
      out.caps[i] = l[i].second;
    }
    return TRUE;
  }
  int CallEngineEdit(const QVEngineEdit& e, char* pChanged) override {
    calls.push_back(e);
    int n = 0;
    if (!answers.empty()) {
      n = answers.front();
      answers.pop_front();
    }
    if (n == 0 && pChanged != NULL) {
      if (onSuccess) onSuccess(pChanged);
      else memcpy(pChanged, "R2", 3);
    }
    return n;
  }
  void ReflectJobCapacity(LPCSTR pszJob) override { reflected.push_back(pszJob); }
};

class ResGanttModelDropTest : public ::testing::Test {
protected:
  RgFixture f;
  CRgDropModel v;
  // Two lots on R1: J1 (L1, 09-10), J2 (L2, 11-12) and J3 (L1, 13-14); R2 and R3 idle.
  void SetUp() override {
    v.m_pFix = &f;
    for (const char* r : {"R1", "R2", "R3"}) f.Res(r);
    f.Job("J1", "L1", "R1", 9, 10);
    f.Job("J2", "L2", "R1", 11, 12);
    f.Job("J3", "L1", "R1", 13, 14);
    f.M("R1", "J1", 9, 10);
    f.M("R1", "J2", 11, 12);
    f.M("R1", "J3", 13, 14);
    f.W("R2", 8, 17);
    f.W("R3", 8, 17);
    f.Index();
    v.m.Build();
    EXPECT_TRUE(v.m.CheckInvariants());
  }
  // Selects these jobs' bars on R1 (whole bars), in start order for the drop.
  void Select(std::initializer_list<const char*> jobs) {
    CQResGanttObj* r = v.Row("R1");
    for (const char* j : jobs) CQResGanttModel::ToggleBar(r->FindBar(j), r->FindBar(j)->GetSegment(0));
    v.m.RecountSelection();
    v.m.OrderSelectionByStart(FALSE);
    EXPECT_TRUE(v.m.CheckInvariants());
  }
};

}  // namespace

// The candidates common to every selected job; a bar selected for both sub-resource kinds
// leaves none at all.
TEST_F(ResGanttModelDropTest, CandidatesCommonToTheSelection) {
  v.cands["J1"] = {{"R2", 1}, {"R3", -4}};
  v.cands["J2"] = {{"R3", 2}, {"R1", 1}};
  Select({"J1", "J2"});
  v.m.CollectCandidates();
  EXPECT_TRUE(v.m.CheckInvariants());
  ASSERT_EQ(v.m.CandidateCodes().GetSize(), 1);
  EXPECT_STREQ(v.m.CandidateCodes()[0], "R3");
  void* p = NULL;
  ASSERT_TRUE(v.m.CandidateMap().Lookup("J1@M", p));
  const auto* pList = static_cast<const std::vector<QVResCandidate>*>(p);
  ASSERT_EQ(pList->size(), 2u);
  EXPECT_EQ((*pList)[1].nCapacity, 0) << "a negative capacity counts as none";
  QVResCandidates common;
  v.m.CommonCandidates(common);
  EXPECT_STREQ(common.codes[0], "R3");
  EXPECT_STREQ(common.codes[1], "");
  v.Row("R1")->FindBar("J2")->m_nSelect = 5;
  v.m.CollectCandidates();
  EXPECT_EQ(v.m.CandidateCodes().GetSize(), 0);
  EXPECT_EQ(v.m.CandidateMap().GetCount(), 0);
}

// A drop of the selection hands the engine every job once in start order and every lot once.
TEST_F(ResGanttModelDropTest, DropJobsInStartOrderAndLotsOnce) {
  Select({"J3", "J1", "J2"});
  QVEngineEdit e;
  CStringArray jobs, lots;
  v.m.CollectDropJobs(e, jobs, lots);
  ASSERT_EQ(e.nCount, 3);
  ASSERT_EQ(jobs.GetSize(), 3);
  EXPECT_STREQ(jobs[0], "J1");
  EXPECT_STREQ(jobs[2], "J3");
  EXPECT_STREQ(&e.jobs[47], "J2");
  EXPECT_EQ(e.kinds[0], ' ') << "whole bars move with a blank kind";
  ASSERT_EQ(lots.GetSize(), 2);
  EXPECT_STREQ(lots[0], "L1$1");
  EXPECT_STREQ(lots[1], "L2$1");
}

// The engine call of each kind of drop: a move answered "no free capacity" is made again as an
// insert on the side the answer names; other answers end the drop; the capacity is reflected
// after an end-time change only when asked for. The reported rows become the changed list.
TEST_F(ResGanttModelDropTest, EngineCallsOfADrop) {
  struct Case {
    int nEdit;
    std::vector<int> answers;
    BOOL bReflect;
    std::vector<int> calls;  // QV_CALL_... in order
    int nSide, nResult;
    size_t nReflected;
  } cases[] = {
      {QV_EDIT_MOVE_JOB, {0}, FALSE, {QV_CALL_MOVE_JOB}, 0, 0, 0},
      {QV_EDIT_MOVE_JOB, {-2, 0}, FALSE, {QV_CALL_MOVE_JOB, QV_CALL_INSERT_JOB}, 2, 0, 0},
      {QV_EDIT_MOVE_MULTI, {-3, 7}, FALSE, {QV_CALL_MOVE_MULTI, QV_CALL_INSERT_MULTI}, 1, 7, 0},
      {QV_EDIT_MOVE_JOB, {-1}, FALSE, {QV_CALL_MOVE_JOB}, 0, -1, 0},
      {QV_EDIT_MOVE_SUB, {-2}, FALSE, {QV_CALL_MOVE_SUB}, 0, -2, 0},
      {QV_EDIT_MOVE_MULTI_SUB, {0}, FALSE, {QV_CALL_MOVE_MULTI_SUB}, 0, 0, 0},
      {QV_EDIT_TIME_SPAN, {0}, TRUE, {QV_CALL_TIME_SPAN}, 0, 0, 1},
      {QV_EDIT_TIME_SPAN, {0}, FALSE, {QV_CALL_TIME_SPAN}, 0, 0, 0},
      {QV_EDIT_NONE, {}, FALSE, {}, 0, -2, 0},
  };
  Select({"J1"});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nEdit);
    v.calls.clear();
    v.reflected.clear();
    v.answers.assign(k.answers.begin(), k.answers.end());
    const int nBefore = v.m.EngineCalls();
    QVEngineEdit e;
    e.strJob = "J1";
    char changed[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN] = {};
    memcpy(changed[1], "STALE", 6);
    const int n = v.m.CallDropEngine(e, k.nEdit, &changed[0][0], k.bReflect);
    EXPECT_EQ(n, k.nResult);
    ASSERT_EQ(v.calls.size(), k.calls.size());
    for (size_t i = 0; i < k.calls.size(); ++i) EXPECT_EQ(v.calls[i].nCall, k.calls[i]);
    EXPECT_EQ(v.m.EngineCalls() - nBefore, static_cast<int>(k.calls.size()));
    if (k.calls.size() == 2) {
      EXPECT_EQ(v.calls[1].nSide, k.nSide);
      EXPECT_STREQ(changed[1], "") << "the buffer is emptied before the insert";
    }
    EXPECT_EQ(v.reflected.size(), k.nReflected);
    if (n == 0) {
      v.m.TakeReportedResources(&changed[0][0]);
      EXPECT_TRUE(v.m.IsChangedResource("R2"));
      v.m.Build();
      EXPECT_TRUE(v.m.CheckInvariants());
    }
  }
}

// A sub-resource move reports no rows: both sides stand in the buffer, which a partial build
// then rebuilds alone.
TEST_F(ResGanttModelDropTest, SubMoveRowsDriveAPartialBuild) {
  char changed[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN] = {};
  CQResGanttModel::NoteSubMoveRows(&changed[0][0], "R1", "R3-LONG-CODE-0123456789");
  EXPECT_STREQ(changed[0], "R1");
  EXPECT_EQ(strlen(changed[1]), static_cast<size_t>(QVRESGANTT_CODE_LEN - 1)) << "a long code is cut to its slot";
  CQResGanttModel::NoteSubMoveRows(&changed[0][0], "R1", "R3");
  v.m.TakeReportedResources(&changed[0][0]);
  EXPECT_EQ(v.m.GetChangedResourceCount(), 2);
  v.m.Build();
  EXPECT_TRUE(v.m.CheckInvariants());
  EXPECT_EQ(v.m.LastRebuilt(), 2);
  EXPECT_EQ(v.Codes(), "R1,R2,R3");
}

// ---- the whole edit of a drop, without a window --------------------------------------------

namespace {

// The drop model with a writable plan that counts what the aftermath asks of the program.
class CRgEditModel : public CRgDropModel {
public:
  int nKeyMaps = 0, nMarks = 0, nResultMarks = 0, nPublished = 0;
  BOOL IsPlanWritable() override { return TRUE; }
  void RebuildEditKeyMaps() override { ++nKeyMaps; }
  void MarkEditTablesModified() override { ++nMarks; }
  void MarkResultModified() override { ++nResultMarks; }
  void PublishEdit(const CStringArray*, BOOL) override { ++nPublished; }
};

class ResGanttModelEditTest : public ::testing::Test {
protected:
  RgFixture f;
  CRgEditModel v;
  void SetUp() override {
    v.m_pFix = &f;
    for (const char* r : {"R1", "R2"}) f.Res(r);
    f.Job("J1", "L1", "R1", 9, 10);
    f.Job("J2", "L2", "R1", 11, 12);
    f.M("R1", "J1", 9, 10);
    f.M("R1", "J2", 11, 12);
    f.W("R2", 8, 17);
    for (_job& j : f.jobs) j.FIXEDFLAG[0] = 'U';
    f.Index();
    v.m.Build();
    ASSERT_TRUE(v.m.CheckInvariants());
    v.m.EditSettings().nBarMoveMes = 0;  // no dialog: the confirm setting decides the letter
  }
  // J1 alone selected and dropped an hour later onto a row (R1 when none is named).
  int DropJ1(const char* pszTarget = "R1") {
    CQResGanttObj* pRow = v.Row("R1");
    CQResourceLst* pBar = pRow->FindBar("J1");
    v.m.ClearSelection();
    CQResGanttModel::ToggleBar(pBar, pBar->GetSegment(0));
    v.m.RecountSelection();
    v.m.QueryDragCandidates(pBar, pRow);
    EXPECT_TRUE(v.m.CheckInvariants());
    QVResGanttDrop d;
    d.nState = QV_DRAG_FREE;
    d.pPressed = pBar;
    d.pPressedRow = pRow;
    d.pTarget = v.Row(pszTarget);
    d.tmStart = pBar->m_pJob->JOBSTART;
    d.tmEnd = pBar->m_pJob->JOBEND;
    d.nStartShift = d.nEndShift = 3600;
    const int n = v.m.EditByDrag(d);
    EXPECT_TRUE(v.m.CheckInvariants()) << "after the drop";
    EXPECT_EQ(0, v.m.GetChangedResourceCount()) << "the build after the edit used the list up";
    return n;
  }
};

}  // namespace

// A successful drop: one engine call with the shifted start, the plan tables marked once, the
// confirm letter from the setting, the other views told, the reported row alone rebuilt, and
// the job alone selected again. A refused one marks nothing, tells no one and builds nothing.
TEST_F(ResGanttModelEditTest, ADropIsOneEngineEditAndItsAftermath) {
  struct Case {
    int nAnswer, nConfirm;
    char chLetter;
    int nMarks, nPublished, nBuilds;
  } cases[] = {
      {0, 1, 'F', 1, 1, 1},
      {0, 0, 'U', 1, 1, 1},
      {-1, 1, 'U', 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nAnswer * 10 + c.nConfirm);
    for (_job& j : f.jobs) j.FIXEDFLAG[0] = 'U';
    v.calls.clear();
    v.nMarks = v.nPublished = v.nKeyMaps = 0;
    v.answers.assign({c.nAnswer});
    v.m.EditSettings().nBarCnfrm = c.nConfirm;
    const unsigned nBuilds = v.m.BuildCount();
    EXPECT_EQ(c.nAnswer, DropJ1());
    EXPECT_EQ(c.nAnswer, v.m.LastEditResult());
    ASSERT_EQ(1u, v.calls.size());
    EXPECT_EQ(QV_CALL_MOVE_JOB, v.calls[0].nCall);
    EXPECT_EQ(RgT(10), v.calls[0].tm) << "an hour later";
    EXPECT_STREQ("R1", v.calls[0].strResource);
    EXPECT_EQ(1, v.nKeyMaps) << "the key maps follow every edit";
    EXPECT_EQ(c.nMarks, v.nMarks);
    EXPECT_EQ(c.nPublished, v.nPublished);
    EXPECT_EQ(c.chLetter, f.jobs[0].FIXEDFLAG[0]);
    EXPECT_EQ(static_cast<unsigned>(c.nBuilds), v.m.BuildCount() - nBuilds);
    if (c.nAnswer == 0) {
      EXPECT_EQ(1, v.m.LastRebuilt()) << "R2, the reported row";
      ASSERT_EQ(1, v.m.LastReported().GetSize());
      EXPECT_STREQ("R2", v.m.LastReported()[0]);
      ASSERT_EQ(1, v.m.SelCount());
      EXPECT_STREQ("J1", v.m.SelBars()[0]->m_pJob->JOBCODE) << "the job stays selected";
    }
  }
}

// A drop whose engine changed more resources than its buffer holds: J1 moves from R1 to R2,
// and the report names R1, other resources, and R2 last; the engine fills the buffer's 1,024
// slots and leaves out the rest. While the list ends with an empty slot the build after the
// edit rebuilds the named rows; a full buffer (1,024 codes, or 1,025 with R2 left out) may not
// name every changed row, and the build is a full one. Either way J1 stands on R2 alone.
TEST_F(ResGanttModelEditTest, AFullChangedResourceBufferRebuildsEveryRow) {
  f.Res("R3");
  f.Job("J3", "L3", "R3", 9, 10);
  const struct {
    int nCodes;
    int nRebuilt;
  } cases[] = {{1023, 2}, {1024, 3}, {1025, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nCodes);
    f.plan.clear();
    f.M("R1", "J1", 9, 10);
    f.M("R1", "J2", 11, 12);
    f.W("R2", 8, 17);
    f.M("R3", "J3", 9, 10);
    f.jobs[0].JOBSTART = RgT(9);
    f.jobs[0].JOBEND = RgT(10);
    f.Index();
    v.m.Build();
    ASSERT_NE(nullptr, v.Row("R3"));
    v.onSuccess = [&](char* pChanged) {
      f.plan.clear();
      f.M("R1", "J2", 11, 12);
      f.E("W", "S", "R2", "", RgT(8), 0, 0, 1);
      f.M("R2", "J1", 10, 11);
      f.E("W", "E", "R2", "", RgT(17), 0, 0, 1);
      f.M("R3", "J3", 9, 10);
      f.jobs[0].JOBSTART = RgT(10);
      f.jobs[0].JOBEND = RgT(11);
      for (int k = 0; k < c.nCodes && k < QVRESGANTT_BUFFER_SLOTS; ++k) {
        const std::string code = k == 0 ? "R1" : k == c.nCodes - 1 ? "R2" : "X" + std::to_string(k);
        memcpy(pChanged + k * QVRESGANTT_CODE_LEN, code.c_str(), code.size() + 1);
      }
    };
    EXPECT_EQ(0, DropJ1("R2"));
    v.onSuccess = nullptr;
    EXPECT_EQ(c.nRebuilt, v.m.LastRebuilt());
    ASSERT_NE(nullptr, v.Row("R2"));
    EXPECT_NE(nullptr, v.Row("R2")->FindBar("J1"));
    ASSERT_NE(nullptr, v.Row("R1"));
    EXPECT_EQ(nullptr, v.Row("R1")->FindBar("J1"));
  }
}

// The preparation refuses a drop while another task holds the busy flag and a shift of more
// than three years; neither reaches the engine nor changes the selection's job.
TEST_F(ResGanttModelEditTest, BusyAndFarShiftsNeverReachTheEngine) {
  {
    QVBusyScope other;
    EXPECT_EQ(2, DropJ1());
    EXPECT_TRUE(QVBusyScope::IsBusy());
  }
  EXPECT_EQ(2, v.m.LastEditResult());
  CQResourceLst* pBar = v.Row("R1")->FindBar("J1");
  _job out = {};
  EXPECT_EQ(2, v.m.PrepareJobEdit(pBar, RgT(9), RgT(10), &out, 1, NULL, NULL, 94608001LL, 0, QV_DRAG_FREE, NULL, NULL,
                                  0, 0, 0));
  ASSERT_FALSE(v.log.empty());
  EXPECT_EQ("The datetime is incorrect.", v.log.back());
  EXPECT_TRUE(v.calls.empty());
  EXPECT_EQ(0, v.nMarks);
  EXPECT_FALSE(QVBusyScope::IsBusy()) << "released on every way out";
}

// A kept row's bars are looked up again each by its own job code after the tables moved: the
// second bar of a job that left its row twice as well, and bars of one lot after another take
// that lot's order and lot record, a bar of the next lot its own.
TEST_F(ResGanttBuildTest, AKeptRowLooksUpEveryBarAgainByItsOwnJob) {
  for (const char* rc : {"R1", "R2"}) f.Res(rc);
  f.Job("J1", "L1", "R1", 9, 10);
  f.Job("J2", "L1", "R1", 14, 15);
  f.Job("J3", "L2", "R1", 15, 16);
  f.Job("J4", "L3", "R2", 9, 10);
  f.W("R1", 8, 17);
  f.M("R1", "J1", 9, 10);
  f.M("R1", "J1", 12, 13);  // after the job's end: a second bar of J1
  f.M("R1", "J2", 14, 15);
  f.M("R1", "J3", 15, 16);
  f.W("R2", 8, 17);
  f.M("R2", "J4", 9, 10);
  Build();
  ASSERT_EQ(4, v.Row("R1")->m_nBars);
  f.Move();
  ASSERT_TRUE(v.m.AddChangedResource("R2"));
  Build();
  ASSERT_EQ(1, v.m.LastRebuilt());
  const struct {
    int job, lot;  // indexes into the fixture's jobs and its orders / lots
  } expected[] = {{0, 0}, {0, 0}, {1, 0}, {2, 1}};
  CQResGanttObj* r1 = v.Row("R1");
  for (int b = 0; b < 4; ++b) {
    const CQResourceLst& bar = r1->m_pBars[b];
    const auto& e = expected[b];
    EXPECT_EQ(&f.jobs[e.job], bar.m_pJob) << b;
    EXPECT_EQ(&f.asr[e.job], bar.m_pAssign) << b;
    EXPECT_EQ(&f.orders[e.lot], bar.m_pOrder) << b;
    EXPECT_EQ(&f.lots[e.lot], bar.m_pLot) << b;
    EXPECT_EQ(&f.res[0], bar.m_pResource) << b;
  }
  EXPECT_EQ(&f.jobs[0], r1->m_pFirstJob);
  EXPECT_EQ(&f.orders[0], r1->m_pFirstOrder);
}

namespace {

// The edit model that also keeps what the aftermath's key check was told of the edit.
class CRgReportModel : public CRgEditModel {
public:
  std::vector<std::string> told;  // the reported codes at each check ("-" when none was told)
  void RebuildEditKeyMaps() override {
    ++nKeyMaps;
    const char* p = m.EditReportedResources();
    std::string s = p == NULL ? "-" : "";
    for (int i = 0; p != NULL && i < QVRESGANTT_BUFFER_SLOTS && p[i * QVRESGANTT_CODE_LEN] != '\0'; ++i)
      s += std::string(s.empty() ? "" : ",") + (p + i * QVRESGANTT_CODE_LEN);
    told.push_back(s);
  }
};

// The selection lists and counters as they stand, then as a walk over every bar makes them.
void ExpectSelectionAsAFullRecount(CQResGanttModel& m, const std::string& what) {
  std::vector<std::pair<CQResourceLst*, CQResGanttObj*>> kept;
  for (INT_PTR i = 0; i < m.SelBars().GetSize(); ++i) kept.emplace_back(m.SelBars()[i], m.SelRows()[i]);
  const QVConfirmCounts c = m.SelCounts();
  const int n = m.SelCount();
  EXPECT_TRUE(m.CheckInvariants()) << what;
  m.RefreshSelectionLists();
  ASSERT_EQ(static_cast<INT_PTR>(kept.size()), m.SelBars().GetSize()) << what;
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].first, m.SelBars()[static_cast<INT_PTR>(i)]) << what << " entry " << i;
    EXPECT_EQ(kept[i].second, m.SelRows()[static_cast<INT_PTR>(i)]) << what << " entry " << i;
  }
  const QVConfirmCounts f = m.SelCounts();
  EXPECT_EQ(n, m.SelCount()) << what;
  EXPECT_EQ(std::vector<int>({c.nSelected, c.nExternal, c.nUnconfirmed, c.nNotTimeFixed, c.nTimeFixed,
                              c.nResourceFixed, c.nQuantityFixed, c.nFullyFixed}),
            std::vector<int>({f.nSelected, f.nExternal, f.nUnconfirmed, f.nNotTimeFixed, f.nTimeFixed,
                              f.nResourceFixed, f.nQuantityFixed, f.nFullyFixed}))
      << what;
}

}  // namespace

// Over a sequence of edits' aftermaths (each a partial build over the reported rows and the
// reselection of the edited jobs) the selection kept as bars change equals the one a walk over
// every bar collects, with the invariants holding after each step; the key check of each
// successful edit is told the reported resources, that of a refused one none.
TEST(ResGanttModelReselect, TheSelectionKeptOverEditsIsTheOneAFullRecountFinds) {
  RgFixture f;
  CRgReportModel v;
  v.m_pFix = &f;
  for (const char* r : {"R1", "R2", "R3"}) f.Res(r);
  f.Job("J1", "L1", "R1", 9, 10);
  f.Job("J2", "L1", "R1", 11, 12);
  f.Job("J3", "L2", "R2", 9, 10);
  f.Job("J4", "L2", "R2", 11, 12);
  f.Job("J5", "L3", "R3", 9, 10);
  f.Job("J6", "L3", "R3", 11, 12);
  f.M("R1", "J1", 9, 10);
  f.M("R1", "J2", 11, 12);
  f.M("R2", "J3", 9, 10);
  f.M("R2", "J4", 11, 12);
  f.M("R3", "J5", 9, 10);
  f.M("R3", "J6", 11, 12);
  const char letters[] = {'U', 'F', 'C', '3', '0', 'A'};
  for (size_t i = 0; i < f.jobs.size(); ++i) f.jobs[i].FIXEDFLAG[0] = letters[i];
  f.Index();
  v.m.Build();
  ASSERT_TRUE(v.m.CheckInvariants());
  struct Step {
    const char* what;
    std::vector<const char*> before;  // bars selected before the edit
    std::vector<const char*> reported;
    std::vector<const char*> reselect;
    BOOL bOnly;
    BOOL bOk;
    std::vector<const char*> after;  // the selection after it, in row and bar order
  } steps[] = {
      {"one job again alone", {"J3", "J6"}, {"R1"}, {"J1"}, TRUE, TRUE, {"J1"}},
      {"jobs of a rebuilt row join kept ones", {"J4", "J6"}, {"R1"}, {"J2", "J1"}, FALSE, TRUE, {"J1", "J2", "J4", "J6"}},
      {"a job of a kept row beside a kept one", {"J3", "J6"}, {"R3"}, {"J4", "J6"}, FALSE, TRUE, {"J3", "J4", "J6"}},
      {"a stored 0 selected again", {}, {"R2", "R3"}, {"J3", "J5"}, FALSE, TRUE, {"J3", "J5"}},
      {"the selected job reselected", {"J3"}, {"R1"}, {"J3", "J2"}, FALSE, TRUE, {"J2", "J3"}},
      {"a refused edit", {"J5"}, {"R1"}, {"J1"}, TRUE, FALSE, {"J5"}},
  };
  for (const Step& s : steps) {
    v.m.ClearSelection();
    for (const char* j : s.before) {
      for (INT_PTR i = 0; i < v.m.RowCount(); ++i)
        if (CQResourceLst* pBar = v.m.Row(i)->FindBar(j)) CQResGanttModel::ToggleBar(pBar, pBar->GetSegment(0));
    }
    v.m.RecountSelection();
    ASSERT_TRUE(v.m.CheckInvariants()) << s.what;
    char changed[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN] = {};
    for (size_t i = 0; i < s.reported.size(); ++i) RgSet(changed[i], s.reported[i]);
    CStringArray jobs, lots;
    for (const char* j : s.reselect) jobs.Add(j);
    QVEditAftermath a;
    a.pReselect = &jobs;
    a.bReselectOnly = s.bOnly;
    a.pChanged = &changed[0][0];
    v.told.clear();
    v.m.AfterEngineEdit(s.bOk, a);
    ASSERT_EQ(1u, v.told.size()) << s.what;
    std::string reported = s.bOk ? "" : "-";
    for (size_t i = 0; s.bOk && i < s.reported.size(); ++i) reported += std::string(i ? "," : "") + s.reported[i];
    EXPECT_EQ(reported, v.told[0]) << s.what;
    std::vector<std::string> selected;
    for (INT_PTR i = 0; i < v.m.SelBars().GetSize(); ++i)
      selected.push_back(RgCode(v.m.SelBars()[i]->m_pJob->JOBCODE, sizeof(v.m.SelBars()[i]->m_pJob->JOBCODE)));
    EXPECT_EQ(std::vector<std::string>(s.after.begin(), s.after.end()), selected) << s.what;
    ExpectSelectionAsAFullRecount(v.m, s.what);
  }
  EXPECT_EQ('U', f.jobs[4].FIXEDFLAG[0]) << "the recount after an edit normalises a stored 0";
}

// ---- the commands' engine edits, without a window ------------------------------------------

namespace {

// The edit model whose engine also answers the commands' exports: each call is kept as
// "what:job[,job]"; a job in `refuse` is refused, an accepted call reports R2. The wait notice,
// the boxes and the lots the other views hear are kept in the order they came.
class CRgCmdModel : public CRgEditModel {
public:
  std::vector<std::string> cmdCalls, events, boxes;
  std::set<std::string> refuse;
  std::vector<double> lastParts;
  BOOL bParams = TRUE;
  int nResultRows = 0, nResultRowsAfterCall = 0;
  // The plan edit dialog: Cancel, or OK with the job an hour later under the given letter.
  INT_PTR RunPlanEditDialog(CQPlanEditDlg& dlg, int, char* pchConfirm, double, LPCSTR, CString*, BOOL) override {
    events.push_back("dialog");
    if (chDialogConfirm == 0) return IDCANCEL;
    *pchConfirm = chDialogConfirm;
    dlg.m_strStart = "20240515140000";
    dlg.m_strEnd = "20240515150000";
    dlg.m_dQty = 10;
    return IDOK;
  }
  char chDialogConfirm = 0;  // the letter the plan edit dialog's OK leaves (0: Cancel)
  int Answer(const std::string& what, const std::vector<std::string>& jobs, char* pChanged) {
    std::string s = what + ":";
    for (size_t i = 0; i < jobs.size(); ++i) s += (i ? "," : "") + jobs[i];
    cmdCalls.push_back(s);
    for (const std::string& j : jobs)
      if (refuse.count(j) != 0) return -1;
    int n = 0;
    while (n < QVRESGANTT_BUFFER_SLOTS && pChanged[n * QVRESGANTT_CODE_LEN] != '\0') ++n;
    if (n < QVRESGANTT_BUFFER_SLOTS) memcpy(pChanged + n * QVRESGANTT_CODE_LEN, "R2", 3);
    return 0;
  }
  int EngineMoveSide(LPCSTR pszJob, BOOL bRight, char* pChanged) override {
    return Answer(bRight ? "right" : "left", {pszJob}, pChanged);
  }
  int EngineDivide(LPCSTR pszJob, const double* pQtys, int nCount, char* pChanged) override {
    lastParts.assign(pQtys, pQtys + nCount);
    return Answer("divide", {pszJob}, pChanged);
  }
  int EngineUnDivide(LPCSTR pszJob, char* pChanged) override { return Answer("undivide", {pszJob}, pChanged); }
  int EngineReSchedule(const char* pCodes, int nCount, char* pChanged) override {
    std::vector<std::string> jobs;
    for (int i = 0; i < nCount; ++i) jobs.push_back(RgCode(pCodes + i * 47, 47));
    return Answer("reschedule", jobs, pChanged);
  }
  int CallEngineEdit(const QVEngineEdit& e, char* pChanged) override {
    nResultRows = nResultRowsAfterCall;
    return CRgDropModel::CallEngineEdit(e, pChanged);
  }
  BOOL HasProcessParamNames() override { return bParams; }
  int GetResultRowCount() override { return nResultRows; }
  int nJobMarks = 0;
  void MarkJobModified() override { ++nJobMarks; }
  int ShowBox(LPCSTR pszText, LPCSTR, UINT) override {
    boxes.push_back(pszText);
    return IDOK;
  }
  void BeginWait(LPCSTR, LPCSTR) override { events.push_back("wait"); }
  void EndWait() override { events.push_back("/wait"); }
  void PublishEdit(const CStringArray* pLots, BOOL bReload) override {
    CRgEditModel::PublishEdit(pLots, bReload);
    std::string s = bReload ? "publish!" : "publish";
    for (INT_PTR i = 0; pLots != NULL && i < pLots->GetSize(); ++i)
      s += std::string(i ? "," : " ") + (LPCSTR)pLots->GetAt(i);
    events.push_back(s);
  }
  std::string Events() const {
    std::string s;
    for (const std::string& e : events) s += (s.empty() ? "" : " ") + e;
    return s;
  }
  std::string Calls() const {
    std::string s;
    for (const std::string& c : cmdCalls) s += (s.empty() ? "" : " ") + c;
    return s;
  }
};

class ResGanttModelCmdTest : public ::testing::Test {
protected:
  RgFixture f;
  CRgCmdModel v;
  _result m_result = {};  // the actual result of B0
  // On R1: A0 (L1, 09-10), B0 (L2, 11-12, with a result), C0 (L1, 13-14) and the second split
  // job of a set whose first one is gone (L3, 15-16); R2 idle.
  void SetUp() override {
    v.m_pFix = &f;
    for (const char* r : {"R1", "R2"}) f.Res(r);
    f.Job("A0", "L1", "R1", 9, 10);
    f.Job("B0", "L2", "R1", 11, 12);
    f.Job("C0", "L1", "R1", 13, 14);
    f.Job("L3:001:P1:1:0002", "L3", "R1", 15, 16).JOBNUMBER = 2;
    f.M("R1", "A0", 9, 10);
    f.M("R1", "B0", 11, 12);
    f.M("R1", "C0", 13, 14);
    f.M("R1", "L3:001:P1:1:0002", 15, 16);
    f.W("R2", 8, 17);
    for (_job& j : f.jobs) j.FIXEDFLAG[0] = 'U';
    f.Index();
    RgSet(m_result.JOBCODE, "B0");
    f.mResults.SetAt("B0", &m_result);
    v.m.Build();
    ASSERT_TRUE(v.m.CheckInvariants());
  }
  void Select(std::initializer_list<const char*> jobs) {
    v.m.ClearSelection();
    for (const char* j : jobs) {
      CQResourceLst* pBar = v.Row("R1")->FindBar(j);
      ASSERT_TRUE(pBar != NULL) << j;
      CQResGanttModel::ToggleBar(pBar, pBar->GetSegment(0));
    }
    v.m.RecountSelection();
    ASSERT_TRUE(v.m.CheckInvariants());
  }
  std::string Selected() const {
    std::string s;
    for (INT_PTR i = 0; i < v.m.SelBars().GetSize(); ++i)
      s += (s.empty() ? "" : ",") + RgCode(v.m.SelBars()[i]->m_pJob->JOBCODE, sizeof(_job::JOBCODE));
    return s;
  }
  void Reset() {
    v.cmdCalls.clear();
    v.events.clear();
    v.boxes.clear();
    v.calls.clear();
    v.nMarks = v.nResultMarks = v.nPublished = 0;
  }
};

}  // namespace

// Every command over the selection: the engine calls in the order the command makes them, what
// the other views hear (after the wait notice is gone), the tables marked and the selection
// after it; a refusal by the command's own check or by the engine marks and tells nothing.
// The invariants hold after every step.
TEST_F(ResGanttModelCmdTest, CommandsCallTheEngineAndEndInTheAftermath) {
  struct Step {
    const char* what;
    std::vector<const char*> select;
    std::function<BOOL(CQResGanttModel&)> run;
    std::set<std::string> refuse;
    BOOL bOk;
    const char* calls;
    const char* events;
    int nMarks, nCommandCalls;
    const char* selected;  // after the command
  } steps[] = {
      {"left alignment from the earliest start", {"C0", "A0", "B0"},
       [](CQResGanttModel& m) { return m.AlignSelection(FALSE); }, {}, TRUE,
       "left:A0 left:B0 left:C0", "wait /wait publish L1$1,L2$1,L1$1", 1, 3, "A0,B0,C0"},
      {"right alignment past a refused job", {"A0", "B0", "C0"},
       [](CQResGanttModel& m) { return m.AlignSelection(TRUE); }, {"B0"}, TRUE,
       "right:C0 right:B0 right:A0", "wait /wait publish L1$1,L1$1", 1, 3, "A0,B0,C0"},
      {"alignment refused throughout", {"A0", "C0"}, [](CQResGanttModel& m) { return m.AlignSelection(FALSE); },
       {"A0", "C0"}, FALSE, "left:A0 left:C0", "wait /wait", 0, 2, "A0,C0"},
      {"alignment of nothing", {}, [](CQResGanttModel& m) { return m.AlignSelection(FALSE); }, {}, FALSE, "", "", 0, 0,
       ""},
      {"reschedule, each job once", {"B0", "A0"}, [](CQResGanttModel& m) { return m.RescheduleSelection(); }, {}, TRUE,
       "reschedule:A0,B0", "publish", 1, 1, ""},
      {"undoing one split job", {"L3:001:P1:1:0002"}, [](CQResGanttModel& m) { return m.UnsplitFirstJob(FALSE); }, {},
       TRUE, "undivide:L3:001:P1:1:0002", "wait /wait publish! L3$1", 1, 1, ""},
      {"undoing a set without its first job", {"L3:001:P1:1:0002"},
       [](CQResGanttModel& m) { return m.UnsplitFirstJob(TRUE); }, {}, FALSE, "", "", 0, 0, "L3:001:P1:1:0002"},
      {"a division in one part", {"B0"}, [](CQResGanttModel& m) { return m.SplitFirstJob({10}); }, {}, FALSE, "", "", 0,
       0, "B0"},
      {"a refused division", {"B0"}, [](CQResGanttModel& m) { return m.SplitFirstJob({4, 6}); }, {"B0"}, FALSE,
       "divide:B0", "wait /wait", 0, 1, "B0"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    v.m.ClearSelection();
    for (const char* j : s.select) {
      CQResourceLst* pBar = v.Row("R1")->FindBar(j);
      CQResGanttModel::ToggleBar(pBar, pBar->GetSegment(0));
    }
    v.m.RecountSelection();
    Reset();
    v.refuse = s.refuse;
    EXPECT_EQ(s.bOk, s.run(v.m));
    EXPECT_TRUE(v.m.CheckInvariants());
    EXPECT_EQ(s.calls, v.Calls());
    EXPECT_EQ(s.events, v.Events());
    EXPECT_EQ(s.nMarks, v.nMarks);
    EXPECT_EQ(s.nCommandCalls, v.m.CommandCalls());
    EXPECT_EQ(0, v.m.GetChangedResourceCount()) << "a refusal empties the list too";
    if (!s.bOk) {
      EXPECT_EQ(s.selected, Selected()) << "the selection stays";
    } else if (*s.selected != '\0') {
      EXPECT_EQ(s.selected, Selected()) << "the selection comes back";
    }
  }
  EXPECT_EQ((std::vector<std::string>{"JobNo.0001 not found."}), v.log);
  EXPECT_STREQ("B0", m_result.JOBCODE) << "no division moved the result";
  // Without process parameters the planner is told and the engine is not called.
  Select({"A0"});
  Reset();
  v.bParams = FALSE;
  EXPECT_FALSE(v.m.RescheduleSelection());
  EXPECT_EQ("", v.Calls());
  EXPECT_EQ((std::vector<std::string>{"工程パラメータがありません。"}), v.boxes);
  EXPECT_TRUE(v.m.CheckInvariants());
}

// A division of an undivided job: the engine gets the parts, the job's result follows the
// first split job (RESULT marked), the other views reload.
TEST_F(ResGanttModelCmdTest, ADivisionMovesTheResultToTheFirstSplitJob) {
  Select({"B0"});
  Reset();
  EXPECT_TRUE(v.m.SplitFirstJob({4, 6}));
  EXPECT_TRUE(v.m.CheckInvariants());
  EXPECT_EQ("divide:B0", v.Calls());
  EXPECT_EQ((std::vector<double>{4, 6}), v.lastParts);
  EXPECT_STREQ("B1", m_result.JOBCODE);
  EXPECT_EQ(1, v.nResultMarks);
  EXPECT_EQ(1, v.nMarks);
  EXPECT_EQ("wait /wait publish! L2$1", v.Events());
}

// A result change: one engine call with the dialog's record, RESULT marked instead of the plan
// tables; a new result row (the table moved) makes the rebuild a full one, else only the
// reported row is rebuilt.
TEST_F(ResGanttModelCmdTest, AResultChangeRebuildsEveryRowWhenTheTableGrew) {
  struct {
    int nRowsAfter;
    int nAnswer;
    int nRebuilt;
  } cases[] = {{0, 0, 1}, {1, 0, 2}, {0, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nRowsAfter * 10 + c.nAnswer);
    Select({"A0"});
    Reset();
    v.nResultRows = 0;
    v.nResultRowsAfterCall = c.nRowsAfter;
    v.answers.assign({c.nAnswer});
    _result rec = {};
    RgSet(rec.JOBCODE, "A0");
    rec.RESULTQTY = 7;
    const unsigned nBuilds = v.m.BuildCount();
    EXPECT_EQ(c.nAnswer, v.m.ChangeResult(v.Row("R1")->FindBar("A0"), rec));
    EXPECT_TRUE(v.m.CheckInvariants());
    ASSERT_EQ(1u, v.calls.size());
    EXPECT_EQ(QV_CALL_UPDATE_RESULT, v.calls[0].nCall);
    EXPECT_EQ(7, v.calls[0].result.RESULTQTY);
    EXPECT_EQ(c.nAnswer, v.m.LastEditResult());
    EXPECT_EQ(0, v.nMarks);
    EXPECT_EQ(c.nAnswer == 0 ? 1 : 0, v.nResultMarks);
    EXPECT_EQ(c.nAnswer == 0 ? 1u : 0u, v.m.BuildCount() - nBuilds);
    if (c.nAnswer == 0) {
      EXPECT_EQ(c.nRebuilt, v.m.LastRebuilt());
      EXPECT_EQ("wait /wait publish! L1$1", v.Events());
    }
  }
}

// The change of one job through the plan edit dialog: a cancel calls nothing and answers 2; an
// OK updates the job with the dialog's times and letter, which the job then carries, and leaves it alone
// selected. A double click's selection keeps the bar alone in the state it had.
TEST_F(ResGanttModelCmdTest, AChangeByDialogAndTheDoubleClickSelection) {
  Select({"A0", "C0"});
  CQResourceLst* pBar = v.Row("R1")->FindBar("C0");
  EXPECT_TRUE(v.m.SelectBarAlone(pBar));
  EXPECT_TRUE(v.m.CheckInvariants());
  EXPECT_EQ("C0", Selected());
  EXPECT_FALSE(v.m.SelectBarAlone(pBar)) << "already alone";
  Reset();
  v.chDialogConfirm = 0;
  EXPECT_EQ(2, v.m.ChangeJob(pBar, v.Row("R1"), FALSE));
  EXPECT_EQ(2, v.m.LastEditResult());
  EXPECT_TRUE(v.calls.empty());
  EXPECT_EQ(0, v.nMarks);
  EXPECT_TRUE(v.m.CheckInvariants());
  Reset();
  v.chDialogConfirm = 'F';
  v.answers.assign({0});
  EXPECT_EQ(0, v.m.ChangeJob(pBar, v.Row("R1"), FALSE));
  EXPECT_TRUE(v.m.CheckInvariants());
  ASSERT_EQ(1u, v.calls.size());
  EXPECT_EQ(QV_CALL_UPDATE_JOB, v.calls[0].nCall);
  EXPECT_STREQ("C0", v.calls[0].strJob);
  EXPECT_EQ(RgT(14), v.calls[0].tm);
  EXPECT_EQ(RgT(15), v.calls[0].tmEnd);
  EXPECT_EQ(1, v.nMarks);
  EXPECT_NE('U', f.jobs[2].FIXEDFLAG[0]) << "the dialog's byte reached the job";
  EXPECT_EQ(ApplyConfirmByte('U', 'F'), f.jobs[2].FIXEDFLAG[0]);
  EXPECT_EQ("C0", Selected());
}

// The confirm commands rewrite only the letters they are for and mark the JOB table only when
// a letter changed: the selection's letters (an external job keeps its own), one kind toggled
// for the whole selection by its counter before the command (twice: back where it was), and
// every job's letter, from the rows given or else from the job index (confirming skips the
// unassigned jobs).
TEST_F(ResGanttModelCmdTest, ConfirmLettersChangeOnlyWhatTheCommandIsFor) {
  for (_job& j : f.jobs) j.ASSIGNFLAG[0] = '1';
  f.jobs[1].ASSIGNFLAG[0] = '0';  // B0 unassigned
  f.jobs[2].FIXEDFLAG[0] = '3';   // C0 confirmed outside the views
  auto letters = [&]() {
    std::string s;
    for (const _job& j : f.jobs) s += j.FIXEDFLAG[0];
    return s;
  };
  std::vector<_job*> onlyB0 = {&f.jobs[1]};
  struct Step {
    const char* what;
    std::vector<const char*> select;
    std::function<BOOL(CQResGanttModel&)> run;
    BOOL bChanged;
    const char* letters;  // A0 B0 C0 and the split job after the step
  } steps[] = {
      {"confirm the selection", {"A0", "C0"}, [](CQResGanttModel& m) { return m.ConfirmSelection(TRUE); }, TRUE,
       "FU3U"},
      {"confirm it again", {"A0", "C0"}, [](CQResGanttModel& m) { return m.ConfirmSelection(TRUE); }, FALSE, "FU3U"},
      {"unconfirm it", {"A0"}, [](CQResGanttModel& m) { return m.ConfirmSelection(FALSE); }, TRUE, "UU3U"},
      {"time kind on", {"A0", "B0"}, [](CQResGanttModel& m) { return m.ToggleConfirmKind(QV_CONFIRM_TIME, FALSE); },
       TRUE, nullptr},
      {"time kind off", {"A0", "B0"}, [](CQResGanttModel& m) { return m.ToggleConfirmKind(QV_CONFIRM_TIME, FALSE); },
       TRUE, "UU3U"},
      {"every kind", {"B0"}, [](CQResGanttModel& m) { return m.ConfirmAllKinds(TRUE); }, TRUE, "UF3U"},
      {"every plan unconfirmed from the index", {}, [](CQResGanttModel& m) { return m.ConfirmAllPlans(FALSE, NULL); },
       TRUE, "UU3U"},
      {"every plan confirmed from the index", {}, [](CQResGanttModel& m) { return m.ConfirmAllPlans(TRUE, NULL); },
       TRUE, "FU3F"},
      {"every plan unconfirmed from the rows given", {},
       [&onlyB0](CQResGanttModel& m) { return m.ConfirmAllPlans(FALSE, &onlyB0); }, FALSE, "FU3F"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Select({});
    for (const char* j : s.select) {
      CQResourceLst* pBar = v.Row("R1")->FindBar(j);
      CQResGanttModel::ToggleBar(pBar, pBar->GetSegment(0));
    }
    v.m.RecountSelection();
    const std::string before = letters();
    const int nMarks = v.nJobMarks;
    EXPECT_EQ(s.bChanged, s.run(v.m));
    v.m.RecountSelection();
    EXPECT_TRUE(v.m.CheckInvariants());
    EXPECT_EQ(s.bChanged ? nMarks + 1 : nMarks, v.nJobMarks);
    if (s.letters != nullptr) {
      EXPECT_EQ(s.letters, letters());
    } else {
      EXPECT_NE(before, letters());
      EXPECT_EQ(2, v.m.SelCounts().nTimeFixed) << "both jobs time-confirmed";
    }
  }
}

namespace {

// What a bar holds after a build, in terms two models over one source can compare (links by
// the linked bar's job code).
std::string RgBarRecords(const CQResourceLst& bar) {
  auto code = [](const CQResourceLst* p) { return p == NULL || p->m_pJob == NULL ? std::string("-") : std::string(p->m_pJob->JOBCODE); };
  char sz[160];
  snprintf(sz, sizeof sz, "%p %p %p %p %p ", static_cast<const void*>(bar.m_pJob), static_cast<const void*>(bar.m_pAssign),
           static_cast<const void*>(bar.m_pOrder), static_cast<const void*>(bar.m_pLot),
           static_cast<const void*>(bar.m_pResult));
  return sz + code(bar.m_pParent) + "<" + code(bar.m_pChild);
}

std::vector<std::string> RgModelRecords(CQResGanttModel& m) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < m.RowCount(); ++i) {
    const CQResGanttObj* pRow = m.Row(i);
    for (int b = 0; b < pRow->m_nBars; ++b) out.push_back(std::string(pRow->GetCode()) + " " + RgBarRecords(pRow->m_pBars[b]));
  }
  return out;
}

}  // namespace

// A partial build from a source that names the rows its maps index keeps a kept bar's record
// only when the row it points at still holds the bar's key, and its links only when its job
// still names the bars it links: after each change to the rows, in place or by a move, the
// kept rows hold what a full build over the same rows makes.
TEST_F(ResGanttBuildTest, AKeptPointerCheckedInPlaceIsWhatAFullBuildFinds) {
  struct Case {
    const char* what;
    std::function<void(RgFixture&)> change;
  };
  const Case cases[] = {
      {"nothing changed", [](RgFixture&) {}},
      {"the rows moved", [](RgFixture& x) { x.CopyRows(); }},
      {"two job rows swapped in place",
       [](RgFixture& x) {
         std::swap(x.rows->jobs[0], x.rows->jobs[1]);
         std::swap(x.rows->asr[0], x.rows->asr[1]);
         x.IndexRows();
       }},
      {"a job moved to another lot in place",
       [](RgFixture& x) {
         RgSet(x.rows->jobs[1].LOTCODE, "L3");
         x.IndexRows();
       }},
      {"a lot renumbered in place",
       [](RgFixture& x) {
         x.rows->jobs[0].LOTNUMBER = 2;
         x.rows->lots[0].LOTNUMBER = 2;
         x.IndexRows();
       }},
      // Two bars of one lot share what the first found: stale pointers of both are found again.
      {"two order rows swapped in place",
       [](RgFixture& x) {
         std::swap(x.rows->orders[0], x.rows->orders[1]);
         x.IndexRows();
       }},
      {"two lot rows swapped in place",
       [](RgFixture& x) {
         std::swap(x.rows->lots[0], x.rows->lots[1]);
         x.IndexRows();
       }},
      {"a key twice in the rows",
       [](RgFixture& x) {
         x.rows->jobs.push_back(x.rows->jobs[2]);
         x.rows->jobs.back().LOTNUMBER = 7;
         x.IndexRows();
       }},
      {"a parent code changed in place",
       [](RgFixture& x) {
         RgSet(x.rows->jobs[0].PARENTJOBCODE, "J4");
         RgSet(x.rows->jobs[3].CHILDJOBCODE, "J1");
         x.IndexRows();
       }},
      {"a parent code emptied in place",
       [](RgFixture& x) {
         RgSet(x.rows->jobs[1].PARENTJOBCODE, "");
         x.IndexRows();
       }},
  };
  for (const Case& c : cases) {
    RgFixture fx;
    for (const char* rc : {"R1", "R2", "R3"}) fx.Res(rc);
    fx.Job("J1", "L1", "R1", 9, 10);
    fx.Job("J2", "L1", "R1", 10, 11, "J3");
    fx.Job("J3", "L2", "R2", 11, 12, "", "J2");
    fx.Job("J4", "L3", "R2", 13, 14);
    fx.Job("J5", "L3", "R3", 9, 10);
    fx.W("R1", 8, 17);
    fx.M("R1", "J1", 9, 10);
    fx.M("R1", "J2", 10, 11);
    fx.W("R2", 8, 17);
    fx.M("R2", "J3", 11, 12);
    fx.M("R2", "J4", 13, 14);
    fx.W("R3", 8, 17);
    fx.M("R3", "J5", 9, 10);
    fx.CopyRows();
    CRgModel partial;
    partial.m_pFix = &fx;
    partial.m.Build();
    c.change(fx);
    ASSERT_TRUE(partial.m.AddChangedResource("R3")) << c.what;
    partial.m.Build();
    EXPECT_TRUE(partial.m.CheckInvariants()) << c.what;
    EXPECT_EQ(1, partial.m.LastRebuilt()) << c.what;
    CRgModel full;
    full.m_pFix = &fx;
    full.m.Build();
    EXPECT_EQ(RgModelRecords(full.m), RgModelRecords(partial.m)) << c.what;
  }
}

// Key indexes over the plan set: bucket sizing, duplicate keys, index kinds, renames, the
// removal of a lot's plan data (lot L1 never touches lot L10) and indexes that follow
// growth, removal and close.
#include <string.h>

#include <functional>
#include <vector>

#include "StoreFixture.h"

using namespace storetest;

namespace {

_job* FindJob(CQMapKeyD& k, const char* code) {
  void* p = nullptr;
  return k.m_mapJob.Lookup(code, p) ? static_cast<_job*>(p) : nullptr;
}

_assignresource* FindAsr(CQMapKeyD& k, const char* key) {
  void* p = nullptr;
  return k.m_mapJobRes.Lookup(key, p) ? static_cast<_assignresource*>(p) : nullptr;
}

_stocksubinf Stock(const char* lot, const char* item = "I1") {
  _stocksubinf r = {};
  SetText(r.LOTCODE, lot);
  SetText(r.ITEMCODE, item);
  return r;
}

_resourceplan ResPlan(const char* res) {
  _resourceplan r = {};
  SetText(r.RESCODE, res);
  return r;
}

_itemplan ItemPlan(const char* item) {
  _itemplan r = {};
  SetText(r.ITEMCODE, item);
  return r;
}

// Every entry of the index is a live record of the table whose key it is filed under.
template <class T>
void ExpectIndexInTable(CMapStringToPtr& map, CQShmTable<T>& t) {
  POSITION pos = map.GetStartPosition();
  while (pos) {
    CString key;
    void* p;
    map.GetNextAssoc(pos, key, p);
    T* rec = static_cast<T*>(p);
    ASSERT_GE(rec, t.GetData());
    ASSERT_LT(rec, t.GetData() + t.GetCount());
    EXPECT_EQ(0, strncmp(key, rec->JOBCODE, strlen(rec->JOBCODE))) << (LPCSTR)key;
  }
}

}  // namespace

class PlanKeyIndexTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    SetTableSize("QV_JOB", 1000);
    SetTableSize("QV_ASSIGNRESOURCE", 100);
    SetTableSize("QV_RESOURCEPLAN", 10);
    SetTableSize("QV_ITEMPLAN", 10);
    SetTableSize("QV_STOCKSUBINF_3", 10);
    OpenBoth(TRUE);
    ASSERT_EQ(1, keys_.Attach(&plan_, -1));
  }
  void TearDown() override {
    StoreTest::TearDown();
  }
  void ClearModified() {
    for (int i = 0; i < QV_VELKD_TABLES; ++i) *plan_.GetTable(i)->m_pModified = 0;
  }
  CQMapKeyD keys_;
};

TEST_F(PlanKeyIndexTest, BucketsFollowTheRecordCount) {
  struct Case {
    int jobs;
    UINT buckets;
  } cases[] = {{0, 13}, {9, 13}, {10, 12}, {1000, 1200}};
  for (const Case& c : cases) {
    plan_.m_job.RemoveAll();
    char code[32];
    for (int i = 0; i < c.jobs; ++i) {
      snprintf(code, sizeof(code), "J%04d", i);
      plan_.m_job.Add(Job(code, "L"));
    }
    EXPECT_EQ(1, keys_.Rebuild(0));
    EXPECT_EQ(c.buckets, keys_.m_mapJob.GetHashTableSize()) << c.jobs;
    EXPECT_EQ(c.jobs, keys_.m_mapJob.GetCount());
    EXPECT_EQ(13u, keys_.m_mapJobRes.GetHashTableSize());  // ASSIGNRESOURCE is empty
  }
}

TEST_F(PlanKeyIndexTest, DuplicateKeysKeepTheLaterRowAndKindsAnswerAsSpecified) {
  plan_.m_job.Add(Job("J0001-010", "L1", "FIRST"));
  plan_.m_job.Add(Job("J0001-010", "L1", "SECOND"));
  plan_.m_assignresource.Add(Asr("J0001-010", "PRESS1"));
  plan_.m_assignresource.Add(Asr("J0001-010", "PRESS1"));
  plan_.m_assignresource.Add(Asr("J0001-010", "PRESS2"));
  EXPECT_EQ(1, keys_.Rebuild(-1));
  EXPECT_EQ(plan_.m_job.GetAt(1), FindJob(keys_, "J0001-010"));
  EXPECT_EQ(plan_.m_assignresource.GetAt(1), FindAsr(keys_, "J0001-010$PRESS1"));
  EXPECT_EQ(plan_.m_assignresource.GetAt(2), FindAsr(keys_, "J0001-010$PRESS2"));
  EXPECT_EQ(nullptr, FindJob(keys_, "j0001-010"));

  struct Case {
    int kind, rebuild, rebuildOne;
  } cases[] = {{-1, 1, 0}, {0, 1, 1}, {1, 1, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 0}, {99, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.rebuild, keys_.Rebuild(c.kind)) << c.kind;
    EXPECT_EQ(c.rebuildOne, keys_.RebuildOne(c.kind)) << c.kind;
  }
  EXPECT_EQ(1, keys_.m_mapJob.GetCount());
}

TEST_F(PlanKeyIndexTest, RenamesChangeOnlyMatchingRowsAndTheirTables) {
  plan_.m_resourceplan.Add(ResPlan("R1"));
  plan_.m_resourceplan.Add(ResPlan("R10"));
  ClearModified();
  EXPECT_EQ(1, keys_.ReplaceResourceCode("R1", "R2"));
  EXPECT_STREQ("R2", plan_.m_resourceplan.GetAt(0)->RESCODE);
  EXPECT_STREQ("R10", plan_.m_resourceplan.GetAt(1)->RESCODE);
  EXPECT_EQ(1, *plan_.m_resourceplan.m_pModified);
  EXPECT_EQ(0, *plan_.m_assignresource.m_pModified);
  EXPECT_EQ(0, keys_.ReplaceResourceCode("R1", "R3"));

  // In the assigned resources the key carries the code: the index follows the rename.
  plan_.m_assignresource.Add(Asr("J1", "R2"));
  keys_.Rebuild(-1);
  EXPECT_EQ(1, keys_.ReplaceResourceCode("R2", "PRESS"));
  EXPECT_EQ(nullptr, FindAsr(keys_, "J1$R2"));
  EXPECT_EQ(plan_.m_assignresource.GetAt(0), FindAsr(keys_, "J1$PRESS"));
  // A code longer than the field (16 characters) changes nothing.
  EXPECT_EQ(0, keys_.ReplaceResourceCode("PRESS", "ABCDEFGHIJKLMNOPQ"));
  EXPECT_STREQ("PRESS", plan_.m_assignresource.GetAt(0)->RESCODE);

  plan_.m_job.Add(Job("J1", "L1", "ITEM-A"));
  plan_.m_itemplan.Add(ItemPlan("ITEM-B"));
  plan_.m_stocksubinf.Add(Stock("L1", "ITEM-A"));
  ClearModified();
  EXPECT_EQ(1, keys_.ReplaceItemCode("ITEM-A", "ITEM-Z"));
  EXPECT_STREQ("ITEM-Z", plan_.m_job.GetAt(0)->ITEMCODE);
  EXPECT_STREQ("ITEM-Z", plan_.m_stocksubinf.GetAt(0)->ITEMCODE);
  EXPECT_STREQ("ITEM-B", plan_.m_itemplan.GetAt(0)->ITEMCODE);
  EXPECT_EQ(1, *plan_.m_job.m_pModified);
  EXPECT_EQ(0, *plan_.m_itemplan.m_pModified);
  EXPECT_EQ(1, *plan_.m_stocksubinf.m_pModified);
}

TEST_F(PlanKeyIndexTest, DeletingLotL1LeavesLotL10Alone) {
  for (const char* lot : {"L1", "L10", "L2"}) {
    for (int p = 1; p <= 2; ++p) {
      char code[48];
      snprintf(code, sizeof(code), "%s:001:P%d:1:0000", lot, p);
      plan_.m_job.Add(Job(code, lot));
      plan_.m_assignresource.Add(Asr(code, "R1"));
      plan_.m_assignresource.Add(Asr(code, "R2"));
    }
    plan_.m_stocksubinf.Add(Stock(lot));
  }
  // A job of L1 coded with another separator still takes its assigned resources along.
  plan_.m_job.Add(Job("L1-002-P1-1-0000", "L1"));
  plan_.m_assignresource.Add(Asr("L1-002-P1-1-0000", "R1"));
  keys_.Rebuild(-1);

  EXPECT_EQ(0, keys_.DeleteLotData("L1"));
  EXPECT_EQ(4, plan_.m_job.GetCount());
  EXPECT_EQ(8, plan_.m_assignresource.GetCount());
  EXPECT_EQ(2, plan_.m_stocksubinf.GetCount());
  for (int i = 0; i < plan_.m_job.GetCount(); ++i) EXPECT_STRNE("L1", plan_.m_job.GetAt(i)->LOTCODE);
  for (int i = 0; i < plan_.m_assignresource.GetCount(); ++i)
    EXPECT_NE(0, strncmp("L1:", plan_.m_assignresource.GetAt(i)->JOBCODE, 3));
  EXPECT_STREQ("L10", plan_.m_stocksubinf.GetAt(0)->LOTCODE);
  // Both indexes describe the rows as they lie now.
  EXPECT_EQ(4, keys_.m_mapJob.GetCount());
  EXPECT_EQ(8, keys_.m_mapJobRes.GetCount());
  ExpectIndexInTable(keys_.m_mapJob, plan_.m_job);
  ExpectIndexInTable(keys_.m_mapJobRes, plan_.m_assignresource);
  ASSERT_NE(nullptr, FindAsr(keys_, "L10:001:P2:1:0000$R2"));
  EXPECT_STREQ("R2", FindAsr(keys_, "L10:001:P2:1:0000$R2")->RESCODE);

  // With the separator of the data source the lot's orphaned rows are recognised as well.
  plan_.m_assignresource.Add(Asr("L2#009#P9#1#0000", "R1"));
  keys_.SetJobSeparator("#");
  keys_.DeleteLotData("L2");
  EXPECT_EQ(4, plan_.m_assignresource.GetCount());
  EXPECT_FALSE(keys_.DeleteJobsByLot("L2"));
  EXPECT_FALSE(keys_.DeleteStockSubInfByLot("L2"));
}

TEST_F(PlanKeyIndexTest, PrefixDeleteRemovesEveryJobCodeStartingWithThePrefix) {
  for (const char* code : {"L1:001:P1:1:0000", "L1:002:P1:1:0000", "L10:001:P1:1:0000"})
    plan_.m_assignresource.Add(Asr(code, "R1"));
  keys_.Rebuild(-1);
  EXPECT_TRUE(keys_.DeleteAssignResourcesByJob("L1:001"));
  EXPECT_EQ(2, plan_.m_assignresource.GetCount());
  EXPECT_FALSE(keys_.DeleteAssignResourcesByJob("L3"));
  ExpectIndexInTable(keys_.m_mapJobRes, plan_.m_assignresource);
  EXPECT_EQ(2, keys_.m_mapJobRes.GetCount());
}

TEST_F(PlanKeyIndexTest, IndexesFollowGrowthAndAreEmptiedByClose) {
  CString err;
  ASSERT_EQ(0, plan_.GrowTable("JOB", 1, err));
  const int start = plan_.m_job.GetCapacity();
  char code[32];
  for (int i = 0; i < 1200; ++i) {
    snprintf(code, sizeof(code), "J%05d", i);
    // Grows once the 1000 records are used; every earlier entry must still lead to its row.
    ASSERT_EQ(0, plan_.InsJob(Job(code, "L"), plan_.m_job.GetCount(), err));
    keys_.m_mapJob.SetAt(code, plan_.m_job.GetAt(i));
  }
  ASSERT_GT(plan_.m_job.GetCapacity(), start);
  ExpectIndexInTable(keys_.m_mapJob, plan_.m_job);
  EXPECT_STREQ("J00007", FindJob(keys_, "J00007")->JOBCODE);

  plan_.CloseAll();
  EXPECT_EQ(0, keys_.m_mapJob.GetCount());
  EXPECT_EQ(0, keys_.m_mapJobRes.GetCount());
}

// A growth moves the table's view: the indexes' entries follow it without a rebuild (a
// sentinel entry survives), and so do their prints, so that a later check rebuilds only the
// index whose table got rows meanwhile (a job added before the growth is filed then).
TEST_F(PlanKeyIndexTest, AGrowthPointsTheIndexesAtTheNewViewWithoutARebuild) {
  for (const char* code : {"L1:001:P1:1:0001", "L1:001:P2:2:0001"}) {
    plan_.m_job.Add(Job(code, "L1", "I1"));
    plan_.m_assignresource.Add(Asr(code, "R1"));
  }
  ASSERT_EQ(1, keys_.Rebuild(-1));
  keys_.m_mapJob.SetAt("SENTINEL", nullptr);
  keys_.m_mapJobRes.SetAt("SENTINEL", nullptr);
  plan_.m_job.Add(Job("L1:001:P3:3:0001", "L1", "I1"));
  const void* pJobsBefore = plan_.m_job.GetData();
  const void* pAsrBefore = plan_.m_assignresource.GetData();
  CString err;
  ASSERT_EQ(0, plan_.GrowTable("JOB", plan_.m_job.GetCapacity() + 10, err));
  ASSERT_EQ(0, plan_.GrowTable("ASSIGNRESOURCE", plan_.m_assignresource.GetCapacity() + 10, err));
  ASSERT_NE(pJobsBefore, plan_.m_job.GetData());
  ASSERT_NE(pAsrBefore, plan_.m_assignresource.GetData());
  void* p = nullptr;
  EXPECT_TRUE(keys_.m_mapJob.Lookup("SENTINEL", p));
  EXPECT_EQ(plan_.m_job.GetAt(1), FindJob(keys_, "L1:001:P2:2:0001"));
  EXPECT_EQ(plan_.m_assignresource.GetAt(0), FindAsr(keys_, "L1:001:P1:1:0001$R1"));
  EXPECT_EQ(nullptr, FindJob(keys_, "L1:001:P3:3:0001"));  // added after the last build
  EXPECT_EQ(plan_.m_job.GetData(), keys_.GetPrint(0).pBase);
  EXPECT_EQ(plan_.m_assignresource.GetData(), keys_.GetPrint(1).pBase);
  EXPECT_TRUE(keys_.m_mapJob.CheckInvariants());
  EXPECT_EQ(1, keys_.RebuildChanged(-1));  // the job table only
  EXPECT_EQ(plan_.m_job.GetAt(2), FindJob(keys_, "L1:001:P3:3:0001"));
  EXPECT_FALSE(keys_.m_mapJob.Lookup("SENTINEL", p));
  EXPECT_TRUE(keys_.m_mapJobRes.Lookup("SENTINEL", p));
}

// An index is rebuilt only when its table's print changed: a sentinel entry put into the
// index survives a check that finds the table as it was and is gone after one that rebuilt.
TEST_F(PlanKeyIndexTest, RebuildChangedRebuildsOnlyAnIndexWhoseTableChanged) {
  for (const char* code : {"L1:001:P1:1:0001", "L1:001:P2:2:0001"}) {
    plan_.m_job.Add(Job(code, "L1", "I1"));
    plan_.m_assignresource.Add(Asr(code, "R1"));
  }
  ASSERT_EQ(1, keys_.Rebuild(-1));
  auto plant = [&] {
    keys_.m_mapJob.SetAt("SENTINEL", nullptr);
    keys_.m_mapJobRes.SetAt("SENTINEL", nullptr);
  };
  auto planted = [&](CMapStringToPtr& map) {
    void* p = nullptr;
    return map.Lookup("SENTINEL", p) != FALSE;
  };
  // Times, quantities and letters are no part of any print.
  plant();
  plan_.m_job.GetAt(0)->JOBSTART = 12345;
  plan_.m_job.GetAt(0)->FIXEDFLAG[0] = 'F';
  plan_.m_assignresource.GetAt(1)->RESTYPE[0] = 'S';
  EXPECT_EQ(0, keys_.RebuildChanged(-1));
  EXPECT_TRUE(planted(keys_.m_mapJob));
  EXPECT_TRUE(planted(keys_.m_mapJobRes));

  struct Case {
    const char* what;
    std::function<void()> change;
    bool job, asr;
  } cases[] = {
      {"job code", [&] { SetText(plan_.m_job.GetAt(1)->JOBCODE, "L1:001:P2:2:0002"); }, true, false},
      {"lot code", [&] { SetText(plan_.m_job.GetAt(1)->LOTCODE, "L2"); }, true, false},
      {"lot number", [&] { plan_.m_job.GetAt(1)->LOTNUMBER = 7; }, true, false},
      {"process", [&] { SetText(plan_.m_job.GetAt(0)->PROCESSCODE, "P9"); }, true, false},
      {"parent job", [&] { SetText(plan_.m_job.GetAt(0)->PARENTJOBCODE, "L1:001:P2:2:0001"); }, true, false},
      {"child job", [&] { SetText(plan_.m_job.GetAt(1)->CHILDJOBCODE, "L1:001:P1:1:0001"); }, true, false},
      {"resource of an assignment", [&] { SetText(plan_.m_assignresource.GetAt(0)->RESCODE, "R2"); }, false, true},
      {"an added assignment", [&] { plan_.m_assignresource.Add(Asr("L1:001:P1:1:0001", "S1")); }, false, true},
      {"a removed job", [&] { *plan_.m_job.m_pCount -= 1; }, true, false},
  };
  for (const Case& c : cases) {
    plant();
    c.change();
    EXPECT_EQ((c.job ? 1 : 0) + (c.asr ? 1 : 0), keys_.RebuildChanged(-1)) << c.what;
    EXPECT_EQ(!c.job, planted(keys_.m_mapJob)) << c.what;
    EXPECT_EQ(!c.asr, planted(keys_.m_mapJobRes)) << c.what;
  }
  EXPECT_NE(nullptr, FindAsr(keys_, "L1:001:P1:1:0001$S1"));
  EXPECT_EQ(nullptr, FindJob(keys_, "L1:001:P2:2:0002"));  // removed with the count
  // A close forgets the prints: the next check rebuilds both.
  keys_.OnSetClosed();
  EXPECT_FALSE(keys_.GetPrint(0).IsKnown());
  EXPECT_EQ(2, keys_.RebuildChanged(-1));
  EXPECT_EQ(0, keys_.RebuildChanged(-1));
}

// After each edit of a sequence the check over the reported resources' rows finds what a check
// of every row finds: a second key object over the same set checks every row, and both agree
// on what was rebuilt, on the prints and on every key (the indexes' chains sound throughout).
TEST_F(PlanKeyIndexTest, ACheckOfTheReportedResourcesAgreesWithAFullCheckOverEdits) {
  const char* const jobs[][3] = {{"L1:001:P1:1:0001", "L1", "R1"}, {"L1:001:P2:2:0001", "L1", "R2"},
                                 {"L2:001:P1:1:0001", "L2", "R1"}, {"L2:001:P2:2:0001", "L2", "R3"},
                                 {"L3:001:P1:1:0001", "L3", "R2"}};
  for (const auto& j : jobs) {
    plan_.m_job.Add(Job(j[0], j[1]));
    plan_.m_assignresource.Add(Asr(j[0], j[2]));
  }
  ASSERT_EQ(1, keys_.Rebuild(-1));
  CQMapKeyD full;
  ASSERT_EQ(1, full.Attach(&plan_, -1));
  const int kSlots = 8, kWidth = 17;
  struct Step {
    const char* what;
    std::vector<const char*> reported;  // the resources the edit reports
    std::function<void()> edit;
    int rebuilt;  // indexes a full check rebuilds
  } steps[] = {
      {"a job later in time", {"R1"}, [&] { plan_.m_job.GetAt(0)->JOBSTART += 3600; }, 0},
      {"a job moved to another resource",
       {"R1", "R2"},
       [&] { SetText(plan_.m_assignresource.GetAt(2)->RESCODE, "R2"); },
       1},
      {"the moved job's lot renamed", {"R2"}, [&] { SetText(plan_.m_job.GetAt(2)->LOTCODE, "L9"); }, 1},
      {"a process linked to its successor",
       {"R3"},
       [&] { SetText(plan_.m_job.GetAt(3)->PARENTJOBCODE, "L2:001:P3:3:0001"); },
       1},
      {"a job added on a reported resource",
       {"R3"},
       [&] {
         plan_.m_job.Add(Job("L2:001:P3:3:0001", "L2"));
         plan_.m_assignresource.Add(Asr("L2:001:P3:3:0001", "R3"));
       },
       2},
      {"an assignment of a job the plan lacks",
       {"R1"},
       [&] { plan_.m_assignresource.Add(Asr("L7:001:P1:1:0001", "R1")); },
       1},
      {"a time change on the resource of that assignment", {"R1"}, [&] { plan_.m_job.GetAt(0)->JOBEND += 60; }, 0},
      {"nothing reported after a code change", {}, [&] { SetText(plan_.m_job.GetAt(4)->PROCESSCODE, "P8"); }, 1},
      {"a job code changed under its assignment",
       {"R2"},
       [&] { SetText(plan_.m_job.GetAt(1)->JOBCODE, "L1:001:P2:2:0002"); },
       1},
      {"the last job gone", {"R3"}, [&] { *plan_.m_job.m_pCount -= 1; }, 1},
  };
  for (const Step& step : steps) {
    step.edit();
    std::vector<char> buffer(kSlots * kWidth, '\0');
    for (size_t i = 0; i < step.reported.size(); ++i)
      memcpy(&buffer[i * kWidth], step.reported[i], strlen(step.reported[i]));
    EXPECT_EQ(step.rebuilt, full.RebuildChanged(-1)) << step.what;
    EXPECT_EQ(step.rebuilt, keys_.RebuildChangedOf(buffer.data(), kSlots, kWidth)) << step.what;
    for (int k = 0; k <= 1; ++k) EXPECT_TRUE(keys_.GetPrint(k) == full.GetPrint(k)) << step.what << " index " << k;
    EXPECT_TRUE(keys_.m_mapJob.CheckInvariants()) << step.what;
    EXPECT_TRUE(keys_.m_mapJobRes.CheckInvariants()) << step.what;
    for (int i = 0; i < plan_.m_job.GetCount(); ++i)
      EXPECT_EQ(FindJob(full, plan_.m_job.GetAt(i)->JOBCODE), FindJob(keys_, plan_.m_job.GetAt(i)->JOBCODE))
          << step.what;
    for (int i = 0; i < plan_.m_assignresource.GetCount(); ++i) {
      const _assignresource* a = plan_.m_assignresource.GetAt(i);
      const CString key = CString(a->JOBCODE) + "$" + a->RESCODE;
      EXPECT_EQ(FindAsr(full, key), FindAsr(keys_, key)) << step.what;
    }
  }
  // A buffer used to its end may have left codes out, also when its last slot was cleared to
  // end the list: every row is checked.
  for (int nUsed : {kSlots, kSlots - 1}) {
    std::vector<char> fullBuffer(kSlots * kWidth, '\0');
    for (int i = 0; i < nUsed; ++i) memcpy(&fullBuffer[static_cast<size_t>(i) * kWidth], "R9", 2);
    plan_.m_job.GetAt(0)->LOTNUMBER += 1;
    EXPECT_EQ(1, keys_.RebuildChangedOf(fullBuffer.data(), kSlots, kWidth)) << nUsed;
    EXPECT_EQ(0, keys_.RebuildChangedOf(fullBuffer.data(), kSlots, kWidth)) << nUsed;
  }
}

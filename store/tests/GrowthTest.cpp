// Growth of a table and the guarded adds: capacity 1.1 x the count asked for, records kept
// byte for byte, refused growth leaving the table as it was, and the growth routines the
// headers carry for the engine.
#include "StoreFixture.h"

using namespace storetest;

namespace {

// Raw bytes of the first n records, zeros included, so that two states of a table can be compared
// exactly. n must not exceed the capacity.
std::string Records(const CQShmTableBase& t, int n) {
  return std::string(static_cast<const char*>(t.m_pRecords), static_cast<size_t>(n) * t.m_nRecordSize);
}

}  // namespace

class GrowthTest : public StoreTest {
protected:
  // ORDER at capacity 50 holding 50 orders "L0" .. "L49".
  void FillOrders() {
    // 50 records in a table sized for 50 leave no room, so the next guarded add has to grow it.
    SetTableSize("QV_ORDER", 50);
    OpenBoth(TRUE);
    char lot[16];
    for (int i = 0; i < 50; ++i) {
      snprintf(lot, sizeof(lot), "L%d", i);
      _order o = Order(lot);
      o.QTY = i * 1.5;
      master_.m_order.Add(o);
    }
    ASSERT_EQ(50, master_.m_order.GetCount());
  }
};

TEST_F(GrowthTest, AddingToAFullOrderTableGrowsItTo165KeepingEveryRecord) {
  FillOrders();
  const std::string before = Records(master_.m_order, 50);
  CString err;
  ASSERT_EQ(0, master_.AddOrder(Order("NEW"), err)) << (LPCSTR)err;
  // Growth asks for 100 more than the 50 held and takes a tenth on top: (50 + 100) x 1.1 = 165.
  EXPECT_EQ(165, master_.m_order.GetCapacity());
  EXPECT_EQ(51, master_.m_order.GetCount());
  EXPECT_EQ(before, Records(master_.m_order, 50));
  EXPECT_STREQ("NEW", master_.m_order.GetAt(50)->LOTCODE);
  // The header slot must follow the table to its new address and capacity, because readers of the
  // header find the records through it.
  const _velkslot& slot = master_.GetHeader()->slot[QVFindTable("ORDER")->slot];
  EXPECT_EQ(master_.m_order.m_pRecords, slot.pRecords);
  EXPECT_EQ(165, slot.nCapacity);
  CloseBoth();
  // The file holds 165 whole records of 376 bytes, 62040 in all, and is measured after the sets
  // are closed.
  EXPECT_EQ(165 * 376, FileSize(Path("ORDER.dat")));
  EXPECT_EQ(0, ReadFileBytes(Path("ORDER.dat")).compare(0, before.size(), before));
}

TEST_F(GrowthTest, GrowTableCases) {
  SetTableSize("QV_ORDER", 50);
  OpenBoth(TRUE);
  // The rows build on one another: they act on the same open set, so the 165 reached by the third
  // row is what the later rows must find unchanged.
  struct Case {
    const char* key;
    int wanted;
    int result;
    int capacity;  // of ORDER afterwards
    const char* error;
  } cases[] = {
      {"ORDER", 40, 0, 50, ""},    // room already: nothing moves
      {"ORDER", 50, 0, 50, ""},
      {"ORDER", 150, 0, 165, ""},
      {"ORDER", 160, 0, 165, ""},
      {"TABLESIZE", 500, -1, 165, "Search of memory map[TABLESIZE] failed."},
      {"UPDATESTATUS", 500, -1, 165, "Search of memory map[UPDATESTATUS] failed."},
      {"JOB", 500, -1, 165, "Search of memory map[JOB] failed."},  // a plan table
  };
  for (const Case& c : cases) {
    void* base = master_.m_order.m_pRecords;
    CString err;
    EXPECT_EQ(c.result, master_.GrowTable(c.key, c.wanted, err)) << c.key << c.wanted;
    EXPECT_EQ(c.capacity, master_.m_order.GetCapacity()) << c.key << c.wanted;
    EXPECT_EQ(CString(c.error), err);
    // Only the row asking for 150 may move the records. A count that fits, 160 in 165 for
    // instance, and a refusal must leave the address alone.
    if (c.capacity == 50 || c.result != 0 || c.wanted == 160) {
      EXPECT_EQ(base, master_.m_order.m_pRecords);
    }
  }
  // Small counts: 9 x 1.1 = 9.9 gives 9.
  CString err;
  EXPECT_EQ(0, plan_.GrowTable("STOCKSUBINF", 9, err));
  EXPECT_EQ(9, plan_.m_stocksubinf.GetCapacity());
  EXPECT_EQ(9 * 104, FileSize(Path("STKINF_3.dat")));
}

TEST_F(GrowthTest, GuardedAddsGrowOnlyWhenFullAndInsertWhereAsked) {
  SetTableSize("QV_JOB", 3);
  OpenBoth(TRUE);
  CString err;
  // B, then A before it, C at the end and D at index 1 give A, D, B, C. The fourth add finds the
  // table full, and 103 x 1.1 = 113.3 is cut to 113.
  ASSERT_EQ(0, plan_.InsJob(Job("B", "L"), 0, err));
  ASSERT_EQ(0, plan_.InsJob(Job("A", "L"), 0, err));
  ASSERT_EQ(0, plan_.InsJob(Job("C", "L"), 2, err));  // index == count appends
  EXPECT_EQ(3, plan_.m_job.GetCapacity());
  ASSERT_EQ(0, plan_.InsJob(Job("D", "L"), 1, err));  // full: grows to (3 + 100) x 1.1
  EXPECT_EQ(113, plan_.m_job.GetCapacity());
  const char* order[] = {"A", "D", "B", "C"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(order[i], plan_.m_job.GetAt(i)->JOBCODE);

  // With four records held, 0 to 4 are valid places and 4 appends; 9 and -1 return -2 and add
  // nothing.
  EXPECT_EQ(-2, plan_.InsJob(Job("E", "L"), 9, err));
  EXPECT_EQ(CString("InsJob Error. new[4] cur[4]"), err);
  EXPECT_EQ(-2, plan_.InsJob(Job("E", "L"), -1, err));
  EXPECT_EQ(4, plan_.m_job.GetCount());

  ASSERT_EQ(0, plan_.AddAssignReource(Asr("A", "R1"), err));  // room for one: no growth
  EXPECT_EQ(1, plan_.m_assignresource.GetCapacity());
  ASSERT_EQ(0, plan_.AddAssignReource(Asr("A", "R2"), err));  // full: (1 + 100) x 1.1
  EXPECT_EQ(111, plan_.m_assignresource.GetCapacity());
  ASSERT_EQ(0, master_.ItemAdd(_item{}, err));
  ASSERT_EQ(0, master_.AddComposition(_composition{}, err));
  ASSERT_EQ(0, master_.AddAbility(_ability{}, err));
  ASSERT_EQ(0, master_.AddResouce(_resource{}, err));
  ASSERT_EQ(0, master_.AddResouce(_resource{}, err));
  EXPECT_EQ(2, master_.m_resource.GetCount());
  EXPECT_EQ(111, master_.m_resource.GetCapacity());  // one growth: (1 + 100) x 1.1, truncated
  EXPECT_EQ(1, master_.m_item.GetCount());
  EXPECT_EQ(1, master_.m_composition.GetCount());
  EXPECT_EQ(1, master_.m_ability.GetCount());
}

TEST_F(GrowthTest, RefusedGrowthLeavesTheTableAsItWasAndUsable) {
  struct Case {
    Fault fault;
    const char* messageStart;
  } cases[] = {
      {Fault::SizeFile, "Creation of temporary file["},
      {Fault::CreateMapping, "Creation of memory map["},
      {Fault::MapView, "Creation of memory map["},
  };
  FillOrders();
  const std::string before = Records(master_.m_order, 50);
  // The three faults stop growth at different steps: sizing the file, creating the mapping and
  // mapping the view. After each, the table must still have its old address, also in the header,
  // and its capacity, count and bytes, since the next round starts from it.
  for (const Case& c : cases) {
    void* base = master_.m_order.m_pRecords;
    FailAfter(c.fault, 0);
    CString err;
    EXPECT_EQ(-1, master_.AddOrder(Order("NEW"), err));
    EXPECT_EQ(0, err.Find(c.messageStart)) << (LPCSTR)err;
    EXPECT_EQ(base, master_.m_order.m_pRecords);
    EXPECT_EQ(base, master_.GetHeader()->slot[QVFindTable("ORDER")->slot].pRecords);
    EXPECT_EQ(50, master_.m_order.GetCapacity());
    EXPECT_EQ(50, master_.m_order.GetCount());
    EXPECT_EQ(before, Records(master_.m_order, 50));
    // Still a working table: records can be read and written in place.
    master_.m_order.SetAt(49, *master_.m_order.GetAt(49));
    EXPECT_TRUE(FileExists(Path("ORDER.dat")));
  }
  // The faults are lifted first; the same add then succeeds and reaches 165, so the refusals left
  // nothing behind that hinders growth.
  QVResetMapFileApi();
  CString err;
  ASSERT_EQ(0, master_.AddOrder(Order("NEW"), err)) << (LPCSTR)err;
  EXPECT_EQ(165, master_.m_order.GetCapacity());
  EXPECT_EQ(before, Records(master_.m_order, 50));
}

TEST_F(GrowthTest, RepeatedGrowthAlwaysMapsTheWholeNewSize) {
  OpenBoth(TRUE);
  CString err;
  int wanted = 10;
  // The counts asked for are 10, 70, 490, 3430 and 24010, each beyond the capacity the round
  // before gave, so every round has to grow the table.
  for (int round = 0; round < 5; ++round, wanted *= 7) {
    ASSERT_EQ(0, plan_.GrowTable("JOB", wanted, err)) << (LPCSTR)err;
    int cap = plan_.m_job.GetCapacity();
    ASSERT_GE(cap, wanted);
    char code[32];
    snprintf(code, sizeof(code), "LAST%d", round);
    plan_.m_job.SetAt(cap - 1, Job(code, "L"));  // the last byte of every new view is reachable
  }
  const int cap = plan_.m_job.GetCapacity();
  CloseBoth();
  std::string bytes = ReadFileBytes(Path("JOB.dat"));
  ASSERT_EQ(static_cast<size_t>(cap) * 416, bytes.size());
  // The job code stands at the start of its 416-byte record, so the last record's address reads
  // directly as the text written in round 4.
  EXPECT_STREQ("LAST4", bytes.data() + static_cast<size_t>(cap - 1) * 416);
}

TEST_F(GrowthTest, HeaderGrowthRoutinesGrowExactlyAndLogFailures) {
  OpenBoth(TRUE);
  // The header's routines take only a table name and a count, so they have no error text to hand
  // back; the failures below are checked in the log instead.
  master_.SetGrowRoutine(&QVGrowMasterTable);
  plan_.SetGrowRoutine(&QVGrowPlanTable);
  _velkdheader* d = plan_.GetHeader();
  _velkmheader* m = master_.GetHeader();
  ASSERT_EQ(&QVGrowPlanTable, d->pfnGrow);

  EXPECT_EQ(0, d->pfnGrow("ITEMPLAN", 500));  // no margin: 500 x 1.1
  EXPECT_EQ(550, d->slot[QVD_ITEMPLAN].nCapacity);
  EXPECT_EQ(plan_.m_itemplan.m_pRecords, d->slot[QVD_ITEMPLAN].pRecords);
  EXPECT_EQ(0, m->pfnGrow("LOT", 20));
  EXPECT_EQ(22, master_.m_lot.GetCapacity());
  EXPECT_TRUE(LoggedLines().empty());

  EXPECT_NE(0, m->pfnGrow("TABLESIZE", 20));
  FailAfter(Fault::MapView, 0);
  EXPECT_NE(0, d->pfnGrow("JOB", 1000));
  EXPECT_EQ(1, plan_.m_job.GetCapacity());
  ASSERT_EQ(2u, LoggedLines().size());
  EXPECT_EQ("Search of memory map[TABLESIZE] failed.", LoggedLines()[0]);
  EXPECT_EQ(0u, LoggedLines()[1].find("Creation of memory map[")) << LoggedLines()[1];
}

TEST_F(GrowthTest, DocumentOpenSequenceBuildsIndexesAndInstallsGrowthRoutines) {
  SetTableSize("QV_ORDER", 3);
  _velksession session = {};
  SetText(session.szUser, "planner");
  CQMapKeyM masterKeys;
  CQMapKeyD planKeys;
  CString err;
  ASSERT_EQ(0, QVOpenDataSets(master_, plan_, masterKeys, planKeys, TRUE, folder_.c_str(), pid_, &session, err))
      << (LPCSTR)err;
  EXPECT_STREQ("planner", master_.GetHeader()->session.szUser);
  EXPECT_EQ(&QVGrowMasterTable, master_.GetHeader()->pfnGrow);
  EXPECT_EQ(&QVGrowPlanTable, plan_.GetHeader()->pfnGrow);
  EXPECT_EQ(13u, masterKeys.m_mapOrder.GetHashTableSize());
  // The engine grows a table through the header; the index over it follows.
  master_.m_order.Add(Order("A"));
  // Add writes only to the table; the index learns of the record through Rebuild.
  masterKeys.Rebuild(QVM_ORDER);
  ASSERT_EQ(0, master_.GetHeader()->pfnGrow("ORDER", 30));
  void* rec = nullptr;
  ASSERT_TRUE(masterKeys.Lookup(QVM_ORDER, "A", rec));
  // The index must give the record's place in the grown table, not the address it had before.
  EXPECT_EQ(master_.m_order.GetAt(0), rec);
  QVCloseDataSets(master_, plan_);
  EXPECT_FALSE(master_.IsOpen());
  EXPECT_FALSE(plan_.IsOpen());

  // A failing step closes both sets.
  std::string missing = folder_ + "\\none";
  // The folder does not exist, so opening fails, and neither set may stay open.
  EXPECT_EQ(-1, QVOpenDataSets(master_, plan_, masterKeys, planKeys, TRUE, missing.c_str(), pid_, nullptr, err));
  EXPECT_FALSE(master_.IsOpen());
  EXPECT_FALSE(plan_.IsOpen());
}

// Key indexes over the master set: the key of every indexed type, duplicate keys, the
// UPDATESTATUS index built only on request, types without an index, the composition
// indexes, and the indexed adds through a growth.
#include "StoreFixture.h"

#include "QVKeyText.h"

using namespace storetest;

namespace {

// The key is made from the record's bytes and its type alone, so a record on the stack that was
// never added to a table can be passed.
std::string KeyOf(int type, const void* rec) {
  CQKeyText k;
  CQMapKeyM::KeyOf(type, rec, k);
  return k.c_str();
}

_composition Comp(const char* in, const char* out, const char* edition = "E1") {
  _composition r = {};
  SetText(r.INITEMCODE, in);
  SetText(r.OUTITEMCODE, out);
  SetText(r.EDITIONCODE, edition);
  return r;
}

// Meant for the two composition list maps, whose values are arrays of rows. In the other indexes
// the value is the row itself, and this cast would be wrong.
CPtrArray* List(CMapStringToPtr& map, const char* item) {
  void* p = nullptr;
  return map.Lookup(item, p) ? static_cast<CPtrArray*>(p) : nullptr;
}

}  // namespace

class MasterKeyIndexTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    // ORDER is left out on purpose, so that the growth test starts from a small table.
    for (const char* t : {"QV_LOT", "QV_SCHEDULEPARAM", "QV_COMPOSITION", "QV_UPDATESTATUS", "QV_ITEM"})
      SetTableSize(t, 10);
    OpenBoth(TRUE);
    ASSERT_EQ(1, keys_.Attach(&master_, -1));
  }
  CQMapKeyM keys_;
};

TEST_F(MasterKeyIndexTest, KeysJoinTheirFieldsWithDollars) {
  _lot lot = {};
  SetText(lot.LOTCODE, "L1");
  lot.LOTNUMBER = 2;
  _basecalendar cal = {};
  SetText(cal.RESCODE, "R1");
  SetText(cal.SHIFTCODE, "DAY");
  SetText(cal.STARTDAYOFWEEK, "1");
  SetText(cal.ENDDAYOFWEEK, "5");
  _dandori dan = {};
  SetText(dan.RESCODE, "R1");
  SetText(dan.KIND, "I");
  SetText(dan.PREVCODE, "A");
  SetText(dan.NEXTCODE, "B");
  _lotstartconstrain lsc = {};
  SetText(lsc.LOTCODE, "L1");
  lsc.LOTNUMBER = 3;
  SetText(lsc.ITEMCODE, "I1");
  SetText(lsc.PREVLOTCODE, "L0");
  // A negative number goes into the key with its sign, giving the "$-1" at the end.
  lsc.PREVLOTNUMBER = -1;
  _processparam pp = {};
  SetText(pp.PROCESSPARAMCODE, "PP1");
  SetText(pp.DATANAME, "SPEED");
  _storehouse sh = {};
  SetText(sh.ITEMCODE, "I1");
  SetText(sh.TYPE, "I");
  _composition comp = Comp("IN", "OUT", "E2");
  _scheduleparam param = {};
  // The user name is filled in to show that it stays out of the key, which is NAME alone.
  SetText(param.USERNAME, "planner");
  SetText(param.NAME, "KP_JOBSEPSTR");
  // A code that fills its field to the last byte is read up to the field's end only.
  _item item;
  // No byte of the record is zero, so a read that waited for a terminator would run on into the
  // next fields.
  memset(&item, 'X', sizeof(item));

  EXPECT_EQ("L1$2", KeyOf(QVM_LOT, &lot));
  EXPECT_EQ("R1$DAY$1$5", KeyOf(QVM_BASECALENDAR, &cal));
  EXPECT_EQ("R1$I$A$B", KeyOf(QVM_DANDORI, &dan));
  EXPECT_EQ("L1$3$I1$L0$-1", KeyOf(QVM_LOTSTARTCONSTRAIN, &lsc));
  EXPECT_EQ("PP1$SPEED", KeyOf(QVM_PROCESSPARAM, &pp));
  EXPECT_EQ("I1$I", KeyOf(QVM_STOREHOUSE, &sh));
  EXPECT_EQ("IN$OUT$E2", KeyOf(QVM_COMPOSITION, &comp));
  EXPECT_EQ("KP_JOBSEPSTR", KeyOf(QVM_SCHEDULEPARAM, &param));
  EXPECT_EQ(std::string(sizeof(item.ITEMCODE), 'X'), KeyOf(QVM_ITEM, &item));
}

TEST_F(MasterKeyIndexTest, RebuildFindsTheLaterOfDuplicateRows) {
  // Same lot code but different numbers, so these are two keys and both rows must be found.
  for (int n : {1, 2}) {
    _lot lot = {};
    SetText(lot.LOTCODE, "L1");
    lot.LOTNUMBER = n;
    master_.m_lot.Add(lot);
  }
  // The user is not part of the key, so these two rows share one key and the later row, bob's, is
  // the one found.
  for (const char* user : {"alice", "bob"}) {
    _scheduleparam p = {};
    SetText(p.USERNAME, user);
    SetText(p.NAME, "KP_TOLERANCE");
    master_.m_scheduleparam.Add(p);
  }
  EXPECT_EQ(1, keys_.Rebuild(-1));
  void* rec = nullptr;
  ASSERT_TRUE(keys_.Lookup(QVM_LOT, "L1$1", rec));
  EXPECT_EQ(master_.m_lot.GetAt(0), rec);
  ASSERT_TRUE(keys_.Lookup(QVM_LOT, "L1$2", rec));
  EXPECT_EQ(master_.m_lot.GetAt(1), rec);
  ASSERT_TRUE(keys_.m_mapScheduleParam.Lookup("KP_TOLERANCE", rec));
  EXPECT_STREQ("bob", static_cast<_scheduleparam*>(rec)->USERNAME);
  EXPECT_EQ(13u, keys_.m_mapLot.GetHashTableSize());
}

TEST_F(MasterKeyIndexTest, UpdateStatusIsIndexedOnlyOnRequestAndTypesWithoutIndexChangeNothing) {
  _updatestatus s = {};
  SetText(s.TABLENAME, "QV_ITEM");
  master_.m_updatestatus.Add(s);
  EXPECT_EQ(1, keys_.Rebuild(-1));
  // A rebuild with -1 passes this index over, though the table has a row.
  EXPECT_TRUE(keys_.m_mapUpdateStatus.IsEmpty());
  EXPECT_EQ(1, keys_.Rebuild(QVM_UPDATESTATUS));
  EXPECT_EQ(1, keys_.m_mapUpdateStatus.GetCount());
  SetText(s.TABLENAME, "QV_ORDER");
  master_.m_updatestatus.Add(s);
  // The second row is in the table by now, but -1 neither adds it nor clears the one entry made on
  // request.
  EXPECT_EQ(1, keys_.Rebuild(-1));
  EXPECT_EQ(1, keys_.m_mapUpdateStatus.GetCount());  // as it was

  _item item = {};
  SetText(item.ITEMCODE, "I1");
  master_.m_item.Add(item);
  // Two are record types without an index and two are numbers far off; both kinds report success
  // and have no index to give. The int casts give the list one element type.
  for (int type : {int(QVM_ABILITY), int(QVM_OPTIONCALENDAR), 99, -7}) {
    EXPECT_EQ(1, keys_.RebuildOne(type)) << type;
    EXPECT_EQ(nullptr, keys_.GetIndex(type));
  }
  EXPECT_TRUE(keys_.m_mapItem.IsEmpty());  // nothing was rebuilt by those
}

TEST_F(MasterKeyIndexTest, CompositionIndexesListRowsInTableOrderUntilTheNextRebuild) {
  master_.m_composition.Add(Comp("BOLT", "FRAME"));
  master_.m_composition.Add(Comp("PLATE", "FRAME"));
  master_.m_composition.Add(Comp("FRAME", "CHAIR"));
  master_.m_composition.Add(Comp("BOLT", "CHAIR"));
  // The lists by item are keyed by the produced item, so FRAME lists the rows of BOLT and PLATE.
  // The lists by child are keyed by the item that goes in, so BOLT lists rows 0 and 3.
  keys_.BuildCompositionByItem();
  keys_.BuildCompositionByChild();
  CPtrArray* frame = List(keys_.m_mapCompositionByItem, "FRAME");
  ASSERT_NE(nullptr, frame);
  ASSERT_EQ(2, frame->GetSize());
  EXPECT_EQ(master_.m_composition.GetAt(0), frame->GetAt(0));
  EXPECT_EQ(master_.m_composition.GetAt(1), frame->GetAt(1));
  CPtrArray* bolt = List(keys_.m_mapCompositionByChild, "BOLT");
  ASSERT_NE(nullptr, bolt);
  ASSERT_EQ(2, bolt->GetSize());
  EXPECT_EQ(master_.m_composition.GetAt(3), bolt->GetAt(1));
  EXPECT_EQ(nullptr, List(keys_.m_mapCompositionByChild, "CHAIR"));
  // Two produced items (FRAME, CHAIR) and three items going in (BOLT, PLATE, FRAME) give 2 + 3 - 2
  // = 3.
  EXPECT_EQ(3, keys_.m_mapCompositionByItem.GetCount() + keys_.m_mapCompositionByChild.GetCount() - 2);

  // Rebuilding the composition index drops both list maps, which hold pointers to rows; they stay
  // empty until they are built again. The four rows have different keys, hence four entries below.
  EXPECT_EQ(1, keys_.Rebuild(QVM_COMPOSITION));
  EXPECT_TRUE(keys_.m_mapCompositionByItem.IsEmpty());
  EXPECT_TRUE(keys_.m_mapCompositionByChild.IsEmpty());
  EXPECT_EQ(4, keys_.m_mapComposition.GetCount());
}

TEST_F(MasterKeyIndexTest, IndexedAddThroughAGrowthLeavesEveryEntryOnItsRow) {
  CString err;
  char lot[16];
  // ORDER starts at capacity 1; adding 300 orders grows it twice.
  for (int i = 0; i < 300; ++i) {
    snprintf(lot, sizeof(lot), "O%03d", i);
    ASSERT_EQ(0, keys_.AddOrderRecord(Order(lot), err)) << (LPCSTR)err;
  }
  EXPECT_EQ(300, keys_.m_mapOrder.GetCount());
  // Checked after the last add, because a growth can move the rows: an entry made before it must
  // point at the row's present address, not at the old one.
  for (int i = 0; i < 300; ++i) {
    snprintf(lot, sizeof(lot), "O%03d", i);
    void* rec = nullptr;
    ASSERT_TRUE(keys_.Lookup(QVM_ORDER, lot, rec)) << lot;
    EXPECT_EQ(master_.m_order.GetAt(i), rec) << lot;
  }
  _item item = {};
  SetText(item.ITEMCODE, "I9");
  ASSERT_EQ(0, keys_.AddItemRecord(item, err));
  _resource res = {};
  SetText(res.RESCODE, "R9");
  ASSERT_EQ(0, keys_.AddResourceRecord(res, err));
  void* rec = nullptr;
  ASSERT_TRUE(keys_.Lookup(QVM_RESOURCE, "R9", rec));
  EXPECT_EQ(master_.m_resource.GetAt(0), rec);

  // A refused growth: -1 with the growth's text, nothing entered.
  while (master_.m_item.GetCount() < master_.m_item.GetCapacity()) ASSERT_EQ(0, keys_.AddItemRecord(item, err));
  // The fill above added the same code I9 over and over, so the index has far fewer entries than
  // the table has rows. The entry count is therefore compared with itself and not with the row
  // count.
  const INT_PTR before = keys_.m_mapItem.GetCount();
  // The table is full, so the next add needs a growth, and the growth fails as soon as it sizes
  // its file.
  FailAfter(Fault::SizeFile, 0);
  SetText(item.ITEMCODE, "I10");
  EXPECT_EQ(-1, keys_.AddItemRecord(item, err));
  // A position of 0 means the message begins with this text.
  EXPECT_EQ(0, err.Find("Creation of temporary file[")) << (LPCSTR)err;
  EXPECT_EQ(before, keys_.m_mapItem.GetCount());
  EXPECT_FALSE(keys_.Lookup(QVM_ITEM, "I10", rec));

  // The entries point into the tables, so closing the set has to empty the attached indexes as
  // well.
  master_.CloseAll();
  EXPECT_TRUE(keys_.m_mapOrder.IsEmpty());
  EXPECT_TRUE(keys_.m_mapItem.IsEmpty());
}

// A master index is rebuilt only when its table's print changed; an indexed add forgets the
// print (the next check rebuilds once). Numbers in keys are written in full.
TEST_F(MasterKeyIndexTest, RebuildChangedFollowsTheKeysOfTheTable) {
  CString err;
  for (const char* lot : {"L1", "L2"}) ASSERT_EQ(0, keys_.AddOrderRecord(Order(lot), err)) << (LPCSTR)err;
  ASSERT_EQ(1, keys_.RebuildChanged(QVM_ORDER));  // the adds forgot the print
  // Plants an entry that no row stands behind, runs the check and tells whether the entry is still
  // there. It survives when the index was left alone and is gone when it was rebuilt, so the
  // returned count is confirmed by what happened to the map.
  auto plantedAfterCheck = [&](int nRebuilt) {
    keys_.m_mapOrder.SetAt("SENTINEL", nullptr);
    EXPECT_EQ(nRebuilt, keys_.RebuildChanged(QVM_ORDER));
    void* p = nullptr;
    return keys_.m_mapOrder.Lookup("SENTINEL", p) != FALSE;
  };
  SetText(master_.m_order.GetAt(0)->ITEMCODE, "OTHER");  // not part of the key
  EXPECT_TRUE(plantedAfterCheck(0));
  SetText(master_.m_order.GetAt(1)->LOTCODE, "L3");
  EXPECT_FALSE(plantedAfterCheck(1));
  void* rec = nullptr;
  EXPECT_TRUE(keys_.Lookup(QVM_ORDER, "L3", rec));
  EXPECT_EQ(master_.m_order.GetAt(1), rec);
  EXPECT_EQ(0, keys_.RebuildChanged(QVM_ABILITY));  // no index, nothing to do
  // With -1 the check covers the other indexes too; the one changed table was already dealt with
  // above, so nothing is left to rebuild.
  EXPECT_EQ(0, keys_.RebuildChanged(-1));

  // The smallest int is in the list because negating it overflows, so a conversion that first
  // drops the sign would go wrong there.
  for (int n : {0, 7, -5, 2147483647, -2147483647 - 1}) {
    char expect[24];
    snprintf(expect, sizeof expect, "%d", n);
    EXPECT_STREQ(expect, CQKeyText().Number(n).c_str());
  }
}

// Master maintenance: removing an item's structure with its orders, lots and results (and
// no other lot's rows), removing a resource, renames, copies through a growth, duplication
// of items and resources, and the making of unused codes; after each, every index of a
// changed table is checked against the table's rows.
#include <functional>
#include <set>

#include "StoreFixture.h"

#include "QVKeyText.h"

using namespace storetest;

namespace {

// The default type "P" makes an item that belongs to a structure and is expanded with it; "M"
// makes a material, which is left out.
_item Item(const char* code, const char* type = "P") {
  _item r = {};
  SetText(r.ITEMCODE, code);
  SetText(r.ITEMTYPE, type);
  return r;
}

// The final item names the top of the structure the row belongs to, so a row of another product
// has to pass its own.
_composition Composition(const char* in, const char* out, const char* final = "P") {
  _composition r = {};
  SetText(r.INITEMCODE, in);
  SetText(r.OUTITEMCODE, out);
  SetText(r.FINALITEMCODE, final);
  SetText(r.EDITIONCODE, "E1");
  return r;
}

_ability Ability(const char* item, const char* res) {
  _ability r = {};
  SetText(r.ITEMCODE, item);
  SetText(r.RESCODE, res);
  return r;
}

_dandori SetupRow(const char* res, const char* kind, const char* prev, const char* next) {
  _dandori r = {};
  SetText(r.RESCODE, res);
  SetText(r.KIND, kind);
  SetText(r.PREVCODE, prev);
  SetText(r.NEXTCODE, next);
  return r;
}

_nextresconstrain NextRes(const char* item, const char* res, const char* next) {
  _nextresconstrain r = {};
  SetText(r.ITEMCODE, item);
  SetText(r.RESCODE, res);
  SetText(r.NEXTRESCODE, next);
  return r;
}

_lotstartconstrain Lsc(const char* lot, const char* item, const char* prevLot) {
  _lotstartconstrain r = {};
  SetText(r.LOTCODE, lot);
  SetText(r.ITEMCODE, item);
  SetText(r.PREVLOTCODE, prevLot);
  return r;
}

_result Result(const char* job, const char* res = "R1") {
  _result r = {};
  SetText(r.JOBCODE, job);
  SetText(r.RESOURCECODE, res);
  return r;
}

_lot Lot(const char* code, int number) {
  _lot r = {};
  SetText(r.LOTCODE, code);
  r.LOTNUMBER = number;
  return r;
}

_resource Resource(const char* code, const char* type = "") {
  _resource r = {};
  SetText(r.RESCODE, code);
  SetText(r.RESTYPE, type);
  return r;
}

_basecalendar Calendar(const char* res, const char* shift) {
  _basecalendar r = {};
  SetText(r.RESCODE, res);
  SetText(r.SHIFTCODE, shift);
  SetText(r.STARTDAYOFWEEK, "1");
  SetText(r.ENDDAYOFWEEK, "5");
  return r;
}

// Collects one text field over the rows of a table. A multiset leaves row order out of the
// comparison but still counts duplicates, so a row removed once too often or copied twice shows
// up. The member pointer gives the field's size N, which bounds the read.
template <class T, size_t N>
std::multiset<std::string> Column(const CQShmTable<T>& t, char (T::*field)[N]) {
  std::multiset<std::string> s;
  for (int i = 0; i < t.GetCount(); ++i) s.insert(std::string(t.GetAt(i)->*field, strnlen(t.GetAt(i)->*field, N)));
  return s;
}

typedef std::multiset<std::string> Codes;

}  // namespace

class MasterMaintenanceTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Set before the sets are opened, so that the direct adds of the tests, whose results are not
    // checked, have room.
    for (int t = 0; t < QVM_TYPES; ++t) SetTableSize(QVGetRecordTable(t).GetName(1), 40);
    OpenBoth(TRUE);
    ASSERT_EQ(1, keys_.Attach(&master_, -1));
  }

  // Every row is found under its key at a row of the table with that key, and the index has
  // no entry more than the rows' distinct keys.
  void ExpectIndexInStep(int type) {
    CQShmTableBase* t = master_.GetTable(type);
    CMapStringToPtr* index = keys_.GetIndex(type);
    // In a helper an ASSERT leaves just the helper; the calling test goes on with its next line.
    ASSERT_TRUE(t && index);
    // Read afresh at each call, since a growth between two calls can move the rows.
    const char* base = static_cast<const char*>(t->m_pRecords);
    std::set<std::string> keys;
    for (int i = 0; i < t->GetCount(); ++i) {
      CQKeyText key;
      CQMapKeyM::KeyOf(type, base + i * t->m_nRecordSize, key);
      keys.insert(key.c_str());
      void* p = nullptr;
      ASSERT_TRUE(index->Lookup(key, p)) << type << " " << key.c_str();
      const char* rec = static_cast<const char*>(p);
      // The address is checked before it is read: an entry left from before a growth or a removal
      // could point outside the rows in use.
      ASSERT_TRUE(rec >= base && rec < base + t->GetCount() * t->m_nRecordSize) << type << " " << key.c_str();
      CQKeyText found;
      CQMapKeyM::KeyOf(type, rec, found);
      // Keys are compared, not addresses, because with duplicate rows the one entry may rightly
      // point at another row of the same key.
      EXPECT_STREQ(key.c_str(), found.c_str()) << type;
    }
    // The loop above finds missing and wrong entries; the count finds those left behind by rows
    // that were removed. Distinct keys are counted, as duplicate rows share an entry.
    EXPECT_EQ(static_cast<INT_PTR>(keys.size()), index->GetCount()) << type;
  }
  void ExpectIndexesInStep(std::initializer_list<int> types) {
    for (int type : types) ExpectIndexInStep(type);
  }

  // P <- I1 <- I2, P <- M1 (material); X stands apart. Orders L1 (of P) and L10 (of X): the
  // lot code of one begins with the other's.
  void BuildFactory() {
    // M1 goes into both P and X, so removing P has to leave the material and its rows for X.
    for (_item r : {Item("P"), Item("I1"), Item("I2"), Item("M1", "M"), Item("X")}) master_.m_item.Add(r);
    for (_composition r : {Composition("I1", "P"), Composition("M1", "P"), Composition("I2", "I1"), Composition("M1", "X", "X")})
      master_.m_composition.Add(r);
    for (const char* item : {"P", "I1", "I2", "M1", "X"}) master_.m_ability.Add(Ability(item, "R1"));
    // LA is tied to the structure by its item, L1 by its lot, and LB by its preceding lot. L10 has
    // no tie to P and has to outlive it.
    for (_lotstartconstrain r : {Lsc("LA", "I1", ""), Lsc("L1", "X", ""), Lsc("LB", "X", "L1"), Lsc("L10", "X", "")})
      master_.m_lotstartconstrain.Add(r);
    for (_nextresconstrain r : {NextRes("I2", "R1", "R2"), NextRes("X", "R1", "R2")}) master_.m_nextresconstrain.Add(r);
    // The third row carries the same codes as the first but is of kind "R", where they do not mean
    // items, so an item's removal or rename must pass it by.
    for (_dandori r : {SetupRow("R1", "I", "I1", "X"), SetupRow("R1", "I", "X", "X"), SetupRow("R1", "R", "I1", "X")})
      master_.m_dandori.Add(r);
    for (const char* item : {"I2", "M1", "X"}) {
      _storehouse s = {};
      SetText(s.ITEMCODE, item);
      SetText(s.TYPE, "I");
      master_.m_storehouse.Add(s);
    }
    master_.m_order.Add(Order("L1", "P"));
    master_.m_order.Add(Order("L10", "X"));
    for (_lot r : {Lot("L1", 1), Lot("L1", 2), Lot("L10", 1)}) master_.m_lot.Add(r);
    // The first two are jobs of L1 under two lot numbers. The last is the bare lot code with no
    // separator behind it, which does not count as a job of L1.
    for (const char* job : {"L1:001:P10:1:0000", "L1:002:P10:1:0000", "L10:001:P10:1:0000", "L1"})
      master_.m_result.Add(Result(job));
    keys_.Rebuild(-1);
  }

  CQMapKeyM keys_;
};

TEST_F(MasterMaintenanceTest, DeletingAnItemRemovesItsStructureOrdersLotsAndResultsOnly) {
  BuildFactory();
  // The structure below P: the intermediate items, not the material; P and I1 expanded.
  CMapStringToPtr structure;
  void* p = nullptr;
  ASSERT_TRUE(keys_.Lookup(QVM_ITEM, "P", p));
  // The collection starts from the items already in the map, so the top item is put in first and
  // counts among the three found.
  structure.SetAt("P", p);
  // The result counts the items expanded, not those found: P and I1 have compositions, I2 has
  // none.
  EXPECT_EQ(2, keys_.CollectSubItems(structure));
  EXPECT_EQ(3, structure.GetCount());
  EXPECT_FALSE(structure.Lookup("M1", p));

  EXPECT_EQ(1, keys_.DeleteItemMasters("P"));
  EXPECT_EQ((Codes{"M1", "X"}), Column(master_.m_item, &_item::ITEMCODE));
  EXPECT_EQ((Codes{"M1", "X"}), Column(master_.m_ability, &_ability::ITEMCODE));
  // Three rows go: I1 and M1 into P, and I2 into I1. M1 into X stays.
  EXPECT_EQ((Codes{"X"}), Column(master_.m_composition, &_composition::OUTITEMCODE));
  EXPECT_EQ((Codes{"X"}), Column(master_.m_nextresconstrain, &_nextresconstrain::ITEMCODE));
  // Item set-up rows naming I1 go; a resource set-up row with the same codes stays.
  EXPECT_EQ((Codes{"I", "R"}), Column(master_.m_dandori, &_dandori::KIND));
  EXPECT_EQ((Codes{"M1", "X"}), Column(master_.m_storehouse, &_storehouse::ITEMCODE));
  EXPECT_EQ((Codes{"L10"}), Column(master_.m_order, &_order::LOTCODE));
  EXPECT_EQ((Codes{"L10"}), Column(master_.m_lot, &_lot::LOTCODE));
  // LA went with item I1; L1 as lot and as previous lot went; L10 stays.
  EXPECT_EQ((Codes{"L10"}), Column(master_.m_lotstartconstrain, &_lotstartconstrain::LOTCODE));
  // Results of L1's jobs go; L10's jobs and a code without a separator stay.
  EXPECT_EQ((Codes{"L1", "L10:001:P10:1:0000"}), Column(master_.m_result, &_result::JOBCODE));
  ExpectIndexesInStep({QVM_ITEM, QVM_COMPOSITION, QVM_LOTSTARTCONSTRAIN, QVM_NEXTRESCONSTRAIN, QVM_DANDORI,
                       QVM_STOREHOUSE, QVM_ORDER, QVM_LOT, QVM_RESULT});
  // Collecting the structure uses the lists by item; they must not outlive the rows they point at.
  EXPECT_TRUE(keys_.m_mapCompositionByItem.IsEmpty());
}

TEST_F(MasterMaintenanceTest, ItemRemovalResultsForUnknownFlatAndOversizedStructures) {
  BuildFactory();
  const int items = master_.m_item.GetCount();
  // An unknown item gives -3, and an item that no composition produces gives -1; in both cases the
  // item table keeps its rows.
  EXPECT_EQ(-3, keys_.DeleteItemMasters("NOPE"));
  EXPECT_EQ(-1, keys_.DeleteItemMasters("I2"));  // no composition produces it
  EXPECT_EQ(items, master_.m_item.GetCount());

  // A chain of 1,001 items: 1,000 of them have a composition.
  CString err;
  char code[16], below[16];
  // Builds a single line: C0001 goes into C0000, C0002 into C0001, and so on down to C1000.
  for (int i = 0; i <= 1000; ++i) {
    snprintf(code, sizeof(code), "C%04d", i);
    ASSERT_EQ(0, keys_.AddItemRecord(Item(code), err)) << (LPCSTR)err;
    // C0000 is the top and goes into nothing.
    if (i == 0) continue;
    snprintf(below, sizeof(below), "C%04d", i - 1);
    // These rows are added through the set and not through the key index, so the composition index
    // does not know them yet.
    ASSERT_EQ(0, master_.AddComposition(Composition(code, below, "C0000"), err));
  }
  // Lists built earlier in the test would not contain the chain, so they are dropped before the
  // structure is collected.
  keys_.ClearCompositionByItem();
  CMapStringToPtr chain;
  void* top = nullptr;
  ASSERT_TRUE(keys_.Lookup(QVM_ITEM, "C0000", top));
  chain.SetAt("C0000", top);
  // C0000 to C0999 are each produced by a composition, which makes 1,000 expansions and reaches
  // the limit.
  EXPECT_EQ(CQMapKeyM::MAX_EXPANSIONS, keys_.CollectSubItems(chain));
  // At the limit the structure may be incomplete, so the removal is refused with -2 before a row
  // is touched; the item count below shows that.
  EXPECT_EQ(-2, keys_.DeleteItemMasters("C0000"));
  EXPECT_EQ(items + 1001, master_.m_item.GetCount());
  // Brings the composition index up to the chain's rows, which were added past it; the check at
  // the end compares the two.
  keys_.RebuildOne(QVM_COMPOSITION);
  // From C0002 down there are 999 items with 998 expansions, which stays below the limit. C0000
  // and C0001 are left, hence the 2 in the next line. The result is 0 and not 1 because no order's
  // lots were removed along with the items.
  EXPECT_EQ(0, keys_.DeleteItemMasters("C0002"));  // C0002 .. C1000, no lots to remove
  EXPECT_EQ(items + 2, master_.m_item.GetCount());
  ExpectIndexesInStep({QVM_ITEM, QVM_COMPOSITION});
}

TEST_F(MasterMaintenanceTest, SingleRemovalsAndTheLotPrefixRule) {
  BuildFactory();
  struct Case {
    const char* what;
    // The calls run in the order listed on one shared plan, so a case depends on those above it:
    // "again" has to find nothing left.
    std::function<BOOL()> call;
    bool removed;
  } cases[] = {
      {"results of L1", [&] { return keys_.DeleteResultsByLot("L1", 1); }, true},
      {"results of L1 again", [&] { return keys_.DeleteResultsByLot("L1", 1); }, false},
      {"lot start by lot L1", [&] { return keys_.DeleteLotStartConstraintsByLot("L1", 1); }, true},
      {"order L10", [&] { return keys_.DeleteOrder("L10"); }, true},
      {"order L10 again", [&] { return keys_.DeleteOrder("L10"); }, false},
      {"lots L1", [&] { return keys_.DeleteLotsByCode("L1"); }, true},
      {"set-ups of X", [&] { return keys_.DeleteDandoriByItem("X", 1); }, true},
      {"unknown item", [&] { return keys_.DeleteItem("NOPE", 1); }, false},
  };
  // Comparing with FALSE turns the BOOL into a bool, so a non-zero result other than 1 would also
  // count as removed.
  for (const Case& c : cases) EXPECT_EQ(c.removed, c.call() != FALSE) << c.what;
  EXPECT_EQ((Codes{"L1", "L10:001:P10:1:0000"}), Column(master_.m_result, &_result::JOBCODE));
  // The removal for L1 takes its own row and that of LB, which names L1 as preceding lot.
  EXPECT_EQ((Codes{"L10", "LA"}), Column(master_.m_lotstartconstrain, &_lotstartconstrain::LOTCODE));
  EXPECT_EQ((Codes{"L1"}), Column(master_.m_order, &_order::LOTCODE));
  EXPECT_EQ((Codes{"L10"}), Column(master_.m_lot, &_lot::LOTCODE));
  // Both item set-up rows name X, as next code or as both codes; the row of kind "R" names X too
  // but is left.
  EXPECT_EQ((Codes{"R"}), Column(master_.m_dandori, &_dandori::KIND));
  ExpectIndexesInStep({QVM_RESULT, QVM_LOTSTARTCONSTRAIN, QVM_ORDER, QVM_LOT, QVM_DANDORI});

  // The job-code separator is the planning parameter's.
  _scheduleparam sep = {};
  // With "-" as separator "L10-001" belongs to L10, while the two results written with ":" no
  // longer do.
  SetText(sep.NAME, "KP_JOBSEPSTR");
  SetText(sep.DATA, "-");
  master_.m_scheduleparam.Add(sep);
  master_.m_result.Add(Result("L10-001"));
  master_.m_result.Add(Result("L10:002"));
  keys_.Rebuild(-1);
  EXPECT_TRUE(keys_.DeleteResultsByLot("L10", 1));
  EXPECT_EQ((Codes{"L1", "L10:001:P10:1:0000", "L10:002"}), Column(master_.m_result, &_result::JOBCODE));
}

// Removing lot "L1"'s results under separators of one, two and three characters: a result
// belongs to the lot only when the whole separator follows the lot code, so "L1:X"'s jobs stay
// under "::" and "L1#"'s under "#:=", where a look at one character would take them too.
TEST_F(MasterMaintenanceTest, LotResultDeleteComparesTheWholeSeparator) {
  // The same lot's jobs as different separators would write them, with near misses among them: a
  // longer lot code, "L1:X", "L1#", and the bare lot code.
  const Codes all = {"L10-001-P-1-0000",     "L1-001-P-1-0000",       "L1:001:P:1:0000",
                     "L1::001::P::1::0000",  "L1:X::001::P::1::0000", "L1#:=001#:=P#:=1#:=0000",
                     "L1#:001",              "L1"};
  // With ":" the results "L1::001..." and "L1:X::001..." go as well, since one colon after L1 is
  // the whole separator. With "::" the second stays, because ":X" follows L1. With "#:=" the
  // result "L1#:001" stays, because its third character is 0 and not "=".
  struct Case {
    const char* sep;
    Codes removed;
  } cases[] = {
      {"-", {"L1-001-P-1-0000"}},
      {":", {"L1:001:P:1:0000", "L1::001::P::1::0000", "L1:X::001::P::1::0000"}},
      {"::", {"L1::001::P::1::0000"}},
      {"#:=", {"L1#:=001#:=P#:=1#:=0000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sep);
    master_.m_result.RemoveAll();
    // The parameter row of the case before must go, or two rows would share the one key.
    master_.m_scheduleparam.RemoveAll();
    _scheduleparam sep = {};
    SetText(sep.NAME, "KP_JOBSEPSTR");
    SetText(sep.DATA, c.sep);
    master_.m_scheduleparam.Add(sep);
    for (const std::string& job : all) master_.m_result.Add(Result(job.c_str()));
    keys_.Rebuild(-1);
    EXPECT_TRUE(keys_.DeleteResultsByLot("L1", 1));
    Codes kept = all;
    // Erasing by value removes all equal entries of a multiset; the codes in the list are
    // distinct, so exactly one goes each time.
    for (const std::string& job : c.removed) kept.erase(job);
    EXPECT_EQ(kept, Column(master_.m_result, &_result::JOBCODE));
    EXPECT_FALSE(keys_.DeleteResultsByLot("L1", 1)) << "nothing of L1 is left";
    ExpectIndexesInStep({QVM_RESULT});
  }
}

TEST_F(MasterMaintenanceTest, DeletingAResourceRemovesItsAbilitiesAndCalendars) {
  for (_resource r : {Resource("R1"), Resource("R2")}) master_.m_resource.Add(r);
  for (_ability r : {Ability("A", "R1"), Ability("B", "R2"), Ability("C", "R1")}) master_.m_ability.Add(r);
  for (_basecalendar r : {Calendar("R1", "DAY"), Calendar("R2", "DAY"), Calendar("R1", "NIGHT")})
    master_.m_basecalendar.Add(r);
  _optioncalendar opt = {};
  SetText(opt.RESCODE, "R1");
  master_.m_optioncalendar.Add(opt);
  keys_.Rebuild(-1);
  EXPECT_EQ(1, keys_.DeleteResourceMasters("R1"));
  // The resource is gone, so a second call has nothing to remove and says 0.
  EXPECT_EQ(0, keys_.DeleteResourceMasters("R1"));
  EXPECT_EQ((Codes{"R2"}), Column(master_.m_resource, &_resource::RESCODE));
  EXPECT_EQ((Codes{"R2"}), Column(master_.m_ability, &_ability::RESCODE));
  EXPECT_EQ((Codes{"R2"}), Column(master_.m_basecalendar, &_basecalendar::RESCODE));
  EXPECT_EQ(0, master_.m_optioncalendar.GetCount());
  ExpectIndexesInStep({QVM_RESOURCE, QVM_BASECALENDAR});
}

// Each table with a resource field gets a row that names R1, so a field the rename forgets keeps
// the old code and shows up below.
TEST_F(MasterMaintenanceTest, RenamingAResourceChangesEveryResourceFieldButSetupItemCodes) {
  for (_resource r : {Resource("R1"), Resource("R2")}) master_.m_resource.Add(r);
  master_.m_ability.Add(Ability("A", "R1"));
  // Both resource fields of the row carry R1, as the rename has to change the two of them.
  master_.m_nextresconstrain.Add(NextRes("A", "R1", "R1"));
  master_.m_dandori.Add(SetupRow("R1", "R", "R1", "R1"));
  _gaicyu g = {};
  SetText(g.RESCODE, "R1");
  master_.m_gaicyu.Add(g);
  master_.m_basecalendar.Add(Calendar("R1", "DAY"));
  _optioncalendar opt = {};
  SetText(opt.RESCODE, "R1");
  master_.m_optioncalendar.Add(opt);
  master_.m_result.Add(Result("L1:1", "R1"));
  keys_.Rebuild(-1);

  EXPECT_EQ(0, keys_.ReplaceResourceCode("R1", "R12345678901234567"));  // does not fit: nothing changes
  EXPECT_EQ((Codes{"R1", "R2"}), Column(master_.m_resource, &_resource::RESCODE));
  EXPECT_EQ(1, keys_.ReplaceResourceCode("R1", "R9"));
  // No row is left under R1, so the same rename finds nothing.
  EXPECT_EQ(0, keys_.ReplaceResourceCode("R1", "R9"));
  EXPECT_EQ((Codes{"R2", "R9"}), Column(master_.m_resource, &_resource::RESCODE));
  EXPECT_STREQ("R9", master_.m_ability.GetAt(0)->RESCODE);
  EXPECT_STREQ("R9", master_.m_nextresconstrain.GetAt(0)->RESCODE);
  EXPECT_STREQ("R9", master_.m_nextresconstrain.GetAt(0)->NEXTRESCODE);
  EXPECT_STREQ("R9", master_.m_dandori.GetAt(0)->RESCODE);
  // In a set-up row the rename changes RESCODE alone; PREVCODE and NEXTCODE keep their text even
  // when it equals the old code. Copying set-ups for a resource differs: there the new code goes
  // into these two fields as well.
  EXPECT_STREQ("R1", master_.m_dandori.GetAt(0)->PREVCODE);
  EXPECT_STREQ("R1", master_.m_dandori.GetAt(0)->NEXTCODE);
  EXPECT_STREQ("R9", master_.m_gaicyu.GetAt(0)->RESCODE);
  EXPECT_STREQ("R9", master_.m_basecalendar.GetAt(0)->RESCODE);
  EXPECT_STREQ("R9", master_.m_optioncalendar.GetAt(0)->RESCODE);
  EXPECT_STREQ("R9", master_.m_result.GetAt(0)->RESOURCECODE);
  ExpectIndexesInStep({QVM_RESOURCE, QVM_NEXTRESCONSTRAIN, QVM_DANDORI, QVM_GAICYU, QVM_BASECALENDAR, QVM_RESULT});
}

TEST_F(MasterMaintenanceTest, RenamingAnItemChangesEveryItemField) {
  BuildFactory();
  _batchqty b = {};
  SetText(b.ITEMCODE, "I1");
  master_.m_batchqty.Add(b);
  // BuildFactory has no order or batch row for I1, so one of each is added to cover those fields.
  master_.m_order.Add(Order("L2", "I1"));
  keys_.Rebuild(-1);
  EXPECT_EQ(1, keys_.ReplaceItemCode("I1", "J1"));
  EXPECT_EQ(0, keys_.ReplaceItemCode("I1", "J1"));
  EXPECT_EQ(0u, Column(master_.m_item, &_item::ITEMCODE).count("I1"));
  EXPECT_EQ(1u, Column(master_.m_item, &_item::ITEMCODE).count("J1"));
  EXPECT_EQ(1u, Column(master_.m_ability, &_ability::ITEMCODE).count("J1"));
  EXPECT_EQ(1u, Column(master_.m_composition, &_composition::INITEMCODE).count("J1"));
  // I1 goes in once, into P, and is produced once, from I2, so one row changes in each of the two
  // fields.
  EXPECT_EQ(1u, Column(master_.m_composition, &_composition::OUTITEMCODE).count("J1"));
  EXPECT_EQ(1u, Column(master_.m_lotstartconstrain, &_lotstartconstrain::ITEMCODE).count("J1"));
  EXPECT_EQ(1u, Column(master_.m_batchqty, &_batchqty::ITEMCODE).count("J1"));
  EXPECT_EQ(1u, Column(master_.m_order, &_order::ITEMCODE).count("J1"));
  // Item set-up rows change; the resource set-up row keeps its codes.
  EXPECT_EQ((Codes{"I1", "J1", "X"}), Column(master_.m_dandori, &_dandori::PREVCODE));
  ExpectIndexesInStep({QVM_ITEM, QVM_COMPOSITION, QVM_LOTSTARTCONSTRAIN, QVM_BATCHQTY, QVM_DANDORI, QVM_ORDER});
}

TEST_F(MasterMaintenanceTest, UniqueCodesNumberOnFromTheCodeGiven) {
  for (const char* lot : {"LOT0100", "ORDER1234567899", "B"}) master_.m_order.Add(Order(lot));
  master_.m_item.Add(Item("PART1"));
  keys_.Rebuild(-1);
  // Trailing digits are counted up and keep their width, so A009 gives A010, and a code without
  // digits starts at 1. Codes in use are passed over: LOT0099 would give LOT0100, which an order
  // has, so it becomes LOT0101. Where the next number would need more room than the code has, a
  // generated name takes its place.
  struct Case {
    const char* code;
    int type;
    // 1 when a free code was written, 0 when the buffer was left as it was.
    int result;
    const char* made;
  } cases[] = {
      {"A009", QVM_ITEM, 1, "A010"},
      {"PART", QVM_ITEM, 1, "PART2"},  // PART1 is taken
      {"LOT0099", QVM_ORDER, 1, "LOT0101"},
      {"ORDER1234567899", QVM_ORDER, 1, "ORDER1234567900"},
      {"ABCDEFGHIJKLMN99", QVM_ORDER, 1, "Generated0000001"},      // a 17th character would be needed
      {"ABCDEFGHIJKLMNOPQ", QVM_RESOURCE, 1, "Generated0000001"},  // too long to number at all
      {"R1", QVM_SPEC, 0, "R1"},                                   // no index to be unique in
  };
  for (const Case& c : cases) {
    // The code is replaced in place, so the caller's buffer must have CODE_BUFFER characters even
    // for a short code.
    char code[CQMapKeyM::CODE_BUFFER] = {};
    strcpy(code, c.code);
    EXPECT_EQ(c.result, keys_.MakeUniqueCode(code, c.type)) << c.code;
    EXPECT_STREQ(c.made, code) << c.code;
  }
  CString s = "B";
  // The string form follows the same rule: B is an order's code without digits, so the first
  // candidate B1 is taken.
  EXPECT_EQ(1, keys_.MakeUniqueCodeString(s, QVM_ORDER));
  EXPECT_STREQ("B1", s);

  // Every candidate taken: no code, and the code given stays.
  for (int i = 1; i <= CQMapKeyM::UNIQUE_CODE_TRIES; ++i) {
    char taken[16];
    snprintf(taken, sizeof(taken), "Q%d", i);
    // The search asks the index and not the table, so entries are enough to block the candidates
    // Q1, Q2 and so on. Just the key matters here; one row serves them all. The index no longer
    // matches the table after this.
    keys_.m_mapOrder.SetAt(taken, master_.m_order.GetAt(0));
  }
  char code[CQMapKeyM::CODE_BUFFER] = "Q";
  EXPECT_EQ(0, keys_.MakeUniqueCode(code, QVM_ORDER));
  EXPECT_STREQ("Q", code);
}

TEST_F(MasterMaintenanceTest, CopiesThroughAGrowthEnterTheirIndexes) {
  // Full tables: every copy needs a growth.
  for (int i = 0; master_.m_basecalendar.GetCount() < master_.m_basecalendar.GetCapacity(); ++i) {
    // Different shift codes give the rows different keys; the first three belong to R1 and are the
    // ones to be copied.
    char shift[16];
    snprintf(shift, sizeof(shift), "S%d", i);
    master_.m_basecalendar.Add(Calendar(i < 3 ? "R1" : "RX", shift));
  }
  while (master_.m_dandori.GetCount() < master_.m_dandori.GetCapacity())
    master_.m_dandori.Add(SetupRow("RX", "R", "A", "B"));
  // The full table gets two rows that name R1 in different places: one as its resource, one just
  // in its previous and next codes. Both have to be copied.
  master_.m_dandori.SetAt(0, SetupRow("R1", "R", "R1", "Z"));
  master_.m_dandori.SetAt(1, SetupRow("RY", "I", "R1", "R1"));
  keys_.Rebuild(-1);
  const int calendars = master_.m_basecalendar.GetCount();
  CString err;
  EXPECT_EQ(3, keys_.CopyBaseCalendarForResource("R1", "R2", err)) << (LPCSTR)err;
  EXPECT_EQ(calendars + 3, master_.m_basecalendar.GetCount());
  void* p = nullptr;
  // The copy differs from its source in the resource alone; shift S0 and the weekdays 1 and 5 set
  // by Calendar are kept.
  EXPECT_TRUE(keys_.Lookup(QVM_BASECALENDAR, "R2$S0$1$5", p));
  EXPECT_EQ(2, keys_.CopyDandoriForResource("R1", "R2", err)) << (LPCSTR)err;
  // The copy of the second row: its resource RY is not the one copied and stays, while R1 becomes
  // R2 in both code fields.
  const _dandori* last = master_.m_dandori.GetAt(master_.m_dandori.GetCount() - 1);
  EXPECT_STREQ("RY", last->RESCODE);
  EXPECT_STREQ("R2", last->PREVCODE);
  EXPECT_STREQ("R2", last->NEXTCODE);
  // Nothing to copy is a count of 0, not an error; -1 is kept for a failed growth.
  EXPECT_EQ(0, keys_.CopyAbilityForItem("NONE", "X", err));
  EXPECT_NE(0, master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
  ExpectIndexesInStep({QVM_BASECALENDAR, QVM_DANDORI});

  // A growth that fails adds nothing and says why.
  while (master_.m_nextresconstrain.GetCount() < master_.m_nextresconstrain.GetCapacity())
    master_.m_nextresconstrain.Add(NextRes("A", "R1", "R2"));
  const int rows = master_.m_nextresconstrain.GetCount();
  FailAfter(Fault::SizeFile, 0);
  // Emptied first, so that the text found afterwards comes from this call.
  err.Empty();
  EXPECT_EQ(-1, keys_.CopyNextResConstraintsForItem("A", "B", err));
  EXPECT_FALSE(err.IsEmpty());
  EXPECT_EQ(rows, master_.m_nextresconstrain.GetCount());
}

TEST_F(MasterMaintenanceTest, DuplicatingAnItemGivesEachCopiedItemOneFreshCode) {
  BuildFactory();
  // I2 feeds both P and I1: within one duplication it gets one new code.
  master_.m_composition.Add(Composition("I2", "P"));
  keys_.Rebuild(-1);
  // Five rows by now, of which four belong to P: I1, M1 and I2 into P, and I2 into I1. Those four
  // are copied; M1 into X is not.
  const int comps = master_.m_composition.GetCount();
  CString err;
  char made[CQMapKeyM::CODE_BUFFER] = {};
  ASSERT_EQ(0, keys_.DuplicateItemMasters(err, "P", made)) << (LPCSTR)err;
  EXPECT_STREQ("P1", made);
  // Codes number on from the old ones past every code in use or given out: I1 -> I3, I2 -> I4.
  EXPECT_EQ((Codes{"I1", "I2", "I3", "I4", "M1", "P", "P1", "X"}), Column(master_.m_item, &_item::ITEMCODE));
  EXPECT_EQ(comps + 4, master_.m_composition.GetCount());
  const Codes outs = Column(master_.m_composition, &_composition::OUTITEMCODE);
  // The three rows that produce P are copied with P1 as their product, and the row that produces
  // I1 is copied with I3.
  EXPECT_EQ(3u, outs.count("P1"));
  EXPECT_EQ(1u, outs.count("I3"));
  const Codes ins = Column(master_.m_composition, &_composition::INITEMCODE);
  EXPECT_EQ(1u, ins.count("I3"));
  EXPECT_EQ(2u, ins.count("I4"));  // one new code for I2 in both of its compositions
  // Two rows had M1 before, into P and into X; the copy for P1 adds the third.
  EXPECT_EQ(3u, ins.count("M1"));  // materials keep their codes
  // The copies name P1 as their final item, also the one that produces I3 further down.
  EXPECT_EQ(4u, Column(master_.m_composition, &_composition::FINALITEMCODE).count("P1"));
  EXPECT_EQ(1u, Column(master_.m_ability, &_ability::ITEMCODE).count("I4"));
  EXPECT_EQ(1u, Column(master_.m_nextresconstrain, &_nextresconstrain::ITEMCODE).count("I4"));
  // The item set-up row of I1 is copied; the row of kind "R" with the same code is not, or there
  // might be a second I3.
  EXPECT_EQ(1u, Column(master_.m_dandori, &_dandori::PREVCODE).count("I3"));
  ExpectIndexesInStep({QVM_ITEM, QVM_COMPOSITION, QVM_DANDORI, QVM_NEXTRESCONSTRAIN});

  ASSERT_EQ(0, keys_.DuplicateItemMasters(err, "P", made)) << (LPCSTR)err;
  EXPECT_STREQ("P2", made);
  // P1 is taken now, so the second copy is P2. It adds three items, P2 and new codes for I1 and
  // I2, to the eight there were.
  EXPECT_EQ(11u, Column(master_.m_item, &_item::ITEMCODE).size());
  ExpectIndexesInStep({QVM_ITEM, QVM_COMPOSITION});

  // As in the removal, -3 means the item is unknown. An item without compositions gives -2 here,
  // where the removal gives -1, so the two sets of results must not be mixed up.
  EXPECT_EQ(-3, keys_.DuplicateItemMasters(err, "NOPE", made));
  EXPECT_STREQ("品目なし NOPE", err);
  EXPECT_EQ(-2, keys_.DuplicateItemMasters(err, "I2", made));
  EXPECT_STREQ("品目構成なし", err);
}

TEST_F(MasterMaintenanceTest, DuplicationWithoutAFreeCodeFailsAndAddsNothing) {
  BuildFactory();
  master_.m_resource.Add(Resource("R1"));
  keys_.Rebuild(-1);
  for (int i = 1; i <= CQMapKeyM::UNIQUE_CODE_TRIES; ++i) {
    char taken[16];
    // Numbering goes on from R1, so its candidates start at R2. P has no digits, so its candidates
    // start at P1.
    snprintf(taken, sizeof(taken), "R%d", i + 1);
    // Entries in the index alone are enough to make the codes count as taken; the tables keep
    // their rows, which is what the counts at the end compare.
    keys_.m_mapResource.SetAt(taken, master_.m_resource.GetAt(0));
    snprintf(taken, sizeof(taken), "P%d", i);
    keys_.m_mapItem.SetAt(taken, master_.m_item.GetAt(0));
  }
  const int resources = master_.m_resource.GetCount(), items = master_.m_item.GetCount();
  const int comps = master_.m_composition.GetCount();
  CString err;
  // The buffer for the new code may be null when the caller does not want it.
  EXPECT_EQ(-3, keys_.DuplicateResource(err, "R1", nullptr));
  EXPECT_STREQ("空きコードなし R1", err);
  EXPECT_EQ(-3, keys_.DuplicateItemMasters(err, "P", nullptr));
  // The code is needed before the first row is copied, so a failure here must leave the tables
  // without half a copy.
  EXPECT_EQ(resources, master_.m_resource.GetCount());
  EXPECT_EQ(items, master_.m_item.GetCount());
  EXPECT_EQ(comps, master_.m_composition.GetCount());
}

TEST_F(MasterMaintenanceTest, DuplicatingAResourceGrowsAFullTableAndIndexesTheCopy) {
  while (master_.m_resource.GetCount() < master_.m_resource.GetCapacity()) {
    char code[16];
    // Numbered without gaps from R1 to the table's capacity, so the first free code is known in
    // advance.
    snprintf(code, sizeof(code), "R%d", master_.m_resource.GetCount() + 1);
    master_.m_resource.Add(Resource(code));
  }
  master_.m_ability.Add(Ability("A", "R1"));
  master_.m_basecalendar.Add(Calendar("R1", "DAY"));
  master_.m_dandori.Add(SetupRow("R1", "R", "X", "Y"));
  keys_.Rebuild(-1);
  const int full = master_.m_resource.GetCount();
  CString err;
  char made[CQMapKeyM::CODE_BUFFER] = {};
  // An unknown resource is refused with -3, the same number as for a missing free code; the text
  // tells the two apart.
  EXPECT_EQ(-3, keys_.DuplicateResource(err, "NONE", made));
  EXPECT_STREQ("資源なし NONE", err);
  ASSERT_EQ(0, keys_.DuplicateResource(err, "R1", made)) << (LPCSTR)err;
  char expected[16];
  // R2 up to the last row's code are in use, so numbering on from R1 ends one past the old row
  // count. The table was full, so the copy also had to get its row from a growth.
  snprintf(expected, sizeof(expected), "R%d", full + 1);
  EXPECT_STREQ(expected, made);
  EXPECT_EQ(full + 1, master_.m_resource.GetCount());
  // The ability, calendar and set-up rows of R1 are copied along, one of each, under the new code.
  EXPECT_EQ(1u, Column(master_.m_ability, &_ability::RESCODE).count(expected));
  EXPECT_EQ(1u, Column(master_.m_basecalendar, &_basecalendar::RESCODE).count(expected));
  EXPECT_EQ(1u, Column(master_.m_dandori, &_dandori::RESCODE).count(expected));
  ExpectIndexesInStep({QVM_RESOURCE, QVM_BASECALENDAR, QVM_DANDORI});
}

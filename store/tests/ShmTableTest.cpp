// The record table over a mapped view: counts, capacity and the modified flag live in the
// header slot, shared with the engine; adds never grow the table.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "QVStore.h"

namespace {

// A table of `capacity` records bound to one slot of a plan header, as a data set binds it.
template <class T>
class BoundTable {
public:
  explicit BoundTable(int capacity) : view_(static_cast<size_t>(capacity) * sizeof(T), 0xCD) {
    memset(&header_, 0, sizeof(header_));
    _velkslot& s = header_.slot[0];
    s.pRecords = view_.data();
    s.nCapacity = capacity;
    table_.Bind(static_cast<T*>(s.pRecords), &s.nCapacity, &s.nCount, &s.nModified);
  }
  CQShmTable<T>& table() { return table_; }
  _velkslot& slot() { return header_.slot[0]; }
  const unsigned char* bytes() const { return view_.data(); }

private:
  std::vector<unsigned char> view_;
  _velkdheader header_;
  CQShmTable<T> table_;
};

_stocksubinf Rec(const char* item, int lot) {
  _stocksubinf r = {};
  strcpy(r.ITEMCODE, item);
  r.LOTNUMBER = lot;
  return r;
}

std::vector<int> Lots(CQShmTable<_stocksubinf>& t) {
  std::vector<int> lots;
  for (int i = 0; i < t.GetCount(); ++i) lots.push_back(t.GetAt(i)->LOTNUMBER);
  return lots;
}

TEST(ShmTable, UnboundTableIsEmptyAndRefusesAdds) {
  CQShmTable<_job> t;
  EXPECT_EQ(0, t.GetCount());
  EXPECT_EQ(0, t.GetCapacity());
  _job j = {};
  EXPECT_EQ(0, t.Add(j));
  EXPECT_EQ(0, t.InsertAt(0, j));
  t.RemoveAll();  // nothing to clear, and nothing to crash on
  EXPECT_EQ(416, t.m_nRecordSize);
  EXPECT_EQ(1, t.m_nDefaultCapacity);
  EXPECT_STREQ("", t.m_szKey);
}

TEST(ShmTable, AddIntoFullTableChangesNothing) {
  BoundTable<_stocksubinf> b(2);
  auto& t = b.table();
  EXPECT_EQ(1, t.Add(Rec("A", 1)));
  EXPECT_EQ(2, t.Add(Rec("B", 2)));
  b.slot().nModified = 0;
  EXPECT_EQ(2, t.Add(Rec("C", 3)));
  EXPECT_EQ(2, t.InsertAt(0, Rec("D", 4)));
  EXPECT_EQ(2, b.slot().nCount);
  EXPECT_EQ(0, b.slot().nModified);
  EXPECT_EQ((std::vector<int>{1, 2}), Lots(t));
}

TEST(ShmTable, InsertAtCountAppendsAndAtZeroShiftsAll) {
  BoundTable<_stocksubinf> b(5);
  auto& t = b.table();
  t.Add(Rec("A", 1));
  t.Add(Rec("B", 2));
  EXPECT_EQ(3, t.InsertAt(2, Rec("C", 3)));
  EXPECT_EQ((std::vector<int>{1, 2, 3}), Lots(t));
  EXPECT_EQ(4, t.InsertAt(0, Rec("D", 4)));
  EXPECT_EQ((std::vector<int>{4, 1, 2, 3}), Lots(t));
  EXPECT_STREQ("C", t.GetAt(3)->ITEMCODE);
  EXPECT_EQ(5, t.InsertAt(2, Rec("E", 5)));
  EXPECT_EQ((std::vector<int>{4, 1, 5, 2, 3}), Lots(t));
  EXPECT_EQ(1, b.slot().nModified);
}

TEST(ShmTable, RemoveAtMovesTheTailDownAndKeepsTheOldLastSlot) {
  BoundTable<_stocksubinf> b(4);
  auto& t = b.table();
  for (int i = 1; i <= 4; ++i) t.Add(Rec("X", i));
  t.RemoveAt(1);
  EXPECT_EQ((std::vector<int>{1, 3, 4}), Lots(t));
  EXPECT_EQ(4, t.GetAt(3)->LOTNUMBER);  // stale copy left behind
  b.slot().nModified = 0;
  t.RemoveAt(2);  // the last record: nothing moves
  EXPECT_EQ((std::vector<int>{1, 3}), Lots(t));
  EXPECT_EQ(4, t.GetAt(2)->LOTNUMBER);
  EXPECT_EQ(1, b.slot().nModified);
}

TEST(ShmTable, RemoveAllZeroesTheWholeCapacityAndKeepsIt) {
  BoundTable<_stocksubinf> b(3);
  auto& t = b.table();
  t.Add(Rec("A", 1));
  t.RemoveAll();
  EXPECT_EQ(0, t.GetCount());
  EXPECT_EQ(3, t.GetCapacity());
  for (size_t i = 0; i < 3 * sizeof(_stocksubinf); ++i) ASSERT_EQ(0, b.bytes()[i]) << i;  // unused slots too
  b.slot().nModified = 0;
  t.RemoveAll();  // already empty: still marked changed
  EXPECT_EQ(1, b.slot().nModified);
}

TEST(ShmTable, SetAtMarksModifiedAndKeepsCount) {
  BoundTable<_stocksubinf> b(3);
  auto& t = b.table();
  t.Add(Rec("A", 1));
  t.Add(Rec("B", 2));
  b.slot().nModified = 0;
  t.SetAt(0, Rec("Z", 9));
  EXPECT_EQ(2, t.GetCount());
  EXPECT_EQ(1, b.slot().nModified);
  _stocksubinf copy = t.CopyOut(0);
  EXPECT_STREQ("Z", copy.ITEMCODE);
  copy.LOTNUMBER = 100;  // a copy, not the record
  EXPECT_EQ(9, t.GetAt(0)->LOTNUMBER);
}

TEST(ShmTable, NextWalksToMinusOne) {
  BoundTable<_stocksubinf> b(4);
  auto& t = b.table();
  for (int i = 1; i <= 3; ++i) t.Add(Rec("X", i));
  std::vector<int> seen;
  int pos = 0;
  while (pos != -1) seen.push_back(t.Next(pos)->LOTNUMBER);
  EXPECT_EQ((std::vector<int>{1, 2, 3}), seen);
  pos = 3;  // beyond the last record: that slot's address, then -1
  EXPECT_EQ(t.GetAt(3), t.Next(pos));
  EXPECT_EQ(-1, pos);
}

// The engine changes counts in the header slot; the table sees them at once, and the reverse.
TEST(ShmTable, CountLivesInTheHeaderSlot) {
  BoundTable<_stocksubinf> b(4);
  auto& t = b.table();
  t.Add(Rec("A", 1));
  EXPECT_EQ(1, b.slot().nCount);
  b.slot().nCount = 3;
  EXPECT_EQ(3, t.GetCount());
  EXPECT_EQ(4, t.Add(Rec("B", 2)));
  EXPECT_EQ(2, t.GetAt(3)->LOTNUMBER);
}

// Records lie back to back at their exact size: a 167-byte record 3 starts at byte 501.
TEST(ShmTable, OddSizedRecordsKeepTheirStride) {
  BoundTable<_nextresconstrain> b(5);
  auto& t = b.table();
  _nextresconstrain r = {};
  for (int i = 0; i < 4; ++i) {
    r.ITEMCODE[0] = static_cast<char>('A' + i);
    t.Add(r);
  }
  const unsigned char* base = b.bytes();
  EXPECT_EQ(base + 501, reinterpret_cast<const unsigned char*>(t.GetAt(3)));
  EXPECT_EQ('D', base[501]);
  t.RemoveAt(0);
  EXPECT_EQ('B', base[0]);
  EXPECT_EQ('D', base[334]);
}

// A damaged header or a stray index must not move memory outside the table.
TEST(ShmTable, StrayIndexesAndDamagedCountsMoveNothing) {
  BoundTable<_stocksubinf> b(4);
  auto& t = b.table();
  t.Add(Rec("A", 1));
  t.Add(Rec("B", 2));
  b.slot().nModified = 0;
  EXPECT_EQ(2, t.InsertAt(3, Rec("C", 3)));
  EXPECT_EQ(2, t.InsertAt(-1, Rec("C", 3)));
  t.RemoveAt(2);
  t.RemoveAt(-1);
  EXPECT_EQ((std::vector<int>{1, 2}), Lots(t));
  EXPECT_EQ(0, b.slot().nModified);
  b.slot().nCount = -5;
  EXPECT_EQ(-5, t.Add(Rec("D", 4)));
  b.slot().nCount = 2;
  b.slot().pRecords = nullptr;  // a failed growth leaves no view behind
  t.Bind(nullptr, &b.slot().nCapacity, &b.slot().nCount, &b.slot().nModified);
  EXPECT_EQ(2, t.Add(Rec("D", 4)));
}

TEST(ShmTable, SetNamesCutsLongTexts) {
  CQShmTable<_job> t;
  std::string longName(100, 'N');
  const QVTableDef* job = QVFindTable("JOB");
  t.SetNames(job->GetName(0), job->GetName(1), longName.c_str(), job->fileName, job->key,
             QVPlanSlotOffset(job->slot), QVPlanSlotOffset(job->slot) + QV_SLOT_CAPACITY_OFFSET,
             QVPlanSlotOffset(job->slot) + QV_SLOT_COUNT_OFFSET);
  EXPECT_STREQ("QV_計画", t.GetName(0));
  EXPECT_STREQ("QV_JOB", t.GetName(1));
  EXPECT_EQ(std::string(63, 'N'), t.GetName(2));
  EXPECT_STREQ(t.GetName(2), t.GetName(7));
  EXPECT_STREQ("JOB.dat", t.m_szFileName);
  EXPECT_STREQ("JOB", t.m_szKey);
  EXPECT_EQ(0, t.m_nSlotOffset);
  EXPECT_EQ(8, t.m_nCapacityOffset);
  EXPECT_EQ(12, t.m_nCountOffset);
}

}  // namespace

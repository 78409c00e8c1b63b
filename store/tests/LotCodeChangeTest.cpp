// The lot code change over both sets on a small plan of lots L1, L2 and L10 (separator ":"):
// every table that carries the lot or its job codes follows, L10 never does, and every
// refusal (a code in use, a rebuilt job code that would not fit, an unusable code) leaves
// every table of both sets byte for byte as it was.
#include <functional>
#include <string>
#include <vector>

#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "QVLotCodeChange.h"
#include "StoreFixture.h"

using namespace storetest;

// Named: the store's tests are compiled together.
namespace lotchange {

// LOTNUMBER, PROCESSCODE, PROCESSORDER and JOBNUMBER are the parts a job code is rebuilt from:
// "L1:001:P10:2:0003" is lot L1, number 1 on three digits, process P10, order 2 and job number 3
// on four digits. Nothing here checks that the code agrees with the parts, and one refusal case
// passes a code of LK with lot LX on purpose.
_job LcJob(const char* code, const char* lot, int lotNumber, const char* process, int order, int number) {
  _job j = Job(code, lot, "P");
  j.LOTNUMBER = lotNumber;
  SetText(j.PROCESSCODE, process);
  j.PROCESSORDER = order;
  j.JOBNUMBER = number;
  return j;
}

_result LcResult(const char* job) {
  _result r = {};
  SetText(r.JOBCODE, job);
  SetText(r.RESOURCECODE, "R1");
  return r;
}

_lot LcLot(const char* code, int number) {
  _lot r = {};
  SetText(r.LOTCODE, code);
  r.LOTNUMBER = number;
  return r;
}

// An empty prevLot stands for a lot with no preceding lot.
_lotstartconstrain LcLsc(const char* lot, const char* prevLot) {
  _lotstartconstrain r = {};
  SetText(r.LOTCODE, lot);
  SetText(r.ITEMCODE, "P");
  SetText(r.PREVLOTCODE, prevLot);
  return r;
}

_batchqty LcBatch(const char* lot) {
  _batchqty r = {};
  SetText(r.LOTCODE, lot);
  SetText(r.ITEMCODE, "P");
  return r;
}

_scheduleparam LcParam(const char* name, const char* data) {
  _scheduleparam r = {};
  SetText(r.NAME, name);
  SetText(r.DATA, data);
  return r;
}

// strnlen stops at the end of the field, so a code that fills it without a terminating zero is not
// read past its last byte.
template <class T>
std::string LcJobOf(const T& r) {
  return std::string(r.JOBCODE, strnlen(r.JOBCODE, sizeof(r.JOBCODE)));
}

// Taking the field as an array reference gives its size N; a plain char pointer would not compile
// here.
template <size_t N>
std::string LcStr(const char (&f)[N]) {
  return std::string(f, strnlen(f, N));
}

// Every table of a set: its rows' bytes, its count and its modified flag.
std::string LcSnapshot(CQVelkSet& set) {
  std::string s;
  for (int i = 0; i < set.GetTableCount(); ++i) {
    CQShmTableBase* t = set.GetTable(i);
    // An index without a table is skipped; the table number written below still keeps the tables
    // that follow apart.
    if (!t) continue;
    const int n = t->GetCount();
    // The number and count in front of the bytes keep a row that moved from one table to another
    // from giving the same text. A table without a modified flag is written as -1.
    s += std::to_string(i) + ":" + std::to_string(n) + ":" + std::to_string(t->m_pModified ? *t->m_pModified : -1) + ":";
    // The append takes a length, so zero bytes inside the records are kept. Just the rows in use
    // are compared, not the room behind them.
    if (n > 0) s.append(static_cast<const char*>(t->m_pRecords), static_cast<size_t>(n) * t->m_nRecordSize);
  }
  return s;
}

}  // namespace lotchange

using namespace lotchange;

class LotCodeChange : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The sizes are set before the sets are opened. Forty rows leave room for what BuildPlan and
    // the cases add, as the results of those adds are not checked.
    for (int t = 0; t < QVM_TYPES; ++t) SetTableSize(QVGetRecordTable(t).GetName(1), 40);
    for (const char* name : {"QV_JOB", "QV_ASSIGNRESOURCE", "QV_RESOURCEPLAN", "QV_ITEMPLAN", "QV_STOCKSUBINF_3"})
      SetTableSize(name, 40);
    OpenBoth(TRUE);
    // A failed ASSERT in SetUp keeps the test body from running, so no test works with indexes
    // that are not attached.
    ASSERT_EQ(1, mkeys_.Attach(&master_, -1));
    ASSERT_EQ(1, dkeys_.Attach(&plan_, -1));
  }

  // Lots L1 (two jobs, a divided job and a result), L2 (its job's parent is a job of L1) and
  // L10 (its codes begin with "L1").
  void BuildPlan(const char* separator = ":") {
    // A null separator leaves the parameter row out, which the test of the default separator
    // relies on.
    if (separator) master_.m_scheduleparam.Add(LcParam("KP_JOBSEPSTR", separator));
    for (const char* lot : {"L1", "L2", "L10"}) master_.m_order.Add(Order(lot, "P"));
    for (_lot r : {LcLot("L1", 1), LcLot("L2", 1), LcLot("L10", 1)}) master_.m_lot.Add(r);
    for (_lotstartconstrain r : {LcLsc("L1", ""), LcLsc("L2", "L1"), LcLsc("L10", "")}) master_.m_lotstartconstrain.Add(r);
    for (const char* lot : {"L1", "L10"}) master_.m_batchqty.Add(LcBatch(lot));
    _job a = LcJob("L1:001:P10:2:0003", "L1", 1, "P10", 2, 3);
    _job b = LcJob("L1:001:P20:3:0004", "L1", 1, "P20", 3, 4);
    // The two jobs of L1 name each other, one as parent and one as child, so both link fields have
    // to follow the lot.
    SetText(a.PARENTJOBCODE, "L1:001:P20:3:0004");
    SetText(b.CHILDJOBCODE, "L1:001:P10:2:0003");
    // Its lot number, process, order and job number equal those of the first job, so the tail "-1"
    // alone tells them apart. A code rebuilt from the fields without that tail would collide with
    // the first job's code.
    _job divided = LcJob("L1:001:P10:2:0003-1", "L1", 1, "P10", 2, 3);
    _job other = LcJob("L2:001:P10:1:0001", "L2", 1, "P10", 1, 1);
    SetText(other.PARENTJOBCODE, "L1:001:P20:3:0004");
    _job ten = LcJob("L10:001:P10:2:0003", "L10", 1, "P10", 2, 3);
    // No row has this parent code; the tests look just at whether its text stays the same.
    SetText(ten.PARENTJOBCODE, "L10:001:P20:3:0004");
    for (const _job& j : {a, b, divided, other, ten}) plan_.m_job.Add(j);
    for (const char* job : {"L1:001:P10:2:0003", "L10:001:P10:2:0003"}) master_.m_result.Add(LcResult(job));
    for (_assignresource r : {Asr("L1:001:P10:2:0003", "R1"), Asr("L1:001:P10:2:0003", "S1"),
                              Asr("L10:001:P10:2:0003", "R1")})
      plan_.m_assignresource.Add(r);
    for (const char* job : {"L1:001:P10:2:0003", "L10:001:P10:2:0003"}) {
      _resourceplan rp = {};
      SetText(rp.JOBCODE, job);
      SetText(rp.RESCODE, "R1");
      plan_.m_resourceplan.Add(rp);
      _itemplan ip = {};
      SetText(ip.JOBCODE, job);
      SetText(ip.ITEMCODE, "P");
      plan_.m_itemplan.Add(ip);
    }
    for (const char* lot : {"L1", "L10"}) {
      _stocksubinf s = {};
      SetText(s.LOTCODE, lot);
      SetText(s.ITEMCODE, "P");
      plan_.m_stocksubinf.Add(s);
    }
    // The rows were added straight to the tables, past the key indexes, so both index sets are
    // rebuilt before a test looks anything up.
    mkeys_.Rebuild(-1);
    dkeys_.Rebuild(-1);
    // The flags are cleared last, so a flag found at 1 afterwards was set by the lot change and
    // not by this set-up.
    for (int i = 0; i < master_.GetTableCount(); ++i)
      if (master_.GetTable(i)) *master_.GetTable(i)->m_pModified = 0;
    for (int i = 0; i < plan_.GetTableCount(); ++i)
      if (plan_.GetTable(i)) *plan_.GetTable(i)->m_pModified = 0;
  }

  // The search goes through the job index rather than the rows, so a job found under its new code
  // also shows that the index followed the change.
  _job* FindJob(const char* code) {
    void* p = nullptr;
    return dkeys_.m_mapJob.Lookup(code, p) ? static_cast<_job*>(p) : nullptr;
  }

  CQMapKeyM mkeys_;
  CQMapKeyD dkeys_;
};

TEST_F(LotCodeChange, L1ToL9FollowsInEveryTableAndLeavesL10Alone) {
  BuildPlan();
  QVLotCodeChange c;
  ASSERT_EQ(QVLOT_CHANGED, QVChangeLotCode(mkeys_, dkeys_, "L1", "L9", &c));

  // JOB: the lot's codes rebuilt, the divided job keeps its tail, links follow.
  _job* a = FindJob("L9:001:P10:2:0003");
  // The later lines read through this pointer, so a missing job has to end the test here.
  ASSERT_NE(nullptr, a);
  EXPECT_EQ("L9", LcStr(a->LOTCODE));
  EXPECT_EQ("L9:001:P20:3:0004", LcStr(a->PARENTJOBCODE));
  ASSERT_NE(nullptr, FindJob("L9:001:P20:3:0004"));
  EXPECT_EQ("L9:001:P10:2:0003", LcStr(FindJob("L9:001:P20:3:0004")->CHILDJOBCODE));
  EXPECT_NE(nullptr, FindJob("L9:001:P10:2:0003-1"));
  // The L2 row keeps its own code and changes just the link to its parent.
  EXPECT_EQ("L9:001:P20:3:0004", LcStr(FindJob("L2:001:P10:1:0001")->PARENTJOBCODE)) << "another lot's parent";
  EXPECT_EQ(nullptr, FindJob("L1:001:P10:2:0003"));
  _job* ten = FindJob("L10:001:P10:2:0003");
  ASSERT_NE(nullptr, ten);
  EXPECT_EQ("L10", LcStr(ten->LOTCODE));
  EXPECT_EQ("L10:001:P20:3:0004", LcStr(ten->PARENTJOBCODE));

  // The plan tables and results of the job follow; L10's rows do not.
  EXPECT_EQ("L9:001:P10:2:0003", LcJobOf(*master_.m_result.GetAt(0)));
  EXPECT_EQ("L10:001:P10:2:0003", LcJobOf(*master_.m_result.GetAt(1)));
  for (int i : {0, 1}) EXPECT_EQ("L9:001:P10:2:0003", LcJobOf(*plan_.m_assignresource.GetAt(i))) << "row " << i;
  EXPECT_EQ("L10:001:P10:2:0003", LcJobOf(*plan_.m_assignresource.GetAt(2)));
  EXPECT_EQ("L9:001:P10:2:0003", LcJobOf(*plan_.m_resourceplan.GetAt(0)));
  EXPECT_EQ("L9:001:P10:2:0003", LcJobOf(*plan_.m_itemplan.GetAt(0)));
  EXPECT_EQ("L10:001:P10:2:0003", LcJobOf(*plan_.m_itemplan.GetAt(1)));
  EXPECT_EQ("L9", LcStr(plan_.m_stocksubinf.GetAt(0)->LOTCODE));
  EXPECT_EQ("L10", LcStr(plan_.m_stocksubinf.GetAt(1)->LOTCODE));

  // Masters: the order's key, the constraints (also as preceding lot), batch and lot rows.
  void* p = nullptr;
  EXPECT_TRUE(mkeys_.Lookup(QVM_ORDER, "L9", p));
  EXPECT_FALSE(mkeys_.Lookup(QVM_ORDER, "L1", p));
  EXPECT_TRUE(mkeys_.Lookup(QVM_ORDER, "L10", p));
  EXPECT_EQ("L9", LcStr(master_.m_lotstartconstrain.GetAt(0)->LOTCODE));
  EXPECT_EQ("L9", LcStr(master_.m_lotstartconstrain.GetAt(1)->PREVLOTCODE));
  EXPECT_EQ("L10", LcStr(master_.m_lotstartconstrain.GetAt(2)->LOTCODE));
  EXPECT_EQ("L9", LcStr(master_.m_batchqty.GetAt(0)->LOTCODE));
  EXPECT_EQ("L10", LcStr(master_.m_batchqty.GetAt(1)->LOTCODE));
  EXPECT_EQ("L9", LcStr(master_.m_lot.GetAt(0)->LOTCODE));
  EXPECT_TRUE(mkeys_.Lookup(QVM_RESULT, "L9:001:P10:2:0003", p));
  // A lot's key is its code, a dollar and its lot number, so lot L9 with number 1 is found under
  // "L9$1".
  EXPECT_TRUE(mkeys_.Lookup(QVM_LOT, "L9$1", p));
  // The key joins job code and resource code. The lambda turns a failed lookup into null, so one
  // expectation covers both a missing entry and an empty one.
  EXPECT_NE(nullptr, [&] {
    void* q = nullptr;
    return dkeys_.m_mapJobRes.Lookup("L9:001:P10:2:0003$S1", q) ? q : nullptr;
  }());

  EXPECT_EQ(1, c.nOrders);
  // The row of L1 counts through LOTCODE and the row of L2 through PREVLOTCODE; the row of L10
  // does not count.
  EXPECT_EQ(2, c.nConstraints);
  // The two jobs of L1 and the divided one.
  EXPECT_EQ(3, c.nJobs);
  // The parent of the first job, the child of the second, and the parent of the L2 job, which
  // belongs to another lot.
  EXPECT_EQ(3, c.nJobLinks);
  EXPECT_EQ(2, c.nAssigned);
  // The casts give the list one element type; the tables themselves are of different types.
  for (CQShmTableBase* t : {static_cast<CQShmTableBase*>(&master_.m_order), static_cast<CQShmTableBase*>(&master_.m_lot),
                            static_cast<CQShmTableBase*>(&master_.m_result), static_cast<CQShmTableBase*>(&plan_.m_job),
                            static_cast<CQShmTableBase*>(&plan_.m_itemplan),
                            static_cast<CQShmTableBase*>(&plan_.m_stocksubinf)})
    EXPECT_EQ(1, *t->m_pModified);
  EXPECT_EQ(0, *master_.m_item.m_pModified) << "a table without the lot stays unmarked";
  // A result of 0 means no index had to be rebuilt, so the change itself left them matching the
  // rows.
  EXPECT_EQ(0, dkeys_.RebuildChanged(-1)) << "both plan indexes were rebuilt over the rows";
  for (int type : {QVM_ORDER, QVM_LOT, QVM_RESULT, QVM_LOTSTARTCONSTRAIN, QVM_BATCHQTY})
    EXPECT_EQ(0, mkeys_.RebuildChanged(type)) << type;
}

TEST_F(LotCodeChange, AMissingSeparatorMeansColonAndALongerOneCountsWithThreeCharacters) {
  BuildPlan(nullptr);
  ASSERT_EQ(QVLOT_CHANGED, QVChangeLotCode(mkeys_, dkeys_, "L1", "L9"));
  EXPECT_NE(nullptr, FindJob("L9:001:P10:2:0003"));
  EXPECT_EQ(":", std::string(QVJobSeparatorOf(mkeys_)));
  master_.m_scheduleparam.Add(LcParam("KP_JOBSEPSTR", "-:-X"));
  // The row was added past the index, so the parameter index is rebuilt before the separator is
  // asked for again. Of the four characters "-:-X" the first three count.
  mkeys_.Rebuild(QVM_SCHEDULEPARAM);
  EXPECT_EQ("-:-", std::string(QVJobSeparatorOf(mkeys_)));
}

TEST_F(LotCodeChange, ALotThatNothingHoldsChangesNothing) {
  BuildPlan();
  const std::string m = LcSnapshot(master_), d = LcSnapshot(plan_);
  // L8 is free as well, so the result can come just from L7 having no rows, not from a clash with
  // the new code.
  EXPECT_EQ(QVLOT_NO_MATCH, QVChangeLotCode(mkeys_, dkeys_, "L7", "L8"));
  EXPECT_EQ(m, LcSnapshot(master_));
  EXPECT_EQ(d, LcSnapshot(plan_));
}

TEST_F(LotCodeChange, EachRefusalLeavesEveryTableByteIdentical) {
  struct Case {
    const char* name;
    const char* newCode;
    // Puts extra rows into the standard plan before the snapshot is taken; null where the plan
    // itself already brings about the refusal.
    std::function<void(CQVelkm&, CQVelkd&)> extra;
    int result;
    // The text expected in strWhy: the code already in use, the old job code whose rebuilt form is
    // too long, or the new lot code as it was given.
    const char* why;
  } cases[] = {
      {"an order holds it", "L10", nullptr, QVLOT_IN_USE, "L10"},
      {"only a lot row holds it", "LZ", [](CQVelkm& m, CQVelkd& d) { m.m_lot.Add(LcLot("LZ", 1)); }, QVLOT_IN_USE,
       "LZ"},
      {"only a job holds it", "LJ",
       [](CQVelkm& m, CQVelkd& d) { d.m_job.Add(LcJob("LJ:001:P10:1:0001", "LJ", 1, "P10", 1, 1)); }, QVLOT_IN_USE,
       "LJ"},
      {"another lot's job has the rebuilt code", "LK",
       [](CQVelkm& m, CQVelkd& d) { d.m_job.Add(LcJob("LK:001:P10:2:0003", "LX", 1, "P10", 2, 3)); }, QVLOT_IN_USE,
       "LK:001:P10:2:0003"},
      {"a rebuilt job code passes 46 characters", "ABCDEFGHIJKLMNOP",
       [](CQVelkm& m, CQVelkd& d) {
         // The old code has 39 characters and fits. With a 16-character lot the new one needs 16 +
         // 3 + 16 + 10 + 4 characters and four separators, 53 in all, past the limit of 46.
         d.m_job.Add(LcJob("L1:001:PROCESS-CODE-16C:2147483647:0001", "L1", 1, "PROCESS-CODE-16C", 2147483647,
                                   1));
       },
       QVLOT_CODE_TOO_LONG, "L1:001:PROCESS-CODE-16C:2147483647:0001"},
      {"a divided job's code passes 46 characters", "ABCDEFGHIJKLMNOP",
       [](CQVelkm& m, CQVelkd& d) {
         // Without its tail the rebuilt code would have 31 characters and fit. The tail of 28
         // brings it to 59, so the limit has to be applied to the whole code.
         d.m_job.Add(LcJob("L1:001:P10:2:0003-123456789012345678901234567", "L1", 1, "P10", 2, 3));
       },
       QVLOT_CODE_TOO_LONG, "L1:001:P10:2:0003-123456789012345678901234567"},
      {"an empty code", "", nullptr, QVLOT_BAD_CODE, ""},
      {"a code longer than a lot code", "ABCDEFGHIJKLMNOPQ", nullptr, QVLOT_BAD_CODE, "ABCDEFGHIJKLMNOPQ"},
      {"the old code", "L1", nullptr, QVLOT_BAD_CODE, "L1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the rows that the case before planted are cleared first;
    // otherwise an earlier LZ or LJ row would still be there.
    for (int i = 0; i < master_.GetTableCount(); ++i)
      if (master_.GetTable(i)) master_.GetTable(i)->RemoveAll();
    for (int i = 0; i < plan_.GetTableCount(); ++i)
      if (plan_.GetTable(i)) plan_.GetTable(i)->RemoveAll();
    BuildPlan();
    if (c.extra) {
      c.extra(master_, plan_);
      // The planted rows went in past the indexes; without this the change would work with indexes
      // that do not know them.
      mkeys_.Rebuild(-1);
      dkeys_.Rebuild(-1);
    }
    const std::string m = LcSnapshot(master_), d = LcSnapshot(plan_);
    QVLotCodeChange change;
    EXPECT_EQ(c.result, QVChangeLotCode(mkeys_, dkeys_, "L1", c.newCode, &change));
    EXPECT_EQ(std::string(c.why), std::string(change.strWhy));
    // Compared with == inside EXPECT_TRUE so that a failure prints the short message instead of
    // the raw bytes of a whole set.
    EXPECT_TRUE(m == LcSnapshot(master_)) << "master set changed";
    EXPECT_TRUE(d == LcSnapshot(plan_)) << "plan set changed";
  }
}

TEST(JobCodeFormat, IsCanonicalAndBounded) {
  CString s;
  ASSERT_TRUE(QVFormatJobCode(s, "L9", ":", 1, "P10", 2, 3, 46));
  EXPECT_STREQ("L9:001:P10:2:0003", s);
  // Padding sets a least width, not a limit: 12 becomes "012", order 0 is written unpadded, and
  // 12345 keeps its five digits although job numbers are padded to four.
  ASSERT_TRUE(QVFormatJobCode(s, "L", "-:-", 12, "P", 0, 12345, 46));
  EXPECT_STREQ("L-:-012-:-P-:-0-:-12345", s);
  // The smallest int takes 11 characters, so this code would need 62: 16 + 3 + 16 + 11 + 4, and
  // four separators of three. It is written as a subtraction because 2147483648 does not fit an
  // int.
  EXPECT_FALSE(QVFormatJobCode(s, "ABCDEFGHIJKLMNOP", "---", 1, "PROCESS-CODE-16C", -2147483647 - 1, 1, 46));
  EXPECT_STREQ("L-:-012-:-P-:-0-:-12345", s) << "a refused code leaves the text";
}

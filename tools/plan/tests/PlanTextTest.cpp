// The driver's text import (CSV fields, date-times, values into record fields) and the plan
// summary read out of the headers, on their own.
#include "AfxDateText.h"
#include <gtest/gtest.h>

#include <string.h>
#include <time.h>

#include "QvPlan.h"

namespace {

__time64_t Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return AfxLocalTime64(y, mo, d, h, mi, s); }

const QVColumnDef& Column(const char* pszKey, const char* pszField) {
  const QVTableDef* t = QVFindTable(pszKey);
  for (int c = 0; c < t->columnCount; ++c)
    if (strcmp(t->columns[c].name[1], pszField) == 0) return t->columns[c];
  ADD_FAILURE() << pszKey << "." << pszField;
  return t->columns[0];
}

}  // namespace

TEST(PlanCsv, FieldsQuotesAndUnclosedQuote) {
  struct Case {
    const char* line;
    bool ok;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"A,B,,D", true, {"A", "B", "", "D"}},
      {"", true, {""}},
      {"\"a,b\",c", true, {"a,b", "c"}},
      {"\"say \"\"hi\"\"\",x", true, {"say \"hi\"", "x"}},
      {u8"ギヤ,\"ケース（素地）\"", true, {u8"ギヤ", u8"ケース（素地）"}},
      {"\"open,x", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields;
    EXPECT_EQ(QvSplitCsvLine(c.line, fields), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(fields, c.fields) << c.line;
    }
  }
}

TEST(PlanCsv, DateTimes) {
  struct Case {
    const char* text;
    bool ok;
    __time64_t expected;
  };
  const Case cases[] = {
      {"", true, 0},
      {"2027/01/04 06:00:00", true, Local(2027, 1, 4, 6)},
      {"2027/01/04 06:30", true, Local(2027, 1, 4, 6, 30)},
      {"2027/02/29 00:00:00", false, 0},  // no such day: never rolled into March
      {"2027/13/01 00:00:00", false, 0},
      {"2027/01/04 24:00:00", false, 0},
      {"2027/01/04", false, 0},
      {"2027/01/04 06:00:00x", false, 0},
      {"1960/01/01 00:00:00", false, 0},
  };
  for (const Case& c : cases) {
    __time64_t t = 12345;
    EXPECT_EQ(QvParseDateTime(c.text, t), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(t, c.expected) << c.text;
    }
  }
}

// Values land in their field by type; nothing is written beyond a field, and a value that
// does not fit is refused rather than cut.
TEST(PlanCsv, ValuesIntoRecordFields) {
  struct Case {
    const char* key;
    const char* field;
    const char* value;
    bool ok;
  };
  const std::string tooLong(33, 'X');
  const Case cases[] = {
      {"ITEM", "ITEMCODE", "PT-SHAFT", true},
      {"ITEM", "ITEMNAME", u8"ケース（素地）", true},
      {"ITEM", "ITEMTYPE", "P", true},
      {"ITEM", "ITEMTYPE", "PP", false},                            // width 2: one character
      {"ITEM", "ITEMCODE", tooLong.c_str(), false},    // 33 bytes leave no terminator
      {"ITEM", "ITEMPRIORITY", "12", true},
      {"ITEM", "ITEMPRIORITY", "1.5", false},
      {"ITEM", "ITEMPRIORITY", "99999999999", false},
      {"ITEM", "COST", "48000.5", true},
      {"ITEM", "COST", "abc", false},
      {"ORDER", "EST", "2027/01/08 22:00:00", true},
      {"ORDER", "EST", "08/01/2027", false},
      {"ITEM", "ITEMNAME", "\xF0\x9F\x98\x80", false},  // no form in the system's character set
  };
  for (const Case& c : cases) {
    const QVTableDef* t = QVFindTable(c.key);
    std::vector<char> rec(static_cast<size_t>(t->recordSize) + 16, '\x5A');
    memset(rec.data(), 0, static_cast<size_t>(t->recordSize));
    std::string why;
    const QVColumnDef& col = Column(c.key, c.field);
    EXPECT_EQ(QvStoreValue(col, c.value, rec.data(), why), c.ok) << c.field << "=" << c.value << " " << why;
    for (size_t i = static_cast<size_t>(t->recordSize); i < rec.size(); ++i) ASSERT_EQ(rec[i], '\x5A') << c.field;
    for (int i = 0; i < t->recordSize; ++i)
      if (i < col.offset || i >= col.offset + col.width) {
        ASSERT_EQ(rec[static_cast<size_t>(i)], 0) << c.field << "@" << i;
      }
  }
  // The text arrives in the system's code page; numbers and times as the record holds them.
  const QVTableDef* t = QVFindTable("ORDER");
  std::vector<char> rec(static_cast<size_t>(t->recordSize), 0);
  std::string why;
  ASSERT_TRUE(QvStoreValue(Column("ORDER", "COMMENTS"), u8"休日出勤", rec.data(), why));
  ASSERT_TRUE(QvStoreValue(Column("ORDER", "QTY"), "12.5", rec.data(), why));
  ASSERT_TRUE(QvStoreValue(Column("ORDER", "SST"), "2027/01/04 06:00:00", rec.data(), why));
  const _order* o = reinterpret_cast<const _order*>(rec.data());
  EXPECT_STREQ(o->COMMENTS, "休日出勤");  // the file's UTF-8 arrives as the system's CP932
  EXPECT_EQ(o->QTY, 12.5);
  EXPECT_EQ(o->SST, Local(2027, 1, 4, 6));
}

namespace {

// Two headers whose slots point at arrays of the test.
struct Headers {
  _velkmheader m = {};
  _velkdheader d = {};
  std::vector<_lot> lots;
  std::vector<_job> jobs;
  std::vector<_resource> resources;
  void Publish() {
    auto put = [&](const char* key, void* p, int n) {
      const QVTableDef* t = QVFindTable(key);
      _velkslot& s = t->dataSet == QV_SET_VELKD ? d.slot[t->slot] : m.slot[t->slot];
      s.pRecords = p;
      s.nCount = s.nCapacity = n;
    };
    put("LOT", lots.data(), static_cast<int>(lots.size()));
    put("JOB", jobs.data(), static_cast<int>(jobs.size()));
    put("RESOURCE", resources.data(), static_cast<int>(resources.size()));
  }
  void Lot(const char* code, int n, const char* enabled, __time64_t due) {
    _lot l = {};
    QVCopyField(l.LOTCODE, sizeof l.LOTCODE, code);
    l.LOTNUMBER = n;
    QVCopyField(l.ENABLEDLOT, sizeof l.ENABLEDLOT, enabled);
    l.EST = due;
    lots.push_back(l);
  }
  void Job(const char* lot, int n, bool assigned, __time64_t s, __time64_t e, __time64_t setupStart = 0,
           __time64_t afterEnd = 0) {
    _job j = {};
    QVCopyField(j.LOTCODE, sizeof j.LOTCODE, lot);
    j.LOTNUMBER = n;
    QVCopyField(j.ASSIGNFLAG, sizeof j.ASSIGNFLAG, assigned ? "1" : "0");
    j.JOBSTART = s;
    j.JOBEND = e;
    j.INTSTART = setupStart;
    j.INTBEND = afterEnd;
    jobs.push_back(j);
  }
};

}  // namespace

// Planned lots need every job assigned; lateness compares the lot's last end (after-set-up
// included) with its due date; the span runs from the first set-up to the last end; a lot
// number tells apart lots of one code; disabled lots are not planned lots.
TEST(PlanSummary, LotsLatenessAndSpan) {
  const __time64_t T = Local(2027, 1, 4, 6);
  Headers h;
  h.Lot("A", 1, "Y", T + 7200);   // on time
  h.Lot("A", 2, "Y", T + 3600);   // late by its after-set-up
  h.Lot("B", 1, "Y", T + 99999);  // one job unassigned: not planned
  h.Lot("C", 1, "N", T);          // disabled
  h.Lot("D", 1, "Y", T);          // no jobs at all: not planned
  h.Lot("E", 1, "Y", 0);          // no due date: never late
  h.Job("A", 1, true, T + 600, T + 3600, T);
  h.Job("A", 1, true, T + 3600, T + 7200);
  h.Job("A", 2, true, T + 1800, T + 3000, 0, T + 3700);
  h.Job("B", 1, true, T, T + 60);
  h.Job("B", 1, false, 0, 0);
  h.Job("C", 1, true, T + 100, T + 99999);  // assigned jobs count for the span whatever the lot
  h.Job("E", 1, true, T + 5000, T + 6000);
  h.resources.resize(3);
  h.Publish();
  const QvPlanSummary s = QvPlanSummarise(&h.m, &h.d);
  EXPECT_EQ(s.nLots, 6);
  EXPECT_EQ(s.nEnabledLots, 5);
  EXPECT_EQ(s.nPlannedLots, 3);
  EXPECT_EQ(s.nLateLots, 1);
  EXPECT_EQ(s.nJobs, 7);
  EXPECT_EQ(s.nAssignedJobs, 6);
  EXPECT_EQ(s.nResources, 3);
  EXPECT_EQ(s.tFirst, T);
  EXPECT_EQ(s.tLast, T + 99999);
  EXPECT_EQ(s.Makespan(), 99999);
  const std::vector<std::string> lines = QvPlanFormat(s);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "lots       6 (planned 3, of 5 enabled)");
  EXPECT_EQ(lines[3], "late lots  1");
}

// A header whose count claims more rows than its capacity holds is read only as far as the
// capacity; an empty plan has no span.
TEST(PlanSummary, CountsBeyondCapacityAndEmptyPlan) {
  Headers h;
  h.Lot("A", 1, "Y", 0);
  h.Publish();
  const QVTableDef* t = QVFindTable("LOT");
  h.m.slot[t->slot].nCount = 1000000;
  const QvPlanSummary s = QvPlanSummarise(&h.m, &h.d);
  EXPECT_EQ(s.nLots, 1);
  EXPECT_EQ(s.nPlannedLots, 0);
  EXPECT_EQ(s.Makespan(), 0);
  EXPECT_EQ(QvPlanSummarise(nullptr, &h.d).nLots, 0);
}

// Under Wine a process that dies of an exception ends with the low byte of the exception's
// code; none of the driver's own answers may look like one, or a crash reads as "no plan".
TEST(PlanExitCodes, NoneLooksLikeACrash) {
  const unsigned long crashes[] = {
      0xC0000005,  // access violation
      0x80000003,  // breakpoint; abort() ends with 3 as well
      0xC00000FD,  // stack overflow
      0xC0000409,  // stack buffer overrun, fast fail
      0xC0000374,  // heap corruption
      0xC0000094,  // integer division by zero
      0xC0000095,  // integer overflow
      0xC000001D,  // illegal instruction
      0xC0000096,  // privileged instruction
      0xC000008C,  // array bounds exceeded
      0xC000008D, 0xC000008E, 0xC000008F, 0xC0000090, 0xC0000091, 0xC0000092, 0xC0000093,  // floating point
      0xC0000006,  // in-page error (a mapped file whose disk is full)
      0xC0000017,  // no memory
      0xC0000135,  // a library not found
      0xC0000139,  // an entry point not found
      0xC0000142,  // a library failed to start
      0x80000002,  // misaligned data
      0xC0000025,  // non-continuable exception
      0xE06D7363,  // a C++ exception nobody caught
  };
  const int codes[] = {QVPLAN_USAGE, QVPLAN_STORE_FAILED, QVPLAN_ENGINE_MISSING, QVPLAN_MRP_FAILED,
                       QVPLAN_NOT_PLANNED, QVPLAN_CRASHED};
  for (int code : codes) {
    EXPECT_NE(code, 0);
    for (unsigned long crash : crashes) EXPECT_NE(static_cast<unsigned long>(code), crash & 0xFF) << std::hex << crash;
  }
}

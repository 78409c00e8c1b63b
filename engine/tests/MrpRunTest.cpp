// The MRP object and its run: the parameter chain, the planning period's offsets and date
// texts, the construction's lot marks and disabled results, the plan-table writes with
// their growth paths, the run with and without creation, and a data-creation run through
// the library's export.
#include "MrpFixture.h"
#include "VelkLog.h"
#include "QVStoreOpen.h"
#include <algorithm>

// The sources of this program are compiled together; this one keeps its names to itself.
namespace mrp_run_test {

namespace {
// The settings must be in the host before a CVelkMrp is built, because its constructor reads them.
// The period runs from Monday 8 January 2024 to Sunday 21 January, so a Monday to Friday calendar
// gives ten working days.
struct RunFixture : MrpHostFixture {
  void SetUp() override { SetMrpParams(host, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00"); }
};

// Fields without an argument stay zero. The defaults make a job that has no link to another job
// and carries the flag "U", so it does not mark its lot as quantity-fixed.
_job* AddJob(CFakeHost& h, const char* code, const char* lot, int lotNo, int order, const char* child = "",
             const char* fixed = "U") {
  _job j = {};
  FH_SET(j.JOBCODE, code);
  FH_SET(j.LOTCODE, lot);
  j.LOTNUMBER = lotNo;
  j.PROCESSORDER = order;
  FH_SET(j.CHILDJOBCODE, child);
  FH_SET(j.FIXEDFLAG, fixed);
  return h.Add(j);
}

void AddResult(CFakeHost& h, const char* job, const char* res, const char* status = "E") {
  _result r = {};
  FH_SET(r.JOBCODE, job);
  FH_SET(r.RESOURCECODE, res);
  FH_SET(r.STATUS, status);
  h.Add(r);
}

void AddAsr(CFakeHost& h, const char* job, const char* res, const char* type) {
  _assignresource a = {};
  FH_SET(a.JOBCODE, job);
  FH_SET(a.RESCODE, res);
  FH_SET(a.RESTYPE, type);
  h.Add(a);
}

// A calendar for R1 on weekdays, so that the run's first step has working time to write.
void AddCalendar(CFakeHost& h) {
  // One shift from 08:00 to 17:00, assigned to R1 from Monday (月) to Friday (金).
  AddShift(h, "D", "08:00", "17:00");
  AddResource(h, "R1");
  AddBaseCal(h, "R1", "D", "月", "金");
}
}  // namespace

// A new object is built after the parameters change, since the constructor walks the chain itself;
// several checks read the members without calling ReadMrpParameters. The explicit call repeats the
// reading to get its return value.
TEST_F(RunFixture, ParameterChain) {
  {
    CVelkMrp mrp(host.Master(), host.Plan());
    EXPECT_EQ(mrp.ReadMrpParameters(), 0);
    EXPECT_TRUE(mrp.m_bJobBfCreate);
    EXPECT_FALSE(mrp.m_bPegging);
    EXPECT_EQ(mrp.m_strJobBfPlanKind, "0");
  }
  struct Case {
    const char* kikan;
    const char* mode;
    const char* expected;
  };
  // The selection depends on the mode: "2" falls back to "0" with mode "1" but stands with mode
  // "10". These two modes share their first character, so the mode has to be compared as a whole.
  const Case batch[] = {{"2", "1", "0"}, {"2", "10", "2"}, {"1", "0", "1"}};
  for (const Case& c : batch) {
    host.SetParam("KP_BATCHKIKANSEL", c.kikan);
    host.SetParam("KP_BATCHMODE", c.mode);
    CVelkMrp mrp(host.Master(), host.Plan());
    EXPECT_EQ(mrp.m_strBatchKikanSel, c.expected) << c.kikan << "/" << c.mode;
  }
  struct Codes {
    std::string text;
    int count;
    const char* last;
  };
  std::string forty;
  // No colon follows the last code, because a closing colon counts as one more, empty code.
  for (int i = 1; i <= 40; i++) forty += "C" + std::to_string(i) + (i < 40 ? ":" : "");
  // "A:B:" gives three codes with an empty third, while an empty text gives none at all. The list
  // holds 32 codes at most: of C1 to C40 the last one kept is C32.
  const Codes codes[] = {{"A:B:", 3, ""}, {"", 0, ""}, {"得意先:B", 2, "B"}, {forty, 32, "C32"}, {"X", 1, "X"}};
  for (const Codes& c : codes) {
    host.SetParam("KP_OBJSELCSTCODE", c.text.c_str());
    CVelkMrp mrp(host.Master(), host.Plan());
    EXPECT_EQ(mrp.m_nObjSelCstCount, c.count) << c.text;
    // With a count of 0 the index below would be -1.
    if (c.count > 0) {
      EXPECT_STREQ(mrp.m_strObjSelCstCode[c.count - 1], c.last) << c.text;
    }
  }
  {
    host.SetParam("KP_OBJSELCSTCODE", "得意先:B");
    CVelkMrp mrp(host.Master(), host.Plan());
    EXPECT_STREQ(mrp.m_strObjSelCstCode[0], "得意先");  // a double-byte code stays whole
  }
  // A missing key stops the chain: what was read stays, the rest keeps its defaults.
  host.SetParam("KP_OBJSELLSTENB", "1");
  host.SetParam("KP_PEGGING", "1");
  // Renaming the row makes the key KP_OBJSELPRIENB impossible to find while the other rows stay.
  // The keys set just above are read before it and the job creation switch after it, so both sides
  // of the break can be checked.
  _scheduleparam* p = host.Rows<_scheduleparam>();
  for (int i = 0; i < host.Count<_scheduleparam>(); i++)
    if (strcmp(p[i].NAME, "KP_OBJSELPRIENB") == 0) FH_SET(p[i].NAME, "KP_GONE");
  CVelkMrp mrp(host.Master(), host.Plan());
  EXPECT_EQ(mrp.ReadMrpParameters(), -1);
  EXPECT_TRUE(mrp.m_bObjSelLst);
  EXPECT_TRUE(mrp.m_bPegging);
  // The same host parameters gave true in the first block, so false is the default left by the
  // broken chain. The batch selection shows the same: the host still holds "1" with mode "0" from
  // the last batch case, yet the member reads "0".
  EXPECT_FALSE(mrp.m_bJobBfCreate);
  EXPECT_EQ(mrp.m_strBatchKikanSel, "0");
}

TEST_F(RunFixture, PeriodOffsetsAndDateTexts) {
  // Base point Wednesday 2024/01/10 10:20:30; the planning start by offsets from it.
  host.SetParam("KP_KITENABSDTM", "2024/01/10 10:20:30");
  struct Case {
    const char *months, *weeks, *days, *hours;
    __time64_t expected;
  };
  // An offset also cuts the time to its unit: months go to the first of the month, weeks to
  // Sunday, days to 00:00, hours to the full hour. So "0" weeks differs from an empty text, which
  // leaves the base point untouched. Combined offsets add up: one month gives 1 February, three
  // days 4 February, five hours 05:00. A blank before the digit is accepted for days, but turns a
  // month, week or hour offset into none.
  const Case cases[] = {
      {"", "0", "", "", LocalTime(2024, 1, 7)},   // the Sunday of the week, at 00:00
      {"", "1", "", "", LocalTime(2024, 1, 14)},
      {"", "-1", "", "", LocalTime(2023, 12, 31)},
      {"-1", "", "", "", LocalTime(2023, 12, 1)},  // January minus one month
      {"13", "", "", "", LocalTime(2025, 2, 1)},
      {"", "", " ", "", LocalTime(2024, 1, 10, 10, 20, 30)},  // a single blank is no offset
      {"", "", " 2", "", LocalTime(2024, 1, 12)},             // a blank before a digit is
      {" 2", " 1", "", " 3", LocalTime(2024, 1, 10, 10, 20, 30)},
      {"", "", "", "2", LocalTime(2024, 1, 10, 12)},  // minutes and seconds to 0
      {"1", "", "3", "5", LocalTime(2024, 2, 4, 5)},
      {"", "", "", "", LocalTime(2024, 1, 10, 10, 20, 30)},
  };
  for (const Case& c : cases) {
    // "1" selects the offsets for the start. The four offsets are set anew for each case because
    // the host keeps the values of the case before.
    host.SetParam("KP_STARTSEL", "1");
    host.SetParam("KP_STARTOFSTMM", c.months);
    host.SetParam("KP_STARTOFSTWW", c.weeks);
    host.SetParam("KP_STARTOFSTDD", c.days);
    host.SetParam("KP_STARTOFSTHH", c.hours);
    CVelkMrp mrp(host.Master(), host.Plan());
    // The constructor has already worked out the period; the call with 0 reads the planning start
    // again to show its return value.
    EXPECT_EQ(mrp.ReadPeriodParameter(0), 0);
    EXPECT_EQ(TimeText(mrp.m_tmPlanStart), TimeText(c.expected))
        << "[" << c.months << "][" << c.weeks << "][" << c.days << "][" << c.hours << "]";
  }
  // The end counts from the planning start; the base point can come from the read time.
  host.SetParam("KP_STARTOFSTMM", "");
  host.SetParam("KP_STARTOFSTHH", "");
  host.SetParam("KP_STARTOFSTDD", "1");
  // The codes differ between the two ends of the period: offsets are chosen by "0" here, but by
  // "1" for the start.
  host.SetParam("KP_ENDSEL", "0");
  host.SetParam("KP_ENDOFSTDD", "7");
  host.SetParam("KP_KITENSEL", "1");
  host.SetParam("KP_KITENREADDTM", "2024/03/01 08:00:00");
  {
    // The start selection is still "1" from the loop. Base point 1 March 08:00 plus one day gives
    // 2 March 00:00, and seven days more give 9 March. Counting the end from the base point would
    // give 8 March, so the result tells the two apart.
    CVelkMrp mrp(host.Master(), host.Plan());
    EXPECT_EQ(TimeText(mrp.m_tmBasePoint), "2024/03/01 08:00:00");
    EXPECT_EQ(TimeText(mrp.m_tmPlanStart), "2024/03/02 00:00:00");
    EXPECT_EQ(TimeText(mrp.m_tmPlanEnd), "2024/03/09 00:00:00");
  }
  struct Text {
    const char* text;
    int result;
    const char* read;
  };
  // A year before 1970 is raised to 1970 with month, day and time kept. A zero month or day, month
  // 13 and hour 25 are refused, not carried over into the next unit.
  const Text texts[] = {
      {"1960/05/10 11:12:13", 0, "1970/05/10 11:12:13"},
      {"2024/12/31 23:59:59", 0, "2024/12/31 23:59:59"},
      {"2024/00/10 10:00:00", -1, ""},
      {"2024/02/00 10:00:00", -1, ""},
      {"2024/13/01 10:00:00", -1, ""},
      {"2024/01/10 25:00:00", -1, ""},
      {"2024/01", -1, ""},  // too short: no day
  };
  for (const Text& t : texts) {
    // "2" makes the start come from the absolute date text instead of the offsets.
    host.SetParam("KP_STARTSEL", "2");
    host.SetParam("KP_STARTABSDTM", t.text);
    CVelkMrp mrp(host.Master(), host.Plan());
    // Set after construction, because the constructor has already tried the same text. If 12345 is
    // still there after the call, the failed reading did not touch the period.
    mrp.m_tmPlanStart = 12345;
    EXPECT_EQ(mrp.ReadPeriodParameter(0), t.result) << t.text;
    if (t.result == 0) {
      EXPECT_EQ(TimeText(mrp.m_tmPlanStart), t.read);
    } else {
      EXPECT_EQ(mrp.m_tmPlanStart, 12345) << t.text;  // the period keeps its value
      // The message has to hold both the Japanese name of the setting and the refused text, so
      // that a user can tell which entry to correct.
      EXPECT_NE(mrp.m_strMsg.Find("計画開始絶対時刻"), -1) << (LPCSTR)mrp.m_strMsg;
      EXPECT_NE(mrp.m_strMsg.Find(t.text), -1) << (LPCSTR)mrp.m_strMsg;
    }
  }
}

TEST_F(RunFixture, ConstructionMarksLotsAndDisablesResults) {
  AddResource(host, "M1");
  AddResource(host, "S1", "", "S");
  _order* o = AddOrder(host, "D", "P", 1);
  AddOrder(host, "E", "P", 1);
  // Row 1 is order E, as D was added first. With its lots switched off, E is the counterpart to D:
  // both have a result without a job, but D alone is to be planned.
  FH_SET(host.Rows<_order>()[1].ENABLEDLOT, "N");
  (void)o;
  AddJob(host, "A:001:P:1:0000", "A", 1, 1, "B:001:P:2:0000");  // A's job feeds from lot B
  AddJob(host, "B:001:P:2:0000", "B", 1, 2);
  // The flag is a sum of bits: 1 for quantity, 2 for resource, 4 for time. 3 contains the quantity
  // bit and marks the lot; 6 is 2 + 4 and does not.
  AddJob(host, "C:001:P:1:0000", "C", 1, 1, "", "3");  // quantity (and resource) fixed
  AddJob(host, "F:001:P:1:0000", "F", 1, 1, "", "6");  // resource and time only
  AddJob(host, "G:001:P:1:0000", "G", 1, 1, "", "U");
  AddResult(host, "A:001:P:1:0000", "M1");
  AddResult(host, "G:001:P:1:0000", "S1");      // a sub-resource marks nothing
  AddResult(host, "D:001:P:1:0000", "M1");      // its job is gone, its order planned
  AddResult(host, "E:001:P:1:0000", "M1", "C");  // its job is gone, its order not planned
  {
    // The marks are made in the constructor, under the lot code plus "$RESULT" or "$JOB". B has no
    // result of its own and gets its mark through the link from A's job. With the switch off, D
    // and E are marked although their jobs are gone.
    CVelkMrp mrp(host.Master(), host.Plan());
    for (const char* m : {"A$RESULT", "B$RESULT", "C$JOB", "D$RESULT", "E$RESULT"})
      EXPECT_EQ(mrp.m_mapLotMark.count(m), 1u) << m;
    for (const char* m : {"F$JOB", "G$RESULT", "A$JOB"}) EXPECT_EQ(mrp.m_mapLotMark.count(m), 0u) << m;
    EXPECT_EQ(mrp.m_mapQtyFixedJob.size(), 1u);
  }
  EXPECT_EQ(host.Slot<_result>().nModified, 0);  // without the switch nothing changes

  host.SetParam("KP_DISABLERESULTNOJOB", "1");
  CVelkMrp mrp(host.Master(), host.Plan());
  // Rows follow the order of adding: 0 is A, 1 is G, 2 is D, 3 is E. Disabling D's result sets its
  // status to "N" and keeps the former "E" in EXTEND. E's result stays "C" because its order is
  // not planned, and A's because its job exists.
  const _result* r = host.Rows<_result>();
  EXPECT_STREQ(r[2].STATUS, "N");
  EXPECT_STREQ(r[2].EXTEND, "E");
  EXPECT_STREQ(r[3].STATUS, "C");
  EXPECT_STREQ(r[0].STATUS, "E");
  EXPECT_EQ(host.Slot<_result>().nModified, 1);  // the host saves what the MRP changed
  EXPECT_EQ(mrp.m_mapLotMark.count("D$RESULT"), 0u);
}

TEST_F(RunFixture, StructureAndCapabilityIndexes) {
  // With this setting "-" parts the fields of a job code and "#" parts the lot code from the lot
  // number. LotPartOf cuts at "#", and returns a text without it whole.
  host.SetParam("KP_JOBSEPSTR", "-#");
  AddResource(host, "R2", "G");
  AddResource(host, "R1", "G");
  AddItem(host, "I1");
  _composition c = {};
  FH_SET(c.FINALITEMCODE, "I1");
  FH_SET(c.OUTITEMCODE, "I1");
  // Added out of order on purpose: the index must sort by process order and then by input item,
  // giving Y and Z of process 1 before X of process 2.
  for (auto& in : std::vector<std::pair<int, const char*>>{{2, "X"}, {1, "Z"}, {1, "Y"}}) {
    c.PROCESSORDER = in.first;
    FH_SET(c.INITEMCODE, in.second);
    host.Add(c);
  }
  _ability a = {};
  FH_SET(a.ITEMCODE, "I1");
  // G is the group of R1 and R2, not a resource. One capability row on a group must become one
  // entry per resource, listed by resource code although R2 was added first.
  FH_SET(a.RESCODE, "G");
  host.Add(a);
  CVelkMrp mrp(host.Master(), host.Plan());
  const std::vector<CCompItemPair>& comps = mrp.m_mapCompByFinalOut["I1$I1"];
  ASSERT_EQ(comps.size(), 3u);
  EXPECT_STREQ(comps[0].pComp->INITEMCODE, "Y");
  EXPECT_STREQ(comps[1].pComp->INITEMCODE, "Z");
  EXPECT_STREQ(comps[2].pComp->INITEMCODE, "X");
  EXPECT_NE(comps[0].pOutItem, nullptr);
  EXPECT_EQ(mrp.m_mapAbility.count("I1$R1") + mrp.m_mapAbility.count("I1$R2"), 2u);
  // Checked before the lookup below, because operator[] on a missing key would insert an empty
  // entry and the code would then dereference it.
  ASSERT_EQ(mrp.m_mapAbilityListByItem.count("I1"), 1u);
  const std::vector<CAbilityResPair>& abi = *mrp.m_mapAbilityListByItem["I1"];
  ASSERT_EQ(abi.size(), 2u);
  EXPECT_STREQ(abi[0].pResource->RESCODE, "R1");
  EXPECT_EQ(mrp.LotPartOf("ORD#001-P-1-0000"), "ORD");
  EXPECT_EQ(mrp.LotPartOf("表#1"), "表");
  EXPECT_EQ(mrp.LotPartOf("NOSEP"), "NOSEP");
}

TEST_F(RunFixture, TableWritesAndRefusedGrowth) {
  _resourceplan old = {};
  FH_SET(old.RESCODE, "OLD");
  host.Add(old);
  // Cleared so that a later 1 can come from nothing but a save.
  host.Slot<_resourceplan>().nModified = 0;
  CVelkMrp mrp(host.Master(), host.Plan());
  // Nothing to write: a failure, and the table keeps its rows.
  EXPECT_EQ(mrp.SaveResourcePlanMap(), -1);
  EXPECT_EQ(host.Count<_resourceplan>(), 1);
  EXPECT_EQ(host.Slot<_resourceplan>().nModified, 0);
  EXPECT_NE(LogText().find(Msg(IDS_VELK_NO_RESOURCE_PLANS)), std::string::npos);
  // Refused growth: the same.
  for (int i = 0; i < 3; i++) mrp.AddWorkingPeriod(100 * i, 100 * i + 50, "R", 1, "");
  // The three periods stay in the object when the save is refused, so the same call succeeds once
  // growth is allowed again.
  host.m_bRefuseGrowth = true;
  EXPECT_EQ(mrp.SaveResourcePlanMap(), -1);
  EXPECT_EQ(host.Count<_resourceplan>(), 1);
  EXPECT_STREQ(host.Rows<_resourceplan>()[0].RESCODE, "OLD");
  EXPECT_EQ(host.Slot<_resourceplan>().nModified, 0);
  host.m_bRefuseGrowth = false;
  EXPECT_EQ(mrp.SaveResourcePlanMap(), 0);
  // Each of the three periods takes two rows, and the gaps of 50 between them keep them from
  // joining. 3 x 2 = 6 also shows that the OLD row was replaced, not added to.
  EXPECT_EQ(host.Count<_resourceplan>(), 6);
  EXPECT_EQ(host.Slot<_resourceplan>().nModified, 1);

  // Results: nothing to append changes nothing; a grown table keeps the index right.
  AddResult(host, "X:001:P:1:0000", "R");
  CVelkMrp mrp2(host.Master(), host.Plan());
  host.Slot<_result>().nModified = 0;
  EXPECT_EQ(mrp2.AppendResults(), 0);
  EXPECT_EQ(host.Count<_result>(), 1);
  EXPECT_EQ(host.Slot<_result>().nModified, 0);
  _result extra = {};
  FH_SET(extra.JOBCODE, "Y");
  mrp2.m_lstNewResults.assign(8, extra);
  EXPECT_EQ(mrp2.AppendResults(), 0);
  EXPECT_EQ(host.Count<_result>(), 9);
  EXPECT_EQ(host.Slot<_result>().nModified, 1);
  // The index holds pointers into the result table. Growing from 1 to 9 rows can move the table,
  // so the entry must point at the row's present address.
  EXPECT_EQ(mrp2.m_mapResult["X:001:P:1:0000"], host.Rows<_result>());
  host.m_bRefuseGrowth = true;
  std::vector<CKeptJob> jobs(5);
  std::vector<_assignresource> asrs;
  EXPECT_EQ(mrp2.SaveJobLists(jobs, asrs), -1);
  // The eight rows are still in m_lstNewResults after the successful append, so this call has
  // something to add and needs growth; with an empty list it would return 0.
  EXPECT_EQ(mrp2.AppendResults(), -1);
  EXPECT_EQ(host.Count<_result>(), 9);
}

TEST_F(RunFixture, PlanMapAppendsLotByLotInSequence) {
  AddJob(host, "OLD:000:P:1:0000", "OLD", 0, 1);
  _lot lot = {};
  FH_SET(lot.LOTCODE, "F1");
  lot.LOTNUMBER = 1;
  FH_SET(lot.LOTTYPE, "F");
  host.Add(lot);
  FH_SET(lot.LOTCODE, "B1");
  FH_SET(lot.LOTTYPE, "B");
  host.Add(lot);
  CVelkMrp mrp(host.Master(), host.Plan());
  // Taken after both lots are added, because the map below stores these pointers and adding a row
  // can move the table.
  _lot* rows = host.Rows<_lot>();
  mrp.m_mapNewLot["F1$001"] = &rows[0];
  mrp.m_mapNewLot["B1$001"] = &rows[1];
  // Builds a job with one assigned resource and writes its sequence into the tag: sequence 3 gives
  // "M0030". The tag is 16 characters long and is copied without its terminating zero.
  auto work = [](const char* lot, int order, int seq) {
    CMrpJob j;
    char code[48];
    snprintf(code, sizeof code, "%s:001:P:%d:0000", lot, order);
    FH_SET(j.m_job.JOBCODE, code);
    FH_SET(j.m_job.LOTCODE, lot);
    j.m_job.LOTNUMBER = 1;
    j.m_job.PROCESSORDER = order;
    char tag[18];
    snprintf(tag, sizeof tag, "*        M%03d0  ", seq);
    memcpy(j.m_job.RESERVE1, tag, 16);
    _assignresource a = {};
    FH_SET(a.JOBCODE, code);
    j.m_lstAsr.push_back(a);
    return j;
  };
  for (const char* l : {"F1", "B1", "NEW"})
    for (int k = 1; k <= 3; k++) mrp.m_mapNewJobs[std::string(l) + "$001"].push_back(work(l, k, 4 - k));
  ASSERT_EQ(mrp.SavePlanMap(), 0);
  std::vector<std::string> codes;
  for (int i = 0; i < host.Count<_job>(); i++) codes.push_back(host.Rows<_job>()[i].JOBCODE);
  // Processes 1, 2, 3 got sequences 3, 2, 1, so sorting by sequence gives 3, 2, 1 for the backward
  // lot B1, and the forward lot F1 is turned round to 1, 2, 3. B1 comes before F1 although F1 was
  // entered first.
  std::vector<std::string> expected = {"OLD:000:P:1:0000",                                      // kept
                                       "B1:001:P:3:0000", "B1:001:P:2:0000", "B1:001:P:1:0000",  // by sequence
                                       "F1:001:P:1:0000", "F1:001:P:2:0000", "F1:001:P:3:0000"};  // reversed
  EXPECT_EQ(codes, expected);
  // Two lots with three jobs each; the resources of NEW are left out together with its jobs.
  ASSERT_EQ(host.Count<_assignresource>(), 6);
  EXPECT_STREQ(host.Rows<_assignresource>()[0].JOBCODE, "B1:001:P:3:0000");
  EXPECT_EQ(host.Slot<_job>().nModified, 1);
  EXPECT_NE(LogText().find(Msg(IDS_VELK_NEW_LOT_SEARCH_FAILED)), std::string::npos);  // NEW is no lot of the run
}

TEST_F(RunFixture, RunWritesCalendarsItemPlansAndLots) {
  AddCalendar(host);
  AddItem(host, "P", 100);
  AddOrder(host, "ORD1", "P", 250);
  _storehouse s = {};
  FH_SET(s.ITEMCODE, "P");
  FH_SET(s.TYPE, "I");
  s.RESULTDATETIME = LocalTime(2024, 1, 9);
  s.QTY = 100;
  host.Add(s);
  {
    CVelkMrp mrp(host.Master(), host.Plan());
    EXPECT_EQ(mrp.RunMrp(1), 0);
  }
  EXPECT_FALSE(PlanEntries(host, "R1").empty());
  EXPECT_EQ(host.Count<_itemplan>(), 1);
  // An order of 250 with a lot size of 100 gives 100, 100 and 50. The stock of 100 does not reduce
  // the lots.
  ASSERT_EQ(host.Count<_lot>(), 3);
  EXPECT_EQ(host.Rows<_lot>()[2].LOTNUMBER, 3);
  EXPECT_DOUBLE_EQ(host.Rows<_lot>()[2].QTY, 50);
  EXPECT_STREQ(host.Master()->status.szProgress, "");
  std::string log = LogText();
  EXPECT_EQ(log.find(Msg(IDS_VELK_MRP_NO_NEW_DATA)), std::string::npos);
}

TEST_F(RunFixture, RunWithoutCreationLinksThePlanAgain) {
  AddCalendar(host);
  host.SetParam("KP_JOBBFCREATEENB", "0");
  AddItem(host, "P", 100);
  AddOrder(host, "L", "P", 100);
  _lot lot = {};
  FH_SET(lot.LOTCODE, "L");
  lot.LOTNUMBER = 0;
  host.Add(lot);
  // Jobs and resources are added out of order, so the expected rows below can come only from the
  // run's own sorting.
  AddJob(host, "L:000:P:2:0000", "L", 0, 2);
  AddJob(host, "L:000:P:1:0000", "L", 0, 1);
  AddJob(host, "L:000:P:3:0000", "L", 0, 3);
  AddJob(host, "X:000:P:1:0000", "X", 0, 1);  // no lot: logged and left out
  AddAsr(host, "L:000:P:1:0000", "SUB", "S");
  AddAsr(host, "L:000:P:1:0000", "MAIN", "M");
  AddAsr(host, "L:000:P:3:0000", "MAIN", "M");
  {
    CVelkMrp mrp(host.Master(), host.Plan());
    EXPECT_EQ(mrp.RunMrp(0), 0);
  }
  std::vector<std::string> codes;
  for (int i = 0; i < host.Count<_job>(); i++) codes.push_back(host.Rows<_job>()[i].JOBCODE);
  // A forward lot whose first sorted job is process 1 is written from its last process.
  std::vector<std::string> expected = {"L:000:P:3:0000", "L:000:P:2:0000", "L:000:P:1:0000"};
  EXPECT_EQ(codes, expected);
  // Process 1 has sequence 1 though it is written last: the numbers are given in sorted order,
  // before the lot is turned round.
  EXPECT_EQ(std::string(host.Rows<_job>()[2].RESERVE1, 16), "*        M0010  ");
  ASSERT_EQ(host.Count<_assignresource>(), 3);
  EXPECT_STREQ(host.Rows<_assignresource>()[1].RESCODE, "MAIN");  // M before S
  EXPECT_STREQ(host.Rows<_assignresource>()[2].RESCODE, "SUB");
  EXPECT_EQ(host.Count<_lot>(), 1);  // no lots are made
  std::string log = LogText();
  EXPECT_NE(log.find(Msg(IDS_VELK_MRP_NO_NEW_DATA)), std::string::npos);
  EXPECT_NE(log.find("Lot[X$000]"), std::string::npos);
  // Process 2 has no assigned resource. That is logged, but the job itself stays in the plan,
  // unlike the job of X without a lot.
  EXPECT_NE(log.find("Job[L:000:P:2:0000]"), std::string::npos);

  // The create flag counts as one byte; 0x101 creates: the lot is made anew and exploded,
  // and P, which has no structure, leaves it disabled with the explosion's message.
  CVelkMrp mrp(host.Master(), host.Plan());
  EXPECT_EQ(mrp.RunMrp(0x101), 0);
  EXPECT_STREQ(host.Rows<_lot>()[0].ENABLEDLOT, "N");
  EXPECT_NE(LogText().find("ﾛｯﾄ[L] 完成品[P]"), std::string::npos);
}

TEST_F(RunFixture, RunWithoutCalendarFailsAndKeepsTheTables) {
  _resourceplan old = {};
  FH_SET(old.RESCODE, "OLD");
  host.Add(old);
  AddItem(host, "P", 100);
  AddOrder(host, "ORD1", "P", 250);
  {
    CVelkMrp mrp(host.Master(), host.Plan());
    // Without a calendar there are no working periods, so saving the resource plan fails and ends
    // the run. Two messages result, one from the save and one from the step that called it.
    EXPECT_EQ(mrp.RunMrp(1), -1);
  }
  EXPECT_EQ(host.Count<_resourceplan>(), 1);
  EXPECT_EQ(host.Count<_lot>(), 0);  // the run stopped before the lots
  std::string log = LogText();
  EXPECT_NE(log.find(Msg(IDS_VELK_NO_RESOURCE_PLANS)), std::string::npos);
  EXPECT_NE(log.find(Msg(IDS_VELK_RESPLAN_COPY_FAILED)), std::string::npos);
}

// A data-creation run through Velk7.dll, as the main program makes it.
TEST(MrpThroughExports, JobDataCreateWritesCalendarsAndLots) {
  // The process id keeps test programs running at the same time out of each other's folder. The
  // folder is cleared before the run as well, in case an earlier process with this id left one
  // behind.
  std::string dsn = "MRPDSN" + std::to_string(GetCurrentProcessId());
  std::string folder = std::string((LPCSTR)VelkGetInstallFolder()) + dsn + "\\";
  RemoveTree(folder);
  CFakeHost host;
  host.SetSession(dsn.c_str(), "OWNER", "JPN", "");
  SetMrpParams(host, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00");
  AddCalendar(host);
  AddItem(host, "P", 100);
  AddOrder(host, "ORD1", "P", 250);
  AddOrder(host, "ORD2", "P", 100);
  HMODULE h = LoadLibraryA("Velk7.dll");
  ASSERT_NE(h, nullptr);
  // Must match the export in calling convention and arguments: the cast from GetProcAddress hides
  // a mismatch from the compiler.
  typedef int(__stdcall * Plain)(_velkmheader*, _velkdheader*);
  Plain create = reinterpret_cast<Plain>(GetProcAddress(h, "VelkJobDataCreate"));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create(host.Master(), host.Plan()), 0);
  FreeLibrary(h);
  RemoveTree(folder);
  // The rows can be read after the library is unloaded because the tables belong to the host.
  std::vector<WorkEntry> entries = PlanEntries(host, "R1");
  EXPECT_EQ(WorkingPeriods(entries).size(), 10u);
  EXPECT_EQ((int)entries.size(), host.Count<_resourceplan>());  // TYPE "W" rows only
  struct Lot {
    const char* code;
    int no;
    double qty;
  };
  // Lots of a split order are numbered from 1, while an order that fits into one lot gets number
  // 0.
  const Lot expected[] = {{"ORD1", 1, 100}, {"ORD1", 2, 100}, {"ORD1", 3, 50}, {"ORD2", 0, 100}};
  ASSERT_EQ(host.Count<_lot>(), 4);
  for (int i = 0; i < 4; i++) {
    EXPECT_STREQ(host.Rows<_lot>()[i].LOTCODE, expected[i].code);
    EXPECT_EQ(host.Rows<_lot>()[i].LOTNUMBER, expected[i].no);
    EXPECT_DOUBLE_EQ(host.Rows<_lot>()[i].QTY, expected[i].qty);
  }
}

// The same run on the main program's own data sets: map files opened by the store in a data
// folder, the rows copied in, the tables grown through the store's growth routines while the
// engine writes (every table starts at capacity 1 here).
TEST(MrpThroughExports, JobDataCreateOnTheStoresDataSets) {
  // Serves as a source of prepared rows and of the session; the engine itself works on the store's
  // sets below.
  CFakeHost rows;
  std::string dsn = "MRPSET" + std::to_string(GetCurrentProcessId());
  rows.SetSession(dsn.c_str(), "OWNER", "JPN", "");
  SetMrpParams(rows, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00");
  AddCalendar(rows);
  AddItem(rows, "P", 100);
  AddOrder(rows, "ORD1", "P", 250);
  AddOrder(rows, "ORD2", "P", 100);

  // Declared before the data sets, so it is destroyed after them and the folder outlives the
  // objects that use its files.
  CTempFolder data;
  std::string logFolder = std::string((LPCSTR)VelkGetInstallFolder()) + dsn + "\\";
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM masterKeys;
  CQMapKeyD planKeys;
  // A reference to settings shared with the store. They are emptied first, then pointed at the two
  // local sets, and must be emptied again at the end or they would keep addresses of destroyed
  // objects.
  CQStoreSettings& settings = QVStoreSettings();
  settings = CQStoreSettings();
  settings.pMaster = &master;
  settings.pPlan = &plan;
  CString err;
  ASSERT_EQ(QVOpenDataSets(master, plan, masterKeys, planKeys, TRUE, data.Path().c_str(), GetCurrentProcessId(),
                           rows.Master()->pSession, err),
            0)
      << (LPCSTR)err;
  // Copy every table of the prepared rows into the sets, growing each first.
  for (int n = 0; n < QV_RECORD_TABLES; n++) {
    const QVTableDef& t = QVGetRecordTable(n);
    bool bPlan = t.dataSet == QV_SET_VELKD;
    _velkslot& from = bPlan ? rows.Plan()->slot[t.slot] : rows.Master()->slot[t.slot];
    if (from.nCount == 0) continue;
    int rc = bPlan ? plan.GrowTable(t.key, from.nCount, err) : master.GrowTable(t.key, from.nCount, err);
    ASSERT_EQ(rc, 0) << t.key << " " << (LPCSTR)err;
    // Looked up after GrowTable, since growth can move the records. The bytes can be copied as
    // they are because both sides use the same record layout.
    _velkslot& to = bPlan ? plan.GetHeader()->slot[t.slot] : master.GetHeader()->slot[t.slot];
    ASSERT_GE(to.nCapacity, from.nCount) << t.key;
    memcpy(to.pRecords, from.pRecords, (size_t)from.nCount * t.recordSize);
    to.nCount = from.nCount;
  }

  HMODULE h = LoadLibraryA("Velk7.dll");
  ASSERT_NE(h, nullptr);
  typedef int(__stdcall * Plain)(_velkmheader*, _velkdheader*);
  Plain create = reinterpret_cast<Plain>(GetProcAddress(h, "VelkJobDataCreate"));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create(master.GetHeader(), plan.GetHeader()), 0);
  FreeLibrary(h);
  RemoveTree(logFolder);

  // The headers are asked for again after the run, which may have grown the tables. Row 2 is the
  // third lot of ORD1: 250 - 100 - 100 = 50.
  const _velkslot& lots = master.GetHeader()->slot[QVFindTable("LOT")->slot];
  ASSERT_EQ(lots.nCount, 4);
  EXPECT_STREQ(static_cast<const _lot*>(lots.pRecords)[2].LOTCODE, "ORD1");
  EXPECT_EQ(static_cast<const _lot*>(lots.pRecords)[2].LOTNUMBER, 3);
  EXPECT_DOUBLE_EQ(static_cast<const _lot*>(lots.pRecords)[2].QTY, 50);
  const _velkslot& plans = plan.GetHeader()->slot[QVFindTable("RESOURCEPLAN")->slot];
  // Without this check an empty table would pass the loop below unnoticed.
  ASSERT_GT(plans.nCount, 0);
  for (int i = 0; i < plans.nCount; i++)
    EXPECT_STREQ(static_cast<const _resourceplan*>(plans.pRecords)[i].TYPE, "W") << i;
  // lots and plans point into the sets and must not be used from here on.
  QVCloseDataSets(master, plan);
  settings = CQStoreSettings();
}

}  // namespace mrp_run_test

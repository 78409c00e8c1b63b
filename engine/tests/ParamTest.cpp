// Planning parameters: key defaults, unit factors, the planning period's offset rule, time
// texts, time-bucket patterns, process parameters, weight sets and the resource choice.
#include "AfxDateText.h"
#include <gtest/gtest.h>
#include <time.h>
#include "FakeHost.h"
#include "VelkPlan.h"
#include "VelkResWeight.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace param_test {

namespace {
// Months and days count from 1 and the time defaults to midnight, so an expected value given as a
// bare date means the start of that local day.
__time64_t Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return AfxLocalTime64(y, mo, d, h, mi, s); }

// The object is built from the rows the host holds at the call, so a test sets its parameters
// first and calls again after changing them.
CAssignParam ParamOf(CFakeHost& host) { return CAssignParam(host.Rows<_scheduleparam>(), host.Count<_scheduleparam>()); }
}  // namespace

TEST(AssignParam, DefaultsWithoutAnyRow) {
  // A null table with a count of 0 stands for a plan without parameter rows, so each value checked
  // below has to come from the constructor itself.
  CAssignParam p(NULL, 0);
  EXPECT_EQ(p.m_cJobSep, ':');
  EXPECT_EQ(p.m_nDanTimeUnit, 60);
  EXPECT_EQ(p.m_nWaitTimeUnit, 60);
  EXPECT_EQ(p.m_nDbrBufSpan, 86400);
  struct IntCase { const char* name; int actual, expected; };
  // One loop line checks the whole table, so the name in each entry is what tells a failing
  // default from the others in the message.
  const IntCase ints[] = {
      {"RESPLANCREATE", p.m_nResPlanCreate, 1}, {"TIMEBKTDANCONTINUE", p.m_nTimeBktDanContinue, 1},
      {"STFINDAN", p.m_nStFinDan, 1}, {"D2PSUSPENDDISABLE", p.m_nD2pSuspendDisable, 1},
      {"PRISCDLKND", p.m_nPriScdLKnd, 1}, {"FWRDALLCTJBDLYDDT", p.m_nFwrdAllctJbDlyDdt, 1},
      {"BATCHMODE", p.m_nBatchMode, 1}, {"SELECTDLGDEF", p.m_nSelectDlgDef, 2},
      {"SELECTDLGSHOW", p.m_nSelectDlgShow, 1}, {"DEBUGLOTINCREMENT", p.m_nDebugLotIncrement, 1},
      {"DEBUGJOBINCREMENT", p.m_nDebugJobIncrement, 1}, {"DEBUGPROCLOTINCREMENT", p.m_nDebugProcLotIncrement, 1},
      {"ENABLENEXTRES", p.m_nEnableNextRes, 1}, {"PRISCDWGTTAINOINCLCAL", p.m_nPriScdWgtTaiNoInclCal, 1},
      {"RETRYCOUNT", p.m_nRetryCount, 8}, {"SHEDCNDENB", p.m_nShedCndEnb, 0},
      {"FAILFIXEDJOBMSG", p.m_nFailFixedJobMsg, 0}, {"CUTDOWN", p.m_nCutDown, 0},
      {"CUTDOWNSPANKIND", p.m_nCutDownSpanKind, 0}, {"NUMSPECINVVALUE on", p.m_nNumSpecInvValueOn, 0},
      {"TIMEBKTENB", p.m_nTimeBucketEnable, 0}, {"pattern count", p.m_nTimeBucketPatternCount, 0},
      {"weight set", p.m_nWeightSet, 0}, {"retry", p.m_nRetry, 0}, {"CUSTOM", p.m_nCustom, 0},
      {"TARVENSO", p.m_nTarvenso, 0}, {"BATCHKIKANSEL", p.m_nBatchKikanSel, 0},
  };
  for (const IntCase& c : ints) EXPECT_EQ(c.actual, c.expected) << c.name;
  EXPECT_DOUBLE_EQ(p.m_dProductionRate, 100.0);
  EXPECT_DOUBLE_EQ(p.m_dTolerance, 0.000005);
  EXPECT_DOUBLE_EQ(p.GetWgtRscS(), 0.0);
  EXPECT_EQ(p.m_tDemandStartDate, Local(2000, 1, 1));
  EXPECT_EQ(p.m_tConfirm, 0);
  EXPECT_STREQ(p.m_szForcedProcParamCode, "");
  EXPECT_STREQ(p.m_szDemandGroup, "");
}

TEST(AssignParam, UnitsSeparatorAndDependentSwitches) {
  // A NULL member leaves the row out altogether, which is not the same as an empty text: without
  // KP_JOBSEPSTR the separator stays ':', while an empty KP_JOBSEPSTR makes it the null character.
  struct Case { const char* dan; const char* dbr; const char* dbrUnit; const char* sep; int danFactor, dbrSeconds; char sep0; };
  // Units 0, 1 and 2 give 3600, 60 and 1 seconds, and the unknown 5 falls back to 60. The buffer
  // span is multiplied by its own unit: 2 without a unit is 2 days, 2 with unit 1 is 120 seconds,
  // 3 with unit 2 is 10800. Without a span the default day stays, whatever the unit says. Of a
  // longer separator text only the first character counts, so "-#" gives '-'.
  const Case cases[] = {
      {"0", "2", NULL, NULL, 3600, 2 * 86400, ':'}, {"2", "2", "1", "-#", 1, 120, '-'},
      {"1", "3", "2", "", 60, 3 * 3600, '\0'},     {"5", NULL, "7", ";", 60, 86400, ';'},
  };
  for (const Case& c : cases) {
    CFakeHost host;
    host.SetParam("KP_DANTIMEUNIT", c.dan);
    host.SetParam("KP_WAITTIMEUNIT", c.dan);
    if (c.dbr) host.SetParam("KP_DBRBUFSPAN", c.dbr);
    if (c.dbrUnit) host.SetParam("KP_DBRBUFSPANUNIT", c.dbrUnit);
    if (c.sep) host.SetParam("KP_JOBSEPSTR", c.sep);
    CAssignParam p = ParamOf(host);
    EXPECT_EQ(p.m_nDanTimeUnit, c.danFactor) << c.dan;
    EXPECT_EQ(p.m_nWaitTimeUnit, c.danFactor) << c.dan;
    EXPECT_EQ(p.m_nDbrBufSpan, c.dbrSeconds) << c.dan;
    EXPECT_EQ(p.m_cJobSep, c.sep0) << c.dan;
  }
  // The stock switches count only with stock calculation 1; the retry flag hides two of them.
  CFakeHost host;
  host.SetParam("KP_PEGGING", "1");
  host.SetParam("KP_STOCKCNDENB", "1");
  host.SetParam("KP_STOCKMTRCNDENB", "1");
  host.SetParam("KP_SHEDCNDENB", "1");
  // The four switches above are all set to 1, so a sum of 0 below can only come from this row.
  host.SetParam("KP_STOCKCALENB", "0");
  CAssignParam off = ParamOf(host);
  EXPECT_EQ(off.IsPegging() + off.IsStockCheck() + off.IsMaterialStockCheck() + off.m_nShedCndEnb, 0);
  host.SetParam("KP_STOCKCALENB", "1");
  host.SetParam("KP_FAILFIXJOBMSG", "4");
  // The presence of this row turns m_nNumSpecInvValueOn on; the value itself is read as a signed
  // decimal number.
  host.SetParam("KP_NUMSPECINVVALUE", "-9.5");
  CAssignParam on = ParamOf(host);
  EXPECT_EQ(on.IsPegging() + on.IsStockCheck() + on.IsMaterialStockCheck() + on.m_nShedCndEnb, 4);
  EXPECT_EQ(on.m_nFailFixedJobMsg, 4);
  EXPECT_EQ(on.m_nNumSpecInvValueOn, 1);
  EXPECT_DOUBLE_EQ(on.m_dNumSpecInvValue, -9.5);
  // The retry flag is set on the finished object, not through a row. The accessors look at it when
  // called, so the same object that just answered 1 for both stock checks now answers 0.
  on.m_nRetry = 1;
  EXPECT_EQ(on.IsStockCheck() + on.IsMaterialStockCheck(), 0);
}

// The offset rule: months count from the first of the month, weeks from the Sunday on or
// before the day, days from midnight; an hour offset alone keeps the minutes.
TEST(PlanningPeriod, OffsetRule) {
  // The odd time of day shows which offsets drop it: month, week and day offsets start from
  // midnight, an hour offset alone keeps the 20 minutes.
  const __time64_t wed = Local(2023, 3, 15, 10, 20);  // a Wednesday
  // An empty text means that no such offset is given, while "0" is an offset: month "0" moves the
  // base to 1 March, an empty month leaves it on the 15th.
  struct Case { const char *mm, *ww, *dd, *hh; __time64_t expected; };
  // Offsets combine from the largest unit down. Week -1, day 1, hour 6: the Sunday on or before
  // the 15th is 12 March, a week back is the 5th, a day on is the 6th, and six hours on is 06:00.
  // Months carry into the year, so March 2023 plus 13 is April 2024 and minus 15 is December 2021.
  // An hour offset may cross midnight: 10:20 less 11 hours is 23:20 on the 14th.
  const Case cases[] = {
      {"0", "", "", "", Local(2023, 3, 1)},
      {"-3", "", "", "", Local(2022, 12, 1)},
      {"13", "", "", "", Local(2024, 4, 1)},
      {"-15", "", "", "", Local(2021, 12, 1)},
      {"-2", "", "", "", Local(2023, 1, 1)},
      {"0", "1", "", "", Local(2023, 3, 5)},            // 1 March is a Wednesday: Sunday before + 1 week
      {"0", "0", "1", "2", Local(2023, 2, 26 + 1, 2)},  // Sunday 26 February, a day and two hours on
      {"1", "", "2", "", Local(2023, 4, 3)},
      {"", "0", "", "", Local(2023, 3, 12)},
      {"", "1", "", "", Local(2023, 3, 19)},
      {"", "-1", "1", "6", Local(2023, 3, 6, 6)},
      {"", "", "2", "", Local(2023, 3, 17)},
      {"", "", "-1", "3", Local(2023, 3, 14, 3)},
      {"", "", "", "2", Local(2023, 3, 15, 12, 20)},
      {"", "", "", "-11", Local(2023, 3, 14, 23, 20)},
      {"", "", " 2", "", wed},  // a text starting with a blank is absent
      {"", "", "", "", wed},
  };
  // The brackets in the message keep empty texts and leading blanks visible when a case fails.
  for (const Case& c : cases)
    EXPECT_EQ(ApplyPeriodOffset(wed, c.mm, c.ww, c.dd, c.hh), c.expected)
        << "[" << c.mm << "][" << c.ww << "][" << c.dd << "][" << c.hh << "]";
  // A Sunday base keeps its own day for a week offset of 0.
  EXPECT_EQ(ApplyPeriodOffset(Local(2023, 3, 12, 9), "", "0", "", ""), Local(2023, 3, 12));
}

TEST(PlanningPeriod, ReferenceStartEndAndConfirm) {
  CFakeHost host;
  // Selection 1 takes the reference from KP_KITENREADDTM and 2 takes it from KP_KITENABSDTM. Both
  // rows are present from the start, so the selection alone decides which is used.
  host.SetParam("KP_KITENSEL", "1");
  host.SetParam("KP_KITENREADDTM", "2023/03/15 10:20:00");
  host.SetParam("KP_KITENABSDTM", "2020/01/01 00:00:00");
  host.SetParam("KP_STARTSEL", "1");
  host.SetParam("KP_STARTOFSTDD", "1");
  host.SetParam("KP_ENDSEL", "1");
  // A month offset counts from the first of the month, so any day in March with offset 1 ends the
  // period on 1 April at midnight.
  host.SetParam("KP_ENDOFSTMM", "1");
  host.SetParam("KP_CNFRMENB", "0");
  host.SetParam("KP_CNFRMSEL", "1");
  host.SetParam("KP_CNFRMOFSTHH", "5");
  CAssignParam a = ParamOf(host);
  EXPECT_EQ(a.GetReferenceTime(), Local(2023, 3, 15, 10, 20));
  EXPECT_EQ(a.m_tPeriodStart, Local(2023, 3, 16));
  EXPECT_EQ(a.m_tPeriodEnd, Local(2023, 4, 1));
  EXPECT_EQ(a.m_tConfirm, 0);  // confirm period off
  host.SetParam("KP_CNFRMENB", "1");
  host.SetParam("KP_KITENSEL", "2");
  // With selection 2 the absolute end applies as written, and the month offset still stored in the
  // host no longer has a say.
  host.SetParam("KP_ENDSEL", "2");
  host.SetParam("KP_ENDABSDTM", "2021/06/30 23:59:59");
  CAssignParam b = ParamOf(host);
  EXPECT_EQ(b.GetReferenceTime(), Local(2020, 1, 1));
  EXPECT_EQ(b.m_tPeriodStart, Local(2020, 1, 2));
  EXPECT_EQ(b.m_tPeriodEnd, Local(2021, 6, 30, 23, 59, 59));
  // The confirm offset counts from the period start and not from the reference: 2 January 00:00
  // plus 5 hours is 05:00 on the 2nd, where the reference would have given the 1st.
  EXPECT_EQ(b.m_tConfirm, Local(2020, 1, 2, 5));
  // Without KP_KITENREADDTM the reference is the time the object was built.
  CFakeHost bare;
  CAssignParam c = ParamOf(bare);
  // Comparing with the build time the object itself recorded, instead of reading the clock again,
  // keeps the test independent of how long it runs.
  EXPECT_EQ(c.GetReferenceTime(), c.m_tBuilt);
  EXPECT_EQ(c.m_tPeriodStart, c.m_tBuilt);
}

TEST(PlanningPeriod, TimeTexts) {
  struct Case { const char* text; __time64_t expected; };
  // Values out of range give 0 and are not carried over: month 13 does not become January of the
  // next year, nor hour 24 the next midnight.
  const Case cases[] = {
      {"2023/02/27 09:58:14", Local(2023, 2, 27, 9, 58, 14)},
      {"2023-02-27T09:58:14", Local(2023, 2, 27, 9, 58, 14)},  // separators are not read
      {"2023/02/27", 0},                                         // too short: no date
      {"2023/13/01 00:00:00", 0},
      {"1899/12/31 00:00:00", 0},
      {"2023/02/27 24:00:00", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    // Starting from 1 makes an expected 0 prove that the parser wrote the failure value and did
    // not just leave the variable alone.
    __time64_t t = 1;
    ParseTimeText(c.text, &t);
    EXPECT_EQ(t, c.expected) << c.text;
  }
}

TEST(TimeBuckets, PatternsAndPatternList) {
  CString pat[16];
  // The marker shows that a refused text, here one with the leading field 3, returns -1 without
  // touching the caller's array.
  pat[0] = "keep";
  EXPECT_EQ(ParseTimeBucketPatterns("3;12345678", pat), -1);
  EXPECT_STREQ(pat[0], "keep");
  // The leading 0 is not counted as a pattern, and "abc" is dropped with the next pattern moving
  // up, so "87654321" lands at index 1 and the count is 2.
  EXPECT_EQ(ParseTimeBucketPatterns("0;12345678;abc;87654321", pat), 2);
  EXPECT_STREQ(pat[0], "12345678");
  EXPECT_STREQ(pat[1], "87654321");
  EXPECT_STREQ(pat[2], "");
  CStringArray list;
  // The list form drops nothing: the fourth field stays at index 3 and an empty entry follows it,
  // which makes 5. Its return value is 0 for success, not a count.
  EXPECT_EQ(ParseTimeBucketPatternList("0;12345678;abc;87654321", list), 0);
  ASSERT_EQ(list.GetSize(), 5);
  EXPECT_STREQ(list[3], "87654321");
  EXPECT_STREQ(list[4], "");
  CString sixteen;
  // The text holds sixteen patterns and no leading number field. Only 15 are counted, although the
  // array has 16 entries.
  for (int i = 0; i < 16; i++) sixteen += i ? ";10000000" : "10000000";
  EXPECT_EQ(ParseTimeBucketPatterns(sixteen, pat), 15);
  // Through the parameter object: on only with a usable pattern text.
  CFakeHost host;
  host.SetParam("KP_TIMEBKTENB", "1");
  // The switch is on, but "x" is no usable pattern, so the object turns the time buckets off
  // again.
  host.SetParam("KP_TIMEBKTPATSEP", "1;x");
  EXPECT_EQ(ParamOf(host).m_nTimeBucketEnable, 0);
  host.SetParam("KP_TIMEBKTPATSEP", "08:00:00;17:00:00");
  CAssignParam p = ParamOf(host);
  EXPECT_EQ(p.m_nTimeBucketEnable, 1);
  EXPECT_EQ(p.m_nTimeBucketPatternCount, 2);
  CString out;
  EXPECT_EQ(p.GetTimeBucketPattern(out, 1), 0);
  EXPECT_STREQ(out, "17:00:00");
  // Valid indexes run from 0 to the count less 1. With two patterns, 2 is already refused, as are
  // a negative index and 15.
  EXPECT_EQ(p.GetTimeBucketPattern(out, 2), -1);
  EXPECT_EQ(p.GetTimeBucketPattern(out, -1), -1);
  EXPECT_EQ(p.GetTimeBucketPattern(out, 15), -1);
}

TEST(AssignParam, CutDownSpan) {
  struct Case { const char* text; int kind; double seconds; int cutDown; };
  // A leading H, m or s gives kind 2 and is turned into seconds: H2 is 7200, m30 is 1800. A bare
  // positive number is kind 1 and is kept as it is. Without a positive number the kind is 0, and
  // cutting down is switched off even though KP_CUTDOWN is 1.
  const Case cases[] = {{"", 0, 0, 0},      {"H2", 2, 7200, 1}, {"m30", 2, 1800, 1}, {"s5", 2, 5, 1},
                        {"100", 1, 100, 1}, {"0", 0, 0, 0},     {"-5", 0, 0, 0},     {"Hx", 0, 0, 0}};
  for (const Case& c : cases) {
    CFakeHost host;
    host.SetParam("KP_CUTDOWN", "1");
    host.SetParam("KP_CUTDOWNMAXTIMESPAN", c.text);
    CAssignParam p = ParamOf(host);
    EXPECT_EQ(p.m_nCutDownSpanKind, c.kind) << c.text;
    EXPECT_DOUBLE_EQ(p.m_dCutDownSpan, c.seconds) << c.text;
    EXPECT_EQ(p.m_nCutDown, c.cutDown) << c.text;
  }
}

TEST(AssignParam, LookupsAndWriteBack) {
  CFakeHost host;
  host.SetParam("KP_A", "  42abc");
  host.SetParam("KP_B", "x");
  CParam p(host.Rows<_scheduleparam>(), host.Count<_scheduleparam>());
  int n = 7;
  // Leading blanks are skipped and reading stops at the first character that is no digit, so "
  // 42abc" gives 42. A row without a number still counts as found and sets 0; only a missing name
  // returns -1 and leaves the caller's value as it was.
  EXPECT_EQ(p.GetInt("KP_A", &n), 0);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(p.GetInt("KP_B", &n), 0);
  EXPECT_EQ(n, 0);
  n = 7;
  EXPECT_EQ(p.GetInt("KP_", &n), -1);  // exact names only
  EXPECT_EQ(n, 7);
  EXPECT_EQ(p.SetIntValue("KP_B", -12), 0);
  // The new value is read back from the host's second row, KP_B, which shows that the parameter
  // object writes into the host's table and not into a copy.
  EXPECT_STREQ(host.Rows<_scheduleparam>()[1].DATA, "-12");
  EXPECT_EQ(p.SetValue("KP_MISSING", "1"), -1);
  // A long value is cut to the field without splitting a double-byte character.
  host.SetParam("KP_DEMANDGROUP", "資源資源資源資源資");
  // Nine characters of two bytes each go in, and seven whole ones, 14 bytes, come out.
  EXPECT_STREQ(ParamOf(host).m_szDemandGroup, "資源資源資源資");
}

// ---- process parameters and weight sets ----------------------------------------------
namespace {
// One row carries one value, so a process parameter with several settings is several rows sharing
// a code.
void AddProcParam(CFakeHost& host, const char* code, const char* name, const char* data) {
  _processparam r = {};
  FH_SET(r.PROCESSPARAMCODE, code);
  FH_SET(r.DATANAME, name);
  FH_SET(r.DATA, data);
  host.Add(r);
}

struct WeightFixture : ::testing::Test {
  // Members are built in the order written and destroyed in reverse: the folder has to exist
  // before the path scope takes its path, and the scope ends before the folder goes.
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  CVelkPlan plan;
  _process proc = {};
  // The global set has KADO 1 and DAN 0.5, while PP1 has KADO 3 and no DAN, so the value a getter
  // returns tells which set is in use. The rows go in before NewIndex, after which the tests look
  // them up through the plan.
  void SetUp() override {
    host.SetParam("KP_PRISCDWGTKADO", "1");
    host.SetParam("KP_PRISCDWGTDAN", "0.5");
    AddProcParam(host, "PP1", "PP_PRISCDWGTENB", "1");
    AddProcParam(host, "PP1", "PP_PRISCDWGTKADO", "3");
    AddProcParam(host, "PP1", "PP_PRISCDWGSPEC2", "7");
    AddProcParam(host, "PP1", "PP_PRISCDWGTFIXEDRATE", "1");
    AddProcParam(host, "PP1", "PP_PRISCDLOTSEL1", "11");
    // PP0 exists but is switched off, which is a different case from a code without rows, such as
    // PPX below.
    AddProcParam(host, "PP0", "PP_PRISCDWGTENB", "0");
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
    ASSERT_EQ(plan.NewIndex(), 0);
    FH_SET(proc.PROCESSCODE, "P10");
  }
};
}  // namespace

TEST_F(WeightFixture, ProcessParameterLookups) {
  const CMapProcessParam& m = plan.m_mapProcessParam;
  // Indexes count from 0 but the key names from 1: index 0 reads PP_PRISCDLOTSEL1, and index 1
  // finds no PP_PRISCDLOTSEL2 and gives -1.
  EXPECT_EQ(m.GetLotSel(0, "PP1"), 11);
  EXPECT_EQ(m.GetLotSel(1, "PP1"), -1);
  EXPECT_EQ(m.GetWeightEnable("PP1"), 1);
  EXPECT_DOUBLE_EQ(m.GetDouble("PP_PRISCDWGSPEC", "PP1", 1), 7.0);
  EXPECT_DOUBLE_EQ(m.GetDouble("PP_PRISCDWGTKADO", "NONE", -1), -1.0);
}

TEST_F(WeightFixture, WeightSetFollowsTheProcess) {
  CAssignParam& p = *plan.m_pParam;
  // RESERVE2 of the process carries its process parameter code. Set 1 holds that code's weights
  // and set 0 the global ones; the getters read whichever is selected.
  FH_SET(proc.RESERVE2, "PP1");
  plan.SelectWeightSet(&proc);
  EXPECT_EQ(p.m_nWeightSet, 1);
  EXPECT_DOUBLE_EQ(p.GetWgtKado(), 3.0);
  EXPECT_DOUBLE_EQ(p.GetWgtDan(), -1.0);  // absent in the process parameter
  EXPECT_DOUBLE_EQ(p.GetWgtSpec(1), 7.0);
  EXPECT_EQ(p.GetWgtFixedRate(), 1);
  FH_SET(proc.RESERVE2, "PP0");
  plan.SelectWeightSet(&proc);
  EXPECT_EQ(p.m_nWeightSet, 0);
  EXPECT_DOUBLE_EQ(p.GetWgtKado(), 1.0);
  // Set 1 is refilled even when set 0 ends up selected; otherwise the 1 read from PP1 would still
  // be here.
  EXPECT_EQ(p.m_nWgtFixedRate[1], -1);  // PP0 has no fixed-rate key
  plan.SelectWeightSet(NULL);
  EXPECT_STREQ(p.m_szProcParamCode, "");
  // A code without PP_PRISCDWGTENB keeps the global set and says so in the log.
  FH_SET(proc.RESERVE2, "PPX");
  plan.SelectWeightSet(&proc);
  EXPECT_EQ(p.m_nWeightSet, 0);
  std::string log = ReadWholeFile(root.Path() + "DSN\\OWNER\\JPN\\" + (LPCSTR)plan.GetLogFileName());
  EXPECT_NE(log.find("工程パラメータコード【PPX】が見つかりません。[P10]"), std::string::npos) << log;
  // The forced code of a reschedule wins over the process's own.
  strcpy(p.m_szForcedProcParamCode, "PP1");
  plan.SelectWeightSet(&proc);
  EXPECT_EQ(p.m_nWeightSet, 1);
}

namespace {
// The four marks make up the penalty and the load makes the score; a candidate that is not
// evaluated is unusable.
CResWeight Candidate(int load, int a, int b, int c, int d, bool evaluated = true) {
  CResWeight w;
  w.m_nLoad = load;
  w.m_bWaitRetry = a;
  w.m_bRackRetry = b;
  w.m_bSerialRetry = c;
  w.m_bBeforeSst = d;
  w.m_bEvaluated = evaluated ? 1 : 0;
  return w;
}

// The list is taken by value, so whatever the scaling writes stays out of the case table. The
// pointers are taken after the copy, and the vector must not grow while they are in use. The
// result is an index into the list, or -1.
int Choose(CVelkPlan& plan, std::vector<CResWeight> ws) {
  std::vector<CResWeight*> pp;
  for (CResWeight& w : ws) pp.push_back(&w);
  return plan.ScaleResWeights(pp.data(), (int)pp.size(), NULL);
}
}  // namespace

// Smaller loads score higher (KADO weight 1); penalties decide before scores; the penalty
// compared is the one remembered.
TEST_F(WeightFixture, ResourceChoice) {
  struct Case { const char* what; std::vector<CResWeight> ws; int expected; };
  // When all candidates carry all four marks the answer is still index 0; -1 is kept for lists
  // without a usable candidate.
  const Case cases[] = {
      {"single usable", {Candidate(5, 0, 0, 0, 0)}, 0},
      {"single unusable", {Candidate(5, 0, 0, 0, 0, false)}, -1},
      {"none usable", {Candidate(5, 0, 0, 0, 0, false), Candidate(1, 0, 0, 0, 0, false)}, -1},
      {"lower load wins", {Candidate(50, 0, 0, 0, 0), Candidate(10, 0, 0, 0, 0)}, 1},
      {"equal: first stays", {Candidate(10, 0, 0, 0, 0), Candidate(10, 0, 0, 0, 0)}, 0},
      {"penalty before score", {Candidate(10, 0, 1, 0, 0), Candidate(50, 0, 0, 0, 0)}, 1},
      {"unusable skipped", {Candidate(1, 0, 0, 0, 0, false), Candidate(50, 0, 0, 0, 0)}, 1},
      // Both start before the lot's SST (penalty 4 each): the better score must win.
      {"same penalty", {Candidate(50, 0, 0, 0, 1), Candidate(10, 0, 0, 0, 1)}, 1},
      // The three retries (penalty 3) beat a start before SST (4) even with a worse score.
      {"three marks beat a start before SST", {Candidate(10, 0, 0, 0, 1), Candidate(50, 1, 1, 1, 0)}, 1},
      {"all marks never chosen", {Candidate(10, 1, 1, 1, 1), Candidate(50, 1, 1, 1, 1)}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Choose(plan, c.ws), c.expected) << c.what;
  // An empty list has no element to point to, so the count of 0 alone must lead to -1.
  EXPECT_EQ(Choose(plan, {}), -1);
}

}  // namespace param_test

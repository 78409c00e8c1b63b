// Rescheduling one resource from a date after its calendar changed: the working time of the
// day is rebuilt from the detailed and base calendars, the jobs that overlapped the day are
// placed again outside the time that is no longer working; refusals change nothing.
#include "EditFixture.h"

namespace {
struct EditResDate : EditFixture {
  void SetUp() override {
    EditFixture::SetUp();
    Planned(kPassShop);
  }
  void Detail(const char* res, __time64_t s, __time64_t e, const char* shift, double qty) {
    _optioncalendar o = {};
    FH_SET(o.RESCODE, res);
    o.STARTDATETIME = s;
    o.ENDDATETIME = e;
    FH_SET(o.SHIFTCODE, shift);
    o.QTY = qty;
    host.Add(o);
  }
  // Working periods of the resource's RESOURCEPLAN rows that overlap [t1, t2), as
  // "start-end" minutes after t1.
  std::string Working(const char* res, __time64_t t1, __time64_t t2) {
    std::ostringstream out;
    __time64_t open = 0;
    bool bOpen = false;
    for (int i = 0; i < host.Count<_resourceplan>(); i++) {
      const _resourceplan& r = host.Rows<_resourceplan>()[i];
      if (strcmp(r.RESCODE, res) != 0 || r.TYPE[0] != 'W') continue;
      if (r.STATUS[0] == 'S') {
        open = r.RESDATETIME;
        bOpen = true;
      } else if (bOpen) {
        if (open < t2 && r.RESDATETIME > t1) out << (open - t1) / 60 << "-" << (r.RESDATETIME - t1) / 60 << ";";
        bOpen = false;
      }
    }
    return out.str();
  }
  std::vector<std::string> JobsOn(const char* res, __time64_t t1, __time64_t t2) {
    std::vector<std::string> out;
    std::map<std::string, std::string> main = MainResources();
    for (int i = 0; i < host.Count<_job>(); i++) {
      const _job& j = host.Rows<_job>()[i];
      if (main[j.JOBCODE] == res && j.ASSIGNFLAG[0] == '1' && j.JOBSTART < t2 && j.JOBEND > t1) out.push_back(j.JOBCODE);
    }
    return out;
  }
  int Run(const char* res, __time64_t t) {
    Op(VELK_OP_CALENDAR);
    return plan.ReScheduleResDate(res, t, changed.data());
  }
};
}  // namespace

// A day closed by a detailed row without shift and quantity 0: no working time is left in the
// day, the jobs that lay in it are placed after it on the same machine, and the log names the
// date and the resource.
TEST_F(EditResDate, ClosedDayMovesItsJobsOut) {
  const __time64_t t = tStart, end = tStart + 86400;
  const std::vector<std::string> inDay = JobsOn("M01", t, end);
  ASSERT_FALSE(inDay.empty());
  Detail("M01", t, end, "", 0);
  // Where a job meets another, it is laid forward from there (the level choice, no dialog).
  host.SetParam("GT_SELECTDLGSHOW", "0");
  host.SetParam("GT_SELECTDLGDEF", "1");
  ASSERT_EQ(Run("M01", t), 0);
  EXPECT_EQ(Working("M01", t, end), "");
  EXPECT_TRUE(JobsOn("M01", t, end).empty());
  std::map<std::string, std::string> main = MainResources();
  for (const std::string& c : inDay) {
    const _job* j = plan.FindJob(c.c_str());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->ASSIGNFLAG[0], '1') << c;
    EXPECT_GE(j->JOBSTART, end) << c;
    EXPECT_EQ(main[c], "M01") << c;
  }
  EXPECT_EQ(CheckEdited(), "");
  EXPECT_TRUE(LogHas("更新 [" + std::string((LPCSTR)CTime(t).Format("%x")) + "][M01]"));
  EXPECT_EQ(Changed()[0], "M01");
}

// A detailed row with a shift decides the day's working time (the base calendar's all-day
// shift does not apply that day); a day without jobs reports only the resource.
TEST_F(EditResDate, ShiftOfTheDetailedCalendar) {
  const __time64_t t = tStart + 6 * 86400, end = t + 86400;
  ASSERT_TRUE(JobsOn("M02", t, end).empty());
  const std::string whole = Working("M02", t, end);
  EXPECT_EQ(whole.substr(0, 6), "-8640-") << whole;  // one period over the whole day
  _shifts s = {};
  FH_SET(s.SHIFTCODE, "DAY");
  FH_SET(s.SHIFTSTARTTIME, "08:00");
  FH_SET(s.SHIFTENDTIME, "17:00");
  host.Add(s);
  Detail("M02", t + 3600, t + 7200, "DAY", 2);
  ASSERT_EQ(Run("M02", t), 0);
  EXPECT_EQ(Working("M02", t, end), "480-1020;");
  EXPECT_EQ(Working("M02", t - 60, t), "-8639-1;");  // the working time around the day stays
  EXPECT_EQ(Changed(), std::vector<std::string>{"M02"});
  EXPECT_EQ(CheckEdited(), "");
}

// Refusals: an unknown resource (2738) and a job of the day whose lot is missing ("Update
// Fail."); every table stays as it was.
TEST_F(EditResDate, RefusalsChangeNothing) {
  {
    CTableSnapshot before(host);
    EXPECT_EQ(Run("NOSUCHRES", tStart), -1);
    EXPECT_TRUE(CTableSnapshot(host) == before);
    EXPECT_TRUE(LogHas("資源が見つかりません。【NOSUCHRES】"));
  }
  const std::vector<std::string> inDay = JobsOn("M01", tStart, tStart + 86400);
  ASSERT_FALSE(inDay.empty());
  for (int i = 0; i < host.Count<_job>(); i++)
    if (inDay[0] == host.Rows<_job>()[i].JOBCODE) host.Rows<_job>()[i].LOTNUMBER = 99;
  Detail("M01", tStart, tStart + 86400, "", 0);
  CTableSnapshot before(host);
  EXPECT_EQ(Run("M01", tStart), -1);
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
  EXPECT_TRUE(LogHas("Update Fail. ["));
}

// The planner cancels the group placement: the answer is -1 and the working time, the jobs and
// their entries are all as before the call.
TEST_F(EditResDate, CancelledPlacementPutsEverythingBack) {
  host.SetParam("GT_SELECTDLGSHOW", "1");
  Detail("M01", tStart, tStart + 86400, "", 0);
  CTableSnapshot before(host);
  CPromptScript prompts(IDCANCEL);
  EXPECT_EQ(Run("M01", tStart), -1);
  EXPECT_GT(prompts.GetCount(), 0);
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
  EXPECT_TRUE(LogHas("Update Fail. ["));
  EXPECT_EQ(CheckEdited(), "");
}

// A detailed row that reaches over midnight changes the working time only of the date that
// is rescheduled: a job in the next morning's part of the row stays where it was (and lies
// outside the calendar's working time) until that date is rescheduled too, which closes the
// rest and moves the job out of it.
TEST_F(EditResDate, RowOverMidnightChangesOnlyTheDateRescheduled) {
  const __time64_t day0 = tStart, day1 = tStart + 86400, closedTo = day1 + 4 * 3600;
  const std::vector<std::string> onM01 = JobsOn("M01", tStart, tEnd);
  ASSERT_FALSE(onM01.empty());
  const std::string code = onM01.back();
  _job* job = plan.FindJob(code.c_str());
  ASSERT_NE(job, nullptr);
  Op(VELK_OP_MOVE);
  ASSERT_EQ(plan.UpdateJob(code.c_str(), NULL, 0, day1 + 3600, 0, job->QTY, changed.data()), 0);
  ASSERT_EQ(job->JOBSTART, day1 + 3600);
  auto calendar = [&]() {
    std::string out;
    for (const PlanProblem& p : PlanCheck(CheckInput()))
      if (p.rule == "calendar") out += p.text + "; ";
    return out;
  };
  ASSERT_EQ(calendar(), "");
  Detail("M01", day0 + 20 * 3600, closedTo, "", 0);

  ASSERT_EQ(Run("M01", day0), 0);
  EXPECT_EQ(Working("M01", day0 + 20 * 3600, day1), "");
  EXPECT_EQ(Working("M01", day1, closedTo), "0-43200;") << "the next date keeps its working time";
  EXPECT_EQ(job->JOBSTART, day1 + 3600) << "a job of the next date is not taken off";
  EXPECT_NE(calendar().find("job " + code + " "), std::string::npos) << calendar();

  ASSERT_EQ(Run("M01", day1), 0);
  EXPECT_EQ(Working("M01", day1, closedTo), "");
  EXPECT_EQ(job->ASSIGNFLAG[0], '1');
  EXPECT_GE(job->JOBSTART, closedTo);
  EXPECT_EQ(calendar(), "");
  EXPECT_EQ(CheckEdited(), "");
}

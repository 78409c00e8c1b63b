// Moving a job's intervals until its main resource and sub-resources have room (conflicts on
// either, the backward move, the windows, the switches that stop or skip the move), the
// nearest job boundary on a work area's resources, and the serial partner's occupation time.
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_find_free_test {

namespace {
struct FitFixture : SchedFixture {
  CJobWork work;
  _job* job = nullptr;

  void SetTimes(const char* code, const char* from, const char* to) {
    for (int i = 0; i < host.Count<_job>(); i++)
      if (std::string(host.Rows<_job>()[i].JOBCODE) == code) {
        host.Rows<_job>()[i].JOBSTART = TlTime(from);
        host.Rows<_job>()[i].JOBEND = TlTime(to);
      }
  }
  // Machine M (J1 08:00-09:00) and sub-resource S (J2 09:00-11:00), both working 06:00-18:00;
  // the job X (not placed) on M with S as a sub-resource of kind A.
  void Build(const char* subKind = "A") {
    AddResource("M");
    AddResource("S", "S");
    AddJob("X");
    TlAddToHost(host, "M", "W 06:00-18:00; M J1 08:00-09:00");
    TlAddToHost(host, "S", "W 06:00-18:00; S J2 09:00-11:00 q1");
    SetTimes("J1", "08:00", "09:00");
    SetTimes("J2", "09:00", "11:00");
    Index();
    plan.LoadResourcePlans();
    job = plan.FindJob("X");
    work.m_pJob = job;
    work.m_assign.assign(2, _assignresource{});
    FH_SET(work.m_assign[0].RESCODE, "M");
    FH_SET(work.m_assign[0].CONSTRAINRESQTY, "Y");
    FH_SET(work.m_assign[1].RESCODE, "S");
    FH_SET(work.m_assign[1].SUBRESKIND, subKind);
    FH_SET(work.m_assign[1].CONSTRAINRESQTY, "Y");
    work.m_assign[1].RESQTY = 1;
    work.m_nSubRes = 1;
    plan.m_pParam->m_nResCndEnb = 1;
    plan.m_pParam->m_nSResCndEnb = 1;
    plan.m_pParam->m_nD2pSuspendDisable = 0;
    plan.m_nRunMode = VELK_MODE_FINITE;
  }
  // Fits a one-hour job first laid at from-to; the result and the pieces as "hh:mm-hh:mm".
  std::string Fit(const char* from, const char* to, char dir, const char* hi2 = "18:00", const char* hi1 = "18:00",
                  int windowKind = 0) {
    __time64_t t[VELK_MAX_BOUNDS] = {TlTime(from), TlTime(to)};
    int n = 2;
    __time64_t lo1 = TlTime("06:00"), lo2 = TlTime("06:00"), h1 = TlTime(hi1), h2 = TlTime(hi2);
    int r = plan.FitJobOnResources(job, &lo1, &h1, &lo2, &h2, t, &n, 3600, dir, windowKind, &work);
    std::string out = std::to_string(r);
    for (int i = 0; r >= 0 && i + 1 < n; i += 2) {
      char buf[32];
      long long a = t[i] - TL_T0, b = t[i + 1] - TL_T0;
      sprintf(buf, " %02lld:%02lld-%02lld:%02lld", a / 3600, a / 60 % 60, b / 3600, b / 60 % 60);
      out += buf;
    }
    return out;
  }
};
}  // namespace

TEST_F(FitFixture, MovesUntilEveryResourceHasRoom) {
  Build();
  struct Case {
    const char* from;
    const char* to;
    char dir;
    const char* hi2;
    const char* hi1;
    int windowKind;
    const char* expected;
  } cases[] = {
      {"06:00", "07:00", 'F', "18:00", "18:00", 0, "0 06:00-07:00"},  // room everywhere
      {"09:00", "10:00", 'F', "18:00", "18:00", 0, "0 11:00-12:00"},  // the sub-resource moves it
      {"08:30", "09:30", 'F', "18:00", "18:00", 0, "0 11:00-12:00"},  // the machine, then the sub-resource
      {"09:00", "10:00", 'F', "11:30", "18:00", 0, "1 11:00-12:00"},  // outside window 2 only
      {"09:00", "10:00", 'F', "11:30", "11:30", 0, "2 11:00-12:00"},  // outside window 1
      {"08:30", "09:30", 'F', "18:00", "09:45", 1, "2 09:00-10:00"},  // leaving window 1 ends the search
      {"09:00", "10:00", 'B', "18:00", "18:00", 0, "0 07:00-08:00"},  // backward: before the conflicts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fit(c.from, c.to, c.dir, c.hi2, c.hi1, c.windowKind), c.expected) << c.from << " " << c.dir;
    EXPECT_EQ(TlCheck(*plan.FindTimeline("M"), true), "");
  }
}

TEST_F(FitFixture, SwitchesThatStopOrSkipTheMove) {
  Build();
  plan.m_pParam->m_nD2pSuspendDisable = 1;  // no moving a suspended job: a conflict fails
  EXPECT_EQ(Fit("09:00", "10:00", 'F'), "-2");
  plan.m_pParam->m_nD2pSuspendDisable = 0;
  FH_SET(work.m_assign[1].CONSTRAINRESQTY, "N");  // the sub-resource does not constrain
  EXPECT_EQ(Fit("09:00", "10:00", 'F'), "0 09:00-10:00");
  plan.m_pParam->m_nSResCndEnb = 0;  // ...unless its switch is off
  EXPECT_EQ(Fit("09:00", "10:00", 'F'), "0 11:00-12:00");
  FH_SET(work.m_assign[1].CONSTRAINRESQTY, "Y");
  plan.m_nRunMode = VELK_MODE_INFINITE;
  EXPECT_EQ(Fit("08:30", "09:30", 'F'), "0 08:30-09:30");
  plan.m_nRunMode = VELK_MODE_FINITE;
  plan.m_pParam->m_nForcedPlacement = 1;
  EXPECT_EQ(Fit("08:30", "09:30", 'F'), "0 08:30-09:30");
  plan.m_pParam->m_nForcedPlacement = 0;
  // A sub-resource row without a kind takes no part.
  FH_SET(work.m_assign[1].SUBRESKIND, "");
  EXPECT_EQ(Fit("09:00", "10:00", 'F'), "0 09:00-10:00");
  // A resource without a time line fails the search.
  FH_SET(work.m_assign[1].SUBRESKIND, "A");
  FH_SET(work.m_assign[1].RESCODE, "NONE");
  EXPECT_EQ(Fit("09:00", "10:00", 'F'), "-2");
  // Outside the line against the direction.
  FH_SET(work.m_assign[1].RESCODE, "S");
  EXPECT_EQ(Fit("17:30", "18:30", 'F'), "-2");
}

TEST_F(FitFixture, NearestJobBoundary) {
  Build();
  work.m_pJob = job;
  struct Case {
    const char* from;
    const char* ref;
    char dir;
    int result;
    const char* time;
  } cases[] = {
      {"08:30", "08:30", 'F', 0, "09:00"},  // J1's end on M comes before J2's on S
      {"08:30", "09:00", 'F', 0, "11:00"},  // J1 ends at the reference: J2's end
      {"12:00", "12:00", 'F', -1, ""},
      {"12:00", "12:00", 'B', 0, "09:00"},  // the latest start at or before the reference
      {"12:00", "08:30", 'B', 0, "08:00"},
      {"07:00", "07:00", 'B', -1, ""},
  };
  for (const Case& c : cases) {
    __time64_t t = TlTime(c.ref);
    int r = plan.FindNearestJobBoundary(&work, TlTime(c.from), NULL, c.dir, &t);
    EXPECT_EQ(r, c.result) << c.from << c.dir << c.ref;
    EXPECT_EQ(t, TlTime(r == 0 ? c.time : c.ref)) << c.from << c.dir << c.ref;
  }
  // From a given job: the walk on every row starts with it, so J1 on M is never reached.
  __time64_t t = TlTime("06:00");
  EXPECT_EQ(plan.FindNearestJobBoundary(&work, TlTime("06:00"), plan.FindJob("J2"), 'F', &t), 0);
  EXPECT_EQ(t, TlTime("11:00"));
}

TEST_F(FitFixture, SerialPartnerTime) {
  AddResource("S", "S");
  for (int n : {2, 3}) {
    _job* j = AddJob(n == 2 ? "P2" : "P3", "I", 1, "L1");
    j->JOBNUMBER = n;
  }
  AddAssign("P2", "S", "S", "S101");
  AddAssign("P3", "S", "S", "M101");
  TlAddToHost(host, "S", "W 06:00-18:00; S P2 09:00-10:00; S P3 12:00-13:00");
  SetTimes("P2", "09:00", "10:00");
  SetTimes("P3", "12:00", "13:00");
  Index();
  plan.LoadResourcePlans();
  struct Case {
    int jobNo;
    char m1, m2;
    const char* at;
    char dir;
    const char* expected;
  } cases[] = {
      {2, 'S', 0, "08:00", 'F', "10:00"},
      {2, 'E', 0, "08:00", 'F', ""},       // another marker
      {2, 'E', 'S', "08:00", 'F', "10:00"}, // the second marker
      {3, 'M', 0, "08:00", 'F', "13:00"},
      {2, 'S', 0, "12:30", 'F', ""},       // its end lies behind the time
      {2, 'S', 0, "17:00", 'B', "09:00"},
      {3, 'M', 0, "11:00", 'B', ""},
  };
  for (const Case& c : cases) {
    __time64_t t = plan.FindSerialPartnerTime("S", "L1", 1, c.jobNo, c.m1, c.m2, TlTime(c.at), c.dir);
    EXPECT_EQ(t, c.expected[0] ? TlTime(c.expected) : -1) << c.jobNo << c.m1 << c.at << c.dir;
  }
  EXPECT_EQ(plan.FindSerialPartnerTime("NONE", "L1", 1, 2, 'S', 0, TlTime("08:00"), 'F'), -1);
  EXPECT_EQ(plan.FindSerialPartnerTime("S", "L2", 1, 2, 'S', 0, TlTime("08:00"), 'F'), -1);
}

}  // namespace sched2_find_free_test

// The sub-resource check of a candidate laid on its main resource: the sub-resources' capacity
// over the manufacturing, the previous job's post set-up and the set-ups recorded for other
// neighbours. Whatever the answer, every time line is left byte for byte as it was.
#include <gtest/gtest.h>
#include <string>
#include "VelkJobWork.h"
#include "TimelineProperty.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_serial_check_test {

namespace {
struct CheckCase {
  const char* name;
  const char* subKind;   // kind of the candidate's row on SUB
  const char* subLine;   // jobs on SUB besides the calendar
  const char* prevPost;  // the previous job's new post set-up "hh:mm-hh:mm", or "" as it is
  const char* preRecord; // a recorded pre set-up of Q (which starts at 13:00), or ""
  int nRunMode;
  bool bByQuantity;  // the check of a rate-loaded main resource
  int result;
  const char* time;  // candidate time after the check
};

// The candidate J runs 09:30-10:30 on MAIN, forward. P ran 08:00-09:00 on MAIN with a post
// set-up 09:00-09:10; Q starts at 13:00 on MAIN2.
const CheckCase kCases[] = {
    {"sub-resource free", "", "", "", "", VELK_MODE_FINITE, false, 0, "09:30"},
    {"sub-resource busy: try again when it is free", "", "S X 10:00-11:00", "", "", VELK_MODE_FINITE, false, -1,
     "11:00"},
    {"a row used only for set-ups never conflicts in manufacturing", "S", "S X 10:00-11:00", "", "",
     VELK_MODE_FINITE, false, 0, "09:30"},
    {"infinite loading: no row conflicts", "", "S X 10:00-11:00", "", "", VELK_MODE_INFINITE, false, 0, "09:30"},
    {"previous job's new post set-up ends before the job", "", "", "09:00-09:20", "", VELK_MODE_FINITE, false, 0,
     "09:30"},
    {"previous job's new post set-up runs into the job", "", "", "09:00-09:40", "", VELK_MODE_FINITE, false, -1,
     "09:40"},
    {"a neighbour's pre set-up before the job's end: behind that neighbour", "", "", "", "10:00-10:10",
     VELK_MODE_FINITE, false, -1, "13:00"},
    {"by quantity: sub-resource free", "", "", "", "", VELK_MODE_FINITE, true, 0, "09:30"},
    {"by quantity: sub-resource busy, the amount laid again where it is free", "", "S X 10:00-11:00", "", "",
     VELK_MODE_FINITE, true, -1, "11:00"},
};
}  // namespace

struct SubResourceCheck : TimelinePropertyFixture {};

TEST_F(SubResourceCheck, ManufacturingAndSetupsAroundTheJob) {
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    host.Slot<_resourceplan>().nCount = 0;
    host.Slot<_job>().nCount = 0;
    host.Slot<_assignresource>().nCount = 0;
    host.Slot<_resource>().nCount = 0;
    plan.ClearResourcePlans();
    AddResource("MAIN", "M");
    AddResource("MAIN2", "M");
    AddResource("SUB", "S");
    AddJob("J");
    AddJob("P");
    AddJob("Q");
    AddAssign("J", "MAIN", "M", "+100");
    AddAssign("P", "MAIN", "M", "+100");
    AddAssign("Q", "MAIN2", "M", "+100");
    TlAddToHost(host, "MAIN", "W 08:00-17:00 c1; M P 08:00-09:00; N P 09:00-09:10");
    TlAddToHost(host, "MAIN2", "W 08:00-17:00 c1; M Q 13:00-14:00");
    TlAddToHost(host, "SUB", (std::string("W 08:00-17:00 c1; ") + c.subLine).c_str());
    Index();
    plan.LoadResourcePlans();
    plan.m_nRunMode = c.nRunMode;
    _job* p = plan.FindJob("P");
    p->JOBSTART = TlTime("08:00");
    p->JOBEND = TlTime("09:00");
    p->INTBSTART = TlTime("09:00");
    p->INTBEND = TlTime("09:10");
    p->INTBTIME = 600;
    _job* q = plan.FindJob("Q");
    q->JOBSTART = TlTime("13:00");
    q->JOBEND = TlTime("14:00");

    CJobWork w;
    w.m_pJob = plan.FindJob("J");
    w.m_pResource = plan.FindResource("MAIN");
    _assignresource main = *plan.GetAssignResource(w.m_pJob, 0), sub = {};
    FH_SET(sub.JOBCODE, "J");
    FH_SET(sub.RESCODE, "SUB");
    FH_SET(sub.SUBRESKIND, c.subKind);
    FH_SET(sub.RESERVE1, "+");
    sub.RESQTY = 1;
    w.m_assign = {main, sub};
    w.m_nSubRes = 1;
    w.m_nProductTime = 3600;
    w.m_dAmount = 3600;  // an hour at the calendar's rate 1
    w.m_mfg.n = 2;
    w.m_mfg.t[0] = TlTime("09:30");
    w.m_mfg.t[1] = TlTime("10:30");
    // P stays the job before J; its post set-up is the one it has unless the case changes it.
    std::string post = c.prevPost[0] ? c.prevPost : "09:00-09:10";
    w.m_pPrevJob = p;
    w.m_prevPost.n = 2;
    w.m_prevPost.t[0] = TlTime(post.substr(0, 5));
    w.m_prevPost.t[1] = TlTime(post.substr(6));
    w.m_nPrevPostTime = (int)(w.m_prevPost.t[1] - w.m_prevPost.t[0]);
    if (c.preRecord[0]) {
      CSubResDandori* d = new CSubResDandori;
      d->m_pJob = q;
      d->m_nTime = 600;
      d->m_nBounds = 2;
      d->m_tBounds[0] = TlTime(std::string(c.preRecord).substr(0, 5));
      d->m_tBounds[1] = TlTime(std::string(c.preRecord).substr(6));
      w.m_mapPreSubDan["Q"] = d;
    }
    const std::string image = LinesImage();
    __time64_t t = TlTime("09:30");
    int r = c.bByQuantity ? plan.CheckSubResourcesByQuantity(&w, &t, 'F', TlTime("08:00"), TlTime("17:00"), 0)
                          : plan.CheckSubResources(&w, &t, 'F', TlTime("08:00"), TlTime("17:00"), 0);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(t, TlTime(c.time));
    EXPECT_TRUE(LinesImage() == image);
    EXPECT_EQ(CheckAllLines(), "");
    EXPECT_FALSE(LogHas("SYSTEM ERROR"));
  }
}

}  // namespace sched3_serial_check_test

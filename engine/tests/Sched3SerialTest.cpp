// Serial sub-resources: the job that holds the sub-resource before (forward) or after
// (backward) a candidate decides whether the candidate keeps its place, moves behind (before)
// another chain's occupancy, asks for its own chain to be placed again, or fails. One row per
// rule of the serial marks "S", "M", "E" and "+".
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include "VelkSubResMap.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_serial_test {

namespace {
struct SerialCase {
  const char* name;
  char cDirection;
  char cMark;         // the candidate's mark on SUB
  const char* jobs;   // other jobs on SUB: "code lot[#jobnumber] mark hh:mm-hh:mm", mark '-' without a row
  int bByQuantity;
  int result;         // 0 go on, 1 laid again, -2
  const char* log;    // the serial message expected, or ""
  const char* mfg;    // manufacturing after the check "hh:mm-hh:mm"
  const char* retry;  // serial retry: "hh:mm" recorded for SUB, or ""
};

// The candidate J (lot LA, job line 0) runs 10:00-11:00; LA is its chain, LB another.
const SerialCase kCases[] = {
    // forward, candidate "S" or "+": the last holder before it
    {"F S: nothing before", 'F', 'S', "", 0, 0, "", "10:00-11:00", ""},
    {"F S: holder without a row", 'F', 'S', "P LB - 08:00-09:00", 0, 0, "Serial Subresource Error01. [LB][1] [SUB]",
     "10:00-11:00", ""},
    {"F +: own chain's holder takes no part", 'F', '+', "P LA + 08:00-09:00", 0, 0, "", "10:00-11:00", ""},
    {"F S: own chain still holds it", 'F', 'S', "P LA M 08:00-09:00", 0, -2, "", "10:00-11:00", ""},
    {"F S: other chain released it", 'F', 'S', "P LB E 08:00-09:00", 0, 0, "", "10:00-11:00", ""},
    {"F S: another job line of the same lot is another chain", 'F', 'S', "P LA#1 M 08:00-09:00", 0, 0,
     "Serial Subresource Error02. [LA][1] [SUB]", "10:00-11:00", ""},
    {"F S: other chain holds it: behind its end", 'F', 'S', "P LB M 08:00-09:00; Q LB E 12:00-13:00", 0, 1, "",
     "13:00-14:00", ""},
    {"F S: other chain holds it, by quantity", 'F', 'S', "P LB S 08:00-09:00; Q LB E 12:00-13:00", 1, 1, "",
     "13:00-14:00", ""},
    {"F S: other chain never releases it", 'F', 'S', "P LB S 08:00-09:00", 0, 0,
     "Serial Subresource Error02. [LB][1] [SUB]", "10:00-11:00", ""},
    {"F S: other chain never releases it, by quantity", 'F', 'S', "P LB S 08:00-09:00", 1, 0,
     "Serial Subresource Error08. [LB][1] [SUB]", "10:00-11:00", ""},
    // forward, candidate "E" or "M": its chain must hand the sub-resource on
    {"F M: nothing before", 'F', 'M', "", 0, -2, "", "10:00-11:00", ""},
    {"F E: own chain's holder without a row", 'F', 'E', "P LA - 08:00-09:00", 0, 0,
     "Serial Subresource Error03. [LA][1] [SUB]", "10:00-11:00", ""},
    {"F M: own chain hands it on", 'F', 'M', "P LA S 08:00-09:00", 0, 0, "", "10:00-11:00", ""},
    {"F M: another chain slipped in: own chain placed again", 'F', 'M', "J0 LA S 06:00-07:00; P LB + 08:00-09:00", 0,
     0, "", "10:00-11:00", "09:00"},
    {"F E: own chain released it before", 'F', 'E', "J0 LA E 06:00-07:00; P LA E 08:00-09:00", 0, -2, "",
     "10:00-11:00", ""},
    {"F E: another chain and no own holder", 'F', 'E', "P LB + 08:00-09:00", 0, -2, "", "10:00-11:00", ""},
    // backward, candidate "E" or "+": the first holder after it
    {"B E: nothing after", 'B', 'E', "", 0, 0, "", "10:00-11:00", ""},
    {"B +: holder without a row", 'B', '+', "N LB - 12:00-13:00", 0, 0, "Serial Subresource Error04. [LB][1] [SUB]",
     "10:00-11:00", ""},
    {"B E: own chain starts again", 'B', 'E', "N LA S 12:00-13:00", 0, 0, "", "10:00-11:00", ""},
    {"B E: own chain goes on holding it", 'B', 'E', "N LA M 12:00-13:00", 0, -2, "", "10:00-11:00", ""},
    {"B +: other chain starts there", 'B', '+', "N LB S 12:00-13:00", 0, 0, "", "10:00-11:00", ""},
    {"B E: other chain holds it: before its start", 'B', 'E', "Q LB S 07:00-08:00; N LB M 12:00-13:00", 0, 1, "",
     "06:00-07:00", ""},
    {"B E: other chain never took it", 'B', 'E', "N LB E 12:00-13:00", 0, 0, "Serial Subresource Error05. [LB][1]",
     "10:00-11:00", ""},
    {"B E: other chain never took it, by quantity", 'B', 'E', "N LB E 12:00-13:00", 1, 0,
     "Serial Subresource Error11. [LB][1] [SUB]", "10:00-11:00", ""},
    // backward, candidate "S" or "M": its chain must take the sub-resource over after it
    {"B S: nothing after", 'B', 'S', "", 0, -2, "", "10:00-11:00", ""},
    {"B M: own chain's holder without a row", 'B', 'M', "N LA - 12:00-13:00", 0, 0,
     "Serial Subresource Error06. [LA][1] [SUB]", "10:00-11:00", ""},
    {"B S: own chain takes it over", 'B', 'S', "N LA E 12:00-13:00", 0, 0, "", "10:00-11:00", ""},
    {"B S: another chain slipped in: own chain placed again", 'B', 'S', "N LB + 12:00-13:00; J2 LA E 14:00-15:00", 0,
     0, "", "10:00-11:00", "12:00"},
    {"B M: another chain and no own holder after", 'B', 'M', "N LB S 12:00-13:00", 0, -2, "", "10:00-11:00", ""},
};

struct SerialOccupancy : SchedFixture {
  CMapSerialSubResToTime serialTimes;

  std::string Span(const CBoundList& b) {
    if (b.n < 2) return "none";
    char buf[32];
    long long s = (long long)(b.t[0] - TL_T0), e = (long long)(b.t[b.n - 1] - TL_T0);
    snprintf(buf, sizeof buf, "%02lld:%02lld-%02lld:%02lld", s / 3600, s % 3600 / 60, e / 3600, e % 3600 / 60);
    return buf;
  }
};
}  // namespace

TEST_F(SerialOccupancy, MarksOfTheHolder) {
  for (const SerialCase& c : kCases) {
    SCOPED_TRACE(c.name);
    host.Slot<_resourceplan>().nCount = 0;
    host.Slot<_job>().nCount = 0;
    host.Slot<_assignresource>().nCount = 0;
    host.Slot<_resource>().nCount = 0;
    plan.ClearResourcePlans();
    AddResource("MAIN", "M");
    AddResource("SUB", "S");
    AddJob("J", "I", 1, "LA");
    AddAssign("J", "MAIN", "M", "+");
    std::string sub = "W 00:00-23:00 c3";
    std::string jobs = c.jobs;
    for (size_t pos = 0; pos < jobs.size();) {
      size_t end = jobs.find(';', pos);
      std::string item = jobs.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? jobs.size() : end + 1;
      char code[8], lot[8], mark[4], span[16];
      ASSERT_EQ(sscanf(item.c_str(), " %7s %7s %3s %15s", code, lot, mark, span), 4);
      char* hash = strchr(lot, '#');
      int jobNo = hash != NULL ? atoi(hash + 1) : 0;
      if (hash != NULL) *hash = '\0';
      AddJob(code, "I", 1, lot)->JOBNUMBER = jobNo;
      AddAssign(code, "MAIN", "M", "+");
      if (mark[0] != '-') AddAssign(code, "SUB", "S", mark);
      sub += std::string("; S ") + code + " " + span;
    }
    TlAddToHost(host, "MAIN", "W 00:00-23:00 c1");
    TlAddToHost(host, "SUB", sub.c_str());
    Index();
    plan.LoadResourcePlans();
    plan.m_bAbilityReserveExists = 1;
    // Jobs hold their times on the sub-resource line.
    for (CTimelineEntry* e : *plan.FindTimeline("SUB")) {
      _job* j = plan.TimelineJob(e);
      if (j == NULL) continue;
      if (e->rec.STATUS[0] == 'S') j->JOBSTART = e->rec.RESDATETIME;
      if (e->rec.STATUS[0] == 'E') j->JOBEND = e->rec.RESDATETIME;
    }
    CJobWork w;
    w.m_pJob = plan.FindJob("J");
    w.m_pResource = plan.FindResource("MAIN");
    w.m_nSubRes = 1;
    w.m_assign.resize(2);
    w.m_assign[0] = *plan.GetAssignResource(w.m_pJob, 0);
    _assignresource subRow = {};
    FH_SET(subRow.JOBCODE, "J");
    FH_SET(subRow.RESCODE, "SUB");
    FH_SET(subRow.SUBRESKIND, "B");
    subRow.RESERVE1[0] = c.cMark;
    subRow.RESQTY = 1;
    w.m_assign[1] = subRow;
    w.m_nProductTime = 3600;
    w.m_dAmount = 3600;
    w.m_mfg.n = 2;
    w.m_mfg.t[0] = TlTime("10:00");
    w.m_mfg.t[1] = TlTime("11:00");
    w.m_pSerialTimes = &serialTimes;
    serialTimes.RemoveAllTimes();
    size_t nLog = LogBodies().size();

    EXPECT_EQ(plan.CheckSerialOccupancy(&w, 1, c.cDirection, c.bByQuantity), c.result);

    // The new log lines (after their category label): the expected message or none.
    std::vector<std::string> log = LogBodies();
    std::string added;
    for (size_t i = nLog; i < log.size(); i++) added += log[i].substr(log[i].find(": ") + 2) + "\n";
    EXPECT_EQ(added, c.log[0] ? std::string(c.log) + "\n" : std::string());
    EXPECT_EQ(Span(w.m_mfg), c.mfg);
    __time64_t t = 0;
    bool bRecorded = serialTimes.GetTime("SUB", &t);
    EXPECT_EQ(w.m_bSerialRetry, c.retry[0] ? 1 : 0);
    EXPECT_EQ(bRecorded, c.retry[0] != '\0');
    if (c.retry[0]) {
      EXPECT_STREQ(w.m_szPassText, "SUB");
      EXPECT_EQ(t, TlTime(c.retry));
      EXPECT_EQ(serialTimes.IsContext("LA", 1, 0), 1);
    }
  }
}

}  // namespace sched3_serial_test

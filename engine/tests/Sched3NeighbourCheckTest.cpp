// The check of the set-ups a placement gives its neighbours on shared sub-resources: which
// records are tested and on which rows, moving a set-up that does not fit, the next candidate
// time or the refusal when it may not be moved, and the lines always left as they were.
#include <memory>
#include "VelkJobWork.h"
#include "Sched3SetupWorld.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_neighbour_check_test {

namespace {

// U ran on M1 09:00-10:00 with a post set-up 10:00-10:05 on M1 and on the shared SR; the job W
// being placed runs on M2 with SR and gives U a new post set-up of 600 s at 10:00-10:10.
// Optional: Z occupies SR 10:05-10:30 (from M3); V runs on M1 10:15-10:25.
struct CheckCase {
  const char* name;
  const char* params;
  bool bZ, bV;
  const char* uSubKind;  // U's SR row
  const char* lotType;
  int nBounds;           // of U's record (0: not laid)
  bool bPrevIsU;
  const char* bound;     // U's record bound ("" none)
  bool bZNoEnd;          // Z without JOBEND: no job boundary after the conflict
  int expect;
  const char* out;       // expected time written ("" untouched)
  const char* laid;      // U's set-up afterwards "hh:mm-hh:mm"
};

struct NeighbourCheck : SchedFixture {
  std::string Image(SetupWorld& s) {
    std::string out;
    for (auto& kv : s.plan.m_mapTimeline)
      for (CTimelineEntry* e : *kv.second) out.append(reinterpret_cast<const char*>(&e->rec), sizeof e->rec);
    return out;
  }
  static std::string Clock(__time64_t t) {
    char buf[16];
    long long m = (long long)(t - TL_T0) / 60;
    snprintf(buf, sizeof buf, "%02lld:%02lld", m / 60, m % 60);
    return buf;
  }
  void Run(const CheckCase& c) {
    SetupWorld s;
    s.Params(c.params);
    for (const char* r : {"M1", "M2", "M3"}) s.Resource(r);
    s.Resource("SR", "", "S");
    s.Item("A");
    _job* u = s.Job("U", "A", "L1", TlTime("09:00"), TlTime("10:00"));
    u->INTBSTART = TlTime("10:00");
    u->INTBEND = TlTime("10:05");
    u->INTBTIME = 300;
    s.Job("W", "A", "L2");
    s.Assign("U", "M1");
    s.Assign("U", "SR", "S", c.uSubKind, "+101");
    s.Assign("W", "M2");
    s.Assign("W", "SR", "S", "B", "+101");
    // A sub-resource row without kind carries no set-up entries.
    std::string m1 = "W 08:00-18:00; M U 09:00-10:00; N U 10:00-10:05", m3 = "W 08:00-18:00";
    std::string sr = std::string("W 08:00-18:00") + (c.uSubKind[0] ? "; T U 10:00-10:05" : "");
    if (c.bZ) {
      s.Job("Z", "A", "L3", TlTime("10:05"), c.bZNoEnd ? 0 : TlTime("10:30"));
      s.Assign("Z", "M3");
      s.Assign("Z", "SR", "S", "", "+101");
      sr += "; S Z 10:05-10:30";
      m3 += "; M Z 10:05-10:30";
    }
    if (c.bV) {
      s.Job("V", "A", "L4", TlTime("10:15"), TlTime("10:25"));
      s.Assign("V", "M1");
      m1 += "; M V 10:15-10:25";
    }
    TlAddToHost(s.host, "M1", m1.c_str());
    TlAddToHost(s.host, "M2", "W 08:00-18:00");
    TlAddToHost(s.host, "M3", m3.c_str());
    TlAddToHost(s.host, "SR", sr.c_str());
    s.Build();
    s.plan.m_nRunMode = VELK_MODE_FINITE;  // infinite loading would ask for no capacity at all
    _lot lot = {};
    FH_SET(lot.LOTTYPE, c.lotType);
    CJobWork w;
    w.m_pJob = s.FindJob("W");
    w.m_pLot = &lot;
    w.m_pResource = s.plan.FindResource("M2");
    for (int k = 0; k < 2; k++) w.m_assign.push_back(*s.plan.GetAssignResource(w.m_pJob, k));
    w.m_nSubRes = 1;
    u = s.FindJob("U");
    if (c.bPrevIsU) w.m_pPrevJob = u;
    w.m_mapPostSubDan.AddSetup(u, 600, "C", "SR", "RS", 'R', c.bound[0] ? TlTime(c.bound) : 0);
    CSubResDandori* rec = w.m_mapPostSubDan.begin()->second;
    rec->m_nBounds = c.nBounds;
    rec->m_tBounds[0] = TlTime("10:00");
    rec->m_tBounds[1] = TlTime("10:10");
    const std::string before = Image(s);
    __time64_t out = 1;
    EXPECT_EQ(s.plan.CheckNeighbourSetups(&w, &out), c.expect) << c.name;
    EXPECT_EQ(out == 1 ? std::string() : Clock(out), c.out) << c.name;
    if (c.nBounds > 0) {
      EXPECT_EQ(Clock(rec->GetFirstBound()) + "-" + Clock(rec->GetLastBound()), c.laid) << c.name;
    }
    EXPECT_EQ(Image(s), before) << c.name;  // the old set-up entries are back
    for (auto& kv : s.plan.m_mapTimeline) EXPECT_EQ(TlCheck(*kv.second, true), "") << c.name << " " << kv.first;
  }
};

TEST_F(NeighbourCheck, RecordsRowsMovesAndRefusals) {
  const CheckCase cases[] = {
      {"fits once its old set-up is off the lines", "", false, false, "B", "F", 2, false, "", false, 0, "",
       "10:00-10:10"},
      {"the previous job's record is not tested", "", true, false, "B", "F", 2, true, "", false, 0, "", "10:00-10:10"},
      {"a record not laid is not tested", "", true, false, "B", "F", 0, false, "", false, 0, "", ""},
      {"a sub-resource row without kind is not tested", "", true, false, "", "F", 2, false, "", false, 0, "",
       "10:00-10:10"},
      {"no moving: the next job boundary", "KP_D2PSUSPENDDISABLE=1", true, false, "B", "F", 2, false, "", false, -1,
       "10:30", "10:00-10:10"},
      {"no moving and no boundary: refused", "KP_D2PSUSPENDDISABLE=1", true, false, "B", "F", 2, false, "", true, -2,
       "10:05", "10:00-10:10"},
      {"moved behind the conflict", "KP_D2PSUSPENDDISABLE=0", true, false, "B", "F", 2, false, "", false, 0, "",
       "10:30-10:40"},
      {"moved past another job: forward lot", "KP_D2PSUSPENDDISABLE=0", true, true, "B", "F", 2, false, "", false, -1,
       "10:40", "10:30-10:40"},
      {"moved past another job: backward lot", "KP_D2PSUSPENDDISABLE=0", true, true, "B", "B", 2, false, "", false,
       -1, "09:00", "10:30-10:40"},
      {"conflict at or after the record's bound", "KP_D2PSUSPENDDISABLE=0", true, false, "B", "F", 2, false, "10:00",
       false, -1, "10:30", "10:00-10:10"},
  };
  for (const CheckCase& c : cases) Run(c);
  EXPECT_TRUE(LogHas("[U] [W][M2, SR, ].."));   // the refusal names the placed job's resources
  EXPECT_FALSE(LogHas("[U] [W].. ."));          // soft refusals reach the log only in edits
}

// The pre set-up map: U runs on M1 at 11:00-12:00 after a pre set-up of 5 minutes on M1 and
// the shared SR; the job being placed gives U a new pre set-up of 600 s at 10:50-11:00. Z holds
// SR 10:40-10:55, so the set-up is searched backward and moved before Z, unless it may not be
// moved or another job (V on M1 10:42-10:48) would come between it and U.
TEST_F(NeighbourCheck, PreSetupsOfLaterNeighbours) {
  struct Case {
    const char* name;
    const char* params;
    bool bZ, bV;
    const char* lotType;
    int expect;
    const char* out;
    const char* laid;
  } cases[] = {
      {"fits once its old set-up is off the lines", "", false, false, "F", 0, "", "10:50-11:00"},
      {"moved before the conflict", "KP_D2PSUSPENDDISABLE=0", true, false, "F", 0, "", "10:30-10:40"},
      {"moved past another job: forward lot", "KP_D2PSUSPENDDISABLE=0", true, true, "F", -1, "12:00", "10:30-10:40"},
      {"moved past another job: backward lot", "KP_D2PSUSPENDDISABLE=0", true, true, "B", -1, "10:40", "10:30-10:40"},
      {"no moving: the next job boundary", "KP_D2PSUSPENDDISABLE=1", true, false, "F", -1, "10:55", "10:50-11:00"},
  };
  for (const Case& c : cases) {
    SetupWorld s;
    s.Params(c.params);
    for (const char* r : {"M1", "M2", "M3"}) s.Resource(r);
    s.Resource("SR", "", "S");
    s.Item("A");
    _job* u = s.Job("U", "A", "L1", TlTime("11:00"), TlTime("12:00"));
    u->INTSTART = TlTime("10:55");
    u->INTEND = TlTime("11:00");
    u->INTTIME = 300;
    s.Job("W", "A", "L2");
    s.Assign("U", "M1");
    s.Assign("U", "SR", "S", "B", "+101");
    s.Assign("W", "M2");
    s.Assign("W", "SR", "S", "B", "+101");
    std::string m1 = "W 08:00-18:00; L U 10:55-11:00; M U 11:00-12:00", m3 = "W 08:00-18:00";
    std::string sr = "W 08:00-18:00; R U 10:55-11:00; S U 11:00-12:00";
    if (c.bZ) {
      s.Job("Z", "A", "L3", TlTime("10:40"), TlTime("10:55"));
      s.Assign("Z", "M3");
      s.Assign("Z", "SR", "S", "", "+101");
      sr += "; S Z 10:40-10:55";
      m3 += "; M Z 10:40-10:55";
    }
    if (c.bV) {
      s.Job("V", "A", "L4", TlTime("10:42"), TlTime("10:48"));
      s.Assign("V", "M1");
      m1 += "; M V 10:42-10:48";
    }
    TlAddToHost(s.host, "M1", m1.c_str());
    TlAddToHost(s.host, "M2", "W 08:00-18:00");
    TlAddToHost(s.host, "M3", m3.c_str());
    TlAddToHost(s.host, "SR", sr.c_str());
    s.Build();
    s.plan.m_nRunMode = VELK_MODE_FINITE;
    _lot lot = {};
    FH_SET(lot.LOTTYPE, c.lotType);
    CJobWork w;
    w.m_pJob = s.FindJob("W");
    w.m_pLot = &lot;
    w.m_pResource = s.plan.FindResource("M2");
    for (int k = 0; k < 2; k++) w.m_assign.push_back(*s.plan.GetAssignResource(w.m_pJob, k));
    w.m_nSubRes = 1;
    w.m_mapPreSubDan.AddSetup(s.FindJob("U"), 600, "C", "SR", "RS", 'F', 0);
    CSubResDandori* rec = w.m_mapPreSubDan.begin()->second;
    rec->m_nBounds = 2;
    rec->m_tBounds[0] = TlTime("10:50");
    rec->m_tBounds[1] = TlTime("11:00");
    const std::string before = Image(s);
    __time64_t out = 1;
    EXPECT_EQ(s.plan.CheckNeighbourSetups(&w, &out), c.expect) << c.name;
    EXPECT_EQ(out == 1 ? std::string() : Clock(out), c.out) << c.name;
    EXPECT_EQ(Clock(rec->GetFirstBound()) + "-" + Clock(rec->GetLastBound()), c.laid) << c.name;
    EXPECT_EQ(Image(s), before) << c.name;
    for (auto& kv : s.plan.m_mapTimeline) EXPECT_EQ(TlCheck(*kv.second, true), "") << c.name << " " << kv.first;
  }
}

TEST_F(NeighbourCheck, EmptyMapsTouchNothing) {
  SetupWorld s;
  s.Resource("M1");
  TlAddToHost(s.host, "M1", "W 08:00-18:00");
  s.Build();
  CJobWork w;
  __time64_t out = 7;
  const std::string before = Image(s);
  EXPECT_EQ(s.plan.CheckNeighbourSetups(&w, &out), 0);
  EXPECT_EQ(out, 7);
  EXPECT_EQ(Image(s), before);
}

}  // namespace

}  // namespace sched3_neighbour_check_test

// Where a related job must start when a placement broke its relation: a later job moved
// earlier, an earlier job moved later, by clock and working-time waits and relative waits, its
// own span laid on its main resource, never less than a second from where it was; the
// relative waits over a time line; and the upkeep of the relation lists (freeing them, the
// wait rules of lot relations).
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_wait_linked_test {

namespace {
struct LinkedFixture : SchedFixture {
  _job* linked = nullptr;
  _job* current = nullptr;
  _job* unassigned = nullptr;
  _ability* ability = nullptr;
  void SetUp() override {
    SchedFixture::SetUp();
    AddResource("R");
    AddResource("R2");
    AddAbility("I", "R", 100, "P/H", 60);  // a minute a piece
    AddJob("J1", "I", 30);                 // the linked job: 30 minutes on R
    AddJob("J2", "I", 4);
    AddJob("J3");
    AddAssign("J1", "R", "M", "+100");
    TlAddToHost(host, "R", "W 08:00-12:00; W 13:00-17:00; W 32:00-36:00");
    TlAddToHost(host, "R2", "W 08:00-17:00; W 56:00-65:00");
    Index();
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
    linked = plan.FindJob("J1");
    current = plan.FindJob("J2");
    unassigned = plan.FindJob("J3");
    ability = plan.FindAbility("I", "R", 100);
    ASSERT_TRUE(linked && current && unassigned && ability);
    current->PRODUCTTIME = 7200;  // 30 minutes a piece
    strcpy(plan.m_pParam->m_szTimeBucketDateSep, "09:00:00");  // days begin at 00:00 here
    plan.m_pParam->m_nWaitTimeUnit = 60;
    plan.m_waitTime.m_pJob = current;
  }
  static WaitLink Link(char kind, int minutes, int firstEnd, int secondEnd, const char* rel = "") {
    WaitLink l;
    memset(&l, 0, sizeof l);
    l.cWaitKind = kind;
    l.nWaitTime = minutes;
    l.bFirstEnd = firstEnd;
    l.bSecondEnd = secondEnd;
    l.bActive = 1;
    strcpy(l.szRelWait, rel);
    return l;
  }
  static std::string Text(__time64_t t) {
    if (t == 0) return "none";
    long long s = t - TL_T0;
    char buf[32];
    sprintf(buf, s % 60 ? "%02lld:%02lld:%02lld" : "%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
  }
};

struct LimitCase {
  char kind;
  int minutes, firstEnd, secondEnd;
  const char* rel;
  const char* start;  // of the job in hand
  const char* end;
  const char* linkedStart;
  const char* want;
};
}  // namespace

TEST_F(LinkedFixture, LimitForALaterJob) {
  const LimitCase cases[] = {
      {'E', 30, 0, 0, "", "10:00", "11:00", "16:00", "10:30"},  // from the start
      {'L', 30, 1, 0, "", "10:00", "11:00", "16:00", "11:30"},  // from the end
      {'M', 30, 1, 0, "", "10:00", "11:00", "16:00", "11:00"},  // other kinds: the time itself
      {'N', 60, 1, 0, "", "10:00", "11:00", "16:00", "13:00"},  // an hour of working time
      {'G', 0, 1, 0, "", "10:00", "11:00", "16:00", "11:00"},
      {'E', 30, 1, 1, "", "10:00", "11:00", "16:00", "11:00"},  // end-bound: its 30 minutes end there
      {'L', 30, 1, 0, "", "10:00", "11:00", "11:20", "11:19:59"},  // at least a second earlier
      {'M', 0, 1, 0, "H1", "10:00", "11:20", "16:00", "12:59:59"},  // the working hour after the break
      {'M', 5, 1, 0, "H1", "10:00", "11:20", "16:00", "13:00"},     // a wait number keeps the second
      {'M', 0, 1, 0, "P2", "10:00", "11:20", "16:00", "13:20"},     // two pieces of the job in hand
  };
  for (const LimitCase& c : cases) {
    WaitLink l = Link(c.kind, c.minutes, c.firstEnd, c.secondEnd, c.rel);
    linked->JOBSTART = TlTime(c.linkedStart);
    __time64_t t = plan.LimitForLaterJob(TlTime(c.start), TlTime(c.end), ability, linked, &l, nullptr);
    EXPECT_EQ(Text(t), c.want) << c.kind << c.minutes << c.firstEnd << c.secondEnd << c.rel;
  }
  // The waits counted on the work area's resource, which has no break.
  CJobWork work;
  work.m_pResource = plan.FindResource("R2");
  WaitLink n = Link('N', 60, 1, 0);
  linked->JOBSTART = TlTime("16:00");
  EXPECT_EQ(Text(plan.LimitForLaterJob(TlTime("10:00"), TlTime("11:00"), ability, linked, &n, &work)), "12:00");
  // Nothing to compute: no capability, no assigned resource, no wait rule.
  EXPECT_EQ(plan.LimitForLaterJob(TlTime("10:00"), TlTime("11:00"), nullptr, linked, &n, nullptr), 0);
  EXPECT_EQ(plan.LimitForLaterJob(TlTime("10:00"), TlTime("11:00"), ability, unassigned, &n, nullptr), 0);
  WaitLink bad = Link('M', 0, 1, 0, "X1");
  EXPECT_EQ(plan.LimitForLaterJob(TlTime("10:00"), TlTime("11:00"), ability, linked, &bad, nullptr), 0);
}

TEST_F(LinkedFixture, LimitForAnEarlierJob) {
  const LimitCase cases[] = {
      {'E', 30, 0, 0, "", "14:00", "15:00", "08:00", "13:30"},
      {'L', 30, 1, 1, "", "14:00", "15:00", "08:00", "15:00"},  // earlier side end: its span laid on
      {'N', 60, 0, 0, "", "14:00", "15:00", "08:00", "12:00"},  // an hour of working time back
      {'M', 30, 0, 0, "", "14:00", "15:00", "08:00", "14:00"},
      {'E', 30, 0, 0, "", "14:00", "15:00", "14:00", "14:00:01"},  // at least a second later
      {'M', 0, 0, 1, "H1", "14:00", "15:00", "08:00", "14:00:01"},  // end-bound: two hours back, a second on
  };
  for (const LimitCase& c : cases) {
    WaitLink l = Link(c.kind, c.minutes, c.firstEnd, c.secondEnd, c.rel);
    linked->JOBSTART = TlTime(c.linkedStart);
    __time64_t t = plan.LimitForEarlierJob(TlTime(c.start), TlTime(c.end), ability, linked, &l, nullptr);
    EXPECT_EQ(Text(t), c.want) << c.kind << c.minutes << c.firstEnd << c.secondEnd << c.rel;
  }
  // A start-bound relative wait adds its second only when the structure's method starts with E.
  _composition comp = {};
  WaitLink h = Link('M', 0, 0, 0, "H1");
  h.pComposition = &comp;
  linked->JOBSTART = TlTime("08:00");
  const char* methods[][2] = {{"SS", "14:00"}, {"ES", "14:00:01"}};
  for (auto& m : methods) {
    FH_SET(comp.OVERLAPMETHOD, m[0]);
    EXPECT_EQ(Text(plan.LimitForEarlierJob(TlTime("14:20"), TlTime("15:00"), ability, linked, &h, nullptr)), m[1])
        << m[0];
  }
}

TEST_F(LinkedFixture, RelativeWaitsOverATimeLine) {
  const CTimeline* r2 = plan.FindTimeline("R2");  // works on day 0 and day 2 only
  struct Case {
    char dir;
    const char* rel;
    const char* from;
    bool line;
    int endBound;
    const char* want;
  } cases[] = {
      {'F', "D1", "10:00", false, 0, "24:00"},
      {'F', "D1", "10:00", true, 0, "48:00"},  // the day without work is skipped
      {'B', "D1", "57:00", false, 0, "48:00"},
      {'B', "D1", "57:00", true, 0, "24:00"},
      {'F', "P2", "16:30", true, 0, "56:30"},  // an hour of pieces over the night
      {'F', "P2", "16:30", false, 0, "17:30"},
      {'F', "h1", "10:20", false, 1, "12:00"},  // end-bound: one hour more
      {'F', "s3", "10:20", false, 0, "12:00"},
  };
  for (const Case& c : cases) {
    __time64_t t = TlTime(c.from);
    int r = c.dir == 'F' ? plan.ApplyRelativeWaitForward(&t, c.line ? r2 : nullptr, c.rel, current, c.endBound, 0)
                         : plan.ApplyRelativeWaitBackward(&t, c.line ? r2 : nullptr, c.rel, current, c.endBound, 0);
    ASSERT_EQ(r, 0) << c.dir << c.rel << c.from << c.line;
    EXPECT_EQ(Text(t), c.want) << c.dir << c.rel << c.from << c.line;
  }
  // A count of days no plan can hold is refused like any malformed wait.
  __time64_t t = TlTime("10:00");
  EXPECT_EQ(plan.ApplyRelativeWaitForward(&t, r2, "D999999", current, 0, 0), -1);
  EXPECT_EQ(Text(t), "10:00");
  char expected[200];
  sprintf(expected, MessageText(IDS_VELK_BAD_RELATIVE_WAIT).c_str(), "D999999");
  EXPECT_TRUE(LogHas(expected));
}

TEST_F(LinkedFixture, LotRelationsTakeTheirWaitRules) {
  CWaitTime& wt = plan.m_waitTime;
  _lotstartconstrain rows[4] = {};
  const char* texts[] = {"1ESO00030S2", "1ESX00010", "1ES", "1ESM00001ABCDEFG"};
  for (int i = 0; i < 4; i++) FH_SET(rows[i].RESERVE1, texts[i]);
  struct Want {
    char kind;
    int wait;
    const char* rel;
  } fromRows[] = {{'O', 30, "S2"}, {'M', 10, ""}, {'M', 0, ""}, {'M', 1, "ABCDEFG"}};
  _ability own = {};
  FH_SET(own.OVERLAPMODE, "L");
  own.OVERLAPTIME = 5;
  FH_SET(own.OVERLAPTIME2, "H1");
  for (int i = 0; i < 4; i++) {
    WaitLink l = Link('?', -1, 1, 0);
    l.pConstraint = &rows[i];
    wt.m_forwardLot.push_back(l);
    wt.m_backwardLot.push_back(l);
  }
  wt.m_backwardLot[1].pAbility = &own;  // a later lot's job with its own wait rule
  wt.m_pAbility = nullptr;
  wt.RefreshLotLinks();
  for (int i = 0; i < 4; i++) {
    for (const WaitLink* l : {&wt.m_forwardLot[(size_t)i], &wt.m_backwardLot[(size_t)i]}) {
      bool bOwn = l == &wt.m_backwardLot[1];
      EXPECT_EQ(l->cWaitKind, bOwn ? 'L' : fromRows[i].kind) << texts[i];
      EXPECT_EQ(l->nWaitTime, bOwn ? 5 : fromRows[i].wait) << texts[i];
      EXPECT_STREQ(l->szRelWait, bOwn ? "H1" : fromRows[i].rel) << texts[i];
    }
  }
  // The capability of the job in hand decides for the earlier lots' relations.
  wt.m_pAbility = &own;
  wt.RefreshLotLinks();
  EXPECT_EQ(wt.m_forwardLot[0].cWaitKind, 'L');
  EXPECT_EQ(wt.m_backwardLot[0].cWaitKind, 'O');
}

TEST_F(LinkedFixture, FreeingRelationLists) {
  CWaitTime& wt = plan.m_waitTime;
  WaitLink l = Link('M', 0, 1, 0);
  for (std::vector<WaitLink>* v : {&wt.m_forward, &wt.m_backward, &wt.m_forwardLot, &wt.m_backwardLot}) v->assign(2, l);
  wt.m_nLeadOffset = -3600;
  wt.FreeForwardJobLinks();
  wt.FreeForwardLotLinks();
  EXPECT_TRUE(wt.m_forward.empty() && wt.m_forwardLot.empty());
  EXPECT_EQ(wt.m_backward.size() + wt.m_backwardLot.size(), 4u);
  EXPECT_EQ(wt.m_nLeadOffset, -3600);
  wt.FreeBackwardLotLinks();
  EXPECT_EQ(wt.m_nLeadOffset, -3600);
  wt.FreeBackwardJobLinks();  // the due-date offset belongs to the jobs after this one
  EXPECT_TRUE(wt.m_backward.empty() && wt.m_backwardLot.empty());
  EXPECT_EQ(wt.m_nLeadOffset, 0);
}

}  // namespace sched2_wait_linked_test

// Taking a job's entries off the time lines and putting them back: entries of one type,
// detached into holding lists, the previous and next jobs' set-ups around a placement trial
// and the trial entries of other neighbours' set-ups. Random plans show that every take-off
// followed by its put-back leaves the lines byte for byte as they were.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include "VelkJobWork.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include "TimelineProperty.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_remove_test {

namespace {
// "TYPE STATUS JOB @minute total" of every entry but the working periods.
std::string JobEntries(const CTimeline& line) {
  std::string out;
  for (CTimelineEntry* e : line) {
    const _resourceplan& r = e->rec;
    if (r.TYPE[0] == 'W') continue;
    char buf[80];
    snprintf(buf, sizeof buf, "%s%s %s@%lld=%g ", r.TYPE, r.STATUS, r.JOBCODE, (long long)(r.RESDATETIME - TL_T0) / 60,
             r.TOTALQTY);
    out += buf;
  }
  return out;
}

struct EntryRemoval : SchedFixture {
  CTimeline& Load(const char* text) {
    TlAddToHost(host, "R", text);
    Index();
    plan.LoadResourcePlans();
    return *plan.FindTimeline("R");
  }
  _job* Job(const char* code) { return plan.FindJob(code); }
};

struct RemovalCase {
  const char* name;
  const char* job;
  const char* start;  // "hh:mm" of the start entry
  char type;
  int result;
  const char* left;  // the job entries left
};

// Line: J1 and J2 interrupted by the break and overlapping on capacity 2, J1's post set-up.
const char* kLine =
    "W 08:00-12:00 c2; W 13:00-17:00 c2; M J1 09:00-12:00,13:00-14:00 q1; M J2 11:00-12:00,13:00-15:00 q1; "
    "N J1 14:00-14:30 q1";
const RemovalCase kRemovals[] = {
    {"interrupted job: its four entries go, the totals between are repaired", "J1", "09:00", 'M', 0,
     "MS J2@660=1 MU J2@720=2 MR J2@780=1 NS J1@840=0 NE J1@870=1 ME J2@900=2 "},
    {"other type of the same job stays", "J1", "14:00", 'N', 0,
     "MS J1@540=1 MS J2@660=0 MU J1@720=1 MU J2@720=2 MR J1@780=1 MR J2@780=0 ME J1@840=1 ME J2@900=2 "},
    {"a time that is not the job's start", "J1", "13:00", 'M', -1, NULL},
    {"a type the job does not have there", "J2", "11:00", 'L', -1, NULL},
    {"a job that is not on the line", "J9", "09:00", 'M', -1, NULL},
};
}  // namespace

TEST_F(EntryRemoval, RemoveAndDetachOneType) {
  for (const RemovalCase& c : kRemovals) {
    for (int detach = 0; detach < 2; detach++) {
      SCOPED_TRACE(std::string(c.name) + (detach ? " (detach)" : " (remove)"));
      plan.ClearResourcePlans();
      host.Slot<_resourceplan>().nCount = 0;
      CTimeline& line = Load(kLine);
      _job* job = Job(c.job);
      if (job == NULL) job = AddJob(c.job);
      std::string before = JobEntries(line);
      CVelkPlan::CHoldingList held;
      int r = detach ? plan.DetachJobEntries("R", job, TlTime(c.start), c.type, held)
                     : plan.RemoveJobEntries("R", job, TlTime(c.start), c.type, 0);
      EXPECT_EQ(r, c.result);
      EXPECT_EQ(JobEntries(line), c.left ? c.left : before);
      EXPECT_EQ(TlCheck(line, true), "");
      if (!detach) continue;
      for (CTimelineEntry* e : held) EXPECT_EQ(e->rec.TYPE[0], c.type);
      plan.ReinsertEntries("R", held);
      EXPECT_TRUE(held.empty());
      EXPECT_EQ(JobEntries(line), before);
    }
  }
}

// A start entry without its end (a damaged line): the entries found are still taken, and the
// odd number is reported.
TEST_F(EntryRemoval, DetachReportsAnOddNumberOfEntries) {
  CTimeline& line = Load("W 08:00-17:00 c1; N J1 09:00-10:00 q1");
  for (size_t i = 0; i < line.size(); i++)
    if (line[i]->rec.TYPE[0] == 'N' && line[i]->rec.STATUS[0] == 'E') line.erase(line.begin() + (long)i);
  CVelkPlan::CHoldingList held;
  EXPECT_EQ(plan.DetachJobEntries("R", Job("J1"), TlTime("09:00"), 'N', held), 0);
  EXPECT_EQ(held.size(), 1u);
  EXPECT_TRUE(LogHas("SYSTEM ERROR(1019)[1][J1]"));
}

// ---- property tests over random plans -----------------------------------------------------
struct TakeOffAndPutBack : TimelinePropertyFixture {};

TEST_F(TakeOffAndPutBack, DetachedEntriesGoBackWhereTheyStood) {
  BuildRandomPlan(20261212, 30);
  ASSERT_GE(placed.size(), 20u);
  ASSERT_EQ(CheckAllLines(), "");
  const std::string image = LinesImage();
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; trial++) {
    const PlacedJob& p = placed[rng() % placed.size()];
    _job* job = p.pJob;
    // Every entry group of the job on every resource it uses, taken off in a random order.
    struct Group {
      std::string res;
      char type;
      __time64_t start;
      CVelkPlan::CHoldingList held;
    };
    std::vector<Group> groups;
    for (int r = 0; r < plan.GetAssignResourceCount(job); r++) {
      _assignresource* a = plan.GetAssignResource(job, r);
      std::string kind = a->SUBRESKIND;
      bool bSetups = r == 0 || !kind.empty(), bMfg = r == 0 || kind != "S";
      if (bSetups && job->INTTIME > 0) groups.push_back({a->RESCODE, r ? 'R' : 'L', job->INTSTART, {}});
      if (bMfg) groups.push_back({a->RESCODE, r ? 'S' : 'M', job->JOBSTART, {}});
      if (bSetups && job->INTBTIME > 0) groups.push_back({a->RESCODE, r ? 'T' : 'N', job->INTBSTART, {}});
    }
    std::shuffle(groups.begin(), groups.end(), rng);
    for (Group& g : groups) {
      ASSERT_EQ(plan.DetachJobEntries(g.res.c_str(), job, g.start, g.type, g.held), 0) << g.res << g.type;
      ASSERT_EQ(g.held.size() % 2, 0u);
    }
    ASSERT_EQ(CheckAllLines(), "");
    for (auto& kv : plan.m_mapTimeline)
      for (CTimelineEntry* e : *kv.second) ASSERT_NE(e->nJobLink, plan.JobLinkOf(job)) << kv.first;
    std::shuffle(groups.begin(), groups.end(), rng);
    for (Group& g : groups) plan.ReinsertEntries(g.res.c_str(), g.held);
    ASSERT_EQ(CheckAllLines(), "");
    ASSERT_TRUE(LinesImage() == image) << "trial " << trial << " job " << job->JOBCODE;
  }
  EXPECT_FALSE(LogHas("SYSTEM ERROR"));
}

// The set-ups of the jobs before and after a trial position are detached and reattached; the
// set-ups recorded for other neighbours go in as trial entries and come out again.
TEST_F(TakeOffAndPutBack, NeighbourSetupsAroundATrial) {
  BuildRandomPlan(4242, 30);
  ASSERT_GE(placed.size(), 20u);
  const std::string image = LinesImage();
  const size_t nOwned = plan.m_timelineEntries.size();
  std::mt19937 rng(99);
  int nWithSetups = 0, nRecords = 0;
  for (int trial = 0; trial < 200; trial++) {
    CJobWork w;
    size_t i = rng() % placed.size();
    w.m_pJob = placed[i].pJob;
    w.m_pPrevJob = Neighbour(i, -1);
    w.m_pNextJob = Neighbour(i, +1);
    // Post set-ups of a few other jobs that have none yet, laid right after their end.
    for (int k = 0; k < 3; k++) {
      _job* other = placed[rng() % placed.size()].pJob;
      if (other == w.m_pPrevJob || other->INTBTIME > 0 || w.m_mapPostSubDan.count(other->JOBCODE)) continue;
      CSubResDandori* d = new CSubResDandori;
      d->m_pJob = other;
      d->m_nTime = 600;
      d->m_nBounds = plan.SpanForward(*plan.FindTimeline(plan.GetAssignResource(other, 0)->RESCODE), other->JOBEND,
                                      d->m_tBounds, 600);
      w.m_mapPostSubDan[other->JOBCODE] = d;
    }
    // A pre set-up record of the next job itself is left to the trial, never inserted.
    if (w.m_pNextJob != NULL) {
      CSubResDandori* d = new CSubResDandori;
      d->m_pJob = w.m_pNextJob;
      d->m_nTime = 60;
      d->m_nBounds = 2;
      d->m_tBounds[0] = d->m_tBounds[1] = w.m_pNextJob->JOBSTART;
      w.m_mapPreSubDan[w.m_pNextJob->JOBCODE] = d;
    }
    std::vector<std::vector<CTimelineEntry*> > lists;
    int rows = plan.DetachNeighbourSetups(&w, lists);
    int expected = (w.m_pPrevJob ? plan.GetAssignResourceCount(w.m_pPrevJob) : 0) +
                   (w.m_pNextJob ? plan.GetAssignResourceCount(w.m_pNextJob) : 0);
    ASSERT_EQ(rows, expected);
    ASSERT_EQ(CheckAllLines(), "");
    for (auto& kv : plan.m_mapTimeline)
      for (CTimelineEntry* e : *kv.second) {
        _job* j = plan.TimelineJob(e);
        ASSERT_FALSE(j != NULL && j == w.m_pPrevJob && (e->rec.TYPE[0] == 'N' || e->rec.TYPE[0] == 'T'));
        ASSERT_FALSE(j != NULL && j == w.m_pNextJob && (e->rec.TYPE[0] == 'L' || e->rec.TYPE[0] == 'R'));
      }
    nWithSetups += (w.m_pPrevJob && w.m_pPrevJob->INTBTIME > 0) || (w.m_pNextJob && w.m_pNextJob->INTTIME > 0);
    size_t nBefore = 0;
    for (auto& kv : plan.m_mapTimeline) nBefore += kv.second->size();
    plan.RecreateNeighbourSetups(&w);
    size_t nAfter = 0;
    for (auto& kv : plan.m_mapTimeline) nAfter += kv.second->size();
    size_t nTrial = 0;
    for (auto& kv : w.m_mapPostSubDan) {
      if (kv.second->m_nBounds <= 0) continue;
      nRecords++;
      for (int r = 0; r < plan.GetAssignResourceCount(kv.second->m_pJob); r++)
        if (r == 0 || plan.GetAssignResource(kv.second->m_pJob, r)->SUBRESKIND[0] != '\0')
          nTrial += (size_t)kv.second->m_nBounds;
    }
    ASSERT_EQ(nAfter - nBefore, nTrial);
    ASSERT_EQ(plan.m_timelineEntries.size(), nOwned);  // trial entries are not the engine's to free
    ASSERT_EQ(CheckAllLines(), "");
    plan.RemoveNeighbourSetups(&w);
    plan.ReattachNeighbourSetups(&w, lists, rows);
    ASSERT_EQ(CheckAllLines(), "");
    ASSERT_TRUE(LinesImage() == image) << "trial " << trial;
  }
  EXPECT_GT(nWithSetups, 20);
  EXPECT_GT(nRecords, 50);
  EXPECT_FALSE(LogHas("SYSTEM ERROR"));
}

// The rows walked on reattaching are checked against the number the caller expects.
TEST_F(TakeOffAndPutBack, ReattachReportsAnotherNumberOfRows) {
  BuildRandomPlan(5, 6);
  CJobWork w;
  w.m_pPrevJob = placed[0].pJob;
  std::vector<std::vector<CTimelineEntry*> > lists;
  int rows = plan.DetachNeighbourSetups(&w, lists);
  plan.ReattachNeighbourSetups(&w, lists, rows + 1);
  char text[64];
  snprintf(text, sizeof text, "SYSTEM ERROR(1012) [%d][%d]", rows + 1, rows);
  EXPECT_TRUE(LogHas(text));
}

}  // namespace sched3_remove_test

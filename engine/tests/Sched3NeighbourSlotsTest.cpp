// The neighbours' set-up entries around a placement trial: taken off into save slots (one
// per assigned-resource row of each recorded neighbour, as many as needed) and put back, over
// random plans; the lines must come back byte for byte, and an entry must never be lost even
// when the records change in between.
#include <random>
#include "VelkJobWork.h"
#include "TimelineProperty.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_neighbour_slots_test {

namespace {

struct NeighbourSlots : TimelinePropertyFixture, ::testing::WithParamInterface<unsigned> {
  // Records for a random choice of placed jobs in the two maps (seconds 0 for some, which take
  // no slots).
  void RandomRecords(std::mt19937& rng, CJobWork& w) {
    w.m_mapPostSubDan.RemoveAll();
    w.m_mapPreSubDan.RemoveAll();
    for (const PlacedJob& p : placed) {
      unsigned roll = rng() % 6;
      if (roll >= 3) continue;
      int secs = (rng() % 4 == 0) ? 0 : 600;
      // Some jobs are recorded on both sides.
      if (roll != 1) w.m_mapPostSubDan.AddSetup(p.pJob, secs, "C", "S1", "RS", 'R', 0);
      if (roll != 0) w.m_mapPreSubDan.AddSetup(p.pJob, secs, "C", "S1", "RS", 'F', 0);
    }
  }
  // Rows the walk gives slots to: every row of every record with seconds above 0.
  int ExpectedSlots(CJobWork& w) {
    int n = 0;
    for (CMapJobCodeToSubDan* m : {&w.m_mapPostSubDan, &w.m_mapPreSubDan})
      for (auto& kv : *m)
        if (kv.second->GetSeconds() > 0) n += plan.GetAssignResourceCount(kv.second->m_pJob);
    return n;
  }
  // Set-up entries of a job still on the line of its main resource.
  int SetupEntriesOf(const _job* j, const std::string& res, char type) {
    int n = 0;
    for (CTimelineEntry* e : *plan.FindTimeline(res.c_str()))
      if (e->rec.TYPE[0] == type && strcmp(e->rec.JOBCODE, j->JOBCODE) == 0) n++;
    return n;
  }
};

TEST_P(NeighbourSlots, TakeOutAndPutBackLeaveTheLinesAsTheyWere) {
  BuildRandomPlan(GetParam());
  ASSERT_GT(placed.size(), 10u);
  ASSERT_EQ(CheckAllLines(), "");
  const std::string before = LinesImage();
  std::mt19937 rng(GetParam() * 7919u + 1);
  CJobWork w;
  for (int trial = 0; trial < 60; trial++) {
    RandomRecords(rng, w);
    std::vector<std::vector<CTimelineEntry*> > slots;
    int count = plan.TakeOutNeighbourSetups(&w, slots);
    ASSERT_EQ(count, ExpectedSlots(w)) << "trial " << trial;
    ASSERT_EQ(CheckAllLines(), "") << "trial " << trial;
    // Every recorded neighbour with seconds has lost its set-up entries of the map's side.
    for (const PlacedJob& p : placed) {
      auto post = w.m_mapPostSubDan.find(p.pJob->JOBCODE);
      if (post != w.m_mapPostSubDan.end() && post->second->GetSeconds() > 0) {
        EXPECT_EQ(SetupEntriesOf(p.pJob, p.mainRes, 'N'), 0) << p.pJob->JOBCODE;
      }
      auto pre = w.m_mapPreSubDan.find(p.pJob->JOBCODE);
      if (pre != w.m_mapPreSubDan.end() && pre->second->GetSeconds() > 0) {
        EXPECT_EQ(SetupEntriesOf(p.pJob, p.mainRes, 'L'), 0) << p.pJob->JOBCODE;
      }
    }
    ASSERT_EQ(plan.PutBackNeighbourSetups(&w, slots, count), 0);
    for (const auto& s : slots) ASSERT_TRUE(s.empty());
    ASSERT_EQ(LinesImage(), before) << "trial " << trial;
  }
  EXPECT_FALSE(LogHas("SYSTEM ERROR(5003)"));
}

TEST_P(NeighbourSlots, ChangedRecordsAreReportedAndNothingIsLost) {
  BuildRandomPlan(GetParam());
  const std::string before = LinesImage();
  std::mt19937 rng(GetParam() + 17);
  CJobWork w;
  RandomRecords(rng, w);
  std::vector<std::vector<CTimelineEntry*> > slots;
  int count = plan.TakeOutNeighbourSetups(&w, slots);
  w.m_mapPostSubDan.RemoveAll();  // the maps change between taking out and putting back
  plan.PutBackNeighbourSetups(&w, slots, count);
  EXPECT_EQ(LinesImage(), before);
  if (count != ExpectedSlots(w)) {
    EXPECT_TRUE(LogHas("SYSTEM ERROR(5003) [" + std::to_string(count) + "]"));
  }
}

struct NeighbourSlotsEmpty : TimelinePropertyFixture {};

TEST_F(NeighbourSlotsEmpty, EmptyRecordsTouchNothing) {
  BuildRandomPlan(5);
  const std::string before = LinesImage();
  CJobWork w;
  std::vector<std::vector<CTimelineEntry*> > slots;
  EXPECT_EQ(plan.TakeOutNeighbourSetups(&w, slots), 0);
  EXPECT_EQ(plan.PutBackNeighbourSetups(&w, slots, 0), 0);
  EXPECT_EQ(LinesImage(), before);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NeighbourSlots, ::testing::Values(1u, 2u, 3u, 42u, 20261212u));

}  // namespace

}  // namespace sched3_neighbour_slots_test

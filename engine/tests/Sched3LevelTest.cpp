// Stacking levels of the jobs on a resource: on the time lines (RenumberLevels) and on the
// saved RESOURCEPLAN rows (LevelResourcePlanTable).
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "SchedFixture.h"
#include "TimelineBuilder.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched3_level_test {

namespace {
// "J1:0 J2:1 ..." by job code in the order the jobs first appear; a job whose entries do not
// all carry one level shows "J1:mixed".
std::string Levels(const std::vector<const _resourceplan*>& rows) {
  std::vector<std::string> order;
  std::map<std::string, std::string> level;
  for (const _resourceplan* r : rows) {
    if (r->TYPE[0] == 'W') continue;
    char text[32];
    snprintf(text, sizeof text, "%g", r->RESPOS);
    std::string job = r->JOBCODE;
    if (!level.count(job)) {
      order.push_back(job);
      level[job] = text;
    } else if (level[job] != text) {
      level[job] = "mixed";
    }
  }
  std::string out;
  for (const std::string& j : order) out += j + ":" + level[j] + " ";
  return out;
}

struct LevelCase {
  const char* name;
  const char* line;
  const char* levels;
};

// Bands are [level, level + quantity); a starting job takes the lowest level whose band passes
// the active bands from the bottom up.
const LevelCase kCases[] = {
    {"two overlapping jobs stack, a later one drops to the bottom",
     "W 08:00-18:00 c2; M J1 09:00-11:00 q1; M J2 10:00-12:00 q1; M J3 11:00-13:00 q1", "J1:0 J2:1 J3:0 "},
    {"interrupted job keeps its level over the night and holds its band",
     "W 08:00-12:00 c2; W 13:00-17:00 c2; M J1 09:00-12:00,13:00-14:00 q1; M J2 10:00-12:00 q1; "
     "M J3 13:00-15:00 q1",
     "J1:0 J2:1 J3:1 "},
    {"a job that ends where another starts frees its band first",
     "W 08:00-18:00 c1; M J1 09:00-10:00 q1; M J2 10:00-11:00 q1", "J1:0 J2:0 "},
    {"first gap wide enough: a narrow gap between the bands is passed over",
     "W 08:00-18:00 c4; M A 09:00-12:00 q1; M B 09:00-10:00 q1; M C 09:00-12:00 q1; M D 10:30-11:00 q2",
     "A:0 B:1 C:2 D:3 "},
    {"a gap below the active bands is reused",
     "W 08:00-18:00 c3; M A 09:00-10:00 q1; M B 09:00-12:00 q1; M C 10:30-11:00 q1; M D 10:45-11:30 q1",
     "A:0 B:1 C:0 D:2 "},
    {"fractional quantities",
     "W 08:00-18:00 c1; M J1 09:00-12:00 q0.25; M J2 09:30-12:00 q0.5; M J3 10:00-11:00 q0.25",
     "J1:0 J2:0.25 J3:0.75 "},
    {"set-up and manufacturing of one job follow each other at one level",
     "W 08:00-18:00 c2; L J1 08:00-09:00 q1; M J1 09:00-11:00 q1; M J2 08:30-10:00 q1; M J3 10:00-12:00 q1",
     "J1:0 J2:1 J3:1 "},
};

struct StackingLevels : SchedFixture {
  std::vector<const _resourceplan*> Line(const char* res) {
    std::vector<const _resourceplan*> out;
    for (CTimelineEntry* e : *plan.FindTimeline(res)) out.push_back(&e->rec);
    return out;
  }
  std::vector<const _resourceplan*> TableRows() {
    std::vector<const _resourceplan*> out;
    for (int i = 0; i < host.Count<_resourceplan>(); i++) out.push_back(&host.Rows<_resourceplan>()[i]);
    return out;
  }
};
}  // namespace

TEST_F(StackingLevels, OnTheTimeLine) {
  for (const LevelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    plan.ClearResourcePlans();
    host.Slot<_resourceplan>().nCount = 0;
    TlAddToHost(host, "R", c.line);
    Index();
    plan.LoadResourcePlans();
    CTimeline& line = *plan.FindTimeline("R");
    for (CTimelineEntry* e : line)
      if (e->rec.TYPE[0] == 'W') e->rec.RESPOS = 7;  // working periods keep whatever they hold
    plan.RenumberAllLevels();
    EXPECT_EQ(Levels(Line("R")), c.levels);
    EXPECT_EQ(TlCheck(line, true), "");
    for (CTimelineEntry* e : line)
      if (e->rec.TYPE[0] == 'W') {
        EXPECT_EQ(e->rec.RESPOS, 7);
      }
    // Renumbering is a function of the line: a second run changes nothing.
    plan.RenumberLevels(line);
    EXPECT_EQ(Levels(Line("R")), c.levels);
  }
}

TEST_F(StackingLevels, OnTheSavedTable) {
  for (const LevelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    host.Slot<_resourceplan>().nCount = 0;
    TlAddToHost(host, "R", c.line);
    Index();
    plan.LevelResourcePlanTable();
    EXPECT_EQ(Levels(TableRows()), c.levels);
    for (const _resourceplan* r : TableRows())
      if (r->TYPE[0] == 'W') {
        EXPECT_EQ(r->RESPOS, -1);  // the loaded rows carry -1
      }
  }
}

// A row of quantity 0 inside another job's band cannot push the level: message 3600 names it
// and the job lies at level 0.
TEST_F(StackingLevels, TableRowWithoutQuantityIsReported) {
  TlAddToHost(host, "R", "W 08:00-18:00 c2; M J1 09:00-12:00 q0; M J2 10:00-11:00 q1");
  Index();
  plan.LevelResourcePlanTable();
  EXPECT_EQ(Levels(TableRows()), "J1:0 J2:0 ");
  char text[256];
  snprintf(text, sizeof text, MessageText(IDS_VELK_BAD_QUANTITY).c_str(), 0.0, "J1", "R");
  EXPECT_TRUE(LogHas(text)) << text;
}

}  // namespace sched3_level_test

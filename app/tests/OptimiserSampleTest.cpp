// The optimiser on the planned sample factory: the sample holds every setting the optimiser
// reads and every priority-schedule key its variants set, so that a run needs no answer to a
// missing parameter, and an unattended run leaves a plan whose summed lateness did not grow.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>

#include "QVParamAccess.h"
#include "ResGanttSampleFixture.h"

namespace {

struct SamplePlanFigures {
  long long nLateness = 0;  // seconds over the due dates of the planned lots
  int nPlannedLots = 0;
};

// The summed lateness of the lots whose jobs are all assigned (end of their last job past the
// lot's due date), and their count.
SamplePlanFigures SampleFigures(CVELKApp* app) {
  std::map<std::string, std::pair<int, __time64_t>> lots;  // unassigned jobs, latest end
  CQShmTable<_job>& jobs = app->planSet->m_job;
  for (int i = 0; i < jobs.GetCount(); ++i) {
    const _job* j = jobs.GetAt(i);
    auto& l = lots[ResGanttSampleField(j->LOTCODE, sizeof j->LOTCODE) + "$" + std::to_string(j->LOTNUMBER)];
    if (j->ASSIGNFLAG[0] != '1') {
      ++l.first;
      continue;
    }
    const __time64_t tEnd = j->INTBEND > j->JOBEND ? j->INTBEND : j->JOBEND;
    if (tEnd > l.second) l.second = tEnd;
  }
  SamplePlanFigures f;
  CQShmTable<_lot>& table = app->masterSet->m_lot;
  for (int i = 0; i < table.GetCount(); ++i) {
    const _lot* p = table.GetAt(i);
    auto it = lots.find(ResGanttSampleField(p->LOTCODE, sizeof p->LOTCODE) + "$" + std::to_string(p->LOTNUMBER));
    if (p->ENABLEDLOT[0] != 'Y' || it == lots.end() || it->second.first != 0) continue;
    ++f.nPlannedLots;
    if (p->EST != 0 && it->second.second > p->EST) f.nLateness += it->second.second - p->EST;
  }
  return f;
}

}  // namespace

TEST_F(ResGanttOnSample, TheOptimiserHasItsSettingsAndDoesNotWorsenTheSample) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  // The keys the optimiser's variants set (a missing one is a box per key and a schedule
  // that is not set up as meant), and its settings with the range each must keep.
  const char* const setKeys[] = {"KP_PRISCDLOTSEL1",      "KP_PRISCDLOTSEL2",      "KP_PRISCDLOTSEL3",
                                 "KP_PRISCDLOTSEL4",      "KP_PRISCDLOTSEL5",      "KP_PRISCDLOTSELORDER1",
                                 "KP_PRISCDLOTSELORDER2", "KP_PRISCDLOTSELORDER3", "KP_PRISCDLOTSELORDER4",
                                 "KP_PRISCDLOTSELORDER5", "KP_PRISCDWGTDAN",       "KP_PRISCDWGTGAI",
                                 "KP_PRISCDWGTKADO",      "KP_PRISCDWGTLT",        "KP_PRISCDWGTMITM",
                                 "KP_PRISCDWGTMLOT",      "KP_PRISCDWGTPT",        "KP_PRISCDWGTRSC",
                                 "KP_PRISCDWGTTAI"};
  for (const char* key : setKeys) {
    CString str;
    EXPECT_TRUE(QVParamText(pDoc, key, str)) << key;
  }
  const struct {
    const char* key;
    double dMin, dMax;
  } settings[] = {{"KP_OPTSCDWGTLST", 0, 1e6},    {"KP_OPTSCDWGTLSTCNT", 0, 1e6}, {"KP_OPTSCDWGTLSTAVE", 0, 1e6},
                  {"KP_OPTSCDWGTLSTSGM", 0, 1e6}, {"KP_OPTSCDWGTLT", 0, 1e6},     {"KP_OPTSCDWGTLTAVE", 0, 1e6},
                  {"KP_OPTSCDWGTLTDIFSGM", 0, 1e6}, {"KP_OPTSCDWGTDAN", 0, 1e6},  {"KP_OPTSCDWGTDANCNT", 0, 1e6},
                  {"KP_OPTSCDWGTDANAVE", 0, 1e6}, {"KP_OPTSCDWGTDANDBLCNT", 0, 1e6}, {"KP_OPTSCDWGTTAI", 0, 1e6},
                  {"KP_OPTSCDWGTTAIAVE", 0, 1e6}, {"KP_OPTSCDWGTTAISGM", 0, 1e6}, {"KP_OPTSCDWGTGAIMIN", 0, 1e6},
                  {"KP_OPTSCDWGTGAIMAX", 0, 1e6}, {"KP_OPTSCDGNRCNT", 1, 1000},   {"KP_OPTSCDDNACNT", 1, 1000},
                  {"KP_OPTSCDSDNRATIO", 0, 1},    {"KP_OPTSCDSAENB", 0, 1},       {"KP_OPTSCDSACNT", 0, 1000},
                  {"KP_OPTSCDSAINT", 1, 1000},    {"KP_OPTSCDSATEMP", 0.01, 1e6}, {"KP_OPTENDTIME", 1, 60}};
  for (const auto& s : settings) {
    CString str;
    ASSERT_TRUE(QVParamText(pDoc, s.key, str)) << s.key;
    const double d = atof(str);
    EXPECT_LE(s.dMin, d) << s.key;
    EXPECT_GE(s.dMax, d) << s.key;
  }
  // An unattended run over the planned sample: answered, and no later lot.
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  const SamplePlanFigures before = SampleFigures(app_.get());
  ASSERT_LT(0, before.nPlannedLots);
  Frame()->externalRun = 1;
  Frame()->SchemeProc(app_->mainDb, ID_QV_SCHEME_OPTIMISE);
  Frame()->externalRun = 0;
  ASSERT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  const SamplePlanFigures after = SampleFigures(app_.get());
  EXPECT_LE(before.nPlannedLots, after.nPlannedLots);
  EXPECT_LE(after.nLateness, before.nLateness) << "summed lateness " << before.nLateness << " -> " << after.nLateness;
}

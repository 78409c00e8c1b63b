// The resource Gantt's job edit commands over the planned sample factory, carried out by the
// real engine through the view's message map: after every command either every resource's
// time line passes the time-line invariant checker and the edited tables are marked, or the
// engine refused and every plan table is byte-identical and none is marked. Alignment,
// rescheduling (refused: the sample has no process parameters), division and its undoing.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ResGanttSampleFixture.h"
#include "SampleTimelines.h"
#include "TimelineBuilder.h"

namespace {

// The chart with the split dialog answered: the job's quantity in two halves.
class CSampleCmdView : public CQResGanttV {
  DECLARE_DYNCREATE(CSampleCmdView)
public:
  BOOL AskSplitParts(const CQResourceLst* pBar, const CQResGanttObj*, std::vector<double>& parts) {
    parts.clear();
    if (pBar == NULL || pBar->m_pJob == NULL || pBar->m_pJob->QTY < 2) return FALSE;
    parts = {pBar->m_pJob->QTY / 2, pBar->m_pJob->QTY - pBar->m_pJob->QTY / 2};
    return TRUE;
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CSampleCmdView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CSampleCmdView& m_v;
    BOOL AskSplitParts(const CQResourceLst* pBar, const CQResGanttObj* pRow, std::vector<double>& parts) override {
      return m_v.AskSplitParts(pBar, pRow, parts);
    }
  };
  Host m_host{*this};
};
IMPLEMENT_DYNCREATE(CSampleCmdView, CQResGanttV)

class ResGanttCmdsOnSample : public ResGanttOnSample {
protected:
  CQResGanttV* OpenChart() { return ResGanttOnSample::OpenChart(RUNTIME_CLASS(CSampleCmdView)); }
  // Every plan table as bytes.
  std::string PlanBytes() {
    std::string s;
    auto add = [&](auto& table) {
      for (int i = 0; i < table.GetCount(); ++i)
        s.append(reinterpret_cast<const char*>(table.GetAt(i)), sizeof(*table.GetAt(i)));
      s += '|';
    };
    add(app_->planSet->m_job);
    add(app_->planSet->m_assignresource);
    add(app_->planSet->m_resourceplan);
    add(app_->planSet->m_itemplan);
    add(app_->masterSet->m_lot);
    add(app_->masterSet->m_result);
    return s;
  }
  int* Modified() { return app_->planSet->m_job.m_pModified; }
  std::string TimelineProblems() { return SampleTimelineProblems(app_->planSet->m_resourceplan); }
  // Selects the main-resource bars of up to n unconfirmed jobs of the first row that has n.
  int SelectJobsOfOneRow(CQResGanttV* v, int n) {
    v->Model().ClearSelection();
    for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
      CQResGanttObj* pRow = v->Model().Rows()[i];
      if (pRow->m_pResource != NULL && pRow->m_pResource->RESTYPE[0] == 'S') continue;
      std::vector<CQResourceLst*> bars;
      for (int b = 0; b < pRow->m_nBars && static_cast<int>(bars.size()) < n; ++b) {
        CQResourceLst* pBar = &pRow->m_pBars[b];
        if (pBar->m_pJob != NULL && pBar->m_nSegs > 0 &&
            CQResGanttModel::SelectStateOfKind(pBar->GetSegment(0)->chKind) == 1 && pBar->m_pJob->FIXEDFLAG[0] == 'U')
          bars.push_back(pBar);
      }
      if (static_cast<int>(bars.size()) < n) continue;
      for (CQResourceLst* pBar : bars) v->Model().ToggleBar(pBar, pBar->GetSegment(0));
      v->Model().RecountSelection();
      return n;
    }
    return 0;
  }
  // Runs a command and checks its outcome; the JOB modified word tells whether it changed
  // the plan.
  // TRUE when the command changed the plan.
  bool RunAndCheck(const std::function<void()>& command, const char* what) {
    *Modified() = 0;
    const std::string before = PlanBytes();
    command();
    if (*Modified() == 0) {
      EXPECT_TRUE(before == PlanBytes()) << what << ": refused, yet a table changed";
      return false;
    }
    EXPECT_EQ("", TimelineProblems()) << what;
    return true;
  }
};

}  // namespace

TEST_F(ResGanttCmdsOnSample, JobEditsLeaveSoundTimeLinesOrAnUnchangedPlan) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(Plan()) << (LPCSTR)app_->requestMessage;
  ASSERT_EQ("", TimelineProblems()) << "the planned sample";
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  ASSERT_TRUE(v->IsPlanWritable());
  ASSERT_EQ(3, SelectJobsOfOneRow(v, 3));
  auto send = [v](UINT nId) { return [v, nId]() { v->SendMessage(WM_COMMAND, nId); }; };
  std::string changed;
  if (RunAndCheck(send(32853), "left alignment")) changed += "L";
  EXPECT_EQ(3, v->EditCalls());
  EXPECT_EQ(3, v->Model().SelCount()) << "the selection comes back";
  ASSERT_EQ(3, SelectJobsOfOneRow(v, 3));
  if (RunAndCheck(send(32854), "right alignment")) changed += "R";
  ASSERT_EQ(2, SelectJobsOfOneRow(v, 2));
  if (RunAndCheck(send(33189), "reschedule")) changed += "S";
  // Undoing a division of a job that is not divided: the engine refuses.
  ASSERT_EQ(1, SelectJobsOfOneRow(v, 1));
  if (RunAndCheck([v]() { v->UnsplitFirstJob(FALSE); }, "undo of a division")) changed += "u";
  // A division in two halves, then the set undone from its second split job.
  ASSERT_EQ(1, SelectJobsOfOneRow(v, 1));
  const std::string strJob = v->Model().SelBars()[0]->m_pJob->JOBCODE;
  if (RunAndCheck(send(32851), "division")) changed += "D";
  std::string strSecond = strJob.substr(0, strJob.size() - 4) + "0002";
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pBar = NULL;
  if (v->FindJobBar(strSecond.c_str(), &pRow, &pBar) == 0) {
    v->Model().ClearSelection();
    v->Model().ToggleBar(pBar, pBar->GetSegment(0));
    v->Model().RecountSelection();
    if (RunAndCheck(send(32860), "undo of the whole division")) changed += "U";
  }
  EXPECT_NE(std::string::npos, changed.find('D')) << "the engine divides an unconfirmed job of the sample";
  EXPECT_NE(std::string::npos, changed.find('U')) << "and undoes the division from its second split job";
  // The main frame has no stock graph to hand the left column to: it says so.
  const int nBefore = prompts.GetCount();
  v->SendMessage(WM_COMMAND, 33080);
  std::string said;
  for (int i = nBefore; i < prompts.GetCount(); ++i) said += std::string(prompts.GetText(i)) + "\n";
  EXPECT_NE(std::string::npos, said.find("在庫グラフ連動 : not available")) << said;
  // The search command opens the lot search (dialog 175).
  const int nSearch = prompts.GetCount();
  v->SendMessage(WM_COMMAND, 32775);
  ASSERT_EQ(nSearch + 1, prompts.GetCount());
  EXPECT_EQ(AFX_PROMPT_DIALOG, prompts.GetRecord(nSearch).nKind);
  EXPECT_EQ(175u, prompts.GetRecord(nSearch).nIDTemplate);
}

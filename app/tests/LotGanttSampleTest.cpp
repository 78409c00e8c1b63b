// The lot Gantt chart in the program over the planned sample factory: the window layout with
// the lot Gantt active (beside the resource Gantt and the item Gantt) comes back the same way
// after a restart; and seeded random drags (one bar, several bars of a lot, a lot mark)
// on the chart's model over the program's document and engine either succeed with sound time
// lines or leave every table and modified word as it was.
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "AfxCheck.h"
#include "CQItemGanttV.h"
#include "CQLotGanttDocHost.h"
#include "CQLotGanttV.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"
#include "QVItemLoadViews.h"
#include "QVJobConfirm.h"
#include "ResGanttSampleFixture.h"
#include "SampleTimelines.h"
#include "TimelineBuilder.h"
#include "WinPump.h"

namespace {

const char kLotGanttLayoutSection[] = "7.1\\VIEWSVISIBLE";

class LotGanttOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
      CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, NULL);
    CMainFrame::SetViewClass(CQItemGanttV::VIEW_KIND, NULL);
    ResGanttOnSample::TearDown();
  }
  // Starts on the sample and plans it, the engine asking nothing (it inserts on its default
  // side when it finds no free capacity); the three views registered.
  bool StartPlanned(std::string& dsn) {
    if (!StartSample(dsn)) return false;
    CPromptScript prompts(IDCANCEL);
    if (!Plan()) return false;
    CQShmTable<_scheduleparam>& params = app_->masterSet->m_scheduleparam;
    if (params.GetCount() > 0) {
      _scheduleparam row = *params.GetAt(0);
      QVFieldAssign(row.NAME, "GT_SELECTDLGSHOW");
      QVFieldAssign(row.DATA, "0");
      params.Add(row);
    }
    CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, RUNTIME_CLASS(CQLotGanttV));
    CMainFrame::SetViewClass(CQResGanttV::VIEW_KIND, RUNTIME_CLASS(CQResGanttV));
    QVRegisterItemLoadViews(&CMainFrame::SetViewClass);
    return true;
  }
  static CFrameWnd* FrameOf(UINT n) { return CMainFrame::GetViewInf(n)->frame; }
  static CQLotGanttV* LotView() {
    CFrameWnd* pFrame = FrameOf(CQLotGanttV::VIEW_KIND);
    return pFrame != NULL ? dynamic_cast<CQLotGanttV*>(pFrame->GetActiveView()) : NULL;
  }
  HWND TopChild() { return ::GetWindow(Frame()->m_hWndMDIClient, GW_CHILD); }

  // Bytes and modified words of every table a chart edit may touch.
  std::string TablesImage() {
    std::string out;
    auto add = [&](CQShmTableBase& t) {
      const int n = t.GetCount();
      out.append(reinterpret_cast<const char*>(&n), sizeof n);
      out += t.m_pModified != NULL ? static_cast<char>('0' + *t.m_pModified) : '-';
      if (t.m_pRecords != NULL)
        out.append(static_cast<const char*>(t.m_pRecords), static_cast<size_t>(n) * t.m_nRecordSize);
    };
    for (CQShmTableBase* t : Touched()) add(*t);
    return out;
  }
  std::vector<CQShmTableBase*> Touched() {
    return {&app_->planSet->m_job,      &app_->planSet->m_assignresource, &app_->planSet->m_resourceplan,
            &app_->planSet->m_itemplan, &app_->planSet->m_stocksubinf,    &app_->masterSet->m_lot,
            &app_->masterSet->m_order,  &app_->masterSet->m_result,       &app_->masterSet->m_storehouse};
  }
  std::string TimelineProblems() { return SampleTimelineProblems(app_->planSet->m_resourceplan); }
};

}  // namespace

// Three views with the lot Gantt active: after a restart the same three reopen with the lot
// Gantt on top; /R opens none.
TEST_F(LotGanttOnSample, TheLayoutWithTheLotGanttActiveComesBack) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  Frame()->ShowWindow(SW_SHOWNORMAL);
  const UINT kinds[] = {CQResGanttV::VIEW_KIND, CQItemGanttV::VIEW_KIND, CQLotGanttV::VIEW_KIND};
  for (UINT n : kinds) ASSERT_NE(nullptr, Frame()->OpenNewView(n, TRUE)) << n;
  CQLotGanttV* v = LotView();
  ASSERT_NE(nullptr, v);
  ASSERT_LT(0, v->Model().RowCount()) << "the planned lots are shown";
  ASSERT_TRUE(v->Model().CheckInvariants());
  static_cast<CMDIChildWnd*>(FrameOf(CQResGanttV::VIEW_KIND))->MDIActivate();
  static_cast<CMDIChildWnd*>(FrameOf(CQLotGanttV::VIEW_KIND))->MDIActivate();
  app_->SaveLayout(Frame());
  EXPECT_EQ(static_cast<int>(CQLotGanttV::VIEW_KIND),
            static_cast<int>(app_->GetProfileInt(kLotGanttLayoutSection, "TOPLEVELID", -1)));

  TearDownApp();
  ASSERT_NE(nullptr, Start(dsn));
  for (UINT n : kinds) EXPECT_NE(nullptr, FrameOf(n)) << n;
  ASSERT_NE(nullptr, FrameOf(CQLotGanttV::VIEW_KIND));
  EXPECT_EQ(FrameOf(CQLotGanttV::VIEW_KIND)->GetSafeHwnd(), TopChild()) << "the lot Gantt is on top";
  CQLotGanttV* v2 = LotView();
  ASSERT_NE(nullptr, v2);
  EXPECT_TRUE(v2->Model().CheckInvariants());

  TearDownApp();
  ASSERT_NE(nullptr, StartLine("/D" + dsn + "/Uplanner/R"));
  for (UINT n : kinds) EXPECT_EQ(nullptr, FrameOf(n)) << n;
  EXPECT_EQ(nullptr, TopChild());
}

// Drags at random (seeded) on the chart's model alone with the program's document and engine:
// every edit either succeeds and leaves sound time lines, or leaves every table and modified
// word byte for byte as it was; the model's invariants hold after every step.
TEST_F(LotGanttOnSample, RandomDragsSucceedSoundlyOrChangeNothing) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  ASSERT_EQ("", TimelineProblems()) << "the planned sample";
  CCheckRecorder checks;  // a broken invariant fails the case with its condition
  CQLotGanttModel model;
  CQLotGanttDocHost host(pDoc, &model);
  model.SetHost(&host);
  QVLotGanttSettings& set = model.Settings();
  set.nBarMoveMes = 0;
  set.nBarConfirm = 0;  // the jobs stay unconfirmed, so every one may be dragged again
  set.nMarkDispDlg = 0;
  ASSERT_TRUE(model.Build());
  ASSERT_TRUE(model.CheckInvariants()) << checks.GetText();
  ASSERT_LT(0, model.RowCount());
  std::mt19937 rng(20261214);
  CPromptScript prompts(IDOK);
  int nDone = 0, nRefused = 0, nMarks = 0;
  std::map<int, int> refusals;  // the engine's answers of the refused drags
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    // Rows with unconfirmed bars.
    std::vector<CQLotGanttObj*> rows;
    for (INT_PTR i = 0; i < model.RowCount(); ++i) {
      CQLotGanttObj* pRow = model.Row(i);
      for (int b = 0; b < pRow->BarCount(); ++b)
        if (pRow->Bar(b)->m_pJob->FIXEDFLAG[0] == 'U') {
          rows.push_back(pRow);
          break;
        }
    }
    ASSERT_FALSE(rows.empty());
    CQLotGanttObj* pRow = rows[rng() % rows.size()];
    const long long nShift = (static_cast<long long>(rng() % 73) - 36) * 600;
    const int nKind = static_cast<int>(rng() % 3);
    for (CQShmTableBase* t : Touched())
      if (t->m_pModified != NULL) *t->m_pModified = 0;
    const std::string before = TablesImage();
    if (nKind == 2 && pRow->m_pLot != NULL) {
      // A lot mark: the due date or the earliest start moves; no engine call.
      const int nMark = rng() % 2 == 0 ? QVLOT_MARK_DUE : QVLOT_MARK_EST;
      const std::string key = static_cast<LPCSTR>(pRow->m_strKey);
      const __time64_t tm = (nMark == QVLOT_MARK_DUE ? pRow->m_pLot->EST : pRow->m_pLot->SST) + nShift;
      ASSERT_TRUE(model.ChangeMark(pRow, nMark, tm));
      ASSERT_TRUE(model.CheckInvariants()) << checks.GetText();
      CQLotGanttObj* pAfter = model.FindRow(key.c_str());
      ASSERT_NE(nullptr, pAfter);
      ASSERT_NE(nullptr, pAfter->m_pLot);
      EXPECT_EQ(tm, nMark == QVLOT_MARK_DUE ? pAfter->m_pLot->EST : pAfter->m_pLot->SST);
      EXPECT_EQ(1, *app_->masterSet->m_lot.m_pModified);
      EXPECT_EQ(0, *app_->planSet->m_job.m_pModified) << "a mark touches no plan table";
      ++nMarks;
      continue;
    }
    // One bar, or up to three unconfirmed bars of the lot.
    CStringArray codes;
    __time64_t tMin = 0, tMax = 0;
    const int nWanted = nKind == 0 ? 1 : 3;
    for (int b = 0; b < pRow->BarCount() && codes.GetSize() < nWanted; ++b) {
      const CQResourceBarList* pBar = pRow->Bar(b);
      if (pBar->m_pJob->FIXEDFLAG[0] != 'U') continue;
      codes.Add(pBar->m_strJob);
      tMin = tMin == 0 || pBar->m_pJob->JOBSTART < tMin ? pBar->m_pJob->JOBSTART : tMin;
      tMax = pBar->m_pJob->JOBEND > tMax ? pBar->m_pJob->JOBEND : tMax;
    }
    model.DeselectAll();
    model.SelectJobsByCode(codes);
    ASSERT_TRUE(model.CheckInvariants()) << checks.GetText();
    ASSERT_TRUE(model.CanDragSelection());
    const int n = model.MoveSelectedJobs(tMin + nShift, tMax + nShift);
    ASSERT_TRUE(model.CheckInvariants()) << "result " << n << " " << checks.GetText();
    if (n == 0) {
      ++nDone;
      EXPECT_EQ("", TimelineProblems());
      EXPECT_EQ(1, *app_->planSet->m_job.m_pModified);
      EXPECT_EQ(codes.GetSize(), model.SelCount()) << "the moved jobs are selected again";
    } else {
      ++nRefused;
      refusals[n]++;
      EXPECT_TRUE(before == TablesImage()) << "result " << n;
    }
  }
  EXPECT_LT(0, nDone) << "some drags succeed";
  std::string strRefusals;
  for (const auto& kv : refusals) strRefusals += " " + std::to_string(kv.first) + "x" + std::to_string(kv.second);
  printf("random drags: %d done, %d refused (answers%s), %d marks, plan writable %d\n", nDone, nRefused,
         strRefusals.c_str(), nMarks, host.IsPlanWritable());
}


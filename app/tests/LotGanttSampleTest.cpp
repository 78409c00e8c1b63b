// The lot Gantt chart in the program over the planned sample factory: the window layout with
// the lot Gantt active (beside the resource Gantt and the item Gantt) comes back the same way
// after a restart; the lot start constraint command adds, updates and deletes a constraint
// with its day log lines; and seeded random drags (one bar, several bars of a lot, a lot mark)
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
#include "QVGanttTime.h"
#include "QVParamAccess.h"
#include "QVBoardHooks.h"
#include "QVFieldText.h"
#include "QVItemLoadViews.h"
#include "QVJobConfirm.h"
#include "ResGanttSampleFixture.h"
#include "TimelineBuilder.h"
#include "WinPump.h"

// The lot Gantt with its print steps reachable.
class CLotGanttPrintProbe : public CQLotGanttV {
  DECLARE_DYNCREATE(CLotGanttPrintProbe)
public:
  void Begin(CDC* pDC, CPrintInfo* pInfo) { OnBeginPrinting(pDC, pInfo); }
  void End(CDC* pDC, CPrintInfo* pInfo) { OnEndPrinting(pDC, pInfo); }
};
IMPLEMENT_DYNCREATE(CLotGanttPrintProbe, CQLotGanttV)

namespace {

const char kLotGanttLayoutSection[] = "7.1\\VIEWSVISIBLE";

class LotGanttOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    QVRegisterDialog(QVDLG_LOT_START_CONSTRAINT, NULL);
    CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, NULL);
    CMainFrame::SetViewClass(CQItemGanttV::VIEW_KIND, NULL);
    ResGanttOnSample::TearDown();
  }
  // Starts on the sample and plans it, the engine asking nothing (it inserts on its default
  // side when it finds no free capacity); the three views registered.
  bool StartPlanned(std::string& dsn) {
    if (!StartSample(dsn)) return false;
    CPromptScript prompts(IDCANCEL);
    if (!Plan() || !ShowFirstPlanWeek()) return false;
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
  // The time lines of every resource as the engine reads them, each checked.
  std::string TimelineProblems() {
    CQShmTable<_resourceplan>& plan = app_->planSet->m_resourceplan;
    std::map<std::string, CTimeline> lines;
    std::vector<CTimelineEntry> entries(static_cast<size_t>(plan.GetCount()));
    for (int i = 0; i < plan.GetCount(); ++i) {
      entries[i].rec = *plan.GetAt(i);
      entries[i].nJobLink = 0;
      entries[i].bNew = 0;
      lines[entries[i].rec.RESCODE].push_back(&entries[i]);
    }
    std::string problems;
    for (auto& kv : lines) {
      const std::string s = TlCheck(kv.second, false);
      if (!s.empty()) problems += kv.first + ": " + s + "\n";
    }
    return problems;
  }
};

// What the lot start constraint dialog answers: the second lot constrained by the first, and
// whether to delete.
struct LotConstraintAnswer {
  BOOL bDelete = FALSE;
  int nAsked = 0;
  _lotstartconstrain rec = {};
};
LotConstraintAnswer g_lotConstraintAnswer;

BOOL AnswerLotConstraint(void* pArgs) {
  QVBoardLotConstraintArgs* pA = static_cast<QVBoardLotConstraintArgs*>(pArgs);
  ++g_lotConstraintAnswer.nAsked;
  _lotstartconstrain& r = *pA->pRec;
  memset(&r, 0, sizeof r);
  memcpy(r.LOTCODE, pA->pSecond->LOTCODE, sizeof r.LOTCODE);
  r.LOTNUMBER = pA->pSecond->LOTNUMBER;
  QVFieldAssign(r.ITEMCODE, "LGITEM");
  memcpy(r.PREVLOTCODE, pA->pFirst->LOTCODE, sizeof r.PREVLOTCODE);
  r.PREVLOTNUMBER = pA->pFirst->LOTNUMBER;
  QVFieldAssign(r.RESERVE1, "SS");
  *pA->pbDelete = g_lotConstraintAnswer.bDelete;
  g_lotConstraintAnswer.rec = r;
  return TRUE;
}

}  // namespace

// Three views with the lot Gantt active, its time axis scrolled: after a restart the same
// three reopen with the lot Gantt on top at the same first time column; /R opens none.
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
  const DWORD nLeft = QVGANTT_FIRST_TIME_COL + 12;
  ASSERT_LT(nLeft, v->GetColCount());
  v->SetLeftCol(nLeft);
  ASSERT_EQ(nLeft, v->GetLeftCol());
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
  EXPECT_EQ(nLeft, v2->GetLeftCol()) << "the first shown time column came back";
  EXPECT_TRUE(v2->Model().CheckInvariants());

  TearDownApp();
  ASSERT_NE(nullptr, StartLine("/D" + dsn + "/Uplanner/R"));
  for (UINT n : kinds) EXPECT_EQ(nullptr, FrameOf(n)) << n;
  EXPECT_EQ(nullptr, TopChild());
}

// Two lots selected on the chart: the constraint command adds the record (5164), asked again
// updates it (5163), and with the delete box removes it (5165); the table is back as it was.
TEST_F(LotGanttOnSample, TheLotStartConstraintCommandAddsUpdatesAndDeletes) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  Frame()->ShowWindow(SW_SHOWNORMAL);
  ASSERT_NE(nullptr, Frame()->OpenNewView(CQLotGanttV::VIEW_KIND, TRUE));
  CQLotGanttV* v = LotView();
  ASSERT_NE(nullptr, v);
  // The first bars of two lots with lot records.
  CStringArray jobs;
  for (INT_PTR i = 0; i < v->Model().RowCount() && jobs.GetSize() < 2; ++i) {
    CQLotGanttObj* pRow = v->Model().Row(i);
    if (pRow->m_pLot != NULL && pRow->BarCount() > 0) jobs.Add(pRow->Bar(0)->m_strJob);
  }
  ASSERT_EQ(2, jobs.GetSize());
  v->Model().SelectJobsByCode(jobs);
  ASSERT_EQ(2, v->Model().SelCount());
  ASSERT_TRUE(v->Model().CheckInvariants());
  CQShmTable<_lotstartconstrain>& table = app_->masterSet->m_lotstartconstrain;
  const int nBefore = table.GetCount();
  QVRegisterDialog(QVDLG_LOT_START_CONSTRAINT, &AnswerLotConstraint);
  g_lotConstraintAnswer = LotConstraintAnswer();
  const struct {
    BOOL bDelete;
    const char* pszVerb;
    int nCount;
  } steps[] = {{FALSE, "追加", nBefore + 1}, {FALSE, "更新", nBefore + 1}, {TRUE, "削除", nBefore}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.pszVerb);
    g_lotConstraintAnswer.bDelete = s.bDelete;
    const size_t nLogBefore = Log().size();
    v->SendMessage(WM_COMMAND, 32893, 0);
    const _lotstartconstrain& r = g_lotConstraintAnswer.rec;
    CString strLine;
    strLine.Format("ロット開始制約レコード %s [%s][%03d] [%s][%03d][%s]", s.pszVerb,
                   static_cast<LPCSTR>(QVFieldString<CString>(r.PREVLOTCODE, sizeof r.PREVLOTCODE)), r.PREVLOTNUMBER,
                   static_cast<LPCSTR>(QVFieldString<CString>(r.LOTCODE, sizeof r.LOTCODE)), r.LOTNUMBER,
                   static_cast<LPCSTR>(QVFieldString<CString>(r.ITEMCODE, sizeof r.ITEMCODE)));
    EXPECT_NE(std::string::npos, Log().find(static_cast<LPCSTR>(strLine), nLogBefore)) << (LPCSTR)strLine;
    EXPECT_EQ(s.nCount, table.GetCount());
    EXPECT_EQ(1, *table.m_pModified);
    EXPECT_TRUE(v->Model().CheckInvariants());
  }
  EXPECT_EQ(3, g_lotConstraintAnswer.nAsked);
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
      EXPECT_TRUE(before == TablesImage()) << "result " << n;
    }
  }
  EXPECT_LT(0, nDone);
  printf("random drags: %d done, %d refused, %d marks\n", nDone, nRefused, nMarks);
}

// Printing with a print period of its own over a narrow page: while the page is made the
// chart shows the print period with columns fitted to the page; afterwards the screen is as it
// was (period, time columns and their width, row heights, first row and first time column).
TEST_F(LotGanttOnSample, PrintingLeavesTheScreenAsItWas) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  CVELKDoc* pDoc = QVGetAppDoc();
  const struct {
    const char* key;
    const char* value;
  } print[] = {{"GT_LOTPRINTRANGE", "1"},
               {"GT_LOTPRINTRANGESTARTSEL", "2"},
               {"GT_LOTPRINTRANGESTARTABSDTM", "2027/01/05 00:00:00"},
               {"GT_LOTPRINTRANGEENDSEL", "2"},
               {"GT_LOTPRINTRANGEENDABSDTM", "2027/01/07 00:00:00"}};
  for (const auto& p : print) WriteKpValue(pDoc, p.key, p.value, NULL);
  CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, RUNTIME_CLASS(CLotGanttPrintProbe));
  Frame()->ShowWindow(SW_SHOWNORMAL);
  ASSERT_NE(nullptr, Frame()->OpenNewView(CQLotGanttV::VIEW_KIND, TRUE));
  auto* v = dynamic_cast<CLotGanttPrintProbe*>(LotView());
  ASSERT_NE(nullptr, v);
  ASSERT_LT(QVGANTT_FIRST_DATA_ROW + 1, v->GetRowCount());
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW + 1);
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 5);
  v->SetRowHeight(QVGANTT_FIRST_DATA_ROW, QVGANTT_FIRST_DATA_ROW, 47);  // one row sized alone
  auto screen = [v]() {
    std::string s;
    s += "start " + std::to_string(static_cast<long long>(v->m_tmDispStart));
    s += " end " + std::to_string(static_cast<long long>(v->m_tmDispEnd));
    s += " cols " + std::to_string(v->m_nColCount) + " width " + std::to_string(v->m_nTimeColWidth);
    s += " grid cols " + std::to_string(v->GetColCount());
    s += " col width " + std::to_string(v->GetColWidth(QVGANTT_FIRST_TIME_COL + 1));
    s += " top " + std::to_string(v->GetTopRow()) + " left " + std::to_string(v->GetLeftCol());
    s += " heights";
    for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= v->GetRowCount(); ++r) s += " " + std::to_string(v->GetRowHeight(r));
    return s;
  };
  const std::string before = screen();
  const QVGanttTime tShown = v->m_tmDispStart;
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  CBitmap page;
  ASSERT_TRUE(page.CreateCompatibleBitmap(&dc, 400, 300));
  CBitmap* pOld = dc.SelectObject(&page);
  CPrintInfo info;
  info.m_bPreview = FALSE;
  v->Begin(&dc, &info);
  EXPECT_EQ(QVGanttMakeLocal(2027, 1, 5, 0, 0, 0), v->m_tmDispStart) << "the print period is shown while printing";
  EXPECT_NE(tShown, v->m_tmDispStart);
  v->End(&dc, &info);
  dc.SelectObject(pOld);
  EXPECT_EQ(before, screen());
  EXPECT_TRUE(v->Model().CheckInvariants());
}

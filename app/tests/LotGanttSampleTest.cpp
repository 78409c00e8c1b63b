// The lot Gantt chart in the program over the planned sample factory: the window layout with
// the lot Gantt active (beside the resource Gantt and the item Gantt) comes back the same way
// after a restart; and seeded random drags (one bar, several bars of a lot, a lot mark)
// on the chart's model over the program's document and engine either succeed with sound time
// lines or leave every table and modified word as it was.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <memory>
#include <map>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "AfxCheck.h"
#include "AppTestSupport.h"
#include "QVPlanBoardRes.h"
#include "CQItemGanttV.h"
#include "CQLotGanttDocHost.h"
#include "CQLotGanttV.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"
#include "QVItemLoadViews.h"
#include "QVJobConfirm.h"
#include "QVParamAccess.h"
#include "CQHint.h"
#include "QVBoardDialogs.h"
#include "QVBoardHooks.h"
#include "QVDialogsRes.h"
#include "SamplePrintFile.h"
#include "WinModalScript.h"
#include "ResGanttSampleFixture.h"
#include "SampleTimelines.h"
#include "TimelineBuilder.h"
#include "WinPump.h"

namespace {

// The program's lot Gantt, recording the shown period of every printed page.
class CLgPrintProbeView : public CQLotGanttV {
  DECLARE_DYNCREATE(CLgPrintProbeView)
public:
  std::vector<std::pair<QVGanttTime, QVGanttTime>> printed;

protected:
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printed.push_back({m_tmDispStart, m_tmDispEnd});
    CQLotGanttV::OnPrint(pDC, pInfo);
  }
};
IMPLEMENT_DYNCREATE(CLgPrintProbeView, CQLotGanttV)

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

  // A parameter of the planner set to a value; a parameter the planner's table lacks is added
  // (the installed defaults do not hold every setting a view stores).
  bool SetParam(const char* pszName, const char* pszValue) {
    CVELKDoc* pDoc = QVGetAppDoc();
    CString strOld;
    if (pDoc != NULL && QVParamText(pDoc, pszName, strOld)) {
      WriteKpValue(pDoc, pszName, pszValue, NULL);
      return true;
    }
    CQShmTable<_scheduleparam>& params = app_->masterSet->m_scheduleparam;
    if (params.GetCount() == 0) return false;
    CString strError;
    if (app_->masterSet->GrowTable("SCHEDULEPARAM", params.GetCount() + 8, strError) != 0) return false;
    _scheduleparam row = *params.GetAt(0);
    QVFieldAssign(row.NAME, pszName);
    QVFieldAssign(row.DATA, pszValue);
    params.Add(row);
    app_->masterKeys->Rebuild(QVM_SCHEDULEPARAM);
    return pDoc != NULL && QVParamText(pDoc, pszName, strOld) && strOld == pszValue;
  }
  static std::string ParamText(const char* pszName) {
    CString s;
    QVParamText(QVGetAppDoc(), pszName, s);
    return static_cast<LPCSTR>(s);
  }
  // The lot Gantt opened in a child frame (the program's view class).
  CQLotGanttV* OpenLotGantt() {
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(0, 0, 1280, 1024);
    if (Frame()->OpenNewView(CQLotGanttV::VIEW_KIND, TRUE) == NULL) return NULL;
    return LotView();
  }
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


// The planner scrolls the chart to a later time column and lower rows: every refresh (an
// update without hint, a reload, changed settings, another view's edit, the chart's own edit)
// shows the same column and row first and leaves the stored GT_LOTLEFTCOL as the planner set
// it; saved and started again, the chart opens on that column.
TEST_F(LotGanttOnSample, ARefreshAndARestartKeepTheFirstShownTimeColumn) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  ASSERT_TRUE(SetParam("GT_LOTLEFTCOL", "1"));
  CQLotGanttV* v = OpenLotGantt();
  ASSERT_NE(nullptr, v);
  ASSERT_LT(0, v->Model().RowCount()) << "the planned lots are shown";
  ASSERT_LT(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL + 4), v->CalcMaxLeftCol()) << "the chart can scroll";
  const DWORD nLeft = std::min<DWORD>(v->CalcMaxLeftCol() - 1, QVGANTT_FIRST_TIME_COL + 24);
  v->SetLeftCol(nLeft);
  ASSERT_EQ(nLeft, v->GetLeftCol());
  EXPECT_EQ(std::to_string(nLeft), ParamText("GT_LOTLEFTCOL")) << "a scroll stores the column";
  ASSERT_LT(QVGANTT_FIRST_DATA_ROW + 2, v->GetRowCount());
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW + 2);
  const DWORD nTop = v->GetTopRow();
  CVELKDoc* pDoc = QVGetAppDoc();
  const struct {
    const char* what;
    int nHint;  // 0: an update without hint; -1: the chart's own refresh after its edit
  } refreshes[] = {{"no hint", 0}, {"reload", 1003}, {"another view's edit", 1001}, {"settings", 1004},
                   {"own edit", -1}};
  for (const auto& r : refreshes) {
    SCOPED_TRACE(r.what);
    if (r.nHint == 0) {
      pDoc->UpdateAllViews(NULL);
    } else if (r.nHint > 0) {
      QVSendHint(pDoc, r.nHint);
    } else {
      v->Model().Host()->RefreshView();
    }
    EXPECT_EQ(nLeft, v->GetLeftCol());
    EXPECT_EQ(nTop, v->GetTopRow());
    EXPECT_EQ(std::to_string(nLeft), ParamText("GT_LOTLEFTCOL"));
    EXPECT_TRUE(v->Model().CheckInvariants());
  }
  {
    CPromptScript prompts(IDYES);
    pDoc->SaveToDatabase(app_->mainDb);
  }
  TearDownApp();
  ASSERT_NE(nullptr, Start(dsn));
  CQLotGanttV* v2 = OpenLotGantt();
  ASSERT_NE(nullptr, v2);
  EXPECT_EQ(std::to_string(nLeft), ParamText("GT_LOTLEFTCOL"));
  EXPECT_EQ(nLeft, v2->GetLeftCol()) << "the stored column comes back";
}

// A print with a print period of its own (two days of the first plan week, absolute start and
// end) shows that period alone on its pages; afterwards the screen shows what it showed
// before (period, time columns, widths, heights, scroll), after the print and after the
// preview alike, and the planner's stored first column is untouched.
TEST_F(LotGanttOnSample, APrintPeriodLeavesTheScreenAsItWas) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  const std::pair<const char*, const char*> settings[] = {{"GT_LOTLEFTCOL", "1"},
                                                          {"GT_LOTPRINTRANGE", "1"},
                                                          {"GT_LOTPRINTRANGESTARTSEL", "2"},
                                                          {"GT_LOTPRINTRANGESTARTABSDTM", "2027/01/05 00:00:00"},
                                                          {"GT_LOTPRINTRANGEENDSEL", "1"},
                                                          {"GT_LOTPRINTRANGEENDABSDTM", "2027/01/06 23:00:00"}};
  for (const auto& s : settings) ASSERT_TRUE(SetParam(s.first, s.second)) << s.first;
  CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, RUNTIME_CLASS(CLgPrintProbeView));
  auto* v = dynamic_cast<CLgPrintProbeView*>(OpenLotGantt());
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(1, v->PrintRange()) << "the print settings are read";
  ASSERT_LT(QVGANTT_FIRST_DATA_ROW + 2, v->GetRowCount());
  ASSERT_LT(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL + 12), v->CalcMaxLeftCol());
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW + 2);
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 12);
  const std::string strLeft = ParamText("GT_LOTLEFTCOL");
  ASSERT_EQ(std::to_string(QVGANTT_FIRST_TIME_COL + 12), strLeft);
  const QvGanttScreen screen = QvGanttScreenOf(v);
  ASSERT_LT(2 * 24, screen.layout.nCols) << "the screen shows more than the print period";

  QvMetaFilePrint print(v);
  ASSERT_TRUE(print.IsPrinted());
  const std::vector<std::vector<std::string>> texts = print.Texts();
  ASSERT_LE(1u, texts.size());
  ASSERT_EQ(texts.size(), v->printed.size());
  for (const auto& period : v->printed) {
    EXPECT_EQ(QVGanttMakeLocal(2027, 1, 5, 0, 0, 0), period.first) << "every page shows the print period";
    EXPECT_LE(QVGanttMakeLocal(2027, 1, 6, 23, 0, 0), period.second);
    EXPECT_GT(QVGanttMakeLocal(2027, 1, 7, 0, 0, 0), period.second);
  }
  // A day label a page has room for names a day of the print period.
  for (const auto& page : texts) {
    for (const std::string& s : page) {
      if (ResGanttIsDayLabel(s)) {
        EXPECT_TRUE(s.compare(0, 10, "2027/01/05") == 0 || s.compare(0, 10, "2027/01/06") == 0) << s;
      }
    }
  }
  EXPECT_TRUE(screen == QvGanttScreenOf(v)) << "the screen as before the print";
  EXPECT_EQ(strLeft, ParamText("GT_LOTLEFTCOL"));

  Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  ASSERT_EQ(1, Frame()->previewMode) << "the preview shows";
  {
    CPromptScript prompts(IDCANCEL);
    Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
  }
  EXPECT_EQ(0, Frame()->previewMode);
  EXPECT_TRUE(screen == QvGanttScreenOf(v)) << "the screen as before the preview";
  EXPECT_EQ(strLeft, ParamText("GT_LOTLEFTCOL"));
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// 32893 on bars of two lots opens the lot start constraint dialog on them: a new constraint
// is added (day log line 5164), the same one again updates it (5163), and its Delete removes
// it (5165); each line names both lots and the item, and the table grows and shrinks by one.
TEST_F(LotGanttOnSample, LotStartConstraintCommandWritesItsDayLogLines) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  QVRegisterBoardDialogs();
  CQLotGanttV* v = OpenLotGantt();
  ASSERT_NE(nullptr, v);
  // Two lots of serial 0 or 1 (whose final items the dialog offers), one bar of each selected.
  CStringArray codes;
  for (INT_PTR i = 0; i < v->Model().RowCount() && codes.GetSize() < 2; ++i) {
    CQLotGanttObj* pRow = v->Model().Row(i);
    if (pRow->m_pLot != NULL && pRow->m_nLotNumber <= 1 && pRow->BarCount() > 0) codes.Add(pRow->Bar(0)->m_strJob);
  }
  ASSERT_EQ(2, codes.GetSize()) << v->Model().RowCount() << " rows, the first "
                                << (v->Model().RowCount() > 0 ? (LPCSTR)v->Model().Row(0)->m_strKey : "")
                                << (v->Model().RowCount() > 0 && v->Model().Row(0)->m_pLot == NULL ? " without" : " with")
                                << " its lot record";
  CQShmTable<_lotstartconstrain>& table = app_->masterSet->m_lotstartconstrain;
  const int nBefore = table.GetCount();
  struct Step {
    const char* what;
    UINT nText;   // the day log line's text
    int nButton;  // OK or Delete on page two
    int nCount;   // constraints afterwards, over those before
  } steps[] = {{"add", 5164, IDOK, 1}, {"update", 5163, IDOK, 1}, {"delete", 5165, IDC_LS_DELETE, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The bars selected again: each edit reloads the chart.
    v->Model().DeselectAll();
    v->Model().SelectJobsByCode(codes);
    ASSERT_EQ(2, v->Model().SelRows().GetSize());
    ASSERT_TRUE(v->Model().CommandState(32893).bEnabled);
    std::string strPrev, strLot, strItem, strState;
    int nPrev = 0, nLot = 0;
    const size_t nLogBefore = Log().size();
    RunModalScript("ロット開始制約", [&] { return v->SendMessage(WM_COMMAND, 32893, 0); }, [&](HWND h) {
      char sz[64] = {};
      GetDlgItemTextA(h, IDC_LS_PREVLOT, sz, sizeof sz);
      strPrev = sz;
      GetDlgItemTextA(h, IDC_LS_LOT, sz, sizeof sz);
      strLot = sz;
      nPrev = static_cast<int>(GetDlgItemInt(h, IDC_LS_PREVSERIAL, NULL, TRUE));
      nLot = static_cast<int>(GetDlgItemInt(h, IDC_LS_SERIAL, NULL, TRUE));
      GetDlgItemTextA(h, IDC_LS_ITEM, sz, sizeof sz);
      strItem = sz;
      ClickDialogButton(h, IDC_LS_NEXT);
      GetDlgItemTextA(h, IDC_LS_STATE, sz, sizeof sz);
      strState = sz;
      if (IsWindowEnabled(GetDlgItem(h, s.nButton))) ClickDialogButton(h, s.nButton);
      if (IsWindow(h) && IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
    ASSERT_FALSE(strItem.empty()) << "the lot's final item offered; state " << strState;
    EXPECT_EQ(nBefore + s.nCount, table.GetCount()) << strState;
    CString strFormat, strLine;
    ASSERT_TRUE(strFormat.LoadString(s.nText));
    strLine.Format(strFormat, strPrev.c_str(), nPrev, strLot.c_str(), nLot, strItem.c_str());
    const std::string log = Log();
    ASSERT_LT(nLogBefore, log.size()) << "a day log line";
    EXPECT_NE(std::string::npos, log.find((LPCSTR)strLine, nLogBefore)) << (LPCSTR)strLine << "\n" << log.substr(nLogBefore);
    EXPECT_TRUE(v->Model().CheckInvariants());
  }
}

// 変更... on a job whose engine offers other resources: the plan edit dialog lists them, the
// planner picks another one, and the job moves there: the plan tables hold it on the new
// resource, the lot Gantt's bar names it, and the resource Gantt shows it in the new row only.
TEST_F(LotGanttOnSample, ThePlanEditDialogMovesAJobToAnotherResource) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  ASSERT_NE(nullptr, Frame()->OpenNewView(CQResGanttV::VIEW_KIND, TRUE));
  CFrameWnd* pResFrame = FrameOf(CQResGanttV::VIEW_KIND);
  ASSERT_NE(nullptr, pResFrame);
  auto* rv = dynamic_cast<CQResGanttV*>(pResFrame->GetActiveView());
  ASSERT_NE(nullptr, rv);
  CQLotGanttV* v = OpenLotGantt();
  ASSERT_NE(nullptr, v);
  // An unconfirmed job the engine could plan on a resource other than its own.
  std::unique_ptr<QVResCandidates> pList(new QVResCandidates);
  std::string job, from, to;
  std::vector<std::string> offered;
  for (INT_PTR i = 0; i < v->Model().RowCount() && to.empty(); ++i) {
    CQLotGanttObj* pRow = v->Model().Row(i);
    for (int b = 0; b < pRow->BarCount() && to.empty(); ++b) {
      const CQResourceBarList* pBar = pRow->Bar(b);
      if (pBar->m_pJob->FIXEDFLAG[0] != 'U' || pBar->m_pResource == NULL) continue;
      if (!v->Model().Host()->QueryJobCandidates(*pBar->m_pJob, *pList)) continue;
      offered.clear();
      for (int k = 0; k < QVRESGANTT_BUFFER_SLOTS && pList->codes[k][0] != '\0'; ++k) {
        offered.push_back(pList->codes[k]);
        if (to.empty() && offered.back() != pBar->ResCode() && rv->Model().FindRow(pList->codes[k]) != NULL)
          to = offered.back();
      }
      if (!to.empty()) {
        job = static_cast<LPCSTR>(pBar->m_strJob);
        from = pBar->ResCode();
      }
    }
  }
  ASSERT_FALSE(to.empty()) << "a job of the sample with a second possible resource";
  ASSERT_NE(nullptr, rv->Model().FindRow(from.c_str()));
  ASSERT_NE(nullptr, rv->Model().FindRow(from.c_str())->FindBar(job.c_str())) << "the resource Gantt shows the job";
  CStringArray codes;
  codes.Add(job.c_str());
  v->Model().DeselectAll();
  v->Model().SelectJobsByCode(codes);
  ASSERT_EQ(1, v->Model().SelCount());
  ASSERT_TRUE(v->Model().CommandState(32888).bEnabled);
  *app_->planSet->m_job.m_pModified = 0;
  *app_->planSet->m_assignresource.m_pModified = 0;
  std::vector<std::string> listed;
  std::string chosen;
  RunModalScript(
      "計画データ変更", [&] { return v->SendMessage(WM_COMMAND, 32888, 0); },
      [&](HWND h) {
        HWND hCombo = ::GetDlgItem(h, IDC_QPB_PE_RESOURCE);
        const int n = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
        for (int k = 0; k < n; ++k) {
          char sz[128] = {};
          ::SendMessageA(hCombo, CB_GETLBTEXT, k, reinterpret_cast<LPARAM>(sz));
          listed.push_back(sz);
          if (listed.back().compare(0, to.size() + 3, to + " | ") == 0) {
            ::SendMessageA(hCombo, CB_SETCURSEL, k, 0);
            chosen = listed.back();
          }
        }
        ClickDialogButton(h, IDOK);
        if (::IsWindow(h) && ::IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
      });
  // Every resource the engine offers is listed, with its combination count and name.
  ASSERT_EQ(offered.size(), listed.size());
  for (size_t k = 0; k < offered.size(); ++k) EXPECT_EQ(0u, listed[k].find(offered[k] + " | ")) << listed[k];
  ASSERT_FALSE(chosen.empty()) << "the other resource is offered";
  // The plan tables: the job's main assignment is on the new resource.
  CQShmTable<_assignresource>& asr = app_->planSet->m_assignresource;
  bool bOnNew = false, bOnOld = false;
  for (int i = 0; i < asr.GetCount(); ++i) {
    const _assignresource* a = asr.GetAt(i);
    if (ResGanttSampleField(a->JOBCODE, sizeof a->JOBCODE) != job) continue;
    bOnNew |= ResGanttSampleField(a->RESCODE, sizeof a->RESCODE) == to;
    bOnOld |= ResGanttSampleField(a->RESCODE, sizeof a->RESCODE) == from;
  }
  EXPECT_TRUE(bOnNew) << job << " assigned to " << to;
  EXPECT_FALSE(bOnOld) << job << " no longer on " << from;
  EXPECT_EQ(1, *app_->planSet->m_job.m_pModified);
  EXPECT_EQ(1, *app_->planSet->m_assignresource.m_pModified);
  EXPECT_EQ("", TimelineProblems());
  // The lot Gantt: the job's bar names the new resource and stays selected.
  ASSERT_EQ(1, v->Model().SelCount());
  EXPECT_EQ(job, static_cast<LPCSTR>(v->Model().SelBars()[0]->m_strJob));
  EXPECT_EQ(to, v->Model().SelBars()[0]->ResCode());
  EXPECT_TRUE(v->Model().CheckInvariants());
  // The resource Gantt: the job left its old row and shows in the new one.
  ASSERT_NE(nullptr, rv->Model().FindRow(to.c_str()));
  EXPECT_NE(nullptr, rv->Model().FindRow(to.c_str())->FindBar(job.c_str()));
  ASSERT_NE(nullptr, rv->Model().FindRow(from.c_str()));
  EXPECT_EQ(nullptr, rv->Model().FindRow(from.c_str())->FindBar(job.c_str()));
  EXPECT_TRUE(rv->Model().CheckInvariants());
}

// Help while the lot Gantt is active, from the view and from the main window's menu command:
// the manual is not installed, so both give the missing-manual message and never "not
// available".
TEST_F(LotGanttOnSample, HelpFromTheLotGanttGivesTheMissingManualMessage) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  CQLotGanttV* v = OpenLotGantt();
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(v, dynamic_cast<CQLotGanttV*>(Frame()->GetActiveFrame()->GetActiveView()));
  const struct {
    const char* what;
    CWnd* pTarget;
  } routes[] = {{"the view", v}, {"the main window", Frame()}};
  for (const auto& r : routes) {
    SCOPED_TRACE(r.what);
    const size_t nLogBefore = Log().size();
    CPromptScript prompts(IDOK);
    r.pTarget->SendMessage(WM_COMMAND, 57670, 0);
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_STREQ("No File or No [Adobe Reader] and [MS Word]", prompts.GetRecord(0).strText);
    EXPECT_EQ(std::string::npos, Log().find("not available", nLogBefore));
  }
}

// 拡張コマンド with one bar selected: the extension library receives event 61 with the two
// headers, the job's record, its item code and the record of the bar's resource.
TEST_F(LotGanttOnSample, TheExtensionCommandHandsTheJobAndResourceRecords) {
  std::string dsn;
  ASSERT_TRUE(StartPlanned(dsn)) << (LPCSTR)app_->requestMessage;
  CQLotGanttV* v = OpenLotGantt();
  ASSERT_NE(nullptr, v);
  ASSERT_LT(0, v->Model().RowCount());
  CQLotGanttObj* pRow = v->Model().Row(0);
  ASSERT_LT(0, pRow->BarCount());
  CQResourceBarList* pBar = pRow->Bar(0);
  ASSERT_NE(nullptr, pBar->m_pResource);
  v->Model().SelectOnly(pBar);
  ASSERT_TRUE(v->Model().CommandState(32884).bEnabled);
  const std::string folder = MakeTempFolder("qvlotext");
  const std::string log = folder + "\\events.txt";
  {
    EnvVar logVar("QV_STUB_LOG", log.c_str());
    EnvVar records("QV_STUB_RECORDS", "1");
    DllFolder dlls(StubFolder("ex4").c_str());
    v->SendMessage(WM_COMMAND, 32884, 0);
  }
  const std::string events = ReadAll(log);
  RemoveTree(folder);
  char szExpected[512];
  snprintf(szExpected, sizeof szExpected, "QV_VelkEx4_3 61 %lld %lld %lld ",
           static_cast<long long>(reinterpret_cast<INT_PTR>(app_->masterSet->GetHeader())),
           static_cast<long long>(reinterpret_cast<INT_PTR>(app_->planSet->GetHeader())),
           static_cast<long long>(reinterpret_cast<INT_PTR>(pBar->m_pJob)));
  EXPECT_EQ(0u, events.find(szExpected)) << events;
  const std::string tail =
      " " + std::to_string(static_cast<long long>(reinterpret_cast<INT_PTR>(pBar->m_pResource))) +
      " job=" + ResGanttSampleField(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE) +
      " item=" + ResGanttSampleField(pBar->m_pJob->ITEMCODE, sizeof pBar->m_pJob->ITEMCODE) +
      " res=" + ResGanttSampleField(pBar->m_pResource->RESCODE, sizeof pBar->m_pResource->RESCODE) + "\n";
  ASSERT_LE(tail.size(), events.size());
  EXPECT_EQ(tail, events.substr(events.size() - tail.size())) << events;
  EXPECT_EQ(1, std::count(events.begin(), events.end(), '\n')) << "one event";
}

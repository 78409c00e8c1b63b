// The lot Gantt and the resource Gantt over the planned sample factory as a planner edits
// them by mouse: the lot Gantt's column titles readable on their header colour, its rows
// counted from 1, a dragged lot kept in the row and the place the planner saw it in; and the
// toolbar's Undo, which has no plan edit to take back, greyed and doing nothing after a move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQLotGanttV.h"
#include "QvGridTyping.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"
#include "QVGanttScaleText.h"
#include "QVParamAccess.h"
#include "ResGanttSampleFixture.h"
#include "WinMouseInput.h"

namespace {

class GanttEditOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, NULL);
    ResGanttOnSample::TearDown();
  }
  // Planned (the sample's own periods bound the edits); a drag asks nothing.
  bool StartPlanned() {
    std::string dsn;
    if (!StartSample(dsn)) return false;
    CPromptScript prompts(IDCANCEL);
    if (!Plan()) return false;
    QVGanttSetClock(&ResGanttSampleClock);
    for (const char* pszKey : {"GT_LOTBARMOVEMESENB", "GT_SELECTDLGSHOW"})
      if (!SetParam(pszKey, "0")) return false;
    CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, RUNTIME_CLASS(CQLotGanttV));
    return true;
  }
  // A parameter of the planner set to a value (added when the installed defaults lack it).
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
  CQLotGanttV* OpenLotGantt() {
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(0, 0, 1280, 1024);
    CFrameWnd* pFrame = Frame()->OpenNewView(CQLotGanttV::VIEW_KIND, TRUE);
    return pFrame != NULL ? dynamic_cast<CQLotGanttV*>(pFrame->GetActiveView()) : NULL;
  }
  // The main window's answer for a command: enabled or greyed.
  BOOL Enabled(UINT nID) {
    struct Probe : CCmdUI {
      BOOL bEnabled = TRUE;
      void Enable(BOOL b) override {
        bEnabled = b;
        m_bEnableChanged = TRUE;
      }
    } probe;
    probe.m_nID = nID;
    probe.DoUpdate(Frame(), TRUE);
    return probe.bEnabled;
  }
  static _job* Job(CQShmTable<_job>& t, const CString& strCode) {
    for (int i = 0; i < t.GetCount(); ++i)
      if (strCode == t.GetAt(i)->JOBCODE) return t.GetAt(i);
    return NULL;
  }
  // A press on a screen point, a glide of dx and the release, as a planner drags.
  static void Drag(CWnd* v, CPoint pt, int dx) {
    v->ClientToScreen(&pt);
    ASSERT_EQ(::WindowFromPoint(pt), v->m_hWnd) << "the chart is what the screen shows there";
    QvMouseScript s;
    s.Place(pt.x, pt.y).Hold(700).Press().Hold(200).Glide(pt.x + dx, pt.y, 6).Hold(120).Release();
    ASSERT_TRUE(s.Play(20000));
  }
};

// A lot row (not the last one, inside the screen) with an unconfirmed bar drawn wide enough to
// grab, and the bar.
const CQResourceBarList* GrabbableBar(CQLotGanttV* v, CQLotGanttObj** ppRow) {
  CRect rcClient;
  v->GetClientRect(rcClient);
  for (INT_PTR i = 0; i < v->Model().RowCount(); ++i) {
    CQLotGanttObj* pRow = v->Model().Row(i);
    if (pRow->m_nGridRow < QVGANTT_FIRST_DATA_ROW + 1 || static_cast<DWORD>(pRow->m_nGridRow) >= v->GetRowCount())
      continue;
    for (int b = 0; b < pRow->BarCount(); ++b) {
      const CQResourceBarList* p = pRow->Bar(b);
      const CRect rc(p->m_rc);
      if (!p->m_bDrawn || p->m_pJob->FIXEDFLAG[0] != 'U' || rc.Width() < 16 || rc.bottom > rcClient.bottom - 10 ||
          rc.right + 60 > rcClient.right)
        continue;
      *ppRow = pRow;
      return p;
    }
  }
  return NULL;
}

}  // namespace

// The five titles stand in a colour that contrasts with their header colour (the window-text
// colour, black, by default); the row header counts the lots from 1.
TEST_F(GanttEditOnSample, LotGanttTitlesAreReadableAndRowsCountFromOne) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQLotGanttV* v = OpenLotGantt();
  ASSERT_NE(nullptr, v);
  ASSERT_LT(QVGANTT_FIRST_DATA_ROW + 2, v->GetRowCount());
  int nTitles = 0;
  for (DWORD c = 1; c <= 5; ++c) {
    if (v->IsColHidden(c)) continue;
    const CGXStyle& style = v->LookupStyleRowCol(0, c);
    const COLORREF crBack = style.GetInterior().GetColor(), crText = style.GetTextColor();
    auto luma = [](COLORREF cr) { return (299 * GetRValue(cr) + 587 * GetGValue(cr) + 114 * GetBValue(cr)) / 1000; };
    EXPECT_LE(128, std::abs(luma(crBack) - luma(crText))) << "title " << c << " " << (LPCSTR)v->GetValueRowCol(0, c);
    EXPECT_EQ(GetContrastTextColor(crBack, 0), crText) << c;
    ++nTitles;
  }
  EXPECT_EQ(5, nTitles) << "the sample's lot Gantt shows five text columns";
  for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= v->GetRowCount(); ++r)
    ASSERT_EQ(std::to_string(r - QVGANTT_FIRST_DATA_ROW + 1), std::string(v->GetValueRowCol(r, 0))) << "row " << r;
}

// A bar dragged to a later time: the engine moves the job, the chart rebuilds the lot, and the
// lot stays in its row with the rows above it shown as before. Undo is greyed afterwards and
// its command takes back nothing: neither the move nor the row's colour.
TEST_F(GanttEditOnSample, ADraggedLotKeepsItsRowAndUndoIsGreyed) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQLotGanttV* v = OpenLotGantt();
  ASSERT_NE(nullptr, v);
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW + 1);
  v->UpdateWindow();
  CQLotGanttObj* pRow = NULL;
  const CQResourceBarList* pBar = GrabbableBar(v, &pRow);
  ASSERT_NE(nullptr, pBar) << "an unconfirmed bar in view";
  const CString strLot = pRow->Key(), strJob = pBar->m_strJob;
  const DWORD nGridRow = static_cast<DWORD>(pRow->m_nGridRow), nTop = v->GetTopRow();
  const CRect rcBar(pBar->m_rc);
  _job* pJob = Job(app_->planSet->m_job, strJob);
  ASSERT_NE(nullptr, pJob);
  const __time64_t tStart = pJob->JOBSTART;
  {
    CPromptScript prompts(IDOK);
    Drag(v, rcBar.CenterPoint(), 48);
  }
  pJob = Job(app_->planSet->m_job, strJob);
  ASSERT_NE(nullptr, pJob);
  ASSERT_LT(tStart, pJob->JOBSTART) << "the engine moved the job later";
  CQLotGanttObj* pAfter = v->Model().FindRow(strLot);
  ASSERT_NE(nullptr, pAfter);
  EXPECT_EQ(static_cast<int>(nGridRow), pAfter->m_nGridRow) << "the lot keeps its row";
  EXPECT_EQ(nTop, v->GetTopRow()) << "the rows shown first stay";
  EXPECT_TRUE(v->Model().CheckInvariants());
  // The engine named the lines it wrote: the lot's pieces came from the piece index, and its
  // row and bars are those a full build finds.
  EXPECT_TRUE(v->Model().LastBuildPartial());
  EXPECT_TRUE(v->Model().LastBuildIndexed());
  {
    CQLotGanttModel full;
    full.SetHost(v->Model().Host());
    full.Settings() = v->Model().Settings();
    ASSERT_TRUE(full.Build());
    ASSERT_EQ(full.RowCount(), v->Model().RowCount());
    {
      const CQLotGanttObj* pFull = full.FindRow(strLot);
      ASSERT_NE(nullptr, pFull);
      const CQLotGanttObj* pShown = v->Model().FindRow(pFull->Key());
      ASSERT_NE(nullptr, pShown) << pFull->Key();
      ASSERT_EQ(pFull->BarCount(), pShown->BarCount()) << pFull->Key();
      for (int b = 0; b < pFull->BarCount(); ++b) {
        const CQResourceBarList* x = pFull->Bar(b);
        const CQResourceBarList* y = pShown->Bar(b);
        const LPCSTR pszJob = x->JobCode();
        EXPECT_STREQ(pszJob, y->JobCode()) << pFull->Key();
        EXPECT_STREQ(x->ResCode(), y->ResCode()) << pszJob;
        EXPECT_EQ(x->m_pJob, y->m_pJob) << pszJob;
        ASSERT_EQ(x->PieceCount(), y->PieceCount()) << pszJob;
        for (int k = 0; k < x->PieceCount(); ++k) {
          EXPECT_EQ(x->Piece(k)->m_tmStart, y->Piece(k)->m_tmStart) << pszJob;
          EXPECT_EQ(x->Piece(k)->m_tmEnd, y->Piece(k)->m_tmEnd) << pszJob;
        }
      }
    }
  }

  const __time64_t tMoved = pJob->JOBSTART;
  const COLORREF crRow = v->LookupStyleRowCol(nGridRow, 1).GetInterior().GetColor();
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << "no plan edit can be taken back";
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));
  Frame()->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
  v->SendMessage(WM_KEYDOWN, 'Z', 0);
  EXPECT_EQ(tMoved, Job(app_->planSet->m_job, strJob)->JOBSTART) << "the move stands";
  EXPECT_EQ(crRow, v->LookupStyleRowCol(nGridRow, 1).GetInterior().GetColor()) << "the row keeps its colour";
}

// The resource Gantt after a drag: Undo greyed as well, and its command takes nothing back.
TEST_F(GanttEditOnSample, UndoIsGreyedInTheResourceGanttAfterAMove) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQResGanttV* v = OpenChart();
  ASSERT_NE(nullptr, v);
  v->ViewSettings().nBarMoveMes = 0;
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
  v->RedrawWindow();
  CRect rcClient;
  v->GetClientRect(rcClient);
  const CQResourceLst* pBar = NULL;
  for (INT_PTR i = 0; i < v->Model().Rows().GetSize() && pBar == NULL; ++i) {
    const CQResGanttObj* pRow = v->Model().Rows()[i];
    if (pRow->m_pResource == NULL || pRow->m_pResource->RESTYPE[0] != 'M') continue;
    for (int b = 0; b < pRow->m_nBars && pBar == NULL; ++b) {
      const CQResourceLst* p = &pRow->m_pBars[b];
      if (p->m_bDrawn && p->m_pJob != NULL && p->m_pJob->FIXEDFLAG[0] == 'U' && p->m_nRight - p->m_nLeft >= 30 &&
          p->m_nBottom < rcClient.bottom - 10 && (p->m_nLeft + p->m_nRight) / 2 + 140 < rcClient.right)
        pBar = p;
    }
  }
  ASSERT_NE(nullptr, pBar) << "an unconfirmed bar in view";
  const CString strJob(pBar->m_pJob->JOBCODE);
  const __time64_t tStart = pBar->m_pJob->JOBSTART;
  {
    CPromptScript prompts(IDOK);
    Drag(v, CPoint((pBar->m_nLeft + pBar->m_nRight) / 2, (pBar->m_nTop + pBar->m_nBottom) / 2), 120);
  }
  ASSERT_EQ(0, v->Model().LastEditResult());
  _job* pJob = Job(app_->planSet->m_job, strJob);
  ASSERT_NE(nullptr, pJob);
  ASSERT_NE(tStart, pJob->JOBSTART) << "the engine moved the job";
  const __time64_t tMoved = pJob->JOBSTART;
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  Frame()->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
  EXPECT_EQ(tMoved, Job(app_->planSet->m_job, strJob)->JOBSTART) << "the move stands";
}

namespace {
// The texts of the process's tool tips that show.
std::vector<std::string> GanttEditShownTips() {
  struct Found {
    std::vector<std::string> texts;
  } found;
  ::EnumWindows(
      [](HWND h, LPARAM l) -> BOOL {
        char szClass[64] = {};
        ::GetClassNameA(h, szClass, sizeof szClass);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        if (pid == ::GetCurrentProcessId() && ::lstrcmpiA(szClass, TOOLTIPS_CLASSA) == 0 && ::IsWindowVisible(h)) {
          char sz[1024] = {};
          ::SendMessageA(h, WM_GETTEXT, sizeof sz, reinterpret_cast<LPARAM>(sz));
          reinterpret_cast<Found*>(l)->texts.push_back(sz);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.texts;
}
// The pointer brought onto a point of the view (client coordinates) and resting there.
void GanttEditRest(CWnd* v, CPoint pt) {
  v->ClientToScreen(&pt);
  QvMouseScript s;
  s.Place(pt.x - 3, pt.y).Glide(pt.x, pt.y, 2).Hold(1200);
  ASSERT_TRUE(s.Play());
}
// The tip the view would show for the bar under the pointer (its lines as the tip has them).
std::string GanttEditBarTip(const CString& strTip) {
  CString str = strTip;
  str.Replace("\n", "\r\n");
  return std::string(str);
}
}  // namespace

// A bar's tool tip shows while the pointer rests on it; a drop that moves the bar takes it away,
// and a rest on the moved bar never shows the tip of the bar as it was.
TEST_F(GanttEditOnSample, TheBarTipGoesAfterADrop) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQLotGanttV* v = OpenLotGantt();
  ASSERT_NE(nullptr, v);
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW + 1);
  v->UpdateWindow();
  CQLotGanttObj* pRow = NULL;
  const CQResourceBarList* pBar = GrabbableBar(v, &pRow);
  ASSERT_NE(nullptr, pBar) << "an unconfirmed bar in view";
  const CString strLot = pRow->Key(), strJob = pBar->m_strJob;
  const CPoint ptBar = CRect(pBar->m_rc).CenterPoint();
  GanttEditRest(v, ptBar);
  std::vector<std::string> tips;
  ASSERT_TRUE(PumpUntil([&] { return !(tips = GanttEditShownTips()).empty(); })) << "the bar's tip shows";
  const std::string strBefore = tips[0];
  ASSERT_EQ(1u, tips.size());
  EXPECT_EQ(GanttEditBarTip(pBar->m_strTip), strBefore) << "the bar's own tip";

  const __time64_t tStart = Job(app_->planSet->m_job, strJob)->JOBSTART;
  {
    CPromptScript prompts(IDOK);
    Drag(v, ptBar, 48);
  }
  ASSERT_LT(tStart, Job(app_->planSet->m_job, strJob)->JOBSTART) << "the engine moved the job later";
  QvDispatchWaiting();
  EXPECT_TRUE(GanttEditShownTips().empty()) << "the drop takes the tip away";
  CQLotGanttObj* pAfter = v->Model().FindRow(strLot);
  ASSERT_NE(nullptr, pAfter);
  const CQResourceBarList* pMoved = NULL;
  for (int b = 0; b < pAfter->BarCount(); ++b)
    if (pAfter->Bar(b)->m_strJob == strJob) pMoved = pAfter->Bar(b);
  ASSERT_NE(nullptr, pMoved);
  const CPoint ptMoved = CRect(pMoved->m_rc).CenterPoint();
  // A rest on the moved bar shows no tip of the bar as it was: only its own, if any.
  GanttEditRest(v, ptMoved);
  ::PumpUntil([&] { return !(tips = GanttEditShownTips()).empty(); }, 3000);
  for (const std::string& t : tips) {
    EXPECT_EQ(GanttEditBarTip(pMoved->m_strTip), t) << "the moved bar's own tip";
    EXPECT_NE(strBefore, t) << "its times are the new ones";
  }
}

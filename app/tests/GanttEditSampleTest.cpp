// The lot Gantt and the resource Gantt over the planned sample factory as a planner edits
// them by mouse: the lot Gantt's column titles readable on their header colour, its rows
// counted from 1, a dragged lot kept in the row and the place the planner saw it in; and the
// toolbar's Undo, which has no plan edit to take back, greyed and doing nothing after a move;
// the bars' tool tips, which show the bar under the pointer and go at a drop, the context menu
// and its jump; the result figures, readable on bars faded by a selection.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CQListViews.h"
#include "CQLotGanttV.h"
#include "QvGridTyping.h"
#include "RealKeyInput.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"
#include "QVGanttScaleText.h"
#include "QVMasterForms.h"
#include "QVParamAccess.h"
#include "ResGanttSampleFixture.h"
#include "WinMouseInput.h"

namespace {

const CQResourceBarList* GrabbableBar(CQLotGanttV* v, CQLotGanttObj** ppRow);

class GanttEditOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    CMainFrame::SetViewClass(CQLotGanttV::VIEW_KIND, NULL);
    QVRegisterListViews([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
    QVRegisterMasterForms([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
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
  // The lot Gantt opened from its second lot on, and an unconfirmed bar in view to grab; NULL
  // when the chart did not open or shows no such bar.
  const CQResourceBarList* OpenLotGanttAtABar(CQLotGanttV*& v, CQLotGanttObj*& pRow) {
    v = OpenLotGantt();
    if (v == NULL) return NULL;
    v->SetTopRow(QVGANTT_FIRST_DATA_ROW + 1);
    v->UpdateWindow();
    return GrabbableBar(v, &pRow);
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

// GrabbableBar with the second lot row shown first.
const CQResourceBarList* BarBelowTheFirstRow(CQLotGanttV* v, CQLotGanttObj** ppRow) {
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW + 1);
  v->UpdateWindow();
  return GrabbableBar(v, ppRow);
}

// The resource Gantt from 06:00 of the first day, its first rows shown, moves asking nothing;
// NULL when it did not open.
CQResGanttV* ShowResChart(CQResGanttV* v) {
  if (v == NULL) return NULL;
  v->ViewSettings().nBarMoveMes = 0;
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
  v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
  v->RedrawWindow();
  return v;
}

// A machine's unconfirmed bar drawn wide enough to grab, with room on its right inside the
// screen, or NULL.
const CQResourceLst* GrabbableResBar(CQResGanttV* v) {
  CRect rcClient;
  v->GetClientRect(rcClient);
  for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
    const CQResGanttObj* pRow = v->Model().Rows()[i];
    if (pRow->m_pResource == NULL || pRow->m_pResource->RESTYPE[0] != 'M') continue;
    for (int b = 0; b < pRow->m_nBars; ++b) {
      const CQResourceLst* p = &pRow->m_pBars[b];
      if (p->m_bDrawn && p->m_pJob != NULL && p->m_pJob->FIXEDFLAG[0] == 'U' && p->m_nRight - p->m_nLeft >= 30 &&
          p->m_nBottom < rcClient.bottom - 10 && (p->m_nLeft + p->m_nRight) / 2 + 140 < rcClient.right)
        return p;
    }
  }
  return NULL;
}

// The drawn bar of a job in the resource Gantt as it is now, or NULL.
const CQResourceLst* ResBarOfJob(CQResGanttV* v, const CString& strJob) {
  for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
    const CQResGanttObj* pRow = v->Model().Rows()[i];
    for (int b = 0; b < pRow->m_nBars; ++b) {
      const CQResourceLst* p = &pRow->m_pBars[b];
      if (p->m_bDrawn && p->m_pJob != NULL && strJob == CString(p->m_pJob->JOBCODE)) return p;
    }
  }
  return NULL;
}

CPoint ResBarMiddle(const CQResourceLst* p) { return CPoint((p->m_nLeft + p->m_nRight) / 2, (p->m_nTop + p->m_nBottom) / 2); }

std::vector<std::string> GanttEditShownTips();
void GanttEditRest(CWnd* v, CPoint pt);
std::string GanttEditBarTip(const CString& strTip);

// The pointer brought to rest on a grabbable bar of the resource Gantt until a tip shows: the
// bar, and in strTip the text of the one tip shown ("" when more than one showed); NULL when
// there is no such bar or no tip shows.
const CQResourceLst* RestOnAResBar(CQResGanttV* v, std::string& strTip) {
  const CQResourceLst* pBar = GrabbableResBar(v);
  if (pBar == NULL) return NULL;
  GanttEditRest(v, ResBarMiddle(pBar));
  std::vector<std::string> tips;
  if (!PumpUntil([&] { return !(tips = GanttEditShownTips()).empty(); })) return NULL;
  strTip = tips.size() == 1 ? tips[0] : std::string();
  return pBar;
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
  CQLotGanttV* v = NULL;
  CQLotGanttObj* pRow = NULL;
  const CQResourceBarList* pBar = OpenLotGanttAtABar(v, pRow);
  ASSERT_NE(nullptr, pBar) << "the lot Gantt open, an unconfirmed bar in view";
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

namespace {
// Every row of a lot Gantt model as text by its key: each bar's job, line and pieces.
std::map<std::string, std::string> LotGanttRowsByKey(const CQLotGanttModel& model) {
  std::map<std::string, std::string> rows;
  for (INT_PTR i = 0; i < model.RowCount(); ++i) {
    const CQLotGanttObj* pRow = model.Row(i);
    std::string s;
    for (int b = 0; b < pRow->BarCount(); ++b) {
      const CQResourceBarList* p = pRow->Bar(b);
      s += std::string(p->JobCode()) + " on " + p->ResCode() + (p->m_pJob != NULL ? "" : " (no job)");
      for (int k = 0; k < p->PieceCount(); ++k)
        s += " " + std::to_string(p->Piece(k)->m_tmStart) + "-" + std::to_string(p->Piece(k)->m_tmEnd);
      s += "\n";
    }
    rows[pRow->Key()] = s;
  }
  return rows;
}

// After a drag of a bar of lot strLot: a full build of the plan finds that lot moved and
// another lot changed as well (the engine pushed its job), and the shown model's rows are the
// full build's.
void ExpectRowsOfAFullBuild(const CQLotGanttModel& shown, const std::map<std::string, std::string>& before,
                            const std::string& strLot) {
  CQLotGanttModel full;
  full.SetHost(shown.Host());
  full.Settings() = shown.Settings();
  ASSERT_TRUE(full.Build());
  const std::map<std::string, std::string> after = LotGanttRowsByKey(full);
  ASSERT_NE(before.at(strLot), after.at(strLot)) << "the engine moved the dragged lot";
  std::vector<std::string> pushed;
  for (const auto& row : after)
    if (row.first != strLot && before.count(row.first) != 0 && before.at(row.first) != row.second)
      pushed.push_back(row.first);
  ASSERT_FALSE(pushed.empty()) << "the move pushed another lot's job";
  EXPECT_EQ(after, LotGanttRowsByKey(shown)) << "every row as a full build shows it (" << pushed[0] << " pushed)";
}
}  // namespace

// A drag whose move the engine makes by pushing the jobs after it on the machine, another
// lot's among them: the chart rebuilds that lot's row as well, and every row shows what a full
// build of the plan shows.
TEST_F(GanttEditOnSample, ADragThatPushesAnotherLotRebuildsThatLotsRowToo) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQLotGanttV* v = OpenLotGantt();
  ASSERT_NE(nullptr, v);
  CQLotGanttObj* pRow = NULL;
  const CQResourceBarList* pBar = BarBelowTheFirstRow(v, &pRow);
  ASSERT_NE(nullptr, pBar) << "an unconfirmed bar in view";
  const std::string strLot = pRow->Key();
  const std::map<std::string, std::string> before = LotGanttRowsByKey(v->Model());
  {
    CPromptScript prompts(IDOK);
    Drag(v, CRect(pBar->m_rc).CenterPoint(), 48);
  }
  EXPECT_TRUE(v->Model().CheckInvariants());
  EXPECT_TRUE(v->Model().LastBuildPartial());
  ExpectRowsOfAFullBuild(v->Model(), before, strLot);
}

// A drag in the resource Gantt while the lot Gantt is open: the lot Gantt, told only the
// edited lots, rebuilds every lot whose pieces the move changed, the jobs the engine pushed
// included, and every row shows what a full build shows.
TEST_F(GanttEditOnSample, TheLotGanttFollowsADragInTheResourceGantt) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQLotGanttV* pLots = OpenLotGantt();
  ASSERT_NE(nullptr, pLots);
  const std::map<std::string, std::string> before = LotGanttRowsByKey(pLots->Model());
  CQResGanttV* v = ShowResChart(OpenChart());
  ASSERT_NE(nullptr, v);
  const CQResourceLst* pBar = GrabbableResBar(v);
  ASSERT_NE(nullptr, pBar) << "an unconfirmed bar in view";
  const std::string strLot = CQLotGanttObj::MakeKey(QVFieldString<CString>(pBar->m_pJob->LOTCODE),
                                                    pBar->m_pJob->LOTNUMBER).GetString();
  {
    CPromptScript prompts(IDOK);
    Drag(v, ResBarMiddle(pBar), 120);
  }
  ASSERT_EQ(0, v->Model().LastEditResult());
  EXPECT_TRUE(pLots->Model().CheckInvariants());
  EXPECT_TRUE(pLots->Model().LastBuildPartial()) << "the lot Gantt was told the edited lot";
  ExpectRowsOfAFullBuild(pLots->Model(), before, strLot);
}

// The resource Gantt after a drag: Undo greyed as well, and its command takes nothing back.
TEST_F(GanttEditOnSample, UndoIsGreyedInTheResourceGanttAfterAMove) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQResGanttV* v = ShowResChart(OpenChart());
  ASSERT_NE(nullptr, v);
  const CQResourceLst* pBar = GrabbableResBar(v);
  ASSERT_NE(nullptr, pBar) << "an unconfirmed bar in view";
  const CString strJob(pBar->m_pJob->JOBCODE);
  const __time64_t tStart = pBar->m_pJob->JOBSTART;
  {
    CPromptScript prompts(IDOK);
    Drag(v, ResBarMiddle(pBar), 120);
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

// The topmost shown menu window and the text of its highlighted entry ("" when none is).
HWND GanttEditShownMenu(std::string* pHilited) {
  HWND hMenuWnd = ::FindWindowA("#32768", NULL);
  if (hMenuWnd == NULL || !::IsWindowVisible(hMenuWnd)) return NULL;
  if (pHilited != NULL) {
    pHilited->clear();
    HMENU hMenu = reinterpret_cast<HMENU>(::SendMessageA(hMenuWnd, 0x01E1 /* MN_GETHMENU */, 0, 0));
    for (int i = 0; hMenu != NULL && i < ::GetMenuItemCount(hMenu); ++i) {
      if ((::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) == 0) continue;
      char sz[128] = {};
      ::GetMenuStringA(hMenu, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
      *pHilited = sz;
    }
  }
  return hMenuWnd;
}

// A right click on a point of a chart (client coordinates) as the hand makes it. While its
// menu is tracked, a thread timer that the menu's loop dispatches notes the tips shown when the
// menu first shows, then presses the keys one a tick, noting the entry highlighted before each
// (Escape closes the menu; the arrows and Enter choose an entry as the keyboard does). True
// when the menu showed, took every key and closed.
struct GanttMenuWalk {
  explicit GanttMenuWalk(std::vector<WORD> keysToPress) : keys(std::move(keysToPress)) {}
  std::vector<WORD> keys;
  std::vector<std::string> tips;     // shown as the menu first showed
  std::vector<std::string> hilited;  // the highlighted entry before each key

  bool Run(CWnd* v, CPoint pt) {
    Current() = this;
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, &GanttMenuWalk::OnTimer);
    v->ClientToScreen(&pt);
    QvSendMouse(pt.x, pt.y, MOUSEEVENTF_RIGHTDOWN);
    QvSendMouse(pt.x, pt.y, MOUSEEVENTF_RIGHTUP);
    const bool bDone =
        ::PumpUntil([&] { return bSeen && nNext == keys.size() && GanttEditShownMenu(NULL) == NULL; }, 10000);
    ::KillTimer(NULL, nTimer);
    Current() = NULL;
    return bDone;
  }

private:
  static GanttMenuWalk*& Current() {
    static GanttMenuWalk* p = NULL;
    return p;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    GanttMenuWalk* self = Current();
    if (self == NULL || self->nNext >= self->keys.size()) return;
    std::string strHilited;
    if (GanttEditShownMenu(&strHilited) == NULL) return;
    if (!self->bSeen) self->tips = GanttEditShownTips();
    self->bSeen = true;
    self->hilited.push_back(strHilited);
    PressRealKey(self->keys[self->nNext++]);
  }
  bool bSeen = false;
  size_t nNext = 0;
};
}  // namespace

// A bar's tool tip shows while the pointer rests on it; a drop that moves the bar takes it away,
// and a rest on the moved bar never shows the tip of the bar as it was.
TEST_F(GanttEditOnSample, TheBarTipGoesAfterADrop) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQLotGanttV* v = NULL;
  CQLotGanttObj* pRow = NULL;
  const CQResourceBarList* pBar = OpenLotGanttAtABar(v, pRow);
  ASSERT_NE(nullptr, pBar) << "the lot Gantt open, an unconfirmed bar in view";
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
  EXPECT_TRUE(v->BarTip().CheckInvariants());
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

// The resource Gantt's bar tip: a rest on a bar shows the bar's text; a drop takes it away, and
// a rest on the moved bar shows only the moved bar's own text, never the bar as it was.
TEST_F(GanttEditOnSample, TheResourceGanttBarTipShowsAndGoesAfterADrop) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQResGanttV* v = ShowResChart(OpenChart());
  ASSERT_NE(nullptr, v);
  std::string strBefore;
  const CQResourceLst* pBar = RestOnAResBar(v, strBefore);
  ASSERT_NE(nullptr, pBar) << "an unconfirmed bar in view, its tip shown";
  ASSERT_FALSE(pBar->m_strTip.IsEmpty());
  EXPECT_EQ(GanttEditBarTip(pBar->m_strTip), strBefore) << "the bar's own text, in one tip";
  const CString strJob(pBar->m_pJob->JOBCODE);
  const __time64_t tStart = pBar->m_pJob->JOBSTART;
  const CPoint ptBar = ResBarMiddle(pBar);

  {
    CPromptScript prompts(IDOK);
    Drag(v, ptBar, 120);
  }
  ASSERT_EQ(0, v->Model().LastEditResult());
  _job* pJob = Job(app_->planSet->m_job, strJob);
  ASSERT_NE(nullptr, pJob);
  ASSERT_NE(tStart, pJob->JOBSTART) << "the engine moved the job";
  QvDispatchWaiting();
  EXPECT_TRUE(GanttEditShownTips().empty()) << "the drop takes the tip away";
  const CQResourceLst* pMoved = ResBarOfJob(v, strJob);
  ASSERT_NE(nullptr, pMoved) << "the moved bar in view";
  GanttEditRest(v, ResBarMiddle(pMoved));
  std::vector<std::string> tips;
  ASSERT_TRUE(PumpUntil([&] { return !(tips = GanttEditShownTips()).empty(); })) << "the moved bar's tip shows";
  for (const std::string& t : tips) {
    EXPECT_EQ(GanttEditBarTip(pMoved->m_strTip), t) << "the moved bar's own text";
    EXPECT_NE(strBefore, t) << "its times are the new ones";
  }
  EXPECT_TRUE(v->BarTip().CheckInvariants());
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// The context menu takes the tip away: none shows while the menu is tracked; and a jump of the
// menu (the bar's order in the order data) leaves no tip of the chart over the view it opens.
TEST_F(GanttEditOnSample, TheResourceGanttBarTipGoesAtTheContextMenuAndItsJump) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQResGanttV* v = ShowResChart(OpenChart());
  ASSERT_NE(nullptr, v);
  std::string strTip;
  const CQResourceLst* pBar = RestOnAResBar(v, strTip);
  ASSERT_NE(nullptr, pBar) << "an unconfirmed bar in view, its tip shown";
  EXPECT_EQ(GanttEditBarTip(pBar->m_strTip), strTip);

  GanttMenuWalk watch({VK_ESCAPE});
  const bool bShown = watch.Run(v, ResBarMiddle(pBar));
  ASSERT_TRUE(bShown) << "the right click tracked the menu and Escape closed it";
  EXPECT_TRUE(watch.tips.empty()) << "no tip over the menu: " << (watch.tips.empty() ? "" : watch.tips[0]);
  EXPECT_TRUE(v->BarTip().IsStale());

  // The menu's jump command on the chart, with the bar selected by the right click, after a
  // new rest has shown the tip again.
  ASSERT_EQ(1, v->Model().SelCount());
  QVRegisterMasterForms(&CMainFrame::SetViewClass);  // the order data the jump opens
  UINT nOrderKind = 0;
  CString strColumn;
  ASSERT_TRUE(CMainFrame::JumpTarget(33055, nOrderKind, strColumn));
  ASSERT_NE(nullptr, RestOnAResBar(v, strTip)) << "the tip shows again";
  EXPECT_FALSE(v->BarTip().IsStale());
  CPromptScript prompts(IDOK);
  v->SendMessage(WM_COMMAND, 33055, 0);  // "受注データ" of the reference menu
  QvDispatchWaiting();
  EXPECT_NE(nullptr, CMainFrame::GetViewInf(nOrderKind)->frame) << "the jump opened the order data";
  EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() > 0 ? (LPCSTR)prompts.GetText(0) : "");
  EXPECT_TRUE(GanttEditShownTips().empty()) << "no tip of the chart over the order data";
  EXPECT_TRUE(v->BarTip().IsStale()) << "the next rest sets the text afresh";
  EXPECT_TRUE(v->BarTip().CheckInvariants());
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// The lot Gantt's context menu takes the tip away: none shows while the menu is tracked; its
// jump, chosen in the menu by the keyboard (the reference submenu, its first entry), opens the
// order data with no tip of the chart over it, then or after the tip's delay.
TEST_F(GanttEditOnSample, TheLotGanttBarTipGoesAtTheContextMenuAndItsJump) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQLotGanttV* v = NULL;
  CQLotGanttObj* pRow = NULL;
  const CQResourceBarList* pBar = OpenLotGanttAtABar(v, pRow);
  ASSERT_NE(nullptr, pBar) << "the lot Gantt open, an unconfirmed bar in view";
  // The reference submenu is the menu's last entry unless entries of overlapping bars follow.
  ASSERT_FALSE(v->Model().BarOverlapsAnother(pBar));
  const CPoint ptBar = CRect(pBar->m_rc).CenterPoint();
  std::vector<std::string> tips;
  for (int nRound = 0; nRound < 2; ++nRound) {
    SCOPED_TRACE(nRound == 0 ? "the menu closed by Escape" : "the jump chosen in the menu");
    GanttEditRest(v, ptBar);
    ASSERT_TRUE(PumpUntil([&] { return !(tips = GanttEditShownTips()).empty(); })) << "the bar's tip shows";
    EXPECT_EQ(GanttEditBarTip(pBar->m_strTip), tips[0]);
    EXPECT_FALSE(v->BarTip().IsStale());
    if (nRound == 0) {
      GanttMenuWalk walk({VK_ESCAPE});
      ASSERT_TRUE(walk.Run(v, ptBar)) << "the right click tracked the menu and Escape closed it";
      EXPECT_TRUE(walk.tips.empty()) << "no tip over the menu: " << (walk.tips.empty() ? "" : walk.tips[0]);
      EXPECT_TRUE(v->BarTip().IsStale());
      EXPECT_EQ(1, v->Model().SelCount()) << "the right click selected the bar";
      continue;
    }
    QVRegisterMasterForms(&CMainFrame::SetViewClass);  // the order data the jump opens
    UINT nOrderKind = 0;
    CString strColumn;
    ASSERT_TRUE(CMainFrame::JumpTarget(33070, nOrderKind, strColumn));
    ASSERT_EQ(nullptr, CMainFrame::GetViewInf(nOrderKind)->frame) << "the order data is not open yet";
    CPromptScript prompts(IDOK);
    GanttMenuWalk walk({VK_UP, VK_RIGHT, VK_RETURN});
    ASSERT_TRUE(walk.Run(v, ptBar)) << "the menu took the keys and closed";
    ASSERT_EQ(3u, walk.hilited.size());
    EXPECT_EQ("参照", walk.hilited[1]) << "Up went to the last entry";
    EXPECT_EQ("受注データ", walk.hilited[2]) << "Right opened the reference submenu on its first entry";
    EXPECT_TRUE(walk.tips.empty()) << "no tip over the menu: " << (walk.tips.empty() ? "" : walk.tips[0]);
    ASSERT_TRUE(PumpUntil([&] { return CMainFrame::GetViewInf(nOrderKind)->frame != NULL; }))
        << "the jump opened the order data";
    QvDispatchWaiting();
    EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() > 0 ? (LPCSTR)prompts.GetText(0) : "");
    EXPECT_TRUE(GanttEditShownTips().empty()) << "no tip of the chart over the order data";
    EXPECT_FALSE(::PumpUntil([&] { return !GanttEditShownTips().empty(); }, 1500)) << "nor later, after its delay";
    // The pointer still rests on the bar: the chart's hover may have set the bar's own text again.
    EXPECT_TRUE(v->BarTip().IsStale() || v->BarTip().Text() == pBar->m_strTip) << (LPCSTR)v->BarTip().Text();
  }
  EXPECT_TRUE(v->BarTip().CheckInvariants());
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// A click on a bar selects it and every other bar fades; the result figure ("0%") in the middle
// of a faded bar's result strip stands in the contrast colour of that pale colour: dark, where
// a white figure could not be read.
TEST_F(GanttEditOnSample, TheResultFigureIsReadableOnBarsFadedByASelection) {
  ASSERT_TRUE(StartPlanned()) << (LPCSTR)app_->requestMessage;
  CQResGanttV* v = ShowResChart(OpenChart());
  ASSERT_NE(nullptr, v);
  ASSERT_NE(0, v->ViewSettings().nBarRsltDsp) << "result strips shown by default";
  const CQResourceLst* pBar = GrabbableResBar(v);
  ASSERT_NE(nullptr, pBar);
  CPoint pt = ResBarMiddle(pBar);
  v->ClientToScreen(&pt);
  QvMouseScript click;
  click.Place(pt.x, pt.y).Hold(100).Press().Hold(40).Release();
  ASSERT_TRUE(click.Play());
  ASSERT_TRUE(PumpUntil([&] { return v->Model().SelCount() == 1; })) << "the click selected the bar";
  const QvImage img = Paint(v);
  CRect rcClient;
  v->GetClientRect(rcClient);
  // The middle of each wide result strip of a faded bar in view: dark pixels there.
  int nStrips = 0;
  for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
    const CQResGanttObj* pRow = v->Model().Rows()[i];
    for (int b = 0; b < pRow->m_nBars; ++b) {
      const CQResourceLst& bar = pRow->m_pBars[b];
      if (!bar.m_bDrawn || bar.m_nSelect != 0 || bar.m_pJob == NULL) continue;
      for (int k = 0; k < bar.GetSegmentCount(); ++k) {
        const QVResSegment& seg = *bar.GetSegment(k);
        if (seg.chKind != 'M' || seg.nRight - seg.nLeft < 100 || seg.nBottom - seg.nTop < 45 ||
            seg.nLeft < v->PaintCache().rcDraw.left || seg.nRight > rcClient.right || seg.nBottom > rcClient.bottom)
          continue;
        const int xMid = (seg.nLeft + seg.nRight) / 2, yMid = seg.nBottom - (seg.nBottom - seg.nTop) / 6;
        int nDark = 0;
        for (int y = yMid - 4; y <= yMid + 4; ++y)
          for (int x = xMid - 8; x <= xMid + 8; ++x) {
            const COLORREF c = img.ColorAt(x, y);
            nDark += (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000 < 100 ? 1 : 0;
          }
        EXPECT_LT(3, nDark) << "the figure of " << ResGanttSampleField(bar.m_pJob->JOBCODE, sizeof bar.m_pJob->JOBCODE) << " at " << xMid << "," << yMid;
        ++nStrips;
      }
    }
  }
  EXPECT_LT(0, nStrips) << "faded result strips in view";
  EXPECT_TRUE(v->Model().CheckInvariants());
}

// ResGanttTestView.cpp - the resource Gantt test window (see ResGanttTestView.h).
#include "ResGanttTestView.h"

#include <algorithm>

#include "QVGridStart.h"

namespace rgtest {

namespace {
// Feeds a resource Gantt view from records held in memory and answers for the program around it.
// Resource, Working and Job append records, Finish sorts the plan rows and indexes the rest by
// pointer, and GetSource hands those maps to the view's build. The window half calls for a fixed
// order: Create, then the records, then Show, which runs Finish before the build. A record added
// after Finish is missing from the maps until Finish runs again.
void MenuWalk(CMenu* pMenu, std::vector<MenuItem>& out) {
  out.clear();
  for (UINT i = 0; pMenu != NULL && i < pMenu->GetMenuItemCount(); ++i) {
    MenuItem item;
    item.nId = pMenu->GetMenuItemID(static_cast<int>(i));
    CString s;
    pMenu->GetMenuString(i, s, MF_BYPOSITION);
    item.strText = static_cast<LPCSTR>(s);
    item.nState = pMenu->GetMenuState(i, MF_BYPOSITION);
    // The submenu is read before the push below, because push_back copies the item together with
    // its sub list.
    if (CMenu* pSub = pMenu->GetSubMenu(static_cast<int>(i))) MenuWalk(pSub, item.sub);
    out.push_back(item);
  }
}

_resourceplan PlanEntry(const char* type, const char* status, const char* res, const char* job, QVGanttTime t,
                        double dQty, double dTotal) {
  _resourceplan e = {};
  Put(e.TYPE, type);
  Put(e.STATUS, status);
  Put(e.RESCODE, res);
  Put(e.JOBCODE, job);
  e.RESDATETIME = t;
  e.RESQTY = dQty;
  e.TOTALQTY = dTotal;
  return e;
}
}  // namespace

// The comparison is exact, so a mnemonic ampersand or the shortcut text after a tab has to be part
// of pszText. The pointer leads into the given list and dies when that list is refilled.
const MenuItem* FindMenuItem(const std::vector<MenuItem>& items, const char* pszText) {
  for (const MenuItem& m : items) {
    if (m.strText == pszText) return &m;
    if (const MenuItem* p = FindMenuItem(m.sub, pszText)) return p;
  }
  return NULL;
}

// An item with a filled submenu is passed over even when its id matches, but its children are
// still searched.
const MenuItem* FindMenuId(const std::vector<MenuItem>& items, UINT nId) {
  for (const MenuItem& m : items) {
    if (m.nId == nId && m.sub.empty()) return &m;
    if (const MenuItem* p = FindMenuId(m.sub, nId)) return p;
  }
  return NULL;
}

IMPLEMENT_DYNCREATE(CTestView, CQResGanttV)

void CTestView::Resource(const char* code, const char* type, const char* spec) {
  _resource r = {};
  Put(r.RESCODE, code);
  Put(r.RESTYPE, type);
  Put(r.RESSPECGROUPCODE, spec);
  m_res.push_back(r);
}

// A period becomes two plan rows, S at its start and E at its end, with no job and the capacity in
// TOTALQTY.
void CTestView::Working(const char* res, QVGanttTime from, QVGanttTime to, double dCapacity) {
  m_plan.push_back(PlanEntry("W", "S", res, "", from, 0, dCapacity));
  m_plan.push_back(PlanEntry("W", "E", res, "", to, 0, dCapacity));
}

// One call adds the job, its resource assignment and two plan rows. The reference stays valid
// while more jobs are added, since a deque's push_back moves no elements; editing the times
// through it does not change the plan rows.
_job& CTestView::Job(const char* code, const char* res, QVGanttTime from, QVGanttTime to, const char* lot,
                     char chFixed, const char* item, const char* process, const char* customer) {
  _job j = {};
  Put(j.JOBCODE, code);
  Put(j.LOTCODE, lot);
  j.LOTNUMBER = 1;
  Put(j.ITEMCODE, item);
  Put(j.PROCESSCODE, process);
  j.JOBSTART = from;
  j.JOBEND = to;
  j.QTY = 1;
  j.FIXEDFLAG[0] = chFixed;
  m_jobs.push_back(j);
  _assignresource a = {};
  Put(a.JOBCODE, code);
  Put(a.RESCODE, res);
  Put(a.RESTYPE, "M");
  m_asr.push_back(a);
  // The order and lot are made for the first job of a lot code only. A second job in L1 with
  // another customer leaves the first customer in place.
  bool bOrder = false;
  for (const _order& o : m_orders) bOrder = bOrder || strcmp(o.LOTCODE, lot) == 0;
  if (!bOrder) {
    _order o = {};
    Put(o.LOTCODE, lot);
    Put(o.CUSTOMERCODE, customer);
    m_orders.push_back(o);
    _lot l = {};
    Put(l.LOTCODE, lot);
    l.LOTNUMBER = 1;
    m_lots.push_back(l);
  }
  // The job takes one unit at its start (-1) and gives it back at its end (+1).
  m_plan.push_back(PlanEntry("M", "S", res, code, from, -1, 1));
  m_plan.push_back(PlanEntry("M", "E", res, code, to, 1, 1));
  return m_jobs.back();
}

void CTestView::Finish(QVGanttTime from, QVGanttTime to) {
  // The time lines per resource in time order, as the plan table keeps them.
  std::stable_sort(m_plan.begin(), m_plan.end(), [](const _resourceplan& a, const _resourceplan& b) {
    const int n = strcmp(a.RESCODE, b.RESCODE);
    return n != 0 ? n < 0 : a.RESDATETIME < b.RESDATETIME;
  });
  // The maps hold addresses of the deque elements, not copies, so the records must outlive every
  // use of the maps.
  for (_resource& r : m_res) m_mapRes.SetAt(r.RESCODE, &r);
  for (_job& j : m_jobs) m_mapJobs.SetAt(j.JOBCODE, &j);
  // Job J1 on resource R1 is found under "J1$R1"; the lots below use "L1$1", the 1 being the lot
  // number Job gives.
  for (_assignresource& a : m_asr) m_mapJobRes.SetAt(CString(a.JOBCODE) + "$" + a.RESCODE, &a);
  for (_order& o : m_orders) m_mapOrders.SetAt(o.LOTCODE, &o);
  for (_lot& l : m_lots) m_mapLots.SetAt(CString(l.LOTCODE) + "$1", &l);
  m_scale.period.dspStart.nSel = 0;
  m_scale.period.dspStart.tmAbs = from;
  m_scale.period.end.nSel = 0;
  m_scale.period.end.tmAbs = to;
}

void CTestView::OnInitialUpdate() {
  // The parameter object is a member of the document, so FALSE keeps the grid from deleting it.
  if (auto* pDoc = dynamic_cast<CTestDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
  CQResGanttV::OnInitialUpdate();
}

void CTestView::GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) {
  plan.clear();
  for (const _resourceplan& e : m_plan) plan.push_back(QVGanttPlanRow{e.TYPE[0], e.STATUS[0], e.RESDATETIME});
}

BOOL CTestView::GetSource(QVResGanttSource& src) {
  // This is the vector's own storage: a plan row added later may move it and leave the pointer
  // dangling.
  src.plan.pRows = m_plan.data();
  src.plan.nCount = static_cast<int>(m_plan.size());
  src.pProcesses = src.pResults = src.pItems = src.pSpecs = src.pCustomers = &m_mapEmpty;
  src.pOrders = &m_mapOrders;
  src.pLots = &m_mapLots;
  src.pJobs = &m_mapJobs;
  src.pJobRes = &m_mapJobRes;
  src.pResources = &m_mapRes;
  return TRUE;
}

void CTestView::TrackContextMenu(CMenu* pPopup, CPoint) {
  ++m_nMenus;
  MenuWalk(pPopup, m_menu);
  const UINT nPick = m_nPick;
  // The pick is cleared before the command is sent, so a menu opened by that command does not pick
  // it again.
  m_nPick = 0;
  if (nPick != 0) SendMessage(WM_COMMAND, nPick, 0);
}

BOOL CTestView::OnCommand(WPARAM wParam, LPARAM lParam) {
  m_commands.push_back(LOWORD(wParam));
  return CQResGanttV::OnCommand(wParam, lParam);
}

CQResGanttObj* CTestView::RowOf(const char* res) {
  for (INT_PTR i = 0; i < Model().Rows().GetSize(); ++i)
    if (strcmp(Model().Rows()[i]->GetCode(), res) == 0) return Model().Rows()[i];
  return NULL;
}

CQResourceLst* CTestView::BarOf(const char* job) {
  for (INT_PTR i = 0; i < Model().Rows().GetSize(); ++i)
    for (int b = 0; b < Model().Rows()[i]->m_nBars; ++b)
      if (Model().Rows()[i]->m_pBars[b].m_pJob != NULL &&
          strcmp(Model().Rows()[i]->m_pBars[b].m_pJob->JOBCODE, job) == 0)
        return &Model().Rows()[i]->m_pBars[b];
  return NULL;
}

// Gives (-1, -1) when the row is not on the grid or there are no columns. May scroll the view.
CPoint CTestView::PointAt(const char* res, QVGanttTime t) {
  const long nRow = GridRowOf(RowOf(res));
  if (nRow < QVGANTT_FIRST_DATA_ROW || m_nColCount <= 0) return CPoint(-1, -1);
  int k = 0;
  while (k + 1 < m_nColCount && m_cols[k + 1].tmStart <= t) ++k;
  const DWORD nCol = static_cast<DWORD>(k) + QVGANTT_FIRST_TIME_COL;
  // Scrolling has to come before the cell rectangle is taken, which depends on the scroll
  // position.
  if (nCol < GetLeftCol() || nCol > GetLastVisibleCol()) SetLeftCol(nCol);
  if (static_cast<DWORD>(nRow) < GetTopRow() || static_cast<DWORD>(nRow) > GetLastVisibleRow())
    SetTopRow(static_cast<DWORD>(nRow));
  const CRect rc = CalcRectFromRowCol(static_cast<DWORD>(nRow), nCol);
  const long long nSpan = m_nStep > 0 ? m_nStep : 3600;
  // With hourly columns 60 wide, 10:30 lies 1800 * 60 / 3600 = 30 to the right of the 10:00
  // column's edge.
  const int x = rc.left + static_cast<int>((t - m_cols[k].tmStart) * rc.Width() / nSpan);
  return CPoint(std::min(x, static_cast<int>(rc.right) - 1), (rc.top + rc.bottom) / 2);
}

void CTestView::SelectJobs(std::initializer_list<const char*> jobs) {
  Model().ClearSelection();
  Model().SetAnchor(NULL, NULL);
  for (const char* job : jobs) {
    CQResourceLst* pBar = BarOf(job);
    if (pBar == NULL) continue;
    pBar->m_nSelect = 1;
    if (Model().AnchorBar() == NULL) {
      for (INT_PTR i = 0; i < Model().RowCount(); ++i) {
        CQResGanttObj* pRow = Model().Row(i);
        // The owning row is the one whose bar array contains the bar's address.
        if (pBar >= pRow->m_pBars && pBar < pRow->m_pBars + pRow->m_nBars) Model().SetAnchor(pBar, pRow);
      }
    }
  }
  // The select states were set directly on the bars, so the model's selection lists must be
  // recounted before the check.
  Model().RecountSelection();
  ExpectBoardInvariants(*this, "a selection");
}

// ---- the window ------------------------------------------------------------------------------

void ResGanttWindowTest::SetUpTestSuite() { QVStartGridComponent(); }

void ResGanttWindow::Create() {
  // The document is a member of this struct; MFC must not delete it when its last view closes.
  m_doc.m_bAutoDelete = FALSE;
  m_pFrame = new CFrameWnd;
  ASSERT_TRUE(m_pFrame->Create(NULL, "resgantt-test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 600)));
  CCreateContext context;
  context.m_pCurrentDoc = &m_doc;
  context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
  v = static_cast<CTestView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
  ASSERT_TRUE(v != NULL);
  m_pFrame->SetActiveView(v);
  m_pFrame->RecalcLayout();
  // No document template is involved here, so the initial update has to be called by hand.
  v->OnInitialUpdate();
}

void ResGanttWindow::Show(QVGanttTime from, QVGanttTime to) {
  v->Finish(from, to);
  v->DataGetAndGridMake(FALSE);
  ExpectBoardInvariants(*v, "the build");
  v->UpdateWindow();
}

void ResGanttWindow::Destroy() {
  // The frame deletes itself once its window is destroyed, hence no delete here.
  if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  m_pFrame = NULL;
  v = NULL;
}

void ResGanttWindow::Key(UINT nMessage, UINT nKey, std::initializer_list<int> held) {
  BYTE saved[256], state[256];
  ::GetKeyboardState(saved);
  memcpy(state, saved, sizeof state);
  for (int k : held) state[k] = 0x80;
  ::SetKeyboardState(state);
  // Repeat count 1; bit 29 marks Alt as held, and bits 30 and 31 mark a release.
  LPARAM lParam = 1;
  for (int k : held)
    if (k == VK_MENU) lParam |= 1 << 29;
  if (nMessage == WM_KEYUP || nMessage == WM_SYSKEYUP) lParam |= 0xC0000000;
  v->SendMessage(nMessage, nKey, lParam);
  ::SetKeyboardState(saved);
}

}  // namespace rgtest

// One drag edit on the resource Gantt over generated plans of 10,000 and 100,000 jobs on 500
// machines (the edit benchmarks' plan, laid out in the host tables, which the program's data
// sets and key indexes are bound to): a job is dropped half an hour later on its machine, the
// view calls the engine in this process, brings the key indexes up to date, rebuilds the rows
// the engine reported, selects the job again and repaints. Prints the engine's time and the
// view's share (rebuild and reselection, repaint); the view's share should stay about the
// same between the sizes. Nothing is checked against a time. Arguments (for a profiler): job
// counts to run those sizes alone, and "-edits N" for N edits in place of nine.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "BenchView.h"
#include "BenchWin.h"
#include "CQResGanttV.h"
#include "EditPlanFill.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "QVJobDragRules.h"
#include "VelkPlan.h"

namespace {

using namespace editplan;

class CBoardDragDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// The program's data sets over the host's tables (bound again after a table grew) and their
// key indexes.
struct CBoardDragSets {
  CBenchHost* pHost = NULL;
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM masterKeys;
  CQMapKeyD planKeys;

  void Bind() {
    for (int n = 0; n < QV_RECORD_TABLES; ++n) {
      const QVTableDef& def = QVGetRecordTable(n);
      const bool bPlan = def.dataSet == QV_SET_VELKD;
      CQShmTableBase* t = bPlan ? plan.GetTable(def.setType) : master.GetTable(def.setType);
      _velkslot& slot = bPlan ? pHost->m_plan.slot[def.slot] : pHost->m_master.slot[def.slot];
      if (t != NULL) t->BindBase(slot.pRecords, &slot.nCapacity, &slot.nCount, &slot.nModified);
    }
  }
  void Attach(CBenchHost* p) {
    pHost = p;
    Bind();
    masterKeys.Attach(&master, -1);
    planKeys.Attach(&plan, -1);
  }
  ~CBoardDragSets() {
    for (int n = 0; n < QV_RECORD_TABLES; ++n) {
      const QVTableDef& def = QVGetRecordTable(n);
      CQShmTableBase* t = def.dataSet == QV_SET_VELKD ? plan.GetTable(def.setType) : master.GetTable(def.setType);
      if (t != NULL) t->BindBase(NULL, NULL, NULL, NULL);
    }
  }
};

// The view over the host's tables; its engine edits run on the engine object in this process.
class CBoardDragView : public CQResGanttV {
  DECLARE_DYNCREATE(CBoardDragView)
public:
  CBoardDragSets* m_pSets = NULL;
  CVelkPlan* m_pPlan = NULL;
  double m_dEngine = 0;  // seconds in the engine during the last edit

  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CBoardDragDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResGanttV::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override { plan.clear(); }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  BOOL IsPlanWritable() { return TRUE; }
  BOOL QueryCandidates(const CQResourceLst*, const CQResGanttObj*, QVResCandidates& out) {
    memset(&out, 0, sizeof out);
    return TRUE;
  }
  BOOL GetSource(QVResGanttSource& src) {
    if (m_pSets == NULL) return FALSE;
    m_pSets->Bind();
    FillSourceFromSets(src, m_pSets->master, m_pSets->plan, m_pSets->masterKeys, m_pSets->planKeys);
    return TRUE;
  }
  int CallEngineEdit(const QVEngineEdit& e, char* pChanged) {
    if (m_pPlan == NULL || e.nCall != QV_CALL_MOVE_JOB) return -1;
    const double t0 = benchwin::Now();
    const int n = m_pPlan->UpdateJob(e.strJob, e.strResource.IsEmpty() ? NULL : static_cast<LPCSTR>(e.strResource),
                                     e.nComb, e.tm, 0, e.dQty, pChanged);
    m_dEngine += benchwin::Now() - t0;
    return n;
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CBoardDragView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CBoardDragView& m_v;
    BOOL IsPlanWritable() override { return m_v.IsPlanWritable(); }
    BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow, QVResCandidates& out) override {
      return m_v.QueryCandidates(pBar, pRow, out);
    }
    void RebuildEditKeyMaps() override {
      m_v.m_pSets->Bind();
      QVProgramHost::RebuildEditKeyMaps();
    }
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
    int CallEngineEdit(const QVEngineEdit& e, char* pChanged) override { return m_v.CallEngineEdit(e, pChanged); }
  };
  Host m_host{*this};
};
IMPLEMENT_DYNCREATE(CBoardDragView, CQResGanttV)

void BoardDrag(int nJobs, int kEdits) {
  CBenchHost host;
  EditPlanFill(host, nJobs);
  CVelkPlan plan;
  plan.AttachMasterHeader(&host.m_master);
  plan.AttachPlanHeader(&host.m_plan);
  plan.m_bLog = 0;
  plan.m_nRunMode = VELK_MODE_EDIT;
  // The engine object prepared by a first edit (indexes, time lines, item plans loaded).
  std::vector<char> changed(VELK_CHANGED_ENTRIES * VELK_CHANGED_ENTRY_BYTES, 0);
  plan.UpdateJob("L000:001:P:1:0000", NULL, 0, kStart + 1800, 0, 1, changed.data());

  CBoardDragSets sets;
  sets.Attach(&host);

  CBoardDragDoc doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = NULL;
  CBoardDragView* v = BenchOpenView<CBoardDragView>(doc, RUNTIME_CLASS(CBoardDragView), pFrame);
  v->m_pSets = &sets;
  v->SetKeyMaps(&sets.masterKeys, &sets.planKeys);
  v->m_pPlan = &plan;
  v->GanttScale().period.dspStart.nSel = 0;
  v->GanttScale().period.dspStart.tmAbs = kStart;
  v->GanttScale().period.end.nSel = 0;
  v->GanttScale().period.end.tmAbs = kStart + 60 * 86400LL - 1;
  v->GanttScale().bHideNonWork = 0;
  v->GanttScale().nRowHeight = 40;
  v->ViewSettings().nBarMoveMes = 0;
  const double tBuild0 = benchwin::Now();
  v->DataGetAndGridMake(FALSE);
  const double tBuild = benchwin::Now() - tBuild0;
  v->SetTopRow(QVGANTT_FIRST_DATA_ROW + kMachines / 2);
  benchwin::Pump();
  v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);

  // Drops of a job of machine 250 half an hour later on its machine, each one edit.
  std::vector<double> engine, view, paint, share;
  int nRebuilt = 0, nKept = 0;
  const int perMachine = nJobs / kMachines;
  for (int i = 0; i < kEdits; ++i) {
    const int k = (i * 7 + 3) % perMachine;
    char code[48];
    snprintf(code, sizeof code, "L250:001:P:%d:0000", k + 1);
    CQResGanttObj* pRow = NULL;
    CQResourceLst* pBar = NULL;
    for (INT_PTR r = 0; r < v->Model().Rows().GetSize() && pBar == NULL; ++r)
      if ((pBar = v->Model().Rows()[r]->FindBar(code)) != NULL) pRow = v->Model().Rows()[r];
    if (pBar == NULL || pBar->m_pJob == NULL) continue;
    v->Model().ClearSelection();
    pBar->m_nSelect = 1;
    v->Model().RecountSelection();
    v->SetHover(pBar, pRow, pBar->GetSegment(0));
    v->m_dEngine = 0;
    const __time64_t tStart = pBar->m_pJob->JOBSTART, tEnd = pBar->m_pJob->JOBEND;
    v->SetDragMode(QV_DRAG_TIME);
    const double t0 = benchwin::Now();
    const int n = v->EditByDrag(pRow, tStart, tEnd, 1800, 1800);
    const double t1 = benchwin::Now();
    v->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    const double t2 = benchwin::Now();
    if (n != 0) continue;
    nRebuilt = v->Model().LastRebuilt();
    nKept = v->Model().LastKept();
    engine.push_back(v->m_dEngine * 1e3);
    view.push_back(((t1 - t0) - v->m_dEngine) * 1e3);
    paint.push_back((t2 - t1) * 1e3);
    share.push_back(view.back() + paint.back());
  }
  // Medians over the edits: the machine is shared.
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  printf("%7d jobs on %d machines: full build %8.1f ms; per drag edit: engine %7.2f ms, view's share %7.2f ms "
         "(rebuild and reselection %7.2f ms, %d row(s) rebuilt, %d kept as they were; repaint %7.2f ms)\n",
         nJobs, kMachines, tBuild * 1e3, median(engine), median(share), median(view), nRebuilt, nKept, median(paint));
  pFrame->DestroyWindow();
}

}  // namespace

int main(int argc, char** argv) {
  QVStartGridComponent();
  std::vector<int> sizes;
  int nEdits = 9;
  for (int a = 1; a < argc; ++a) {
    if (strcmp(argv[a], "-edits") == 0 && a + 1 < argc) nEdits = std::max(1, atoi(argv[++a]));
    else if (atoi(argv[a]) > 0) sizes.push_back(atoi(argv[a]));
  }
  if (sizes.empty()) sizes = {10000, 100000};
  for (int n : sizes) BoardDrag(n, nEdits);
  return 0;
}

// LotGanttGenHost.h - the generated plan of ResGanttPlanGen.h as the lot Gantt's model reads
// it, for the lot Gantt's benchmarks: it answers the source and edits nothing.
#pragma once

#include "CQLotGanttModel.h"
#include "ResGanttPlanGen.h"

// The generated plan as the lot Gantt's model reads it: the resource Gantt's read-only host
// (every engine call fails, nothing is marked) with the lot Gantt's dialogs cancelled.
class CLotGanttGenHost : public CQResGanttReadOnlyHost, public IQVLotGanttHost {
public:
  ResGanttPlanGen* m_pGen = NULL;
  BOOL GetSource(QVResGanttSource& src) override {
    if (m_pGen == NULL) return FALSE;
    m_pGen->Fill(src);
    return TRUE;
  }
  void WritePlanLog(LPCSTR) override {}
  INT_PTR RunPlanEdit(QVLotPlanEdit&) override { return IDCANCEL; }
  BOOL QueryJobCandidates(const _job&, QVResCandidates&) override { return FALSE; }  // no engine
  INT_PTR RunMarkEdit(QVLotMarkEdit&) override { return IDCANCEL; }
  INT_PTR RunResultEdit(const CQResourceBarList&, _result&, int&) override { return IDCANCEL; }
  void AddChangedLots(const CStringArray&) override {}
  void ClearChangedLots() override {}
  void RefreshView() override {}
  void NotifyViews(const char*, int) override {}
  // The lot Gantt's refusals of the resource Gantt's edit path stand.
  int CopyAbilities(LPCSTR a, LPCSTR b, LPCSTR c) override { return IQVLotGanttHost::CopyAbilities(a, b, c); }
  void PublishEdit(const CStringArray* p, BOOL b) override { IQVLotGanttHost::PublishEdit(p, b); }
  INT_PTR RunPlanEditDialog(CQPlanEditDlg& d, int k, char* c, double q, LPCSTR t, CString* e, BOOL r) override {
    return IQVLotGanttHost::RunPlanEditDialog(d, k, c, q, t, e, r);
  }
  BOOL AskJobQuantity(const _job& j, LPCSTR e, double c, double& q, BOOL& f) override {
    return IQVLotGanttHost::AskJobQuantity(j, e, c, q, f);
  }
};

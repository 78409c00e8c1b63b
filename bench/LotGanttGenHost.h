// LotGanttGenHost.h - the generated plan of ResGanttPlanGen.h as the lot Gantt's model reads
// it, for the lot Gantt's benchmarks: it answers the source and edits nothing.
#pragma once

#include "CQLotGanttModel.h"
#include "ResGanttPlanGen.h"

// The generated plan as the lot Gantt's model reads it; it edits nothing.
class CLotGanttGenHost : public IQVLotGanttHost {
public:
  ResGanttPlanGen* m_pGen = NULL;
  BOOL GetSource(QVResGanttSource& src) override {
    if (m_pGen == NULL) return FALSE;
    m_pGen->Fill(src);
    return TRUE;
  }
  void WritePlanLog(LPCSTR) override {}
  int ShowBox(LPCSTR, LPCSTR, UINT) override { return IDCANCEL; }
  BOOL IsPlanWritable() override { return FALSE; }
  int CallEngineEdit(const QVEngineEdit&, char*) override { return -1; }
  double QueryJobQtyCapacity(const _job*) override { return 0; }
  BOOL QueryCandidates(const CQResourceLst*, const CQResGanttObj*, QVResCandidates&) override { return FALSE; }
  int EngineMoveSide(LPCSTR, BOOL, char*) override { return -1; }
  int EngineDivide(LPCSTR, const double*, int, char*) override { return -1; }
  int EngineUnDivide(LPCSTR, char*) override { return -1; }
  int EngineReSchedule(const char*, int, char*) override { return -1; }
  BOOL HasProcessParamNames() override { return FALSE; }
  void RebuildEditKeyMaps() override {}
  void MarkEditTablesModified() override {}
  void MarkJobModified() override {}
  void MarkOrderLotModified(BOOL, BOOL) override {}
  int GetResultRowCount() override { return 0; }
  void ReflectJobCapacity(LPCSTR) override {}
  INT_PTR RunPlanEdit(QVLotPlanEdit&) override { return IDCANCEL; }
  INT_PTR RunMarkEdit(QVLotMarkEdit&) override { return IDCANCEL; }
  INT_PTR RunResultEdit(const CQResourceBarList&, _result&, int&) override { return IDCANCEL; }
  void AddChangedLots(const CStringArray&) override {}
  void ClearChangedLots() override {}
  void RefreshView() override {}
  void NotifyViews(const char*, int) override {}
  void MarkResultModified() override {}
};

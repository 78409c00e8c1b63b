// CQLotGanttDocHost.h - the lot Gantt's side of the program over the document: the resource
// Gantt's host over the document's sets and the engine library (CQResGanttDocHost: the source,
// the engine's edits, the modified words, the key maps, the day log and the boxes), with what
// only the lot Gantt asks: its dialogs (plan edit, order/lot, result), the document's
// changed-lot list, its refresh and the notification of the other views. The window's host
// (CQLotGanttV::QVProgramHost) is one with the view's document, the view as the dialogs'
// owner and the view's own refresh; a model without a window takes one over the document,
// and its refresh is a build of the model over the changed lots.
//
// What differs from the resource Gantt's host: a result change and an unsplit show the wait
// window while the engine works; the key check after an edit goes to the lot model.
//
// Invariants:
//   D1. The resource Gantt's own edit path (CopyAbilities, PublishEdit, RunPlanEditDialog,
//       AskJobQuantity) refuses, as every lot host does (IQVLotGanttHost).
//   D2. RebuildEditKeyMaps tells the served lot model whether every key index was checked.
#pragma once

#include "CQLotGanttModel.h"
#include "CQResGanttDocHost.h"

class CQLotGanttDocHost : public CQResGanttDocHost, public IQVLotGanttHost {
public:
  // Over a document (NULL: none until a derived host gives it) for a lot model.
  explicit CQLotGanttDocHost(CVELKDoc* pDoc = NULL, CQLotGanttModel* pModel = NULL);
  // The lot model whose key check RebuildEditKeyMaps reports (a view gives its own).
  virtual CQLotGanttModel* ServedLotModel() const { return m_pLotModel; }

  int CallEngineEdit(const QVEngineEdit& e, char* pChanged) override;
  int EngineUnDivide(LPCSTR pszJob, char* pChanged) override;
  void RebuildEditKeyMaps() override;

  INT_PTR RunPlanEdit(QVLotPlanEdit& edit) override;
  BOOL QueryJobCandidates(const _job& job, QVResCandidates& out) override;
  INT_PTR RunMarkEdit(QVLotMarkEdit& edit) override;
  INT_PTR RunResultEdit(const CQResourceBarList& bar, _result& rec, int& nStatus) override;
  void AddChangedLots(const CStringArray& keys) override;
  void ClearChangedLots() override;
  // Without a window: the served model built again over the document's changed lots.
  void RefreshView() override;
  void NotifyViews(const char* pChangedRes, int nHintKind) override;

  // D1: the lot Gantt's refusals stand over the document host's edit path.
  int CopyAbilities(LPCSTR a, LPCSTR b, LPCSTR c) override { return IQVLotGanttHost::CopyAbilities(a, b, c); }
  void PublishEdit(const CStringArray* p, BOOL b) override { IQVLotGanttHost::PublishEdit(p, b); }
  INT_PTR RunPlanEditDialog(CQPlanEditDlg& d, int k, char* c, double q, LPCSTR t, CString* e, BOOL r) override {
    return IQVLotGanttHost::RunPlanEditDialog(d, k, c, q, t, e, r);
  }
  BOOL AskJobQuantity(const _job& j, LPCSTR e, double c, double& q, BOOL& f) override {
    return IQVLotGanttHost::AskJobQuantity(j, e, c, q, f);
  }

  // The text of a string resource, or the default when the resource has none.
  static CString LoadText(UINT nId, LPCSTR pszDefault);

private:
  CQLotGanttModel* m_pLotModel;
};

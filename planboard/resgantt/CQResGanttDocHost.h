// CQResGanttDocHost.h - the program's side of the resource Gantt's board over the document's
// data sets and the engine library: where a build reads from, the engine's edits and queries
// with the sets' headers, the modified words and key maps an edit touches, the day log, the
// planner's boxes and the dialogs a drop opens, and what the other views hear of an edit. The
// window's host (CQResGanttV::QVProgramHost) is one with the view's sets and the view as the
// dialogs' owner; a model without a window (a test on the program's own document) takes one
// over the document alone.
//
// Invariants:
//   H1. With no master or no plan set (or a set without its header) every engine call answers
//       -1, every query answers nothing and no modified word is touched.
//   H2. RebuildEditKeyMaps tells the served model whether every key index was checked (both
//       key maps present), so that its next partial build may keep the kept rows' pointers.
#pragma once

#include <memory>

#include "CQResGanttModel.h"

class CQMapKeyD;
class CQMapKeyM;
class CQVelkd;
class CQVelkm;
class CVELKDoc;
class CQWaitWindow;
class CView;
class CWnd;

// The data sets and key maps an edit works on, and the document that tells the other views.
struct QVResGanttSets {
  CQVelkm* pMaster = NULL;
  CQVelkd* pPlan = NULL;
  CQMapKeyM* pMasterKeys = NULL;
  CQMapKeyD* pPlanKeys = NULL;
  CVELKDoc* pDoc = NULL;
};

class CQResGanttDocHost : public virtual IQVResGanttHost {
public:
  // Over a document's sets (NULL: none until a derived host gives them) for a model.
  explicit CQResGanttDocHost(CVELKDoc* pDoc = NULL, CQResGanttModel* pModel = NULL);
  ~CQResGanttDocHost() override;
  // The sets an edit works on (the document's; a view gives its own).
  virtual QVResGanttSets Sets() const;
  // The model whose key check RebuildEditKeyMaps reports.
  virtual CQResGanttModel* ServedModel() const { return m_pModel; }
  // The owner of the boxes and dialogs (NULL: the prompt owner), and the view that is left out
  // when the other views are told of an edit (NULL: every view hears it).
  virtual CWnd* DialogOwner() const { return NULL; }
  virtual CView* EditSender() const { return NULL; }

  BOOL GetSource(QVResGanttSource& src) override;
  void WritePlanLog(LPCSTR pszText) override;
  int ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType) override;
  BOOL IsPlanWritable() override;
  int CallEngineEdit(const QVEngineEdit& e, char* pChanged) override;
  double QueryJobQtyCapacity(const _job* pJob) override;
  BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow, QVResCandidates& out) override;
  // The resources a job could be planned on (the engine's enable-resource query), as the
  // drop of a main-resource bar asks; FALSE when the engine or the data sets are not there.
  BOOL QueryEnableResources(LPCSTR pszJob, QVResCandidates& out);
  int EngineMoveSide(LPCSTR pszJob, BOOL bRight, char* pChanged) override;
  int EngineDivide(LPCSTR pszJob, const double* pQtys, int nCount, char* pChanged) override;
  int EngineUnDivide(LPCSTR pszJob, char* pChanged) override;
  int EngineReSchedule(const char* pCodes, int nCount, char* pChanged) override;
  BOOL HasProcessParamNames() override;
  void RebuildEditKeyMaps() override;
  void MarkEditTablesModified() override;
  void MarkJobModified() override;
  void MarkOrderLotModified(BOOL bOrders, BOOL bLots) override;
  int GetResultRowCount() override;
  void ReflectJobCapacity(LPCSTR pszJob) override;
  void MarkResultModified() override;
  int CopyAbilities(LPCSTR pszItem, LPCSTR pszFrom, LPCSTR pszTo) override;
  void PublishEdit(const CStringArray* pLots, BOOL bReloadHint) override;
  INT_PTR RunPlanEditDialog(CQPlanEditDlg& dlg, int nKind, char* pchConfirm, double dQty, LPCSTR pszTarget,
                            CString* pEntry, BOOL bReadOnly) override;
  BOOL AskJobQuantity(const _job& job, LPCSTR pszEntry, double dCapacity, double& dQty, BOOL& bFixed) override;
  // The wait window; a second BeginWait replaces the first.
  void BeginWait(LPCSTR pszCaption, LPCSTR pszText) override;
  void EndWait() override;

  // The source over a set pair and their key indexes.
  static void FillSourceFromSets(QVResGanttSource& src, CQVelkm& master, CQVelkd& plan, CQMapKeyM& masterKeys,
                                 CQMapKeyD& planKeys);

private:
  CVELKDoc* m_pDoc;
  CQResGanttModel* m_pModel;
  std::unique_ptr<CQWaitWindow> m_pWait;
};

// CQGanttViewMto.cpp - the made-to-order services of the Gantt view base: each runs the edit
// on the document's data sets and, after a change, tells every view of the document and
// repaints the calling view.
#include "CQGanttView.h"

#include "CQHint.h"
#include "CQMtoEdit.h"
#include "CVELKDoc.h"
#include "QVShell.h"

namespace {

// Carries one service call of a Gantt view into the shared edit code. The tables and key maps come
// from the document and the job-code separator from the view, so the edit composes codes the way
// that view does. The two overrides send the follow-up work to this document and view instead of
// the application's defaults.
class CQGanttViewMtoEdit : public CQMtoEdit {
public:
  CQGanttViewMtoEdit(CVELKDoc& doc, CQGanttView& view)
      : CQMtoEdit(doc.m_master, doc.m_plan, doc.m_masterKeys, doc.m_planKeys, view.JobSeparator()),
        m_doc(doc), m_view(view) {}
  void NotifyViews() override {
    QVSendHint(&m_doc, HINT_RELOAD);
    // A view without a window has nothing to repaint, and Invalidate needs a window handle.
    if (m_view.GetSafeHwnd()) m_view.Invalidate();
  }
  // The calling view's shell runs the planning.
  void RequestPlanning() override {
    if (QVShell* pShell = QVShellOf(&m_view)) pShell->RunPlanning(QVPLAN_PRIORITY, QVPLAN_VIEW);
  }

private:
  CVELKDoc& m_doc;
  CQGanttView& m_view;
};

}  // namespace

// Declares locals and returns from the enclosing function, so it has to be the last statement of a
// service and can stand there only once. Without a document the service gives FALSE and no edit
// object is built.
#define QV_GANTT_MTO_EDIT(call)                  \
  CVELKDoc* pDoc = GetVelkDoc();                 \
  if (!pDoc) return FALSE;                       \
  CQGanttViewMtoEdit edit(*pDoc, *this);         \
  return edit.call

BOOL CQGanttView::SwapProcess(const _order* pOrder, const _job* pJobA, const _job* pJobB, char* pChanged) {
  QV_GANTT_MTO_EDIT(SwapProcess(pOrder, pJobA, pJobB, pChanged));
}

BOOL CQGanttView::InsertProcess(const _order* pOrder, const _job* pJob, char* pChanged, CString& strNewJob) {
  // Emptied before the macro, which may return early; the caller then finds no code from a former
  // call.
  strNewJob.Empty();
  QV_GANTT_MTO_EDIT(InsertProcess(pOrder, pJob, pChanged, strNewJob));
}

BOOL CQGanttView::DeleteProcess(const _order* pOrder, const _job* pJob, char* pChanged) {
  QV_GANTT_MTO_EDIT(DeleteProcess(pOrder, pJob, pChanged));
}

BOOL CQGanttView::DeleteOrderWithMasters(const _order* pOrder, const _job* pJob, char* pChanged, BOOL bWithMasters) {
  QV_GANTT_MTO_EDIT(DeleteOrderWithMasters(pOrder, pJob, pChanged, bWithMasters));
}

BOOL CQGanttView::DuplicateOrderWithMasters(const _order* pOrder, const _job* pJob, CString& strNewOrder) {
  strNewOrder.Empty();
  QV_GANTT_MTO_EDIT(DuplicateOrderWithMasters(pOrder, pJob, strNewOrder));
}

BOOL CQGanttView::ShiftJobCodeOrder(CString& strCode, int nPivot, LPCSTR pszSeparator, int nStep) {
  return CQMtoEdit::ShiftJobCodeOrder(strCode, nPivot, pszSeparator, nStep);
}

#undef QV_GANTT_MTO_EDIT

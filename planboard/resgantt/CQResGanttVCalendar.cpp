// CQResGanttVCalendar.cpp - the commands of the resource Gantt that open the calendar, work
// pattern, lot start constraint and made-to-order editors on what the planner points at (the
// context point, its row's resource and the time under it, or the selection), and the work
// pattern per date of the context menu with the rescheduling of the resource from that day.
// The table work is CQCalendarEdit's; editors of other parts answer through QVBoardHooks.h.
#include "CQResGanttV.h"

#include <map>
#include <memory>
#include <string>

#include "CQVelkd.h"
#include "CQVelkm.h"
#include "IQVDayWorkPattern.h"
#include "QVBoardHooks.h"
#include "QVFieldText.h"

namespace {

// Taking the array by reference keeps its declared size for QVFieldLength, and the CString is
// built from exactly the length returned, so it doesn't depend on a terminating NUL in the field.
template <size_t N>
CString ResGanttCalField(const char (&field)[N]) {
  return CString(field, static_cast<int>(QVFieldLength(field)));
}

// The working periods of a row as the day's work pattern reads them.
std::vector<QVWorkPeriod> ResGanttCalPeriods(const CQResGanttObj* pRow) {
  std::vector<QVWorkPeriod> periods;
  // The row test sits in the loop condition, so a NULL row gives an empty list. An entry without a
  // pattern keeps an empty label, which SetDayWorkPattern turns back into an entry with no pattern
  // set.
  for (INT_PTR i = 0; pRow != NULL && i < pRow->m_opes.GetSize(); ++i) {
    const CQResourceOpeLst* p = pRow->m_opes[i];
    QVWorkPeriod w;
    if (p->m_pPattern != NULL) w.strLabel = *p->m_pPattern;
    w.dCapacity = p->m_dCapacity;
    w.tStart = p->m_tmStart;
    w.tEnd = p->m_tmEnd;
    periods.push_back(w);
  }
  return periods;
}

// Finds a row by exact, case-sensitive code; the first match wins. Returns NULL for a NULL
// resource or an unknown code, so callers must test the result. The row still belongs to the
// model.
CQResGanttObj* ResGanttCalRow(CQResGanttV& v, LPCSTR pszResource) {
  for (INT_PTR i = 0; pszResource != NULL && i < v.Model().Rows().GetSize(); ++i)
    if (strcmp(v.Model().Rows()[i]->GetCode(), pszResource) == 0) return v.Model().Rows()[i];
  return NULL;
}

}  // namespace

// Returns NULL unless all four sets are present, since each one is dereferenced for the
// constructor. The caller owns the new object; the callers here hold it in a unique_ptr.
CQCalendarEdit* CQResGanttV::QVProgramHost::CreateCalendarEdit() {
  if (m_view.m_pMasterSet == NULL || m_view.m_pPlanSet == NULL || m_view.m_pMasterKeys == NULL ||
      m_view.m_pPlanKeys == NULL)
    return NULL;
  return new CQCalendarEdit(*m_view.m_pMasterSet, *m_view.m_pPlanSet, *m_view.m_pMasterKeys, *m_view.m_pPlanKeys);
}

// ---- the work pattern of a resource day (what the work-pattern dialog calls) -------------

int CQResGanttV::GetDayWorkPattern(__time64_t tDate, LPCSTR pszResource, std::vector<QVWorkPatternEntry>& entries) {
  // Cleared before the row lookup, so an unknown resource returns 0 with an empty list and not the
  // caller's old entries.
  entries.clear();
  CQResGanttObj* pRow = ResGanttCalRow(*this, pszResource);
  if (pRow == NULL) return 0;
  entries = CQCalendarEdit::GetDayWorkPattern(tDate, ResGanttCalPeriods(pRow));
  return static_cast<int>(entries.size());
}

std::vector<CString> CQResGanttV::RowCodes() const {
  std::vector<CString> codes;
  for (INT_PTR i = 0; i < m_model.Rows().GetSize(); ++i) codes.push_back(m_model.Rows()[i]->GetCode());
  return codes;
}

// Returns 0 when the edit was applied and -1 otherwise, with the reason in pstrError if the caller
// passed one. The row's displayed periods are replaced only after an applied edit.
int CQResGanttV::SetDayWorkPattern(__time64_t tDate, LPCSTR pszResource, const QVWorkPatternEntry* pEntries,
                                   int nCount, CString* pstrError) {
  std::unique_ptr<CQCalendarEdit> edit(CreateCalendarEdit());
  if (!edit) {
    if (pstrError != NULL) *pstrError = "OPTIONCALENDAR";
    return -1;
  }
  CQResGanttObj* pRow = ResGanttCalRow(*this, pszResource);
  std::vector<QVWorkPeriod> periods = ResGanttCalPeriods(pRow);
  // The edit runs even when the board has no row for the resource; it then gets NULL in place of
  // the periods. With a row, the same vector is read back below to refill it.
  edit->SetDayWorkPattern(tDate, pszResource, pEntries, nCount, pRow != NULL ? &periods : NULL);
  if (pRow != NULL && edit->Applied()) {
    // The row shows its periods cut to the day until the next build brings the new ones.
    for (INT_PTR i = 0; i < pRow->m_opes.GetSize(); ++i) delete pRow->m_opes[i];
    // The array holds raw pointers, so the entries are deleted first and the dangling pointers
    // dropped here, before the new ones go in.
    pRow->m_opes.RemoveAll();
    for (const QVWorkPeriod& w : periods) {
      CQResourceOpeLst* p = new CQResourceOpeLst;
      p->m_dCapacity = w.dCapacity;
      p->m_tmStart = w.tStart;
      p->m_tmEnd = w.tEnd;
      if (!w.strLabel.IsEmpty()) p->SetPattern(w.strLabel);
      pRow->m_opes.Add(p);
    }
  }
  if (m_hWnd != NULL) Invalidate(FALSE);
  if (!edit->Applied()) {
    if (pstrError != NULL) *pstrError = edit->LastError();
    return -1;
  }
  return 0;
}

BOOL CQResGanttV::EditDetailEntry(_optioncalendar& row) { return QVBoardHookDetailEntry(row); }

// ---- commands from the context point ------------------------------------------------------

void CQResGanttV::OnCalendarSheet() {
  m_nDragMode = 0;
  CString strResource;
  __time64_t tTime = 0;
  // Without a target under the context point the sheet still opens, with an empty resource and day
  // 0. Both are reset in case the failed call left something in them.
  if (!GetContextTarget(strResource, tTime)) {
    strResource.Empty();
    tTime = 0;
  }
  // A zero time is passed on as 0 and never converted, so "no day" stays distinct from a real one.
  // Here the day is taken with the offset from m_strDateSep, while OnWorkPattern uses offset 0.
  QVBoardHookCalendarSheet(strResource,
                           tTime != 0 ? CQCalendarEdit::CalendarDay(tTime, CQCalendarEdit::DateChangeOffset(m_strDateSep)) : 0);
}

namespace {

// The board's day work pattern as the work-pattern dialog reads and writes it.
class CQBoardDayWorkPattern : public IQVDayWorkPattern {
public:
  explicit CQBoardDayWorkPattern(CQResGanttV& board) : m_board(board) {}
  int GetDayWorkPattern(__time64_t tDay, LPCSTR pszResource, std::vector<QVWorkPatternEntry>& slices) override {
    return m_board.GetDayWorkPattern(tDay, pszResource, slices);
  }
  int SetDayWorkPattern(__time64_t tDay, LPCSTR pszResource, const QVWorkPatternEntry* pSlices, int nCount,
                        CString& strError) override {
    return m_board.SetDayWorkPattern(tDay, pszResource, pSlices, nCount, &strError);
  }
  std::vector<CString> RowCodes() const override { return m_board.RowCodes(); }

private:
  // Not owned. OnWorkPattern creates the adapter on its stack, so the pointer it hands to the hook
  // is valid only until that call returns.
  CQResGanttV& m_board;
};

}  // namespace

void CQResGanttV::OnWorkPattern() {
  DWORD nRow = 0, nCol = 0;
  CString strResource;
  __time64_t tTime = 0;
  // Unlike the calendar sheet, this command needs a full target: a data row, a time column, a time
  // and a resource. Heading cells and the columns left of the time scale end it silently.
  if (!HitContextPoint(m_ptContext, nRow, nCol, strResource, tTime) || nRow < QVGANTT_FIRST_DATA_ROW ||
      nCol < QVGANTT_FIRST_TIME_COL || tTime == 0 || strResource.IsEmpty())
    return;
  CQBoardDayWorkPattern board(*this);
  QVBoardHookWorkPattern(strResource, CQCalendarEdit::CalendarDay(tTime, 0), &board);
}

void CQResGanttV::OnExtensionCommand() {
  std::unique_ptr<CQCalendarEdit> edit(CreateCalendarEdit());
  if (!edit) return;
  // A selected bar takes precedence over the context point. It supplies its job and the first
  // selected row's code, or "" without a row, with time 0; otherwise the job is NULL and the
  // resource and time come from the point.
  if (m_model.SelBars().GetSize() > 0 && m_model.SelBars()[0] != NULL) {
    const CQResGanttObj* pRow = m_model.SelRows().GetSize() > 0 ? m_model.SelRows()[0] : NULL;
    edit->RunExtensionCommand(m_model.SelBars()[0]->m_pJob, pRow != NULL ? pRow->GetCode() : "", 0);
    return;
  }
  DWORD nRow = 0, nCol = 0;
  CString strResource;
  __time64_t tTime = 0;
  if (!HitContextPoint(m_ptContext, nRow, nCol, strResource, tTime)) return;
  edit->RunExtensionCommand(NULL, strResource, tTime);
}

// ---- commands on the selection ------------------------------------------------------------

BOOL CQResGanttV::GetTwoSelectedLots(_lot*& pFirst, _lot*& pSecond) {
  // Cleared first so that an early return leaves no stale pointers. The outputs are to be used
  // only when TRUE is returned, because one of them can be set while the other lot wasn't found.
  pFirst = pSecond = NULL;
  QVResGanttSource src;
  const BOOL bSource = GetSource(src);
  // Keyed by lot code and number, so several bars of one lot count once: two bars of A$1 and one
  // of B$2 make two lots and pass the size test.
  std::map<std::string, _lot*> lots;
  for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i) {
    CQResourceLst* pBar = m_model.SelBars()[i];
    if (pBar == NULL || pBar->m_pJob == NULL) continue;
    CString strKey;
    strKey.Format("%s$%d", static_cast<LPCSTR>(ResGanttCalField(pBar->m_pJob->LOTCODE)), pBar->m_pJob->LOTNUMBER);
    _lot* pLot = pBar->m_pLot;
    void* p = NULL;
    // The bar's own lot pointer is preferred; the source's lookup by key is only the fallback. A
    // lot found in neither place is stored as NULL, still counts towards the two, and makes the
    // final test fail.
    if (pLot == NULL && bSource && src.pLots != NULL && src.pLots->Lookup(strKey, p)) pLot = static_cast<_lot*>(p);
    lots[static_cast<LPCSTR>(strKey)] = pLot;
  }
  if (lots.size() != 2) return FALSE;
  // First and second follow the text order of the keys, not the order of selection or the numeric
  // order: A$10 comes before A$9 because '1' sorts below '9'.
  pFirst = lots.begin()->second;
  pSecond = (++lots.begin())->second;
  return pFirst != NULL && pSecond != NULL;
}

void CQResGanttV::OnLotStartConstraint() {
  m_nDragMode = 0;
  _lot* pFirst = NULL;
  _lot* pSecond = NULL;
  if (!GetTwoSelectedLots(pFirst, pSecond)) return;
  std::unique_ptr<CQCalendarEdit> edit(CreateCalendarEdit());
  // Both pointers can be dereferenced because GetTwoSelectedLots returns TRUE only when neither is
  // NULL. An accepted edit repaints the window but doesn't rebuild the model.
  if (edit && edit->EditLotStartConstraint(*pFirst, *pSecond) && m_hWnd != NULL) Invalidate(FALSE);
}

void CQResGanttV::OnInsertProcess() {
  m_nDragMode = 0;
  // Exactly one selected bar with a job is required, whereas OnDuplicateOrder accepts several and
  // works from the first.
  if (m_model.SelBars().GetSize() != 1 || m_model.SelBars()[0] == NULL || m_model.SelBars()[0]->m_pJob == NULL) return;
  const CQResourceLst* pBar = m_model.SelBars()[0];
  CString strNewJob;
  if (!InsertProcess(pBar->m_pOrder, pBar->m_pJob, m_model.EngineChangedBuffer(), strNewJob) || strNewJob.IsEmpty())
    return;
  // The new job's code is passed on by value in a one-element list, so the selection can be set
  // without holding a pointer to the old bar.
  CStringArray codes;
  codes.Add(strNewJob);
  ReselectJobs(codes, 1);
}

void CQResGanttV::OnDuplicateOrder() {
  m_nDragMode = 0;
  if (m_model.SelBars().GetSize() == 0 || m_model.SelBars()[0] == NULL || m_model.SelBars()[0]->m_pJob == NULL) return;
  const CQResourceLst* pBar = m_model.SelBars()[0];
  CString strNewOrder;
  if (DuplicateOrderWithMasters(pBar->m_pOrder, pBar->m_pJob, strNewOrder) && !strNewOrder.IsEmpty())
    ReselectOrderJobs(strNewOrder);
}

// Collects the codes of the jobs whose LOTCODE equals the order, in table order and at most 30 of
// them; later matches are left out. With no plan set or a NULL order, ReselectJobs is called with
// an empty list.
void CQResGanttV::ReselectOrderJobs(LPCSTR pszOrder) {
  CStringArray codes;
  if (m_pPlanSet != NULL && pszOrder != NULL)
    for (int i = 0, n = m_pPlanSet->m_job.GetCount(); i < n && codes.GetSize() < 30; ++i) {
      const _job* pJob = m_pPlanSet->m_job.GetAt(i);
      if (QVFieldEquals(pJob->LOTCODE, pszOrder)) codes.Add(ResGanttCalField(pJob->JOBCODE));
    }
  ReselectJobs(codes, static_cast<int>(codes.GetSize()));
}

// ---- work pattern per date ------------------------------------------------------------------

void CQResGanttV::OnDatePattern(UINT nCommand) {
  CString strResource;
  __time64_t tTime = 0;
  if (!GetContextTarget(strResource, tTime) || strResource.IsEmpty() || tTime == 0) return;
  std::unique_ptr<CQCalendarEdit> edit(CreateCalendarEdit());
  if (!edit) return;
  CString strShift;
  // Only commands in the shift range carry a code, indexed from the first: QVCAL_CMD_SHIFT_FIRST +
  // 2 reads m_strPatternCodes[2]. For other commands strShift stays empty and SetDatePattern goes
  // by the command number.
  if (nCommand >= QVCAL_CMD_SHIFT_FIRST && nCommand <= QVCAL_CMD_SHIFT_LAST) {
    strShift = m_strPatternCodes[nCommand - QVCAL_CMD_SHIFT_FIRST];
    if (strShift.IsEmpty()) return;  // no code behind this item
  }
  // The board is rebuilt only when the edit reports success; FALSE skips reading the parameters
  // again.
  if (edit->SetDatePattern(nCommand, strResource, tTime, m_strDateSep, strShift, m_model.EngineChangedBuffer()))
    DataGetAndGridMake(FALSE);
}

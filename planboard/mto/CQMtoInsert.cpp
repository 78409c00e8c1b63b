// CQMtoInsert.cpp - the insertion of a process after a job of a made-to-order order (M1, M2
// of CQMtoEdit.h): a new item made from the job's item, its product-structure row, its
// abilities and set-ups, and a new job between the job and the next one.
#include "CQMtoEdit.h"

#include "QVFieldText.h"
#include "QVMtoRes.h"

// Puts one more process between a job J and the job after it, in an order that CheckOrderMade
// accepts. InsertProcess fills an InsertPlan with copies and row numbers, and PlanInsert finishes
// the checks and grows the tables before anything is taken off the plan. Then the item and its
// structure row are made, J and the jobs with higher order numbers move up one, and the new job N
// takes J's old number. That sequence matters, because the later steps rely on codes and numbers
// the earlier ones left behind.
#define MTO_TEXT(field) FieldText(field, sizeof(field))

BOOL CQMtoEdit::InsertProcess(const _order* pOrder, const _job* pJob, char* pChanged, CString& strNewJob) {
  // Emptied first, so the caller sees an empty code after every return of FALSE.
  strNewJob.Empty();
  if (!pOrder || !pJob) {
    LogFormat(IDS_QMTO_BAD_DATA, "CI", pOrder, pJob);
    return FALSE;
  }
  if (!CheckOrderMade()) return FALSE;
  const int nRow = RowOfJob(pJob);
  void* pOrderRec = nullptr;
  InsertPlan plan;
  plan.strLot = MTO_TEXT(pOrder->LOTCODE);
  // The order must be known under its lot code and the job's row must carry the same lot, so a job
  // of another order is refused here.
  if (nRow < 0 || !m_masterKeys.Lookup(QVM_ORDER, plan.strLot, pOrderRec) ||
      !QVFieldEquals(m_plan.m_job.GetAt(nRow)->LOTCODE, plan.strLot)) {
    LogFormat(IDS_QMTO_BAD_DATA, "CI", pOrder, pJob);
    return FALSE;
  }
  // Copies: the growths of PlanInsert may move every record of a table.
  plan.j0 = *m_plan.m_job.GetAt(nRow);
  // From here on the plan's copies are used instead of pOrder and pJob, which may point into
  // tables that get moved.
  plan.order = *pOrder;
  plan.strJ = MTO_TEXT(plan.j0.JOBCODE);
  plan.strItem = MTO_TEXT(plan.j0.ITEMCODE);
  plan.strNext = MTO_TEXT(plan.j0.PARENTJOBCODE);
  void* pItemRec = nullptr;
  if (!m_masterKeys.Lookup(QVM_ITEM, plan.strItem, pItemRec)) {
    ShowBox("Item No Exist.", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  plan.item = *static_cast<_item*>(pItemRec);
  // J is the last job when it makes the very item that was ordered. There is then no next job to
  // relink, and the order itself has to name the new item.
  plan.bLast = QVFieldEquals(plan.order.ITEMCODE, plan.strItem);
  if (!AskNewItem(plan.strItem, plan.strNewItem, plan.strNewName)) return FALSE;
  // Has to come before TakeOff: a code that is too long or a table that can't grow ends the edit
  // while the jobs are still on the plan.
  if (!PlanInsert(plan)) return FALSE;                                              // M1
  if (!TakeOff({plan.strJ, plan.bLast ? CString() : plan.strNext}, pChanged)) return FALSE;  // M2

  if (!InsertIntoStructure(plan)) return FALSE;
  // J has to leave its order number before N is added, since N is given that same number.
  const CString strJNew = MoveJobsUp(plan.strLot, plan.j0.PROCESSORDER, nRow);
  AddNewJob(plan, nRow, strJNew);
  // Rebuilds the plan's key maps, which still hold the job codes from before the move, ahead of
  // the planning by job code below.
  AfterChange(TRUE);

  PlanAgain({plan.strN, plan.bLast ? CString() : plan.strNext}, pChanged);
  NotifyViews();
  LogFormat(IDS_QMTO_LOG_INSERT, static_cast<LPCSTR>(plan.strNewItem));
  strNewJob = plan.strN;
  return TRUE;
}

// Completes the plan with the maker row, the consumer row, N's code and J's resource row, refusing
// the edit if one of the needed parts is missing. Apart from growing tables it changes no record.
BOOL CQMtoEdit::PlanInsert(InsertPlan& plan) {
  void* pExisting = nullptr;
  // The new item code must be non-empty, leave room for the ending zero and not exist yet.
  if (plan.strNewItem.IsEmpty() || !Fits(plan.strNewItem, sizeof(_item::ITEMCODE)) ||
      m_masterKeys.Lookup(QVM_ITEM, plan.strNewItem, pExisting)) {
    LogFormat(IDS_QMTO_BAD_FIELD, "CI", "ItemCode", static_cast<LPCSTR>(plan.strNewItem));
    return FALSE;
  }
  int nMaker = -1;
  // One pass finds the first row that makes J's item and the first that consumes it. A missing
  // maker stops the edit, while a missing consumer leaves nConsumer negative and is checked again
  // before use.
  for (int i = 0, n = m_master.m_composition.GetCount(); i < n; ++i) {
    const _composition* p = m_master.m_composition.GetAt(i);
    if (nMaker < 0 && QVFieldEquals(p->OUTITEMCODE, plan.strItem)) nMaker = i;
    if (plan.nConsumer < 0 && QVFieldEquals(p->INITEMCODE, plan.strItem)) plan.nConsumer = i;
  }
  if (nMaker < 0) {
    LogFormat(IDS_QMTO_BAD_FIELD, "CI", "ItemCode", static_cast<LPCSTR>(plan.strItem));
    return FALSE;
  }
  if (!plan.bLast && FindJobRow(plan.strNext) < 0) {
    LogFormat(IDS_QMTO_BAD_FIELD, "CI", "JobCode", static_cast<LPCSTR>(plan.strNext));
    return FALSE;
  }
  plan.maker = *m_master.m_composition.GetAt(nMaker);
  const _job& j0 = plan.j0;
  // N's code takes J's present order number and the maker's process code. If that process is also
  // J's own, the result equals J's present code, which is one more reason to renumber J before N
  // is added.
  plan.strN = MakeJobCode(MTO_TEXT(j0.LOTCODE), j0.LOTNUMBER, MTO_TEXT(plan.maker.PROCESSCODE), j0.PROCESSORDER,
                          j0.JOBNUMBER, m_strSep);
  // Also tries the codes of the jobs that will move: going from order 9 to 10 makes a code one
  // character longer.
  if (!Fits(plan.strN, sizeof(j0.JOBCODE)) || !CodesFit(plan.strLot, j0.PROCESSORDER, 1)) {
    LogFormat(IDS_QMTO_BAD_FIELD, "CI", "JobCode", static_cast<LPCSTR>(plan.strJ));
    return FALSE;
  }
  // The new job gets a copy of the last assigned-resource row of J (none when J has none).
  for (int i = 0, n = m_plan.m_assignresource.GetCount(); i < n; ++i)
    if (QVFieldEquals(m_plan.m_assignresource.GetAt(i)->JOBCODE, plan.strJ)) {
      plan.asr = *m_plan.m_assignresource.GetAt(i);
      plan.bHasAsr = true;
    }
  // Counted beforehand so that the tables can be grown for the copies which InsertIntoStructure
  // makes later.
  int nAbilities = 0, nSetups = 0;
  for (int i = 0, n = m_master.m_ability.GetCount(); i < n; ++i)
    if (QVFieldEquals(m_master.m_ability.GetAt(i)->ITEMCODE, plan.strItem)) ++nAbilities;
  for (int i = 0, n = m_master.m_dandori.GetCount(); i < n; ++i) {
    const _dandori* p = m_master.m_dandori.GetAt(i);
    if (p->KIND[0] == 'I' && (QVFieldEquals(p->PREVCODE, plan.strItem) || QVFieldEquals(p->NEXTCODE, plan.strItem)))
      ++nSetups;
  }
  // After this line a record pointer taken earlier may be stale; row numbers stay good, because
  // growing adds room and no rows. The chain stops at the first table that can't grow.
  return Grow(m_master, m_master.m_item, 1) && Grow(m_master, m_master.m_composition, 1) &&
         Grow(m_master, m_master.m_ability, nAbilities) && Grow(m_master, m_master.m_dandori, nSetups) &&
         Grow(m_plan, m_plan.m_job, 1) && Grow(m_plan, m_plan.m_assignresource, 1);
}

// Hooks the new item in behind J's item. Where B was made from A, B is now made from the new item
// and the new item from A; for the last job the order is pointed at the new item instead.
BOOL CQMtoEdit::InsertIntoStructure(const InsertPlan& plan) {
  CString strError;
  _item item = plan.item;
  QVFieldAssign(item.ITEMCODE, plan.strNewItem);
  // A name that is too long is cut to the field, unlike the item code, which PlanInsert refuses.
  memset(item.ITEMNAME, 0, sizeof(item.ITEMNAME));
  lstrcpynA(item.ITEMNAME, plan.strNewName, sizeof(item.ITEMNAME));
  // Done first, so a refused item leaves the product structure as it was.
  if (m_masterKeys.AddItemRecord(item, strError) != 0) {
    WriteLog(strError);
    return FALSE;
  }
  // The new item is made from J's item; the consumer of J's item now consumes the new one.
  _composition added = plan.maker;
  QVFieldAssign(added.INITEMCODE, plan.strItem);
  QVFieldAssign(added.OUTITEMCODE, plan.strNewItem);
  QVFieldAssign(added.FINALITEMCODE, plan.strNewItem);
  // The added row takes its edition from the order's RESERVE1, or "*" when that is empty.
  const CString strEdition = MTO_TEXT(plan.order.RESERVE1);
  QVFieldAssign(added.EDITIONCODE, strEdition.IsEmpty() ? "*" : static_cast<LPCSTR>(strEdition));
  // Uses the row number found by PlanInsert, so it runs before AddComposition puts another row
  // into the table.
  if (!plan.bLast && plan.nConsumer >= 0)
    QVFieldAssign(m_master.m_composition.GetAt(plan.nConsumer)->INITEMCODE, plan.strNewItem);
  m_master.AddComposition(added, strError);
  m_masterKeys.ClearCompositionByItem();
  m_masterKeys.ClearCompositionByChild();
  m_masterKeys.RebuildOne(QVM_COMPOSITION);
  m_masterKeys.CopyAbilityForItem(plan.strItem, plan.strNewItem, strError);
  void* p = nullptr;
  // The record is looked up again because plan.order is only a copy, and writing to that would not
  // reach the table.
  if (plan.bLast && m_masterKeys.Lookup(QVM_ORDER, plan.strLot, p)) {
    QVFieldAssign(static_cast<_order*>(p)->ITEMCODE, plan.strNewItem);
    *m_master.m_order.m_pModified = 1;
  }
  m_masterKeys.CopyDandoriForItem(plan.strItem, plan.strNewItem, strError);
  return TRUE;
}

// Adds one to each order number from nPivot up and returns J's new code. With J at 2, the jobs 2
// and 3 become 3 and 4, job 1 stays, and number 2 is free for N.
CString CQMtoEdit::MoveJobsUp(const CString& strLot, int nPivot, int nRow) {
  // The jobs from J up move one place towards the start of the order.
  CString strJNew;
  for (int i = 0, n = m_plan.m_job.GetCount(); i < n; ++i) {
    _job* p = m_plan.m_job.GetAt(i);
    if (!QVFieldEquals(p->LOTCODE, strLot) || p->PROCESSORDER < nPivot) continue;
    Renumber(*p, p->PROCESSORDER + 1);
    ShiftLinks(*p, nPivot, 1);
    // Read after Renumber, because N's child link needs the code J has now.
    if (i == nRow) strJNew = MTO_TEXT(p->JOBCODE);
  }
  *m_plan.m_job.m_pModified = 1;
  return strJNew;
}

void CQMtoEdit::AddNewJob(const InsertPlan& plan, int nRow, const CString& strJNew) {
  // N holds J's old place: between J and the next job.
  _job n = plan.j0;
  // What is not set below stays as J had it, including the order number and the link to the next
  // job.
  QVFieldAssign(n.PROCESSCODE, MTO_TEXT(plan.maker.PROCESSCODE));
  QVFieldAssign(n.JOBCODE, plan.strN);
  QVFieldAssign(n.ITEMCODE, plan.strNewItem);
  QVFieldAssign(n.CHILDJOBCODE, strJNew);
  // The copy of J dates from before TakeOff, so its flags still describe J as it was and are
  // replaced.
  QVFieldAssign(n.FIXEDFLAG, "U");
  QVFieldAssign(n.ASSIGNFLAG, "0");
  QVFieldAssign(m_plan.m_job.GetAt(nRow)->PARENTJOBCODE, plan.strN);
  if (!plan.bLast) {
    // The next job lies below the pivot and kept its code, so the map, not yet rebuilt, still
    // finds it. InsJob comes afterwards because the map points at records.
    const int nNextRow = FindJobRow(plan.strNext);
    if (nNextRow >= 0) QVFieldAssign(m_plan.m_job.GetAt(nNextRow)->CHILDJOBCODE, plan.strN);
  }
  CString strError;
  m_plan.InsJob(n, nRow + 1, strError);

  const int nPivot = plan.j0.PROCESSORDER;
  // Rows that name J or a job moved with it follow to the new codes. Without this, J's results
  // would stay under a code that may now be N's.
  ShiftCodes(m_master.m_result, &_result::JOBCODE, plan.strLot, nPivot, 1);
  ShiftCodes(m_plan.m_assignresource, &_assignresource::JOBCODE, plan.strLot, nPivot, 1);
  ShiftCodes(m_plan.m_resourceplan, &_resourceplan::JOBCODE, plan.strLot, nPivot, 1);
  ShiftCodes(m_plan.m_itemplan, &_itemplan::JOBCODE, plan.strLot, nPivot, 1);
  // Added only after the shift: N's code carries the pivot number, so ShiftCodes would have moved
  // this row along with J's.
  if (plan.bHasAsr) {
    _assignresource asr = plan.asr;
    QVFieldAssign(asr.JOBCODE, plan.strN);
    m_plan.AddAssignReource(asr, strError);
  }
  m_masterKeys.RebuildOne(QVM_RESULT);
}

#undef MTO_TEXT

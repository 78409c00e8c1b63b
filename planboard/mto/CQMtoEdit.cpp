// CQMtoEdit.cpp - the five made-to-order edits (M1 .. M5 of CQMtoEdit.h).
#include "CQMtoEdit.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <map>

#include "CQHint.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"
#include "QVMtoRes.h"
#include "QVServiceTables.h"
#include "QVShell.h"
#include "QVBoardHooks.h"

namespace {

// The argument must be a real char array: for a pointer, sizeof would give the pointer's size and
// not the field's width.
#define MTO_TEXT(field) FieldText(field, sizeof(field))

// Replaces a code held by the field by its partner in one pass (M3); true when it changed.
template <size_t N>
bool MtoSwapField(char (&field)[N], LPCSTR pszA, LPCSTR pszB) {
  // The return ends the test after the first match. Going on, a field just changed from A to B
  // would match the second line and turn back to A.
  if (QVFieldEquals(field, pszA)) return QVFieldAssign(field, pszB);
  if (QVFieldEquals(field, pszB)) return QVFieldAssign(field, pszA);
  return false;
}


}  // namespace

// ---- the program's defaults -------------------------------------------------------------

void CQMtoEdit::WriteLog(LPCSTR pszText) { QVAppLog(pszText); }

int CQMtoEdit::ShowBox(LPCSTR pszText, UINT nType) { return AfxMessageBox(pszText, nType); }

// The base class knows no view, so it sends only the hint; a subclass that holds its view adds the
// repaint.
void CQMtoEdit::NotifyViews() { QVSendHint(QVGetAppDoc(), HINT_RELOAD); }

BOOL CQMtoEdit::AskNewItem(LPCSTR pszItem, CString& strCode, CString& strName) {
  return QVBoardHookInsertItem(pszItem, strCode, strName);
}

// An in-program priority run through the document's shell: the views apply their edits first
// and the request table is left to the outside programs.
void CQMtoEdit::RequestPlanning() {
  if (QVShell* pShell = QVShellOf(QVGetAppDoc())) pShell->RunPlanning(QVPLAN_PRIORITY, QVPLAN_VIEW);
}

// Tells the planner itself when the parameter is off, so callers just return FALSE and log nothing
// more.
BOOL CQMtoEdit::CheckOrderMade() {
  if (m_master.IsOrderMade()) return TRUE;
  ShowBox(Text(IDS_QMTO_NEED_ORDERMADE), MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

// ---- swap -------------------------------------------------------------------------------

BOOL CQMtoEdit::SwapProcess(const _order* pOrder, const _job* pJobA, const _job* pJobB, char* pChanged) {
  if (!pOrder || !pJobA || !pJobB) {
    LogFormat(IDS_QMTO_BAD_SWAP, pOrder, pJobA, pJobB);
    return FALSE;
  }
  if (!CheckOrderMade()) return FALSE;
  const int nRowA = RowOfJob(pJobA), nRowB = RowOfJob(pJobB);
  void* pOrderRec = nullptr;
  const CString strLot = MTO_TEXT(pOrder->LOTCODE);
  // Refuses a job that has no row in the plan, the same job given twice, an order missing from the
  // master map and a job of another lot. Nothing has been changed up to here.
  if (nRowA < 0 || nRowB < 0 || nRowA == nRowB || !m_masterKeys.Lookup(QVM_ORDER, strLot, pOrderRec) ||
      !QVFieldEquals(m_plan.m_job.GetAt(nRowA)->LOTCODE, strLot) ||
      !QVFieldEquals(m_plan.m_job.GetAt(nRowB)->LOTCODE, strLot)) {
    LogFormat(IDS_QMTO_BAD_SWAP, pOrder, pJobA, pJobB);
    return FALSE;
  }
  // Copies, not pointers: both rows are overwritten below, while the later steps still need the
  // old codes, orders and links of both jobs.
  const _job a0 = *m_plan.m_job.GetAt(nRowA), b0 = *m_plan.m_job.GetAt(nRowB);
  // Each job takes the other's place: its own code parts with the other's order.
  const CString strNewA = MakeJobCode(MTO_TEXT(a0.LOTCODE), a0.LOTNUMBER, MTO_TEXT(a0.PROCESSCODE), b0.PROCESSORDER,
                                      a0.JOBNUMBER, m_strSep);
  const CString strNewB = MakeJobCode(MTO_TEXT(b0.LOTCODE), b0.LOTNUMBER, MTO_TEXT(b0.PROCESSCODE), a0.PROCESSORDER,
                                      b0.JOBNUMBER, m_strSep);
  // Checked before the jobs leave the plan, because a code that does not fit could no longer be
  // refused once the tables have begun to change.
  if (!Fits(strNewA, sizeof(a0.JOBCODE)) || !Fits(strNewB, sizeof(b0.JOBCODE))) {
    LogFormat(IDS_QMTO_BAD_SWAP, pOrder, pJobA, pJobB);
    return FALSE;
  }
  // The jobs that follow A and B come off too, since their input changes with the swap. A last
  // process has an empty parent code.
  if (!TakeOff({MTO_TEXT(a0.JOBCODE), MTO_TEXT(b0.JOBCODE), MTO_TEXT(a0.PARENTJOBCODE), MTO_TEXT(b0.PARENTJOBCODE)},
               pChanged))
    return FALSE;  // M2

  SwapItems(a0, b0);
  _order* pOrd = static_cast<_order*>(pOrderRec);
  // An empty parent link marks the last process. If A was last and made P while B made S, B now
  // stands last and the order's item becomes S.
  const bool bALast = a0.PARENTJOBCODE[0] == '\0', bBLast = b0.PARENTJOBCODE[0] == '\0';
  if (bALast || bBLast) {  // the order's item is the one now made last
    QVFieldAssign(pOrd->ITEMCODE, bALast ? MTO_TEXT(b0.ITEMCODE) : MTO_TEXT(a0.ITEMCODE));
    *m_master.m_order.m_pModified = 1;
  }
  SwapPlaces(nRowA, nRowB, a0, b0, strNewA, strNewB);
  // Type 'B' orders keep their last process (order 1) at the top of the block, the others keep it
  // at the bottom. The sort can move both jobs, so nRowA and nRowB no longer name them afterwards.
  SortOrderBlock(nRowA, pOrd->LOTTYPE[0] == 'B');
  AfterChange(TRUE);

  // Found again by their new codes, because the sort has moved rows. The parents read here are
  // those of the new places, so the processes that now follow A and B are planned again as well.
  const int nRowNewA = FindJobRow(strNewA), nRowNewB = FindJobRow(strNewB);
  PlanAgain({strNewA, strNewB, nRowNewA >= 0 ? MTO_TEXT(m_plan.m_job.GetAt(nRowNewA)->PARENTJOBCODE) : CString(),
             nRowNewB >= 0 ? MTO_TEXT(m_plan.m_job.GetAt(nRowNewB)->PARENTJOBCODE) : CString()},
            pChanged);
  NotifyViews();
  LogFormat(IDS_QMTO_LOG_SWAP, static_cast<LPCSTR>(MTO_TEXT(a0.ITEMCODE)), static_cast<LPCSTR>(MTO_TEXT(b0.ITEMCODE)));
  return TRUE;
}

void CQMtoEdit::SwapItems(const _job& a0, const _job& b0) {
  const CString strItemA = MTO_TEXT(a0.ITEMCODE), strItemB = MTO_TEXT(b0.ITEMCODE);
  // The two items exchange their places in the product structure; each output keeps the
  // process code of the job that now makes it.
  CQShmTable<_composition>& comp = m_master.m_composition;
  bool bComp = false;
  for (int i = 0, n = comp.GetCount(); i < n; ++i) {
    _composition* p = comp.GetAt(i);
    // Example: A makes S from R with process X, B makes P from S with process Y. The row R to S
    // becomes R to P with Y, and the row S to P becomes P to S with X, so the chain runs R, P, S.
    // The else keeps a row just given the other item from being changed back.
    if (QVFieldEquals(p->OUTITEMCODE, strItemA)) {
      QVFieldAssign(p->OUTITEMCODE, strItemB);
      QVFieldAssign(p->PROCESSCODE, MTO_TEXT(b0.PROCESSCODE));
      bComp = true;
    } else if (QVFieldEquals(p->OUTITEMCODE, strItemB)) {
      QVFieldAssign(p->OUTITEMCODE, strItemA);
      QVFieldAssign(p->PROCESSCODE, MTO_TEXT(a0.PROCESSCODE));
      bComp = true;
    }
    // Tested apart from the output, because one row can name one item as output and the other as
    // input, and both ends have to change.
    if (MtoSwapField(p->INITEMCODE, strItemA, strItemB)) bComp = true;
    if (MtoSwapField(p->FINALITEMCODE, strItemA, strItemB)) bComp = true;
  }
  if (bComp) {
    *comp.m_pModified = 1;
    // The lookups depend on the item codes just rewritten, so they are renewed whenever a row has
    // changed.
    m_masterKeys.ClearCompositionByItem();
    m_masterKeys.ClearCompositionByChild();
    m_masterKeys.RebuildOne(QVM_COMPOSITION);
  }
  CQShmTable<_lotstartconstrain>& lsc = m_master.m_lotstartconstrain;
  bool bLsc = false;
  for (int i = 0, n = lsc.GetCount(); i < n; ++i)
    if (MtoSwapField(lsc.GetAt(i)->ITEMCODE, strItemA, strItemB)) bLsc = true;
  if (bLsc) {
    *lsc.m_pModified = 1;
    m_masterKeys.RebuildOne(QVM_LOTSTARTCONSTRAIN);
  }
}

void CQMtoEdit::SwapPlaces(int nRowA, int nRowB, const _job& a0, const _job& b0, const CString& strNewA,
                           const CString& strNewB) {
  // Old codes are taken from the copies, as the rows lose theirs in the next lines; links, results
  // and assignments are matched against them.
  const CString strA0 = MTO_TEXT(a0.JOBCODE), strB0 = MTO_TEXT(b0.JOBCODE);
  _job* pA = m_plan.m_job.GetAt(nRowA);
  _job* pB = m_plan.m_job.GetAt(nRowB);
  QVFieldAssign(pA->JOBCODE, strNewA);
  QVFieldAssign(pB->JOBCODE, strNewB);
  // What belongs to the place changes hands: order, level, RESERVE1 and both links. Item, process
  // code and the rest of the row stay with the job.
  pA->PROCESSORDER = b0.PROCESSORDER;
  pB->PROCESSORDER = a0.PROCESSORDER;
  pA->PROCESSLEVEL = b0.PROCESSLEVEL;
  pB->PROCESSLEVEL = a0.PROCESSLEVEL;
  memcpy(pA->RESERVE1, b0.RESERVE1, 16);
  memcpy(pB->RESERVE1, a0.RESERVE1, 16);
  memcpy(pA->CHILDJOBCODE, b0.CHILDJOBCODE, sizeof(pA->CHILDJOBCODE));
  memcpy(pB->CHILDJOBCODE, a0.CHILDJOBCODE, sizeof(pB->CHILDJOBCODE));
  memcpy(pA->PARENTJOBCODE, b0.PARENTJOBCODE, sizeof(pA->PARENTJOBCODE));
  memcpy(pB->PARENTJOBCODE, a0.PARENTJOBCODE, sizeof(pB->PARENTJOBCODE));
  // The neighbours point at the job that now holds the place (one pass: no code is renamed
  // twice).
  for (int i = 0, n = m_plan.m_job.GetCount(); i < n; ++i) {
    // This also mends the swapped rows themselves. If A fed B, B has just received A's old parent
    // link, which names B; the loop turns it into A's new code, so B now feeds A.
    _job* p = m_plan.m_job.GetAt(i);
    for (char* pszLink : {p->PARENTJOBCODE, p->CHILDJOBCODE}) {
      // The list holds plain pointers, so the cast gives the field its array size back for the
      // QVField functions. Both link fields must be 47 bytes wide.
      char(&link)[47] = *reinterpret_cast<char(*)[47]>(pszLink);
      // A link names a place, so A's old code becomes B's new one. The else matters when the jobs
      // differ only in their process order: A's new code then equals B's old one and a second test
      // would match it again.
      if (QVFieldEquals(link, strA0))
        QVFieldAssign(link, strNewB);
      else if (QVFieldEquals(link, strB0))
        QVFieldAssign(link, strNewA);
    }
  }
  *m_plan.m_job.m_pModified = 1;
  // Results and assigned resources follow their job.
  bool bResult = false, bAsr = false;
  for (int i = 0, n = m_master.m_result.GetCount(); i < n; ++i) {
    _result* p = m_master.m_result.GetAt(i);
    // Unlike the links, these rows belong to the job, so A's old code becomes A's own new code.
    // The assignment stands left of the || so that it still runs once bResult is true.
    if (QVFieldEquals(p->JOBCODE, strA0))
      bResult = QVFieldAssign(p->JOBCODE, strNewA) || bResult;
    else if (QVFieldEquals(p->JOBCODE, strB0))
      bResult = QVFieldAssign(p->JOBCODE, strNewB) || bResult;
  }
  for (int i = 0, n = m_plan.m_assignresource.GetCount(); i < n; ++i) {
    _assignresource* p = m_plan.m_assignresource.GetAt(i);
    if (QVFieldEquals(p->JOBCODE, strA0))
      bAsr = QVFieldAssign(p->JOBCODE, strNewA) || bAsr;
    else if (QVFieldEquals(p->JOBCODE, strB0))
      bAsr = QVFieldAssign(p->JOBCODE, strNewB) || bAsr;
  }
  if (bResult) *m_master.m_result.m_pModified = 1;
  if (bAsr) *m_plan.m_assignresource.m_pModified = 1;
  m_masterKeys.RebuildOne(QVM_RESULT);
}

void CQMtoEdit::SortOrderBlock(int nRow, bool bAscending) {
  int nFirst = 0, nLast = 0;
  // Relies on the rows of one order standing together in the table; nLast is the last row of the
  // block, not one past it.
  OrderBlock(nRow, nFirst, nLast);
  _job* pFirst = m_plan.m_job.GetAt(nFirst);
  // Sorted in a copy and written back over the same rows, so the rows of other orders do not move.
  // Jobs with equal PROCESSORDER keep their sequence.
  std::vector<_job> block(pFirst, pFirst + (nLast - nFirst + 1));
  std::stable_sort(block.begin(), block.end(), [bAscending](const _job& a, const _job& b) {
    return bAscending ? a.PROCESSORDER < b.PROCESSORDER : a.PROCESSORDER > b.PROCESSORDER;
  });
  memcpy(pFirst, block.data(), block.size() * sizeof(_job));
  *m_plan.m_job.m_pModified = 1;
}

// ---- delete process -----------------------------------------------------------------------

BOOL CQMtoEdit::DeleteProcess(const _order* pOrder, const _job* pJob, char* pChanged) {
  if (!pOrder || !pJob) {
    LogFormat(IDS_QMTO_BAD_DATA, "CD", pOrder, pJob);
    return FALSE;
  }
  if (!CheckOrderMade()) return FALSE;
  const int nRow = RowOfJob(pJob);
  void* pOrderRec = nullptr;
  const CString strLot = MTO_TEXT(pOrder->LOTCODE);
  // The job must still have a row and belong to the given order, and the order must be in the
  // master map, because its record is rewritten when the last process goes.
  if (nRow < 0 || !m_masterKeys.Lookup(QVM_ORDER, strLot, pOrderRec) ||
      !QVFieldEquals(m_plan.m_job.GetAt(nRow)->LOTCODE, strLot)) {
    LogFormat(IDS_QMTO_BAD_DATA, "CD", pOrder, pJob);
    return FALSE;
  }
  // A copy, since the row is removed further down while its codes and links are still in use.
  const _job j0 = *m_plan.m_job.GetAt(nRow);
  const CString strJ = MTO_TEXT(j0.JOBCODE), strItem = MTO_TEXT(j0.ITEMCODE), strNext = MTO_TEXT(j0.PARENTJOBCODE);
  const bool bLast = strNext.IsEmpty();
  if (bLast) {
    // Only the last process needs this count. With two feeding jobs its removal would leave the
    // order with two ends, whereas feeders of an inner process are simply linked to the next one.
    int nFeeding = 0;
    for (int i = 0, n = m_plan.m_job.GetCount(); i < n; ++i)
      if (QVFieldEquals(m_plan.m_job.GetAt(i)->PARENTJOBCODE, strJ)) ++nFeeding;
    if (nFeeding > 1) {  // branches merge into the last process
      ShowBox(Text(IDS_QMTO_MERGE_LAST), MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
  }
  // The plan holds row numbers of the composition table, so no row may be added or removed there
  // until ApplyRemoval has used them.
  const RemovalPlan plan = PlanRemoval(strItem);  // before anything moves (M1)
  if (!TakeOff({strJ, strNext}, pChanged)) return FALSE;  // M2

  ApplyRemoval(plan);
  if (bLast) {
    // With the last process gone the order has to ask for something else. If the item was made
    // only from material, no process product remains and the orders for it are deleted; otherwise
    // this order now asks for the input item. The flag also stays true when no maker row with a
    // known input was found.
    if (plan.bAllMaterial) {
      CStringArray lots;
      m_masterKeys.DeleteOrdersByItem(strItem, lots);
    } else {
      QVFieldAssign(static_cast<_order*>(pOrderRec)->ITEMCODE, plan.strInput);
      *m_master.m_order.m_pModified = 1;
    }
  }
  RemoveItemMasters(strItem);
  const CString strFirst = RemoveJob(nRow, j0);
  AfterChange(TRUE);

  // An inner process leaves a successor whose input has changed, and planning starts again from
  // there. After the last process there is no successor, so only the levels are renumbered,
  // starting from the job that is now last.
  if (!bLast)
    PlanAgain({strNext}, pChanged);
  else if (!plan.bAllMaterial && !strFirst.IsEmpty())
    RenumLevels(strFirst);
  NotifyViews();
  LogFormat(IDS_QMTO_LOG_DELETE, static_cast<LPCSTR>(strItem));
  return TRUE;
}

CQMtoEdit::RemovalPlan CQMtoEdit::PlanRemoval(const CString& strItem) {
  RemovalPlan plan;
  const CQShmTable<_composition>& comp = m_master.m_composition;
  // Example with rows R to S, T to S and S to P when S is removed: row 0 goes into remove and R
  // becomes strInput, row 1 goes into otherMakers, row 2 into consumers, and strConsumer is P.
  // ApplyRemoval then leaves T to P and R to P.
  for (int i = 0, n = comp.GetCount(); i < n; ++i) {
    const _composition* p = comp.GetAt(i);
    if (QVFieldEquals(p->INITEMCODE, strItem)) plan.consumers.push_back(i);
    if (!QVFieldEquals(p->OUTITEMCODE, strItem)) continue;
    const CString strIn = MTO_TEXT(p->INITEMCODE);
    void* pIn = nullptr;
    // A row whose input is missing from the item master is logged and enters no maker list, so it
    // neither supplies strInput nor affects bAllMaterial.
    if (!m_masterKeys.Lookup(QVM_ITEM, strIn, pIn)) {
      LogFormat(IDS_QMTO_BAD_FIELD, "CD", "ItemCode", static_cast<LPCSTR>(strIn));
      continue;
    }
    if (static_cast<_item*>(pIn)->ITEMTYPE[0] != 'M') plan.bAllMaterial = false;
    // The first maker row with a known input decides which input replaces the item; later rows
    // with that same input are its twins and go as well.
    if (plan.remove.empty()) plan.strInput = strIn;
    if (strIn == plan.strInput)
      plan.remove.push_back(i);
    else
      plan.otherMakers.push_back(i);
  }
  if (!plan.consumers.empty()) plan.strConsumer = MTO_TEXT(comp.GetAt(plan.consumers.back())->OUTITEMCODE);
  return plan;
}

void CQMtoEdit::ApplyRemoval(const RemovalPlan& plan) {
  // Without a maker row there is no input to hand on to the consumers, so the structure stays as
  // it is.
  if (plan.remove.empty()) return;
  // The consumers of the item now consume its input; other makers of the item make the
  // consumer's item, or go when nothing consumes it.
  CQShmTable<_composition>& t = m_master.m_composition;
  // The fields are rewritten first and rows removed last, because the stored row numbers hold only
  // while no row has gone.
  for (int i : plan.consumers) QVFieldAssign(t.GetAt(i)->INITEMCODE, plan.strInput);
  std::vector<int> drop = plan.remove;
  for (int i : plan.otherMakers) {
    if (plan.strConsumer.IsEmpty()) {
      drop.push_back(i);
    } else {
      QVFieldAssign(t.GetAt(i)->OUTITEMCODE, plan.strConsumer);
      QVFieldAssign(t.GetAt(i)->FINALITEMCODE, plan.strConsumer);
    }
  }
  // Rows leave from the highest number down, so a removal does not move those still waiting: of 2
  // and 5, row 5 goes first. The sort is needed because other makers were appended behind the
  // twins.
  std::sort(drop.begin(), drop.end());
  for (size_t k = drop.size(); k-- > 0;) t.RemoveAt(drop[k]);
  *t.m_pModified = 1;
  m_masterKeys.ClearCompositionByItem();
  m_masterKeys.ClearCompositionByChild();
  m_masterKeys.RebuildOne(QVM_COMPOSITION);
}

void CQMtoEdit::RemoveItemMasters(const CString& strItem) {
  // Clears the item's other master rows; its composition rows are the business of ApplyRemoval.
  m_masterKeys.DeleteItem(strItem, 1);
  m_masterKeys.DeleteAbilityByItem(strItem);
  m_masterKeys.DeleteLotStartConstraintsByItem(strItem, 1);
  m_masterKeys.DeleteDandoriByItem(strItem, 1);
  m_masterKeys.DeleteNextResConstraintsByItem(strItem, 1);
  m_masterKeys.DeleteStorehouseByItem(strItem, 1);
}

CString CQMtoEdit::RemoveJob(int nRow, const _job& j0) {
  const CString strLot = MTO_TEXT(j0.LOTCODE), strJ = MTO_TEXT(j0.JOBCODE);
  const CString strNext = MTO_TEXT(j0.PARENTJOBCODE), strChild = MTO_TEXT(j0.CHILDJOBCODE);
  const int nPivot = j0.PROCESSORDER;
  // J's own results go before the codes are shifted. The job one order above takes over J's order,
  // and its new code can equal J's old one; removing afterwards would then hit that job's results.
  if (m_master.m_result.RemoveIf([&](const _result& r) { return QVFieldEquals(r.JOBCODE, strJ); }) > 0)
    *m_master.m_result.m_pModified = 1;
  ShiftCodes(m_master.m_result, &_result::JOBCODE, strLot, nPivot, -1);
  m_masterKeys.RebuildOne(QVM_RESULT);

  // The later processes move one place towards the end; J's neighbours meet.
  m_plan.m_job.RemoveAt(nRow);
  CString strFirst;
  for (int i = 0, n = m_plan.m_job.GetCount(); i < n; ++i) {
    _job* p = m_plan.m_job.GetAt(i);
    if (!QVFieldEquals(p->LOTCODE, strLot)) continue;
    if (p->PROCESSORDER > nPivot) Renumber(*p, p->PROCESSORDER - 1);
    // Looked at after the renumbering: when the deleted job was order 1, the former order 2 counts
    // here. Despite the variable's name this is the last process of the order; the first such row
    // in the table wins.
    if (p->PROCESSORDER == 1 && strFirst.IsEmpty()) strFirst = MTO_TEXT(p->JOBCODE);
    // Links to J are replaced before ShiftLinks runs, since a shifted link can look like J's old
    // code. Example with orders 3, 2, 1 and J at 2: the child link of job 1 first takes the code
    // of order 3, then ShiftLinks turns it into order 2, the number that job now has.
    if (QVFieldEquals(p->PARENTJOBCODE, strJ)) QVFieldAssign(p->PARENTJOBCODE, strNext);
    if (QVFieldEquals(p->CHILDJOBCODE, strJ)) QVFieldAssign(p->CHILDJOBCODE, strChild);
    ShiftLinks(*p, nPivot, -1);
  }
  *m_plan.m_job.m_pModified = 1;
  // Removed before shifting for the same reason as the results above.
  if (m_plan.m_assignresource.RemoveIf([&](const _assignresource& r) { return QVFieldEquals(r.JOBCODE, strJ); }) > 0)
    *m_plan.m_assignresource.m_pModified = 1;
  ShiftCodes(m_plan.m_assignresource, &_assignresource::JOBCODE, strLot, nPivot, -1);
  ShiftCodes(m_plan.m_resourceplan, &_resourceplan::JOBCODE, strLot, nPivot, -1);
  ShiftCodes(m_plan.m_itemplan, &_itemplan::JOBCODE, strLot, nPivot, -1);
  return strFirst;
}

void CQMtoEdit::ShiftLinks(_job& job, int nPivot, int nStep) {
  for (char* pszLink : {job.PARENTJOBCODE, job.CHILDJOBCODE}) {
    char(&link)[47] = *reinterpret_cast<char(*)[47]>(pszLink);
    // The lot is not compared here, so the caller passes only rows of the order being renumbered.
    // A link that ShiftJobCodeOrder does not rewrite keeps its text.
    CString str = MTO_TEXT(link);
    if (ShiftJobCodeOrder(str, nPivot, m_strSep, nStep)) QVFieldAssign(link, str);
  }
}

BOOL CQMtoEdit::TakeOff(std::initializer_list<CString> codes, char* pChanged) {
  Codes list;
  for (const CString& s : codes) list.Add(s);
  // Kept in a named string because the engine gets a bare pointer into it, which must stay valid
  // during the call.
  const std::string packed = list.Packed();
  // The engine reports success with 0. On FALSE the callers stop before they touch a table.
  return EngineUnAssignJob(packed.data(), list.Count(), pChanged) == 0;
}

void CQMtoEdit::RenumLevels(const CString& strFirst) {
  Codes list;
  list.Add(strFirst);
  const std::string packed = list.Packed();
  EngineRenumJobLevel(packed.data(), list.Count());
}

void CQMtoEdit::PlanAgain(std::initializer_list<CString> codes, char* pChanged) {
  Codes list;
  for (const CString& s : codes) list.Add(s);
  const std::string packed = list.Packed();
  // The result is not passed on: the tables are already changed at this point, and the edit counts
  // as done whatever the planning gives.
  EngineReScheduleOrder(packed.data(), list.Count(), pChanged);
}

// ---- delete and duplicate orders ----------------------------------------------------------

BOOL CQMtoEdit::DeleteOrderWithMasters(const _order* pOrder, const _job* pJob, char* pChanged, BOOL bWithMasters) {
  if (!pOrder || !pJob) {
    LogFormat(IDS_QMTO_BAD_DATA, "OR", pOrder, pJob);
    return FALSE;
  }
  // Both codes are copied out first, because they are still needed for deletion and logging after
  // the records they came from may be gone.
  const CString strLot = MTO_TEXT(pOrder->LOTCODE), strItem = MTO_TEXT(pOrder->ITEMCODE);
  CString strAsk;
  strAsk.Format(Text(IDS_QMTO_ASK_DELETE_ORDER), static_cast<LPCSTR>(strLot));
  // Closing the box or answering No ends the edit before anything is looked up or changed.
  if (ShowBox(strAsk, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  const int nRow = RowOfJob(pJob);
  if (nRow < 0 || !QVFieldEquals(m_plan.m_job.GetAt(nRow)->LOTCODE, strLot)) {
    LogFormat(IDS_QMTO_BAD_DATA, "OR", pOrder, pJob);
    return FALSE;
  }
  // A master deletion that would fail is known before the jobs leave the plan (M1).
  if (bWithMasters) {
    int nCheck = 0;
    void* p = nullptr;
    // A rehearsal that changes no table: -3 stands for an item missing from the master, -1 for no
    // expansion at all and -2 for reaching the expansion limit. The collected items are dropped,
    // only the count matters.
    if (!m_masterKeys.Lookup(QVM_ITEM, strItem, p)) {
      nCheck = -3;
    } else {
      CMapStringToPtr items;
      items.SetAt(strItem, p);
      const int nExpansions = m_masterKeys.CollectSubItems(items);
      nCheck = nExpansions == 0 ? -1 : (nExpansions >= CQMapKeyM::MAX_EXPANSIONS ? -2 : 0);
    }
    if (nCheck < 0) {
      LogFormat(IDS_QMTO_BAD_RESULT, nCheck);
      NotifyViews();
      return FALSE;
    }
  }
  int nFirst = 0, nLast = 0;
  OrderBlock(nRow, nFirst, nLast);
  Codes off;
  // Every job in the order's block is taken off, not just the one the planner picked.
  for (int i = nFirst; i <= nLast; ++i) off.Add(MTO_TEXT(m_plan.m_job.GetAt(i)->JOBCODE));
  const std::string packed = off.Packed();
  if (EngineUnAssignJob(packed.data(), off.Count(), pChanged) != 0) return FALSE;  // M2
  if (pChanged) memset(pChanged, 0, 17);  // an empty list: the next refresh rebuilds all rows

  bool bRemoved = true;
  if (bWithMasters) {
    const int nResult = m_masterKeys.DeleteItemMasters(strItem);
    if (nResult < 0) {
      LogFormat(IDS_QMTO_BAD_RESULT, nResult);
      bRemoved = false;
    }
  } else {
    m_masterKeys.DeleteOrder(strLot);
    m_masterKeys.DeleteResultsByLot(strLot, 1);
  }
  // The lot's plan data goes only when the master side succeeded, so a failed deletion does not
  // leave an order without its jobs.
  if (bRemoved) {
    m_planKeys.DeleteLotData(strLot);
    LogFormat(IDS_QMTO_LOG_DELETE_ORDER, static_cast<LPCSTR>(strLot));
  }
  // Runs after a failed master deletion too, since the jobs are already off the plan and both
  // engine and views have to follow.
  EngineSetupResume();
  NotifyViews();
  return bRemoved;
}

BOOL CQMtoEdit::DuplicateOrderWithMasters(const _order* pOrder, const _job* pJob, CString& strNewOrder) {
  strNewOrder.Empty();
  if (!pOrder || !pJob) {
    LogFormat(IDS_QMTO_BAD_DATA, "OD", pOrder, pJob);
    return FALSE;
  }
  _order copy = *pOrder;
  // The new lot code and room for the order are found before the masters are copied (M1).
  char szLot[CQMapKeyM::CODE_BUFFER] = {};
  lstrcpynA(szLot, MTO_TEXT(copy.LOTCODE), sizeof(copy.LOTCODE));
  CString strError;
  // The unique code is built in a buffer wider than the field and may outgrow it. Such a code is
  // refused, because cutting it could make it equal to an existing lot.
  if (!m_masterKeys.MakeUniqueCode(szLot, QVM_ORDER) || strlen(szLot) >= sizeof(copy.LOTCODE)) {
    LogFormat(IDS_QMTO_BAD_FIELD, "OD", "LotCode", static_cast<LPCSTR>(MTO_TEXT(copy.LOTCODE)));
    return FALSE;
  }
  // Room is made before the masters are copied; running out of it later would leave copied masters
  // that no order uses.
  if (!Grow(m_master, m_master.m_order, 1)) return FALSE;
  char szItem[CQMapKeyM::CODE_BUFFER] = {};
  if (m_masterKeys.DuplicateItemMasters(strError, MTO_TEXT(copy.ITEMCODE), szItem) != 0) {
    WriteLog(strError);
    return FALSE;
  }
  // The copy gets its own lot and the item code of the duplicated masters, so later edits of its
  // structure do not touch those of the source order.
  QVFieldAssign(copy.LOTCODE, szLot);
  QVFieldAssign(copy.ITEMCODE, szItem);
  if (m_masterKeys.AddOrderRecord(copy, strError) != 0) {
    WriteLog(strError);
    return FALSE;
  }
  // Set only once the order record has been added; on each refusal above the caller gets an empty
  // string.
  strNewOrder = szLot;
  LogFormat(IDS_QMTO_LOG_DUPLICATE, static_cast<LPCSTR>(MTO_TEXT(pJob->LOTCODE)), szLot);
  CString strAsk;
  strAsk.Format(Text(IDS_QMTO_ASK_PLAN), szLot);
  // The order exists whichever answer is given. On No the views are told at once, on Yes only the
  // planning run is started from here.
  if (ShowBox(strAsk, MB_YESNO | MB_ICONQUESTION) == IDYES)
    RequestPlanning();
  else
    NotifyViews();
  return TRUE;
}

BOOL CQMtoEdit::AddSimpleOrder(const _order& rec, CString& strNewOrder) {
  strNewOrder.Empty();
  _order order = rec;
  char szLot[CQMapKeyM::CODE_BUFFER] = "OFFLINE0";
  // Either failure ends the call with only the local copy changed.
  if (!m_masterKeys.MakeUniqueCode(szLot, QVM_ORDER) || !QVFieldAssign(order.LOTCODE, szLot)) {
    LogFormat(IDS_QMTO_BAD_FIELD, "OA", "LotCode", szLot);
    return FALSE;
  }
  // These three values replace whatever the caller sent, while the date and RESERVE1 below are
  // filled in only where they were left blank.
  QVFieldAssign(order.LOTTYPE, "F");
  order.LOTPRIORITY = 100;
  QVFieldAssign(order.ENABLEDLOT, "Y");
  // The dialog gives what the planner chose; an order entered here is received now and, like
  // a row the order form adds, planned with every structure of its item ("*").
  if (order.ORDERDATETIME == 0) order.ORDERDATETIME = _time64(NULL);
  if (order.RESERVE1[0] == '\0') QVFieldAssign(order.RESERVE1, "*");
  CString strError;
  if (m_masterKeys.AddOrderRecord(order, strError) != 0) {
    WriteLog(strError);
    return FALSE;
  }
  // The bit is added to the flags already set, and only when the master data has a control block.
  if (_velkcontrol* pControl = m_master.GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
  strNewOrder = szLot;
  // Nothing was duplicated: the question says the order was added.
  CString strAsk;
  strAsk.Format(Text(IDS_QMTO_ASK_PLAN_ADDED), szLot);
  if (ShowBox(strAsk, MB_YESNO | MB_ICONQUESTION) == IDYES)
    RequestPlanning();
  else
    NotifyViews();
  return TRUE;
}

int CQMtoEdit::CombinationOf(const _assignresource& asr) {
  const size_t n = QVFieldLength(asr.RESERVE1);
  long long v = 0;
  // Reading stops at the first character that is no digit, or once v reaches 100000000. The
  // largest value is therefore 999999999, which still fits an int.
  for (size_t i = 1; i < n && asr.RESERVE1[i] >= '0' && asr.RESERVE1[i] <= '9' && v < 100000000; ++i)
    v = v * 10 + (asr.RESERVE1[i] - '0');
  // Integer division drops the last two digits: "A1234" gives 1200 and "A57" gives 0, as does an
  // empty field.
  return static_cast<int>(v / 100 * 100);
}

#undef MTO_TEXT

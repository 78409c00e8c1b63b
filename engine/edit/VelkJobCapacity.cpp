// VelkJobCapacity.cpp - the result entry and the two capacity questions of a placed job: how
// much its capability could make in the time the job now occupies, and the capacity value
// that makes its quantity fill exactly that time (written into the capability row).
#include "QVCapacityUnits.h"
#include "VelkEditFrame.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <math.h>
#include <stdlib.h>

namespace {
// Changes only the ASCII letters a to z, so unit letters and minimum texts compare alike however
// they were typed, whatever the locale.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  return s;
}

// The rows a capacity question works on, checked as the question requires.
struct CCapacityCase {
  _job* pJob = NULL;
  _ability* pAbility = NULL;
  _resource* pResource = NULL;
  std::string unit;  // upper case
  double dAvailable = 0;  // A: capacity (type F) or seconds, less the minimum time
};

// Steps common to both questions; -1 (logged where the rules say so) when the job, its rows
// or its capability do not allow an answer.
int TakeCapacityCase(CVelkPlan& plan, const char* pszJob, CCapacityCase& c) {
  c.pJob = pszJob != NULL ? plan.FindJob(pszJob) : NULL;
  if (c.pJob == NULL) return -1;
  _assignresource* a0 = plan.GetAssignResource(c.pJob, 0);
  if (a0 == NULL) return -1;
  const std::string item = EDIT_TEXT(c.pJob->ITEMCODE), res = EDIT_TEXT(a0->RESCODE);
  // The combination number is read from RESERVE1 after its first character; atoi gives 0 when no
  // digits follow. UpdateResult looks up its capability the same way.
  c.pAbility = plan.FindAbility(item.c_str(), res.c_str(), atoi(a0->RESERVE1 + 1));
  if (c.pAbility == NULL) return -1;
  const _ability& ab = *c.pAbility;
  const std::string abItem = EDIT_TEXT(ab.ITEMCODE), abRes = EDIT_TEXT(ab.RESCODE);
  // Written as !(x > 0) so that a NaN is refused together with zero and negative values; the same
  // form guards the two divisors below.
  if (!(ab.CAPACITY > 0)) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_CAPACITY_BAD, 0), ab.CAPACITY, abItem.c_str(), abRes.c_str());
    return -1;
  }
  if (!(ab.REQUESTQTY > 0)) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_ABILITY_QTY_BAD, 0), ab.REQUESTQTY, abItem.c_str(), abRes.c_str());
    return -1;
  }
  if (!(ab.PRODUCTIONFACTOR > 0)) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_FACTOR_BAD, 0), ab.PRODUCTIONFACTOR, abItem.c_str(), abRes.c_str());
    return -1;
  }
  c.pResource = plan.FindResource(res.c_str());
  if (c.pResource == NULL) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_NO_RESOURCE, 0), res.c_str());
    return -1;
  }
  const bool bTypeF = c.pResource->RESTYPE[0] == 'F';
  if (bTypeF) {
    // The job's start must lie between the first and last entries of the time line, otherwise
    // there is no position to sum from and the case ends without a log line.
    const CTimeline* line = plan.FindTimeline(res.c_str());
    int pos = 0;
    if (line == NULL || line->empty() || c.pJob->JOBSTART < (*line)[0]->rec.RESDATETIME ||
        c.pJob->JOBSTART > line->back()->rec.RESDATETIME || plan.LocateOnTimeline(*line, c.pJob->JOBSTART, &pos) < 0)
      return -1;
    // Copies, because the sum takes both bounds by address and the job row must keep its times.
    __time64_t from = c.pJob->JOBSTART, to = c.pJob->JOBEND;
    double cap = 0;
    SumWorkingCapacity(*line, pos, &from, &to, &cap);
    c.dAvailable = cap;
  } else {
    c.dAvailable = (double)c.pJob->PRODUCTTIME;
  }
  const std::string minimum = Upper(EDIT_TEXT(ab.MINIMUMCAPACITY));
  const double dMin = QVParseMinimumTime(minimum.c_str());
  // The invalid marker has to be caught before the subtraction below, or it would be taken for a
  // number of seconds.
  if (dMin == QV_MINIMUM_INVALID) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_MINIMUM_BAD, 0), minimum.c_str(), abItem.c_str(), abRes.c_str());
    return -1;
  }
  // On type F the available amount is a capacity, so a minimum given as time cannot be subtracted
  // from it.
  if (dMin != 0 && bTypeF) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_MINIMUM_ON_F, 0), minimum.c_str(), abItem.c_str(), abRes.c_str());
    return -1;
  }
  c.dAvailable -= dMin;
  c.unit = Upper(EDIT_TEXT(ab.UNIT));
  return 0;
}

void UnitRefused(CVelkPlan& plan, const CCapacityCase& c) {
  plan.WriteLog(plan.LoadMessage(IDS_VELK_UNIT_BAD, 0), c.unit.c_str(), EDIT_TEXT(c.pAbility->ITEMCODE).c_str(),
                EDIT_TEXT(c.pAbility->RESCODE).c_str());
}
}  // namespace

// Answers the quantity the job's present time could yield. The output is zeroed first, so a
// refused call leaves 0 there. The frame needs time lines for type F but no item plans, and
// nothing is committed.
int CVelkPlan::GetJobQtyCapacity(const char* pszJob, double* pQty) {
  if (pQty != NULL) *pQty = 0.0;
  CEditFrame ef(*this, NULL);
  if (ef.Prepare(true, false) != 0) return -1;
  CCapacityCase c;
  if (TakeCapacityCase(*this, pszJob, c) != 0) return -1;
  double m = 0;
  const std::string& u = c.unit;
  // m is the seconds per unit of quantity. With P in front the capacity is a rate and divides: 60
  // seconds at capacity 30 gives 2. Otherwise it is a duration and multiplies. An unknown letter
  // or a short text leaves m at 0, which is refused below.
  if (!u.empty() && u[0] == 'P')
    m = u.size() >= 3 && QVUnitSeconds(u[2]) > 0 ? QVUnitSeconds(u[2]) / c.pAbility->CAPACITY : 0;
  else if (!u.empty())
    m = QVUnitSeconds(u[0]) * c.pAbility->CAPACITY;
  if (!(m > 0)) {
    UnitRefused(*this, c);
    return -1;
  }
  // The production rate and the production factor are percentages, hence each division by 100.
  // With both at 100, 3600 seconds available, m = 2 and REQUESTQTY 1, the answer is 1800.
  double a = m_pParam->m_dProductionRate * c.dAvailable / 100.0;
  if (u.size() >= 2 && u[1] == '/') {
    a = c.pAbility->PRODUCTIONFACTOR * a / m / 100.0;
    if (pQty != NULL) *pQty = a / c.pAbility->REQUESTQTY;
  }
  return 0;
}

int CVelkPlan::GetJobCapacity(const char* pszJob, double* pCapacity) {
  if (pCapacity != NULL) *pCapacity = 0.0;
  CEditFrame ef(*this, NULL);
  if (ef.Prepare(true, false) != 0) return -1;
  CCapacityCase c;
  if (TakeCapacityCase(*this, pszJob, c) != 0) return -1;
  // The available amount after both percentages; the branches below solve for the capacity that
  // uses up exactly this.
  const double b = c.pAbility->PRODUCTIONFACTOR * c.dAvailable / 100.0 * m_pParam->m_dProductionRate / 100.0;
  const double qty = c.pJob->QTY;
  const std::string& u = c.unit;
  double cap = 0;
  // Rate form: quantity 1800 in 3600 seconds with a 60-second unit gives 1800 / 3600 * 60 = 30. A
  // zero b is refused first because it is the divisor.
  if (u.size() == 3 && u[0] == 'P') {
    const double s = QVUnitSeconds(u[2]);
    if (s == 0 || b == 0) {
      UnitRefused(*this, c);
      return -1;
    }
    cap = qty / b * s;
  } else if (u.size() == 3 && QVUnitSeconds(u[0]) > 0) {
    // Duration per quantity; a zero quantity gives 0 here and is refused by the check below.
    cap = qty != 0 ? b / qty / QVUnitSeconds(u[0]) : 0;
  } else if (u.size() == 1 && QVUnitSeconds(u[0]) > 0) {
    // A one-letter unit is a duration for the whole job, so the quantity does not enter: 7200
    // seconds with a 3600-second unit gives 2.
    cap = b / QVUnitSeconds(u[0]);
  } else {
    UnitRefused(*this, c);
    return -1;
  }
  // Also catches a negative result, which arises when the minimum time exceeds the time the job
  // occupies.
  if (!(cap > 0) || !isfinite(cap)) {
    UnitRefused(*this, c);
    return -1;
  }
  // Every refusal comes before this line, so a failed call leaves the row as it was. The frame
  // keeps no copy of capability rows, so its roll-back would not undo this.
  c.pAbility->CAPACITY = cap;
  if (_velkslot* s = Slot<_ability>()) s->nModified = 1;
  if (pCapacity != NULL) *pCapacity = cap;
  WriteLog("個別受注　 : [能力変更] [%.5f][%s] へ変更しました。[%s]", cap, EDIT_TEXT(c.pAbility->UNIT).c_str(),
           EDIT_TEXT(c.pJob->JOBCODE).c_str());
  return 0;
}

// Replaces the job's result row or appends one. The job, its main row, the reported resource and a
// capability there for the job's item and present combination must all exist before the table is
// touched.
int CVelkPlan::UpdateResult(_result* pResult, char* pChanged) {
  CEditFrame ef(*this, pChanged);
  if (ef.Prepare(false, false) != 0 || pResult == NULL) return -1;
  const std::string code = EDIT_TEXT(pResult->JOBCODE), res = EDIT_TEXT(pResult->RESOURCECODE);
  _job* job = FindJob(code.c_str());
  if (job == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_JOB, 0), code.c_str());
    Beep(MB_ICONEXCLAMATION);
    return -1;
  }
  _assignresource* a0 = GetAssignResource(job, 0);
  if (a0 == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_ASR, 0), code.c_str());
    Beep(MB_ICONEXCLAMATION);
    return -1;
  }
  if (FindResource(res.c_str()) == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_RESOURCE, 0), res.c_str());
    Beep(MB_ICONEXCLAMATION);
    return -1;
  }
  const std::string item = EDIT_TEXT(job->ITEMCODE);
  if (FindAbility(item.c_str(), res.c_str(), atoi(a0->RESERVE1 + 1)) == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_ABILITY, 0), item.c_str(), res.c_str());
    Beep(MB_ICONEXCLAMATION);
    return -1;
  }
  _result* row = FindResult(code.c_str());
  _velkslot* s = Slot<_result>();
  if (s == NULL) return -1;
  // Only an append needs room. The slot is fetched again after the growth, since the record
  // pointer and capacity read before it may no longer hold.
  if (row == NULL && s->nCount >= s->nCapacity) {
    if (RequestTableGrowth("RESULT", s->nCount + 1) != 0) return -1;
    s = Slot<_result>();
    if (s == NULL || s->pRecords == NULL || s->nCount >= s->nCapacity) return -1;
  }
  // Asked only for status E with a span over 90 days, and before the count is raised, so a cancel
  // leaves the records unchanged.
  if (pResult->STATUS[0] == 'E' && pResult->RESULTEND - pResult->RESULTSTART > kLongSpan && !m_dlgConfirm.m_nDontShow &&
      m_dlgConfirm.DoModal() != IDOK)
    return -1;
  if (row == NULL) row = static_cast<_result*>(s->pRecords) + s->nCount++;
  // The caller may pass the table's own row, which needs no copy; memmove also tolerates
  // overlapping records.
  if (row != pResult) memmove(row, pResult, sizeof *row);
  s->nModified = 1;
  AddJobResources(code.c_str(), pChanged);
  // An appended row stands at the end until this sort; afterwards row may point at another job's
  // record.
  SortResults();
  WriteLog(LoadMessage(IDS_VELK_EDIT_RESULT_UPDATED, 0), code.c_str());
  Beep(0);
  return 0;
}

// VelkLotKeys.cpp - building the lot index and computing its keys: the global ordering of a
// run, the per-process ordering of the process-lot, bottleneck and rescheduling passes, the
// ordering by bottleneck start, and the dump of the sorted list.
//
// Key kinds (G: global keys; P: process keys; "target job" = the job the process ordering
// looks at):
//   1 order LOTPRIORITY        2 lot EST             3 lot SST          4 lot code, number
//   5 lot QTY                  6 item priority       7 customer priority
//   8 stock of the order's item at the plan start    9 candidate counts per job (text)
//  10 shortest/longest candidate minutes (text)      11 remaining work
//  12 remaining manufacturing time                    13 progress digits (text)
//  14-21 order/item SPECCODE1-8 (text)                22-29 order/item NUMSPEC1-8
//  30 due-date margin           32/33 latest/earliest start of the bottleneck job (P)
//  34 order item code (text)    35 fixed-flag digits (text)   36 batch owner
//  40-43 feeding/consuming jobs' start and end (P)  44 target job code (text)
//  45 target QTY   46 target item priority   47 target item stock   48 target candidates
//  49 target longest time   50 target level  51-53 remaining times and backward margin
//  54 feeding jobs' progress  55-62 order/target item SPECCODE (text)
//  63-70 order/target item NUMSPEC  71 target item code (text)
//  72/73 fixed-flag digits of the feeding jobs / of the target job
// Kinds 31 and 37-39 carry no value; a kind without support for the variant only stores
// the level order, so every lot compares equal on that level.
#include "VelkLotJobs.h"
#include "VelkLotIndex.h"
#include "VelkRes.h"
#include <algorithm>
#include <stdlib.h>

namespace {

// Settings of one key level.
struct CLotLevel {
  int nLevel;   // 0-4
  int nKind;
  int nOrder;
  bool bProcess;  // process variant (P) rather than the global one (G)
  char cMode;     // 'F' or 'B' for the process variant
  int nUnit;      // rounding unit and bucket size of the process variant
  int nSize;
};

const char* OrderSpec(const _order& o, int s) {
  const char* p[8] = {o.SPECCODE1, o.SPECCODE2, o.SPECCODE3, o.SPECCODE4,
                      o.SPECCODE5, o.SPECCODE6, o.SPECCODE7, o.SPECCODE8};
  return p[s];
}
const char* ItemSpec(const _item& o, int s) {
  const char* p[8] = {o.SPECCODE1, o.SPECCODE2, o.SPECCODE3, o.SPECCODE4,
                      o.SPECCODE5, o.SPECCODE6, o.SPECCODE7, o.SPECCODE8};
  return p[s];
}
double OrderNumSpec(const _order& o, int s) {
  const double v[8] = {o.NUMSPEC1, o.NUMSPEC2, o.NUMSPEC3, o.NUMSPEC4, o.NUMSPEC5, o.NUMSPEC6, o.NUMSPEC7, o.NUMSPEC8};
  return v[s];
}
double ItemNumSpec(const _item& o, int s) {
  const double v[8] = {o.NUMSPEC1, o.NUMSPEC2, o.NUMSPEC3, o.NUMSPEC4, o.NUMSPEC5, o.NUMSPEC6, o.NUMSPEC7, o.NUMSPEC8};
  return v[s];
}
const int kSpecField = 9;  // every SPECCODE field is 9 bytes

// SPECCODE s of the order, else of the item, else empty.
CString* SpecText(const _order* o, const _item* item, int s) {
  CString t = o ? VelkLotField(OrderSpec(*o, s), kSpecField) : CString();
  if (t.IsEmpty() && item != NULL) t = VelkLotField(ItemSpec(*item, s), kSpecField);
  return new CString(t);
}

// NUMSPEC s with the invalid-value rule: an order value equal to KP_NUMSPECINVVALUE is
// replaced by the item's; a value that stays invalid sorts after every set one.
double NumSpec(const CVelkPlan& plan, const _order* o, const _item* item, int s, int nOrder) {
  double v = o ? OrderNumSpec(*o, s) : 0.0;
  if (plan.m_pParam == NULL || !plan.m_pParam->m_nNumSpecInvValueOn) return v;
  double inv = plan.m_pParam->m_dNumSpecInvValue;
  if (v != inv) return v;
  v = item ? ItemNumSpec(*item, s) : inv;
  if (v != inv) return v;
  return nOrder == 2 ? VELK_NUMSPEC_LAST_DESC : VELK_NUMSPEC_LAST_ASC;
}

double RoundedTime(const CVelkPlan& plan, __time64_t t, const CLotLevel& k) {
  plan.RoundDateTime(&t, k.nUnit, k.nSize);
  return (double)t;
}

double RoundedSpan(const CVelkPlan& plan, __time64_t t, const CLotLevel& k) {
  plan.RoundDuration(&t, k.nUnit, k.nSize);
  return (double)t;
}

char LotType(const CLotIndex& e) { return e.m_pLot ? e.m_pLot->LOTTYPE[0] : '\0'; }

// Result progress of the feeding jobs: 0 any ended, 1 any started, else 2.
int FeedingProgress(const CVelkPlan& plan, const _job* pJob) {
  std::vector<_job*> jobs;
  if (pJob == NULL || !VelkChildJobs(plan, pJob, jobs)) return 2;
  bool bStarted = false;
  for (const _job* p : jobs) {
    _result* r = plan.FindResult(VELK_LOT_FIELD(*p, JOBCODE));
    if (r == NULL) continue;
    if (r->STATUS[0] == 'E') return 0;
    if (r->STATUS[0] == 'C') bStarted = true;
  }
  return bStarted ? 1 : 2;
}

int FeedingFixedFlags(const CVelkPlan& plan, const _job* pJob) {
  std::vector<_job*> jobs;
  if (pJob == NULL || !VelkChildJobs(plan, pJob, jobs)) return 7;
  int bits = 0;
  for (const _job* p : jobs) bits |= HexDigitValue(p->FIXEDFLAG[0]);
  return 7 - (bits & 7);
}

// Largest PROCESSLEVEL among the lot's jobs from the target job to the end of the lot.
int DeepestLevelFrom(const CVelkPlan& plan, const CLotIndex& e, _job* pTarget) {
  if (e.m_pLot == NULL) return pTarget->PROCESSLEVEL;
  CVelkLotJobs lot(plan, pTarget, VELK_LOT_FIELD(*e.m_pLot, LOTCODE), e.m_pLot->LOTNUMBER);
  int n = pTarget->PROCESSLEVEL;
  for (_job* p = lot.First(); p != NULL; p = lot.Next(p)) n = std::max(n, p->PROCESSLEVEL);
  return n;
}
}  // namespace

// ---- one key of one entry ------------------------------------------------------------------
namespace {
// Keys both variants support (1-30, 34-36), computed from the lot and its order.
bool LotKey(CVelkPlan& plan, CLotIndex& e, const CLotLevel& k) {
  const int j = k.nLevel, kind = k.nKind, order = k.nOrder;
  const _lot* lot = e.m_pLot;
  const _order* o = e.m_pOrder;
  CString lotCode = lot ? VELK_LOT_FIELD(*lot, LOTCODE) : CString();
  int lotNo = lot ? lot->LOTNUMBER : 0;
  _item* item = o ? plan.FindItem(VELK_LOT_FIELD(*o, ITEMCODE)) : NULL;
  switch (kind) {
    case 1: case 4: case 5: case 34: case 36: e.SetKeyValue(j, kind, order); return true;
    case 2: case 3:
      if (!k.bProcess || lot == NULL) {
        e.SetKeyValue(j, kind, order);
        return true;
      }
      e.SetNumber(j, RoundedTime(plan, kind == 2 ? lot->EST : lot->SST, k), order);
      return true;
    case 6: e.SetNumber(j, item ? item->ITEMPRIORITY : 0, order); return true;
    case 7: {
      double v = 0.0;
      if (o != NULL) {
        CString cust = VELK_LOT_FIELD(*o, CUSTOMERCODE);
        if (_customer* c = plan.FindCustomer(cust))
          v = c->CUSTOMERPRIORTY;
        else
          plan.WriteLog(plan.LoadMessage(IDS_VELK_BAD_CUSTOMER, 0), (LPCSTR)cust, (LPCSTR)lotCode);
      }
      e.SetNumber(j, v, order);
      return true;
    }
    case 8:
      e.SetNumber(j, o ? plan.GetItemStockAt(VELK_LOT_FIELD(*o, ITEMCODE), plan.m_pParam ? plan.m_pParam->m_tPeriodStart : 0) : 0.0,
                  order);
      return true;
    case 9: e.SetKeyText9(j, plan.BuildCandidateCountText(lotCode, lotNo, LotType(e)), order); return true;
    case 10: e.SetKeyText10(j, plan.BuildMinMaxTimeText(lotCode, lotNo, order, LotType(e)), order); return true;
    case 11: e.SetNumber(j, plan.CountRemainingWork(lotCode, lotNo), order); return true;
    case 12: e.SetNumber(j, (double)plan.SumRemainingWorkTime(lotCode, lotNo, order), order); return true;
    case 13: e.SetKeyText13(j, plan.BuildProgressText(lotCode, lotNo, LotType(e)), order); return true;
    case 30: {
      __time64_t finish = 0;
      plan.EstimateLotFinish(lot, &finish);
      __time64_t margin = lot ? lot->EST - finish : 0;
      e.SetNumber(j, k.bProcess ? RoundedSpan(plan, margin, k) : (double)margin, order);
      return true;
    }
    case 35: e.SetKeyText35(j, plan.BuildFixedFlagText(lotCode, lotNo, LotType(e)), order); return true;
    default: break;
  }
  if (kind >= 14 && kind <= 21) {
    e.SetOrderSpecText(j, kind - 14, SpecText(o, item, kind - 14), order);
    return true;
  }
  if (kind >= 22 && kind <= 29) {
    e.SetNumber(j, NumSpec(plan, o, item, kind - 22, order), order);
    return true;
  }
  return false;
}

// Keys of the process variant that look at the target job or the bottleneck job.
bool TargetKey(CVelkPlan& plan, CLotIndex& e, const CLotLevel& k) {
  const int j = k.nLevel, kind = k.nKind, order = k.nOrder;
  const char mode = k.cMode;
  _job* t = e.m_pTargetJob;
  const _lot* lot = e.m_pLot;
  const _order* o = e.m_pOrder;
  _item* titem = t ? plan.FindItem(VELK_LOT_FIELD(*t, ITEMCODE)) : NULL;
  __time64_t tm = 0;
  double v = 0.0;
  switch (kind) {
    case 32: case 33: {
      _job* neck = e.FindNeckJob(plan.Rows<_job>() + plan.Count<_job>() - 1);
      if (neck != NULL) {
        if (kind == 32)
          plan.GetLatestStartDownstream(&e, &tm, neck);
        else
          plan.GetEarliestStartUpstream(&e, &tm, neck);
        v = RoundedTime(plan, tm, k);
      }
      break;
    }
    case 40: case 41:
      if (mode == 'F') {
        int r = kind == 40 ? VelkLatestChildStart(plan, t, &tm) : VelkLatestChildEnd(plan, t, &tm);
        if (r != 0) tm = lot ? lot->SST : 0;
        v = RoundedTime(plan, tm, k);
      }
      break;
    case 42: case 43:
      if (mode == 'B') {
        int r = kind == 42 ? VelkEarliestParentStart(plan, t, &tm) : VelkLatestParentEnd(plan, t, &tm);
        if (r != 0) tm = lot ? lot->EST : 0;
        v = RoundedTime(plan, tm, k);
      }
      break;
    case 44: case 71: e.SetKeyValue(j, kind, order); return true;
    case 45: v = t ? t->QTY : 0.0; break;
    case 46: v = titem ? titem->ITEMPRIORITY : 0; break;
    case 47: v = t ? plan.GetItemStockAt(VELK_LOT_FIELD(*t, ITEMCODE), plan.m_pParam ? plan.m_pParam->m_tPeriodStart : 0) : 0.0; break;
    case 48: {
      CVelkCandidates c;
      v = t ? c.List(plan, t) : 0;
      break;
    }
    case 49: v = t ? plan.GetMaxCandidateTime(t) : 0; break;
    case 50:
      if (t != NULL) v = mode == 'F' ? t->PROCESSLEVEL : DeepestLevelFrom(plan, e, t) + 1 - t->PROCESSLEVEL;
      break;
    case 51: v = (double)plan.GetRemainingTime(t, mode, 0, 0); break;
    case 52: v = mode == 'F' ? (double)plan.GetRemainingTime(t, 'F', 0, 0) : 0.0; break;
    case 53:
      if (mode == 'B') {
        if (VelkEarliestParentStart(plan, t, &tm) != 0) tm = lot ? lot->EST : 0;
        __time64_t margin = tm - (lot ? lot->SST : 0) - plan.GetRemainingTime(t, 'B', 0, 0);
        v = RoundedSpan(plan, margin, k);
      }
      break;
    case 54: v = FeedingProgress(plan, t); break;
    case 72: v = FeedingFixedFlags(plan, t); break;
    case 73: v = t ? 7 - (HexDigitValue(t->FIXEDFLAG[0]) & 7) : 7; break;
    default:
      if (kind >= 55 && kind <= 62) {
        e.SetJobSpecText(j, kind - 55, SpecText(o, titem, kind - 55), order);
        return true;
      }
      if (kind >= 63 && kind <= 70) {
        v = NumSpec(plan, o, titem, kind - 63, order);
        break;
      }
      return false;
  }
  e.SetNumber(j, v, order);
  return true;
}

void ComputeLotKey(CVelkPlan& plan, CLotIndex& e, const CLotLevel& k) {
  if (LotKey(plan, e, k)) return;
  if (k.bProcess && TargetKey(plan, e, k)) return;
  e.SetNumber(k.nLevel, 0.0, k.nOrder);  // no value: every lot equal on the level
}

// Keys of one level for every entry. A attribute-code kind already bound to an earlier
// level (seen on the first entry) compares all lots as equal.
void KeyLevel(CVelkPlan& plan, CLotIndex* pEntries, int nCount, const CLotLevel& k) {
  if (nCount <= 0) return;
  int kind = k.nKind;
  bool bRepeat = (kind >= 14 && kind <= 21 && pEntries[0].m_nOrderSpecLevel[kind - 14] != -1) ||
                 (kind >= 55 && kind <= 62 && pEntries[0].m_nJobSpecLevel[kind - 55] != -1);
  // Job-attribute kinds belong to the process variant only.
  if (kind >= 55 && kind <= 62 && !k.bProcess) bRepeat = false;
  for (int i = 0; i < nCount; i++) {
    if (bRepeat)
      pEntries[i].SetNumber(k.nLevel, 0.0, 1);
    else
      ComputeLotKey(plan, pEntries[i], k);
  }
}
}  // namespace

// ---- building and sorting ------------------------------------------------------------------
int CVelkPlan::BuildLotIndex(CLotIndex* pEntries, int nMode) {
  m_szOrderingCode[0] = '\0';
  if (pEntries == NULL) return 0;
  if (nMode != 3) {
    int nCapacity = m_nPlannedLots, n = 0;
    _lot* pLots = Rows<_lot>();
    _job* pLast = Rows<_job>() + Count<_job>() - 1;
    for (int i = 0, nRows = Count<_lot>(); i < nRows && n < nCapacity; i++) {
      _lot& lot = pLots[i];
      if (VELK_LOT_TEXT_CMP(lot.ENABLEDLOT, "Y") != 0) continue;
      CString code = VELK_LOT_FIELD(lot, LOTCODE);
      _order* o = FindOrder(code);
      if (o == NULL) {
        WriteLog("SYSTEM ERROR(9001)[%d][%s]", i, (LPCSTR)code);
        VelkCopyText(lot.ENABLEDLOT, sizeof lot.ENABLEDLOT, "N");
        continue;
      }
      CLotIndex& e = pEntries[n++];
      e.m_pLot = &lot;
      e.m_pOrder = o;
      AttachLotFirstJob(&e);
      if (nMode == 2) SetLotNeckProcess(&e, e.m_pFirstJob, pLast);
    }
    m_nPlannedLots = n;
  }
  if (nMode == 1) return 0;
  for (int i = 0; i < m_nPlannedLots; i++) pEntries[i].ClearKeys();
  for (int j = 0; j < CLotIndex::LEVELS && m_pParam != NULL; j++) {
    CLotLevel k = {j, m_pParam->m_nLotSel[j], m_pParam->m_nLotSelOrder[j], false, 'F', 0, 0};
    if (k.nOrder == 0) continue;
    KeyLevel(*this, pEntries, m_nPlannedLots, k);
  }
  SortLotEntries(pEntries, m_nPlannedLots);
  if (m_pParam != NULL && m_pParam->m_nPriScdLSortMsg == 1) DumpLotOrder(pEntries, m_nPlannedLots);
  return 0;
}

int CVelkPlan::SortLots(CLotIndex* pEntries, const _process* pProcess, char cMode, const char* pszCode) {
  if (pEntries == NULL) return 0;
  const int n = m_nPlannedLots;
  for (int i = 0; i < n; i++) pEntries[i].ClearKeys();
  CString code, label;
  char cKeyMode = cMode;
  if (cMode == 'F' || cMode == 'B') {
    if (pProcess == NULL) return 0;
    code = VELK_LOT_FIELD(*pProcess, RESERVE2);
    VelkCopyText(m_szOrderingCode, sizeof m_szOrderingCode, code);
    label = VELK_LOT_FIELD(*pProcess, PROCESSCODE);
    int nStage = GetProcessRank(label) / 100;
    bool bAny = false;
    for (int i = 0; i < n; i++) {
      CLotIndex& e = pEntries[i];
      e.m_pTargetJob = NULL;
      if (e.m_pLot == NULL || e.m_pLot->LOTTYPE[0] != cMode) continue;
      bAny = true;
      CVelkLotJobs lot(*this, e.m_pFirstJob, VELK_LOT_FIELD(*e.m_pLot, LOTCODE), e.m_pLot->LOTNUMBER);
      for (_job* p = lot.First(); p != NULL; p = lot.Next(p))
        if (GetProcessRank(VELK_LOT_FIELD(*p, PROCESSCODE)) / 100 == nStage) {
          e.m_pTargetJob = p;
          break;
        }
    }
    if (!bAny) return -1;
  } else if (cMode == 'T') {
    code = m_pParam ? m_pParam->m_szDbrSortParam : "";
    if (code.IsEmpty()) return 0;
    label = "DBR";
    _job* pLast = Rows<_job>() + Count<_job>() - 1;
    for (int i = 0; i < n; i++)
      pEntries[i].m_pTargetJob = pEntries[i].m_nNeckProcessOrder != 0 ? pEntries[i].FindNeckJob(pLast) : NULL;
    cKeyMode = 'F';
  } else {
    code = pszCode ? pszCode : "";
    if (code.IsEmpty()) return 0;
    label = "ReSchedule";
    for (int i = 0; i < n; i++) {
      CLotIndex& e = pEntries[i];
      e.m_pTargetJob = NULL;
      if (e.m_pLot == NULL) continue;
      CVelkLotJobs lot(*this, e.m_pFirstJob, VELK_LOT_FIELD(*e.m_pLot, LOTCODE), e.m_pLot->LOTNUMBER);
      for (_job* p = lot.First(); p != NULL; p = lot.Next(p))
        if (p->ASSIGNFLAG[0] == '0') {
          e.m_pTargetJob = p;
          break;
        }
    }
    cKeyMode = (char)(cMode - 1);
  }
  for (int j = 0; j < CLotIndex::LEVELS; j++) {
    int nKind = m_mapProcessParam.GetLotSel(j, code);
    if (nKind == -1) {
      WriteLog(LoadMessage(IDS_VELK_PROCPARAM_MISSING, 0), (LPCSTR)code, (LPCSTR)label);
      return 0;
    }
    CLotLevel k = {j, nKind, m_mapProcessParam.GetLotSelOrder(j, code), true, cKeyMode,
                   m_mapProcessParam.GetRoundUnit(j, code), m_mapProcessParam.GetRoundValue(j, code)};
    if (k.nOrder == 0) continue;
    KeyLevel(*this, pEntries, n, k);
  }
  SortLotEntries(pEntries, n);
  ApplyAlternateSort(pEntries, n, code);
  ApplyFinalCodePriority(pEntries, n, code);
  if (m_pParam != NULL && m_pParam->m_nPriScdLSortMsg == 1) DumpLotOrder(pEntries, n);
  return 0;
}

int CVelkPlan::SortLotsByNeckStart(CLotIndex* pEntries, int nOrder) {
  if (pEntries == NULL) return 0;
  _job* pLast = Rows<_job>() + Count<_job>() - 1;
  for (int i = 0; i < m_nPlannedLots; i++) {
    CLotIndex& e = pEntries[i];
    e.ClearKeys();
    _job* neck = e.m_nNeckProcessOrder != 0 ? e.FindNeckJob(pLast) : NULL;
    e.SetNumber(0, neck ? (double)neck->JOBSTART : 0.0, nOrder);
  }
  SortLotEntries(pEntries, m_nPlannedLots);
  return 0;
}

// ---- alternate and final-code sorts --------------------------------------------------------
namespace {
// Kinds of the levels 1-5 of a process-parameter set and how far the extra sorts reach:
// the levels from 2 on up to the first one whose kind is 0 or missing or whose order is 0.
struct CLevelKinds {
  int nKind[CLotIndex::LEVELS];
  int nLast;  // last level (0-based) the extra sorts consider
  CLevelKinds(const CMapProcessParam& map, const char* pszCode) : nLast(0) {
    for (int j = 0; j < CLotIndex::LEVELS; j++) nKind[j] = map.GetLotSel(j, pszCode);
    for (int j = 1; j < CLotIndex::LEVELS; j++) {
      if (nKind[j] == 0 || nKind[j] == -1 || map.GetLotSelOrder(j, pszCode) == 0) break;
      nLast = j;
    }
  }
};

// Equal values of one level (texts by bytes, numbers exactly); -1 when it has no value.
int SameValue(int nKind, int j, const CLotIndex& a, const CLotIndex& b) {
  CString ta, tb;
  double va = 0.0, vb = 0.0;
  int ka = GetLotKeyRef(nKind, j, a, ta, va);
  if (ka < 0) return -1;
  GetLotKeyRef(nKind, j, b, tb, vb);
  return ka == 1 ? (strcmp(ta, tb) == 0) : (va == vb);
}

// Equal on the levels before level n; a level without value ends the check.
bool SameBefore(const CLevelKinds& k, int n, const CLotIndex& a, const CLotIndex& b) {
  for (int j = 0; j < n; j++) {
    int r = SameValue(k.nKind[j], j, a, b);
    if (r < 0) return true;
    if (r == 0) return false;
  }
  return true;
}
}  // namespace

void CVelkPlan::ApplyAlternateSort(CLotIndex* pEntries, int nCount, const char* pszCode) {
  if (pEntries == NULL || nCount < 2) return;
  for (int i = 0; i < nCount; i++) pEntries[i].m_nGroupNumber = i;
  CLevelKinds k(m_mapProcessParam, pszCode);
  bool bStarted = false;
  for (int n = 1; n <= k.nLast; n++) {
    int alt = m_mapProcessParam.GetInt("PP_SORTALTERNATE", pszCode, n);
    if (alt == 1) bStarted = true;
    if (!bStarted) continue;
    bool bAscending = true;
    for (int i = 0; i < nCount;) {
      int end = i + 1;
      while (end < nCount && SameBefore(k, n, pEntries[i], pEntries[end])) end++;
      if (end - i >= 2) SortLotsByGroup(pEntries + i, end - i, bAscending);
      if (alt == 1) bAscending = !bAscending;
      i = end;
    }
  }
}

namespace {
// The lots of the run after `current` that continue the final code of the run's head get
// the next group numbers, so that they go to the start of their run.
void MarkFinalCodeFollowers(CLotIndex* p, int nCount, const CLevelKinds& k, int n, int nHead, int nCurrent,
                            int& nCounter) {
  int first = nCurrent + 1;
  if (first >= nCount) return;
  CString ref, t;
  double refValue = 0.0, v = 0.0;
  int kind = GetLotKeyRef(k.nKind[n], n, p[nHead], ref, refValue);
  if (kind < 0) return;
  for (int i = first + 1; i < nCount && SameBefore(k, n, p[first], p[i]); i++) {
    GetLotKeyRef(k.nKind[n], n, p[i], t, v);
    bool bSame = kind == 1 ? strcmp(t, ref) == 0 : v == refValue;
    if (bSame && p[i].m_nGroupNumber == 0) p[i].m_nGroupNumber = ++nCounter;
  }
}

void NumberFinalCodeGroups(CLotIndex* p, int nCount, const CLevelKinds& k, int n) {
  int nCounter = 0, nHead = -1;
  for (int i = 0; i + 1 < nCount; i++) {
    if (p[i].m_nGroupNumber == 0) {
      p[i].m_nGroupNumber = ++nCounter;
      nHead = i;
    }
    if (!SameBefore(k, n, p[i], p[i + 1])) {
      if (nHead >= 0) MarkFinalCodeFollowers(p, nCount, k, n, nHead, i, nCounter);
      nHead = -1;
    }
  }
  if (nCount > 0 && p[nCount - 1].m_nGroupNumber == 0) p[nCount - 1].m_nGroupNumber = ++nCounter;
}
}  // namespace

void CVelkPlan::ApplyFinalCodePriority(CLotIndex* pEntries, int nCount, const char* pszCode) {
  if (pEntries == NULL || nCount < 2) return;
  CLevelKinds k(m_mapProcessParam, pszCode);
  for (int n = 1; n <= k.nLast; n++) {
    if (m_mapProcessParam.GetInt("PP_SORTFINALCODEPRIORITY", pszCode, n) != 1) continue;
    for (int i = 0; i < nCount; i++) pEntries[i].m_nGroupNumber = 0;
    NumberFinalCodeGroups(pEntries, nCount, k, n);
    SortLotsByGroup(pEntries, nCount, true);
  }
}

// ---- dump ----------------------------------------------------------------------------------
namespace {
CString KeyColumn(const CLotIndex& e, int j) {
  CString s;
  switch (GetLotLevelClass(e, j)) {
    case VELK_LEVEL_LOTCODE:
      if (e.m_pLot) s.Format("%s:%03d", (LPCSTR)VELK_LOT_FIELD(*e.m_pLot, LOTCODE), e.m_pLot->LOTNUMBER);
      break;
    case VELK_LEVEL_TEXT: case VELK_LEVEL_ORDERSPEC: case VELK_LEVEL_JOBSPEC: s = e.LevelText(j); break;
    case VELK_LEVEL_ITEMCODE:
      if (e.m_pOrder) s = VELK_LOT_FIELD(*e.m_pOrder, ITEMCODE);
      break;
    case VELK_LEVEL_TARGETCODE: s = e.m_pTargetJob ? VELK_LOT_FIELD(*e.m_pTargetJob, JOBCODE) : CString("~~~"); break;
    case VELK_LEVEL_TARGETITEM: s = e.m_pTargetJob ? VELK_LOT_FIELD(*e.m_pTargetJob, ITEMCODE) : CString("~~~"); break;
    default: {
      char buf[128];
      snprintf(buf, sizeof buf, "%04.2f", e.m_dValue[j]);
      s = buf;
      break;
    }
  }
  return s.IsEmpty() ? CString(" ") : s;
}
}  // namespace

void CVelkPlan::DumpLotOrder(CLotIndex* pEntries, int nCount) {
  if (pEntries == NULL) return;
  WriteLog("%s", "No.    LotCode:Num [Key1][Key2][Key3][Key4][Key5]  [Batch][Neck]");
  for (int i = 0; i < nCount; i++) {
    const CLotIndex& e = pEntries[i];
    CString col[CLotIndex::LEVELS];
    bool bUnused = false;
    for (int j = 0; j < CLotIndex::LEVELS; j++) {
      bUnused = bUnused || e.m_nOrder[j] == 0;
      col[j] = bUnused ? CString(" ") : KeyColumn(e, j);
    }
    CString batch(" ");
    if (e.m_pLot != NULL && !e.m_bBatchKeyUsed && e.m_pLot->BATCHOWNER[0] != '\0') batch = CString(e.m_pLot->BATCHOWNER[0], 1);
    CString line;
    line.Format("%5d. %s:%03d [%s][%s][%s][%s][%s]  [%s][%d]", i + 1,
                e.m_pLot ? (LPCSTR)VELK_LOT_FIELD(*e.m_pLot, LOTCODE) : "", e.m_pLot ? e.m_pLot->LOTNUMBER : 0,
                (LPCSTR)col[0], (LPCSTR)col[1], (LPCSTR)col[2], (LPCSTR)col[3], (LPCSTR)col[4], (LPCSTR)batch,
                e.m_nNeckProcessOrder);
    WriteLog("%s", (LPCSTR)line);
  }
}

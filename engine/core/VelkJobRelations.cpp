// VelkJobRelations.cpp - the jobs a job feeds and is fed by, the extreme times among them,
// the relation links of the wait-time state (product structure and lot start constraints),
// lead offsets of items, and the lot times after a pass.
#include "VelkPlan.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>
#include <stdlib.h>

namespace {
// Extreme start times use the tighter tolerance and extreme end times the wider one. A free,
// unassigned job with quantity 0.00002 therefore blocks a start query but is skipped by an end
// query.
const double kTol = 0.000005, kTolRemain = 0.00005;

#define FIELD_TEXT(f) VelkFieldText((f), sizeof(f))

bool TimeFixed(const _job* j) { return CVelkPlan::IsTimeFixed(j->FIXEDFLAG[0]) != 0; }
// One hex digit holds both flags: bit 1 says CHILDJOBCODE names the single child directly, bit 2
// says the same of PARENTJOBCODE for the parent. A digit of 3 sets both.
int KindFlags(const _job* j) { return HexDigitValue(j->RESERVE1[13]); }

// The related job cannot serve as placed: unassigned, and either free in time or fixed in
// time without an end while quantity remains.
int NotPlaced(const _job* j) {
  if (VelkJobAssigned(j)) return 0;
  // The && binds before the ||, so a free job counts whatever its quantity, while a time-fixed one
  // counts only with quantity left and no end. Fixed with quantity 5 and end 0 gives 1; fixed with
  // quantity 0 gives 0.
  return !TimeFixed(j) || (j->QTY > kTolRemain && j->JOBEND <= 0) ? 1 : 0;
}

// Relation kind: (first end, second end) of each link it makes.
int KindLinks(const char* kind, bool bLot, bool bMaterial, int (*out)[2]) {
  // Returns how many pairs of out are valid, with 0 for a start and 1 for an end. The caller must
  // give room for two pairs, since SE writes both even when bMaterial makes it report only the
  // first. An unknown or empty kind becomes ES for lot constraints and SS otherwise.
  std::string k(kind);
  if (k == "SE") {
    out[0][0] = out[0][1] = 0;
    out[1][0] = out[1][1] = 1;
    return bMaterial ? 1 : 2;
  }
  if (k == "ES" || (bLot && k != "SS" && k != "EE")) return out[0][0] = 1, out[0][1] = 0, 1;
  if (k == "EE") return out[0][0] = 1, out[0][1] = 1, 1;
  return out[0][0] = 0, out[0][1] = 0, 1;
}

WaitLink NewLink() {
  WaitLink l;
  // The zeroing makes unset pointers NULL and flags 0, which the link builders rely on. WaitLink
  // must stay a plain struct for this: a member with a constructor, such as a std::string, would
  // be corrupted.
  memset(&l, 0, sizeof l);
  return l;
}
}  // namespace

// ---- groups -------------------------------------------------------------------------------
const CJobList* CVelkPlan::RelatedJobGroup(const _job* pJob, bool bChildren) const {
  if (!bChildren && pJob->PARENTJOBCODE[0] == '\0') return NULL;
  // Children are found by looking up the job's own code among the parent prefixes, parents by
  // looking up its parent code among the job prefixes. The list returned belongs to the map, so it
  // must not be kept across a change of that map.
  const CJobGroupMap& map = bChildren ? m_mapParentPrefix : m_mapJobPrefix;
  // The code zero-terminated on the stack: the separator search wants a text.
  char code[(sizeof pJob->JOBCODE > sizeof pJob->PARENTJOBCODE ? sizeof pJob->JOBCODE : sizeof pJob->PARENTJOBCODE) + 1];
  const std::string_view field =
      bChildren ? VelkFieldView(pJob->JOBCODE, sizeof pJob->JOBCODE) : VelkFieldView(pJob->PARENTJOBCODE, sizeof pJob->PARENTJOBCODE);
  // The buffer is one byte longer than the larger field, so a code that fills its whole field
  // still gets its terminator.
  memcpy(code, field.data(), field.size());
  code[field.size()] = '\0';
  const std::string_view key(code, (size_t)JobCodePrefixLength(code));
  // A job of the table has hints; any other (a copy, a collected job) is searched.
  const _job* pRows = Rows<_job>();
  const uintptr_t nAt = (uintptr_t)pJob, nFirst = (uintptr_t)pRows;
  // The row is worked out on integer addresses because pJob may lie outside the table, where
  // subtracting pointers is undefined. An address below the table or off a row boundary becomes
  // the largest size_t, which fails the count test below and leads to the plain search.
  const size_t nRow = nAt >= nFirst && (nAt - nFirst) % sizeof(_job) == 0 ? (nAt - nFirst) / sizeof(_job) : (size_t)-1;
  auto it = nRow < (size_t)Count<_job>() ? map.FindHinted(nRow, key) : map.find(key);
  return it == map.end() ? NULL : &it->second;
}

// bGroup reports that a relation exists and out holds the jobs found for it. The two can differ: a
// direct code that FindJob does not know gives bGroup true with an empty list.
void CVelkPlan::CollectRelated(const _job* pJob, bool bChildren, std::vector<_job*>& out, bool& bGroup) {
  out.clear();
  bGroup = false;
  if (pJob == NULL) return;
  int bit = bChildren ? 1 : 2;
  if (KindFlags(pJob) & bit) {
    bGroup = true;
    std::string code = bChildren ? FIELD_TEXT(pJob->CHILDJOBCODE) : FIELD_TEXT(pJob->PARENTJOBCODE);
    if (_job* j = FindJob(code.c_str())) out.push_back(j);
    return;
  }
  const CJobList* pGroup = RelatedJobGroup(pJob, bChildren);
  if (pGroup == NULL) return;
  bGroup = true;
  out.assign(pGroup->begin(), pGroup->end());
  // While collected jobs are in use, an unassigned row gives way to its collected job if there is
  // one. The replacement is made in the caller's copy, so the list in the group map keeps its
  // table rows.
  if (m_bJobsCollected)
    for (_job*& j : out)
      if (!VelkJobAssigned(j))
        if (_job* c = FindCollectedJob(VelkFieldZ(j->ITEMCODE).c_str(), j)) j = c;
}

int CVelkPlan::CountChildJobs(const _job* pJob) {
  // A direct child counts as 1 without being looked up, so the count can be 1 where GetChildJobs
  // returns -1 because the code is not found.
  if (pJob != NULL && (KindFlags(pJob) & 1)) return 1;
  std::vector<_job*> v;
  bool bGroup;
  CollectRelated(pJob, true, v, bGroup);
  return (int)v.size();
}

int CVelkPlan::CountParentJobs(const _job* pJob) {
  if (pJob != NULL && (KindFlags(pJob) & 2)) return 1;
  std::vector<_job*> v;
  bool bGroup;
  CollectRelated(pJob, false, v, bGroup);
  return (int)v.size();
}

int CVelkPlan::GetChildJobs(const _job* pJob, _job** ppJobs, int nCapacity) {
  std::vector<_job*> v;
  bool bGroup;
  CollectRelated(pJob, true, v, bGroup);
  if (v.empty()) return -1;
  // Jobs beyond nCapacity are dropped without a sign in the return value, and unused slots of
  // ppJobs are not written.
  for (int i = 0; i < (int)v.size() && i < nCapacity; i++) ppJobs[i] = v[i];
  return 0;
}

int CVelkPlan::GetParentJobs(const _job* pJob, _job** ppJobs, int nCapacity) {
  std::vector<_job*> v;
  bool bGroup;
  CollectRelated(pJob, false, v, bGroup);
  if (v.empty()) return -1;
  for (int i = 0; i < (int)v.size() && i < nCapacity; i++) ppJobs[i] = v[i];
  return 0;
}

// Common rule of the extreme times: kind 0 earliest parent start, 1 latest parent end,
// 2 latest child start, 3 latest child end.
int CVelkPlan::RelatedExtreme(const _job* pJob, int nKind, __time64_t* pTime, _job* pDest) {
  std::vector<_job*> v;
  bool bGroup;
  CollectRelated(pJob, nKind >= 2, v, bGroup);
  if (!bGroup || v.empty()) return -2;
  double tol = (nKind == 0 || nKind == 2) ? kTol : kTolRemain;
  bool bEnd = nKind == 1 || nKind == 3;
  const _job* best = NULL;
  for (const _job* j : v) {
    // A time-fixed child with quantity left and no end would otherwise enter the comparison with
    // an end of 0, so the latest end is reported as undecided instead.
    if (nKind == 3 && !VelkJobAssigned(j) && TimeFixed(j) && j->QTY > kTolRemain && j->JOBEND == 0) return -2;
    if (!VelkJobAssigned(j) && !TimeFixed(j)) {
      // One free job with real quantity makes the whole answer unknown, whatever the others hold.
      // Below the tolerance the job is merely left out.
      if (j->QTY > tol) return -2;
      continue;
    }
    __time64_t t = bEnd ? j->JOBEND : j->JOBSTART;
    // A start of 0 means no start here, so such a child cannot become the latest.
    if (nKind == 2 && t == 0) continue;
    // The comparisons are strict, so the first of equal times wins: parent ends 100, 250, 250 give
    // the second job.
    if (best == NULL || (nKind == 0 ? t < best->JOBSTART : t > (bEnd ? best->JOBEND : best->JOBSTART))) best = j;
  }
  if (best == NULL) return -1;
  if (pTime) *pTime = bEnd ? best->JOBEND : best->JOBSTART;
  if (pDest) memcpy(pDest, best, sizeof(_job));
  return 0;
}

int CVelkPlan::GetEarliestParentStart(const _job* pJob, __time64_t* pTime, _job* pDest) {
  return RelatedExtreme(pJob, 0, pTime, pDest);
}
int CVelkPlan::GetLatestParentEnd(const _job* pJob, __time64_t* pTime, _job* pDest) {
  return RelatedExtreme(pJob, 1, pTime, pDest);
}
int CVelkPlan::GetLatestChildStart(const _job* pJob, __time64_t* pTime, _job* pDest) {
  return RelatedExtreme(pJob, 2, pTime, pDest);
}
int CVelkPlan::GetLatestChildEnd(const _job* pJob, __time64_t* pTime, _job* pDest) {
  return RelatedExtreme(pJob, 3, pTime, pDest);
}

// ---- preparing the links of the job in hand ----------------------------------------------
int CVelkPlan::PrepareWaitTimes(_job* pJob, _lot* pLot, _lotstartconstrain** ppOut) {
  CWaitTime& wt = m_waitTime;
  wt.m_pParam = m_pParam;
  wt.m_pJob = pJob;
  wt.m_pLot = pLot;
  // This must come before the constraint step: it looks up the lot when the caller passed none and
  // stores it in wt.m_pLot, which the steps below read instead of pLot.
  PrepareComponentMaps();
  int r = CollectLotConstraintLinks(pJob, wt.m_pLot, ppOut);
  if (r != 0) return r;
  char type = wt.m_pLot != NULL ? wt.m_pLot->LOTTYPE[0] : 'F';
  // The first step that does not return 0 ends the preparation and its code goes to the caller, so
  // the link lists are complete only when the result is 0.
  if ((r = BuildJobLinks(type, 1)) != 0) return r;
  return BuildLotLinks(type, 1);
}

// Fills two maps from the composition indexes: structures that consume the job's item, keyed by
// their output item, and structures that make it, keyed by their input item. BuildJobLinks later
// finds each related job's composition in them. Both walks run over neighbouring entries without a
// count, so each index must end in an entry whose composition is NULL.
void CVelkPlan::PrepareComponentMaps() {
  CWaitTime& wt = m_waitTime;
  _job* job = wt.m_pJob;
  // Both maps belong to the job in hand: neither may keep what an earlier job left in it.
  wt.m_mapChildItem.clear();
  wt.m_mapParentItem.clear();
  if (job == NULL) return;
  const VelkFieldZ item(job->ITEMCODE);
  // The parents' compositions need only the item: a job without a lot or without a structure
  // of its own still finds the structures it goes into.
  for (CCompositionIndex* e = m_itemParam.FindFirstByChild(item.c_str());
       e != NULL && e->m_pComposition != NULL && VELK_TEXT_CMP(e->m_pComposition->INITEMCODE, item.c_str()) == 0; e++)
    wt.m_mapParentItem.Set(VelkFieldView(e->m_pComposition->OUTITEMCODE, sizeof e->m_pComposition->OUTITEMCODE), e);
  if (wt.m_pLot == NULL) wt.m_pLot = FindLot(VelkFieldZ(job->LOTCODE).c_str(), job->LOTNUMBER);
  if (wt.m_pLot == NULL) {
    WriteLog(LoadMessage(IDS_VELK_NO_LOT, 0), FIELD_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER);
    return;
  }
  CCompositionIndex* e = m_itemParam.FindFirstByParent(item.c_str());
  if (e == NULL) {
    WriteLog(LoadMessage(IDS_VELK_NO_STRUCTURE, 0), item.c_str(), FIELD_TEXT(job->JOBCODE).c_str());
    return;
  }
  bool bEntered = false;
  const _composition* prev = NULL;
  for (; e->m_pComposition != NULL && VELK_TEXT_CMP(e->m_pComposition->OUTITEMCODE, item.c_str()) == 0; e++) {
    const _composition* c = e->m_pComposition;
    // Once an entry is accepted, a change of final item ends the walk, so entries of different
    // final items are not mixed. With finals A (rejected), B, B, C the two B rows are considered
    // and the walk stops at C; rejected rows before the first accepted one do not end it.
    if (bEntered && prev != NULL && VELK_FIELD_CMP(c->FINALITEMCODE, prev->FINALITEMCODE) != 0) break;
    prev = c;
    // An edition of * or an empty one fits every lot; any other must equal the lot's RESERVE1.
    bool bEdition = VELK_TEXT_CMP(c->EDITIONCODE, "*") == 0 || c->EDITIONCODE[0] == '\0' ||
                    VELK_FIELD_CMP(c->EDITIONCODE, wt.m_pLot->RESERVE1) == 0;
    const std::string_view in = VelkFieldView(c->INITEMCODE, sizeof c->INITEMCODE);
    _item* pIn = FindItem(in);
    // An input item left out here has no map entry, so a child job of that item makes
    // BuildJobLinks return -4 unless another accepted row supplies it.
    if (!bEdition || pIn == NULL || VELK_TEXT_CMP(pIn->ITEMTYPE, "M") == 0) continue;
    wt.m_mapChildItem.Set(in, e);
    bEntered = true;
  }
}

// The constraint rows of a lot (exact number first, then number 0).
template <class Look>
static CPtrArray* LookupWithZero(Look look, int nLotNo) {
  CPtrArray* p = look(nLotNo);
  // Number 0 is a fallback and is not merged in: rows found for the exact number hide those of
  // number 0.
  if (p == NULL && nLotNo != 0) p = look(0);
  return p;
}

// Fills the constraint maps that BuildLotLinks turns into links. Returns -2 when a constraint's
// lot has no jobs, and -3 when one of its jobs is not placed, with that constraint in ppOut if
// given.
int CVelkPlan::CollectLotConstraintLinks(_job* pJob, _lot* pLot, _lotstartconstrain** ppOut) {
  if (m_bLotConstraintBypass == 1 || pJob == NULL || pLot == NULL) return 0;
  CWaitTime& wt = m_waitTime;
  wt.m_mapForwardLsc.clear();
  wt.m_mapBackwardLsc.clear();
  const VelkFieldZ lot(pLot->LOTCODE);
  const VelkFieldZ item(pJob->ITEMCODE);
  auto forward = [&](bool bIgnore) -> int {
    CPtrArray* rows = LookupWithZero([&](int n) { return m_lsc.Lookup(lot.c_str(), n, item.c_str()); }, pLot->LOTNUMBER);
    for (INT_PTR i = 0; rows != NULL && i < rows->GetSize(); i++) {
      _lotstartconstrain* c = static_cast<_lotstartconstrain*>(rows->GetAt(i));
      int r = CollectConstraintLotJobs(VelkFieldZ(c->PREVLOTCODE).c_str(), c->PREVLOTNUMBER, NULL, c);
      // With bIgnore a failing constraint is passed over and the next one is still read; jobs it
      // had already put in the map stay there.
      if (bIgnore) continue;
      if (r == -2) return -2;
      if (r == -1) {
        if (ppOut) *ppOut = c;
        return -3;
      }
    }
    return 0;
  };
  // An F lot needs only the forward side, and only for a job without a child code. Other lots take
  // the backward side for a job without a parent code, then the forward side with its failures
  // ignored.
  if (pLot->LOTTYPE[0] == 'F') return pJob->CHILDJOBCODE[0] == '\0' ? forward(false) : 0;
  if (pJob->PARENTJOBCODE[0] == '\0') {
    CPtrArray* rows = LookupWithZero([&](int n) { return m_lscb.Lookup(lot.c_str(), n); }, pLot->LOTNUMBER);
    for (INT_PTR i = 0; rows != NULL && i < rows->GetSize(); i++) {
      _lotstartconstrain* c = static_cast<_lotstartconstrain*>(rows->GetAt(i));
      int r = CollectConstraintLotJobs(VelkFieldZ(c->LOTCODE).c_str(), c->LOTNUMBER, VelkFieldZ(c->ITEMCODE).c_str(), c);
      if (r == -2) return -2;
      if (r == -1) {
        if (ppOut) *ppOut = c;
        return -3;
      }
    }
  }
  if (pJob->CHILDJOBCODE[0] == '\0') forward(true);
  return 0;
}

// Puts the jobs of one constraint lot into a map under their job codes. Without pszItem it takes
// jobs of process order 1 or less into the forward map; with pszItem, jobs of that item into the
// backward map. Returns -2 when no job of the lot is found and -1 at the first unplaced one.
int CVelkPlan::CollectConstraintLotJobs(const char* pszLot, int nLotNo, const char* pszItem,
                                        _lotstartconstrain* pConstraint) {
  CWaitTime& wt = m_waitTime;
  int n = nLotNo;
  CJobIndex* e = FindLotFirstJobEntry(pszLot, n);
  bool bSweep = false;  // lot number 0 without jobs of its own: lots 1, 2, 3 ... in turn
  if (e == NULL) {
    if (nLotNo != 0) return -2;
    // The sweep ends at the first gap in the numbers: with lots 1, 2 and 4 present, 1 and 2 are
    // read and 4 is not reached.
    bSweep = true;
    n = 1;
    if ((e = FindLotFirstJobEntry(pszLot, n)) == NULL) return -2;
  }
  for (;;) {
    CJobIndex* end = m_pJobByCode + m_nJobByCodeCount;
    // The walk relies on m_pJobByCode keeping the jobs of a lot side by side and on the search
    // having returned the first of them.
    for (; e < end && VELK_TEXT_CMP(e->m_pJob->LOTCODE, pszLot) == 0 && e->m_pJob->LOTNUMBER == n; e++) {
      _job* j = e->m_pJob;
      bool bCounts = pszItem == NULL ? j->PROCESSORDER <= 1 : VELK_TEXT_CMP(j->ITEMCODE, pszItem) == 0;
      if (!bCounts) continue;
      if (!VelkJobAssigned(j) && j->QTY > 0 && !TimeFixed(j)) return -1;
      (pszItem != NULL ? wt.m_mapBackwardLsc : wt.m_mapForwardLsc)[FIELD_TEXT(j->JOBCODE)] = pConstraint;
      if (pszItem != NULL && m_nCollectionMarker == 0) {
        _lot* pc = FindLot(pszLot, n);
        // For an F lot one matching job is enough while the collection marker is 0. The break
        // leaves only the inner loop, so a sweep still goes on to the next lot number.
        if (pc != NULL && pc->LOTTYPE[0] == 'F') break;
      }
    }
    if (!bSweep) return 0;
    if ((e = FindLotFirstJobEntry(pszLot, ++n)) == NULL) return 0;
  }
}

void CVelkPlan::FillLink(WaitLink& l, _job* pRelated) {
  l.pJob = pRelated;
  l.bNotPlaced = pRelated ? NotPlaced(pRelated) : 0;
  if (pRelated) l.pItem = FindItem(VelkFieldView(pRelated->ITEMCODE, sizeof pRelated->ITEMCODE));
}

// Resource and capability of each backward link's job; -4 when a job has no main resource.
int CVelkPlan::ResolveLinkResources(std::vector<WaitLink>& links) {
  for (WaitLink& l : links) {
    // Links built from a composition alone carry no job and so have no resource to resolve.
    if (l.pJob == NULL) continue;
    _assignresource* a = GetAssignResource(l.pJob, 0);
    if (a == NULL) return -4;
    const VelkFieldZ res(a->RESCODE);
    // The combination number follows the first character of RESERVE1: X12 gives 12. An empty field
    // is not stepped over, so atoi reads the terminator and gives 0.
    int combi = atoi(VelkFieldZ(a->RESERVE1).c_str() + (a->RESERVE1[0] ? 1 : 0));
    l.pAbility = FindAbility(VelkFieldZ(l.pJob->ITEMCODE).c_str(), res.c_str(), combi);
    l.pResource = FindResource(res.c_str());
  }
  return 0;
}

// Stricter than NotPlaced, which also flags a free job with nothing left to make. A free job of
// quantity 0 is flagged on its link there but does not stop the preparation here.
static bool UnplacedWithQuantity(const _job* j) {
  if (VelkJobAssigned(j) || j->QTY <= kTolRemain) return false;
  return !TimeFixed(j) || j->JOBEND <= 0;
}

// Rebuilds the link list of one direction from the related jobs and the maps of
// PrepareComponentMaps, which must be for the same job. With bBoth 1 the opposite list is built
// too. Returns -1 for a related job still unplaced with quantity, and -4 for a missing composition
// or main resource.
int CVelkPlan::BuildJobLinks(char cDirection, int bBoth) {
  CWaitTime& wt = m_waitTime;
  bool bFwd = cDirection == 'F';
  // The inner call passes 0, so the recursion stops after one level and the opposite side is not
  // tested for unplaced jobs.
  if (bBoth == 1 && BuildJobLinks(bFwd ? 'B' : 'F', 0) == -4) return -4;
  std::vector<WaitLink>& links = bFwd ? wt.m_forward : wt.m_backward;
  links.clear();
  if (wt.m_pJob == NULL) return 0;
  std::vector<_job*> related;
  bool bGroup;
  CollectRelated(wt.m_pJob, bFwd, related, bGroup);
  if (bBoth == 1)
    for (const _job* j : related)
      if (UnplacedWithQuantity(j)) return -1;
  CItemCompositionMap& map = bFwd ? wt.m_mapChildItem : wt.m_mapParentItem;
  for (_job* j : related) {
    auto it = map.find(VelkFieldView(j->ITEMCODE, sizeof j->ITEMCODE));
    if (it == map.end()) {
      WriteLog("[%s]Composition was not Found. LotType[%c] JobItem[%s]", FIELD_TEXT(j->ITEMCODE).c_str(), cDirection,
               FIELD_TEXT(wt.m_pJob->ITEMCODE).c_str());
      return -4;
    }
    _composition* c = it->pIndex->m_pComposition;
    int kinds[2][2];
    int n = KindLinks(VelkFieldZ(c->OVERLAPMETHOD).c_str(), false, false, kinds);
    // One related job can give two links: an overlap method of SE adds one with ends 0 and 0 and
    // another with ends 1 and 1.
    for (int k = 0; k < n; k++) {
      WaitLink l = NewLink();
      FillLink(l, j);
      l.pComposition = c;
      l.bActive = c->RESERVE1[0] == '1';
      l.bFirstEnd = kinds[k][0];
      l.bSecondEnd = kinds[k][1];
      links.push_back(l);
    }
  }
  // With no child jobs the inputs still get links, one per composition, without a job. Readers of
  // the forward list must therefore expect a NULL pJob.
  if (bFwd && related.empty()) {
    for (const CItemCompositionMap::CEntry& kv : map) {
      _composition* c = kv.pIndex->m_pComposition;
      int kinds[2][2];
      KindLinks(VelkFieldZ(c->OVERLAPMETHOD).c_str(), false, true, kinds);
      WaitLink l = NewLink();
      l.pItem = FindItem(kv.Code());
      l.pComposition = c;
      l.bActive = c->RESERVE1[0] == '1';
      l.bFirstEnd = kinds[0][0];
      l.bSecondEnd = kinds[0][1];
      links.push_back(l);
    }
  }
  if (!bFwd) {
    if (ResolveLinkResources(links) != 0) return -4;
    wt.m_nLeadOffset = SumLeadOffsets(wt.m_pJob, wt.m_pLot != NULL ? wt.m_pLot->LOTTYPE[0] : 'F');
  }
  return 0;
}

int CVelkPlan::BuildLotLinks(char cDirection, int bBoth) {
  CWaitTime& wt = m_waitTime;
  bool bFwd = cDirection == 'F';
  // Unlike BuildJobLinks, an F call builds the forward list alone, while any other direction
  // builds forward first and then backward. The inner call passes 0, so unplaced forward jobs do
  // not stop it.
  if (!bFwd) {
    int r = BuildLotLinks('F', 0);
    if (r != 0) return r;
  }
  std::vector<WaitLink>& links = bFwd ? wt.m_forwardLot : wt.m_backwardLot;
  links.clear();
  const CJobConstraintMap& map = bFwd ? wt.m_mapForwardLsc : wt.m_mapBackwardLsc;
  for (auto& kv : map) {
    _job* j = FindJob(kv.first.c_str());
    if (j == NULL) continue;
    if (bBoth == 1 && UnplacedWithQuantity(j)) return -1;
    _lotstartconstrain* c = kv.second;
    // The first character of RESERVE1 is the active flag and up to two more give the kind. 1SE is
    // active and makes two links; a lone 1 leaves the kind empty, which for a lot constraint means
    // ES.
    std::string kind(c->RESERVE1[0] ? std::string(c->RESERVE1 + 1, (size_t)VelkFieldLength(c->RESERVE1 + 1, 2)) : "");
    int kinds[2][2];
    int n = KindLinks(kind.c_str(), true, false, kinds);
    for (int k = 0; k < n; k++) {
      WaitLink l = NewLink();
      FillLink(l, j);
      l.pConstraint = c;
      l.bActive = c->RESERVE1[0] == '1';
      l.bFirstEnd = kinds[k][0];
      l.bSecondEnd = kinds[k][1];
      links.push_back(l);
    }
  }
  if (!bFwd && ResolveLinkResources(links) != 0) return -4;
  return 0;
}

int CVelkPlan::HasRelatedResult(char cDirection) {
  const std::vector<WaitLink>& links = cDirection == 'F' ? m_waitTime.m_forward : m_waitTime.m_backward;
  for (const WaitLink& l : links) {
    if (l.pJob == NULL) continue;
    _result* r = FindResult(VelkFieldZ(l.pJob->JOBCODE).c_str());
    // A status of N does not count as a result. Only the product structure links are looked at,
    // not the lot constraint links.
    if (r != NULL && r->STATUS[0] != 'N') return 1;
  }
  return 0;
}

// ---- lead offsets and lot times --------------------------------------------------------------
namespace {
// An item's lead offset: a number with an optional unit letter in front (D days, H hours,
// M minutes, the default).
long long ItemLeadOffsetSeconds(const _item& item) {
  char text[sizeof item.RESERVE5 + 1];
  const int n = VelkFieldLength(item.RESERVE5, (int)sizeof item.RESERVE5);
  VelkCopyShort(text, item.RESERVE5, (size_t)n);
  text[n] = '\0';
  const char u = n == 0 ? 'M' : text[0];
  const long long factor = (u == 'D' || u == 'd') ? 86400 : (u == 'H' || u == 'h') ? 3600 : 60;
  // strchr also finds the terminating zero of its text, so the first test keeps a zero character
  // from passing as a unit letter.
  const bool bLetter = u != '\0' && strchr("DdHhMm", u) != NULL;
  const char* pNumber = text + (bLetter && n > 0 ? 1 : 0);
  // Mostly empty or a whole number: read here, with the value strtod gives (at most fifteen
  // digits are exact in a double); the walk asks for it at every step of every chain, and the
  // runtime's strtod goes through its locale for every call.
  size_t nDigits = 0;
  long long nWhole = 0;
  while (nDigits < 15 && pNumber[nDigits] >= '0' && pNumber[nDigits] <= '9')
    nWhole = nWhole * 10 + (pNumber[nDigits++] - '0');
  // Only a number that ends here takes the short way. A decimal point, a sign or a sixteenth digit
  // leaves a character standing and falls through to strtod.
  if (pNumber[nDigits] == '\0') return (long long)((double)nWhole * (double)factor);
  return (long long)(strtod(pNumber, NULL) * (double)factor);
}
}  // namespace

// Follows the chain of parent codes from the job through its lot and returns the negated sum of
// the lead offsets. Offsets of H1 and 30 give -3600 - 1800 = -5400. The job must be a row of the
// table itself; a copy gives 0.
int CVelkPlan::SumLeadOffsets(const _job* pJob, char cDirection) {
  _job* rows = Rows<_job>();
  int n = Count<_job>();
  if (pJob == NULL || rows == NULL || pJob < rows || pJob >= rows + n) return 0;
  int step = cDirection == 'F' ? 1 : -1;
  // The code looked for is a field of the job rows, which stay where they are during the
  // walk: the rows' codes are compared with it field to field, eight bytes at a time.
  static_assert(sizeof pJob->JOBCODE == sizeof pJob->PARENTJOBCODE, "a parent code is a job code");
  // The key starts as the job's own code, so the first row visited matches and its own offset is
  // included. After each match it moves to that row's parent code.
  const char(*pKey)[sizeof pJob->JOBCODE] = &pJob->JOBCODE;
  long long sum = 0;
  for (int i = (int)(pJob - rows); i >= 0 && i < n && (*pKey)[0] != '\0'; i += step) {
    const _job& r = rows[i];
    // The walk goes one way and stops at the first row of another lot, so it needs a lot's rows to
    // be adjacent, with each parent further on in the direction of the step.
    if (r.LOTNUMBER != pJob->LOTNUMBER || !QVFieldsEqual(r.LOTCODE, pJob->LOTCODE)) break;
    if (!QVFieldsEqual(r.JOBCODE, *pKey)) continue;
    _item* it = FindItem(VelkFieldView(r.ITEMCODE, sizeof r.ITEMCODE));
    // An unknown item discards the sum gathered so far, so a partial chain is not returned.
    if (it == NULL) return 0;
    sum -= ItemLeadOffsetSeconds(*it);
    pKey = &r.PARENTJOBCODE;
  }
  return sum < INT_MIN ? INT_MIN : (int)sum;
}

int CVelkPlan::UpdateLotTimes(int bQuiet) {
  _lot* lots = Rows<_lot>();
  int nLate = 0;
  for (int i = 0, n = Count<_lot>(); i < n; i++) {
    _lot& lot = lots[i];
    // Both times are cleared first, so a lot skipped below, or one with an open job, ends with 0
    // and not with the times of an earlier pass.
    lot.LOTSTARTDATETIME = lot.LOTENDDATETIME = 0;
    if (lot.ENABLEDLOT[0] != 'Y' || lot.QTY <= 0) continue;
    std::string code = FIELD_TEXT(lot.LOTCODE);
    CJobIndex* e = FindLotFirstJobEntry(code.c_str(), lot.LOTNUMBER);
    if (e == NULL) {
      WriteLog("SYSTEM ERROR(3005)[%s:%04d]", code.c_str(), lot.LOTNUMBER);
      continue;
    }
    __time64_t tStart = 0, tEnd = 0;
    bool bAny = false, bOpen = false;
    for (CJobIndex* end = m_pJobByCode + m_nJobByCodeCount;
         e < end && e->m_pJob->LOTNUMBER == lot.LOTNUMBER && VELK_TEXT_CMP(e->m_pJob->LOTCODE, code.c_str()) == 0; e++) {
      const _job* j = e->m_pJob;
      if (!VelkJobAssigned(j) && j->QTY <= 0) continue;
      if (!VelkJobAssigned(j) && !TimeFixed(j)) {
        // One free job with quantity leaves the whole lot without times, even if its other jobs
        // are placed.
        bOpen = true;
        break;
      }
      // bAny lets the first job set both times; otherwise the initial 0 would win as the earliest
      // start. Jobs 100 to 200 and 150 to 300 give a lot of 100 to 300.
      if (!bAny || j->JOBSTART < tStart) tStart = j->JOBSTART;
      if (!bAny || j->JOBEND > tEnd) tEnd = j->JOBEND;
      bAny = true;
    }
    if (bOpen || !bAny) continue;
    lot.LOTSTARTDATETIME = tStart;
    lot.LOTENDDATETIME = tEnd;
    // A lot ending exactly at EST is not late, and an EST of 0 or less is not checked.
    if (lot.EST > 0 && lot.EST < lot.LOTENDDATETIME) nLate++;
  }
  if (bQuiet == 0 && nLate > 0) WriteLog(LoadMessage(IDS_VELK_LATE_LOTS, 0), nLate);
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD_TEXT

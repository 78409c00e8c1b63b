// VelkPlaceWork.cpp - the candidate work areas of one job: copying a work area and expanding
// main candidates into combinations with their sub-resources, level by level, from the
// capability rows whose combination number follows the main row's.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkResWeight.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdio.h>
#include <string.h>

namespace {
enum { MAX_LEVEL = 98 };  // a work area holds 100 resource rows

void CopyBounds(CBoundList& to, const CBoundList& from) {
  to.n = from.n < 0 ? 0 : from.n > VELK_MAX_BOUNDS ? VELK_MAX_BOUNDS : from.n;
  memcpy(to.t, from.t, sizeof(__time64_t) * (size_t)to.n);
}

#define FIELD(r, f) VelkFieldText((r).f, sizeof((r).f))

// The capability rows of one code, in index order (combination number ascending).
std::vector<_ability*> AbilityRows(const CVelkPlan& plan, const std::string& code) {
  std::vector<_ability*> rows;
  if (code.empty() || plan.m_pAbilityIndex == NULL) return rows;
  const CAbilityIndex* first = plan.FindFirstAbility(code.c_str());
  if (first == NULL) return rows;
  const CAbilityIndex* end = plan.m_pAbilityIndex + plan.m_nAbilityCount;
  for (const CAbilityIndex* e = first; e < end && e->m_pAbility != NULL; e++) {
    if (VELK_TEXT_CMP(e->m_pAbility->ITEMCODE, code.c_str()) != 0) break;
    rows.push_back(e->m_pAbility);
  }
  return rows;
}
}  // namespace

void CJobWork::CopyFrom(const CJobWork& o) {
  if (this == &o) return;
  m_pJob = o.m_pJob;
  m_pLot = o.m_pLot;
  m_pAbility = o.m_pAbility;
  m_pResource = o.m_pResource;
  m_nSubRes = o.m_nSubRes;
  m_assign = o.m_assign;
  m_nProductTime = o.m_nProductTime;
  CopyBounds(m_mfg, o.m_mfg);
  memcpy(m_dRates, o.m_dRates, sizeof m_dRates);
  m_nPreTime = o.m_nPreTime;
  CopyBounds(m_pre, o.m_pre);
  m_nPostTime = o.m_nPostTime;
  CopyBounds(m_post, o.m_post);
  m_pPrevJob = o.m_pPrevJob;
  m_nPrevPostTime = o.m_nPrevPostTime;
  CopyBounds(m_prevPost, o.m_prevPost);
  m_pNextJob = o.m_pNextJob;
  m_nNextPreTime = o.m_nNextPreTime;
  CopyBounds(m_nextPre, o.m_nextPre);
  memcpy(m_szPrevPostCode, o.m_szPrevPostCode, sizeof m_szPrevPostCode);
  memcpy(m_szPreCode, o.m_szPreCode, sizeof m_szPreCode);
  memcpy(m_szPostCode, o.m_szPostCode, sizeof m_szPostCode);
  memcpy(m_szNextPreCode, o.m_szNextPreCode, sizeof m_szNextPreCode);
  // A combination recomputes its neighbours' set-ups: only the kinds carry over.
  m_mapPostSubDan.CopyFrom(o.m_mapPostSubDan);
  m_mapPreSubDan.CopyFrom(o.m_mapPreSubDan);
  m_tStart = o.m_tStart;
  m_tRackFree = o.m_tRackFree;
  m_bRackLimit = o.m_bRackLimit;
  m_pRackItem = o.m_pRackItem;
  m_nTolerance = o.m_nTolerance;
  m_tBound = o.m_tBound;
  m_tLatest = o.m_tLatest;
  m_bResume = o.m_bResume;
  m_tResume = o.m_tResume;
  m_bMinStart = o.m_bMinStart;
  m_tMinStart = o.m_tMinStart;
  m_bWaitRetry = o.m_bWaitRetry;
  m_bRackRetry = o.m_bRackRetry;
  m_bRackFull = o.m_bRackFull;
  m_bSerialWait = o.m_bSerialWait;
  m_bSerialRetry = o.m_bSerialRetry;
  memcpy(m_szPassText, o.m_szPassText, sizeof m_szPassText);
  m_pSerialTimes = o.m_pSerialTimes;  // the run's map, shared and not owned
  m_dAmount = o.m_dAmount;
  m_dFullAmount = o.m_dFullAmount;
  m_nFullTime = o.m_nFullTime;
  m_tSetupBoundBefore = o.m_tSetupBoundBefore;
  m_tSetupBoundAfter = o.m_tSetupBoundAfter;
}

// Row j of a work area for a sub-resource chosen through capability row a.
static void FillSubRow(_assignresource& row, const _job& job, const _resource& res, const _ability& a) {
  memset(&row, 0, sizeof row);
  VelkCopyText(row.JOBCODE, sizeof row.JOBCODE, FIELD(job, JOBCODE).c_str());
  VelkCopyText(row.RESCODE, sizeof row.RESCODE, FIELD(res, RESCODE).c_str());
  VelkCopyText(row.RESTYPE, sizeof row.RESTYPE, "S");
  row.RESQTY = a.REQUESTQTY;
  VelkCopyText(row.SUBRESKIND, sizeof row.SUBRESKIND, FIELD(a, SUBRESKIND).c_str());
  VelkCopyText(row.CONSTRAINRESQTY, sizeof row.CONSTRAINRESQTY, FIELD(res, CONSTRAINRESQTY).c_str());
  char marker = a.RESERVE4[0] != '\0' ? a.RESERVE4[0] : '+';
  char text[24];
  snprintf(text, sizeof text, "%c%d", marker, a.RESCOMBI % 100000);
  VelkCopyText(row.RESERVE1, sizeof row.RESERVE1, text);
}

// Whether the resource already serves the work area at an earlier level with the same kind.
static bool AlreadyUsed(const CJobWork& w, int j, const _resource& res, const _ability& a) {
  for (int k = 1; k < j && k < (int)w.m_assign.size(); k++) {
    const _assignresource& r = w.m_assign[(size_t)k];
    if (VELK_FIELD_CMP(r.RESCODE, res.RESCODE) == 0 && VELK_FIELD_CMP(r.SUBRESKIND, a.SUBRESKIND) == 0) return true;
  }
  return false;
}

// The resources a capability row names: the resource itself, or the members of a group in
// table order. Empty (with message 4100) when the code is neither.
static std::vector<_resource*> ResolveResources(CVelkPlan& plan, const _ability& a) {
  std::vector<_resource*> out;
  std::string code = FIELD(a, RESCODE);
  if (_resource* r = plan.FindResource(code.c_str())) {
    out.push_back(r);
    return out;
  }
  for (int n = 0;; n++) {
    _resource* m = plan.FindGroupResource(code.c_str(), n);
    if (m == NULL) break;
    out.push_back(m);
  }
  if (out.empty()) plan.WriteLog(plan.LoadMessage(IDS_VELK_RESOURCE_NOT_FOUND, 0), code.c_str());
  return out;
}

int CVelkPlan::EnumerateCandidates(_job* pJob, int nCount, std::vector<std::unique_ptr<CJobWork> >& works,
                                   std::vector<std::unique_ptr<CResWeight> >& weights) {
  m_nCandidateRound++;  // a new round of candidates: loads remembered for the last one are stale
  if (pJob == NULL || nCount <= 0) return nCount < 0 ? 0 : nCount;
  if (nCount > (int)works.size()) nCount = (int)works.size();
  while (weights.size() < works.size()) weights.emplace_back(new CResWeight);
  std::string item = FIELD(*pJob, ITEMCODE);
  std::vector<_ability*> rows = AbilityRows(*this, item);
  if (rows.empty()) {
    const _item* pItem = FindItem(item.c_str());
    if (pItem != NULL) rows = AbilityRows(*this, FIELD(*pItem, ITEMGROUPCODE));
  }
  for (int j = 1; j <= MAX_LEVEL; j++) {
    int nAtStart = nCount;
    bool bAny = false;
    for (int i = 0; i < nAtStart; i++) {
      CJobWork& w = *works[(size_t)i];
      if (w.m_nSubRes < j - 1 || w.m_pAbility == NULL) continue;
      bAny = true;
      int combi = w.m_pAbility->RESCOMBI + j;
      int nFirstPriority = 0;
      bool bFirst = true;
      for (_ability* a : rows) {
        if (a->RESCOMBI < combi) continue;
        if (a->RESCOMBI > combi) break;
        for (_resource* r : ResolveResources(*this, *a)) {
          if (r->RESTYPE[0] != 'S' || AlreadyUsed(w, j, *r, *a)) continue;
          int priority = 10 * (a->RESPRIORITY * 1000 + r->RESPRIORITY);
          CJobWork* target = &w;
          if (!bFirst) {
            if (nCount >= VELK_MAX_WORK_AREAS) {
              WriteLog(LoadMessage(IDS_VELK_TOO_MANY_CANDIDATES, 0), (int)VELK_MAX_WORK_AREAS, item.c_str());
              return nCount;
            }
            if ((size_t)nCount == works.size()) {
              works.emplace_back(new CJobWork);
              weights.emplace_back(new CResWeight);
            }
            target = works[(size_t)nCount].get();
            target->CopyFrom(w);
            weights[(size_t)nCount]->CopyFrom(*weights[(size_t)i]);
            weights[(size_t)nCount]->m_nSubPriority += priority - nFirstPriority;
            nCount++;
          }
          if ((int)target->m_assign.size() < j + 1) target->m_assign.resize((size_t)j + 1);
          FillSubRow(target->m_assign[(size_t)j], *pJob, *r, *a);
          if (bFirst) {
            w.m_nSubRes = j;
            weights[(size_t)i]->m_nSubPriority += priority;
            nFirstPriority = priority;
            bFirst = false;
          }
        }
      }
    }
    if (!bAny) break;
  }
  return nCount;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD

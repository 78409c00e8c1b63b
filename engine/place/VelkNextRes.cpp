// VelkNextRes.cpp - next-resource constraints: after a job of an item ran on a resource, the
// job it feeds may only run on the listed next resources (and, read the other way, a job
// may only run where its feeding job's resource allows). Item keys are the item, "*" and the
// item's group; resource keys the resource and its group.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkText.h"

namespace {
#define FIELD(r, f) VelkFieldText((r).f, sizeof((r).f))

bool IsAssignedOrResourceFixed(const _job& j) {
  return j.ASSIGNFLAG[0] != '0' || (HexDigitValue(j.FIXEDFLAG[0]) & 2) != 0;
}
}  // namespace

// Rows of one of the two constraint maps for every item key and resource key, entered into
// the set under the code the caller's side allows.
static int CollectConstraints(CVelkPlan& plan, const char* pszItem, const _resource* pRes, CMapStringToPtr& set,
                              bool bNext) {
  if (pszItem == NULL || pRes == NULL) return 0;
  std::vector<std::string> items = {pszItem, "*"};
  if (const _item* it = plan.FindItem(pszItem)) {
    std::string group = FIELD(*it, ITEMGROUPCODE);
    if (!group.empty()) items.push_back(group);
  }
  std::vector<std::string> resources = {FIELD(*pRes, RESCODE)};
  std::string resGroup = FIELD(*pRes, RESGROUPCODE);
  if (!resGroup.empty()) resources.push_back(resGroup);
  int nAdded = 0;
  for (const std::string& item : items)
    for (const std::string& res : resources) {
      const CNextResRows* rows = bNext ? plan.FindNextResConstraints(item.c_str(), res.c_str())
                                       : plan.FindPrevResConstraints(item.c_str(), res.c_str());
      if (rows == NULL) continue;
      for (_nextresconstrain* r : *rows) {
        std::string key = bNext ? FIELD(*r, NEXTRESCODE) : FIELD(*r, RESCODE);
        set.SetAt(key.c_str(), r);  // a later row with the same code replaces the earlier one
        nAdded++;
      }
    }
  return nAdded;
}

int CVelkPlan::CollectNextResources(const char* pszItem, const _resource* pRes, CMapStringToPtr& set) {
  return CollectConstraints(*this, pszItem, pRes, set, true);
}

int CVelkPlan::CollectPrevResources(const char* pszItem, const _resource* pRes, CMapStringToPtr& set) {
  return CollectConstraints(*this, pszItem, pRes, set, false);
}

int CVelkPlan::CollectAllowedResources(_job* pJob, const _lot* pLot, CMapStringToPtr& set) {
  if (pJob == NULL || pLot == NULL) return 0;
  bool bForward = pLot->LOTTYPE[0] == 'F';
  if (m_nRunMode == VELK_MODE_INFINITE) bForward = !bForward;
  bool bLinked = bForward ? pJob->CHILDJOBCODE[0] != '\0' : pJob->PARENTJOBCODE[0] != '\0';
  if (!bLinked) return (int)set.GetCount();
  // Messages: no related job, no assigned row or code, resource missing.
  const char* msgNone = bForward ? "SYSTEM ERROR(1003)" : "SYSTEM ERROR(1005)";
  const char* msgRow = bForward ? "SYSTEM ERROR(1004)" : "SYSTEM ERROR(1006)";
  const char* msgRes = bForward ? "SYSTEM ERROR(1007) [%s], " : "SYSTEM ERROR(1008) [%s], ";
  int n = bForward ? CountChildJobs(pJob) : CountParentJobs(pJob);
  std::vector<_job*> related((size_t)(n > 0 ? n : 1), NULL);
  if (n <= 0 || (bForward ? GetChildJobs(pJob, &related[0], n) : GetParentJobs(pJob, &related[0], n)) != 0) {
    WriteLog("%s", msgNone);
    return 0;
  }
  std::string item = FIELD(*pJob, ITEMCODE);
  for (_job* r : related) {
    if (r == NULL || !IsAssignedOrResourceFixed(*r)) continue;
    const _assignresource* row = GetAssignResource(r, 0);
    if (row == NULL || row->RESCODE[0] == '\0') {
      WriteLog("%s", msgRow);
      return 0;
    }
    std::string code = FIELD(*row, RESCODE);
    const _resource* res = FindResource(code.c_str());
    if (res == NULL) {
      WriteLog(msgRes, code.c_str());
      return 0;
    }
    if (bForward)
      CollectNextResources(item.c_str(), res, set);
    else
      CollectPrevResources(item.c_str(), res, set);
  }
  return (int)set.GetCount();
}

// ---- sub-resources ----------------------------------------------------------------------
// A resource set per sub-resource that constrains the job in hand: forward, the rows after
// each sub-resource of the placed feeding jobs; backward, the rows after each sub-resource of
// the job in hand, which the sub-resources of the placed job it feeds must then satisfy. A
// sub-resource without rows puts no constraint (as for main resources, where an empty set
// leaves every candidate allowed).
int CVelkPlan::CollectSubResourceConstraints(CJobWork* pWork, CResourceSetList& sets) {
  if (pWork == NULL || pWork->m_pJob == NULL || pWork->m_pLot == NULL) return 0;
  _job* pJob = pWork->m_pJob;
  bool bForward = pWork->m_pLot->LOTTYPE[0] == 'F';
  if (m_nRunMode == VELK_MODE_INFINITE) bForward = !bForward;
  std::string item = FIELD(*pJob, ITEMCODE);
  // One set for a sub-resource row; false (with its message) when the row is unusable.
  auto addSet = [&](const _assignresource* row) {
    if (row == NULL || row->RESCODE[0] == '\0') {
      WriteLog("%s", "SYSTEM ERROR(1004)");
      return false;
    }
    std::string code = FIELD(*row, RESCODE);
    const _resource* res = FindResource(code.c_str());
    if (res == NULL || res->RESTYPE[0] != 'S') {
      WriteLog("SYSTEM ERROR(1007) [%s], ", code.c_str());
      return false;
    }
    std::unique_ptr<CMapStringToPtr> set(new CMapStringToPtr);
    CollectNextResources(item.c_str(), res, *set);
    if (set->GetCount() > 0) sets.push_back(std::move(set));
    return true;
  };
  if (bForward) {
    if (pJob->CHILDJOBCODE[0] == '\0') return 0;
    int n = CountChildJobs(pJob);
    std::vector<_job*> feeding((size_t)(n > 0 ? n : 1), NULL);
    if (n <= 0 || GetChildJobs(pJob, &feeding[0], n) != 0) return 0;
    for (_job* f : feeding) {
      if (f == NULL || !IsAssignedOrResourceFixed(*f)) continue;
      int nRows = GetAssignResourceCount(f);
      if (nRows <= 0) {
        WriteLog("%s", "SYSTEM ERROR(1004)");
        return 0;
      }
      for (int k = 1; k < nRows; k++)
        if (!addSet(GetAssignResource(f, k))) return 0;
    }
    return 0;
  }
  if (pJob->PARENTJOBCODE[0] == '\0') return 0;
  int n = CountParentJobs(pJob);
  std::vector<_job*> later((size_t)(n > 0 ? n : 1), NULL);
  if (n <= 0 || GetParentJobs(pJob, &later[0], n) != 0 || later[0] == NULL) {
    WriteLog("%s", "SYSTEM ERROR(1005)");
    return 0;
  }
  if (!IsAssignedOrResourceFixed(*later[0])) return 0;
  for (int k = 1; k <= pWork->m_nSubRes && k < (int)pWork->m_assign.size(); k++)
    if (!addSet(&pWork->m_assign[(size_t)k])) return 0;
  return 0;
}

// Whether one of the resources (a missing one counts as satisfying) is the set's entry or a
// member of the entry's group.
static bool SatisfiesSet(CVelkPlan& plan, const std::vector<std::string>& resources, CMapStringToPtr& set) {
  for (POSITION pos = set.GetStartPosition(); pos != NULL;) {
    CString key;
    void* value = NULL;
    set.GetNextAssoc(pos, key, value);
    for (const std::string& code : resources) {
      const _resource* res = plan.FindResource(code.c_str());
      if (res == NULL || VELK_TEXT_CMP(res->RESCODE, (LPCSTR)key) == 0 ||
          VELK_TEXT_CMP(res->RESGROUPCODE, (LPCSTR)key) == 0)
        return true;
    }
  }
  return false;
}

int CVelkPlan::CheckSubResourceConstraints(CJobWork* pWork) {
  CResourceSetList sets;
  CollectSubResourceConstraints(pWork, sets);
  if (sets.empty()) return 1;
  bool bForward = pWork->m_pLot->LOTTYPE[0] == 'F';
  if (m_nRunMode == VELK_MODE_INFINITE) bForward = !bForward;
  std::vector<std::string> resources;
  if (bForward) {
    for (int k = 1; k <= pWork->m_nSubRes && k < (int)pWork->m_assign.size(); k++)
      resources.push_back(FIELD(pWork->m_assign[(size_t)k], RESCODE));
  } else {
    // Sets exist only when the first job fed is placed.
    int n = CountParentJobs(pWork->m_pJob);
    std::vector<_job*> later((size_t)(n > 0 ? n : 1), NULL);
    if (n > 0 && GetParentJobs(pWork->m_pJob, &later[0], n) == 0 && later[0] != NULL)
      for (int k = 1; k < GetAssignResourceCount(later[0]); k++)
        if (const _assignresource* row = GetAssignResource(later[0], k)) resources.push_back(FIELD(*row, RESCODE));
  }
  for (auto& set : sets)
    if (!SatisfiesSet(*this, resources, *set)) return 0;
  return 1;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD

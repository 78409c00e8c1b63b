// VelkNextRes.cpp - next-resource constraints: after a job of an item ran on a resource, the
// job it feeds may only run on the listed next resources (and, read the other way, a job
// may only run where its feeding job's resource allows). Item keys are the item, "*" and the
// item's group; resource keys the resource and its group.
#include "VelkPlan.h"
#include "VelkText.h"

namespace {
std::string Text(const char* p, size_t n) { return std::string(p, (size_t)VelkFieldLength(p, (int)n)); }
#define FIELD(r, f) Text((r).f, sizeof((r).f))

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

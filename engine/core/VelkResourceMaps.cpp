// VelkResourceMaps.cpp - the look-up maps over the resource master data that the master-index
// build prepares for scheduling: resources by code, the members of each resource group, the
// selection rules by group code, and the two maps over the next-resource constraints.
#include "VelkPlan.h"
#include "VelkText.h"

namespace {
#define VELK_STR(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

// "%s$%s": the key of both next-resource maps.
std::string NextResKey(const std::string& a, const std::string& b) { return a + "$" + b; }
}  // namespace

void CVelkPlan::BuildResourceMap() {
  FreeResourceMap();
  int n = Count<_resource>();
  if (n > 0) {
    UINT nHash = (UINT)(n * 1.2);
    m_mapResource.InitHashTable(nHash > 0 ? nHash : 1);
    _resource* p = Rows<_resource>();
    for (int i = 0; i < n; i++) {
      std::string code = VELK_STR(p[i], RESCODE);
      m_mapResource.SetAt(code.c_str(), &p[i]);  // a later row with the same code wins
      std::string group = VELK_STR(p[i], RESGROUPCODE);
      if (!group.empty()) m_mapResGroup[group].push_back(&p[i]);
    }
  }
  int nSpec = Count<_selectspec>();
  if (nSpec > 0) {
    UINT nHash = (UINT)(nSpec * 1.2);
    m_mapSelectSpec.InitHashTable(nHash > 0 ? nHash : 1);
    _selectspec* p = Rows<_selectspec>();
    void* pOld = NULL;
    for (int i = 0; i < nSpec; i++) {
      std::string code = VELK_STR(p[i], RESSPECGROUPCODE);
      if (!m_mapSelectSpec.Lookup(code.c_str(), pOld)) m_mapSelectSpec.SetAt(code.c_str(), &p[i]);
    }
  }
}

void CVelkPlan::FreeResourceMap() {
  m_mapResource.RemoveAll();
  m_mapResGroup.clear();
  m_mapSelectSpec.RemoveAll();
}

_resource* CVelkPlan::FindGroupResource(const char* pszGroup, int n) const {
  // An empty code names no group: it would otherwise stand for every ungrouped resource.
  if (pszGroup == NULL || pszGroup[0] == '\0' || n < 0) return NULL;
  auto it = m_mapResGroup.find(std::string_view(pszGroup));
  if (it == m_mapResGroup.end() || n >= (int)it->second.size()) return NULL;
  return it->second[n];
}

_selectspec* CVelkPlan::LookupSelectSpec(const char* pszCode) const {
  void* p = NULL;
  return (pszCode && m_mapSelectSpec.Lookup(pszCode, p)) ? static_cast<_selectspec*>(p) : NULL;
}

void CVelkPlan::BuildNextResourceMaps() {
  FreeNextResourceMaps();
  _nextresconstrain* p = Rows<_nextresconstrain>();
  for (int i = 0, n = Count<_nextresconstrain>(); i < n; i++) {
    std::string item = VELK_STR(p[i], ITEMCODE);
    m_mapNextRes[NextResKey(item, VELK_STR(p[i], RESCODE))].push_back(&p[i]);
    m_mapPrevRes[NextResKey(item, VELK_STR(p[i], NEXTRESCODE))].push_back(&p[i]);
  }
}

void CVelkPlan::FreeNextResourceMaps() {
  m_mapNextRes.clear();
  m_mapPrevRes.clear();
}

const CNextResRows* CVelkPlan::FindNextResConstraints(const char* pszItem, const char* pszRes) const {
  auto it = m_mapNextRes.find(NextResKey(pszItem ? pszItem : "", pszRes ? pszRes : ""));
  return it == m_mapNextRes.end() ? NULL : &it->second;
}

const CNextResRows* CVelkPlan::FindPrevResConstraints(const char* pszItem, const char* pszNextRes) const {
  auto it = m_mapPrevRes.find(NextResKey(pszItem ? pszItem : "", pszNextRes ? pszNextRes : ""));
  return it == m_mapPrevRes.end() ? NULL : &it->second;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_STR

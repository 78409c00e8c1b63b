// VelkSetupLookup.cpp - the set-up index over DANDORI and its look-ups: the best row or the
// sums for a change from one code to another on a resource (with the "*", "#" and group
// alternatives and the pairs that never apply), for one side of a first or last job, over the
// eight attribute codes and over the sub-resource positions, and the capability's own set-ups.
#include "VelkPlan.h"
#include "VelkSetup.h"
#include <stdlib.h>

// ---- the index ---------------------------------------------------------------------------
void CDandoriIndex::Clear() {
  // The maps hold pointers into the DANDORI rows, so emptying them frees no row. The flags are
  // reset with them, because HasKind and the finders trust the flags without looking into the
  // maps.
  m_full.clear();
  m_front.clear();
  m_back.clear();
  m_frontSum.clear();
  m_backSum.clear();
  m_bAny = m_bItem = m_bSpec = m_bSubRes = m_bResSetup = m_bResLot = m_bResAny = false;
}

// Indexes the rows in place: the maps keep addresses inside pRows, so the array must stay where it
// is as long as the index is used, and a moved or reloaded table needs a new Build. With no rows
// the index stays empty and all flags false.
void CDandoriIndex::Build(_dandori* pRows, int nCount) {
  Clear();
  if (pRows == NULL || nCount <= 0) return;
  // Room for 1.2 times the rows plus 10, so 100 rows reserve 130. A row adds at most one key to
  // each map, so the maps need not grow inside the loop.
  size_t buckets = (size_t)(nCount * 1.2) + 10;
  m_full.reserve(buckets);
  m_front.reserve(buckets);
  m_back.reserve(buckets);
  m_frontSum.reserve(buckets);
  m_backSum.reserve(buckets);
  m_bAny = true;
  for (int i = 0; i < nCount; i++) {
    _dandori* r = &pRows[i];
    std::string res = VELK_SETUP_TEXT(r->RESCODE), kind = VELK_SETUP_TEXT(r->KIND);
    std::string prev = VELK_SETUP_TEXT(r->PREVCODE), next = VELK_SETUP_TEXT(r->NEXTCODE);
    // Item and attribute kinds are told by their first letter, so "S1" to "S8" share one flag; the
    // "R" kinds need the whole text, since "R", "RS" and "RL" begin alike.
    if (kind[0] == 'I') m_bItem = true;
    else if (kind[0] == 'S') m_bSpec = true;
    if (kind == "R") m_bSubRes = true;
    if (kind == "RS") m_bResSetup = m_bResAny = true;
    if (kind == "RL") m_bResLot = m_bResAny = true;
    // A row for resource M1, kind I, from A to B gets the key "M1$I$A$B". When two rows have the
    // same four codes, the later one replaces the earlier here, while the sums below count both.
    m_full[res + "$" + kind + "$" + prev + "$" + next] = r;  // D1
    // The front key drops the previous code and the back key drops the next one: the row M1, I, A
    // to B is filed under "M1$I$B" and "M1$I$A". That is how a job without a neighbour can still
    // be looked up.
    std::string front = res + "$" + kind + "$" + next, back = res + "$" + kind + "$" + prev;
    auto f = m_front.find(front);
    // The first row of a key is taken even with a time of 0; after that only a strictly longer
    // FTIME replaces it, so the earlier row wins a tie. The back map does the same with BTIME.
    if (f == m_front.end()) m_front[front] = r;
    else if (r->FTIME > f->second->FTIME) f->second = r;  // D2
    auto b = m_back.find(back);
    if (b == m_back.end()) m_back[back] = r;
    else if (r->BTIME > b->second->BTIME) b->second = r;
    // Both halves of the row go into both sums, so a one-sided sum also carries the time of the
    // other side, and the caller picks the half it needs.
    CDandoriSum& fs = m_frontSum[front];
    fs.nBack += r->BTIME;
    fs.nFront += r->FTIME;
    CDandoriSum& bs = m_backSum[back];
    bs.nBack += r->BTIME;
    bs.nFront += r->FTIME;
  }
}

// A quick test that spares the finders from building keys for kinds the table lacks. It may say
// yes too often: a kind that is not I, S or "R" gets the joint RS/RL flag, so "RS" passes when
// only "RL" rows exist, and the look-up then simply finds nothing.
bool CDandoriIndex::HasKind(const char* pszKind) const {
  if (pszKind == NULL || pszKind[0] == '\0') return false;
  if (pszKind[0] == 'I') return m_bItem;
  if (pszKind[0] == 'S') return m_bSpec;
  if (strcmp(pszKind, "R") == 0) return m_bSubRes;
  return m_bResAny;
}

// The index object is created once and refilled on later calls, as Build clears it first. Call it
// again whenever the DANDORI rows change, because the index points into them.
int CVelkPlan::BuildDandoriIndex() {
  if (m_pDandoriIndex == NULL) m_pDandoriIndex = new CDandoriIndex;
  m_pDandoriIndex->Build(Rows<_dandori>(), Count<_dandori>());
  return 0;
}

void CVelkPlan::BuildSetupMaps() { BuildDandoriIndex(); }

// The pointer is set to NULL because the finders take NULL as "no set-ups" and BuildDandoriIndex
// takes it as the sign to create a new index. A second call does nothing.
void CVelkPlan::FreeSetupMaps() {
  delete m_pDandoriIndex;
  m_pDandoriIndex = NULL;
}

// ---- candidate lists ----------------------------------------------------------------------
namespace {
// The places of a list have a fixed meaning that SkipPair relies on: 0 the code itself, 1 "*", 2
// the group or "#". Add does not check the limit, so a list must not be given a fourth entry.
enum { MAX_ALTS = 3 };

bool IsSpecKind(const char* pszKind) { return pszKind[0] == 'S'; }
bool IsResLotKind(const char* pszKind) { return strcmp(pszKind, "RL") == 0; }

struct CCodeList {
  std::string code[MAX_ALTS];
  int n = 0;
  void Add(const std::string& s) { code[n++] = s; }
};
}  // namespace

// The third alternative of a code for a kind: the item group, "#" for attribute codes, the
// resource group for sub-resource and resource set-ups; "" when there is none.
static std::string ThirdAlternative(const CVelkPlan& plan, const char* pszKind, const char* pszCode) {
  if (pszKind[0] == 'I') {
    // An unknown item, or one without a group, gives "", and the caller then leaves place 2 out of
    // the list.
    const _item* p = plan.FindItem(pszCode);
    return p ? VELK_SETUP_TEXT(p->ITEMGROUPCODE) : std::string();
  }
  if (IsSpecKind(pszKind)) return "#";
  if (strcmp(pszKind, "R") == 0 || strcmp(pszKind, "RS") == 0) {
    const _resource* p = plan.FindResource(pszCode);
    return p ? VELK_SETUP_TEXT(p->RESGROUPCODE) : std::string();
  }
  return std::string();
}

static CCodeList ResourceList(const _resource* pRes) {
  CCodeList l;
  // The order matters for ties: the largest-row finders keep the first of equal rows, so the
  // resource's own row goes before "*" and "*" before the group. pRes must not be NULL; both
  // callers test it first.
  l.Add(VELK_SETUP_TEXT(pRes->RESCODE));
  l.Add("*");
  std::string group = VELK_SETUP_TEXT(pRes->RESGROUPCODE);
  if (!group.empty()) l.Add(group);
  return l;
}

// Pairs (previous index, next index) that never apply; 0 the code, 1 "*", 2 the third
// alternative.
static bool SkipPair(int i, int j, bool bSpec, bool bSameCode, bool bNoSameSetups, bool bSameGroup) {
  if (bSpec && (i == 2) != (j == 2)) return true;            // "#" pairs only with "#"
  if (bSpec && i == 2 && j == 2 && !bSameCode) return true;  // and only between equal codes
  // With same-code set-ups off, a change A to A where A is in group G is left with A/A, A/G, G/A
  // and G/G: this line drops the pairs made of the code and "*" or of two "*", and the next one
  // drops "*" with G.
  if (bSameCode && bNoSameSetups && ((i == 0 && j == 1) || (i == 1 && j == 0) || (i == 1 && j == 1)))
    return true;  // a wildcard never gives a set-up between equal codes
  // For A to B, both in group G, "*" to G and G to "*" are dropped; the other seven pairs, G to G
  // among them, still apply.
  if (bSameGroup && ((i == 1 && j == 2) || (i == 2 && j == 1))) return true;
  return false;
}

// Walks every matching full-map row of a change in the precedence order; fn(row).
template <class F>
static void ForEachMatch(const CVelkPlan& plan, const CDandoriIndex* idx, const _resource* pRes, const char* pszKind,
                         const char* pszPrev, const char* pszNext, F fn) {
  if (idx == NULL || pRes == NULL || pszKind == NULL || pszPrev == NULL || pszNext == NULL) return;
  if (pszPrev[0] == '\0' || pszNext[0] == '\0' || !idx->HasKind(pszKind)) return;
  // Without a parameter record the plan behaves as if the switch were 0, so the wildcard and group
  // exclusions in SkipPair are active.
  bool bNoSameSetups = plan.m_pParam == NULL || plan.m_pParam->m_nDanSameCodeEnb == 0;
  CCodeList res = ResourceList(pRes), prev, next;
  prev.Add(pszPrev);
  next.Add(pszNext);
  // "RL" codes are matched exactly, with no "*" or group on either side; the resource itself still
  // has its alternatives.
  if (!IsResLotKind(pszKind)) {
    prev.Add("*");
    next.Add("*");
    std::string p3 = ThirdAlternative(plan, pszKind, pszPrev), n3 = ThirdAlternative(plan, pszKind, pszNext);
    if (!p3.empty()) prev.Add(p3);
    if (!n3.empty()) next.Add(n3);
  }
  bool bSpec = IsSpecKind(pszKind);
  bool bSameCode = strcmp(pszPrev, pszNext) == 0;
  // Both lists must have a third entry before the groups are compared; otherwise two codes without
  // a group would hold "" in place 2 and count as one group.
  bool bSameGroup = bNoSameSetups && prev.n == 3 && next.n == 3 && prev.code[2] == next.code[2];
  std::string kind(pszKind);
  // At most 27 look-ups (3 resources, 3 previous and 3 next codes). fn is called for each hit
  // rather than just the most specific one, so the caller decides whether to keep the largest or
  // add them up.
  for (int r = 0; r < res.n; r++)
    for (int i = 0; i < prev.n; i++)
      for (int j = 0; j < next.n; j++) {
        if (SkipPair(i, j, bSpec, bSameCode, bNoSameSetups, bSameGroup)) continue;
        // The key must be put together exactly as in Build: resource, kind, previous, next, joined
        // by "$".
        auto it = idx->m_full.find(res.code[r] + "$" + kind + "$" + prev.code[i] + "$" + next.code[j]);
        if (it != idx->m_full.end()) fn(it->second);
      }
}

// Walks the one-sided keys (resource, code) of a first or last job; fn(row, sums).
template <class F>
static void ForEachOneSided(const CVelkPlan& plan, const CDandoriIndex* idx, const _resource* pRes,
                            const char* pszKind, const char* pszCode, int nSide, F fn) {
  if (idx == NULL || pRes == NULL || pszKind == NULL || pszCode == NULL) return;
  if (pszCode[0] == '\0' || !idx->HasKind(pszKind)) return;
  CCodeList res = ResourceList(pRes), codes;
  codes.Add(pszCode);
  codes.Add("*");
  // Attribute kinds get no "#" here, because "#" applies only between two equal codes and a
  // one-sided look-up has just one.
  if (pszKind[0] == 'I' || strcmp(pszKind, "R") == 0) {
    std::string group = ThirdAlternative(plan, pszKind, pszCode);
    if (!group.empty()) codes.Add(group);
  }
  // Side 0 means the job has no previous one, so its code is sought as the next code of the rows;
  // any other value seeks it as the previous code.
  const auto& rows = nSide == 0 ? idx->m_front : idx->m_back;
  const auto& sums = nSide == 0 ? idx->m_frontSum : idx->m_backSum;
  std::string kind(pszKind);
  for (int r = 0; r < res.n; r++)
    for (int i = 0; i < codes.n; i++) {
      std::string key = res.code[r] + "$" + kind + "$" + codes.code[i];
      auto it = rows.find(key);
      if (it == rows.end()) continue;
      auto s = sums.find(key);
      fn(it->second, s != sums.end() ? s->second : CDandoriSum());
    }
}

// Rows are compared by back plus front time, added in 64 bits so that two large values cannot
// overflow. A row with a total of 0 or less is never chosen, and a tie keeps the row met first:
// after 10+20, a row of 5+25 changes nothing.
static void KeepLargestTotal(_dandori*& best, _dandori* r) {
  long long total = (long long)r->FTIME + r->BTIME;
  if (total > 0 && (best == NULL || total > (long long)best->FTIME + best->BTIME)) best = r;
}

// Only the time of the asked side counts; a row with 0 on that side is passed over however long
// its other side is.
static void KeepLargestSide(_dandori*& best, _dandori* r, int nSide) {
  int t = nSide == 0 ? r->FTIME : r->BTIME;
  if (t > 0 && (best == NULL || t > (nSide == 0 ? best->FTIME : best->BTIME))) best = r;
}

// Element 0 is the back time and element 1 the front time. The callers store the result even when
// no row matched, so pSum then holds zeros beside the return value -1.
static void SetSum(int* pSum, long long b, long long f) {
  if (pSum == NULL) return;
  pSum[0] = VelkSetupClamp(b);
  pSum[1] = VelkSetupClamp(f);
}

// Returns a row of the table itself, not a copy, or NULL when no row matches or no match has a
// positive total. Both times must be read from this one row, as they were compared as a pair.
_dandori* CVelkPlan::FindDandori(const _resource* pRes, const char* pszKind, const char* pszPrev,
                                 const char* pszNext) {
  _dandori* best = NULL;
  ForEachMatch(*this, m_pDandoriIndex, pRes, pszKind, pszPrev, pszNext, [&](_dandori* r) { KeepLargestTotal(best, r); });
  return best;
}

_dandori* CVelkPlan::FindDandoriAt(const char* pszRes, const char* pszKind, const char* pszPrev, const char* pszNext) {
  return FindDandori(pszRes ? FindResource(pszRes) : NULL, pszKind, pszPrev, pszNext);
}

_dandori* CVelkPlan::FindDandoriOneSided(const _resource* pRes, const char* pszKind, const char* pszCode, int nSide) {
  _dandori* best = NULL;
  ForEachOneSided(*this, m_pDandoriIndex, pRes, pszKind, pszCode, nSide,
                  [&](_dandori* r, const CDandoriSum&) { KeepLargestSide(best, r, nSide); });
  return best;
}

// Adds up all matching rows, wildcard and group rows included. With A to B at back 10, front 20
// and "*" to "*" at 5 and 5, pSum becomes 15 and 25. A matching row with zero times still returns
// 0, whereas FindDandori would give NULL for it.
int CVelkPlan::SumDandori(const _resource* pRes, const char* pszKind, const char* pszPrev, const char* pszNext,
                          int* pSum) {
  long long b = 0, f = 0;
  bool bFound = false;
  ForEachMatch(*this, m_pDandoriIndex, pRes, pszKind, pszPrev, pszNext, [&](_dandori* r) {
    b += r->BTIME;
    f += r->FTIME;
    bFound = true;
  });
  SetSum(pSum, b, f);
  return bFound ? 0 : -1;
}

int CVelkPlan::SumDandoriAt(const char* pszRes, const char* pszKind, const char* pszPrev, const char* pszNext,
                            int* pSum) {
  return SumDandori(pszRes ? FindResource(pszRes) : NULL, pszKind, pszPrev, pszNext, pSum);
}

// Uses the sums made in Build, which run over all partner codes: for side 0 and code B, the rows A
// to B with front 20 and C to B with front 5 give 25.
int CVelkPlan::SumDandoriOneSided(const _resource* pRes, const char* pszKind, const char* pszCode, int nSide,
                                  int* pSum) {
  long long b = 0, f = 0;
  bool bFound = false;
  ForEachOneSided(*this, m_pDandoriIndex, pRes, pszKind, pszCode, nSide, [&](_dandori*, const CDandoriSum& s) {
    b += s.nBack;
    f += s.nFront;
    bFound = true;
  });
  SetSum(pSum, b, f);
  return bFound ? 0 : -1;
}

// ---- attribute codes ---------------------------------------------------------------------------
// Attribute code n (1 to 8) of a job: the order's when its first character is set, else the item's.
static std::string SpecCode(const _item* pItem, const _order* pOrder, int n) {
  const char* o = NULL;
  const char* i = NULL;
  // The macro pastes the number into the field name, as the eight codes are separate fields and
  // not an array. A number outside 1 to 8 leaves both pointers NULL and gives "".
  switch (n) {
#define VELK_SPEC_CASE(k)                          \
  case k:                                          \
    o = pOrder ? pOrder->SPECCODE##k : NULL;       \
    i = pItem ? pItem->SPECCODE##k : NULL;         \
    break;
    VELK_SPEC_CASE(1) VELK_SPEC_CASE(2) VELK_SPEC_CASE(3) VELK_SPEC_CASE(4)
    VELK_SPEC_CASE(5) VELK_SPEC_CASE(6) VELK_SPEC_CASE(7) VELK_SPEC_CASE(8)
#undef VELK_SPEC_CASE
  }
  // sizeof does not evaluate its operand, so a NULL pOrder or pItem does no harm here. The size of
  // SPECCODE1 is used for all eight fields, so they must keep the same width.
  if (o != NULL && o[0] != '\0') return VelkSetupText(o, sizeof pOrder->SPECCODE1);
  return i != NULL ? VelkSetupText(i, sizeof pItem->SPECCODE1) : std::string();
}

static std::string SpecKind(int n) { return "S" + std::to_string(n); }

_dandori* CVelkPlan::FindSpecDandori(const _resource* pRes, const _item* pPrevItem, const _order* pPrevOrder,
                                     const _item* pNextItem, const _order* pNextOrder) {
  if (m_pDandoriIndex == NULL || !m_pDandoriIndex->m_bSpec) return NULL;
  _dandori* best = NULL;
  // Code n of one job is compared only with code n of the other, under kind "S" plus n. A position
  // that is empty on either side gives no set-up, and on equal totals the lower position wins.
  for (int n = 1; n <= 8; n++) {
    std::string p = SpecCode(pPrevItem, pPrevOrder, n), x = SpecCode(pNextItem, pNextOrder, n);
    if (p.empty() || x.empty()) continue;
    if (_dandori* r = FindDandori(pRes, SpecKind(n).c_str(), p.c_str(), x.c_str())) KeepLargestTotal(best, r);
  }
  return best;
}

_dandori* CVelkPlan::FindSpecDandoriOneSided(const _resource* pRes, const _item* pItem, const _order* pOrder,
                                             int nSide) {
  if (m_pDandoriIndex == NULL || !m_pDandoriIndex->m_bSpec) return NULL;
  _dandori* best = NULL;
  for (int n = 1; n <= 8; n++) {
    std::string c = SpecCode(pItem, pOrder, n);
    if (c.empty()) continue;
    if (_dandori* r = FindDandoriOneSided(pRes, SpecKind(n).c_str(), c.c_str(), nSide)) KeepLargestSide(best, r, nSide);
  }
  return best;
}

int CVelkPlan::SumSpecDandori(const _resource* pRes, const _item* pPrevItem, const _order* pPrevOrder,
                              const _item* pNextItem, const _order* pNextOrder, int* pSum) {
  long long b = 0, f = 0;
  bool bFound = false;
  if (m_pDandoriIndex != NULL && m_pDandoriIndex->m_bSpec)
    for (int n = 1; n <= 8; n++) {
      std::string p = SpecCode(pPrevItem, pPrevOrder, n), x = SpecCode(pNextItem, pNextOrder, n);
      int s[2];
      // s is read only after a successful sum; the tests before it end the round while s is still
      // unset.
      if (p.empty() || x.empty() || SumDandori(pRes, SpecKind(n).c_str(), p.c_str(), x.c_str(), s) != 0) continue;
      b += s[0];
      f += s[1];
      bFound = true;
    }
  SetSum(pSum, b, f);
  return bFound ? 0 : -1;
}

int CVelkPlan::SumSpecDandoriOneSided(const _resource* pRes, const _item* pItem, const _order* pOrder, int nSide,
                                      int* pSum) {
  long long b = 0, f = 0;
  bool bFound = false;
  if (m_pDandoriIndex != NULL && m_pDandoriIndex->m_bSpec)
    for (int n = 1; n <= 8; n++) {
      std::string c = SpecCode(pItem, pOrder, n);
      int s[2];
      if (c.empty() || SumDandoriOneSided(pRes, SpecKind(n).c_str(), c.c_str(), nSide, s) != 0) continue;
      b += s[0];
      f += s[1];
      bFound = true;
    }
  SetSum(pSum, b, f);
  return bFound ? 0 : -1;
}

// ---- sub-resource changes ("R") -----------------------------------------------------------
// Calls fn(previous code, next code) for each sub-resource position both jobs use; side 0:
// the other job is the previous one.
template <class F>
static void ForEachSubResPair(const CVelkPlan& plan, int nSide, const _job* pOther, const _assignresource* pSubRows,
                              int nSubRes, F fn) {
  if (pSubRows == NULL) return;
  // Position 0 is the main resource and is left out. pSubRows begins with the first sub-resource,
  // so position k is its element k - 1, while GetAssignResource counts from the main row.
  for (int k = 1; k <= nSubRes; k++) {
    const _assignresource& mine = pSubRows[k - 1];
    const _assignresource* other = plan.GetAssignResource(pOther, k);
    // Positions beyond the other job's last row have no partner and are not compared.
    if (other == NULL) break;
    // A row of kind "S" on either side drops only this position; the later ones keep their numbers
    // and are still paired.
    if (strcmp(mine.SUBRESKIND, "S") == 0 || strcmp(other->SUBRESKIND, "S") == 0) continue;
    // Pairing goes by position, not by content: if the other job uses X, Y and this one Y, X, the
    // changes X to Y and Y to X are both looked up.
    std::string a = VELK_SETUP_TEXT(other->RESCODE), b = VELK_SETUP_TEXT(mine.RESCODE);
    if (nSide == 0) fn(a, b);
    else fn(b, a);
  }
}

_dandori* CVelkPlan::FindSubResDandori(const _resource* pRes, int nSide, const _job* pOther,
                                       const _assignresource* pSubRows, int nSubRes) {
  if (m_pDandoriIndex == NULL || !m_pDandoriIndex->m_bSubRes) return NULL;
  _dandori* best = NULL;
  ForEachSubResPair(*this, nSide, pOther, pSubRows, nSubRes, [&](const std::string& p, const std::string& n) {
    if (_dandori* r = FindDandori(pRes, "R", p.c_str(), n.c_str())) KeepLargestTotal(best, r);
  });
  return best;
}

_dandori* CVelkPlan::FindSubResDandoriOneSided(const _resource* pRes, int nSide, const _assignresource* pSubRows,
                                               int nSubRes) {
  if (m_pDandoriIndex == NULL || !m_pDandoriIndex->m_bSubRes || pSubRows == NULL) return NULL;
  _dandori* best = NULL;
  // Counts from 0 because there is no other job whose positions must be matched; the same nSubRes
  // rows are covered as in the paired walk.
  for (int k = 0; k < nSubRes; k++) {
    if (strcmp(pSubRows[k].SUBRESKIND, "S") == 0) continue;
    std::string code = VELK_SETUP_TEXT(pSubRows[k].RESCODE);
    if (_dandori* r = FindDandoriOneSided(pRes, "R", code.c_str(), nSide)) KeepLargestSide(best, r, nSide);
  }
  return best;
}

int CVelkPlan::SumSubResDandori(const _resource* pRes, int nSide, const _job* pOther, const _assignresource* pSubRows,
                                int nSubRes, int* pSum) {
  long long b = 0, f = 0;
  bool bFound = false;
  if (m_pDandoriIndex != NULL && m_pDandoriIndex->m_bSubRes)
    ForEachSubResPair(*this, nSide, pOther, pSubRows, nSubRes, [&](const std::string& p, const std::string& n) {
      int s[2];
      // This return leaves only the lambda, so the walk goes on with the next position.
      if (SumDandori(pRes, "R", p.c_str(), n.c_str(), s) != 0) return;
      b += s[0];
      f += s[1];
      bFound = true;
    });
  SetSum(pSum, b, f);
  return bFound ? 0 : -1;
}

int CVelkPlan::SumSubResDandoriOneSided(const _resource* pRes, int nSide, const _assignresource* pSubRows,
                                        int nSubRes, int* pSum) {
  long long b = 0, f = 0;
  bool bFound = false;
  if (m_pDandoriIndex != NULL && m_pDandoriIndex->m_bSubRes && pSubRows != NULL)
    for (int k = 0; k < nSubRes; k++) {
      if (strcmp(pSubRows[k].SUBRESKIND, "S") == 0) continue;
      std::string code = VELK_SETUP_TEXT(pSubRows[k].RESCODE);
      int s[2];
      if (SumDandoriOneSided(pRes, "R", code.c_str(), nSide, s) != 0) continue;
      b += s[0];
      f += s[1];
      bFound = true;
    }
  SetSum(pSum, b, f);
  return bFound ? 0 : -1;
}

// ---- the capability's own set-ups ---------------------------------------------------------
// With RESERVE5 set (neither empty nor "0") the capability carries its set-ups as texts.
static bool HasCustomSetups(const _ability* a) {
  std::string r5 = VELK_SETUP_TEXT(a->RESERVE5);
  return !r5.empty() && r5 != "0";
}

// atoi needs a terminated text, so the field is first turned into a string by its size. It reads
// up to the first character that is not part of a number: "15x" gives 15, and a text without a
// leading number gives 0.
static int LeadingNumber(const char* p, size_t n) { return atoi(VelkSetupText(p, n).c_str()); }

// Time to prepare for the job, in the same units as FTIME, with which the set-up computation
// compares it. Once RESERVE5 switches to the texts, an empty RESERVE1 means 0 and BFCHANGETIME is
// not used as a fallback.
int CVelkPlan::GetFrontChangeTime(const _ability* pAbility) {
  if (pAbility == NULL) return 0;
  return HasCustomSetups(pAbility) ? LeadingNumber(pAbility->RESERVE1, sizeof pAbility->RESERVE1)
                                   : pAbility->BFCHANGETIME;
}

// The counterpart after the job, comparable with BTIME; RESERVE5 switches both sides together, so
// front and back come from the same source.
int CVelkPlan::GetBackChangeTime(const _ability* pAbility) {
  if (pAbility == NULL) return 0;
  return HasCustomSetups(pAbility) ? LeadingNumber(pAbility->RESERVE2, sizeof pAbility->RESERVE2)
                                   : pAbility->AFCHANGETIME;
}

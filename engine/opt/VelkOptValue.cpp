// VelkOptValue.cpp - individuals, their genes and the sortable list (VelkOptValue.h).
#include "VelkOptValue.h"
#include "VelkText.h"
#include <string.h>
#include <stdio.h>
#include <algorithm>
#include <set>
#include <string_view>

// The smallest positive normalised double. The extern declaration in the header gives this
// constant external linkage; a plain const would be local to its source file.
const double kOptTiny = 2.2250738585072014e-308;

// One empty list for all genes without a choice. It is static because Rows() hands out a reference
// that has to outlive the call.
const std::vector<_assignresource>& CDna::NoRows() {
  static const std::vector<_assignresource> none;
  return none;
}

// A gene without a job counts as not fixed, and 'U' is answered here before the plan's own flag
// test can look at its bits.
bool CDna::IsResourceFixed() const {
  if (m_pJob == NULL || m_pJob->FIXEDFLAG[0] == 'U') return false;
  return CVelkPlan::IsResourceFixed(m_pJob->FIXEDFLAG[0]) != 0;
}

// The lot's stretch is renumbered for this list: with 5 job genes already here, a lot at 2..4 in
// src becomes 5..7. Appending at the end keeps V1 without touching the earlier lots.
void COptValue::AppendLot(const COptValue& src, const CDnaLot& lot) {
  CDnaLot copy = lot;
  copy.m_nFirst = (int)m_lstJobGenes.size();
  for (int g = lot.m_nFirst; g <= lot.m_nLast && g < (int)src.m_lstJobGenes.size(); g++)
    m_lstJobGenes.push_back(src.m_lstJobGenes[(size_t)g]);
  // Taken from the real size, so a lot without jobs gets last = first - 1, the empty stretch
  // VelkOptIsWellFormed accepts.
  copy.m_nLast = (int)m_lstJobGenes.size() - 1;
  m_lstLotGenes.push_back(copy);
}

// Swapping with an empty temporary gives the memory back, which clear() would not do. Resource
// rows shared with other individuals live on through their owner count.
void COptValue::ReleaseGenes() {
  std::vector<CDna>().swap(m_lstJobGenes);
  std::vector<CDnaLot>().swap(m_lstLotGenes);
}

void COptValue::CopyFigures(const COptValue& src) {
  m_bValid = src.m_bValid;
  m_dCompletion = src.m_dCompletion;
  memcpy(m_Figure, src.m_Figure, sizeof m_Figure);
  memcpy(m_dTerm, src.m_dTerm, sizeof m_dTerm);
  m_dTotal = src.m_dTotal;
  m_dShare = src.m_dShare;
  m_dCumShare = src.m_dCumShare;
}

void VelkOptCopyIndividual(const COptValue& src, COptValue& dst) {
  // Without this test, copying an individual onto itself would release the genes it is about to
  // read.
  if (&src == &dst) return;
  dst.CopyFigures(src);
  dst.ReleaseGenes();
  dst.m_lstJobGenes.reserve(src.m_lstJobGenes.size());
  for (const CDnaLot& l : src.m_lstLotGenes) dst.AppendLot(src, l);
}

std::string VelkOptLotKey(const char* pszLot, int nLotNo) {
  char buf[64];
  // Lot "A" with number 7 gives "A$007". The code is cut at 40 characters, so the key fits the
  // buffer for any int; numbers above 999 just get wider.
  snprintf(buf, sizeof buf, "%.40s$%03d", pszLot, nLotNo);
  return buf;
}

// The character fields are printed with an explicit length, so they need no terminating zero.
std::string VelkOptJobKey(const _job& j) {
  char buf[128];
  snprintf(buf, sizeof buf, "%.*s:%03d:%.*s:%03d", VelkFieldLength(j.LOTCODE, (int)sizeof j.LOTCODE), j.LOTCODE,
           j.LOTNUMBER, VelkFieldLength(j.PROCESSCODE, (int)sizeof j.PROCESSCODE), j.PROCESSCODE, j.PROCESSORDER);
  return buf;
}

namespace {
double Field(const COptValue* v, int nKey) {
  if (nKey >= 1 && nKey <= 5) return v->m_dTerm[nKey - 1];
  if (nKey == 6) return v->m_dTotal;
  if (nKey == 7) return v->m_dCumShare;
  return 0;
}
int Sign(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

// The first key that differs decides; later keys only break ties. Key numbers outside 0..7 count
// as equal.
int VelkCompareOptValues(const COptValue* a, const COptValue* b, const std::vector<int>& keys) {
  for (int k : keys) {
    int r = 0;
    if (k == 0)
      r = Sign(a->m_bValid, b->m_bValid);
    else if (k >= 1 && k <= 7)
      r = Sign(Field(a, k), Field(b, k));
    if (r != 0) return r;
  }
  return 0;
}

void COptValueList::Sort(const std::vector<int>& keys) {
  if (empty()) return;
  // Only "less than" may return true, as std::sort demands. Individuals equal in all keys may end
  // up in any order.
  std::sort(begin(), end(), [&keys](const COptValue* a, const COptValue* b) { return VelkCompareOptValues(a, b, keys) < 0; });
}

int COptValueList::CompareKey(int nKey, const COptValue* p, double dValue) {
  if (nKey == 0) return Sign(p->m_bValid, (int)dValue);
  if (nKey >= 1 && nKey <= 7) return Sign(Field(p, nKey), dValue);
  return 0;
}

// Searching 1, 3, 3, 5 for 3 hits position 1 and puts 1 and 2 in m_matches. Searching for 4
// returns false with position 3 and match 2. An empty range returns false with its first position.
// Each call discards the matches of the one before.
bool COptValueList::FindRange(int nKey, int nFirst, int nLast, double dValue, int* pPosition) {
  m_matches.clear();
  if (nFirst < 0) nFirst = 0;
  if (nLast >= (int)size()) nLast = (int)size() - 1;
  int lo = nFirst, hi = nLast;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int r = CompareKey(nKey, (*this)[(size_t)mid], dValue);
    if (r == 0) {
      int a = mid, b = mid;
      while (a > nFirst && CompareKey(nKey, (*this)[(size_t)a - 1], dValue) == 0) a--;
      while (b < nLast && CompareKey(nKey, (*this)[(size_t)b + 1], dValue) == 0) b++;
      for (int i = a; i <= b; i++) m_matches.push_back(i);
      *pPosition = mid;
      return true;
    }
    if (r < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  // The loop ends with everything before lo smaller than the value and everything from lo on
  // greater.
  if (lo - 1 >= nFirst) m_matches.push_back(lo - 1);
  *pPosition = lo;
  return false;
}

// Pointers to these individuals held in other lists dangle afterwards.
void COptValueList::FreeAll() {
  for (COptValue* v : *this) delete v;
  clear();
}

// With lots A B C D E F and F E D C B A and nStart 1, the block is positions 1 to 3. The first
// child takes E D C from the second parent, puts its own A B before it and F after it: A B E D C
// F. If both parents hold the same lots, each child has every lot once. The children must be other
// objects than the parents, since their genes are released first.
void VelkOptCrossover(const COptValue& p0, const COptValue& p1, COptValue& c0, COptValue& c1, int nStart) {
  const int n = (int)p0.m_lstLotGenes.size();
  // Below four lots the children are plain copies of their parents.
  if (n < 4) {
    VelkOptCopyIndividual(p0, c0);
    VelkOptCopyIndividual(p1, c1);
    return;
  }
  const int h = n / 2, s = nStart, e = nStart + h;
  const COptValue* parents[2] = {&p0, &p1};
  COptValue* children[2] = {&c0, &c1};
  for (int i = 0; i < 2; i++) {
    const COptValue& own = *parents[i];
    const COptValue& other = *parents[1 - i];
    COptValue& child = *children[i];
    child.ReleaseGenes();
    child.m_lstJobGenes.reserve(own.m_lstJobGenes.size());
    child.m_lstLotGenes.reserve(own.m_lstLotGenes.size());
    // The other parent's block, by its lot keys.
    const int nBlockEnd = std::min(e, (int)other.m_lstLotGenes.size());
    // The views point into the other parent's keys, which stay unchanged while the child is built;
    // sorting them allows the binary search.
    std::vector<std::string_view> taken;
    for (int k = s; k < nBlockEnd; k++) taken.push_back(other.m_lstLotGenes[(size_t)k].m_strKey);
    std::sort(taken.begin(), taken.end());
    auto isTaken = [&taken](const std::string& key) { return std::binary_search(taken.begin(), taken.end(), key); };
    // Own lots before the block's end keep their order ahead of the block; the rest follow.
    for (int k = 0; k < e && k < (int)own.m_lstLotGenes.size(); k++)
      if (!isTaken(own.m_lstLotGenes[(size_t)k].m_strKey)) child.AppendLot(own, own.m_lstLotGenes[(size_t)k]);
    for (int k = s; k < nBlockEnd; k++) child.AppendLot(other, other.m_lstLotGenes[(size_t)k]);
    for (int k = e; k < (int)own.m_lstLotGenes.size(); k++)
      if (!isTaken(own.m_lstLotGenes[(size_t)k].m_strKey)) child.AppendLot(own, own.m_lstLotGenes[(size_t)k]);
  }
}

// Lots of 2, 1 and 3 jobs, a a b c c c, become c c c b a a when 0 and 2 are exchanged, with
// stretches 0..2, 3..3 and 4..5. Equal or invalid positions change nothing.
void VelkOptExchangeLots(COptValue& v, int i, int j) {
  const int n = (int)v.m_lstLotGenes.size();
  if (i == j || i < 0 || j < 0 || i >= n || j >= n) return;
  const int lo = std::min(i, j), hi = std::max(i, j);
  std::vector<CDnaLot>& lots = v.m_lstLotGenes;
  std::vector<CDna>& genes = v.m_lstJobGenes;
  // The stretch from lot lo to lot hi: [lo][between][hi] becomes [hi][between][lo], moved in
  // place; the lots outside it keep their genes where they are (V1: the lots' stretches follow
  // each other from the first gene on).
  const auto first = genes.begin() + lots[(size_t)lo].m_nFirst;
  // These bounds are read before the lots are swapped. Rotating moves genes within the vector
  // without reallocating, so the iterators stay valid.
  const auto loEnd = genes.begin() + lots[(size_t)lo].m_nLast + 1;
  const auto hiFirst = genes.begin() + lots[(size_t)hi].m_nFirst;
  const auto last = genes.begin() + lots[(size_t)hi].m_nLast + 1;
  // [lo][between][hi] -> [hi][lo][between] -> [hi][between][lo]
  const auto afterHi = std::rotate(first, hiFirst, last);
  // For adjacent lots nothing lies between, and this second rotation moves nothing.
  std::rotate(afterHi, afterHi + (loEnd - first), last);
  std::swap(lots[(size_t)lo], lots[(size_t)hi]);
  int nNext = (int)(first - genes.begin());
  // The lots between keep their length but shift when lo and hi differ in size, so all stretches
  // from lo to hi are numbered anew.
  for (int k = lo; k <= hi; k++) {
    CDnaLot& l = lots[(size_t)k];
    const int nCount = l.m_nLast - l.m_nFirst + 1;
    l.m_nFirst = nNext;
    l.m_nLast = nNext + nCount - 1;
    nNext += nCount;
  }
}

bool VelkOptSameGenes(const COptValue& a, const COptValue& b) {
  if (a.m_lstLotGenes.size() != b.m_lstLotGenes.size() || a.m_lstJobGenes.size() != b.m_lstJobGenes.size())
    return false;
  for (size_t i = 0; i < a.m_lstLotGenes.size(); i++) {
    const CDnaLot& x = a.m_lstLotGenes[i];
    const CDnaLot& y = b.m_lstLotGenes[i];
    if (x.m_pLot != y.m_pLot || x.m_nFirst != y.m_nFirst || x.m_nLast != y.m_nLast || x.m_strKey != y.m_strKey)
      return false;
  }
  for (size_t i = 0; i < a.m_lstJobGenes.size(); i++) {
    const CDna& x = a.m_lstJobGenes[i];
    const CDna& y = b.m_lstJobGenes[i];
    if (x.m_pJob != y.m_pJob) return false;
    // Genes that share one row list need no byte comparison; this is the usual case for copies
    // (V4).
    if (x.SharesRowsWith(y)) continue;
    const std::vector<_assignresource>&rx = x.Rows(), &ry = y.Rows();
    if (rx.size() != ry.size()) return false;
    // Empty lists are skipped because their data() may be NULL, which memcmp must not be given.
    if (!rx.empty() && memcmp(rx.data(), ry.data(), rx.size() * sizeof(_assignresource)) != 0) return false;
  }
  return true;
}

// Each stretch must start where the last one ended: 0..1, 2..1 (an empty lot), 2..4 is well formed
// with exactly 5 job genes.
bool VelkOptIsWellFormed(const COptValue& v) {
  std::set<std::string> keys;
  int nNext = 0;
  for (const CDnaLot& l : v.m_lstLotGenes) {
    if (l.m_nFirst != nNext || l.m_nLast < l.m_nFirst - 1) return false;
    if (!keys.insert(l.m_strKey).second) return false;
    nNext = l.m_nLast + 1;
  }
  return nNext == (int)v.m_lstJobGenes.size();
}

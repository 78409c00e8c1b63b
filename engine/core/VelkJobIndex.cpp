// VelkJobIndex.cpp - the job indexes the plan-index build makes: job by code, job by lot and
// process, and the job-group maps (job-code prefix, parent-code prefix, item).
#include "VelkPlan.h"
#include "VelkCodeHash.h"
#include "VelkText.h"
#include "QVKeyText.h"
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {
int CompareBytes(const char* a, const char* b) { return strcmp(a, b); }

bool LotProcLess(const CJobIndex& x, const CJobIndex& y) {
  const _job* a = x.m_pJob;
  const _job* b = y.m_pJob;
  int r = CompareBytes(a->LOTCODE, b->LOTCODE);
  if (r != 0) return r < 0;
  if (a->LOTNUMBER != b->LOTNUMBER) return a->LOTNUMBER < b->LOTNUMBER;
  if (a->PROCESSORDER != b->PROCESSORDER) return a->PROCESSORDER < b->PROCESSORDER;
  return a->JOBNUMBER < b->JOBNUMBER;
}

char JobSeparatorOf(const CVelkPlan& plan) {
  if (plan.m_pParam != NULL) return plan.m_pParam->m_cJobSep;
  CParam param(plan.Rows<_scheduleparam>(), plan.Count<_scheduleparam>());
  CString sep;
  if (param.GetString("KP_JOBSEPSTR", sep) != 0) return ':';
  return sep.IsEmpty() ? '\0' : sep[0];
}
}  // namespace

int CVelkPlan::JobCodePrefixLength(const char* pszCode) const {
  const char sep = JobSeparatorOf(*this);
  const int n = sep ? VelkLastSeparator(pszCode, sep) : -1;
  return n > 0 ? n : 0;
}

CString CVelkPlan::JobCodePrefix(const char* pszCode) const { return CString(pszCode, JobCodePrefixLength(pszCode)); }

namespace {
// A code's first sixteen bytes as two numbers that order as strcmp orders those bytes (zeros
// after the text's end): most comparisons of a sort end on them, within one small array.
struct CHead {
  uint64_t hi, lo;
  bool operator==(const CHead& o) const { return hi == o.hi && lo == o.lo; }
  bool operator<(const CHead& o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
};

CHead HeadOf(const char* p, size_t nLen) {
  unsigned char b[16] = {};
  memcpy(b, p, nLen < 16 ? nLen : 16);
  CHead h = {0, 0};
  for (int i = 0; i < 8; i++) h.hi = (h.hi << 8) | b[i];
  for (int i = 8; i < 16; i++) h.lo = (h.lo << 8) | b[i];
  return h;
}

// strcmp of two zero-terminated texts whose heads (HeadOf) are known: the heads decide unless
// they are equal, and equal heads that hold the text's end are equal texts.
int CompareHeaded(const CHead& ha, const char* a, const CHead& hb, const char* b) {
  if (!(ha == hb)) return ha < hb ? -1 : 1;
  if ((ha.lo & 0xff) == 0) return 0;
  return CompareBytes(a + 16, b + 16);
}

struct CCodeKey {
  CHead head;
  _job* pJob;
};

bool SameLot(const _job* a, const _job* b) {
  return a->LOTNUMBER == b->LOTNUMBER && strncmp(a->LOTCODE, b->LOTCODE, sizeof a->LOTCODE) == 0;
}

// Lot ordinals of the job rows: rows of one lot that follow each other share one.
class CLotRuns {
public:
  void Add(const _job* pRows, int i) {
    if (i > 0 && !SameLot(&pRows[i - 1], &pRows[i])) m_nLot++;
    m_lotOf.push_back(m_nLot);
  }
  uint32_t operator[](size_t nRow) const { return m_lotOf[nRow]; }
  void Reserve(size_t n) { m_lotOf.reserve(n); }

private:
  std::vector<uint32_t> m_lotOf;
  uint32_t m_nLot = 0;
};

// Sorts keys (in job-table order; lotOf(key) is the key's CLotRuns ordinal) as std::sort by
// `less` would, for a table written lot by lot: each lot's keys are sorted apart and the lots
// by their first keys, and when that puts every key strictly before the next, the order is
// the only one a sort can give. Keys of one lot that tie, or lots whose keys interleave,
// leave it to std::sort; so does a table of lots of one or two rows.
template <class T, class Less, class LotOf>
void SortByLots(std::vector<T>& keys, Less less, LotOf lotOf) {
  const size_t n = keys.size();
  bool bOrdered = true;
  std::vector<std::pair<size_t, size_t> > lots;  // [begin, end) in keys
  size_t nBegin = 0;
  for (size_t i = 1; i <= n; i++) {
    if (i < n && bOrdered && !less(keys[i - 1], keys[i])) bOrdered = false;
    if (i == n || lotOf(keys[i - 1]) != lotOf(keys[i])) {
      lots.emplace_back(nBegin, i);
      nBegin = i;
    }
  }
  if (bOrdered) return;
  auto plain = [&] { std::sort(keys.begin(), keys.end(), less); };
  if (lots.size() > n / 3) return plain();
  std::vector<T> sorted(keys);  // keys stays in table order for a plain sort
  for (const std::pair<size_t, size_t>& lot : lots) {
    std::sort(sorted.begin() + (std::ptrdiff_t)lot.first, sorted.begin() + (std::ptrdiff_t)lot.second, less);
    for (size_t i = lot.first + 1; i < lot.second; i++)
      if (!less(sorted[i - 1], sorted[i])) return plain();
  }
  // The lots with their first keys beside them: the sort reads one small array.
  struct CLot {
    T first;
    size_t nBegin, nEnd;
  };
  std::vector<CLot> order;
  order.reserve(lots.size());
  for (const std::pair<size_t, size_t>& lot : lots) order.push_back(CLot{sorted[lot.first], lot.first, lot.second});
  std::sort(order.begin(), order.end(), [&](const CLot& x, const CLot& y) { return less(x.first, y.first); });
  for (size_t r = 1; r < order.size(); r++)
    if (!less(sorted[order[r - 1].nEnd - 1], order[r].first)) return plain();
  size_t nOut = 0;
  for (const CLot& lot : order)
    for (size_t i = lot.nBegin; i < lot.nEnd; i++) keys[nOut++] = sorted[i];
}
}  // namespace

int CVelkPlan::SortJobsByCode() {
  delete[] m_pJobByCode;
  int n = Count<_job>();
  _job* pRows = Rows<_job>();
  m_pJobByCode = new CJobIndex[n + 2];
  // Keys of a 16-byte head and the row: a comparison reads a job row only when two codes share
  // their first sixteen bytes. The comparisons answer as strcmp on the codes did, so the order is the same.
  std::vector<CCodeKey> keys((size_t)n);
  auto less = [](const CCodeKey& x, const CCodeKey& y) {
    return CompareHeaded(x.head, x.pJob->JOBCODE, y.head, y.pJob->JOBCODE) < 0;
  };
  CLotRuns lots;
  lots.Reserve((size_t)n);
  for (int i = 0; i < n; i++) {
    CCodeKey& k = keys[(size_t)i];
    k.head = HeadOf(pRows[i].JOBCODE, strnlen(pRows[i].JOBCODE, sizeof pRows[i].JOBCODE));
    k.pJob = &pRows[i];
    lots.Add(pRows, i);
  }
  SortByLots(keys, less, [&](const CCodeKey& k) { return lots[(size_t)(k.pJob - pRows)]; });
  for (int i = 0; i < n; i++) m_pJobByCode[i].m_pJob = keys[(size_t)i].pJob;
  m_nJobByCodeCount = n;
  return 0;
}

namespace {
// Length of the job-group prefix of a code field (the text before its last separator, 0 when
// it has none before its end): JobCodePrefix's answer without a string made for it.
size_t PrefixLength(const char* p, size_t nSize, char sep) {
  if (sep == '\0') return 0;
  const size_t n = strnlen(p, nSize);
  size_t nLast = 0;
  for (size_t i = 0; i < n; i += (size_t)CString::CharLen(p + i))
    if (p[i] == sep) nLast = i;
  return nLast;
}

// Collects the (key, job) pairs of one group map in table order, then fills the map in key
// order: each group is made once with its exact size and goes in at the map's end, so the
// build sorts small records instead of searching a growing tree once per job. A key is a
// text field of the job rows, up to nKey bytes of it.
class CGroupBuilder {
public:
  // Keys of a lot's own (its job codes' prefixes) are sorted lot by lot (SortByLots); keys
  // that many lots share (items) interleave across the lots and go to one sort.
  CGroupBuilder(_job* pRows, size_t nField, size_t nReserve, bool bLotLocal)
      : m_pRows(pRows), m_nField(nField), m_bLotLocal(bLotLocal) {
    m_items.reserve(nReserve);
  }
  void Add(int nRow, size_t nKey) {
    m_items.push_back(CItem{HeadOf(KeyOf(nRow), nKey), (uint32_t)nRow, (uint32_t)nKey});
  }
  void Fill(CVelkPlan::CJobGroupMap& map, const CLotRuns& lots) {
    auto less = [this](const CItem& a, const CItem& b) {
      int r = Compare(a, b);
      return r != 0 ? r < 0 : a.nRow < b.nRow;
    };
    if (m_bLotLocal)
      SortByLots(m_items, less, [&lots](const CItem& k) { return lots[k.nRow]; });
    else if (FillShared(map))
      return;
    else
      std::sort(m_items.begin(), m_items.end(), less);
    size_t nGroups = m_items.empty() ? 0 : 1;
    for (size_t i = 1; i < m_items.size(); i++)
      if (Compare(m_items[i - 1], m_items[i]) != 0) nGroups++;
    map.Reserve(nGroups, m_items.size());
    for (size_t i = 0; i < m_items.size();) {
      size_t j = i + 1;
      while (j < m_items.size() && Compare(m_items[i], m_items[j]) == 0) j++;
      _job** pJobs = map.AppendLast(KeyOf(m_items[i].nRow), m_items[i].nKey, j - i);
      for (; i < j; i++) *pJobs++ = m_pRows + m_items[i].nRow;
    }
  }

private:
  struct CItem {
    CHead head;
    uint32_t nRow, nKey;
  };
  struct CSlot {
    uint32_t nHash, nGroup;  // nGroup kFree: unused
  };
  static const uint32_t kFree = 0xFFFFFFFFu;

  // Of the whole key: codes often share their first sixteen bytes.
  uint32_t HashOf(const CItem& it) const {
    CQKeyPrinter print;
    print.Add(KeyOf(it.nRow), it.nKey);
    return (uint32_t)(print.Hash() >> 32);
  }
  static void Place(std::vector<CSlot>& slots, const CSlot& slot) {
    const size_t nMask = slots.size() - 1;
    size_t s = slot.nHash & nMask;
    while (slots[s].nGroup != kFree) s = (s + 1) & nMask;
    slots[s] = slot;
  }

  // For keys that many rows share: the rows are grouped through a hash table the size of the
  // distinct keys (it stays in the caches where a sort of every row would not), only those
  // keys are sorted, and each group's rows go in in table order, as the sort leaves them.
  // False, with the map untouched, when the keys turn out mostly distinct.
  bool FillShared(CVelkPlan::CJobGroupMap& map) {
    std::vector<uint32_t> first, counts, groupOf;  // per group: first item, rows; per item: group
    if (!GroupShared(first, counts, groupOf)) return false;
    std::vector<uint32_t> order(first.size());
    for (uint32_t g = 0; g < (uint32_t)order.size(); g++) order[g] = g;
    std::sort(order.begin(), order.end(),
              [this, &first](uint32_t a, uint32_t b) { return Compare(m_items[first[a]], m_items[first[b]]) < 0; });
    std::vector<_job**> next(first.size());  // per group: where its next job goes
    map.Reserve(order.size(), m_items.size());
    for (uint32_t g : order) {
      const CItem& key = m_items[first[g]];
      next[g] = map.AppendLast(KeyOf(key.nRow), key.nKey, counts[g]);
    }
    for (size_t i = 0; i < m_items.size(); i++) *next[groupOf[i]]++ = m_pRows + m_items[i].nRow;
    return true;
  }
  // Each item's group, and each group's first item and rows; false once the groups pass an
  // eighth of the items (and 1,024): a table that large would leave the caches.
  bool GroupShared(std::vector<uint32_t>& first, std::vector<uint32_t>& counts, std::vector<uint32_t>& groupOf) const {
    const size_t n = m_items.size(), nMaxGroups = std::max<size_t>(1024, n / 8);
    groupOf.resize(n);
    std::vector<CSlot> slots(64, CSlot{0, kFree});
    for (size_t i = 0; i < n; i++) {
      const uint32_t h = HashOf(m_items[i]);
      const size_t nMask = slots.size() - 1;
      size_t s = h & nMask;
      for (; slots[s].nGroup != kFree; s = (s + 1) & nMask)
        if (slots[s].nHash == h && Compare(m_items[first[slots[s].nGroup]], m_items[i]) == 0) break;
      uint32_t g = slots[s].nGroup;
      if (g == kFree) {
        if (first.size() == nMaxGroups) return false;
        g = (uint32_t)first.size();
        slots[s] = CSlot{h, g};
        first.push_back((uint32_t)i);
        counts.push_back(0);
        if (4 * first.size() > slots.size()) {  // at most a quarter in use: short probes
          std::vector<CSlot> grown(2 * slots.size(), CSlot{0, kFree});
          for (const CSlot& old : slots)
            if (old.nGroup != kFree) Place(grown, old);
          slots.swap(grown);
        }
      }
      groupOf[i] = g;
      counts[g]++;
    }
    return true;
  }

  const char* KeyOf(uint32_t nRow) const { return reinterpret_cast<const char*>(m_pRows + nRow) + m_nField; }
  // As std::string orders the keys: bytes unsigned, a key before any longer key it begins.
  int Compare(const CItem& a, const CItem& b) const {
    if (!(a.head == b.head)) return a.head < b.head ? -1 : 1;
    const uint32_t n = a.nKey < b.nKey ? a.nKey : b.nKey;
    if (n > 16) {
      int r = memcmp(KeyOf(a.nRow) + 16, KeyOf(b.nRow) + 16, n - 16);
      if (r != 0) return r;
    }
    return a.nKey == b.nKey ? 0 : a.nKey < b.nKey ? -1 : 1;
  }
  _job* m_pRows;
  size_t m_nField;
  bool m_bLotLocal;
  std::vector<CItem> m_items;
};

// A job's lot-and-process key: the lot code's head and the numbers beside the row, so most
// comparisons of the sort stay within one array.
struct CLotProcKey {
  CHead head;
  int nLot, nProcess, nJob;
  _job* pJob;
};

bool KeyLess(const CLotProcKey& a, const CLotProcKey& b) {
  int r = CompareHeaded(a.head, a.pJob->LOTCODE, b.head, b.pJob->LOTCODE);
  if (r != 0) return r < 0;
  if (a.nLot != b.nLot) return a.nLot < b.nLot;
  if (a.nProcess != b.nProcess) return a.nProcess < b.nProcess;
  return a.nJob < b.nJob;
}
}  // namespace

int CVelkPlan::BuildJobGroups(int nKeepPrefixMaps) {
  delete[] m_pJobByLotProc;
  int n = Count<_job>();
  _job* pRows = Rows<_job>();
  m_pJobByLotProc = new CJobIndex[n + 2];
  if (nKeepPrefixMaps == 0) {
    m_mapJobPrefix.clear();
    m_mapParentPrefix.clear();
  }
  m_mapItemJobs.clear();
  const char sep = JobSeparatorOf(*this);
  CGroupBuilder codes(pRows, offsetof(_job, JOBCODE), nKeepPrefixMaps == 0 ? (size_t)n : 0, true);
  CGroupBuilder parents(pRows, offsetof(_job, PARENTJOBCODE), nKeepPrefixMaps == 0 ? (size_t)n : 0, true);
  CGroupBuilder items(pRows, offsetof(_job, ITEMCODE), (size_t)n, false);
  std::vector<CLotProcKey> keys((size_t)n);
  CLotRuns lots;
  lots.Reserve((size_t)n);
  m_nJobByLotProcCount = 0;
  for (int i = 0; i < n; i++) {
    if (Abandoned()) return -1;  // the caller drops what was grouped so far
    _job* p = &pRows[i];
    if (nKeepPrefixMaps == 0) {
      codes.Add(i, PrefixLength(p->JOBCODE, sizeof p->JOBCODE, sep));
      if (p->PARENTJOBCODE[0] != '\0') parents.Add(i, PrefixLength(p->PARENTJOBCODE, sizeof p->PARENTJOBCODE, sep));
    }
    items.Add(i, strnlen(p->ITEMCODE, sizeof p->ITEMCODE));
    lots.Add(pRows, i);
    CLotProcKey& k = keys[(size_t)i];
    k.head = HeadOf(p->LOTCODE, strnlen(p->LOTCODE, sizeof p->LOTCODE));
    k.nLot = p->LOTNUMBER;
    k.nProcess = p->PROCESSORDER;
    k.nJob = p->JOBNUMBER;
    k.pJob = p;
  }
  codes.Fill(m_mapJobPrefix, lots);
  parents.Fill(m_mapParentPrefix, lots);
  items.Fill(m_mapItemJobs, lots);
  // The same comparisons give std::sort the same permutation as sorting the pointers did.
  SortByLots(keys, KeyLess, [&](const CLotProcKey& k) { return lots[(size_t)(k.pJob - pRows)]; });
  for (int i = 0; i < n; i++) m_pJobByLotProc[i].m_pJob = keys[(size_t)i].pJob;
  m_nJobByLotProcCount = n;
  return 0;
}

_job* CVelkPlan::FindJob(const char* pszJob) const {
  if (m_pJobByCode == NULL || pszJob == NULL) return NULL;
  int lo = 0, hi = m_nJobByCodeCount - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int r = CompareBytes(m_pJobByCode[mid].m_pJob->JOBCODE, pszJob);
    if (r == 0) return m_pJobByCode[mid].m_pJob;
    if (r < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return NULL;
}

CJobIndex* CVelkPlan::FindLotJobEntry(const char* pszLot, int nLotNo, int nProcessOrder, int nJobNo) const {
  if (m_pJobByLotProc == NULL || pszLot == NULL) return NULL;
  _job key = {};
  VelkCopyText(key.LOTCODE, sizeof key.LOTCODE, pszLot);
  key.LOTNUMBER = nLotNo;
  key.PROCESSORDER = nProcessOrder;
  key.JOBNUMBER = nJobNo;
  CJobIndex k;
  k.m_pJob = &key;
  CJobIndex* p = std::lower_bound(m_pJobByLotProc, m_pJobByLotProc + m_nJobByLotProcCount, k, LotProcLess);
  if (p == m_pJobByLotProc + m_nJobByLotProcCount || LotProcLess(k, *p)) return NULL;
  return p;
}

// ---- job rows by code through a hash (VelkCodeHash.h) -------------------------------------
std::pair<const char*, size_t> CJobCodeHash::CodeAt(int i) const {
  const char* code = m_pRows[i].JOBCODE;
  return std::make_pair(code, strnlen(code, sizeof m_pRows[i].JOBCODE));
}

// The code index holds every job row; without it FindJob finds none, and neither does the
// hash. An index of another length than the table (rows added since its sort) leaves every
// look-up to FindJob, as a code that fills its field does.
CJobCodeHash::CJobCodeHash(const CVelkPlan& plan)
    : m_plan(plan),
      m_pRows(plan.Rows<_job>()),
      m_nRows(plan.m_pJobByCode != NULL && m_pRows != NULL ? plan.Count<_job>() : 0) {
  bool bRefuse = m_nRows > 0 && m_nRows != plan.m_nJobByCodeCount;
  if (bRefuse) m_nRows = 0;
  m_hash.BuildAnyOrder(m_nRows, [&](int i) {
    const std::pair<const char*, size_t> code = CodeAt(i);
    if (code.second == sizeof m_pRows[i].JOBCODE) bRefuse = true;
    return code;
  });
  if (bRefuse) m_hash.Refuse();
}

_job* CJobCodeHash::Find(const char* pCode, size_t nLen) const {
  const int nPos = m_hash.Find(pCode, nLen, [this](int i) { return CodeAt(i); });
  if (nPos >= 0) return m_pRows + nPos;
  return nPos == CCodeHash::kNone ? NULL : m_plan.FindJob(std::string(pCode, nLen).c_str());
}

void CJobCodeHash::CheckInvariants() const {
  QV_CHECK(m_nRows == 0 || m_nRows == m_plan.m_nJobByCodeCount);  // else every look-up is FindJob's
  m_hash.CheckInvariants(m_nRows);
}

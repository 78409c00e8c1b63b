// VelkJobIndex.cpp - the job indexes the plan-index build makes: job by code, job by lot and
// process, and the job-group maps (job-code prefix, parent-code prefix, item).
#include "VelkPlan.h"
#include "VelkCodeHash.h"
#include "VelkLotSort.h"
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
using velk_lot_sort::CHead;
using velk_lot_sort::CLotRuns;
using velk_lot_sort::HeadOf;
using velk_lot_sort::SortByLots;

// strcmp's order of two code fields of nWidth bytes whose heads (HeadOf) are known: the heads
// decide unless they are equal, equal heads that hold the text's end are equal texts, and the
// rest is compared within the fields.
int CompareHeaded(const CHead& ha, const char* a, const CHead& hb, const char* b, size_t nWidth) {
  if (!(ha == hb)) return ha < hb ? -1 : 1;
  if ((ha.lo & 0xff) == 0) return 0;
  return VelkFieldCompare(a + 16, nWidth - 16, b + 16, nWidth - 16);
}

struct CCodeKey {
  CHead head;
  _job* pJob;
};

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
    return CompareHeaded(x.head, x.pJob->JOBCODE, y.head, y.pJob->JOBCODE, sizeof x.pJob->JOBCODE) < 0;
  };
  CLotRuns lots;
  lots.Reserve((size_t)n);
  for (int i = 0; i < n; i++) {
    CCodeKey& k = keys[(size_t)i];
    k.head = HeadOf(pRows[i].JOBCODE, (size_t)VelkFieldLength(pRows[i].JOBCODE, sizeof pRows[i].JOBCODE));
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
  const size_t n = (size_t)VelkFieldLength(p, (int)nSize);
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
    m_keys.resize(nReserve * 8);
  }
  // The key is copied beside the others as the rows are read in table order: the sort, the
  // grouping and the map's keys then read one small array instead of rows all over the table.
  void Add(int nRow, size_t nKey) {
    const char* pKey = RowKey((uint32_t)nRow);
    const uint32_t nOff = (uint32_t)m_nKeys;
    if (m_nKeys + nKey > m_keys.size()) m_keys.resize(std::max(2 * m_keys.size(), m_nKeys + nKey + 64));
    VelkCopyShort(m_keys.data() + m_nKeys, pKey, nKey);
    m_nKeys += nKey;
    m_items.push_back(CItem{HeadOf(pKey, nKey), (uint32_t)nRow, (uint32_t)nKey, nOff});
  }
  // pGroupOfRow, when given, gets each added row's group position in the map (the rest are
  // left as they are).
  void Fill(CVelkPlan::CJobGroupMap& map, const CLotRuns& lots, std::vector<uint32_t>* pGroupOfRow = NULL) {
    auto less = [this](const CItem& a, const CItem& b) {
      int r = Compare(a, b);
      return r != 0 ? r < 0 : a.nRow < b.nRow;
    };
    if (m_bLotLocal)
      SortByLots(m_items, less, [&lots](const CItem& k) { return lots[k.nRow]; });
    else if (pGroupOfRow == NULL && FillShared(map))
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
      _job** pJobs = map.AppendLast(KeyOf(m_items[i]), m_items[i].nKey, j - i);
      const uint32_t nGroup = (uint32_t)(map.size() - 1);
      for (; i < j; i++) {
        *pJobs++ = m_pRows + m_items[i].nRow;
        if (pGroupOfRow != NULL) (*pGroupOfRow)[m_items[i].nRow] = nGroup;
      }
    }
  }

private:
  struct CItem {
    CHead head;
    uint32_t nRow, nKey, nOff;  // nOff: the key's place in m_keys
  };
  struct CSlot {
    uint32_t nHash, nGroup;  // nGroup kFree: unused
  };
  static const uint32_t kFree = 0xFFFFFFFFu;

  // Of the whole key: codes often share their first sixteen bytes.
  uint32_t HashOf(const CItem& it) const {
    CQKeyPrinter print;
    print.Add(KeyOf(it), it.nKey);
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
      next[g] = map.AppendLast(KeyOf(key), key.nKey, counts[g]);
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

  const char* RowKey(uint32_t nRow) const { return reinterpret_cast<const char*>(m_pRows + nRow) + m_nField; }
  const char* KeyOf(const CItem& it) const { return m_keys.data() + it.nOff; }
  // As std::string orders the keys: bytes unsigned, a key before any longer key it begins.
  int Compare(const CItem& a, const CItem& b) const {
    if (!(a.head == b.head)) return a.head < b.head ? -1 : 1;
    const uint32_t n = a.nKey < b.nKey ? a.nKey : b.nKey;
    if (n > 16) {
      int r = VelkBytesCompare(KeyOf(a) + 16, n - 16, KeyOf(b) + 16, n - 16);
      if (r != 0) return r;
    }
    return a.nKey == b.nKey ? 0 : a.nKey < b.nKey ? -1 : 1;
  }
  _job* m_pRows;
  size_t m_nField;
  bool m_bLotLocal;
  std::vector<CItem> m_items;
  std::vector<char> m_keys;  // the keys, one after another, in its first m_nKeys bytes
  size_t m_nKeys = 0;
};

// A job's lot-and-process key: the lot code's head and the numbers beside the row, so most
// comparisons of the sort stay within one array.
struct CLotProcKey {
  CHead head;
  int nLot, nProcess, nJob;
  _job* pJob;
};

bool KeyLess(const CLotProcKey& a, const CLotProcKey& b) {
  int r = CompareHeaded(a.head, a.pJob->LOTCODE, b.head, b.pJob->LOTCODE, sizeof a.pJob->LOTCODE);
  if (r != 0) return r < 0;
  if (a.nLot != b.nLot) return a.nLot < b.nLot;
  if (a.nProcess != b.nProcess) return a.nProcess < b.nProcess;
  return a.nJob < b.nJob;
}
}  // namespace

// The hints of the related-group look-ups (RelatedJobGroup): a row's parents are the code
// group of its parent code's prefix, its children the parent group of its own code's prefix.
// The two maps' keys, both in order, are matched in one walk. codeGroup and parentGroup hold
// each row's group in m_mapJobPrefix and m_mapParentPrefix.
void CVelkPlan::SetRelationHints(std::vector<uint32_t>& codeGroup, std::vector<uint32_t>& parentGroup) {
  const uint32_t kNo = CJobGroupMap::kNoHint;
  std::vector<uint32_t> codeToParent(m_mapJobPrefix.size(), kNo), parentToCode(m_mapParentPrefix.size(), kNo);
  CJobGroupMap::const_iterator c = m_mapJobPrefix.begin(), p = m_mapParentPrefix.begin();
  while (c != m_mapJobPrefix.end() && p != m_mapParentPrefix.end()) {
    const int r = VelkBytesCompare(c->first.data(), c->first.size(), p->first.data(), p->first.size());
    if (r == 0) {
      codeToParent[(size_t)(c - m_mapJobPrefix.begin())] = (uint32_t)(p - m_mapParentPrefix.begin());
      parentToCode[(size_t)(p - m_mapParentPrefix.begin())] = (uint32_t)(c - m_mapJobPrefix.begin());
    }
    if (r <= 0) ++c;
    if (r >= 0) ++p;
  }
  for (uint32_t& g : codeGroup)
    if (g != kNo) g = codeToParent[g];
  for (uint32_t& g : parentGroup)
    if (g != kNo) g = parentToCode[g];
  m_mapParentPrefix.SetHints(std::move(codeGroup));  // children: by the row's own code
  m_mapJobPrefix.SetHints(std::move(parentGroup));   // parents: by the row's parent code
}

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
    items.Add(i, (size_t)VelkFieldLength(p->ITEMCODE, sizeof p->ITEMCODE));
    lots.Add(pRows, i);
    CLotProcKey& k = keys[(size_t)i];
    k.head = HeadOf(p->LOTCODE, (size_t)VelkFieldLength(p->LOTCODE, sizeof p->LOTCODE));
    k.nLot = p->LOTNUMBER;
    k.nProcess = p->PROCESSORDER;
    k.nJob = p->JOBNUMBER;
    k.pJob = p;
  }
  if (nKeepPrefixMaps == 0) {
    std::vector<uint32_t> codeGroup((size_t)n, CJobGroupMap::kNoHint), parentGroup((size_t)n, CJobGroupMap::kNoHint);
    codes.Fill(m_mapJobPrefix, lots, &codeGroup);
    parents.Fill(m_mapParentPrefix, lots, &parentGroup);
    SetRelationHints(codeGroup, parentGroup);
  }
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
// The code index holds every job row; without it FindJob finds none, and neither does the
// hash. An index of another length than the table (rows added since its sort) leaves every
// look-up to FindJob, as a code that fills its field does.
CJobCodeHash::CJobCodeHash(const CVelkPlan& plan)
    : m_plan(plan),
      m_pRows(plan.Rows<_job>()),
      m_nRows(plan.m_pJobByCode != NULL && m_pRows != NULL ? plan.Count<_job>() : 0) {
  bool bRefuse = m_nRows > 0 && m_nRows != plan.m_nJobByCodeCount;
  if (bRefuse) m_nRows = 0;
  if (m_nRows > 0) {
    const size_t nField = sizeof m_pRows[0].JOBCODE;
    m_codes.reserve((size_t)m_nRows * 24);
    m_ends.reserve((size_t)m_nRows + 1);
    m_ends.push_back(0);
    for (int i = 0; i < m_nRows; i++) {
      const char* code = m_pRows[i].JOBCODE;
      const size_t n = (size_t)VelkFieldLength(code, (int)nField);
      if (n == nField) bRefuse = true;
      m_codes.insert(m_codes.end(), code, code + n);
      m_ends.push_back((uint32_t)m_codes.size());
    }
  }
  m_hash.BuildAnyOrder(m_nRows, [this](int i) { return CodeAt(i); });
  if (bRefuse) m_hash.Refuse();
}

_job* CJobCodeHash::Find(const char* pCode, size_t nLen) const {
  const int nPos = m_hash.Find(pCode, nLen, [this](int i) { return CodeAt(i); });
  if (nPos >= 0) return m_pRows + nPos;
  return nPos == CCodeHash::kNone ? NULL : m_plan.FindJob(std::string(pCode, nLen).c_str());
}

void CJobCodeHash::CheckInvariants() const {
  QV_CHECK(m_nRows == 0 || m_nRows == m_plan.m_nJobByCodeCount);  // else every look-up is FindJob's
  QV_CHECK(m_nRows == 0 || m_ends.size() == (size_t)m_nRows + 1);  // J1
  for (int i = 0; i < m_nRows; i += 1 + m_nRows / 64) {            // J1, on a sample of rows
    const std::pair<const char*, size_t> code = CodeAt(i);
    QV_CHECK(code.second == (size_t)VelkFieldLength(m_pRows[i].JOBCODE, (int)sizeof m_pRows[i].JOBCODE) &&
             VelkBytesEqual(code.first, m_pRows[i].JOBCODE, code.second));
  }
  m_hash.CheckInvariants(m_nRows);
}

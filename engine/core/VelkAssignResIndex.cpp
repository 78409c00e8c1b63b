// VelkAssignResIndex.cpp - the assigned-resource index: building it from the host's
// ASSIGNRESOURCE rows, the look-ups by job, and the write-back in JOB order.
#include "VelkPlan.h"
#include "VelkText.h"
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string>
#include <vector>

// The length is capped at kBytes - 1 so the terminator always fits. kBytes is one more than the
// JOBCODE field, so a code that fills its field without a zero keeps all its characters.
CAssignResIndex::CJobKey::CJobKey(const char* p, int nSize) : n(VelkFieldLength(p, nSize < kBytes - 1 ? nSize : kBytes - 1)) {
  memcpy(sz, p, (size_t)n);
  sz[n] = '\0';
}

namespace {
// Only the exact text "S" counts; a longer type that merely begins with S is treated as a main
// resource.
bool IsSubResource(const _assignresource& row) { return row.RESTYPE[0] == 'S' && row.RESTYPE[1] == '\0'; }

// A marker alone, such as "+", is not a number yet: at least one character must follow it.
bool HasCombination(const _assignresource& row) { return row.RESERVE1[0] != '\0' && row.RESERVE1[1] != '\0'; }

// Completes an empty combination number in the host row. A row without even its marker
// character gets the neutral marker "+", so the number is not hidden behind a terminator.
void SetCombination(_assignresource& row, const char* pszNumber) {
  if (row.RESERVE1[0] == '\0') row.RESERVE1[0] = '+';
  VelkCopyText(row.RESERVE1 + 1, (int)sizeof row.RESERVE1 - 1, pszNumber);
}
}  // namespace

CAssignResIndex::CAssignResIndex() : m_bBuilt(false) { SizeHash(HashSizeFor(0, 0)); }

int CAssignResIndex::GetTotal() const {
  // Counts list entries rather than blocks in use, because copies given back stay in m_copies
  // without belonging to a job.
  size_t n = 0;
  for (size_t i = 0; i < m_lists.nUsed; i++) n += m_lists[i].size();
  return n > (size_t)INT_MAX ? INT_MAX : (int)n;
}

CAssignResIndex::~CAssignResIndex() { Free(); }

UINT CAssignResIndex::HashSizeFor(int nJobs, int nRows) {
  // 1000 jobs give 2400, which is raised to 5147. The cap matters because INT_MAX x 2.4 exceeds a
  // UINT, and converting such a double is undefined.
  double d = floor((nJobs > 0 ? nJobs : 0) * 2.4 + 0.5);
  UINT n = d > 4e9 ? 4000000000u : (UINT)d;
  if (nRows > 0 && n < (UINT)nRows) n = (UINT)nRows;
  if (n < 2053) return 2053;
  if (n < 5147) return 5147;
  if (n < 9973) return 9973;
  return n;
}

// "+101" gives 101 and an empty field 0. The digits are copied out first because strtol needs a
// terminator, which a full field lacks.
int CAssignResIndex::CombinationNumber(const _assignresource& row) {
  if (row.RESERVE1[0] == '\0') return 0;
  char text[sizeof row.RESERVE1];
  int n = VelkFieldLength(row.RESERVE1 + 1, (int)sizeof row.RESERVE1 - 1);
  memcpy(text, row.RESERVE1 + 1, (size_t)n);
  text[n] = '\0';
  return (int)strtol(text, NULL, 10);  // long is 32 bits here: saturates instead of wrapping
}

void CAssignResIndex::Free() {
  // Lists, m_last and m_freeCopies all refer into storage released here, so they are emptied
  // together; a pointer left in m_freeCopies would be handed out again by NewCopy.
  m_last.nPos = kNoLookup;  // A7
  m_lists.Clear();
  m_keys.Clear();
  m_copies.Clear();
  m_freeCopies.clear();
  // Leaves a usable empty hash, so a look-up after Free answers "not found". 2053 slots are
  // requested as 1027 codes, which the hash rounds up to 4096 slots.
  SizeHash(HashSizeFor(0, 0));
  m_bBuilt = false;
}

// An empty hash of at least nSlots slots (A4).
void CAssignResIndex::SizeHash(UINT nSlots) { m_hash.StartEmpty((int)((nSlots + 1) / 2)); }

void CAssignResIndex::CheckInvariants() const {
  QV_CHECK(m_keys.nUsed == m_lists.nUsed);
  QV_CHECK(m_hash.SlotCount() >= HashSizeFor(0, 0));  // A4
  m_hash.CheckInvariants((int)m_lists.nUsed);
  for (size_t i = 0; i < m_keys.nUsed; i++) QV_CHECK(Lookup(m_keys[i]) == &m_lists[i]);
  QV_CHECK(m_last.nPos == kNoLookup || m_last.nPos == -1 || m_keys[(size_t)m_last.nPos] == m_last.key);  // A7
}

bool CAssignResIndex::Build(_assignresource* pRows, int nCount, int nJobRows, const std::atomic<bool>* pStop) {
  Free();
  SizeHash(HashSizeFor(nJobRows, nCount));
  CJobKey prev;
  bool bAny = false;
  for (int i = 0; i < nCount; i++) {
    if (pStop != NULL && pStop->load(std::memory_order_relaxed)) return false;  // A6
    _assignresource& row = pRows[i];
    if (row.RESCODE[0] == '\0') continue;  // A3: passed over as if absent
    CJobKey key(row.JOBCODE, (int)sizeof row.JOBCODE);
    // Compares with the previous indexed row only. A job whose rows resume after another job's is
    // flagged first again, and AddRow settles that by checking for an existing list.
    bool bFirst = !bAny || !(key == prev);
    prev = key;
    bAny = true;
    AddRow(row, key, bFirst);
  }
  m_bBuilt = true;
  return true;
}

int CAssignResIndex::LookupPosition(const CJobKey& key) const {
  if (m_last.nPos != kNoLookup && m_last.key == key) return m_last.nPos;  // A7
  const int nPos = m_hash.Find(key.sz, (size_t)key.n, [this](int i) {
    const CJobKey& k = m_keys[(size_t)i];
    return std::pair<const char*, size_t>(k.sz, (size_t)k.n);
  });
  m_last.key = key;
  // The hash's kAsk has the same value as kNoLookup, so every negative answer is stored as -1.
  // Misses are remembered too, until NewList or Free forgets them.
  m_last.nPos = nPos >= 0 ? nPos : -1;
  return m_last.nPos;
}

CAssignResRows* CAssignResIndex::Lookup(const CJobKey& key) const {
  const int nPos = LookupPosition(key);
  return nPos >= 0 ? &m_lists[(size_t)nPos] : NULL;
}

void CAssignResIndex::AddRow(_assignresource& row, const CJobKey& key, bool bFirstOfJob) {
  CAssignResRows* pList = Lookup(key);
  if (bFirstOfJob && pList == NULL) {
    // The number goes into the host row before NewCopy runs, so the row and its copy agree.
    if (!HasCombination(row)) SetCombination(row, "100");
    NewList(key)->push_back(NewCopy(row));
    return;
  }
  // A later row of the job (or its rows are not contiguous in the table).
  if (!HasCombination(row)) SetCombination(row, "101");
  if (pList == NULL) pList = NewList(key);
  _assignresource* pCopy = NewCopy(row);
  if (!IsSubResource(row)) {
    // A main resource met after its sub-resources still becomes row 0, pushing the earlier rows
    // back.
    pList->insert(pList->begin(), pCopy);
    return;
  }
  int nCombi = CombinationNumber(row);
  // Scans from the end for the last copy numbered at or below the new one, which keeps equal
  // numbers in table order. With 100, 101, 103 held, a new 101 passes 103 and lands after the
  // existing 101.
  for (size_t k = pList->size(); k > 0; k--) {
    if (CombinationNumber(*(*pList)[k - 1]) <= nCombi) {
      pList->insert(pList->begin() + (long)k, pCopy);
      return;
    }
  }
  pList->push_back(pCopy);  // numbered below every copy, row 0 included: to the end
}

CAssignResRows* CAssignResIndex::AddJob(const _assignresource* pRows, int nRows) {
  if (pRows == NULL || nRows <= 0) return NULL;
  // The first row's code files the whole set; the codes of the other rows are not compared with
  // it.
  CJobKey key(pRows[0].JOBCODE, (int)sizeof pRows[0].JOBCODE);
  if (CAssignResRows* pHeld = Lookup(key)) return pHeld;
  CAssignResRows* pList = NewList(key);
  pList->reserve((size_t)nRows);
  for (int i = 0; i < nRows; i++) pList->push_back(NewCopy(pRows[i]));
  return pList;
}

CAssignResRows* CAssignResIndex::NewList(const CJobKey& key) {
  m_last.nPos = kNoLookup;  // A7: the key may have been looked up in vain
  // The position is taken before Next raises the count. List, key and hash entry must be added
  // together, since all three are tied by this number.
  const int nPos = (int)m_lists.nUsed;
  CAssignResRows* pList = m_lists.Next();
  pList->clear();
  *m_keys.Next() = key;
  m_hash.Add(key.sz, (size_t)key.n, nPos);
  return pList;
}

_assignresource* CAssignResIndex::NewCopy(const _assignresource& row) {
  _assignresource* p;
  if (m_freeCopies.empty()) {
    // Adding a block moves only the block pointers, never the rows, so addresses handed out
    // earlier stay valid.
    p = m_copies.Next();
  } else {
    p = m_freeCopies.back();
    m_freeCopies.pop_back();
  }
  *p = row;
  return p;
}

CAssignResRows* CAssignResIndex::Find(const char* pszJob, int nSize) const {
  if (pszJob == NULL) return NULL;
  return Lookup(CJobKey(pszJob, nSize));
}

int CAssignResIndex::FindPosition(const char* pszJob, int nSize) const {
  return pszJob != NULL ? LookupPosition(CJobKey(pszJob, nSize)) : -1;
}

// ---- the engine object's side ------------------------------------------------------------
void CVelkPlan::IndexAssignResources() {
  m_bAssignResIndexed = m_assignRes.Build(Rows<_assignresource>(), Count<_assignresource>(), Count<_job>(), m_pAbandon) ? 1 : 0;
}

void CVelkPlan::FreeAssignResourceIndex() {
  m_assignRes.Free();
  m_bAssignResIndexed = 0;
}

_assignresource* CVelkPlan::GetAssignResource(const _job* pJob, int nIndex) const {
  if (pJob == NULL) return NULL;
  CAssignResRows* p = m_assignRes.Find(pJob->JOBCODE, (int)sizeof pJob->JOBCODE);
  if (p == NULL || nIndex < 0 || nIndex >= (int)p->size()) return NULL;
  return (*p)[nIndex];
}

_assignresource* CVelkPlan::GetAssignResourceByCode(const _job* pJob, const char* pszRes) const {
  if (pJob == NULL || pszRes == NULL) return NULL;
  CAssignResRows* p = m_assignRes.Find(pJob->JOBCODE, (int)sizeof pJob->JOBCODE);
  if (p == NULL) return NULL;
  // Compares at most the field's width, so a code without a terminator is handled; with duplicates
  // the earliest copy in list order wins.
  for (_assignresource* r : *p)
    if (strncmp(r->RESCODE, pszRes, sizeof r->RESCODE) == 0) return r;
  return NULL;
}

int CVelkPlan::GetAssignResourceCount(const _job* pJob) const {
  if (pJob == NULL) return 0;
  CAssignResRows* p = m_assignRes.Find(pJob->JOBCODE, (int)sizeof pJob->JOBCODE);
  return p ? (int)p->size() : 0;
}

// A nonzero flag returns 0 without writing anything; -1 means the host table was not updated.
int CVelkPlan::SaveAssignResources(int nFlag) {
  if (nFlag != 0) return 0;
  _velkslot* pSlot = Slot<_assignresource>();
  if (pSlot == NULL) return -1;
  int c = m_assignRes.GetTotal();
  // Capacity is tested again after a successful request, because the copy loop relies on the
  // actual room and not on the return code.
  if (pSlot->nCapacity < c && (RequestTableGrowth("ASSIGNRESOURCE", c) != 0 || pSlot->nCapacity < c)) {
    // The host rows stay as they were; the caller learns that they no longer match the plan.
    WriteLog("ASSIGNRESOURCE could not be enlarged.[%d][%d]", c, pSlot->nCapacity);
    return -1;
  }
  // Read after the growth request, since enlarging the table may replace its record array.
  _assignresource* pOut = static_cast<_assignresource*>(pSlot->pRecords);
  if (pOut == NULL && c > 0) return -1;
  _job* pJobs = Rows<_job>();
  int nJobs = Count<_job>();
  // One mark per list position, so a second JOB row with the same code finds its list already
  // written.
  std::vector<char> written((size_t)m_assignRes.GetListCount(), 0);
  int d = 0;
  for (int i = 0; i < nJobs; i++) {
    const int nList = m_assignRes.FindPosition(pJobs[i].JOBCODE, (int)sizeof pJobs[i].JOBCODE);
    if (nList < 0 || written[(size_t)nList]) continue;
    written[(size_t)nList] = 1;
    CAssignResRows* p = &m_assignRes.ListAt(nList);
    if (p->empty()) {
      WriteLog("SYSTEM ERROR(3009)[%s]", (LPCSTR)CString(pJobs[i].JOBCODE, VelkFieldLength(pJobs[i].JOBCODE, sizeof pJobs[i].JOBCODE)));
      continue;
    }
    for (_assignresource* r : *p) {
      if (d >= c) break;  // A5: never past the rows the table was sized for
      memcpy(&pOut[d++], r, sizeof *r);
    }
  }
  pSlot->nCount = d;
  pSlot->nModified = 1;
  // Copies whose job has no JOB row are never reached: with 10 copies and 2 of them such, d is 8.
  // The index is then rebuilt from the 8 saved rows, which invalidates every copy pointer obtained
  // before.
  if (d != c) {
    WriteLog("Unnecessary data have been deleted.(ASSIGNRESOURCE)[%u][%u]", (unsigned)c, (unsigned)d);
    FreeAssignResourceIndex();
    IndexAssignResources();
  }
  return 0;
}

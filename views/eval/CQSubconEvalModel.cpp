// CQSubconEvalModel.cpp - rows, time-column counts and texts of the subcontract evaluation
// (see CQSubconEvalModel.h).
#include "CQSubconEvalModel.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <functional>

#include "AfxDefs.h"
#include "CData2Str.h"

namespace {

// The length of a record's text field (at most its width when it fills it).
inline size_t SubconFieldLength(const char* field, size_t nWidth) {
  size_t n = 0;
  while (n < nWidth && field[n] != 0) ++n;
  return n;
}

template <size_t N>
CString SubconField(const char (&field)[N]) {
  return CString(field, static_cast<int>(SubconFieldLength(field, N)));
}

// Two texts of at most nWidth bytes alike (as strncmp finds them), compared in place: the
// counting compares a few texts per assignment.
inline bool SubconSame(const char* a, const char* b, size_t nWidth) {
  // Bytes after a shared terminator are ignored, so leftovers behind a short text do not matter.
  // Two texts that fill the width without a terminator can still be equal.
  for (size_t i = 0; i < nWidth; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

// The decimal text of n into p (room for 21 bytes); returns its length.
size_t SubconDecimal(char* p, long long n) {
  char sz[24];
  size_t k = 0;
  // Negating in unsigned arithmetic also gives the right magnitude for the smallest long long,
  // whose negation would overflow as a signed value. For -120 the loop yields 0, 2, 1, which is
  // then written backwards behind the sign, with length 4.
  unsigned long long u = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  do {
    sz[k++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  size_t m = 0;
  if (n < 0) p[m++] = '-';
  while (k > 0) p[m++] = sz[--k];
  p[m] = 0;
  return m;
}

// The map holds untyped pointers and the cast is unchecked, so T must be the record type the map
// was filled with.
template <class T>
const T* SubconFind(CMapStringToPtr* pMap, LPCSTR pszKey) {
  void* p = NULL;
  return pMap != NULL && pMap->Lookup(pszKey, p) ? static_cast<const T*>(p) : NULL;
}

}  // namespace

// ---- a row's columns ------------------------------------------------------------------------

size_t CQSubconEvalCols::Add(QVGanttTime tmStart) {
  // The first INLINE_COLS columns live inside the object; the next one moves them all to the
  // vector, which then holds them until Clear. Indexes survive the move, but a pointer or
  // reference to a column taken before an Add may not.
  CQSubconEvalLst c;
  c.tmStart = tmStart;
  if (!m_bOut && m_nCols < INLINE_COLS) {
    m_inline[m_nCols] = c;
    return m_nCols++;
  }
  if (!m_bOut) {
    m_out.assign(m_inline, m_inline + m_nCols);
    m_bOut = true;
  }
  m_out.push_back(c);
  return m_nCols++;
}

void CQSubconEvalCols::Clear() {
  // Clearing a vector keeps its capacity, so a reused row need not allocate again. The inline
  // entries stay as they are, out of reach with the count at 0.
  m_out.clear();
  m_bOut = false;
  m_nCols = 0;
}

// Short rows are scanned, longer ones use the map. The map is filled only by Count, so columns
// must be added through Count and not directly to cols.
int CQSubconEvalObj::FindColumn(QVGanttTime tmStart) const {
  if (cols.size() >= MAP_FROM) {
    auto it = m_map->find(tmStart);
    return it != m_map->end() ? it->second : -1;
  }
  for (size_t i = 0; i < cols.size(); ++i)
    if (cols[i].tmStart == tmStart) return static_cast<int>(i);
  return -1;
}

// Adds to the column of a start time, making it on first use, and keeps the row's sum and maximum
// in step. The maximum can only rise, so nAdd must not be negative.
void CQSubconEvalObj::Count(QVGanttTime tmStart, int nAdd) {
  int i = FindColumn(tmStart);
  if (i < 0) {
    i = static_cast<int>(cols.Add(tmStart));
    // On reaching MAP_FROM all columns so far are entered, the new one included; after that each
    // new column enters alone.
    if (cols.size() == MAP_FROM) {
      if (!m_map) m_map.reset(new std::unordered_map<long long, int>);
      for (size_t k = 0; k < cols.size(); ++k) (*m_map)[cols[k].tmStart] = static_cast<int>(k);
    } else if (cols.size() > MAP_FROM) {
      (*m_map)[tmStart] = i;
    }
  }
  // Taken only after Add, which may have moved the columns.
  CQSubconEvalLst& c = cols[static_cast<size_t>(i)];
  c.nCount += nAdd;
  nCount += nAdd;
  nMaxCount = std::max(nMaxCount, c.nCount);
}

const CQSubconEvalLst* CQSubconEvalObj::Column(QVGanttTime tmStart) const {
  const int i = FindColumn(tmStart);
  return i >= 0 ? &cols[static_cast<size_t>(i)] : NULL;
}

void CQSubconEvalObj::Reset() {
  // Texts are set to an empty literal and not to NULL, so readers can use them without a check.
  pszKey = pszCode = pszLot = "";
  nLot = 0;
  for (LPCSTR& p : pszText) p = "";
  bVisible = 1;
  crChart = 0;
  nCount = nMaxCount = 0;
  cols.Clear();
  if (m_map) m_map->clear();
  pJob = NULL;
  pResource = NULL;
  pOrder = NULL;
  pLot = NULL;
}

// ---- the text blocks -----------------------------------------------------------------------

LPCSTR CQSubconTextStore::Add(LPCSTR psz, size_t nLength) {
  // Copies a text behind the previous one and returns an address that stays valid until Reset,
  // because a block is never resized. Inserting a block moves only the owning pointers, not the
  // characters.
  if (m_nBlock >= m_blocks.size() || m_nUsed + nLength + 1 > m_sizes[m_nBlock]) {
    if (m_nBlock < m_blocks.size()) ++m_nBlock;
    m_nUsed = 0;
    // The next kept block when the text fits, else a new one in its place.
    if (m_nBlock >= m_blocks.size() || nLength + 1 > m_sizes[m_nBlock]) {
      // A text longer than BLOCK gets a block of its own size. A kept block that was too small
      // slides one place back and is tried again later.
      const size_t nSize = std::max<size_t>(BLOCK, nLength + 1);
      m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(m_nBlock), std::unique_ptr<char[]>(new char[nSize]));
      m_sizes.insert(m_sizes.begin() + static_cast<std::ptrdiff_t>(m_nBlock), nSize);
    }
  }
  char* p = m_blocks[m_nBlock].get() + m_nUsed;
  memcpy(p, psz, nLength);
  p[nLength] = 0;
  m_nUsed += nLength + 1;
  return p;
}

void CQSubconTextStore::Reset() {
  // The blocks are kept for reuse, so texts handed out earlier will be overwritten by the next Add
  // calls.
  m_nBlock = 0;
  m_nUsed = 0;
}

bool CQSubconTextStore::Holds(LPCSTR psz) const {
  // std::less orders pointers into unrelated arrays reliably, which the plain operator does not
  // promise. Only blocks in use since the last Reset are searched.
  const std::less<const char*> before;
  for (size_t i = 0; i < m_blocks.size() && i <= m_nBlock; ++i) {
    const char* p = m_blocks[i].get();
    if (!before(psz, p) && before(psz, p + m_sizes[i])) return true;
  }
  return false;
}

// ---- the rows by key -----------------------------------------------------------------------

namespace {

size_t SubconKeyHash(LPCSTR psz) {
  unsigned long long h = 14695981039346656037ULL;
  for (; *psz != 0; ++psz) h = (h ^ static_cast<unsigned char>(*psz)) * 1099511628211ULL;
  // The table index is taken from the low bits, so the high bits are folded into them.
  return static_cast<size_t>(h ^ (h >> 29));
}

// "<lot code>$<lot number in five digits>" into sz; returns its length.
size_t SubconKey(char* sz, size_t nSize, const _job& job) {
  // Lot AB with number 7 gives AB$00007. The buffer must have room for a full LOTCODE field, the
  // separator, the number and the terminator.
  size_t n = SubconFieldLength(job.LOTCODE, sizeof job.LOTCODE);
  memcpy(sz, job.LOTCODE, n);
  sz[n++] = '$';
  int nLot = job.LOTNUMBER;
  if (nLot >= 0 && nLot <= 99999) {
    for (int k = 4; k >= 0; --k, nLot /= 10) sz[n + static_cast<size_t>(k)] = static_cast<char>('0' + nLot % 10);
    n += 5;
    sz[n] = 0;
    return n;
  }
  // Numbers outside the five-digit range take this slower way: 123456 is written in full and -5
  // becomes -0005.
  const int m = snprintf(sz + n, nSize - n, "%05d", nLot);
  return m > 0 ? n + static_cast<size_t>(m) : n;
}

}  // namespace

// Probes slot after slot from the hash position until the key or an empty slot turns up. InsertRow
// keeps at least half the slots empty, which is what ends the loop.
CQSubconEvalObj* CQSubconEvalModel::FindRow(LPCSTR pszKey) const {
  if (m_slots.empty()) return NULL;
  const size_t nMask = m_slots.size() - 1;
  for (size_t i = SubconKeyHash(pszKey) & nMask;; i = (i + 1) & nMask) {
    CQSubconEvalObj* p = m_slots[i];
    if (p == NULL || SubconSame(p->pszKey, pszKey, static_cast<size_t>(-1))) return p;
  }
}

void CQSubconEvalModel::InsertRow(CQSubconEvalObj* pRow) {
  // The table doubles before it would be more than half full: 64 slots take 32 rows, and the 33rd
  // makes it 128. The size stays a power of two, as the mask requires.
  if ((m_nKeyed + 1) * 2 > m_slots.size()) {
    std::vector<CQSubconEvalObj*> old(std::max<size_t>(64, m_slots.size() * 2), NULL);
    // The larger table is in place before the old rows are entered again, so these nested calls do
    // not grow it further.
    old.swap(m_slots);
    m_nKeyed = 0;
    for (CQSubconEvalObj* p : old)
      if (p != NULL) InsertRow(p);
  }
  const size_t nMask = m_slots.size() - 1;
  // The key must already be set on the row. Duplicates are not looked for, so the caller asks
  // FindRow first.
  size_t i = SubconKeyHash(pRow->pszKey) & nMask;
  while (m_slots[i] != NULL) i = (i + 1) & nMask;
  m_slots[i] = pRow;
  ++m_nKeyed;
}

// ---- building ------------------------------------------------------------------------------

void CQSubconEvalModel::Clear() {
  m_bTexts = false;
  std::fill(m_slots.begin(), m_slots.end(), static_cast<CQSubconEvalObj*>(NULL));
  m_nKeyed = 0;
  // Rows are reset rather than freed, so NewRow can hand them out again empty. Their pointers into
  // the text stores go before those stores are reused.
  for (size_t i = 0; i < m_nRows; ++i) RowAt(i).Reset();
  m_nRows = 0;
  m_keys.Reset();
  m_texts.Reset();
  // The next build may come with another job table, so the remembered job must not outlive this
  // one.
  m_pLastJob = NULL;
}

CQSubconEvalObj& CQSubconEvalModel::NewRow() {
  // Rows come in fixed blocks and so keep their addresses as more are added; the key table and the
  // loop in Build hold pointers to them.
  if (m_nRows == m_blocks.size() * ROW_BLOCK) m_blocks.emplace_back(new CQSubconEvalObj[ROW_BLOCK]);
  return RowAt(m_nRows++);
}

// Tries the last job found, then the record after it, and only then the map. Assignments in the
// order of the job table are thus resolved without a map lookup.
const _job* CQSubconEvalModel::FindJob(const QVSubconSource& src, const _assignresource& a) {
  auto same = [&a](const _job* p) { return SubconSame(p->JOBCODE, a.JOBCODE, sizeof a.JOBCODE); };
  if (m_pLastJob != NULL && same(m_pLastJob)) return m_pLastJob;
  if (src.pJobRecs != NULL && src.nJobs > 0) {
    const std::less<const _job*> before;
    const _job* pEnd = src.pJobRecs + src.nJobs;
    // The last job may have come from the map and lie outside the record array. Stepping to its
    // neighbour is valid only inside the array, so otherwise the first record is tried.
    const bool bInTable = m_pLastJob != NULL && !before(m_pLastJob, src.pJobRecs) && before(m_pLastJob, pEnd);
    const _job* pNext = bInTable ? m_pLastJob + 1 : src.pJobRecs;
    if (pNext != pEnd && same(pNext)) return m_pLastJob = pNext;
  }
  char szJob[sizeof a.JOBCODE + 1];
  const size_t n = SubconFieldLength(a.JOBCODE, sizeof a.JOBCODE);
  memcpy(szJob, a.JOBCODE, n);
  szJob[n] = 0;
  const _job* pJob = SubconFind<_job>(src.pJobs, szJob);
  if (pJob != NULL) m_pLastJob = pJob;
  return pJob;
}

QVGanttTime CQSubconEvalModel::ColumnStart(QVGanttTime t, QVGanttTime tmStart, long long nStep) {
  if (nStep <= 0) nStep = 1;
  // With a start of 1000 and a step of 60, time 1130 gives 1000 + (130 / 60) * 60 = 1120. The
  // division truncates toward zero, so t must not lie before tmStart; Build filters such jobs out
  // first.
  return tmStart + ((t - tmStart) / nStep) * nStep;
}

// A new lot row: its texts into the text blocks, its records looked up.
CQSubconEvalObj* CQSubconEvalModel::AddRow(const QVSubconSource& src, const _assignresource& a, const _job& job,
                                           LPCSTR pszKey, size_t nKey, LPCSTR pszLot, LPCSTR pszJobSep) {
  CQSubconEvalObj* pRow = &NewRow();
  // Copied into the store because the caller's key buffer is overwritten for the next assignment.
  pRow->pszKey = m_keys.Add(pszKey, nKey);
  // The display code: lot code, the job separator, lot number.
  const char* pszSep = pszJobSep != NULL ? pszJobSep : "";
  const size_t nLot = strlen(pszLot), nSep = strlen(pszSep);
  char szNumber[24];
  const size_t nNumber = SubconDecimal(szNumber, job.LOTNUMBER);
  char sz[128];
  // The strict comparison leaves a byte for the terminator: up to 127 characters are joined on the
  // stack, longer codes through a CString.
  if (nLot + nSep + nNumber < sizeof sz) {
    memcpy(sz, pszLot, nLot);
    memcpy(sz + nLot, pszSep, nSep);
    memcpy(sz + nLot + nSep, szNumber, nNumber + 1);
    pRow->pszCode = m_keys.Add(sz, nLot + nSep + nNumber);
  } else {
    const CString str = CString(pszLot) + pszSep + szNumber;
    pRow->pszCode = m_keys.Add(str, static_cast<size_t>(str.GetLength()));
  }
  pRow->pszLot = m_keys.Add(pszLot, nLot);
  pRow->nLot = job.LOTNUMBER;
  // The row points into the source's records, which must live as long as the row is used. Job and
  // resource are those of the first assignment counted for the lot.
  pRow->pJob = &job;
  char szRes[sizeof a.RESCODE + 1];
  const size_t nRes = SubconFieldLength(a.RESCODE, sizeof a.RESCODE);
  memcpy(szRes, a.RESCODE, nRes);
  szRes[nRes] = 0;
  pRow->pResource = SubconFind<_resource>(src.pResources, szRes);
  pRow->pOrder = SubconFind<_order>(src.pOrders, pszLot);
  if (src.pLots != NULL) {
    memcpy(sz, pszLot, nLot);
    sz[nLot] = '$';
    // The lot map is keyed with the plain number, AB$7, unlike the row key AB$00007.
    memcpy(sz + nLot + 1, szNumber, nNumber + 1);
    pRow->pLot = SubconFind<_lot>(src.pLots, sz);
  }
  // Only now is the key set that the hash reads.
  InsertRow(pRow);
  return pRow;
}

void CQSubconEvalModel::Build(const QVSubconSource& src, QVGanttTime tmStart, QVGanttTime tmEnd, long long nStep,
                              LPCSTR pszJobSep) {
  Clear();
  m_tmStart = tmStart;
  m_tmEnd = tmEnd;
  m_nStep = nStep > 0 ? nStep : 1;
  char szKey[64];
  CQSubconEvalObj* pLast = NULL;
  for (int i = 0; i < src.nAssign; ++i) {
    const _assignresource& a = src.pAssign[i];
    // Only assignments whose resource type begins with E are counted.
    if (a.RESTYPE[0] != 'E') continue;
    const _job* pJob = FindJob(src, a);
    // The period is half open: a job starting at tmStart counts, one at tmEnd does not. A start of
    // 0 is left out whatever the period.
    if (pJob == NULL || pJob->JOBSTART == 0 || pJob->JOBSTART < tmStart || pJob->JOBSTART >= tmEnd) continue;
    const size_t nKey = SubconKey(szKey, sizeof szKey, *pJob);
    // The jobs of a lot mostly follow each other: the last row is asked first.
    CQSubconEvalObj* pRow =
        pLast != NULL && SubconSame(pLast->pszKey, szKey, sizeof szKey) ? pLast : FindRow(szKey);
    if (pRow == NULL) {
      char szLot[sizeof pJob->LOTCODE + 1];
      const size_t nLot = SubconFieldLength(pJob->LOTCODE, sizeof pJob->LOTCODE);
      memcpy(szLot, pJob->LOTCODE, nLot);
      szLot[nLot] = 0;
      pRow = AddRow(src, a, *pJob, szKey, nKey, szLot, pszJobSep);
    }
    // The count is per assignment, so a job with two matching assignments adds 2.
    pRow->Count(ColumnStart(pJob->JOBSTART, tmStart, m_nStep), 1);
    pLast = pRow;
  }
  // Added even when no lot matched, so a built model has at least this row. It stays out of the
  // key table and is empty until BuildTexts sums it.
  NewRow();  // the total row
}

void CQSubconEvalModel::BuildTexts(const QVSubconSource& src, const QVSubconColumns& cols, const QVSubconTexts& texts) {
  static const char* const kFormats[5] = {"", "$LNO", "%FCD", "%FNM", "___"};
  int nSel[5];
  CString strFormat[5];
  for (int c = 0; c < 5; ++c) {
    nSel[c] = std::max(0, cols.nSel[c]);
    // Selections 0 to 4 use the fixed formats, and higher ones use the format set for the column.
    // Selection 4 is the lot's count, which is written directly and not through the converter.
    strFormat[c] = nSel[c] <= 4 ? CString(kFormats[nSel[c]]) : cols.strFormat[c];
    // A heading set for the column replaces the selection's own.
    m_strHeading[c] = !cols.strTitle[c].IsEmpty() ? cols.strTitle[c] : nSel[c] <= 4 ? texts.strHeading[nSel[c]] : CString();
    m_nAlign[c] = nSel[c] == 4 ? 3 : 0;
  }
  // Only the texts made here are dropped. Keys and codes are in the other store, so this can run
  // again after a change of columns or filters without a new Build.
  m_texts.Reset();
  CData2Str conv;
  CString strField;
  char sz[24];
  // The last row is the total and is filled separately below.
  const size_t nRows = m_nRows == 0 ? 0 : m_nRows - 1;
  for (size_t i = 0; i < nRows; ++i) {
    CQSubconEvalObj& row = RowAt(i);
    row.bVisible = 1;
    row.pszText[0] = row.pszCode;
    for (int c = 1; c < 5; ++c) {
      row.pszText[c] = "";
      if (nSel[c] == 4) {
        row.pszText[c] = m_texts.Add(sz, SubconDecimal(sz, row.nCount));
        continue;
      }
      if (strFormat[c].IsEmpty()) continue;
      int nKind = QVTK_NONE;
      strField.Empty();
      conv.ConvertFieldText(strField, &nKind, strFormat[c], src.pMasterKeys, row.pResource, row.pJob, row.pOrder,
                            NULL, row.pLot, NULL, FALSE, "", "", NULL);
      row.pszText[c] = m_texts.Add(strField, static_cast<size_t>(strField.GetLength()));
      // Each row sets the alignment anew, so the kind found for the last row decides for the
      // column.
      m_nAlign[c] = (nKind == QVTK_INTEGER || nKind == QVTK_NUMBER) ? 3 : 0;
    }
    row.crChart = row.pOrder != NULL ? static_cast<COLORREF>(row.pOrder->COLOR) : 0;
    // An order without a colour, or with colour 0, takes its customer's.
    if (row.crChart == 0 && row.pOrder != NULL) {
      const _customer* pCustomer = SubconFind<_customer>(src.pCustomers, SubconField(row.pOrder->CUSTOMERCODE));
      if (pCustomer != NULL) row.crChart = static_cast<COLORREF>(pCustomer->COLOR);
    }
    // A row stays visible only if every filter that is set matches its column; an empty filter
    // passes everything.
    for (int c = 0; c < 5; ++c)
      if (!cols.strFind[c].IsEmpty() && row.bVisible && !MatchWildcard(cols.strFind[c], row.pszText[c]))
        row.bVisible = 0;
  }
  if (m_nRows == 0) return;
  m_bTexts = true;
  CQSubconEvalObj& total = RowAt(m_nRows - 1);
  // Emptied first, so that a repeated call does not add to the previous sums.
  total.Reset();
  for (size_t i = 0; i < nRows; ++i) {
    const CQSubconEvalObj& row = Row(i);
    if (!row.bVisible) continue;
    // Whole column counts are added, so the total's maximum is the highest sum of a column and not
    // the highest single count.
    for (const CQSubconEvalLst& col : row.cols) total.Count(col.tmStart, col.nCount);
  }
  total.pszText[0] = m_texts.Add(texts.strTotal, static_cast<size_t>(texts.strTotal.GetLength()));
  for (int c = 1; c < 5; ++c) {
    if (nSel[c] != 4) continue;
    total.pszText[c] = m_texts.Add(sz, SubconDecimal(sz, total.nCount));
  }
}

// The total row is not in the key table, so an empty or NULL key finds nothing.
const CQSubconEvalObj* CQSubconEvalModel::Find(LPCSTR pszKey) const { return FindRow(pszKey != NULL ? pszKey : ""); }

bool CQSubconEvalModel::CheckInvariants() const {
  bool ok = true;
  int nVisibleCount = 0;
  // An empty text may be a literal outside the stores, so only non-empty ones must lie in a block.
  auto stored = [this](LPCSTR p, const CQSubconTextStore& store) { return p != NULL && (*p == 0 || store.Holds(p)); };
  for (size_t i = 0; i < m_nRows; ++i) {
    const CQSubconEvalObj& row = Row(i);
    const bool bTotal = i + 1 == m_nRows;
    int nSum = 0, nMax = 0;
    for (const CQSubconEvalLst& c : row.cols) {
      ok &= QV_CHECK(c.tmStart >= m_tmStart && c.tmStart < m_tmEnd && (c.tmStart - m_tmStart) % m_nStep == 0);
      // Getting this very entry back also proves that no start time occurs twice in the row.
      ok &= QV_CHECK(c.nCount > 0 && row.Column(c.tmStart) == &c);
      nSum += c.nCount;
      nMax = std::max(nMax, c.nCount);
    }
    ok &= QV_CHECK(nSum == row.nCount && nMax == row.nMaxCount);
    ok &= QV_CHECK(stored(row.pszKey, m_keys) && stored(row.pszCode, m_keys) && stored(row.pszLot, m_keys));
    for (int c = 0; c < 5; ++c)
      ok &= QV_CHECK(row.pszText[c] == row.pszCode || stored(row.pszText[c], m_texts));
    if (bTotal) {
      ok &= QV_CHECK(*row.pszKey == 0);
    } else {
      ok &= QV_CHECK(FindRow(row.pszKey) == &row);
      if (row.bVisible) nVisibleCount += row.nCount;
    }
  }
  // Every row but the total is keyed, and the table is at most half full, as FindRow needs to end
  // its search.
  ok &= QV_CHECK(m_nKeyed + (m_nRows == 0 ? 0 : 1) == m_nRows && m_nKeyed * 2 <= m_slots.size());
  // Before BuildTexts the total row is still empty, so its sums are compared only afterwards.
  if (m_bTexts && m_nRows > 0) {
    // S3: the total is the sum of the visible rows, column by column.
    std::unordered_map<long long, int> sums;
    for (size_t i = 0; i + 1 < m_nRows; ++i)
      if (Row(i).bVisible)
        for (const CQSubconEvalLst& c : Row(i).cols) sums[c.tmStart] += c.nCount;
    const CQSubconEvalObj& total = Row(m_nRows - 1);
    ok &= QV_CHECK(total.nCount == nVisibleCount && total.cols.size() == sums.size());
    for (const CQSubconEvalLst& c : total.cols) ok &= QV_CHECK(sums[c.tmStart] == c.nCount);
  }
  return ok;
}

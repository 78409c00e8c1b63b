// VelkJobIndexSorted.cpp - the job-by-lot index of the scheduling passes and the searches
// over the three job indexes by lot (the first job of a lot, a job by its place in its lot).
#include "VelkPlan.h"
#include "VelkText.h"
#include "VelkLotSort.h"
#include <algorithm>

namespace {
int CompareNumbers(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

// A job-by-lot key: the lot code's head and the numbers beside the row, so that most
// comparisons of the sort stay within one array. Ordered by lot code (as VELK_FIELD_CMP orders
// them), lot number and place.
struct CLotPosKey {
  velk_lot_sort::CHead head;
  int nLot, nPosition;
  _job* pJob;
  uint32_t nRun;  // the key's lot run in table order
};

bool LotPosKeyLess(const CLotPosKey& a, const CLotPosKey& b) {
  if (!(a.head == b.head)) return a.head < b.head;
  const size_t nField = sizeof a.pJob->LOTCODE;
  // Equal heads that hold the text's end (or the whole field) are equal codes.
  if (nField > 16 && (a.head.lo & 0xff) != 0) {
    const int r = VelkFieldCompare(a.pJob->LOTCODE + 16, nField - 16, b.pJob->LOTCODE + 16, nField - 16);
    if (r != 0) return r < 0;
  }
  if (a.nLot != b.nLot) return a.nLot < b.nLot;
  return a.nPosition < b.nPosition;
}

int CompareLotProc(const _job* a, const _job* b) {
  int r = VELK_FIELD_CMP(a->LOTCODE, b->LOTCODE);
  if (r != 0) return r;
  if ((r = CompareNumbers(a->LOTNUMBER, b->LOTNUMBER)) != 0) return r;
  if ((r = CompareNumbers(a->PROCESSORDER, b->PROCESSORDER)) != 0) return r;
  return CompareNumbers(a->JOBNUMBER, b->JOBNUMBER);
}
}  // namespace

void CVelkPlan::DropJobByLotIndex() {
  delete[] m_pJobByLot;
  m_pJobByLot = NULL;
  m_nJobByLotCount = 0;
  m_nJobByLotFilled = 0;
  m_pLotIndex = NULL;
}

int CVelkPlan::SortJobsByLot() {
  if (m_pJobByLot == NULL) return -1;
  _job* pRows = Rows<_job>();
  // The passes allocate the array with the JOB row count; never fill past it.
  int n = std::min(Count<_job>(), m_nJobByLotCount);
  // The rows of a lot follow each other in a table written lot by lot, in their place
  // order: the lot-by-lot sort then gives the order a sort of every entry gives.
  std::vector<CLotPosKey> keys((size_t)n);
  uint32_t nRun = 0;
  for (int i = 0; i < n; i++) {
    bool bSameLot = i > 0 && pRows[i].LOTNUMBER == pRows[i - 1].LOTNUMBER &&
                    VELK_FIELD_CMP(pRows[i].LOTCODE, pRows[i - 1].LOTCODE) == 0;
    if (i > 0 && !bSameLot) nRun++;
    const int nPosition = bSameLot ? keys[(size_t)i - 1].nPosition + 1 : 0;
    keys[(size_t)i] = CLotPosKey{velk_lot_sort::HeadOf(pRows[i].LOTCODE, VelkFieldLength(pRows[i].LOTCODE, sizeof pRows[i].LOTCODE)),
                                 pRows[i].LOTNUMBER, nPosition, &pRows[i], nRun};
  }
  velk_lot_sort::SortByLots(keys, LotPosKeyLess, [](const CLotPosKey& k) { return k.nRun; });
  for (int i = 0; i < n; i++) {
    m_pJobByLot[i].m_pJob = keys[(size_t)i].pJob;
    m_pJobByLot[i].m_nPosition = keys[(size_t)i].nPosition;
  }
  for (int i = n; i < m_nJobByLotCount; i++) m_pJobByLot[i].m_pJob = NULL;
  m_nJobByLotFilled = n;
  return 0;
}

_job* CVelkPlan::FindLotJob(const char* pszLot, int nLotNo, int nPosition) const {
  if (m_pJobByLot == NULL || pszLot == NULL) return NULL;
  int lo = 0, hi = m_nJobByLotFilled - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    const CJobIndex& e = m_pJobByLot[mid];
    int r = VELK_TEXT_CMP(e.m_pJob->LOTCODE, pszLot);
    if (r == 0) r = CompareNumbers(e.m_pJob->LOTNUMBER, nLotNo);
    if (r == 0) r = CompareNumbers(e.m_nPosition, nPosition);
    if (r == 0) return e.m_pJob;
    if (r < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return NULL;
}

CJobIndex* CVelkPlan::FindLotJobEntryForJob(const _job* pJob) const {
  if (m_pJobByLotProc == NULL || pJob == NULL) return NULL;
  int lo = 0, hi = m_nJobByLotProcCount - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int r = CompareLotProc(m_pJobByLotProc[mid].m_pJob, pJob);
    if (r == 0) return &m_pJobByLotProc[mid];
    if (r < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return NULL;
}

int CVelkPlan::CompareLotKeys(const char* pszLotA, const char* pszLotB, int nLotNoA, int nLotNoB) const {
  char sep = m_pParam != NULL ? m_pParam->m_cJobSep : ':';
  std::string a(pszLotA ? pszLotA : ""), b(pszLotB ? pszLotB : "");
  if (sep != '\0') {
    a += sep;
    b += sep;
  }
  int r = a.compare(b);  // char_traits<char> compares unsigned bytes
  if (r != 0) return r < 0 ? -1 : 1;
  return CompareNumbers(nLotNoA, nLotNoB);
}

CJobIndex* CVelkPlan::FindLotFirstJobEntry(const char* pszLot, int nLotNo) const {
  if (m_pJobByCode == NULL || pszLot == NULL) return NULL;
  int lo = 0, hi = m_nJobByCodeCount - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    const _job* j = m_pJobByCode[mid].m_pJob;
    std::string lot(j->LOTCODE, (size_t)VelkFieldLength(j->LOTCODE, sizeof j->LOTCODE));
    int r = CompareLotKeys(pszLot, lot.c_str(), nLotNo, j->LOTNUMBER);
    if (r == 0) {
      while (mid > 0) {
        const _job* p = m_pJobByCode[mid - 1].m_pJob;
        std::string prev(p->LOTCODE, (size_t)VelkFieldLength(p->LOTCODE, sizeof p->LOTCODE));
        if (CompareLotKeys(pszLot, prev.c_str(), nLotNo, p->LOTNUMBER) != 0) break;
        mid--;
      }
      return &m_pJobByCode[mid];
    }
    if (r > 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return NULL;
}

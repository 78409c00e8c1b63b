// VelkSubResMap.cpp - the serial occupancy map and the neighbour set-up records and map
// that a placement fills for the jobs beside it on shared sub-resources.
#include "VelkSubResMap.h"
#include "VelkJobWork.h"
#include <limits.h>
#include <string.h>

// ---- serial occupancy map -----------------------------------------------------------------
void CMapSerialSubResToTime::SetContext(const char* pszLot, int nLotNumber, int nJobNumber) {
  // A null lot is stored as empty text, the form IsContext compares with. Times already in the map
  // stay, so a caller changing chains here must call RemoveAllTimes itself.
  m_strLot = pszLot ? pszLot : "";
  m_nLotNumber = nLotNumber;
  m_nJobNumber = nJobNumber;
}

int CMapSerialSubResToTime::IsContext(const char* pszLot, int nLotNumber, int nJobNumber) const {
  return nLotNumber == m_nLotNumber && nJobNumber == m_nJobNumber && m_strLot == (pszLot ? pszLot : "") ? 1 : 0;
}

void CMapSerialSubResToTime::RecordTime(const char* pszLot, int nLotNumber, int nJobNumber, const char* pszSubRes,
                                        char cDirection, __time64_t t) {
  if (pszSubRes == NULL) return;
  // Lot number -1 means no chain yet, so the first recording adopts its chain without emptying the
  // map.
  if (m_nLotNumber == -1) {
    SetContext(pszLot, nLotNumber, nJobNumber);
  } else if (!IsContext(pszLot, nLotNumber, nJobNumber)) {
    RemoveAllTimes();  // S1
    SetContext(pszLot, nLotNumber, nJobNumber);
  } else {
    void* p = NULL;
    if (Lookup(pszSubRes, p) && p != NULL) {
      __time64_t* stored = static_cast<__time64_t*>(p);
      // Forward with 100 stored, 90 leaves 100 and 120 replaces it; backward, 90 replaces 100.
      if ((cDirection == 'F' && *stored < t) || (cDirection == 'B' && *stored > t)) *stored = t;  // S2
      return;
    }
  }
  void* old = NULL;
  // SetAt would overwrite the pointer and leak the old time, so that is freed first.
  if (Lookup(pszSubRes, old)) delete static_cast<__time64_t*>(old);
  SetAt(pszSubRes, new __time64_t(t));
}

// The base map does not own what its pointers refer to, so the times are deleted before the
// entries go. The context stays set.
void CMapSerialSubResToTime::RemoveAllTimes() {
  POSITION pos = GetStartPosition();
  while (pos != NULL) {
    CString key;
    void* p = NULL;
    GetNextAssoc(pos, key, p);
    delete static_cast<__time64_t*>(p);
  }
  RemoveAll();
}

bool CMapSerialSubResToTime::GetTime(const char* pszSubRes, __time64_t* pTime) const {
  void* p = NULL;
  // pTime may be null when the caller only asks whether a time exists.
  if (pszSubRes == NULL || !Lookup(pszSubRes, p) || p == NULL) return false;
  if (pTime) *pTime = *static_cast<const __time64_t*>(p);
  return true;
}

// ---- neighbour set-up record --------------------------------------------------------------
static std::string KindKey(const char* pszSubRes, const char* pszKind) {
  // The kind comes first, as in "RS$A1", because GetTotalSeconds sorts entries by the key's first
  // two characters.
  return std::string(pszKind ? pszKind : "") + "$" + (pszSubRes ? pszSubRes : "");
}

void CSubResDandori::SetJob(_job* pJob, int nSeconds, const char* pszCode) {
  m_pJob = pJob;
  m_nTime = nSeconds;
  // A null code keeps the earlier code while job and time still change.
  if (pszCode != NULL) {
    strncpy(m_szCode, pszCode, sizeof m_szCode - 1);
    m_szCode[sizeof m_szCode - 1] = '\0';
  }
}

void CSubResDandori::AddKind(_job* pJob, int nSeconds, const char* pszSubRes, const char* pszKind) {
  m_pJob = pJob;
  if (m_pKinds == NULL) m_pKinds = new std::map<std::string, int, CVelkTextLess>;
  m_pKinds->insert(std::make_pair(KindKey(pszSubRes, pszKind), nSeconds));  // an existing key keeps its value
}

bool CSubResDandori::HasKind(const char* pszSubRes, const char* pszKind) const {
  return m_pKinds != NULL && m_pKinds->count(KindKey(pszSubRes, pszKind)) != 0;
}

// "RS" kinds and the others are summed apart and the longer sum counts: RS 300 + 200 against 400
// gives 500. The 64-bit sums are capped at INT_MAX.
int CSubResDandori::GetTotalSeconds() const {
  if (m_pKinds == NULL) return GetSeconds();
  long long rs = 0, other = 0;
  for (const auto& kv : *m_pKinds) (kv.first.compare(0, 2, "RS") == 0 ? rs : other) += kv.second;
  long long m = rs > other ? rs : other;
  return m > INT_MAX ? INT_MAX : (int)m;
}

void CSubResDandori::CopyKinds(const CSubResDandori& src) {
  // The map is created even for a source without kinds; GetTotalSeconds then returns 0 instead of
  // GetSeconds.
  if (m_pKinds == NULL) m_pKinds = new std::map<std::string, int, CVelkTextLess>;
  if (src.m_pKinds == NULL) return;
  // Unlike AddKind, a copied value replaces one under the same key.
  for (const auto& kv : *src.m_pKinds) (*m_pKinds)[kv.first] = kv.second;
}

// ---- neighbour set-up map ----------------------------------------------------------------
static std::string JobKey(const _job* pJob) {
  // The length is bounded because a full JOBCODE field may have no terminator. A null job gets the
  // empty key.
  return pJob ? std::string(pJob->JOBCODE, strnlen(pJob->JOBCODE, sizeof pJob->JOBCODE)) : std::string();
}

CSubResDandori* CMapJobCodeToSubDan::FindOrCreate(_job* pJob) {
  // The reference is to the map's own slot, null for a new key, so assigning d stores the record.
  CSubResDandori*& d = (*this)[JobKey(pJob)];
  if (d == NULL) d = new CSubResDandori;
  return d;
}

void CMapJobCodeToSubDan::AddSetup(_job* pJob, int nSeconds, const char* pszCode, const char* pszSubRes,
                                   const char* pszKind, char cDirection, __time64_t tBound) {
  std::string key = JobKey(pJob);
  auto it = find(key);
  if (it == end() || it->second == NULL) {
    CSubResDandori* d = FindOrCreate(pJob);
    d->SetJob(pJob, nSeconds, pszCode);
    d->AddKind(pJob, nSeconds, pszSubRes, pszKind);
    d->m_cDirection = cDirection;
    d->m_tBound = tBound;
    return;
  }
  CSubResDandori* d = it->second;
  // A known kind changes neither time nor code, but its bound is still weighed below.
  if (!d->HasKind(pszSubRes, pszKind)) {
    d->AddKind(pJob, nSeconds, pszSubRes, pszKind);
    if (d->GetSeconds() < nSeconds) d->SetJob(pJob, nSeconds, pszCode);  // the larger time wins, with its code
  }
  // A zero bound means none. 'F' keeps the latest bound, 'R' the earliest; another letter only
  // fills an empty one.
  if (tBound == 0) return;
  if (d->m_tBound == 0 || (cDirection == 'F' && d->m_tBound < tBound) || (cDirection == 'R' && tBound < d->m_tBound))
    d->m_tBound = tBound;
}

void CMapJobCodeToSubDan::AddKindSetup(_job* pJob, int nSeconds, const char* pszSubRes, const char* pszKind) {
  FindOrCreate(pJob)->AddKind(pJob, nSeconds, pszSubRes, pszKind);
}

void CMapJobCodeToSubDan::CopyFrom(const CMapJobCodeToSubDan& o) {
  // Without this test, RemoveAll would empty the source too.
  if (this == &o) return;
  RemoveAll();
  for (const auto& kv : o) {
    // Only the kinds are carried over, into a new record; job, code, time, direction and bound are
    // not.
    CSubResDandori* d = new CSubResDandori;
    if (kv.second != NULL) d->CopyKinds(*kv.second);
    (*this)[kv.first] = d;
  }
}

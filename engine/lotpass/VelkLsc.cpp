// VelkLsc.cpp - lot start constraints: the two look-ups over LOTSTARTCONSTRAIN rows built
// with the master indexes, and the waiting list of a planning pass.
#include "VelkLsc.h"
#include "VelkLotIndex.h"
#include "VelkPlan.h"
#include "VelkText.h"

#include <string.h>

#include <algorithm>

namespace {
// The field must be a real array member: for a pointer, sizeof would pass the size of the pointer
// instead of the field's.
#define VELK_FIELD(rec, f) VelkFieldCString((rec).f, (int)sizeof((rec).f))
// About a fifth more buckets than rows, plus ten, so the size is never 0: 100 rows give 130
// buckets, none give 10.
UINT LscHashSize(int nCount) { return (UINT)(nCount * 1.2 + 10); }
}  // namespace

namespace {
// pszLot ":" nLotNo as printf's "%03d" writes it (at least three characters, a minus sign
// counting as one), then ":" pszItem when one is given. Made in place: the key is built per
// lot and look-up of every evaluation, and the runtime's formatting goes through the text twice.
CString LotKeyText(const char* pszLot, int nLotNo, const char* pszItem) {
  char number[24];
  const int nNumber = VelkWriteInt(number, nLotNo);
  // nNumber includes the minus sign, so padding matches printf: 7 gives "007", -5 gives "-05", and
  // 1234 gets no zeros.
  const int nSign = nLotNo < 0 ? 1 : 0, nZeros = std::max(0, 3 - nNumber);
  const int nLot = (int)strlen(pszLot), nItem = pszItem != NULL ? (int)strlen(pszItem) : -1;
  CString key;
  // Room for the second colon is always reserved, even without an item; ReleaseBuffer cuts the
  // text to the length really written.
  char* p = key.GetBuffer(nLot + 1 + nZeros + nNumber + 1 + std::max(nItem, 0));
  char* q = p;
  memcpy(q, pszLot, (size_t)nLot);
  q += nLot;
  *q++ = ':';
  // The sign goes before the zeros, and the copy of the digits below skips it in number.
  if (nSign != 0) *q++ = '-';
  for (int i = 0; i < nZeros; i++) *q++ = '0';
  memcpy(q, number + nSign, (size_t)(nNumber - nSign));
  q += nNumber - nSign;
  // A null item leaves the second colon out, while an empty one keeps it: "A:001" and "A:001:" are
  // different keys.
  if (pszItem != NULL) {
    *q++ = ':';
    memcpy(q, pszItem, (size_t)nItem);
    q += nItem;
  }
  key.ReleaseBuffer((int)(q - p));
  return key;
}
}  // namespace

CString VelkLotKey(const char* pszLot, int nLotNo) { return LotKeyText(pszLot ? pszLot : "", nLotNo, NULL); }

CString VelkLotItemKey(const char* pszLot, int nLotNo, const char* pszItem) {
  return LotKeyText(pszLot ? pszLot : "", nLotNo, pszItem ? pszItem : "");
}

// ---- CLsc / CLscb ------------------------------------------------------------------------
CLsc::CLsc() {}
CLsc::~CLsc() { RemoveAll(); }

// Deletes the arrays only; the rows they point to belong to the plan table. The map holds dead
// pointers until RemoveAll below, so nothing may look up in between.
void CLsc::FreeArrays(CMapStringToPtr& map) {
  POSITION pos = map.GetStartPosition();
  while (pos != NULL) {
    CString key;
    void* p = NULL;
    map.GetNextAssoc(pos, key, p);
    delete static_cast<CPtrArray*>(p);
  }
  map.RemoveAll();
}

// Shared by both look-ups. Rows are appended, so calling it in table order is what keeps the rows
// of one key in that order.
void CLsc::File(CMapStringToPtr& map, const CString& key, _lotstartconstrain* pRow) {
  void* p = NULL;
  CPtrArray* pArray = NULL;
  if (map.Lookup(key, p)) {
    pArray = static_cast<CPtrArray*>(p);
  } else {
    pArray = new CPtrArray;
    map.SetAt(key, pArray);
  }
  pArray->Add(pRow);
}

void CLsc::Build(int nCount, _lotstartconstrain* pFirst) {
  // Emptied first, so a second build does not file rows twice, and a build without rows leaves an
  // empty look-up. InitHashTable also needs a map without entries.
  RemoveAll();
  if (pFirst == NULL || nCount <= 0) return;
  m_map.InitHashTable(LscHashSize(nCount));
  for (int i = 0; i < nCount; i++) {
    _lotstartconstrain& r = pFirst[i];
    File(m_map, VelkLotItemKey(VELK_FIELD(r, LOTCODE), r.LOTNUMBER, VELK_FIELD(r, ITEMCODE)), &r);
  }
}

// The array returned still belongs to the map and dies with the next Build or RemoveAll; callers
// must not delete it.
CPtrArray* CLsc::Lookup(const char* pszLot, int nLotNo, const char* pszItem) const {
  void* p = NULL;
  return m_map.Lookup(VelkLotItemKey(pszLot, nLotNo, pszItem), p) ? static_cast<CPtrArray*>(p) : NULL;
}

void CLsc::RemoveAll() { FreeArrays(m_map); }

CLscb::CLscb() {}
CLscb::~CLscb() { RemoveAll(); }

void CLscb::Build(int nCount, _lotstartconstrain* pFirst) {
  RemoveAll();
  if (pFirst == NULL || nCount <= 0) return;
  m_map.InitHashTable(LscHashSize(nCount));
  for (int i = 0; i < nCount; i++) {
    _lotstartconstrain& r = pFirst[i];
    CLsc::File(m_map, VelkLotKey(VELK_FIELD(r, PREVLOTCODE), r.PREVLOTNUMBER), &r);
  }
}

CPtrArray* CLscb::Lookup(const char* pszLot, int nLotNo) const {
  void* p = NULL;
  return m_map.Lookup(VelkLotKey(pszLot, nLotNo), p) ? static_cast<CPtrArray*>(p) : NULL;
}

void CLscb::RemoveAll() { CLsc::FreeArrays(m_map); }

// Step of the master-index build: both look-ups over the LOTSTARTCONSTRAIN rows.
void CVelkPlan::LoadLotConstraints() {
  // Both look-ups hold pointers into the same rows, so they are built together and have to be
  // rebuilt together when the table moves.
  m_lsc.Build(Count<_lotstartconstrain>(), Rows<_lotstartconstrain>());
  m_lscb.Build(Count<_lotstartconstrain>(), Rows<_lotstartconstrain>());
}

void CVelkPlan::FreeLotConstraints() {
  m_lsc.RemoveAll();
  m_lscb.RemoveAll();
}

// ---- CLscControl -------------------------------------------------------------------------
CLscControl::CLscControl(int nLots) : m_nRememberedPosition(0), m_pRememberedEntry(NULL), m_pRememberedJob(NULL) {
  m_map.InitHashTable(LscHashSize(nLots > 0 ? nLots : 0));
}

CLscControl::~CLscControl() { RemoveAll(); }

// If A waits for X, it is filed under X. When B also comes for X, that key is taken, so B is filed
// under A's own lot, and a third one under B's.
int CLscControl::File(const char* pszLot, int nLotNo, int nPosition, CLotIndex* pEntry, _job* pJob) {
  CString lot(pszLot ? pszLot : "");
  int nNumber = nLotNo;
  for (int nStep = 0; nStep < VELK_LSC_CHAIN_LIMIT; nStep++) {
    CString key = VelkLotKey(lot, nNumber);
    void* p = NULL;
    if (!m_map.Lookup(key, p)) {
      CLscWaiting* w = new CLscWaiting;
      w->strLotCode = lot;
      w->nLotNumber = nNumber;
      w->nPosition = nPosition;
      w->pEntry = pEntry;
      w->pJob = pJob;
      m_map.SetAt(key, w);
      return 0;
    }
    // The lot already has a waiter: go behind it, to the end of the chain.
    const CLscWaiting* w = static_cast<const CLscWaiting*>(p);
    // The next key is the lot of the waiter found, from its index entry or, for records filed by
    // AddForJob, from its job.
    if (w->pEntry != NULL && w->pEntry->m_pLot != NULL) {
      lot = VELK_FIELD(*w->pEntry->m_pLot, LOTCODE);
      nNumber = w->pEntry->m_pLot->LOTNUMBER;
    } else if (w->pJob != NULL) {
      lot = VELK_FIELD(*w->pJob, LOTCODE);
      nNumber = w->pJob->LOTNUMBER;
    } else {
      return -1;  // a waiter without lot: the chain cannot go on
    }
  }
  return -1;
}

int CLscControl::Add(const char* pszLot, int nLotNo, int nPosition, CLotIndex* pEntry) {
  return File(pszLot, nLotNo, nPosition, pEntry, NULL);
}

int CLscControl::AddForJob(const char* pszLot, int nLotNo, int nPosition, _job* pJob) {
  return File(pszLot, nLotNo, nPosition, NULL, pJob);
}

CLscWaiting* CLscControl::Find(const char* pszLot, int nLotNo, CString* pKey) const {
  CString key = VelkLotKey(pszLot, nLotNo);
  void* p = NULL;
  // Falls back to number 0 only after the exact number has failed, and not when 0 was asked for
  // already.
  if (!m_map.Lookup(key, p) && nLotNo != 0) {
    key = VelkLotKey(pszLot, 0);
    if (!m_map.Lookup(key, p)) p = NULL;
  }
  // Hands back the key that matched, which may be the one with number 0; Remove needs it to take
  // out the right map entry.
  if (p != NULL && pKey != NULL) *pKey = key;
  return static_cast<CLscWaiting*>(p);
}

int CLscControl::Lookup(const _lot* pLot, int nLotNo, int& nPosition, CLotIndex*& pEntry) {
  // Remembered before any test, so even a look-up that finds nothing replaces the earlier return
  // point.
  m_nRememberedPosition = nPosition;
  m_pRememberedEntry = pEntry;
  if (pLot == NULL) return -1;
  CLscWaiting* w = Find(VELK_FIELD(*pLot, LOTCODE), nLotNo);
  if (w == NULL) return -1;
  nPosition = w->nPosition - 1;
  pEntry = w->pEntry ? w->pEntry - 1 : NULL;  // the pass steps +1 onto the waiting entry
  return 0;
}

int CLscControl::LookupJob(const char* pszLot, int nLotNo, int& nPosition, _job*& pJob) {
  // The remembered position is the same field that Lookup sets, so mixing lot and job look-ups
  // loses the earlier one.
  m_nRememberedPosition = nPosition;
  m_pRememberedJob = pJob;
  CLscWaiting* w = Find(pszLot, nLotNo);
  if (w == NULL) return -1;
  nPosition = w->nPosition - 1;
  pJob = w->pJob ? w->pJob - 1 : NULL;
  return 0;
}

int CLscControl::Peek(const _lot* pLot, int nLotNo, int& nPosition, CLotIndex*& pEntry) const {
  if (pLot == NULL) return -1;
  CLscWaiting* w = Find(VELK_FIELD(*pLot, LOTCODE), nLotNo);
  if (w == NULL) return -1;
  nPosition = w->nPosition;
  pEntry = w->pEntry;
  return 0;
}

void CLscControl::GetRemembered(int& nPosition, CLotIndex*& pEntry) const {
  nPosition = m_nRememberedPosition;
  pEntry = m_pRememberedEntry;
}

void CLscControl::GetRememberedJob(int& nPosition, _job*& pJob) const {
  nPosition = m_nRememberedPosition;
  pJob = m_pRememberedJob;
}

// Say the lot at 3 is handled and its waiter stands at 1: the answer is 0, and the sweep's +1
// lands on 1. The next call goes back to 3, so the sweep then continues with 4.
int CLscControl::NextSweepPosition(int nLast, const _lot* pLot, CLotIndex* pLots, bool& bReturnRemembered,
                                   bool bLotHandled) {
  if (bReturnRemembered) {
    CLotIndex* pEntry = NULL;
    GetRemembered(nLast, pEntry);
    bReturnRemembered = false;
  }
  // Runs after the remembered position has been restored, so when the lot just handled has a
  // waiter of its own, the same return point is remembered again.
  if (bLotHandled) {
    int nPos = nLast;
    CLotIndex* pEntry = &pLots[nLast];
    if (Lookup(pLot, pLot->LOTNUMBER, nPos, pEntry) == 0) {
      // The record can go now, because Lookup has already copied its position out.
      Remove(pLot, pLot->LOTNUMBER);
      nLast = nPos;
      bReturnRemembered = true;
    }
  }
  return nLast;
}

void CLscControl::Remove(const _lot* pLot, int nLotNo) {
  if (pLot == NULL) return;
  CString key;
  CLscWaiting* w = Find(VELK_FIELD(*pLot, LOTCODE), nLotNo, &key);
  if (w == NULL) return;
  // key is a separate copy of the text, so it still serves to remove the map entry after the
  // record is deleted.
  delete w;
  m_map.RemoveKey(key);
}

void CLscControl::RemoveAll() {
  POSITION pos = m_map.GetStartPosition();
  while (pos != NULL) {
    CString key;
    void* p = NULL;
    m_map.GetNextAssoc(pos, key, p);
    delete static_cast<CLscWaiting*>(p);
  }
  m_map.RemoveAll();
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD

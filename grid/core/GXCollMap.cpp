#include "GXCollMap.h"

#include <algorithm>

#include "GXAppData.h"
#include "GXStyle.h"

// ---- CGXCollMapDWordToLong ------------------------------------------------------------

IMPLEMENT_SERIAL(CGXCollMapDWordToLong, CObject, 0)
IMPLEMENT_SERIAL(CGXMapDWordToLong, CGXCollMapDWordToLong, 0)

CGXCollMapDWordToLong::CGXCollMapDWordToLong(INT_PTR nBlockSize)
    : m_nHashTableSize(17), m_nCount(0), m_pFreeList(NULL), m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}

CGXCollMapDWordToLong::~CGXCollMapDWordToLong() {}

void CGXCollMapDWordToLong::InitHashTable(UINT nHashSize) {
  if (nHashSize == 0) AfxThrowInvalidArgException();
  if (m_nCount != 0) return;
  m_buckets.clear();
  m_nHashTableSize = nHashSize;
}

CGXCollMapDWordToLong::CAssoc* CGXCollMapDWordToLong::Find(DWORD key) const {
  if (m_buckets.empty()) return NULL;
  for (CAssoc* p = m_buckets[Bucket(key)]; p != NULL; p = p->pNext)
    if (p->key == key) return p;
  return NULL;
}

CGXCollMapDWordToLong::CAssoc* CGXCollMapDWordToLong::NewAssoc() {
  if (m_pFreeList == NULL) {
    // Blocks grow with the map (up to 4,096 entries), so that the entries of a large map lie
    // together in memory and walking them stays fast.
    const INT_PTR nBlock = std::max<INT_PTR>(m_nBlockSize, std::min<INT_PTR>(m_nCount, 4096));
    m_blocks.emplace_back(new CAssoc[nBlock]);
    CAssoc* block = m_blocks.back().get();
    for (INT_PTR i = nBlock - 1; i >= 0; --i) {
      block[i].pNext = m_pFreeList;
      m_pFreeList = &block[i];
    }
  }
  CAssoc* p = m_pFreeList;
  m_pFreeList = p->pNext;
  p->pNext = NULL;
  p->value = 0;
  return p;
}

BOOL CGXCollMapDWordToLong::Lookup(DWORD key, LONG& rValue) const {
  CAssoc* p = Find(key);
  if (p == NULL) return FALSE;
  rValue = p->value;
  return TRUE;
}

LONG& CGXCollMapDWordToLong::operator[](DWORD key) {
  CAssoc* p = Find(key);
  if (p != NULL) return p->value;
  if (m_buckets.empty()) m_buckets.assign(m_nHashTableSize, NULL);
  p = NewAssoc();
  p->key = key;
  // Appending keeps a bucket in insertion order (invariant 1).
  CAssoc** pp = &m_buckets[Bucket(key)];
  while (*pp != NULL) pp = &(*pp)->pNext;
  *pp = p;
  m_nCount++;
  return p->value;
}

BOOL CGXCollMapDWordToLong::RemoveKey(DWORD key) {
  if (m_buckets.empty()) return FALSE;
  for (CAssoc** pp = &m_buckets[Bucket(key)]; *pp != NULL; pp = &(*pp)->pNext) {
    if ((*pp)->key != key) continue;
    CAssoc* p = *pp;
    *pp = p->pNext;
    p->pNext = m_pFreeList;
    m_pFreeList = p;
    m_nCount--;
    return TRUE;
  }
  return FALSE;
}

void CGXCollMapDWordToLong::RemoveAll() {
  m_buckets.clear();
  m_blocks.clear();
  m_pFreeList = NULL;
  m_nCount = 0;
}

CGXCollMapDWordToLong::CAssoc* CGXCollMapDWordToLong::FirstFrom(UINT nBucket) const {
  for (UINT b = nBucket; b < m_buckets.size(); ++b)
    if (m_buckets[b] != NULL) return m_buckets[b];
  return NULL;
}

POSITION CGXCollMapDWordToLong::GetStartPosition() const {
  return m_nCount == 0 ? NULL : reinterpret_cast<POSITION>(FirstFrom(0));
}

void CGXCollMapDWordToLong::GetNextAssoc(POSITION& pos, DWORD& key, LONG& rValue) const {
  CAssoc* p = reinterpret_cast<CAssoc*>(pos);
  if (p == NULL) AfxThrowInvalidArgException();
  key = p->key;
  rValue = p->value;
  CAssoc* next = p->pNext ? p->pNext : FirstFrom(Bucket(p->key) + 1);
  pos = reinterpret_cast<POSITION>(next);
}

void CGXCollMapDWordToLong::CopyFrom(const CGXCollMapDWordToLong& other) {
  RemoveAll();
  m_nHashTableSize = other.m_nHashTableSize;
  for (POSITION pos = other.GetStartPosition(); pos != NULL;) {
    DWORD key;
    LONG value;
    other.GetNextAssoc(pos, key, value);
    SetAt(key, value);
  }
}

template <class F>
void CGXCollMapDWordToLong::Renumber(F fn) {
  // The renumbered keys are distinct, so the entries are relinked into new chains in one
  // walk, without looking them up and without allocating: a map of N sizes costs O(N),
  // however long its chains are.
  if (m_nCount == 0) return;
  std::vector<CAssoc*> buckets(m_buckets.size(), NULL), tails(m_buckets.size(), NULL);
  for (CAssoc* head : m_buckets) {
    for (CAssoc* p = head; p != NULL;) {
      CAssoc* next = p->pNext;
      if (!fn(p->key)) {
        p->pNext = m_pFreeList;
        m_pFreeList = p;
        m_nCount--;
      } else {
        const UINT b = Bucket(p->key);
        p->pNext = NULL;
        if (tails[b] == NULL)
          buckets[b] = p;
        else
          tails[b]->pNext = p;
        tails[b] = p;
      }
      p = next;
    }
  }
  m_buckets.swap(buckets);
}

void CGXCollMapDWordToLong::InsertKeys(DWORD nFirst, DWORD nCount) {
  Renumber([=](DWORD& key) {
    if (key >= nFirst) key += nCount;
    return TRUE;
  });
}

void CGXCollMapDWordToLong::RemoveKeys(DWORD nFirst, DWORD nLast) {
  if (nLast < nFirst) return;
  const DWORD n = nLast - nFirst + 1;
  Renumber([=](DWORD& key) {
    if (key < nFirst) return TRUE;
    if (key <= nLast) return FALSE;
    key -= n;
    return TRUE;
  });
}

void CGXCollMapDWordToLong::MoveKeys(DWORD nFirst, DWORD nLast, DWORD nDest) {
  if (nLast < nFirst || nDest == nFirst) return;
  const DWORD n = nLast - nFirst + 1;
  Renumber([=](DWORD& key) {
    if (key >= nFirst && key <= nLast) {
      key = key - nFirst + nDest;
    } else if (nDest < nFirst) {
      if (key >= nDest && key < nFirst) key += n;
    } else if (key > nLast && key <= nDest + n - 1) {
      key -= n;
    }
    return TRUE;
  });
}

void CGXCollMapDWordToLong::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Invariant 3: a wrapped 16-bit count would silently drop sizes and misread the rest.
    if (m_nCount > 0xFFFF) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    ar << (WORD)m_nCount;
    for (CAssoc* head : m_buckets)
      for (CAssoc* p = head; p != NULL; p = p->pNext) ar << p->key << p->value;
    return;
  }
  WORD n = 0;
  ar >> n;
  for (WORD i = 0; i < n; ++i) {
    DWORD key = 0;
    LONG value = 0;
    ar >> key >> value;
    SetAt(key, value);
  }
}

// ---- array records --------------------------------------------------------------------

DWORD AFXAPI GXReadArrayHeader(CArchive& ar) {
  WORD w = 0;
  ar >> w;
  if (w != 1) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  DWORD nSize = 0;
  ar >> nSize;
  if (nSize > GX_MAX_STORED_ARRAY_SIZE) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return nSize;
}

DWORD AFXAPI GXReadArrayIndex(CArchive& ar, DWORD /*nSize*/) {
  DWORD nIndex = 0;
  ar >> nIndex;
  if (nIndex != 0xFFFFFFFF && nIndex >= GX_MAX_STORED_ARRAY_SIZE)
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return nIndex;
}

void AFXAPI GXGrowStoredArray(CArchive& ar, CPtrArray& a, INT_PTR nSize) {
  if (nSize <= a.GetSize()) return;
  ar.ChargeLoadMemory((ULONGLONG)(nSize - a.GetSize()) * sizeof(void*));
  a.SetSize(nSize);
}

// ---- CGXStylePtrArray -----------------------------------------------------------------

CGXStylePtrArray& CGXStylePtrArray::operator=(const CGXStylePtrArray& other) {
  if (this == &other) return *this;
  DeleteAll();
  SetSize(other.GetSize());
  for (INT_PTR i = 0; i < other.GetSize(); ++i) {
    const CGXStyle* p = other.GetStyleAt(i);
    SetAt(i, p ? p->Clone() : NULL);
  }
  return *this;
}

void CGXStylePtrArray::DeleteAll() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<CGXStyle*>(GetAt(i));
  SetSize(0);
}

void CGXStylePtrArray::DeleteAt(INT_PTR nFirst, INT_PTR nCount) {
  if (nFirst < 0 || nCount < 0) AfxThrowInvalidArgException();
  if (nFirst >= GetSize()) return;
  if (nCount > GetSize() - nFirst) nCount = GetSize() - nFirst;
  for (INT_PTR i = nFirst; i < nFirst + nCount; ++i) delete static_cast<CGXStyle*>(GetAt(i));
  RemoveAt(nFirst, nCount);
}

// Moves nCount slots of a pointer array from nFirst to nDest (the block's first entry ends
// at nDest); slots that do not exist move as empty ones.
static void MovePtrEntries(CPtrArray& a, INT_PTR nFirst, INT_PTR nCount, INT_PTR nDest) {
  if (nFirst < 0 || nCount < 0 || nDest < 0) AfxThrowInvalidArgException();
  if (nFirst == nDest || nCount == 0 || (nFirst >= a.GetSize() && nDest >= a.GetSize())) return;
  if (a.GetSize() < nFirst + nCount) a.SetSize(nFirst + nCount);
  if (a.GetSize() < nDest + nCount) a.SetSize(nDest + nCount);
  std::vector<void*> block(a.GetData() + nFirst, a.GetData() + nFirst + nCount);
  a.RemoveAt(nFirst, nCount);
  a.InsertAt(nDest, (void*)NULL, nCount);
  for (INT_PTR i = 0; i < nCount; ++i) a.SetAt(nDest + i, block[(size_t)i]);
}

void CGXStylePtrArray::MoveEntries(INT_PTR nFirst, INT_PTR nCount, INT_PTR nDest) {
  MovePtrEntries(*this, nFirst, nCount, nDest);
}

void CGXStylePtrArray::Serialize(CArchive& ar) {
  CGXAbstractGridDocSerializeImp* p = GXGetAppData()->m_pDocSerializeImp;
  if (p != NULL) p->SerializeStyleArray(*this, ar);
}

// ---- CGXStylePtrArrayPtrArray ---------------------------------------------------------

CGXStylePtrArrayPtrArray& CGXStylePtrArrayPtrArray::operator=(const CGXStylePtrArrayPtrArray& other) {
  if (this == &other) return *this;
  DeleteAll();
  SetSize(other.GetSize());
  for (INT_PTR i = 0; i < other.GetSize(); ++i) {
    const CGXStylePtrArray* row = other.GetRowAt(i);
    if (row == NULL) continue;
    CGXStylePtrArray* copy = new CGXStylePtrArray;
    SetAt(i, copy);
    *copy = *row;
  }
  return *this;
}

void CGXStylePtrArrayPtrArray::DeleteAll() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<CGXStylePtrArray*>(GetAt(i));
  SetSize(0);
}

void CGXStylePtrArrayPtrArray::DeleteAt(INT_PTR nFirst, INT_PTR nCount) {
  if (nFirst < 0 || nCount < 0) AfxThrowInvalidArgException();
  if (nFirst >= GetSize()) return;
  if (nCount > GetSize() - nFirst) nCount = GetSize() - nFirst;
  for (INT_PTR i = nFirst; i < nFirst + nCount; ++i) delete static_cast<CGXStylePtrArray*>(GetAt(i));
  RemoveAt(nFirst, nCount);
}

void CGXStylePtrArrayPtrArray::MoveEntries(INT_PTR nFirst, INT_PTR nCount, INT_PTR nDest) {
  MovePtrEntries(*this, nFirst, nCount, nDest);
}

void CGXStylePtrArrayPtrArray::Serialize(CArchive& ar) {
  CGXAbstractGridDocSerializeImp* p = GXGetAppData()->m_pDocSerializeImp;
  if (p != NULL) p->SerializeStyleTable(*this, ar);
}

// ---- CGXDWordArrayPtrArray ------------------------------------------------------------

void CGXDWordArrayPtrArray::DeleteAll() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<CDWordArray*>(GetAt(i));
  SetSize(0);
}

void CGXDWordArrayPtrArray::InsertEntries(INT_PTR nFirst, INT_PTR nCount) {
  if (nFirst < GetSize() && nCount > 0) InsertAt(nFirst, (void*)NULL, nCount);
}

void CGXDWordArrayPtrArray::DeleteEntries(INT_PTR nFirst, INT_PTR nCount) {
  if (nFirst >= GetSize() || nCount <= 0) return;
  if (nCount > GetSize() - nFirst) nCount = GetSize() - nFirst;
  for (INT_PTR i = nFirst; i < nFirst + nCount; ++i) delete static_cast<CDWordArray*>(GetAt(i));
  RemoveAt(nFirst, nCount);
}

void CGXDWordArrayPtrArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (WORD)1 << (DWORD)GetSize();
    for (INT_PTR i = 0; i < GetSize(); ++i) {
      CDWordArray* a = static_cast<CDWordArray*>(GetAt(i));
      if (a == NULL) continue;
      ar << (DWORD)i;
      a->Serialize(ar);
    }
    ar << (DWORD)0xFFFFFFFF;
    return;
  }
  DeleteAll();
  DWORD nSize = GXReadArrayHeader(ar);
  GXGrowStoredArray(ar, *this, nSize);
  for (DWORD i = GXReadArrayIndex(ar, nSize); i != 0xFFFFFFFF; i = GXReadArrayIndex(ar, nSize)) {
    GXGrowStoredArray(ar, *this, (INT_PTR)i + 1);
    delete static_cast<CDWordArray*>(GetAt(i));
    SetAt(i, NULL);
    CDWordArray* a = new CDWordArray;
    SetAt(i, a);
    a->Serialize(ar);
  }
}

CObject* AFXAPI GXReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass) {
  // Read without an expected class: the archive would test a referenced object's class
  // through its pointer, and an object read earlier may have been deleted by its owner since.
  DWORD nBefore = ar.GetMapCount();
  CObject* p = ar.ReadObject(NULL);
  if (p == NULL) return NULL;
  if (ar.GetMapCount() == nBefore) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  if (pClass != NULL && !p->IsKindOf(pClass)) {
    delete p;
    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
  }
  return p;
}

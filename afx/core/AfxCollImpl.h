// AfxCollImpl.h - the engines shared by the collection classes of afxcoll.h and the
// templates of afxtempl.h: a growable array, a doubly linked list and a hash map, each a
// CObject whose nodes come from blocks (CPlex) of the collection's block size.
//
// Design note
//   Invariants (tests name them COLL-n):
//   1. Array index checks: GetAt, SetAt, ElementAt, operator[], RemoveAt and InsertAt
//      with a negative or too large index raise CInvalidArgException; nothing is changed.
//   2. Array growth with nGrowBy 0 adds max(4, min(1024, size / 8)) slots up to 8,192
//      slots, and size / 2 beyond, so that appending n elements costs O(n) copies overall
//      (the fixed 1,024 step would make large arrays quadratic); a positive nGrowBy is the
//      minimum step, so a small one cannot make appending quadratic either. New elements
//      are zero-filled then constructed.
//   3. Elements move bitwise only when the type is trivially copyable; other types are
//      moved by their move constructor.
//   4. List and map nodes are carved from blocks of nBlockSize nodes and reused through a
//      free list; all blocks are released when the collection becomes empty.
//   5. Map layout: hash table of m_nHashTableSize buckets (17 unless InitHashTable says
//      otherwise), bucket = hash % size, a new key goes to the head of its bucket, and
//      iteration walks buckets 0..size-1, each from its head. The order is therefore a
//      pure function of the hash, the table size and the insertion history.
//   6. String keys hash as h = h * 33 + byte (bytes unsigned, h starting at 0, 32-bit);
//      WORD, pointer and integer keys hash as key >> 4.
//   7. A map whose entries outgrow 4 per bucket is re-laid out onto a larger prime table
//      (walking the old buckets in order), so an unsized map never degrades to lists;
//      InitHashTable on a filled map re-lays out its entries the same way.
//   8. List positions are node addresses; a NULL position passed where a node is required
//      raises CInvalidArgException, as do GetHead/GetTail/RemoveHead/RemoveTail on an
//      empty list.
#pragma once

#include "AfxObject.h"
#include "AfxString.h"
#include <new>
#include <type_traits>
#include <utility>

// ---- blocks of nodes ------------------------------------------------------------------
struct alignas(16) CPlex {
  CPlex* pNext;
  // The 16-byte alignment also pads the header to 16 bytes, so the first element behind it is as
  // well aligned as the block itself.
  void* data() { return this + 1; }
  // Allocates a block of nMax elements of cbElement bytes and links it in front of head.
  static CPlex* AFXAPI Create(CPlex*& head, UINT_PTR nMax, UINT_PTR cbElement);
  void FreeDataChain();  // frees this block and the ones after it
};

// ---- element helpers ------------------------------------------------------------------
template <class TYPE>
inline void AFXAPI ConstructElements(TYPE* pElements, INT_PTR nCount) {
  // Zeroing comes first so that types without a constructor of their own, such as numbers and
  // pointers, start at 0. The slots must be raw storage, since whatever they held is overwritten
  // without a destructor call.
  if (nCount <= 0) return;
  memset((void*)pElements, 0, (size_t)nCount * sizeof(TYPE));
  if (!std::is_trivially_default_constructible<TYPE>::value)
    for (INT_PTR i = 0; i < nCount; i++) ::new ((void*)(pElements + i)) TYPE;
}

template <class TYPE>
inline void AFXAPI DestructElements(TYPE* pElements, INT_PTR nCount) {
  // Leaves the slots as raw storage. They may then only be freed, constructed again or used as a
  // target of AfxRelocateElements.
  if (!std::is_trivially_destructible<TYPE>::value)
    for (INT_PTR i = 0; i < nCount; i++) pElements[i].~TYPE();
}

template <class TYPE>
inline void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount) {
  // Assigns rather than constructs, so the destination elements must already be live; Append and
  // Copy call SetSize first for this reason.
  for (INT_PTR i = 0; i < nCount; i++) pDest[i] = pSrc[i];
}

template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  // List searches and map lookups decide equality here. For map keys it has to agree with HashKey:
  // two keys that compare equal must also hash equal, or a lookup searches the wrong bucket.
  return *pElement1 == *pElement2;
}

// Moves nCount constructed elements to raw storage (invariant 3).
template <class TYPE>
inline void AfxRelocateElements(TYPE* pDest, TYPE* pSrc, INT_PTR nCount) {
  // Afterwards the source slots are raw storage, except where the moved range overlaps them. The
  // destination must hold no live elements outside that overlap, because nothing there is
  // destroyed first.
  if (nCount <= 0 || pDest == pSrc) return;
  if (std::is_trivially_copyable<TYPE>::value) {
    memmove((void*)pDest, (const void*)pSrc, (size_t)nCount * sizeof(TYPE));
  } else if (pDest < pSrc) {
    // Moving down runs upwards, so each target slot has been vacated before it is filled. Closing
    // a one-slot gap at 1 in four elements moves 2 to 1 and then 3 to 2.
    for (INT_PTR i = 0; i < nCount; i++) {
      ::new ((void*)(pDest + i)) TYPE(std::move(pSrc[i]));
      pSrc[i].~TYPE();
    }
  } else {
    // Moving up runs from the last element down for the same reason: opening one slot at 1 in
    // three elements moves 2 to 3 before 1 to 2. The other direction would overwrite element 2
    // while it is still live.
    for (INT_PTR i = nCount - 1; i >= 0; i--) {
      ::new ((void*)(pDest + i)) TYPE(std::move(pSrc[i]));
      pSrc[i].~TYPE();
    }
  }
}

// Growth step of an array (invariant 2).
inline INT_PTR AfxArrayGrowStep(INT_PTR nSize, INT_PTR nGrowBy) {
  // The callers pass the capacity, not the element count. With nGrowBy 0 a capacity of 0 gives a
  // step of 4, 100 gives 12, 8192 gives 1024 and 10000 gives 5000. An nGrowBy of 100 raises the
  // second step to 100 but leaves the last at 5000.
  INT_PTR n = nSize / 8;
  n = nSize > 8192 ? nSize / 2 : (n < 4 ? 4 : (n > 1024 ? 1024 : n));
  return nGrowBy > n ? nGrowBy : n;
}

// Out of line and marked cold, so that the inlined Check costs one comparison and a branch that is
// rarely taken.
[[noreturn]] __attribute__((cold)) void AFXAPI AfxThrowArrayIndex();

// ---- growable array -------------------------------------------------------------------
template <class TYPE, class ARG_TYPE = const TYPE&>
class CAfxArray : public CObject {
public:
  CAfxArray() : m_pData(NULL), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
  ~CAfxArray() override { FreeAll(); }

  INT_PTR GetSize() const { return m_nSize; }
  INT_PTR GetCount() const { return m_nSize; }
  BOOL IsEmpty() const { return m_nSize == 0; }
  INT_PTR GetUpperBound() const { return m_nSize - 1; }
  // A negative nGrowBy keeps the step set earlier; size 0 also gives the buffer back.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);

  void FreeExtra();
  void RemoveAll() { SetSize(0, -1); }

  // The reference points into the buffer and is good only until a call that reallocates it or
  // shifts the elements.
  const TYPE& GetAt(INT_PTR nIndex) const { Check(nIndex); return m_pData[nIndex]; }
  TYPE& GetAt(INT_PTR nIndex) { Check(nIndex); return m_pData[nIndex]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { Check(nIndex); m_pData[nIndex] = newElement; }
  const TYPE& ElementAt(INT_PTR nIndex) const { Check(nIndex); return m_pData[nIndex]; }
  TYPE& ElementAt(INT_PTR nIndex) { Check(nIndex); return m_pData[nIndex]; }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

  const TYPE* GetData() const { return m_pData; }
  TYPE* GetData() { return m_pData; }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
  // While capacity is left nothing moves, so newElement may even refer to an element of this
  // array. The size is raised only after the constructor returns, so one that throws leaves the
  // array unchanged.
  INT_PTR Add(ARG_TYPE newElement) {
    if (m_nSize < m_nMaxSize) {  // the common case stays inline
      ::new ((void*)(m_pData + m_nSize)) TYPE(newElement);
      return m_nSize++;
    }
    return AddGrow(newElement);
  }
  INT_PTR Append(const CAfxArray& src);
  void Copy(const CAfxArray& src);

  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);
  void InsertAt(INT_PTR nStartIndex, const CAfxArray* pNewArray);

protected:
  // Slots 0 to m_nSize - 1 hold live elements and those from there to m_nMaxSize - 1 are raw
  // storage. Each method has to restore this split, since FreeAll destroys exactly the first
  // m_nSize slots.
  TYPE* m_pData;
  INT_PTR m_nSize;
  INT_PTR m_nMaxSize;
  INT_PTR m_nGrowBy;

  // The unsigned comparison covers both ends at once: -1 turns into the largest UINT_PTR and fails
  // like an index past the end.
  void Check(INT_PTR nIndex) const {
    if (__builtin_expect((UINT_PTR)nIndex >= (UINT_PTR)m_nSize, 0)) AfxThrowArrayIndex();
  }
  void FreeAll();
  void Reserve(INT_PTR nNewMax);  // reallocates to exactly nNewMax slots
  INT_PTR AddGrow(ARG_TYPE newElement);
};

// m_nGrowBy is kept, so an array that is emptied and refilled grows by the same step as before.
template <class TYPE, class ARG_TYPE>
void CAfxArray<TYPE, ARG_TYPE>::FreeAll() {
  if (m_pData != NULL) {
    DestructElements(m_pData, m_nSize);
    ::operator delete((void*)m_pData);
    m_pData = NULL;
  }
  m_nSize = m_nMaxSize = 0;
}

// The new buffer is obtained before anything is moved, so a failed allocation leaves the array
// intact. A capacity below m_nSize is refused because live elements would not fit; that test also
// catches negative values.
template <class TYPE, class ARG_TYPE>
void CAfxArray<TYPE, ARG_TYPE>::Reserve(INT_PTR nNewMax) {
  if (nNewMax < m_nSize || (UINT_PTR)nNewMax > (UINT_PTR)(PTRDIFF_MAX / sizeof(TYPE)))
    AfxThrowMemoryException();
  TYPE* pNew = nNewMax ? static_cast<TYPE*>(::operator new((size_t)nNewMax * sizeof(TYPE), std::nothrow)) : NULL;
  if (nNewMax && pNew == NULL) AfxThrowMemoryException();
  // Relocation has already ended the life of every old element, so the old buffer is released as
  // plain memory.
  AfxRelocateElements(pNew, m_pData, m_nSize);
  ::operator delete((void*)m_pData);
  m_pData = pNew;
  m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CAfxArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
  if (nNewSize == 0) {
    FreeAll();
    return;
  }
  if (nNewSize > m_nMaxSize) {
    // The first allocation is exact; later ones take at least the growth step. With capacity 100
    // and no nGrowBy, asking for 101 elements reserves 112, while asking for 200 reserves 200.
    INT_PTR nNewMax = m_nMaxSize + AfxArrayGrowStep(m_nMaxSize, m_nGrowBy);
    Reserve(m_pData == NULL || nNewSize > nNewMax ? nNewSize : nNewMax);
  }
  if (nNewSize > m_nSize)
    ConstructElements(m_pData + m_nSize, nNewSize - m_nSize);
  else
    DestructElements(m_pData + nNewSize, m_nSize - nNewSize);
  m_nSize = nNewSize;
}

// RemoveAt keeps the buffer even when it removes the last element, so an array of size 0 may still
// own memory; this is where it is given back.
template <class TYPE, class ARG_TYPE>
void CAfxArray<TYPE, ARG_TYPE>::FreeExtra() {
  if (m_nSize != m_nMaxSize) {
    if (m_nSize == 0)
      FreeAll();
    else
      Reserve(m_nSize);
  }
}

template <class TYPE, class ARG_TYPE>
INT_PTR CAfxArray<TYPE, ARG_TYPE>::AddGrow(ARG_TYPE newElement) {
  TYPE copy(newElement);  // the argument may live inside the buffer being moved
  // Growing from the capacity gives an empty array 4 slots at its first Add.
  Reserve(m_nMaxSize + AfxArrayGrowStep(m_nMaxSize, m_nGrowBy));
  ::new ((void*)(m_pData + m_nSize)) TYPE(std::move(copy));
  return m_nSize++;
}

// Slots between the old end and nIndex become default elements: on an array of size 3, index 5
// leaves 3 and 4 zeroed or default constructed and sets 5.
template <class TYPE, class ARG_TYPE>
void CAfxArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nIndex >= m_nSize) {
    // Copied first, because SetSize may free the buffer that newElement refers to.
    TYPE copy(newElement);
    SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(copy);
  } else {
    m_pData[nIndex] = newElement;
  }
}

// Returns the index of the first appended element, which is the old size. An array cannot be
// appended to itself; that raises.
template <class TYPE, class ARG_TYPE>
INT_PTR CAfxArray<TYPE, ARG_TYPE>::Append(const CAfxArray& src) {
  if (this == &src) AfxThrowInvalidArgException();
  INT_PTR nOldSize = m_nSize;
  SetSize(m_nSize + src.m_nSize, -1);
  CopyElements(m_pData + nOldSize, src.m_pData, src.m_nSize);
  return nOldSize;
}

// Elements are assigned over the ones already here, and the buffer is reused when it is large
// enough. An empty source frees it.
template <class TYPE, class ARG_TYPE>
void CAfxArray<TYPE, ARG_TYPE>::Copy(const CAfxArray& src) {
  if (this == &src) return;
  SetSize(src.m_nSize, -1);
  CopyElements(m_pData, src.m_pData, src.m_nSize);
}

// An index at or past the end is accepted: inserting 2 elements at 7 into an array of 5 gives size
// 9, with default elements at 5 and 6. An nCount of 0 raises. The value is copied first, since
// both growing and shifting can move the element it refers to.
template <class TYPE, class ARG_TYPE>
void CAfxArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount) {
  if (nIndex < 0 || nCount <= 0) AfxThrowInvalidArgException();
  TYPE copy(newElement);
  if (nIndex >= m_nSize) {
    SetSize(nIndex + nCount, -1);  // grows the array to make nIndex valid
  } else {
    INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + nCount, -1);
    // SetSize has constructed the new tail slots, but relocation needs raw storage, so they are
    // destroyed again. Inserting 3 at index 2 of 5 elements clears slots 5 to 7, moves elements 2
    // to 4 there and constructs 2 to 4 anew for the assignments below.
    DestructElements(m_pData + nOldSize, nCount);
    AfxRelocateElements(m_pData + nIndex + nCount, m_pData + nIndex, nOldSize - nIndex);
    ConstructElements(m_pData + nIndex, nCount);
  }
  for (INT_PTR i = 0; i < nCount; i++) m_pData[nIndex + i] = copy;
}

// The removed slots are destroyed first so that the tail can be relocated onto raw storage.
// Removing 2 at index 1 of 6 elements moves 3, 4 and 5 to 1, 2 and 3 and leaves size 4. The
// capacity does not shrink.
template <class TYPE, class ARG_TYPE>
void CAfxArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
  if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize) AfxThrowInvalidArgException();
  INT_PTR nMoveCount = m_nSize - (nIndex + nCount);
  DestructElements(m_pData + nIndex, nCount);
  AfxRelocateElements(m_pData + nIndex, m_pData + nIndex + nCount, nMoveCount);
  m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CAfxArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CAfxArray* pNewArray) {
  // The array itself is refused as a source, because opening the gap would shift the very elements
  // still to be read.
  if (pNewArray == NULL || nStartIndex < 0 || pNewArray == this) AfxThrowInvalidArgException();
  if (pNewArray->GetSize() > 0) {
    // Opens the whole gap in one shift, filled with copies of the first element, and then
    // overwrites it slot by slot. An empty source changes nothing.
    InsertAt(nStartIndex, pNewArray->GetAt(0), pNewArray->GetSize());
    for (INT_PTR i = 0; i < pNewArray->GetSize(); i++)
      SetAt(nStartIndex + i, pNewArray->GetAt(i));
  }
}

// ---- doubly linked list ---------------------------------------------------------------
template <class TYPE, class ARG_TYPE = const TYPE&>
class CAfxList : public CObject {
protected:
  // pNext serves two chains: the list while the node is in use, and the free list while it is not.
  // On the free list data is raw storage.
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

public:
  // A block size below 1 becomes 10. No memory is taken until the first node is needed.
  explicit CAfxList(INT_PTR nBlockSize = 10)
      : m_pNodeHead(NULL), m_pNodeTail(NULL), m_nCount(0), m_pNodeFree(NULL), m_pBlocks(NULL),
        m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
  ~CAfxList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { NonEmpty(); return m_pNodeHead->data; }
  const TYPE& GetHead() const { NonEmpty(); return m_pNodeHead->data; }
  TYPE& GetTail() { NonEmpty(); return m_pNodeTail->data; }
  const TYPE& GetTail() const { NonEmpty(); return m_pNodeTail->data; }

  TYPE RemoveHead();
  TYPE RemoveTail();
  POSITION AddHead(ARG_TYPE newElement);
  POSITION AddTail(ARG_TYPE newElement);
  void AddHead(CAfxList* pNewList);
  void AddTail(CAfxList* pNewList);
  void RemoveAll();

  POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
  POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
  // Steps rPosition on before returning, so it turns NULL after the last element. The returned
  // element may be removed by a position saved before the call without disturbing the walk, as
  // rPosition already names the next node.
  TYPE& GetNext(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = (POSITION)p->pNext;
    return p->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = (POSITION)p->pNext;
    return p->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = (POSITION)p->pPrev;
    return p->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = (POSITION)p->pPrev;
    return p->data;
  }
  TYPE& GetAt(POSITION position) { return Node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
  void RemoveAt(POSITION position);

  POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

  // Linear search with CompareElements; starts after startAfter when it is not NULL.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const;
  POSITION FindIndex(INT_PTR nIndex) const;

protected:
  // Head and tail are both NULL exactly when the list is empty; every insertion and removal has to
  // keep the two in step.
  CNode* m_pNodeHead;
  CNode* m_pNodeTail;
  INT_PTR m_nCount;
  CNode* m_pNodeFree;
  CPlex* m_pBlocks;
  INT_PTR m_nBlockSize;

  // Only NULL and BEFORE_START_POSITION are caught. Any other value is used as a node address, so
  // it must belong to an element still in this list.
  static CNode* Node(POSITION pos) {
    if (pos == NULL || pos == BEFORE_START_POSITION) AfxThrowInvalidArgException();
    return (CNode*)pos;
  }
  void NonEmpty() const {
    if (m_pNodeHead == NULL) AfxThrowInvalidArgException();
  }
  CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value);
  void FreeNode(CNode* pNode);
};

// Sets only the new node's own links. The caller must still connect the neighbours or the head and
// tail.
template <class TYPE, class ARG_TYPE>
typename CAfxList<TYPE, ARG_TYPE>::CNode* CAfxList<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext,
                                                                             ARG_TYPE value) {
  if (m_pNodeFree == NULL) {
    CPlex* pNewBlock = CPlex::Create(m_pBlocks, (UINT_PTR)m_nBlockSize, sizeof(CNode));
    CNode* pNode = (CNode*)pNewBlock->data();
    pNode += m_nBlockSize - 1;
    // Pushes the nodes from the last to the first, so the free list hands out a fresh block in
    // ascending address order.
    for (INT_PTR i = m_nBlockSize - 1; i >= 0; i--, pNode--) {
      pNode->pNext = m_pNodeFree;
      m_pNodeFree = pNode;
    }
  }
  CNode* pNode = m_pNodeFree;
  ::new ((void*)&pNode->data) TYPE(value);  // may throw: the node stays free
  m_pNodeFree = m_pNodeFree->pNext;
  pNode->pPrev = pPrev;
  pNode->pNext = pNext;
  m_nCount++;
  return pNode;
}

// The caller must have unlinked the node already. When it was the last one, RemoveAll then finds
// no head and does not destroy the data a second time; it also frees the block, so the node must
// not be touched after this call.
template <class TYPE, class ARG_TYPE>
void CAfxList<TYPE, ARG_TYPE>::FreeNode(CNode* pNode) {
  pNode->data.~TYPE();
  pNode->pNext = m_pNodeFree;
  m_pNodeFree = pNode;
  m_nCount--;
  if (m_nCount == 0) RemoveAll();
}

template <class TYPE, class ARG_TYPE>
void CAfxList<TYPE, ARG_TYPE>::RemoveAll() {
  for (CNode* p = m_pNodeHead; p != NULL; p = p->pNext) p->data.~TYPE();
  m_nCount = 0;
  // The free list points into the blocks about to be released, so it has to be dropped with them.
  m_pNodeHead = m_pNodeTail = m_pNodeFree = NULL;
  if (m_pBlocks) m_pBlocks->FreeDataChain();
  m_pBlocks = NULL;
}

template <class TYPE, class ARG_TYPE>
POSITION CAfxList<TYPE, ARG_TYPE>::AddHead(ARG_TYPE newElement) {
  CNode* pNewNode = NewNode(NULL, m_pNodeHead, newElement);
  if (m_pNodeHead != NULL)
    m_pNodeHead->pPrev = pNewNode;
  else
    m_pNodeTail = pNewNode;
  m_pNodeHead = pNewNode;
  return (POSITION)pNewNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CAfxList<TYPE, ARG_TYPE>::AddTail(ARG_TYPE newElement) {
  CNode* pNewNode = NewNode(m_pNodeTail, NULL, newElement);
  if (m_pNodeTail != NULL)
    m_pNodeTail->pNext = pNewNode;
  else
    m_pNodeHead = pNewNode;
  m_pNodeTail = pNewNode;
  return (POSITION)pNewNode;
}

// Copies the elements and leaves the source as it is. Walking it from the tail keeps its order: 3,
// 4 put in front of 1, 2 gives 3, 4, 1, 2. The list itself is refused, since the walk would keep
// meeting the nodes it has just added.
template <class TYPE, class ARG_TYPE>
void CAfxList<TYPE, ARG_TYPE>::AddHead(CAfxList* pNewList) {
  if (pNewList == NULL || pNewList == this) AfxThrowInvalidArgException();
  POSITION pos = pNewList->GetTailPosition();
  while (pos != NULL) AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE>
void CAfxList<TYPE, ARG_TYPE>::AddTail(CAfxList* pNewList) {
  if (pNewList == NULL || pNewList == this) AfxThrowInvalidArgException();
  POSITION pos = pNewList->GetHeadPosition();
  while (pos != NULL) AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE>
TYPE CAfxList<TYPE, ARG_TYPE>::RemoveHead() {
  NonEmpty();
  CNode* pOldNode = m_pNodeHead;
  // The value is copied out before FreeNode destroys it and possibly frees its block.
  TYPE returnValue = pOldNode->data;
  m_pNodeHead = pOldNode->pNext;
  if (m_pNodeHead != NULL)
    m_pNodeHead->pPrev = NULL;
  else
    m_pNodeTail = NULL;
  FreeNode(pOldNode);
  return returnValue;
}

template <class TYPE, class ARG_TYPE>
TYPE CAfxList<TYPE, ARG_TYPE>::RemoveTail() {
  NonEmpty();
  CNode* pOldNode = m_pNodeTail;
  TYPE returnValue = pOldNode->data;
  m_pNodeTail = pOldNode->pPrev;
  if (m_pNodeTail != NULL)
    m_pNodeTail->pNext = NULL;
  else
    m_pNodeHead = NULL;
  FreeNode(pOldNode);
  return returnValue;
}

// A NULL position means the front of the list here, and the end in InsertAfter; neither raises for
// it.
template <class TYPE, class ARG_TYPE>
POSITION CAfxList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement) {
  if (position == NULL) return AddHead(newElement);
  CNode* pOldNode = Node(position);
  CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode, newElement);
  // The old predecessor must be linked to the new node before pOldNode->pPrev is overwritten
  // below, as that field is the only way to reach it here.
  if (pOldNode->pPrev != NULL)
    pOldNode->pPrev->pNext = pNewNode;
  else
    m_pNodeHead = pNewNode;
  pOldNode->pPrev = pNewNode;
  return (POSITION)pNewNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CAfxList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement) {
  if (position == NULL) return AddTail(newElement);
  CNode* pOldNode = Node(position);
  CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext, newElement);
  if (pOldNode->pNext != NULL)
    pOldNode->pNext->pPrev = pNewNode;
  else
    m_pNodeTail = pNewNode;
  pOldNode->pNext = pNewNode;
  return (POSITION)pNewNode;
}

// The two tests are independent, so a node that is both head and tail sets both pointers to NULL
// and leaves an empty list for FreeNode.
template <class TYPE, class ARG_TYPE>
void CAfxList<TYPE, ARG_TYPE>::RemoveAt(POSITION position) {
  CNode* pOldNode = Node(position);
  if (pOldNode == m_pNodeHead)
    m_pNodeHead = pOldNode->pNext;
  else
    pOldNode->pPrev->pNext = pOldNode->pNext;
  if (pOldNode == m_pNodeTail)
    m_pNodeTail = pOldNode->pPrev;
  else
    pOldNode->pNext->pPrev = pOldNode->pPrev;
  FreeNode(pOldNode);
}

// Walks from the head, so the cost grows with nIndex. An index out of range gives NULL instead of
// raising.
template <class TYPE, class ARG_TYPE>
POSITION CAfxList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return NULL;
  CNode* pNode = m_pNodeHead;
  while (nIndex--) pNode = pNode->pNext;
  return (POSITION)pNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CAfxList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const {
  // The start node itself is skipped, so passing the previous result back in visits the matches
  // one after another.
  CNode* pNode = startAfter == NULL ? m_pNodeHead : Node(startAfter)->pNext;
  // Reference and const are stripped so that CompareElements can be named with the plain type:
  // const CString& becomes CString, while LPCSTR stays as it is.
  typedef typename std::remove_cv<typename std::remove_reference<ARG_TYPE>::type>::type ARG;
  for (; pNode != NULL; pNode = pNode->pNext)
    if (CompareElements<TYPE, ARG>(&pNode->data, &searchValue)) return (POSITION)pNode;
  return NULL;
}

// ---- hash map -------------------------------------------------------------------------
// Hash of a key (invariant 6). Overloads decide by the argument type.
inline UINT AFXAPI AfxHashString(LPCSTR key) {
  // The shift and the addition make 33 * h. "AB" gives 65, then 65 * 33 + 66 = 2211, which is
  // bucket 1 of 17. A NULL key hashes to 0, like an empty string.
  UINT nHash = 0;
  if (key != NULL)
    while (*key) nHash = (nHash << 5) + nHash + (unsigned char)*key++;
  return nHash;
}

// Sixteen neighbouring values share one hash: the WORD keys 32 to 47 all give 2 and land in the
// same bucket, where KeyEquals tells them apart.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key) {
  return (UINT)(((DWORD_PTR)key) >> 4);
}
// Without these specialisations a character pointer would be hashed by its address, and equal
// texts in different buffers would miss each other. The map selects one by its exact ARG_KEY type.
template <>
inline UINT AFXAPI HashKey<LPCSTR>(LPCSTR key) { return AfxHashString(key); }
template <>
inline UINT AFXAPI HashKey<LPSTR>(LPSTR key) { return AfxHashString(key); }
template <>
inline UINT AFXAPI HashKey<const CString&>(const CString& key) { return AfxHashString(key); }
template <>
inline UINT AFXAPI HashKey<CString>(CString key) { return AfxHashString(key); }

// Next table size of an outgrown map (invariant 7).
UINT AFXAPI AfxMapGrownTableSize(INT_PTR nCount);

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CAfxMap : public CObject {
public:
  struct CAssoc {
    CAssoc* pNext;
    UINT nHashValue;  // full hash, so that iteration and re-layout need no rehash
    KEY key;
    VALUE value;
  };

  // The table size is only noted here; the table itself is allocated by the first insertion or by
  // InitHashTable.
  explicit CAfxMap(INT_PTR nBlockSize = 10)
      : m_pHashTable(NULL), m_nHashTableSize(17), m_nCount(0), m_pFreeList(NULL), m_pBlocks(NULL),
        m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
  ~CAfxMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // Leaves rValue untouched when the key is missing, and adds nothing, unlike operator[].
  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    const CAssoc* pAssoc = Find(key);
    if (pAssoc == NULL) return FALSE;
    rValue = pAssoc->value;
    return TRUE;
  }
  // The value of key, added (value-initialised) when missing.
  VALUE& operator[](ARG_KEY key);
  // An existing entry keeps its stored key and its place in the iteration; only the value is
  // replaced.
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key);
  void RemoveAll();

  // Returns a marker rather than the first entry, which NextAssoc then looks for.
  POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    const CAssoc* pAssoc = NextAssoc(rNextPosition);
    rKey = pAssoc->key;
    rValue = pAssoc->value;
  }

  UINT GetHashTableSize() const { return m_nHashTableSize; }
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

protected:
  // May be NULL while the map is empty, but never while it has entries. The size beside it is
  // valid either way and is never 0, since it is the divisor for every bucket.
  CAssoc** m_pHashTable;
  UINT m_nHashTableSize;
  INT_PTR m_nCount;
  CAssoc* m_pFreeList;
  CPlex* m_pBlocks;
  INT_PTR m_nBlockSize;

  static UINT Hash(ARG_KEY key) { return HashKey<ARG_KEY>(key); }
  CAssoc* Find(ARG_KEY key) const { return Find(key, Hash(key)); }
  // Comparing the stored hashes first avoids most key comparisons within a bucket. operator[]
  // passes in the hash it has computed, so that it need not hash the key again for the insertion.
  CAssoc* Find(ARG_KEY key, UINT nHash) const {
    if (m_pHashTable == NULL) return NULL;
    for (CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p != NULL; p = p->pNext)
      if (p->nHashValue == nHash && KeyEquals(p->key, key)) return p;
    return NULL;
  }
  static bool KeyEquals(const KEY& k, ARG_KEY key) {
    typedef typename std::remove_cv<typename std::remove_reference<ARG_KEY>::type>::type ARG;
    return CompareElements<KEY, ARG>(&k, &key) != FALSE;
  }
  const CAssoc* NextAssoc(POSITION& rNextPosition) const;
  CAssoc* NewAssoc(ARG_KEY key, UINT nHash);
  void FreeAssoc(CAssoc* pAssoc);
  void AllocTable(UINT nSize);
  void Relayout(UINT nNewSize);
};

// Overwrites m_pHashTable without freeing it, so the caller must have saved or released the old
// table. If the allocation throws, no field has changed.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::AllocTable(UINT nSize) {
  m_pHashTable = new CAssoc*[nSize];
  memset(m_pHashTable, 0, sizeof(CAssoc*) * nSize);
  m_nHashTableSize = nSize;
}

// Only links are rewritten and the entries stay where they are, so references to values survive.
// The stored hash picks the new bucket: 2211 moves from bucket 1 of 17 to bucket 78 of 79. Two
// entries of one chain that meet again in one new bucket swap their order.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Relayout(UINT nNewSize) {
  CAssoc** pOld = m_pHashTable;
  UINT nOldSize = m_nHashTableSize;
  AllocTable(nNewSize);
  if (pOld == NULL) return;
  // Walk the old layout in iteration order; each entry goes to the head of its new
  // bucket, so the new order is again a function of the old one alone.
  for (UINT b = 0; b < nOldSize; b++) {
    CAssoc* p = pOld[b];
    while (p != NULL) {
      CAssoc* pNext = p->pNext;
      CAssoc*& head = m_pHashTable[p->nHashValue % nNewSize];
      p->pNext = head;
      head = p;
      p = pNext;
    }
  }
  delete[] pOld;
}

// A filled map is laid out anew at once, whatever bAllocNow says. On an empty map FALSE merely
// records the size for the first insertion to use.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow) {
  if (hashSize == 0) AfxThrowInvalidArgException();
  if (m_nCount > 0) {
    Relayout(hashSize);
    return;
  }
  delete[] m_pHashTable;
  m_pHashTable = NULL;
  m_nHashTableSize = hashSize;
  if (bAllocNow) AllocTable(hashSize);
}

// Frees the table too but keeps m_nHashTableSize, so a map that had grown starts its next filling
// with the larger table.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll() {
  if (m_pHashTable != NULL) {
    for (UINT b = 0; b < m_nHashTableSize; b++)
      for (CAssoc* p = m_pHashTable[b]; p != NULL; p = p->pNext) {
        p->key.~KEY();
        p->value.~VALUE();
      }
    delete[] m_pHashTable;
    m_pHashTable = NULL;
  }
  m_nCount = 0;
  m_pFreeList = NULL;
  if (m_pBlocks) m_pBlocks->FreeDataChain();
  m_pBlocks = NULL;
}

// Leaves the entry outside every bucket, for operator[] to link in.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewAssoc(
    ARG_KEY key, UINT nHash) {
  if (m_pFreeList == NULL) {
    CPlex* newBlock = CPlex::Create(m_pBlocks, (UINT_PTR)m_nBlockSize, sizeof(CAssoc));
    CAssoc* pAssoc = (CAssoc*)newBlock->data();
    pAssoc += m_nBlockSize - 1;
    for (INT_PTR i = m_nBlockSize - 1; i >= 0; i--, pAssoc--) {
      pAssoc->pNext = m_pFreeList;
      m_pFreeList = pAssoc;
    }
  }
  CAssoc* pAssoc = m_pFreeList;
  ::new ((void*)&pAssoc->key) KEY(key);
  // If the value's constructor throws, the key is destroyed again. The entry is still at the head
  // of the free list, which is advanced only after both constructors succeed, so the next
  // insertion reuses it.
  try {
    ::new ((void*)&pAssoc->value) VALUE();
  } catch (...) {
    pAssoc->key.~KEY();
    throw;
  }
  m_pFreeList = m_pFreeList->pNext;
  pAssoc->nHashValue = nHash;
  m_nCount++;
  return pAssoc;
}

// The entry must be out of its bucket before this call: for the last entry RemoveAll walks the
// table and would otherwise destroy its key and value twice.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FreeAssoc(CAssoc* pAssoc) {
  pAssoc->key.~KEY();
  pAssoc->value.~VALUE();
  pAssoc->pNext = m_pFreeList;
  m_pFreeList = pAssoc;
  m_nCount--;
  if (m_nCount == 0) RemoveAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key) {
  UINT nHash = Hash(key);
  CAssoc* pAssoc = Find(key, nHash);
  if (pAssoc != NULL) return pAssoc->value;
  // Growth is checked before the entry is added: 17 buckets take 68 entries, and the next new key
  // moves the map to 79.
  if (m_pHashTable == NULL)
    AllocTable(m_nHashTableSize);
  else if ((UINT_PTR)m_nCount >= (UINT_PTR)m_nHashTableSize * 4)
    Relayout(AfxMapGrownTableSize(m_nCount));
  pAssoc = NewAssoc(key, nHash);
  // The bucket is worked out only now, because Relayout may have changed the table size since the
  // lookup.
  CAssoc*& head = m_pHashTable[nHash % m_nHashTableSize];
  pAssoc->pNext = head;
  head = pAssoc;
  return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key) {
  if (m_pHashTable == NULL) return FALSE;
  UINT nHash = Hash(key);
  // ppPrev holds the address of the link that leads to p, be it the table slot or the previous
  // entry's pNext, so the first entry of a bucket needs no special case.
  CAssoc** ppPrev = &m_pHashTable[nHash % m_nHashTableSize];
  for (CAssoc* p = *ppPrev; p != NULL; ppPrev = &p->pNext, p = p->pNext) {
    if (p->nHashValue == nHash && KeyEquals(p->key, key)) {
      *ppPrev = p->pNext;
      // For the last entry this frees the table and the blocks, so neither p nor ppPrev may be
      // used afterwards.
      FreeAssoc(p);
      return TRUE;
    }
  }
  return FALSE;
}

// Returns the current entry and moves the position to the one after it, or to NULL at the end. The
// returned entry may therefore be removed during a walk, but the one the position names may not.
// Adding a new key can trigger Relayout, after which the walk may skip or repeat entries.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
const typename CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NextAssoc(
    POSITION& rNextPosition) const {
  if (rNextPosition == NULL || m_pHashTable == NULL) AfxThrowInvalidArgException();
  CAssoc* pAssocRet = (CAssoc*)rNextPosition;
  // The marker from GetStartPosition is resolved here to the head of the first bucket that is not
  // empty.
  if (rNextPosition == BEFORE_START_POSITION) {
    pAssocRet = NULL;
    for (UINT b = 0; b < m_nHashTableSize && pAssocRet == NULL; b++) pAssocRet = m_pHashTable[b];
    if (pAssocRet == NULL) AfxThrowInvalidArgException();
  }
  CAssoc* pAssocNext = pAssocRet->pNext;
  // At the end of a chain the stored hash tells which bucket this was, and the search goes on
  // behind it: hash 2211 with 17 buckets continues at bucket 2.
  if (pAssocNext == NULL)
    for (UINT b = pAssocRet->nHashValue % m_nHashTableSize + 1; b < m_nHashTableSize && pAssocNext == NULL; b++)
      pAssocNext = m_pHashTable[b];
  rNextPosition = (POSITION)pAssocNext;
  return pAssocRet;
}

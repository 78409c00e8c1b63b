// afxtempl.h - the collection templates: CArray, CList, CMap and the typed-pointer
// wrappers CTypedPtrArray, CTypedPtrList, CTypedPtrMap.
//
// Design note
//   The templates share the engines of AfxCollImpl.h and therefore their invariants
//   (COLL-1 .. COLL-8). Serialize writes the element count (WriteCount) and then the
//   elements through SerializeElements, which stores plain bytes for ordinary types and
//   the archive's string form for CString; a class may provide its own overload
//   SerializeElements(CArchive&, T*, INT_PTR).
#pragma once

#include "afx.h"
#include "afxcoll.h"

// The archive's members are reached through a template parameter so that this header
// does not need the archive's declaration until a Serialize is instantiated.
template <class AR, class TYPE>
void AfxSerializeElementsRaw(AR& ar, TYPE* pElements, INT_PTR nCount) {
  // This branch comes ahead of the byte copy because a CString holds a pointer to its text and
  // must go through the archive's own operators. Branches not taken are discarded at compile time,
  // so a type without << and >> still compiles.
  if constexpr (std::is_same<typename std::remove_cv<TYPE>::type, CString>::value) {
    for (INT_PTR i = 0; i < nCount; i++) {
      if (ar.IsStoring())
        ar << pElements[i];
      else
        ar >> pElements[i];
    }
  } else if constexpr (std::is_trivially_copyable<TYPE>::value) {
    UINT_PTR nBytes = (UINT_PTR)nCount * sizeof(TYPE);
    // A short read raises endOfFile, so a truncated archive is not taken for a full set of
    // elements. A raw pointer also counts as trivially copyable: its address is stored, not the
    // object it points to.
    if (ar.IsStoring())
      ar.Write((const void*)pElements, (UINT)nBytes);
    else if (ar.Read((void*)pElements, (UINT)nBytes) != (UINT)nBytes)
      AfxThrowArchiveException(CArchiveException::endOfFile);
  } else {
    // Copying the bytes of an object that owns memory would corrupt it on load; such a
    // type needs its own SerializeElements.
    AfxThrowNotSupportedException();
  }
}

template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
  AfxSerializeElementsRaw<CArchive, TYPE>(ar, pElements, nCount);
}

template <class AR>
struct AfxArchiveCountIO {
  static void Write(AR& ar, INT_PTR n) { ar.WriteCount((DWORD_PTR)n); }
  static INT_PTR Read(AR& ar) { return (INT_PTR)ar.ReadCount(); }
  static bool IsStoring(AR& ar) { return ar.IsStoring() != FALSE; }
};

// ---- CArray ---------------------------------------------------------------------------
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CAfxArray<TYPE, ARG_TYPE> {
public:
  void Serialize(CArchive& ar) override {
    CObject::Serialize(ar);
    typedef AfxArchiveCountIO<CArchive> IO;
    if (IO::IsStoring(ar)) {
      IO::Write(ar, this->m_nSize);
    } else {
      // The array takes its final size before any element is read, so m_nSize and m_pData below
      // describe the buffer to fill. If the archive then ends early, the exception leaves the
      // array at this new size.
      this->SetSize(IO::Read(ar), -1);
    }
    SerializeElements<TYPE>(ar, this->m_pData, this->m_nSize);
  }
};

// ---- CList ----------------------------------------------------------------------------
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CAfxList<TYPE, ARG_TYPE> {
public:
  explicit CList(INT_PTR nBlockSize = 10) : CAfxList<TYPE, ARG_TYPE>(nBlockSize) {}
  // Nothing is cleared before loading: a list of 2 elements that reads an archive of 3 ends with
  // 5. Elements are written head to tail and appended as read, so their sequence survives.
  void Serialize(CArchive& ar) override {
    CObject::Serialize(ar);
    typedef AfxArchiveCountIO<CArchive> IO;
    if (IO::IsStoring(ar)) {
      IO::Write(ar, this->m_nCount);
      for (auto* p = this->m_pNodeHead; p != NULL; p = p->pNext) SerializeElements<TYPE>(ar, &p->data, 1);
    } else {
      for (INT_PTR n = IO::Read(ar); n > 0; n--) {
        TYPE newData{};
        SerializeElements<TYPE>(ar, &newData, 1);
        this->AddTail(newData);
      }
    }
  }
};

// ---- CMap -----------------------------------------------------------------------------
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE> {
  typedef CAfxMap<KEY, ARG_KEY, VALUE, ARG_VALUE> Base;

public:
  // The entry as CPair: key first, then value (the association node itself).
  struct CPair {
    // The key is const because its hash decided the entry's bucket; changing it in place would
    // leave the entry where a lookup no longer finds it.
    const KEY key;
    VALUE value;
  };
  static_assert(sizeof(typename Base::CAssoc) > 0, "");

  explicit CMap(INT_PTR nBlockSize = 10) : Base(nBlockSize) {}

  // A missing key gives NULL and adds nothing, whereas operator[] creates the entry. The pair lies
  // inside the map's own node, so writing its value changes the map, and the pointer must not be
  // used once the entry is removed.
  CPair* PLookup(ARG_KEY key) { return ToPair(this->Find(key)); }
  const CPair* PLookup(ARG_KEY key) const { return ToPair(this->Find(key)); }
  CPair* PGetFirstAssoc() { return ToPair(First()); }
  const CPair* PGetFirstAssoc() const { return ToPair(First()); }
  CPair* PGetNextAssoc(const CPair* pAssocRet) { return ToPair(Next(pAssocRet)); }
  const CPair* PGetNextAssoc(const CPair* pAssocRet) const { return ToPair(Next(pAssocRet)); }

  void Serialize(CArchive& ar) override {
    CObject::Serialize(ar);
    typedef AfxArchiveCountIO<CArchive> IO;
    if (IO::IsStoring(ar)) {
      IO::Write(ar, this->m_nCount);
      // Entries go out in bucket order, and loading puts each new one at the head of its chain.
      // Loaded into an empty table of the same size, a chain therefore comes back reversed: r, a
      // in one bucket becomes a, r.
      for (const CPair* p = PGetFirstAssoc(); p != NULL; p = PGetNextAssoc(p)) {
        SerializeElements<KEY>(ar, (KEY*)&p->key, 1);
        SerializeElements<VALUE>(ar, (VALUE*)&p->value, 1);
      }
    } else {
      for (INT_PTR n = IO::Read(ar); n > 0; n--) {
        KEY newKey{};
        VALUE newValue{};
        SerializeElements<KEY>(ar, &newKey, 1);
        SerializeElements<VALUE>(ar, &newValue, 1);
        // Loading merges into what the map holds: a key already present has its value replaced.
        this->SetAt(newKey, newValue);
      }
    }
  }

private:
  typedef typename Base::CAssoc CAssoc;
  // CPair views the key and value members of an association node.
  static CPair* ToPair(const CAssoc* p) {
    // The address of the node's key serves as the address of the pair, so nothing is copied. This
    // depends on value following key in the node at the same distance as in CPair; a member placed
    // between them would break it.
    return p ? reinterpret_cast<CPair*>(const_cast<KEY*>(&p->key)) : NULL;
  }
  static CAssoc* FromPair(const CPair* p) {
    // Undoes ToPair: if key lay 8 bytes into the node, a pair at address 108 would belong to the
    // node at 100. The argument must be a pointer the map handed out, not a CPair built by the
    // caller.
    return reinterpret_cast<CAssoc*>(reinterpret_cast<char*>(const_cast<CPair*>(p)) - offsetof(CAssoc, key));
  }
  CAssoc* First() const {
    if (this->m_pHashTable == NULL) return NULL;
    for (UINT b = 0; b < this->m_nHashTableSize; b++)
      if (this->m_pHashTable[b]) return this->m_pHashTable[b];
    return NULL;
  }
  // The place in the walk is held by the node alone, so re-laying the table between two calls can
  // skip or repeat entries.
  CAssoc* Next(const CPair* pPair) const {
    if (pPair == NULL) AfxThrowInvalidArgException();
    CAssoc* p = FromPair(pPair);
    if (p->pNext) return p->pNext;
    // The node keeps its full hash, and the remainder gives its bucket: hash 113 in a table of 17
    // sits in bucket 11, so the search goes on from 12. From the last bucket the loop does not run
    // and the walk ends with NULL.
    for (UINT b = p->nHashValue % this->m_nHashTableSize + 1; b < this->m_nHashTableSize; b++)
      if (this->m_pHashTable[b]) return this->m_pHashTable[b];
    return NULL;
  }
};

// ---- typed pointer wrappers ---------------------------------------------------------
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
  TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
  // The cast reinterprets the slot itself, so assigning through the result stores into the array.
  // TYPE must therefore be a pointer with the size and representation of the base's element.
  TYPE& ElementAt(INT_PTR nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
  void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
  void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
  INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
  INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
  void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) {
    BASE_CLASS::InsertAt(nIndex, newElement, nCount);
  }
  void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
  TYPE operator[](INT_PTR nIndex) const { return (TYPE)BASE_CLASS::operator[](nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return (TYPE&)BASE_CLASS::operator[](nIndex); }
  const TYPE* GetData() const { return (const TYPE*)BASE_CLASS::GetData(); }
  TYPE* GetData() { return (TYPE*)BASE_CLASS::GetData(); }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
  explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}
  TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
  TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
  TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
  TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
  TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
  TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
  POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
  POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
  void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
  void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
  TYPE& GetNext(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetNext(rPosition); }
  TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
  TYPE& GetPrev(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetPrev(rPosition); }
  TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
  TYPE& GetAt(POSITION position) { return (TYPE&)BASE_CLASS::GetAt(position); }
  TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
  void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
  POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
  POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
public:
  explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}
  template <class K>
  BOOL Lookup(K key, VALUE& rValue) const {
    typename std::remove_reference<decltype(std::declval<typename BASE_CLASS::CAssoc>().value)>::type v{};
    BOOL bFound = BASE_CLASS::Lookup(key, v);
    // Assigned whether or not the key was found, so a caller cannot keep a default in rValue
    // across a failed lookup.
    rValue = (VALUE)v;
    return bFound;
  }
  template <class K>
  VALUE& operator[](K key) { return (VALUE&)BASE_CLASS::operator[](key); }
  template <class K>
  void SetAt(K key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
  template <class K>
  BOOL RemoveKey(K key) { return BASE_CLASS::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    // The base fills references to its own stored types, such as void*, to which KEY& and VALUE&
    // need not bind; these temporaries take the results and are cast afterwards.
    typename std::remove_reference<decltype(std::declval<typename BASE_CLASS::CAssoc>().key)>::type k{};
    typename std::remove_reference<decltype(std::declval<typename BASE_CLASS::CAssoc>().value)>::type v{};
    BASE_CLASS::GetNextAssoc(rPosition, k, v);
    rKey = (KEY)k;
    rValue = (VALUE)v;
  }
};

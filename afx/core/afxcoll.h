// afxcoll.h - the collection classes of the framework: arrays, lists and maps of
// pointers, objects, strings and integers.
//
// Design note
//   Each class is a thin CObject over one of the engines of AfxCollImpl.h, whose header
//   lists the invariants (COLL-1 .. COLL-8: index checks, growth, block sizes, the hash
//   layout and its deterministic iteration order).
//   The serialisable ones (CObArray, CByteArray, CWordArray, CDWordArray, CStringArray,
//   CObList, CStringList, CMapStringToString, CMapStringToOb, CMapWordToOb) declare
//   Serialize; its bodies live with the archive (afx/file/AfxCollSerialize.cpp).
//   CPtrArray, CUIntArray, CPtrList and the pointer-valued maps are not serialisable.
#pragma once

#include "AfxCollImpl.h"

// These declarations stop each including source file from instantiating the engines itself. One
// source file must hold the matching explicit instantiation, or the link fails. A new collection
// over another type combination needs its own pair if it is to work the same way.
extern template class CAfxArray<void*, void*>;
extern template class CAfxArray<CObject*, CObject*>;
// Where the two arguments differ, elements are held as CString but passed in as LPCSTR, so callers
// can hand over plain text.
extern template class CAfxArray<CString, LPCSTR>;
extern template class CAfxArray<DWORD, DWORD>;
extern template class CAfxArray<WORD, WORD>;
extern template class CAfxArray<BYTE, BYTE>;
extern template class CAfxArray<UINT, UINT>;
extern template class CAfxList<void*, void*>;
extern template class CAfxList<CObject*, CObject*>;
extern template class CAfxList<CString, LPCSTR>;
extern template class CAfxMap<CString, LPCSTR, void*, void*>;
extern template class CAfxMap<CString, LPCSTR, CObject*, CObject*>;
extern template class CAfxMap<CString, LPCSTR, CString, LPCSTR>;
extern template class CAfxMap<void*, void*, void*, void*>;
extern template class CAfxMap<void*, void*, WORD, WORD>;
extern template class CAfxMap<WORD, WORD, void*, void*>;
extern template class CAfxMap<WORD, WORD, CObject*, CObject*>;

// ---- arrays ---------------------------------------------------------------------------
class CPtrArray : public CAfxArray<void*, void*> {
  // DECLARE_DYNAMIC gives run-time class information only. Raw pointers mean nothing once written
  // to an archive, so there is no Serialize here.
  DECLARE_DYNAMIC(CPtrArray)
};

class CObArray : public CAfxArray<CObject*, CObject*> {
  // DECLARE_SERIAL needs a matching IMPLEMENT_SERIAL in one source file and a default constructor,
  // since loading creates the object before reading its contents.
  DECLARE_SERIAL(CObArray)
public:
  void Serialize(CArchive& ar) override;
};

class CStringArray : public CAfxArray<CString, LPCSTR> {
  DECLARE_SERIAL(CStringArray)
public:
  using CAfxArray<CString, LPCSTR>::Add;
  using CAfxArray<CString, LPCSTR>::SetAt;
  using CAfxArray<CString, LPCSTR>::SetAtGrow;
  using CAfxArray<CString, LPCSTR>::InsertAt;
  // The cast selects the LPCSTR overload of the engine; without it the call would pick this same
  // function and recurse without end. The using declarations above are needed too, because a
  // function declared here hides every base overload of that name.
  INT_PTR Add(const CString& newElement) { return Add((LPCSTR)newElement); }
  void SetAt(INT_PTR nIndex, const CString& newElement) { SetAt(nIndex, (LPCSTR)newElement); }
  void SetAtGrow(INT_PTR nIndex, const CString& newElement) { SetAtGrow(nIndex, (LPCSTR)newElement); }
  // Passes nCount on, so one call can insert the same text several times starting at nIndex.
  void InsertAt(INT_PTR nIndex, const CString& newElement, INT_PTR nCount = 1) {
    InsertAt(nIndex, (LPCSTR)newElement, nCount);
  }
  void Serialize(CArchive& ar) override;
};

class CDWordArray : public CAfxArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
public:
  // The override lets code that holds only a CObject pointer store or load the array through the
  // virtual call.
  void Serialize(CArchive& ar) override;
};

class CWordArray : public CAfxArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
public:
  void Serialize(CArchive& ar) override;
};

class CByteArray : public CAfxArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)
public:
  void Serialize(CArchive& ar) override;
};

class CUIntArray : public CAfxArray<UINT, UINT> {
  // Run-time class information without archive support, which sets this class apart from
  // CDWordArray although both hold unsigned integers.
  DECLARE_DYNAMIC(CUIntArray)
};

// ---- lists ----------------------------------------------------------------------------
class CPtrList : public CAfxList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
public:
  // explicit keeps a plain integer from turning silently into an empty list where a CPtrList is
  // expected.
  explicit CPtrList(INT_PTR nBlockSize = 10) : CAfxList<void*, void*>(nBlockSize) {}
};

class CObList : public CAfxList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)
public:
  // The default argument also makes this the default constructor that DECLARE_SERIAL relies on, so
  // it must stay if the signature changes.
  explicit CObList(INT_PTR nBlockSize = 10) : CAfxList<CObject*, CObject*>(nBlockSize) {}
  void Serialize(CArchive& ar) override;
};

class CStringList : public CAfxList<CString, LPCSTR> {
  DECLARE_SERIAL(CStringList)
public:
  explicit CStringList(INT_PTR nBlockSize = 10) : CAfxList<CString, LPCSTR>(nBlockSize) {}
  using CAfxList<CString, LPCSTR>::AddHead;
  using CAfxList<CString, LPCSTR>::AddTail;
  // As in CStringArray, the cast leads to the engine's LPCSTR overload instead of back into this
  // function.
  POSITION AddHead(const CString& s) { return AddHead((LPCSTR)s); }
  POSITION AddTail(const CString& s) { return AddTail((LPCSTR)s); }
  void Serialize(CArchive& ar) override;
};

// ---- maps -----------------------------------------------------------------------------
class CMapStringToPtr : public CAfxMap<CString, LPCSTR, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)
public:
  // CAfxMap without arguments names the base class's own instantiation, so the four type arguments
  // need not be repeated.
  explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CAfxMap(nBlockSize) {}
  // The stored key of key (its text stays valid while the entry exists).
  BOOL LookupKey(LPCSTR key, LPCSTR& rKey) const;
  // Calls the string hash by name, whereas the pointer and word maps go through the global HashKey
  // template.
  UINT HashKey(LPCSTR key) const { return AfxHashString(key); }
};

class CMapStringToOb : public CAfxMap<CString, LPCSTR, CObject*, CObject*> {
  DECLARE_SERIAL(CMapStringToOb)
public:
  explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CAfxMap(nBlockSize) {}
  // rKey receives a pointer to text the map owns: do not free it, and copy it if it must outlive
  // the entry.
  BOOL LookupKey(LPCSTR key, LPCSTR& rKey) const;
  UINT HashKey(LPCSTR key) const { return AfxHashString(key); }
  void Serialize(CArchive& ar) override;
};

class CMapStringToString : public CAfxMap<CString, LPCSTR, CString, LPCSTR> {
  // Both keys and values are held as CString, so the map keeps its own text and the caller's
  // buffers may go away after the call.
  DECLARE_SERIAL(CMapStringToString)
public:
  explicit CMapStringToString(INT_PTR nBlockSize = 10) : CAfxMap(nBlockSize) {}
  BOOL LookupKey(LPCSTR key, LPCSTR& rKey) const;
  UINT HashKey(LPCSTR key) const { return AfxHashString(key); }
  void Serialize(CArchive& ar) override;
};

class CMapPtrToPtr : public CAfxMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)
public:
  explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CAfxMap(nBlockSize) {}
  // The leading :: is required. Inside the class the name HashKey finds this member first, which
  // is not a template, and the call would not compile.
  UINT HashKey(void* key) const { return ::HashKey<void*>(key); }
};

class CMapPtrToWord : public CAfxMap<void*, void*, WORD, WORD> {
  DECLARE_DYNAMIC(CMapPtrToWord)
public:
  // The block size is only handed to the engine; it does not limit how many entries the map can
  // hold.
  explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CAfxMap(nBlockSize) {}
  UINT HashKey(void* key) const { return ::HashKey<void*>(key); }
};

class CMapWordToPtr : public CAfxMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)
public:
  explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CAfxMap(nBlockSize) {}
  // Keys are 16 bits wide, so a larger integer is cut to its low word before it gets here: 0x10001
  // and 1 are the same key.
  UINT HashKey(WORD key) const { return ::HashKey<WORD>(key); }
};

class CMapWordToOb : public CAfxMap<WORD, WORD, CObject*, CObject*> {
  DECLARE_SERIAL(CMapWordToOb)
public:
  explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CAfxMap(nBlockSize) {}
  UINT HashKey(WORD key) const { return ::HashKey<WORD>(key); }
  // Overrides the CObject virtual, so a map of this class can itself be stored as an object inside
  // another archived collection.
  void Serialize(CArchive& ar) override;
};

// AfxCollSerialize.cpp - the stored form of the serialisable collections of afxcoll.h.
//
// Every collection starts with its element count (CArchive::WriteCount). Arrays of plain
// numbers follow with their elements as little-endian bytes, string collections with one
// string each, object collections with one object each (WriteObject), maps with key and value
// per entry in the map's iteration order. Loading an array replaces its content; loading a
// list or a map adds to what is there (a map entry read again takes the new value).
// A count read from a stream is never trusted for an allocation: elements are added as their
// data arrives, so a corrupt count ends in endOfFile, not in an attempt to allocate it.
#include "afx.h"

#include <stdint.h>

namespace {

const INT_PTR kFirstChunkBytes = 64 * 1024;
const INT_PTR kMaxChunkBytes = 1 << 30;  // Read/Write take a UINT

INT_PTR CheckedCount(CArchive& ar) {
  DWORD_PTR nCount = ar.ReadCount();
  if (nCount > (DWORD_PTR)INTPTR_MAX) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return (INT_PTR)nCount;
}

template <class ARRAY, class TYPE>
void SerializePlainArray(ARRAY& a, CArchive& ar) {
  if (ar.IsStoring()) {
    INT_PTR nSize = a.GetSize();
    ar.WriteCount((DWORD_PTR)nSize);
    const BYTE* p = reinterpret_cast<const BYTE*>(a.GetData());
    for (INT_PTR nLeft = nSize * (INT_PTR)sizeof(TYPE); nLeft > 0;) {
      INT_PTR n = nLeft < kMaxChunkBytes ? nLeft : kMaxChunkBytes;
      ar.Write(p, (UINT)n);
      p += n;
      nLeft -= n;
    }
    return;
  }
  INT_PTR nCount = CheckedCount(ar);
  a.RemoveAll();
  // Chunks double with the data read so far: memory follows the data, and the copies made
  // while growing stay linear in the array's size.
  INT_PTR nDone = 0;
  while (nDone < nCount) {
    INT_PTR nChunk = nDone * (INT_PTR)sizeof(TYPE) < kFirstChunkBytes ? kFirstChunkBytes / (INT_PTR)sizeof(TYPE) : nDone;
    if (nChunk * (INT_PTR)sizeof(TYPE) > kMaxChunkBytes) nChunk = kMaxChunkBytes / (INT_PTR)sizeof(TYPE);
    if (nChunk > nCount - nDone) nChunk = nCount - nDone;
    a.SetSize(nDone + nChunk);
    UINT nBytes = (UINT)(nChunk * (INT_PTR)sizeof(TYPE));
    if (ar.Read(a.GetData() + nDone, nBytes) != nBytes) {
      a.SetSize(nDone);
      AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    }
    nDone += nChunk;
  }
}

}  // namespace

// ---- arrays ---------------------------------------------------------------------------

void CByteArray::Serialize(CArchive& ar) { SerializePlainArray<CByteArray, BYTE>(*this, ar); }

void CWordArray::Serialize(CArchive& ar) { SerializePlainArray<CWordArray, WORD>(*this, ar); }

void CDWordArray::Serialize(CArchive& ar) { SerializePlainArray<CDWordArray, DWORD>(*this, ar); }

void CStringArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)GetSize());
    for (INT_PTR i = 0; i < GetSize(); i++) ar << GetAt(i);
    return;
  }
  INT_PTR nCount = CheckedCount(ar);
  RemoveAll();
  for (INT_PTR i = 0; i < nCount; i++) {
    CString s;
    ar >> s;
    Add(s);
  }
}

void CObArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)GetSize());
    for (INT_PTR i = 0; i < GetSize(); i++) ar.WriteObject(GetAt(i));
    return;
  }
  INT_PTR nCount = CheckedCount(ar);
  RemoveAll();
  for (INT_PTR i = 0; i < nCount; i++) Add(ar.ReadObject(NULL));
}

// ---- lists ----------------------------------------------------------------------------

void CObList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)GetCount());
    for (POSITION pos = GetHeadPosition(); pos != NULL;) ar.WriteObject(GetNext(pos));
    return;
  }
  for (INT_PTR n = CheckedCount(ar); n > 0; n--) AddTail(ar.ReadObject(NULL));
}

void CStringList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)GetCount());
    for (POSITION pos = GetHeadPosition(); pos != NULL;) ar << GetNext(pos);
    return;
  }
  for (INT_PTR n = CheckedCount(ar); n > 0; n--) {
    CString s;
    ar >> s;
    AddTail(s);
  }
}

// ---- maps -----------------------------------------------------------------------------

void CMapStringToString::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)GetCount());
    CString key, value;
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
      GetNextAssoc(pos, key, value);
      ar << key << value;
    }
    return;
  }
  for (INT_PTR n = CheckedCount(ar); n > 0; n--) {
    CString key, value;
    ar >> key >> value;
    SetAt(key, value);
  }
}

void CMapStringToOb::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)GetCount());
    CString key;
    CObject* pValue;
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
      GetNextAssoc(pos, key, pValue);
      ar << key;
      ar.WriteObject(pValue);
    }
    return;
  }
  for (INT_PTR n = CheckedCount(ar); n > 0; n--) {
    CString key;
    ar >> key;
    SetAt(key, ar.ReadObject(NULL));
  }
}

void CMapWordToOb::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)GetCount());
    WORD key;
    CObject* pValue;
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
      GetNextAssoc(pos, key, pValue);
      ar << key;
      ar.WriteObject(pValue);
    }
    return;
  }
  for (INT_PTR n = CheckedCount(ar); n > 0; n--) {
    WORD key;
    ar >> key;
    SetAt(key, ar.ReadObject(NULL));
  }
}

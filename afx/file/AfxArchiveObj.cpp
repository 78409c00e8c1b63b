// AfxArchiveObj.cpp - CArchive: object and class tags, and the class record of
// CRuntimeClass (see the design note of AfxArchive.h, invariants AR-1 to AR-6).
#include "afx.h"

#include <string.h>
#include <unordered_map>
#include <vector>

namespace {
// Longest class name a class record may carry; longer names are not classes of ours.
const WORD kMaxClassNameLen = 64;
}  // namespace

// Numbering of one archive. Storing maps each class and object written to its number;
// loading keeps, per number, the class (with the schema of its record) or the object.
struct AfxArchiveMaps {
  struct LoadEntry {
    void* p;          // CRuntimeClass* or CObject*; NULL for an object that failed to load
    UINT nSchema;     // schema of a class record
    bool bClass;
  };
  std::unordered_map<const void*, DWORD> stored;
  std::vector<LoadEntry> loaded;
  DWORD nMapCount = 1;  // next number; 0 is the null object
  AfxArchiveMaps() { loaded.push_back(LoadEntry{NULL, 0, false}); }
};

AfxArchiveMaps& CArchive::Maps() {
  if (m_pMaps == NULL) m_pMaps = new AfxArchiveMaps;
  return *m_pMaps;
}

void CArchive::FreeMaps() {
  delete m_pMaps;
  m_pMaps = NULL;
}

DWORD CArchive::GetMapCount() { return Maps().nMapCount; }

DWORD CArchive::NextIndex() {
  AfxArchiveMaps& maps = Maps();
  if (maps.nMapCount > nMaxMapCount) Throw(CArchiveException::badIndex);
  return maps.nMapCount++;
}

// ---- class record ---------------------------------------------------------------------

void CRuntimeClass::Store(CArchive& ar) const {
  WORD nLen = (WORD)strlen(m_lpszClassName);
  ar << (WORD)(m_wSchema & ~VERSIONABLE_SCHEMA) << nLen;
  ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* AFXAPI CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
  WORD wSchema, nLen;
  ar >> wSchema >> nLen;
  if (pwSchemaNum != NULL) *pwSchemaNum = wSchema;
  if (nLen == 0 || nLen >= kMaxClassNameLen) return NULL;
  char szClassName[kMaxClassNameLen];
  if (ar.Read(szClassName, nLen) != nLen) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  szClassName[nLen] = '\0';
  return FromName(szClassName);
}

// ---- storing --------------------------------------------------------------------------

void CArchive::WriteObjectRef(DWORD nIndex) {
  if (nIndex < wBigObjectTag) {
    *this << (WORD)nIndex;
  } else {
    *this << (WORD)wBigObjectTag << nIndex;
  }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  if (pClassRef == NULL) AfxThrowInvalidArgException();
  CheckOpen();
  if (IsLoading()) Throw(CArchiveException::readOnly);
  // A class without a schema cannot be created again when the stream is read.
  if (!pClassRef->IsSerializable() || pClassRef->m_pfnCreateObject == NULL) Throw(CArchiveException::badClass);
  AfxArchiveMaps& maps = Maps();
  auto it = maps.stored.find(pClassRef);
  if (it != maps.stored.end()) {
    DWORD nIndex = it->second;
    if (nIndex < wBigObjectTag)
      *this << (WORD)(wClassTag | nIndex);
    else
      *this << (WORD)wBigObjectTag << (DWORD)(dwBigClassTag | nIndex);
    return;
  }
  DWORD nIndex = NextIndex();
  *this << (WORD)wNewClassTag;
  pClassRef->Store(*this);
  maps.stored[pClassRef] = nIndex;
}

void CArchive::WriteObject(const CObject* pOb) {
  CheckOpen();
  if (IsLoading()) Throw(CArchiveException::readOnly);
  if (pOb == NULL) {
    *this << (WORD)wNullTag;
    return;
  }
  AfxArchiveMaps& maps = Maps();
  auto it = maps.stored.find(pOb);
  if (it != maps.stored.end()) {
    WriteObjectRef(it->second);
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  maps.stored[pOb] = NextIndex();  // AR-1: the object's number follows its class's
  const_cast<CObject*>(pOb)->Serialize(*this);
}

void CArchive::MapObject(const CObject* pOb) {
  if (pOb == NULL) return;
  AfxArchiveMaps& maps = Maps();
  if (IsStoring()) {
    if (maps.stored.find(pOb) == maps.stored.end()) maps.stored[pOb] = NextIndex();
  } else {
    NextIndex();
    maps.loaded.push_back({const_cast<CObject*>(pOb), 0, false});
  }
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring())
    WriteClass(pClassRef);
  else
    ReadClass(pClassRef);
}

// ---- loading --------------------------------------------------------------------------

void CArchive::LoadMapClass(CRuntimeClass* pClass, UINT nSchema) {
  NextIndex();
  Maps().loaded.push_back({pClass, nSchema, true});
}

CRuntimeClass* CArchive::ReadClassRecord(UINT* pSchema) {
  UINT nSchema = 0;
  CRuntimeClass* pClass = CRuntimeClass::Load(*this, &nSchema);
  // AR-4: only classes that can be created again, with the schema they accept.
  if (pClass == NULL || pClass->m_pfnCreateObject == NULL || !pClass->IsSerializable())
    Throw(CArchiveException::badClass);
  UINT nOwnSchema = pClass->m_wSchema & ~VERSIONABLE_SCHEMA;
  if (nOwnSchema != nSchema && (pClass->m_wSchema & VERSIONABLE_SCHEMA) == 0)
    Throw(CArchiveException::badSchema);
  LoadMapClass(pClass, nSchema);
  *pSchema = nSchema;
  return pClass;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  CheckOpen();
  if (IsStoring()) Throw(CArchiveException::writeOnly);
  WORD wTag;
  *this >> wTag;

  CRuntimeClass* pClass;
  UINT nSchema;
  if (wTag == wNewClassTag) {
    pClass = ReadClassRecord(&nSchema);
  } else {
    DWORD obTag;
    if (wTag == wBigObjectTag)
      *this >> obTag;
    else
      obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    if ((obTag & dwBigClassTag) == 0) {
      // An object reference (or the null tag) where a class may stand.
      if (pObTag == NULL) Throw(CArchiveException::badClass);
      *pObTag = obTag;
      return NULL;
    }
    DWORD nIndex = obTag & ~dwBigClassTag;
    AfxArchiveMaps& maps = Maps();
    if (nIndex == 0 || nIndex >= maps.loaded.size() || !maps.loaded[nIndex].bClass)
      Throw(CArchiveException::badIndex);
    pClass = static_cast<CRuntimeClass*>(maps.loaded[nIndex].p);
    nSchema = maps.loaded[nIndex].nSchema;
  }
  if (pClassRefRequested != NULL && !pClass->IsDerivedFrom(pClassRefRequested))
    Throw(CArchiveException::badClass);
  if (pSchema != NULL) *pSchema = nSchema;
  if (pObTag != NULL) *pObTag = 0;
  return pClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClass = ReadClass(pClassRefRequested, &nSchema, &obTag);
  AfxArchiveMaps& maps = Maps();

  if (pClass == NULL) {
    if (obTag == 0) return NULL;  // the null tag
    if (obTag >= maps.loaded.size() || maps.loaded[obTag].bClass || maps.loaded[obTag].p == NULL)
      Throw(CArchiveException::badIndex);
    CObject* pOb = static_cast<CObject*>(maps.loaded[obTag].p);
    if (pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested)) Throw(CArchiveException::badClass);
    return pOb;
  }

  return CreateAndLoad(pClass, nSchema);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRefRequested) {
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClass = ReadClass(pClassRefRequested, &nSchema, &obTag);
  if (pClass == NULL) Throw(CArchiveException::badIndex);  // AR-8: null or a back reference
  return CreateAndLoad(pClass, nSchema);
}

CObject* CArchive::CreateAndLoad(CRuntimeClass* pClass, UINT nSchema) {
  AfxArchiveMaps& maps = Maps();
  CObject* pOb = pClass->CreateObject();
  if (pOb == NULL) AfxThrowMemoryException();
  size_t nSlot = maps.loaded.size();
  try {
    MapObject(pOb);  // AR-3: numbered before its data is read
  } catch (...) {
    delete pOb;
    throw;
  }
  UINT nSavedSchema = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // AR-6: the half-read object goes, and no number reaches it or the objects read while
    // it was being read (they were its own, now deleted with it, or are lost with it).
    for (size_t i = nSlot; i < m_pMaps->loaded.size(); i++)
      if (!m_pMaps->loaded[i].bClass) m_pMaps->loaded[i].p = NULL;
    m_nObjectSchema = nSavedSchema;
    delete pOb;
    throw;
  }
  m_nObjectSchema = nSavedSchema;
  return pOb;
}

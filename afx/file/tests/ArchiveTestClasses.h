// ArchiveTestClasses.h - small serialisable classes whose stored forms the archive tests
// spell out byte by byte.
#pragma once

#include <afx.h>

// Schema 1. Stored as: LONG value, object (any class or null), string name.
class CArchTestNode : public CObject {
  DECLARE_SERIAL(CArchTestNode)
public:
  LONG m_nValue = 0;
  CObject* m_pNext = NULL;  // not owned
  CString m_strName;
  void Serialize(CArchive& ar) override;
};

// Schema 0. Stored as: WORD value.
class CArchTestLeaf : public CObject {
  DECLARE_SERIAL(CArchTestLeaf)
public:
  WORD m_wValue = 0;
  void Serialize(CArchive& ar) override;
};

// Derived from the leaf, same stored form.
class CArchTestSubLeaf : public CArchTestLeaf {
  DECLARE_SERIAL(CArchTestSubLeaf)
};

// Versionable, current schema 2: schema 1 stored a WORD, schema 2 stores a DWORD.
class CArchTestVersioned : public CObject {
  DECLARE_SERIAL(CArchTestVersioned)
public:
  DWORD m_dwValue = 0;
  UINT m_nLoadedSchema = 0;
  void Serialize(CArchive& ar) override;
};

// Schema 0. Stored as: object (any class or null), then a DWORD version (at most 1, else
// badSchema). Counts its destructions, so that tests can see that a half-read object is
// deleted.
class CArchTestCounted : public CObject {
  DECLARE_SERIAL(CArchTestCounted)
public:
  static int s_nDestroyed;
  CObject* m_pChild = NULL;  // owned
  DWORD m_dwValue = 0;
  ~CArchTestCounted() override;
  void Serialize(CArchive& ar) override;
};

// Schema 0, stores nothing; records the archive's context pointer while serialised.
class CArchTestContextProbe : public CObject {
  DECLARE_SERIAL(CArchTestContextProbe)
public:
  void* m_pSeenDocument = NULL;
  void Serialize(CArchive& ar) override;
};

// Only dynamic: not serialisable.
class CArchTestDynamicOnly : public CObject {
  DECLARE_DYNCREATE(CArchTestDynamicOnly)
};

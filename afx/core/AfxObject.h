// AfxObject.h - CObject, the root of the layer's classes, and CRuntimeClass, the run-time
// class record behind IsKindOf, dynamic creation and serialisation.
//
// Design note
//   Every class declared with DECLARE_DYNAMIC / DECLARE_DYNCREATE / DECLARE_SERIAL owns one
//   static CRuntimeClass, constant-initialised (so it is usable during static construction
//   of other objects), and IMPLEMENT_... registers it in the module's class registry.
//   Invariants:
//   1. The registry holds each class once; registration order does not matter for lookup.
//   2. FromName compares class names exactly (case-sensitive), as stored in archives.
//   3. CreateObject returns NULL (never throws for a missing factory) for a class that was
//      not declared creatable; memory exhaustion raises CMemoryException.
//   4. m_wSchema holds the schema number, with VERSIONABLE_SCHEMA possibly or-ed in;
//      0xFFFF marks a class that is not serialisable.
//   5. A class reaches the registry only when its object file is linked into the module;
//      code that creates a class only by name must reference it once (RUNTIME_CLASS).
#pragma once

#include "AfxDefs.h"

#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                       // schema number of the stored form (invariant 4)
  CObject* (AFXAPI* m_pfnCreateObject)();  // NULL unless DYNCREATE or SERIAL
  CRuntimeClass* m_pBaseClass;          // NULL for CObject
  CRuntimeClass* m_pNextClass;          // registry chain (owned by the registry)

  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  BOOL IsSerializable() const { return m_wSchema != 0xFFFF; }

  // Registry lookups (invariant 2). NULL when the name is unknown.
  static CRuntimeClass* AFXAPI FromName(LPCSTR lpszClassName);
  static CObject* AFXAPI CreateObject(LPCSTR lpszClassName);

  // The class reference of the archive format: store writes the schema and the class
  // name; load reads them back and finds the class in the registry. Defined with the
  // archive (afx/file).
  void Store(CArchive& ar) const;
  static CRuntimeClass* AFXAPI Load(CArchive& ar, UINT* pwSchemaNum);
};

// Adds a class to the module's registry (invariant 1). Called by IMPLEMENT_... through a
// static AFX_CLASSINIT; may be called again for the same class.
void AFXAPI AfxClassInit(CRuntimeClass* pNewClass);
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};

class CDumpContext;

class CObject {
public:
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;

protected:
  CObject() = default;

private:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

public:
  BOOL IsSerializable() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  // Writes or reads the object's own data; the base stores nothing.
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}
  virtual void Dump(CDumpContext& dc) const {}

  static CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
#define _RUNTIME_CLASS(class_name) RUNTIME_CLASS(class_name)

#define DECLARE_DYNAMIC(class_name) \
public: \
  static CRuntimeClass class##class_name; \
  virtual CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name) \
  static CObject* AFXAPI CreateObject();

// The extraction operator is a template so that it is compiled only where an archive
// is used; it reads an object of this class (or a derived one) and checks the class.
#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name) \
  template <class _AfxAr> \
  friend _AfxAr& operator>>(_AfxAr& ar, class_name*& pOb) { \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
    return ar; \
  }

#define _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
  CRuntimeClass class_name::class##class_name = { \
      #class_name, (int)sizeof(class class_name), (UINT)(wSchema), pfnNew, \
      RUNTIME_CLASS(base_class_name), NULL}; \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
  static AFX_CLASSINIT _afx_init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
  CObject* AFXAPI class_name::CreateObject() { return new class_name; } \
  _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
  CObject* AFXAPI class_name::CreateObject() { return new class_name; } \
  _IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// Objects that live outside the leak tracking of the layer (thread and process state).
class CNoTrackObject {
public:
  void* operator new(size_t nSize);
  void operator delete(void* p);
  virtual ~CNoTrackObject() = default;
};

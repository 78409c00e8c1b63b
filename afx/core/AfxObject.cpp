// AfxObject.cpp - CObject, CRuntimeClass and the module's class registry.
#include "afx.h"

// Keeps the chain of runtime class records that answers type queries and creates objects by name,
// and holds the layer's diagnostic output. Static registration objects add records to the chain;
// lookups walk it under the same lock, and creation then goes through the record's factory
// pointer. IsKindOf and IsSerializable reach the record through the virtual GetRuntimeClass, so
// they answer for the object's real class. Failed checks go to a replaceable handler guarded by a
// lock of its own.
CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, NULL, NULL, NULL};

namespace {
// The registry is a chain through m_pNextClass, guarded by a slim lock that needs no
// construction, so classes can register during static initialisation in any order.
SRWLOCK g_classLock = SRWLOCK_INIT;
CRuntimeClass* g_pFirstClass = NULL;
}  // namespace

// Compares record addresses, not names. Linking a known record again could make it its own
// successor, and every later walk would then loop forever.
void AFXAPI AfxClassInit(CRuntimeClass* pNewClass) {
  AcquireSRWLockExclusive(&g_classLock);
  bool bKnown = false;
  for (CRuntimeClass* p = g_pFirstClass; p != NULL && !bKnown; p = p->m_pNextClass) bKnown = (p == pNewClass);
  if (!bKnown) {
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
  }
  ReleaseSRWLockExclusive(&g_classLock);
}

CRuntimeClass* AFXAPI CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (lpszClassName == NULL) return NULL;
  // CObject's record is defined without an AFX_CLASSINIT, so the chain walk would not find it.
  if (strcmp(lpszClassName, "CObject") == 0) return &CObject::classCObject;
  CRuntimeClass* pFound = NULL;
  AcquireSRWLockShared(&g_classLock);
  for (CRuntimeClass* p = g_pFirstClass; p != NULL && pFound == NULL; p = p->m_pNextClass)
    if (strcmp(p->m_lpszClassName, lpszClassName) == 0) pFound = p;
  ReleaseSRWLockShared(&g_classLock);
  // The pointer stays usable after the lock is released, because records are static objects and
  // nothing here unlinks them.
  return pFound;
}

// Translates only std::bad_alloc into the framework's memory exception; anything else a
// constructor throws passes through unchanged.
CObject* CRuntimeClass::CreateObject() {
  if (m_pfnCreateObject == NULL) return NULL;
  try {
    return (*m_pfnCreateObject)();
  } catch (std::bad_alloc&) {
    AfxThrowMemoryException();
  }
}

CObject* AFXAPI CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* pClass = FromName(lpszClassName);
  return pClass == NULL ? NULL : pClass->CreateObject();
}

// A class counts as derived from itself, since the walk starts at this record. A NULL base gives
// FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* p = this; p != NULL; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

void CObject::Serialize(CArchive&) {}

// LPTR returns zero-filled memory from the local heap, so the block must go back through
// LocalFree, as the matching operator delete does.
void* CNoTrackObject::operator new(size_t nSize) {
  void* p = ::LocalAlloc(LPTR, nSize);
  if (p == NULL) AfxThrowMemoryException();
  return p;
}

void CNoTrackObject::operator delete(void* p) {
  if (p != NULL) ::LocalFree(p);
}

// ---- diagnostics ------------------------------------------------------------------
void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...) {
  char buf[1024];
  va_list args;
  va_start(args, lpszFormat);
  // _vsnprintf adds no terminator when the text fills the space, hence the reserved byte and the
  // explicit NUL below; text beyond 1023 characters is cut.
  _vsnprintf(buf, sizeof(buf) - 1, lpszFormat, args);
  va_end(args);
  buf[sizeof(buf) - 1] = '\0';
  OutputDebugStringA(buf);
}

BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine) {
  char buf[512];
  _snprintf(buf, sizeof(buf) - 1, "assertion failed: %s(%d)\n", lpszFileName, nLine);
  buf[sizeof(buf) - 1] = '\0';
  OutputDebugStringA(buf);
  return FALSE;
}

namespace {
// The handler and its context change together under the lock; a failure calls the handler
// outside it, so a handler may report through code that checks again.
CRITICAL_SECTION* AfxCheckLock() {
  static CRITICAL_SECTION cs;
  // The function-local static initialises the section on first use, exactly once, so a check that
  // fails during static construction elsewhere already has a working lock.
  static const bool bInit = (InitializeCriticalSection(&cs), true);
  (void)bInit;
  return &cs;
}
AFX_CHECK_HANDLER g_pfnAfxCheckHandler = NULL;
void* g_pAfxCheckContext = NULL;
}  // namespace

// Hands back the old handler together with its context, so a caller can restore both as a pair. A
// NULL handler selects the default output in AfxCheckFailed.
AFX_CHECK_HANDLER AFXAPI AfxSetCheckHandler(AFX_CHECK_HANDLER pfnHandler, void* pContext, void** ppPrevContext) {
  EnterCriticalSection(AfxCheckLock());
  AFX_CHECK_HANDLER pfnPrev = g_pfnAfxCheckHandler;
  if (ppPrevContext != NULL) *ppPrevContext = g_pAfxCheckContext;
  g_pfnAfxCheckHandler = pfnHandler;
  g_pAfxCheckContext = pContext;
  LeaveCriticalSection(AfxCheckLock());
  return pfnPrev;
}

// Calls a copy of the handler taken under the lock, so a handler replaced at that moment may still
// run once; its context must outlive such a call. The result is false on both paths.
bool AFXAPI AfxCheckFailed(LPCSTR lpszCondition, LPCSTR lpszFileName, int nLine) {
  EnterCriticalSection(AfxCheckLock());
  AFX_CHECK_HANDLER pfn = g_pfnAfxCheckHandler;
  void* pContext = g_pAfxCheckContext;
  LeaveCriticalSection(AfxCheckLock());
  if (pfn != NULL) {
    pfn(lpszCondition, lpszFileName, nLine, pContext);
    return false;
  }
  char buf[768];
  _snprintf(buf, sizeof(buf) - 1, "check failed: %s %s(%d)\n", lpszCondition, lpszFileName, nLine);
  buf[sizeof(buf) - 1] = '\0';
  OutputDebugStringA(buf);
  fputs(buf, stderr);
  fflush(stderr);
  return false;
}

void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine) {
  if (pOb == NULL)
    AfxAssertFailedLine(lpszFileName, nLine);
  else
    pOb->AssertValid();
}

// Tests only for NULL and does not probe the memory; a NULL pointer passes when the length is
// zero.
BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL) { return lp != NULL || nBytes == 0; }
BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int) { return lpsz != NULL; }
BOOL AFXAPI AfxIsValidString(LPCWSTR lpsz, int) { return lpsz != NULL; }

// AfxDefs.h - basic definitions of the framework layer: calling-convention macros,
// diagnostics (ASSERT, VERIFY, TRACE), POSITION, the run-time class macros' helpers,
// the exception macros (TRY/CATCH) and the simple AfxThrow functions.
//
// Design note
//   The layer is linked statically into every module (exe and DLL), so nothing here is
//   exported and every global lives once per module.
//   Invariants:
//   1. Release builds (no _DEBUG) compile ASSERT, ASSERT_VALID and TRACE to nothing;
//      VERIFY always evaluates its argument.
//   2. Framework exceptions are thrown by pointer (CException*) and released with
//      Delete(); the TRY/CATCH macros release the caught object at END_CATCH unless the
//      handler rethrew it with THROW_LAST().
//   3. AfxThrow... functions never return.
//   4. QV_CHECK is active in every build: a false condition goes to the check handler
//      (AfxSetCheckHandler; the program's writes the day log and shows the error box, a
//      test's records it) and the expression answers false. Without a handler the failure
//      is written to the debugger output and the standard error stream: it never passes
//      silently.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif
#define AFX_API
#define AFX_CORE_DATA
#define AFX_DATA
#define AFX_DATADEF
#define AFX_STATIC static
#define AFX_STATIC_DATA static
#define AFX_INLINE inline
#define AFX_NOVTABLE
#define AFX_COMDAT
#define afx_msg
#define DEBUG_NEW new
#define AFX_IMPORT_DATA

#ifndef _countof
#define _countof(a) (sizeof(a) / sizeof((a)[0]))
#endif

class CObject;
class CArchive;
class CString;
struct CRuntimeClass;

// Opaque iteration handle of the lists and maps.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

// ---- diagnostics ---------------------------------------------------------------
void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...) __attribute__((format(ms_printf, 1, 2)));
BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine);

// ---- invariant checks (invariant 4) -------------------------------------------------
typedef void (*AFX_CHECK_HANDLER)(LPCSTR lpszCondition, LPCSTR lpszFileName, int nLine, void* pContext);
// Installs a handler (NULL restores the default); returns the previous one and its context.
AFX_CHECK_HANDLER AFXAPI AfxSetCheckHandler(AFX_CHECK_HANDLER pfnHandler, void* pContext,
                                            void** ppPrevContext = NULL);
// Reports a failed check to the handler; always false.
bool AFXAPI AfxCheckFailed(LPCSTR lpszCondition, LPCSTR lpszFileName, int nLine);
#define QV_CHECK(cond) ((cond) ? true : AfxCheckFailed(#cond, __FILE__, __LINE__))

#ifdef _DEBUG
#define ASSERT(f) ((void)((f) || AfxAssertFailedLine(__FILE__, __LINE__)))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) (::AfxAssertValidObject((pOb), __FILE__, __LINE__))
#define TRACE AfxTrace
#define DEBUG_ONLY(f) (f)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#define TRACE(...) ((void)0)
#define DEBUG_ONLY(f) ((void)0)
#endif
#define TRACE0(sz) TRACE("%s", sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define ASSERT_POINTER(p, type) ASSERT((p) != NULL)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)
#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))
#define ENSURE(cond) do { if (!(cond)) AfxThrowInvalidArgException(); } while (0)
#define ENSURE_ARG(cond) ENSURE(cond)
#define ENSURE_VALID(p) ENSURE((p) != NULL)

BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL bReadWrite = TRUE);
BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int nLength = -1);
BOOL AFXAPI AfxIsValidString(LPCWSTR lpsz, int nLength = -1);

// ---- exceptions without a payload (the classes are in AfxException.h) ---------
[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowUserException();

// Releases the exception caught by a CATCH block when the block ends (invariant 2).
// The links of a thread form a stack, so that a handler that calls e->Delete() itself
// detaches e from its link instead of having it released twice.
struct AFX_EXCEPTION_LINK {
  class CException* m_pException = nullptr;
  AFX_EXCEPTION_LINK* m_pPrev;
  AFX_EXCEPTION_LINK();
  AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
  AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;
  ~AFX_EXCEPTION_LINK();
};

#define TRY { AFX_EXCEPTION_LINK _afxExceptionLink; try {
#define CATCH(class_name, e) } catch (class_name* e) { _afxExceptionLink.m_pException = e;
#define AND_CATCH(class_name, e) } catch (class_name* e) { _afxExceptionLink.m_pException = e;
#define END_CATCH } }
#define CATCH_ALL(e) } catch (CException* e) { _afxExceptionLink.m_pException = e;
#define AND_CATCH_ALL(e) } catch (CException* e) { _afxExceptionLink.m_pException = e;
#define END_CATCH_ALL } }
#define END_TRY } catch (CException* e) { _afxExceptionLink.m_pException = e; } }
#define THROW(e) throw (e)
#define THROW_LAST() do { _afxExceptionLink.m_pException = nullptr; throw; } while (0)

// Lead-byte test of code page 932, the text code page of the programs. Table driven so
// that it does not depend on the thread's or the process's code page.
extern const unsigned char _afxLeadByte932[256];
inline bool AfxIsLeadByte932(unsigned char c) { return _afxLeadByte932[c] != 0; }

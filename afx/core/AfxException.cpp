// AfxException.cpp - the exception classes and the AfxThrow functions.
#include "afx.h"
#include <errno.h>

// Builds, throws, describes and releases the framework's exceptions, which travel as pointers to
// heap objects. The throw functions turn a cause, or a system or errno code mapped to one, into a
// new object, with a static memory exception standing in when allocation fails. A handler asks the
// object for its text, which comes from a fixed string or a table indexed by cause. Release runs
// through a per-thread stack of links, one for each active TRY block, which Delete() searches so
// that no link keeps a pointer to an object already released.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
// Innermost link of this thread. Being per thread, the stack needs no lock.
thread_local AFX_EXCEPTION_LINK* t_pTopLink = nullptr;
}

// Pushes itself on the stack. Links must be destroyed in reverse order of construction, which
// holds for the automatic object that TRY declares.
AFX_EXCEPTION_LINK::AFX_EXCEPTION_LINK() : m_pPrev(t_pTopLink) { t_pTopLink = this; }

// Runs on every way out of the TRY block, including a return or a throw from the handler. After
// THROW_LAST() the pointer is already null, so the exception still in flight is left alone.
AFX_EXCEPTION_LINK::~AFX_EXCEPTION_LINK() {
  // The link leaves the stack and drops its pointer before Delete() is called, so the search there
  // starts at the enclosing link and never touches this one.
  t_pTopLink = m_pPrev;
  CException* p = m_pException;
  m_pException = nullptr;
  if (p != nullptr) p->Delete();
}

void CException::Delete() {
  // The whole stack is searched, not just the top, because a handler may delete an exception held
  // by an outer link while inside a nested TRY. A link left pointing at it would release it a
  // second time.
  for (AFX_EXCEPTION_LINK* pLink = t_pTopLink; pLink != nullptr; pLink = pLink->m_pPrev)
    if (pLink->m_pException == this) pLink->m_pException = nullptr;
  // An object whose m_bAutoDelete is not positive outlives the call, as one that was not allocated
  // with new must.
  if (m_bAutoDelete > 0) delete this;
}

BOOL AFXAPI CException::CopyMessage(LPCSTR lpszText, LPSTR lpszError, UINT nMaxError) {
  if (lpszError == NULL || nMaxError == 0) return FALSE;
  // The buffer is cleared before the text is tested, so a caller that ignores FALSE still finds an
  // empty string rather than old contents.
  lpszError[0] = '\0';
  if (lpszText == NULL || *lpszText == '\0') return FALSE;
  // Copies at most nMaxError - 1 characters and always terminates; a longer text is cut.
  lstrcpynA(lpszError, lpszText, (int)nMaxError);
  return TRUE;
}

// The base class has no text of its own: passing NULL empties the buffer and answers FALSE, which
// sends ReportError to its fallbacks.
BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != NULL) *pnHelpContext = 0;
  return CopyMessage(NULL, lpszError, nMaxError);
}

// Tries three sources in turn: the exception's own text, the string resource nMessageID, then a
// fixed sentence. A box is therefore shown even for an exception without text, and nMessageID
// matters only when the first source fails.
int CException::ReportError(UINT nType, UINT nMessageID) {
  char szErrorMessage[512];
  UINT nHelpContext = 0;
  if (GetErrorMessage(szErrorMessage, _countof(szErrorMessage), &nHelpContext))
    return AfxMessageBox(szErrorMessage, nType, nHelpContext);
  CString strText;
  if (nMessageID != 0 && strText.LoadString(nMessageID)) return AfxMessageBox(strText, nType, nHelpContext);
  return AfxMessageBox("予期しないエラーが発生しました。", nType, nHelpContext);
}

BOOL CSimpleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != NULL) *pnHelpContext = 0;
  return CopyMessage(GetDefaultText(), lpszError, nMaxError);
}

LPCSTR CMemoryException::GetDefaultText() const { return "メモリが不足しています。"; }
LPCSTR CNotSupportedException::GetDefaultText() const { return "この操作はサポートされていません。"; }
LPCSTR CInvalidArgException::GetDefaultText() const { return "パラメータが正しくありません。"; }
LPCSTR CResourceException::GetDefaultText() const { return "リソースが不足しています。"; }

// ---- file exceptions ----------------------------------------------------------------
CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

// Many system codes fold into one cause, so the mapping cannot be reversed; ThrowOsError passes
// the original code along for callers that need the detail. A code not listed becomes
// genericException.
int AFXAPI CFileException::OsErrorToException(LONG lOsError) {
  switch ((DWORD)lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE:
      return accessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_ACCESS:
      return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_NO_MORE_FILES: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
      return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_NOT_READY:
      return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
      return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

int AFXAPI CFileException::ErrnoToException(int nErrno) {
  switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case EPERM:
    case EACCES:
    case EEXIST:
    case EROFS:
      return accessDenied;
    case EMFILE: return tooManyOpenFiles;
    case EBADF: return invalidFile;
    // EINVAL counts as a failed seek here, not as a bad argument.
    case EINVAL:
    case ESPIPE:
      return badSeek;
    case EIO: return hardIO;
    case ENOSPC: return diskFull;
    case ENAMETOOLONG:
    case ENOTDIR:
      return badPath;
    case EDEADLK: return lockViolation;
    default: return genericException;
  }
}

void AFXAPI CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
  AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void AFXAPI CFileException::ThrowErrno(int nErrno, LPCSTR lpszFileName) {
  // The errno value goes into the same member as a system error code, so its meaning depends on
  // the route: 13 is EACCES from here but ERROR_INVALID_DATA from ThrowOsError.
  AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

namespace {
// Texts by cause; "%1" is replaced by the file name.
const char* const g_fileCauseText[] = {
    "エラーはありません。",                                      // none
    "%1 へのアクセス中に予期しないエラーが発生しました。",      // genericException
    "%1 が見つかりません。",                                     // fileNotFound
    "%1 のパスが正しくありません。",                             // badPath
    "開いているファイルが多すぎるため %1 を開けません。",        // tooManyOpenFiles
    "%1 へのアクセスが拒否されました。",                         // accessDenied
    "%1 は正しくないファイルです。",                             // invalidFile
    "%1 は現在のディレクトリのため削除できません。",             // removeCurrentDir
    "ディレクトリがいっぱいのため %1 を作成できません。",        // directoryFull
    "%1 のシークに失敗しました。",                               // badSeek
    "%1 へのアクセス中にハードウェア エラーが発生しました。",   // hardIO
    "%1 は他のプロセスが使用中です (共有違反)。",                // sharingViolation
    "%1 はロックされています。",                                 // lockViolation
    "ディスクがいっぱいです (%1)。",                             // diskFull
    "%1 の終わりを越えて読み込もうとしました。",                 // endOfFile
};

// Indexed by cause, so the order must match the cause values, and a new cause needs its text at
// the same position. The two tables number differently: endOfFile is entry 3 here and 14 in the
// file table.
const char* const g_archiveCauseText[] = {
    "エラーはありません。",                                  // none
    "%1 の読み書き中に予期しないエラーが発生しました。",    // genericException
    "読み込み用に開いた %1 に書き込もうとしました。",        // readOnly
    "%1 の終わりを越えて読み込もうとしました。",             // endOfFile
    "書き込み用に開いた %1 から読み込もうとしました。",      // writeOnly
    "%1 の形式が正しくありません。",                         // badIndex
    "%1 に予期しないオブジェクトが含まれています。",         // badClass
    "%1 のバージョンが正しくありません。",                   // badSchema
};

// Fails only when there is no buffer to fill. The range test must come before the table is read:
// with the 8 archive texts, a cause of 8 or -1 becomes 1.
BOOL CauseMessage(const char* const* table, int nCount, int cause, const CString& strFileName, LPSTR lpszError,
                  UINT nMaxError) {
  if (lpszError == NULL || nMaxError == 0) return FALSE;
  if (cause < 0 || cause >= nCount) cause = 1;  // an unknown cause reads as a generic error
  // Without a name the word for "file" takes its place, so the sentence still has a subject.
  CString strName = strFileName.IsEmpty() ? CString("ファイル") : strFileName;
  CString strText = table[cause];
  strText.Replace("%1", strName);
  lstrcpynA(lpszError, strText, (int)nMaxError);
  return TRUE;
}
}  // namespace

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != NULL) *pnHelpContext = 0;
  return CauseMessage(g_fileCauseText, (int)_countof(g_fileCauseText), m_cause, m_strFileName, lpszError, nMaxError);
}

CArchiveException::CArchiveException(int cause, LPCSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != NULL) *pnHelpContext = 0;
  return CauseMessage(g_archiveCauseText, (int)_countof(g_archiveCauseText), m_cause, m_strFileName, lpszError,
                      nMaxError);
}

// ---- throwing ---------------------------------------------------------------------
namespace {
// Raised when even the exception object cannot be allocated.
CMemoryException g_simpleMemoryException(FALSE);

// Throws with the static type T*, which is what catch clauses match on, so T must be the exact
// class wanted. Arguments are passed by value; a file name need only stay valid until the
// constructor has copied it into its CString.
template <class T, class... A>
[[noreturn]] void ThrowNew(A... args) {
  // The nothrow form returns NULL on failure, so running out of memory here leads to the static
  // object instead of a std::bad_alloc, which the CATCH macros would not catch.
  T* p = new (std::nothrow) T(args...);
  if (p == NULL) throw static_cast<CMemoryException*>(&g_simpleMemoryException);
  throw p;
}
}  // namespace

void AFXAPI AfxThrowMemoryException() { ThrowNew<CMemoryException>(); }
void AFXAPI AfxThrowNotSupportedException() { ThrowNew<CNotSupportedException>(); }
void AFXAPI AfxThrowInvalidArgException() { ThrowNew<CInvalidArgException>(); }
void AFXAPI AfxThrowResourceException() { ThrowNew<CResourceException>(); }
void AFXAPI AfxThrowUserException() { ThrowNew<CUserException>(); }
// A bad index arrives as a CInvalidArgException, so handlers cannot tell it from other bad
// arguments by class.
void AFXAPI AfxThrowArrayIndex() { AfxThrowInvalidArgException(); }

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName) {
  ThrowNew<CFileException>(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName) {
  ThrowNew<CArchiveException>(cause, lpszArchiveName);
}

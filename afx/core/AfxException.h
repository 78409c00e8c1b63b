// AfxException.h - the framework's exceptions: thrown by pointer, released with Delete().
//
// Design note
//   `throw new CXxxException(...)` (or AfxThrowXxx) raises; a handler catches
//   `CException* e` (or a derived pointer) and calls e->Delete() when done, or rethrows.
//   Invariants:
//   1. Delete() frees an exception created on the heap (m_bAutoDelete TRUE) and does
//      nothing for a static or stack object (m_bAutoDelete FALSE).
//   2. GetErrorMessage always NUL-terminates its buffer and returns FALSE when the
//      exception has no text (CUserException).
//   3. Exceptions stay inside the module that threw them: the window layer catches them at
//      every window procedure, timer and callback boundary, and engine exports catch them
//      before returning to the host.
//   4. Cause codes of CFileException and CArchiveException keep the numbers of the
//      framework (they are shown in messages and stored in logs).
#pragma once

#include "AfxObject.h"
#include "AfxString.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
public:
  CException() : m_bAutoDelete(TRUE) {}
  explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}
  ~CException() override = default;

  void Delete();  // invariant 1

  virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
  // Shows the error text through the message-box seam (AfxPrompt.h); nMessageID is the
  // string shown when the exception has no text of its own.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

  BOOL m_bAutoDelete;

protected:
  // Copies a text into the caller's buffer (invariant 2).
  static BOOL AFXAPI CopyMessage(LPCSTR lpszText, LPSTR lpszError, UINT nMaxError);
};

// Exceptions whose text is fixed by the class.
class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)
public:
  CSimpleException() = default;
  explicit CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

protected:
  virtual LPCSTR GetDefaultText() const { return NULL; }
};

class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)
public:
  CMemoryException() = default;
  explicit CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
protected:
  LPCSTR GetDefaultText() const override;
};

class CNotSupportedException : public CSimpleException {
  DECLARE_DYNAMIC(CNotSupportedException)
public:
  CNotSupportedException() = default;
  explicit CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
protected:
  LPCSTR GetDefaultText() const override;
};

class CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)
public:
  CInvalidArgException() = default;
  explicit CInvalidArgException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
protected:
  LPCSTR GetDefaultText() const override;
};

class CResourceException : public CSimpleException {
  DECLARE_DYNAMIC(CResourceException)
public:
  CResourceException() = default;
  explicit CResourceException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
protected:
  LPCSTR GetDefaultText() const override;
};

// Raised to abandon an operation the user cancelled (no text of its own).
class CUserException : public CSimpleException {
  DECLARE_DYNAMIC(CUserException)
public:
  CUserException() = default;
  explicit CUserException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszArchiveName = NULL);

  int m_cause;
  LONG m_lOsError;          // GetLastError() value or errno, -1 when unknown
  CString m_strFileName;

  // Maps a Windows error code / a C runtime errno to a cause.
  static int AFXAPI OsErrorToException(LONG lOsError);
  static int AFXAPI ErrnoToException(int nErrno);
  [[noreturn]] static void AFXAPI ThrowOsError(LONG lOsError, LPCSTR lpszFileName = NULL);
  [[noreturn]] static void AFXAPI ThrowErrno(int nErrno, LPCSTR lpszFileName = NULL);

  // Text of the cause with the file name inserted.
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
public:
  enum {
    none,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema
  };

  explicit CArchiveException(int cause = none, LPCSTR lpszArchiveName = NULL);

  int m_cause;
  CString m_strFileName;

  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = NULL);
[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = NULL);

// AfxFile.h - files of the framework layer: CFile, CStdioFile, CMemFile, CSharedFile, CFileFind.
//
// Design note
// CFile wraps a Win32 file handle (CreateFile with the open and share modes); CStdioFile adds
// line-oriented text access for CP932 text files; CMemFile keeps the "file" in a growing block
// of memory (an archive over resource bytes, a chart copied through memory); CSharedFile does the
// same in movable global memory so that a finished block can be handed to the clipboard.
// CFileFind enumerates the entries of a folder that match a wildcard.
//
// Invariants:
//   1. Every failing file operation raises a CFileException whose cause is mapped from the
//      system error (the system error itself is kept in m_lOsError); Open with an error object
//      reports the same through it and returns FALSE instead.
//   2. Path texts are CP932: the last component is found with a multibyte-aware search, so a
//      trail byte 0x5C inside a Japanese name is never taken for a folder separator.
//   3. A memory file never reallocates or frees a block it did not allocate: growing past an
//      attached block moves the data into a block of its own (Detach then hands that one out).
//   4. In text mode CStdioFile reads CR LF as one '\n' and writes '\n' as CR LF; in binary mode
//      bytes pass unchanged. ReadString never splits a double-byte character ('\r' and '\n' are
//      never trail bytes in CP932).
//   5. CFileFind answers about the entry found by the last FindNextFile; FindNextFile returns
//      FALSE when that entry is the last one (the entry itself is still valid).
//
// States of a CFile: closed (m_hFile == hFileNull) -> Open -> open -> Close/Abort -> closed.
#pragma once

#include "AfxObject.h"
#include "AfxString.h"
#include "AfxException.h"
#include "AfxTime.h"

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
public:
  enum OpenFlags : UINT {
    modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
    shareCompat = 0x0000, shareExclusive = 0x0010, shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030, shareDenyNone = 0x0040,
    modeNoInherit = 0x0080, modeCreate = 0x1000, modeNoTruncate = 0x2000,
    typeText = 0x4000, typeBinary = 0x8000,
    osNoBuffer = 0x10000, osWriteThrough = 0x20000, osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum Attribute : BYTE {
    normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04,
    volume = 0x08, directory = 0x10, archive = 0x20,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  static const HANDLE hFileNull;

  CFile();
  explicit CFile(HANDLE hFile);               // adopts an open handle; not closed on delete
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);  // throws CFileException on failure
  virtual ~CFile();

  HANDLE m_hFile;
  operator HANDLE() const { return m_hFile; }

  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);

  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);

  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual void Flush();
  virtual void Close();
  virtual void Abort();   // closes without raising

  virtual CString GetFileName() const;   // "name.ext"
  virtual CString GetFileTitle() const;  // "name"
  virtual CString GetFilePath() const;   // the full path given to Open
  virtual void SetFilePath(LPCTSTR lpszNewName);

  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void Remove(LPCTSTR lpszFileName);

protected:
  BOOL m_bCloseOnDelete;
  CString m_strFileName;   // full path

  [[noreturn]] void ThrowLastError() const;
};

// Text access on top of CFile: see invariant 4. Opened as text unless typeBinary is given.
class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
public:
  CStdioFile();
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  virtual ~CStdioFile();

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;

  // Reads one line without its '\n'; FALSE when the file holds no more text.
  virtual BOOL ReadString(CString& rString);
  // Reads at most nMax - 1 bytes up to and including '\n'; NULL at the end of the file.
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  virtual void WriteString(LPCTSTR lpsz);

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  BOOL IsTextMode() const { return m_bText; }

protected:
  enum { kBufSize = 4096 };
  BOOL m_bText;
  BYTE* m_pReadBuf;      // raw bytes read ahead of the position the caller sees
  UINT m_nReadPos;       // next unread byte in m_pReadBuf
  UINT m_nReadLen;       // bytes held in m_pReadBuf
  BOOL m_bReadEof;       // the handle returned 0 bytes

  int PeekByte();        // raw next byte or -1
  int GetTextByte();     // next byte after text translation or -1
  void DropReadAhead();  // moves the handle back to the caller's position
  void WriteRaw(const void* lpBuf, UINT nCount);
};

// A file in memory (invariant 3). nGrowBytes is the step in which the block grows; 0 makes a
// fixed-size file over an attached block.
class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  virtual ~CMemFile();

  // The attached bytes are the file's content (its length is nBufferSize); the file reads and
  // writes them in place and never frees them.
  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands out the block and empties the file. A block the file allocated itself belongs to the
  // caller afterwards (free it with free()).
  BYTE* Detach();

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

protected:
  virtual BYTE* Alloc(SIZE_T nBytes);
  virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
  virtual void Free(BYTE* lpMem);
  virtual void GrowFile(SIZE_T dwNewLen);

  SIZE_T m_nGrowBytes;
  SIZE_T m_nPosition;
  SIZE_T m_nBufferSize;
  SIZE_T m_nFileSize;
  BYTE* m_lpBuffer;
  BOOL m_bAutoDelete;   // the block was allocated by this file (Alloc/Realloc/Free apply)
};

// A memory file in global memory; the block stays locked while the file holds it.
class CSharedFile : public CMemFile {
  DECLARE_DYNAMIC(CSharedFile)
public:
  explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
  virtual ~CSharedFile();

  // Hands the global block (unlocked, sized to the file's length) to the caller, for instance
  // for SetClipboardData, and empties the file.
  HGLOBAL Detach();
  // Reads or writes an existing global block (for instance clipboard data). With bAllowGrow
  // FALSE the file cannot grow past the block's size.
  void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

  void Close() override;
  void Abort() override { Close(); }

protected:
  BYTE* Alloc(SIZE_T nBytes) override;
  BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
  void Free(BYTE* lpMem) override;
  void GrowFile(SIZE_T dwNewLen) override;

  UINT m_nAllocFlags;
  HGLOBAL m_hGlobalMemory;
  BOOL m_bAllowGrow;
};

// Folder enumeration (invariant 5).
class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)
public:
  CFileFind();
  virtual ~CFileFind();

  // pstrName is a path with wildcards; NULL means "*.*" in the current folder.
  virtual BOOL FindFile(LPCTSTR pstrName = NULL, DWORD dwUnused = 0);
  virtual BOOL FindNextFile();
  void Close();

  ULONGLONG GetLength() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;
  virtual CString GetRoot() const;   // the folder searched, without a trailing backslash

  virtual BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
  virtual BOOL GetLastAccessTime(FILETIME* pTimeStamp) const;
  virtual BOOL GetCreationTime(FILETIME* pTimeStamp) const;
  virtual BOOL GetLastWriteTime(CTime& refTime) const;
  virtual BOOL GetLastAccessTime(CTime& refTime) const;
  virtual BOOL GetCreationTime(CTime& refTime) const;

  virtual BOOL MatchesMask(DWORD dwMask) const;
  virtual BOOL IsDots() const;   // "." or ".."
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
  BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
  BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
  BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }

protected:
  HANDLE m_hContext;
  WIN32_FIND_DATAA m_found;    // the entry the Get* functions describe
  WIN32_FIND_DATAA m_next;     // the entry FindNextFile moves to
  BOOL m_bHaveFound;
  BOOL m_bHaveNext;
  CString m_strRoot;
};

// Byte offset of the last component of a CP932 path: just after the last '\\', '/' or
// drive ':' found on a character boundary (invariant 2); 0 when there is none.
int AFXAPI AfxFileNameOffset(LPCSTR lpszPath);
// A file name without its extension (the part from the last '.' on); a leading dot is kept.
CString AFXAPI AfxFileTitleOf(const CString& strName);

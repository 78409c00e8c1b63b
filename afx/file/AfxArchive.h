// AfxArchive.h - CArchive, the object archive of the framework layer.
//
// Design note
// A CArchive writes (store mode) or reads (load mode) a byte stream over a CFile. The stream
// is the one the Windows framework's archive produces, so stored grid layouts, clipboard style
// blocks and saved bar states exchange bytes with it unchanged. Its forms:
//   primitives  little-endian: BYTE, char, bool 1 byte; WORD, short, wchar_t 2; LONG, DWORD,
//               int, UINT, float 4; LONGLONG, ULONGLONG, double 8.
//   count       WORD below 0xFFFF; else WORD 0xFFFF and DWORD below 0xFFFFFFFF; else
//               WORD 0xFFFF, DWORD 0xFFFFFFFF and a 64-bit count (WriteCount/ReadCount).
//   string      narrow: length BYTE below 0xFF; else 0xFF and WORD below 0xFFFE; else 0xFF,
//               0xFFFF and DWORD (0xFFFFFFFF then a 64-bit length); then the CP932 bytes.
//               wide: 0xFF 0xFFFE, then the length in UTF-16 units in the narrow form, then
//               the units. Written narrow unless the archive is set to write wide strings
//               (SetStoreWideStrings); both forms read, wide text converted to CP932.
//   object      WORD tag: 0x0000 null; 0xFFFF new class (WORD schema, WORD name length, the
//               name) followed by the object's own data; 0x8000|n an object of the class
//               numbered n; n an object already numbered n; 0x7FFF and a DWORD: with the top
//               bit set a class (0x80000000|n), otherwise an object.
//
// Invariants (tests name them AR-n):
//   1. Classes and objects share one numbering sequence from 1 (0 is the null object); a
//      class record takes its number before the object that follows it.
//   2. A number below 0x7FFF is written in a WORD tag; every other number behind 0x7FFF as a
//      DWORD. Reading accepts both forms for any number.
//   3. An object being loaded is numbered before its Serialize runs, so its members can
//      refer back to it; GetObjectSchema answers the schema of its class record.
//   4. A class record is accepted when its name is registered with dynamic creation and its
//      schema equals the class's (or the class is VERSIONABLE_SCHEMA); otherwise badClass or
//      badSchema. ReadObject with an expected class raises badClass for any other class.
//   5. A malformed or truncated stream ends in a CArchiveException (endOfFile when the data
//      ends, badIndex for a reference to no object or class or an impossible length, badClass,
//      badSchema), never in an access out of range. Lengths and counts read from the stream
//      allocate memory only as their data actually arrives.
//   6. An object whose loading raises is deleted before the exception passes on, and no
//      later reference can reach it.
//   7. Primitive reads raise endOfFile when the data ends; Read of raw bytes returns the
//      count it got; ReadString returns FALSE/NULL at the end.
//   8. ReadOwnedObject hands out only objects it created itself: the null tag and a reference
//      to an object already read raise badIndex, so no stream gives one object two owners.
//   9. GetBytesLeft never answers less than the bytes that can still be read; a caller may
//      refuse a stored count whose data cannot fit in it before allocating for that count.
//
// States: open for storing or loading -> closed by Close (store: the buffer is written;
// load: the file is put back just after the last byte consumed) or Abort (nothing written).
// The file itself stays open; the destructor closes an open archive (Abort with
// bNoFlushOnDelete).
#pragma once

#include "AfxObject.h"
#include "AfxString.h"
#include "AfxException.h"

class CFile;
class CDocument;
struct AfxArchiveMaps;

class CArchive {
public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
  ~CArchive();

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsByteSwapping() const { return FALSE; }
  BOOL IsBufferEmpty() const { return m_lpReadCur == m_lpReadMax; }
  CFile* GetFile() const { return m_pFile; }

  // Schema of the class record of the object being loaded (invariant 3); valid once, in
  // the object's Serialize; (UINT)-1 afterwards and while storing.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Context of the objects being serialised (the document, or any object its Serialize
  // code agrees on, such as the styles map of a grid).
  CDocument* m_pDocument;
  // Typed context for objects that are not documents (the styles map that nested grid styles
  // resolve their base styles against); saved and restored by the code that sets it.
  CObject* m_pContextObject;
  // Name used in the archive's exceptions: the path of the file, empty for memory files.
  CString m_strFileName;

  // Raw bytes.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  void Flush();
  void Close();
  void Abort();

  // Text lines: WriteString writes the characters only; ReadString reads up to '\n' and
  // drops the line end ("\r\n" or "\n"). The buffer form reads at most nMax - 1 bytes.
  void WriteString(LPCTSTR lpsz);
  LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  BOOL ReadString(CString& rString);

  // Objects and classes.
  CObject* ReadObject(const CRuntimeClass* pClass);
  // Reads an object for an owning container (invariant 8): a new object of the class (or a
  // derived one), never null and never one that was read before.
  CObject* ReadOwnedObject(const CRuntimeClass* pClass);
  void WriteObject(const CObject* pOb);
  // Next number of the shared numbering (invariant 1): a ReadObject that leaves it unchanged
  // answered a reference to an object read before (or null), not a new object.
  DWORD GetMapCount();
  // Numbers an object without writing it (it is known to both sides, such as the document).
  void MapObject(const CObject* pOb);
  void WriteClass(const CRuntimeClass* pClassRef);
  // Reads a class record or class reference; pObTag receives an object tag found instead
  // (without pObTag that is badClass).
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                           DWORD* pObTag = NULL);
  void SerializeClass(const CRuntimeClass* pClassRef);

  // Memory that readers may give structures whose size the stream states without carrying
  // their data (sparse arrays indexed by row or column): each reader charges what it is about
  // to allocate, and past the budget the stream is refused with badIndex (invariant 5).
  enum : ULONGLONG { nDefaultLoadBudget = 128u << 20 };
  void ChargeLoadMemory(ULONGLONG nBytes);
  ULONGLONG GetLoadBudget() const { return m_nLoadBudget; }

  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR dwCount);
  // Load mode: the bytes buffered plus those of the file past its position (invariant 9);
  // (ULONGLONG)-1 when the file cannot tell its length.
  ULONGLONG GetBytesLeft();

  // Strings in the length-prefixed form. Stored formats whose records hold UTF-16 text ask
  // for the wide form; the setting affects only writing.
  void SetStoreWideStrings(BOOL bWide) { m_bWideStrings = bWide; }
  BOOL IsStoringWideStrings() const { return m_bWideStrings; }
  void WriteCString(LPCSTR lpsz, int nLength);
  CString ReadCString();

  CArchive& operator<<(BYTE by) { return WriteValue(by); }
  CArchive& operator<<(WORD w) { return WriteValue(w); }
  CArchive& operator<<(LONG l) { return WriteValue(l); }
  CArchive& operator<<(DWORD dw) { return WriteValue(dw); }
  CArchive& operator<<(int i) { return WriteValue((LONG)i); }
  CArchive& operator<<(UINT u) { return WriteValue((LONG)u); }
  CArchive& operator<<(short w) { return WriteValue((WORD)w); }
  CArchive& operator<<(char ch) { return WriteValue((BYTE)ch); }
  CArchive& operator<<(wchar_t ch) { return WriteValue((WORD)ch); }
  CArchive& operator<<(bool b) { return WriteValue((BYTE)(b ? 1 : 0)); }
  CArchive& operator<<(float f) { return WriteValue(f); }
  CArchive& operator<<(double d) { return WriteValue(d); }
  CArchive& operator<<(LONGLONG ll) { return WriteValue(ll); }
  CArchive& operator<<(ULONGLONG ull) { return WriteValue(ull); }
  CArchive& operator<<(const CObject* pOb) { WriteObject(pOb); return *this; }
  // A plain text is written in the string form (not as a pointer converted to bool).
  CArchive& operator<<(LPCSTR lpsz) { WriteCString(lpsz, lpsz ? (int)strlen(lpsz) : 0); return *this; }

  CArchive& operator>>(BYTE& by) { return ReadValue(by); }
  CArchive& operator>>(WORD& w) { return ReadValue(w); }
  CArchive& operator>>(LONG& l) { return ReadValue(l); }
  CArchive& operator>>(DWORD& dw) { return ReadValue(dw); }
  CArchive& operator>>(int& i) { LONG l; ReadValue(l); i = (int)l; return *this; }
  CArchive& operator>>(UINT& u) { LONG l; ReadValue(l); u = (UINT)l; return *this; }
  CArchive& operator>>(short& w) { WORD v; ReadValue(v); w = (short)v; return *this; }
  CArchive& operator>>(char& ch) { BYTE v; ReadValue(v); ch = (char)v; return *this; }
  CArchive& operator>>(wchar_t& ch) { WORD v; ReadValue(v); ch = (wchar_t)v; return *this; }
  CArchive& operator>>(bool& b) { BYTE v; ReadValue(v); b = v != 0; return *this; }
  CArchive& operator>>(float& f) { return ReadValue(f); }
  CArchive& operator>>(double& d) { return ReadValue(d); }
  CArchive& operator>>(LONGLONG& ll) { return ReadValue(ll); }
  CArchive& operator>>(ULONGLONG& ull) { return ReadValue(ull); }
  CArchive& operator>>(CObject*& pOb) { pOb = ReadObject(NULL); return *this; }
  CArchive& operator>>(const CObject*& pOb) { pOb = ReadObject(NULL); return *this; }

  // Tags of the object stream.
  enum : WORD { wNullTag = 0, wNewClassTag = 0xFFFF, wClassTag = 0x8000, wBigObjectTag = 0x7FFF };
  enum : DWORD { dwBigClassTag = 0x80000000, nMaxMapCount = 0x7FFFFFFE };

private:
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  UINT m_nMode;
  BOOL m_bWideStrings;
  ULONGLONG m_nLoadBudget;
  CFile* m_pFile;
  UINT m_nObjectSchema;
  UINT m_nBufSize;
  BOOL m_bUserBuf;
  BYTE* m_lpBufStart;
  // Load mode: unread bytes are [m_lpReadCur, m_lpReadMax); the write pointers are equal.
  // Store mode: pending bytes are [m_lpBufStart, m_lpWriteCur), room up to m_lpWriteMax;
  // the read pointers are equal. So each fast path needs no mode test.
  BYTE* m_lpReadCur;
  BYTE* m_lpReadMax;
  BYTE* m_lpWriteCur;
  BYTE* m_lpWriteMax;
  AfxArchiveMaps* m_pMaps;  // object and class numbering, made on first use

  template <class T>
  CArchive& WriteValue(T v) {
    if ((size_t)(m_lpWriteMax - m_lpWriteCur) < sizeof(T)) MakeRoom((UINT)sizeof(T));
    memcpy(m_lpWriteCur, &v, sizeof(T));
    m_lpWriteCur += sizeof(T);
    return *this;
  }
  template <class T>
  CArchive& ReadValue(T& v) {
    if ((size_t)(m_lpReadMax - m_lpReadCur) < sizeof(T)) FillOrThrow((UINT)sizeof(T));
    memcpy(&v, m_lpReadCur, sizeof(T));
    m_lpReadCur += sizeof(T);
    return *this;
  }

  void MakeRoom(UINT nBytes);
  UINT FillBuffer(UINT nBytesNeeded);  // returns the bytes now buffered
  void FillOrThrow(UINT nBytesNeeded);
  int GetByte();                       // next byte or -1 at the end
  void CheckOpen() const;
  [[noreturn]] void Throw(int nCause) const;
  void ReadExact(void* lpBuf, UINT nCount);
  ULONGLONG ReadStringLength(BOOL& bWide);
  void WriteStringLength(DWORD dwLen);

  AfxArchiveMaps& Maps();
  void FreeMaps();
  DWORD NextIndex();
  void WriteObjectRef(DWORD nIndex);
  CRuntimeClass* ReadClassRecord(UINT* pSchema);
  CObject* CreateAndLoad(CRuntimeClass* pClass, UINT nSchema);
  void LoadMapClass(CRuntimeClass* pClass, UINT nSchema);
};

// Strings (narrow form written; see the design note).
inline CArchive& AFXAPI operator<<(CArchive& ar, const CString& string) {
  ar.WriteCString(string, string.GetLength());
  return ar;
}
inline CArchive& AFXAPI operator>>(CArchive& ar, CString& string) {
  string = ar.ReadCString();
  return ar;
}

// CQRegistry.h - one open key of the Windows registry, with reads that can create a missing
// value with its default, so that every setting is present in the registry after its first
// read and can then be edited there.
//
// Status codes of the reads and writes:
//   QVREG_OK 0        done (value read or written)
//   QVREG_MISSING 1   value missing and not created
//   QVREG_WRONGTYPE 2 value present with another registry type than asked for
//   QVREG_FAILED 3    anything else: a failed write, a value larger than the read buffer,
//                     no key open
// States: no key --Open--> key open --Close/destructor--> no key. Open on an object that
//   already holds a key refuses and keeps that key.
#pragma once

#include <afx.h>

enum { QVREG_OK = 0, QVREG_MISSING = 1, QVREG_WRONGTYPE = 2, QVREG_FAILED = 3 };

class CQRegistry {
public:
  enum { STRING_BUFFER = 1024 };  // bytes a string read takes, terminating zero included

  CQRegistry() : m_hKey(NULL) {}
  virtual ~CQRegistry();

  int IsOpen() const { return m_hKey != NULL ? 1 : 0; }
  // 1 when the key was opened. bCreate: create or open with all access rights; otherwise
  // open an existing key for reading only.
  int Open(HKEY hRoot, LPCSTR pszSubKey, int bCreate);
  LONG Close();

  // value is changed only when the result is QVREG_OK.
  int ReadDword(LPCSTR pszName, int& nValue, int bCreate, int nDefault);
  int ReadString(LPCSTR pszName, CString& strValue, int bCreate, LPCSTR pszDefault);
  int WriteDword(LPCSTR pszName, int nValue);
  int WriteString(LPCSTR pszName, LPCSTR pszText);

private:
  CQRegistry(const CQRegistry&) = delete;
  CQRegistry& operator=(const CQRegistry&) = delete;

  HKEY m_hKey;
};

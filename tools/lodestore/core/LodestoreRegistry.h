// LodestoreRegistry.h - one open registry key with reads that create a missing value with
// its default, the way the system keeps its settings (the utility reads the installation
// folder and reads and writes the ODBC tuning values through it).
//
// Design note
//   An object holds at most one key; every read and write needs it open. Status codes:
//   0 done, 1 value missing and not created, 2 value of another registry type,
//   3 any other failure (a failed write, a value larger than the read buffer).
//   Invariants:
//   1. Open on an object that holds a key fails and keeps that key.
//   2. A read with create writes the default when the value is missing, so that the value
//      is present (and editable) after its first read.
//   3. A failed read leaves the caller's variable unchanged.
#pragma once

#include <afx.h>

class CLodestoreRegistry {
public:
  CLodestoreRegistry() = default;
  virtual ~CLodestoreRegistry();
  CLodestoreRegistry(const CLodestoreRegistry&) = delete;
  CLodestoreRegistry& operator=(const CLodestoreRegistry&) = delete;

  // create non-zero: create or open with all access; 0: open an existing key for reading.
  int Open(HKEY hRoot, LPCSTR lpszSubKey, int nCreate);
  LONG Close();
  int IsOpen() const { return m_hKey != NULL; }

  int ReadDword(LPCSTR lpszName, int& nValue, int nCreate, int nDefault);
  int ReadString(LPCSTR lpszName, CString& strValue, int nCreate, LPCSTR lpszDefault);
  int WriteDword(LPCSTR lpszName, int nValue);
  int WriteString(LPCSTR lpszName, LPCSTR lpszValue);

private:
  HKEY m_hKey = NULL;
};

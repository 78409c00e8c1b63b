// LodestoreRegistry.cpp - the registry key of the utility's settings.
#include "LodestoreRegistry.h"

CLodestoreRegistry::~CLodestoreRegistry() { Close(); }

// Returns 1 on success and 0 on failure, unlike the reads and writes, whose 0 means done.
int CLodestoreRegistry::Open(HKEY hRoot, LPCSTR lpszSubKey, int nCreate) {
  if (m_hKey != NULL) return 0;
  // The new handle stays local until the call has succeeded, so a failed Open leaves the object
  // closed.
  HKEY hKey = NULL;
  LONG rc;
  if (nCreate) {
    DWORD dwDisposition = 0;
    rc = ::RegCreateKeyExA(hRoot, lpszSubKey, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &hKey,
                           &dwDisposition);
  } else {
    // KEY_READ grants no right to set values: on a key opened this way, a read with create that
    // finds its value missing fails in the write and returns 3.
    rc = ::RegOpenKeyExA(hRoot, lpszSubKey, 0, KEY_READ, &hKey);
  }
  if (rc != ERROR_SUCCESS) return 0;
  m_hKey = hKey;
  return 1;
}

LONG CLodestoreRegistry::Close() {
  if (m_hKey == NULL) return 0;
  LONG rc = ::RegCloseKey(m_hKey);
  // Cleared whatever the close returned, so that the destructor does not close the handle twice
  // and Open can be used again.
  m_hKey = NULL;
  return rc;
}

int CLodestoreRegistry::ReadDword(LPCSTR lpszName, int& nValue, int nCreate, int nDefault) {
  if (m_hKey == NULL) return 3;
  DWORD dwType = 0, dwData = 0, cb = sizeof dwData;
  LONG rc = ::RegQueryValueExA(m_hKey, lpszName, NULL, &dwType, reinterpret_cast<BYTE*>(&dwData), &cb);
  if (rc == ERROR_SUCCESS) {
    // A value of more than four bytes does not get here: the query returns ERROR_MORE_DATA and the
    // result is 3, whatever the type.
    if (dwType != REG_DWORD) return 2;
    nValue = static_cast<int>(dwData);
    return 0;
  }
  if (rc != ERROR_FILE_NOT_FOUND) return 3;
  if (!nCreate) return 1;
  if (WriteDword(lpszName, nDefault) != 0) return 3;
  nValue = nDefault;
  return 0;
}

int CLodestoreRegistry::ReadString(LPCSTR lpszName, CString& strValue, int nCreate, LPCSTR lpszDefault) {
  if (m_hKey == NULL) return 3;
  char buf[1024] = {0};
  DWORD dwType = 0, cb = sizeof buf;
  LONG rc = ::RegQueryValueExA(m_hKey, lpszName, NULL, &dwType, reinterpret_cast<BYTE*>(buf), &cb);
  if (rc == ERROR_SUCCESS) {
    if (dwType != REG_SZ) return 2;
    // The registry may hold a string without its terminator; the zeroed buffer ends a shorter one,
    // and this byte cuts one of exactly 1024 bytes to 1023.
    buf[sizeof buf - 1] = '\0';
    strValue = buf;
    return 0;
  }
  if (rc != ERROR_FILE_NOT_FOUND) return 3;
  if (!nCreate) return 1;
  if (WriteString(lpszName, lpszDefault) != 0) return 3;
  strValue = lpszDefault;
  return 0;
}

int CLodestoreRegistry::WriteDword(LPCSTR lpszName, int nValue) {
  if (m_hKey == NULL) return 3;
  DWORD dwData = static_cast<DWORD>(nValue);
  LONG rc = ::RegSetValueExA(m_hKey, lpszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwData), sizeof dwData);
  return rc == ERROR_SUCCESS ? 0 : 3;
}

int CLodestoreRegistry::WriteString(LPCSTR lpszName, LPCSTR lpszValue) {
  if (m_hKey == NULL) return 3;
  if (lpszValue == NULL) lpszValue = "";
  LONG rc = ::RegSetValueExA(m_hKey, lpszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                             static_cast<DWORD>(strlen(lpszValue) + 1));
  return rc == ERROR_SUCCESS ? 0 : 3;
}

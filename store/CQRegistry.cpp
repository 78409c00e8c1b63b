// CQRegistry.cpp - registry key wrapper.
#include "CQRegistry.h"

#include <string.h>

CQRegistry::~CQRegistry() { Close(); }

int CQRegistry::Open(HKEY hRoot, LPCSTR pszSubKey, int bCreate) {
  // Replacing the handle here would leak the key already held.
  if (m_hKey != NULL) return 0;
  HKEY hKey = NULL;
  LONG rc;
  if (bCreate) {
    DWORD dwDisposition = 0;
    rc = ::RegCreateKeyExA(hRoot, pszSubKey, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &hKey,
                           &dwDisposition);
  } else {
    // With read access only, a later write through this key fails, so a read with bCreate set
    // returns QVREG_FAILED for a missing value.
    rc = ::RegOpenKeyExA(hRoot, pszSubKey, 0, KEY_READ, &hKey);
  }
  if (rc != ERROR_SUCCESS) return 0;
  m_hKey = hKey;
  return 1;
}

LONG CQRegistry::Close() {
  if (m_hKey == NULL) return 0;
  LONG rc = ::RegCloseKey(m_hKey);
  // Cleared whatever rc says, so a second Close does nothing and the object can open another key.
  m_hKey = NULL;
  return rc;
}

int CQRegistry::ReadDword(LPCSTR pszName, int& nValue, int bCreate, int nDefault) {
  if (m_hKey == NULL) return QVREG_FAILED;
  DWORD dwType = 0, dwValue = 0, cb = sizeof(dwValue);
  LONG rc = ::RegQueryValueExA(m_hKey, pszName, NULL, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cb);
  if (rc == ERROR_FILE_NOT_FOUND) {
    if (!bCreate) return QVREG_MISSING;
    int nResult = WriteDword(pszName, nDefault);
    if (nResult == QVREG_OK) nValue = nDefault;
    return nResult;
  }
  if (rc != ERROR_SUCCESS) return QVREG_FAILED;  // ERROR_MORE_DATA among them
  // A four-byte value of another type, such as REG_BINARY, passes the size limit and is caught
  // only here.
  if (dwType != REG_DWORD) return QVREG_WRONGTYPE;
  // The bits are kept, so a stored 0xFFFFFFFF reads as -1; WriteDword does the reverse.
  nValue = static_cast<int>(dwValue);
  return QVREG_OK;
}

int CQRegistry::ReadString(LPCSTR pszName, CString& strValue, int bCreate, LPCSTR pszDefault) {
  if (m_hKey == NULL) return QVREG_FAILED;
  // One byte more than the buffer the value may fill, so the text read always ends in a
  // zero even when the stored value lacks its terminator.
  char buffer[STRING_BUFFER + 1];
  memset(buffer, 0, sizeof(buffer));
  // The query may fill at most 1024 bytes; a longer value fails with ERROR_MORE_DATA and ends as
  // QVREG_FAILED.
  DWORD dwType = 0, cb = STRING_BUFFER;
  LONG rc = ::RegQueryValueExA(m_hKey, pszName, NULL, &dwType, reinterpret_cast<BYTE*>(buffer), &cb);
  if (rc == ERROR_FILE_NOT_FOUND) {
    if (!bCreate) return QVREG_MISSING;
    LPCSTR pszText = pszDefault ? pszDefault : "";
    int nResult = WriteString(pszName, pszText);
    if (nResult == QVREG_OK) strValue = pszText;
    return nResult;
  }
  if (rc != ERROR_SUCCESS) return QVREG_FAILED;
  // The type test is exact, so REG_EXPAND_SZ text is refused too.
  if (dwType != REG_SZ) return QVREG_WRONGTYPE;
  strValue = buffer;
  return QVREG_OK;
}

int CQRegistry::WriteDword(LPCSTR pszName, int nValue) {
  if (m_hKey == NULL) return QVREG_FAILED;
  DWORD dwValue = static_cast<DWORD>(nValue);
  LONG rc = ::RegSetValueExA(m_hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
  return rc == ERROR_SUCCESS ? QVREG_OK : QVREG_FAILED;
}

int CQRegistry::WriteString(LPCSTR pszName, LPCSTR pszText) {
  if (m_hKey == NULL) return QVREG_FAILED;
  if (!pszText) pszText = "";
  // The size of a REG_SZ value includes its terminating zero, so "ABC" is stored as 4 bytes.
  LONG rc = ::RegSetValueExA(m_hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszText),
                             static_cast<DWORD>(strlen(pszText) + 1));
  return rc == ERROR_SUCCESS ? QVREG_OK : QVREG_FAILED;
}

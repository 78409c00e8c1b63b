// AfxProfile.cpp - the application's profile settings: the registry under
// HKCU\Software\<key>\<profile>\<section> once SetRegistryKey was called, an INI file
// otherwise.
#include "AfxWinImpl.h"
#include "AfxProfileStore.h"

#include <memory>
#include <string.h>

namespace {
// The copy comes from malloc and must be released with free. NULL stays NULL, which the callers
// use to mean "not set".
LPSTR DupProfileString(LPCSTR lpsz) { return lpsz != NULL ? _strdup(lpsz) : NULL; }

// Closes a key when the scope ends.
struct CRegKeyHolder {
  HKEY hKey;
  explicit CRegKeyHolder(HKEY h) : hKey(h) {}
  ~CRegKeyHolder() {
    // A failed open may be put in the holder as NULL; users test hKey before going on.
    if (hKey != NULL) ::RegCloseKey(hKey);
  }
  CRegKeyHolder(const CRegKeyHolder&) = delete;
  CRegKeyHolder& operator=(const CRegKeyHolder&) = delete;
};

const char kHexDigits[] = "0123456789ABCDEF";

// Returns -1 for a character that is no hexadecimal digit, so callers must test before combining.
// Both cases are read, though kHexDigits writes capitals; 'C' gives 12.
int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}
}  // namespace

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
  if (lpszRegistryKey == NULL) AfxThrowInvalidArgException();
  // Both name members are released with free, so whatever sets them must store a malloc copy. From
  // here on a non-NULL m_pszRegistryKey switches the profile methods from the INI file to the
  // registry.
  free((void*)m_pszRegistryKey);
  m_pszRegistryKey = DupProfileString(lpszRegistryKey);
  // In the registry the profile is named after the application.
  free((void*)m_pszProfileName);
  // With no application name the profile becomes an empty string, not NULL, because
  // GetAppRegistryKey gives up on NULL but just leaves out an empty level.
  m_pszProfileName = DupProfileString(m_pszAppName != NULL ? m_pszAppName : "");
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString strKey;
  strKey.LoadString(nIDRegistryKey);
  SetRegistryKey(strKey);
}

// Opens the application's key, creating it if missing, so even a read can add keys. The key
// "MyKey" with profile "MyApp" gives Software\MyKey\MyApp, and an empty profile gives
// Software\MyKey. The caller must close the result.
HKEY CWinApp::GetAppRegistryKey() {
  if (m_pszRegistryKey == NULL || m_pszProfileName == NULL) return NULL;
  CString strPath("Software\\");
  strPath += m_pszRegistryKey;
  if (*m_pszProfileName != '\0') {
    strPath += "\\";
    strPath += m_pszProfileName;
  }
  HKEY hAppKey = NULL;
  DWORD dw;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, strPath, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, NULL,
                        &hAppKey, &dw) != ERROR_SUCCESS)
    return NULL;
  return hAppKey;
}

HKEY CWinApp::GetSectionKey(LPCSTR lpszSection) {
  if (lpszSection == NULL) return NULL;
  // The application key closes on return; the section key stays open by itself and belongs to the
  // caller.
  CRegKeyHolder appKey(GetAppRegistryKey());
  if (appKey.hKey == NULL) return NULL;
  HKEY hSectionKey = NULL;
  DWORD dw;
  if (::RegCreateKeyExA(appKey.hKey, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, NULL,
                        &hSectionKey, &dw) != ERROR_SUCCESS)
    return NULL;
  return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  if (lpszSection == NULL || lpszEntry == NULL) return (UINT)nDefault;
  // An installed store takes precedence over both the INI file and the registry, here and in the
  // other read and write methods.
  if (CProfileStore* pStore = AfxGetProfileStore()) {
    int nValue = nDefault;
    return pStore->GetInt(lpszSection, lpszEntry, nValue) ? (UINT)nValue : (UINT)nDefault;
  }
  if (m_pszRegistryKey == NULL)
    return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
  CRegKeyHolder key(GetSectionKey(lpszSection));
  if (key.hKey == NULL) return (UINT)nDefault;
  DWORD dwValue = 0, dwType = 0, dwCount = sizeof(DWORD);
  LONG lResult = ::RegQueryValueExA(key.hKey, lpszEntry, NULL, &dwType, (LPBYTE)&dwValue, &dwCount);
  // A value of another type or size counts as missing, so a string "5" yields the default.
  if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD)) return (UINT)dwValue;
  return (UINT)nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  if (lpszSection == NULL || lpszEntry == NULL) return FALSE;
  if (CProfileStore* pStore = AfxGetProfileStore()) return pStore->WriteInt(lpszSection, lpszEntry, nValue);
  if (m_pszRegistryKey == NULL) {
    // The longest result, "-2147483648", takes 12 bytes with its NUL.
    char szValue[16];
    wsprintfA(szValue, "%d", nValue);
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, szValue, m_pszProfileName);
  }
  CRegKeyHolder key(GetSectionKey(lpszSection));
  if (key.hKey == NULL) return FALSE;
  // A negative number keeps its bit pattern: -1 is stored as 0xFFFFFFFF, and GetProfileInt returns
  // the same bits as a UINT.
  DWORD dwValue = (DWORD)nValue;
  return ::RegSetValueExA(key.hKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue)) == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  CString strDefault(lpszDefault != NULL ? lpszDefault : "");
  if (lpszSection == NULL || lpszEntry == NULL) return strDefault;
  if (CProfileStore* pStore = AfxGetProfileStore()) {
    CString strValue;
    return pStore->GetString(lpszSection, lpszEntry, strValue) ? strValue : strDefault;
  }
  if (m_pszRegistryKey == NULL) {
    // The INI functions cut a value that does not fit; grow until it does.
    for (DWORD nSize = 256; nSize <= 0x100000; nSize *= 4) {
      CString strValue;
      DWORD nLen = ::GetPrivateProfileStringA(lpszSection, lpszEntry, strDefault, strValue.GetBuffer((int)nSize),
                                              nSize, m_pszProfileName);
      strValue.ReleaseBuffer((int)nLen);
      // A cut value returns nSize - 1, so 255 from a 256-byte buffer may be incomplete and is read
      // again with 1024. A value of exactly 255 characters costs one more pass. The last size
      // tried is 1 MB, after which the default is returned.
      if (nLen < nSize - 1) return strValue;
    }
    return strDefault;
  }
  CRegKeyHolder key(GetSectionKey(lpszSection));
  if (key.hKey == NULL) return strDefault;
  DWORD dwType = 0, dwCount = 0;
  // This first query asks only for type and size. Strings above 16 MB are refused, and a
  // REG_EXPAND_SZ value is returned with its variables unexpanded.
  if (::RegQueryValueExA(key.hKey, lpszEntry, NULL, &dwType, NULL, &dwCount) != ERROR_SUCCESS ||
      (dwType != REG_SZ && dwType != REG_EXPAND_SZ) || dwCount > 0x1000000)
    return strDefault;
  CString strValue;
  if (dwCount > 0) {
    // A stored value need not end with a NUL: the buffer keeps one more byte.
    LPSTR pBuf = strValue.GetBuffer((int)dwCount + 1);
    pBuf[dwCount] = '\0';
    // dwCount leaves out the spare byte. If the value grew since the first query, the call fails
    // and the default is returned.
    if (::RegQueryValueExA(key.hKey, lpszEntry, NULL, &dwType, (LPBYTE)pBuf, &dwCount) != ERROR_SUCCESS) {
      strValue.ReleaseBuffer(0);
      return strDefault;
    }
    // dwCount now holds the size really read, which may be smaller than before. "abc" stored
    // without a NUL has size 3, so pBuf[3] ends it; ReleaseBuffer then measures up to the first
    // NUL.
    pBuf[dwCount] = '\0';
    strValue.ReleaseBuffer();
  }
  return strValue;
}

// Follows the rule of the INI functions: a NULL entry deletes the whole section and a NULL value
// deletes the entry.
BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  if (lpszSection == NULL) return FALSE;
  if (CProfileStore* pStore = AfxGetProfileStore()) return pStore->WriteString(lpszSection, lpszEntry, lpszValue);
  if (m_pszRegistryKey == NULL)
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
  if (lpszEntry == NULL) {
    // The whole section goes, with any sections nested in it.
    CRegKeyHolder appKey(GetAppRegistryKey());
    if (appKey.hKey == NULL) return FALSE;
    LONG lResult = ::RegDeleteTreeA(appKey.hKey, lpszSection);
    if (lResult == ERROR_SUCCESS) lResult = ::RegDeleteKeyA(appKey.hKey, lpszSection);
    // A missing key counts as success, since the section is gone either way. That also covers the
    // second delete when the tree call has already removed the key itself.
    return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
  }
  CRegKeyHolder key(GetSectionKey(lpszSection));
  if (key.hKey == NULL) return FALSE;
  if (lpszValue == NULL) {
    LONG lResult = ::RegDeleteValueA(key.hKey, lpszEntry);
    return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
  }
  // The size includes the NUL, so "abc" is stored as 4 bytes.
  return ::RegSetValueExA(key.hKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue, (DWORD)strlen(lpszValue) + 1) ==
         ERROR_SUCCESS;
}

// On success the caller owns *ppData and must free it with delete[]. Both outputs are cleared
// first, so a later failure leaves NULL and 0.
BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  if (ppData == NULL || pBytes == NULL) return FALSE;
  *ppData = NULL;
  *pBytes = 0;
  if (lpszSection == NULL || lpszEntry == NULL) return FALSE;
  if (CProfileStore* pStore = AfxGetProfileStore()) {
    std::vector<BYTE> data;
    if (!pStore->GetBinary(lpszSection, lpszEntry, data)) return FALSE;
    // At least one byte is allocated, so success gives a non-NULL pointer even for empty data.
    std::unique_ptr<BYTE[]> pData(new BYTE[data.empty() ? 1 : data.size()]);
    if (!data.empty()) memcpy(pData.get(), data.data(), data.size());
    *pBytes = (UINT)data.size();
    *ppData = pData.release();
    return TRUE;
  }
  if (m_pszRegistryKey == NULL) {
    // In an INI file the bytes are kept as pairs of hexadecimal digits.
    CString strHex = GetProfileString(lpszSection, lpszEntry, NULL);
    int nLen = strHex.GetLength();
    // An empty string is also what a missing entry gives, so an INI file reports FALSE for empty
    // data, whereas a REG_BINARY value of no bytes succeeds.
    if (nLen == 0 || nLen % 2 != 0) return FALSE;
    std::unique_ptr<BYTE[]> pData(new BYTE[nLen / 2]);
    for (int i = 0; i < nLen / 2; i++) {
      int nHigh = HexValue(strHex[2 * i]);
      int nLow = HexValue(strHex[2 * i + 1]);
      if (nHigh < 0 || nLow < 0) return FALSE;
      // The first digit is the high half: "3F" gives 3 * 16 + 15 = 63.
      pData[i] = (BYTE)(nHigh * 16 + nLow);
    }
    *pBytes = (UINT)(nLen / 2);
    *ppData = pData.release();
    return TRUE;
  }
  CRegKeyHolder key(GetSectionKey(lpszSection));
  if (key.hKey == NULL) return FALSE;
  DWORD dwType = 0, dwCount = 0;
  // Only REG_BINARY values up to 256 MB are accepted; a REG_SZ entry fails here.
  if (::RegQueryValueExA(key.hKey, lpszEntry, NULL, &dwType, NULL, &dwCount) != ERROR_SUCCESS || dwType != REG_BINARY ||
      dwCount > 0x10000000)
    return FALSE;
  std::unique_ptr<BYTE[]> pData(new BYTE[dwCount > 0 ? dwCount : 1]);
  if (::RegQueryValueExA(key.hKey, lpszEntry, NULL, &dwType, pData.get(), &dwCount) != ERROR_SUCCESS) return FALSE;
  *pBytes = (UINT)dwCount;
  *ppData = pData.release();
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  // A NULL pointer is allowed only together with a count of zero.
  if (lpszSection == NULL || lpszEntry == NULL || (pData == NULL && nBytes != 0)) return FALSE;
  if (CProfileStore* pStore = AfxGetProfileStore()) return pStore->WriteBinary(lpszSection, lpszEntry, pData, nBytes);
  if (m_pszRegistryKey == NULL) {
    CString strHex;
    LPSTR p = strHex.GetBuffer((int)(nBytes * 2));
    for (UINT i = 0; i < nBytes; i++) {
      // Each byte becomes two digits, high half first, as GetProfileBinary expects: 0x3F is
      // written as "3F".
      p[2 * i] = kHexDigits[pData[i] >> 4];
      p[2 * i + 1] = kHexDigits[pData[i] & 0x0F];
    }
    strHex.ReleaseBuffer((int)(nBytes * 2));
    // No store is installed and no registry key is set at this point, so the call ends in the INI
    // branch.
    return WriteProfileString(lpszSection, lpszEntry, strHex);
  }
  CRegKeyHolder key(GetSectionKey(lpszSection));
  if (key.hKey == NULL) return FALSE;
  return ::RegSetValueExA(key.hKey, lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

// QvPrivateUserKey.cpp - a test's own HKEY_CURRENT_USER.
#include "QvPrivateUserKey.h"

#include <gtest/gtest.h>

namespace {

// Creates an empty key named after the process id and a counter, redirects HKEY_CURRENT_USER to
// it, and undoes both in the destructor.
const char kRoot[] = "Software\\QvTest";
LONG g_nLiving = 0;
LONG g_nMade = 0;

}  // namespace

CQvPrivateUserKey::CQvPrivateUserKey() {
  // The destructor lowers the count even for a refused object, so it stays balanced.
  if (::InterlockedIncrement(&g_nLiving) != 1) {
    ADD_FAILURE() << "a second private HKEY_CURRENT_USER in one process";
    return;
  }
  m_strPath = std::string(kRoot) + "\\" + std::to_string(::GetCurrentProcessId()) + "-" +
              std::to_string(::InterlockedIncrement(&g_nMade));
  ::RegDeleteTreeA(HKEY_CURRENT_USER, m_strPath.c_str());  // left by an earlier process of this id
  LONG r = ::RegCreateKeyExA(HKEY_CURRENT_USER, m_strPath.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &m_hKey, NULL);
  if (r == ERROR_SUCCESS) r = ::RegOverridePredefKey(HKEY_CURRENT_USER, m_hKey);
  if (r != ERROR_SUCCESS) ADD_FAILURE() << "no private HKEY_CURRENT_USER: error " << r;
}

CQvPrivateUserKey::~CQvPrivateUserKey() {
  // Null for a refused second object, which so leaves the first one's override alone. The override
  // is lifted before the deletes because m_strPath is relative to the real key.
  if (m_hKey != NULL) {
    ::RegOverridePredefKey(HKEY_CURRENT_USER, NULL);
    ::RegCloseKey(m_hKey);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, m_strPath.c_str());
    ::RegDeleteKeyA(HKEY_CURRENT_USER, m_strPath.c_str());
  }
  ::InterlockedDecrement(&g_nLiving);
}

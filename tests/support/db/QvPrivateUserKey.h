// QvPrivateUserKey.h - a test's own HKEY_CURRENT_USER, so that a test which rewrites the
// settings every program of the Wine prefix shares (the ODBC key: array sizes, the truncate
// switch, the tables a save writes) does not change them under the test programs that run
// beside it.
//
// Design note
//   While a CQvPrivateUserKey lives, HKEY_CURRENT_USER of this process (every thread, every
//   API taking the predefined handle) is an empty key of its own,
//   HKCU\Software\QvTest\<process id>-<n>; the destructor puts the real one back and deletes
//   the private key with what the test wrote in it.
//   Invariants
//     K1. Nothing written through HKEY_CURRENT_USER while it lives reaches the shared key,
//         and the shared key's values are never read in its place.
//     K2. At most one lives at a time in a process (the override is process-wide); a second
//         one fails its test.
//   Other processes the test starts see the real key: a test that hands settings to a
//   program it runs does not use this. Nor does a test that prints: the prefix's printers and
//   its default printer are settings of the user, which the private key does not hold.
#pragma once

#include <windows.h>

#include <string>

class CQvPrivateUserKey {
public:
  CQvPrivateUserKey();
  ~CQvPrivateUserKey();
  CQvPrivateUserKey(const CQvPrivateUserKey&) = delete;
  CQvPrivateUserKey& operator=(const CQvPrivateUserKey&) = delete;

  // The private key's path under the real HKEY_CURRENT_USER (for checks from outside).
  const std::string& Path() const { return m_strPath; }

private:
  std::string m_strPath;
  HKEY m_hKey = NULL;
};

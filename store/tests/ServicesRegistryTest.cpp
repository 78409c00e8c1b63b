// Registry key wrapper and the ODBC tuning values.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string>

#include "CQDBAccess.h"
#include "CQRegistry.h"
#include "QvPrivateUserKey.h"

namespace {

// A key of this test process only, removed afterwards.
class RegistryTest : public ::testing::Test {
protected:
  // The key is removed but not created again, so every test starts without one and decides itself
  // how it comes into being.
  void SetUp() override {
    char sz[96];
    snprintf(sz, sizeof(sz), "Software\\QvServicesTest\\%lu", static_cast<unsigned long>(::GetCurrentProcessId()));
    key_ = sz;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
  }
  void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }

  // Writes past CQRegistry, so that tests can plant types and sizes the wrapper would not produce.
  // For text, cb has to include the terminating zero. The function returns void because ASSERT
  // macros need that.
  void SetRaw(const char* name, DWORD type, const void* data, DWORD cb) {
    HKEY h;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &h, NULL));
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExA(h, name, 0, type, static_cast<const BYTE*>(data), cb));
    ::RegCloseKey(h);
  }
  std::string key_;
};

}  // namespace

// Open returns 1 on success and 0 on refusal, and its last argument allows creating the key. An
// object holds one key at a time; a second Open is refused until Close.
TEST_F(RegistryTest, OpenKeepsTheFirstKeyAndReadOnlyOpenNeedsAnExistingKey) {
  CQRegistry reg;
  EXPECT_EQ(0, reg.IsOpen());
  EXPECT_EQ(0, reg.Open(HKEY_CURRENT_USER, key_.c_str(), 0));  // missing, no create
  EXPECT_EQ(0, reg.IsOpen());
  ASSERT_EQ(1, reg.Open(HKEY_CURRENT_USER, key_.c_str(), 1));
  EXPECT_EQ(0, reg.Open(HKEY_CURRENT_USER, "Software", 0));  // refused, first key stays
  // The write shows that the refused Open left the first key usable.
  EXPECT_EQ(QVREG_OK, reg.WriteDword("Still", 5));
  EXPECT_EQ(0, reg.Close());
  EXPECT_EQ(0, reg.IsOpen());
  int n = 1;
  // Creation with default 9 is requested, yet without an open key neither the registry nor the
  // variable changes.
  EXPECT_EQ(QVREG_FAILED, reg.ReadDword("Still", n, 1, 9));  // no key open
  EXPECT_EQ(1, n);
}

TEST_F(RegistryTest, AMissingDwordIsCreatedWithItsDefaultOnlyWhenAsked) {
  CQRegistry reg;
  ASSERT_EQ(1, reg.Open(HKEY_CURRENT_USER, key_.c_str(), 1));
  // 42 is neither the stored value nor a default, so it reveals whether a failed read has touched
  // the variable.
  int n = 42;
  EXPECT_EQ(QVREG_MISSING, reg.ReadDword("SaveTables", n, 0, -1));
  EXPECT_EQ(42, n);
  EXPECT_EQ(QVREG_OK, reg.ReadDword("SaveTables", n, 1, -1));
  EXPECT_EQ(-1, n);
  n = 0;
  EXPECT_EQ(QVREG_OK, reg.ReadDword("SaveTables", n, 0, 7));  // now present: the stored value
  EXPECT_EQ(-1, n);
  DWORD type = 0, value = 0, cb = sizeof(value);
  // Reading through the Windows call checks what was really stored, independently of the wrapper
  // that wrote it.
  ASSERT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, key_.c_str(), "SaveTables", RRF_RT_ANY, &type, &value, &cb));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  // The signed -1 is kept as the same 32 bits, which read as 0xFFFFFFFF unsigned.
  EXPECT_EQ(0xFFFFFFFFu, value);
}

TEST_F(RegistryTest, ValuesOfAnotherTypeOrTooLargeAreRefusedAndLeaveTheVariable) {
  // "ab" with its zero takes 3 bytes and fits a 4-byte number, so its type is what gets it
  // refused. The 9 bytes of "Long" already fail on size, which is why the two results differ.
  SetRaw("Short", REG_SZ, "ab", 3);
  SetRaw("Long", REG_SZ, "abcdefgh", 9);
  DWORD d = 7;
  SetRaw("Number", REG_DWORD, &d, sizeof(d));
  // With the terminator these come to 1024 and 1025 bytes, one on each side of the largest string
  // that can be read.
  std::string exact(1023, 'x'), over(1024, 'y');
  SetRaw("Exact", REG_SZ, exact.c_str(), 1024);
  SetRaw("Over", REG_SZ, over.c_str(), 1025);

  CQRegistry reg;
  // Opened without the create flag, the key is read-only, which the refused creation at the end
  // relies on.
  ASSERT_EQ(1, reg.Open(HKEY_CURRENT_USER, key_.c_str(), 0));
  int n = 3;
  EXPECT_EQ(QVREG_WRONGTYPE, reg.ReadDword("Short", n, 1, 0));
  EXPECT_EQ(QVREG_FAILED, reg.ReadDword("Long", n, 1, 0));  // does not fit 4 bytes
  EXPECT_EQ(3, n);
  CString s = "unchanged";
  EXPECT_EQ(QVREG_WRONGTYPE, reg.ReadString("Number", s, 1, ""));
  EXPECT_EQ(QVREG_FAILED, reg.ReadString("Over", s, 1, ""));
  EXPECT_EQ(CString("unchanged"), s);
  EXPECT_EQ(QVREG_OK, reg.ReadString("Exact", s, 0, ""));
  EXPECT_EQ(1023, s.GetLength());
  EXPECT_EQ(QVREG_MISSING, reg.ReadString("Absent", s, 0, "d"));
  // A read-only key refuses the write that would create the value.
  EXPECT_EQ(QVREG_FAILED, reg.ReadString("Absent", s, 1, "d"));
  EXPECT_EQ(1023, s.GetLength());
}

TEST_F(RegistryTest, StringsAreCreatedAndWrittenWithTheirTerminator) {
  CQRegistry reg;
  ASSERT_EQ(1, reg.Open(HKEY_CURRENT_USER, key_.c_str(), 1));
  CString s;
  EXPECT_EQ(QVREG_OK, reg.ReadString("Folder", s, 1, "日本語"));
  EXPECT_EQ(CString("日本語"), s);
  // An empty string is a stored value and not a missing one, so the read below returns it instead
  // of the default.
  EXPECT_EQ(QVREG_OK, reg.WriteString("Empty", ""));
  EXPECT_EQ(QVREG_OK, reg.ReadString("Empty", s, 0, "x"));
  EXPECT_TRUE(s.IsEmpty());
  char buf[32] = {};
  DWORD type = 0, cb = sizeof(buf);
  ASSERT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, key_.c_str(), "Folder", RRF_RT_ANY, &type, buf, &cb));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  // The size is counted in bytes, and strlen also counts bytes and not Japanese characters; the 1
  // is the terminator.
  EXPECT_EQ(strlen("日本語") + 1, cb);
}

// The ODBC key is shared by every program of the prefix: the test rewrites its own.
TEST(OdbcSettings, AFirstReadLeavesAllSevenValuesAsDwordsWithTheirDefaults) {
  // Declared first so that it is in place before anything reads the ODBC key, and destroyed last,
  // after the objects that use it.
  CQvPrivateUserKey userKey;

  CQDBAccess access;  // reads TrimLeft and so creates the key
  EXPECT_EQ(1, access.m_nTrimLeft);
  CQOdbcSettings settings;
  EXPECT_TRUE(settings.Read());

  struct Expect {
    const char* name;
    DWORD value;
  } expected[] = {{"TrimLeft", 1},       {"ReadArrayMode", 1}, {"ReadArraySize", 1000}, {"WriteArrayMode", 1},
                  {"WriteArraySize", 100}, {"TruncateExec", 0}, {"SaveTables", 0xFFFFFFFFu}};
  for (const Expect& e : expected) {
    // cb is set again in each round because the call overwrites it with the size it found.
    DWORD type = 0, value = 0, cb = sizeof(value);
    ASSERT_EQ(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, QV_ODBC_REGKEY, e.name, RRF_RT_ANY, &type, &value, &cb))
        << e.name;
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type) << e.name;
    EXPECT_EQ(e.value, value) << e.name;
  }
  EXPECT_EQ(-1, settings.nSaveTables);

  // Values edited in the registry are read as they stand.
  CQRegistry reg;
  ASSERT_EQ(1, reg.Open(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 1));
  reg.WriteDword("ReadArraySize", 250);
  reg.Close();
  // A new object has to pick up the 250 from the registry, so the check cannot be met by a value
  // left in the first one.
  CQOdbcSettings again;
  again.Read();
  EXPECT_EQ(250, again.nReadArraySize);
}

// The tests above rely on it: what a test writes into its own HKEY_CURRENT_USER never
// reaches the key other programs read, and goes with it.
TEST(OdbcSettings, APrivateUserKeyKeepsItsWritesFromTheSharedKey) {
  const char kName[] = "QvPrivateKeyProbe";
  std::string strPath;
  {
    // The block ends the private key's life before the checks, which then see the ordinary
    // HKEY_CURRENT_USER again. The path is copied out because the object is gone by then.
    CQvPrivateUserKey userKey;
    strPath = userKey.Path();
    CQRegistry reg;
    ASSERT_EQ(1, reg.Open(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 1));
    reg.WriteDword(kName, 7);
  }
  DWORD value = 0, cb = sizeof(value);
  // The probe must not be found in the shared key, and the last check shows that the private key
  // itself was removed as well.
  EXPECT_NE(ERROR_SUCCESS, ::RegGetValueA(HKEY_CURRENT_USER, QV_ODBC_REGKEY, kName, RRF_RT_ANY, NULL, &value, &cb));
  HKEY hKey = NULL;
  EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, strPath.c_str(), 0, KEY_READ, &hKey));
}

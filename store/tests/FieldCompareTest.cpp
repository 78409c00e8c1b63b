// The key compares of fixed-size fields: a field against a run-time key text, and two fields
// of one width. Both compare eight bytes at a time; every answer must be the byte-by-byte
// one, wherever the texts end, whatever the bytes after a text's zero, and a key at the very
// end of readable memory must not be read past its page.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "QVFieldText.h"

namespace {

// The byte-by-byte answers the compares must give.
bool FieldIsKeyByBytes(const char* pszField, size_t nWidth, const char* psz) {
  for (size_t k = 0; k < nWidth; ++k) {
    if (pszField[k] != psz[k]) return false;
    if (psz[k] == '\0') return true;
  }
  return psz[nWidth] == '\0';
}

bool FieldsEqualByBytes(const char* a, const char* b, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    if (a[k] != b[k]) return false;
    if (a[k] == '\0') return true;
  }
  return true;
}

// Field widths of the tables (a code of 8, 16 or 46 characters with its zero) and widths
// around a chunk's size.
template <size_t N>
void CheckWidth(std::mt19937& rng) {
  // Few distinct bytes, so that texts often agree far; a lead byte of the code page and 0x01
  // (the byte just above zero) among them.
  const char alphabet[] = {'\0', 'A', 'B', '\x81', '\x01', '\xff'};
  std::uniform_int_distribution<int> pick(0, 5), len(0, static_cast<int>(N) + 1);
  for (int round = 0; round < 4000; ++round) {
    char a[N], b[N];
    for (size_t k = 0; k < N; ++k) a[k] = alphabet[pick(rng)];
    // b: a's first bytes, then random ones, so that most pairs differ late or not at all.
    const size_t nSame = static_cast<size_t>(len(rng));
    for (size_t k = 0; k < N; ++k) b[k] = k < nSame ? a[k] : alphabet[pick(rng)];
    ASSERT_EQ(FieldsEqualByBytes(a, b, N), QVFieldsEqual(a, b)) << "width " << N << " round " << round;
    // The key: b's bytes and one more past the width (a key is read one byte past the width).
    char key[N + 1];
    memcpy(key, b, N);
    key[N] = round % 2 == 0 ? '\0' : 'A';
    ASSERT_EQ(FieldIsKeyByBytes(a, N, key), QVFieldIsKey(a, key)) << "width " << N << " round " << round;
  }
}

}  // namespace

TEST(FieldCompare, AnswersAsTheByteByByteCompareAtEveryWidth) {
  std::mt19937 rng(20261217u);
  CheckWidth<1>(rng);
  CheckWidth<7>(rng);
  CheckWidth<8>(rng);
  CheckWidth<9>(rng);
  CheckWidth<16>(rng);
  CheckWidth<17>(rng);
  CheckWidth<24>(rng);
  CheckWidth<47>(rng);
}

TEST(FieldCompare, KnownPairs) {
  const struct {
    const char* field;  // written into a 17-byte field, zero-filled
    const char* key;
    bool isKey;
  } cases[] = {
      {"RES0250", "RES0250", true},
      {"RES0250", "RES025", false},   // the field goes on where the key ends
      {"RES025", "RES0250", false},   // the key goes on where the field ends
      {"", "", true},
      {"", "A", false},
      {"ABCDEFGH", "ABCDEFGH", true},  // the key's zero in the second chunk
      {"ABCDEFGH", "ABCDEFGI", false},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", true},   // sixteen characters and the zero
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOQ", false},  // the difference in the overlapping chunk
      {"\x82\xa0\x82\xa2", "\x82\xa0\x82\xa2", true},    // code-page 932 text
      {"\x82\xa0\x82\xa2", "\x82\xa0\x82", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " / " + c.key);
    char field[17] = {};
    memcpy(field, c.field, strlen(c.field));
    EXPECT_EQ(c.isKey, QVFieldIsKey(field, c.key));
    char other[17] = {};
    memcpy(other, c.key, strlen(c.key));
    EXPECT_EQ(c.isKey, QVFieldsEqual(field, other));
  }
  // A field filled to its last byte (a damaged row) is its whole width: the key must end there.
  char full[8];
  memcpy(full, "ABCDEFGH", 8);
  EXPECT_TRUE(QVFieldIsKey(full, "ABCDEFGH"));
  EXPECT_FALSE(QVFieldIsKey(full, "ABCDEFGHI"));
  char fullOther[8];
  memcpy(fullOther, "ABCDEFGH", 8);
  EXPECT_TRUE(QVFieldsEqual(full, fullOther));
  fullOther[7] = 'X';
  EXPECT_FALSE(QVFieldsEqual(full, fullOther));
}

TEST(FieldCompare, AKeyAtTheEndOfItsPageIsNotReadPastIt) {
  // Two pages, the second not readable: every key ends right before it.
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  const size_t nPage = si.dwPageSize;
  char* p = static_cast<char*>(VirtualAlloc(NULL, 2 * nPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(nullptr, p);
  DWORD old = 0;
  ASSERT_TRUE(VirtualProtect(p + nPage, nPage, PAGE_NOACCESS, &old));
  char field[47] = {};
  memcpy(field, "LOT000123:001:P3:4:0001", 23);
  for (size_t n = 0; n <= 30; ++n) {
    SCOPED_TRACE(n);
    char* key = p + nPage - (n + 1);
    memcpy(key, field, n);
    key[n] = '\0';
    EXPECT_EQ(n >= 23, QVFieldIsKey(field, key));
  }
  VirtualFree(p, 0, MEM_RELEASE);
}

// Target "lotstartsettings": the settings text of a lot start constraint (RESERVE1, 16
// bytes). Any input decodes within the field; settings that fit encode to at most 16
// characters and decode to the same values.
#include "QvFuzz.h"

#include <afx.h>

#include <cstring>

#include "QVLotStartSettings.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  for (const char* s : {"1SEO00030ab", "0ESM00005", "0EEM-999912345", "1SSO99999abcdefg", "", "1", "X?",
                        "0ESM0000x", "1SEO-0030"}) {
    seeds.emplace_back(s, s + strlen(s));
  }
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  char field[16] = {};
  memcpy(field, d, n < sizeof(field) ? n : sizeof(field));
  QVLotStartSettings s;
  QVDecodeLotStartSettings(field, sizeof(field), s);
  if (s.strRelative.GetLength() > 7 || s.strMethod.GetLength() > 2 || s.strMode.GetLength() > 1) {
    why = "a part longer than its place";
    return QVFUZZ_FAILED;
  }
  if (s.nWait < -9999 || s.nWait > 99999) {
    why = "a waiting time that five characters cannot hold";
    return QVFUZZ_FAILED;
  }
  if (!QVLotStartSettingsFit(s)) return QVFUZZ_OK;
  const CString t = QVEncodeLotStartSettings(s);
  if (t.GetLength() > 16) {
    why = "encoded text longer than the field";
    return QVFUZZ_FAILED;
  }
  char again[17] = {};
  memcpy(again, (LPCSTR)t, (size_t)t.GetLength());
  QVLotStartSettings s2;
  QVDecodeLotStartSettings(again, 16, s2);
  if (s2.nOverlap != s.nOverlap || s2.strMethod != s.strMethod || s2.strMode != s.strMode || s2.nWait != s.nWait ||
      s2.strRelative != s.strRelative) {
    why = "decode(encode(x)) differs from x";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(lotstartsettings, "lotstartsettings", nullptr, Seeds, Run);

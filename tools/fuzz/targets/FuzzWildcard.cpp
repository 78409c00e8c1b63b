// Target "wildcard": filter patterns and texts (the input up to its first zero byte is the
// pattern, the rest the text). The match must agree with a plain table-filling matcher
// wherever both see single-byte characters, and a text without "%" must match itself; the
// forms' whole-text match likewise, with line feeds counting.
#include "QvFuzz.h"

#include <afx.h>

#include <algorithm>
#include <cstring>

#include "CData2Str.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const char* pairs[][2] = {{"A%", "ABC"},        {"%A%B%", "xAyBz"},  {"A.C", "ABC"},   {"(", "abc"},
                            {"%\\%", "a\\b"},     {"", "anything"},    {"AB%BA", "ABA"}, {"表%", "表示"},
                            {"%ソ%", "アソ\nイ"}, {"%%a%%", "banana"}, {"[a-z]*", "q"}};
  for (auto& p : pairs) {
    QvFuzzBytes b(p[0], p[0] + strlen(p[0]));
    b.push_back(0);
    b.insert(b.end(), p[1], p[1] + strlen(p[1]));
    seeds.push_back(b);
  }
}

// Reference: the usual dynamic-programming match of "%" against single bytes.
bool Reference(const std::string& p, const std::string& t) {
  std::vector<char> row(t.size() + 1, 0), next(t.size() + 1, 0);
  row[0] = 1;
  for (char c : p) {
    std::fill(next.begin(), next.end(), 0);
    for (size_t j = 0; j <= t.size(); ++j) {
      if (c == '%') next[j] = row[j] || (j > 0 && next[j - 1]);
      else next[j] = j > 0 && row[j - 1] && t[j - 1] == c;
    }
    row.swap(next);
  }
  return row[t.size()] != 0;
}

bool SingleByte(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  const std::string in(reinterpret_cast<const char*>(d), n);
  const size_t zero = in.find('\0');
  const std::string pattern = in.substr(0, zero);
  std::string text = zero == std::string::npos ? std::string() : in.substr(zero + 1);
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  const bool match = MatchWildcard(pattern.c_str(), text.c_str());
  std::string plain = text;  // line feeds do not count
  plain.erase(std::remove(plain.begin(), plain.end(), '\n'), plain.end());
  if (pattern.empty() && !match) {
    why = "an empty pattern refused a text";
    return QVFUZZ_FAILED;
  }
  if (SingleByte(pattern) && SingleByte(plain) && !pattern.empty() && match != Reference(pattern, plain)) {
    why = "differs from the reference match";
    return QVFUZZ_FAILED;
  }
  if (plain.find('%') == std::string::npos && !plain.empty() && !MatchWildcard(plain.c_str(), text.c_str())) {
    why = "a text does not match itself";
    return QVFUZZ_FAILED;
  }
  // The forms' variant: the text as it stands (line feeds count), an empty pattern only for an
  // empty text.
  const bool whole = MatchWildcardWhole(pattern.c_str(), text.c_str());
  if (pattern.empty() ? whole != text.empty()
                      : SingleByte(pattern) && SingleByte(text) && whole != Reference(pattern, text)) {
    why = "the whole-text match differs from the reference match";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(wildcard, "wildcard", nullptr, Seeds, Run);

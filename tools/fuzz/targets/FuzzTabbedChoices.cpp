// Target "tabbedchoices": a tabbed choice list as a style stores it, with the column-widths
// text in front of it (up to the first NUL byte). Lines must never hold a line break,
// columns never exceed 127 characters, and the widths stay within their ten columns.
#include "QvFuzz.h"

#include <afx.h>

#include <algorithm>
#include <cstring>

#include "GXTabbedComboBox.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  auto add = [&seeds](const char* p, size_t n) { seeds.emplace_back(p, p + n); };
  const char a[] = "40,0,80\0Code\tName\tNote\r\nA\tAlpha\tfirst\nB\tBeta\tsecond\r";
  add(a, sizeof a - 1);
  const char b[] = "\0" "0\tNo Validation\n1\tTime";
  add(b, sizeof b - 1);
  const char c[] = "12 x 7;;3\0\t\t\t\n\r\n\r\t#BMP(1)\tx";
  add(c, sizeof c - 1);
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  const std::string all(reinterpret_cast<const char*>(d), n);
  const size_t nul = all.find('\0');
  const std::string widths = all.substr(0, nul);
  std::string list = nul == std::string::npos ? std::string() : all.substr(nul + 1);
  list.erase(std::find(list.begin(), list.end(), '\0'), list.end());
  std::vector<CString> lines;
  CGXTabbedComboBox::SplitChoiceList(list.c_str(), n % 2 == 0, lines);
  for (const CString& line : lines) {
    if (line.Find('\r') >= 0 || line.Find('\n') >= 0) {
      why = "a line holds a line break";
      return QVFUZZ_FAILED;
    }
    for (int c = 0; c < 12; ++c)
      if (CGXTabbedComboBox::Column(line, c).GetLength() > 127) {
        why = "a column longer than 127 characters";
        return QVFUZZ_FAILED;
      }
  }
  int an[11];
  for (int i = 0; i < 11; ++i) an[i] = i < 10 ? (int)(i * 7 % 30) : 12345;
  if (!widths.empty()) an[(unsigned char)widths[0] % 10] = -1;
  const int nFound = CGXTabbedComboBox::ApplyColumnWidths(widths.c_str(), an, 10, n % 3 == 0, (int)(n % 5));
  if (nFound < 0 || nFound > 10 || an[10] != 12345) {
    why = "column widths outside their ten columns";
    return QVFUZZ_FAILED;
  }
  for (int i = 0; i < nFound; ++i)
    if (an[i] < 0) {
      why = "a negative column width";
      return QVFUZZ_FAILED;
    }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(tabbedchoices, "tabbedchoices", nullptr, Seeds, Run);

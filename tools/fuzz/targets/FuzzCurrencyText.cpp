// Target "currencytext": typed and stored currency texts. The first byte picks the format
// (separator convention, patterns, digit limit, fraction digits), the rest is the text. An
// accepted text gives a finite non-negative magnitude within the digit limit; without a
// limit, its formatted text parses back to the same value and sign.
#include "QvFuzz.h"

#include <afx.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "GXCurrencyEdit.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const char* texts[] = {"\x00$1,234.50",
                         "\x01"
                         "1.234,50",
                         "\x02($12)",
                         "\x03"
                         "12-",
                         "\x04(12",
                         "\x05"
                         "12)",
                         "\x06",
                         "\x07-$ 0.5",
                         "\x08  7 $ ",
                         "\x09"
                         "1e5",
                         "\x0a"
                         "99999999999999999999999.9",
                         "\x0b,",
                         "\x0c$00,012.50",
                         "\x0d"
                         "1,2,3.4.5"};
  for (const char* t : texts) {
    const size_t n = 1 + strlen(t + 1);
    seeds.push_back(QvFuzzBytes(t, t + n));
  }
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  if (n == 0) return QVFUZZ_OK;
  const unsigned char cfg = d[0];
  std::string text(reinterpret_cast<const char*>(d + 1), n - 1);
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  CGXBCurrencyEdit::Format f;
  if (cfg & 0x1) {
    f.m_cThousandSep = '.';
    f.m_cDecimalSep = ',';
  }
  if (cfg & 0x2) f.m_cThousandSep = 0;
  f.SetNegativeFormat(cfg >> 4);
  f.SetPositiveFormat((cfg >> 2) & 0x3);
  const bool bLimit = (cfg & 0x0C) == 0x0C;
  if (bLimit) f.m_nMaxIntDigits = cfg >> 5;

  double dValue = -1;
  BOOL bNegative = FALSE;
  if (!f.ParseValue(text.c_str(), &dValue, &bNegative)) return QVFUZZ_OK;
  if (!std::isfinite(dValue) || dValue < 0) {
    why = "accepted a text with a magnitude that is not finite and non-negative";
    return QVFUZZ_FAILED;
  }
  if (!f.FitsIntegerDigits(dValue)) {
    why = "accepted an integer part beyond the digit limit";
    return QVFUZZ_FAILED;
  }
  if (bLimit) return QVFUZZ_OK;
  CString strText;
  f.FormatValue(dValue, strText, bNegative);
  double dBack = -1;
  BOOL bBack = FALSE;
  if (!f.ParseValue(strText, &dBack, &bBack)) {
    why = "its own formatted text was refused";
    return QVFUZZ_FAILED;
  }
  const double tolerance = 0.005 + dValue * 1e-12;
  if (std::fabs(dBack - dValue) > tolerance || (bBack != bNegative && dBack != 0)) {
    why = "the formatted text parses to another value";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(currencytext, "currencytext", nullptr, Seeds, Run);

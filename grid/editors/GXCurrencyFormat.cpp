/*
 * Turns a magnitude and its sign into currency text and back. Formatting prints the number with
 * the C run-time, swaps in the format's own decimal separator, fits or pads the integer part,
 * groups it, and sets it between the prefix and suffix of a table pattern. Parsing goes the other
 * way: it finds the number inside the text, takes the sign from what surrounds it, drops the
 * thousand separators and converts the rest. Both directions read the settings of the format
 * object and change none of them.
 */
#include "GXCurrencyFormat.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The number is printed between the two strings; a row has its "%s" in just one of them.
struct GXCurrencyPattern {
  const char* pszPrefix;
  const char* pszSuffix;
};

// InitFromLocale uses the LOCALE_ICURRENCY number directly as the row index, so the order of the
// rows matters. Row 3 with the symbol "$" shows 1.10 as "1.10 $".
const GXCurrencyPattern gxCurrencyPositive[CGXBCurrencyFormat::nPositivePatterns] = {
    {"%s", ""}, {"", "%s"}, {"%s ", ""}, {"", " %s"}};

// Indexed by LOCALE_INEGCURR in the same way: row 0 gives "($1.10)", row 8 gives "-1.10 $". The
// minus sign or parentheses must stay outside the number, since ParseValue looks for the sign
// there.
const GXCurrencyPattern gxCurrencyNegative[CGXBCurrencyFormat::nNegativePatterns] = {
    {"(%s", ")"}, {"-%s", ""},  {"%s-", ""},  {"%s", "-"},  {"(", "%s)"}, {"-", "%s"},  {"", "-%s"},   {"", "%s-"},
    {"-", " %s"}, {"-%s ", ""}, {"", " %s-"}, {"%s ", "-"}, {"%s -", ""}, {"", "- %s"}, {"(%s ", ")"}, {"(", " %s)"}};

// Digits after the decimal separator that the formatter prints at most.
const int gxCurrencyMaxFracDigits = 30;

int GXCurrencyClamp(int n, int nLow, int nHigh) { return n < nLow ? nLow : (n > nHigh ? nHigh : n); }

// A plain range test, because isdigit is undefined for negative char values such as those of many
// currency symbols.
bool GXCurrencyIsDigit(char c) { return c >= '0' && c <= '9'; }

// Replaces the placeholder as text instead of using the pattern as a printf format, so a "%" in
// the symbol has no effect.
std::string GXCurrencyExpand(const char* pszPattern, const CString& strSymbol) {
  std::string s(pszPattern);
  const size_t at = s.find("%s");
  if (at != std::string::npos) s.replace(at, 2, (LPCSTR)strSymbol);
  return s;
}

// The C run-time's decimal point (first character of its locale's string).
char GXCurrencyCrtPoint() {
  // snprintf and strtod follow the C locale, whose point may differ from the format's separator.
  // FormatValue replaces it and ParseValue puts it back.
  const struct lconv* plc = localeconv();
  return plc && plc->decimal_point && plc->decimal_point[0] ? plc->decimal_point[0] : '.';
}

std::string GXCurrencyTrim(const char* psz) {
  std::string s(psz ? psz : "");
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const size_t last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Significant digits of an integer-part text (leading zeros not counted).
int GXCurrencySignificantDigits(const std::string& strDigits) {
  // "00120" counts as 3 and "0" as 0, so a limit of 0 integer digits still accepts "0.25".
  const size_t first = strDigits.find_first_not_of('0');
  return first == std::string::npos ? 0 : static_cast<int>(strDigits.size() - first);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Shared helpers

int GXBCountDigits(LPCTSTR psz) {
  int n = 0;
  for (; psz && *psz; ++psz)
    if (GXCurrencyIsDigit(*psz)) ++n;
  return n;
}

// nOrdinal counts from 0 and drops only on digits: in "$1,234" ordinal 1 is the "2" at index 3.
// Gives -1 when there are too few digits.
int GXBFindDigit(LPCTSTR psz, int nOrdinal) {
  if (!psz || nOrdinal < 0) return -1;
  for (int i = 0; psz[i]; ++i)
    if (GXCurrencyIsDigit(psz[i]) && nOrdinal-- == 0) return i;
  return -1;
}

// Null and empty texts give TRUE. ParseValue relies on this for ".5", which has no integer part,
// and for "5", which has no fraction.
BOOL GXBIsAllDigits(LPCTSTR psz) {
  for (; psz && *psz; ++psz)
    if (!GXCurrencyIsDigit(*psz)) return FALSE;
  return TRUE;
}

CString GXBStripNonDigits(LPCTSTR psz) {
  CString s;
  for (; psz && *psz; ++psz)
    if (GXCurrencyIsDigit(*psz)) s += *psz;
  return s;
}

// Stops at the end of the text, so n may exceed its length. The result is the ordinal of the next
// digit, ready for GXBFindDigit: 4 characters of "$1,234" hold 2 digits, and ordinal 2 is the "3"
// at index 4.
int GXBCountDigitsBefore(LPCTSTR psz, int n) {
  int nDigits = 0;
  for (int i = 0; psz && i < n && psz[i]; ++i)
    if (GXCurrencyIsDigit(psz[i])) ++nDigits;
  return nDigits;
}

// An empty locale string counts as missing, so callers that take character [0] get a real
// character as long as their default is not empty.
CString GXBGetLocaleString(LCTYPE lcType, LPCTSTR pszDefault) {
  char sz[64] = "";
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, lcType, sz, sizeof(sz)) <= 0 || sz[0] == 0) return CString(pszDefault);
  return CString(sz);
}

int GXBGetLocaleInt(LCTYPE lcType, int nDefault) {
  const CString s = GXBGetLocaleString(lcType, "");
  // The empty default marks a failed query. It needs its own test because GXBIsAllDigits accepts
  // an empty text; the length limit keeps atoi within the range of int.
  if (s.IsEmpty() || !GXBIsAllDigits(s) || s.GetLength() > 6) return nDefault;
  return atoi(s);
}

// Builds the pattern from the rightmost group outwards and reverses it at the end, so that
// GXBApplyGrouping can read it from its last character. "3" alone gives ",###", which shows
// 1234567 as "1234,567". Pieces that are not numbers from 0 to 9 are skipped.
CString GXBMakeGroupingPattern(LPCTSTR pszGrouping) {
  std::string pattern;
  int nPrevious = 0;
  const std::string grouping(pszGrouping ? pszGrouping : "");
  size_t pos = 0;
  while (pos <= grouping.size()) {
    size_t end = grouping.find(';', pos);
    if (end == std::string::npos) end = grouping.size();
    int n = 0;
    if (sscanf(grouping.substr(pos, end - pos).c_str(), "%d", &n) == 1) {
      if (n > 0 && n < 10) {
        pattern.append(n, '#').append(1, ',');
        // A following 0 repeats this group until the pattern has at least 26 characters: "3;0"
        // ends up with seven groups of three, enough for 21 digits.
        nPrevious = n;
      } else if (n == 0 && nPrevious > 0) {
        while (pattern.size() < 26) pattern.append(nPrevious, '#').append(1, ',');
        break;
      }
    }
    pos = end + 1;
  }
  return CString(std::string(pattern.rbegin(), pattern.rend()).c_str());
}

CString GXBApplyGrouping(LPCTSTR pszNumber, LPCTSTR pszPattern, char cThousand, char cDecimal) {
  const std::string number(pszNumber ? pszNumber : "");
  const size_t dec = cDecimal ? number.find(cDecimal) : std::string::npos;
  std::string integer = number.substr(0, dec);
  const std::string rest = dec == std::string::npos ? std::string() : number.substr(dec);
  // A single digit cannot need a separator, whatever the pattern says.
  if (integer.size() < 2) return CString(number.c_str());
  const std::string pattern(pszPattern ? pszPattern : "");
  std::string result;  // built from the right, reversed at the end
  size_t nPattern = pattern.size();
  // Walks number and pattern from the right together. The loop ends as soon as the digits run out,
  // so "123" never gets a separator in front of it.
  while (!integer.empty()) {
    if (nPattern == 0) {  // past the described groups: the rest unseparated
      result.append(integer.rbegin(), integer.rend());
      break;
    }
    if (pattern[--nPattern] == '#') {
      result += integer.back();
      integer.pop_back();
    } else {
      result += cThousand;
    }
  }
  return CString((std::string(result.rbegin(), result.rend()) + rest).c_str());
}

// ---------------------------------------------------------------------------------------
// CGXBCurrencyFormat

CGXBCurrencyFormat::CGXBCurrencyFormat(BOOL bInitFromLocale) {
  // Needed even when the locale is read, because InitFromLocale does not set the colours or their
  // flags.
  SetDefaults();
  if (bInitFromLocale) InitFromLocale();
}

CGXBCurrencyFormat::CGXBCurrencyFormat(const Format& src) { *this = src; }

void CGXBCurrencyFormat::SetDefaults() {
  m_bLeadingZero = TRUE;
  m_bDecimalLine = FALSE;
  m_bKeepTrailingDigits = FALSE;
  m_bPadBeforeGrouping = FALSE;
  m_strSymbol = "$";
  m_strGrouping = "3;0";
  m_cThousandSep = ',';
  m_cDecimalSep = '.';
  m_cFill = ' ';
  m_crBackground = m_crNegative = m_crPositive = 0;
  m_crDecimalLine = ::GetSysColor(COLOR_BTNSHADOW);
  // Colour 0 is black, a valid choice, so these bits and not the colour values tell whether a
  // colour was set.
  m_dwColorFlags = 0;
  m_nPositivePattern = 0;
  m_nNegativePattern = 0;
  m_nMaxIntDigits = -1;
  m_nFracDigits = 2;
}

// Replaces the number settings but leaves the colours alone, so it can be called on a format that
// already has them.
void CGXBCurrencyFormat::InitFromLocale() {
  m_bLeadingZero = GXBGetLocaleInt(LOCALE_ILZERO, 1) != 0;
  m_bDecimalLine = FALSE;
  m_bKeepTrailingDigits = FALSE;
  m_bPadBeforeGrouping = FALSE;
  m_strSymbol = GXBGetLocaleString(LOCALE_SCURRENCY, "$");
  m_strGrouping = GXBGetLocaleString(LOCALE_SMONGROUPING, "3;0");
  // Only the first character of a separator is kept, since the format stores a single char.
  m_cThousandSep = GXBGetLocaleString(LOCALE_SMONTHOUSANDSEP, ",")[0];
  m_cDecimalSep = GXBGetLocaleString(LOCALE_SMONDECIMALSEP, ".")[0];
  m_cFill = ' ';
  m_nPositivePattern = GXCurrencyClamp(GXBGetLocaleInt(LOCALE_ICURRENCY, 0), 0, nPositivePatterns - 1);
  m_nNegativePattern = GXCurrencyClamp(GXBGetLocaleInt(LOCALE_INEGCURR, 0), 0, nNegativePatterns - 1);
  // The locale has no notion of a digit limit: no limit.
  m_nMaxIntDigits = -1;
  m_nFracDigits = GXCurrencyClamp(GXBGetLocaleInt(LOCALE_ICURRDIGITS, 2), 0, 9);
}

// The copy constructor goes through here too. A new field must be added to this list, to
// operator== and to SetDefaults, or copies and comparisons will miss it.
CGXBCurrencyFormat& CGXBCurrencyFormat::operator=(const Format& src) {
  if (this == &src) return *this;
  m_bLeadingZero = src.m_bLeadingZero;
  m_bDecimalLine = src.m_bDecimalLine;
  m_bKeepTrailingDigits = src.m_bKeepTrailingDigits;
  m_bPadBeforeGrouping = src.m_bPadBeforeGrouping;
  m_strSymbol = src.m_strSymbol;
  m_strGrouping = src.m_strGrouping;
  m_cThousandSep = src.m_cThousandSep;
  m_cDecimalSep = src.m_cDecimalSep;
  m_cFill = src.m_cFill;
  m_crBackground = src.m_crBackground;
  m_crNegative = src.m_crNegative;
  m_crPositive = src.m_crPositive;
  m_crDecimalLine = src.m_crDecimalLine;
  m_dwColorFlags = src.m_dwColorFlags;
  m_nPositivePattern = src.m_nPositivePattern;
  m_nNegativePattern = src.m_nNegativePattern;
  m_nMaxIntDigits = src.m_nMaxIntDigits;
  m_nFracDigits = src.m_nFracDigits;
  return *this;
}

BOOL CGXBCurrencyFormat::operator==(const Format& o) const {
  return m_bLeadingZero == o.m_bLeadingZero && m_bDecimalLine == o.m_bDecimalLine &&
         m_bKeepTrailingDigits == o.m_bKeepTrailingDigits && m_bPadBeforeGrouping == o.m_bPadBeforeGrouping &&
         m_strSymbol == o.m_strSymbol && m_strGrouping == o.m_strGrouping && m_cThousandSep == o.m_cThousandSep &&
         m_cDecimalSep == o.m_cDecimalSep && m_cFill == o.m_cFill && m_crBackground == o.m_crBackground &&
         m_crNegative == o.m_crNegative && m_crPositive == o.m_crPositive && m_crDecimalLine == o.m_crDecimalLine &&
         m_dwColorFlags == o.m_dwColorFlags && m_nPositivePattern == o.m_nPositivePattern &&
         m_nNegativePattern == o.m_nNegativePattern && m_nMaxIntDigits == o.m_nMaxIntDigits &&
         m_nFracDigits == o.m_nFracDigits;
}

BOOL CGXBCurrencyFormat::SetFillChar(char ch) {
  // The fill stands directly before the number, so a digit would be read back as part of it: 12
  // padded with "5" would parse as 512. Leading zeros do not change the value.
  if (GXCurrencyIsDigit(ch) && ch != '0') return FALSE;
  m_cFill = ch;
  return TRUE;
}

void CGXBCurrencyFormat::SetPositiveFormat(int nPattern) {
  m_nPositivePattern = GXCurrencyClamp(nPattern, 0, nPositivePatterns - 1);
}

void CGXBCurrencyFormat::SetNegativeFormat(int nPattern) {
  m_nNegativePattern = GXCurrencyClamp(nPattern, 0, nNegativePatterns - 1);
}

void CGXBCurrencyFormat::SetBackgroundColor(COLORREF cr) {
  m_crBackground = cr;
  m_dwColorFlags |= colorBackground;
}

void CGXBCurrencyFormat::SetNegativeColor(COLORREF cr) {
  m_crNegative = cr;
  m_dwColorFlags |= colorNegative;
}

void CGXBCurrencyFormat::SetPositiveColor(COLORREF cr) {
  m_crPositive = cr;
  m_dwColorFlags |= colorPositive;
}

// When no colour was set, cr is left untouched, so the caller can load its own default first.
BOOL CGXBCurrencyFormat::GetBackgroundColor(COLORREF& cr) const {
  if (!(m_dwColorFlags & colorBackground)) return FALSE;
  cr = m_crBackground;
  return TRUE;
}

BOOL CGXBCurrencyFormat::GetNegativeColor(COLORREF& cr) const {
  if (!(m_dwColorFlags & colorNegative)) return FALSE;
  cr = m_crNegative;
  return TRUE;
}

BOOL CGXBCurrencyFormat::GetPositiveColor(COLORREF& cr) const {
  if (!(m_dwColorFlags & colorPositive)) return FALSE;
  cr = m_crPositive;
  return TRUE;
}

BOOL CGXBCurrencyFormat::FitsIntegerDigits(double dMagnitude) const {
  if (m_nMaxIntDigits < 0) return TRUE;
  if (!std::isfinite(dMagnitude)) return FALSE;
  // With a limit of 3, 999.5 floors to 999, which is below 1000 and fits, while 1000 does not.
  // With a limit of 0 only magnitudes below 1 fit.
  const double dInt = std::floor(std::fabs(dMagnitude));
  return dInt < std::pow(10.0, m_nMaxIntDigits);
}

int CGXBCurrencyFormat::FindDecimalSeparator(LPCTSTR pszText, char ch) const {
  if (!pszText) return -1;
  const char c = ch ? ch : m_cDecimalSep;
  // strrchr would find the terminating zero when asked for character 0, so a format without a
  // separator is answered with "not found".
  const char* p = c ? strrchr(pszText, c) : NULL;
  return p ? static_cast<int>(p - pszText) : -1;
}

// Starts at the last digit and walks left, so a symbol before the number ends the span:
// "$1,234.50" gives indexes 1 to 8. On failure the outputs are not written.
BOOL CGXBCurrencyFormat::FindNumberSpan(LPCTSTR pszText, int* pnFirst, int* pnLast) const {
  if (!pszText) return FALSE;
  int nLast = -1;
  for (int i = 0; pszText[i]; ++i)
    if (GXCurrencyIsDigit(pszText[i])) nLast = i;
  if (nLast < 0) return FALSE;
  int nFirst = nLast;
  bool bPassedSeparator = false;
  for (int i = nLast - 1; i >= 0; --i) {
    const char c = pszText[i];
    if (GXCurrencyIsDigit(c)) {
    } else if (m_cThousandSep && c == m_cThousandSep) {
      // Once a thousand separator is passed, a decimal separator further left ends the span,
      // because grouping belongs to the integer part only.
      bPassedSeparator = true;
    } else if (c == m_cDecimalSep && !bPassedSeparator) {
      bPassedSeparator = true;
    } else {
      break;
    }
    nFirst = i;
  }
  if (pnFirst) *pnFirst = nFirst;
  if (pnLast) *pnLast = nLast;
  return TRUE;
}

void CGXBCurrencyFormat::FormatValue(double dMagnitude, CString& strText, BOOL bNegative) const {
  double v = std::fabs(dMagnitude);
  // Infinity and NaN have no digits to show and are printed as zero.
  if (!std::isfinite(v)) v = 0;
  const int nFrac = GXCurrencyClamp(m_nFracDigits, 0, gxCurrencyMaxFracDigits);
  const GXCurrencyPattern& pat =
      bNegative ? gxCurrencyNegative[GXCurrencyClamp(m_nNegativePattern, 0, nNegativePatterns - 1)]
                : gxCurrencyPositive[GXCurrencyClamp(m_nPositivePattern, 0, nPositivePatterns - 1)];
  const std::string prefix = GXCurrencyExpand(pat.pszPrefix, m_strSymbol);
  const std::string suffix = GXCurrencyExpand(pat.pszSuffix, m_strSymbol);

  // The largest double has 309 integer digits; with a point and 30 decimals that makes 340
  // characters, which fits.
  char buf[400];
  snprintf(buf, sizeof(buf), "%.*f", nFrac, v);
  std::string number(buf);
  if (v < 1 && !m_bLeadingZero && !number.empty()) {
    number[0] = ' ';
    const size_t first = number.find_first_not_of(' ');
    number.erase(0, first == std::string::npos ? number.size() : first);
  }
  // Searched for only after the leading zero has been handled, so that this index is also the
  // number of integer digits.
  const size_t point = number.rfind(GXCurrencyCrtPoint());
  if (point != std::string::npos) number[point] = m_cDecimalSep ? m_cDecimalSep : ' ';

  int nPad = 0;
  if (m_nMaxIntDigits >= 0) {
    const size_t sep = point == std::string::npos ? number.size() : point;
    int p = static_cast<int>(sep);
    // Only leading zeros give way to the limit; significant digits are always shown.
    while (p > m_nMaxIntDigits && number[0] == '0') {
      number.erase(0, 1);
      --p;
    }
    // Negative when significant digits exceed the limit, in which case nothing is padded. With a
    // limit of 6, 1234 gives 2.
    nPad = m_nMaxIntDigits - p;
  }
  // Fill characters added before grouping are grouped like digits. With a limit of 7, no decimals,
  // fill "*" and "3;0", 1234 becomes "***1234" and then "*,**1,234"; padded after grouping it is
  // "***1,234".
  if (nPad > 0 && m_bPadBeforeGrouping) number.insert(0, nPad, m_cFill);
  if (m_cThousandSep) {
    const CString strPattern = GXBMakeGroupingPattern(m_strGrouping);
    number = (LPCSTR)GXBApplyGrouping(number.c_str(), strPattern, m_cThousandSep, m_cDecimalSep ? m_cDecimalSep : ' ');
  }
  if (nPad > 0 && !m_bPadBeforeGrouping) number.insert(0, nPad, m_cFill);
  strText = (prefix + number + suffix).c_str();
}

// On failure *pdMagnitude keeps its old value, but *pbNegative has already been set to FALSE.
// Either pointer may be null.
BOOL CGXBCurrencyFormat::ParseValue(LPCTSTR pszText, double* pdMagnitude, BOOL* pbNegative) const {
  BOOL bNegative = FALSE;
  if (pbNegative) *pbNegative = FALSE;
  const std::string text = GXCurrencyTrim(pszText);
  if (text.empty()) {
    if (pdMagnitude) *pdMagnitude = 0;
    return TRUE;
  }
  const size_t open = text.find('(');
  const size_t close = text.rfind(')');
  if (open != std::string::npos || close != std::string::npos) {
    if (open == std::string::npos || close == std::string::npos || close < open) return FALSE;
    bNegative = TRUE;
  }
  int nFirst = 0, nLast = 0;
  if (!FindNumberSpan(text.c_str(), &nFirst, &nLast)) return FALSE;
  std::string number = text.substr(nFirst, nLast - nFirst + 1);
  if (number.size() == 1 && number[0] == m_cDecimalSep) return FALSE;
  const std::string prefix = text.substr(0, nFirst);
  const std::string suffix = text.substr(nLast + 1);
  if (prefix.find('-') != std::string::npos || suffix.find('-') != std::string::npos) bNegative = TRUE;

  // The last separator splits the number. An absent one leaves dec at npos, so substr takes the
  // whole number as the integer part.
  const size_t dec = m_cDecimalSep ? number.rfind(m_cDecimalSep) : std::string::npos;
  std::string integer = number.substr(0, dec);
  const std::string fraction = dec == std::string::npos ? std::string() : number.substr(dec + 1);
  if (m_cThousandSep)
    for (size_t at; (at = integer.find(m_cThousandSep)) != std::string::npos;) integer.erase(at, 1);
  if (!GXBIsAllDigits(integer.c_str()) || !GXBIsAllDigits(fraction.c_str())) return FALSE;
  if (m_nMaxIntDigits >= 0 && GXCurrencySignificantDigits(integer) > m_nMaxIntDigits) return FALSE;

  // The added zeros make sure strtod sees digits on both sides of the point: ".5" becomes "0.50"
  // and "5" becomes "5.0".
  const std::string joined = (integer.empty() ? std::string("0") : integer) + GXCurrencyCrtPoint() + fraction + "0";
  const double d = strtod(joined.c_str(), NULL);
  // A very long row of digits overflows to infinity and is refused here.
  if (!std::isfinite(d)) return FALSE;
  if (pdMagnitude) *pdMagnitude = d;
  if (pbNegative) *pbNegative = bNegative;
  return TRUE;
}

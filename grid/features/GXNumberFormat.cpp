/*
 * Converts between numbers and their display text. FormatNumber picks the value and its type,
 * filters out what is not a finite number and lets FormatValue build the text for the style's
 * format code; whatever cannot be formatted keeps its original text. ParseNumber goes the other
 * way and also proposes a format code and decimal places that suit the way the text was typed.
 * Both directions use the separators from the application data and translate between them and the
 * C runtime's decimal point.
 */
#include "GXNumberFormat.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <afxdisp.h>

#include "GXControlFactory.h"
#include "GXStyle.h"

namespace {

// printf of one double into a text of any length.
CString GXNum_Printf(const char* pszFormat, double v) {
  // The first call reports the full length even when the text is cut, so a longer one, such as
  // 1e300 in fixed form, is printed again into a buffer of exactly that size plus the terminator.
  char buf[64];
  int n = snprintf(buf, sizeof(buf), pszFormat, v);
  if (n < 0) return CString();
  if ((size_t)n < sizeof(buf)) return CString(buf);
  std::vector<char> big((size_t)n + 1);
  snprintf(big.data(), big.size(), pszFormat, v);
  return CString(big.data());
}

// Builds a printf format from a pattern: "%%.%dlf" with 2 places becomes "%.2lf". A percent sign
// that should reach the final text passes through two printf calls and is therefore written four
// times.
CString GXNum_PlacesFormat(const char* pszPattern, unsigned nPlaces) {
  char fmt[32];
  snprintf(fmt, sizeof(fmt), pszPattern, (int)nPlaces);
  return CString(fmt);
}

char GXNum_Decimal() {
  const char c = GXGetAppData()->m_cDecimalSeparator[0];
  return c != 0 ? c : '.';
}

char GXNum_Thousand() {
  const char c = GXGetAppData()->m_cThousandSeparator[0];
  return c != 0 ? c : ',';
}

// The Fixed form of |v| with thousands separators.
CString GXNum_Grouped(double v, unsigned nPlaces) {
  // The sign is dropped here; callers show negative values by parentheses. The decimal point must
  // be replaced before grouping, which looks for the module's separator to find the end of the
  // whole part.
  CString s = GXNum_Printf(GXNum_PlacesFormat("%%.%dlf", nPlaces), std::fabs(v));
  // printf writes the C runtime's decimal point; the module's separator is shown.
  const char cRuntime = *std::localeconv()->decimal_point;
  for (int i = 0; i < s.GetLength(); ++i)
    if (s[i] == cRuntime) s.SetAt(i, GXNum_Decimal());
  return GXGroupThousands(s, GXNum_Decimal(), GXNum_Thousand());
}

// Automation dates from 100-01-01 to 9999-12-31.
BOOL GXNum_IsDate(double v) { return v >= -657434.0 && v < 2958466.0; }

// s may already be written when the answer is FALSE, so callers should use it only on TRUE.
BOOL GXNum_FormatDate(CString& s, double v, LPCSTR pszFormat, DWORD dwFlags) {
  if (!GXNum_IsDate(v)) return FALSE;
  COleDateTime dt(v);
  s = pszFormat != NULL ? dt.Format(pszFormat) : dt.Format(dwFlags);
  return dt.GetStatus() == COleDateTime::valid;
}

// Fraction form (code 24): " 1 1/2" for 1.5 with 2 places.
CString GXNum_Fraction(double v, unsigned nPlaces) {
  // Places outside 1..6 count as 3, which limits the denominator to 10^8 and keeps it within a
  // 32-bit long. For 1.5 with 2 places the start is 5000/10000; dividing out 2 gives 625/1250, and
  // dividing out 5 gives 1/2.
  if (nPlaces < 1 || nPlaces > 6) nPlaces = 3;
  long nDen = 1;
  for (unsigned i = 0; i < nPlaces + 2; ++i) nDen *= 10;
  const double a = std::fabs(v);
  double whole = std::floor(a);
  // Rounded, not cut: 0.3 is 2999.99... ten-thousandths in binary.
  long nNum = (long)std::floor((a - whole) * nDen + 0.5);
  if (nNum >= nDen) {
    nNum -= nDen;
    whole += 1;
  }
  static const int kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
  for (int p : kPrimes) {
    if (p > nNum) break;
    while (nNum % p == 0 && nDen % p == 0) nNum /= p, nDen /= p;
  }
  CString s = v < 0 ? "-" : " ";
  if (a >= 1) s += GXNum_Printf("%.0f", whole);
  CString f;
  f.Format(" %ld/%ld", nNum, nDen);
  return s + f;
}

}  // namespace

// Counts groups back from the decimal separator, or from the end if there is none, and copies a
// leading sign or other text untouched. "-1234567.5" becomes "-1,234,567.5".
CString AFXAPI GXGroupThousands(const CString& sFixed, char cDecimal, char cThousand) {
  int nEnd = sFixed.Find(cDecimal);
  if (nEnd < 0) nEnd = sFixed.GetLength();
  int nStart = 0;
  while (nStart < nEnd && !isdigit((unsigned char)sFixed[nStart])) ++nStart;
  CString s = sFixed.Left(nStart);
  for (int i = nStart; i < nEnd; ++i) {
    if (i > nStart && (nEnd - i) % 3 == 0) s += cThousand;
    s += sFixed[i];
  }
  return s + sFixed.Mid(nEnd);
}

// Writes v in the form of the given code. FALSE tells the caller to keep the value's own text,
// either because the code has no numeric form or because v does not fit it.
BOOL CGXNumberFormattingImp::FormatValue(CString& s, double v, unsigned nFormat, unsigned nPlaces) {
  switch (nFormat) {
    case 1: s = GXNum_Printf(GXNum_PlacesFormat("%%.%dle", nPlaces), v); return TRUE;
    case 2: s = GXNum_Printf(GXNum_PlacesFormat("%%.%dlf", nPlaces), v); return TRUE;
    case 3: s = GXNum_Printf(GXNum_PlacesFormat("%%.%dlg", nPlaces), v); return TRUE;
    // The blank after a positive amount stands where a negative one has its closing parenthesis:
    // 1234.5 gives "$1,234.50 " and -1234.5 gives "($1,234.50)".
    case 4: s.Format(v >= 0 ? "$%s " : "($%s)", (LPCSTR)GXNum_Grouped(v, nPlaces)); return TRUE;
    case 5: s.Format(v >= 0 ? "%s " : "(%s)", (LPCSTR)GXNum_Grouped(v, nPlaces)); return TRUE;
    case 23: s.Format(v >= 0 ? " %s " : "(%s)", (LPCSTR)GXNum_Grouped(v, nPlaces)); return TRUE;
    case 6: {
      const double a = std::fabs(std::trunc(v));
      // Converting a double beyond 32 bits to unsigned is undefined, so larger values are refused;
      // the negated test refuses NaN as well. The sign and fraction are dropped: -255.9 gives
      // 0xFF.
      if (!(a <= 4294967295.0)) return FALSE;
      s.Format("0x%X", (unsigned)a);
      return TRUE;
    }
    case 7: s = v >= 0 && v < 1 ? "0" : v >= 1 && v < 2 ? "1" : "?"; return TRUE;
    case 8: return GXNum_FormatDate(s, v, "%d-%b-%y", 0);
    case 9: return GXNum_FormatDate(s, v, "%d-%b", 0);
    case 10: return GXNum_FormatDate(s, v, "%b-%y", 0);
    case 11: return GXNum_FormatDate(s, std::floor(v), NULL, VAR_DATEVALUEONLY);
    case 12: s.Empty(); return TRUE;
    case 13: return GXNum_FormatDate(s, v - std::floor(v), NULL, VAR_TIMEVALUEONLY);
    case 14:
      // Beyond this bound the multiplication by 100 would leave the range of a double, so a fixed
      // text is shown.
      if (v >= 1.7976931348623156e306) {
        s = " Percent! ";
        return TRUE;
      }
      s = GXNum_Printf(GXNum_PlacesFormat("%%.%dlf%%%%", nPlaces), v * 100);
      return TRUE;
    case 16: return GXNum_FormatDate(s, v, "%d.%m.%Y", 0);
    case 17: return GXNum_FormatDate(s, v, "%Y-%m-%d", 0);
    case 18: return GXNum_FormatDate(s, v, NULL, 0);
    case 24: s = GXNum_Fraction(v, nPlaces); return TRUE;
    case 25: return GXNum_FormatDate(s, v, "%I:%M %p", 0);
    case 26: return GXNum_FormatDate(s, v, "%I:%M:%S %p", 0);
    case 27: return GXNum_FormatDate(s, v, "%H:%M", 0);
    case 28: {
      const CString sValue = GXNum_Printf("%.14g", v);
      char buf[512];
      // The system call takes plain digits only. A value that "%.14g" prints with an exponent,
      // such as 1e20, fails here and is shown in the form of code 5.
      if (::GetNumberFormatA(LOCALE_USER_DEFAULT, 0, sValue, NULL, buf, sizeof(buf)) <= 0)
        return FormatValue(s, v, 5, nPlaces);
      s = buf;
      if (!s.IsEmpty() && isdigit((unsigned char)s[s.GetLength() - 1])) s += ' ';
      return TRUE;
    }
    default:
      if (nFormat >= 29) {
        s = " Format? ";
        return TRUE;
      }
      return FALSE;  // 0, 15, 19..22: the value text as it is
  }
}

CString& CGXNumberFormattingImp::FormatNumber(CString& strRet, const CGXStyle* pStyle, LPCSTR pszValue,
                                              unsigned nValueType) {
  // The copy is made before strRet is written, so pszValue may point into strRet. Without
  // pszValue, the value and its type both come from the style.
  const CString sValue = pszValue != NULL ? CString(pszValue) : pStyle != NULL ? pStyle->GetValue() : CString();
  if (pszValue == NULL && pStyle != NULL) nValueType = pStyle->GetValueType();
  strRet = sValue;
  if (pStyle == NULL || nValueType != GX_VT_NUMERIC || !pStyle->GetIncludeFormat()) return strRet;
  const char* p = sValue;
  char* end = NULL;
  const double v = std::strtod(p, &end);
  if (end == p || !std::isfinite(v)) return strRet;
  // The result goes to a separate string, so strRet still holds the original text when FormatValue
  // answers FALSE.
  CString s;
  if (FormatValue(s, v, pStyle->GetFormat(), pStyle->GetPlaces())) strRet = s;
  return strRet;
}

// Checks the text character by character and collects in clean what strtod can read: thousands
// separators are left out and the decimal separator becomes the runtime's. "($1,234.50)" gives
// -1234.5 with code 4 and 2 places. The outputs are written only on success.
BOOL CGXNumberFormattingImp::ParseNumber(LPCSTR pszValue, double& d, unsigned* pnFormat, unsigned* pnPlaces) {
  if (pszValue == NULL) return FALSE;
  const char cDec = GXNum_Decimal(), cThou = GXNum_Thousand();
  const char* p = pszValue;
  while (*p == ' ') ++p;
  if (std::strlen(p) > 257) return FALSE;
  BOOL bParen = FALSE, bCurrency = FALSE;
  if (*p == '(') bParen = TRUE, ++p;
  if (*p == '$') bCurrency = TRUE, ++p;
  std::string clean;
  int anThou[20];
  int nThou = 0, nDecPos = -1, nExpPos = -1, nEndPos = -1, nDigits = 0, nPlaces = 0;
  BOOL bClosed = FALSE, bTrailing = FALSE;
  int i = 0;
  for (; p[i] != 0; ++i) {
    const char c = p[i];
    if (bTrailing || bClosed) {
      if (c != ' ') return FALSE;  // after the number only spaces
      continue;
    }
    if (c >= '0' && c <= '9') {
      if (nExpPos < 0) ++nDigits;
      if (nDecPos >= 0 && nExpPos < 0) ++nPlaces;
      clean += c;
    } else if (c == cThou && nExpPos < 0 && nDecPos < 0) {
      if (nThou == 20) return FALSE;
      // Positions count from behind the parenthesis and the currency sign; they are checked once
      // the end of the whole part is known.
      anThou[nThou++] = i;
    } else if (c == cDec && nDecPos < 0 && nExpPos < 0) {
      nDecPos = i;
      clean += *std::localeconv()->decimal_point;
    } else if ((c == '+' || c == '-') && !bParen) {
      clean += c;
    } else if ((c == 'e' || c == 'E') && nExpPos < 0 && !bParen) {
      nExpPos = i;
      clean += 'e';
    } else if (c == ')' && bParen) {
      nEndPos = i;
      bClosed = TRUE;
    } else if (c == ' ') {
      nEndPos = i;
      bTrailing = TRUE;
    } else {
      return FALSE;
    }
  }
  if (bParen && !bClosed) return FALSE;
  if (nEndPos < 0) nEndPos = i;
  // Thousands separators stand at whole groups of three before the decimal separator (or
  // the exponent, the closing parenthesis or the end).
  const int nRef = nDecPos >= 0 ? nDecPos : nExpPos >= 0 ? nExpPos : nEndPos;
  // Each separator takes a place itself, so valid ones stand a multiple of 4 before the reference.
  // In "1,234,567.5" they are at 1 and 5 with the decimal at 9, giving 8 and 4; in "12,34" the
  // distance is 3 and the text is refused.
  for (int k = 0; k < nThou; ++k)
    if ((nRef - anThou[k]) % 4 != 0 || nRef < anThou[k]) return FALSE;
  if (clean.empty()) return FALSE;
  char* end = NULL;
  const double v = std::strtod(clean.c_str(), &end);
  if (end == clean.c_str() || *end != 0 || !std::isfinite(v)) return FALSE;
  d = bParen ? -v : v;
  if (nPlaces > 15) nPlaces = 15;
  if (nDigits > 16) nDigits = 16;
  unsigned nFormat = 2;
  // An exponent outweighs a currency sign, which outweighs grouping or parentheses. In exponent
  // form one digit stands before the point, so "1.25e3" with three digits proposes 2 places.
  if (nExpPos >= 0) {
    nFormat = 1;
    nPlaces = nDigits > 0 ? nDigits - 1 : 0;
  } else if (bCurrency) {
    nFormat = 4;
  } else if (nThou > 0 || bParen) {
    nFormat = 5;
  }
  if (pnFormat != NULL) *pnFormat = nFormat;
  if (pnPlaces != NULL) *pnPlaces = (unsigned)nPlaces;
  return TRUE;
}

namespace {
// Fills the slot only if it is empty, so an object installed earlier stays in use.
void GXNum_Enable() {
  CGXAppData* a = GXGetAppData();
  if (a->m_pNumberFormattingImp == NULL) a->m_pNumberFormattingImp = new CGXNumberFormattingImp;
}
}  // namespace

void AFXAPI GXRegisterNumberFormatting() { GXRegisterAppFeature(53, GXNum_Enable); }

// QVFormColumn.cpp - cell texts of record fields and their reading back.
#include "QVFormColumn.h"

#include <afxdisp.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "AfxDateText.h"
#include "CQCBase.h"

namespace {

// Copies bytes instead of dereferencing a cast pointer, so a field may sit at an offset that is
// not aligned for T.
template <class T>
T ReadAt(const void* pRecord, int nOffset) {
  T v;
  memcpy(&v, static_cast<const BYTE*>(pRecord) + nOffset, sizeof(T));
  return v;
}

template <class T>
void WriteAt(void* pRecord, int nOffset, T v) {
  memcpy(static_cast<BYTE*>(pRecord) + nOffset, &v, sizeof(T));
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// Bytes of the longest leading decimal floating-point number of p ([sign] digits [. digits]
// [e [sign] digits], after blanks); 0 when the text does not start with one. Hexadecimal
// forms, "inf" and "nan" are no numbers here.
size_t NumberPrefix(const char* p) {
  size_t i = 0;
  while (IsBlank(p[i])) ++i;
  if (p[i] == '+' || p[i] == '-') ++i;
  size_t nDigits = 0;
  while (p[i] >= '0' && p[i] <= '9') ++i, ++nDigits;
  if (p[i] == '.') {
    ++i;
    while (p[i] >= '0' && p[i] <= '9') ++i, ++nDigits;
  }
  // At least one digit is needed before or after the point: ".5" gives 2, while "." and "-" give
  // 0.
  if (nDigits == 0) return 0;
  if (p[i] == 'e' || p[i] == 'E') {
    // The exponent counts only when a digit follows it. "2e+" ends after the "2", while "2e+3" is
    // taken whole.
    size_t j = i + 1;
    if (p[j] == '+' || p[j] == '-') ++j;
    if (p[j] >= '0' && p[j] <= '9') {
      while (p[j] >= '0' && p[j] <= '9') ++j;
      i = j;
    }
  }
  return i;
}

// The floating-point value the text starts with; 0 when none or not finite.
double ReadDouble(LPCSTR psz) {
  size_t n = NumberPrefix(psz);
  if (n == 0) return 0;
  // Only the measured prefix reaches strtod, which would otherwise read "0x10" as hexadecimal 16;
  // here it is cut to "0".
  CString s(psz, static_cast<int>(n));
  double d = strtod(s, NULL);
  // A number too large for a double, such as "1e999", comes back infinite and is stored as 0.
  return isfinite(d) ? d : 0;
}

CString Format15(double d) {
  char szFormat[16];
  snprintf(szFormat, sizeof(szFormat), "%%.%dg", 15);
  CString s;
  s.Format(szFormat, d);
  return s;
}

}  // namespace

int QVFormColumnCount(const _formcolumn* pTable) {
  // The limit is tested before the title is read, so the scan stops after QV_FORM_MAX_COLUMNS
  // entries even when none is an end marker.
  int n = 0;
  while (pTable != NULL && n < QV_FORM_MAX_COLUMNS && pTable[n].title[0] != '@') ++n;
  return n;
}

COLORREF QVContrastTextColor(COLORREF cr) {
  // Pure red sums to 255 and gets white text; RGB(128, 128, 128) sums to exactly 384 and gets
  // black.
  const unsigned nSum = (cr & 0xFF) + ((cr >> 8) & 0xFF) + ((cr >> 16) & 0xFF);
  return nSum < 384 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

BOOL QVFormatField(const _formcolumn& col, const void* pRecord, QVCellLook& look, QVCellFlavour flavour) {
  // Starts from an empty look, so one reused from cell to cell carries no colours or alignment
  // over, even when the type is not converted.
  look = QVCellLook();
  switch (col.type) {
    case QVCOL_COLOR: {
      const unsigned v = ReadAt<unsigned>(pRecord, col.offset);
      // Red is the low byte, so it shows last: RGB(255, 0, 0) reads "0x0000ff". QVReadColor reads
      // this form back.
      look.text.Format("0x%06x", v);
      look.bColors = TRUE;
      look.crInterior = v;
      look.crText = QVContrastTextColor(v);
      return TRUE;
    }
    case QVCOL_INT16:
      look.text.Format("%u", static_cast<unsigned>(ReadAt<unsigned short>(pRecord, col.offset)));
      look.bRightAlign = flavour == QVCELL_BROWSE;
      return TRUE;
    case QVCOL_INT32:
      // Signed in both grids: priorities and periods may be negative.
      look.text.Format("%d", ReadAt<int>(pRecord, col.offset));
      look.bRightAlign = flavour == QVCELL_BROWSE;
      return TRUE;
    case QVCOL_DOUBLE: {
      const double d = ReadAt<double>(pRecord, col.offset);
      if (flavour == QVCELL_BROWSE) {
        look.text.Format("%.13g", d);
        look.bRightAlign = TRUE;
      } else {
        look.text = Format15(d);
      }
      return TRUE;
    }
    case QVCOL_DATETIME:
      look.text = QVTimeToText(ReadAt<__time64_t>(pRecord, col.offset));
      return TRUE;
    case QVCOL_TEXT: {
      const char* p = static_cast<const char*>(pRecord) + col.offset;
      look.text = CString(p, static_cast<int>(strnlen(p, static_cast<size_t>(col.width) + 1)));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Steps over whole characters and stops at the first that does not fit. Two double-byte characters
// in a width of 3 give 2, not 3.
int QVFitCp932(LPCSTR psz, int nWidth) {
  int i = 0;
  while (psz[i] != '\0') {
    int nLen = 1;
    if (AfxIsLeadByte932(static_cast<unsigned char>(psz[i]))) {
      if (psz[i + 1] == '\0') break;  // a lead byte without its second byte is no character
      nLen = 2;
    }
    if (i + nLen > nWidth) break;
    i += nLen;
  }
  return i;
}

long long QVReadDecimal(LPCSTR psz) {
  const char* p = psz;
  while (IsBlank(*p)) ++p;
  bool bNegative = false;
  // Compares the sign and steps over it in one go; a plus leaves the number positive.
  if (*p == '+' || *p == '-') bNegative = *p++ == '-';
  long long n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    // Once n reaches 10^17, further digits are dropped. The result therefore stays below 10^18 and
    // the multiplication cannot overflow.
    if (n < 100000000000000000LL) n = n * 10 + (*p - '0');
  }
  return bNegative ? -n : n;
}

BOOL QVParseDecimalStrict(LPCSTR psz, long long nMin, long long nMax, long long& nValue) {
  const char* p = psz;
  while (IsBlank(*p)) ++p;
  const char* pStart = p;
  if (*p == '+' || *p == '-') ++p;
  const char* pDigits = p;
  while (*p >= '0' && *p <= '9') ++p;
  const char* pEnd = p;
  while (IsBlank(*p)) ++p;
  if (*p != '\0') return FALSE;
  // Neither sign nor digits were found. This returns before the range test, so a blank passes as 0
  // whatever nMin is.
  if (pEnd == pStart) {  // blank: the cell is cleared
    nValue = 0;
    return TRUE;
  }
  // A lone sign fails, and so do more than 15 digits, leading zeros included. The limit keeps
  // QVReadDecimal from dropping digits.
  if (pEnd == pDigits || pEnd - pDigits > 15) return FALSE;
  nValue = QVReadDecimal(pStart);
  return nValue >= nMin && nValue <= nMax;
}

CString QVFormatDouble15(LPCSTR psz) { return Format15(ReadDouble(psz != NULL ? psz : "")); }

unsigned long QVReadColor(LPCSTR psz) {
  // The prefix must be the first two bytes and in lower case; "0X10" goes to the decimal reading
  // and gives 0.
  if (psz[0] == '0' && psz[1] == 'x') {
    unsigned long v = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(psz) + 2; *p != '\0'; ++p) {
      unsigned d;
      if (*p >= '0' && *p <= '9') d = *p - '0';
      else if (*p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
      else if (*p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
      else d = *p;
      v = v * 16 + d;
    }
    return v;
  }
  return static_cast<unsigned long>(QVReadDecimal(psz));
}

double QVTextToOleDate(LPCSTR psz) {
  COleDateTime dt;
  if (dt.ParseDateTime(psz) && dt.GetStatus() == COleDateTime::valid) return dt.m_dt;
  return ReadDouble(psz);
}

__time64_t QVTextToTime(LPCSTR psz) {
  SYSTEMTIME st;
  if (!COleDateTime::FieldsFromDate(QVTextToOleDate(psz), st)) return 0;
  // A text that is no date and no number arrives as day 0, in 1899, and gets no further than this.
  if (st.wYear < 1970) return 0;
  // Local fields to UTC with the daylight saving of that moment (C3).
  const __time64_t t = AfxLocalTime64(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  // East of UTC, the first local hours of 1970 lie before the epoch and come out negative; they
  // are stored as 0 too.
  return t > 0 ? t : 0;
}

CString QVTimeToText(__time64_t t) {
  if (t <= 0) return CString();
  struct tm tmLocal;
  if (_localtime64_s(&tmLocal, &t) != 0) return CString();
  char sz[32];
  if (strftime(sz, sizeof(sz), "%Y/%m/%d %H:%M:%S", &tmLocal) == 0) return CString();
  return CString(sz);
}

CString QVTextToShiftTime(LPCSTR psz) {
  SYSTEMTIME st;
  CString s;
  if (!COleDateTime::FieldsFromDate(QVTextToOleDate(psz), st)) return CString("00:00");
  s.Format("%02d:%02d", st.wHour, st.wMinute);
  return s;
}

QVStoreResult QVStoreField(const _formcolumn& col, void* pRecord, LPCSTR pszText, BOOL bShiftTime) {
  // NULL counts as an empty text, so it zeroes a number and clears a text field.
  if (pszText == NULL) pszText = "";
  switch (col.type) {
    case QVCOL_COLOR:
      WriteAt<unsigned>(pRecord, col.offset, static_cast<unsigned>(QVReadColor(pszText)));
      return QVSTORE_DONE;
    case QVCOL_INT16:
      // The cast keeps the low 16 bits: "-1" is stored as 65535.
      WriteAt<unsigned short>(pRecord, col.offset, static_cast<unsigned short>(QVReadDecimal(pszText)));
      return QVSTORE_DONE;
    case QVCOL_INT32: {
      long long n = QVReadDecimal(pszText);
      // Clamped before narrowing, so "3000000000" is stored as 2147483647 and does not wrap to a
      // negative number.
      if (n > 0x7FFFFFFFLL) n = 0x7FFFFFFFLL;
      if (n < -0x80000000LL) n = -0x80000000LL;
      WriteAt<int>(pRecord, col.offset, static_cast<int>(n));
      return QVSTORE_DONE;
    }
    case QVCOL_DOUBLE:
      WriteAt<double>(pRecord, col.offset, ReadDouble(pszText));
      return QVSTORE_DONE;
    case QVCOL_DATETIME:
      WriteAt<__time64_t>(pRecord, col.offset, QVTextToTime(pszText));
      return QVSTORE_DONE;
    case QVCOL_TEXT: {
      // Declared outside the if block because pszText points into its buffer until the copy below
      // is done.
      CString strShift;
      if (bShiftTime) {
        strShift = QVTextToShiftTime(pszText);
        pszText = strShift;
      }
      char* pField = static_cast<char*>(pRecord) + col.offset;
      const int nFit = col.width > 0 ? QVFitCp932(pszText, col.width) : 0;
      memcpy(pField, pszText, static_cast<size_t>(nFit));
      // Clears the rest of the field and its terminator, so no bytes of a longer old text remain.
      // With width 5 and 3 bytes copied, 3 zeros follow.
      memset(pField + nFit, 0, static_cast<size_t>(col.width + 1 - nFit));
      return QVSTORE_DONE;
    }
    default:
      return QVSTORE_IGNORED;
  }
}

CString QVColumnKeyText(const _formcolumn& col, LPCSTR pszCell, BOOL bTrimLeft) {
  CString s(pszCell != NULL ? pszCell : "");
  switch (col.type) {
    case QVCOL_COLOR:
    case QVCOL_INT16:
    case QVCOL_INT32: {
      CString k;
      // Texts of equal value share a key: "007" and "7" both give ":7:". The colons keep appended
      // parts apart, as ":1::23:" differs from ":12::3:".
      k.Format(":%d:", static_cast<int>(QVReadDecimal(s)));
      return k;
    }
    case QVCOL_DATETIME:
    case QVCOL_TEXT: {
      if (col.type == QVCOL_DATETIME || bTrimLeft) s.TrimLeft();
      s.TrimRight();
      const int nWidth = col.width > 0 ? col.width : 0;
      // Cut first, then padded below: when a double-byte character is dropped at the edge, a blank
      // fills its place and the key keeps its full width.
      s = s.Left(QVFitCp932(s, nWidth));
      while (s.GetLength() < nWidth) s += ' ';
      return s;
    }
    default:
      return s;
  }
}

void QVAdjustSortKey(CString& strKey) {
  if (strKey.IsEmpty()) {
    strKey = "!";
    return;
  }
  // Only the characters are judged, not their order, and one digit is required. "1-2" therefore
  // stays as it is, while "A-1 B" becomes "A*1!B".
  bool bDigit = false, bNumeric = true;
  for (int i = 0; i < strKey.GetLength() && bNumeric; ++i) {
    const char ch = strKey[i];
    if (ch >= '0' && ch <= '9') bDigit = true;
    else if (strchr(",.-e \t", ch) == NULL || ch == '\0') bNumeric = false;
  }
  if (bNumeric && bDigit) return;  // numbers keep their sign (C4)
  strKey.Replace('-', '*');
  strKey.Replace(' ', '!');
}

// On FALSE strValue is left untouched, so the caller's text survives.
BOOL QVColumnDefault(const _formcolumn& col, CString& strValue) {
  if (col.defaultKind == QVDEF_NUMBER) {
    strValue.Format("%d", col.numDefault);
    return TRUE;
  }
  if (col.defaultKind == QVDEF_TEXT) {
    strValue = col.defaultText != NULL ? col.defaultText : "";
    return TRUE;
  }
  return FALSE;
}

CString QVFormTitleLine(const _formcolumn& col) {
  CString str = col.title;
  str.Remove('\n');
  return str;
}

void QVFormLoadTitles(_formcolumn* pTable, int nColumns, UINT nTitleBase) {
  for (int i = 0; i < nColumns; ++i) {
    const CString str = QVLoadText(nTitleBase + static_cast<UINT>(i));
    // strncpy writes no terminator when the text fills the buffer, so the next line sets the last
    // byte itself.
    strncpy(pTable[i].title, str, sizeof(pTable[i].title) - 1);
    pTable[i].title[sizeof(pTable[i].title) - 1] = 0;
  }
  strcpy(pTable[nColumns].title, "@");
}

// Must agree with the bytes QVFormatField and QVStoreField touch for each type, since
// QVFormCheckTable relies on it to keep fields inside the record.
int QVFormFieldSize(const _formcolumn& col) {
  switch (col.type) {
    case QVCOL_COLOR:
    case QVCOL_INT32: return 4;
    case QVCOL_INT16: return 2;
    case QVCOL_DOUBLE:
    case QVCOL_DATETIME: return 8;
    case QVCOL_TEXT: return col.width + 1;
    default: return 0;
  }
}

BOOL QVFormCheckTable(const _formcolumn* pTable, int nRecordSize) {
  if (!QV_CHECK(pTable != NULL)) return FALSE;
  // Looks one entry past the limit, where the marker of a full table stands. Ending at
  // QV_FORM_MAX_COLUMNS + 1 means no marker was found.
  int n = 0;
  while (n <= QV_FORM_MAX_COLUMNS && pTable[n].title[0] != '@') ++n;
  BOOL bOk = QV_CHECK(n <= QV_FORM_MAX_COLUMNS);
  for (int i = 0; i < n && i < QV_FORM_MAX_COLUMNS; ++i) {
    const _formcolumn& c = pTable[i];
    // The &= does not short-circuit, so the remaining fields are still checked after one has
    // failed.
    bOk &= QV_CHECK(c.offset >= 0 && c.offset + QVFormFieldSize(c) <= nRecordSize);
  }
  return bOk;
}

CString QVFormCellText(const _formcolumn& col, const void* pRecord) {
  QVCellLook look;
  return QVFormatField(col, pRecord, look, QVCELL_BROWSE) ? look.text : CString();
}

// GXCurrencyFormat.h - how the currency editor shows a number: the settings (symbol,
// patterns, grouping, separators, digit counts, fill, colours) and the conversion between a
// value (a non-negative magnitude and a negative flag) and its text.
//
// Design note
//   The editor owns one format; the currency cell builds formats from cell styles and uses
//   the parser and the formatter directly on typed and stored text.
//   Invariants:
//     1. A text is prefix + number + suffix; the prefix and suffix come from one of 4 positive
//        or 16 negative patterns, "%s" standing for the currency symbol. Pattern indexes
//        outside the tables are clamped, never read past them.
//     2. The integer part is never cut to the maximum number of integer digits: the format
//        pads shorter parts with the fill character and shows longer ones whole (only leading
//        zeros are dropped to fit), and the parser refuses a text whose integer part has more
//        significant digits than the maximum. A stored value therefore never loses digits.
//     3. Grouping follows the grouping string ("3;0" every three digits, "3;2;0" gives
//        12,34,56,789); digits beyond the groups the string describes are copied unseparated.
//     4. Parsing accepts "(...)", a leading or trailing "-", and any characters around the
//        number (symbol, blanks); unbalanced parentheses, no digit, a lone decimal separator
//        or other characters inside the number are refused. An empty text is 0.
#pragma once

#include <afxwin.h>

// The currency editor knows it as CGXBCurrencyEdit::Format.
class CGXBCurrencyFormat {
public:
  typedef CGXBCurrencyFormat Format;
  explicit CGXBCurrencyFormat(BOOL bInitFromLocale = FALSE);
  CGXBCurrencyFormat(const Format& src);
  virtual ~CGXBCurrencyFormat() {}

  virtual BOOL ParseValue(LPCTSTR pszText, double* pdMagnitude, BOOL* pbNegative) const;
  virtual void FormatValue(double dMagnitude, CString& strText, BOOL bNegative) const;
  // Index of the last ch in the text (of the decimal separator when ch is 0), or -1.
  virtual int FindDecimalSeparator(LPCTSTR pszText, char ch = 0) const;
  virtual BOOL FindNumberSpan(LPCTSTR pszText, int* pnFirst, int* pnLast) const;
  Format& operator=(const Format& src);
  virtual BOOL operator==(const Format& other) const;
  virtual BOOL operator!=(const Format& other) const { return !(*this == other); }

  void InitFromLocale();
  // FALSE (and nothing changes) for a digit other than "0".
  BOOL SetFillChar(char ch);
  char GetFillChar() const { return m_cFill; }
  void SetPositiveFormat(int nPattern);
  void SetNegativeFormat(int nPattern);
  int GetPositiveFormat() const { return m_nPositivePattern; }
  int GetNegativeFormat() const { return m_nNegativePattern; }
  void SetBackgroundColor(COLORREF cr);
  void SetNegativeColor(COLORREF cr);
  void SetPositiveColor(COLORREF cr);
  BOOL GetBackgroundColor(COLORREF& cr) const;
  BOOL GetNegativeColor(COLORREF& cr) const;
  BOOL GetPositiveColor(COLORREF& cr) const;
  // TRUE when the magnitude's integer part fits the maximum number of integer digits.
  BOOL FitsIntegerDigits(double dMagnitude) const;

  enum { colorBackground = 0x1, colorNegative = 0x2, colorPositive = 0x4 };
  enum { nPositivePatterns = 4, nNegativePatterns = 16 };

  BOOL m_bLeadingZero;
  BOOL m_bDecimalLine;
  BOOL m_bKeepTrailingDigits;
  BOOL m_bPadBeforeGrouping;
  CString m_strSymbol;
  CString m_strGrouping;
  char m_cThousandSep;  // 0: no grouping
  char m_cDecimalSep;
  char m_cFill;
  COLORREF m_crBackground;
  COLORREF m_crNegative;
  COLORREF m_crPositive;
  COLORREF m_crDecimalLine;
  DWORD m_dwColorFlags;
  int m_nPositivePattern;
  int m_nNegativePattern;
  int m_nMaxIntDigits;  // -1: no limit; 0: a pure fraction
  int m_nFracDigits;

private:
  void SetDefaults();
};

// Shared with the editor.
int GXBCountDigits(LPCTSTR psz);
int GXBFindDigit(LPCTSTR psz, int nOrdinal);
BOOL GXBIsAllDigits(LPCTSTR psz);
CString GXBStripNonDigits(LPCTSTR psz);
int GXBCountDigitsBefore(LPCTSTR psz, int n);
CString GXBGetLocaleString(LCTYPE lcType, LPCTSTR pszDefault);
int GXBGetLocaleInt(LCTYPE lcType, int nDefault);
// The grouping string as a reversed pattern of "#" (a digit) and "," (a separator).
CString GXBMakeGroupingPattern(LPCTSTR pszGrouping);
// Groups the integer part of a number text (up to cDecimal) with cThousand.
CString GXBApplyGrouping(LPCTSTR pszNumber, LPCTSTR pszPattern, char cThousand, char cDecimal);

// GXNumberFormat.h - number formats of cell values and the reading of typed numbers.
//
// Design note
//   CGXNumberFormattingImp is the application feature (module slot 53) that the drawing of
//   cells, the cell store and the formula sheet ask to show a numeric value by the style's
//   format code (bits 0..4 of the format word) and places (bits 5..8), and to read a typed
//   text as a number. Separators are the module data's decimal and thousands characters.
//   Format codes: 0 default, 1 scientific, 2 fixed, 3 general, 4 dollars, 5 comma, 6 hex,
//   7 logic, 8 DD-MMM-YY, 9 DD-MMM, 10 MMM-YY, 11 the locale's short date, 12 hidden,
//   13 the locale's time, 14 percent, 15 text, 16 DD.MM.YYYY, 17 YYYY-MM-DD, 18 the locale's
//   date and time, 19..22 user (unchanged), 23 comma with a leading space, 24 fraction,
//   25..27 clock times, 28 the locale's number form; 29 and above " Format? ".
//   Invariants:
//   1. A value that is not numeric, or a style without a format, shows its text unchanged;
//      a value that a format cannot show (a date out of the date range, a hex value past 32
//      bits, a text that is no number) shows its text unchanged too.
//   2. ParseNumber accepts a text only when all of it is the number: an optional "(" and
//      "$", digits, one decimal separator, thousands separators at whole groups of three
//      from the decimal separator (or the end), a sign and one exponent outside parentheses,
//      trailing spaces. Overflow to infinity is no number.
//   3. Results of ParseNumber: code 1 with an exponent (places = digits - 1), 4 with "$",
//      5 with thousands separators or parentheses, else 2; places at most 15.
#pragma once

#include "GXAppData.h"

class CGXNumberFormattingImp : public CGXAbstractNumberFormattingImp {
public:
  CString& FormatNumber(CString& strRet, const CGXStyle* pStyle, LPCSTR pszValue, unsigned nValueType) override;
  BOOL ParseNumber(LPCSTR pszValue, double& d, unsigned* pnFormat = NULL, unsigned* pnPlaces = NULL) override;

  // The value formatted by one code and number of places (FALSE when the code cannot show
  // it: the caller shows the value text).
  virtual BOOL FormatValue(CString& strRet, double v, unsigned nFormat, unsigned nPlaces);
};

// The digits before the decimal separator grouped by three with the thousands separator.
CString AFXAPI GXGroupThousands(const CString& sFixed, char cDecimal, char cThousand);

// Registers the creator of the number-formatting feature (module slot 53).
void AFXAPI GXRegisterNumberFormatting();

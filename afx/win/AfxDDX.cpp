// AfxDDX.cpp - dialog data exchange and validation.
#include "AfxWinImpl.h"

#include <climits>
#include <cmath>
#include <cstdlib>

const char* const AFX_TEXT_PARSE_INT = "整数を入力してください。";
const char* const AFX_TEXT_PARSE_UINT = "0 以上の整数を入力してください。";
const char* const AFX_TEXT_PARSE_REAL = "数値を入力してください。";
// %1 takes the lower and %2 the upper bound, in the order in which RefuseRange lists its
// arguments.
const char* const AFX_TEXT_RANGE_INT = "%1 から %2 までの整数を入力してください。";
const char* const AFX_TEXT_RANGE_REAL = "%1 から %2 までの数値を入力してください。";
const char* const AFX_TEXT_MAXCHARS = "半角 %1 文字以内で入力してください。";

// bSaveAndValidate TRUE moves data from the controls to the variables, FALSE from the variables to
// the controls. There is no last control until the first Prepare call, so a Fail before that only
// throws.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(NULL), m_bEditLastControl(FALSE) {}

// Remembers the control as the one that Fail returns the focus to and that DDV_MaxChars limits. A
// DDV call therefore belongs directly after the DDX call for its field.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
  if (hWndCtrl == NULL) AfxThrowNotSupportedException();  // the template lacks the field
  m_hWndLastControl = hWndCtrl;
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  // Must follow PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

// Never returns: the exception unwinds the whole exchange, so fields after the refused one are not
// read, while those already read keep their new values.
void CDataExchange::Fail() {
  // Refuse shows a message box first, which runs a message loop, so the window is checked again
  // here.
  if (m_hWndLastControl != NULL && ::IsWindow(m_hWndLastControl)) {
    ::SetFocus(m_hWndLastControl);
    // Selects the whole text (0 to -1) so that typing replaces the refused entry.
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

namespace {
// ---- text of a control ----
CString GetText(HWND hWnd) {
  CString str;
  int nLen = ::GetWindowTextLengthA(hWnd);
  if (nLen > 0) {
    ::GetWindowTextA(hWnd, str.GetBuffer(nLen), nLen + 1);
    // The reported length may be larger than the text actually copied, so the length is taken from
    // the terminator.
    str.ReleaseBuffer();
  }
  return str;
}

// Sets a text only when it differs, so that an unchanged field does not flicker.
void SetText(HWND hWnd, LPCSTR lpszText) {
  if (GetText(hWnd) != lpszText) ::SetWindowTextA(hWnd, lpszText);
}

// Reports before failing, because Fail throws. Callers rely on it not returning and have no code
// path after it.
[[noreturn]] void Refuse(CDataExchange* pDX, LPCSTR lpszText) {
  AfxMessageBox(lpszText, MB_ICONEXCLAMATION | MB_OK);
  pDX->Fail();
}

// The bounds arrive already formatted, so integer and real fields share this function.
[[noreturn]] void RefuseRange(CDataExchange* pDX, LPCSTR lpszFormat, LPCSTR lpszMin, LPCSTR lpszMax) {
  CString strText;
  LPCSTR rglpsz[2] = {lpszMin, lpszMax};
  AfxFormatStrings(strText, lpszFormat, rglpsz, 2);
  Refuse(pDX, strText);
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// An integer with optional blanks around and an optional sign; false when the text is
// not one or does not fit in 64 bits.
bool ParseInteger(LPCSTR p, LONGLONG& value) {
  while (IsBlank(*p)) ++p;
  bool bNegative = false;
  if (*p == '+' || *p == '-') bNegative = *p++ == '-';
  if (*p < '0' || *p > '9') return false;
  unsigned long long nMag = 0;
  // The negative side reaches one further: 9223372036854775808 is valid only with a minus sign.
  const unsigned long long nLimit = bNegative ? 9223372036854775808ULL : 9223372036854775807ULL;
  for (; *p >= '0' && *p <= '9'; ++p) {
    unsigned nDigit = (unsigned)(*p - '0');
    // Tests before multiplying, so nMag cannot overflow. With the positive limit and nMag
    // 922337203685477580, digit 7 gives (limit - 7) / 10 = 922337203685477580 and passes; digit 8
    // gives 922337203685477579 and is refused.
    if (nMag > (nLimit - nDigit) / 10) return false;
    nMag = nMag * 10 + nDigit;
  }
  while (IsBlank(*p)) ++p;
  // Anything left after the trailing blanks refuses the text, such as "12a" or "1 2".
  if (*p != '\0') return false;
  // Negating in unsigned arithmetic avoids signed overflow for the smallest value, whose magnitude
  // has no positive LONGLONG.
  value = bNegative ? (LONGLONG)(0 - nMag) : (LONGLONG)nMag;
  return true;
}

// A finite decimal number ("1", "-2.5", "1e8") with optional blanks around.
bool ParseReal(LPCSTR p, double& value) {
  while (IsBlank(*p)) ++p;
  LPCSTR pStart = p;
  // Checks only the characters up to the first blank; whether they form a number is left to strtod
  // and the end test below.
  for (LPCSTR q = p; *q != '\0' && !IsBlank(*q); ++q) {
    char ch = *q;
    bool bAllowed = (ch >= '0' && ch <= '9') || ch == '.' || ch == '+' || ch == '-' || ch == 'e' || ch == 'E';
    if (!bAllowed) return false;  // no hexadecimal, infinity or NaN spellings
  }
  if (*pStart == '\0') return false;
  char* pEnd = NULL;
  double d = strtod(pStart, &pEnd);
  if (pEnd == pStart) return false;
  while (IsBlank(*pEnd)) ++pEnd;
  // "1.2.3" stops strtod at ".3" and is refused here, as is "1e400", which overflows to infinity.
  if (*pEnd != '\0' || !std::isfinite(d)) return false;
  value = d;
  return true;
}

CString FormatInteger(LONGLONG value) {
  CString str;
  str.Format("%I64d", value);
  return str;
}

// Shows at most nDigits significant digits, possibly with an exponent: 1e8 with 6 digits gives
// "1e+08", which ParseReal accepts. Digits beyond that are lost when the shown text is saved back.
CString FormatReal(double value, int nDigits) {
  CString str;
  str.Format("%.*g", nDigits, value);
  return str;
}

// Exchanges a signed or unsigned integer member within [nMin, nMax].
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, LONGLONG nMin, LONGLONG nMax) {
  // Comes first in both directions, so that a refusal here or in a following DDV call finds the
  // right control.
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    SetText(hWndCtrl, FormatInteger((LONGLONG)value));
    return;
  }
  LONGLONG n = 0;
  bool bParsed = ParseInteger(GetText(hWndCtrl), n);
  // The range is tested in 64 bits before narrowing; "300" for a BYTE is refused rather than
  // stored as 44. A refused value leaves the variable untouched.
  if (bParsed && n >= nMin && n <= nMax) {
    value = (T)n;
    return;
  }
  // Unsigned fields name their lower bound; the small types name their range.
  if (nMin == 0 && nMax >= (LONGLONG)UINT_MAX) Refuse(pDX, AFX_TEXT_PARSE_UINT);
  // A short has -32768 above INT_MIN and a BYTE has 0, so both name their range. int, long and
  // LONGLONG fall through to the plain integer text.
  if (nMin > INT_MIN || nMax < INT_MAX) RefuseRange(pDX, AFX_TEXT_RANGE_INT, FormatInteger(nMin), FormatInteger(nMax));
  Refuse(pDX, AFX_TEXT_PARSE_INT);
}

template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int nDigits) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    SetText(hWndCtrl, FormatReal((double)value, nDigits));
    return;
  }
  double d = 0;
  // Refuse throws, so value is assigned only from a parsed number.
  if (!ParseReal(GetText(hWndCtrl), d)) Refuse(pDX, AFX_TEXT_PARSE_REAL);
  value = (T)d;
}

// Both bounds are inclusive. Nothing is checked while loading, so an out-of-range variable is
// still displayed.
template <class T>
void ValidateInteger(CDataExchange* pDX, T value, T minVal, T maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  RefuseRange(pDX, AFX_TEXT_RANGE_INT, FormatInteger((LONGLONG)minVal), FormatInteger((LONGLONG)maxVal));
}

template <class T>
void ValidateReal(CDataExchange* pDX, T value, T minVal, T maxVal, int nDigits) {
  // A NaN fails both comparisons and so counts as out of range.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  RefuseRange(pDX, AFX_TEXT_RANGE_REAL, FormatReal(minVal, nDigits), FormatReal(maxVal, nDigits));
}

bool IsComboBox(HWND hWnd) {
  char szClass[16];
  // A class name too long for the buffer is cut to 15 characters and so cannot be mistaken for the
  // 8-character "ComboBox".
  return ::GetClassNameA(hWnd, szClass, _countof(szClass)) > 0 && lstrcmpiA(szClass, "ComboBox") == 0;
}

// The caller picks the length and text messages that suit the control. An error length (-1) or an
// empty item yields an empty string.
CString ListText(HWND hWnd, UINT nLenMsg, UINT nTextMsg, int nIndex) {
  CString str;
  int nLen = (int)::SendMessageA(hWnd, nLenMsg, (WPARAM)nIndex, 0);
  if (nLen > 0) {
    ::SendMessageA(hWnd, nTextMsg, (WPARAM)nIndex, (LPARAM)str.GetBuffer(nLen));
    str.ReleaseBuffer(nLen);
  }
  return str;
}
}  // namespace

// ---- text fields --------------------------------------------------------------------------
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = GetText(hWndCtrl);
  else SetText(hWndCtrl, value);
}

// nMaxLen is the buffer size including the terminator: with 10, the field is limited to 9
// characters on load, and at most 9 are copied on save.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (nMaxLen <= 0) AfxThrowInvalidArgException();
  if (pDX->m_bSaveAndValidate) {
    ::GetWindowTextA(hWndCtrl, value, nMaxLen);
  } else {
    ::SendMessageA(hWndCtrl, IsComboBox(hWndCtrl) ? CB_LIMITTEXT : EM_LIMITTEXT, (WPARAM)(nMaxLen - 1), 0);
    SetText(hWndCtrl, value);
  }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { ExchangeInteger(pDX, nIDC, value, 0, ULONG_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeInteger(pDX, nIDC, value, SHRT_MIN, SHRT_MAX); }
// Exchanged as a number, not a character: the text "65" stores 65.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { ExchangeInteger(pDX, nIDC, value, 0, 255); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value) {
  ExchangeInteger(pDX, nIDC, value, LLONG_MIN, LLONG_MAX);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, 15); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, 6); }

// ---- buttons ------------------------------------------------------------------------------
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = (int)::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0);
  } else {
    // A value outside 0 to 2, such as 5, is shown as unchecked; the variable itself is not
    // changed.
    int nState = (value >= 0 && value <= 2) ? value : 0;  // invariant 3
    ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)nState, 0);
  }
}

// Maps the group to the zero-based position of its checked button. On save, -1 means that none is
// checked; on load, -1 matches no position and so clears them all.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int iButton = 0;
  // The group runs from nIDC to the next control with WS_GROUP (invariant 4).
  for (HWND hWnd = hWndCtrl; hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    // The first control is exempt, since it normally carries WS_GROUP itself and would end the
    // loop at once.
    if (hWnd != hWndCtrl && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_GROUP)) break;
    // Other controls inside the group are skipped without being counted: with a label between the
    // first and second button, the second still has index 1.
    if (!(::SendMessageA(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessageA(hWnd, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = iButton;
    } else {
      ::SendMessageA(hWnd, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    iButton++;
  }
}

// ---- lists ----------------------------------------------------------------------------------
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
  else ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // The edit text of a drop-down combo, the selected item's text of a drop list.
    value = GetText(hWndCtrl);
    return;
  }
  // Searches the whole list for the first item that begins with the text, ignoring case, so "Tok"
  // can select "Tokyo". Without a match the text goes into the edit part.
  if (::SendMessageA(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) == CB_ERR)
    ::SetWindowTextA(hWndCtrl, value);
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = GetText(hWndCtrl);
    return;
  }
  // Matches the whole item text, still ignoring case. The message only finds the item, so
  // selecting it takes a second one.
  LRESULT nIndex = ::SendMessageA(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)value);
  if (nIndex != CB_ERR) ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)nIndex, 0);
  else ::SetWindowTextA(hWndCtrl, value);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
  else ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    int nIndex = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
    // Without a selection the variable becomes empty.
    value = nIndex != LB_ERR ? ListText(hWndCtrl, LB_GETTEXTLEN, LB_GETTEXT, nIndex) : CString();
    return;
  }
  // A list box has no edit part to hold an unmatched text, so the selection is cleared instead.
  if (::SendMessageA(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) == LB_ERR)
    ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)-1, 0);
}

void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Reading does not depend on how the item was matched, so both functions share it.
    DDX_LBString(pDX, nIDC, value);
    return;
  }
  LRESULT nIndex = ::SendMessageA(hWndCtrl, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)value);
  ::SendMessageA(hWndCtrl, LB_SETCURSEL, nIndex != LB_ERR ? (WPARAM)nIndex : (WPARAM)-1, 0);
}

// The position is limited to the control's scroll range, so the range has to be set before values
// are loaded.
void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = ::GetScrollPos(hWndCtrl, SB_CTL);
  else ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // Returning before PrepareCtrl leaves the last control as it was, so a later refusal still
  // points to the field exchanged before.
  if (rControl.m_hWnd != NULL) return;  // bound on an earlier exchange
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) AfxThrowNotSupportedException();
}

// ---- validation -----------------------------------------------------------------------------
void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    // The field itself takes no more than the limit.
    HWND hWndCtrl = pDX->m_hWndLastControl;
    // Applies only when the preceding DDX call prepared an edit field; for other controls the
    // limit is checked on save alone.
    if (hWndCtrl != NULL && pDX->m_bEditLastControl)
      ::SendMessageA(hWndCtrl, IsComboBox(hWndCtrl) ? CB_LIMITTEXT : EM_LIMITTEXT, (WPARAM)nChars, 0);
    return;
  }
  // The length is in bytes, so a double-byte character counts as two. A text of exactly nChars
  // passes.
  if (value.GetLength() > nChars) {
    CString strText;
    CString strLimit = FormatInteger(nChars);
    LPCSTR rglpsz[1] = {strLimit};
    AfxFormatStrings(strText, AFX_TEXT_MAXCHARS, rglpsz, 1);
    Refuse(pDX, strText);
  }
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { ValidateInteger(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { ValidateInteger(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) { ValidateInteger(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  ValidateInteger(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  ValidateInteger(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) { ValidateInteger(pDX, value, minVal, maxVal); }
void AFXAPI DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal) {
  ValidateInteger(pDX, value, minVal, maxVal);
}
// Bounds are printed with the same 15 digits that DDX_Text uses for a double, so message and field
// agree.
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  ValidateReal(pDX, value, minVal, maxVal, 15);
}
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
  ValidateReal(pDX, value, minVal, maxVal, 6);
}

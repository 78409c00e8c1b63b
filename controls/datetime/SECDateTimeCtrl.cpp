// SECDateTimeCtrl.cpp - the date-time control's life cycle and its public operations:
// creation and dialog-item replacement, the format and the gadgets built from it, refresh
// of the gadgets from the value or the null-entry record, layout and scrolling.
#include "SECDateTimeCtrl.h"

#include "SECCalendar.h"
#include "SECDrawStyle.h"
#include "SECLocaleNames.h"
#include "SECTheme.h"

// Builds the control from a format text and keeps what it shows in step with its value.
// ParseFormat turns the text into an array of gadgets, with the pinned button and spinner first
// and the fields and literals after them; LayoutGadgets then places them. The value is held in
// m_datetime or, while m_null.bActive is set, in the null-entry record, and RefreshGadgets copies
// the parts of whichever applies into the gadgets. ResetState has to run before gadgets are
// deleted, because m_pCapture and m_nCurGadget refer to them.
IMPLEMENT_DYNAMIC(SECDateTimeCtrl, CWnd)

namespace {
// The automation dates of 0100-01-01 and 9999-12-31, both at midnight.
const double kSplitMin = -657434.0;
const double kSplitMax = 2958465.0;

// The number of letters one field takes at most.
int MaxLetters(char c) { return (c == 'd' || c == 'M' || c == 'y') ? 4 : 2; }

// The quotes count as format letters so that ParseFormat stops at them. Zero is ruled out first
// because strchr would find the string's own terminator.
BOOL IsFormatLetter(char c) { return c != 0 && strchr("hHmstdMyg'\"", c) != NULL; }

// Takes both bytes of a double-byte character, so the short AM/PM mark is not cut in half.
CString FirstCharacter(const CString& s) {
  if (s.IsEmpty()) return s;
  return s.Left(::IsDBCSLeadByte((BYTE)s[0]) && s.GetLength() > 1 ? 2 : 1);
}
}  // namespace

// Marks the parts as missing, so the numbers set below are fillers until a setter clears the
// matching bits in wMissing. wPresent stays 0 until PresentMaskFromGadgets supplies it.
void SECDateTimeCtrl::NullEntry::Reset(BOOL bKeep) {
  wMissing = NullAll;
  wPresent = 0;
  bActive = TRUE;
  bKeepActive = bKeep;
  nHour = nMinute = nSecond = 0;
  nYear = 1899;
  nMonth = 12;
  nDay = 30;
  nDayOfWeek = 1;
}

BOOL SECDateTimeCtrl::SplitValue(const COleDateTime& value, SYSTEMTIME& st) {
  if (value.GetStatus() != COleDateTime::valid) return FALSE;
  // Written as a negated test so that a NaN, for which both comparisons are false, is refused too.
  if (!(value.m_dt >= kSplitMin && value.m_dt <= kSplitMax)) return FALSE;  // invariant 1
  return COleDateTime::FieldsFromDate(value.m_dt, st);
}

// No window or gadget exists yet. The value starts at the current time and the range at its
// widest. The gadget classes are held as runtime class pointers, through which Create and the Add
// methods make their objects.
SECDateTimeCtrl::SECDateTimeCtrl()
    : m_nReadOnlyFields(0),
      m_bAdvanceWhenComplete(FALSE),
      m_bWantTab(FALSE),
      m_bAskParentColors(TRUE),
      m_nUserChanges(0),
      m_datetime(COleDateTime::GetCurrentTime()),
      m_minimum(100, 1, 1, 0, 0, 0),
      m_maximum(9999, 12, 31, 0, 0, 0),
      m_nRangeMode(0),
      m_nFormatKind(ShortDateFormat),
      m_hFont(NULL),
      m_nCurGadget(0),
      m_nXOrigin(0),
      m_nFixedWidth(0),
      m_nFixed(0),
      m_pCapture(NULL),
      m_pPopupCalendar(NULL),
      m_chPlaceholder('_'),
      m_bPM(FALSE),
      m_clrBk(0),
      m_clrText(0),
      m_hEditTheme(NULL),
      m_nDisabledBk(COLOR_BTNFACE),
      m_nDisabledText(COLOR_GRAYTEXT),
      m_nButtonBitmap(SEC_IDB_DTBUTTON),
      m_pListGadgetClass(RUNTIME_CLASS(SECDTListGadget)),
      m_pNumericGadgetClass(RUNTIME_CLASS(SECDTNumericGadget)),
      m_pStaticGadgetClass(RUNTIME_CLASS(SECDTStaticGadget)),
      m_pButtonGadgetClass(RUNTIME_CLASS(SECDTButtonGadget)),
      m_pSpinGadgetClass(RUNTIME_CLASS(SECDTSpinGadget)) {
  // Reset switches the record on, so it is switched off again right after; the call serves to give
  // the parts defined values.
  m_null.Reset(FALSE);
  m_null.bActive = FALSE;
}

SECDateTimeCtrl::~SECDateTimeCtrl() {
  if (m_hWnd != NULL) DestroyWindow();  // while the gadgets still answer its last messages
  // OnDestroy has done this already if a window existed; the call also covers a control without
  // one. It must come before the deletes, since m_pCapture may point at a gadget.
  ResetState();
  for (int i = 0; i < GetGadgetCount(); ++i) delete GetGadget(i);
  m_gadgets.RemoveAll();
  if (m_hEditTheme != NULL) SafeCloseThemeData((HTHEME)m_hEditTheme);
}

// ---- creation ----------------------------------------------------------------------------
BOOL SECDateTimeCtrl::Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                             CCreateContext* pContext) {
  // Create can be called again on the same object, so what an earlier call left behind is dropped,
  // pinned gadgets included, because the new style may ask for different ones.
  ResetState();
  for (int i = 0; i < GetGadgetCount(); ++i) delete GetGadget(i);
  m_gadgets.RemoveAll();
  // Messages that arrive while CreateEx runs, such as the first WM_SIZE, find an empty array and a
  // matching count.
  m_nFixed = 0;
  SEC_AUX_DATA& aux = GetAuxData();
  aux.UpdateSysColors();
  // The class has no background brush, so Windows does not erase the client area; Draw fills it
  // instead.
  LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, aux.hcurArrow, NULL, NULL);
  if (!CreateEx(dwExStyle, lpszClass, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID, (LPVOID)pContext))
    return FALSE;
  HFONT hParentFont = pParentWnd != NULL ? (HFONT)pParentWnd->SendMessage(WM_GETFONT) : NULL;
  // A window that uses the system font answers WM_GETFONT with NULL, hence the stock font. Neither
  // handle is owned here.
  m_hFont = hParentFont != NULL ? hParentFont : (HFONT)::GetStockObject(SYSTEM_FONT);

  if (dwStyle & SEC_DTS_CALENDAR) {
    SECDTButtonGadget* pButton = (SECDTButtonGadget*)m_pButtonGadgetClass->CreateObject();
    if (pButton != NULL && pButton->Initialise(this, m_nButtonBitmap, SEC_DTID_BUTTON)) {
      // WndFixed makes LayoutGadgets pin the gadget to the right edge instead of placing it in the
      // scrolled strip.
      pButton->SetStyleFlags(pButton->GetStyle() | SECDTGadget::WndFixed);
      AddGadget(pButton);
    } else {
      delete pButton;  // no bitmap: the control works without the drop-down button
    }
  }
  if (dwStyle & SEC_DTS_UPDOWN) {
    SECDTSpinGadget* pSpin = (SECDTSpinGadget*)m_pSpinGadgetClass->CreateObject();
    if (pSpin != NULL) {
      pSpin->Initialise(this, SEC_DTID_SPINNER);
      pSpin->SetStyleFlags(pSpin->GetStyle() | SECDTGadget::WndFixed);
      AddGadget(pSpin);
    }
  }
  // Marks the border between the pinned gadgets and the fields. With both styles set it is 2, so
  // the format's gadgets start at index 2. Pinned gadgets must therefore be added before
  // ParseFormat runs.
  m_nFixed = GetGadgetCount();
  // This may be a literal, or equal the gadget count when the format is empty, which is why users
  // of the index test it first.
  m_nCurGadget = m_nFixed;
  ParseFormat();
  LayoutGadgets();
  return TRUE;
}

BOOL SECDateTimeCtrl::ReplaceDlgItem(UINT nID, CDialog* pDlg, DWORD dwGadgetStyle, DWORD dwStyle, DWORD dwExStyle) {
  HWND hItem = pDlg != NULL ? ::GetDlgItem(pDlg->GetSafeHwnd(), nID) : NULL;
  if (hItem == NULL) return FALSE;  // nothing to take the place of
  // The new window starts with no size and shares the ID of the item it replaces. The old item
  // must live on until its rectangle, its place in the order and its help ID have been taken over.
  const BOOL bCreated = Create(dwExStyle, dwGadgetStyle | dwStyle, CRect(0, 0, 0, 0), pDlg, nID, NULL);
  if (bCreated) {
    CRect rc;
    ::GetWindowRect(hItem, &rc);
    pDlg->ScreenToClient(&rc);
    // Inserting the control right behind the old item in the Z order keeps the dialog's tab order.
    SetWindowPos(CWnd::FromHandle(hItem), rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
    ::SetWindowContextHelpId(m_hWnd, ::GetWindowContextHelpId(hItem));
  }
  ::DestroyWindow(hItem);
  return bCreated;
}

// ---- value operations --------------------------------------------------------------------
namespace {
// A value that the setters take: valid and splittable with a year of 100 or more.
BOOL IsSettable(const COleDateTime& value, SYSTEMTIME& st) {
  // st is filled as a side effect, and callers go on to use it after a TRUE result.
  return SECDateTimeCtrl::SplitValue(value, st) && st.wYear >= 100 && st.wYear <= 9999 && st.wMonth >= 1 &&
         st.wMonth <= 12 && st.wDay >= 1 && st.wDay <= 31;
}

// The control's value split, or the clock when the value has none.
SYSTEMTIME FieldsOrNow(const COleDateTime& value) {
  SYSTEMTIME st;
  if (!SECDateTimeCtrl::SplitValue(value, st)) ::GetLocalTime(&st);
  return st;
}
}  // namespace

BOOL SECDateTimeCtrl::SetDateTime(const COleDateTime& value) {
  SYSTEMTIME st;
  if (!IsSettable(value, st)) return FALSE;
  // A null entry ends when a real value arrives, unless SetNullDate asked for it to be kept
  // active.
  if (m_null.bActive && !m_null.bKeepActive) m_null.bActive = FALSE;
  SYSTEMTIME old;
  // SetValueAndRefresh compares the old parts with the new ones, so it needs an old value that
  // splits. After SetNullDate the status is null, SplitValue fails, and the full refresh is taken.
  if (m_hWnd == NULL || m_null.bActive || !SplitValue(m_datetime, old)) {
    // A value that was null or invalid before is replaced whole.
    m_datetime = value;
    if (m_hWnd != NULL) RefreshGadgets(0xFFFF);
  } else {
    SetValueAndRefresh(value);
  }
  return TRUE;
}

// Replaces the date and keeps the time of day. While a null entry is active, the date parts go
// into the record instead and the time parts stay as they were, missing or not.
BOOL SECDateTimeCtrl::SetDate(const COleDateTime& value) {
  SYSTEMTIME st;
  if (!IsSettable(value, st)) return FALSE;
  if (m_null.bActive) {
    // SYSTEMTIME counts weekdays from 0 for Sunday and the record counts from 1, so Sunday is
    // stored as 1 and Saturday as 7.
    m_null.nDayOfWeek = st.wDayOfWeek + 1;
    m_null.nDay = st.wDay;
    m_null.nMonth = st.wMonth;
    m_null.nYear = st.wYear;
    // A part counts as entered once its bit is cleared, so the bits must go before the commit.
    m_null.wMissing &= ~(NullDayOfWeek | NullDay | NullMonth | NullYear);
    CommitNullEntry(FALSE);
    if (m_hWnd != NULL) RefreshGadgets(0xFFFF);
    return TRUE;
  }
  const SYSTEMTIME now = FieldsOrNow(m_datetime);
  // With the control at day 5, 14:30, and day 9 passed in, the result is day 9, 14:30. If the
  // control has no usable value, the time comes from the clock.
  COleDateTime joined(st.wYear, st.wMonth, st.wDay, now.wHour, now.wMinute, now.wSecond);
  if (joined.GetStatus() != COleDateTime::valid) return FALSE;
  return SetDateTime(joined);
}

BOOL SECDateTimeCtrl::SetTime(const COleDateTime& value) {
  SYSTEMTIME st;
  // The date part of the argument is not used, so the year, month and day tests of IsSettable are
  // left out.
  if (value.GetStatus() != COleDateTime::valid || !SplitValue(value, st)) return FALSE;
  if (m_null.bActive) {
    m_null.nHour = st.wHour;
    m_null.nMinute = st.wMinute;
    m_null.nSecond = st.wSecond;
    m_null.wMissing &= ~(NullHour | NullMinute | NullSecond);
    CommitNullEntry(FALSE);
    if (m_hWnd != NULL) RefreshGadgets(0xFFFF);
    return TRUE;
  }
  const SYSTEMTIME now = FieldsOrNow(m_datetime);
  // The mirror of SetDate: the stored date, or today's when there is none, joined with the new
  // time.
  COleDateTime joined(now.wYear, now.wMonth, now.wDay, st.wHour, st.wMinute, st.wSecond);
  if (joined.GetStatus() != COleDateTime::valid) return FALSE;
  return SetDateTime(joined);
}

BOOL SECDateTimeCtrl::SetMinMax(const COleDateTime& minimum, const COleDateTime& maximum, int nMode) {
  SYSTEMTIME lo, hi;
  if (minimum.GetStatus() != COleDateTime::valid || maximum.GetStatus() != COleDateTime::valid) return FALSE;
  if (minimum > maximum || !SplitValue(minimum, lo) || !SplitValue(maximum, hi)) return FALSE;
  COleDateTime newMin = minimum, newMax = maximum;
  if (nMode == 1) {
    // Mode 1 limits the time of day alone, so both limits move to the same day, the zero day of
    // automation dates. 08:00 and 17:00 of different days end up differing only by their times.
    newMin.SetDateTime(1899, 12, 30, lo.wHour, lo.wMinute, lo.wSecond);
    newMax.SetDateTime(1899, 12, 30, hi.wHour, hi.wMinute, hi.wSecond);
  } else if (nMode == 2) {
    // Mode 2 limits the date alone, so the time of day is dropped from both limits.
    newMin.SetDate(lo.wYear, lo.wMonth, lo.wDay);
    newMax.SetDate(hi.wYear, hi.wMonth, hi.wDay);
    if (newMin.GetStatus() != COleDateTime::valid || newMax.GetStatus() != COleDateTime::valid) return FALSE;
  }
  m_minimum = newMin;
  m_maximum = newMax;
  m_nRangeMode = nMode;
  // While a null entry is active there is no complete value to test against the new range.
  if (m_null.bActive) return TRUE;
  // Validate works on a copy, so the stored value stays as it was if the check fails.
  COleDateTime value = m_datetime;
  if (!Validate(value, -1)) return FALSE;
  if (m_hWnd != NULL) {
    SetValueAndRefresh(value);
  } else {
    m_datetime = value;  // keep the stored value inside the new range
  }
  return TRUE;
}

// The limits come back as SetMinMax stored them: in mode 1 on the day 1899-12-30, in mode 2
// without a time of day.
int SECDateTimeCtrl::GetMinMax(COleDateTime& minimum, COleDateTime& maximum) const {
  minimum = m_minimum;
  maximum = m_maximum;
  return m_nRangeMode;
}

void SECDateTimeCtrl::SetNullDate(char chPlaceholder, BOOL bKeepActive) {
  m_chPlaceholder = chPlaceholder;
  // The null status makes SplitValue fail, so the old date can no longer be read as the current
  // value.
  m_datetime.SetStatus(COleDateTime::null);
  m_null.Reset(bKeepActive);
  // Must follow Reset, which clears wPresent.
  m_null.wPresent = PresentMaskFromGadgets();
  if (m_hWnd != NULL) RefreshGadgets(0xFFFF);
}

// ---- format and gadgets ------------------------------------------------------------------
void SECDateTimeCtrl::SetFormat(LPCSTR lpszFormat) {
  m_strCustomFormat = lpszFormat != NULL ? lpszFormat : "";
  m_nFormatKind = CustomFormat;
  // Without a window the format is just stored; Create parses it later.
  if (m_hWnd != NULL) RebuildGadgets();
}

void SECDateTimeCtrl::SetFormatKind(int nKind) {
  m_nFormatKind = nKind;
  if (m_hWnd != NULL) RebuildGadgets();
}

// A locale format is read afresh on each call, so a rebuild picks up changed user settings. If the
// lookup fails, the buffer stays empty and the format yields no fields.
CString SECDateTimeCtrl::GetFormatText() const {
  if (m_nFormatKind == CustomFormat) return m_strCustomFormat;
  const LCTYPE type = m_nFormatKind == TimeFormat ? LOCALE_STIMEFORMAT
                                                  : (m_nFormatKind == LongDateFormat ? LOCALE_SLONGDATE : LOCALE_SSHORTDATE);
  char sz[256] = "";
  ::GetLocaleInfoA(::GetUserDefaultLCID(), type, sz, sizeof(sz));
  return CString(sz);
}

void SECDateTimeCtrl::AddGadget(SECDTGadget* pGadget) { m_gadgets.Add(pGadget); }

// Removes fields and literals and leaves the pinned gadgets. It runs from the end so that RemoveAt
// does not shift entries still to be visited. Call ResetState first, since the capture pointer may
// refer to one of them.
void SECDateTimeCtrl::DeleteFieldGadgets() {
  for (int i = GetGadgetCount() - 1; i >= m_nFixed; --i) {
    delete GetGadget(i);
    m_gadgets.RemoveAt(i);
  }
}

void SECDateTimeCtrl::AddStatic(LPCSTR lpszText) {
  SECDTStaticGadget* p = (SECDTStaticGadget*)m_pStaticGadgetClass->CreateObject();
  if (p == NULL) return;
  // The ID -1 marks plain text: RefreshGadgets and IsFieldGadget pass over it.
  p->Initialise(this, lpszText, -1);
  AddGadget(p);
}

void SECDateTimeCtrl::AddNumeric(int nMin, int nMax, BOOL bLeadZero, int nId, int nReadOnlyBit) {
  SECDTNumericGadget* p = (SECDTNumericGadget*)m_pNumericGadgetClass->CreateObject();
  if (p == NULL) return;
  p->Initialise(this, nMin, nMax, 0, bLeadZero, nId);
  // The bits run from 0 for the year to 5 for the second. With m_nReadOnlyFields at 4, bit 2 is
  // set and the day gadgets lose WndFocusable, so keyboard navigation skips them while they still
  // show the value.
  if (m_nReadOnlyFields & (1 << nReadOnlyBit)) p->SetStyleFlags(p->GetStyle() & ~SECDTGadget::WndFocusable);
  AddGadget(p);
}

void SECDateTimeCtrl::AddList(const CStringArray& items, int nId, int nReadOnlyBit) {
  SECDTListGadget* p = (SECDTListGadget*)m_pListGadgetClass->CreateObject();
  if (p == NULL) return;
  // The value of a list gadget is its position in items, counted from 0, so the order in which
  // ParseFormat adds the names matters.
  p->Initialise(this, items, 0, nId);
  if (m_nReadOnlyFields & (1 << nReadOnlyBit)) p->SetStyleFlags(p->GetStyle() & ~SECDTGadget::WndFocusable);
  AddGadget(p);
}

// Scans the format once, with nMark at the start of literal text not yet turned into a gadget.
// "dd/MM/yyyy" gives a day, a "/", a month, a "/" and a four-digit year: five gadgets. The result
// is appended, so old fields must have been deleted before.
void SECDateTimeCtrl::ParseFormat() {
  const CString strFormat = GetFormatText();
  const int n = strFormat.GetLength();
  int nMark = 0;
  int i = 0;
  while (i < n) {
    const char c = strFormat[i];
    // The second byte of a double-byte character can have the code of a format letter, so both
    // bytes are passed over as literal text.
    if (::IsDBCSLeadByte((BYTE)c) && i + 1 < n) {
      i += 2;
      continue;
    }
    if (!IsFormatLetter(c)) {
      ++i;
      continue;
    }
    // A field or a quote begins here, so the literal text gathered before it becomes a gadget
    // first to keep the order.
    if (i > nMark) AddStatic(strFormat.Mid(nMark, i - nMark));
    if (c == '\'' || c == '"') {
      // Looks for the matching quote; letters in between are not read as fields. Without a closing
      // quote the text runs to the end of the format.
      int j = i + 1;
      while (j < n && strFormat[j] != c) j += (::IsDBCSLeadByte((BYTE)strFormat[j]) && j + 1 < n) ? 2 : 1;
      if (j > i + 1) AddStatic(strFormat.Mid(i + 1, j - i - 1));
      i = j < n ? j + 1 : n;
      nMark = i;
      continue;
    }
    // Counts equal letters up to the limit for that field. Five d's become a group of four and a
    // group of one, and "HHH" becomes "HH" and "H".
    int k = 1;
    while (i + k < n && strFormat[i + k] == c && k < MaxLetters(c)) ++k;
    const BOOL bDouble = k >= 2;
    CStringArray names;
    switch (c) {
      case 'h': AddNumeric(1, 12, bDouble, SEC_DTID_12HOUR, 3); break;
      case 'H': AddNumeric(0, 23, bDouble, SEC_DTID_24HOUR, 3); break;
      case 'm': AddNumeric(0, 59, bDouble, SEC_DTID_MINUTE, 4); break;
      case 's': AddNumeric(0, 59, bDouble, SEC_DTID_SECOND, 5); break;
      case 't': {
        char szAm[256] = "", szPm[256] = "";
        ::GetLocaleInfoA(::GetUserDefaultLCID(), LOCALE_S1159, szAm, sizeof(szAm));
        ::GetLocaleInfoA(::GetUserDefaultLCID(), LOCALE_S2359, szPm, sizeof(szPm));
        // AM comes first and PM second, which matches the 0 and 1 that RefreshGadgets sets.
        names.Add(bDouble ? CString(szAm) : FirstCharacter(szAm));
        names.Add(bDouble ? CString(szPm) : FirstCharacter(szPm));
        AddList(names, SEC_DTID_AMPM, 3);
        break;
      }
      case 'd':
        if (k <= 2) {
          AddNumeric(1, 31, bDouble, SEC_DTID_DAYNO, 2);
        } else {
          // One or two letters give the day of the month, three or four the weekday. Day 1 lands
          // at list position 0, which is why RefreshGadgets subtracts 1.
          for (int day = 1; day <= 7; ++day) {
            CString s;
            GetLocaleDayName(s, day, k == 4);
            AdjustDayName(s);
            names.Add(s);
          }
          AddList(names, SEC_DTID_DAYNAME, 2);
        }
        break;
      case 'M':
        if (k <= 2) {
          AddNumeric(1, 12, bDouble, SEC_DTID_MONTHNO, 1);
        } else {
          for (int month = 1; month <= 12; ++month) {
            CString s;
            GetLocaleMonthName(s, month, k == 4);
            AdjustMonthName(s);
            names.Add(s);
          }
          AddList(names, SEC_DTID_MONTHNAME, 1);
        }
        break;
      case 'y':
        if (k <= 2) {
          AddNumeric(0, 99, bDouble, SEC_DTID_YEAR2, 0);
        } else {
          // Three letters also give the full year, but without leading zeros.
          AddNumeric(0, 9999, k == 4, SEC_DTID_YEAR4, 0);
        }
        break;
      default: break;  // 'g': the era is not shown
    }
    i += k;
    // Moving the mark past the letters keeps them out of the next literal, so a "g" leaves no
    // trace in the display.
    nMark = i;
  }
  if (n > nMark) AddStatic(strFormat.Mid(nMark));
  // The new format may hold different parts, so the mask of a running null entry is renewed before
  // the refresh.
  if (m_null.bActive) m_null.wPresent = PresentMaskFromGadgets();
  // The gadgets were created with the value 0 and get their real values here.
  RefreshGadgets(0xFFFF);
}

// Does nothing here; ParseFormat passes each month name through it before the name enters the
// list, as it does with AdjustDayName for weekdays.
void SECDateTimeCtrl::AdjustMonthName(CString&) {}
void SECDateTimeCtrl::AdjustDayName(CString&) {}

// Collects the date and time parts that the current gadgets can show. Several gadgets may stand
// for one part: "hh:mm tt" has three fields but yields just NullHour and NullMinute.
WORD SECDateTimeCtrl::PresentMaskFromGadgets() const {
  WORD wMask = 0;
  for (int i = 0; i < GetGadgetCount(); ++i) {
    switch (GetGadget(i)->GetId()) {
      case SEC_DTID_12HOUR:
      case SEC_DTID_24HOUR:
      case SEC_DTID_AMPM: wMask |= NullHour; break;
      case SEC_DTID_MINUTE: wMask |= NullMinute; break;
      case SEC_DTID_SECOND: wMask |= NullSecond; break;
      case SEC_DTID_DAYNO: wMask |= NullDay; break;
      case SEC_DTID_DAYNAME: wMask |= NullDayOfWeek; break;
      case SEC_DTID_MONTHNO:
      case SEC_DTID_MONTHNAME: wMask |= NullMonth; break;
      case SEC_DTID_YEAR2:
      case SEC_DTID_YEAR4: wMask |= NullYear; break;
      default: break;
    }
  }
  return wMask;
}

BOOL SECDateTimeCtrl::IsFieldGadget(int i) const {
  return i >= m_nFixed && i < GetGadgetCount() && GetGadget(i)->GetId() != -1;
}

void SECDateTimeCtrl::RebuildGadgets() {
  if (m_hWnd == NULL) return;
  // Saved now because ResetState sets the index to 0.
  const int nOld = m_nCurGadget;
  ResetState();
  DeleteFieldGadgets();
  ParseFormat();
  LayoutGadgets();
  const int nMask = SECDTGadget::WndFocusable | SECDTGadget::WndClickable;
  // The old place is kept by index, not by meaning: the same position may hold another kind of
  // field after a format change. If it cannot be used, the first usable field is taken, or 0 if
  // there is none.
  if (nOld >= m_nFixed && nOld < GetGadgetCount() && (GetGadget(nOld)->GetStyle() & nMask)) {
    m_nCurGadget = nOld;
  } else {
    m_nCurGadget = 0;
    for (int i = m_nFixed; i < GetGadgetCount(); ++i) {
      if (GetGadget(i)->GetStyle() & nMask) {
        m_nCurGadget = i;
        break;
      }
    }
  }
  Invalidate();
}

// ---- refresh -----------------------------------------------------------------------------
void SECDateTimeCtrl::RefreshGadgets(int nMask) {
  SYSTEMTIME st;
  const BOOL bSplit = SplitValue(m_datetime, st);
  if (!m_null.bActive && !bSplit) return;
  const NullEntry& r = m_null;
  const BOOL bNull = r.bActive;
  // For a null entry, a negative part stands for one not entered yet, and the cases below pass it
  // on as -1.
  const int nHour = bNull ? r.Get(NullHour, r.nHour) : st.wHour;
  const int nMinute = bNull ? r.Get(NullMinute, r.nMinute) : st.wMinute;
  const int nSecond = bNull ? r.Get(NullSecond, r.nSecond) : st.wSecond;
  const int nDay = bNull ? r.Get(NullDay, r.nDay) : st.wDay;
  const int nDayOfWeek = bNull ? r.Get(NullDayOfWeek, r.nDayOfWeek) : st.wDayOfWeek + 1;
  const int nMonth = bNull ? r.Get(NullMonth, r.nMonth) : st.wMonth;
  const int nYear = bNull ? r.Get(NullYear, r.nYear) : st.wYear;
  for (int i = 0; i < GetGadgetCount(); ++i) {
    SECDTGadget* p = GetGadget(i);
    const int nId = p->GetId();
    if (nId == -1 || !(nId & nMask)) continue;
    int v = -1;
    switch (nId) {
      case SEC_DTID_12HOUR:
        // Hour 0 shows as 12, 12 stays 12 and 13 becomes 1.
        if (nHour >= 0) v = nHour == 0 ? 12 : (nHour > 12 ? nHour - 12 : nHour);
        break;
      case SEC_DTID_24HOUR: v = nHour; break;
      case SEC_DTID_MINUTE: v = nMinute; break;
      case SEC_DTID_SECOND: v = nSecond; break;
      case SEC_DTID_AMPM:
        // Hour 11 gives 0 for AM and hour 12 gives 1 for PM.
        if (nHour >= 0) v = nHour > 11 ? 1 : 0;
        break;
      case SEC_DTID_DAYNO: v = nDay; break;
      case SEC_DTID_DAYNAME: v = nDayOfWeek >= 0 ? nDayOfWeek - 1 : -1; break;
      case SEC_DTID_MONTHNO: v = nMonth; break;
      case SEC_DTID_MONTHNAME: v = nMonth >= 0 ? nMonth - 1 : -1; break;
      // The year 2005 is passed as 5, and 1999 as 99.
      case SEC_DTID_YEAR2: v = nYear >= 0 ? nYear % 100 : -1; break;
      case SEC_DTID_YEAR4: v = nYear; break;
      default: v = bNull ? -1 : 0; break;  // button and spin gadgets
    }
    // m_bPM follows the real hour, because a 12-hour field alone cannot tell 1 from 13. A missing
    // hour leaves it unchanged.
    if ((nId == SEC_DTID_12HOUR || nId == SEC_DTID_24HOUR) && nHour >= 0) m_bPM = nHour > 11;
    p->SetValue(v);
    p->Invalidate();
  }
}

// Stores the value and refreshes just the gadgets whose parts differ, which avoids repainting the
// whole control. If either the old or the new value cannot be split, nothing is stored.
void SECDateTimeCtrl::SetValueAndRefresh(const COleDateTime& value) {
  SYSTEMTIME a, b;
  if (!SplitValue(m_datetime, a) || !SplitValue(value, b)) return;
  int nMask = 0;
  // An hour change also covers the AM/PM gadget. Going from 10:59 to 11:00 changes hour and
  // minute, so the mask becomes 0x0013 | 0x0004 = 0x0017.
  if (a.wHour != b.wHour) nMask |= 0x0013;
  if (a.wMinute != b.wMinute) nMask |= 0x0004;
  if (a.wSecond != b.wSecond) nMask |= 0x0008;
  // Compared apart from the day, because a step of seven days changes the day number but not the
  // weekday.
  if (a.wDayOfWeek != b.wDayOfWeek) nMask |= 0x0040;
  if (a.wDay != b.wDay) nMask |= 0x0020;
  if (a.wMonth != b.wMonth) nMask |= 0x0180;
  if (a.wYear != b.wYear) nMask |= 0x0600;
  // RefreshGadgets reads m_datetime, so the new value must be in place first.
  m_datetime = value;
  RefreshGadgets(nMask);
}

// Joins the texts of the gadgets in array order; OnGetText and OnGetTextLength both build on it,
// so they agree on the text.
void SECDateTimeCtrl::GetGadgetsText(CString& strText) const {
  strText.Empty();
  for (int i = 0; i < GetGadgetCount(); ++i) {
    CString s;
    GetGadget(i)->GetText(s);
    strText += s;
  }
}

// ---- layout ------------------------------------------------------------------------------
void SECDateTimeCtrl::LayoutGadgets() {
  m_nFixedWidth = 0;
  if (m_hWnd == NULL) return;
  CClientDC dc(this);
  // CalcSize measures with this DC, so it must hold the same font that Draw selects.
  HGDIOBJ hOldFont = m_hFont != NULL ? ::SelectObject(dc.m_hDC, m_hFont) : NULL;
  CRect rcClient;
  GetClientRect(&rcClient);
  int x = 1;
  int nRight = rcClient.right;
  for (int i = 0; i < GetGadgetCount(); ++i) {
    SECDTGadget* p = GetGadget(i);
    p->CalcSize(dc);
    CRect& rc = p->GetRect();
    // CalcSize asks for the full client height with a bottom of -1. This has to be read before
    // OffsetRect, which would turn it into 0.
    const BOOL bFullHeight = rc.bottom == -1;
    const int cx = rc.Width();
    rc.OffsetRect(x, 1);
    if (bFullHeight) {
      rc.top = rcClient.top;
      rc.bottom = rcClient.bottom;
    }
    // Pinned gadgets are stacked from the right edge inwards. In a client area 100 wide, a button
    // of 16 takes 84 to 100, a spinner of 12 takes 72 to 84, and m_nFixedWidth ends at 28.
    if (p->GetStyle() & SECDTGadget::WndFixed) {
      rc.left = nRight - cx;
      rc.right = nRight;
      nRight -= cx;
      m_nFixedWidth += cx;
    } else {
      x += cx;
    }
  }
  if (hOldFont != NULL) ::SelectObject(dc.m_hDC, hOldFont);
}

// Scrolls the strip just far enough to show the gadget, and does nothing if it is already in full
// view.
void SECDateTimeCtrl::BringIntoView(int nGadget) {
  if (nGadget < 0 || nGadget >= GetGadgetCount() || m_hWnd == NULL) return;
  const CRect& rc = GetGadget(nGadget)->GetRect();
  CRect rcStrip;
  GetClientRect(&rcStrip);
  rcStrip.DeflateRect(1, 0);
  // The area under the pinned gadgets does not count as visible.
  rcStrip.right -= m_nFixedWidth;
  // Gadget rectangles do not change when scrolling, so the visible window is moved into strip
  // coordinates for the comparison.
  rcStrip.OffsetRect(m_nXOrigin, 0);
  if (rc.left >= rcStrip.left && rc.right <= rcStrip.right) return;
  if (rc.left < rcStrip.left) {
    m_nXOrigin = rc.left;
  } else {
    const int nOver = rc.right - rcStrip.right;
    rcStrip.OffsetRect(nOver, 0);
    // With 100 pixels of client width, 28 of them pinned, and origin 0, the view is 1 to 71. A
    // field from 60 to 90 is 19 over, so the origin becomes 19. A field wider than the view is
    // aligned at its left edge instead.
    m_nXOrigin = rc.left < rcStrip.left ? rc.left : m_nXOrigin + nOver;
  }
  Invalidate(FALSE);
}

void SECDateTimeCtrl::ResetState() {
  if (m_pCapture != NULL) {
    // Cleared before ReleaseCapture, so messages caused by the release find no gadget holding the
    // mouse.
    m_pCapture = NULL;
    if (m_hWnd != NULL && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
  if (m_pPopupCalendar != NULL) {
    SECPopupCalendar* p = m_pPopupCalendar;
    // Cleared before the delete, so a cancel message sent during destruction finds NULL in
    // OnCalendarCancelled and does not delete the calendar twice.
    m_pPopupCalendar = NULL;
    delete p;
  }
  // Index 0 can be a pinned gadget, so code that keeps the control in use, such as RebuildGadgets,
  // chooses a new current field afterwards.
  m_nCurGadget = 0;
  m_nXOrigin = 0;
}

void SECDateTimeCtrl::CaptureGadget(SECDTGadget* pGadget, BOOL bCapture) {
  if (m_hWnd == NULL) return;
  if (bCapture) {
    m_pCapture = pGadget;
    SetCapture();
  } else if (m_pCapture == pGadget) {
    m_pCapture = NULL;
    // Another window may have taken the capture meanwhile, and that one must not be released.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
}

// ---- popup calendar ----------------------------------------------------------------------
void SECDateTimeCtrl::CreatePopupCalendar() { m_pPopupCalendar = new SECPopupCalendar; }

BOOL SECDateTimeCtrl::ShowPopupCalendar() {
  // The current field drops whatever it has in progress before the calendar takes over.
  if (m_nCurGadget < GetGadgetCount()) GetGadget(m_nCurGadget)->OnCancelMode();
  COleDateTime date = m_datetime;
  if (m_null.bActive) {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    // Parts not entered yet come from the clock, so the calendar opens near today.
    const int y = m_null.IsUnset(NullYear) ? now.wYear : m_null.nYear;
    const int m = m_null.IsUnset(NullMonth) ? now.wMonth : m_null.nMonth;
    const int d = m_null.IsUnset(NullDay) ? now.wDay : m_null.nDay;
    date.SetDate(y, m, d);
    // The mixture may not exist, such as an entered day 31 in a month of 30 days; today's date is
    // used then.
    if (date.GetStatus() != COleDateTime::valid) date.SetDate(now.wYear, now.wMonth, now.wDay);
  }
  // A calendar still open is removed first, since the control keeps track of a single one.
  if (m_pPopupCalendar != NULL) {
    SECPopupCalendar* pOld = m_pPopupCalendar;
    m_pPopupCalendar = NULL;
    delete pOld;
  }
  CreatePopupCalendar();
  SECPopupCalendar* p = m_pPopupCalendar;
  if (p == NULL) return TRUE;
  p->SetAcceptOnDeactivate(0);
  // The flags are added to those already set, so the calendar's defaults remain.
  p->SetCalendarFlags(p->GetCalendarFlags() | 0x0200 | 0x1000000);
  p->SetOtherMonthStyle(0x0102);
  p->SetDisplayDate(date, FALSE);
  p->SelectDate(date, TRUE);
  CRect rc;
  // A popup window is placed in screen coordinates, which GetWindowRect delivers.
  GetWindowRect(&rc);
  if (!p->CreatePopup(WS_POPUP | WS_VISIBLE | WS_THICKFRAME | 0x0001, rc, this, NULL)) {
    // No window came up, so the object is dropped at once; a pointer left set would make
    // OnMouseActivate discard clicks.
    m_pPopupCalendar = NULL;
    delete p;
  }
  return TRUE;
}

// The control owns the calendar object and deletes it here; the value stays as it was.
LRESULT SECDateTimeCtrl::OnCalendarCancelled(WPARAM, LPARAM) {
  if (m_pPopupCalendar != NULL) {
    SECPopupCalendar* p = m_pPopupCalendar;
    m_pPopupCalendar = NULL;
    delete p;
  }
  return 0;
}

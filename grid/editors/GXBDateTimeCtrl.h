// GXBDateTimeCtrl.h - the grid's field-based date-time editor window.
//
// Design note
//   The editor splits a date picture (the locale's time, short or long date, or a custom
//   picture) into gadgets: numeric fields, name lists, literal text, and up to two buttons
//   fixed at the right edge (drop-down calendar and spin). One field is current. Every user
//   change goes through OnGadgetEvent into a per-field handler: candidate value, range check
//   with an adjust level, veto hook (OnChanging), apply, redraw of the changed fields,
//   notification (OnChanged).
//   Invariants:
//   1. The value's validity is its status; OLE date 0 (30 December 1899 00:00) is a date.
//   2. A value outside 0100-01-01 .. 9999-12-31 00:00 can be stored but not split: it
//      refreshes no field and refuses every field change.
//   3. The button gadgets are the first entries of the gadget array; the current index is
//      never below the button count while a field is current.
//   4. Day and month names come from the locale taken once at start-up (the frame
//      library's shared names, SECLocaleNames); the AM/PM
//      designators from the user locale at parse time.
//   5. The window erases its background in the paint background colour (the window colour,
//      or the disabled-background colour), so a field that loses its highlight is redrawn
//      on a clean background.
//   6. The drop-down calendar (ShowPopupCalendar) lives until it posts 2007 (picked) or 2008
//      (closed), or until ResetState; the editor owns and deletes it.
#pragma once

#include <afxdisp.h>
#include <afxwin.h>

#include "GXBDTGadget.h"

class CGXBCalendar;

// Field ids of the gadgets.
enum {
  GXBDT_HOUR12 = 0x1, GXBDT_HOUR24 = 0x2, GXBDT_MINUTE = 0x4, GXBDT_SECOND = 0x8, GXBDT_AMPM = 0x10,
  GXBDT_DAY = 0x20, GXBDT_WEEKDAY = 0x40, GXBDT_MONTH = 0x80, GXBDT_MONTHNAME = 0x100, GXBDT_YEAR2 = 0x200,
  GXBDT_YEAR4 = 0x400, GXBDT_BUTTON = 0x4000, GXBDT_SPIN = 0x8000
};
// Gadget events.
enum {
  GXBDT_EV_UP = 1, GXBDT_EV_DOWN, GXBDT_EV_SPINUP, GXBDT_EV_SPINDOWN, GXBDT_EV_CLICK, GXBDT_EV_TEST, GXBDT_EV_SET,
  GXBDT_EV_FIRST, GXBDT_EV_LAST, GXBDT_EV_TYPING, GXBDT_EV_COMPLETE
};
// Control style bits (low word of the window style).
enum { GXBDT_STYLE_DROPDOWN = 0x1, GXBDT_STYLE_SPIN = 0x2, GXBDT_STYLE_CURCENTURY = 0x10 };
// Calendar messages.
enum { GXBCAL_SELCHANGE = 2005, GXBCAL_HIGHLIGHT = 2006, GXBCAL_PICKED = 2007, GXBCAL_CLOSED = 2008 };

// The broken-down parts of a value (Gregorian).
struct GXBDateParts {
  int nYear, nMonth, nDay, nHour, nMinute, nSecond, nDayOfWeek, nDayOfYear;
};

class CGXBDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CGXBDateTimeCtrl)
public:
  enum { Time = 0, ShortDate = 1, LongDate = 2, Custom = 3, DateTime = 4 };

  CGXBDateTimeCtrl();
  ~CGXBDateTimeCtrl() override;

  virtual BOOL Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, LPVOID lpParam = NULL);
  BOOL SetDateTime(const COleDateTime& value);
  const COleDateTime& GetDateTime() const { return m_value; }
  BOOL SetMinMax(const COleDateTime& dtMin, const COleDateTime& dtMax, int nMode);
  void SetFormat(int nKind);
  void SetCustomFormat(LPCSTR pszPicture);
  void SetFixedFields(int nMask);
  void RebuildGadgets();
  void UpdateFields(int nMask);
  void ApplyValue(const COleDateTime& value);
  BOOL IsInRange(const COleDateTime& value) const;
  int HitTestGadget(CPoint pt) const;
  void InvalidateGadget(CGXBDTGadget* pGadget, BOOL bUpdate);
  void ScrollGadgetIntoView(CGXBDTGadget* pGadget);
  void NextField();
  void PrevField();
  BOOL IsLastField() const;
  BOOL IsFirstField() const;
  void CaptureGadget(CGXBDTGadget* pGadget, BOOL bCapture);
  void ResetState();
  // Makes the gadget at the index current (focus states and scrolling).
  void SetCurrentGadget(int nIndex);
  CGXBDTGadget* GetGadget(int nIndex) const;
  int GetGadgetCount() const { return (int)m_gadgets.GetSize(); }
  CGXBDTGadget* CurrentGadget() const { return GetGadget(m_nCurrent); }
  BOOL HasDateFields() const { return (m_dwPictureContent & 1) != 0; }
  // The picture of a format kind (the locale's for kinds 0, 1, 2 and 4).
  CString GetFormatPicture() const;
  void ParseFormat();

  // Splits a value; FALSE outside 0100-01-01 .. 9999-12-31 00:00 or for an invalid value.
  static BOOL DecodeDate(const COleDateTime& value, GXBDateParts& parts);
  // The locale that names days and months (the user's, taken once at start-up).
  static LCID AFXAPI GetNamesLocale();

  virtual BOOL IsAutoAdvance() { return m_bAutoAdvance; }
  virtual BOOL ValidateValue(COleDateTime& value, int nAdjustLevel);
  virtual BOOL OnChanging(const COleDateTime& newValue);
  virtual void OnChanged();
  virtual int GetCentury(int nTwoDigitYear);
  virtual void LayoutGadgets();
  virtual void Draw(CDC* pDC);
  virtual BOOL ShowPopupCalendar();
  virtual CGXBCalendar* CreatePopupCalendar();
  virtual BOOL OnGadgetEvent(int nEvent, int nFieldId, int nValue);

  DWORD m_dwState = 0;
  int m_nFixedFields = 0;
  BOOL m_bAutoAdvance = TRUE;
  COleDateTime m_value;
  COleDateTime m_dtMin;
  COleDateTime m_dtMax;
  int m_nValidMode = 0;
  int m_nFormatKind = ShortDate;
  CString m_strCustomPicture;
  HFONT m_hFont = NULL;
  int m_nCurrent = 0;
  // The last digit typed completed a field and moved on: the separator typed next only confirms
  // that move.
  BOOL m_bAdvancedByDigit = FALSE;
  // A typed field value was refused (a day the month does not have, an hour of 25): the
  // editor kept the field's old value, so its date is no longer what the planner typed. The
  // cell control reads and clears it before it stores anything.
  BOOL m_bEntryRefused = FALSE;
  int m_nScrollOffset = 0;
  int m_nRightFixedWidth = 0;
  int m_nButtons = 0;
  CGXBDTGadget* m_pCaptureGadget = NULL;
  CGXBCalendar* m_pPopup = NULL;
  BOOL m_bPM = FALSE;
  COLORREF m_clrPaintBk = 0;
  int m_nDisabledBkIndex = COLOR_BTNFACE;
  UINT m_nButtonBitmapId = 20028;
  DWORD m_dwPictureContent = 0;
  CObArray m_gadgets;
  COLORREF m_clrText = 0;
  COLORREF m_clrFieldBk = 0;
  int m_nInitialDelay = 500;
  int m_nRepeatDelay = 100;
  BOOL m_bFastInput = TRUE;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DeleteFieldGadgets();
  void OnPaint();
  void OnKeyDown(UINT nKey);
  void OnChar(UINT nChar);
  void OnLButtonDown(UINT nFlags, CPoint pt);
  void OnSetFocus();
  LRESULT OnCalendarSelect();
  // Editable neighbour of the current gadget; -1 when none.
  int NextEditable(int nFrom, int nStep) const;
  // Adds a gadget of the picture; the fixed bit turns editing off.
  void AddGadget(CGXBDTGadget* pGadget, int nFixedBit);
  int ParseToken(LPCSTR& p, LPCSTR pszPicture);

  BOOL OnHourEvent(int nEvent, int nFieldId, int nValue);
  BOOL OnMinuteEvent(int nEvent, int nFieldId, int nValue);
  BOOL OnSecondEvent(int nEvent, int nFieldId, int nValue);
  BOOL OnAmPmEvent(int nEvent, int nFieldId, int nValue);
  BOOL OnDayEvent(int nEvent, int nFieldId, int nValue);
  BOOL OnMonthEvent(int nEvent, int nFieldId, int nValue);
  BOOL OnYearEvent(int nEvent, int nFieldId, int nValue);
  BOOL OnSpinEvent(int nEvent, int nValue);
  // The common tail of the field handlers: validate, veto, apply, notify.
  BOOL FinishFieldEvent(int nEvent, GXBDateParts& parts, int nAdjustLevel);
};

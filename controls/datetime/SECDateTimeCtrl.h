// SECDateTimeCtrl.h - the date-time control: one date-time value shown as a row of
// separately editable fields (gadgets) built from a format picture, with spin buttons, a
// drop-down calendar and a null mode that collects the fields one by one.
//
// Design note
//   The value is a COleDateTime between the minimum and the maximum. Every change the user
//   makes enters through OnGadgetAction: the field handler computes the new fields, the
//   range check (Validate) may clamp them to the crossed bound, OnValidateChange may refuse,
//   and the change is announced to the parent as EN_CHANGE.
//   States: value shown (null entry inactive); null entry (SetNullDate: value status null,
//   every field missing; the user fills fields into the record; CommitNullEntry on focus
//   loss, on a calendar pick or from SetDate/SetTime builds the value and ends null entry
//   unless keep-active is set). Popup calendar: none -> shown (ShowPopupCalendar) -> none
//   (accepted 0x0602, cancelled 0x0603, ResetState, destruction).
//   Invariants:
//   1. Splitting a value into fields fails below 0100-01-01 00:00:00 and above
//      9999-12-31 00:00:00; every field action then fails and the gadgets stay as they are.
//   2. The fixed gadgets (drop-down button, spin buttons) stand first in the gadget list;
//      the current gadget is always a field gadget index or 0 when there is none.
//   3. A refused action changes neither the value, nor the null-entry record, nor the
//      user-change flags.
//   4. A value change refreshes only the gadgets of the fields that changed.
//   5. Nothing is sent to the parent while the control has WS_EX_NOPARENTNOTIFY.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include "SECDTGadget.h"

class SECPopupCalendar;

// Field ids of the gadgets.
#define SEC_DTID_12HOUR 0x0001
#define SEC_DTID_24HOUR 0x0002
#define SEC_DTID_MINUTE 0x0004
#define SEC_DTID_SECOND 0x0008
#define SEC_DTID_AMPM 0x0010
#define SEC_DTID_DAYNO 0x0020
#define SEC_DTID_DAYNAME 0x0040
#define SEC_DTID_MONTHNO 0x0080
#define SEC_DTID_MONTHNAME 0x0100
#define SEC_DTID_YEAR2 0x0200
#define SEC_DTID_YEAR4 0x0400
#define SEC_DTID_BUTTON 0x4000
#define SEC_DTID_SPINNER 0x8000

// The control's own style bits (low word of the window style).
#define SEC_DTS_CALENDAR 0x0001
#define SEC_DTS_UPDOWN 0x0002
#define SEC_DTS_Y2K_CENTURY 0x0010

// Messages of the popup calendar to its notify window.
#define SEC_CAL_SELECTED 0x0600
#define SEC_CAL_MARKED 0x0601
#define SEC_CAL_ACCEPTED 0x0602
#define SEC_CAL_CANCELLED 0x0603

// The drop-down button's bitmap (a program's resource script includes SECDateTime.rc).
#define SEC_IDB_DTBUTTON 23000
#define IDS_SEC_DT_INVALID_VALUE 23001

class SECDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(SECDateTimeCtrl)
public:
  // Gadget actions.
  enum {
    StepUp = 1, StepDown = 2, SpinUp = 3, SpinDown = 4, Button = 5, Check = 6, Apply = 7,
    First = 8, Last = 9, Typing = 10, Complete = 11
  };
  // Format kinds.
  enum { TimeFormat = 0, ShortDateFormat = 1, LongDateFormat = 2, CustomFormat = 3 };
  // Read-only field bits.
  enum {
    ReadOnlyYear = 0x01, ReadOnlyMonth = 0x02, ReadOnlyDay = 0x04, ReadOnlyHour = 0x08,
    ReadOnlyMinute = 0x10, ReadOnlySecond = 0x20
  };
  // User-change bits.
  enum { DateChanged = 0x01, TimeChanged = 0x02, Editing = 0x04 };
  // Null-entry field bits.
  enum {
    NullHour = 0x01, NullMinute = 0x02, NullSecond = 0x04, NullYear = 0x08, NullMonth = 0x10,
    NullDay = 0x20, NullDayOfWeek = 0x40, NullAll = 0x7F
  };

  class SECDTGadgetArray : public CObArray {
  public:
    SECDTGadget* GetGadget(int i) const { return (SECDTGadget*)GetAt(i); }
  };

  struct NullEntry {
    WORD wMissing;
    WORD wPresent;
    BOOL bActive;
    BOOL bKeepActive;
    int nHour, nMinute, nSecond, nYear, nMonth, nDay, nDayOfWeek;
    void Reset(BOOL bKeep);
    BOOL IsUnset(WORD wBit) const { return (wMissing & wPresent & wBit) != 0; }
    int Get(WORD wBit, int nValue) const { return IsUnset(wBit) ? -1 : nValue; }
  };

  SECDateTimeCtrl();
  ~SECDateTimeCtrl() override;

  virtual BOOL Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext* pContext = NULL);
  BOOL ReplaceDlgItem(UINT nID, CDialog* pDlg, DWORD dwGadgetStyle, DWORD dwStyle, DWORD dwExStyle);

  void SetFormat(LPCSTR lpszFormat);
  void SetFormatKind(int nKind);
  BOOL SetDateTime(const COleDateTime& value);
  BOOL SetDate(const COleDateTime& value);
  BOOL SetTime(const COleDateTime& value);
  const COleDateTime& GetDateTime() const { return m_datetime; }
  BOOL SetMinMax(const COleDateTime& minimum, const COleDateTime& maximum, int nMode);
  int GetMinMax(COleDateTime& minimum, COleDateTime& maximum) const;
  void SetNullDate(char chPlaceholder = '_', BOOL bKeepActive = FALSE);
  BOOL IsInRange(const COleDateTime& value) const;
  void CommitNullEntry(BOOL bNotify);

  // Owner-set flags (before the window is created) and the user-change flags.
  int m_nReadOnlyFields;
  BOOL m_bAdvanceWhenComplete;
  BOOL m_bWantTab;
  BOOL m_bAskParentColors;
  int m_nUserChanges;

  // Used by the gadgets.
  virtual BOOL OnGadgetAction(int nAction, int nId, int nValue);
  int GetScrollOffset() const { return m_nXOrigin; }
  char GetPlaceholder() const { return m_chPlaceholder; }
  COLORREF GetBkColor() const { return m_clrBk; }
  COLORREF GetTextColor() const { return m_clrText; }
  HFONT GetGadgetFont() const { return m_hFont; }
  void CaptureGadget(SECDTGadget* pGadget, BOOL bCapture);

  // Inspection (tests, subclasses).
  int GetGadgetCount() const { return (int)m_gadgets.GetSize(); }
  SECDTGadget* GetGadget(int i) const { return m_gadgets.GetGadget(i); }
  int GetCurrentGadget() const { return m_nCurGadget; }
  int GetFixedCount() const { return m_nFixed; }
  SECPopupCalendar* GetPopupCalendar() const { return m_pPopupCalendar; }
  const NullEntry& GetNullEntry() const { return m_null; }
  BOOL IsPM() const { return m_bPM; }

  // Splits a value into its fields (nearest second); FALSE outside the splittable range.
  static BOOL SplitValue(const COleDateTime& value, SYSTEMTIME& st);

protected:
  virtual BOOL Validate(COleDateTime& value, int nAdjust);
  virtual BOOL OnValidateChange(const COleDateTime& value);
  virtual void OnChanged();
  virtual void ParseFormat();
  virtual int GetTwoDigitYearBase(int nYear);
  virtual void LayoutGadgets();
  virtual void Draw(CDC& dc);
  virtual BOOL ShowPopupCalendar();
  virtual void CreatePopupCalendar();
  virtual void ResetState();
  virtual void AdjustMonthName(CString& strName);
  virtual void AdjustDayName(CString& strName);

  // Gadget list.
  void AddGadget(SECDTGadget* pGadget);
  void DeleteFieldGadgets();
  void RebuildGadgets();
  void AddStatic(LPCSTR lpszText);
  void AddNumeric(int nMin, int nMax, BOOL bLeadZero, int nId, int nReadOnlyBit);
  void AddList(const CStringArray& items, int nId, int nReadOnlyBit);
  CString GetFormatText() const;
  void RefreshGadgets(int nMask);
  void SetValueAndRefresh(const COleDateTime& value);
  WORD PresentMaskFromGadgets() const;
  void BringIntoView(int nGadget);
  void MoveCurrent(int nGadget);
  BOOL NextField();
  BOOL PrevField();
  int FirstFocusableField() const;
  int LastFocusableField() const;
  BOOL IsFieldGadget(int i) const;
  void SendNotify(UINT nCode);
  void GetGadgetsText(CString& strText) const;

  // Value rules (SECDTValueRules.cpp).
  BOOL HandleField(int nAction, int nId, int nValue);
  BOOL ApplyFields(int nAction, int nField, SYSTEMTIME st, BOOL bDateField, int nAdjust);
  BOOL HandleNullField(int nAction, int nId, int nValue);
  int TwoDigitYear(int nId, int nTyped, int nShownYear);
  LRESULT OnCalendarAccepted(WPARAM, LPARAM);
  LRESULT OnCalendarCancelled(WPARAM, LPARAM);

  // Window messages.
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnSysColorChange();
  afx_msg void OnCancelMode();
  afx_msg LRESULT OnWinIniChange(WPARAM, LPARAM);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnSetFont(WPARAM, LPARAM);
  afx_msg void OnDestroy();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnGetText(WPARAM, LPARAM);
  afx_msg LRESULT OnGetTextLength(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  COleDateTime m_datetime;
  COleDateTime m_minimum;
  COleDateTime m_maximum;
  int m_nRangeMode;
  int m_nFormatKind;
  CString m_strCustomFormat;
  HFONT m_hFont;
  int m_nCurGadget;
  int m_nXOrigin;
  int m_nFixedWidth;
  int m_nFixed;
  SECDTGadget* m_pCapture;
  SECPopupCalendar* m_pPopupCalendar;
  char m_chPlaceholder;
  BOOL m_bPM;
  COLORREF m_clrBk;
  COLORREF m_clrText;
  HANDLE m_hEditTheme;
  int m_nDisabledBk;
  int m_nDisabledText;
  UINT m_nButtonBitmap;
  CRuntimeClass* m_pListGadgetClass;
  CRuntimeClass* m_pNumericGadgetClass;
  CRuntimeClass* m_pStaticGadgetClass;
  CRuntimeClass* m_pButtonGadgetClass;
  CRuntimeClass* m_pSpinGadgetClass;
  NullEntry m_null;
  SECDTGadgetArray m_gadgets;
};

// SECCalendar.h - the month calendar window and its drop-down form.
//
// Design note
//   SECCalendar shows one month as a title, a row of weekday names and 42 day boxes (six
//   weeks from the first day of the week on or before the 1st), keeps one selected day
//   (drawn pressed) and a sorted list of marked dates, and posts its events to a notify
//   window: 0x0600 selected, 0x0601 marked, 0x0602 accepted, 0x0603 cancelled.
//   SECPopupCalendar is a pop-up sized to its contents, placed next to an anchor rectangle,
//   hidden when a day is accepted or it is cancelled; its receiver deletes it.
//   Invariants:
//   1. Dates outside 0100-01-01 .. 9999-12-31 are refused (IsValidDate): navigation beeps
//      and changes nothing; boxes beyond the first or last representable day have no date.
//   2. The shown date and the selected date carry no time of day.
//   3. The selected box stays the same box when the month changes, so month and year steps
//      select the date that falls into it.
//   4. Notifications are posted, never sent: the notify window handles them after the
//      calendar's own handler has returned.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include <vector>

#include "SECCalPanel.h"

// Calendar flags.
#define SEC_CAL_ACCEPT_ON_CLICK 0x000100
#define SEC_CAL_NEIGHBOUR_SELECT 0x000200
#define SEC_CAL_PRESSABLE 0x004000
#define SEC_CAL_MARKABLE 0x008000
#define SEC_CAL_FIT_FONTS 0x010000
#define SEC_CAL_AUTO_SIZE 0x020000
#define SEC_CAL_ACCEPT_ON_SELECT 0x040000
#define SEC_CAL_MONTH_BUTTONS 0x080000
#define SEC_CAL_YEAR_BUTTONS 0x100000
#define SEC_CAL_KEYBOARD 0x200000
#define SEC_CAL_FIXED_MONTH 0x400000
#define SEC_CAL_RESIZABLE 0x800000
#define SEC_CAL_PRESS_SELECTS 0x1000000

class SECCalendar : public CWnd {
  DECLARE_DYNAMIC(SECCalendar)
public:
  enum { BoxCount = 42 };
  SECCalendar();
  ~SECCalendar() override;

  using CWnd::Create;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
  virtual BOOL NextDay(BOOL bSelection);
  virtual BOOL PrevDay(BOOL bSelection);
  virtual BOOL NextWeek(BOOL bSelection);
  virtual BOOL PrevWeek(BOOL bSelection);
  virtual BOOL NextMonth(BOOL bSelection);
  virtual BOOL PrevMonth(BOOL bSelection);
  virtual BOOL NextYear(BOOL bSelection);
  virtual BOOL PrevYear(BOOL bSelection);
  virtual BOOL MoveSelection(const COleDateTimeSpan& span);
  virtual BOOL MovePage(const COleDateTimeSpan& span);
  virtual BOOL MarkDate(const COleDateTime& date, BOOL bMark);
  virtual BOOL SelectDate(const COleDateTime& date, BOOL bSelect);
  virtual BOOL ToggleSelect(const COleDateTime& date);
  virtual BOOL ToggleMark(const COleDateTime& date);
  virtual COLORREF SetMarkColor(const COleDateTime& date, COLORREF clr);
  virtual BOOL IsValidDate(int nYear, int nMonth, int nDay);
  virtual void UpdateSysColors();
  virtual void StripTime(COleDateTime& date);
  virtual void OnInvalidDate();
  virtual UINT GetClassStyle();
  virtual void InitFonts();
  virtual void FillDayBoxes();

  BOOL SetDisplayDate(const COleDateTime& date, BOOL bRedraw);
  const COleDateTime& GetDisplayDate() const { return m_dateShown; }
  // The selected day; an invalid date while none is selected.
  COleDateTime GetSelectedDate() const;
  DWORD GetCalendarFlags() const { return m_dwFlags; }
  void SetCalendarFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
  DWORD GetOtherMonthStyle() const { return m_dwOtherStyle; }
  void SetOtherMonthStyle(DWORD dwStyle) { m_dwOtherStyle = dwStyle; }
  DWORD GetDayStyle() const { return m_dwDayStyle; }
  void SetDayStyle(DWORD dwStyle) { m_dwDayStyle = dwStyle; }
  int SetAcceptOnDeactivate(int nValue);
  BOOL IsDateMarked(const COleDateTime& date) const;

  // Inspection (tests, subclasses).
  SECDayBox& GetDayBox(int i) { return m_boxes[i]; }
  SECDayBar& GetDayBar() { return m_dayBar; }
  SECCalTitle& GetTitle() { return m_title; }
  SECDayBox* GetSelectedBox() const { return m_pSelectedBox; }
  int HitTestBox(CPoint point) const;
  BOOL CalcAutoSize(CRect& rect, CDC* pDC);
  void AcceptDay();
  void Cancel();

protected:
  void LayoutTitle();
  void LayoutDayBar();
  void LayoutDayBoxes();
  void FitFonts();
  void ApplyPanelColors();
  BOOL StepBy(const COleDateTime& base, const COleDateTime& target, BOOL bSelection);
  COleDateTime Base(BOOL bSelection) const;
  void PostNotify(UINT nMsg, WPARAM wParam, LPARAM lParam);
  void ClickBox(int nBox);
  void RestoreSelection();

  afx_msg void OnPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysColorChange();
  afx_msg void OnNextYear();
  afx_msg void OnPrevYear();
  afx_msg void OnNextMonth();
  afx_msg void OnPrevMonth();
  afx_msg LRESULT OnAccepted(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCancelled(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CWnd* m_pNotifyWnd;
  CWnd* m_pOwnerWnd;
  int m_nBevel;
  SECDayBar m_dayBar;
  SECCalTitle m_title;
  BOOL m_bCreated;
  COleDateTime m_dateShown;
  BOOL m_bDateSet;
  COleDateTime m_dateSelected;
  COleDateTime* m_pSelected;
  COleDateTime m_dateSelectedCopy;
  SECDayBox m_boxes[BoxCount];
  SECDayBox* m_pSelectedBox;
  BOOL m_bTracking;
  BOOL m_bRestore;
  COleDateTime m_dateRestore;
  std::vector<DATE> m_marked;  // ascending, no duplicates
  LOGFONT m_lfTitle, m_lfDayBar, m_lfDay;
  CFont m_fontTitle, m_fontDayBar, m_fontDay;
  BOOL m_bSysColors;
  COLORREF m_clrDay, m_clrDayBar, m_clrTitle, m_clrOther;
  DWORD m_dwOtherStyle;
  DWORD m_dwDayStyle;
  DWORD m_dwFlags;
  BOOL m_bAcceptOnDeactivate;
};

class SECPopupCalendar : public SECCalendar {
  DECLARE_DYNAMIC(SECPopupCalendar)
public:
  SECPopupCalendar();
  ~SECPopupCalendar() override;
  virtual BOOL CreatePopup(DWORD dwStyle, const CRect& rcAnchor, CWnd* pNotifyWnd, CCreateContext* pContext);
  UINT GetClassStyle() override;

protected:
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  DECLARE_MESSAGE_MAP()
};

// The control library's classes a program may find by name (the table ends with NULL);
// SECControlsInit, called once by a program at start, registers them (so that the linker
// keeps them) and answers their number.
extern CRuntimeClass* const SECControlClasses[];
int SECControlsInit();

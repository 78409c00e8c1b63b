// GXBCalendar.h - the grid's month calendar window and its drop-down form for the date-time
// editor.
//
// Design note
//   A title (month, year, page buttons), a bar of day names and 42 day boxes of six weeks
//   from the first day of the week on or before the 1st of the page month. One selected
//   date, a sorted list of highlighted dates and the page date. The owner learns of changes
//   by posted messages: 2005 selection, 2006 highlight, 2007 picked (closing), 2008 closed.
//   Invariants:
//   1. Every date stored or compared is set to 12:00 of its day.
//   2. Pages run from 0100-02 to 9999-11 (IsDateInRange); a move beyond beeps and changes
//      nothing.
//   3. A page move keeps the selected box: the date it then shows becomes the selection.
//   4. A calendar receiving 2007 or 2008 posts it on to its owner and hides; the owner
//      deletes the object.
//   A popup carries WS_POPUP and is therefore not made a child window (WS_CHILD is added only
//   to calendars without WS_POPUP).
#pragma once

#include <afxdisp.h>
#include <afxwin.h>

#include <vector>

#include "GXBCalPanel.h"

class CGXBCalendar : public CWnd {
  DECLARE_DYNAMIC(CGXBCalendar)
public:
  enum { BoxCount = 42 };
  CGXBCalendar();
  ~CGXBCalendar() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pOwner, UINT nID, LPVOID lpParam = NULL);
  virtual BOOL NextDay(BOOL bMoveSel);
  virtual BOOL PrevDay(BOOL bMoveSel);
  virtual BOOL NextWeek(BOOL bMoveSel);
  virtual BOOL PrevWeek(BOOL bMoveSel);
  virtual BOOL NextMonth(BOOL bMoveSel);
  virtual BOOL PrevMonth(BOOL bMoveSel);
  virtual BOOL NextYear(BOOL bMoveSel);
  virtual BOOL PrevYear(BOOL bMoveSel);
  virtual BOOL AdvanceSelection(const COleDateTimeSpan& span);
  virtual BOOL AdvancePage(const COleDateTimeSpan& span);
  virtual BOOL HighlightDate(const COleDateTime& date, BOOL bHighlight);
  virtual BOOL SelectDate(const COleDateTime& date, BOOL bSelect);
  virtual BOOL ToggleSelection(const COleDateTime& date);
  virtual BOOL ToggleHighlight(const COleDateTime& date);
  virtual BOOL IsDateInRange(int nYear, int nMonth, int nDay);
  virtual void LoadColors();
  virtual void Beep() { ::MessageBeep(MB_ICONEXCLAMATION); }
  virtual UINT GetClassStyle() { return CS_DBLCLKS; }

  COleDateTime GetSelectedDate() const;
  void SetCalendarStyle(DWORD dw) { m_dwCalStyle = dw; }
  DWORD GetCalendarStyle() const { return m_dwCalStyle; }
  void SetOtherMonthStyle(DWORD dw) { m_dwOtherStyle = dw; }
  DWORD GetOtherMonthStyle() const { return m_dwOtherStyle; }
  int SetDeactivateMode(int nMode);
  BOOL SetPage(const COleDateTime& date, BOOL bRedraw);
  const COleDateTime& GetPage() const { return m_dtPage; }
  CGXBDayBox& GetDayBox(int i) { return m_boxes[i]; }
  CGXBDayBox* GetSelectedBox() const { return m_pSelectedBox; }
  // The box under a point; -1 when none.
  int HitTestBox(CPoint pt) const;
  // A date at 12:00 of its day.
  static COleDateTime AFXAPI Noon(const COleDateTime& date);

  CGXBDayBar m_dayBar;
  CGXBCalTitle m_title;
  CGXBDayBox m_boxes[BoxCount];
  CWnd* m_pOwner = NULL;
  BOOL m_bCreated = FALSE;
  int m_nBorderWidth = 2;
  COleDateTime m_dtPage;
  COleDateTime m_dtSelected;
  BOOL m_bHasSelection = FALSE;
  COleDateTime m_dtFocus;
  CGXBDayBox* m_pSelectedBox = NULL;
  COleDateTime m_dtRestore;
  BOOL m_bHasRestore = FALSE;
  BOOL m_bTracking = FALSE;
  std::vector<COleDateTime> m_highlights;
  LOGFONTA m_lfTitle = {}, m_lfBar = {}, m_lfBox = {};
  CFont m_fontTitle, m_fontBar, m_fontBox;
  COLORREF m_clrText = 0, m_clrGray = 0, m_clrBtnText = 0, m_clrBtnFace = 0, m_clrCaption = 0, m_clrCaptionText = 0;
  DWORD m_dwOtherStyle = 0x101;
  DWORD m_dwPanelStyle = 0x1000017F;
  DWORD m_dwCalStyle = 0x39C000;
  int m_nDeactivateMode = 0;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void Layout();
  void FitFonts();
  void FillBoxes();
  void OnPaint();
  void OnKeyDown(UINT nKey);
  void OnLButtonDown(CPoint pt);
  void OnLButtonUp(CPoint pt);
  void OnMouseMove(CPoint pt);
  void ClickBox(int nBox);
  void Close(UINT nMsg) { PostMessage(nMsg, 0, 0); }
  // The base of a move: the selection or the page; FALSE without one.
  BOOL MoveBase(BOOL bMoveSel, COleDateTime& base) const;
  BOOL MoveTo(BOOL bMoveSel, const COleDateTime& base, const COleDateTime& target);
};

class CGXBPopupCalendar : public CGXBCalendar {
  DECLARE_DYNAMIC(CGXBPopupCalendar)
public:
  CGXBPopupCalendar();
  ~CGXBPopupCalendar() override;
  UINT GetClassStyle() override { return CS_DBLCLKS | CS_SAVEBITS; }
  virtual BOOL CreatePopup(DWORD dwStyle, const RECT& rcOwner, CWnd* pOwner, LPVOID lpReserved = NULL);
  // The client size the popup needs for its fonts.
  CSize CalcClientSize(CDC* pDC);

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

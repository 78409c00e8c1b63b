// SECCalPanel.h - the windowless panels a month calendar is drawn from: the base panel with
// its frames, the row of weekday names, one day cell, and the title with the month, the
// year and four navigation buttons.
//
// Design note
//   A panel draws itself into the calendar's DC (frames, background, text), reports its
//   preferred size for a font and fits a font to its rectangle.
//   Invariants:
//   1. Insets from the rectangle's edges grow outwards in: outer frame (0 to 1 when shown),
//      bevel (bevel width when shown), mark frame (bevel width when the panel is marked);
//      they are recomputed lazily after any change of rectangle, style, width or state.
//   2. A panel is pressed only while its state flags have 0x4000 and marked only while they
//      have 0x8000; a disabled day (another month) loses 0x8000, and 0x4000 too unless the
//      flags have 0x0200.
//   3. A day box without a date shows a blank and ignores clicks.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

class SECCalendar;

// Panel styles.
#define SEC_PBS_BEVEL_PRESSED 0x02
#define SEC_PBS_BEVEL_UNPRESSED 0x04
#define SEC_PBS_FRAME_PRESSED 0x08
#define SEC_PBS_FRAME_UNPRESSED 0x10
#define SEC_PBS_MARK_PRESSED 0x20
#define SEC_PBS_MARK_UNPRESSED 0x40
#define SEC_PBS_CENTERED 0x80
#define SEC_PBS_OTHER_COLOR 0x100
#define SEC_PBS_FULL_MONTH 0x10000000
#define SEC_PBS_FULL_DAY 0x20000000

class SECPanel : public CObject {
  DECLARE_DYNCREATE(SECPanel)
public:
  SECPanel();
  ~SECPanel() override;

  virtual BOOL DrawMarkFrame(CDC* pDC);
  virtual BOOL Draw(CDC* pDC);
  virtual BOOL DrawBevel(CDC* pDC);
  virtual BOOL DrawOuterFrame(CDC* pDC);
  virtual BOOL DrawBackground(CDC* pDC);
  virtual BOOL DrawContents(CDC* pDC);
  // The size the panel wants with a font (used by auto sizing and font fitting).
  virtual CSize GetPreferredSize(CDC* pDC, CFont* pFont);
  // Fits a font to the rectangle, starting from lf; answers the fitted LOGFONT in lf.
  virtual void FitFont(CDC* pDC, LOGFONT& lf);

  BOOL Create(const CRect& rect, SECCalendar* pCalendar, BOOL bPressed, BOOL bSelected, DWORD dwStyle,
              DWORD dwState, int nBevel);
  void UpdateMetrics();
  CRect SetPanelRect(const CRect& rect);
  DWORD SetPanelStyle(DWORD dwStyle);
  int SetBorderWidth(int nWidth);
  COLORREF SetPanelColor(COLORREF clr);
  void SetOtherColor(COLORREF clr) { m_clrOther = clr; }
  void SetMarkColor(COLORREF clr) { m_clrMark = clr; }
  COLORREF GetMarkColor() const { return m_clrMark; }
  void SetTitleText(LPCSTR lpszText) { m_strText = lpszText; }
  const CString& GetText() const { return m_strText; }
  BOOL SetPressed(BOOL bPressed, BOOL bRedraw);
  BOOL IsPressed() const { return m_bPressed; }
  BOOL SetSelected(BOOL bSelected, BOOL bRedraw);
  BOOL IsSelected() const { return m_bSelected; }
  BOOL SetDisabled(BOOL bDisabled);
  DWORD GetStateFlags() const { return m_dwState; }
  void SetStateFlags(DWORD dwState) { m_dwState = dwState; }
  DWORD GetStyle() const { return m_dwStyle; }
  const CRect& GetRect() const { return m_rect; }
  CRect GetInnerRect();
  BOOL HitTest(CPoint point) const { return m_rect.PtInRect(point); }
  COLORREF GetTextColor() const { return m_clrText; }
  COLORREF GetOtherColor() const { return m_clrOther; }
  // Insets (invariant 1), for inspection.
  int GetOuterEnd() { if (m_bDirty) UpdateMetrics(); return m_nOuterEnd; }
  int GetBevelEnd() { if (m_bDirty) UpdateMetrics(); return m_nBevelEnd; }
  int GetMarkEnd() { if (m_bDirty) UpdateMetrics(); return m_nMarkEnd; }

  // One 3-D rectangle per inset from nFirst up to (not including) nLast.
  void DrawBevel(CDC* pDC, COLORREF clrTopLeft, COLORREF clrBottomRight, int nFirst, int nLast);

protected:
  // Text centred on the panel (style 0x80) or one tenth inside its top-left corner.
  void DrawPanelText(CDC* pDC, const CRect& rc, LPCSTR lpszText, COLORREF clrText);
  void Redraw();

  COLORREF m_clrOther;
  SECCalendar* m_pCalendar;
  DWORD m_dwState;
  DWORD m_dwStyle;
  CString m_strText;
  CRect m_rect;
  int m_nBevel;
  BOOL m_bPressed;
  BOOL m_bSelected;
  COLORREF m_clrFrame;
  COLORREF m_clrMark;
  COLORREF m_clrText;
  BOOL m_bDirty;
  BOOL m_bCreated;
  int m_nOuterStart, m_nOuterEnd, m_nBevelEnd, m_nMarkEnd;
};

class SECDayBar : public SECPanel {
public:
  SECDayBar() : m_nFirstDay(1) {}
  BOOL DrawContents(CDC* pDC) override;
  CSize GetPreferredSize(CDC* pDC, CFont* pFont) override;
  void FitFont(CDC* pDC, LOGFONT& lf) override;
  int GetFirstDay() const { return m_nFirstDay; }
  void SetFirstDay(int nDay) { m_nFirstDay = nDay; }

protected:
  int m_nFirstDay;
};

class SECDayBox : public SECPanel {
  DECLARE_DYNCREATE(SECDayBox)
public:
  SECDayBox();
  BOOL DrawContents(CDC* pDC) override;
  CSize GetPreferredSize(CDC* pDC, CFont* pFont) override;
  void FitFont(CDC* pDC, LOGFONT& lf) override;
  COleDateTime SetDate(const COleDateTime& date);
  const COleDateTime& GetDate() const { return m_date; }
  void SetHasDate(BOOL bHasDate) { m_bHasDate = bHasDate; }
  BOOL HasDate() const { return m_bHasDate; }
  BOOL IsDisabled() const { return m_bDisabled; }
  void SetDisabledFlag(BOOL bDisabled) { m_bDisabled = bDisabled; }
  void OnClick();
  void OnDblClick();
  void OnRClick();

protected:
  COleDateTime m_date;
  BOOL m_bDisabled;
  BOOL m_bHasDate;
};

class SECCalTitle : public SECPanel {
  DECLARE_DYNCREATE(SECCalTitle)
public:
  enum { IdNextMonth = 20520, IdPrevYear = 20521, IdNextYear = 20522, IdPrevMonth = 20523 };
  SECCalTitle();
  ~SECCalTitle() override;
  BOOL Draw(CDC* pDC) override;
  CSize GetPreferredSize(CDC* pDC, CFont* pFont) override;
  void FitFont(CDC* pDC, LOGFONT& lf) override;
  virtual void SetTitleRect(const CRect& rect);
  virtual void SetTitleDate(const COleDateTime& date);
  // Makes the buttons the calendar flags ask for (hidden children of the calendar window).
  BOOL CreateButtons(SECCalendar* pCalendar, DWORD dwCalendarFlags);
  // The buttons in the order "<<", "<", ">", ">>".
  CButton& GetButton(int i) { return m_buttons[i]; }
  BOOL HasYearButtons() const { return m_bYearButtons; }
  BOOL HasMonthButtons() const { return m_bMonthButtons; }

protected:
  CButton m_buttons[4];
  CWnd* m_pCalendarWnd;
  BOOL m_bYearButtons;
  BOOL m_bMonthButtons;
};

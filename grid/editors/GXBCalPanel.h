// GXBCalPanel.h - the parts of the grid's month calendar: a panel base with frames and a
// highlight, the day boxes, the bar of day names and the title with its page buttons.
//
// Design note
//   Panels are not windows: the calendar lays them out, draws them and routes the mouse to
//   them. Insets (UpdateMetrics): frame start 0; frame end 1 with a one-pixel border style
//   (0x8 selected, 0x10 not); highlight start adds the border width with a frame style (0x2
//   selected, 0x4 not); the total adds it again when highlighted with 0x20 / 0x40.
//   Invariants:
//   1. A box can be selected only with owner style 0x4000 and highlighted only with 0x8000.
//   2. A box outside the shown month loses 0x8000 of its owner style, and 0x4000 too unless
//      the owner style has 0x200; a box inside the month gets both back.
#pragma once

#include <afxdisp.h>
#include <afxwin.h>

class CGXBCalendar;

class CGXBPanel : public CObject {
  DECLARE_DYNCREATE(CGXBPanel)
public:
  CGXBPanel();
  virtual BOOL DrawHighlight(CDC* pDC);
  virtual BOOL Draw(CDC* pDC);
  virtual BOOL DrawFrame(CDC* pDC);
  virtual BOOL DrawBorder(CDC* pDC);
  virtual BOOL DrawBackground(CDC* pDC);
  virtual BOOL DrawContent(CDC* pDC);

  BOOL Create(const RECT& rect, CGXBCalendar* pParent, BOOL bSelected, BOOL bHighlighted, DWORD dwPanelStyle,
              DWORD dwOwnerStyle, int nBorderWidth);
  void UpdateMetrics();
  void SetPanelRect(const RECT& rect) { m_rect = rect, m_bDirty = TRUE; }
  void SetPanelStyle(DWORD dw) { m_dwPanelStyle = dw, m_bDirty = TRUE; }
  void SetOwnerStyle(DWORD dw) { m_dwOwnerStyle = dw; }
  void SetPanelColor(COLORREF clr) { m_clrText = clr; }
  void SetGrayColor(COLORREF clr) { m_clrGray = clr; }
  void SetBorderWidth(int n) { m_nBorderWidth = n, m_bDirty = TRUE; }
  CRect GetInnerRect();
  BOOL HitTest(CPoint pt) const { return m_rect.PtInRect(pt); }
  BOOL SetSelected(BOOL bSelected, BOOL bRepaint);
  BOOL SetHighlighted(BOOL bHighlighted, BOOL bRepaint);
  void Repaint();

  COLORREF m_clrGray = 0;
  CGXBCalendar* m_pParent = NULL;
  DWORD m_dwOwnerStyle = 0;
  DWORD m_dwPanelStyle = 0x17F;
  CString m_strText;
  CRect m_rect;
  int m_nBorderWidth = 3;
  int m_nSecondWidth = 2;
  BOOL m_bSelected = FALSE;
  BOOL m_bHighlighted = FALSE;
  COLORREF m_clrFrame = 0;
  COLORREF m_clrHighlight = 255;
  COLORREF m_clrText = 0;
  BOOL m_bDirty = TRUE;
  BOOL m_bCreated = FALSE;
  int m_nInset[4] = {0, 0, 0, 0};
};

class CGXBDayBox : public CGXBPanel {
  DECLARE_DYNCREATE(CGXBDayBox)
public:
  BOOL DrawContent(CDC* pDC) override;
  COleDateTime SetDate(const COleDateTime& date);
  void SetOutsideMonth(BOOL bOutside);

  int m_nMarker = 0xCDCD;
  COleDateTime m_date = COleDateTime(0.0);
  BOOL m_bOutside = FALSE;
};

class CGXBDayBar : public CGXBPanel {
public:
  BOOL DrawContent(CDC* pDC) override;
  int m_nFirstDay = 1;  // 1 Sunday .. 7 Saturday
};

class CGXBCalTitle : public CGXBPanel {
  DECLARE_DYNCREATE(CGXBCalTitle)
public:
  BOOL Draw(CDC* pDC) override;
  BOOL CreateButtons(CWnd* pParent, BOOL bMonth, BOOL bYear);
  void SetPanelRect(const RECT& rect);
  void SetTitleDate(const COleDateTime& date);

  CWnd* m_pParentWnd = NULL;
  CButton m_btnPrevYear, m_btnPrevMonth, m_btnNextMonth, m_btnNextYear;
  BOOL m_bMonthButtons = FALSE;
  BOOL m_bYearButtons = FALSE;
};

// Day and month names of the locale taken at start-up (1 = Sunday; months 1..12).
CString AFXAPI GXBCalDayName(int nDay, BOOL bFull);
CString AFXAPI GXBCalMonthName(int nMonth, BOOL bFull);

// SECCalPanel.cpp - drawing, metrics, preferred sizes and font fitting of the calendar's
// panels; day box clicks; the title's navigation buttons.
#include "SECCalPanel.h"

#include "SECCalendar.h"
#include "SECDrawStyle.h"
#include "SECLocaleNames.h"
#include "SECTheme.h"

// Draws the calendar's parts as panels, which are not windows but rectangles painted into the
// calendar's DC. Setters that affect the borders mark the metrics dirty, and Draw and GetInnerRect
// recompute them before use. FitFont searches for a font size by measuring with the virtual
// GetPreferredSize, so a derived panel can fit its own sample text. Day boxes turn clicks into
// calls on the calendar, while the title owns real child buttons that it must create, place and
// repaint itself.
IMPLEMENT_DYNCREATE(SECPanel, CObject)
IMPLEMENT_DYNCREATE(SECDayBox, SECPanel)
IMPLEMENT_DYNCREATE(SECCalTitle, SECPanel)

namespace {

// Column edges of the seven weekday columns, as fractions of the width.
const double kColumns[8] = {0, 0.143, 0.286, 0.429, 0.572, 0.715, 0.858, 1};

CSize TextExtent(CDC* pDC, CFont* pFont, LPCSTR lpszText) {
  CFont* pOld = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
  const CSize size = pDC->GetTextExtent(lpszText, (int)strlen(lpszText));
  if (pOld != NULL) pDC->SelectObject(pOld);
  return size;
}

// Shrinks a LOGFONT to a share of itself, by at least one.
void Shrink(LOGFONT& lf, double dShare) {
  // Truncation already takes at least one off a positive size: 5 * 0.9 = 4.5 gives 4. A width of 0
  // becomes -1 below and is then set back to 0, which leaves the width to the font mapper.
  const LONG h = (LONG)(lf.lfHeight * dShare), w = (LONG)(lf.lfWidth * dShare);
  lf.lfHeight = lf.lfHeight - h < 1 ? lf.lfHeight - 1 : h;
  lf.lfWidth = lf.lfWidth - w < 1 ? lf.lfWidth - 1 : w;
  if (lf.lfWidth < 0) lf.lfWidth = 0;
}
}  // namespace

// ---- base panel --------------------------------------------------------------------------
SECPanel::SECPanel()
    : m_clrOther(::GetSysColor(COLOR_GRAYTEXT)),
      m_pCalendar(NULL),
      m_dwState(0xC000),
      m_dwStyle(0x017F),
      m_rect(0, 0, 0, 0),
      m_nBevel(3),
      m_bPressed(FALSE),
      m_bSelected(FALSE),
      m_clrFrame(::GetSysColor(COLOR_BTNTEXT)),
      m_clrMark(RGB(255, 0, 0)),
      m_clrText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_bDirty(TRUE),
      m_bCreated(FALSE),
      m_nOuterStart(0),
      m_nOuterEnd(0),
      m_nBevelEnd(0),
      m_nMarkEnd(0) {}

SECPanel::~SECPanel() {}

BOOL SECPanel::Create(const CRect& rect, SECCalendar* pCalendar, BOOL bPressed, BOOL bSelected, DWORD dwStyle,
                      DWORD dwState, int nBevel) {
  m_rect = rect;
  m_pCalendar = pCalendar;
  m_bPressed = bPressed;
  m_bSelected = bSelected;
  m_dwStyle = dwStyle;
  m_dwState = dwState;
  m_nBevel = nBevel;
  m_bCreated = TRUE;
  UpdateMetrics();
  return TRUE;
}

// The borders are rings measured inward from m_rect, each starting where the last one ends. With a
// frame, a bevel of 3 and a shown mark they cover 0 to 1, 1 to 4 and 4 to 7; without the mark the
// contents start at 4. Pressed and unpressed panels read different style bits, so a press can move
// the contents.
void SECPanel::UpdateMetrics() {
  m_nOuterStart = 0;
  m_nOuterEnd = (m_dwStyle & (m_bPressed ? SEC_PBS_FRAME_PRESSED : SEC_PBS_FRAME_UNPRESSED)) ? 1 : 0;
  m_nBevelEnd = m_nOuterEnd + ((m_dwStyle & (m_bPressed ? SEC_PBS_BEVEL_PRESSED : SEC_PBS_BEVEL_UNPRESSED)) ? m_nBevel : 0);
  m_nMarkEnd = m_nBevelEnd +
               ((m_bSelected && (m_dwStyle & (m_bPressed ? SEC_PBS_MARK_PRESSED : SEC_PBS_MARK_UNPRESSED))) ? m_nBevel : 0);
  m_bDirty = FALSE;
}

CRect SECPanel::SetPanelRect(const CRect& rect) {
  const CRect old = m_rect;
  m_rect = rect;
  m_bDirty = TRUE;
  return old;
}

DWORD SECPanel::SetPanelStyle(DWORD dwStyle) {
  const DWORD old = m_dwStyle;
  m_dwStyle = dwStyle;
  m_bDirty = TRUE;
  return old;
}

int SECPanel::SetBorderWidth(int nWidth) {
  const int old = m_nBevel;
  m_nBevel = nWidth;
  m_bDirty = TRUE;
  return old;
}

COLORREF SECPanel::SetPanelColor(COLORREF clr) {
  const COLORREF old = m_clrText;
  m_clrText = clr;
  return old;
}

void SECPanel::Redraw() {
  if (!m_bCreated || m_pCalendar == NULL || m_pCalendar->GetSafeHwnd() == NULL) return;
  CRect rc = m_rect;
  rc.InflateRect(1, 1);
  m_pCalendar->InvalidateRect(&rc, FALSE);
  m_pCalendar->UpdateWindow();
}

BOOL SECPanel::SetPressed(BOOL bPressed, BOOL bRedraw) {
  if (!(m_dwState & SEC_CAL_PRESSABLE)) return FALSE;
  m_bPressed = bPressed;
  m_bDirty = TRUE;
  if (bRedraw) Redraw();
  return TRUE;
}

BOOL SECPanel::SetSelected(BOOL bSelected, BOOL bRedraw) {
  if (!(m_dwState & SEC_CAL_MARKABLE)) {
    m_bSelected = FALSE;
    return FALSE;
  }
  m_bSelected = bSelected;
  m_bDirty = TRUE;
  if (bRedraw) Redraw();
  return TRUE;
}

BOOL SECPanel::SetDisabled(BOOL bDisabled) {
  const BOOL bWas = !(m_dwState & SEC_CAL_MARKABLE);
  if (bDisabled) {
    m_dwState &= ~SEC_CAL_MARKABLE;
    // With SEC_CAL_NEIGHBOUR_SELECT a disabled panel can still be pressed, though not marked.
    // Enabling sets both bits, whatever they were before.
    if (!(m_dwState & SEC_CAL_NEIGHBOUR_SELECT)) m_dwState &= ~SEC_CAL_PRESSABLE;
  } else {
    m_dwState |= SEC_CAL_MARKABLE | SEC_CAL_PRESSABLE;
  }
  return bWas;
}

CRect SECPanel::GetInnerRect() {
  if (m_bDirty) UpdateMetrics();
  CRect rc = m_rect;
  rc.DeflateRect(m_nMarkEnd, m_nMarkEnd);
  // Borders wider than the panel turn the rectangle inside out; it is then returned as all zeros,
  // which DrawBackground takes as nothing to fill.
  if (rc.IsRectEmpty()) rc.SetRectEmpty();
  return rc;
}

void SECPanel::DrawBevel(CDC* pDC, COLORREF clrTopLeft, COLORREF clrBottomRight, int nFirst, int nLast) {
  if (nFirst == nLast) return;
  // Draw3dRect changes the DC's background colour, which DrawBackground and the opaque text output
  // still need afterwards.
  const COLORREF clrBk = pDC->GetBkColor();
  CRect rc = m_rect;
  rc.DeflateRect(nFirst, nFirst);
  for (int i = nFirst; i < nLast && !rc.IsRectEmpty(); ++i) {
    pDC->Draw3dRect(&rc, clrTopLeft, clrBottomRight);
    rc.DeflateRect(1, 1);
  }
  pDC->SetBkColor(clrBk);
}

BOOL SECPanel::DrawOuterFrame(CDC* pDC) {
  DrawBevel(pDC, m_clrFrame, m_clrFrame, m_nOuterStart, m_nOuterEnd);
  return TRUE;
}

BOOL SECPanel::DrawBevel(CDC* pDC) {
  const SEC_AUX_DATA& aux = GetAuxData();
  const COLORREF clrLight = m_bPressed ? aux.clrBtnShadow : aux.clrBtnHilite;
  const COLORREF clrDark = m_bPressed ? aux.clrBtnHilite : aux.clrBtnShadow;
  DrawBevel(pDC, clrLight, clrDark, m_nOuterEnd, m_nBevelEnd);
  return TRUE;
}

BOOL SECPanel::DrawMarkFrame(CDC* pDC) {
  DrawBevel(pDC, m_clrMark, m_clrMark, m_nBevelEnd, m_nMarkEnd);
  return TRUE;
}

BOOL SECPanel::DrawBackground(CDC* pDC) {
  if (SafeThemesInUse()) return TRUE;
  CRect rc = GetInnerRect();
  if (rc.IsRectEmpty()) return TRUE;
  rc.right += 1;
  rc.bottom += 1;
  rc.IntersectRect(&rc, &m_rect);
  pDC->FillSolidRect(&rc, pDC->GetBkColor());
  return TRUE;
}

void SECPanel::DrawPanelText(CDC* pDC, const CRect& rc, LPCSTR lpszText, COLORREF clrText) {
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  // Opaque output fills the whole rectangle with the background colour, which would wipe out a
  // themed button drawn before it.
  const UINT nOptions = SafeThemesInUse() ? 0 : ETO_OPAQUE;
  const int nLen = (int)strlen(lpszText);
  if (m_dwStyle & SEC_PBS_CENTERED) {
    TEXTMETRICA tm;
    pDC->GetTextMetrics(&tm);
    const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
    // The baseline lies half an ascent below the middle, so digits and capitals look centred: with
    // a height of 20 and an ascent of 12 it is 16 below the top.
    pDC->ExtTextOut(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2 + tm.tmAscent / 2, nOptions, &rc, lpszText,
                    nLen, NULL);
    pDC->SetTextAlign(nOldAlign);
  } else {
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->ExtTextOut(rc.left + rc.Width() / 10, rc.top + rc.Height() / 10, nOptions, &rc, lpszText, nLen, NULL);
    pDC->SetTextAlign(nOldAlign);
  }
  pDC->SetTextColor(clrOld);
}

BOOL SECPanel::DrawContents(CDC* pDC) {
  DrawPanelText(pDC, GetInnerRect(), m_strText, m_clrText);
  return TRUE;
}

BOOL SECPanel::Draw(CDC* pDC) {
  if (m_bDirty) UpdateMetrics();
  const COLORREF clrOldBk = pDC->SetBkColor(GetAuxData().clrBtnFace);
  const COLORREF clrOldText = pDC->SetTextColor(m_clrText);
  const int nOldMode = pDC->GetBkMode();
  HTHEME hTheme = NULL;
  if (SafeThemesInUse()) hTheme = SafeOpenThemeData(::GetDesktopWindow(), L"Button");
  if (hTheme != NULL) {
    SafeDrawThemeBackground(hTheme, pDC->m_hDC, 1, !(m_dwState & SEC_CAL_PRESSABLE) ? 4 : (m_bPressed ? 3 : 1),
                            &m_rect, NULL);
    pDC->SetBkMode(TRANSPARENT);
  } else {
    DrawOuterFrame(pDC);
    DrawBevel(pDC);
  }
  DrawBackground(pDC);
  DrawContents(pDC);
  // The mark comes last so that neither the background fill nor the opaque text can paint over it.
  DrawMarkFrame(pDC);
  if (hTheme != NULL) SafeCloseThemeData(hTheme);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrOldText);
  pDC->SetBkColor(clrOldBk);
  return TRUE;
}

CSize SECPanel::GetPreferredSize(CDC* pDC, CFont* pFont) { return TextExtent(pDC, pFont, m_strText); }

// Doubles the size while the text fits, at most 12 times, then shrinks it by a tenth per step
// until it fits again. From 10, with 20 fitting and 40 not, it tries 36, 32, 28, 25 and so on. The
// text must be strictly smaller than the panel both ways. lfHeight must come in positive, since 0
// or less ends the shrinking at once.
void SECPanel::FitFont(CDC* pDC, LOGFONT& lf) {
  if (m_rect.IsRectEmpty()) {
    lf.lfHeight = lf.lfWidth = 0;
    return;
  }
  auto fits = [&]() -> bool {
    CFont font;
    // A font that cannot be made counts as fitting, so the shrink loop stops instead of running
    // on.
    if (!font.CreateFontIndirect(&lf)) return TRUE;
    const CSize size = GetPreferredSize(pDC, &font);
    return size.cx < m_rect.Width() && size.cy < m_rect.Height();
  };
  for (int n = 0; n < 12 && fits(); ++n) lf.lfHeight *= 2, lf.lfWidth *= 2;
  while (lf.lfHeight > 0 && !fits()) Shrink(lf, 0.9);
}

// ---- weekday names -----------------------------------------------------------------------
BOOL SECDayBar::DrawContents(CDC* pDC) {
  const int cx = m_rect.Width() - 1;
  for (int i = 1; i <= 7; ++i) {
    CRect rc(m_rect.left + (int)(cx * kColumns[i - 1]), m_rect.top, m_rect.left + (int)(cx * kColumns[i]),
             m_rect.bottom);
    CString strName;
    // Turns column i into a day number from 1 to 7: with m_nFirstDay = 2 the columns get 2, 3, 4,
    // 5, 6, 7, 1. m_nFirstDay must be at least 1, or the remainder can turn negative.
    GetLocaleDayName(strName, (i + m_nFirstDay - 2) % 7 + 1, (m_dwStyle & SEC_PBS_FULL_DAY) != 0);
    const COLORREF clrOld = pDC->SetTextColor(m_clrText);
    const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
    TEXTMETRICA tm;
    pDC->GetTextMetrics(&tm);
    pDC->ExtTextOut(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2 + tm.tmAscent / 2,
                    SafeThemesInUse() ? 0 : ETO_OPAQUE, &rc, strName, strName.GetLength(), NULL);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(clrOld);
  }
  return TRUE;
}

CSize SECDayBar::GetPreferredSize(CDC* pDC, CFont* pFont) {
  CString strName;
  GetLocaleDayName(strName, 4, (m_dwStyle & SEC_PBS_FULL_DAY) != 0);
  CSize size = TextExtent(pDC, pFont, strName);
  size.cx *= 7;
  return size;
}

void SECDayBar::FitFont(CDC* pDC, LOGFONT& lf) {
  if (m_rect.IsRectEmpty()) {
    lf.lfHeight = lf.lfWidth = 0;
    return;
  }
  auto measure = [&]() {
    CFont font;
    // A font that cannot be made measures 0 by 0, which passes as fitting while growing and ends
    // the shrink loop.
    return font.CreateFontIndirect(&lf) ? GetPreferredSize(pDC, &font) : CSize(0, 0);
  };
  for (int n = 0; n < 12; ++n) {
    const CSize size = measure();
    if (!(size.cx < m_rect.Width() && size.cy < m_rect.Height())) break;
    lf.lfHeight *= 2, lf.lfWidth *= 2;
  }
  while (lf.lfHeight > 0) {
    const CSize size = measure();
    if ((size.cx < m_rect.Width() && size.cy < m_rect.Height()) || size.cx < 3 || size.cy < 3) break;
    Shrink(lf, 0.9);
  }
}

// ---- day box -----------------------------------------------------------------------------
SECDayBox::SECDayBox() : m_date(0.0), m_bDisabled(FALSE), m_bHasDate(FALSE) {}

COleDateTime SECDayBox::SetDate(const COleDateTime& date) {
  const COleDateTime old = m_date;
  m_date = date;
  m_bHasDate = TRUE;
  return old;
}

BOOL SECDayBox::DrawContents(CDC* pDC) {
  CString strDay;
  if (m_bHasDate) strDay.Format("%d", m_date.GetDay());
  const COLORREF clr = (m_bDisabled && (m_dwStyle & SEC_PBS_OTHER_COLOR)) ? m_clrOther : m_clrText;
  DrawPanelText(pDC, GetInnerRect(), strDay, clr);
  return TRUE;
}

CSize SECDayBox::GetPreferredSize(CDC* pDC, CFont* pFont) {
  // The sample is two digits for every date, so day 1 and day 31 ask for the same size. Text of 16
  // by 13 gives 20 by 16, or 30 by 24 when the number is not centred.
  const CSize text = TextExtent(pDC, pFont, "88");
  CSize size((int)(text.cx * 1.25), (int)(text.cy * 1.25));
  if (!(m_dwStyle & SEC_PBS_CENTERED)) size = CSize((int)(size.cx * 1.5), (int)(size.cy * 1.5));
  // The widest frame the box can draw: pressed and marked.
  const BOOL bOldPressed = m_bPressed, bOldSelected = m_bSelected;
  // Both states are set only for this measurement; the dirty flag makes the next use recompute for
  // the real ones. A mark end of 7 adds 14 pixels, so text of 16 by 13 needs at least 30 by 27.
  m_bPressed = m_bSelected = TRUE;
  UpdateMetrics();
  const int nFrame = 2 * m_nMarkEnd;
  m_bPressed = bOldPressed, m_bSelected = bOldSelected;
  m_bDirty = TRUE;
  size.cx = std::max(size.cx, (LONG)(text.cx + nFrame));
  size.cy = std::max(size.cy, (LONG)(text.cy + nFrame));
  return size;
}

void SECDayBox::FitFont(CDC* pDC, LOGFONT& lf) {
  if (m_rect.IsRectEmpty()) {
    lf.lfHeight = lf.lfWidth = 0;
    return;
  }
  auto fits = [&]() -> bool {
    CFont font;
    if (!font.CreateFontIndirect(&lf)) return TRUE;
    const CSize size = GetPreferredSize(pDC, &font);
    return size.cx < m_rect.Width() && size.cy < m_rect.Height();
  };
  for (int n = 0; n < 12 && fits(); ++n) lf.lfHeight *= 2, lf.lfWidth *= 2;
  // Unlike in the base class, the search also ends when the width reaches 0, so a LOGFONT that
  // comes in with width 0 is shrunk at most once.
  while (lf.lfHeight > 0 && lf.lfWidth >= 0 && !fits()) {
    Shrink(lf, 0.9);
    if (lf.lfHeight <= 0 || lf.lfWidth <= 0) break;
  }
}

void SECDayBox::OnClick() {
  if (!m_bHasDate || m_pCalendar == NULL) return;
  const COleDateTime date = m_date;  // the box may take another date when the month changes
  // A disabled box first has the calendar display its date, unless SEC_CAL_NEIGHBOUR_SELECT allows
  // a direct choice; if the calendar refuses, the click ends here.
  if (m_bDisabled && !(m_dwState & SEC_CAL_NEIGHBOUR_SELECT) && !m_pCalendar->SetDisplayDate(date, TRUE)) return;
  if (m_dwState & SEC_CAL_PRESS_SELECTS) {
    m_pCalendar->SelectDate(date, TRUE);
  } else {
    m_pCalendar->ToggleSelect(date);
  }
}

void SECDayBox::OnDblClick() {
  if (!m_bPressed) OnClick();
  // The message is posted, not sent, so the calendar handles it after this click has returned.
  if ((m_dwState & SEC_CAL_ACCEPT_ON_CLICK) && m_pCalendar != NULL && m_pCalendar->GetSafeHwnd() != NULL)
    m_pCalendar->PostMessage(0x0602, 0, 0);
}

void SECDayBox::OnRClick() {
  if (!m_bHasDate || m_pCalendar == NULL) return;
  const COleDateTime date = m_date;
  // SEC_CAL_NEIGHBOUR_SELECT makes no difference here: a disabled box must get its date displayed
  // before the mark is toggled.
  if (m_bDisabled && !m_pCalendar->SetDisplayDate(date, TRUE)) return;
  m_pCalendar->ToggleMark(date);
}

// ---- title -------------------------------------------------------------------------------
SECCalTitle::SECCalTitle() : m_pCalendarWnd(NULL), m_bYearButtons(TRUE), m_bMonthButtons(TRUE) {}

SECCalTitle::~SECCalTitle() {}

// The buttons are numbered from left to right: previous year, previous month, next month, next
// year. They start as hidden 1 by 1 windows, so SetTitleRect must follow to place and show them. A
// group not asked for clears its flag, which the layout and the preferred size read.
BOOL SECCalTitle::CreateButtons(SECCalendar* pCalendar, DWORD dwFlags) {
  m_pCalendarWnd = pCalendar;
  const CRect rcOne(0, 0, 1, 1);
  BOOL bOk = TRUE;
  if (dwFlags & SEC_CAL_MONTH_BUTTONS) {
    bOk &= m_buttons[1].Create("<", WS_CHILD | BS_PUSHBUTTON, rcOne, pCalendar, IdPrevMonth);
    bOk &= m_buttons[2].Create(">", WS_CHILD | BS_PUSHBUTTON, rcOne, pCalendar, IdNextMonth);
  } else {
    m_bMonthButtons = FALSE;
  }
  if (dwFlags & SEC_CAL_YEAR_BUTTONS) {
    bOk &= m_buttons[0].Create("<<", WS_CHILD | BS_PUSHBUTTON, rcOne, pCalendar, IdPrevYear);
    bOk &= m_buttons[3].Create(">>", WS_CHILD | BS_PUSHBUTTON, rcOne, pCalendar, IdNextYear);
  } else {
    m_bYearButtons = FALSE;
  }
  return bOk;
}

void SECCalTitle::SetTitleRect(const CRect& rect) {
  SetPanelRect(rect);
  const int w = rect.Width();
  const int top = rect.top + rect.Height() / 5, bottom = rect.bottom - rect.Height() / 5;
  // Positions are in 1/200 of the title's width, from either edge. At a width of 200 the year
  // buttons take 10 to 30 and the month buttons 30 to 50; without year buttons the month buttons
  // move out to 10 to 30.
  auto at = [&](int nFrom, int nTo) { return CRect(rect.left + w * nFrom / 200, top, rect.left + w * nTo / 200, bottom); };
  auto fromRight = [&](int nFrom, int nTo) {
    return CRect(rect.right - w * nTo / 200, top, rect.right - w * nFrom / 200, bottom);
  };
  CRect rects[4];
  rects[0] = at(10, 30);
  rects[3] = fromRight(10, 30);
  rects[1] = m_bYearButtons ? at(30, 50) : at(10, 30);
  rects[2] = m_bYearButtons ? fromRight(30, 50) : fromRight(10, 30);
  for (int i = 0; i < 4; ++i) {
    const BOOL bShown = (i == 0 || i == 3) ? m_bYearButtons : m_bMonthButtons;
    if (!bShown || m_buttons[i].GetSafeHwnd() == NULL) continue;
    WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
    m_buttons[i].GetWindowPlacement(&wp);
    wp.rcNormalPosition = rects[i];
    wp.showCmd = SW_SHOWNA;
    m_buttons[i].SetWindowPlacement(&wp);
    m_buttons[i].EnableWindow(TRUE);
  }
}

void SECCalTitle::SetTitleDate(const COleDateTime& date) {
  CString strMonth;
  GetLocaleMonthName(strMonth, date.GetMonth(), (m_dwStyle & SEC_PBS_FULL_MONTH) != 0);
  CString strTitle;
  strTitle.Format("%s %d", (LPCSTR)strMonth, date.GetYear());
  SetTitleText(strTitle);
}

BOOL SECCalTitle::Draw(CDC* pDC) {
  const BOOL bDone = SECPanel::Draw(pDC);
  HGDIOBJ hFont = ::GetCurrentObject(pDC->m_hDC, OBJ_FONT);
  for (CButton& button : m_buttons) {
    if (button.GetSafeHwnd() == NULL || !button.IsWindowVisible()) continue;
    // The buttons take the title's font from the DC. They keep the handle, not a copy, so the font
    // must live as long as they use it.
    button.SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
    button.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return bDone;
}

CSize SECCalTitle::GetPreferredSize(CDC* pDC, CFont* pFont) {
  CSize size = TextExtent(pDC, pFont, (m_dwStyle & SEC_PBS_FULL_MONTH) ? "September, 2000" : "Sep, 2000");
  // The larger factor leaves room for the buttons beside the text: a sample 100 wide asks for 220
  // with buttons and 120 without.
  size.cx = (LONG)(size.cx * ((m_bMonthButtons || m_bYearButtons) ? 2.2 : 1.2));
  size.cy = (LONG)(size.cy * 1.2);
  return size;
}

void SECCalTitle::FitFont(CDC* pDC, LOGFONT& lf) {
  if (m_rect.IsRectEmpty()) {
    lf.lfHeight = lf.lfWidth = 0;
    return;
  }
  auto fits = [&]() -> bool {
    CFont font;
    if (!font.CreateFontIndirect(&lf)) return TRUE;
    const CSize size = GetPreferredSize(pDC, &font);
    return size.cx < m_rect.Width() && size.cy < m_rect.Height();
  };
  // After the doubling, the shrink steps are 5 percent, finer than in the other panels, and need
  // both height and width to be at least 2; a width of 0 is therefore not shrunk.
  for (int n = 0; n < 12 && fits(); ++n) lf.lfHeight *= 2, lf.lfWidth *= 2;
  while (lf.lfHeight >= 2 && lf.lfWidth >= 2 && !fits()) Shrink(lf, 0.95);
}

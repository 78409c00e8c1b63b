/*
 * Runs a month calendar as a window whose panels are plain objects that it lays out, paints and
 * hit-tests itself. Keys, title buttons and mouse clicks become a date or a span; SetPage stores
 * the page date and FillBoxes rebuilds the boxes from it, after which SelectDate marks the box
 * with the chosen day and posts the news. The page date, the selected date and the pointer to the
 * selected box are separate state, and the pointer is empty when the selection is not on display.
 * Panels must be created and filled before Layout, and laid out before FitFonts measures them. The
 * popup form adds only its size, its placement and closing on loss of activation.
 */
#include "GXBCalendar.h"

#include <algorithm>

#include "GXAppData.h"

IMPLEMENT_DYNAMIC(CGXBCalendar, CWnd)
IMPLEMENT_DYNAMIC(CGXBPopupCalendar, CGXBCalendar)

namespace {
const double GXBCalendar_kCols[8] = {0, 0.143, 0.286, 0.429, 0.572, 0.715, 0.858, 1.0};
const double GXBCalendar_kRows[7] = {0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0};

// Compares calendar fields and not the raw floating-point value, so the time of day does not
// matter.
BOOL GXBCalendar_SameDay(const COleDateTime& a, const COleDateTime& b) {
  return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

CSize GXBCalendar_Extent(CDC* pDC, const LOGFONTA& lf, LPCSTR psz) {
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* pOld = pDC->SelectObject(&font);
  const CSize sz = pDC->GetTextExtent(psz, (int)strlen(psz));
  // The old font must go back before the local font is destroyed, because GDI cannot delete a font
  // that is still selected in a device context.
  pDC->SelectObject(pOld);
  return sz;
}
}  // namespace

COleDateTime AFXAPI CGXBCalendar::Noon(const COleDateTime& date) {
  COleDateTime d = date;
  // An invalid date goes back unchanged, since its fields cannot be used to build a new one;
  // callers still have to test the status.
  if (d.GetStatus() != COleDateTime::valid) return d;
  COleDateTime n(d.GetYear(), d.GetMonth(), d.GetDay(), 12, 0, 0);
  if (n.GetHour() == 11) n += COleDateTimeSpan(1.0);
  else if (n.GetHour() == 13) n -= COleDateTimeSpan(1.0);
  return n;
}

CGXBCalendar::CGXBCalendar() : m_dtPage(1970, 1, 1, 12, 0, 0) {
  m_dtSelected.SetStatus(COleDateTime::invalid);
  LOGFONTA lf = {};
  ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  m_lfTitle = m_lfBar = m_lfBox = lf;
  m_fontTitle.CreateFontIndirect(&m_lfTitle);
  m_fontBar.CreateFontIndirect(&m_lfBar);
  m_fontBox.CreateFontIndirect(&m_lfBox);
  // The three fonts above are already created from the plain system font. These changes touch only
  // the descriptions, so they show in measuring and reach the screen when FitFonts creates the
  // fonts again.
  strcpy(m_lfTitle.lfFaceName, "Arial");
  m_lfTitle.lfHeight *= 2, m_lfTitle.lfWidth *= 2;
  m_lfTitle.lfOutPrecision = 2, m_lfTitle.lfQuality = 1, m_lfTitle.lfPitchAndFamily = 2;
  for (LOGFONTA* p : {&m_lfBar, &m_lfBox}) {
    strcpy(p->lfFaceName, "Arial");
    p->lfOutPrecision = 7, p->lfQuality = 1;
  }
}

CGXBCalendar::~CGXBCalendar() {
  // The window is destroyed here, while the panels and fonts its messages use still exist.
  if (m_hWnd != NULL) DestroyWindow();
}

int CGXBCalendar::SetDeactivateMode(int nMode) {
  // Any stored mode but 1 is reported as 2, so the initial 0 also comes back as 2.
  const int nOld = m_nDeactivateMode == 1 ? 1 : 2;
  m_nDeactivateMode = nMode;
  return nOld;
}

void CGXBCalendar::LoadColors() {
  m_clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  m_clrGray = ::GetSysColor(COLOR_GRAYTEXT);
  m_clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
  m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
  m_clrCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
  m_clrCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
}

// The day is ignored. Leaving out the first month of year 100 and the last of 9999 gives the
// leading and trailing boxes of an edge page dates that COleDateTime can still hold.
BOOL CGXBCalendar::IsDateInRange(int y, int m, int) {
  return (y > 100 || (y == 100 && m > 1)) && (y < 9999 || (y == 9999 && m < 12));
}

// ---- creation and layout

BOOL CGXBCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pOwner, UINT nID, LPVOID lpParam) {
  GXGetSysData()->UpdateSysColors();
  LoadColors();
  m_pOwner = pOwner;
  const CString sClass = AfxRegisterWndClass(GetClassStyle(), ::LoadCursor(NULL, IDC_ARROW),
                                             (HBRUSH)(COLOR_BTNFACE + 1), NULL);
  const DWORD dw = dwStyle | WS_CLIPCHILDREN | ((dwStyle & WS_POPUP) ? 0 : WS_CHILD);
  if (!CreateEx(0, sClass, "CGXBCalendar", dw, rect, pOwner, nID, lpParam)) return FALSE;
  BOOL bOk = TRUE;
  for (auto& box : m_boxes) bOk &= box.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, m_dwOtherStyle, m_dwCalStyle, m_nBorderWidth);
  // The bar and the title get the owner style without 0x4000 and 0x8000, so neither can be
  // selected or highlighted.
  bOk &= m_dayBar.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, m_dwPanelStyle, m_dwCalStyle & ~0xC000u, m_nBorderWidth);
  bOk &= m_title.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, m_dwPanelStyle | 0x80, m_dwCalStyle & ~0xC000u, m_nBorderWidth);
  bOk &= m_title.CreateButtons(this, (m_dwCalStyle & 0x80000) != 0, (m_dwCalStyle & 0x100000) != 0);
  if (m_dtPage.m_dt == 0) m_dtPage = Noon(COleDateTime::GetCurrentTime());
  // The page is set while m_bCreated is still FALSE; with style 0x400000 SetPage refuses every
  // page once that flag is set.
  SetPage(m_dtPage, FALSE);
  if (!bOk) return FALSE;
  Layout();
  // Fitting needs the panel rectangles, so it has to follow Layout. Without 0x10000 the fonts made
  // in the constructor stay in use.
  if (m_dwCalStyle & 0x10000) FitFonts();
  for (CGXBPanel* p : std::initializer_list<CGXBPanel*>{&m_title, &m_dayBar}) p->SetPanelColor(m_clrText), p->SetGrayColor(m_clrGray);
  for (auto& box : m_boxes) box.SetPanelColor(m_clrText), box.SetGrayColor(m_clrGray);
  m_bCreated = TRUE;
  UpdateWindow();
  SetFocus();
  return TRUE;
}

void CGXBCalendar::Layout() {
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width() - 1, h = rc.Height() - 1;
  m_title.SetPanelRect(CRect(0, 0, w, (int)(0.175 * h)));
  m_dayBar.SetPanelRect(CRect(0, (int)(0.175 * h), w, (int)(0.25 * h)));
  const int W = rc.Width(), H = rc.Height();
  for (int i = 0; i < BoxCount; ++i) {
    // Box i sits in column i % 7 and row i / 7. Each box ends a pixel short of the next: with a
    // client width of 280, column 1 runs from 40 to 79 and column 2 starts at 80. PtInRect leaves
    // out the right and bottom edges, so a point in the gap hits no box.
    const int c = i % 7, r = i / 7;
    m_boxes[i].SetPanelRect(CRect((int)(GXBCalendar_kCols[c] * W), (int)(GXBCalendar_kRows[r] * H),
                                  (int)(GXBCalendar_kCols[c + 1] * W) - 1, (int)(GXBCalendar_kRows[r + 1] * H) - 1));
  }
}

void CGXBCalendar::FitFonts() {
  CClientDC dc(this);
  LOGFONTA sys = {};
  ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof sys, &sys);
  // Fits one font to a rectangle: the sample text, enlarged by sx and sy for margins, must stay
  // inside it. The size starts from the system font, doubles at most eight times while the text
  // fits, then shrinks step by step until it fits or the height drops below nMin.
  auto fit = [&](LOGFONTA& lf, const CRect& inner, const CString& sample, double sx, double sy, double shrink, int nMin,
                 CFont& font) {
    auto fits = [&]() {
      const CSize sz = GXBCalendar_Extent(&dc, lf, sample);
      return sz.cx * sx <= inner.Width() && sz.cy * sy <= inner.Height();
    };
    lf.lfHeight = sys.lfHeight, lf.lfWidth = sys.lfWidth;
    for (int i = 0; i < 8 && fits(); ++i) lf.lfHeight *= 2, lf.lfWidth *= 2;
    while (!fits() && std::abs(lf.lfHeight) >= nMin) {
      const LONG h = (LONG)(lf.lfHeight * shrink), wd = (LONG)(lf.lfWidth * shrink);
      // Truncation makes the steps whole numbers, for example 16 * 0.95 = 15.2 becomes 15. A value
      // that scaling leaves unchanged is moved by one, so the loop cannot stall. A width of 0
      // stays 0, which lets Windows choose the width to match the height.
      lf.lfHeight = h == lf.lfHeight ? lf.lfHeight - (lf.lfHeight > 0 ? 1 : -1) : h;
      lf.lfWidth = wd == lf.lfWidth && wd > 0 ? wd - 1 : wd;
    }
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
  };
  const BOOL bButtons = (m_dwCalStyle & 0x180000) != 0;
  // The factor 2.2 in place of 1.2 keeps room beside the text for the page buttons.
  fit(m_lfTitle, m_title.GetInnerRect(), (m_title.m_dwPanelStyle & 0x10000000) ? "September, 2000" : "Sep, 2000", bButtons ? 2.2 : 1.2,
      1.2, 0.95, 2, m_fontTitle);
  CString sDay = GXBCalDayName(4, (m_dayBar.m_dwPanelStyle & 0x20000000) != 0);
  CRect rBar = m_dayBar.GetInnerRect();
  // The bar is one panel for seven names, so a name is fitted to a seventh of its width.
  rBar.right = rBar.left + rBar.Width() / 7;
  fit(m_lfBar, rBar, sDay, 1.0, 1.0, 0.9, 3, m_fontBar);
  fit(m_lfBox, m_boxes[0].GetInnerRect(), "88", (m_boxes[0].m_dwPanelStyle & 0x80) ? 1.25 : 1.25 * 1.5, 1.25, 0.9, 3, m_fontBox);
}

// ---- page and boxes

BOOL CGXBCalendar::SetPage(const COleDateTime& date, BOOL bRedraw) {
  // The lock of 0x400000 applies only to a finished window. All tests come before the first
  // change, so a refused page leaves the date, title and boxes as they were.
  if ((m_hWnd != NULL && (m_dwCalStyle & 0x400000) != 0 && m_bCreated) || date.GetStatus() != COleDateTime::valid ||
      !IsDateInRange(date.GetYear(), date.GetMonth(), date.GetDay())) {
    Beep();
    return FALSE;
  }
  // FillBoxes reads m_dtPage, so the date has to be stored first.
  m_dtPage = Noon(date);
  m_title.SetTitleDate(m_dtPage);
  FillBoxes();
  if (bRedraw && m_hWnd != NULL) {
    Invalidate();
    UpdateWindow();
  }
  return TRUE;
}

// Gives all boxes their dates, starting on the first day of the week on or before the 1st. For
// March 2024 with Sunday first, the 1st is a Friday, so box 0 is February 25, box 5 is March 1 and
// box 41 is April 6. m_nFirstDay must be 1 to 7, or the search for the start finds no match.
void CGXBCalendar::FillBoxes() {
  COleDateTime d = Noon(COleDateTime(m_dtPage.GetYear(), m_dtPage.GetMonth(), 1, 12, 0, 0));
  while (d.GetDayOfWeek() != m_dayBar.m_nFirstDay) d -= COleDateTimeSpan(1.0);
  m_pSelectedBox = NULL;
  m_dtFocus = m_dtPage;
  for (auto& box : m_boxes) {
    // The month alone is enough, because 42 days cannot reach the same month of another year.
    const BOOL bInside = d.GetMonth() == m_dtPage.GetMonth();
    box.SetDate(d);
    // The full style is put back before SetOutsideMonth, which takes bits away for days of other
    // months. Highlight and selection come afterwards because they depend on those bits.
    box.SetOwnerStyle(m_dwCalStyle);
    box.SetPanelStyle(bInside ? m_dwPanelStyle : m_dwOtherStyle);
    box.SetOutsideMonth(!bInside);
    const BOOL bHigh = std::any_of(m_highlights.begin(), m_highlights.end(),
                                   [&](const COleDateTime& h) { return GXBCalendar_SameDay(h, d); });
    box.SetHighlighted(bHigh, FALSE);
    const BOOL bSel = m_bHasSelection && GXBCalendar_SameDay(m_dtSelected, d);
    // The flag is cleared directly since the box may carry it from its previous date; SetSelected
    // then decides whether the new date may be selected.
    box.m_bSelected = FALSE;
    if (bSel && box.SetSelected(TRUE, FALSE)) {
      m_pSelectedBox = &box;
      if (bInside) m_dtFocus = d;
    }
    d = Noon(d + COleDateTimeSpan(1.0));
  }
}

// Answers from the box and not from m_dtSelected, so the result is invalid while the selected date
// is not on the shown page.
COleDateTime CGXBCalendar::GetSelectedDate() const {
  if (m_pSelectedBox != NULL) return m_pSelectedBox->m_date;
  COleDateTime none;
  none.SetStatus(COleDateTime::invalid);
  return none;
}

int CGXBCalendar::HitTestBox(CPoint pt) const {
  for (int i = 0; i < BoxCount; ++i)
    if (m_boxes[i].HitTest(pt)) return i;
  return -1;
}

// Selects or clears a date without turning the page. The selection is recorded even when no box
// shows the date, and FillBoxes marks it once a page does. A box with any other date is cleared on
// the way, so selecting a day also drops the previous one.
BOOL CGXBCalendar::SelectDate(const COleDateTime& date, BOOL bSelect) {
  const COleDateTime d = Noon(date);
  m_bHasSelection = bSelect;
  if (bSelect) m_dtSelected = d;
  for (auto& box : m_boxes) {
    if (GXBCalendar_SameDay(box.m_date, d)) {
      if (box.SetSelected(bSelect, m_hWnd != NULL)) {
        m_pSelectedBox = bSelect ? &box : (m_pSelectedBox == &box ? NULL : m_pSelectedBox);
        if (m_hWnd != NULL) {
          // The message is posted, so the receiver sees it after this call is over; it carries a
          // pointer into m_boxes, whose date may have changed by then.
          PostMessage(2005, bSelect, (LPARAM)&box);
          if (m_dwCalStyle & 0x40000) PostMessage(2007, 0, 0);
        }
      }
    } else if (box.m_bSelected) {
      box.SetSelected(FALSE, m_hWnd != NULL);
      if (m_pSelectedBox == &box) m_pSelectedBox = NULL;
    }
  }
  if (m_hWnd != NULL) SetFocus();
  return TRUE;
}

BOOL CGXBCalendar::ToggleSelection(const COleDateTime& date) {
  BOOL bSelected = FALSE;
  // A date without a box counts as not selected, so toggling it selects it.
  for (auto& box : m_boxes)
    if (GXBCalendar_SameDay(box.m_date, date)) bSelected = box.m_bSelected;
  SelectDate(date, !bSelected);
  if (m_dwCalStyle & 0x40000) Close(2007);
  return TRUE;
}

// The list is the lasting record and the box only its display: a date off the page is still added
// or removed, but then no 2006 is posted.
BOOL CGXBCalendar::HighlightDate(const COleDateTime& date, BOOL bHighlight) {
  const COleDateTime d = Noon(date);
  for (auto& box : m_boxes)
    if (GXBCalendar_SameDay(box.m_date, d)) {
      box.SetHighlighted(bHighlight, m_hWnd != NULL);
      if (m_hWnd != NULL) PostMessage(2006, bHighlight, (LPARAM)&box);
    }
  auto it = std::find_if(m_highlights.begin(), m_highlights.end(), [&](const COleDateTime& h) { return GXBCalendar_SameDay(h, d); });
  // A date already listed is not added twice, and upper_bound gives the place that keeps the list
  // sorted.
  if (bHighlight && it == m_highlights.end())
    m_highlights.insert(std::upper_bound(m_highlights.begin(), m_highlights.end(), d), d);
  else if (!bHighlight && it != m_highlights.end())
    m_highlights.erase(it);
  return TRUE;
}

BOOL CGXBCalendar::ToggleHighlight(const COleDateTime& date) {
  // The state comes from the list, because a box may refuse to show a highlight.
  const BOOL bOn = std::any_of(m_highlights.begin(), m_highlights.end(),
                               [&](const COleDateTime& h) { return GXBCalendar_SameDay(h, date); });
  return HighlightDate(date, !bOn);
}

// ---- moving

BOOL CGXBCalendar::MoveBase(BOOL bMoveSel, COleDateTime& base) const {
  // A selection move without a selection fails silently, with no beep.
  if (bMoveSel && !m_bHasSelection) return FALSE;
  base = bMoveSel ? m_dtSelected : m_dtPage;
  return base.GetStatus() == COleDateTime::valid;
}

// Turns a target date into a span between two noons, which is a whole number of days, and passes
// it to the virtual Advance methods.
BOOL CGXBCalendar::MoveTo(BOOL bMoveSel, const COleDateTime& base, const COleDateTime& target) {
  const COleDateTimeSpan span(Noon(target).m_dt - Noon(base).m_dt);
  const BOOL bOk = bMoveSel ? AdvanceSelection(span) : AdvancePage(span);
  // After a page move the selected box shows a new date, and this call makes that date the
  // selection and posts 2005.
  if (bOk && m_pSelectedBox != NULL) SelectDate(m_pSelectedBox->m_date, TRUE);
  return bOk;
}

BOOL CGXBCalendar::NextDay(BOOL b) { COleDateTime d; return MoveBase(b, d) && MoveTo(b, d, d + COleDateTimeSpan(1.0)); }
BOOL CGXBCalendar::PrevDay(BOOL b) { COleDateTime d; return MoveBase(b, d) && MoveTo(b, d, d - COleDateTimeSpan(1.0)); }
BOOL CGXBCalendar::NextWeek(BOOL b) { COleDateTime d; return MoveBase(b, d) && MoveTo(b, d, d + COleDateTimeSpan(7.0)); }
BOOL CGXBCalendar::PrevWeek(BOOL b) { COleDateTime d; return MoveBase(b, d) && MoveTo(b, d, d - COleDateTimeSpan(7.0)); }

// Goes to the 1st of the next month, so January 31 leads to February 1 and no missing day can
// arise. December continues with January of the following year.
BOOL CGXBCalendar::NextMonth(BOOL b) {
  COleDateTime d;
  if (!MoveBase(b, d)) return FALSE;
  const int m = d.GetMonth() == 12 ? 1 : d.GetMonth() + 1, y = d.GetMonth() == 12 ? d.GetYear() + 1 : d.GetYear();
  return MoveTo(b, d, COleDateTime(y, m, 1, 12, 0, 0));
}

BOOL CGXBCalendar::PrevMonth(BOOL b) {
  COleDateTime d;
  if (!MoveBase(b, d)) return FALSE;
  const int m = d.GetMonth() == 1 ? 12 : d.GetMonth() - 1, y = d.GetMonth() == 1 ? d.GetYear() - 1 : d.GetYear();
  return MoveTo(b, d, COleDateTime(y, m, 1, 12, 0, 0));
}

BOOL CGXBCalendar::NextYear(BOOL b) {
  COleDateTime d;
  if (!MoveBase(b, d)) return FALSE;
  // The test uses December, which is out of range in 9999, so a step from 9998 is refused with a
  // beep.
  if (!IsDateInRange(d.GetYear() + 1, 12, 31)) {
    Beep();
    return FALSE;
  }
  // February 29 becomes 28, since the year next to a leap year has no such day.
  const int nDay = (d.GetMonth() == 2 && d.GetDay() == 29) ? 28 : d.GetDay();
  return MoveTo(b, d, COleDateTime(d.GetYear() + 1, d.GetMonth(), nDay, 12, 0, 0));
}

BOOL CGXBCalendar::PrevYear(BOOL b) {
  COleDateTime d;
  if (!MoveBase(b, d)) return FALSE;
  if (!IsDateInRange(d.GetYear() - 1, 12, 31)) {
    Beep();
    return FALSE;
  }
  const int nDay = (d.GetMonth() == 2 && d.GetDay() == 29) ? 28 : d.GetDay();
  return MoveTo(b, d, COleDateTime(d.GetYear() - 1, d.GetMonth(), nDay, 12, 0, 0));
}

namespace {
// The calendar's range test of a span from a date (years of 365 days, months of 28).
BOOL GXBCalendar_SpanInRange(CGXBCalendar* pCal, const COleDateTime& from, const COleDateTimeSpan& span) {
  // Only an estimate: 60 days from 2023-11-15 give 0 years, 2 months and 4 days, tested as month
  // 13 of 2023. A month above 12 is not carried over and matters only in the years 100 and 9999.
  // SetPage tests the real date.
  const long d = (long)span.GetTotalDays();
  const long years = d / 365, months = (d % 365) / 28, rest = d % 365 - 28 * months;
  return pCal->IsDateInRange(from.GetYear() + (int)years, from.GetMonth() + (int)months, from.GetDay() + (int)rest);
}
}  // namespace

BOOL CGXBCalendar::AdvanceSelection(const COleDateTimeSpan& span) {
  if (m_pSelectedBox == NULL || !GXBCalendar_SpanInRange(this, m_dtSelected, span)) {
    Beep();
    return FALSE;
  }
  const COleDateTime d = Noon(m_dtSelected + span);
  // The page is turned first, so that a box with the new date exists when SelectDate looks for it.
  if (d.GetMonth() != m_dtPage.GetMonth() || d.GetYear() != m_dtPage.GetYear()) SetPage(d, TRUE);
  return SelectDate(d, TRUE);
}

BOOL CGXBCalendar::AdvancePage(const COleDateTimeSpan& span) {
  if (!GXBCalendar_SpanInRange(this, m_dtPage, span)) {
    Beep();
    return FALSE;
  }
  // The index is saved because SetPage runs FillBoxes, which resets m_pSelectedBox.
  const int nBox = m_pSelectedBox != NULL ? (int)(m_pSelectedBox - m_boxes) : -1;
  if (!SetPage(Noon(m_dtPage + span), TRUE)) return FALSE;
  // The selected box keeps its place: the date it shows now is the selection.
  if (nBox >= 0) m_pSelectedBox = &m_boxes[nBox];
  return TRUE;
}

// ---- painting, keys and mouse

void CGXBCalendar::OnPaint() {
  CPaintDC dc(this);
  // One device context serves all panels, each group drawing with the font selected just before
  // it. The original font is put back at the end so that no member font stays selected.
  CFont* pOld = dc.SelectObject(&m_fontTitle);
  CRect rcClip;
  dc.GetClipBox(&rcClip);
  CRect r;
  if (r.IntersectRect(&m_title.m_rect, &rcClip)) m_title.Draw(&dc);
  dc.SelectObject(&m_fontBar);
  m_dayBar.Draw(&dc);
  dc.SelectObject(&m_fontBox);
  for (auto& box : m_boxes)
    if (r.IntersectRect(&box.m_rect, &rcClip)) box.Draw(&dc);
  dc.SelectObject(pOld);
}

void CGXBCalendar::OnKeyDown(UINT nKey) {
  // Without 0x200000 the calendar itself reacts to no key.
  if ((m_dwCalStyle & 0x200000) == 0) return;
  switch (nKey) {
  // Enter counts as a pick only with a selected box on the page; otherwise it closes like Escape.
  case VK_RETURN: Close(m_pSelectedBox != NULL ? 2007 : 2008); return;
  case VK_ESCAPE: case VK_CANCEL: Close(2008); return;
  case VK_SPACE: ToggleSelection(m_dtFocus); return;
  case VK_HOME: SelectDate(COleDateTime(m_dtPage.GetYear(), m_dtPage.GetMonth(), 1, 12, 0, 0), TRUE); return;
  case VK_END: {
    // Every month has a 28th, so the search starts there and stops before the month changes; in
    // February 2024 it takes one step to the 29th.
    COleDateTime d(m_dtPage.GetYear(), m_dtPage.GetMonth(), 28, 12, 0, 0);
    while ((d + COleDateTimeSpan(1.0)).GetMonth() == d.GetMonth()) d += COleDateTimeSpan(1.0);
    SelectDate(d, TRUE);
    return;
  }
  default: break;
  }
  // With Ctrl the vertical keys move by years and the horizontal ones by months. All these moves
  // act on the selection, so they do nothing while there is none.
  if (::GetKeyState(VK_CONTROL) < 0) {
    switch (nKey) {
    case VK_PRIOR: case VK_UP: case VK_NUMPAD8: PrevYear(TRUE); break;
    case VK_NEXT: case VK_DOWN: case VK_NUMPAD2: NextYear(TRUE); break;
    case VK_LEFT: case VK_NUMPAD4: PrevMonth(TRUE); break;
    case VK_RIGHT: case VK_NUMPAD6: NextMonth(TRUE); break;
    default: break;
    }
    return;
  }
  switch (nKey) {
  case VK_PRIOR: PrevMonth(TRUE); break;
  case VK_NEXT: NextMonth(TRUE); break;
  case VK_LEFT: case VK_NUMPAD4: PrevDay(TRUE); break;
  case VK_UP: case VK_NUMPAD8: PrevWeek(TRUE); break;
  case VK_RIGHT: case VK_NUMPAD6: NextDay(TRUE); break;
  case VK_DOWN: case VK_NUMPAD2: NextWeek(TRUE); break;
  default: break;
  }
}

void CGXBCalendar::ClickBox(int nBox) {
  CGXBDayBox& box = m_boxes[nBox];
  // The date is copied because box refers into m_boxes, and SetPage gives that box another date.
  const COleDateTime d = box.m_date;
  // A day of another month first turns the page to its month, unless 0x200 lets it be selected
  // where it stands.
  if (box.m_bOutside && (box.m_dwOwnerStyle & 0x200) == 0 && !SetPage(d, TRUE)) return;
  // With 0x1000000 a click always selects, which dragging needs; without it, a second click on the
  // same day clears it.
  if (m_dwCalStyle & 0x1000000) SelectDate(d, TRUE);
  else ToggleSelection(d);
}

void CGXBCalendar::OnLButtonDown(CPoint pt) {
  const int n = HitTestBox(pt);
  if (n < 0) return;
  // Remembers the selection before the click, if it lies in the page month, so that a drag
  // released outside the window can bring it back.
  m_bHasRestore = m_bHasSelection && m_dtSelected.GetMonth() == m_dtPage.GetMonth() &&
                  m_dtSelected.GetYear() == m_dtPage.GetYear();
  if (m_bHasRestore) m_dtRestore = m_dtSelected;
  ClickBox(n);
  if (m_pSelectedBox != NULL && (m_dwCalStyle & 0x1000000)) {
    // The capture keeps move and release messages coming when the pointer leaves the window.
    SetCapture();
    m_bTracking = TRUE;
  }
}

void CGXBCalendar::OnMouseMove(CPoint pt) {
  if (!m_bTracking) return;
  const int n = HitTestBox(pt);
  CRect rc;
  GetClientRect(&rc);
  // A box already selected is skipped, so moving within one day posts nothing new. Leaving the
  // client area clears the selection, while the title and the gaps between boxes leave it alone.
  if (n >= 0 && !m_boxes[n].m_bSelected) ClickBox(n);
  else if (n < 0 && !rc.PtInRect(pt) && m_bHasSelection) SelectDate(m_dtSelected, FALSE);
}

void CGXBCalendar::OnLButtonUp(CPoint pt) {
  if (!m_bTracking) return;
  m_bTracking = FALSE;
  ::ReleaseCapture();
  CRect rc;
  GetClientRect(&rc);
  const int n = HitTestBox(pt);
  if (n >= 0) {
    // The release on a box selects its day again and, with 0x100, closes the calendar as a pick. A
    // release elsewhere inside keeps the last day passed, and one outside returns to the
    // remembered day.
    ClickBox(n);
    if (m_dwCalStyle & 0x100) Close(2007);
  } else if (rc.PtInRect(pt)) {
    if (m_dwCalStyle & 0x100) Close(2007);
  } else if (m_bHasRestore) {
    SelectDate(m_dtRestore, TRUE);
  }
}

BOOL CGXBCalendar::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
  // The page buttons pass FALSE and so move the page; a selected box keeps its place and MoveTo
  // selects its new date.
  case 20032: PrevMonth(FALSE); return TRUE;
  case 20029: NextMonth(FALSE); return TRUE;
  case 20030: PrevYear(FALSE); return TRUE;
  case 20031: NextYear(FALSE); return TRUE;
  default: return CWnd::OnCommand(wParam, lParam);
  }
}

LRESULT CGXBCalendar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign, since captured mouse positions left of or above the window
  // are negative.
  const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
  switch (message) {
  case WM_PAINT: OnPaint(); return 0;
  case WM_KEYDOWN: OnKeyDown((UINT)wParam); break;
  case WM_LBUTTONDOWN: OnLButtonDown(pt); return 0;
  case WM_MOUSEMOVE: OnMouseMove(pt); return 0;
  case WM_LBUTTONUP: OnLButtonUp(pt); return 0;
  case WM_LBUTTONDBLCLK: {
    const int n = HitTestBox(pt);
    // The second press of a double click arrives here and not as WM_LBUTTONDOWN. If the first
    // press toggled the day off, it is selected again, so the calendar closes with a selection.
    if (n >= 0 && !m_boxes[n].m_bSelected) ClickBox(n);
    if (n >= 0 && (m_dwCalStyle & 0x100)) Close(2007);
    return 0;
  }
  case WM_RBUTTONDOWN: {
    const int n = HitTestBox(pt);
    if (n < 0) return 0;
    if (m_boxes[n].m_bOutside && (m_boxes[n].m_dwOwnerStyle & 0x200) == 0 && !SetPage(m_boxes[n].m_date, TRUE)) return 0;
    ToggleHighlight(m_boxes[n].m_date);
    return 0;
  }
  case WM_CANCELMODE:
    // A drag broken off by the system ends like a release outside: tracking stops and the
    // remembered day returns.
    if (m_bTracking) {
      m_bTracking = FALSE;
      ::ReleaseCapture();
      if (m_bHasRestore) SelectDate(m_dtRestore, TRUE);
    }
    break;
  case WM_NCHITTEST: {
    const LRESULT lr = CWnd::WindowProc(message, wParam, lParam);
    // Without 0x800000 the sizing borders answer as client area, so the user cannot resize the
    // window.
    if ((m_dwCalStyle & 0x800000) == 0 && lr >= HTLEFT && lr <= HTBOTTOMRIGHT) return HTCLIENT;
    return lr;
  }
  case WM_SYSCOLORCHANGE:
    GXGetSysData()->UpdateSysColors();
    LoadColors();
    break;
  // Close posts these to the calendar itself, so the handler that asked for closing ends first.
  // The window is hidden and not destroyed, so the selection can still be read.
  case 2007: case 2008:
    if (m_pOwner != NULL && m_pOwner->m_hWnd != NULL) m_pOwner->PostMessage(message, wParam, lParam);
    ShowWindow(SW_HIDE);
    return 0;
  default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- popup

CGXBPopupCalendar::CGXBPopupCalendar() {
  // The default calendar style plus 0x100, which closes on a pick. As 0x1000000 is not set, a
  // single click only toggles a day and a double click picks it.
  m_dwCalStyle = 0x39C100;
  m_dwPanelStyle = 0x83;
  m_dwOtherStyle = 0x181;
  m_nDeactivateMode = 1;
}

CGXBPopupCalendar::~CGXBPopupCalendar() {
  // The derived part destroys the window while its own overrides still apply; the base destructor
  // then finds no window.
  if (m_hWnd != NULL) DestroyWindow();
}

// Measures the font descriptions, since no window exists yet. The width is the largest of title,
// seven names and seven boxes. If "88" measures 16 by 16 with border 2, a box is 20 + 4 + 2 = 26
// each way, so the boxes need 182 by 156.
CSize CGXBPopupCalendar::CalcClientSize(CDC* pDC) {
  const BOOL bButtons = (m_dwCalStyle & 0x180000) != 0;
  const CSize szTitle = GXBCalendar_Extent(pDC, m_lfTitle, (m_dwPanelStyle & 0x10000000) ? "September, 2000" : "Sep, 2000");
  const CSize szBar = GXBCalendar_Extent(pDC, m_lfBar, GXBCalDayName(4, (m_dwPanelStyle & 0x20000000) != 0));
  const CSize szBox = GXBCalendar_Extent(pDC, m_lfBox, "88");
  const int cxTitle = (int)(szTitle.cx * (bButtons ? 2.2 : 1.2)), cyTitle = (int)(szTitle.cy * 1.2);
  const int cxBox = (int)(szBox.cx * 1.25) + 2 * m_nBorderWidth + 2, cyBox = (int)(szBox.cy * 1.25) + 2 * m_nBorderWidth + 2;
  const int cx = std::max(cxTitle, std::max((int)szBar.cx * 7, cxBox * 7));
  return CSize(cx, cyTitle + szBar.cy + 6 * cyBox);
}

BOOL CGXBPopupCalendar::CreatePopup(DWORD dwStyle, const RECT& rcOwner, CWnd* pOwner, LPVOID) {
  m_dwCalStyle |= 0x20000;
  CSize sz;
  {
    CClientDC dc(pOwner);
    sz = CalcClientSize(&dc);
  }
  // The low 16 bits carry placement flags such as 0x1 and must not reach the window style.
  const DWORD dwWnd = (dwStyle & ~0xFFFFu) | WS_POPUP;
  CRect r(0, 0, sz.cx, sz.cy);
  ::AdjustWindowRectEx(&r, dwWnd, FALSE, 0);
  const CRect owner = rcOwner;
  MONITORINFO mi = {sizeof mi};
  ::GetMonitorInfoA(::MonitorFromPoint(owner.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi);
  const CRect work = mi.rcWork;
  const int cx = r.Width(), cy = r.Height();
  CRect place;
  // With 0x1 the left edges line up, or the right edges if the popup would pass the work area: an
  // owner from 1800 to 1900, a width of 200 and a limit of 1920 give left 1700. Without it the
  // popup goes to the right of the owner, or else to its left. rcOwner must be in screen
  // coordinates.
  if (dwStyle & 0x1) {
    place.left = owner.left;
    if (place.left + cx > work.right) place.left = owner.right - cx;
  } else {
    place.left = owner.right;
    if (place.left + cx > work.right) place.left = owner.left - cx;
  }
  place.top = owner.bottom;
  // If there is no room below the owner, the popup opens above it.
  if (place.top + cy > work.bottom) place.top = owner.top - cy;
  place.right = place.left + cx, place.bottom = place.top + cy;
  if (!Create(dwWnd, place, pOwner, 0)) return FALSE;
  SetFocus();
  return TRUE;
}

LRESULT CGXBPopupCalendar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Losing activation closes the popup; mode 1 takes a selected day as picked, other modes discard
  // it. The visibility test keeps a hidden popup from posting another close.
  if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && IsWindowVisible())
    Close(m_nDeactivateMode == 1 && m_pSelectedBox != NULL ? 2007 : 2008);
  return CGXBCalendar::WindowProc(message, wParam, lParam);
}

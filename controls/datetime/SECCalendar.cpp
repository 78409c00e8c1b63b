// SECCalendar.cpp - the month calendar: creation and layout of its panels, the days shown,
// selection and marks, navigation by day, week, month and year, mouse and keyboard, and the
// drop-down form placed next to an anchor.
#include "SECCalendar.h"

#include "SECDrawStyle.h"

#include <algorithm>
#include <cmath>

// Runs a month calendar as one window that owns a title, a weekday bar and a grid of day cells,
// all drawn without windows of their own except the title's buttons. One shown date decides what
// the grid holds: a change of month goes through SetDisplayDate, which refills the cells. Mouse
// and keyboard input ends in SelectDate or in a step that moves the page or the selection. In the
// cells, "pressed" means the selected day and "selected" means a marked day. The pop-up form
// measures itself, picks a place beside an anchor and closes by hiding, so its selection can still
// be read afterwards.
IMPLEMENT_DYNAMIC(SECCalendar, CWnd)
IMPLEMENT_DYNAMIC(SECPopupCalendar, SECCalendar)

BEGIN_MESSAGE_MAP(SECCalendar, CWnd)
  ON_WM_PAINT()
  ON_WM_NCHITTEST()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_CANCELMODE()
  ON_WM_RBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_SYSCOLORCHANGE()
  ON_COMMAND(SECCalTitle::IdNextYear, OnNextYear)
  ON_COMMAND(SECCalTitle::IdPrevYear, OnPrevYear)
  ON_COMMAND(SECCalTitle::IdNextMonth, OnNextMonth)
  ON_COMMAND(SECCalTitle::IdPrevMonth, OnPrevMonth)
  ON_MESSAGE(0x0602, OnAccepted)
  ON_MESSAGE(0x0603, OnCancelled)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(SECPopupCalendar, SECCalendar)
  ON_WM_ACTIVATE()
END_MESSAGE_MAP()

namespace {
const double kFirstDate = -657434.0;  // 0100-01-01
const double kLastDate = 2958465.0;   // 9999-12-31

// Rounds both values to the nearest whole day, which absorbs tiny floating-point differences. It
// expects dates without a time: 45000.6 would round to 45001.
BOOL SameDay(const COleDateTime& a, const COleDateTime& b) { return floor(a.m_dt + 0.5) == floor(b.m_dt + 0.5); }

// The status is tested first, so an invalid date never reaches the conversion and st is then left
// unfilled. Callers must check the result before reading st.
BOOL Fields(const COleDateTime& date, SYSTEMTIME& st) {
  return date.GetStatus() == COleDateTime::valid && COleDateTime::FieldsFromDate(date.m_dt, st);
}

// A day the month does not have gives a date with invalid status; the End key relies on this to
// find a month's last day.
COleDateTime DayOf(int y, int m, int d) {
  COleDateTime date;
  date.SetDate(y, m, d);
  return date;
}
}  // namespace

// m_pSelected is NULL while nothing is selected and otherwise points at m_dateSelected, so no
// memory is owned through it. The default flags contain 0x4000 and 0x8000, which the cells need to
// be pressed and marked.
SECCalendar::SECCalendar()
    : m_pNotifyWnd(NULL),
      m_pOwnerWnd(NULL),
      m_nBevel(2),
      m_bCreated(FALSE),
      m_dateShown(1970, 1, 1, 0, 0, 0),
      m_bDateSet(FALSE),
      m_dateSelected(0.0),
      m_pSelected(NULL),
      m_dateSelectedCopy(0.0),
      m_pSelectedBox(NULL),
      m_bTracking(FALSE),
      m_bRestore(FALSE),
      m_dateRestore(0.0),
      m_bSysColors(TRUE),
      m_clrDay(::GetSysColor(COLOR_WINDOWTEXT)),
      m_clrDayBar(::GetSysColor(COLOR_BTNTEXT)),
      m_clrTitle(::GetSysColor(COLOR_WINDOWTEXT)),
      m_clrOther(::GetSysColor(COLOR_GRAYTEXT)),
      m_dwOtherStyle(0x0101),
      m_dwDayStyle(0x1000017F),
      m_dwFlags(0x39C000),
      m_bAcceptOnDeactivate(FALSE) {
  memset(&m_lfTitle, 0, sizeof(LOGFONT));
  memset(&m_lfDayBar, 0, sizeof(LOGFONT));
  memset(&m_lfDay, 0, sizeof(LOGFONT));
}

SECCalendar::~SECCalendar() { m_marked.clear(); }

// Without CS_DBLCLKS Windows would send a second button-down instead of a double-click message,
// and OnLButtonDblClk would not run.
UINT SECCalendar::GetClassStyle() { return CS_DBLCLKS; }

// Changes only the calendar's own copies; ApplyPanelColors must follow for the panels to get them.
void SECCalendar::UpdateSysColors() {
  if (!m_bSysColors) return;
  m_clrDay = m_clrTitle = ::GetSysColor(COLOR_WINDOWTEXT);
  m_clrDayBar = ::GetSysColor(COLOR_BTNTEXT);
  m_clrOther = ::GetSysColor(COLOR_GRAYTEXT);
}

void SECCalendar::InitFonts() {
  LOGFONT* lfs[3] = {&m_lfTitle, &m_lfDayBar, &m_lfDay};
  CFont* fonts[3] = {&m_fontTitle, &m_fontDayBar, &m_fontDay};
  // The CFont objects are made from the stock font before the face name changes, so the first
  // measurements use the system font. The edited LOGFONTs are the templates from which FitFonts
  // builds the final fonts. DeleteObject lets this run twice, as it does when CalcAutoSize comes
  // before Create.
  for (int i = 0; i < 3; ++i) {
    ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof(LOGFONT), lfs[i]);
    fonts[i]->DeleteObject();
    fonts[i]->CreateFontIndirect(lfs[i]);
    lstrcpynA(lfs[i]->lfFaceName, "Arial", LF_FACESIZE);
  }
  m_lfTitle.lfHeight *= 2;
  m_lfTitle.lfWidth *= 2;
  m_lfTitle.lfOutPrecision = OUT_STRING_PRECIS;
  m_lfTitle.lfQuality = DRAFT_QUALITY;
  m_lfTitle.lfPitchAndFamily = VARIABLE_PITCH;
  for (LOGFONT* lf : {&m_lfDayBar, &m_lfDay}) {
    lf->lfQuality = DRAFT_QUALITY;
    lf->lfOutPrecision = OUT_TT_ONLY_PRECIS;
  }
}

// The setting is spoken as 1 for on and 2 for off, in the answer too; an argument other than 1
// turns it off.
int SECCalendar::SetAcceptOnDeactivate(int nValue) {
  const int nOld = m_bAcceptOnDeactivate ? 1 : 2;
  m_bAcceptOnDeactivate = nValue == 1;
  return nOld;
}

// ---- creation and layout -----------------------------------------------------------------
BOOL SECCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // System colours and fonts are prepared before the window exists, because the panels and the
  // measuring below use them. A failed window ends here with FALSE, while a failed panel only
  // skips the layout and makes the final answer FALSE.
  GetAuxData().UpdateSysColors();
  UpdateSysColors();
  InitFonts();
  m_pNotifyWnd = m_pOwnerWnd = pParentWnd;
  LPCSTR lpszClass = AfxRegisterWndClass(GetClassStyle(), ::LoadCursor(NULL, IDC_ARROW),
                                         (HBRUSH)(COLOR_BTNFACE + 1), NULL);
  // A drop-down calendar is a pop-up: it cannot be a child as well.
  const DWORD dwWndStyle = (dwStyle & WS_POPUP) ? (dwStyle | WS_CLIPCHILDREN) : (dwStyle | WS_CHILD | WS_CLIPCHILDREN);
  // For a child window this argument is a control ID, but for a pop-up Windows reads it as a menu
  // handle, so it must be 0 there.
  if (!CreateEx(0, lpszClass, "SECCalendar", dwWndStyle, rect, pParentWnd, (dwStyle & WS_POPUP) ? 0 : nID,
                (LPVOID)pContext))
    return FALSE;
  CRect rc;
  GetClientRect(&rc);
  if (m_dwFlags & SEC_CAL_AUTO_SIZE) {
    CClientDC dc(this);
    CalcAutoSize(rc, &dc);
  }
  BOOL bOk = TRUE;
  // Combining with &= instead of && creates the remaining panels even after one has failed.
  for (SECDayBox& box : m_boxes) bOk &= box.Create(rc, this, TRUE, FALSE, m_dwOtherStyle, m_dwFlags, m_nBevel);
  // The title and the weekday bar lose the press and mark flags, so that only day cells can take
  // those states.
  const DWORD dwPanelFlags = m_dwFlags & ~(SEC_CAL_PRESSABLE | SEC_CAL_MARKABLE);
  bOk &= m_dayBar.Create(rc, this, FALSE, FALSE, m_dwDayStyle, dwPanelFlags, m_nBevel);
  bOk &= m_title.Create(rc, this, FALSE, FALSE, m_dwDayStyle | SEC_PBS_CENTERED, dwPanelFlags, m_nBevel);
  bOk &= m_title.CreateButtons(this, m_dwFlags);
  if (!m_bDateSet) m_dateShown = COleDateTime::GetCurrentTime();
  // This must run before m_bCreated is set: a calendar with a fixed month refuses a new date
  // afterwards, and could not show its first one.
  SetDisplayDate(m_dateShown, FALSE);
  if (bOk) {
    LayoutTitle();
    LayoutDayBoxes();
    LayoutDayBar();
    // Fitting needs the final rectangles, so it comes after the three layout calls.
    FitFonts();
    ApplyPanelColors();
  }
  // From here on SelectDate and MarkDate send notifications and the fixed-month rule applies.
  m_bCreated = TRUE;
  UpdateWindow();
  SetFocus();
  return bOk;
}

void SECCalendar::ApplyPanelColors() {
  m_title.SetPanelColor(m_clrTitle);
  m_dayBar.SetPanelColor(m_clrDayBar);
  m_title.SetOtherColor(m_clrOther);
  m_dayBar.SetOtherColor(m_clrOther);
  for (SECDayBox& box : m_boxes) {
    box.SetPanelColor(m_clrDay);
    box.SetOtherColor(m_clrOther);
  }
}

void SECCalendar::LayoutTitle() {
  CRect rc;
  GetClientRect(&rc);
  // The title takes the top 17.5 percent of the client height, and the bar starts on that same
  // line.
  m_title.SetTitleRect(CRect(0, 0, rc.Width() - 1, (int)(0.175 * (rc.Height() - 1))));
}

void SECCalendar::LayoutDayBar() {
  CRect rc;
  GetClientRect(&rc);
  // The bar fills the band from 17.5 to 25 percent. With a client height of 301 it runs from 52 to
  // 75, and the first row of cells starts at (int)(301 * 0.25) = 75.
  m_dayBar.SetPanelRect(CRect(0, (int)(0.175 * (rc.Height() - 1)), rc.Width() - 1, (int)(0.25 * (rc.Height() - 1))));
}

// Each edge is computed from the full size, so rounding errors do not add up across the grid. In a
// 280 by 301 client area, box 8 is column 1, row 1: left 40, top 112, right 80 - 1 = 79, bottom
// 150 - 1 = 149. The subtracted 1 leaves a thin gap to the next cell.
void SECCalendar::LayoutDayBoxes() {
  static const double kCols[8] = {0, 0.143, 0.286, 0.429, 0.572, 0.715, 0.858, 1};
  static const double kRows[7] = {0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0};
  CRect rc;
  GetClientRect(&rc);
  const int W = rc.Width(), H = rc.Height();
  for (int i = 0; i < BoxCount; ++i) {
    const int c = i % 7, r = i / 7;
    m_boxes[i].SetPanelRect(CRect((int)(W * kCols[c]), (int)(H * kRows[r]), (int)(W * kCols[c + 1]) - 1,
                                  (int)(H * kRows[r + 1]) - 1));
  }
}

// One font serves the whole grid and is fitted to the first cell only, which works because the
// cells have nearly equal sizes.
void SECCalendar::FitFonts() {
  if (!(m_dwFlags & SEC_CAL_FIT_FONTS)) return;
  LOGFONT lfStock;
  ::GetObjectA(::GetStockObject(SYSTEM_FONT), sizeof(LOGFONT), &lfStock);
  CClientDC dc(this);
  struct {
    SECPanel* pPanel;
    LOGFONT* pLf;
    CFont* pFont;
  } fits[3] = {{&m_title, &m_lfTitle, &m_fontTitle}, {&m_dayBar, &m_lfDayBar, &m_fontDayBar},
               {&m_boxes[0], &m_lfDay, &m_fontDay}};
  for (auto& f : fits) {
    // Height and width go back to the stock values first, so that a fit does not start from the
    // result of an earlier one.
    f.pLf->lfHeight = lfStock.lfHeight;
    f.pLf->lfWidth = lfStock.lfWidth;
    f.pPanel->FitFont(&dc, *f.pLf);
    f.pFont->DeleteObject();
    f.pFont->CreateFontIndirect(f.pLf);
  }
}

// Sets only the right and bottom of rect, from its left and top. The width is the widest of title,
// bar and seven cells; the height is title plus bar plus six rows. A title of 150x30, a bar of
// 140x16 and cells of 22x18 give 154 by 30 + 16 + 108 = 154.
BOOL SECCalendar::CalcAutoSize(CRect& rect, CDC* pDC) {
  if (!(m_dwFlags & SEC_CAL_AUTO_SIZE)) return FALSE;
  // The pop-up measures before Create has made the fonts, so they are made here when missing.
  if (m_fontTitle.GetSafeHandle() == NULL) InitFonts();
  // The panels measure with the calendar's styles before they are created.
  SECDayBox box;
  box.Create(CRect(0, 0, 0, 0), this, TRUE, FALSE, m_dwOtherStyle, m_dwFlags, m_nBevel);
  SECDayBar bar;
  bar.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, m_dwDayStyle, m_dwFlags, m_nBevel);
  SECCalTitle title;
  title.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, m_dwDayStyle | SEC_PBS_CENTERED, m_dwFlags, m_nBevel);
  const CSize szTitle = title.GetPreferredSize(pDC, &m_fontTitle);
  const CSize szBar = bar.GetPreferredSize(pDC, &m_fontDayBar);
  const CSize szBox = box.GetPreferredSize(pDC, &m_fontDay);
  const int cx = std::max({szTitle.cx, szBar.cx, 7 * szBox.cx});
  const int cy = szTitle.cy + szBar.cy + 6 * szBox.cy;
  rect.right = rect.left + cx;
  rect.bottom = rect.top + cy;
  return TRUE;
}

// ---- shown month -------------------------------------------------------------------------
void SECCalendar::StripTime(COleDateTime& date) {
  SYSTEMTIME st;
  // Rebuilding the value from its year, month and day drops the time. An invalid date stays as it
  // was.
  if (Fields(date, st)) date.SetDate(st.wYear, st.wMonth, st.wDay);
}

// Folds days and months outside their range into neighbouring months and years, then tests only
// the year. Month 13 of 2023 becomes January 2024 and passes; 9999-12-32 becomes day 4 of month
// 13, hence year 10000, and fails. A day its month lacks, such as 2023-02-31, is not detected.
BOOL SECCalendar::IsValidDate(int nYear, int nMonth, int nDay) {
  while (nDay <= 0) nDay += 28, --nMonth;
  while (nDay > 31) nDay -= 28, ++nMonth;
  while (nMonth < 1) nMonth += 12, --nYear;
  while (nMonth > 12) nMonth -= 12, ++nYear;
  return nYear >= 100 && nYear <= 9999;
}

void SECCalendar::OnInvalidDate() { ::MessageBeep(MB_ICONEXCLAMATION); }

// Makes the month of this date the shown one and refills the grid. On refusal it beeps and leaves
// the old month in place.
BOOL SECCalendar::SetDisplayDate(const COleDateTime& date, BOOL bRedraw) {
  SYSTEMTIME st;
  if ((m_bCreated && (m_dwFlags & SEC_CAL_FIXED_MONTH)) || !Fields(date, st) ||
      !IsValidDate(st.wYear, st.wMonth, st.wDay)) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return FALSE;
  }
  // The shown date must be stored before the calls below, since FillDayBoxes reads it from the
  // member.
  m_dateShown = date;
  StripTime(m_dateShown);
  m_bDateSet = TRUE;
  m_title.SetTitleDate(m_dateShown);
  FillDayBoxes();
  if (bRedraw && m_hWnd != NULL) {
    Invalidate();
    UpdateWindow();
  }
  return TRUE;
}

// The marks are kept in ascending order, so the search can stop at the first later day. The
// comparison is exact, so the date must have no time part.
BOOL SECCalendar::IsDateMarked(const COleDateTime& date) const {
  for (DATE d : m_marked) {
    if (d > date.m_dt) break;
    if (d == date.m_dt) return TRUE;
  }
  return FALSE;
}

// Lays consecutive days over the cells, beginning on the last first-day-of-week on or before the
// 1st. For March 2024 with Sunday (1) first, the 1st is a Friday, so cell 0 is 25 February, cell 5
// is 1 March and cell 36 is 1 April.
void SECCalendar::FillDayBoxes() {
  SYSTEMTIME st;
  if (!Fields(m_dateShown, st)) return;
  double start = DayOf(st.wYear, st.wMonth, 1).m_dt;
  const int nFirstDay = m_dayBar.GetFirstDay();
  while (COleDateTime(start).GetDayOfWeek() != nFirstDay) start -= 1;
  BOOL bShownMonth = FALSE;
  // Falls back to the shown date, and is replaced below if the selected day is in the grid.
  m_dateSelectedCopy = m_dateShown;
  for (int i = 0; i < BoxCount; ++i) {
    SECDayBox& box = m_boxes[i];
    const double day = start + i;
    // Near the ends of the date range some cells have no day; they are blanked and released, and
    // keep their old date value, which is why other loops test HasDate first.
    if (day < kFirstDate || day > kLastDate) {  // before 0100-01-01 or after 9999-12-31
      box.SetHasDate(FALSE);
      box.SetPressed(FALSE, FALSE);
      continue;
    }
    const COleDateTime date(day);
    // The first "1" in the grid opens the shown month and the second closes it, so the flag is
    // TRUE for exactly that month's days.
    if (date.GetDay() == 1) bShownMonth = !bShownMonth;
    box.SetDate(date);
    box.SetPanelStyle(bShownMonth ? m_dwDayStyle : m_dwOtherStyle);
    // The full flags are restored before SetDisabled, which strips the mark flag, and possibly the
    // press flag, from days of another month. Marks and presses come after it because they depend
    // on the flags that remain.
    box.SetStateFlags(m_dwFlags);
    box.SetDisabled(!bShownMonth);
    box.SetDisabledFlag(!bShownMonth);
    box.SetSelected(IsDateMarked(date), FALSE);
    const BOOL bPressed = m_pSelected != NULL && SameDay(*m_pSelected, date);
    box.SetPressed(bPressed, FALSE);
    // When the selected day is not in the new grid, m_pSelectedBox keeps pointing at the same
    // cell, which now has another date. ReselectBox builds on this.
    if (bPressed) {
      m_pSelectedBox = &box;
      m_dateSelectedCopy = date;
    }
  }
}

// Without a selection the answer has invalid status, so callers must test the status before using
// the date.
COleDateTime SECCalendar::GetSelectedDate() const {
  if (m_pSelected != NULL) return *m_pSelected;
  COleDateTime none;
  none.SetStatus(COleDateTime::invalid);
  return none;
}

// ---- selection and marks -----------------------------------------------------------------
void SECCalendar::PostNotify(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // The message is posted, so the receiver runs later. A cell passed in lParam belongs to the
  // calendar and may show another date by then.
  if (m_pNotifyWnd != NULL && m_pNotifyWnd->GetSafeHwnd() != NULL) m_pNotifyWnd->PostMessage(nMsg, wParam, lParam);
}

// Selects or releases a day and brings the cells into line. A day outside the grid is still stored
// as the selection, but no cell is pressed and no message goes out.
BOOL SECCalendar::SelectDate(const COleDateTime& dateIn, BOOL bSelect) {
  SYSTEMTIME st;
  if (!Fields(dateIn, st) || !IsValidDate(st.wYear, st.wMonth, st.wDay)) return FALSE;
  // The argument may refer to m_dateSelected itself, as in OnMouseMove, so the work is done on a
  // copy.
  COleDateTime date = dateIn;
  StripTime(date);
  if (bSelect) {
    m_dateSelected = date;
    m_pSelected = &m_dateSelected;
  } else {
    m_pSelected = NULL;
  }
  // Kept on release too, so the space key can select the same day again.
  m_dateSelectedCopy = date;
  for (SECDayBox& box : m_boxes) {
    if (box.HasDate() && SameDay(box.GetDate(), date)) {
      box.SetPressed(bSelect, TRUE);
      // The cell is remembered even when it is released, so the arrow keys can still start from
      // it.
      m_pSelectedBox = &box;
      if (m_bCreated) {
        PostNotify(0x0600, bSelect, (LPARAM)&box);
        if (m_dwFlags & SEC_CAL_ACCEPT_ON_SELECT) PostNotify(0x0602, bSelect, (LPARAM)&box);
      }
    } else if (box.IsPressed()) {
      box.SetPressed(FALSE, TRUE);
    }
  }
  if (m_bCreated) SetFocus();
  return TRUE;
}

// The cell's pressed state decides the direction, so a day outside the grid cannot be toggled and
// gives FALSE.
BOOL SECCalendar::ToggleSelect(const COleDateTime& date) {
  for (SECDayBox& box : m_boxes) {
    if (!box.HasDate() || !SameDay(box.GetDate(), date)) continue;
    SelectDate(date, !box.IsPressed());
    if (m_dwFlags & SEC_CAL_ACCEPT_ON_SELECT) AcceptDay();
    return TRUE;
  }
  return FALSE;
}

// Updates the visible cells and then the list that lets marks survive a change of month. The
// answer tells whether the list changed; the 0x0601 message goes out for a visible day even if it
// did not.
BOOL SECCalendar::MarkDate(const COleDateTime& date, BOOL bMark) {
  for (SECDayBox& box : m_boxes) {
    if (!box.HasDate() || !SameDay(box.GetDate(), date)) continue;
    box.SetSelected(bMark, TRUE);
    if (m_bCreated) PostNotify(0x0601, bMark, (LPARAM)&box);
  }
  COleDateTime day = date;
  StripTime(day);
  // lower_bound finds the position that keeps the list sorted, as IsDateMarked requires, and also
  // reveals a day that is already there.
  auto it = std::lower_bound(m_marked.begin(), m_marked.end(), day.m_dt);
  if (bMark) {
    if (it != m_marked.end() && *it == day.m_dt) return FALSE;
    m_marked.insert(it, day.m_dt);
    return TRUE;
  }
  const auto end = std::remove(m_marked.begin(), m_marked.end(), day.m_dt);
  const BOOL bRemoved = end != m_marked.end();
  m_marked.erase(end, m_marked.end());
  return bRemoved;
}

BOOL SECCalendar::ToggleMark(const COleDateTime& date) {
  for (SECDayBox& box : m_boxes)
    if (box.HasDate() && SameDay(box.GetDate(), date)) return MarkDate(date, !box.IsSelected());
  return FALSE;
}

// The colour is given to the cell now showing the date and is not stored with the marks. Red is
// answered when the date is not in the grid.
COLORREF SECCalendar::SetMarkColor(const COleDateTime& date, COLORREF clr) {
  COLORREF clrOld = RGB(255, 0, 0);
  for (SECDayBox& box : m_boxes) {
    if (!box.HasDate() || !SameDay(box.GetDate(), date)) continue;
    clrOld = box.GetMarkColor();
    box.SetMarkColor(clr);
  }
  return clrOld;
}

// The calendar posts to itself, so OnAccepted hides the window only after the current input
// handler has finished.
void SECCalendar::AcceptDay() {
  if (m_hWnd != NULL) PostMessage(0x0602, 0, 0);
}

void SECCalendar::Cancel() {
  if (m_hWnd != NULL) PostMessage(0x0603, 0, 0);
}

// The notification is only queued here, so the window is normally hidden by the time the receiver
// handles it. It is not destroyed, and the selection remains readable.
LRESULT SECCalendar::OnAccepted(WPARAM wParam, LPARAM lParam) {
  PostNotify(0x0602, wParam, lParam);
  ShowWindow(SW_HIDE);
  return 0;
}

LRESULT SECCalendar::OnCancelled(WPARAM wParam, LPARAM lParam) {
  PostNotify(0x0603, wParam, lParam);
  ShowWindow(SW_HIDE);
  return 0;
}

// ---- navigation --------------------------------------------------------------------------
COleDateTime SECCalendar::Base(BOOL bSelection) const {
  // The selected cell can outlive the selection itself, so a released day still serves as the
  // starting point.
  if (bSelection && m_pSelectedBox != NULL && m_pSelectedBox->HasDate()) return m_pSelectedBox->GetDate();
  return m_dateShown;
}

// Turns a target date into a distance in days and hands it to the selection or the page. An
// invalid target beeps and moves nothing.
BOOL SECCalendar::StepBy(const COleDateTime& base, const COleDateTime& target, BOOL bSelection) {
  if (target.GetStatus() != COleDateTime::valid) {
    OnInvalidDate();
    return FALSE;
  }
  const COleDateTimeSpan span(target.m_dt - base.m_dt);
  return bSelection ? MoveSelection(span) : MovePage(span);
}

// With TRUE and no selected cell yet, MoveSelection beeps and the answer is FALSE.
BOOL SECCalendar::NextDay(BOOL bSelection) {
  const COleDateTime base = Base(bSelection);
  return StepBy(base, COleDateTime(base.m_dt + 1), bSelection);
}

BOOL SECCalendar::PrevDay(BOOL bSelection) {
  const COleDateTime base = Base(bSelection);
  return StepBy(base, COleDateTime(base.m_dt - 1), bSelection);
}

BOOL SECCalendar::NextWeek(BOOL bSelection) {
  if (m_hWnd != NULL) SetFocus();
  const COleDateTime base = Base(bSelection);
  return StepBy(base, COleDateTime(base.m_dt + 7), bSelection);
}

BOOL SECCalendar::PrevWeek(BOOL bSelection) {
  if (m_hWnd != NULL) SetFocus();
  const COleDateTime base = Base(bSelection);
  return StepBy(base, COleDateTime(base.m_dt - 7), bSelection);
}

namespace {
// Month and year steps select the date that now falls into the selected box.
void ReselectBox(SECCalendar& cal) {
  SECDayBox* pBox = cal.GetSelectedBox();
  if (pBox != NULL && pBox->HasDate()) cal.SelectDate(pBox->GetDate(), TRUE);
}
}  // namespace

// The target is the 1st of the next month, which always exists, whereas the same day might not.
// Afterwards the day in the remembered cell is selected: with Sunday first, 15 March 2024 is in
// cell 19, and a page step to April selects 19 April, again a Friday.
BOOL SECCalendar::NextMonth(BOOL bSelection) {
  if (m_hWnd != NULL) SetFocus();
  const COleDateTime base = Base(bSelection);
  SYSTEMTIME st;
  if (!Fields(base, st)) return FALSE;
  // Month 13 is folded into the next year by IsValidDate, so only December 9999 is stopped here.
  if (!IsValidDate(st.wYear, st.wMonth + 1, 1)) {
    OnInvalidDate();
    return FALSE;
  }
  const BOOL bDone = StepBy(base, st.wMonth == 12 ? DayOf(st.wYear + 1, 1, 1) : DayOf(st.wYear, st.wMonth + 1, 1), bSelection);
  if (bDone) ReselectBox(*this);
  return bDone;
}

BOOL SECCalendar::PrevMonth(BOOL bSelection) {
  if (m_hWnd != NULL) SetFocus();
  const COleDateTime base = Base(bSelection);
  SYSTEMTIME st;
  if (!Fields(base, st)) return FALSE;
  // Month 0 is folded into December of the year before, so only January of the year 100 is
  // stopped.
  if (!IsValidDate(st.wYear, st.wMonth - 1, 1)) {
    OnInvalidDate();
    return FALSE;
  }
  const BOOL bDone = StepBy(base, st.wMonth == 1 ? DayOf(st.wYear - 1, 12, 1) : DayOf(st.wYear, st.wMonth - 1, 1), bSelection);
  if (bDone) ReselectBox(*this);
  return bDone;
}

namespace {
COleDateTime SameDayOtherYear(const SYSTEMTIME& st, int nYear) {
  // 29 February becomes the 28th without a leap-year test, because the callers move by one year
  // and a leap year's neighbours are never leap years.
  const int nDay = (st.wMonth == 2 && st.wDay == 29) ? 28 : st.wDay;
  return DayOf(nYear, st.wMonth, nDay);
}
}  // namespace

BOOL SECCalendar::NextYear(BOOL bSelection) {
  if (m_hWnd != NULL) SetFocus();
  const COleDateTime base = Base(bSelection);
  SYSTEMTIME st;
  // Asking for 31 December of the target year checks only that the year itself is in range.
  if (!Fields(base, st) || !IsValidDate(st.wYear + 1, 12, 31)) {
    OnInvalidDate();
    return FALSE;
  }
  const BOOL bDone = StepBy(base, SameDayOtherYear(st, st.wYear + 1), bSelection);
  if (bDone) ReselectBox(*this);
  return bDone;
}

BOOL SECCalendar::PrevYear(BOOL bSelection) {
  if (m_hWnd != NULL) SetFocus();
  const COleDateTime base = Base(bSelection);
  SYSTEMTIME st;
  if (!Fields(base, st) || !IsValidDate(st.wYear - 1, 12, 31)) {
    OnInvalidDate();
    return FALSE;
  }
  const BOOL bDone = StepBy(base, SameDayOtherYear(st, st.wYear - 1), bSelection);
  if (bDone) ReselectBox(*this);
  return bDone;
}

namespace {
// The estimate of a span's target: whole days split into years of 365 days, months of
// nMonthDays days and days, added to the date's fields.
void Estimate(const SYSTEMTIME& st, const COleDateTimeSpan& span, int nMonthDays, int& y, int& m, int& d) {
  // The result serves only as a range check before the real move. From 2024-03-15, 40 days with
  // months of 31 give month 3 + 1 and day 15 + 9, that is 24 April. Division truncates towards
  // zero, so -40 days give month 2 and day 6, while the true date is 4 February.
  const long nDays = (long)span.GetTotalDays();
  y = st.wYear + nDays / 365;
  const long nRest = nDays % 365;
  m = st.wMonth + nRest / nMonthDays;
  d = st.wDay + nRest % nMonthDays;
}
}  // namespace

// Moves the shown date and leaves the selection to the caller. SetDisplayDate can still refuse the
// step when the month is fixed.
BOOL SECCalendar::MovePage(const COleDateTimeSpan& span) {
  SYSTEMTIME st;
  int y, m, d;
  if (!Fields(m_dateShown, st)) return FALSE;
  Estimate(st, span, 31, y, m, d);
  if (!IsValidDate(y, m, d)) {
    OnInvalidDate();
    return FALSE;
  }
  // The date shown comes from adding the exact span, not from the estimate.
  COleDateTime shown(m_dateShown.m_dt + span.m_span);
  StripTime(shown);
  return SetDisplayDate(shown, TRUE);
}

BOOL SECCalendar::MoveSelection(const COleDateTimeSpan& span) {
  if (m_pSelectedBox == NULL || !m_pSelectedBox->HasDate()) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return FALSE;
  }
  const COleDateTime old = m_pSelectedBox->GetDate();
  SYSTEMTIME st;
  int y, m, d;
  if (!Fields(old, st)) return FALSE;
  Estimate(st, span, 28, y, m, d);
  if (!IsValidDate(y, m, d)) {
    OnInvalidDate();
    return FALSE;
  }
  COleDateTime date(old.m_dt + span.m_span);
  StripTime(date);
  SYSTEMTIME nw;
  if (!Fields(date, nw)) return FALSE;
  // The grid must change before SelectDate runs, because that looks for the new day among the
  // current cells. Within the same month no refill is needed.
  if (nw.wMonth != st.wMonth || nw.wYear != st.wYear) SetDisplayDate(date, TRUE);
  return SelectDate(date, TRUE);
}

// The title's buttons arrive here as commands and step from the shown month, not from the selected
// day.
void SECCalendar::OnNextYear() { NextYear(FALSE); }
void SECCalendar::OnPrevYear() { PrevYear(FALSE); }
void SECCalendar::OnNextMonth() { NextMonth(FALSE); }
void SECCalendar::OnPrevMonth() { PrevMonth(FALSE); }

// ---- painting ----------------------------------------------------------------------------
void SECCalendar::OnPaint() {
  CPaintDC dc(this);
  CRect rcClip;
  dc.GetClipBox(&rcClip);
  CRect rcInter;
  // Each group is drawn with its own font, and panels outside the clip box are skipped. The old
  // font is put back at the end so that none of the calendar's fonts is still selected when the DC
  // goes away.
  CFont* pOld = dc.SelectObject(&m_fontTitle);
  if (rcInter.IntersectRect(&rcClip, &m_title.GetRect())) m_title.Draw(&dc);
  dc.SelectObject(&m_fontDayBar);
  if (rcInter.IntersectRect(&rcClip, &m_dayBar.GetRect())) m_dayBar.Draw(&dc);
  dc.SelectObject(&m_fontDay);
  for (SECDayBox& box : m_boxes)
    if (rcInter.IntersectRect(&rcClip, &box.GetRect())) box.Draw(&dc);
  dc.SelectObject(pOld);
}

void SECCalendar::OnSysColorChange() {
  // The order matters: shared colours, then the calendar's copies, then the panels, and only then
  // the repaint.
  GetAuxData().UpdateSysColors();
  UpdateSysColors();
  ApplyPanelColors();
  Default();
  Invalidate();
  UpdateWindow();
}

// ---- mouse -------------------------------------------------------------------------------
int SECCalendar::HitTestBox(CPoint point) const {
  for (int i = 0; i < BoxCount; ++i)
    if (m_boxes[i].HitTest(point)) return i;
  return -1;
}

void SECCalendar::ClickBox(int nBox) {
  if (nBox >= 0) m_boxes[nBox].OnClick();
}

void SECCalendar::RestoreSelection() {
  if (m_bRestore) SelectDate(m_dateRestore, TRUE);
}

LRESULT SECCalendar::OnNcHitTest(CPoint) {
  const LRESULT nHit = Default();
  // Without the resizable flag, hits on the sizing borders are reported as client area, so Windows
  // does not start a resize there.
  if (!(m_dwFlags & SEC_CAL_RESIZABLE) && nHit >= HTSIZEFIRST && nHit <= HTBORDER) return HTCLIENT;
  return nHit;
}

void SECCalendar::OnLButtonDown(UINT, CPoint point) {
  Default();
  const int nBox = HitTestBox(point);
  if (nBox < 0) return;
  // The old selection is saved before the click changes it, and only if it lies in the shown
  // month, so that an abandoned drag can return to it.
  m_bRestore = FALSE;
  SYSTEMTIME shown, sel;
  if (m_pSelected != NULL && Fields(m_dateShown, shown) && Fields(*m_pSelected, sel) && shown.wYear == sel.wYear &&
      shown.wMonth == sel.wMonth) {
    m_bRestore = TRUE;
    m_dateRestore = *m_pSelected;
  }
  ClickBox(nBox);
  // Dragging starts only if the click left a cell pressed. The capture keeps move and release
  // messages coming when the pointer leaves the window.
  if ((m_dwFlags & SEC_CAL_PRESS_SELECTS) && m_pSelectedBox != NULL && m_pSelectedBox->IsPressed()) {
    SetCapture();
    m_bTracking = TRUE;
  }
}

void SECCalendar::OnMouseMove(UINT, CPoint point) {
  if (!m_bTracking) return;
  CRect rc;
  GetClientRect(&rc);
  // Outside the window the day is released for as long as the pointer stays there. On return, the
  // cell under the pointer is not pressed and gets a click again.
  if (!rc.PtInRect(point)) {
    if (m_pSelectedBox != NULL && m_pSelectedBox->IsPressed() && m_pSelected != NULL)
      SelectDate(*m_pSelected, FALSE);
    return;
  }
  const int nBox = HitTestBox(point);
  // The test for a pressed cell stops every small movement within one cell from counting as a new
  // click.
  if (nBox >= 0 && !m_boxes[nBox].IsPressed()) ClickBox(nBox);
}

void SECCalendar::OnLButtonUp(UINT, CPoint point) {
  if (!m_bTracking) return;
  m_bTracking = FALSE;
  ReleaseCapture();
  const int nBox = HitTestBox(point);
  if (nBox >= 0 && !m_boxes[nBox].IsPressed()) ClickBox(nBox);
  CRect rc;
  GetClientRect(&rc);
  // Letting go outside the window abandons the drag: the saved selection returns, if there was
  // one, and nothing is accepted.
  if (!rc.PtInRect(point)) {
    RestoreSelection();
    return;
  }
  if (m_dwFlags & SEC_CAL_ACCEPT_ON_CLICK) AcceptDay();
}

// Windows sends this when something such as a dialog interrupts the drag. It ends like a release
// outside the window.
void SECCalendar::OnCancelMode() {
  if (m_bTracking) {
    m_bTracking = FALSE;
    ReleaseCapture();
    RestoreSelection();
  }
  Default();
}

// The second press of a double click arrives here instead of in OnLButtonDown, so it starts no
// drag.
void SECCalendar::OnLButtonDblClk(UINT, CPoint point) {
  Default();
  const int nBox = HitTestBox(point);
  if (nBox >= 0) m_boxes[nBox].OnDblClick();
}

void SECCalendar::OnRButtonDown(UINT, CPoint point) {
  Default();
  const int nBox = HitTestBox(point);
  if (nBox >= 0) m_boxes[nBox].OnRClick();
}

// ---- keyboard ----------------------------------------------------------------------------
void SECCalendar::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_dwFlags & SEC_CAL_KEYBOARD) {
    const BOOL bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    SYSTEMTIME st;
    switch (nChar) {
      case VK_RETURN:
        // Enter with no selected day counts as cancelling.
        if (m_pSelectedBox != NULL && m_pSelected != NULL) AcceptDay();
        else Cancel();
        break;
      case VK_ESCAPE:
      case VK_CANCEL: Cancel(); break;
      case VK_SPACE: ToggleSelect(m_dateSelectedCopy); break;
      case VK_END:
        if (Fields(m_dateShown, st)) {
          // Tries days downwards until one exists: for February 2023, 31, 30 and 29 fail and the
          // loop stops at 28, which every month has.
          int nLast = 31;
          while (nLast > 28 && DayOf(st.wYear, st.wMonth, nLast).GetStatus() != COleDateTime::valid) --nLast;
          SelectDate(DayOf(st.wYear, st.wMonth, nLast), TRUE);
        }
        break;
      case VK_HOME:
        if (Fields(m_dateShown, st)) SelectDate(DayOf(st.wYear, st.wMonth, 1), TRUE);
        break;
      case VK_PRIOR: bCtrl ? PrevYear(FALSE) : PrevMonth(FALSE); break;
      case VK_NEXT: bCtrl ? NextYear(FALSE) : NextMonth(FALSE); break;
      case VK_UP:
      case VK_NUMPAD8: bCtrl ? PrevYear(FALSE) : PrevWeek(TRUE); break;
      case VK_DOWN:
      case VK_NUMPAD2: bCtrl ? NextYear(FALSE) : NextWeek(TRUE); break;
      case VK_LEFT:
      case VK_NUMPAD4: bCtrl ? PrevMonth(FALSE) : PrevDay(TRUE); break;
      case VK_RIGHT:
      case VK_NUMPAD6: bCtrl ? NextMonth(FALSE) : NextDay(TRUE); break;
      default: break;
    }
  }
  Default();
}

// ---- drop-down form ----------------------------------------------------------------------
SECPopupCalendar::SECPopupCalendar() {
  m_dwFlags = 0x39C100;
  // Both pop-up styles contain SEC_PBS_CENTERED (0x80); the one for days of other months also has
  // SEC_PBS_OTHER_COLOR (0x100).
  m_dwDayStyle = 0x83;
  m_dwOtherStyle = 0x181;
  m_bAcceptOnDeactivate = TRUE;
}

SECPopupCalendar::~SECPopupCalendar() {
  // The window is destroyed while the object is still a complete pop-up calendar, so messages sent
  // during destruction find its handlers and members intact.
  if (m_hWnd != NULL) DestroyWindow();
}

// CS_SAVEBITS lets Windows keep the picture under the pop-up and put it back when it hides, which
// spares the windows below a repaint.
UINT SECPopupCalendar::GetClassStyle() { return CS_DBLCLKS | CS_SAVEBITS; }

BOOL SECPopupCalendar::CreatePopup(DWORD dwStyle, const CRect& rcAnchor, CWnd* pNotifyWnd, CCreateContext*) {
  // CalcAutoSize does nothing without this flag, and the pop-up would be placed with an empty
  // size.
  m_dwFlags |= SEC_CAL_AUTO_SIZE;
  CRect rc(0, 0, 0, 0);
  {
    // The calendar has no window yet, so the text is measured with the DC of the window to be
    // notified.
    CClientDC dc(pNotifyWnd);
    CalcAutoSize(rc, &dc);
  }
  ::AdjustWindowRectEx(&rc, dwStyle | WS_POPUP, FALSE, 0);
  // Adding the borders can make left and top negative; this moves the rectangle back to the origin
  // and keeps its size.
  rc.OffsetRect(-rc.left, -rc.top);
  MONITORINFO mi = {sizeof(MONITORINFO)};
  HMONITOR hMonitor = ::MonitorFromPoint(rcAnchor.TopLeft(), MONITOR_DEFAULTTONEAREST);
  CRect rcWork(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  // The work area leaves out the taskbar; the whole primary screen is the fallback when the
  // monitor cannot be queried.
  if (hMonitor != NULL && ::GetMonitorInfoA(hMonitor, &mi)) rcWork = mi.rcWork;
  const int cx = rc.Width(), cy = rc.Height();
  int x, y;
  // With bit 0x0001 the calendar drops below the anchor, aligned to its left edge; otherwise it
  // starts at the anchor's bottom-right corner. It flips to the other side where it would reach
  // the work area's edge: for an anchor from y 700 to 720, height 160 and a work area ending at
  // 768, 720 + 160 = 880 is too low, so y becomes 700 - 160 = 540.
  if (dwStyle & 0x0001) {
    x = rcAnchor.left;
    y = rcAnchor.bottom;
    if (y + cy >= rcWork.bottom) y = rcAnchor.top - cy;
    if (x + cx >= rcWork.right) x = rcAnchor.right - cx;
  } else {
    x = rcAnchor.right;
    y = rcAnchor.bottom;
    if (x + cx >= rcWork.right) x = rcAnchor.left - cx;
    if (y + cy >= rcWork.bottom) y = rcAnchor.top - cy;
  }
  if (!Create(dwStyle | WS_POPUP, CRect(x, y, x + cx, y + cy), pNotifyWnd, 0, NULL)) return FALSE;
  SetFocus();
  return TRUE;
}

void SECPopupCalendar::OnActivate(UINT nState, CWnd*, BOOL) {
  Default();
  // A calendar that is already hidden has given its answer, so losing activation must not produce
  // another.
  if (nState != WA_INACTIVE || !IsWindowVisible()) return;
  // Activating another window closes the pop-up, accepting a selected day if so configured and
  // cancelling otherwise. Both calls only post, so the hiding waits until the activation change is
  // over.
  if (m_bAcceptOnDeactivate && m_pSelectedBox != NULL && m_pSelected != NULL) {
    AcceptDay();
  } else {
    Cancel();
  }
}

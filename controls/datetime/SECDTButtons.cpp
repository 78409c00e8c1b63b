// SECDTButtons.cpp - the fixed gadgets at the control's right edge: the spin buttons with
// their press-and-hold repeat, and the drop-down button that opens the popup calendar.
#include "SECDTGadget.h"

#include "SECDateTimeCtrl.h"
#include "SECDrawStyle.h"
#include "SECImage.h"
#include "SECTheme.h"

#include <vssym32.h>

// Turns mouse input on two clickable gadgets into actions for the date-time control, and draws
// them themed or, failing that, in the classic look. Each keeps its state as bits in m_nState: the
// tracking bits remember where the press began, the pressed bits follow the pointer while the
// capture lasts. The spin gadget acts on the press and then on timer ticks; the drop-down button
// acts on release, and only if the pointer is still inside. Both open their theme handle at the
// first themed draw and close it in the destructor.
IMPLEMENT_DYNCREATE(SECDTSpinGadget, SECDTGadget)
IMPLEMENT_DYNCREATE(SECDTButtonGadget, SECDTGadget)

namespace {

// A black triangle of base 2n - 1 and height n centred in the rectangle; one pixel when n < 2.
void DrawArrow(CDC& dc, const CRect& rc, BOOL bUp, BOOL bPressed) {
  // The size follows the height in steps: 9 pixels give n = 3 and rows 1, 3 and 5 wide, while 12
  // or more stop at n = 4.
  int n = rc.Height() / 4 + 1;
  if (n > 4) n = 4;
  CPoint centre = rc.CenterPoint();
  if (bPressed) centre.Offset(1, 1);
  if (n < 2) {
    dc.SetPixel(centre, RGB(0, 0, 0));
    return;
  }
  const int yTop = centre.y - n / 2;
  for (int row = 0; row < n; ++row) {
    const int half = bUp ? row : n - 1 - row;
    dc.FillSolidRect(centre.x - half, yTop + row, 2 * half + 1, 1, RGB(0, 0, 0));
  }
}
}  // namespace

// ---- spin buttons ------------------------------------------------------------------------
SECDTSpinGadget::SECDTSpinGadget() : m_nState(0), m_nRepeat(0), m_hTheme(NULL) { m_nStyle = WndClickable; }

SECDTSpinGadget::~SECDTSpinGadget() {
  if (m_hTheme != NULL) SafeCloseThemeData((HTHEME)m_hTheme);
}

BOOL SECDTSpinGadget::Initialise(SECDateTimeCtrl* pCtrl, int nId) { return SECDTGadget::Initialise(pCtrl, nId); }

void SECDTSpinGadget::CalcSize(CDC&) { m_rect.SetRect(0, 0, 16, -1); }

// Both halves get the rounded-down height. With a height of 21 each is 10 high and the middle row
// belongs to neither, so Draw fills the whole gadget first.
CRect SECDTSpinGadget::ButtonRect(int nButton) const {
  const int cy = m_rect.Height() / 2;
  if (nButton == 0) return CRect(m_rect.left, m_rect.top, m_rect.right, m_rect.top + cy);
  return CRect(m_rect.left, m_rect.bottom - cy, m_rect.right, m_rect.bottom);
}

int SECDTSpinGadget::HitTestButton(CPoint point) const {
  if (!m_rect.PtInRect(point)) return -1;
  return point.y > m_rect.top + m_rect.Height() / 2 ? 1 : 0;
}

void SECDTSpinGadget::StopRepeat() {
  if (m_nState & TimerRunning) StopTimer();
  m_nState &= ~(TimerRunning | FirstDelay);
}

// The first step is reported at once. The timer is started after Notify has returned, so the time
// the control spends on that step does not shorten the first delay.
void SECDTSpinGadget::OnLButtonDown(UINT, CPoint point) {
  const int nHit = HitTestButton(point);
  if (nHit < 0) return;
  CaptureMouse(TRUE);
  m_nState |= nHit == 0 ? (UpPressed | UpTracking) : (DownPressed | DownTracking);
  Notify(nHit == 0 ? SECDateTimeCtrl::SpinUp : SECDateTimeCtrl::SpinDown, m_nId, 1);
  Invalidate();
  StartTimer(FirstDelayMs);
  m_nState |= TimerRunning | FirstDelay;
  m_nRepeat = 0;
}

void SECDTSpinGadget::OnTimer() {
  if (m_nState & FirstDelay) {
    // The first tick ends the long delay: StartTimer replaces the running timer with one at the
    // repeat rate. This tick also counts as the first repeat.
    m_nState &= ~FirstDelay;
    StartTimer(RepeatMs);
  }
  ++m_nRepeat;
  // Repeats 1 to 20 step by 1, 21 to 50 by 2, later ones by 5. Together with the step from the
  // press itself, 50 repeats request 1 + 20 + 60 = 81.
  const int nStep = m_nRepeat <= 20 ? 1 : (m_nRepeat <= 50 ? 2 : 5);  // invariant 4
  Notify((m_nState & UpPressed) ? SECDateTimeCtrl::SpinUp : SECDateTimeCtrl::SpinDown, m_nId, nStep);
}

void SECDTSpinGadget::OnMouseMove(UINT, CPoint point) {
  const int nHit = HitTestButton(point);
  const int nOld = m_nState;
  m_nState &= ~(OverUp | OverDown);
  if (nHit == 0) m_nState |= OverUp;
  if (nHit == 1) m_nState |= OverDown;
  // Only the button where the press began can become pressed again, so dragging from the upper to
  // the lower one releases the first without pressing the second.
  if (m_nState & UpTracking) m_nState = nHit == 0 ? (m_nState | UpPressed) : (m_nState & ~UpPressed);
  if (m_nState & DownTracking) m_nState = nHit == 1 ? (m_nState | DownPressed) : (m_nState & ~DownPressed);
  if (m_nState != nOld) Invalidate();
  // Leaving the pressed button stops the repeat. Coming back resumes at the repeat rate without
  // the first delay, and the count restarts at 0, so steps are small again.
  if ((m_nState & (UpPressed | DownPressed)) && !(m_nState & TimerRunning)) {
    StartTimer(RepeatMs);
    m_nState |= TimerRunning;
    m_nRepeat = 0;
  } else if (!(m_nState & (UpPressed | DownPressed)) && (m_nState & TimerRunning)) {
    StopRepeat();
  }
}

// Shared end of a press for release and cancel; it does nothing when no press is being tracked.
// The timer bit must survive the mask below, because StopRepeat reads it to decide whether there
// is a timer to stop.
void SECDTSpinGadget::EndTracking() {
  if (!(m_nState & (UpTracking | DownTracking))) return;
  CaptureMouse(FALSE);
  const BOOL bWasPressed = (m_nState & (UpPressed | DownPressed)) != 0;
  m_nState &= ~(UpPressed | DownPressed | UpTracking | DownTracking);
  StopRepeat();
  if (bWasPressed) Invalidate();
}

void SECDTSpinGadget::OnLButtonUp(UINT, CPoint) { EndTracking(); }
void SECDTSpinGadget::OnCancelMode() { EndTracking(); }

void SECDTSpinGadget::Draw(CDC& dc) {
  dc.FillSolidRect(&m_rect, GetAuxData().clrBtnFace);
  for (int nButton = 0; nButton < 2; ++nButton) {
    const CRect rc = ButtonRect(nButton);
    const BOOL bPressed = (m_nState & (nButton == 0 ? UpPressed : DownPressed)) != 0;
    if (SafeThemesInUse()) {
      // Opened here rather than in the constructor because the control's window handle is needed.
      // If opening or drawing fails, control falls through to the classic button.
      if (m_hTheme == NULL) m_hTheme = SafeOpenThemeData(m_pCtrl->GetSafeHwnd(), L"Spin");
      const BOOL bOver = (m_nState & (nButton == 0 ? OverUp : OverDown)) != 0;
      if (m_hTheme != NULL &&
          SUCCEEDED(SafeDrawThemeBackground((HTHEME)m_hTheme, dc.m_hDC, nButton == 0 ? 1 : 2,
                                            bPressed ? 3 : (bOver ? 2 : 1), &rc, NULL)))
        continue;
    }
    DrawClassicButton(dc, rc, bPressed);
    CRect inner = rc;
    inner.DeflateRect(2, 2);
    DrawArrow(dc, inner, nButton == 0, bPressed);
  }
}

// ---- drop-down button --------------------------------------------------------------------
SECDTButtonGadget::SECDTButtonGadget() : m_nBitmapId(0), m_nState(0), m_hTheme(NULL) { m_nStyle = WndClickable; }

SECDTButtonGadget::~SECDTButtonGadget() {
  if (m_hTheme != NULL) SafeCloseThemeData((HTHEME)m_hTheme);
}

// Runs at initialisation and again on each system colour change, so the previous bitmap is deleted
// before the member is filled again.
BOOL SECDTButtonGadget::LoadBitmap() {
  m_bitmap.DeleteObject();
  return talvoro::foundation::LoadSysColorBitmap(m_bitmap, MAKEINTRESOURCEA(m_nBitmapId));
}

BOOL SECDTButtonGadget::Initialise(SECDateTimeCtrl* pCtrl, UINT nBitmapId, int nId) {
  SECDTGadget::Initialise(pCtrl, nId);
  // The id must be stored before LoadBitmap, which reads it; Draw also uses it to choose the theme
  // class.
  m_nBitmapId = nBitmapId;
  return LoadBitmap();
}

void SECDTButtonGadget::CalcSize(CDC&) { m_rect.SetRect(0, 0, IsThemedDrawStyle() ? 24 : 16, -1); }

void SECDTButtonGadget::OnLButtonDown(UINT, CPoint) {
  m_nState |= Tracking | Pressed | Over;
  Invalidate();
  CaptureMouse(TRUE);
}

void SECDTButtonGadget::OnMouseMove(UINT, CPoint point) {
  const int nOld = m_nState;
  const BOOL bInside = m_rect.PtInRect(point);
  m_nState = bInside ? (m_nState | Over) : (m_nState & ~Over);
  if (m_nState & Tracking) m_nState = bInside ? (m_nState | Pressed) : (m_nState & ~Pressed);
  if (m_nState != nOld) Invalidate();
}

// A release without a tracked press is ignored. Capture and pressed state are cleared before
// Notify, so the control's handler starts with the button already back at rest.
void SECDTButtonGadget::OnLButtonUp(UINT, CPoint point) {
  if (!(m_nState & Tracking)) return;
  CaptureMouse(FALSE);
  m_nState &= ~(Tracking | Pressed);
  Invalidate();
  if (m_rect.PtInRect(point)) Notify(SECDateTimeCtrl::Button, m_nId, 0);
}

// Ends a press without notifying, so an interrupted click does not trigger the button's action.
void SECDTButtonGadget::OnCancelMode() {
  m_nState &= ~Over;
  if (m_nState & Tracking) {
    CaptureMouse(FALSE);
    m_nState &= ~(Tracking | Pressed);
  }
  Invalidate();
}

void SECDTButtonGadget::OnSysColorChange() { LoadBitmap(); }

void SECDTButtonGadget::Draw(CDC& dc) {
  const BOOL bPressed = (m_nState & Pressed) != 0;
  BOOL bThemed = FALSE;
  if (SafeThemesInUse()) {
    if (m_hTheme == NULL)
      m_hTheme = SafeOpenThemeData(m_pCtrl->GetSafeHwnd(), m_nBitmapId == SEC_IDB_DTBUTTON
                                                               ? (IsThemedDrawStyle() ? L"DatePicker" : L"Combobox")
                                                               : L"Button");
    if (m_hTheme != NULL) {
      // Theme parts may be partly transparent, so the background is painted first.
      dc.FillSolidRect(&m_rect, dc.GetBkColor());
      const int nPart = (m_nBitmapId == SEC_IDB_DTBUTTON && IsThemedDrawStyle()) ? 3 : 1;
      const int nState = bPressed ? 3 : ((m_nState & Over) ? 2 : 1);
      bThemed = SUCCEEDED(SafeDrawThemeBackground((HTHEME)m_hTheme, dc.m_hDC, nPart, nState, &m_rect, NULL));
    }
  }
  if (!bThemed) {
    dc.FillSolidRect(&m_rect, GetAuxData().clrBtnFace);
    DrawClassicButton(dc, m_rect, bPressed);
  }
  // The themed drop-down part brings its own glyph. Other bitmap ids get a plain themed push
  // button and still need their picture on top.
  if (bThemed && m_nBitmapId == SEC_IDB_DTBUTTON) return;
  BITMAP bm;
  if (m_bitmap.GetSafeHandle() == NULL || !m_bitmap.GetBitmap(&bm)) return;
  CRect inner = m_rect;
  inner.DeflateRect(2, 2);
  CDC dcBitmap;
  if (!dcBitmap.CreateCompatibleDC(&dc)) return;
  CBitmap* pOld = dcBitmap.SelectObject(&m_bitmap);
  int x = inner.left + (inner.Width() - bm.bmWidth) / 2;
  int y = inner.top + (inner.Height() - bm.bmHeight) / 2;
  if (bPressed) ++x, ++y;
  dc.BitBlt(x, y, bm.bmWidth, bm.bmHeight, &dcBitmap, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while selected into a device context, and LoadBitmap deletes this
  // one on a colour change.
  dcBitmap.SelectObject(pOld);
}

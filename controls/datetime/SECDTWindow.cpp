// SECDTWindow.cpp - the date-time control's window messages: double-buffered painting and
// its own border, field navigation by keyboard and mouse, focus notifications, the text of
// the fields, and the routing of mouse capture to the gadget that holds it.
#include "SECDateTimeCtrl.h"

#include "SECCalendar.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

// Routes the control's window messages to its gadgets, the drawing and input units held in one
// indexed array. Entries below m_nFixed stay pinned to the window, while the rest form a strip
// scrolled sideways by m_nXOrigin, so painting and mouse code shift coordinates for the strip
// alone. Keyboard and focus handlers act on the gadget at m_nCurGadget, and MoveCurrent hands that
// role on. While m_pCapture is set, mouse moves and releases go to that gadget instead of to
// Default. Focus and value changes reach the parent through SendNotify, in the form an edit
// control uses.
BEGIN_MESSAGE_MAP(SECDateTimeCtrl, CWnd)
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_LBUTTONDOWN()
  ON_WM_CHAR()
  ON_WM_SIZE()
  ON_WM_ENABLE()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_CANCELMODE()
  ON_MESSAGE(WM_WININICHANGE, OnWinIniChange)
  ON_WM_SYSKEYDOWN()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_WM_DESTROY()
  ON_WM_MOUSEACTIVATE()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_MESSAGE(WM_GETTEXT, OnGetText)
  ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
  ON_MESSAGE(SEC_CAL_ACCEPTED, OnCalendarAccepted)
  ON_MESSAGE(SEC_CAL_CANCELLED, OnCalendarCancelled)
END_MESSAGE_MAP()

void SECDateTimeCtrl::SendNotify(UINT nCode) {
  if (m_hWnd == NULL || (GetExStyle() & WS_EX_NOPARENTNOTIFY)) return;  // invariant 5
  HWND hParent = ::GetParent(m_hWnd);
  // The message is sent, not posted, so the parent's handler has run to its end before the caller
  // goes on.
  if (hParent != NULL)
    ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), (LPARAM)m_hWnd);
}

void SECDateTimeCtrl::OnChanged() { SendNotify(EN_CHANGE); }

// ---- painting ----------------------------------------------------------------------------
void SECDateTimeCtrl::OnPaint() {
  CPaintDC dc(this);
  const BOOL bEnabled = IsWindowEnabled();
  SEC_AUX_DATA& aux = GetAuxData();
  // The colours live in members because Draw fills the background from m_clrBk after this method
  // has settled them.
  m_clrText = bEnabled ? aux.clrWindowText : ::GetSysColor(m_nDisabledText);
  m_clrBk = bEnabled ? aux.clrWindow : ::GetSysColor(m_nDisabledBk);
  HWND hParent = ::GetParent(m_hWnd);
  if (m_bAskParentColors && hParent != NULL) {
    // The DC is loaded with the defaults first, so a parent that ignores the colour message leaves
    // them to be read back unchanged.
    dc.SetTextColor(m_clrText);
    dc.SetBkColor(m_clrBk);
    ::SendMessageA(hParent, bEnabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, (WPARAM)dc.m_hDC, (LPARAM)m_hWnd);
    m_clrText = dc.GetTextColor();
    m_clrBk = dc.GetBkColor();
  }
  CRect rcClient, rcClip;
  GetClientRect(&rcClient);
  dc.GetClipBox(&rcClip);
  CDC dcMem;
  CBitmap bmp;
  if (dcMem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, rcClient.Width(), rcClient.Height())) {
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    // Limiting the memory DC to the clip box lets the RectVisible tests in Draw skip gadgets that
    // need no repainting.
    dcMem.IntersectClipRect(&rcClip);
    dcMem.SetBkColor(m_clrBk);
    dcMem.SetTextColor(m_clrText);
    Draw(dcMem);
    dc.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), &dcMem, rcClip.left, rcClip.top, SRCCOPY);
    dcMem.SelectObject(pOld);
  } else {
    // Without a memory DC or bitmap the control still paints, straight to the window.
    Draw(dc);
  }
}

void SECDateTimeCtrl::Draw(CDC& dc) {
  CRect rcClient;
  GetClientRect(&rcClient);
  dc.FillSolidRect(&rcClient, m_clrBk);
  HGDIOBJ hOldFont = m_hFont != NULL ? ::SelectObject(dc.m_hDC, m_hFont) : NULL;
  for (int i = 0; i < m_nFixed && i < GetGadgetCount(); ++i) {
    SECDTGadget* p = GetGadget(i);
    if (!dc.RectVisible(&p->GetRect())) continue;
    p->Draw(dc);
    // A pinned gadget is cut out of the clip region once drawn, so strip fields that scroll
    // beneath it cannot paint over it.
    dc.ExcludeClipRect(&p->GetRect());
  }
  // From here on, gadget rectangles are in strip coordinates: with m_nXOrigin at 30, a field whose
  // left edge is 40 appears at client x 10. The old origin is put back before returning.
  const CPoint ptOldOrg = dc.OffsetViewportOrg(-m_nXOrigin, 0);
  for (int i = m_nFixed; i < GetGadgetCount(); ++i) {
    SECDTGadget* p = GetGadget(i);
    if (dc.RectVisible(&p->GetRect())) p->Draw(dc);
  }
  dc.SetViewportOrg(ptOldOrg);
  if (hOldFont != NULL) ::SelectObject(dc.m_hDC, hOldFont);
}

void SECDateTimeCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  // Two pixels are reserved on each side, which matches the two nested one-pixel frames that
  // OnNcPaint draws. A 100 by 20 window keeps a 96 by 16 client area.
  if (GetExStyle() & WS_EX_CLIENTEDGE) {
    ::InflateRect(&lpncsp->rgrc[0], -2, -2);
  } else {
    Default();
  }
}

void SECDateTimeCtrl::OnNcPaint() {
  if (SafeThemesInUse()) {
    // The theme handle is opened on first use and kept until the destructor closes it.
    if (m_hEditTheme == NULL) m_hEditTheme = SafeOpenThemeData(m_hWnd, L"Edit");
    if (m_hEditTheme == NULL) {
      Default();
      return;
    }
    CWindowDC dc(this);
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // A window DC has its origin at the window's top left corner, so both rectangles are moved
    // from screen coordinates to that origin. The client rectangle must be moved first, while
    // rcWindow still holds the screen position.
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    // Keeps the themed background off the client area, which OnPaint draws.
    dc.ExcludeClipRect(&rcClient);
    SafeDrawThemeBackground((HTHEME)m_hEditTheme, dc.m_hDC, 1, IsWindowEnabled() ? 1 : 4, &rcWindow, NULL);
    return;
  }
  if (!(GetExStyle() & WS_EX_CLIENTEDGE)) {
    Default();
    return;
  }
  SEC_AUX_DATA& aux = GetAuxData();
  CWindowDC dc(this);
  CRect rc;
  GetWindowRect(&rc);
  rc.OffsetRect(-rc.left, -rc.top);
  dc.Draw3dRect(&rc, aux.clrBtnShadow, aux.clrBtnHilite);
  rc.DeflateRect(1, 1);
  dc.Draw3dRect(&rc, aux.clrWindowFrame, aux.clrBtnFace);
}

void SECDateTimeCtrl::OnSize(UINT, int, int) {
  Default();
  // Pinned gadgets hang on the right edge and some gadgets take the full client height, so a new
  // size needs a new layout.
  LayoutGadgets();
  Invalidate(FALSE);
}

void SECDateTimeCtrl::OnEnable(BOOL) { Invalidate(FALSE); }

LRESULT SECDateTimeCtrl::OnSetFont(WPARAM wParam, LPARAM) {
  // The handle is stored and not owned: nothing here deletes the font, so its sender must keep it
  // alive while the control uses it.
  m_hFont = (HFONT)wParam;
  LayoutGadgets();
  Invalidate();
  return 0;
}

void SECDateTimeCtrl::OnSysColorChange() {
  // The shared colours are updated before the gadgets are told, so a gadget that reads them gets
  // the new ones.
  GetAuxData().UpdateSysColors();
  for (int i = 0; i < GetGadgetCount(); ++i) GetGadget(i)->OnSysColorChange();
  Default();
}

LRESULT SECDateTimeCtrl::OnWinIniChange(WPARAM, LPARAM) {
  // The format text, the day and month names and the AM/PM marks can come from the user's locale
  // settings, so the fields are built anew.
  RebuildGadgets();
  return 0;
}

void SECDateTimeCtrl::OnDestroy() {
  // Runs while m_hWnd is still valid, which ResetState needs to release the mouse capture. The
  // gadgets themselves stay until the destructor or the next Create.
  ResetState();
  Default();
}

int SECDateTimeCtrl::OnMouseActivate(CWnd*, UINT, UINT) {
  // With the calendar open, the click activates the window and is then discarded, so it does not
  // also press a gadget.
  if (m_pPopupCalendar != NULL) return MA_ACTIVATEANDEAT;
  return (int)Default();
}

// ---- text --------------------------------------------------------------------------------
LRESULT SECDateTimeCtrl::OnGetText(WPARAM wParam, LPARAM lParam) {
  if (m_datetime.GetStatus() != COleDateTime::valid || wParam == 0 || lParam == 0) return 0;
  CString strText;
  GetGadgetsText(strText);
  int n = strText.GetLength();
  // wParam counts the terminator, so a buffer of 6 receives "12:30" from the text "12:30:45" and
  // the result is 5.
  if (n > (int)wParam - 1) n = (int)wParam - 1;
  memcpy((char*)lParam, (LPCSTR)strText, n);
  ((char*)lParam)[n] = 0;
  return n;
}

LRESULT SECDateTimeCtrl::OnGetTextLength(WPARAM, LPARAM) {
  if (m_datetime.GetStatus() != COleDateTime::valid) return 0;
  CString strText;
  GetGadgetsText(strText);
  return strText.GetLength() < 1023 ? strText.GetLength() : 1023;
}

// ---- keyboard ----------------------------------------------------------------------------
UINT SECDateTimeCtrl::OnGetDlgCode() {
  // Asking for Tab stops the dialog manager from moving the focus itself, so OnKeyDown then has to
  // leave the control at the last field.
  return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_bWantTab ? DLGC_WANTTAB : 0);
}

int SECDateTimeCtrl::FirstFocusableField() const {
  for (int i = m_nFixed; i < GetGadgetCount(); ++i)
    if (GetGadget(i)->GetStyle() & SECDTGadget::WndFocusable) return i;
  return -1;
}

int SECDateTimeCtrl::LastFocusableField() const {
  for (int i = GetGadgetCount() - 1; i >= m_nFixed; --i)
    if (GetGadget(i)->GetStyle() & SECDTGadget::WndFocusable) return i;
  return -1;
}

void SECDateTimeCtrl::MoveCurrent(int nGadget) {
  // The index can equal the gadget count when the format yields no fields, hence the test. nGadget
  // gets no such test and must be a valid index.
  if (m_nCurGadget < GetGadgetCount()) GetGadget(m_nCurGadget)->SetFocused(FALSE);
  m_nCurGadget = nGadget;
  GetGadget(nGadget)->SetFocused(TRUE);
  BringIntoView(nGadget);
}

BOOL SECDateTimeCtrl::NextField() {
  // The search does not wrap; FALSE tells the Tab handling that the end is reached. If the current
  // index lies among the pinned gadgets, the test against m_nFixed passes over the rest of them.
  for (int i = m_nCurGadget + 1; i < GetGadgetCount(); ++i) {
    if (i >= m_nFixed && (GetGadget(i)->GetStyle() & SECDTGadget::WndFocusable)) {
      MoveCurrent(i);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL SECDateTimeCtrl::PrevField() {
  for (int i = m_nCurGadget - 1; i >= m_nFixed; --i) {
    if (GetGadget(i)->GetStyle() & SECDTGadget::WndFocusable) {
      MoveCurrent(i);
      return TRUE;
    }
  }
  return FALSE;
}

void SECDateTimeCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  if (GetGadgetCount() == 0) {
    Default();
    return;
  }
  switch (nChar) {
    case VK_LEFT: PrevField(); return;
    case VK_RIGHT: NextField(); return;
    case VK_F4:
      if (GetStyle() & SEC_DTS_CALENDAR) ShowPopupCalendar();
      return;
    case VK_TAB:
      if (m_bWantTab) {
        const BOOL bBack = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // Tab steps through the fields first. When none is left in that direction, the focus goes
        // to the next or previous tab stop of the parent.
        if (!(bBack ? PrevField() : NextField())) {
          HWND hParent = ::GetParent(m_hWnd);
          HWND hNext = hParent != NULL ? ::GetNextDlgTabItem(hParent, m_hWnd, bBack) : NULL;
          if (hNext != NULL) ::SetFocus(hNext);
        }
        return;
      }
      break;
    default: break;
  }
  if (m_nCurGadget < GetGadgetCount()) GetGadget(m_nCurGadget)->OnKeyDown(nChar);
}

void SECDateTimeCtrl::OnChar(UINT nChar, UINT, UINT) {
  if (GetGadgetCount() == 0) {
    Default();
    return;
  }
  // OnKeyDown has already acted on this Tab, so its character is dropped.
  if (nChar == VK_TAB && m_bWantTab) return;
  const int nNext = m_nCurGadget + 1;
  if (nNext < GetGadgetCount() && GetGadget(nNext)->IsKindOf(RUNTIME_CLASS(SECDTStaticGadget))) {
    CString strLiteral = ((SECDTStaticGadget*)GetGadget(nNext))->GetCaption();
    strLiteral.Trim();
    // Typing the separator after the current field moves on: with "12:30", a colon typed in the
    // hour goes to the minute. A literal made of blanks answers to the space key. The BYTE cast
    // keeps characters above 127 from comparing as negative numbers.
    if ((strLiteral.IsEmpty() && nChar == ' ') || (strLiteral.GetLength() == 1 && (BYTE)strLiteral[0] == nChar)) {
      NextField();
      return;
    }
  }
  if (m_nCurGadget < GetGadgetCount()) GetGadget(m_nCurGadget)->OnChar(nChar);
}

void SECDateTimeCtrl::OnSysKeyDown(UINT nChar, UINT, UINT) {
  // Alt+Down opens the calendar, as in a combo box; other system keys go to Default so that menu
  // keys keep working.
  if (nChar == VK_DOWN && (GetStyle() & SEC_DTS_CALENDAR) && GetGadgetCount() > 0) {
    ShowPopupCalendar();
    return;
  }
  Default();
}

void SECDateTimeCtrl::OnSetFocus(CWnd*) {
  SendNotify(EN_SETFOCUS);
  if (GetGadgetCount() == 0) return;
  // A Tab key still held down means the focus arrived by tabbing, so entry starts at the first
  // field, or at the last with Shift. Otherwise the previous current field is resumed.
  if (!m_bWantTab || !(::GetKeyState(VK_TAB) & 0x8000)) {
    if (m_nCurGadget < GetGadgetCount()) GetGadget(m_nCurGadget)->SetFocused(TRUE);
    return;
  }
  const int n = (::GetKeyState(VK_SHIFT) & 0x8000) ? LastFocusableField() : FirstFocusableField();
  if (n < 0) return;
  m_nCurGadget = n;
  GetGadget(n)->SetFocused(TRUE);
  BringIntoView(n);
}

void SECDateTimeCtrl::OnKillFocus(CWnd*) {
  Default();
  if (m_nCurGadget < GetGadgetCount()) GetGadget(m_nCurGadget)->SetFocused(FALSE);
  // The null entry is committed before EN_KILLFOCUS goes out, so the parent's handler runs after
  // that step.
  if (m_null.bActive) CommitNullEntry(FALSE);
  SendNotify(EN_KILLFOCUS);
}

// ---- mouse -------------------------------------------------------------------------------
void SECDateTimeCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  if (GetGadgetCount() == 0) {
    Default();
    return;
  }
  const int nMask = SECDTGadget::WndFocusable | SECDTGadget::WndClickable;
  int nHit = -1;
  for (int i = 0; i < m_nFixed && nHit < 0; ++i)
    if ((GetGadget(i)->GetStyle() & nMask) && GetGadget(i)->GetRect().PtInRect(point)) nHit = i;
  // The first usable field whose right edge is at or beyond the click wins, so a click on a
  // literal selects the field after it. Client x 10 with m_nXOrigin at 50 is compared as 60.
  for (int i = m_nFixed; i < GetGadgetCount() && nHit < 0; ++i)
    if ((GetGadget(i)->GetStyle() & nMask) && GetGadget(i)->GetRect().right >= point.x + m_nXOrigin) nHit = i;
  // A click to the right of the whole strip takes the last usable field.
  for (int i = GetGadgetCount() - 1; i >= m_nFixed && nHit < 0; --i)
    if (GetGadget(i)->GetStyle() & nMask) nHit = i;
  if (nHit < 0) {
    if (m_nFixed >= GetGadgetCount()) return;
    nHit = m_nFixed;
  }
  SECDTGadget* pHit = GetGadget(nHit);
  const BOOL bFocusable = (pHit->GetStyle() & SECDTGadget::WndFocusable) != 0;
  if (::GetFocus() != m_hWnd) {
    if (bFocusable) {
      // The index is set before SetFocus because OnSetFocus marks the gadget at m_nCurGadget as
      // focused.
      m_nCurGadget = nHit;
      BringIntoView(nHit);
    }
    SetFocus();
  } else if (nHit != m_nCurGadget && bFocusable) {
    MoveCurrent(nHit);
  }
  if (pHit->GetStyle() & SECDTGadget::WndClickable) {
    // Strip gadgets expect strip coordinates, pinned ones plain client coordinates; OnLButtonUp
    // and OnMouseMove make the same shift.
    if (!(pHit->GetStyle() & SECDTGadget::WndFixed)) point.x += m_nXOrigin;
    pHit->OnLButtonDown(nFlags, point);
  }
}

void SECDateTimeCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_pCapture == NULL) {
    Default();
    return;
  }
  if (!(m_pCapture->GetStyle() & SECDTGadget::WndFixed)) point.x += m_nXOrigin;
  m_pCapture->OnLButtonUp(nFlags, point);
}

void SECDateTimeCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pCapture == NULL) {
    Default();
    return;
  }
  if (!(m_pCapture->GetStyle() & SECDTGadget::WndFixed)) point.x += m_nXOrigin;
  m_pCapture->OnMouseMove(nFlags, point);
}

void SECDateTimeCtrl::OnCancelMode() {
  if (m_pCapture == NULL) {
    Default();
    return;
  }
  m_pCapture->OnCancelMode();
}

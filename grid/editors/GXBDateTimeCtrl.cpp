// The date-time editor window: creation, layout, painting, keys, mouse and focus.
#include "GXBDateTimeCtrl.h"

#include <algorithm>

#include "GXAppData.h"
#include "GXBCalendar.h"

// Runs the editor window: it builds a row of gadgets, lays them out, paints them, and turns window
// messages into calls on one current or captured gadget. WindowProc is the entry point for input.
// Keys and characters go to the current gadget unless they move between fields, while button-up,
// mouse-move and cancel messages go to the gadget holding the capture. m_gadgets holds the
// m_nButtons fixed buttons first and the picture's fields after them, and most loops here rely on
// that split. Field rectangles are kept unscrolled, so m_nScrollOffset has to be applied whenever
// they meet client coordinates. A format change runs reset, delete, parse and layout in that
// order.
IMPLEMENT_DYNAMIC(CGXBDateTimeCtrl, CWnd)

CGXBDateTimeCtrl::CGXBDateTimeCtrl()
    : m_value(COleDateTime::GetCurrentTime()), m_dtMin(-657434.0), m_dtMax(2958465.0) {
  m_clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  m_clrFieldBk = ::GetSysColor(COLOR_WINDOW);
}

// ResetState runs first because it uses the capture pointer and the popup. The array holds plain
// pointers, so each gadget must be deleted before RemoveAll.
CGXBDateTimeCtrl::~CGXBDateTimeCtrl() {
  ResetState();
  for (int i = 0; i < m_gadgets.GetSize(); ++i) delete GetGadget(i);
  m_gadgets.RemoveAll();
}

// Answers NULL for an index outside the array, and callers rely on this: OnChar asks for the
// neighbour after the last field without checking the bounds itself.
CGXBDTGadget* CGXBDateTimeCtrl::GetGadget(int nIndex) const {
  return nIndex >= 0 && nIndex < m_gadgets.GetSize() ? (CGXBDTGadget*)m_gadgets[nIndex] : NULL;
}

BOOL CGXBDateTimeCtrl::Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                              LPVOID lpParam) {
  // The class has no background brush, since WM_ERASEBKGND is answered in WindowProc with a colour
  // that depends on the enabled state.
  const CString sClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
  if (!CreateEx(dwExStyle, sClass, NULL, dwStyle | WS_CHILD, rect, pParent, nID, lpParam)) return FALSE;
  // The parent's font is borrowed, not owned; without a parent or a parent font the stock system
  // font is used.
  HFONT hFont = pParent != NULL ? (HFONT)::SendMessageA(pParent->m_hWnd, WM_GETFONT, 0, 0) : NULL;
  m_hFont = hFont != NULL ? hFont : (HFONT)::GetStockObject(SYSTEM_FONT);
  m_nButtons = 0;
  // The buttons must be added before ParseFormat adds fields, because indexes below m_nButtons are
  // taken to be buttons. The drop-down comes before the spin, which puts it outermost at the right
  // edge in LayoutGadgets.
  if (dwStyle & GXBDT_STYLE_DROPDOWN) {
    auto* g = new CGXBDTButtonGadget;
    g->Initialise(this, m_nButtonBitmapId, GXBDT_BUTTON);
    g->m_nStyle = GXBDT_MOUSE | GXBDT_FIXED;
    m_gadgets.Add(g);
    ++m_nButtons;
  }
  if (dwStyle & GXBDT_STYLE_SPIN) {
    auto* g = new CGXBDTSpinGadget;
    g->m_pOwner = this;
    g->m_nFieldId = GXBDT_SPIN;
    g->m_nStyle = GXBDT_MOUSE | GXBDT_FIXED;
    m_gadgets.Add(g);
    ++m_nButtons;
  }
  m_nCurrent = m_nButtons;
  ParseFormat();
  LayoutGadgets();
  return TRUE;
}

void CGXBDateTimeCtrl::SetFormat(int nKind) {
  m_strCustomPicture.Empty();
  m_nFormatKind = nKind;
  RebuildGadgets();
}

void CGXBDateTimeCtrl::SetCustomFormat(LPCSTR pszPicture) {
  m_strCustomPicture = pszPicture != NULL ? pszPicture : "";
  m_nFormatKind = Custom;
  RebuildGadgets();
}

void CGXBDateTimeCtrl::SetFixedFields(int nMask) {
  m_nFixedFields = nMask;
  // Before the window exists the mask is only stored. Afterwards the field gadgets are built anew,
  // since the mask takes effect when they are created.
  if (m_hWnd != NULL) RebuildGadgets();
}

void CGXBDateTimeCtrl::DeleteFieldGadgets() {
  // Runs from the back so that RemoveAt does not shift entries still to be visited; the buttons at
  // the front survive.
  for (int i = (int)m_gadgets.GetSize() - 1; i >= m_nButtons; --i) {
    delete GetGadget(i);
    m_gadgets.RemoveAt(i);
  }
}

void CGXBDateTimeCtrl::RebuildGadgets() {
  if (m_hWnd == NULL) return;
  // Must come before the deletion: m_pCaptureGadget may point at a field gadget that is about to
  // go.
  ResetState();
  DeleteFieldGadgets();
  ParseFormat();
  LayoutGadgets();
  Invalidate();
}

void CGXBDateTimeCtrl::ResetState() {
  if (m_pCaptureGadget != NULL) CaptureGadget(m_pCaptureGadget, FALSE);
  delete m_pPopup;
  m_pPopup = NULL;
  // Index 0 can be a button here. That is why NextField, OnChar and OnSetFocus compare m_nCurrent
  // with m_nButtons before treating it as a field.
  m_nCurrent = 0;
  m_nScrollOffset = 0;
}

// ---- layout and painting

void CGXBDateTimeCtrl::LayoutGadgets() {
  if (m_hWnd == NULL) return;
  CClientDC dc(this);
  HGDIOBJ hOld = ::SelectObject(dc.m_hDC, m_hFont);
  CRect rcClient;
  GetClientRect(&rcClient);
  m_nRightFixedWidth = 0;
  int x = 1;
  for (int i = 0; i < m_gadgets.GetSize(); ++i) {
    CGXBDTGadget* g = GetGadget(i);
    g->CalcSize(&dc);
    CRect r = g->m_rect;
    // A bottom of -1 from CalcSize asks for the full client height. It has to be tested before
    // OffsetRect, which would turn the -1 into 0.
    const BOOL bFull = r.bottom == -1;
    r.OffsetRect(x, 1);
    if (bFull) r.top = rcClient.top, r.bottom = rcClient.bottom;
    // Fixed gadgets are stacked from the right edge inwards. With a client width of 200, a first
    // button 16 wide gets 184..200, a second one 12 wide gets 172..184, and m_nRightFixedWidth
    // ends as 28.
    if (g->m_nStyle & GXBDT_FIXED) {
      const int w = r.Width();
      r.left = rcClient.right - w, r.right = rcClient.right;
      rcClient.right -= w;
      m_nRightFixedWidth += w;
    } else {
      x += r.Width();
    }
    g->SetRect(r);
  }
  ::SelectObject(dc.m_hDC, hOld);
}

void CGXBDateTimeCtrl::Draw(CDC* pDC) {
  HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, m_hFont);
  CRgn rgn;
  CRect rcClient;
  GetClientRect(&rcClient);
  rgn.CreateRectRgnIndirect(&rcClient);
  // Buttons are drawn first and then cut out of the clip region, so a field scrolled beneath them
  // cannot paint over them.
  for (int i = 0; i < m_nButtons; ++i) {
    CGXBDTGadget* g = GetGadget(i);
    if (!pDC->RectVisible(&g->m_rect)) continue;
    g->Draw(pDC);
    pDC->ExcludeClipRect(&g->m_rect);
  }
  // Moving the origin lets the fields draw at their unscrolled rectangles; the buttons above were
  // drawn without it because they do not scroll.
  const CPoint ptOld = pDC->SetViewportOrg(-m_nScrollOffset, 0);
  for (int i = m_nButtons; i < m_gadgets.GetSize(); ++i) {
    CGXBDTGadget* g = GetGadget(i);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(m_clrFieldBk);
    pDC->SetTextColor(m_clrText);
    if (pDC->RectVisible(&g->m_rect)) g->Draw(pDC);
  }
  pDC->SetViewportOrg(ptOld);
  ::SelectObject(pDC->m_hDC, hOldFont);
}

void CGXBDateTimeCtrl::OnPaint() {
  CPaintDC dcPaint(this);
  m_clrPaintBk = IsWindowEnabled() ? GXGetSysData()->GetSysColor(COLOR_WINDOW) : ::GetSysColor(m_nDisabledBkIndex);
  CRect rcClient, rcClip;
  GetClientRect(&rcClient);
  dcPaint.GetClipBox(&rcClip);
  CDC dcMem;
  CBitmap bmp;
  // If the off-screen bitmap cannot be made, the gadgets are drawn straight to the window, with
  // possible flicker as the only loss.
  if (!dcMem.CreateCompatibleDC(&dcPaint) || !bmp.CreateCompatibleBitmap(&dcPaint, rcClient.Width(), rcClient.Height())) {
    Draw(&dcPaint);
    return;
  }
  CBitmap* pOld = dcMem.SelectObject(&bmp);
  dcMem.IntersectClipRect(&rcClip);
  // The erased window background is copied in first, because a new bitmap has undefined content
  // and the gadgets draw their text transparently.
  dcMem.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), &dcPaint, rcClip.left, rcClip.top, SRCCOPY);
  Draw(&dcMem);
  dcPaint.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), &dcMem, rcClip.left, rcClip.top, SRCCOPY);
  // The bitmap must be out of the DC before it is destroyed, as GDI does not delete a selected
  // bitmap.
  dcMem.SelectObject(pOld);
}

void CGXBDateTimeCtrl::InvalidateGadget(CGXBDTGadget* g, BOOL bUpdate) {
  if (m_hWnd == NULL || g == NULL) return;
  CRect r = g->m_rect;
  // Converts the stored rectangle to client coordinates; fixed buttons are already in them.
  if ((g->m_nStyle & GXBDT_FIXED) == 0) r.OffsetRect(-m_nScrollOffset, 0);
  InvalidateRect(&r, TRUE);
  if (bUpdate) UpdateWindow();
}

void CGXBDateTimeCtrl::ScrollGadgetIntoView(CGXBDTGadget* g) {
  if (m_hWnd == NULL || g == NULL) return;
  CRect rcView;
  GetClientRect(&rcView);
  rcView.DeflateRect(1, 0);
  rcView.right -= m_nRightFixedWidth;
  // The view is now in unscrolled coordinates, like the gadget rectangles, less a one pixel margin
  // at each side and the buttons' width.
  rcView.OffsetRect(m_nScrollOffset, 0);
  if (g->m_rect.left >= rcView.left && g->m_rect.right <= rcView.right) return;
  if (g->m_rect.left < rcView.left) {
    m_nScrollOffset = g->m_rect.left;
  } else {
    // Scrolls just far enough to show the right edge, unless that would hide the left one. With a
    // view of 1..79 and offset 0, a gadget at 70..95 exceeds it by 16 and the offset becomes 16.
    // One at 70..160 would need 81, pushing the view's left to 82, so the offset becomes 70 and
    // its start shows instead.
    const int nExcess = g->m_rect.right - rcView.right;
    rcView.OffsetRect(nExcess, 0);
    m_nScrollOffset = g->m_rect.left < rcView.left ? g->m_rect.left : m_nScrollOffset + nExcess;
  }
  Invalidate();
}

// ---- current field

int CGXBDateTimeCtrl::NextEditable(int nFrom, int nStep) const {
  // nFrom itself is not tested, so a caller passes m_nButtons - 1 to find the first editable field
  // and the array size to find the last. The lower bound keeps the search off the buttons.
  for (int i = nFrom + nStep; i >= m_nButtons && i < m_gadgets.GetSize(); i += nStep)
    if (GetGadget(i)->m_nStyle & GXBDT_EDITABLE) return i;
  return -1;
}

void CGXBDateTimeCtrl::SetCurrentGadget(int nIndex) {
  CGXBDTGadget* pNew = GetGadget(nIndex);
  if (pNew == NULL) return;
  CGXBDTGadget* pOld = CurrentGadget();
  // The old gadget loses focus while m_nCurrent still names it, so whatever it does on leaving
  // applies to the right field.
  if (pOld != NULL && pOld != pNew) pOld->SetFocus(FALSE);
  m_nCurrent = nIndex;
  pNew->SetFocus(TRUE);
  ScrollGadgetIntoView(pNew);
}

void CGXBDateTimeCtrl::NextField() {
  // The larger of the two keeps the search from starting among the buttons: with two buttons and
  // m_nCurrent at 0 it starts after index 1 and looks at field 2 first.
  const int n = NextEditable(std::max(m_nCurrent, m_nButtons - 1), 1);
  if (n >= 0) SetCurrentGadget(n);
}

void CGXBDateTimeCtrl::PrevField() {
  const int n = NextEditable(m_nCurrent, -1);
  if (n >= 0) SetCurrentGadget(n);
}

BOOL CGXBDateTimeCtrl::IsLastField() const { return NextEditable(std::max(m_nCurrent, m_nButtons - 1), 1) < 0; }
BOOL CGXBDateTimeCtrl::IsFirstField() const { return NextEditable(m_nCurrent, -1) < 0; }

void CGXBDateTimeCtrl::CaptureGadget(CGXBDTGadget* g, BOOL bCapture) {
  // m_pCaptureGadget decides which gadget WindowProc gives the later mouse messages to, so it is
  // set and cleared together with the window's capture.
  if (bCapture) {
    m_pCaptureGadget = g;
    SetCapture();
  } else {
    m_pCaptureGadget = NULL;
    ::ReleaseCapture();
  }
}

int CGXBDateTimeCtrl::HitTestGadget(CPoint pt) const {
  for (int i = 0; i < m_nButtons; ++i) {
    CGXBDTGadget* g = GetGadget(i);
    if ((g->m_nStyle & (GXBDT_EDITABLE | GXBDT_MOUSE)) && g->m_rect.PtInRect(pt)) return i;
  }
  int nLast = -1;
  for (int i = m_nButtons; i < m_gadgets.GetSize(); ++i) {
    CGXBDTGadget* g = GetGadget(i);
    if ((g->m_nStyle & (GXBDT_EDITABLE | GXBDT_MOUSE)) == 0) continue;
    // Only the horizontal position counts for fields, and a click on a separator goes to the field
    // after it. With fields at 1..20 and 26..40 and no scrolling, x = 22 picks the second. Beyond
    // the last field the last one is taken.
    if (g->m_rect.right >= pt.x + m_nScrollOffset) return i;
    nLast = i;
  }
  return nLast >= 0 ? nLast : m_nButtons;
}

// ---- calendar

BOOL CGXBDateTimeCtrl::ShowPopupCalendar() {
  // Done before m_value is read below, so that the gadget can finish a number still being typed
  // and the calendar opens on the resulting date.
  if (CGXBDTGadget* g = CurrentGadget()) g->OnCancelMode();
  GXSetDropDownTransition(TRUE);
  CGXBCalendar* pCal = CreatePopupCalendar();
  pCal->SetDeactivateMode(2);  // losing the activation closes without a pick
  pCal->SetCalendarStyle(pCal->GetCalendarStyle() | 0x1000000 | 0x200);
  pCal->SetOtherMonthStyle(pCal->GetOtherMonthStyle() | 0x100 | 0x2);
  pCal->SetPage(m_value, FALSE);
  pCal->SelectDate(m_value, TRUE);
  CRect rc;
  GetWindowRect(&rc);
  // On failure the popup is deleted at once, as no closing message would come to do it. The method
  // still returns TRUE.
  if (!static_cast<CGXBPopupCalendar*>(pCal)->CreatePopup(0x90040001, rc, this)) {
    delete m_pPopup;
    m_pPopup = NULL;
  }
  GXSetDropDownTransition(FALSE);
  return TRUE;
}

CGXBCalendar* CGXBDateTimeCtrl::CreatePopupCalendar() {
  delete m_pPopup;
  m_pPopup = new CGXBPopupCalendar;
  return m_pPopup;
}

LRESULT CGXBDateTimeCtrl::OnCalendarSelect() {
  GXBDateParts p;
  // The pick supplies the date and the old value the time: 5 March 14:30:15 with 20 March picked
  // gives 20 March 14:30:15. If the old value cannot be split, the pick is dropped.
  if (m_pPopup != NULL && DecodeDate(m_value, p)) {
    const COleDateTime picked = m_pPopup->GetSelectedDate();
    COleDateTime candidate(picked.GetYear(), picked.GetMonth(), picked.GetDay(), p.nHour, p.nMinute, p.nSecond);
    if (picked.GetStatus() == COleDateTime::valid && candidate.GetStatus() == COleDateTime::valid &&
        IsInRange(candidate) && OnChanging(candidate)) {
      m_dwState |= 0x1;
      ApplyValue(candidate);
      OnChanged();
    }
  }
  delete m_pPopup;
  m_pPopup = NULL;
  return 0;
}

// ---- keys, characters, mouse and focus

void CGXBDateTimeCtrl::OnKeyDown(UINT nKey) {
  // A key that moves or changes a field ends the confirmation a separator may give (the key
  // of a typed character comes before the character and leaves it).
  switch (nKey) {
  case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END: case VK_TAB:
  case VK_BACK: case VK_DELETE: case VK_F4: case VK_PRIOR: case VK_NEXT:
    m_bAdvancedByDigit = FALSE;
    break;
  default: break;
  }
  switch (nKey) {
  case VK_LEFT: case VK_RIGHT: {
    const int n = NextEditable(nKey == VK_LEFT ? m_nCurrent : std::max(m_nCurrent, m_nButtons - 1), nKey == VK_LEFT ? -1 : 1);
    if (n >= 0) SetCurrentGadget(n);
    break;
  }
  case VK_F4:
    if (GetStyle() & GXBDT_STYLE_DROPDOWN) ShowPopupCalendar();
    break;
  case VK_TAB:
    if (::GetKeyState(VK_SHIFT) < 0) PrevField();
    else NextField();
    break;
  default:
    if (CGXBDTGadget* g = CurrentGadget()) g->OnKeyDown(nKey);
    break;
  }
}

namespace {
// TRUE when the character stands for the separator gadget: its one character, or a blank for
// a separator of blanks.
BOOL GXBDTIsSeparatorChar(CGXBDTGadget* pGadget, UINT nChar) {
  // A NULL gadget casts to NULL, so the result of GetGadget can be passed in unchecked.
  auto* pSep = dynamic_cast<CGXBDTStaticGadget*>(pGadget);
  if (pSep == NULL) return FALSE;
  CString sTrim = pSep->m_strText;
  sTrim.TrimLeft();
  sTrim.TrimRight();
  if (sTrim.IsEmpty() && nChar == ' ') return TRUE;
  // The BYTE cast stops sign extension: a separator of 0xB7 held in a signed char would otherwise
  // become 0xFFFFFFB7 and never equal nChar.
  return pSep->m_strText.GetLength() == 1 && (UINT)(BYTE)pSep->m_strText[0] == nChar;
}
}  // namespace

void CGXBDateTimeCtrl::OnChar(UINT nChar) {
  // The key-down handler has already moved the field for Tab.
  if (nChar == '\t') return;
  // "2027/01/04" typed whole: the year's fourth digit has moved on to the month already, so
  // the "/" after it is taken as said and does not skip the month.
  const BOOL bAdvanced = m_bAdvancedByDigit;
  // The flag holds for one character only, whatever that character is.
  m_bAdvancedByDigit = FALSE;
  if (bAdvanced && m_nCurrent > m_nButtons && GXBDTIsSeparatorChar(GetGadget(m_nCurrent - 1), nChar)) return;
  // Typing the separator that follows the current field ends that field, so "1/" in a one or two
  // digit month goes on to the day. After the last editable field the character is swallowed
  // without a move.
  if (m_nCurrent >= m_nButtons && GXBDTIsSeparatorChar(GetGadget(m_nCurrent + 1), nChar)) {
    NextField();
    return;
  }
  if (CGXBDTGadget* g = CurrentGadget()) g->OnChar(nChar);
}

void CGXBDateTimeCtrl::OnLButtonDown(UINT nFlags, CPoint pt) {
  m_bAdvancedByDigit = FALSE;
  const int nHit = HitTestGadget(pt);
  CGXBDTGadget* g = GetGadget(nHit);
  if (g == NULL) return;
  // Read before any change, because the field must become current first: SetFocus below leads to
  // OnSetFocus, which highlights the current gadget.
  const BOOL bHasFocus = ::GetFocus() == m_hWnd;
  if ((g->m_nStyle & GXBDT_EDITABLE) && nHit != m_nCurrent) SetCurrentGadget(nHit);
  if (!bHasFocus) {
    if (g->m_nStyle & GXBDT_EDITABLE) ScrollGadgetIntoView(g);
    SetFocus();
  }
  if (g->m_nStyle & GXBDT_MOUSE) {
    // HitTestGadget adds the scroll offset itself, so the point is shifted only now, for the
    // gadget's own use.
    if ((g->m_nStyle & GXBDT_FIXED) == 0) pt.x += m_nScrollOffset;
    g->OnLButtonDown(nFlags, pt);
  }
}

void CGXBDateTimeCtrl::OnSetFocus() {
  if (m_gadgets.GetSize() <= m_nButtons) return;
  CGXBDTGadget* g = CurrentGadget();
  // Tab still held down means the focus arrived by tabbing: the editor then starts at its first
  // editable field, or at the last with Shift. Otherwise the former field stays current.
  if (::GetKeyState(VK_TAB) < 0) {
    int n = -1;
    if (::GetKeyState(VK_SHIFT) < 0) n = NextEditable((int)m_gadgets.GetSize(), -1);
    else n = NextEditable(m_nButtons - 1, 1);
    if (n < 0) return;
    if (g != NULL) g->SetFocus(FALSE);
    SetCurrentGadget(n);
  } else if (g != NULL && m_nCurrent >= m_nButtons) {
    g->SetFocus(TRUE);
  }
}

// An override that returns FALSE vetoes the new value before it is applied; see OnCalendarSelect.
BOOL CGXBDateTimeCtrl::OnChanging(const COleDateTime&) { return TRUE; }

void CGXBDateTimeCtrl::OnChanged() {
  // WS_EX_NOPARENTNOTIFY on the editor silences this notification as well.
  if (m_hWnd == NULL || (GetExStyle() & WS_EX_NOPARENTNOTIFY) != 0) return;
  CWnd* pParent = GetParent();
  if (pParent != NULL)
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0x100), (LPARAM)m_hWnd);
}

LRESULT CGXBDateTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const BOOL bGadgets = m_gadgets.GetSize() > 0;
  // The short casts keep the sign. While the mouse is captured it can be left of the window, and x
  // = -5 arrives as 65531.
  const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
  auto toGadget = [&](CGXBDTGadget* g) {
    CPoint p = pt;
    if ((g->m_nStyle & GXBDT_FIXED) == 0) p.x += m_nScrollOffset;
    return p;
  };
  switch (message) {
  case WM_PAINT: OnPaint(); return 0;
  // Without these codes a dialog would use Tab and the arrows to move between controls, and
  // OnKeyDown would not see them.
  case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
  case WM_ERASEBKGND: {
    // A field that loses its highlight must not keep it on screen: the window's own
    // background is the paint background.
    CRect rc;
    GetClientRect(&rc);
    const COLORREF clr =
        IsWindowEnabled() ? GXGetSysData()->GetSysColor(COLOR_WINDOW) : ::GetSysColor(m_nDisabledBkIndex);
    ::SetBkColor((HDC)wParam, clr);
    ::ExtTextOutA((HDC)wParam, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    return TRUE;
  }
  case WM_SETFOCUS: {
    const LRESULT lr = CWnd::WindowProc(message, wParam, lParam);
    OnSetFocus();
    return lr;
  }
  case WM_KILLFOCUS: {
    const LRESULT lr = CWnd::WindowProc(message, wParam, lParam);
    if (CGXBDTGadget* g = CurrentGadget()) g->SetFocus(FALSE);
    return lr;
  }
  case WM_KEYDOWN:
    if (!bGadgets) break;
    OnKeyDown((UINT)wParam);
    return 0;
  case WM_SYSKEYDOWN:
    // Alt+Down is consumed even when the editor has no drop-down style.
    if (wParam == VK_DOWN) {
      if (GetStyle() & GXBDT_STYLE_DROPDOWN) ShowPopupCalendar();
      return 0;
    }
    break;
  case WM_CHAR:
    if (!bGadgets) break;
    OnChar((UINT)wParam);
    return 0;
  case WM_LBUTTONDOWN:
    if (!bGadgets) break;
    OnLButtonDown((UINT)wParam, pt);
    return 0;
  case WM_LBUTTONUP:
    if (m_pCaptureGadget == NULL) break;
    m_pCaptureGadget->OnLButtonUp((UINT)wParam, toGadget(m_pCaptureGadget));
    return 0;
  case WM_MOUSEMOVE:
    if (m_pCaptureGadget == NULL) break;
    m_pCaptureGadget->OnMouseMove((UINT)wParam, toGadget(m_pCaptureGadget));
    return 0;
  case WM_CANCELMODE:
    if (m_pCaptureGadget == NULL) break;
    m_pCaptureGadget->OnCancelMode();
    return 0;
  case WM_SIZE: {
    const LRESULT lr = CWnd::WindowProc(message, wParam, lParam);
    LayoutGadgets();
    Invalidate();
    return lr;
  }
  case WM_SETFONT:
    m_hFont = (HFONT)wParam != NULL ? (HFONT)wParam : (HFONT)::GetStockObject(SYSTEM_FONT);
    LayoutGadgets();
    Invalidate();
    return 0;
  case WM_GETFONT: return (LRESULT)m_hFont;
  case WM_ENABLE: Invalidate(); break;
  // The locale's settings may have changed, so the picture is parsed again.
  case WM_WININICHANGE: RebuildGadgets(); return 0;
  case WM_SYSCOLORCHANGE:
    // The shared colours are refreshed first, so gadgets reacting in the loop can pick up the new
    // ones.
    GXGetSysData()->UpdateSysColors();
    for (int i = 0; i < m_gadgets.GetSize(); ++i) GetGadget(i)->OnSysColorChange();
    break;
  // Frees the capture and the popup while the window handle still exists.
  case WM_DESTROY: ResetState(); break;
  case GXBCAL_PICKED: return OnCalendarSelect();
  case GXBCAL_CLOSED:
    delete m_pPopup;
    m_pPopup = NULL;
    return 0;
  default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

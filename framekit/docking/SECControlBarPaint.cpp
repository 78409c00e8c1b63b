// SECControlBarPaint.cpp - the visual half of the library control bar: borders,
// background, the grip strip (grip lines or a title caption), the close and expand buttons
// with their mouse handling, and their tool tips.
#include <algorithm>

#include "SECBitmapDraw.h"
#include "SECControlBar.h"
#include "SECDockBar.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

namespace {
const int kRebarPartBackground = 6;
const int kRebarPartGripper = 1;

// A font of the given face at nTenths of a point as the library sizes them (96 dots per
// inch whatever the device says), optionally rotated by nEscapement tenths of a degree.
HFONT MakeFont(LPCSTR lpszFace, int nTenths, int nEscapement, BYTE nCharSet) {
  LOGFONTA lf;
  ZeroMemory(&lf, sizeof(lf));
  // A negative height asks GDI for the character height without internal leading. With nTenths 80
  // the product 80 * 96 / 720 rounds to 11, so the height is -11; with 60 it is -8.
  lf.lfHeight = -::MulDiv(nTenths, 96, 720);
  // Both angles are set alike because in the default graphics mode GDI expects orientation and
  // escapement to agree.
  lf.lfEscapement = lf.lfOrientation = nEscapement;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = nCharSet;
  // Prefers a TrueType face, since raster fonts cannot be rotated for the title on a left strip.
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfQuality = PROOF_QUALITY;
  lstrcpynA(lf.lfFaceName, lpszFace, LF_FACESIZE);
  // The caller owns the font and must delete it after selecting it out of the device context.
  return ::CreateFontIndirectA(&lf);
}

// True just for the plain style. In the gradient and themed styles the flat and pressed buttons
// leave the strip's own background showing behind the glyph.
BOOL StylesFillButtons() { return !IsGradientDrawStyle() && !IsThemedDrawStyle(); }
}  // namespace

// ---- painting ------------------------------------------------------------------------------------------
void SECControlBar::DoPaint(CDC* pDC) {
  CRect rect;
  GetClientRect(rect);
  // The grip strip is painted from inside DrawBorders, so this call also refreshes the button
  // rectangles that the mouse handlers test. The shrunken rectangle it hands back is not used
  // here.
  DrawBorders(pDC, rect);
  // The companion handle is stored without any notice of its window's end, hence the IsWindow
  // test. RDW_UPDATENOW repaints it before this call returns, so it does not lag behind the bar.
  if (m_hWndCompanion != NULL && ::IsWindow(m_hWndCompanion))
    ::RedrawWindow(m_hWndCompanion, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

void SECControlBar::OnNcPaint() {
  CWindowDC dc(this);
  CRect rectClient, rectWindow;
  GetClientRect(rectClient);
  ClientToScreen(rectClient);
  GetWindowRect(rectWindow);
  // A window DC has its origin at the window's corner, so both rectangles are made relative to it.
  // A client area at screen (103, 53) in a window at (100, 50) becomes (3, 3). The client
  // rectangle must move first, because the next line sets the window's own offset to zero.
  rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
  rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
  // Keeps the drawing below off the client area, which is painted by the normal paint cycle.
  dc.ExcludeClipRect(rectClient);
  CRect rect = rectWindow;
  DrawBorders(&dc, rect);
  dc.IntersectClipRect(rectWindow);
  SendMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC);
}

// The rectangle is both input and output: it comes in as the outer edge of the bar and goes out
// reduced by the borders. The room of the grip strip is not taken off here.
void SECControlBar::DrawBorders(CDC* pDC, CRect& rect) {
  DWORD dwStyle = m_dwStyle;
  if (!(dwStyle & CBRS_BORDER_ANY)) return;
  SEC_AUX_DATA& aux = GetAuxData();
  if (m_dwExStyle & BARX_FLAT_BORDERS) {
    // Flat borders draw no lines; they leave one pixel free on each bordered side. A bar that
    // allows auto-hiding gives up no pixel and uses the full rectangle.
    if (!m_bAutoHideAllowed) {
      if (dwStyle & CBRS_BORDER_LEFT) rect.left++;
      if (dwStyle & CBRS_BORDER_TOP) rect.top++;
      if (dwStyle & CBRS_BORDER_RIGHT) rect.right--;
      if (dwStyle & CBRS_BORDER_BOTTOM) rect.bottom--;
    }
    if (IsThemedDrawStyle() && m_hTheme != NULL) {
      // A partly transparent theme background needs the parent's pixels beneath it first, or
      // whatever was on the screen before would show through.
      if (SafeIsThemeBackgroundPartiallyTransparent(m_hTheme, kRebarPartBackground, 0))
        SafeDrawThemeParentBackground(m_hWnd, pDC->m_hDC, &rect);
      // If the theme call fails, the area is filled with the DC's current background colour so
      // that it does not stay unpainted.
      if (FAILED(SafeDrawThemeBackground(m_hTheme, pDC->m_hDC, kRebarPartBackground, 0, &rect, NULL)))
        pDC->FillSolidRect(rect, pDC->GetBkColor());
    }
    if (m_dwExStyle & BARX_GRIP_STRIP) DrawGripStrip(pDC, rect);
    return;
  }
  // In button-face colour the first line merges with a bar of the same colour;
  // BARX_VISIBLE_BORDERS is what gives it a contrasting one.
  COLORREF c = aux.clrBtnFace;
  if (m_dwExStyle & BARX_VISIBLE_BORDERS) c = aux.bWin4 ? aux.clrBtnShadow : aux.clrWindowFrame;
  // t and b bound the vertical lines, so that when docked along the top or bottom they stay
  // between the horizontal borders.
  int t = rect.top + ((dwStyle & CBRS_BORDER_TOP) ? aux.cyBorder2 : 0);
  int b = rect.bottom - ((dwStyle & CBRS_BORDER_BOTTOM) ? aux.cyBorder2 : 0);
  // Doubles as the number of extra passes and as an inset at the far edges: 0 gives a single line,
  // 1 adds the highlight.
  int n3D = (dwStyle & CBRS_BORDER_3D) ? 1 : 0;
  for (int nLine = 0; nLine <= n3D; nLine++) {
    // The second pass is the highlight line one pixel inside the first.
    COLORREF clr = nLine == 0 ? c : aux.clrBtnHilite;
    int d = nLine;
    if (IsDockedHorizontally()) {
      if (dwStyle & CBRS_BORDER_LEFT) pDC->FillSolidRect(rect.left + d, t, 1, b - t, clr);
      if (dwStyle & CBRS_BORDER_TOP) pDC->FillSolidRect(rect.left, rect.top + d, rect.Width(), 1, clr);
      // With rect.right at 100 a plain border lies in column 99. With the 3D bit n3D is 1, so the
      // first pass draws column 98 and the highlight goes to 97.
      if (dwStyle & CBRS_BORDER_RIGHT) pDC->FillSolidRect(rect.right - 1 - n3D - d, t, 1, b - t, clr);
      if (dwStyle & CBRS_BORDER_BOTTOM) pDC->FillSolidRect(rect.left, rect.bottom - 1 - n3D - d, rect.Width(), 1, clr);
    } else {
      // This branch also serves floating bars. The side lines run from t - 2 to b + 4, past the
      // horizontal ones, which in turn start 2 pixels in and are 3 pixels shorter than the
      // rectangle.
      if (dwStyle & CBRS_BORDER_LEFT) pDC->FillSolidRect(rect.left + d, t - 2, 1, b - t + 6, clr);
      if (dwStyle & CBRS_BORDER_TOP) pDC->FillSolidRect(rect.left + 2, rect.top + d, rect.Width() - 3, 1, clr);
      if (dwStyle & CBRS_BORDER_RIGHT) pDC->FillSolidRect(rect.right - 1 - n3D - d, t - 2, 1, b - t + 6, clr);
      if (dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left + 2, rect.bottom - 1 - n3D - d, rect.Width() - 3, 1, clr);
    }
  }
  // The rectangle shrinks after the loop because every line above is placed from the outer edge.
  // The strip drawn next then lies inside the borders.
  if (dwStyle & CBRS_BORDER_LEFT) rect.left += aux.cxBorder2;
  if (dwStyle & CBRS_BORDER_TOP) rect.top += aux.cyBorder2;
  if (dwStyle & CBRS_BORDER_RIGHT) rect.right -= aux.cxBorder2;
  if (dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= aux.cyBorder2;
  // The strip belongs to the bar in every border style.
  if (m_dwExStyle & BARX_GRIP_STRIP) DrawGripStrip(pDC, rect);
}

BOOL SECControlBar::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(rect);
  // The gradient style paints the whole background itself and returns, so neither the base class
  // nor the margin code below runs.
  if (IsGradientDrawStyle()) {
    pDC->FillSolidRect(rect, GetSchemeSysColor(2));
    CRect rectFrame = rect;
    // On a left or right dock the frame is pulled in by 1 pixel at the top and 2 at the bottom: a
    // bar 200 pixels high gets a frame from 1 to 198.
    if (IsDockedVertically()) {
      rectFrame.top += 1;
      rectFrame.bottom -= 2;
    }
    CBrush brush(GetBlendedSysColor(26));
    pDC->FrameRect(rectFrame, &brush);
    return TRUE;
  }
  if (IsThemedDrawStyle() && m_hTheme != NULL) {
    if (SafeIsThemeBackgroundPartiallyTransparent(m_hTheme, kRebarPartBackground, 0))
      SafeDrawThemeParentBackground(m_hWnd, pDC->m_hDC, &rect);
    // When the theme cannot draw, control falls through to the base class instead of leaving the
    // bar unerased.
    if (SUCCEEDED(SafeDrawThemeBackground(m_hTheme, pDC->m_hDC, kRebarPartBackground, 0, &rect, NULL))) return TRUE;
  }
  BOOL bResult = CControlBar::OnEraseBkgnd(pDC);
  // The margin is painted after the base class has erased, so it lies on top. The bands above and
  // below span the whole clip box, and the left and right ones cover just the inside height, so
  // the four do not overlap.
  if (m_dwExStyle & BARX_CLIENT_MARGIN) {
    CRect rectClip, rectInside;
    pDC->GetClipBox(rectClip);
    GetInsideRect(rectInside);
    COLORREF clr = GetAuxData().clrBtnFace;
    pDC->FillSolidRect(rectClip.left, rectClip.top, rectClip.Width(), rectInside.top - rectClip.top, clr);
    pDC->FillSolidRect(rectClip.left, rectInside.bottom, rectClip.Width(), rectClip.bottom - rectInside.bottom, clr);
    pDC->FillSolidRect(rectClip.left, rectInside.top, rectInside.left - rectClip.left, rectInside.Height(), clr);
    pDC->FillSolidRect(rectInside.right, rectInside.top, rectClip.right - rectInside.right, rectInside.Height(), clr);
  }
  return bResult;
}

// ---- grip strip ------------------------------------------------------------------------------------------
void SECControlBar::DrawGripStrip(CDC* pDC, const CRect& rect) {
  // An unpinned auto-hide bar sits in a floating frame but still needs its strip and pin, so it is
  // exempt from the rule that floating bars show none.
  BOOL bSliding = m_bAutoHideAllowed && !m_bPinned;
  if ((IsFloating() && !bSliding) || !(m_dwStyle & CBRS_ALIGN_ANY)) {
    // No strip, no buttons: nothing to press where they were drawn last.
    m_rcCloseBtn.SetRectEmpty();
    m_rcExpandBtn.SetRectEmpty();
    return;
  }
  // A sliding bar counts as floating and therefore gets its strip on top, whichever side it slides
  // out from.
  BOOL bLeftStrip = !IsFloating() && IsDockedHorizontally();
  CRect rcStrip = rect;
  rcStrip.DeflateRect(1, 1);
  int nEnd = m_gripper.m_nEndMargin;
  if (bLeftStrip) {
    // The strip's thickness comes from the gripper geometry, while the end margin shortens it at
    // both ends of its length.
    rcStrip.right = rcStrip.left + m_gripper.GetStripWidth();
    rcStrip.DeflateRect(0, nEnd);
  } else {
    rcStrip.bottom = rcStrip.top + m_gripper.GetStripHeight();
    rcStrip.DeflateRect(nEnd, 0);
  }
  SEC_AUX_DATA& aux = GetAuxData();
  CRect rcRest = rcStrip;
  // This bit is tested before BARX_TITLE_CAPTION, so with both set no caption is drawn.
  if (m_dwExStyle & BARX_THEMED_GRIP) {
    // The buttons go first because they cut their room out of rcRest; the themed gripper then
    // fills what is left. A top strip, a missing theme or a failed theme call goes on to the
    // classic lines.
    DrawStripButtons(pDC, rcRest, bLeftStrip);
    if (bLeftStrip && IsThemedDrawStyle() && m_hTheme != NULL &&
        SUCCEEDED(SafeDrawThemeBackground(m_hTheme, pDC->m_hDC, kRebarPartGripper, 1, &rcRest, NULL)))
      return;
  } else if (m_dwExStyle & BARX_TITLE_CAPTION) {
    DrawCaptionStrip(pDC, rcStrip, rcRest, bLeftStrip);
    return;
  } else if (bLeftStrip && IsGradientDrawStyle()) {
    // The gradient must precede the buttons, as it covers the full strip and would paint over
    // them.
    FillGradient(pDC, rcStrip.left, rcStrip.top, rcStrip.Width(), rcStrip.Height(), GetSchemeSysColor(0),
                 GetSchemeSysColor(1), TRUE);
    DrawStripButtons(pDC, rcRest, bLeftStrip);
    return;
  } else {
    DrawStripButtons(pDC, rcRest, bLeftStrip);
  }
  // Classic grip lines: two raised bars along the strip.
  for (int i = 0; i < 2; i++) {
    // The offsets are 4 and 8, so the two 3-pixel bars take pixels 4 to 6 and 8 to 10 across the
    // strip with one free pixel between them. Their length follows rcRest, which keeps them clear
    // of the close and expand buttons.
    int nOff = 4 + 4 * i;
    if (bLeftStrip)
      pDC->Draw3dRect(rcStrip.left + nOff, rcRest.top, 3, rcRest.Height(), aux.clrBtnHilite, aux.clrBtnShadow);
    else
      pDC->Draw3dRect(rcRest.left, rcStrip.top + nOff, rcRest.Width(), 3, aux.clrBtnHilite, aux.clrBtnShadow);
  }
}

// The close and expand buttons at the near end of the strip, then the auto-hide pin.
void SECControlBar::DrawStripButtons(CDC* pDC, CRect& rcRest, BOOL bLeftStrip) {
  // The order of the calls fixes the positions, since close and expand each shorten rcRest for the
  // next one. A button whose style bit is off gets an empty rectangle, in which no point can be
  // hit.
  if (m_dwExStyle & BARX_CLOSE_BUTTON) DrawCloseButton(pDC, rcRest, bLeftStrip);
  else m_rcCloseBtn.SetRectEmpty();
  if (m_dwExStyle & BARX_EXPAND_BUTTON) DrawExpandButton(pDC, rcRest, bLeftStrip);
  else m_rcExpandBtn.SetRectEmpty();
  // The pin is placed in what remains but takes nothing off rcRest; DrawCaptionStrip keeps the
  // title away from it on its own.
  if (m_bAutoHideAllowed) DrawPinButton(pDC, rcRest, bLeftStrip);
  else m_rcPinBtn.SetRectEmpty();
}

// The pin at the start of what the other buttons left of the strip: upright while pinned,
// lying on its side (needle to the left) while unpinned.
void SECControlBar::DrawPinButton(CDC* pDC, CRect& rcStrip, BOOL bLeftStrip) {
  // This is a reference, so the computed rectangle stays in the member for the hit tests in
  // OnLButtonDown, OnLButtonUp and OnBarTimer.
  CRect& rc = m_rcPinBtn;
  // The pin starts 2 pixels below the strip's top in both layouts: a strip 16 pixels wide gives a
  // pin 16 wide and 14 high.
  if (bLeftStrip) rc.SetRect(rcStrip.left, rcStrip.top + 2, rcStrip.right, rcStrip.top + rcStrip.Width());
  else rc.SetRect(rcStrip.right - rcStrip.Height(), rcStrip.top + 2, rcStrip.right, rcStrip.bottom);
  // The whole shape scales with the pin's height. At 14 the quotients are a / 8 = 1 and a / 4 = 3,
  // so the pinned head spans cx - 1 to cx + 1 and its cross bar cx - 3 to cx + 3.
  int a = rc.Height(), cx = rc.left + a / 2, cy = rc.top + a / 2;
  CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
  CPen* pOld = pDC->SelectObject(&pen);
  // A null brush leaves the inside of the pin's head open, so the strip shows through.
  HGDIOBJ hOldBrush = ::SelectObject(pDC->m_hDC, ::GetStockObject(NULL_BRUSH));
  // LineTo leaves out its end point and Rectangle its right and bottom edges, which is why several
  // coordinates below carry a + 1.
  auto line = [&](int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
  };
  if (m_bPinned) {
    pDC->Rectangle(cx - a / 8, cy - a / 4, cx + a / 8 + 1, cy + a / 8 + 1);
    line(cx - a / 4, cy + a / 8, cx + a / 4 + 1, cy + a / 8);
    line(cx, cy + a / 8, cx, cy + a / 8 + a / 4);
  } else {
    pDC->Rectangle(cx - a / 8, cy - a / 8, cx + a / 4 + 1, cy + a / 8 + 1);
    line(cx - a / 8, cy - a / 4, cx - a / 8, cy + a / 4 + 1);
    line(cx - a / 8, cy, cx - a / 8 - a / 4, cy);
  }
  ::SelectObject(pDC->m_hDC, hOldBrush);
  // The pen has to leave the DC before the CPen destructor deletes it at the end of the function.
  pDC->SelectObject(pOld);
}

// The strip as a caption: a gradient with grip dots (or a framed button-face band), the
// buttons, and the bar's title, rotated on a left strip.
void SECControlBar::DrawCaptionStrip(CDC* pDC, const CRect& rcStrip, CRect& rcRest, BOOL bLeftStrip) {
  SEC_AUX_DATA& aux = GetAuxData();
  if (IsGradientDrawStyle()) {
    CRect rcFill = rcStrip;
    // The fill reaches 2 pixels beyond the strip at both ends of its length; rcStrip itself stays
    // unchanged because the title is placed from it.
    if (bLeftStrip) rcFill.InflateRect(0, 2);
    else rcFill.InflateRect(2, 0);
    FillGradient(pDC, rcFill.left, rcFill.top, rcFill.Width(), rcFill.Height(), GetSchemeSysColor(0),
                 GetSchemeSysColor(1), bLeftStrip);
    // Grip dots: black over silver, every 4 pixels across the strip at its far end (a
    // row near the bottom of a left strip, a column near the left of a top strip).
    int nLen = bLeftStrip ? rcFill.Width() : rcFill.Height();
    // For a strip 18 pixels across, p takes 3, 7 and 11; 15 fails because 15 + 5 exceeds 18. A
    // strip narrower than 8 pixels gets no dots.
    for (int p = 3; p + 5 <= nLen; p += 4) {
      int x = bLeftStrip ? rcFill.left + p : rcFill.left + 2;
      int y = bLeftStrip ? rcFill.bottom - 5 : rcFill.top + p;
      // The silver square is shifted by one pixel and drawn first, so the black one leaves just
      // its lower right edge visible as a shadow.
      pDC->FillSolidRect(x + 1, y + 1, 2, 2, RGB(0xC0, 0xC0, 0xC0));
      pDC->FillSolidRect(x, y, 2, 2, RGB(0, 0, 0));
    }
  } else if (!IsThemedDrawStyle()) {
    pDC->FillSolidRect(rcStrip, aux.clrBtnFace);
    CBrush brush(aux.clrBtnShadow);
    pDC->FrameRect(rcStrip, &brush);
  }
  // The buttons must be placed before the title, since the shortened rcRest becomes the title's
  // clip rectangle.
  DrawStripButtons(pDC, rcRest, bLeftStrip);
  CString strTitle;
  GetWindowText(strTitle);
  // An untitled bar is finished here, with its buttons drawn and before a font exists that would
  // need deleting.
  if (strTitle.IsEmpty()) return;
  // 900 tenths of a degree turn the text by a quarter, so on a left strip it reads from bottom to
  // top.
  HFONT hFont = MakeFont("Tahoma", 80, bLeftStrip ? 900 : 0, DEFAULT_CHARSET);
  HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hFont);
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  int nOldBk = pDC->SetBkMode(TRANSPARENT);
  CRect rcClip = rcRest;
  int x, y;
  if (bLeftStrip) {
    // Reserves 15 pixels for the pin, which has not shortened rcRest itself.
    if (m_bAutoHideAllowed) rcClip.top += 15;
    x = rcStrip.left - 1;
    // Rotated text starts at the bottom and runs upwards. In the gradient style it starts 8 pixels
    // in to clear the grip dots: with the strip's bottom at 100 the fill ends at 102, the dots
    // take rows 97 to 99 and the text starts at 92.
    y = rcStrip.bottom - (IsGradientDrawStyle() ? 8 : 1);
  } else {
    if (m_bAutoHideAllowed) rcClip.right -= 15;
    x = rcStrip.left + (IsGradientDrawStyle() ? 8 : 1);
    y = rcStrip.top;
  }
  // Clipping cuts a long title off at the buttons instead of letting it run beneath them.
  pDC->ExtTextOut(x, y, ETO_CLIPPED, rcClip, strTitle, NULL);
  pDC->SetBkMode(nOldBk);
  ::SelectObject(pDC->m_hDC, hOld);
  ::DeleteObject(hFont);
}

// ---- strip buttons -----------------------------------------------------------------------------------------
namespace {
// Places a square button at the near end of the remaining strip and takes it from there.
CRect PlaceStripButton(CRect& rcStrip, BOOL bLeftStrip, const SECGripperInfo& g) {
  CRect rc;
  if (bLeftStrip) {
    // The button is 2 pixels larger on each side than the space between the outer gaps. A strip
    // from 0 to 16 with gaps of 3 gives 1 to 15, a width of 14.
    rc.left = std::max((int)rcStrip.left + g.m_cxGap1 - 2, 0);
    rc.right = std::min((int)rcStrip.right - g.m_cxGap3 + 2, (int)rcStrip.right);
    rc.top = rcStrip.top;
    // The height is taken from the width to make a square. With the strip's top at 4 the button
    // ends at 18 and the remaining strip starts at 20, after a gap of 2 pixels.
    rc.bottom = rc.top + rc.Width();
    rcStrip.top = rc.bottom + 2;
  } else {
    rc.top = std::max((int)rcStrip.top + g.m_cyGap1 - 2, 0);
    rc.bottom = std::min((int)rcStrip.bottom - g.m_cyGap3 + 2, (int)rcStrip.bottom);
    // On a top strip the buttons are laid out from the right end towards the left.
    rc.right = rcStrip.right;
    rc.left = rc.right - rc.Height();
    rcStrip.right = rc.left - 2;
  }
  return rc;
}
}  // namespace

void SECControlBar::DrawButtonGlyph(CDC* pDC, const CRect& rect, char chGlyph, COLORREF crText, int nOffset) {
  // Marlett is the Windows symbol font whose letters are caption and arrow shapes; it needs
  // SYMBOL_CHARSET to be matched. Size 60 comes out at 8 pixels.
  HFONT hFont = MakeFont("Marlett", 60, 0, SYMBOL_CHARSET);
  HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hFont);
  int nOldBk = pDC->SetBkMode(TRANSPARENT);
  COLORREF crOld = pDC->SetTextColor(crText);
  // The flat buttons pass an offset of 2 and the pressed ones 3, so the glyph moves one pixel
  // right and down while the button is held.
  pDC->TextOut(rect.left + nOffset, rect.top + nOffset, &chGlyph, 1);
  pDC->SetTextColor(crOld);
  pDC->SetBkMode(nOldBk);
  ::SelectObject(pDC->m_hDC, hOld);
  ::DeleteObject(hFont);
}

void SECControlBar::DrawCloseButton(CDC* pDC, CRect& rectStrip, BOOL bHorz) {
  // The rectangle is stored anew at each drawing, and the mouse handlers test against it. A change
  // of layout therefore reaches the hit test with the next paint.
  m_rcCloseBtn = PlaceStripButton(rectStrip, bHorz, m_gripper);
  if (m_bClosePressed) DrawCloseButtonPressed(pDC);
  else DrawCloseButtonFlat(pDC);
}

void SECControlBar::DrawCloseButtonFlat(CDC* pDC) {
  CRect rc = m_rcCloseBtn;
  if (!(m_dwExStyle & BARX_TITLE_CAPTION)) {
    // Without a title caption the system draws the button. It looks inactive on an unpinned
    // auto-hide bar, matching OnLButtonDown, which starts no close press while the bar floats.
    pDC->DrawFrameControl(rc, DFC_CAPTION, DFCS_CAPTIONCLOSE | (IsAutoHiddenUnpinned() ? DFCS_INACTIVE : 0));
    return;
  }
  SEC_AUX_DATA& aux = GetAuxData();
  if (StylesFillButtons()) pDC->FillSolidRect(rc, aux.clrBtnFace);
  DrawButtonGlyph(pDC, rc, 'r', ::GetSysColor(IsAutoHiddenUnpinned() ? COLOR_GRAYTEXT : COLOR_BTNTEXT), 2);
}

void SECControlBar::DrawCloseButtonRaised(CDC* pDC) {
  CRect rc = m_rcCloseBtn;
  if (!(m_dwExStyle & BARX_TITLE_CAPTION)) {
    pDC->DrawFrameControl(rc, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    return;
  }
  SEC_AUX_DATA& aux = GetAuxData();
  pDC->FillSolidRect(rc, aux.clrBtnFace);
  pDC->Draw3dRect(rc, aux.clrBtnHilite, aux.clrBtnShadow);
  DrawButtonGlyph(pDC, rc, 'r', ::GetSysColor(COLOR_BTNTEXT), 2);
}

void SECControlBar::DrawCloseButtonPressed(CDC* pDC) {
  CRect rc = m_rcCloseBtn;
  if (!(m_dwExStyle & BARX_TITLE_CAPTION)) {
    pDC->DrawFrameControl(rc, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    return;
  }
  SEC_AUX_DATA& aux = GetAuxData();
  if (StylesFillButtons()) pDC->FillSolidRect(rc, aux.clrBtnFace);
  // Shadow at the top left and highlight at the bottom right make the button look sunken.
  pDC->Draw3dRect(rc, aux.clrBtnShadow, aux.clrBtnHilite);
  DrawButtonGlyph(pDC, rc, 'r', ::GetSysColor(COLOR_BTNTEXT), 3);
}

void SECControlBar::UpdateExpandState(BOOL bHorz) {
  m_bArrowsHorz = bHorz;
  SECDockBar* pDock = GetSECDockBar();
  // Outside a library dock bar the two flags below keep their last values; just the arrow
  // direction has been updated.
  if (pDock == NULL) return;
  // The flag tells what the next click does: TRUE expands the bar, FALSE contracts one that is
  // already expanded. The arrow, the tool tip and OnLButtonUp all read it.
  m_bExpandable = !pDock->IsBarExpanded(this);
  // A bar alone in its row has no neighbour to take room from, so its button is greyed and
  // OnLButtonDown ignores it.
  m_bExpandEnabled = !pDock->IsOnlyBarInRow(this);
}

void SECControlBar::DrawExpandButton(CDC* pDC, CRect& rectStrip, BOOL bHorz) {
  m_rcExpandBtn = PlaceStripButton(rectStrip, bHorz, m_gripper);
  // A bar on the top or bottom shares its row left to right: its arrows point sideways.
  UpdateExpandState(bHorz);
  if (m_bExpandPressed) DrawExpandButtonPressed(pDC);
  else DrawExpandButtonFlat(pDC);
}

namespace {
UINT ExpandArrowState(BOOL bHorz, BOOL bExpandable) {
  // The arrow turns round once the bar is expanded: left becomes right on a left strip, up becomes
  // down on a top strip.
  if (bHorz) return bExpandable ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
  return bExpandable ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
}
char ExpandGlyph(BOOL bHorz, BOOL bExpandable) {
  // In Marlett the characters 3, 4, 5 and 6 are the arrows left, right, up and down, matching the
  // scroll states above.
  if (bHorz) return bExpandable ? '3' : '4';
  return bExpandable ? '5' : '6';
}
}  // namespace

void SECControlBar::DrawExpandButtonFlat(CDC* pDC) {
  CRect rc = m_rcExpandBtn;
  if (!(m_dwExStyle & BARX_TITLE_CAPTION)) {
    // The system-drawn arrow gets one more pixel on the left and top; the stored hit rectangle is
    // not changed.
    CRect rcCtl(rc.left - 1, rc.top - 1, rc.right, rc.bottom);
    pDC->DrawFrameControl(rcCtl, DFC_SCROLL,
                          ExpandArrowState(m_bArrowsHorz, m_bExpandable) | (m_bExpandEnabled ? 0 : DFCS_INACTIVE));
    return;
  }
  if (StylesFillButtons()) pDC->FillSolidRect(rc, GetAuxData().clrBtnFace);
  DrawButtonGlyph(pDC, rc, ExpandGlyph(m_bArrowsHorz, m_bExpandable),
                  ::GetSysColor(m_bExpandEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), 2);
}

void SECControlBar::DrawExpandButtonRaised(CDC* pDC) {
  CRect rc = m_rcExpandBtn;
  if (!(m_dwExStyle & BARX_TITLE_CAPTION)) {
    CRect rcCtl(rc.left - 1, rc.top - 1, rc.right, rc.bottom);
    pDC->DrawFrameControl(rcCtl, DFC_SCROLL,
                          ExpandArrowState(m_bArrowsHorz, m_bExpandable) | (m_bExpandEnabled ? 0 : DFCS_INACTIVE));
    return;
  }
  SEC_AUX_DATA& aux = GetAuxData();
  pDC->FillSolidRect(rc, aux.clrBtnFace);
  pDC->Draw3dRect(rc, aux.clrBtnShadow, aux.clrBtnHilite);
  DrawButtonGlyph(pDC, rc, ExpandGlyph(m_bArrowsHorz, m_bExpandable),
                  ::GetSysColor(m_bExpandEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), 2);
}

void SECControlBar::DrawExpandButtonPressed(CDC* pDC) {
  CRect rc = m_rcExpandBtn;
  if (!(m_dwExStyle & BARX_TITLE_CAPTION)) {
    CRect rcCtl(rc.left - 1, rc.top - 1, rc.right, rc.bottom);
    // A disabled button is drawn inactive even here, so it does not appear pushed.
    pDC->DrawFrameControl(rcCtl, DFC_SCROLL,
                          ExpandArrowState(m_bArrowsHorz, m_bExpandable) |
                              (m_bExpandEnabled ? DFCS_PUSHED : DFCS_INACTIVE));
    return;
  }
  SEC_AUX_DATA& aux = GetAuxData();
  if (StylesFillButtons()) pDC->FillSolidRect(rc, aux.clrBtnFace);
  pDC->Draw3dRect(rc, aux.clrBtnShadow, aux.clrBtnHilite);
  DrawButtonGlyph(pDC, rc, ExpandGlyph(m_bArrowsHorz, m_bExpandable),
                  ::GetSysColor(m_bExpandEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), 3);
}

// ---- mouse on the strip ----------------------------------------------------------------------------------
void SECControlBar::CancelButtonPresses() {
  // Leaves early when nothing is pressed, which spares the DC and the redraw on ordinary clicks.
  if (!m_bClosePressed && !m_bExpandPressed) return;
  CClientDC dc(this);
  if (m_bClosePressed) {
    // The buttons are redrawn at once through a client DC, without waiting for a paint message.
    // Mouse capture is not released here; OnLButtonUp does that beforehand.
    m_bClosePressed = FALSE;
    DrawCloseButtonFlat(&dc);
  }
  if (m_bExpandPressed) {
    m_bExpandPressed = FALSE;
    DrawExpandButtonFlat(&dc);
  }
}

BOOL SECControlBar::IsLibraryFrame(CWnd* pWnd) const {
  // The library's frames are those whose edge dock bars are the library's: the strip
  // buttons lay out and re-dock through them.
  if (pWnd == NULL || pWnd->m_hWnd == NULL || !pWnd->IsFrameWnd()) return FALSE;
  CFrameWnd* pFrame = static_cast<CFrameWnd*>(pWnd);
  // The loop relies on the framework numbering its four edge dock bars consecutively from top to
  // bottom. One library dock bar among them is enough.
  for (UINT nID = AFX_IDW_DOCKBAR_TOP; nID <= AFX_IDW_DOCKBAR_BOTTOM; nID++) {
    CControlBar* pDock = pFrame->GetControlBar(nID);
    if (pDock != NULL && pDock->IsKindOf(RUNTIME_CLASS(SECDockBar))) return TRUE;
  }
  return FALSE;
}

void SECControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if ((m_dwExStyle & BARX_CLOSE_BUTTON) && m_rcCloseBtn.PtInRect(point)) {
    // On a floating bar the click is swallowed without starting a press, so it does not begin a
    // drag either.
    if (IsFloating()) {
      m_bClosePressed = FALSE;
    } else if (!m_bClosePressed && CanPressCloseButton()) {
      m_bClosePressed = TRUE;
      CClientDC dc(this);
      DrawCloseButtonPressed(&dc);
      // Capture brings the button release to this bar even when the cursor has left it, so a press
      // can be cancelled outside.
      SetCapture();
    }
    return;
  }
  // The enabled flag is part of the condition, so a click on a greyed expand button goes on to the
  // drag handling below.
  if ((m_dwExStyle & BARX_EXPAND_BUTTON) && m_bExpandEnabled && m_rcExpandBtn.PtInRect(point)) {
    if (IsFloating()) {
      m_bExpandPressed = FALSE;
    } else if (!m_bExpandPressed && CanPressExpandButton()) {
      m_bExpandPressed = TRUE;
      CClientDC dc(this);
      DrawExpandButtonPressed(&dc);
      SetCapture();
    }
    return;
  }
  // The pin keeps no pressed flag; OnLButtonUp toggles it by the position of the release.
  if (m_bAutoHideAllowed && m_rcPinBtn.PtInRect(point)) {
    SetCapture();
    return;
  }
  // A floating bar that allows auto-hiding cannot be dragged by its surface, so the click ends
  // here.
  if (IsFloating() && m_bAutoHideAllowed) return;
  CancelButtonPresses();
  CFrameWnd* pFrame = GetParentFrame();
  // When the floating parent is not a mini dock frame, such as an MDI child, the base class's
  // docking drag is bypassed in favour of default processing.
  if (IsFloating() && (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))) {
    Default();
    return;
  }
  CControlBar::OnLButtonDown(nFlags, point);
}

void SECControlBar::OnLButtonUp(UINT, CPoint point) {
  // This check guards the cast to CFrameWnd below and the layout calls made through it.
  if (!IsLibraryFrame(m_pCreatingParent)) {
    Default();
    return;
  }
  // Capture is given back before acting, because the actions below may hide the bar or move it to
  // another parent.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  CFrameWnd* pFrame = static_cast<CFrameWnd*>(m_pCreatingParent);
  if (m_bClosePressed && m_rcCloseBtn.PtInRect(point)) {
    m_bClosePressed = FALSE;
    // An auto-hidden bar goes back to its side first, so that it is docked when shown again.
    if (m_bAutoHideAllowed && m_dwLastSide != 0) DockBackFromAutoHideBar(FALSE);
    SendMessage(WM_COMMAND, ID_SEC_HIDE);
    // The command above may have hidden the bar already, so the window is hidden here just if it
    // is still visible.
    if (GetStyle() & WS_VISIBLE) ShowWindow(SW_HIDE);
    // Nothing is moved or resized; SWP_DRAWFRAME makes Windows recalculate and redraw the frame.
    // The RecalcLayout that follows lets the docking frame reuse the room.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_DRAWFRAME);
    pFrame->RecalcLayout();
    return;
  }
  if (m_bExpandPressed && m_bExpandEnabled && m_rcExpandBtn.PtInRect(point)) {
    CClientDC dc(this);
    m_bExpandPressed = FALSE;
    DrawExpandButtonFlat(&dc);
    if (SECDockBar* pDock = GetSECDockBar()) {
      // The flag is saved before ExpandBar changes the row. The call passes 1 to expand and 2 for
      // a bar that is already expanded.
      m_bWasExpanded = m_bExpandable;
      pDock->ExpandBar(this, m_bExpandable ? 1 : 2);
    }
    // Neighbours in the row may have changed size too, so the whole frame is redrawn with its
    // children. There is no return: control goes on to the layout at the end.
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE | RDW_FRAME);
  }
  if (m_bAutoHideAllowed && m_rcPinBtn.PtInRect(point)) {
    CancelButtonPresses();
    TogglePinned();
    return;
  }
  // A press released outside its button ends here: the flag is cleared and the button redrawn
  // flat, with no command carried out.
  CancelButtonPresses();
  pFrame->RecalcLayout();
  Default();
}

void SECControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // Double clicks on the buttons are swallowed, since the base class would otherwise take them as
  // a request to switch between docked and floating.
  if (((m_dwExStyle & BARX_CLOSE_BUTTON) && m_rcCloseBtn.PtInRect(point)) ||
      ((m_dwExStyle & BARX_EXPAND_BUTTON) && m_rcExpandBtn.PtInRect(point)) || (IsFloating() && IsAutoHiddenUnpinned()))
    return;
  CFrameWnd* pFrame = GetParentFrame();
  if (IsFloating() && (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))) {
    Default();
    return;
  }
  CControlBar::OnLButtonDblClk(nFlags, point);
}

INT_PTR SECControlBar::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  INT_PTR nHit = CControlBar::OnToolHitTest(point, pTI);
  if (nHit != -1) return nHit;
  // The result -1 means no tool here. It applies to bars without tool tips and to floating ones,
  // whose strip buttons do not act.
  if (!(m_dwStyle & CBRS_TOOLTIPS) || m_pDockBar == NULL || IsFloating()) return -1;
  const CString* pText = NULL;
  CRect rc;
  if ((m_dwExStyle & BARX_CLOSE_BUTTON) && m_rcCloseBtn.PtInRect(point)) {
    nHit = SEC_HIT_CLOSE_BUTTON;
    pText = &m_gripper.m_strCloseTip;
    rc = m_rcCloseBtn;
  } else if ((m_dwExStyle & BARX_EXPAND_BUTTON) && m_rcExpandBtn.PtInRect(point)) {
    nHit = SEC_HIT_EXPAND_BUTTON;
    // The text follows the state from the last drawing: the expand tip while the bar can grow, the
    // contract tip once it is expanded.
    pText = m_bExpandable ? &m_gripper.m_strExpandTip : &m_gripper.m_strContractTip;
    rc = m_rcExpandBtn;
  } else {
    return -1;
  }
  // Callers may pass NULL to learn just the hit code.
  if (pTI != NULL) {
    // The tool-tip control copies the text when the tool is added.
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)nHit;
    pTI->rect = rc;
    pTI->lpszText = const_cast<LPSTR>((LPCSTR)*pText);
  }
  return nHit;
}

void SECControlBar::OnBarTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == 2) {
    CRect rectPin = m_rcPinBtn;
    // GetMessagePos reports screen coordinates, so the pin's rectangle is converted to match.
    ClientToScreen(rectPin);
    DWORD dwPos = ::GetMessagePos();
    // The casts to short keep the sign on monitors left of or above the primary one: a low word of
    // 0xFFF6 means -10, but without the cast it would read as 65526.
    CPoint pt((short)LOWORD(dwPos), (short)HIWORD(dwPos));
    if (!rectPin.PtInRect(pt)) SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_DRAWFRAME);
  }
  DefWindowProc(WM_TIMER, nIDEvent, 0);
}

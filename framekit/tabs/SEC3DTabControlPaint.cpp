// SEC3DTabControlPaint.cpp - the classic and the flat look of the tab strip: background,
// page edge, tab outlines for the four sides, icon and label, focus rectangle and the
// embossed picture of a disabled tab. Painting is double-buffered.
#include "SECTabControl.h"

#include "SECBitmapDraw.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

#include <initializer_list>

namespace {
// Draws connected lines through the points with the pen.
void Chain(CDC* pDC, HPEN hPen, std::initializer_list<POINT> points) {
  HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hPen);
  const POINT* p = points.begin();
  ::MoveToEx(pDC->m_hDC, p->x, p->y, NULL);
  for (++p; p != points.end(); ++p) ::LineTo(pDC->m_hDC, p->x, p->y);
  ::SelectObject(pDC->m_hDC, hOld);
}

// A one-pixel pen of a colour for the time of one paint.
class TempPen {
public:
  explicit TempPen(COLORREF cr) : m_h(::CreatePen(PS_SOLID, 1, cr)) {}
  ~TempPen() { ::DeleteObject(m_h); }
  operator HPEN() const { return m_h; }

private:
  HPEN m_h;
};

// Covers x1 up to x2 - 1, so a call with the left and right of a rectangle fills exactly its
// width.
void HLine(CDC* pDC, int x1, int x2, int y, COLORREF cr) {
  TempPen pen(cr);
  Chain(pDC, pen, {{x1, y}, {x2, y}});
}

void VLine(CDC* pDC, int x, int y1, int y2, COLORREF cr) {
  TempPen pen(cr);
  Chain(pDC, pen, {{x, y1}, {x, y2}});
}
}  // namespace

// A tinted form of the button highlight: hue and lightness stay and the saturation goes up by 100,
// capped at 240. A saturation of 60 becomes 160, one of 180 becomes 240.
COLORREF SEC3DTabControl::LightTabColor() {
  WORD h, l, s;
  RGBToHLS(::GetSysColor(COLOR_BTNHIGHLIGHT), &h, &l, &s);
  s = (WORD)(s + 100 > 240 ? 240 : s + 100);
  return HLSToRGB(h, l, s);
}

// An opaque text output without characters fills the rectangle with the background colour, which
// saves creating a brush. The previous colour is put back, so callers' text settings are
// untouched.
void SEC3DTabControl::FillSolid(CDC* pDC, int x, int y, int cx, int cy, COLORREF cr) {
  const COLORREF crOld = ::SetBkColor(pDC->m_hDC, cr);
  RECT rc = {x, y, x + cx, y + cy};
  ::ExtTextOutA(pDC->m_hDC, 0, 0, ETO_OPAQUE, &rc, "", 0, NULL);
  ::SetBkColor(pDC->m_hDC, crOld);
}

// Paints into a memory bitmap in a fixed order: background, other tabs, page edge, current tab.
// The current tab has to come last, since it covers its neighbours' ends and the stretch of page
// edge where it opens to the page.
void SEC3DTabControl::OnPaint() {
  // Created before any early return, because its BeginPaint validates the update region; without
  // that, WM_PAINT would keep coming.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CDC mem;
  CBitmap bmp;
  if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) return;
  CBitmap* pOldBmp = mem.SelectObject(&bmp);
  mem.SetBkMode(TRANSPARENT);
  mem.SetTextColor(m_crText[0]);
  CFont* pOldFont = mem.SelectObject(&m_fonts[0]);
  CPen* pOldPen = mem.SelectObject(&m_pens[0]);
  DrawBackground(&mem, rc);
  for (int i = 0; i < GetTabCount(); i++)
    if (!(m_bHasCurrent && i == m_nCurrentTab)) DrawTab(&mem, i);
  DrawPageEdge(&mem, rc);
  CRect rcClip, rcMeet;
  dc.GetClipBox(&rcClip);
  // The current tab is skipped when it lies outside the area to be repainted, as the final copy is
  // clipped to that area anyway.
  if (m_bHasCurrent && IsValidTab(m_nCurrentTab) && rcMeet.IntersectRect(&Get3DTab(m_nCurrentTab).m_rect, &rcClip)) {
    // The drawing routines take text colour, font and pen from the DC, so these three selections
    // are what sets the current tab apart in the classic look.
    mem.SetTextColor(m_crText[1]);
    mem.SelectObject(&m_fonts[1]);
    mem.SelectObject(&m_pens[1]);
    DrawTab(&mem, m_nCurrentTab);
  }
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap is destroyed before the memory DC, being declared after it, and GDI does not delete
  // a selected bitmap; so the old objects must go back in first.
  mem.SelectObject(pOldPen);
  mem.SelectObject(pOldFont);
  mem.SelectObject(pOldBmp);
}

// The classic look is plain button face. The flat look tries gradient, then theme, and falls back
// to a light fill with a face-coloured border.
void SEC3DTabControl::DrawBackground(CDC* pDC, const CRect& rc) {
  const DWORD dwStyle = GetStyle();
  if (!(dwStyle & TabStyleFlat)) {
    FillSolid(pDC, rc.left, rc.top, rc.Width(), rc.Height(), ::GetSysColor(COLOR_BTNFACE));
    return;
  }
  const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  if (IsGradientDrawStyle()) {
    const COLORREF crEnds = GetSchemeSysColor(2), crMiddle = GetSchemeSysColor(1);
    if (IsHorizontal()) {
      // The halves get the two colours in opposite order and so mirror each other. The second
      // takes the remainder, so a width of 101 is split into 50 and 51 with no gap.
      const int nHalf = rc.Width() / 2;
      FillGradient(pDC, L, T, nHalf, rc.Height(), crMiddle, crEnds, TRUE);
      FillGradient(pDC, L + nHalf, T, rc.Width() - nHalf, rc.Height(), crEnds, crMiddle, TRUE);
    } else {
      const int nHalf = rc.Height() / 2;
      FillGradient(pDC, L, T, rc.Width(), nHalf, crMiddle, crEnds, FALSE);
      FillGradient(pDC, L, T + nHalf, rc.Width(), rc.Height() - nHalf, crEnds, crMiddle, FALSE);
    }
    return;
  }
  if (IsThemedDrawStyle()) {
    HTHEME hTheme = Theme();
    // Returns only if the theme really drew. With no theme, an undefined part or a failed call,
    // the plain fill below still paints the strip.
    if (hTheme != NULL && SafeIsThemePartDefined(hTheme, 5, 1) &&
        SUCCEEDED(SafeDrawThemeBackground(hTheme, pDC->m_hDC, 5, 1, &rc, NULL)))
      return;
  }
  const COLORREF crLight = LightTabColor();
  TempPen face(::GetSysColor(COLOR_BTNFACE));
  switch (SideBit()) {
    case TabStyleBottom:
      FillSolid(pDC, L, B - 2, rc.Width(), 2, ::GetSysColor(COLOR_BTNFACE));
      // The light fill ends at row B - 4. The face line drawn next covers row B - 3 and the fill
      // above covers the last two, so no row of the bitmap is left unpainted.
      FillSolid(pDC, L, T, rc.Width(), B - 3 - T, crLight);
      Chain(pDC, face, {{L, T}, {L, B - 3}, {R - 1, B - 3}, {R - 1, T}});
      break;
    case TabStyleTop:
      FillSolid(pDC, L, T, rc.Width(), rc.Height(), crLight);
      Chain(pDC, face, {{L, B - 3}, {L, T}, {R - 1, T}, {R - 1, B - 3}});
      break;
    case TabStyleLeft:
      FillSolid(pDC, L, T, rc.Width(), rc.Height(), crLight);
      Chain(pDC, face, {{R - 1, T}, {L, T}, {L, B - 1}, {R - 1, B - 1}});
      break;
    default:
      FillSolid(pDC, L, T, rc.Width(), rc.Height(), crLight);
      Chain(pDC, face, {{L, T}, {R - 1, T}, {R - 1, B - 1}, {L, B - 1}});
      break;
  }
}

// Draws the border between strip and pages over the full length, across the tabs already painted.
// The current tab is drawn afterwards and breaks it.
void SEC3DTabControl::DrawPageEdge(CDC* pDC, const CRect& rc) {
  const DWORD dwStyle = GetStyle();
  const DWORD dwSide = SideBit();
  const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
  if (dwStyle & TabStyleFlat) {
    const COLORREF crBlack = RGB(0, 0, 0);
    switch (dwSide) {
      case TabStyleBottom:
        FillSolid(pDC, L, T, rc.Width(), 2, crFace);
        // This row is also the first row of the tabs, which RecalcLayout places at rc.top + 2, so
        // the fill of the current tab wipes the line out and joins the tab to the page.
        HLine(pDC, L, R, T + 2, crBlack);
        break;
      case TabStyleTop:
        FillSolid(pDC, L, B - 2, rc.Width(), 2, crFace);
        HLine(pDC, L, R, B - 3, crBlack);
        break;
      case TabStyleLeft:
        FillSolid(pDC, R - 2, T, 2, rc.Height(), crFace);
        VLine(pDC, R - 3, T, B, crBlack);
        break;
      case TabStyleRight:
        FillSolid(pDC, L, T, 2, rc.Height(), crFace);
        VLine(pDC, L + 2, T, B, crBlack);
        break;
    }
    return;
  }
  // Classic: highlight, face, shadow, black in the order of growing x or y; the two lines
  // next to the pages are left out under TabStyleNoPageEdge.
  const COLORREF crs[4] = {::GetSysColor(COLOR_BTNHIGHLIGHT), crFace, ::GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0)};
  // The pages lie before the strip for bottom and right tabs and after it for top and left ones.
  // That is why the first two lines are dropped in the one case and the last two in the other.
  const BOOL bNoEdge = (dwStyle & TabStyleNoPageEdge) != 0;
  for (int k = 0; k < 4; k++) {
    switch (dwSide) {
      case TabStyleBottom:
        if (!(bNoEdge && k < 2)) HLine(pDC, L, R, T + k, crs[k]);
        break;
      case TabStyleTop:
        if (!(bNoEdge && k >= 2)) HLine(pDC, L, R, B - 4 + k, crs[k]);
        break;
      case TabStyleLeft:
        if (!(bNoEdge && k >= 2)) VLine(pDC, R - 4 + k, T, B, crs[k]);
        break;
      case TabStyleRight:
        if (!(bNoEdge && k < 2)) VLine(pDC, L + k, k == 2 ? T + 1 : T, B, crs[k]);
        break;
    }
  }
  if (bNoEdge && dwSide == TabStyleRight) HLine(pDC, L, L + 3, T, crs[0]);
}

// Fills the tab's area and hands over to the outline routine for its side, which in turn draws the
// content. Ordinary and current tabs both pass through here, with the DC set up by OnPaint.
void SEC3DTabControl::DrawTab(CDC* pDC, int nIndex) {
  SEC3DTab* pTab = &Get3DTab(nIndex);
  const DWORD dwStyle = GetStyle();
  const DWORD dwSide = SideBit();
  const BOOL bFlat = (dwStyle & TabStyleFlat) != 0;
  const BOOL bCurrent = m_bHasCurrent && nIndex == m_nCurrentTab;
  CRect rc = pTab->m_rect;
  // The classic bottom outline draws on column rc.right itself. With the tab at 50 to 100 this
  // makes 99 the last column used, which keeps the line off the next tab.
  if (dwStyle & TabStyleBottom) rc.right--;
  if (dwStyle & TabStyleRight) rc.bottom -= 2;
  if (!bFlat) {
    // For the current tab this also removes the part of the page edge it overlaps: the shadow and
    // black lines for bottom and right tabs, the highlight line for top and left ones. The tab
    // then borders directly on the face-coloured line.
    FillSolid(pDC, rc.left, rc.top, rc.Width(), rc.Height(), ::GetSysColor(COLOR_BTNFACE));
  } else {
    CRect rcFill = rc;
    // Top and left tabs end one pixel short of the black line of DrawPageEdge, so the fill is
    // extended by one to cover it. Bottom and right tabs begin on that line and need no extension.
    if (bCurrent && (dwStyle & TabStyleTop)) rcFill.bottom++;
    if (bCurrent && (dwStyle & TabStyleLeft)) rcFill.right++;
    const COLORREF cr = bCurrent ? ::GetSysColor(COLOR_BTNFACE) : LightTabColor();
    if (IsGradientDrawStyle()) {
      // In the gradient and themed looks, tabs other than the current one get no fill, so the
      // strip's background shows through.
      if (bCurrent)
        FillGradient(pDC, rcFill.left, rcFill.top, rcFill.Width(), rcFill.Height(), GetSchemeSysColor(1),
                     GetSchemeSysColor(2), IsVertical());
    } else if (IsThemedDrawStyle()) {
      if (bCurrent) {
        CRect rcTheme = rcFill;
        rcTheme.right++;
        HTHEME hTheme = Theme();
        // A missing theme or a failed draw falls back to the solid fill, so the page edge is still
        // covered.
        if (hTheme == NULL || FAILED(SafeDrawThemeBackground(hTheme, pDC->m_hDC, 1, 3, &rcTheme, NULL)))
          FillSolid(pDC, rcFill.left, rcFill.top, rcFill.Width(), rcFill.Height(), cr);
      }
    } else {
      FillSolid(pDC, rcFill.left, rcFill.top, rcFill.Width(), rcFill.Height(), cr);
    }
  }
  const CRect rcSaved = pTab->m_rect;
  // Must be put back below, since hit testing, invalidation and dragging read the same field; a
  // return between the two assignments would leave the shrunken rectangle in place.
  pTab->m_rect = rc;  // the outline routines take the rectangle as drawn
  switch (dwSide) {
    case TabStyleTop: DrawTopTab(pDC, pTab, bFlat); break;
    case TabStyleLeft: DrawLeftTab(pDC, pTab, bFlat); break;
    case TabStyleRight: DrawRightTab(pDC, pTab, bFlat); break;
    default: DrawBottomTab(pDC, pTab, bFlat); break;
  }
  pTab->m_rect = rcSaved;
}

// Draws the flat outline: a single separator at the far end of an ordinary tab, a frame for the
// current one. The current tab is recognised by its address, because its rectangle is altered
// during drawing.
void SEC3DTabControl::DrawFlatOutline(CDC* pDC, SEC3DTab* pTab, DWORD dwSide, const CRect& rc) {
  const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
  const BOOL bCurrent = m_bHasCurrent && IsValidTab(m_nCurrentTab) && &Get3DTab(m_nCurrentTab) == pTab;
  if (!bCurrent) {
    TempPen shadow(::GetSysColor(COLOR_BTNSHADOW));
    switch (dwSide) {
      case TabStyleTop: Chain(pDC, shadow, {{R - 1, T + 2}, {R - 1, B - 2}}); break;
      case TabStyleLeft: Chain(pDC, shadow, {{L + 2, B - 1}, {R - 2, B - 1}}); break;
      case TabStyleRight: Chain(pDC, shadow, {{L + 3, B - 1}, {R - 1, B - 1}}); break;
      default: Chain(pDC, shadow, {{R - 1, T + 3}, {R - 1, B - 1}}); break;
    }
    return;
  }
  // Highlight and light lines belong to the plain flat look; over a gradient or theme only the
  // frame lines are drawn.
  const BOOL bPlain = !IsGradientDrawStyle() && !IsThemedDrawStyle();
  TempPen hilite(::GetSysColor(COLOR_BTNHIGHLIGHT)), frame(::GetSysColor(COLOR_WINDOWFRAME)), light(LightTabColor());
  switch (dwSide) {
    case TabStyleTop:
      if (bPlain) Chain(pDC, hilite, {{L, B}, {L, T}, {R, T}});
      // Runs through row B, one below the tab, so that the frame meets the black page line there.
      Chain(pDC, frame, {{R - 1, T + 1}, {R - 1, B + 1}});
      // Falls on the separator that the previous tab drew at its own R - 1 over the same rows, and
      // so wipes it out beside the current tab. The left side does the same at T - 1.
      if (bPlain) Chain(pDC, light, {{L - 1, T + 2}, {L - 1, B - 2}});
      break;
    case TabStyleLeft:
      if (bPlain) Chain(pDC, hilite, {{R, T}, {L, T}, {L, B + 1}});
      Chain(pDC, frame, {{L + 1, B}, {R, B}});
      if (bPlain) Chain(pDC, light, {{L + 2, T - 1}, {R - 2, T - 1}});
      break;
    case TabStyleRight:
      if (bPlain) Chain(pDC, hilite, {{L, T}, {R + 1, T}});
      Chain(pDC, frame, {{R, T + 1}, {R, B - 2}, {L - 1, B - 2}});
      if (bPlain) Chain(pDC, light, {{L + 3, T - 1}, {R - 1, T - 1}});
      break;
    default:
      if (bPlain) {
        Chain(pDC, hilite, {{L, T}, {L, B + 1}});
        Chain(pDC, frame, {{L + 1, B}, {R - 1, B}, {R - 1, T - 1}});
        Chain(pDC, light, {{L - 1, T + 3}, {L - 1, B - 1}});
      } else {
        // The leading frame line as well: the gradient does not set the tab off on its own.
        Chain(pDC, frame, {{L, B}, {R - 1, B}, {R - 1, T - 1}});
        Chain(pDC, frame, {{L, B}, {L, T - 1}});
      }
      break;
  }
}

// Works on a copy of the rectangle: the narrow edge pulls in the outline alone, while
// DrawTabContent still places icon and label by the tab's own rectangle.
void SEC3DTabControl::DrawBottomTab(CDC* pDC, SEC3DTab* pTab, BOOL bFlat) {
  CRect rc = pTab->m_rect;
  if (bFlat) {
    DrawFlatOutline(pDC, pTab, TabStyleBottom, rc);
  } else {
    if (GetStyle() & TabStyleNarrowEdge) rc.right--;
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    // OnPaint has selected m_pens[0] or m_pens[1]; fetching the pen from the DC lets one routine
    // serve both kinds of tab.
    HPEN hTabPen = (HPEN)::GetCurrentObject(pDC->m_hDC, OBJ_PEN);
    Chain(pDC, IsThemedDrawStyle() ? (HPEN)m_penShadow.m_hObject : (HPEN)m_penHilight.m_hObject,
          {{L, T + 1}, {L, B - 2}});
    Chain(pDC, (HPEN)m_penShadow.m_hObject,
          {{L + 1, B - 2}, {L + 1, B - 1}, {R - 2, B - 1}, {R - 2, B - 2}, {R - 1, B - 2}, {R - 1, T}, {R, T}});
    // The step from (R, B - 2) to (R - 2, B) cuts the outer corner, with the shadow line one pixel
    // inside it.
    Chain(pDC, hTabPen, {{R, T + 2}, {R, B - 2}, {R - 2, B}, {L + 2, B}});
  }
  DrawTabContent(pDC, pTab, bFlat);
}

void SEC3DTabControl::DrawTopTab(CDC* pDC, SEC3DTab* pTab, BOOL bFlat) {
  CRect rc = pTab->m_rect;
  if (bFlat) {
    DrawFlatOutline(pDC, pTab, TabStyleTop, rc);
  } else {
    if (GetStyle() & TabStyleNarrowEdge) rc.right--;
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    HPEN hTabPen = (HPEN)::GetCurrentObject(pDC->m_hDC, OBJ_PEN);
    // Highlight on the left and top edges, shadow and black on the right, with both upper corners
    // cut. The side lines end at row B - 1, leaving the page side open.
    Chain(pDC, (HPEN)m_penHilight.m_hObject, {{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 2, T}});
    Chain(pDC, (HPEN)m_penShadow.m_hObject, {{R - 2, T + 1}, {R - 1, T + 2}, {R - 1, B}});
    Chain(pDC, hTabPen, {{R - 1, T + 1}, {R, T + 2}, {R, B}});
  }
  DrawTabContent(pDC, pTab, bFlat);
}

void SEC3DTabControl::DrawLeftTab(CDC* pDC, SEC3DTab* pTab, BOOL bFlat) {
  CRect rc = pTab->m_rect;
  if (bFlat) {
    DrawFlatOutline(pDC, pTab, TabStyleLeft, rc);
  } else {
    // Tabs on a vertical strip follow each other downwards, so the narrow edge shortens the
    // outline at the bottom instead of at the right.
    if (GetStyle() & TabStyleNarrowEdge) rc.bottom--;
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    HPEN hTabPen = (HPEN)::GetCurrentObject(pDC->m_hDC, OBJ_PEN);
    Chain(pDC, (HPEN)m_penShadow.m_hObject, {{L + 1, B - 2}, {L + 2, B - 1}, {R, B - 1}});
    Chain(pDC, (HPEN)m_penHilight.m_hObject, {{L, B - 2}, {L, T + 2}, {L + 2, T}, {R, T}});
    Chain(pDC, hTabPen, {{L + 1, B - 1}, {L + 2, B}, {R, B}});
  }
  DrawTabContent(pDC, pTab, bFlat);
}

void SEC3DTabControl::DrawRightTab(CDC* pDC, SEC3DTab* pTab, BOOL bFlat) {
  CRect rc = pTab->m_rect;
  if (bFlat) {
    DrawFlatOutline(pDC, pTab, TabStyleRight, rc);
  } else {
    if (GetStyle() & TabStyleNarrowEdge) rc.bottom--;
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    HPEN hTabPen = (HPEN)::GetCurrentObject(pDC->m_hDC, OBJ_PEN);
    Chain(pDC, (HPEN)m_penHilight.m_hObject, {{L, T}, {R - 2, T}});
    Chain(pDC, (HPEN)m_penShadow.m_hObject, {{R - 2, T}, {R - 1, T + 1}, {R - 1, B - 2}});
    Chain(pDC, hTabPen, {{R, T + 2}, {R, B - 2}});
    // Starts on the very pixel where the shadow chain above stopped without painting it, so the
    // edge has no hole at the corner. The tab pen's second chain continues its first in the same
    // way at (R, B - 2).
    Chain(pDC, (HPEN)m_penShadow.m_hObject, {{R - 1, B - 2}, {R - 2, B - 1}, {L, B - 1}});
    Chain(pDC, hTabPen, {{R, B - 2}, {R - 2, B}, {L, B}});
  }
  DrawTabContent(pDC, pTab, bFlat);
}

// Works out where icon and label go, then takes one of two ways: the embossed picture for a
// disabled tab, or focus rectangle, text colour and DrawLabel for the rest. The DC must already
// hold the font the label is drawn with.
void SEC3DTabControl::DrawTabContent(CDC* pDC, SEC3DTab* pTab, BOOL bFlat) {
  const DWORD dwSide = SideBit();
  const CRect& rc = pTab->m_rect;
  SIZE size = {0, 0};
  if (m_bLabelsShown && !pTab->m_csLabel.IsEmpty())
    ::GetTextExtentPoint32A(pDC->m_hDC, pTab->m_csLabel, pTab->m_csLabel.GetLength(), &size);
  const BOOL bHorz = (dwSide & (TabStyleBottom | TabStyleTop)) != 0;
  // The extent is measured as for horizontal text, so for turned text width and height change
  // places.
  if (!bHorz) std::swap(size.cx, size.cy);
  const int midX = (rc.left + rc.right) / 2, midY = (rc.top + rc.bottom) / 2;
  int x, y;
  // The position is where the text starts. On a left strip it begins near the bottom and runs up,
  // with the letters' tops to the left; on a right strip it begins near the top and runs down,
  // with the tops to the right, hence the plus sign for x.
  if (bHorz) {
    x = rc.left + 6;
    y = midY - size.cy / 2;
  } else if (dwSide == TabStyleLeft) {
    x = midX - size.cx / 2;
    y = rc.bottom - 6;
  } else {
    x = midX + size.cx / 2;
    y = rc.top + 6;
  }
  int xIcon = 0, yIcon = 0;
  if (pTab->m_hIcon != NULL) {
    if (bHorz) {
      xIcon = x;
      yIcon = midY - 8;
      // With the tab's left edge at 50, the icon goes to 56 and the label to 75. On a left strip
      // the shift is upwards: for a bottom of 100, y is 94, the icon covers 78 to 93 and the text
      // starts at 75.
      x += 19;
    } else {
      xIcon = midX - 8;
      yIcon = dwSide == TabStyleLeft ? y - 16 : y;
      y += dwSide == TabStyleLeft ? -19 : 19;
    }
  }
  // If the bitmaps for the embossed picture cannot be made, the tab is drawn like an enabled one
  // instead of staying blank.
  if (!pTab->m_bEnabled && DrawDisabledContent(pDC, pTab, xIcon, yIcon, x, y)) return;
  if (ParentHasTabStop() && pTab->m_bSelected && ::GetFocus() == m_hWnd && pTab->m_bEnabled) {
    CRect rcFocus;
    switch (dwSide) {
      case TabStyleTop: rcFocus.SetRect(rc.left + 2, rc.top + 2, rc.right - 3, rc.bottom - 1); break;
      case TabStyleBottom: rcFocus.SetRect(rc.left + 2, rc.top + 1, rc.right - 3, rc.bottom - 2); break;
      case TabStyleLeft: rcFocus.SetRect(rc.left + 2, rc.top + 2, rc.right - 1, rc.bottom - 3); break;
      default: rcFocus.SetRect(rc.left + 1, rc.top + 2, rc.right - 2, rc.bottom - 3); break;
    }
    // DrawFocusRect inverts pixels, so a second call would remove it. Here it meets a freshly
    // painted buffer at each paint, so no matching erase is needed.
    pDC->DrawFocusRect(&rcFocus);
  }
  COLORREF crOld = ::GetTextColor(pDC->m_hDC);
  // In the flat look, unselected labels use a darkened inactive caption text colour: a lightness
  // of 240 becomes 127, while one of 100 is set to 30.
  if (bFlat && !pTab->m_bSelected) {
    WORD h, l, s;
    RGBToHLS(::GetSysColor(COLOR_INACTIVECAPTIONTEXT), &h, &l, &s);
    l = (WORD)(l < 114 ? 30 : l - 113);
    ::SetTextColor(pDC->m_hDC, HLSToRGB(h, l, s));
  }
  DrawLabel(pDC, pTab, xIcon, yIcon, x, y, rc);
  ::SetTextColor(pDC->m_hDC, crOld);
}

// Shared by the normal and the disabled way, so both place the content alike. The icon is scaled
// to 16 by 16 and appears even when labels are hidden. Clipping matters for the current tab, whose
// heavier font can need more room than was measured with font 0.
void SEC3DTabControl::DrawLabel(CDC* pDC, SEC3DTab* pTab, int xIcon, int yIcon, int xText, int yText,
                                const CRect& rcClip) {
  if (pTab->m_hIcon != NULL) ::DrawIconEx(pDC->m_hDC, xIcon, yIcon, pTab->m_hIcon, 16, 16, 0, NULL, DI_NORMAL);
  if (m_bLabelsShown)
    ::ExtTextOutA(pDC->m_hDC, xText, yText, ETO_CLIPPED, &rcClip, pTab->m_csLabel, pTab->m_csLabel.GetLength(), NULL);
}

// Returns FALSE, with nothing drawn, if a bitmap or DC cannot be created; the caller then draws
// the normal content.
BOOL SEC3DTabControl::DrawDisabledContent(CDC* pDC, SEC3DTab* pTab, int xIcon, int yIcon, int xText, int yText) {
  // The picture is drawn on button face in a bitmap 5 pixels larger than the tab, then
  // embossed over a copy of what the tab shows so far.
  const CRect& rc = pTab->m_rect;
  const int cx = rc.Width() + 5, cy = rc.Height() + 5;
  CDC image, back;
  CBitmap bmImage, bmBack;
  if (!image.CreateCompatibleDC(pDC) || !back.CreateCompatibleDC(pDC) || !bmImage.CreateCompatibleBitmap(pDC, cx, cy) ||
      !bmBack.CreateCompatibleBitmap(pDC, cx, cy))
    return FALSE;
  CBitmap* pOldImage = image.SelectObject(&bmImage);
  CBitmap* pOldBack = back.SelectObject(&bmBack);
  // DrawDisabledImage treats button face as empty, so this fill is what separates the picture from
  // its surroundings. It comes before the origin is moved, while (0, 0) is still the bitmap's
  // corner.
  FillSolid(&image, 0, 0, cx, cy, ::GetSysColor(COLOR_BTNFACE));
  ::SetBkMode(image.m_hDC, TRANSPARENT);
  ::SetTextColor(image.m_hDC, m_crText[0]);
  // Borrows the font now selected in the target DC, so a disabled current tab keeps its own font.
  HGDIOBJ hOldFont = ::SelectObject(image.m_hDC, ::GetCurrentObject(pDC->m_hDC, OBJ_FONT));
  ::SetViewportOrgEx(image.m_hDC, -rc.left, -rc.top, NULL);
  // With the origin moved, strip coordinates can be used unchanged: for a tab at 100, text at 106
  // lands in column 6. The origin is reset afterwards because the copying below counts from the
  // bitmap's corner.
  DrawLabel(&image, pTab, xIcon, yIcon, xText, yText, rc);
  ::SetViewportOrgEx(image.m_hDC, 0, 0, NULL);
  ::SelectObject(image.m_hDC, hOldFont);
  // Only the inside of the tab is replaced, so that its outline stays.
  const CRect rcInside(2, 2, rc.Width() - 2, rc.Height() - 2);
  back.BitBlt(0, 0, cx, cy, pDC, rc.left, rc.top, SRCCOPY);
  DrawDisabledImage(&back, &image, cx, cy);
  pDC->BitBlt(rc.left + rcInside.left, rc.top + rcInside.top, rcInside.Width(), rcInside.Height(), &back, rcInside.left,
              rcInside.top, SRCCOPY);
  // The bitmaps are deselected before their destructors run, as GDI would not delete them
  // otherwise.
  back.SelectObject(pOldBack);
  image.SelectObject(pOldImage);
  return TRUE;
}

// Embosses the picture in pImageDC onto pDC in button highlight and button shadow. If the mask
// cannot be created, the target is left as it was.
void SEC3DTabControl::DrawDisabledImage(CDC* pDC, CDC* pImageDC, int cx, int cy) {
  // Mask: white where the picture shows button face or button highlight.
  CDC mask;
  CBitmap bmMask;
  if (!mask.CreateCompatibleDC(pDC) || !bmMask.CreateBitmap(cx, cy, 1, 1, NULL)) return;
  CBitmap* pOldMask = mask.SelectObject(&bmMask);
  const COLORREF crOldBk = ::SetBkColor(pImageDC->m_hDC, ::GetSysColor(COLOR_BTNFACE));
  // Copying colour to monochrome turns pixels equal to the source's background colour white and
  // all others black. The second copy, with highlight as background colour, is combined by OR, so
  // both colours end up white.
  mask.BitBlt(0, 0, cx, cy, pImageDC, 0, 0, SRCCOPY);
  ::SetBkColor(pImageDC->m_hDC, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  mask.BitBlt(0, 0, cx, cy, pImageDC, 0, 0, SRCPAINT);
  ::SetBkColor(pImageDC->m_hDC, crOldBk);
  // Brush where the mask is black, the destination where it is white.
  const DWORD kRopBrushThroughMask = 0x00B8074A;
  // When a monochrome bitmap is copied to a colour DC, its black takes the text colour and its
  // white the background colour. They must be pure black and white for the raster operation to
  // select cleanly.
  const COLORREF crOldText = ::SetTextColor(pDC->m_hDC, RGB(0, 0, 0));
  const COLORREF crOldBack = ::SetBkColor(pDC->m_hDC, RGB(255, 255, 255));
  CBrush brHilite, brShadow;
  brHilite.CreateSolidBrush(::GetSysColor(COLOR_BTNHIGHLIGHT));
  brShadow.CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
  CBrush* pOldBrush = pDC->SelectObject(&brHilite);
  // The highlight goes down first, shifted by 2, and the shadow over it, shifted by 1, so the
  // highlight shows as a rim at the lower right. The sizes are reduced by the shift to stay within
  // the bitmap.
  pDC->BitBlt(2, 2, cx - 2, cy - 2, &mask, 0, 0, kRopBrushThroughMask);
  pDC->SelectObject(&brShadow);
  pDC->BitBlt(1, 1, cx - 1, cy - 1, &mask, 0, 0, kRopBrushThroughMask);
  // Takes the local brushes out of the DC before they are destroyed at the end of the method.
  pDC->SelectObject(pOldBrush);
  ::SetTextColor(pDC->m_hDC, crOldText);
  ::SetBkColor(pDC->m_hDC, crOldBack);
  mask.SelectObject(pOldMask);
}

// SRGraphDraw.cpp - the drawing primitives of the component base: colour-index brushes and
// pens, fills (solid, gradients, bitmaps, image files), borders, shadows, outlines, lines,
// markers, widgets, line ends and bar shapes. Everything draws on the component's DC between
// BeginDrawing (or Draw) and the end of drawing.
#include "SRGraphComponent.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "ChartGdi.h"
#include "ChartArchive.h"
#include "SECImage.h"
#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphRes.h"
#include "ChartUtil.h"

using chartutil::kPi;

namespace {


// Sixteen entries are assumed elsewhere: PaletteColour wraps at 16, and SelectIndexBrush moves to
// the next hatch after 16 indexes. Changing the length means changing those numbers too.
const COLORREF kPalette[16] = {
    RGB(255, 0, 0),   RGB(0, 128, 0),   RGB(0, 0, 255),   RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255),
    RGB(128, 0, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128), RGB(255, 128, 0), RGB(0, 255, 128),
    RGB(128, 0, 255), RGB(0, 128, 255), RGB(255, 0, 128), RGB(128, 255, 0)};

const int kIndexPenStyles[8] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_SOLID, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};
// Hatch code 0 is no hatch.
const int kIndexHatches[8] = {-1, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS, HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL, HS_DIAGCROSS};

// The C++ remainder takes the sign of the dividend, so a plain % could give a negative array
// index. Here Mod(-1, 16) is (-1 + 16) % 16 = 15. The divisor must be positive.
int Mod(int a, int n) { return ((a % n) + n) % n; }

// A channel value kept in range after a gradient has stepped past its end.
BYTE Channel(double d) { return (BYTE)std::min(255, std::max(0, ChartTruncToInt(d))); }

// Reads the first point before looping, so nCount must be at least 1. The right and bottom are the
// largest coordinates themselves, not one past them, which is why FillArea widens the box for
// brush fills. A horizontal or vertical row of points gives an empty box.
RECT BoundingBox(const POINT* pPoints, int nCount) {
  RECT rc = {pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
  for (int i = 1; i < nCount; i++) {
    rc.left = std::min(rc.left, pPoints[i].x);
    rc.right = std::max(rc.right, pPoints[i].x);
    rc.top = std::min(rc.top, pPoints[i].y);
    rc.bottom = std::max(rc.bottom, pPoints[i].y);
  }
  return rc;
}

// Stands in when a caller passes no style. The single instance is shared by all those calls, which
// cast away its const to fit the drawing signatures, so anything written through that pointer
// stays for the next caller.
const SRGraphStyle& DefaultStyle() {
  static SRGraphStyle style;
  return style;
}


}  // namespace

COLORREF SRGraphComponent::PaletteColour(int nIndex) { return kPalette[Mod(nIndex, 16)]; }

// ---- colour-index brushes and pens -------------------------------------------------------

void SRGraphComponent::SelectIndexBrush(int nIndex, int nColourCount) {
  // The brush is kept from call to call and rebuilt when the index changes, because runs of points
  // usually share one. DeleteObject must come before the create calls, since a CBrush holds one
  // handle and has to be empty to take another.
  if (nIndex == m_nBrushIndex && m_brush.GetSafeHandle() != NULL) return;
  m_brush.DeleteObject();
  if (nColourCount != 16 && nColourCount > 0) {
    // Spreads the indexes evenly over the 24-bit colour range. With 256 colours the step is
    // 16777215 / 256 = 65535, so index 1 gives 0x00FFFF, which as a COLORREF is full red plus full
    // green: yellow. Index 0 is black, and index 257 wraps back to 1.
    m_brush.CreateSolidBrush((COLORREF)(Mod(nIndex, nColourCount) * (16777215 / nColourCount)));
  } else {
    // With 16 colours, later indexes reuse the palette under a hatch. Index 18 gives 18 / 16 = 1,
    // a backward diagonal, in palette colour 2. Indexes 0 to 15 are solid, and so are 128 to 143,
    // where 8 % 8 returns to the no-hatch entry.
    const int nHatch = kIndexHatches[(nIndex / 16) % 8];
    if (nIndex >= 16 && nHatch >= 0)
      m_brush.CreateHatchBrush(nHatch, PaletteColour(nIndex));
    else
      m_brush.CreateSolidBrush(PaletteColour(nIndex));
  }
  m_nBrushIndex = nIndex;
}

void SRGraphComponent::SelectIndexPen(int nIndex, int nWidth, int) {
  if (nIndex == m_nPenIndex && nWidth == m_nPenWidth && m_pCurrentPen != NULL) return;
  // The dash style changes every 8 indexes while the colour runs through 16, so index 10 is a
  // dashed pen in palette colour 10. Indexes 56 to 63 select PS_NULL and draw nothing; 64 starts
  // again with solid. The pen is borrowed, so replacing the pointer frees nothing.
  m_pCurrentPen = GetPen(kIndexPenStyles[Mod(nIndex / 8, 8)], nWidth, PaletteColour(nIndex));
  m_nPenIndex = nIndex;
  m_nPenWidth = nWidth;
}

// ---- fills ------------------------------------------------------------------------------

namespace {

// The fill kind on the data scale: a component's interior kind k (1-6) is data kind k + 1.
int FillKindOf(const SRGraphStyle& s, int nKind) {
  // An explicit kind wins over the style. Otherwise the owner decides which word is read: interior
  // kind 1 becomes 2 (solid), 2 becomes 3 (top-to-bottom gradient) and so on up to 6, which
  // becomes 7 (image file). Because of that shift a component's interior never resolves to kind 1,
  // the index brush. Kinds 0 and above 6 pass unchanged.
  if (nKind != 0) return nKind;
  if (SRGOwnerKind(s) != SRG_OWNER_COMPONENT) return SRGDataFillKind(s);
  const int k = SRGInteriorKind(s);
  return k >= 1 && k <= 6 ? k + 1 : k;
}

}  // namespace

void SRGraphComponent::FillSolid(const RECT& rc, COLORREF cr) {
  // FillRect leaves out the right and bottom edges, so callers that hold inclusive coordinates add
  // one before calling.
  HBRUSH hBrush = ::CreateSolidBrush(cr);
  ::FillRect(m_pDC->m_hDC, &rc, hBrush);
  ::DeleteObject(hBrush);
}

void SRGraphComponent::DrawFill() {
  // Kind 0 leaves the choice of fill to the component's own style, through FillKindOf.
  RECT rc = m_rect.GetStoredRect();
  POINT pts[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
  FillPolygon(pts, 5, &m_style, 0);
}

// Kinds 1 and 2 go straight to a GDI polygon. The others can paint only rectangles, so the clip is
// first narrowed to the polygon and its bounding box is then filled. That route needs the chart,
// which keeps the clip stack; without one, those kinds draw nothing.
void SRGraphComponent::FillPolygon(POINT* pPoints, int nCount, SRGraphStyle* pStyle, int nKind) {
  if (m_pDC == NULL || pPoints == NULL || nCount <= 0) return;
  if (pStyle == NULL) pStyle = const_cast<SRGraphStyle*>(&DefaultStyle());
  const int k = FillKindOf(*pStyle, nKind);
  HDC hDC = m_pDC->m_hDC;
  if (k == 0) return;
  if (k == 1 || k == 2) {
    // For kind 1 the brush belongs to the component and stays cached. For kind 2 it is made here
    // and must be deleted here, but only after the inner scope has put the old brush back, because
    // GDI objects should not be deleted while selected. The null pen leaves the outline to
    // DrawPolyline.
    if (k == 1) SelectIndexBrush(m_nColourIndex, m_pGraph != NULL ? m_pGraph->GetColorCount() : 16);
    HBRUSH hBrush = k == 1 ? (HBRUSH)m_brush.GetSafeHandle() : ::CreateSolidBrush(pStyle->m_crColour1);
    {
      Selected brush(hDC, hBrush), pen(hDC, ::GetStockObject(NULL_PEN));
      ::Polygon(hDC, pPoints, nCount);
    }
    if (k == 2) ::DeleteObject(hBrush);
    return;
  }
  if (m_pGraph == NULL) return;
  // PushClip and PopClip must stay paired, so nothing between them may return early; a missed pop
  // would leave later drawing cut to this polygon.
  m_pGraph->PushClip();
  m_pGraph->ClipToPolygon(pPoints, nCount, RGN_AND);
  if (k == 12) {
    CRgn clip;
    // GetClipRgn copies into an existing region and cannot create one, hence the empty rectangle.
    // Kind 12 then receives the real clipped outline, whereas other custom kinds get a region made
    // from the bounding box.
    clip.CreateRectRgn(0, 0, 0, 0);
    ::GetClipRgn(hDC, (HRGN)clip.GetSafeHandle());
    FillCustom(&clip, pStyle, 0, 0);
  } else {
    FillArea(NULL, pStyle, 0, k, BoundingBox(pPoints, nCount));
  }
  m_pGraph->PopClip();
}

void SRGraphComponent::FillRegion(CRgn* pRegion, SRGraphStyle* pStyle, int nParameter, int nKind) {
  // The whole region: an empty rectangle stands for the region's bounding box.
  RECT rc = {0, 0, 0, 0};
  // Without a chart or a valid region handle the rectangle stays empty, and FillArea paints
  // nothing.
  FillArea(pRegion, pStyle, nParameter, nKind, rc);
}

void SRGraphComponent::FillArea(CRgn* pRegion, SRGraphStyle* pStyle, int nParameter, int nKind, RECT rc) {
  if (m_pDC == NULL) return;
  if (pStyle == NULL) pStyle = const_cast<SRGraphStyle*>(&DefaultStyle());
  const int k = FillKindOf(*pStyle, nKind);
  HDC hDC = m_pDC->m_hDC;
  // The region counts only when there is a chart to save the clip. Once it is in the clip, each
  // fill below can work on a plain rectangle and still come out in the region's shape.
  const bool bRegion = pRegion != NULL && pRegion->GetSafeHandle() != NULL && m_pGraph != NULL;
  if (bRegion) {
    m_pGraph->PushClip();
    ::ExtSelectClipRgn(hDC, (HRGN)pRegion->GetSafeHandle(), RGN_AND);
    if (::IsRectEmpty(&rc)) pRegion->GetRgnBox(&rc);
  }
  if (!::IsRectEmpty(&rc)) {
    // A box built from points has inclusive edges, while FillRect stops one short: points from 10
    // to 20 need a right edge of 21 to cover pixel 20. For a box taken from a region the extra row
    // and column are cut off by the clip.
    const RECT rcWide = {rc.left, rc.top, rc.right + 1, rc.bottom + 1};
    switch (k) {
      case 1:
        SelectIndexBrush(m_nColourIndex, m_pGraph != NULL ? m_pGraph->GetColorCount() : 16);
        ::FillRect(hDC, &rcWide, (HBRUSH)m_brush.GetSafeHandle());
        break;
      case 2: FillSolid(rcWide, pStyle->m_crColour1); break;
      case 3: FillGradient(rc, pStyle->m_crColour1, pStyle->m_crColour2, TRUE); break;
      case 4: FillGradient(rc, pStyle->m_crColour1, pStyle->m_crColour2, FALSE); break;
      case 5: FillAngled(rc, pStyle->m_crColour1, pStyle->m_crColour2, pStyle->m_dFillValue); break;
      case 6: {
        // The bitmap is reloaded only when the name differs from the one last used. After a failed
        // load the pointer is NULL, so this fill paints nothing and the next one tries again.
        if (m_pResourceImage == NULL || m_strResourceImage != pStyle->m_strImageName) {
          delete m_pResourceImage;
          m_pResourceImage = new CBitmap;
          m_strResourceImage = pStyle->m_strImageName;
          if (!LoadResourceBitmap(*m_pResourceImage, m_strResourceImage)) {
            delete m_pResourceImage;
            m_pResourceImage = NULL;
          }
        }
        if (m_pResourceImage != NULL) PlaceBitmap(m_pResourceImage, rc, (pStyle->m_nFrameWord & SRG_FRAME_STRETCH) != 0);
        break;
      }
      case 7: {
        CBitmap* pImage = LoadFileImage(pStyle);
        if (pImage != NULL) PlaceBitmap(pImage, rc, (pStyle->m_nFrameWord & SRG_FRAME_STRETCH) != 0);
        break;
      }
      default:
        if (bRegion) {
          // The hook gets nKind as it was passed, not the resolved kind, so it can be 0 when
          // FillRegion left the choice to the style. A region fill whose style says no fill also
          // lands here, and the base hook ignores it.
          FillCustom(pRegion, pStyle, nParameter, nKind);
        } else {
          CRgn rgn;
          rgn.CreateRectRgnIndirect(&rc);
          FillCustom(&rgn, pStyle, nParameter, nKind);
        }
        break;
    }
  }
  if (bRegion) m_pGraph->PopClip();
}

// Paints bands of solid colour instead of single lines, sized so that each band shifts the fastest
// channel by about three levels. Black to RGB(100, 0, 0) over 400 rows steps 0.25 a row; v is 4
// and h is 12, so the bands have red 0, 3, 6 and so on. When colours change faster than that,
// bands stay at 3 pixels.
void SRGraphComponent::FillGradient(const RECT& rc, COLORREF cr1, COLORREF cr2, BOOL bVertical) {
  const int nLength = bVertical ? rc.bottom - rc.top : rc.right - rc.left;
  if (nLength <= 0) return;
  double c[3] = {(double)GetRValue(cr1), (double)GetGValue(cr1), (double)GetBValue(cr1)};
  const double step[3] = {(GetRValue(cr2) - c[0]) / nLength, (GetGValue(cr2) - c[1]) / nLength, (GetBValue(cr2) - c[2]) / nLength};
  double s = 0.0;
  for (double d : step) s = std::max(s, std::fabs(d));
  // Band heights and positions in 64 bits: a rectangle reaching the end of the int range must
  // neither overflow a band nor wrap the walk round.
  const long long v = s < 1.0 / nLength ? nLength : (long long)std::floor(1.0 / s);
  const long long h = std::min<long long>(std::max<long long>(3, 3 * std::max<long long>(v, 1)), INT_MAX);
  const long long nEnd = bVertical ? rc.bottom : rc.right;
  // The end is included because the box edges may be inclusive. The last band can reach past the
  // rectangle and is trimmed by the clip its callers have set.
  for (long long p = bVertical ? rc.top : rc.left; p <= nEnd; p += h) {
    const int a = (int)p, b = (int)std::min<long long>(p + h, INT_MAX);
    RECT band = bVertical ? RECT{rc.left, a, rc.right, b} : RECT{a, rc.top, b, rc.bottom};
    FillSolid(band, RGB(Channel(c[0]), Channel(c[1]), Channel(c[2])));
    for (int i = 0; i < 3; i++) c[i] += h * step[i];
  }
}

void SRGraphComponent::FillAngled(const RECT& rc, COLORREF cr1, COLORREF cr2, double dFillValue) {
  // Folds the angle into 0 to 90 and drops its sign: 135 becomes 45 and -30 becomes 30. Near
  // either end the sine or cosine approaches zero and the steps below would become huge, so a
  // straight gradient is used: left to right below 5 degrees, top to bottom above 85.
  const double a = std::fabs(std::fmod(dFillValue, 90.0));
  if (a < 5) return FillGradient(rc, cr1, cr2, FALSE);
  if (a > 85) return FillGradient(rc, cr1, cr2, TRUE);
  const double w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w <= 0 || h <= 0) return;
  const double theta = a / 180.0 * kPi, d = std::sqrt(w * w + h * h);
  // The cosine term projects the diagonal onto the gradient direction, equal to w * cos(theta) + h
  // * sin(theta). For 300 by 400 at 45 degrees that is about 495, and the factor 1.2 makes L about
  // 594. The ramp therefore outruns the far corner, which gets a colour roughly five sixths of the
  // way to cr2.
  const double L = std::cos(theta - std::asin(h / d)) * d * 1.2;
  double c[3] = {(double)GetRValue(cr1), (double)GetGValue(cr1), (double)GetBValue(cr1)};
  const double step[3] = {(GetRValue(cr2) - c[0]) / L, (GetGValue(cr2) - c[1]) / L, (GetBValue(cr2) - c[2]) / L};
  double s = 0.0;
  for (double x : step) s = std::max(s, std::fabs(x));
  // If one side adds barely a pixel along the gradient direction, slanted bands would not show, so
  // the gradient runs along the other side alone.
  if (std::cos(theta) * w < 1.1) return FillGradient(rc, cr1, cr2, TRUE);
  if (std::sin(theta) * h < 1.1) return FillGradient(rc, cr1, cr2, FALSE);
  // True when no channel differs by two levels or more in total. It also catches equal colours
  // before the division by s below.
  if (2.0 / L > s) return FillSolid(RECT{rc.left, rc.top, rc.right + 1, rc.bottom + 1}, cr1);
  // 1 / s is the distance over which the fastest channel moves one level, so a band spans two
  // levels, or two pixels if that is longer. Black to RGB(100, 0, 0) with L = 594 gives b of about
  // 11.9; at 45 degrees both dx and dy are then 17.
  const double b = 2.0 * std::max(1.0, 1.0 / s);
  const int dx = std::max(1, (int)std::lround(b / std::cos(theta)));
  const int dy = std::max(1, (int)std::lround(b / std::sin(theta)));
  // Treats the rectangle as a grid of dx by dy cells and paints one diagonal of cells per pass, in
  // one colour. A pass starts at the left edge, k + 1 rows down, and climbs one row for each
  // column to the right. The first pass paints the top left cell. Cells that stick out beyond the
  // edges rely on the clip.
  for (int k = -1;; k++) {
    const COLORREF cr = RGB(Channel(c[0]), Channel(c[1]), Channel(c[2]));
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    long long x = rc.left, y = rc.top + (long long)(k + 1) * dy;
    for (; y + dy >= rc.top && x <= rc.right; x += dx, y -= dy) {
      if (y > rc.bottom) continue;  // below the rectangle: nothing to paint yet
      RECT r = {(int)x, (int)y, (int)(x + dx), (int)(y + dy)};
      ::FillRect(m_pDC->m_hDC, &r, hBrush);
    }
    ::DeleteObject(hBrush);
    for (int i = 0; i < 3; i++) c[i] += b * step[i];
    // L is longer than the rectangle's extent in this direction, so the passes run on beyond the
    // far corner before stopping.
    if ((k + 1) * b >= L) break;
  }
}

// Either stretches the bitmap over the whole rectangle or repeats it from the top left corner. A
// bitmap without a usable size is skipped, since its dimensions are divisors and loop steps
// further on.
void SRGraphComponent::PlaceBitmap(CBitmap* pBitmap, const RECT& rc, BOOL bStretch) {
  BITMAP bm;
  if (pBitmap->GetBitmap(&bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
  HDC hDC = m_pDC->m_hDC, hMem = ::CreateCompatibleDC(hDC);
  HGDIOBJ hOld = ::SelectObject(hMem, pBitmap->GetSafeHandle());
  // COLORONCOLOR drops surplus pixels instead of combining them, so a shrunken image keeps its own
  // colours. The mode belongs to the DC and is put back at the end.
  const int nOldMode = ::SetStretchBltMode(hDC, COLORONCOLOR);
  if (bStretch) {
    ::StretchBlt(hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hMem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  } else {
    // Tiles grow with the printer's resolution to keep their apparent size. The minimum of 1
    // matters: a zero step would divide by zero below and never advance the loops.
    const int cx = std::max(1, ChartTruncToInt(bm.bmWidth * GetPrintScaleX(m_pDC)));
    const int cy = std::max(1, ChartTruncToInt(bm.bmHeight * GetPrintScaleY(m_pDC)));
    // Only the tiles that can show: a rectangle far larger than the surface costs no more
    // than the surface.
    RECT rcClip, rcTiles;
    if (::GetClipBox(hDC, &rcClip) == ERROR || !::IntersectRect(&rcTiles, &rc, &rcClip)) rcTiles = RECT{0, 0, 0, 0};
    // Rounds down to a whole number of tiles from the rectangle's own corner, so the pattern does
    // not shift when only part is repainted. With left 10, tiles 50 wide and visible pixels from
    // 200, (190 / 50) * 50 = 150 gives a start at 160, which is on the same grid.
    const long long x0 = rc.left + (long long)(rcTiles.left - rc.left) / cx * cx;
    const long long y0 = rc.top + (long long)(rcTiles.top - rc.top) / cy * cy;
    for (long long y = y0; y < rcTiles.bottom; y += cy)
      for (long long x = x0; x < rcTiles.right; x += cx)
        ::StretchBlt(hDC, (int)x, (int)y, cx, cy, hMem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  }
  ::SetStretchBltMode(hDC, nOldMode);
  ::SelectObject(hMem, hOld);
  ::DeleteDC(hMem);
}

// The caller owns the returned bitmap; NULL means that even the built-in image could not be
// loaded.
CBitmap* SRGraphComponent::LoadFallbackImage() {
  CBitmap* p = new CBitmap;
  if (!LoadResourceBitmap(*p, MAKEINTRESOURCEA(IDB_SRG_FALLBACK_IMAGE))) {
    delete p;
    return NULL;
  }
  return p;
}

CBitmap* SRGraphComponent::LoadFileImage(SRGraphStyle* pStyle) {
  // Both the style's ready bit and the component's own flag must be set for the held image to be
  // reused. The name is not compared, so code that changes the name has to clear the ready bit for
  // the new file to be read.
  if ((pStyle->m_nStateWord & SRG_STATE_IMAGE_READY) && m_nImageLoaded) return m_pFileImage;
  delete m_pFileImage;
  m_pFileImage = NULL;
  m_nImageLoaded = 0;
  const CString& strName = pStyle->m_strImageName;
  CBitmap* pImage = NULL;
  if (!strName.IsEmpty()) {
    // Windows itself reads BMP files here; other formats make it return NULL and are left to the
    // decoders in the loop below, first SECDib, then SECJpeg.
    HBITMAP h = (HBITMAP)::LoadImageA(NULL, strName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (h != NULL) {
      pImage = new CBitmap;
      pImage->Attach(h);
    }
  }
  using namespace talvoro::foundation;
  for (int nKind = 0; pImage == NULL && nKind < 2 && !strName.IsEmpty(); nKind++) {
    try {
      std::unique_ptr<SECImage> image(nKind == 0 ? static_cast<SECImage*>(new SECDib) : new SECJpeg);
      if (image->LoadImage(strName)) pImage = image->MakeBitmap(m_pDC);
    } catch (CException* e) {
      e->Delete();  // a broken file is a failed step, nothing more
    }
  }
  // An empty name ends up here too. The fallback counts as loaded and sets the ready bit, so a
  // missing or broken file is not opened again on each repaint.
  if (pImage == NULL) pImage = LoadFallbackImage();
  if (pImage != NULL) {
    pStyle->m_nStateWord |= SRG_STATE_IMAGE_READY;
    m_nImageLoaded = 1;
  } else {
    // With no bitmap at all the hook supplies the flag, 0 in the base. The ready bit stays clear,
    // so the next fill tries the file again, and FillArea skips painting when it gets NULL.
    m_nImageLoaded = OnImageNotLoaded(NULL);
  }
  m_pFileImage = pImage;
  return m_nImageLoaded ? m_pFileImage : NULL;
}

// ---- borders, shadows, outlines ----------------------------------------------------------

namespace {

// Draws one ring in two strokes, nInset pixels inside the rectangle. A 100 by 100 rectangle at the
// origin with inset 1 gives corners 1 and 98. Rings that have shrunk to nothing are skipped, so
// small components can take the thick borders.
void Outline(HDC hDC, const RECT& rc, int nInset, HPEN hTopLeft, HPEN hBottomRight) {
  const int l = rc.left + nInset, t = rc.top + nInset, r = rc.right - 1 - nInset, b = rc.bottom - 1 - nInset;
  if (r < l || b < t) return;
  {
    Selected pen(hDC, hTopLeft);
    POINT pts[3] = {{l, b}, {l, t}, {r, t}};
    ::Polyline(hDC, pts, 3);
  }
  Selected pen(hDC, hBottomRight);
  // Polyline does not paint its final point. The first stroke therefore leaves the top right
  // corner to this one, and this one aims at l - 1 so that the pixel at l is still painted.
  POINT pts[3] = {{r, t}, {r, b}, {l - 1, b}};
  ::Polyline(hDC, pts, 3);
}

}  // namespace

void SRGraphComponent::DrawBorder() {
  if (m_pDC == NULL) return;
  const int nStyle = SRGBorderStyle(m_style);
  if (nStyle == 0) return;
  // Bit 3 marks the custom styles, so 8 to 15 all go to the hook.
  if (nStyle & 8) return DrawCustomBorder();
  HDC hDC = m_pDC->m_hDC;
  const RECT rc = m_rect.GetStoredRect();
  HPEN hWhite = (HPEN)GetPen(PS_SOLID, 1, RGB(255, 255, 255))->GetSafeHandle();
  HPEN hBlack = (HPEN)GetPen(PS_SOLID, 1, RGB(0, 0, 0))->GetSafeHandle();
  HPEN hGrey = (HPEN)GetPen(PS_SOLID, 1, RGB(192, 192, 192))->GetSafeHandle();
  switch (nStyle) {
    // White at the top left with black at the bottom right looks raised, and the reverse looks
    // sunken. Styles 4 and 5 repeat 1 and 2 three pixels deep, while 3 and 6 put a grey band of
    // equal width inside the raised one.
    case 1: Outline(hDC, rc, 0, hWhite, hBlack); break;
    case 2: Outline(hDC, rc, 0, hBlack, hWhite); break;
    case 4: case 5:
      for (int i = 0; i < 3; i++) Outline(hDC, rc, i, nStyle == 4 ? hWhite : hBlack, nStyle == 4 ? hBlack : hWhite);
      break;
    case 3: case 6: {
      const int w = nStyle == 3 ? 1 : 3;
      for (int i = 0; i < w; i++) {
        Outline(hDC, rc, i, hWhite, hBlack);
        Outline(hDC, rc, w + i, hGrey, hGrey);
      }
      break;
    }
    // Only style 7 arrives here: a plain line in the style's own colour. The hollow brush keeps
    // Rectangle from painting over the interior, which Draw has already filled.
    default: {
      Selected pen(hDC, GetPen(PS_SOLID, 1, m_style.m_crLine)->GetSafeHandle());
      Selected brush(hDC, ::GetStockObject(HOLLOW_BRUSH));
      ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
      break;
    }
  }
}

void SRGraphComponent::DrawShadow() {
  if (m_pDC == NULL) return;
  const int nShadow = SRGShadowStyle(m_style);
  if (nShadow == 0) return;
  if (nShadow >= 4) return DrawCustomShadow();
  // Offsets are 3, 8 and 16 pixels for styles 1, 2 and 3, enlarged for a printer so that the
  // shadow does not shrink to a hairline.
  int sx = nShadow == 1 ? 3 : nShadow == 2 ? 8 : 16, sy = sx;
  if (SRGraphIsPrinting(m_pDC)) {
    sx = ChartTruncToInt(sx * GetPrintScaleX(m_pDC));
    sy = ChartTruncToInt(sy * GetPrintScaleY(m_pDC));
  }
  CBitmap pattern;
  if (!LoadResourceBitmap(pattern, MAKEINTRESOURCEA(IDB_SRG_SHADOW))) return;
  CBrush brush;
  brush.CreatePatternBrush(&pattern);
  HDC hDC = m_pDC->m_hDC;
  const RECT rc = m_rect.GetStoredRect();
  // Declared after the brush, so they are destroyed first and the brush is out of the DC before it
  // is deleted.
  Selected b(hDC, brush.GetSafeHandle()), p(hDC, ::GetStockObject(NULL_PEN));
  // R2_MASKPEN ANDs the pattern with the surface: white pattern pixels leave the background
  // visible and black ones darken it. The two strips form an L. With a null pen Rectangle comes
  // out one pixel smaller, hence the + 1: for a right edge of 110 and an offset of 3, the right
  // strip covers columns 110 to 112 and the lower strip stops at 109.
  const int nOldRop = ::SetROP2(hDC, R2_MASKPEN);
  ::Rectangle(hDC, rc.right, rc.top + sy, rc.right + sx + 1, rc.bottom + sy + 1);
  ::Rectangle(hDC, rc.left + sx, rc.bottom, rc.right + 1, rc.bottom + sy + 1);
  ::SetROP2(hDC, nOldRop);
}

void SRGraphComponent::DrawPolyline(POINT* pPoints, int nCount, SRGraphStyle* pStyle, int nKind) {
  if (m_pDC == NULL || pPoints == NULL || nCount <= 0) return;
  if (pStyle == NULL) pStyle = const_cast<SRGraphStyle*>(&DefaultStyle());
  // A component's outline kind comes from its border style, another owner's from the line kind; an
  // explicit kind overrides both.
  int k = nKind != 0 ? nKind : SRGOwnerKind(*pStyle) == SRG_OWNER_COMPONENT ? SRGBorderStyle(*pStyle) : SRGLineKind(*pStyle);
  HDC hDC = m_pDC->m_hDC;
  CPen* pPen = NULL;
  switch (k) {
    case 0: return;
    case 1: SelectIndexPen(m_nColourIndex, pStyle->m_nLineWidth); pPen = m_pCurrentPen; break;
    case 2: pPen = GetPen(PS_SOLID, pStyle->m_nLineWidth, RGB(0, 0, 0)); break;
    case 4: pPen = GetPen(PS_SOLID, pStyle->m_nLineWidth, pStyle->m_crLine); break;
    default: {
      // Kinds without a simple pen are drawn by FrameRegion, which needs a region. Clipping to the
      // polygon and reading the clip back supplies one that already respects the outer clip. The
      // result 1 means that a clip region exists. The frame lies inside the polygon instead of
      // being centred on its edge.
      if (m_pGraph == NULL) return;
      m_pGraph->PushClip();
      m_pGraph->ClipToPolygon(pPoints, nCount, RGN_AND);
      CRgn clip;
      clip.CreateRectRgn(0, 0, 0, 0);
      if (::GetClipRgn(hDC, (HRGN)clip.GetSafeHandle()) == 1) FrameRegion(&clip, pStyle, 0, 0);
      m_pGraph->PopClip();
      return;
    }
  }
  if (pPen == NULL) return;
  Selected pen(hDC, pPen->GetSafeHandle());
  ::Polyline(hDC, pPoints, nCount);
}

void SRGraphComponent::FrameRegion(CRgn* pRegion, SRGraphStyle* pStyle, int, int nKind) {
  if (m_pDC == NULL || pRegion == NULL || pRegion->GetSafeHandle() == NULL) return;
  RECT box;
  if (pRegion->GetRgnBox(&box) == NULLREGION || ::IsRectEmpty(&box)) return;
  if (pStyle == NULL) pStyle = const_cast<SRGraphStyle*>(&DefaultStyle());
  const int k = nKind != 0 ? nKind
                           : (SRGOwnerKind(*pStyle) == SRG_OWNER_COMPONENT ? pStyle->m_nFrameWord : pStyle->m_nStyleWord) & 0xF;
  if (k == 0) return;
  // FrameRgn needs a positive thickness, so a line width of 0 counts as 1. Kinds other than 3 and
  // 4 ignore the width and get a one-pixel black frame.
  const int w = std::max(1, pStyle->m_nLineWidth);
  HDC hDC = m_pDC->m_hDC;
  HRGN hRgn = (HRGN)pRegion->GetSafeHandle();
  if (k == 3) {
    CBitmap pattern;
    if (!LoadResourceBitmap(pattern, pStyle->m_strPatternName)) return;
    HBRUSH hBrush = ::CreatePatternBrush((HBITMAP)pattern.GetSafeHandle());
    ::FrameRgn(hDC, hRgn, hBrush, w, w);
    ::DeleteObject(hBrush);
  } else if (k == 4) {
    HBRUSH hBrush = ::CreateSolidBrush(pStyle->m_crLine);
    ::FrameRgn(hDC, hRgn, hBrush, w, w);
    ::DeleteObject(hBrush);
  } else {
    ::FrameRgn(hDC, hRgn, (HBRUSH)::GetStockObject(BLACK_BRUSH), 1, 1);
  }
}

// ---- lines and decorations ---------------------------------------------------------------

void SRGraphComponent::DrawLine(int x1, int y1, int x2, int y2, SRGraphStyle* pStyle, int nColourIndex, int nLineKind, int) {
  // Unlike the other primitives, a line also needs the drawing flag, so it must come after
  // BeginDrawing and before EndDrawing.
  if (!IsDrawing() || m_pDC == NULL) return;
  if (pStyle == NULL) pStyle = const_cast<SRGraphStyle*>(&DefaultStyle());
  HDC hDC = m_pDC->m_hDC;
  // Otherwise the gaps of dashed pens would be filled with the DC's background colour.
  const int nOldBk = ::SetBkMode(hDC, TRANSPARENT);
  if (SRGDecoration(*pStyle) == 11) {
    // Decoration 11 turns the line into a ribbon by shifting a copy of it up and to the right.
    // From (0, 0) to (50, 0) with t = 10, the far edge runs from (10, -10) to (60, -10). The
    // colour goes into a copy of the style, leaving the caller's unchanged, and kind 2 forces a
    // solid fill.
    const int t = ChartTruncToInt((m_style.m_nFlagsWord & SRG_FLAG_EXPLICIT_SIZE) ? m_style.m_dDepth : 10.0);
    POINT pts[5] = {{x1, y1}, {x1 + t, y1 - t}, {x2 + t, y2 - t}, {x2, y2}, {x1, y1}};
    SRGraphStyle ribbon(*pStyle);
    ribbon.m_crColour1 = PaletteColour(nColourIndex);
    FillPolygon(pts, 5, &ribbon, 2);
    ::SetBkMode(hDC, nOldBk);
    return;
  }
  const int k = nLineKind != 0 ? nLineKind : SRGLineKind(*pStyle);
  const int w = pStyle->m_nLineWidth;
  HPEN hOwned = NULL;
  CPen* pPen = NULL;
  switch (k) {
    case 0: break;
    case 1: SelectIndexPen(nColourIndex, w); pPen = m_pCurrentPen; break;
    case 3: {
      CBitmap pattern;
      if (LoadResourceBitmap(pattern, pStyle->m_strPatternName)) {
        // A patterned line needs a geometric pen, which is built for this one call. hOwned marks
        // it as the pen to delete at the end; pens from GetPen stay with their cache. If the
        // pattern cannot be loaded, no line is drawn.
        LOGBRUSH lb = {BS_PATTERN, 0, (ULONG_PTR)pattern.GetSafeHandle()};
        hOwned = ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID, std::max(1, w), &lb, 0, NULL);
      }
      break;
    }
    default:
      if (k >= 9) {
        pPen = GetCustomPen();
      } else {
        // Kinds 2 and 4 both end up solid in the style's line colour; 5 to 8 choose the dash
        // patterns.
        const int nPenStyle = k == 5 ? PS_DASH : k == 6 ? PS_DOT : k == 7 ? PS_DASHDOT : k == 8 ? PS_DASHDOTDOT : PS_SOLID;
        pPen = GetPen(nPenStyle, w, pStyle->m_crLine);
      }
      break;
  }
  HGDIOBJ hPen = hOwned != NULL ? (HGDIOBJ)hOwned : pPen != NULL ? pPen->GetSafeHandle() : NULL;
  if (hPen != NULL) {
    Selected pen(hDC, hPen);
    ::MoveToEx(hDC, x1, y1, NULL);
    ::LineTo(hDC, x2, y2);
  }
  if (hOwned != NULL) ::DeleteObject(hOwned);
  ::SetBkMode(hDC, nOldBk);
}

void SRGraphComponent::DrawDecoratedLine(int x1, int y1, int x2, int y2, SRGraphStyle* pStyle, int nEndMode, SRGraphData* pData) {
  if (pStyle == NULL) pStyle = const_cast<SRGraphStyle*>(&DefaultStyle());
  const int nDecoration = SRGDecoration(*pStyle);
  if (nDecoration == 0) return;
  // Decoration 2 shows the widget alone. Line kind 2 is drawn as kind 1, so it takes the index
  // colour instead of the style's line colour.
  if (nDecoration != 2) DrawLine(x1, y1, x2, y2, pStyle, m_nColourIndex, SRGLineKind(*pStyle) == 2 ? 1 : 0);
  switch (nDecoration) {
    case 1: case 3: case 18: {
      // Mode 0 puts a widget at the start, 1 at the end and 2 at both. In a chain of segments this
      // lets the caller avoid painting a shared point twice.
      if (nEndMode == 0 || nEndMode == 2) DrawWidget(x1, y1, pStyle, pData);
      if (nEndMode == 1 || nEndMode == 2) DrawWidget(x2, y2, pStyle, pData);
      // Device y grows downward, so the sign is turned to make rising lines positive: from (0, 0)
      // to (10, -10) atan2 gives -45 and the result is 45 degrees.
      const double dAngle = -(std::atan2((double)(y2 - y1), (double)(x2 - x1)) * 180.0 / kPi);
      DrawLineEnd(x1, y1, pStyle, 1, dAngle);
      DrawLineEnd(x2, y2, pStyle, 2, dAngle);
      break;
    }
    case 2: DrawWidget(x2, y2, pStyle, pData); break;
    case 4: case 11: if (pData != NULL) DrawValueLabel(x2, y2, pData); break;
    case 12: case 13: case 14: case 21: case 22: DrawMarker(x2, y2, pStyle, pData); break;
    default: DrawCustomMarker(x2, y2, pStyle, pData); break;
  }
}

void SRGraphComponent::DrawMarker(int x, int y, SRGraphStyle* pStyle, SRGraphData* pData) {
  if (pStyle == NULL) pStyle = const_cast<SRGraphStyle*>(&DefaultStyle());
  if (SRGDecoration(*pStyle) == 0 || m_pDC == NULL) return;
  const double m = (pStyle->m_nFlagsWord & SRG_FLAG_EXPLICIT_SIZE) ? pStyle->m_dMarkerWidth : 5.0;
  // This is half the marker's size, so the default 5 makes it 10 pixels across. Sizes below 2 are
  // raised to 2, so that a marker remains visible.
  int nHalf = ChartTruncToInt(m) > 1 ? ChartTruncToInt(m) : 2;
  if (SRGraphIsPrinting(m_pDC)) nHalf = ChartTruncToInt(nHalf * GetPrintScaleX(m_pDC));
  HDC hDC = m_pDC->m_hDC;
  HBRUSH hOwned = NULL;
  CPen* pPen;
  HBRUSH hBrush;
  // Fill kind 1 takes brush and pen from the colour index; any other kind uses the first colour
  // for both. Only the brush made in the second branch is deleted afterwards.
  if (SRGDataFillKind(*pStyle) == 1) {
    SelectIndexBrush(m_nColourIndex, m_pGraph != NULL ? m_pGraph->GetColorCount() : 16);
    SelectIndexPen(m_nColourIndex, 1);
    pPen = m_pCurrentPen;
    hBrush = (HBRUSH)m_brush.GetSafeHandle();
  } else {
    pPen = GetPen(PS_SOLID, 1, pStyle->m_crColour1);
    hBrush = hOwned = ::CreateSolidBrush(pStyle->m_crColour1);
  }
  {
    Selected pen(hDC, pPen != NULL ? pPen->GetSafeHandle() : NULL), brush(hDC, hBrush);
    const int l = x - nHalf, t = y - nHalf, r = x + nHalf, b = y + nHalf;
    // With y growing downward, 14 points down and 21 points up; 22 is a diamond, and whatever is
    // left becomes a circle.
    switch (SRGDecoration(*pStyle)) {
      case 13: ::Rectangle(hDC, l, t, r, b); break;
      case 14: { POINT p[3] = {{l, t}, {r, t}, {x, b}}; ::Polygon(hDC, p, 3); break; }
      case 21: { POINT p[3] = {{l, b}, {r, b}, {x, t}}; ::Polygon(hDC, p, 3); break; }
      case 22: { POINT p[4] = {{x, t}, {r, y}, {x, b}, {l, y}}; ::Polygon(hDC, p, 4); break; }
      default: ::Ellipse(hDC, l, t, r, b); break;
    }
  }
  if (hOwned != NULL) ::DeleteObject(hOwned);
  if (pData != NULL) DrawValueLabel(x, y, pData);
}

void SRGraphComponent::DrawWidget(int x, int y, SRGraphStyle* pStyle, SRGraphData* pData) {
  if (pStyle == NULL) pStyle = const_cast<SRGraphStyle*>(&DefaultStyle());
  SRGraphStyle selected;
  // Bits 8 to 11 of the object word mark a selection. The enlarged look is applied to a local
  // copy, so the stored style keeps its size.
  if (pStyle->m_nObjectWord & 0xF00) {
    selected = *pStyle;
    MakeSelectedWidgetStyle(&selected);
    pStyle = &selected;
  }
  const int nDecoration = SRGDecoration(*pStyle);
  CString strName;
  switch (nDecoration) {
    case 0: return;
    case 12: case 13: case 14: case 21: case 22: return DrawMarker(x, y, pStyle, pData);
    case 1: strName.LoadString(IDS_SRG_WIDGET_FIRST + Mod(m_nColourIndex, 8)); break;
    case 2: case 3: {
      if (!pStyle->m_strTag.IsEmpty())
        strName = pStyle->m_strTag;
      else
        strName.LoadString(IDS_SRG_WIDGET_FIRST + Mod(m_nColourIndex, 8));
      // The tag can hold two names separated by a bar, the form DrawLineEnd splits; a widget uses
      // the part before it.
      const int nBar = strName.Find('|');
      if (nBar > 0) strName = strName.Left(nBar);
      break;
    }
    default: strName = pStyle->m_strTag; break;
  }
  if (strName.IsEmpty() || m_pGraph == NULL || m_pDC == NULL) return;
  SRGCompiledPolygon* pShape = NULL;
  try {
    if (!m_pGraph->GetShape(strName, "WIGETS", pShape, 0.0)) return;
  } catch (CException* e) {
    e->Delete();  // an unknown widget draws nothing
    return;
  }
  const int nSavedIndex = m_nColourIndex;
  const double dSavedX = pShape->GetXScale(), dSavedY = pShape->GetYScale();
  // The low three bits of the index have chosen one of eight widgets, so the rest chooses the
  // colour: index 10 is widget 2 in colour 1. The index and the shape's scales are restored below
  // because both outlive this call, and all early returns lie above this line.
  m_nColourIndex /= 8;
  POINT* pPoints;
  const bool bPrint = SRGraphIsPrinting(m_pDC) != 0;
  if (pStyle->m_nFlagsWord & SRG_FLAG_EXPLICIT_SIZE) {
    // The marker size counts tens of units. A selected widget has width 3.0, so sx is 30 and the
    // shape spans 15 pixels on each side of x, before any print scaling.
    const double sx = pStyle->m_dMarkerWidth * 10 * (bPrint ? GetPrintScaleX(m_pDC) : 1.0);
    const double sy = pStyle->m_dMarkerHeight * 10 * (bPrint ? GetPrintScaleY(m_pDC) : 1.0);
    const int hx = ChartTruncToInt(sx / 2), hy = ChartTruncToInt(sy / 2);
    RECT rc = {x - hx, y + hy, x + hx, y - hy};  // negative height: upward
    pPoints = pShape->FitToRect(rc);
  } else {
    const double s = bPrint ? GetPrintScaleX(m_pDC) : 1.0;
    pShape->SetXScale(s);
    pShape->SetYScale(s);
    pShape->Place((float)x, (float)y);
    pPoints = pShape->GetPoints();
  }
  FillPolygon(pPoints, pShape->GetPointCount(), pStyle, 0);
  DrawPolyline(pPoints, pShape->GetPointCount(), pStyle, 0);
  pShape->SetXScale(dSavedX);
  pShape->SetYScale(dSavedY);
  m_nColourIndex = nSavedIndex;
  if (pData != NULL) DrawValueLabel(x, y, pData);
}

void SRGraphComponent::DrawLineEnd(int x, int y, SRGraphStyle* pStyle, int nEnd, double dAngle) {
  if (pStyle == NULL || m_pGraph == NULL || m_pDC == NULL) return;
  const CString& strTag = pStyle->m_strTag;
  // Without a bar the tag names no line ends. In "a|b" the start gets a and the end gets b; "|b"
  // decorates the end alone.
  const int nBar = strTag.Find('|');
  if (nBar < 0) return;
  const CString strName = nEnd == 1 ? strTag.Left(nBar) : strTag.Mid(nBar + 1);
  if (strName.IsEmpty()) return;
  SRGCompiledPolygon* pShape = NULL;
  try {
    if (!m_pGraph->GetShape(strName, "LINE_ENDS", pShape, dAngle)) return;
  } catch (CException* e) {
    e->Delete();  // an unknown line end draws nothing
    return;
  }
  const double dSize = ((pStyle->m_nFlagsWord & SRG_FLAG_EXPLICIT_SIZE) ? pStyle->m_dDepth : 10.0) * GetPrintScaleX(m_pDC);
  const double dSavedX = pShape->GetXScale(), dSavedY = pShape->GetYScale();
  // Both directions use the same scale, so the rotated shape keeps its proportions.
  pShape->SetXScale(dSize);
  pShape->SetYScale(dSize);
  pShape->Place((float)x, (float)y);
  POINT* pPoints = pShape->GetPoints();
  FillPolygon(pPoints, pShape->GetPointCount(), pStyle, 0);
  DrawPolyline(pPoints, pShape->GetPointCount(), pStyle, 0);
  pShape->SetXScale(dSavedX);
  pShape->SetYScale(dSavedY);
}

// ---- bar shapes --------------------------------------------------------------------------

void SRGraphComponent::FillShape(SRGCompiledPolygon* pShape, const RECT& rc, int nGroup, int nIndex, SRGraphStyle* pStyle) {
  POINT* pPoints = pShape->FitToRect(rc);
  const int n = pShape->GetPointCount();
  // The hit area takes the same fitted points that are painted, so it matches the visible outline.
  if (m_pGraph != NULL) m_pGraph->RecordRegionFeedback(pPoints, n, nGroup, nIndex);
  FillPolygon(pPoints, n, pStyle, 0);
  // Line kind 1 would outline in the index colour, the same as an index-coloured fill, and
  // disappear; kind 2 makes it black.
  DrawPolyline(pPoints, n, pStyle, SRGLineKind(*pStyle) == 1 ? 2 : 0);
}

void SRGraphComponent::DrawShape(int nLeft, int nTop, int nRight, int nBottom, int nGroup, int nIndex,
                                 SRGraphStyle* pStyle, int nShapeKind, SRGraphData* pData) {
  if (m_pDC == NULL) return;
  if (pStyle == NULL) pStyle = const_cast<SRGraphStyle*>(&DefaultStyle());
  // Bars for negative values can arrive with top and bottom swapped. Sorting the edges once lets
  // the shapes and label positions below assume left <= right and top <= bottom.
  RECT rc = {std::min(nLeft, nRight), std::min(nTop, nBottom), std::max(nLeft, nRight), std::max(nTop, nBottom)};
  SRGraphStyle selected;
  if (pStyle->m_nObjectWord & 0xF00) {
    selected = *pStyle;
    MakeSelectedLineStyle(&selected);
    pStyle = &selected;
  }
  const int k = nShapeKind != 0 ? nShapeKind : SRGDecoration(*pStyle);
  const int nOutline = SRGLineKind(*pStyle) == 1 ? 2 : 0;
  HDC hDC = m_pDC->m_hDC;
  // Captures pStyle by reference, so a selected bar is filled from the altered copy. Each face
  // records its own hit area under the same group and index, so clicking any face finds the same
  // bar.
  auto face = [&](POINT* p, int n) {
    if (m_pGraph != NULL) m_pGraph->RecordRegionFeedback(p, n, nGroup, nIndex);
    FillPolygon(p, n, pStyle, 0);
  };
  switch (k) {
    case 0: return;
    case 6: {
      const double t = (m_style.m_nFlagsWord & SRG_FLAG_EXPLICIT_SIZE) ? m_style.m_dDepth : 10.0;
      const int tx = ChartTruncToInt(t * GetPrintScaleX(m_pDC)), ty = ChartTruncToInt(t * GetPrintScaleY(m_pDC));
      // Depth runs up and to the right. For a bar from (10, 20) to (30, 100) with depth 10, the
      // top face is (10, 20), (30, 20), (40, 10), (20, 10), and the side face reaches down to (40,
      // 90) and (30, 100).
      POINT top[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right + tx, rc.top - ty}, {rc.left + tx, rc.top - ty}, {rc.left, rc.top}};
      POINT side[5] = {{rc.right, rc.top}, {rc.right + tx, rc.top - ty}, {rc.right + tx, rc.bottom - ty}, {rc.right, rc.bottom}, {rc.right, rc.top}};
      POINT front[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
      struct Face { POINT* p; UINT nPattern; int nRop; } faces[3] = {{top, IDB_SRG_BOX_TOP, R2_MERGEPEN}, {side, IDB_SRG_BOX_SIDE, R2_MASKPEN}, {front, 0, 0}};
      for (const Face& f : faces) {
        face(f.p, 5);
        // The pattern is laid over the fill: R2_MERGEPEN ORs it in and lightens the top,
        // R2_MASKPEN ANDs it in and darkens the side. It has to come before the outline, which it
        // would otherwise tint.
        if (f.nPattern != 0 && (m_style.m_nFlagsWord & SRG_FLAG_PATTERN_3D)) {
          CBitmap pattern;
          if (LoadResourceBitmap(pattern, MAKEINTRESOURCEA(f.nPattern))) {
            CBrush brush;
            brush.CreatePatternBrush(&pattern);
            Selected b(hDC, brush.GetSafeHandle()), p(hDC, ::GetStockObject(NULL_PEN));
            const int nOldRop = ::SetROP2(hDC, f.nRop);
            ::Polygon(hDC, f.p, 5);
            ::SetROP2(hDC, nOldRop);
          }
        }
        DrawPolyline(f.p, 5, pStyle, nOutline);
      }
      break;
    }
    case 10: {
      SRGCompiledPolygon* pShape = NULL;
      // Looks through the component's own shapes by name before asking GetShape, sparing a lookup
      // for each bar of a series.
      for (POSITION pos = m_shapeCache.GetHeadPosition(); pos != NULL && pShape == NULL;) {
        SRGCompiledPolygon* p = static_cast<SRGCompiledPolygon*>(m_shapeCache.GetNext(pos));
        if (p->GetName() == pStyle->m_strTag) pShape = p;
      }
      if (pShape == NULL) {
        try {
          pShape = GetShape(pStyle->m_strTag, "POLYGON");
        } catch (CException* e) {
          e->Delete();  // an unknown shape draws nothing
        }
      }
      if (pShape != NULL) FillShape(pShape, rc, nGroup, nIndex, pStyle);
      break;
    }
    case 17: {
      SRGCompiledPolygon* pShape = NULL;
      if (m_pGraph != NULL && m_pGraph->GetShape(SRG_STOCK_SHAPE_PREFIX "CIRCLE", "", pShape, 0.0))
        FillShape(pShape, rc, nGroup, nIndex, pStyle);
      break;
    }
    // Kinds 19 and 20 reduce the bar to a centre line, upright or level. DrawLine records no hit
    // area, so these leave none.
    case 19: DrawLine((rc.left + rc.right) / 2, rc.bottom, (rc.left + rc.right) / 2, rc.top, pStyle, m_nColourIndex, 0); break;
    case 20: DrawLine(rc.right, (rc.top + rc.bottom) / 2, rc.left, (rc.top + rc.bottom) / 2, pStyle, m_nColourIndex, 0); break;
    default: {
      POINT box[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
      face(box, 5);
      DrawPolyline(box, 5, pStyle, nOutline);
      break;
    }
  }
  if (pData != NULL) DrawValueLabelAt(rc, pStyle, pData);
}

void SRGraphComponent::DrawValueLabelAt(const RECT& rc, SRGraphStyle* pStyle, SRGraphData* pData) {
  const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
  POINT at;
  // Bits 20 to 23 give the label's place, clockwise from the top left: 1 is that corner, 3 the top
  // right, 5 the bottom right, 7 the bottom left, and 8 the centre. Anything else, 0 included, is
  // the middle of the left edge.
  switch ((pStyle->m_nObjectWord >> 20) & 0xF) {
    case 1: at = {rc.left, rc.top}; break;
    case 2: at = {cx, rc.top}; break;
    case 3: at = {rc.right, rc.top}; break;
    case 4: at = {rc.right, cy}; break;
    case 5: at = {rc.right, rc.bottom}; break;
    case 6: at = {cx, rc.bottom}; break;
    case 7: at = {rc.left, rc.bottom}; break;
    case 8: at = {cx, cy}; break;
    default: at = {rc.left, cy}; break;
  }
  DrawValueLabel(at.x, at.y, pData);
}

// ---- selected looks and rotation ---------------------------------------------------------

void SRGraphComponent::MakeSelectedBorderStyle(SRGraphStyle* pStyle) {
  // Inverting each channel makes the line stand out from its former colour: RGB(0, 128, 255)
  // becomes RGB(255, 127, 0). Line kind 4 is needed for that colour to be used.
  pStyle->m_crLine ^= RGB(255, 255, 255);
  pStyle->m_nLineWidth = 3;
  pStyle->m_nStyleWord = (pStyle->m_nStyleWord & ~0xF) | 4;
}

void SRGraphComponent::MakeSelectedLineStyle(SRGraphStyle* pStyle) {
  // Works on the copy DrawShape makes, so the red outline does not reach the stored style. Setting
  // kind 4 also stops DrawShape from choosing its black outline.
  pStyle->m_nLineWidth = 3;
  pStyle->m_nStyleWord = (pStyle->m_nStyleWord & ~0xF) | 4;
  pStyle->m_crLine = RGB(255, 0, 0);
}

void SRGraphComponent::MakeSelectedWidgetStyle(SRGraphStyle* pStyle) {
  // Without this flag the sizes would be ignored. DrawWidget turns 3.0 into a shape 30 pixels
  // across, while DrawMarker takes it as half the size, 6 across.
  pStyle->m_nFlagsWord |= SRG_FLAG_EXPLICIT_SIZE;
  pStyle->m_dMarkerHeight = pStyle->m_dMarkerWidth = 3.0;
}

void SRGraphComponent::RotatePoint(POINT& out, double x, double y, double dAngle, int nInRadians) {
  const double t = nInRadians ? dAngle : dAngle * kPi / 180.0;
  const double c = std::cos(t), s = std::sin(t);
  // Turns about the origin, counterclockwise as seen with y growing downward: (0, 10) by 90
  // degrees gives x = 10.5, cut to 10, and y = 0.5, cut to 0. The added 0.5 rounds positive
  // results to the nearest pixel.
  out.x = ChartTruncToInt(c * x + s * y + 0.5);
  out.y = ChartTruncToInt(c * y - s * x + 0.5);
}

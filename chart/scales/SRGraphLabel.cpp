// SRGraphLabel.cpp - labels: position, anchors and turning, the outline shape with its fill,
// border and shadow, the turned text, and the text and archive forms.
#include "SRGraphLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ChartArchive.h"
#include "ChartGdi.h"
#include "SRGCompiledPolygon.h"
#include "SRGraph.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphRes.h"

// Places a block of text lines at a point, turns it, and draws it with an outline, fill, border
// and shadow. Position, measurement and outline build on each other: GetPixelPosition turns the
// stored coordinates into pixels, ComputeShape measures the text in the current font and builds
// the turned outline around it, and the drawing steps use that outline. Draw therefore settles the
// font first, then the outline, then paints fill, border, text and shadow. A label that has joined
// a block takes its chart, window and text colour from there, and its font and style too unless it
// keeps its own.
IMPLEMENT_SERIAL(SRGraphLabel, SRGraphTitle, VERSIONABLE_SCHEMA | 1)

namespace {

// Offset of the text block's origin from the anchor, before turning (w, h: block size).
POINT AnchorOffset(int nAnchor, int w, int h) {
  // The offsets are relative to the unturned block, with y growing downwards. A 100 by 40 block
  // with anchor 3 starts at (-100, 0), so its top right corner lies on the anchor point.
  switch (nAnchor) {
    case 0: return {0, -h / 2};
    case 1: return {0, 0};
    case 2: return {-w / 2, 0};
    case 3: return {-w, 0};
    case 4: return {-w, -h / 2};
    case 5: return {-w, -h};
    case 6: return {-w / 2, -h};
    case 7: return {0, -h};
    default: return {-w / 2, -h / 2};
  }
}

// Move of the centred shape rectangle that puts the anchor's point of it at the origin.
POINT ShapeShift(int nAnchor, int w, int h) {
  // The rectangle starts out centred on the origin, so these moves differ from AnchorOffset by
  // half the block. Anchor 1 with a 100 by 40 block moves it by (50, 20), which brings the top
  // left corner to the origin.
  switch (nAnchor) {
    case 0: return {w / 2, 0};
    case 1: return {w / 2, h / 2};
    case 2: return {0, h / 2};
    case 3: return {-w / 2, h / 2};
    case 4: return {-w / 2, 0};
    case 5: return {-w / 2, -h / 2};
    case 6: return {0, -h / 2};
    case 7: return {w / 2, -h / 2};
    default: return {0, 0};
  }
}

// Pens of the raised and sunken borders by edge and octant (0 white, 1 grey, 2 black).
const int kBorderPens[32] = {0, 2, 2, 0, 0, 1, 2, 1, 0, 0, 2, 2, 1, 0, 1, 2,
                             2, 0, 0, 2, 2, 1, 0, 1, 2, 2, 0, 0, 1, 2, 1, 0};

}  // namespace

SRGraphLabel::SRGraphLabel() {
  m_nJustification = 0;
  m_nPointSize = 10;
  m_strFace = "Arial";
  m_nFontFlags = 0;
  m_nTypeCode = SRG_TYPE_LABEL;
  SetRotation(0.0);
}

SRGraphLabel::~SRGraphLabel() { FreeShape(); }

// A NULL block detaches the label, and the getters below then return its own members again.
// nOwnStyle only matters while the label is in a block.
void SRGraphLabel::JoinBlock(SRGraphLabelBlock* pBlock, int nOwnStyle) {
  m_pBlock = pBlock;
  m_nInBlock = pBlock != NULL ? 1 : 0;
  m_nOwnStyle = nOwnStyle;
}

// ---- delegation inside a block ----------------------------------------------------------

SRGraph* SRGraphLabel::GetChart() { return m_nInBlock && m_pBlock != NULL ? m_pBlock->GetChart() : m_pGraph; }

CWnd* SRGraphLabel::GetWindow() { return m_nInBlock && m_pBlock != NULL ? m_pBlock->GetWindow() : m_pWnd; }

int SRGraphLabel::IsDrawing() { return m_nInBlock && m_pBlock != NULL ? m_pBlock->IsDrawing() : m_nDrawingFlag; }

COLORREF SRGraphLabel::GetTextColour() {
  return m_nInBlock && m_pBlock != NULL ? m_pBlock->GetTextColour() : m_crText;
}

// SetRotation, GetRotation and AngleRadians go through this getter, so turning a label that shares
// the block's style turns the block and all labels sharing it.
SRGraphStyle* SRGraphLabel::GetStyle() {
  return m_nInBlock && !m_nOwnStyle && m_pBlock != NULL ? m_pBlock->GetStyle() : &m_style;
}

HFONT SRGraphLabel::GetFont() {
  return m_nInBlock && !m_nOwnStyle && m_pBlock != NULL ? m_pBlock->GetFont() : m_hFont;
}

int SRGraphLabel::FitFontSize() {
  return m_nInBlock && m_pBlock != NULL ? m_pBlock->FitFontSize() : m_nPointSize;
}

// ---- texts, sizes, turning --------------------------------------------------------------

void SRGraphLabel::SetText(LPCSTR lpszText) {
  SRGraph* pChart = GetChart();
  // The text is filed under the chart's current annotation key, which a label in a block gets from
  // the block's chart. Without a chart the key is 1.
  m_texts.SetText(pChart != NULL ? pChart->GetAnnotationKey() : 1, lpszText);
}

void SRGraphLabel::SetTextForKey(int nKey, LPCSTR lpszText) { m_texts.SetText(nKey, lpszText); }

CString SRGraphLabel::GetText(int nKey) { return m_texts.GetText(nKey); }

void SRGraphLabel::SetFontSize(double dSize) {
  // The size lives in two members: pixel units use m_nPointSize, the other units use m_dSpacing.
  // GetFontSize makes the same choice, so both must change together.
  if (m_rect.GetUnit() == SRGraphRect::UNIT_PIXEL)
    m_nPointSize = ChartTruncToInt(dSize);
  else
    m_dSpacing = dSize;
}

double SRGraphLabel::GetFontSize() {
  if (m_rect.GetUnit() == SRGraphRect::UNIT_PIXEL) return m_nPointSize;
  return ChartTruncToInt(m_dSpacing + 0.5);
}

void SRGraphLabel::SetRotation(double dDegrees) {
  GetStyle()->m_dRotation = dDegrees;
  // LOGFONT angles are in tenths of a degree, so 45 degrees is stored as 450. Both fields get the
  // same value, as GDI expects in its default graphics mode.
  if (m_pLogFont != NULL) m_pLogFont->lfEscapement = m_pLogFont->lfOrientation = ChartTruncToInt(dDegrees * 10.0);
}

void SRGraphLabel::SetDirectionAngle(double dDegrees) {
  const double a = dDegrees / 180.0 * 3.1415926;
  m_dDirectionX = std::cos(a);
  m_dDirectionY = std::sin(a);
  // The test is exact and covers only these four values, so 360 or -90 gives a usable vector but
  // leaves the flag at 0. The vector is in pixel directions: 90 degrees is (0, 1), which is
  // downwards.
  m_nDirectionOrthogonal = (dDegrees == 0.0 || dDegrees == 90.0 || dDegrees == 180.0 || dDegrees == 270.0) ? 1 : 0;
}

void SRGraphLabel::SetDirection(int nCode) {
  static const double dirs[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
  // Codes 0 to 3 mean up, left, right and down. Another code clears the flag but keeps the
  // previous vector.
  if (nCode < 0 || nCode > 3) {
    m_nDirectionOrthogonal = 0;
    return;
  }
  m_dDirectionX = dirs[nCode][0];
  m_dDirectionY = dirs[nCode][1];
  m_nDirectionOrthogonal = 1;
}

void SRGraphLabel::SetRightAngle(int nCode) {
  // A code outside 0 to 3 clears only the flag and leaves the rotation alone. SetAllRotation in
  // the block relies on this when it passes 4 after setting a free angle.
  if (nCode < 0 || nCode > 3) {
    m_nRightAngle = 0;
    return;
  }
  SetRotation(nCode * 90.0);
  m_nRightAngle = 1;
}

void SRGraphLabel::SetLogFont(LOGFONTA* pLogFont) {
  SRGraphTitle::SetLogFont(pLogFont);
  // The division is integral, so an escapement of 455 becomes 45 degrees.
  if (pLogFont != NULL) SetRotation(pLogFont->lfEscapement / 10);
}

void SRGraphLabel::ApplyDataStyle(const SRGraphStyle* pStyle) {
  if (pStyle == NULL) return;
  // The table turns a code into the opposite anchor: code 0 becomes 4, so the right edge of the
  // text sits at the point and the text lies to its left. Code 8 stays centred.
  static const int anchors[9] = {4, 5, 6, 7, 0, 1, 2, 3, 8};
  static const int sizes[3] = {10, 8, 12};
  // The object word packs several fields: bits 24 to 27 hold the angle in steps of 45 degrees,
  // bits 20 to 23 the anchor code, bits 16 to 19 the shape and bits 30 to 31 the size. An angle
  // field of 3 gives 135 degrees, and values above 7 give 0.
  const int nAngle = (pStyle->m_nObjectWord >> 24) & 0xF;
  SetRotation(nAngle <= 7 ? nAngle * 45.0 : 0.0);
  const int nAnchor = (pStyle->m_nObjectWord >> 20) & 0xF;
  m_nAnchor = nAnchor <= 8 ? anchors[nAnchor] : 8;
  SRGraphStyle* s = GetStyle();
  s->m_crColour1 = pStyle->m_crSecondLine;
  s->m_nFrameWord = pStyle->m_nFrameWord;
  // Only the shape field is replaced; the other bits of the label's own word stay as they are.
  s->m_nObjectWord = (s->m_nObjectWord & ~0xF0000) | (pStyle->m_nObjectWord & 0xF0000);
  const int nSize = (pStyle->m_nObjectWord >> 30) & 3;
  // Size field 3 has no table entry and selects the default font size.
  SetFontSize(nSize < 3 ? sizes[nSize] : GetDefaultFontSize());
}

// ---- position -----------------------------------------------------------------------------

void SRGraphLabel::SetX(double x) {
  m_x = x;
  // In other units the pixel value stays out of date until the next GetPixelPosition, which needs
  // the resolution or the chart size.
  if (m_rect.GetUnit() == SRGraphRect::UNIT_PIXEL) m_nPixelX = ChartTruncToInt(x);
}

void SRGraphLabel::SetY(double y) {
  m_y = y;
  if (m_rect.GetUnit() == SRGraphRect::UNIT_PIXEL) m_nPixelY = ChartTruncToInt(y);
}

void SRGraphLabel::SetPosition(double x, double y) {
  m_x = x;
  m_y = y;
  GetPixelPosition();
}

void SRGraphLabel::SetPixelPosition(int x, int y) {
  m_nPixelX = x;
  m_nPixelY = y;
  // x and y have to follow the pixel values, because GetPixelPosition derives the pixels from them
  // and would otherwise undo the move.
  m_x = x;
  m_y = y;
}

HDC SRGraphLabel::MeasureHDC() {
  SRGraph* pChart = GetChart();
  // The chart's drawing DC takes precedence over the DC from the last Draw. Callers must handle
  // NULL, which is returned when neither exists.
  CDC* pDC = pChart != NULL && pChart->GetDrawDC() != NULL ? pChart->GetDrawDC() : m_pDC;
  if (pDC == NULL) return NULL;
  // MFC keeps a separate attribute DC for queries, and it can differ from the output DC, for
  // instance in print preview. Measurements belong on the attribute DC.
  return pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : pDC->m_hDC;
}

POINT SRGraphLabel::GetPixelPosition() {
  HDC hDC = MeasureHDC();
  // Without a DC the conversion assumes 96 dots per inch, so 25.4 mm becomes 96 pixels.
  const int nDpiX = hDC != NULL ? SRGraphDeviceCapsOf(hDC, LOGPIXELSX) : 96;
  const int nDpiY = hDC != NULL ? SRGraphDeviceCapsOf(hDC, LOGPIXELSY) : 96;
  SRGraph* pChart = GetChart();
  switch (m_rect.GetUnit()) {
    case SRGraphRect::UNIT_MM:
      m_nPixelX = ChartTruncToInt(nDpiX * m_x / 25.4 + 0.5);
      m_nPixelY = ChartTruncToInt(nDpiY * m_y / 25.4 + 0.5);
      break;
    case SRGraphRect::UNIT_INCH:
      m_nPixelX = ChartTruncToInt(nDpiX * m_x + 0.5);
      m_nPixelY = ChartTruncToInt(nDpiY * m_y + 0.5);
      break;
    case SRGraphRect::UNIT_PERCENT: {
      // The size of 200 by 150 stands in when there is no chart; 50 percent across is then pixel
      // 100.
      SIZE size = {200, 150};
      if (pChart != NULL) pChart->GetDrawSize(size);
      m_nPixelX = ChartTruncToInt(size.cx / 100.0 * m_x + 0.5);
      m_nPixelY = ChartTruncToInt(size.cy / 100.0 * m_y + 0.5);
      break;
    }
    default:
      m_nPixelX = ChartTruncToInt(m_x + 0.5);
      m_nPixelY = ChartTruncToInt(m_y + 0.5);
      break;
  }
  // With a fixed chart rectangle a free-standing label is placed relative to its corner; labels in
  // a block or owned by a compound skip this. The shift does not build up over repeated calls,
  // because the pixels were just recomputed from x and y.
  if (!m_nInBlock && pChart != NULL && pChart->m_nUseFixedRect && !m_bCompoundOwned) {
    const RECT rc = pChart->GetChartRect();
    m_nPixelX += rc.left;
    m_nPixelY += rc.top;
  }
  return {m_nPixelX, m_nPixelY};
}

POINT SRGraphLabel::GetTextOrigin() {
  // The block is measured unturned, and its offset is then rotated about the anchor. At 90 degrees
  // with anchor 3 and a width of 100, the origin lands about 100 pixels below the anchor and the
  // text runs up to it.
  const SIZE block = MeasureText(CurrentText(), 0, 0);
  const POINT d = AnchorOffset(m_nAnchor, block.cx, block.cy);
  const double a = AngleRadians();
  GetPixelPosition();
  return {m_nPixelX + ChartTruncToInt(d.x * std::cos(a) + d.y * std::sin(a)),
          m_nPixelY + ChartTruncToInt(d.y * std::cos(a) - d.x * std::sin(a))};
}

// ---- shape --------------------------------------------------------------------------------

void SRGraphLabel::FreeShape() {
  delete[] m_pShapePoints;
  m_pShapePoints = NULL;
  m_nShapePointCount = 0;
}

int SRGraphLabel::ComputeShape(POINT* pOut, int nCount) {
  SRGraph* pChart = GetChart();
  // Without a chart or a matching stock shape the previous outline and its count stay in force.
  if (pChart == NULL) return m_nShapePointCount;
  const int nKind = (m_style.m_nObjectWord >> 16) & 0xF;
  const char* pszName = nKind == 3 ? SRG_STOCK_SHAPE_PREFIX "CIRCLE" : nKind == 4 ? SRG_STOCK_SHAPE_PREFIX "FLASH"
                                                                                  : SRG_STOCK_SHAPE_PREFIX "BOX";
  // An ellipse around a rectangle touches its corners when its axes are √2 times the sides, so the
  // round and flash shapes are enlarged by that factor.
  const double f = (nKind == 3 || nKind == 4) ? 1.41421356237 : 1.0;
  SRGCompiledPolygon* pShape = NULL;
  if (!pChart->GetShape(pszName, "", pShape, 0.0) || pShape == NULL) return m_nShapePointCount;
  const int n = pShape->GetPointCount();
  if (n != m_nShapePointCount) FreeShape();
  if (m_pShapePoints == NULL) m_pShapePoints = new POINT[(size_t)std::max(n, 1)]();
  m_nShapePointCount = n;
  SIZE line = {0, 0}, block = {0, 0};
  HDC hDC = MeasureHDC();
  if (hDC != NULL) {
    // The font must be selected before the metrics are read. An empty text leaves the line height
    // and the block at 0, so the outline gets no margin.
    Selected font(hDC, GetFont());
    const CString strText = CurrentText();
    TEXTMETRICA tm;
    if (!strText.IsEmpty() && ::GetTextMetricsA(hDC, &tm)) line.cy = tm.tmHeight + tm.tmExternalLeading;
    block = MeasureText(strText, 0, 0);
  }
  // For a 100 by 40 box with a line height of 18, the rectangle is ±50 by ±20, and a margin of 18
  // / 6 = 3 makes it ±53 by ±23. Anchor 1 then moves it to (-3, -3) to (103, 43).
  const int w = ChartTruncToInt(block.cx * f), h = ChartTruncToInt(block.cy * f);
  RECT rc = {-w / 2, -h / 2, w / 2, h / 2};
  ::InflateRect(&rc, line.cy / 6, line.cy / 6);
  // The shift uses the plain text size, not the enlarged or inflated one. The text itself thus
  // meets the anchor while the outline extends beyond it.
  const POINT shift = ShapeShift(m_nAnchor, block.cx, block.cy);
  ::OffsetRect(&rc, shift.x, shift.y);
  const POINT* pFitted = pShape->FitToRect(rc);
  GetPixelPosition();
  const double a = AngleRadians();
  for (int i = 0; i < n; i++) {
    const double px = pFitted[i].x, py = pFitted[i].y;
    // The fitted points are integers, so an unturned outline needs no trigonometry or rounding.
    if (GetStyle()->m_dRotation == 0.0)
      m_pShapePoints[i] = {m_nPixelX + (LONG)px, m_nPixelY + (LONG)py};
    else
      m_pShapePoints[i] = {m_nPixelX + ChartTruncToInt(px * std::cos(a) + py * std::sin(a) + 0.5),
                           m_nPixelY + ChartTruncToInt(py * std::cos(a) - px * std::sin(a) + 0.5)};
  }
  if (pOut != NULL && pOut != m_pShapePoints) std::copy(m_pShapePoints, m_pShapePoints + std::min(nCount, n), pOut);
  return n;
}

SIZE SRGraphLabel::GetShapeSize() {
  ComputeShape(NULL, 5);
  SIZE size = {0, 0};
  GetPointsExtent(size, m_pShapePoints, m_nShapePointCount);
  return size;
}

void SRGraphLabel::GetBoundingRect(RECT& out) {
  ::SetRectEmpty(&out);
  // The rectangle reflects the last ComputeShape and is not refreshed here. Before the first
  // outline it is empty.
  if (m_nShapePointCount <= 0) return;
  out = {m_pShapePoints[0].x, m_pShapePoints[0].y, m_pShapePoints[0].x, m_pShapePoints[0].y};
  for (int i = 1; i < m_nShapePointCount; i++) {
    out.left = std::min(out.left, m_pShapePoints[i].x);
    out.top = std::min(out.top, m_pShapePoints[i].y);
    out.right = std::max(out.right, m_pShapePoints[i].x);
    out.bottom = std::max(out.bottom, m_pShapePoints[i].y);
  }
}

CRgn* SRGraphLabel::CreateShapeRegion() {
  // The caller owns the returned region and must delete it. Without an outline it is a valid but
  // empty region.
  CRgn* pRegion = new CRgn;
  if (m_nShapePointCount > 0) pRegion->CreatePolygonRgn(m_pShapePoints, std::min(m_nShapePointCount, 5), WINDING);
  else pRegion->CreateRectRgn(0, 0, 0, 0);
  return pRegion;
}

// ---- drawing ------------------------------------------------------------------------------

void SRGraphLabel::RebuildFont() {
  SRGraph* pChart = GetChart();
  if (pChart == NULL) return;
  m_hFont = NULL;
  CDC* pDC = pChart->GetDrawDC() != NULL ? pChart->GetDrawDC() : m_pDC;
  m_hFont = pChart->GetFont(m_strFace, ChartTruncToInt(GetFontSize()), m_nFontFlags,
                            ChartTruncToInt(GetStyle()->m_dRotation), pDC, m_pLogFont);
  m_nFontDirty = 0;
}

void SRGraphLabel::Draw(CDC* pDC, CWnd* pWnd) {
  m_pDC = pDC;
  m_pWnd = pWnd;
  m_nDrawingFlag = 1;
  if (!m_nInBlock) {
    // Printing, a pending recalculation or a fitted font size can all change the font, so it is
    // rebuilt before the outline is measured with it. A label in a block skips this, since the
    // block's DrawForeground prepares the fonts.
    if (SRGraphIsPrinting(pDC) || m_nRecalc || (m_nFontFlags & SRG_FONT_FIT)) m_nFontDirty = 1;
    if (m_nFontDirty || m_hFont == NULL) RebuildFont();
  }
  ComputeShape(m_pShapePoints, 5);
  DrawFill();
  DrawBorder();
  DrawForeground();
  DrawShadow();
  m_nDrawingFlag = 0;
}

void SRGraphLabel::DrawFill() {
  if (m_nDrawingPass == 0 || (m_nInBlock && !m_nOwnStyle) || m_nShapePointCount <= 0) return;
  SRGraphStyle* s = GetStyle();
  if (SRGInteriorKind(*s) == 0 && ((s->m_nObjectWord >> 16) & 0xF) == 0) return;
  FillPolygon(m_pShapePoints, m_nShapePointCount, s, 0);
}

void SRGraphLabel::DrawBorder() {
  // The loop below draws four edges and reads points i and i + 1, which is why five points are
  // required.
  if (m_nDrawingPass == 0 || (m_nInBlock && !m_nOwnStyle) || m_pDC == NULL || m_nShapePointCount < 5) return;
  SRGraphStyle* s = GetStyle();
  const int nBorder = SRGBorderStyle(*s);
  if (nBorder == 0) return;
  HDC hDC = m_pDC->m_hDC;
  const bool bRaised = nBorder == 1 || nBorder == 4, bSunken = nBorder == 2 || nBorder == 5;
  if (!bRaised && !bSunken && nBorder != 3 && nBorder != 6 && nBorder != 7) {
    DrawOtherLabelBorder();
    return;
  }
  const int nWidth = nBorder <= 3 ? 1 : 3;
  CPen* pens[3] = {GetPen(PS_SOLID, nWidth, RGB(255, 255, 255)), GetPen(PS_SOLID, nWidth, RGB(179, 179, 179)),
                   GetPen(PS_SOLID, nWidth, RGB(0, 0, 0))};
  // This maps the rotation to one of eight sectors so that the light keeps its side when the label
  // turns. For 90 degrees, 117.5 / 45 gives sector 2; for -90, -62.5 wraps to 297.5 and gives
  // sector 6. A rotation that is not finite counts as 0.
  double r = std::isfinite(s->m_dRotation) ? std::fmod(s->m_dRotation + 27.5, 360.0) : 27.5;
  if (r < 0.0) r += 360.0;
  const int o = std::min(std::max((int)(r / 45.0), 0), 7);
  const HGDIOBJ hOld = ::GetCurrentObject(hDC, OBJ_PEN);
  for (int i = 0; i < 4; i++) {
    // Each sector has four entries, one per edge, and the sunken half starts at 16. In sector 0 a
    // raised border uses white, black, black, white, and a sunken one the reverse.
    CPen* pPen = (bRaised || bSunken) ? pens[kBorderPens[(i + 4 * o + (bSunken ? 16 : 0)) % 32]]
                                      : GetPen(PS_SOLID, 1, s->m_crLine);
    if (pPen != NULL) ::SelectObject(hDC, pPen->GetSafeHandle());
    ::MoveToEx(hDC, m_pShapePoints[i].x, m_pShapePoints[i].y, NULL);
    ::LineTo(hDC, m_pShapePoints[i + 1].x, m_pShapePoints[i + 1].y);
  }
  ::SelectObject(hDC, hOld);
}

void SRGraphLabel::OutputLabelLine(HDC hDC, int x, int y, LPCSTR lpszText, int nLength) {
  ChartTextFont japanese(hDC, lpszText, nLength);
  if (m_nFontFlags & (SRG_FONT_RAISED | SRG_FONT_SUNKEN)) {
    // White and black copies are drawn on opposite sides of the text, and the coloured text goes
    // last to lie on top. The offset grows with the print scale to stay visible on paper. Raised
    // wins when both flags are set.
    const int s = (m_nFontFlags & SRG_FONT_RAISED) ? 1 : -1;
    const int dx = s * ChartTruncToInt(GetPrintScaleX(m_pDC) + 0.5), dy = s * ChartTruncToInt(GetPrintScaleY(m_pDC) + 0.5);
    ::SetTextColor(hDC, RGB(255, 255, 255));
    ::TextOutA(hDC, x + dx, y + dy, lpszText, nLength);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    ::TextOutA(hDC, x - dx, y - dy, lpszText, nLength);
  }
  ::SetTextColor(hDC, GetTextColour());
  ::TextOutA(hDC, x, y, lpszText, nLength);
}

void SRGraphLabel::DrawForeground() {
  if (m_nDrawingPass == 0 || m_pDC == NULL) return;
  // The line pointers below point into this string, so it has to live until the loop ends.
  const CString strText = CurrentText();
  if (strText.IsEmpty()) return;
  HDC hDC = m_pDC->m_hDC;
  Selected font(hDC, GetFont());
  const COLORREF crOld = ::GetTextColor(hDC);
  const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
  const POINT origin = GetTextOrigin();
  const SIZE block = MeasureText(strText, 0, 0);
  const int h = LineHeight(MeasureHDC() != NULL ? MeasureHDC() : hDC);
  const double a = AngleRadians();
  POINT pt = origin;
  UINT nAlign = TA_LEFT;
  // Right and centred text start from the end or middle of the block, found by walking along the
  // turned baseline. The y part is subtracted because screen y grows downwards.
  if (m_nJustification == 1) {
    pt.x += ChartTruncToInt(std::cos(a) * block.cx);
    pt.y -= ChartTruncToInt(std::sin(a) * block.cx);
    nAlign = TA_RIGHT;
  } else if (m_nJustification == 2) {
    pt.x += ChartTruncToInt(std::cos(a) * block.cx / 2);
    pt.y -= ChartTruncToInt(std::sin(a) * block.cx / 2);
    nAlign = TA_CENTER;
  }
  const UINT nOldAlign = ::SetTextAlign(hDC, nAlign | TA_TOP);
  // The next line lies a quarter turn clockwise from the reading direction: straight down for
  // unturned text, to the right for text turned by 90 degrees.
  const double b = a - 3.1415926 / 2;
  const int dx = ChartTruncToInt(std::cos(b) * h), dy = -ChartTruncToInt(std::sin(b) * h);
  LPCSTR p = strText;
  for (;;) {
    LPCSTR pEnd = strchr(p, '\n');
    int n = pEnd != NULL ? (int)(pEnd - p) : (int)strlen(p);
    // Both "\n" and "\r\n" end a line. An empty line prints nothing but still advances the
    // position.
    if (n > 0 && p[n - 1] == '\r') n--;
    OutputLabelLine(hDC, pt.x, pt.y, p, n);
    if (pEnd == NULL) break;
    pt.x += dx;
    pt.y += dy;
    p = pEnd + 1;
  }
  ::SetTextAlign(hDC, nOldAlign);
  ::SetBkMode(hDC, nOldMode);
  ::SetTextColor(hDC, crOld);
}

void SRGraphLabel::DrawShadow() {
  if (m_nDrawingPass == 0 || (m_nInBlock && !m_nOwnStyle) || m_pDC == NULL || m_nShapePointCount <= 0) return;
  const int nShadow = SRGShadowStyle(*GetStyle());
  if (nShadow == 0) return;
  if (nShadow > 3) {
    DrawOtherLabelShadow();
    return;
  }
  int sx = nShadow == 1 ? 3 : nShadow == 2 ? 8 : 16, sy = sx;
  // The offsets are in screen pixels, so they are scaled up for the printer's finer resolution.
  if (SRGraphIsPrinting(m_pDC)) {
    sx = ChartTruncToInt(sx * GetPrintScaleX(m_pDC));
    sy = ChartTruncToInt(sy * GetPrintScaleY(m_pDC));
  }
  CRgn label, moved, both;
  label.CreatePolygonRgn(m_pShapePoints, m_nShapePointCount, WINDING);
  moved.CreatePolygonRgn(m_pShapePoints, m_nShapePointCount, WINDING);
  moved.OffsetRgn(sx, sy);
  both.CreateRectRgn(0, 0, 0, 0);
  both.CombineRgn(&label, &moved, RGN_OR);
  // XOR of the label with the union leaves the part of the moved outline that the label does not
  // cover. That is why the shadow can be painted last without touching the text or fill.
  both.CombineRgn(&label, &both, RGN_XOR);
  CBitmap pattern;
  if (!LoadResourceBitmap(pattern, MAKEINTRESOURCEA(IDB_SRG_SHADOW))) return;
  CBrush brush;
  brush.CreatePatternBrush(&pattern);
  HDC hDC = m_pDC->m_hDC;
  RECT rc;
  both.GetRgnBox(&rc);
  const int nSaved = ::SaveDC(hDC);
  ::ExtSelectClipRgn(hDC, (HRGN)both.GetSafeHandle(), RGN_AND);
  {
    // GDI draws a rectangle one pixel smaller each way with a null pen, hence the + 1 below. The
    // masking mode combines the pattern with what is already there, so white pattern pixels leave
    // the background unchanged.
    Selected b(hDC, brush.GetSafeHandle()), p(hDC, ::GetStockObject(NULL_PEN));
    ::SetROP2(hDC, R2_MASKPEN);
    ::Rectangle(hDC, rc.left, rc.top, rc.right + 1, rc.bottom + 1);
  }
  ::RestoreDC(hDC, nSaved);
}

// ---- text and archive forms -------------------------------------------------------------

void SRGraphLabel::WriteKeyword(CStdioFile* pFile) { pFile->WriteString("label "); }

void SRGraphLabel::WriteOwnText(CStdioFile* pFile) {
  CString s;
  // ReadText scans these seven values in this order, so the two must change together. %g keeps six
  // significant digits.
  s.Format(" %g %g %g %g %g %d %d\n", m_x, m_y, m_dDirectionX, m_dDirectionY, GetStyle()->m_dRotation, m_nAnchor,
           m_nInBlock);
  pFile->WriteString(s);
  m_texts.WriteText(pFile);
}

int SRGraphLabel::ReadText(LPCSTR lpszText) {
  const int nTitle = SRGraphTitle::ReadText(lpszText);
  float x, y, dx, dy, a;
  int nAnchor, nInBlock, nUsed = 0;
  // %n is not counted by sscanf, so 7 means that all values were read. Otherwise only the title's
  // part counts as consumed and the label's own fields keep their values.
  if (sscanf(lpszText + nTitle, " %f %f %f %f %f %d %d%n", &x, &y, &dx, &dy, &a, &nAnchor, &nInBlock, &nUsed) != 7)
    return nTitle;
  SetPosition(x, y);
  m_dDirectionX = dx;
  m_dDirectionY = dy;
  SetRotation(a);
  m_nAnchor = nAnchor;
  // The flag can be 1 before a block pointer exists; the getters test the pointer as well and fall
  // back to the label's own members.
  m_nInBlock = nInBlock;
  return nTitle + nUsed;
}

void SRGraphLabel::Serialize(CArchive& ar) {
  SRGraphTitle::Serialize(ar);
  m_texts.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nInBlock << m_nRightAngle << m_nLabelReserved << m_nOwnStyle << m_nDirectionOrthogonal;
    ar << m_x << m_y << m_dDirectionX << m_dDirectionY << m_nAnchor;
    const int pixel[2] = {m_nPixelX, m_nPixelY};
    ar.Write(pixel, sizeof(pixel));
    return;
  }
  // Loading must mirror the storing order exactly. Neither the block pointer nor the outline is
  // archived: the block joins its labels again after loading, and ComputeShape rebuilds the
  // outline.
  ar >> m_nInBlock >> m_nRightAngle >> m_nLabelReserved >> m_nOwnStyle >> m_nDirectionOrthogonal;
  ar >> m_x >> m_y >> m_dDirectionX >> m_dDirectionY >> m_nAnchor;
  int pixel[2] = {0, 0};
  if (ar.Read(pixel, sizeof(pixel)) != sizeof(pixel)) AfxThrowArchiveException(CArchiveException::endOfFile);
  m_nPixelX = pixel[0];
  m_nPixelY = pixel[1];
}

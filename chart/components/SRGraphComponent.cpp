// SRGraphComponent.cpp - the component base: chart link, margins, data range, text form,
// archive, invalidation; and the hit areas. The drawing primitives are in SRGraphDraw.cpp.
#include "SRGraphComponent.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <vector>

#include "ChartArchive.h"
#include "SRGraph.h"
#include "SRGraphException.h"

// Gives chart components their shared base, and hit areas their storage and hit test. A component
// takes its annotation key and pens from the chart set by SetGraph, keeps margins in the unit of
// its rectangle and turns them into pixels while it draws. Draw sets the device context and
// drawing flag, then runs fill, shadow, border and foreground in that order. Placement travels as
// text through WritePlacement and ReadPlacement, and in the archive behind a version number
// carried by an inverted range. Hit areas come from one pool guarded by a mutex.
IMPLEMENT_SERIAL(SRGraphComponent, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(SRGraphFeedback, CObject)

// ---- hit areas --------------------------------------------------------------------------

namespace {

// The shared blocks of the hit areas: slots of one area each, a chain of free slots, and the
// count of slots in use; when it falls to 0 every block is released.
struct SRGFeedbackPool {
  enum { kSlotsPerBlock = 4096 };
  // A free slot stores the link to the next free one in the same bytes that hold the area once it
  // is taken, so the chain needs no memory of its own. The alignment suits any ordinary object.
  union Slot {
    Slot* pNext;
    alignas(std::max_align_t) unsigned char bytes[sizeof(SRGraphFeedback)];
  };
  // Guards the chain, the block list and the count together; Take and Give hold it for their whole
  // run.
  std::mutex lock;
  std::vector<Slot*> blocks;
  Slot* pFree = NULL;
  size_t nUsed = 0;

  void* Take() {
    std::lock_guard<std::mutex> hold(lock);
    if (pFree == NULL) {
      Slot* pBlock = static_cast<Slot*>(::operator new(sizeof(Slot) * kSlotsPerBlock));
      blocks.push_back(pBlock);
      // Linking from the last slot to the first leaves slot 0 at the head, so a new block is
      // handed out in address order.
      for (int i = kSlotsPerBlock - 1; i >= 0; --i) {
        pBlock[i].pNext = pFree;
        pFree = &pBlock[i];
      }
    }
    Slot* p = pFree;
    pFree = p->pNext;
    ++nUsed;
    return p;
  }
  void Give(void* pv) {
    std::lock_guard<std::mutex> hold(lock);
    Slot* p = static_cast<Slot*>(pv);
    p->pNext = pFree;
    pFree = p;
    // The blocks can go only when no slot is in use. The chain runs through their memory, so pFree
    // has to be cleared with them. With 5000 areas there are two blocks, and both stay until the
    // last area is returned.
    if (--nUsed == 0) {
      for (Slot* pBlock : blocks) ::operator delete(pBlock);
      blocks.clear();
      pFree = NULL;
    }
  }
};

SRGFeedbackPool& FeedbackPool() {
  static SRGFeedbackPool* s_pPool = new SRGFeedbackPool;  // never destroyed: areas may outlive statics
  return *s_pPool;
}

}  // namespace

void* SRGraphFeedback::operator new(size_t nSize) {
  // A larger object would overrun a slot, so other sizes go to the global heap.
  if (nSize != sizeof(SRGraphFeedback)) return ::operator new(nSize);  // a derived class
  return FeedbackPool().Take();
}

// The size must lead back to the place operator new chose. CObject's virtual destructor makes it
// the size of the real object, even when deleting through a base pointer.
void SRGraphFeedback::operator delete(void* p, size_t nSize) {
  if (p == NULL) return;
  if (nSize != sizeof(SRGraphFeedback)) ::operator delete(p);
  else FeedbackPool().Give(p);
}

// The area owns the region and its destructor deletes it. The points are only read; the cast is
// there because the MFC call takes a non-const pointer. If the region cannot be created, HitTest
// finds no handle and reports no hit.
SRGraphFeedback::SRGraphFeedback(const POINT* pPoints, int nCount, int nGroup, int nIndex, SRGraph* pGraph)
    : m_nIndex(nIndex), m_nGroup(nGroup), m_pGraph(pGraph), m_nKind(KIND_REGION) {
  m_pRegion = new CRgn;
  m_pRegion->CreatePolygonRgn(const_cast<POINT*>(pPoints), nCount, ALTERNATE);
}

SRGraphFeedback::SRGraphFeedback(int nLeft, int nTop, int nRight, int nBottom, int nGroup, int nIndex, SRGraph* pGraph)
    : m_nIndex(nIndex), m_nGroup(nGroup), m_pGraph(pGraph), m_nKind(KIND_RECT) {
  ::SetRect(&m_rect, nLeft, nTop, nRight, nBottom);
}

SRGraphFeedback::SRGraphFeedback(int x, int y, int nRadius, int nGroup, int nIndex, SRGraph* pGraph)
    : m_nIndex(nIndex), m_nGroup(nGroup), m_pGraph(pGraph), m_nRadius(nRadius), m_x(x), m_y(y), m_nKind(KIND_POINT) {}

SRGraphFeedback::~SRGraphFeedback() { delete m_pRegion; }

BOOL SRGraphFeedback::HitTest(int x, int y) const {
  switch (m_nKind) {
    case KIND_REGION: return m_pRegion != NULL && m_pRegion->GetSafeHandle() != NULL && m_pRegion->PtInRegion(x, y);
    // PtInRect counts the left and top edges as inside, the right and bottom edges as outside.
    case KIND_RECT: { POINT pt = {x, y}; return ::PtInRect(&m_rect, pt); }
    // The area is a square, not a circle, and its limits are exclusive: radius 3 around x = 10
    // accepts 8 to 12, and radius 0 accepts nothing.
    case KIND_POINT: return std::abs(x - m_x) < m_nRadius && std::abs(y - m_y) < m_nRadius;
    default: return FALSE;
  }
}

// ---- component --------------------------------------------------------------------------

SRGraphComponent::SRGraphComponent() { m_style.SetOwnerKind(SRG_OWNER_COMPONENT); }

// The component owns the cached shapes, both images and the value label.
SRGraphComponent::~SRGraphComponent() {
  ChartDeleteAll(m_shapeCache);
  delete m_pFileImage;
  delete m_pResourceImage;
  delete m_pValueLabel;
}

// The chart must be stored before the key is reset, because -1 makes SetAnnotationKey ask the new
// chart for its key. With a NULL chart the present key stays.
void SRGraphComponent::SetGraph(SRGraph* pGraph) {
  m_pGraph = pGraph;
  m_rect.SetOwner(pGraph);
  SetAnnotationKey(-1);
}

void SRGraphComponent::SetAnnotationKey(int nKey) { m_nAnnotationKey = nKey == -1 ? GetAnnotationKey() : nKey; }

int SRGraphComponent::GetAnnotationKey() { return m_pGraph != NULL ? m_pGraph->GetAnnotationKey() : m_nAnnotationKey; }

// Differs from GetAnnotationKey without a chart: the answer is then 1, not the component's own
// key.
int SRGraphComponent::GetChartAnnotationKey() { return m_pGraph != NULL ? m_pGraph->GetAnnotationKey() : 1; }

void SRGraphComponent::SetImageName(LPCSTR lpszName) {
  // A new name means the cached picture no longer belongs to the style.
  if (m_style.m_strImageName != lpszName) m_style.m_nStateWord &= ~SRG_STATE_IMAGE_READY;
  m_style.m_strImageName = lpszName;
}

// Margins are plain numbers in the rectangle's unit, so they mean something else once the unit
// changes and go back to the defaults. Set own margins after the unit, not before.
void SRGraphComponent::SetMeasurement(int nUnit) {
  m_rect.SetUnit(nUnit);
  ResetMargins();
}

// In each unit the spacing is half the margin.
void SRGraphComponent::ResetMargins() {
  switch (m_rect.GetUnit()) {
    case SRGraphRect::UNIT_MM: m_dMarginX = m_dMarginY = 5.0; m_dSpacing = 2.5; break;
    case SRGraphRect::UNIT_INCH: m_dMarginX = m_dMarginY = 0.2; m_dSpacing = 0.1; break;
    case SRGraphRect::UNIT_PERCENT: m_dMarginX = m_dMarginY = 2.5; m_dSpacing = 1.25; break;
    default: m_dMarginX = m_dMarginY = 10.0; m_dSpacing = 5.0; break;
  }
}

// The component's own context comes first, then the chart's; the result can be NULL, and callers
// check for that.
CDC* SRGraphComponent::MeasureDC() {
  if (m_pDC != NULL) return m_pDC;
  return m_pGraph != NULL ? m_pGraph->GetDrawDC() : NULL;
}

int SRGraphComponent::DeviceCaps(int nIndex) {
  CDC* pDC = MeasureDC();
  // Without a device context 96 is returned whatever the index, which suits the resolution queries
  // made here.
  return pDC != NULL ? SRGraphDeviceCaps(pDC, nIndex) : 96;
}

namespace {

enum Axis { AXIS_X, AXIS_Y, AXIS_MEAN };

}  // namespace

// At 96 dpi, 5 mm gives about 18.9 pixels and 0.2 inch gives 19.2. A margin of 2.5 percent on a
// drawing 800 wide gives 20. The print scale applies only to the default unit, since the others
// already follow the device or the drawing size.
static double MarginInPixels(SRGraphComponent* p, double dValue, int nAxis, int nDpiX, int nDpiY, double dScale) {
  SRGraphRect* pRect = p->GetRectObject();
  const int nDpi = nAxis == AXIS_X ? nDpiX : nAxis == AXIS_Y ? nDpiY : (nDpiX + nDpiY) / 2;
  switch (pRect->GetUnit()) {
    case SRGraphRect::UNIT_MM: return nDpi * dValue / 25.4;
    case SRGraphRect::UNIT_INCH: return nDpi * dValue;
    case SRGraphRect::UNIT_PERCENT: {
      SIZE size = {0, 0};
      if (p->GetGraph() != NULL) p->GetGraph()->GetDrawSize(size);
      // The mean axis takes its percentage from the width. Without a chart the size stays 0, and
      // so does the result.
      return (nAxis == AXIS_Y ? size.cy : size.cx) / 100.0 * dValue;
    }
    default: return dValue * dScale;
  }
}

double SRGraphComponent::GetMarginX() {
  // Outside a draw the stored number is returned in its own unit; during one the result is in
  // pixels. Callers that need pixels must run while the component is drawing.
  if (!IsDrawing()) return m_dMarginX;
  CDC* pDC = MeasureDC();
  // The smaller of the two scales is used for both directions, so margins in the default unit stay
  // equal on a printer with uneven resolution.
  double dScale = SRGraphIsPrinting(pDC) ? std::min(GetPrintScaleX(pDC), GetPrintScaleY(pDC)) : 1.0;
  return MarginInPixels(this, m_dMarginX, AXIS_X, DeviceCaps(LOGPIXELSX), DeviceCaps(LOGPIXELSY), dScale);
}

double SRGraphComponent::GetMarginY() {
  if (!IsDrawing()) return m_dMarginY;
  CDC* pDC = MeasureDC();
  double dScale = SRGraphIsPrinting(pDC) ? std::min(GetPrintScaleX(pDC), GetPrintScaleY(pDC)) : 1.0;
  return MarginInPixels(this, m_dMarginY, AXIS_Y, DeviceCaps(LOGPIXELSX), DeviceCaps(LOGPIXELSY), dScale);
}

double SRGraphComponent::GetSpacing() {
  if (!IsDrawing()) return m_dSpacing;
  CDC* pDC = MeasureDC();
  double dScale = SRGraphIsPrinting(pDC) ? std::min(GetPrintScaleX(pDC), GetPrintScaleY(pDC)) : 1.0;
  // Spacing can lie in either direction, so it uses the mean of the two resolutions.
  return MarginInPixels(this, m_dSpacing, AXIS_MEAN, DeviceCaps(LOGPIXELSX), DeviceCaps(LOGPIXELSY), dScale);
}

double SRGraphComponent::GetPrintScaleX(CDC* pDC) {
  // The screen is read once per component and kept. The lower limit of 1 protects the divisions
  // here and in GetPrintScaleY. A 600 dpi printer against a 96 dpi screen gives 6.25.
  if (m_nScreenDpiX == 0) {
    HDC hScreen = ::GetDC(NULL);
    m_nScreenDpiX = std::max(::GetDeviceCaps(hScreen, LOGPIXELSX), 1);
    m_nScreenDpiY = std::max(::GetDeviceCaps(hScreen, LOGPIXELSY), 1);
    ::ReleaseDC(NULL, hScreen);
  }
  return pDC != NULL ? (double)SRGraphDeviceCaps(pDC, LOGPIXELSX) / m_nScreenDpiX : 1.0;
}

double SRGraphComponent::GetPrintScaleY(CDC* pDC) {
  GetPrintScaleX(NULL);  // reads the screen once
  return pDC != NULL ? (double)SRGraphDeviceCaps(pDC, LOGPIXELSY) / m_nScreenDpiY : 1.0;
}

int SRGraphComponent::GetBorderWidth() {
  const int nStyle = SRGBorderStyle(m_style);
  // Bit 3 hands the width over to the custom border and is tested before the numbered styles.
  // Styles 1, 2 and 7 fall to the default of 1 pixel.
  if (nStyle & 8) return GetCustomBorderWidth();
  switch (nStyle) {
    case 0: return 0;
    case 3: return 2;
    case 4: case 5: return 3;
    case 6: return 6;
    default: return 1;
  }
}

void SRGraphComponent::GetInteriorRect(RECT& out, const RECT& rc) {
  const int nBorder = GetBorderWidth();
  // Margin and border are added before truncating: 18.9 plus 1 gives 19. A small rectangle can
  // come out inverted, with its left beyond its right, so callers must allow for that.
  const int dx = ChartTruncToInt(GetMarginX() + nBorder), dy = ChartTruncToInt(GetMarginY() + nBorder);
  ::SetRect(&out, rc.left + dx, rc.top + dy, rc.right - dx, rc.bottom - dy);
}

// Indexes are unlimited only when both ends are -1, while for groups a last group of -1 is enough.
// Otherwise both ends are included: 2 to 5 accepts 2 and 5.
int SRGraphComponent::InDataRange(int nIndex, int nGroup) {
  const bool bIndex = (m_nFirstIndex == -1 && m_nLastIndex == -1) || (m_nFirstIndex <= nIndex && nIndex <= m_nLastIndex);
  const bool bGroup = m_nLastGroup == -1 || (m_nFirstGroup <= nGroup && nGroup <= m_nLastGroup);
  return bIndex && bGroup;
}

// The caller supplies room for four values; their order is that of SetDataRange's parameters.
void SRGraphComponent::GetDataRange(int out[4]) {
  out[0] = m_nFirstIndex;
  out[1] = m_nLastIndex;
  out[2] = m_nFirstGroup;
  out[3] = m_nLastGroup;
}

void SRGraphComponent::SetDataRange(int nFirstIndex, int nLastIndex, int nFirstGroup, int nLastGroup) {
  m_nFirstIndex = nFirstIndex;
  m_nLastIndex = nLastIndex;
  m_nFirstGroup = nFirstGroup;
  m_nLastGroup = nLastGroup;
  // Stays set until the next Draw has finished.
  m_nRecalc = 1;
}

void SRGraphComponent::OffsetPoints(POINT* pPoints, int nCount, int dx, int dy) {
  for (int i = 0; i < nCount; i++) {
    pPoints[i].x += dx;
    pPoints[i].y += dy;
  }
}

// The extent is the distance between the outermost points, not a count of pixels: x from 10 to 30
// gives 20, and a single point gives 0 by 0. No points also give 0 by 0.
void SRGraphComponent::GetPointsExtent(SIZE& out, const POINT* pPoints, int nCount) {
  out.cx = out.cy = 0;
  if (nCount <= 0) return;
  double x0 = pPoints[0].x, x1 = x0, y0 = pPoints[0].y, y1 = y0;
  for (int i = 1; i < nCount; i++) {
    x0 = std::min(x0, (double)pPoints[i].x);
    x1 = std::max(x1, (double)pPoints[i].x);
    y0 = std::min(y0, (double)pPoints[i].y);
    y1 = std::max(y1, (double)pPoints[i].y);
  }
  out.cx = ChartTruncToInt(x1 - x0);
  out.cy = ChartTruncToInt(y1 - y0);
}

CPen* SRGraphComponent::GetPen(int nPenStyle, int nWidth, COLORREF cr) {
  return m_pGraph != NULL ? m_pGraph->GetPen(nPenStyle, nWidth, cr) : NULL;
}

CPen* SRGraphComponent::GetCustomPen(CPen** ppOut) {
  CPen* p = GetPen(PS_SOLID, 1, RGB(0, 0, 0));
  if (ppOut != NULL) *ppOut = p;
  return p;
}

// NULL means either that there is no chart or that the chart did not find the shape.
SRGCompiledPolygon* SRGraphComponent::GetShape(LPCSTR lpszName, LPCSTR lpszSection) {
  SRGCompiledPolygon* p = NULL;
  if (m_pGraph == NULL || !m_pGraph->GetShape(lpszName, lpszSection, p, 0.0)) return NULL;
  return p;
}

// Each step paints over the one before, so the foreground ends on top. The drawing flag has to
// stay set through all four, since the margin getters give pixels only while drawing.
void SRGraphComponent::Draw(CDC* pDC, CWnd* pWnd) {
  m_pDC = pDC;
  m_pWnd = pWnd;
  m_nDrawingFlag = 1;
  if (pDC != NULL) m_rect.GetDeviceRect(pDC->m_hAttribDC);
  DrawFill();
  DrawShadow();
  DrawBorder();
  DrawForeground();
  m_nDrawingFlag = 0;
  m_nRecalc = 0;
}

// Modes 1 and 256 repaint the whole stored rectangle, and a component without a chart acts as in
// mode 1. Mode 16 repaints just the shadow strips; other modes do nothing.
void SRGraphComponent::Invalidate(CWnd* pWnd) {
  if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL) return;
  HWND hWnd = pWnd->GetSafeHwnd();
  const int nMode = m_pGraph != NULL ? m_pGraph->GetRedrawMode() : 1;
  RECT rc = m_rect.GetStoredRect();
  if (nMode == 1 || nMode == 256) {
    ::InvalidateRect(hWnd, &rc, TRUE);
  } else if (nMode == 16) {
    const int nShadow = SRGShadowStyle(m_style);
    if (nShadow >= 1 && nShadow <= 3) {
      const int s = nShadow == 1 ? 3 : nShadow == 2 ? 8 : 16;
      // The strips cover what the shadow adds outside the rectangle. For (10, 10, 110, 60) and a
      // depth of 8, the right strip is (110, 18, 119, 69) and the lower one (18, 60, 111, 69).
      RECT right = {rc.right, rc.top + s, rc.right + s + 1, rc.bottom + s + 1};
      RECT below = {rc.left + s, rc.bottom, rc.right + 1, rc.bottom + s + 1};
      ::InvalidateRect(hWnd, &right, TRUE);
      ::InvalidateRect(hWnd, &below, TRUE);
    }
  }
}

// ---- text form --------------------------------------------------------------------------

void SRGraphComponent::WriteTemplateLine(CStdioFile* pFile) {
  // The order is part of the format: ReadPlacement expects the placement fields at the start of
  // the text it is given, so the keyword must be consumed before it.
  WriteKeyword(pFile);
  WritePlacement(pFile);
  WriteTitleText(pFile);
  WriteOwnText(pFile);
  pFile->WriteString("\n");
}

void SRGraphComponent::WritePlacement(CStdioFile* pFile) {
  CString s;
  s.Format("%g %g %g %g %d %d %d %d ", m_rect.m_dLeft, m_rect.m_dTop, m_rect.m_dRight, m_rect.m_dBottom,
           m_rect.GetUnit(), SRGBorderStyle(m_style), SRGInteriorKind(m_style), SRGShadowStyle(m_style));
  pFile->WriteString(s);
  const COLORREF c1 = m_style.m_crColour1, c2 = m_style.m_crColour2;
  // The interior kind, already written as the seventh field, tells the reader which fields follow.
  // Kind 0 adds none.
  switch (SRGInteriorKind(m_style)) {
    case 1: s.Format("%d %d %d ", GetRValue(c1), GetGValue(c1), GetBValue(c1)); break;
    case 2: case 3:
      s.Format("%d %d %d %d %d %d ", GetRValue(c1), GetGValue(c1), GetBValue(c1), GetRValue(c2), GetGValue(c2), GetBValue(c2));
      break;
    case 4:
      s.Format("%d %d %d %d %d %d %g ", GetRValue(c1), GetGValue(c1), GetBValue(c1), GetRValue(c2), GetGValue(c2),
               GetBValue(c2), m_style.m_dFillValue);
      break;
    case 5:
      s.Format("\"%s\" %d ", (LPCSTR)m_style.m_strImageName, (m_style.m_nFrameWord & SRG_FRAME_STRETCH) ? 1 : 0);
      break;
    default: return;
  }
  pFile->WriteString(s);
}

namespace {

// Wraps a number into 0 to 255, negative ones included: 256 becomes 0 and -1 becomes 255.
int Byte(int n) { return ((n % 256) + 256) % 256; }

}  // namespace

int SRGraphComponent::ReadPlacement(LPCSTR lpszText) {
  float l, t, r, b;
  int nUnit, nBorder, nInterior, nShadow, nUsed = 0;
  // %n does not count as a field, so a complete match returns 8; it records where the fields of
  // the interior kind begin.
  if (sscanf(lpszText, "%g %g %g %g %d %d %d %d %n", &l, &t, &r, &b, &nUnit, &nBorder, &nInterior, &nShadow, &nUsed) != 8)
    RaiseChartException(8);
  const char* p = lpszText + nUsed;
  int c[7] = {0, 0, 0, 0, 0, 0, 0};
  int nStretch = 0, nMore = 0, nFields = 0, nWanted = 0;
  // The image name is bounded by its field: a longer name no longer meets its closing quote.
  char szName[32] = "";
  switch (nInterior) {
    case 0: break;
    case 1: nWanted = 3; nFields = sscanf(p, "%d %d %d %n", &c[0], &c[1], &c[2], &nMore); break;
    case 2: case 3:
      nWanted = 6;
      nFields = sscanf(p, "%d %d %d %d %d %d %n", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &nMore);
      break;
    case 4:
      nWanted = 7;
      nFields = sscanf(p, "%d %d %d %d %d %d %d %n", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &nMore);
      break;
    // At most 31 characters are taken, which with the terminator fills szName. Characters outside
    // the set end the name early, and the closing quote then fails to match.
    case 5: nWanted = 2; nFields = sscanf(p, " \"%31[0-9a-zA-Z_. -]\" %d %n", szName, &nStretch, &nMore); break;
    default: RaiseChartException(9);
  }
  // The whole line is parsed and checked before the first setter runs, so an exception raised here
  // leaves the component unchanged.
  if (nFields != nWanted) RaiseChartException(9);
  SetLogicalRect(l, t, r, b);
  // This also resets the margins to the defaults of the unit read.
  SetMeasurement(nUnit);
  // The border takes bits 0 to 3, the shadow bits 4 to 7 and the interior bits 8 to 11: border 4,
  // shadow 1 and interior 2 give 0x214. The whole word is replaced, so the stretch bit can only be
  // set after this.
  m_style.m_nFrameWord = ((nInterior & 0xF) << 8) | ((nShadow & 0xF) << 4) | (nBorder & 0xF);
  SetColours(RGB(Byte(c[0]), Byte(c[1]), Byte(c[2])), RGB(Byte(c[3]), Byte(c[4]), Byte(c[5])));
  SetFillValue(nInterior == 4 ? c[6] : 0);
  SetImageName(szName);
  // 1 stretches, as WritePlacement writes it; lines of other kinds leave the bit clear.
  if (nInterior == 5 && nStretch == 1) m_style.m_nFrameWord |= SRG_FRAME_STRETCH;
  // The number of characters consumed, so that the caller can go on reading from there.
  return nUsed + nMore;
}

// ---- archive ----------------------------------------------------------------------------

void SRGraphComponent::GetVersionRecord(CScale& out) {
  out.m_dMax = 0.0;
  out.m_dMin = 3.0;
  out.m_nEmpty = 1;
}

// Reads the version back from the record last filled or loaded: empty, with 0 below 3, gives 3. A
// record of another form gives -1, which fails every version test, so optional fields are skipped.
int SRGraphComponent::GetArchiveVersion(CArchive& ar) {
  const CScale& v = m_firstRange;
  if (v.m_nEmpty && v.m_dMax < v.m_dMin) return ChartTruncToInt(v.m_dMin);
  return -1;
}

void SRGraphComponent::Serialize(CArchive& ar) {
  m_style.Serialize(ar);
  m_rect.Serialize(ar);
  // Virtual, so a derived class stores its own version. The record is filled before it is
  // serialized: storing writes it out, and loading replaces it with the one in the archive.
  GetVersionRecord(m_firstRange);
  m_firstRange.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nDataOption << m_nLastIndex << m_nFirstIndex << m_nLastGroup << m_nFirstGroup;
    ar << m_dSpacing << m_dMarginY << m_dMarginX << m_nTypeCode << m_nIndexStep << m_nGroupStep;
    return;
  }
  // The last index and group come before the first ones; the order must match the storing branch
  // exactly.
  ar >> m_nDataOption >> m_nLastIndex >> m_nFirstIndex >> m_nLastGroup >> m_nFirstGroup;
  ar >> m_dSpacing >> m_dMarginY >> m_dMarginX >> m_nTypeCode;
  // The steps exist from version 2 on; older data behaves as if every index and group were used.
  if (GetArchiveVersion(ar) >= 2)
    ar >> m_nIndexStep >> m_nGroupStep;
  else
    m_nIndexStep = m_nGroupStep = 1;
  m_nRecalc = 1;
}

// ---- helpers kept with the base ---------------------------------------------------------

double SRGraphComponent::LineDistance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double SRGraphComponent::LineAngle(double x1, double y1, double x2, double y2) {
  // Coinciding points have no direction and count as angle 0. Otherwise the result is in radians,
  // from -pi to pi.
  if (y2 - y1 == 0.0 && x2 - x1 == 0.0) return 0.0;
  return std::atan2(y2 - y1, x2 - x1);
}

// Comparing instead of subtracting matters for a qsort style result: 0.2 - 0.7 cut to an int would
// be 0 and make different values look equal.
int SRGraphComponent::CompareAscending(const void* a, const void* b) {
  const double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

int SRGraphComponent::CompareDescending(const void* a, const void* b) { return CompareAscending(b, a); }

// Sorts records that begin with two ints by the second one. Comparing avoids the overflow a
// subtraction could cause with values far apart.
int SRGraphComponent::CompareSecondInt(const void* a, const void* b) {
  const int x = static_cast<const int*>(a)[1], y = static_cast<const int*>(b)[1];
  return x < y ? -1 : x > y ? 1 : 0;
}

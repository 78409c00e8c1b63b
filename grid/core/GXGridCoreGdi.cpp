// The grid's GDI caches: fonts, brushes and pens by their packed values, created on first
// use and kept until the caches are freed or the grid is deleted.
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "GXAppData.h"
#include "GXDrawing.h"
#include "GXGridCore.h"

struct CGXGdiCache {
  std::unordered_map<ULONGLONG, CFont*> fonts;
  // The tuple key needs an ordered map, since the standard library has no hash for std::tuple; the
  // other two keys fit one 64-bit number.
  std::map<std::tuple<DWORD, DWORD, DWORD>, CBrush*> brushes;
  std::unordered_map<ULONGLONG, CPen*> pens;

  template <class M>
  static void Clear(M& m) {
    // The cache owns its objects. Deleting the MFC wrapper also deletes the GDI handle it holds,
    // so pointers returned by the lookups end here.
    for (auto& e : m) delete e.second;
    m.clear();
  }
  ~CGXGdiCache() {
    Clear(fonts);
    Clear(brushes);
    Clear(pens);
  }
};

// Defined after CGXGdiCache is complete; deleting it as an incomplete type would not run its
// destructor, and the cached objects would leak.
CGXGridCore::CGXGdiCacheOwner::~CGXGdiCacheOwner() { delete p; }

static CGXGdiCache& Cache(CGXGridCore::CGXGdiCacheOwner& o) {
  if (o.p == NULL) o.p = new CGXGdiCache;
  return *o.p;
}

void CGXGridCore::FreeGdiCaches() {
  delete m_gdiCache.p;
  m_gdiCache.p = NULL;
}

// The result is the font selected before, for the caller to restore. NULL means that nothing was
// selected: the style includes no font, its font equals that of the previous style, or the font
// could not be made.
CFont* CGXGridCore::LookupOrCreateFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pPrevStyle) {
  if (pPrevStyle != NULL) {
    if (!style.GetIncludeFont()) return NULL;
    CGXFont a = style.GetFont(), b = pPrevStyle->GetFont();
    if (memcmp(&a.GetLogFont(), &b.GetLogFont(), sizeof(LOGFONTA)) == 0) return NULL;
  }
  return SelectZoomedFont(pDC, style.GetFont());
}

CFont* CGXGridCore::SelectZoomedFont(CDC* pDC, const CGXFont& font) {
  CGXFont zoomed = font;
  const int nZoom = GetZoom();
  // A size of 10 at zoom 150 becomes 15; dividing by 100.0 keeps fractions.
  if (nZoom != 100 && nZoom > 0) zoomed.SetSize(font.GetSize() * nZoom / 100.0);
  CFont* pFont = LookupOrCreateGdiFont(zoomed);
  return pFont != NULL ? pDC->SelectObject(pFont) : NULL;
}

CFont* CGXGridCore::LookupOrCreateGdiFont(const CGXFont& font) {
  // The reference stays valid while the map grows. A new entry starts as NULL, and an entry whose
  // handle is gone is deleted and made again.
  CFont*& p = Cache(m_gdiCache).fonts[font.GetKey()];
  if (p != NULL && p->m_hObject != NULL) return p;
  delete p;
  CGXFont f = font;
  p = new CFont;
  if (!p->CreateFontIndirect(&f.GetLogFont())) {
    delete p;
    p = NULL;
    Cache(m_gdiCache).fonts.erase(font.GetKey());
    return NULL;
  }
  return p;
}

CBrush* CGXGridCore::LookupOrCreateBrush(const CGXBrush& brush) {
  const auto key = std::make_tuple(brush.m_w[0], brush.m_w[1], brush.m_w[2]);
  CBrush*& p = Cache(m_gdiCache).brushes[key];
  if (p != NULL && p->m_hObject != NULL) return p;
  delete p;
  p = new CBrush;
  HBRUSH h = NULL;
  switch (brush.GetStyle()) {
  case GX_BRUSH_PATTERN:
    if (CBitmap* pbm = GXGetDrawingAndFormatting()->GetPatternBitmap(brush.GetPattern()))
      h = ::CreatePatternBrush((HBITMAP)pbm->m_hObject);
    break;
  case GX_BRUSH_HATCHED: h = ::CreateHatchBrush(brush.GetHatch(), GXResolveColor(brush.GetColor())); break;
  case GX_BRUSH_HOLLOW: h = (HBRUSH)::GetStockObject(NULL_BRUSH); break;
  default: h = ::CreateSolidBrush(GXResolveColor(brush.GetColor())); break;
  }
  if (h == NULL || !p->Attach(h)) {
    delete p;
    Cache(m_gdiCache).brushes.erase(key);
    return NULL;
  }
  return p;
}

CPen* CGXGridCore::LookupOrCreatePen(const CGXBorderPen& pen) {
  // The cast widens the first word before the shift; in 32 bits it would be lost. Words 1 and 2
  // give 0x100000002.
  const ULONGLONG key = (ULONGLONG)pen.m_w[0] << 32 | pen.m_w[1];
  CPen*& p = Cache(m_gdiCache).pens[key];
  if (p != NULL && p->m_hObject != NULL) return p;
  delete p;
  p = new CPen;
  BOOL bOk;
  const COLORREF cr = GXResolveColor(pen.GetColor());
  if (m_bSimplePens) {
    LOGPEN lp = {pen.GetStyle(), {pen.GetWidth(), 0}, cr};
    bOk = p->CreatePenIndirect(&lp);
  } else {
    LOGBRUSH lb = {BS_SOLID, cr, 0};
    bOk = p->CreatePen((int)(pen.GetStyle() | PS_GEOMETRIC | PS_ENDCAP_SQUARE), std::max(1, pen.GetWidth()), &lb);
  }
  if (!bOk) {
    delete p;
    Cache(m_gdiCache).pens.erase(key);
    return NULL;
  }
  return p;
}

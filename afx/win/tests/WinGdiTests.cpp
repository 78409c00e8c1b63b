// WinGdiTests.cpp - geometry values and drawing into memory device contexts.
#include "WinTestUtil.h"

#include <vector>

namespace {

// ---- geometry -------------------------------------------------------------------------------
TEST(Geometry, RectangleSetOperationsFollowWin32) {
  struct Case {
    CRect a, b, intersection, unionRect;
  } cases[] = {
      {CRect(0, 0, 10, 10), CRect(5, 5, 15, 15), CRect(5, 5, 10, 10), CRect(0, 0, 15, 15)},
      {CRect(0, 0, 10, 10), CRect(20, 20, 30, 30), CRect(0, 0, 0, 0), CRect(0, 0, 30, 30)},
      {CRect(0, 0, 10, 10), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), CRect(0, 0, 10, 10)},
      {CRect(-5, -5, 5, 5), CRect(-2, -8, 2, 8), CRect(-2, -5, 2, 5), CRect(-5, -8, 5, 8)},
  };
  for (const Case& c : cases) {
    CRect inter = c.a & c.b;
    if (c.intersection.IsRectEmpty()) EXPECT_TRUE(inter.IsRectEmpty());
    else EXPECT_EQ(inter, c.intersection);
    EXPECT_EQ(c.a | c.b, c.unionRect);
  }
}

TEST(Geometry, PointSizeAndRectArithmetic) {
  CPoint p(3, 4);
  CSize s(10, 20);
  EXPECT_EQ(p + s, CPoint(13, 24));
  EXPECT_EQ(CPoint(13, 24) - p, CSize(10, 20));
  EXPECT_EQ(-p, CPoint(-3, -4));
  CRect r(p, s);
  EXPECT_EQ(r, CRect(3, 4, 13, 24));
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Size(), s);
  EXPECT_EQ(r.CenterPoint(), CPoint(8, 14));
  EXPECT_EQ(r.TopLeft(), p);
  r.BottomRight() = CPoint(30, 40);
  EXPECT_EQ(r, CRect(3, 4, 30, 40));
  EXPECT_EQ(r + CPoint(1, 1), CRect(4, 5, 31, 41));
  EXPECT_EQ(r - CSize(3, 4), CRect(0, 0, 27, 36));
  CRect inflated(10, 10, 20, 20);
  inflated.InflateRect(2, 3);
  EXPECT_EQ(inflated, CRect(8, 7, 22, 23));
  inflated.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(inflated, CRect(9, 9, 19, 19));
  // Right and bottom edges are outside the rectangle.
  EXPECT_TRUE(inflated.PtInRect(CPoint(9, 9)));
  EXPECT_FALSE(inflated.PtInRect(CPoint(19, 10)));
  CRect reversed(20, 30, 10, 5);
  EXPECT_EQ(reversed.Width(), -10);
  reversed.NormalizeRect();
  EXPECT_EQ(reversed, CRect(10, 5, 20, 30));
  // A packed message point is signed.
  EXPECT_EQ(CPoint((LPARAM)MAKELONG(-5, 7)), CPoint(-5, 7));
}

// ---- drawing ---------------------------------------------------------------------------------
// A 24-bit memory picture (compatible with the screen) filled with white.
class MemoryPicture {
public:
  MemoryPicture(int cx, int cy) : m_cx(cx), m_cy(cy) {
    CWindowDC dcScreen(NULL);
    EXPECT_TRUE(m_dc.CreateCompatibleDC(&dcScreen));
    EXPECT_TRUE(m_bitmap.CreateCompatibleBitmap(&dcScreen, cx, cy));
    m_pOld = m_dc.SelectObject(&m_bitmap);
    m_dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
  }
  ~MemoryPicture() { m_dc.SelectObject(m_pOld); }
  COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }
  std::vector<DWORD> Bits() {
    std::vector<DWORD> bits((size_t)m_cx * m_cy);
    BITMAPINFO bmi;
    ZeroMemory(&bmi, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = m_cx;
    bmi.bmiHeader.biHeight = -m_cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    m_dc.SelectObject(m_pOld);  // GetDIBits wants the bitmap out of the DC
    ::GetDIBits(m_dc, m_bitmap, 0, m_cy, bits.data(), &bmi, DIB_RGB_COLORS);
    m_dc.SelectObject(&m_bitmap);
    for (DWORD& d : bits) d &= 0x00FFFFFF;
    return bits;
  }
  int CountNonWhite(const CRect& rect) {
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
      for (int x = rect.left; x < rect.right; x++)
        if (At(x, y) != RGB(255, 255, 255)) n++;
    return n;
  }
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_pOld;
  int m_cx, m_cy;
};

TEST(Drawing, PensBrushesAndRegionsPaintTheExpectedPixels) {
  MemoryPicture pic(120, 80);
  CDC& dc = pic.m_dc;

  CPen penRed(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* pOldPen = dc.SelectObject(&penRed);
  dc.MoveTo(10, 5);
  dc.LineTo(50, 5);
  EXPECT_EQ(pic.At(10, 5), RGB(255, 0, 0));
  EXPECT_EQ(pic.At(49, 5), RGB(255, 0, 0));
  EXPECT_EQ(pic.At(50, 5), RGB(255, 255, 255));  // the end point is not drawn
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(50, 5));

  // The previous pen comes back as a wrapper that can be selected again.
  dc.SelectObject(pOldPen);
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pOldPen->m_hObject);

  CBrush brushBlue(RGB(0, 0, 255));
  CBrush* pOldBrush = dc.SelectObject(&brushBlue);
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(10, 20, 40, 40);
  EXPECT_EQ(pic.At(20, 30), RGB(0, 0, 255));
  EXPECT_EQ(pic.At(45, 30), RGB(255, 255, 255));
  dc.SelectObject(pOldBrush);

  // Ellipse region: the centre is filled, the corner of its box is not.
  CRgn ellipse;
  ASSERT_TRUE(ellipse.CreateEllipticRgn(60, 20, 100, 60));
  CBrush brushGreen(RGB(0, 255, 0));
  dc.FillRgn(&ellipse, &brushGreen);
  EXPECT_EQ(pic.At(80, 40), RGB(0, 255, 0));
  EXPECT_EQ(pic.At(61, 21), RGB(255, 255, 255));
  EXPECT_TRUE(ellipse.PtInRegion(80, 40));

  // XOR of two overlapping squares leaves the overlap out.
  CRgn a, b, x;
  a.CreateRectRgn(0, 50, 20, 70);
  b.CreateRectRgn(10, 60, 30, 80);
  x.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(x.CombineRgn(&a, &b, RGN_XOR), COMPLEXREGION);
  CBrush brushBlack(RGB(0, 0, 0));
  dc.FillRgn(&x, &brushBlack);
  EXPECT_EQ(pic.At(5, 55), RGB(0, 0, 0));
  EXPECT_EQ(pic.At(15, 65), RGB(255, 255, 255));
  EXPECT_EQ(pic.At(25, 75), RGB(0, 0, 0));

  // Clipping to a region confines a fill; FillSolidRect keeps the background colour.
  dc.SetBkColor(RGB(1, 2, 3));
  CRgn clip;
  clip.CreateRectRgn(100, 0, 110, 10);
  dc.SelectClipRgn(&clip);
  dc.FillSolidRect(90, 0, 30, 20, RGB(255, 0, 255));
  dc.SelectClipRgn(NULL);
  EXPECT_EQ(pic.At(105, 5), RGB(255, 0, 255));
  EXPECT_EQ(pic.At(95, 5), RGB(255, 255, 255));
  EXPECT_EQ(pic.At(105, 15), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
}

TEST(Drawing, PointFontHeightFollowsLogicalPixelsPerInch) {
  MemoryPicture pic(10, 10);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, "ＭＳ ゴシック", &pic.m_dc));
  LOGFONTA lf;
  font.GetLogFont(&lf);
  int nDpi = pic.m_dc.GetDeviceCaps(LOGPIXELSY);
  EXPECT_EQ(lf.lfHeight, -::MulDiv(12, nDpi, 72));
  EXPECT_STREQ(lf.lfFaceName, "ＭＳ ゴシック");

  // Under a mapping mode the height is in logical units (here tenths of a millimetre).
  pic.m_dc.SetMapMode(MM_LOMETRIC);
  CFont fontMetric;
  LOGFONTA lfPoint;
  ZeroMemory(&lfPoint, sizeof(lfPoint));
  lfPoint.lfHeight = 720;  // 72 points = one inch = 254 tenths of a millimetre
  ASSERT_TRUE(fontMetric.CreatePointFontIndirect(&lfPoint, &pic.m_dc));
  fontMetric.GetLogFont(&lfPoint);
  EXPECT_NEAR(lfPoint.lfHeight, -254, 1);
}

TEST(Drawing, JapaneseTextRendersDistinctGlyphsThroughAJapaneseFont) {
  MemoryPicture pic(120, 40);
  CDC& dc = pic.m_dc;
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, "ＭＳ ゴシック", &dc));
  CFont* pOld = dc.SelectObject(&font);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  CString strFace;
  dc.GetTextFace(strFace);
  EXPECT_FALSE(strFace.IsEmpty());

  // Two-byte characters are as wide as a full em (not missing-glyph boxes of width 0).
  CSize ext = dc.GetTextExtent(CString("日本語"));
  EXPECT_GE(ext.cx, 3 * 12);
  EXPECT_GE(ext.cy, 14);

  dc.TextOut(0, 0, CString("日"));
  dc.TextOut(60, 0, CString("本"));
  CRect first(0, 0, 30, 30), second(60, 0, 90, 30);
  int nInkFirst = pic.CountNonWhite(first);
  int nInkSecond = pic.CountNonWhite(second);
  EXPECT_GT(nInkFirst, 20);
  EXPECT_GT(nInkSecond, 20);
  // Different characters give different pictures; a missing glyph would draw the same box.
  int nDiffer = 0;
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 30; x++)
      if ((pic.At(x, y) == RGB(255, 255, 255)) != (pic.At(60 + x, y) == RGB(255, 255, 255))) nDiffer++;
  EXPECT_GT(nDiffer, 10);
  dc.SelectObject(pOld);
}

TEST(Drawing, DragRectangleDrawsByInversionAndRedrawsOnlyTheDifference) {
  const CRect rectA(10, 10, 50, 40), rectB(20, 15, 70, 60);
  const CSize size(3, 3);
  MemoryPicture pic(100, 80);
  std::vector<DWORD> blank = pic.Bits();

  pic.m_dc.DrawDragRect(rectA, size, NULL, size);
  std::vector<DWORD> afterA = pic.Bits();
  EXPECT_NE(afterA, blank);
  EXPECT_GT(pic.CountNonWhite(CRect(10, 10, 50, 13)), 0);   // on the frame
  EXPECT_EQ(pic.CountNonWhite(CRect(14, 14, 46, 36)), 0);   // inside
  EXPECT_EQ(pic.CountNonWhite(CRect(55, 45, 100, 80)), 0);  // outside

  // Moving from A to B leaves exactly what drawing B alone leaves.
  pic.m_dc.DrawDragRect(rectB, size, rectA, size);
  MemoryPicture ref(100, 80);
  ref.m_dc.DrawDragRect(rectB, size, NULL, size);
  EXPECT_EQ(pic.Bits(), ref.Bits());

  // Erasing the last frame restores the picture.
  pic.m_dc.DrawDragRect(CRect(0, 0, 0, 0), CSize(0, 0), rectB, size);
  EXPECT_EQ(pic.Bits(), blank);

  // The caller's clipping survives the drawing.
  CRgn clip;
  clip.CreateRectRgn(0, 0, 30, 30);
  pic.m_dc.SelectClipRgn(&clip);
  pic.m_dc.DrawDragRect(rectA, size, NULL, size);
  CRect rcClip;
  pic.m_dc.GetClipBox(&rcClip);
  EXPECT_EQ(rcClip, CRect(0, 0, 30, 30));
}

TEST(Drawing, TemporaryWrappersHaveTheClassOfTheirObject) {
  CPen pen(PS_DOT, 1, RGB(1, 2, 3));
  CGdiObject* pTemp = CGdiObject::FromHandle(pen.m_hObject);
  EXPECT_TRUE(pTemp->IsKindOf(RUNTIME_CLASS(CPen)));
  EXPECT_NE(pTemp, &pen);
  EXPECT_EQ(pTemp->m_hObject, pen.m_hObject);
  // The same handle gives the same wrapper until the thread is idle.
  EXPECT_EQ(CGdiObject::FromHandle(pen.m_hObject), pTemp);
  AfxDeleteTempMaps();
  // Freeing the temporary wrapper did not free the pen.
  LOGPEN lp;
  EXPECT_EQ(pen.GetLogPen(&lp), (int)sizeof(LOGPEN));
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  CBrush* pNull = NULL;
  EXPECT_EQ(pNull->GetSafeHandle(), (HGDIOBJ)NULL);
}

}  // namespace

// Rotated cell text: the start point per quadrant and alignment, and drawing through the
// drawing helpers once the feature is there (before, the text is not drawn).
#include <afxwin.h>

#include "GXDrawRotatedText.h"
#include "GXDrawing.h"
#include "GXGridTestSupport.h"

namespace gxrotated {

TEST(RotatedTextOrigin, StartPointsPerQuadrantAndAlignment) {
  // A text of 40 x 10 pixels in a cell of 100 x 50 (30 x 50 where the right edge matters).
  struct Case {
    LONG nTenths;
    UINT nFormat;
    int nRight;
    int x, y;
  } cases[] = {
      {0, DT_LEFT | DT_TOP, 100, 0, 5},
      {450, DT_CENTER | DT_VCENTER, 100, 30, 39},
      {1200, DT_RIGHT | DT_TOP, 100, 75, 44},
      {1700, DT_LEFT | DT_TOP, 30, 20, 16},  // past the right edge: right - cy
      {2000, DT_LEFT | DT_BOTTOM, 100, 47, 26},
      {-900, DT_LEFT | DT_VCENTER, 100, 10, 5},  // 270 degrees: no - cy/2 in that quadrant
      {3150, DT_LEFT | DT_VCENTER, 100, 7, 5},
      {3600 + 450, DT_CENTER | DT_VCENTER, 100, 30, 39},  // angles wrap
  };
  for (const Case& c : cases) {
    const RECT rect = {0, 0, c.nRight, 50};
    const CPoint pt = GXRotatedTextOrigin(CSize(40, 10), rect, c.nFormat, c.nTenths);
    EXPECT_EQ(c.x, pt.x) << c.nTenths;
    EXPECT_EQ(c.y, pt.y) << c.nTenths;
  }
}

TEST_F(GridCoreTest, RotatedTextIsDrawnInsideItsClipOnceTheFeatureIsThere) {
  CDC dc;
  dc.CreateCompatibleDC(NULL);
  CBitmap bmp;
  bmp.CreateBitmap(120, 60, 1, 32, NULL);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.PatBlt(0, 0, 120, 60, WHITENESS);
  CGXDrawingAndFormatting* pDraw = GXGetDrawingAndFormatting();
  auto ink = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (dc.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  };
  pDraw->DrawRotatedText(&dc, "Rotated", -1, 10, 10, 110, 50, DT_LEFT | DT_TOP, 0, NULL);
  EXPECT_EQ(0, ink(0, 0, 120, 60));  // no feature: not drawn
  GXRegisterDrawRotatedText();
  GXCreateDrawRotatedTextImp();
  pDraw->DrawRotatedText(&dc, "Rotated", -1, 10, 10, 110, 50, DT_LEFT | DT_TOP, 0, NULL);
  EXPECT_GT(ink(10, 10, 110, 50), 0);
  const CRect clip(10, 10, 30, 50);
  dc.PatBlt(0, 0, 120, 60, WHITENESS);
  pDraw->DrawRotatedText(&dc, "Rotated", -1, 10, 10, 110, 50, DT_LEFT | DT_TOP, 0, &clip);
  EXPECT_GT(ink(10, 10, 30, 50), 0);
  EXPECT_EQ(0, ink(30, 0, 120, 60));
  dc.SelectObject(pOld);
}

}  // namespace gxrotated

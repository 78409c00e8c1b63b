// ChartPrimitiveTests.cpp - the drawing primitives: gradients, colour-index brushes, markers,
// decorated lines, and a golden picture of borders, shadows, fills and a 3-D box.
#include <afxwin.h>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

// A component drawn on its own onto a canvas through a chart.
struct Scene {
  explicit Scene(int cx = 120, int cy = 120, bool bPrinter = false) : canvas(cx, cy, bPrinter) {}
  OpenComponent* Add(int nFrameWord, int l, int t, int r, int b) {
    OpenComponent* c = new OpenComponent;
    c->GetStyle()->m_nFrameWord = nFrameWord;
    c->SetLogicalRect(l, t, r, b);
    graph.AddComponent(c);
    return c;
  }
  QvImage Draw() {
    graph.SetBuffered(0);
    graph.Draw(canvas.DC(), NULL);
    return canvas.Capture();
  }
  // Members are destroyed in reverse order, so the chart and its components go while the canvas
  // and its DC still exist.
  ChartCanvas canvas;
  SRGraph graph;
};

// Bounding box of the pixels that are not white.
RECT Inked(const QvImage& image) {
  // The box starts inside out so that the first inked pixel sets all four sides. Right and bottom
  // are exclusive, making right - left the width; an all-white image leaves right at -1.
  RECT rc = {image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; y++)
    for (int x = 0; x < image.width; x++)
      if (image.At(x, y) != 0xFFFFFF) {
        rc.left = std::min<LONG>(rc.left, x);
        rc.top = std::min<LONG>(rc.top, y);
        rc.right = std::max<LONG>(rc.right, x + 1);
        rc.bottom = std::max<LONG>(rc.bottom, y + 1);
      }
  return rc;
}

}  // namespace

TEST(ChartPrimitives, VerticalGradientStepsInThreePixelBands) {
  Scene scene;
  OpenComponent* c = scene.Add(0x200, 0, 0, 100, 100);  // vertical gradient
  c->SetColours(RGB(0, 0, 0), RGB(255, 255, 255));
  const QvImage image = scene.Draw();
  // The level at the top of a band is 255 * y / 100, cut to an integer: row 3 gives 7.65, so 7,
  // and row 6 gives 15.3, so 15. Rows 3 to 5 share one band, and row 99 starts the last one with
  // 252.
  const struct {
    int y;
    unsigned v;
  } rows[] = {{0, 0}, {2, 0}, {3, 7}, {5, 7}, {6, 15}, {9, 22}, {99, 252}};
  // Multiplying by 0x010101 repeats the grey level in all three channels.
  for (const auto& r : rows) EXPECT_EQ(r.v * 0x010101u, image.At(50, r.y)) << "row " << r.y;
}

TEST(ChartPrimitives, AngledGradientOfNinetyThreeActsAsThreeDegrees) {
  auto draw = [](int nFrameWord, double dValue) {
    Scene scene;
    OpenComponent* c = scene.Add(nFrameWord, 0, 0, 100, 60);
    c->SetColours(RGB(255, 0, 0), RGB(0, 0, 255));
    c->GetStyle()->m_dFillValue = dValue;
    return scene.Draw();
  };
  // 93 degrees is taken as 93 - 90 = 3, and at that slant the picture equals the horizontal
  // gradient pixel for pixel. The 45 degree picture shows that angled fills do not simply turn
  // into horizontal ones.
  const QvImage angled = draw(0x400, 93), horizontal = draw(0x300, 0), diagonal = draw(0x400, 45);
  EXPECT_EQ(horizontal.pixels, angled.pixels);
  EXPECT_NE(horizontal.pixels, diagonal.pixels);
  // Diagonal bands: along a row the colour changes, and so it does down a column.
  EXPECT_NE(diagonal.At(5, 30), diagonal.At(90, 30));
  EXPECT_NE(diagonal.At(50, 2), diagonal.At(50, 58));
}

TEST(ChartPrimitives, ColourIndexBrushes) {
  SRGraph graph;
  OpenComponent c;
  // The component is not added to the chart but still needs one, because its pens come from the
  // chart's cache.
  c.SetGraph(&graph);
  LOGBRUSH lb;
  c.SelectIndexBrush(19, 16);
  // Each call replaces m_brush, so its description is read back before the next selection.
  ASSERT_TRUE(c.m_brush.GetLogBrush(&lb));
  EXPECT_EQ((UINT)BS_HATCHED, lb.lbStyle);
  EXPECT_EQ((ULONG_PTR)HS_BDIAGONAL, lb.lbHatch);
  EXPECT_EQ(RGB(255, 255, 0), lb.lbColor);
  c.SelectIndexBrush(5, 4);
  ASSERT_TRUE(c.m_brush.GetLogBrush(&lb));
  EXPECT_EQ((UINT)BS_SOLID, lb.lbStyle);
  EXPECT_EQ(4194303u, lb.lbColor);
  c.SelectIndexBrush(2, 0);
  ASSERT_TRUE(c.m_brush.GetLogBrush(&lb));
  EXPECT_EQ(RGB(0, 0, 255), lb.lbColor);
  c.SelectIndexPen(9, 2);
  // Equal pointers suffice: the chart returns the same cached pen for the same style, width and
  // colour.
  EXPECT_EQ(graph.GetPen(PS_DASH, 2, RGB(128, 0, 128)), c.m_pCurrentPen);
}

TEST(ChartPrimitives, MarkerHalfSizes) {
  // Sizes are twice the half size. An explicit width of 7 gives 14, an explicit 1 is raised to a
  // half size of 2, and without the flag the 9.0 is ignored in favour of 5.
  const struct {
    bool bExplicit;
    double dWidth;
    int nSize;
  } cases[] = {{false, 9.0, 10}, {true, 1.0, 4}, {true, 7.0, 14}};
  for (const auto& k : cases) {
    Scene scene(60, 60);
    OpenComponent* c = scene.Add(0, 0, 0, 1, 1);
    SRGraphStyle style;
    style.m_nStyleWord = (13 << 8) | (2 << 4);  // square, solid colour 1
    style.m_crColour1 = RGB(0, 0, 0);
    style.m_dMarkerWidth = k.dWidth;
    if (k.bExplicit) style.m_nFlagsWord |= SRG_FLAG_EXPLICIT_SIZE;
    // Single primitives are drawn between BeginDrawing and EndDrawing, without a draw of the whole
    // chart.
    c->BeginDrawing(scene.canvas.DC(), NULL);
    c->DrawMarker(30, 30, &style, NULL);
    c->EndDrawing();
    const RECT rc = Inked(scene.canvas.Capture());
    EXPECT_EQ(k.nSize, rc.right - rc.left) << k.dWidth;
    EXPECT_EQ(30 - k.nSize / 2, rc.left);
  }
}

TEST(ChartPrimitives, DecoratedLinesByDecorationKind) {
  const struct {
    int nDecoration;
    bool bLine, bEnd;
  } cases[] = {{0, false, false}, {2, false, true}, {13, true, true}, {5, true, false}};
  for (const auto& k : cases) {
    Scene scene(120, 60);
    OpenComponent* c = scene.Add(0, 0, 0, 1, 1);
    SRGraphStyle style;
    style.m_nStyleWord = (k.nDecoration << 8) | (2 << 4) | 4;  // solid line in the line colour
    style.m_crColour1 = RGB(0, 0, 255);
    c->BeginDrawing(scene.canvas.DC(), NULL);
    c->DrawDecoratedLine(10, 30, 100, 30, &style, 1, NULL);
    c->EndDrawing();
    const QvImage image = scene.canvas.Capture();
    EXPECT_EQ(k.bLine, image.At(50, 30) != 0xFFFFFF) << "decoration " << k.nDecoration;
    // The point lies past the line's end at 100 and two rows below it, so only a decoration at the
    // end can colour it.
    EXPECT_EQ(k.bEnd, image.At(102, 32) != 0xFFFFFF) << "decoration " << k.nDecoration;
  }
}

TEST(ChartPrimitives, LinesWithLineEndsAndWidgets) {
  Scene scene(120, 60);
  OpenComponent* c = scene.Add(0, 0, 0, 1, 1);
  SRGraphStyle style;
  style.m_nStyleWord = (1 << 8) | (2 << 4) | 4;
  // The bar parts two shape names, the first for the start of the line and the second for its end.
  style.m_strTag = "TAILA|ARROWA";
  style.m_crColour1 = RGB(255, 0, 0);
  c->BeginDrawing(scene.canvas.DC(), NULL);
  c->DrawDecoratedLine(20, 30, 100, 30, &style, 3, NULL);  // no widget, both line ends
  c->EndDrawing();
  const QvImage image = scene.canvas.Capture();
  EXPECT_EQ(0xFF0000u, image.At(92, 30));  // inside the arrow head before the end
  EXPECT_EQ(0xFF0000u, image.At(30, 30));  // inside the tail at the start
}

TEST(ChartPrimitives, GoldenBordersShadowsFillsAndBox) {
  Scene scene(420, 200);
  // The border kind sits in the low hex digit. Frames are 48 wide and 58 apart, so the seventh
  // ends at 406 on a canvas of 420.
  for (int b = 1; b <= 7; b++) {
    OpenComponent* c = scene.Add(0x100 | b, 10 + (b - 1) * 58, 10, 58 + (b - 1) * 58, 50);
    c->SetColours(RGB(192, 220, 255), 0);
    c->GetStyle()->m_crLine = RGB(0, 128, 0);
  }
  for (int s = 1; s <= 3; s++) scene.Add(0x100 | (s << 4) | 7, 10 + (s - 1) * 70, 70, 60 + (s - 1) * 70, 110);
  const struct {
    int nKind;
    COLORREF cr1, cr2;
    int nValue;
  } fills[] = {{2, RGB(255, 0, 0), RGB(255, 255, 0), 0}, {3, RGB(0, 0, 128), RGB(0, 255, 255), 0},
               {4, RGB(0, 128, 0), RGB(255, 255, 255), 45}, {5, 0, 0, 0}};
  int x = 10;
  for (const auto& f : fills) {
    OpenComponent* c = scene.Add(0x100 * f.nKind | 1, x, 135, x + 70, 190);
    c->SetColours(f.cr1, f.cr2);
    c->SetFillValue(f.nValue);
    if (f.nKind == 5) c->SetImageName("#21609");
    x += 80;
  }
  OpenComponent* pBox = scene.Add(0, 0, 0, 1, 1);
  pBox->GetStyle()->m_nFlagsWord |= SRG_FLAG_PATTERN_3D;
  // This puts the frames and fills on the canvas; the box is then drawn over them, and the golden
  // picture is compared with both together.
  const QvImage base = scene.Draw();
  SRGraphStyle boxStyle;
  boxStyle.m_nStyleWord = (6 << 8) | (2 << 4) | 1;
  boxStyle.m_crColour1 = RGB(255, 128, 0);
  pBox->BeginDrawing(scene.canvas.DC(), NULL);
  pBox->DrawShape(340, 100, 390, 180, 0, 0, &boxStyle, 0, NULL);
  pBox->EndDrawing();
  EXPECT_TRUE(QvMatchesGolden(scene.canvas.Capture(), QV_CHART_TEST_DATA "/primitives.bmp"));
  // The box's faces are hit areas.
  EXPECT_TRUE(scene.graph.HitTest(360, 150) != NULL);
  // x = 395 is beyond the front face, which ends at 390, so only the face that gives the box its
  // depth can be hit.
  EXPECT_TRUE(scene.graph.HitTest(395, 100) != NULL);  // side face
}

TEST(ChartPrimitives, RegionFillCoversTheWholeRegion) {
  Scene scene(80, 80);
  OpenComponent* c = scene.Add(0, 0, 0, 1, 1);
  scene.graph.PrepareLayout(scene.canvas.DC(), NULL);  // the chart's clips act on this DC
  CRgn region;
  // A circle of radius 30 about (40, 40): (65, 40) is 25 from the centre, while (12, 12) is about
  // 39.6 away.
  region.CreateEllipticRgn(10, 10, 70, 70);
  SRGraphStyle style;
  style.SetOwnerKind(SRG_OWNER_DATA);
  style.m_crColour1 = RGB(255, 0, 0);
  c->BeginDrawing(scene.canvas.DC(), NULL);
  c->FillRegion(&region, &style, 0, 2);
  c->EndDrawing();
  scene.graph.EndDraw();
  const QvImage image = scene.canvas.Capture();
  EXPECT_EQ(0xFF0000u, image.At(40, 40));
  EXPECT_EQ(0xFF0000u, image.At(65, 40));  // far from the origin, still inside
  EXPECT_EQ(0xFFFFFFu, image.At(12, 12));  // inside the box, outside the ellipse
}

TEST(ChartPrimitives, HugeRectanglesCostNoMoreThanTheSurface) {
  // Tiles, gradient bands and angled bands over a rectangle of a billion pixels (a hostile
  // template or archive) are bounded by what can show: this ends at once instead of running
  // into the test's timeout.
  for (int nFrameWord : {0x500, 0x200, 0x300, 0x400}) {
    Scene scene(40, 40);
    OpenComponent* c = scene.Add(nFrameWord, -1e9, -1e9, 1e9, 1e9);
    c->SetImageName("#21609");
    c->SetColours(RGB(0, 0, 0), RGB(255, 255, 255));
    c->SetFillValue(40);
    const QvImage image = scene.Draw();
    // A pixel that is not white shows that the fill was cut down to the surface and not skipped
    // altogether.
    EXPECT_NE(0xFFFFFFu, image.At(20, 20)) << std::hex << nFrameWord;
  }
}

TEST(ChartPrimitives, ImageFileFillsFallBackToTheBuiltInPicture) {
  QvImage green;
  green.width = 4;
  green.height = 4;
  // The pixel count must be width times height, here 4 * 4.
  green.pixels.assign(16, 0x00FF00u);
  const std::string path = ChartTempPath("chart_fill_test.bmp");
  ASSERT_TRUE(QvWriteBmp(path, green));
  const struct {
    std::string name;
    uint32_t centre;
  } cases[] = {{path, 0x00FF00u}, {ChartTempPath("chart_no_such_image.bmp"), 0xE0E0E0u}};
  for (const auto& k : cases) {
    Scene scene(60, 60);
    OpenComponent* c = scene.Add(0x600 | SRG_FRAME_STRETCH, 0, 0, 60, 60);
    c->SetImageName(k.name.c_str());
    const QvImage image = scene.Draw();
    EXPECT_EQ(k.centre, image.At(10, 25)) << k.name;
    // The ready state is expected in both cases, so it does not tell whether the named file or the
    // built-in picture was used.
    EXPECT_TRUE(c->GetStyle()->m_nStateWord & SRG_STATE_IMAGE_READY);
  }
  remove(path.c_str());
}

TEST(ChartPrimitives, ClipStackRestoresWhatWasThere) {
  Scene scene(60, 60);
  HDC hDC = scene.canvas.DC()->m_hDC;
  scene.graph.PrepareLayout(scene.canvas.DC(), NULL);
  HRGN hProbe = ::CreateRectRgn(0, 0, 0, 0);
  scene.graph.PushClip();  // no clip yet: an empty entry
  scene.graph.ClipToRect(10, 10, 30, 30, RGN_AND);
  // GetClipRgn needs an existing region to copy into and returns 1 when the DC has a clip, 0 when
  // it has none.
  EXPECT_EQ(1, ::GetClipRgn(hDC, hProbe));
  scene.graph.PushClip();
  scene.graph.ClipToRect(20, 20, 50, 50, RGN_AND);
  RECT box;
  ::GetClipBox(hDC, &box);
  // Intersecting 10 to 30 with 20 to 50 leaves 20 to 30; the pop below brings back the wider clip
  // from 10.
  EXPECT_EQ(20, box.left);
  EXPECT_EQ(30, box.right);
  scene.graph.PopClip();
  ::GetClipBox(hDC, &box);
  EXPECT_EQ(10, box.left);
  scene.graph.PopClip();
  // Popping the empty entry removes the clip entirely; an empty clip region would instead stop all
  // drawing.
  EXPECT_EQ(0, ::GetClipRgn(hDC, hProbe));
  scene.graph.PopClip();  // an empty stack: nothing happens
  ::DeleteObject(hProbe);
  scene.graph.EndDraw();
}

TEST(ChartPrimitives, GradientReachingTheEndOfTheIntRangeEnds) {
  // A stored rectangle may reach INT_MAX; equal colours make one band of it, which must
  // neither overflow nor wrap the walk round.
  Scene scene(40, 40);
  OpenComponent* c = scene.Add(0x200, 0, 0, 1, 1);
  c->SetColours(RGB(0, 0, 255), RGB(0, 0, 255));
  // The side is set on the rectangle object after Add. The value is the largest 32-bit int, so
  // adding even 1 to it in int arithmetic would overflow.
  c->GetRectObject()->m_dBottom = 2147483647.0;
  c->GetRectObject()->m_dRight = 5;
  EXPECT_EQ(0x0000FFu, scene.Draw().At(2, 20));
}

// ChartLayoutPreviewTests.cpp - the wizard's layout preview: the chart rebuilt from the layout's
// entries on every paint (other names skipped, interior kind as it stands), the focus frame, and
// a golden picture of a four-part layout.
#include <afxwin.h>

#include <string>

#include "ChartTestSupport.h"
#include "QvTestImage.h"
#include "SRGStatic.h"
#include "SRGraph.h"
#include "SRGraphLegend.h"
#include "SRGraphTitle.h"

namespace {

// A preview of 160 x 120 pixels on a frame window.
struct PreviewHost {
  PreviewHost() {
    frame.CreateEx(0, AfxRegisterWndClass(0), "preview", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 160), NULL, 0);
    preview.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 170, 130), &frame, 21829);
    // The preview is given the addresses of chart and layout, so a test can assign a new layout
    // afterwards and the next paint uses it.
    preview.SetChart(&chart);
    preview.SetLayout(&layout);
  }
  // Destroying the frame also destroys the preview, its child window, while the chart and the
  // layout it points to still exist.
  ~PreviewHost() { frame.DestroyWindow(); }
  // UpdateWindow sends the paint message at once instead of leaving it to a message loop, so the
  // chart can be examined as soon as this returns.
  void Paint() {
    preview.Invalidate();
    preview.UpdateWindow();
  }
  CWnd frame;
  SRGStatic preview;
  SRGraph chart;
  SRGLayout layout;
};

SRGLayoutEntry Entry(const char* name, int unit, int border, int shadow, int interior, int l, int t, int r, int b) {
  return SRGLayoutEntry{name, unit, border, shadow, interior, l, t, r, b};
}

}  // namespace

TEST(ChartLayoutPreview, PaintRebuildsTheChartFromTheEntries) {
  // Names match without regard to case, as "background" and "LEGEND" show. "Watermark" is no known
  // part and is left out, so four entries make three components.
  PreviewHost h;
  h.layout = {Entry("background", 3, 1, 0, 5, 0, 0, 100, 100), Entry("Title", 3, 0, 2, 1, 10, 2, 90, 15),
              Entry("Watermark", 3, 0, 0, 1, 0, 0, 10, 10), Entry("LEGEND", 0, 7, 3, 0, 100, 20, 150, 100)};
  for (int pass = 0; pass < 2; pass++) {  // a second paint replaces, not adds
    h.Paint();
    CObList* p = h.chart.GetComponentList();
    ASSERT_EQ(3, p->GetCount());
    // The expected frame bits are interior << 8 | shadow << 4 | border. The background with border
    // 1, shadow 0 and interior 5 gives 0x501, the title with 0, 2 and 1 gives 0x120, and the
    // legend with 7, 3 and 0 gives 0x037.
    struct Want {
      const char* cls;
      COLORREF colour;
      int unit, frameBits;
    } want[] = {{"SRGraphBackground", RGB(125, 125, 0), 3, 0x501},
                {"SRGraphTitle", RGB(255, 128, 64), 3, 0x120},
                {"SRGraphLegend", RGB(255, 255, 0), 0, 0x037}};
    int k = 0;
    for (POSITION pos = p->GetHeadPosition(); pos != NULL; k++) {
      SRGraphComponent* c = static_cast<SRGraphComponent*>(p->GetNext(pos));
      EXPECT_EQ(std::string(want[k].cls), c->GetRuntimeClass()->m_lpszClassName);
      EXPECT_EQ(want[k].colour, c->GetStyle()->m_crColour1);
      EXPECT_EQ(want[k].unit, c->GetRectObject()->GetUnit());
      EXPECT_EQ(want[k].frameBits, c->GetStyle()->m_nFrameWord & 0xFFF) << k;  // interior 5 stays 5
    }
  }
  // The legend is the last entry and so the tail of the list. Its right edge of 150 in unit 0 must
  // arrive as it is, not limited to 100.
  EXPECT_EQ(150.0, static_cast<SRGraphComponent*>(h.chart.GetComponentList()->GetTail())->GetRectObject()->m_dRight);
}

TEST(ChartLayoutPreview, FocusFrameGoesOnAndOffAndSurvivesARepaint) {
  PreviewHost h;
  h.layout = {Entry("Background", 3, 0, 0, 1, 0, 0, 100, 100)};
  h.preview.m_colours[SRGStatic::kBackground] = RGB(255, 255, 255);
  h.Paint();
  QvImage plain, framed, repainted, off;
  ASSERT_TRUE(QvDrawWindow(h.preview.m_hWnd, plain, true));
  h.preview.SetFocusFrame(TRUE);
  ASSERT_TRUE(QvDrawWindow(h.preview.m_hWnd, framed, true));
  EXPECT_FALSE(plain.pixels == framed.pixels);
  h.preview.SetFocusFrame(TRUE);  // no change: not drawn again
  h.Paint();
  ASSERT_TRUE(QvDrawWindow(h.preview.m_hWnd, repainted, true));
  // The repaint must bring the frame back, so the preview has to remember the focus state and not
  // just draw the frame once.
  EXPECT_TRUE(framed.pixels == repainted.pixels);
  h.preview.SetFocusFrame(FALSE);
  ASSERT_TRUE(QvDrawWindow(h.preview.m_hWnd, off, true));
  // Taking the frame away must restore the picture exactly, pixel by pixel.
  EXPECT_TRUE(plain.pixels == off.pixels);
}

TEST(ChartLayoutPreview, GoldenFourPartLayout) {
  PreviewHost h;
  // The parts lie on the background without touching each other: the title ends at 15, the display
  // and the legend start at 20, and the display ends at 70 before the legend starts at 74.
  h.layout = {Entry("Background", 3, 0, 0, 1, 0, 0, 100, 100), Entry("Title", 3, 1, 0, 1, 10, 3, 90, 15),
              Entry("Display", 3, 2, 1, 1, 5, 20, 70, 95), Entry("Legend", 3, 1, 1, 1, 74, 20, 96, 95)};
  h.Paint();
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(h.preview.m_hWnd, image, true));
  EXPECT_TRUE(QvMatchesGolden(image, QV_CHART_TEST_DATA "/layout-preview.bmp"));
}

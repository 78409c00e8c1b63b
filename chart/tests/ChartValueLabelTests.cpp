// ChartValueLabelTests.cpp - value labels beside data marks: texts by kind, positions by code,
// and the chart style's three handlings (at once, temporary components, one shared block).
#include <afxwin.h>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SRGraphLabelBlock.h"

namespace {

// A component that labels the chart's first values at given points when it draws.
class Marker : public SRGraphComponent {
public:
  std::vector<POINT> points;
  void DrawForeground() override {
    for (size_t i = 0; i < points.size(); i++)
      DrawValueLabel(points[i].x, points[i].y, m_pGraph->GetData((int)i, 0));
  }
};

struct LabelScene {
  explicit LabelScene(int nHandling) : canvas(200, 120, false) {
    graph.GetStyle()->m_nObjectWord = (graph.GetStyle()->m_nObjectWord & ~(3 << 28)) | (nHandling << 28);
    graph.SetBuffered(0);
    marker = new Marker;
    graph.AddComponent(marker);
    for (int i = 0; i < 2; i++) {
      graph.SetValue(i, 0, 12.5 * (i + 1), 0);
      SRGraphData* p = graph.GetOrAddData(i, 0);
      p->SetAnnotation(i == 0 ? "first" : "second", 0, 1);
      p->GetStyle()->m_nObjectWord = (p->GetStyle()->m_nObjectWord & ~0xF000F0) | 0x20 | (2 << 20);
      marker->points.push_back({100, 60});
    }
  }
  int Count(LPCSTR lpszTag) {
    int n = 0;
    CObList* pList = graph.GetComponentList();
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
      n += static_cast<SRGraphComponent*>(pList->GetNext(pos))->GetStyle()->m_strTag == lpszTag;
    return n;
  }
  ChartCanvas canvas;
  SRGraph graph;
  Marker* marker;
};

}  // namespace

TEST(ChartValueLabel, SharedBlockIsRebuiltOnEveryDraw) {
  LabelScene s(3);
  for (int nDraw = 0; nDraw < 2; nDraw++) {
    s.graph.Draw(s.canvas.DC(), NULL);
    EXPECT_EQ(1, s.Count(SRG_TAG_BLOCK)) << nDraw;
    SRGraphLabelBlock* b = static_cast<SRGraphLabelBlock*>(s.graph.FindTaggedComponent(SRG_TAG_BLOCK));
    ASSERT_TRUE(b != NULL);
    ASSERT_EQ(2, b->GetLabelCount());
    EXPECT_EQ(CString("12.5"), b->GetLabel(0)->GetText(1));
    EXPECT_EQ(CString("25"), b->GetLabel(1)->GetText(1));
    // Both sat above the same point; pushed apart along the upward direction of code 2.
    EXPECT_LT(b->GetLabel(1)->GetPixelPosition().y, b->GetLabel(0)->GetPixelPosition().y);
  }
}

TEST(ChartValueLabel, TemporaryComponentsOrDrawnAtOnce) {
  LabelScene t(2);
  t.graph.Draw(t.canvas.DC(), NULL);
  EXPECT_EQ(2, t.Count(SRG_TAG_TEMPORARY));
  t.graph.Draw(t.canvas.DC(), NULL);
  EXPECT_EQ(2, t.Count(SRG_TAG_TEMPORARY));  // the last draw's are removed first
  LabelScene a(0);
  a.graph.Draw(a.canvas.DC(), NULL);
  EXPECT_EQ(1, (int)a.graph.GetComponentList()->GetCount());
  const QvImage image = a.canvas.Capture();
  int nInk = 0;
  for (int y = 30; y < 52; y++)
    for (int x = 80; x < 140; x++) nInk += image.At(x, y) != 0xFFFFFF;
  EXPECT_GT(nInk, 10);  // the text above the point
}

TEST(ChartValueLabel, TextsByKindAndPositionsByCode) {
  const struct {
    int nKind, nCode;
    const char* text;
    int x, y;
  } cases[] = {
      {2, 0, "12.5", 90, 60}, {5, 1, "first", 100, 50}, {6, 4, "first (12.5)", 110, 60},
      {6, 6, "first (12.5)", 100, 70}, {2, 8, "12.5", 100, 60}, {3, 0, "", -1, -1},
  };
  for (const auto& c : cases) {
    LabelScene s(2);
    s.marker->points.resize(1);
    SRGraphStyle* st = s.graph.GetOrAddData(0, 0)->GetStyle();
    st->m_nObjectWord = (st->m_nObjectWord & ~0xF000F0) | (c.nKind << 4) | (c.nCode << 20);
    s.graph.Draw(s.canvas.DC(), NULL);
    SRGraphLabel* p = static_cast<SRGraphLabel*>(s.graph.FindTaggedComponent(SRG_TAG_TEMPORARY));
    if (c.x < 0) {
      EXPECT_TRUE(p == NULL) << c.nKind;
      continue;
    }
    ASSERT_TRUE(p != NULL) << c.nKind;
    EXPECT_EQ(CString(c.text), p->GetText(1));
    EXPECT_EQ(c.x, (int)p->GetX()) << c.nCode;
    EXPECT_EQ(c.y, (int)p->GetY()) << c.nCode;
  }
  // Code 9 leaves the label where it was: a new label stays at its origin.
  LabelScene s(2);
  SRGraphStyle* st = s.graph.GetOrAddData(1, 0)->GetStyle();
  st->m_nObjectWord = (st->m_nObjectWord & ~0xF00000) | (9 << 20);
  s.graph.Draw(s.canvas.DC(), NULL);
  CObList* pList = s.graph.GetComponentList();
  SRGraphLabel* p = static_cast<SRGraphLabel*>(pList->GetTail());
  EXPECT_EQ(CString("25"), p->GetText(1));
  EXPECT_EQ(0.0, p->GetX());
  EXPECT_EQ(0.0, p->GetY());
}

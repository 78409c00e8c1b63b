// The text panel, and the template lines of the components that write one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SRGAxisManager.h"
#include "SRGTextPanel.h"
#include "SRGraphDisplay.h"
#include "SRGraphLegend.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

// Makes a panel of 170 by 110 and adds it to the chart. The band limits in the tests below are
// worked out from these two sizes, so they have to change together.
SRGTextPanel* MakePanel(SRGraph& graph, int nSide, int x, int y) {
  SRGTextPanel* p = new SRGTextPanel;
  graph.AddComponent(p);
  p->SetLogicalRect(x, y, x + 170, y + 110);
  p->GetStyle()->m_nFrameWord = 0x101;
  p->GetCaptionStyle()->m_nFrameWord = 0x200;  // solid fill in the first colour
  p->GetCaptionStyle()->m_crColour1 = RGB(210, 225, 250);
  p->SetCaptionSide(nSide);
  p->SetCaptionText("Caption", 1);
  p->SetBodyText("Body text of the panel, wrapped in its rectangle.", 1);
  p->SetCaptionColour(RGB(0, 0, 160));
  p->SetAutoSize(0);
  return p;
}

// A template line written by a component and read back by a fresh one of its kind.
CString WriteLine(SRGraphComponent& c) {
  CString path = ChartTempPath("component-template.txt").c_str();
  {
    // The inner scope closes the file, which flushes its buffer, before the same path is opened
    // for reading.
    CStdioFile file(path, CFile::modeCreate | CFile::modeWrite);
    c.WriteTemplateLine(&file);
  }
  CString line;
  CStdioFile file(path, CFile::modeRead);
  // ReadString drops the line end, and only the first line is returned; later lines a component
  // might write are ignored.
  file.ReadString(line);
  return line;
}

}  // namespace

TEST(ChartTextPanel, CaptionBandOnEachSide) {
  ChartCanvas canvas(360, 240, false);
  SRGraph graph;
  graph.SetBuffered(0);
  SRGTextPanel* panels[4];
  // Two columns and two rows: sides 0 to 3 start at (5,5), (185,5), (5,123) and (185,123). The
  // last one ends at (355,233), inside the 360 by 240 canvas.
  for (int side = 0; side < 4; side++) panels[side] = MakePanel(graph, side, 5 + (side % 2) * 180, 5 + (side / 2) * 118);
  graph.Draw(canvas.DC(), NULL);
  struct Expect {
    // Indexed by side number: sides 0 and 3 keep their captions unturned, while sides 1 and 2 turn
    // them by different angles.
    int nAngle;
  } expected[4] = {{0}, {900}, {2700}, {0}};
  for (int side = 0; side < 4; side++) {
    SRGTextPanel* p = panels[side];
    const RECT c = p->GetCaptionRect(), b = p->GetBodyRect();
    EXPECT_EQ(expected[side].nAngle, p->GetCaptionAngle()) << side;
    // An empty rectangle could satisfy the edge comparisons below, so it is ruled out separately.
    EXPECT_FALSE(::IsRectEmpty(&c)) << side;
    switch (side) {
      // Equal edges are accepted: the right and bottom of a RECT lie just outside it, so bands
      // that share an edge do not overlap.
      case SRGTextPanel::SIDE_TOP: EXPECT_LE(c.bottom, b.top); break;
      case SRGTextPanel::SIDE_LEFT: EXPECT_LE(c.right, b.left); break;
      case SRGTextPanel::SIDE_RIGHT: EXPECT_GE(c.left, b.right); break;
      default: EXPECT_GE(c.top, b.bottom); break;
    }
  }
  // The left band is at most a quarter of the interior wide, kept at the top-left corner.
  const RECT c1 = panels[1]->GetCaptionRect(), b1 = panels[1]->GetBodyRect();
  // The interior is 170 - 10 - 2 = 158 wide, a quarter is 39 in integers, and one pixel of slack
  // makes the limit 40.
  EXPECT_LE(c1.right - c1.left, (170 - 2 * 5 - 2) / 4 + 1);
  EXPECT_LT(c1.left, b1.left);
  EXPECT_TRUE(QvMatchesGolden(canvas.Capture(), QV_CHART_TEST_DATA "/text-panel-sides.bmp"));
}

TEST(ChartTextPanel, ArchiveRoundTripAndFactory) {
  SRGraph graph;
  SRGTextPanel panel;
  panel.SetCaptionSide(2);
  panel.SetBodyText("body", 1);
  panel.SetCaptionText("caption", 1);
  panel.SetBodyJustification(2);
  panel.SetCaptionFace("Courier New");
  CMemFile file;
  {
    // The archive buffers its output, so it has to go out of scope before the file is rewound and
    // read.
    CArchive ar(&file, CArchive::store);
    panel.Serialize(ar);
  }
  file.SeekToBegin();
  SRGTextPanel back;
  {
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar);
  }
  EXPECT_EQ(2, back.GetCaptionSide());
  EXPECT_EQ(2, back.GetBodyJustification());
  EXPECT_EQ(CString("body"), back.GetBodyText(1));
  EXPECT_EQ(CString("caption"), back.GetCaptionText(1));
  EXPECT_EQ(CString("Courier New"), back.GetCaptionFace());
  // The factory is given only the type code and zeros, so this checks that the code leads to the
  // right class.
  SRGraphComponent* made = graph.CreateComponent(SRG_TYPE_TEXTPANEL, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_TRUE(made != NULL);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(SRGTextPanel)));
}

// Each case makes a component, sets something particular to its kind, writes its line and reads it
// into a fresh object. The data watcher has nothing of its own to check, so only the shared
// placement and frame word are compared for it.
TEST(ChartTemplate, ComponentLinesReadBack) {
  struct Case {
    const char* pszKeyword;
    std::function<SRGraphComponent*()> make;
    std::function<void(SRGraphComponent*)> setUp;
    std::function<void(SRGraphComponent*)> check;
  } cases[] = {
      {"legend ", [] { return new SRGraphLegend; },
       [](SRGraphComponent* c) {
         // Clears bits 12 to 15 and puts 4 there, giving 0x4000 in that field; the other bits keep
         // their values.
         c->GetStyle()->m_nObjectWord = (c->GetStyle()->m_nObjectWord & ~0xF000) | (4 << 12);
         static_cast<SRGraphLegend*>(c)->SetKeySize(15);
       },
       [](SRGraphComponent* c) {
         EXPECT_EQ(4, (c->GetStyle()->m_nObjectWord >> 12) & 0xF);
         EXPECT_EQ(15.0, static_cast<SRGraphLegend*>(c)->GetKeySizeValue());
       }},
      {"title ", [] { return new SRGraphTitle; },
       [](SRGraphComponent* c) { static_cast<SRGraphTitle*>(c)->SetFont(16, 1, "Arial"); },
       [](SRGraphComponent* c) { EXPECT_EQ(16, static_cast<SRGraphTitle*>(c)->GetPointSize()); }},
      {"data ", [] { return new SRGraphDisplay; },
       [](SRGraphComponent* c) { static_cast<SRGraphDisplay*>(c)->SetGraphKind(0x03, 0x0B); },
       [](SRGraphComponent* c) { EXPECT_EQ(0x0B, static_cast<SRGraphDisplay*>(c)->GetGraphFamily()); }},
      {"datawatcher ", [] { return new SRGDataWatcher; }, [](SRGraphComponent*) {}, [](SRGraphComponent*) {}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<SRGraphComponent> written(c.make());
    written->SetLogicalRect(1, 2, 30, 40);
    // The value lies within the low 12 bits, which are the ones compared after reading.
    written->GetStyle()->m_nFrameWord = 0x312;
    c.setUp(written.get());
    const CString line = WriteLine(*written);
    // The keyword includes its blank, so the rest of the line starts at the first number.
    const int nKey = (int)strlen(c.pszKeyword);
    ASSERT_EQ(0, line.Find(c.pszKeyword)) << c.pszKeyword;
    std::unique_ptr<SRGraphComponent> back(c.make());
    // ReadPlacement returns how many characters it used, counted from the string it was given. The
    // keyword length is therefore added again to find where ReadText has to go on.
    const int nUsed = back->ReadPlacement(line.Mid(nKey));
    back->ReadText(line.Mid(nKey + nUsed));
    EXPECT_EQ(0x312, back->GetStyle()->m_nFrameWord & 0xFFF) << c.pszKeyword;
    EXPECT_EQ(30.0, back->GetRectObject()->m_dRight) << c.pszKeyword;
    c.check(back.get());
  }
}

// Caption flag 0x10 fits the caption font to its quarter of the panel: a top caption grows
// into a taller band than the fixed 10-point font gives and still fits it; body flag 0x10 fits
// the body text to the body rectangle. Shown on the two panels of a golden.
TEST(ChartTextPanel, FittedCaptionAndBody) {
  // The panels span 5 to 175 and 185 to 355, side by side on the 360-pixel canvas.
  ChartCanvas canvas(360, 130, false);
  SRGraph graph;
  graph.SetBuffered(0);
  SRGTextPanel* plain = MakePanel(graph, SRGTextPanel::SIDE_TOP, 5, 5);
  SRGTextPanel* fitted = MakePanel(graph, SRGTextPanel::SIDE_TOP, 185, 5);
  fitted->SetCaptionFlags(SRG_FONT_FIT);
  fitted->SetBodyFlags(SRG_FONT_FIT);
  graph.Draw(canvas.DC(), NULL);
  // The caption rectangles are read after Draw, so they reflect the fonts that were used in the
  // picture.
  const RECT cp = plain->GetCaptionRect(), cf = fitted->GetCaptionRect();
  EXPECT_GT(cf.bottom - cf.top, cp.bottom - cp.top) << "a fitted caption is taller";
  // The interior is 110 - 10 - 2 = 98 high, a quarter is 24 in integers, and one pixel of slack
  // makes the limit 25.
  EXPECT_LE(cf.bottom - cf.top, (110 - 2 * 5 - 2) / 4 + 1) << "and keeps within its quarter";
  EXPECT_TRUE(QvMatchesGolden(canvas.Capture(), QV_CHART_TEST_DATA "/text-panel-fitted.bmp"));
}

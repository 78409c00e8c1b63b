// The legend: kinds, grid layout, shrinking, keys and its stored forms.
#include <gtest/gtest.h>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SRGDisplayBase.h"
#include "SRGraphDisplay.h"
#include "SRGraphLegend.h"
#include "SRGraphRes.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

struct LegendScene {
  LegendScene(int nKind, int nType, int cx = 320, int cy = 200) : canvas(cx, cy, false) {
    graph.SetBuffered(0);
    const char* groups[3] = {"North", "South", "East"};
    for (int g = 0; g < 3; g++) {
      // Three groups of two items hold the values 10 + g + i. Only the items of group 0 get texts
      // below, so the other four have none, which the test of kind 4 relies on.
      for (int i = 0; i < 2; i++) graph.SetValue(i, g, 10 + g + i, 0);
      graph.SetGroupLabel(g, groups[g], 0);
    }
    graph.SetDataLabel(0, 0, "Q1");
    graph.SetDataLabel(1, 0, "Q2");
    display = new SRGraphDisplay;
    display->SetGraphKind(nType, 0x02);
    // The display is there just to supply data to the legend; its empty rectangle leaves it no
    // room on the canvas.
    display->SetLogicalRect(0, 0, 0, 0);
    graph.AddComponent(display);
    legend = new SRGraphLegend;
    // The low byte of the state word is the legend's kind; the bits above it are kept.
    legend->GetStyle()->m_nStateWord = (legend->GetStyle()->m_nStateWord & ~0xFF) | nKind;
    legend->SetLogicalRect(10, 10, cx - 10, cy - 10);
    graph.AddComponent(legend);
  }
  ChartCanvas canvas;
  SRGraph graph;
  SRGraphDisplay* display;
  SRGraphLegend* legend;
};

}  // namespace

TEST(ChartLegend, GridOfThreeGroupsAndShrinking) {
  SRGraphLegend legend;
  const SRGraphLegend::Grid g = legend.ComputeGrid(300, 3, SIZE{7, 13}, 20);
  EXPECT_EQ(70, g.nTextWidth);
  EXPECT_EQ(24, g.nKeyWidth);
  EXPECT_EQ(3, g.nColumns);
  EXPECT_EQ(1, g.nRows);
  // A cell is 24 + 70 = 94 wide, so three fit into 300 and take 282. Shrinking gives up the
  // remaining 18.
  EXPECT_EQ(282, g.nColumns * (g.nKeyWidth + g.nTextWidth)) << "the width shrinkWidth leaves";
  const SRGraphLegend::Grid two = legend.ComputeGrid(1000, 2, SIZE{7, 13}, 20);
  EXPECT_EQ(2, two.nColumns) << "one row never has more columns than entries";
  const SRGraphLegend::Grid narrow = legend.ComputeGrid(50, 3, SIZE{7, 13}, 20);
  // A width of 50 still gets one column, never none, and the three entries go below each other.
  EXPECT_EQ(1, narrow.nColumns);
  EXPECT_EQ(3, narrow.nRows);

  // Drawn: shrinkWidth from the left keeps the left edge and the width of the columns.
  LegendScene s(3, 0x01, 400, 200);
  s.legend->SetLayoutFlags(1 | 4);
  s.graph.Draw(s.canvas.DC(), NULL);
  const RECT area = s.legend->GetArea();
  EXPECT_EQ(3, s.legend->GetEntryCount());
  EXPECT_EQ(15, area.left) << "left edge kept (rectangle 10 plus margin 5)";
  EXPECT_EQ(s.legend->GetColumns() * s.legend->GetCellWidth(), area.right - area.left);
  // Without shrinking, the area would end at 385: canvas width 400, less 10 for the rectangle and
  // 5 for the margin.
  EXPECT_LT(area.right, 385) << "narrower than the rectangle";
}

TEST(ChartLegend, KindsChooseTheEntries) {
  // Kind 1 follows the graph type: it lists the groups for type 0x01 but the items for type 0x27.
  // For type 0x01, kind 3 lists the groups, and kinds 2 and 6 list the items with the texts of
  // group 0.
  struct Case {
    int nKind, nType;
    std::vector<CString> texts;
  } cases[] = {
      {3, 0x01, {"North", "South", "East"}},
      {1, 0x01, {"North", "South", "East"}},
      {2, 0x01, {"Q1", "Q2"}},
      {1, 0x27, {"Q1", "Q2"}},
      {6, 0x01, {"Q1", "Q2"}},
  };
  for (const auto& c : cases) {
    LegendScene s(c.nKind, c.nType);
    s.graph.Draw(s.canvas.DC(), NULL);
    ASSERT_EQ((int)c.texts.size(), s.legend->GetEntryCount()) << c.nKind;
    for (size_t j = 0; j < c.texts.size(); j++) EXPECT_EQ(c.texts[j], s.legend->GetEntries().GetLabel((int)j)->GetText(1));
  }
  // Kind 4: one entry per item; an item without text is named by string 21608.
  LegendScene s(4, 0x01);
  s.graph.Draw(s.canvas.DC(), NULL);
  ASSERT_EQ(6, s.legend->GetEntryCount());
  EXPECT_EQ(CString("Q1"), s.legend->GetEntries().GetLabel(0)->GetText(1));
  CString strFormat, expected;
  ASSERT_TRUE(strFormat.LoadString(IDS_SRG_LEGEND_ITEM));
  // Entries run group by group, two items each, so entry 2 is item 0 of group 1, the first without
  // a text. The expected name is built from the same string resource, so the test doesn't depend
  // on its wording.
  expected.Format(strFormat, 1, 0);
  EXPECT_EQ(expected, s.legend->GetEntries().GetLabel(2)->GetText(1));
  // Kind 0 hides the legend: no entries.
  LegendScene hidden(0, 0x01);
  hidden.graph.Draw(hidden.canvas.DC(), NULL);
  EXPECT_EQ(0, hidden.legend->GetEntryCount());
}

TEST(ChartLegend, TemplateLineKeepsKeyStyleAndRefusesShortLines) {
  SRGraphLegend legend;
  legend.SetLayoutFlags(1 | 8);
  legend.SetKeySize(12.5);
  legend.GetStyle()->m_nStateWord = (legend.GetStyle()->m_nStateWord & ~0xFF) | 4;
  legend.SetKeyLines(0);
  // The key style is kept in bits 12 to 15 of the object word: style 3 is stored as 0x3000, and
  // the other bits stay.
  legend.GetStyle()->m_nObjectWord = (legend.GetStyle()->m_nObjectWord & ~0xF000) | (3 << 12);
  CString path = ChartTempPath("legend-template.txt").c_str();
  {
    // The inner block closes the file, which writes out its buffer, before it is opened again for
    // reading.
    CStdioFile file(path, CFile::modeCreate | CFile::modeWrite);
    legend.WriteTemplateLine(&file);
  }
  CString line;
  {
    CStdioFile file(path, CFile::modeRead);
    file.ReadString(line);
  }
  ASSERT_EQ(0, line.Find("legend "));
  SRGraphLegend back;
  // "legend " is 7 characters long. ReadPlacement returns how many characters it used after that,
  // so the text part starts at 7 + nUsed.
  const int nUsed = back.ReadPlacement(line.Mid(7));
  back.ReadText(line.Mid(7 + nUsed));
  EXPECT_EQ(3, (back.GetStyle()->m_nObjectWord >> 12) & 0xF);
  EXPECT_EQ(4, back.GetStyle()->m_nStateWord & 0xFF);
  EXPECT_EQ(9, back.GetLayoutFlags());
  EXPECT_EQ(12.5, back.GetKeySizeValue());
  EXPECT_TRUE(back.GetStyle()->m_nFlagsWord & SRG_LEGEND_NO_KEY_LINES);
  // After the font part this line has just three values and is refused with code 11. The next line
  // has a fourth, which is enough.
  EXPECT_EQ(11, ChartCode([&] { SRGraphLegend l; l.ReadText("0 0 0 \"Arial\" 10 0 0 1 20.0 3"); }));
  SRGraphLegend four;
  four.ReadText("0 0 0 \"Arial\" 10 0 0 1 20.0 3 1");
  EXPECT_EQ(1, (four.GetStyle()->m_nObjectWord >> 12) & 0xF) << "without the fifth value the key style is automatic";
}

TEST(ChartLegend, ArchiveRoundTrip) {
  SRGraphLegend legend;
  legend.SetLayoutFlags(2 | 4);
  legend.SetKeySize(33);
  legend.SetAutoSize(1);
  CMemFile file;
  {
    // The block ends the archive before the file is rewound; until then, part of the data may
    // still be in the archive's buffer and not in the memory file.
    CArchive ar(&file, CArchive::store);
    legend.Serialize(ar);
  }
  file.SeekToBegin();
  SRGraphLegend back;
  {
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar);
  }
  // Each value differs from the others, so fields read back in the wrong order would be noticed:
  // flags 2 | 4 make 6, the key size is 33 and the auto size 1.
  EXPECT_EQ(6, back.GetLayoutFlags());
  EXPECT_EQ(33.0, back.GetKeySizeValue());
  EXPECT_EQ(1, back.GetAutoSize());
}

TEST(ChartLegend, GoldenKindsAndKeySides) {
  ChartCanvas canvas(360, 340, false);
  SRGraph graph;
  graph.SetBuffered(0);
  for (int g = 0; g < 3; g++)
    for (int i = 0; i < 2; i++) graph.SetValue(i, g, 10 + g + i, 0);
  graph.SetGroupLabel(0, "North", 0);
  graph.SetGroupLabel(1, "South", 0);
  graph.SetGroupLabel(2, "East", 0);
  const char* items[3][2] = {{"Q1", "Q2"}, {"S1", "S2"}, {"E1", "E2"}};
  // All six items get a text here, so the legend of kind 4 shows their own texts and not the
  // substitute from the string table.
  for (int g = 0; g < 3; g++)
    for (int i = 0; i < 2; i++) graph.SetDataLabel(i, g, items[g][i]);
  SRGraphDisplay* d = new SRGraphDisplay;
  d->SetGraphKind(0x03, 0x02);
  d->SetLogicalRect(0, 0, 0, 0);
  graph.AddComponent(d);
  struct Row {
    int nKind, nKeyStyle;
    bool bKeyLeft;
    int nHeight;
  } rows[] = {{2, 3, true, 52}, {3, 2, false, 72}, {4, 3, false, 124}, {3, 4, true, 72}};
  int y = 5;
  for (const auto& r : rows) {
    SRGraphLegend* l = new SRGraphLegend;
    l->GetStyle()->m_nStateWord = (l->GetStyle()->m_nStateWord & ~0xFF) | r.nKind;
    l->GetStyle()->m_nObjectWord = (l->GetStyle()->m_nObjectWord & ~0xF000) | (r.nKeyStyle << 12);
    if (r.bKeyLeft) l->GetStyle()->m_nFlagsWord |= SRG_LEGEND_KEY_LEFT;
    // The frame word 0x101 is interior 1 in the bits from 8 up and border 1 in the lowest four,
    // with no shadow between them.
    l->GetStyle()->m_nFrameWord = 0x101;
    l->SetLogicalRect(5, y, 355, y + r.nHeight);
    l->SetMargins(4, 4);
    l->SetFont(8, 0, "Arial");
    graph.AddComponent(l);
    // Each legend describes the display before it: put a display before every legend.
    if (&r != &rows[3]) {
      // The last legend has none after it, so no further display is added behind it. Comparing
      // addresses works because the loop takes the rows by reference.
      SRGraphDisplay* next = new SRGraphDisplay;
      next->SetGraphKind(0x03, 0x02);
      next->SetLogicalRect(0, 0, 0, 0);
      graph.AddComponent(next);
    }
    // The legends stack downwards with 3 pixels between them, starting at 5, 60, 135 and 262. The
    // last ends at 334, within the canvas height of 340; a taller row needs a taller canvas and a
    // new golden picture.
    y += r.nHeight + 3;
  }
  graph.Draw(canvas.DC(), NULL);
  EXPECT_TRUE(QvMatchesGolden(canvas.Capture(), QV_CHART_TEST_DATA "/legend-kinds.bmp"));
}

// With font flag 0x10 the legend fits its font to its area: every entry's cell fits, and a
// larger legend gets a larger font; a fixed grid fits its given columns and rows.
TEST(ChartLegend, FittedFontFillsTheArea) {
  struct Case {
    int cx, cy;
    bool bFixed;
  } cases[] = {{320, 120, false}, {640, 240, false}, {320, 120, true}};
  // Row height of the first case, kept for the second. The smaller area therefore has to come
  // before the larger one in the table.
  int nSmallRow = 0;
  for (const Case& c : cases) {
    LegendScene s(3, 0x01, c.cx, c.cy);
    s.legend->SetFontFlags(SRG_FONT_FIT);
    if (c.bFixed) {
      s.legend->GetStyle()->m_nFlagsWord |= SRG_LEGEND_FIXED_GRID;
      // With a fixed grid, the two marker sizes of the style serve as the number of columns and
      // rows.
      s.legend->GetStyle()->m_dMarkerWidth = 1;  // one column of three rows
      s.legend->GetStyle()->m_dMarkerHeight = 3;
    }
    s.graph.Draw(s.canvas.DC(), NULL);
    // Gives each case its own number in a failure message: 3200, 6400 and 3201.
    SCOPED_TRACE(c.cx * 10 + c.bFixed);
    const RECT area = s.legend->GetArea();
    ASSERT_EQ(3, s.legend->GetEntryCount());
    // There must be a cell for each of the three entries, however the fitting divides them into
    // columns and rows.
    EXPECT_GE(s.legend->GetColumns() * s.legend->GetRows(), 3);
    // All rows together must stay within the height of the area, so a font fitted to the width
    // alone would fail here.
    EXPECT_LE(s.legend->GetRows() * s.legend->GetRowHeight(), area.bottom - area.top);
    EXPECT_GT(s.legend->GetRowHeight(), 8);  // well above the smallest font
    if (c.bFixed) {
      EXPECT_EQ(1, s.legend->GetColumns());
      EXPECT_EQ(3, s.legend->GetRows());
    } else if (nSmallRow == 0) {
      nSmallRow = s.legend->GetRowHeight();
    } else {
      // Twice the width and twice the height must give a taller row, which shows that the font
      // follows the area and is not just small enough.
      EXPECT_GT(s.legend->GetRowHeight(), nSmallRow);
    }
  }
}

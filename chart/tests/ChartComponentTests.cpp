// ChartComponentTests.cpp - the component base: margins, border widths, data range, the text
// form of a placement, hit areas and the archive form.
#include <afxwin.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"

namespace {

// Writes the placement to a real file, since WritePlacement takes a CStdioFile, and returns the
// whole text with its trailing blank. The file is removed afterwards.
std::string WrittenPlacement(SRGraphComponent& c) {
  const std::string path = ChartTempPath("chart_placement_test.txt");
  {
    // The inner block closes the file at its end. Without that, buffered text might not have
    // reached the disk when the ifstream opens it.
    CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    c.WritePlacement(&file);
  }
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  // Windows refuses to delete an open file, so the reader closes before remove.
  in.close();
  remove(path.c_str());
  return s.str();
}

// Turns the outcome of a read into a number: 0 if ReadPlacement returns normally, otherwise the
// code of the exception. The code is fetched before Delete frees the exception.
int PlacementCode(const char* pszText) {
  SRGraphComponent c;
  try {
    c.ReadPlacement(pszText);
  } catch (SRGraphException* e) {
    int n = e->GetCode();
    e->Delete();
    return n;
  }
  return 0;
}

}  // namespace

TEST(ChartComponent, MarginsFollowTheUnitAndTheDrawingDC) {
  ChartCanvas screen(10, 10, false), printer(10, 10, true);
  SRGraph graph;
  SRGraphComponent* c = new SRGraphComponent;
  graph.AddComponent(c);
  c->SetMeasurement(SRGraphRect::UNIT_MM);
  EXPECT_EQ(5.0, c->GetMarginX());
  EXPECT_EQ(2.5, c->GetSpacing());
  c->BeginDrawing(screen.DC(), NULL);
  // Between BeginDrawing and EndDrawing the getters answer in device pixels: 5 mm at 96 dpi is 5 *
  // 96 / 25.4 = 18.898, and the spacing of 2.5 mm is 9.449. Outside that pair they answer in the
  // component's own unit.
  EXPECT_NEAR(18.9, c->GetMarginX(), 0.01);
  EXPECT_NEAR(9.45, c->GetSpacing(), 0.01);
  c->EndDrawing();
  EXPECT_EQ(5.0, c->GetMarginX());

  c->SetMeasurement(SRGraphRect::UNIT_INCH);
  EXPECT_EQ(0.2, c->GetMarginY());
  EXPECT_EQ(0.1, c->GetSpacing());
  c->SetMeasurement(SRGraphRect::UNIT_PIXEL);
  c->BeginDrawing(printer.DC(), NULL);
  EXPECT_DOUBLE_EQ(10.0 * 600 / 96, c->GetMarginY());  // pixels grow with the printer
  c->EndDrawing();
}

TEST(ChartComponent, BorderWidthsAndInteriorRect) {
  const int widths[16] = {0, 1, 1, 2, 3, 3, 6, 1, 6, 6, 6, 6, 6, 6, 6, 6};
  SRGraphComponent c;
  for (int nStyle = 0; nStyle < 16; nStyle++) {
    // The low four bits hold the border style that indexes the table; the 0x100 stays set
    // throughout and adds nothing to the width.
    c.GetStyle()->m_nFrameWord = 0x100 | nStyle;
    EXPECT_EQ(widths[nStyle], c.GetBorderWidth()) << "style " << nStyle;
  }
  c.GetStyle()->m_nFrameWord = 0x104;
  RECT in, rc = {0, 0, 100, 50};
  // Style 4 is 3 wide, so each side moves in by 8: left is 0 + 8 and bottom is 50 - 8 = 42.
  c.GetInteriorRect(in, rc);  // not drawing: margin 5.0 + border 3
  EXPECT_EQ(8, in.left);
  EXPECT_EQ(42, in.bottom);
}

TEST(ChartComponent, DataRange) {
  // The range is first index, last index, first group, last group, with both ends included. A last
  // group of -1 admits group 0 even though the first group is 2, whereas a last index of -1 closes
  // the range once a first index is set.
  const struct {
    int r[4];
    int nIndex, nGroup, nIn;
  } cases[] = {
      {{-1, -1, 2, -1}, 7, 0, 1},  // every index, every group
      {{3, -1, -1, -1}, 3, 0, 0},  // a first index without a last admits none
      {{-1, 4, -1, -1}, 0, 9, 1},  // up to the last index
      {{1, 4, 2, 3}, 4, 3, 1},
      {{1, 4, 2, 3}, 4, 4, 0},
  };
  SRGraphComponent c;
  for (const auto& k : cases) {
    c.SetDataRange(k.r[0], k.r[1], k.r[2], k.r[3]);
    EXPECT_EQ(k.nIn, c.InDataRange(k.nIndex, k.nGroup)) << k.r[0] << " " << k.r[1] << " " << k.r[2] << " " << k.r[3];
  }
}

TEST(ChartComponent, PlacementTextRoundTrips) {
  SRGraphComponent c;
  c.SetLogicalRect(1.5, 2, 50, 60.25);
  c.SetMeasurement(SRGraphRect::UNIT_PERCENT);
  // Three fields share this word and are written in the order low digit, third digit, second
  // digit, so 0x426 appears in the text as 6 4 2.
  c.GetStyle()->m_nFrameWord = 0x400 | 0x20 | 6;
  c.SetColours(RGB(255, 255, 255), RGB(255, 0, 0));
  c.SetFillValue(45);
  const std::string text = WrittenPlacement(c);
  EXPECT_EQ("1.5 2 50 60.25 3 6 4 2 255 255 255 255 0 0 45 ", text);
  SRGraphComponent back;
  // ReadPlacement returns how many characters it used, here all of them including the last blank.
  EXPECT_EQ((int)text.size(), back.ReadPlacement(text.c_str()));
  EXPECT_EQ(RGB(255, 255, 255), back.GetStyle()->m_crColour1);
  EXPECT_EQ(RGB(255, 0, 0), back.GetStyle()->m_crColour2);
  EXPECT_EQ(45.0, back.GetStyle()->m_dFillValue);
  EXPECT_EQ(0x426, back.GetStyle()->m_nFrameWord);
  EXPECT_EQ(SRGraphRect::UNIT_PERCENT, back.GetRectObject()->GetUnit());
  EXPECT_EQ(2.5, back.GetMarginX());  // the unit's margins
  EXPECT_EQ(60.25, back.GetRectObject()->m_dBottom);
}

TEST(ChartComponent, ImageStretchMeansTheSameBothWays) {
  SRGraphComponent c;
  c.GetStyle()->m_nFrameWord = 0x500 | SRG_FRAME_STRETCH;
  c.SetImageName("back-1.bmp");
  const std::string text = WrittenPlacement(c);
  // The number after the quoted name carries the stretch flag, which lives in the frame word and
  // not beside the name.
  EXPECT_NE(std::string::npos, text.find("\"back-1.bmp\" 1 "));
  SRGraphComponent back;
  back.ReadPlacement(text.c_str());
  EXPECT_EQ("back-1.bmp", back.GetStyle()->m_strImageName);
  EXPECT_TRUE(back.GetStyle()->m_nFrameWord & SRG_FRAME_STRETCH);
  // The same component is read again on purpose: a 0 after the name has to clear the stretch flag
  // left by the previous read.
  back.ReadPlacement("0 0 10 10 0 0 5 0 \"tile.bmp\" 0");
  EXPECT_FALSE(back.GetStyle()->m_nFrameWord & SRG_FRAME_STRETCH);
  back.ReadPlacement("0 0 10 10 0 0 1 0 1 2 3");
  EXPECT_FALSE(back.GetStyle()->m_nFrameWord & SRG_FRAME_STRETCH);
  EXPECT_EQ(RGB(1, 2, 3), back.GetStyle()->m_crColour1);
  EXPECT_EQ(0u, back.GetStyle()->m_crColour2);
}

TEST(ChartComponent, UnreadablePlacementsRaiseTheirCodes) {
  // Code 8 means the leading numbers are incomplete. Code 9 means the seventh number, the fill
  // kind, is outside 0 to 5 or its own values are incomplete or too long: kind 2 needs more than
  // one colour, kind 5 a name and a stretch number.
  const struct {
    const char* text;
    int nCode;
  } cases[] = {
      {"1 2 3", 8},
      {"0 0 1 1 0 0 6 0", 9},
      {"0 0 1 1 0 0 -1 0", 9},
      {"0 0 1 1 0 0 2 0 1 2 3", 9},
      {"0 0 1 1 0 0 5 0 \"ok\"", 9},
      {"0 0 1 1 0 0 5 0 \"0123456789012345678901234567890123456789\" 1", 9},  // longer than its field
      {"0 0 1 1 0 0 5 0 \"0123456789012345678901234567890\" 1", 0},            // 31 characters fit
      {"0 0 1 1 0 0 0 0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.nCode, PlacementCode(c.text)) << c.text;
  // A failed read keeps what was set before.
  SRGraphComponent c;
  c.SetColours(RGB(9, 9, 9), 0);
  try {
    c.ReadPlacement("0 0 1 1 0 0 9 0");
    ADD_FAILURE() << "no exception";
  } catch (SRGraphException* e) {
    e->Delete();
  }
  EXPECT_EQ(RGB(9, 9, 9), c.GetStyle()->m_crColour1);
}

TEST(ChartComponent, FeedbackAreasHitTest) {
  SRGraph graph;
  graph.AddPointFeedback(10, 10, 1, 2);
  // The point area is centred on (10, 10) and reaches (14, 6), but x = 15 is already outside.
  SRGraphFeedback* p = graph.HitTest(14, 6);
  ASSERT_TRUE(p != NULL);
  EXPECT_EQ(1, p->GetGroup());
  EXPECT_EQ(2, p->GetIndex());
  EXPECT_TRUE(graph.HitTest(15, 10) == NULL);
  RECT rc = {40, 30, 20, 10};  // normalised when added
  graph.AddRectFeedback(rc, 3, 4);
  EXPECT_EQ(3, graph.HitTest(20, 10)->GetGroup());
  EXPECT_TRUE(graph.HitTest(40, 20) == NULL);  // right edge excluded
  POINT tri[3] = {{0, 0}, {30, 0}, {0, 30}};
  graph.AddPolygonFeedback(tri, 3, 5, 6);
  // (12, 12) lies in the triangle, as 12 + 12 is below 30, and also in the first point area, so
  // the answer depends on the search order.
  EXPECT_EQ(5, graph.HitTest(12, 12)->GetGroup());  // the last area registered wins
  // With feedback off, adding an area records nothing, so the next hit test finds no area.
  graph.SetFeedback(0);
  graph.AddPointFeedback(100, 100, 7, 7);
  EXPECT_TRUE(graph.HitTest(100, 100) == NULL);
}

// Hit areas share blocks of slots: areas of two charts, more than a block, freed in part and
// made again, each keep their own values.
TEST(ChartComponent, FeedbackAreasKeepTheirValuesAcrossSharedBlocks) {
  const int kAreas = 5000;  // more than one block
  SRGraph kept;
  {
    SRGraph gone;
    // Adding to both charts in turn mixes their areas within the blocks, so destroying one chart
    // leaves gaps between areas still in use.
    for (int i = 0; i < kAreas; i++) {
      kept.AddPointFeedback(i * 10, 0, 1, i);
      gone.AddPointFeedback(i * 10, 50, 2, i);
      // True for 0, 1000, 2000, 3000 and 4000, which gives the 5 extra areas counted below.
      if (i % 1000 == 0) {
        POINT sq[4] = {{i * 10, 100}, {i * 10 + 5, 100}, {i * 10 + 5, 105}, {i * 10, 105}};
        gone.AddPolygonFeedback(sq, 4, 3, i);
      }
    }
    EXPECT_EQ(kAreas + 5, gone.GetFeedbackList()->GetCount());
    ASSERT_TRUE(gone.HitTest(40000, 52) != NULL);
    EXPECT_EQ(4000, gone.HitTest(40000, 52)->GetIndex());
  }  // the slots of one chart's areas go back to the blocks while the other's stay
  // This second batch can take the slots just given back. A slot handed out twice would show up as
  // a wrong index or group in the checks below.
  for (int i = kAreas; i < 2 * kAreas; i++) kept.AddPointFeedback(i * 10, 0, 1, i);
  ASSERT_EQ(2 * kAreas, kept.GetFeedbackList()->GetCount());
  for (int i : {0, 1, 4095, 4096, kAreas - 1, kAreas, 8191, 8192, 2 * kAreas - 1}) {
    SRGraphFeedback* p = kept.HitTest(i * 10, 1);
    ASSERT_TRUE(p != NULL) << i;
    EXPECT_EQ(i, p->GetIndex());
    EXPECT_EQ(1, p->GetGroup());
    POINT pt;
    p->GetPoint(pt);
    EXPECT_EQ(i * 10, pt.x);
  }
  EXPECT_TRUE(kept.HitTest(5, 50) == NULL);
}

TEST(ChartComponent, ArchiveStoresVersionThreeAndLoadsOlderVersionsWithStepsOne) {
  OpenComponent c;
  c.SetIndexStep(3);
  c.SetGroupStep(4);
  c.SetDataRange(1, 2, 3, 4);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    c.Serialize(ar);
    ar.Close();
  }
  const ULONGLONG n = file.GetLength();
  // Detach hands over the buffer, which CMemFile allocated with malloc, hence the free. The length
  // is read first because the file is empty afterwards.
  BYTE* p = file.Detach();
  Bytes bytes(p, p + n);
  free(p);
  {
    CMemFile in(bytes.data(), (UINT)bytes.size());
    CArchive ar(&in, CArchive::load);
    OpenComponent back;
    back.Serialize(ar);
    EXPECT_EQ(3, back.GetIndexStep());
    EXPECT_EQ(4, back.GetGroupStep());
    int r[4];
    back.GetDataRange(r);
    EXPECT_EQ(4, r[3]);
  }
  // Version 1: the record's second value 1.0 and no steps at the end.
  const double three = 3.0, one = 1.0;
  auto it = std::search(bytes.begin(), bytes.end(), (const BYTE*)&three, (const BYTE*)&three + 8);
  ASSERT_NE(bytes.end(), it);
  memcpy(&*it, &one, 8);
  // Cuts off the two four-byte steps. This comes before the next CMemFile is made, since that
  // reads directly from the vector's memory and a later resize could leave it with a stale length.
  bytes.resize(bytes.size() - 8);
  CMemFile in(bytes.data(), (UINT)bytes.size());
  CArchive ar(&in, CArchive::load);
  OpenComponent old;
  // Starting from 9 shows that loading an old record sets the step to 1 and does not merely leave
  // a default alone.
  old.SetIndexStep(9);
  old.Serialize(ar);
  EXPECT_EQ(1, old.GetIndexStep());
  EXPECT_EQ(1, old.GetGroupStep());
  EXPECT_EQ(1.0, old.GetFirstRange().m_dMin);
}

TEST(ChartComponent, RectanglesInMillimetresFollowThePrinterResolution) {
  ChartCanvas screen(200, 200, false), printer(4800, 6000, true);
  SRGraph graph;
  SRGraphComponent* c = new SRGraphComponent;
  graph.AddComponent(c);
  c->SetMeasurement(SRGraphRect::UNIT_MM);
  c->SetLogicalRect(0, 0, 25.4, 12.7);
  RECT rc = c->GetRectObject()->GetDeviceRect(screen.DC()->m_hAttribDC);
  // 25.4 mm is one inch, so the right edge equals the resolution: 96 on the screen and 600 on the
  // printer. The 12.7 mm height gives 300.
  EXPECT_EQ(96, rc.right);
  rc = c->GetRectObject()->GetDeviceRect(printer.DC()->m_hAttribDC);
  EXPECT_EQ(600, rc.right);
  EXPECT_EQ(300, rc.bottom);
}

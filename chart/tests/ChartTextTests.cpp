// ChartTextTests.cpp - titles and labels: line breaking, font fitting, layout of the
// resizeable title, label positions and anchors, the text and archive forms, and golden
// pictures of raised, sunken and framed texts.
#include <afxwin.h>

#include <string>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SRGraphLabel.h"
#include "SRGraphRes.h"
#include "SRGraphTitle.h"
#include "SRGTreeCtrl.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

// A chart drawing on a canvas, with access to the drawing state its components see.
struct TextScene {
  explicit TextScene(int cx = 300, int cy = 200) : canvas(cx, cy, false) {}
  // Makes the canvas the chart's drawing DC for measuring outside a draw.
  void Begin() { graph.PrepareLayout(canvas.DC(), NULL); }
  // Buffering is switched off so that the chart draws straight on the canvas DC, whose pixels are
  // then captured.
  QvImage Draw() {
    graph.SetBuffered(0);
    graph.Draw(canvas.DC(), NULL);
    return canvas.Capture();
  }
  // Declared before the chart, so the chart is destroyed first, while the canvas it drew on still
  // exists.
  ChartCanvas canvas;
  SRGraph graph;
};

// SplitLines reports each line as a start and a length within the text. The pieces are copied out
// as strings, so characters dropped at a break show up as missing in the comparison.
std::vector<std::string> Lines(HDC hDC, const char* text, int nLimit, BOOL bWrap) {
  std::vector<SRGTextLine> lines;
  SRGraphTitle::SplitLines(hDC, text, (int)strlen(text), nLimit, bWrap, 100, lines);
  std::vector<std::string> out;
  for (const SRGTextLine& l : lines) out.emplace_back(text + l.nStart, (size_t)l.nLength);
  return out;
}

// Measures with the font currently selected in the DC. SplitLines gets the same DC, so the limits
// derived from this width hold whatever that font is.
int TextWidth(HDC hDC, const char* text) {
  SIZE size;
  ::GetTextExtentPoint32A(hDC, text, (int)strlen(text), &size);
  return size.cx;
}

struct OpenTitle : SRGraphTitle {
  using SRGraphTitle::m_hFont;
};

}  // namespace

TEST(ChartTitle, LineBreakingKeepsEveryCharacterAndLineBreak) {
  TextScene scene;
  HDC hDC = scene.canvas.DC()->m_hDC;
  // The exact width is the boundary case: a limit of w keeps "aaa bbb" on one line, and w - 1
  // breaks it at the blank.
  const int w = TextWidth(hDC, "aaa bbb");
  // Room for two letters only, so the word of ten letters is sure to be wider than the line.
  const int nNarrow = TextWidth(hDC, "xx");
  typedef std::vector<std::string> L;
  const struct {
    // CR LF counts as one break, as do a lone CR and a lone LF. A break at the very end opens one
    // more, empty line, but an empty text gives no line at all. Blanks at a wrapping point belong
    // to neither line.
    const char* text;
    int nLimit;
    BOOL bWrap;
    L lines;
  } cases[] = {
      {"", 1000, TRUE, L{}},
      {"a b c", 10, FALSE, L{"a b c"}},
      {"ab\ncd", 1000, TRUE, L{"ab", "cd"}},
      {"ab\r\ncd", 1000, TRUE, L{"ab", "cd"}},
      {"ab\rcd", 1000, TRUE, L{"ab", "cd"}},
      {"ab\n", 1000, TRUE, L{"ab", ""}},
      {"aaa bbb", w - 1, TRUE, L{"aaa", "bbb"}},
      {"aaa bbb", w, TRUE, L{"aaa bbb"}},
      // A word wider than the line stands alone; the next word starts whole.
      {"xxxxxxxxxx yy", nNarrow, TRUE, L{"xxxxxxxxxx", "yy"}},
      {"xxxxxxxxxx   yy", nNarrow, TRUE, L{"xxxxxxxxxx", "yy"}},
      // ... and a line break behind it is kept, a blank line included.
      {"xxxxxxxxxx\nyy", nNarrow, TRUE, L{"xxxxxxxxxx", "yy"}},
      {"xxxxxxxxxx \n\nyy", nNarrow, TRUE, L{"xxxxxxxxxx", "", "yy"}},
      {"xxxxxxxxxx\n", nNarrow, TRUE, L{"xxxxxxxxxx", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.lines, Lines(hDC, c.text, c.nLimit, c.bWrap)) << "\"" << c.text << "\"";
}

TEST(ChartTitle, TextCountsAndStoredForms) {
  SRGraphTitle title;
  title.SetText("", 1);
  // An empty text is stored as a single blank, not as an empty string.
  EXPECT_EQ(CString(" "), title.GetTitleText());
  EXPECT_EQ(1, title.GetJustification());
  EXPECT_EQ(0, title.CountLines(""));
  EXPECT_EQ(3, title.CountLines("a\nb\nc"));
  // A NULL font has to be accepted; the checks below look only at the font set after it.
  title.SetLogFont(NULL);
  LOGFONTA lf = {};
  // A negative height asks for character height in LOGFONT. The title takes its magnitude as the
  // point size, 14, with no conversion by screen resolution.
  lf.lfHeight = -14;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  strcpy(lf.lfFaceName, "Courier New");
  // These flags are set only to be replaced: after SetLogFont just bold and italic are expected,
  // so flags left over from here would fail the check.
  title.SetFont(10, SRG_FONT_FIT | SRG_FONT_RAISED | SRG_FONT_NOWRAP, "Arial");
  title.SetLogFont(&lf);
  EXPECT_EQ(14, title.GetPointSize());
  EXPECT_EQ(SRG_FONT_BOLD | SRG_FONT_ITALIC, title.GetFontFlags());
  EXPECT_EQ(CString("Courier New"), title.GetFaceName());
}

TEST(ChartTitle, TemplatePartRoundTripsAndRefusesUnreadableFaces) {
  SRGraphTitle title;
  // The flags are written in decimal, so 0x21 appears as 33 in the expected line.
  title.SetFont(14, 0x21, "MS Sans-Serif_1.0");
  title.SetTextColour(RGB(10, 20, 30));
  title.SetText("kept out of the template", 2);
  CString path = ChartTempPath("title-template.txt").c_str();
  {
    CStdioFile file(path, CFile::modeCreate | CFile::modeWrite);
    title.WriteTitleText(&file);
  }
  CString line;
  {
    CStdioFile file(path, CFile::modeRead);
    file.ReadString(line);
  }
  // The order is colour, quoted face, point size, flags and justification. The text itself is not
  // written, which is why the title read back below has only its blank.
  EXPECT_EQ(CString("10 20 30 \"MS Sans-Serif_1.0\" 14 33 2 "), line);
  SRGraphTitle back;
  // The result is the number of characters used. The blank at the end of the line is not among
  // them, hence the length less one.
  EXPECT_EQ(line.GetLength() - 1, back.ReadText(line));
  EXPECT_EQ(RGB(10, 20, 30), back.GetTextColour());
  EXPECT_EQ(CString("MS Sans-Serif_1.0"), back.GetFaceName());
  EXPECT_EQ(14, back.GetPointSize());
  EXPECT_EQ(0x21, back.GetFontFlags());
  EXPECT_EQ(CString(" "), back.GetTitleText());
  // The four lines fail for different reasons: a face name in Japanese characters, a missing last
  // number, a face without quotes, and a face that is too long.
  const char* bad[] = {"1 2 3 \"ＭＳ ゴシック\" 10 0 2", "1 2 3 \"Arial\" 10 0", "1 2 3 Arial 10 0 2",
                       "1 2 3 \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\" 10 0 2"};
  // 10 is the code of the chart exception; ChartCode would give -1 for a line that was accepted.
  // Each line gets a new title, so no case depends on the one before.
  for (const char* s : bad) EXPECT_EQ(10, ChartCode([&] { SRGraphTitle t; t.ReadText(s); })) << s;
}

TEST(ChartTitle, ArchiveRoundTripKeepsTextFontAndLock) {
  SRGraphTitleResizeable title;
  title.SetText("two\nlines", 1);
  title.SetFont(12, SRG_FONT_SUNKEN, "Arial");
  title.SetTextColour(RGB(1, 2, 3));
  title.SetTextLocked(1);
  title.SetAutoSize(0);
  SRGraphTitleResizeable back;
  LoadObject(back, StoreObject(title));
  EXPECT_EQ(CString("two\nlines"), back.GetTitleText());
  EXPECT_EQ(1, back.GetJustification());
  EXPECT_EQ(12, back.GetPointSize());
  EXPECT_EQ(SRG_FONT_SUNKEN, back.GetFontFlags());
  EXPECT_EQ(RGB(1, 2, 3), back.GetTextColour());
  EXPECT_EQ(0, back.GetAutoSize());
  // A font handle cannot be kept in an archive, so a loaded title has to report that its font must
  // be built again.
  EXPECT_EQ(1, back.IsFontDirty());
  // The lock keeps the chart's title out.
  SRGraph graph;
  graph.AddComponent(new SRGraphTitle);
  // The title is a local object, so it is only pointed at the chart and not added to its list.
  // Refresh would then be able to take the text of the chart's own title.
  back.SetGraph(&graph);
  back.Refresh();
  EXPECT_EQ(CString("two\nlines"), back.GetTitleText());
}

TEST(ChartTitle, FittingGrowsByTwoThenStepsDownUntilTheTextFits) {
  TextScene scene;
  SRGraphTitle* title = new SRGraphTitle;
  title->SetTextLocked(1);
  title->SetText("Fitted title", 2);
  title->SetFont(10, SRG_FONT_FIT, "Arial");
  title->GetStyle()->m_nFrameWord = 0;
  title->SetLogicalRect(0, 0, 200 + 10, 40 + 10);  // margins of 5 leave 200 x 40
  scene.graph.AddComponent(title);
  // The layout has to be prepared before BeginDrawing, so that fonts and text are measured on the
  // canvas.
  scene.Begin();
  title->BeginDrawing(scene.canvas.DC(), NULL);
  // The size comes back as a negative character height, the LOGFONT convention, so H is the height
  // in pixels.
  const int H = -title->FitFontSize();
  HDC hDC = scene.canvas.DC()->m_hDC;
  // Measures the text at a given height and selects the old font again. Both sizes must be
  // strictly below 200 and 40; a text that fills the space exactly does not count as fitting.
  auto fits = [&](int h) {
    HGDIOBJ hOld = ::SelectObject(hDC, scene.graph.GetFont("Arial", -h, SRG_FONT_FIT, 0, scene.canvas.DC(), NULL));
    const SIZE size = title->MeasureText("Fitted title", 1, 200);
    ::SelectObject(hDC, hOld);
    return size.cx < 200 && size.cy < 40;
  };
  // 10 points at 96 dpi are 10 * 96 / 72 = 13 pixels, rounded down.
  EXPECT_GT(H, 13);  // 10 points on the 96-dpi screen is where it starts; this text fits there
  EXPECT_TRUE(fits(H)) << H;
  // One pixel more must not fit. Growing in steps of two may overshoot, and this shows that
  // stepping down stops at the largest height that fits.
  EXPECT_FALSE(fits(H + 1)) << H;
  title->EndDrawing();
  // With no DC to measure on, the plain point size comes back, negated and without conversion to
  // pixels.
  EXPECT_EQ(-10, title->FitFontSize());  // outside drawing
}

TEST(ChartTitle, ResizeableTitleStaysInsideTheChart) {
  TextScene scene(300, 200);
  SRGraphTitleResizeable* title = new SRGraphTitleResizeable;
  title->SetTextLocked(1);
  title->SetText("A rather wide title", 2);
  title->GetStyle()->m_nFrameWord = 0x101;
  // Starts beyond the 200-pixel width that a chart without a window has while drawing, so the
  // layout has to move the title.
  title->SetLogicalRect(250, 20, 350, 80);
  scene.graph.AddComponent(title);
  scene.Draw();
  SRGraphRect rect;
  title->GetRect(rect);  // the rectangle of the last layout
  EXPECT_EQ(scene.graph.GetChartRect().right, rect.GetStoredRect().right);  // 200: no window, no buffer
  // Moving only the right edge to 200 would leave the left one at 250 and turn the rectangle
  // inside out.
  EXPECT_LT(rect.GetStoredRect().left, 250);
  EXPECT_EQ(250.0, title->GetRectObject()->m_dLeft);  // the component's own rectangle stays
  // Measured outside a draw, a chart without a window lays out on 250 x 150.
  title->GetLayoutRectFor(rect, scene.canvas.DC(), NULL);
  EXPECT_EQ(250, rect.GetStoredRect().right);
  // Without automatic sizing the logical rectangle is used as it stands, even where it passes the
  // chart's edge: right stays 350, not 250.
  title->SetAutoSize(0);
  title->GetLayoutRectFor(rect, scene.canvas.DC(), NULL);
  EXPECT_EQ(350, rect.GetStoredRect().right);
}

TEST(ChartTitle, GoldenCentredRaisedSunkenAndClippedTitles) {
  TextScene scene(320, 200);
  scene.graph.AddComponent(new SRGraphBackground);
  const struct {
    const char* text;
    int nFlags, nJust, nFrame;
    RECT rc;
  } titles[] = {
      {"Centred title\nsecond line", 0x01, 2, 0x101, {10, 10, 310, 70}},
      {"Raised text", SRG_FONT_RAISED | 0x01, 0, 0x201, {10, 80, 155, 130}},
      {"Sunken text", SRG_FONT_SUNKEN | 0x01, 1, 0x202, {165, 80, 310, 130}},
      {"No wrap: this line runs past the right edge", SRG_FONT_NOWRAP, 0, 0x103, {10, 140, 200, 190}},
  };
  for (const auto& t : titles) {
    SRGraphTitle* p = new SRGraphTitle;
    // Locked so that a refresh cannot replace the text with the title of the chart.
    p->SetTextLocked(1);
    p->SetText(t.text, t.nJust);
    p->SetFont(12, t.nFlags, "Arial");
    p->GetStyle()->m_nFrameWord = t.nFrame;
    p->SetColours(RGB(200, 210, 230), RGB(255, 255, 255));
    p->SetTextColour(RGB(0, 0, 160));
    p->SetLogicalRect(t.rc.left, t.rc.top, t.rc.right, t.rc.bottom);
    scene.graph.AddComponent(p);
  }
  EXPECT_TRUE(QvMatchesGolden(scene.Draw(), QV_CHART_TEST_DATA "/titles.bmp"));
}

// ---- labels -------------------------------------------------------------------------------

// Japanese texts under an ANSI face name are drawn in the Shift-JIS variant of the font,
// legend item names of string 21608 among them; plain texts beside them keep the font.
TEST(ChartTitle, GoldenJapaneseTexts) {
  TextScene scene(240, 80);
  scene.graph.AddComponent(new SRGraphBackground);
  CString strItem;
  ASSERT_TRUE(strItem.LoadString(IDS_SRG_LEGEND_ITEM));
  CString strFirst;
  strFirst.Format(strItem, 1, 2);
  // The first entry points into strFirst, so that string has to stay alive and unchanged until the
  // loop has passed the text on.
  const char* texts[2] = {strFirst, "Load 負荷"};
  for (int k = 0; k < 2; k++) {
    SRGraphTitle* p = new SRGraphTitle;
    p->SetTextLocked(1);
    p->SetText(texts[k], 0);
    p->SetFont(12, 0, "Arial");
    p->GetStyle()->m_nFrameWord = 0;
    // The rows run from 10 to 40 and from 45 to 75, both inside the canvas height of 80.
    p->SetLogicalRect(10, 10 + 35 * k, 230, 40 + 35 * k);
    scene.graph.AddComponent(p);
  }
  EXPECT_TRUE(QvMatchesGolden(scene.Draw(), QV_CHART_TEST_DATA "/titles-japanese.bmp"));
}

TEST(ChartLabel, PixelPositionByUnit) {
  TextScene scene(400, 200);
  scene.Begin();
  const struct {
    // Pixels are rounded to the nearest: 10.4 gives 10 and 20.6 gives 21. At 96 dpi, 25.4 mm is
    // one inch or 96 pixels, and 12.7 mm is 48. A quarter of the height of 150 is 37.5, which
    // becomes 38.
    int nUnit;
    double x, y;
    int px, py;
  } cases[] = {
      {SRGraphRect::UNIT_PIXEL, 10.4, 20.6, 10, 21},
      {SRGraphRect::UNIT_MM, 25.4, 12.7, 96, 48},
      {SRGraphRect::UNIT_INCH, 1.0, 0.5, 96, 48},
      {SRGraphRect::UNIT_PERCENT, 50.0, 25.0, 100, 38},  // a chart without a window is 200 x 150
  };
  for (const auto& c : cases) {
    SRGraphLabel* p = new SRGraphLabel;
    scene.graph.AddComponent(p);
    // The unit is set first, so the position that follows is given in it.
    p->GetRectObject()->SetUnit(c.nUnit);
    p->SetPosition(c.x, c.y);
    const POINT pt = p->GetPixelPosition();
    EXPECT_EQ(c.px, pt.x) << c.nUnit;
    EXPECT_EQ(c.py, pt.y) << c.nUnit;
  }
}

TEST(ChartLabel, AnchorsPlaceTheTextBlock) {
  TextScene scene;
  SRGraphLabel* p = new SRGraphLabel;
  scene.graph.AddComponent(p);
  scene.Begin();
  p->SetText("Label\nline");
  p->SetPosition(100, 50);
  HDC hDC = scene.canvas.DC()->m_hDC;
  p->BeginDrawing(scene.canvas.DC(), NULL);
  // MeasureText depends on the font selected in the DC, so the label's font is built and selected
  // before the block is measured.
  p->RebuildFont();
  HGDIOBJ hOld = ::SelectObject(hDC, p->GetFont());
  const SIZE block = p->MeasureText("Label\nline", 0, 0);
  const struct {
    // The text block is placed around the point (100, 50). Anchor 1 puts its top left corner
    // there, 3 the top right, 5 the bottom right and 7 the bottom left; 2, 4, 6 and 0 are the
    // middles of the sides between them. 8 centres the block, and 12 gives the same result.
    int nAnchor;
    int x, y;
  } cases[] = {
      {0, 100, 50 - block.cy / 2}, {1, 100, 50}, {2, 100 - block.cx / 2, 50}, {3, 100 - block.cx, 50},
      {4, 100 - block.cx, 50 - block.cy / 2}, {5, 100 - block.cx, 50 - block.cy}, {6, 100 - block.cx / 2, 50 - block.cy},
      {7, 100, 50 - block.cy}, {8, 100 - block.cx / 2, 50 - block.cy / 2}, {12, 100 - block.cx / 2, 50 - block.cy / 2},
  };
  for (const auto& c : cases) {
    p->SetAnchor(c.nAnchor);
    const POINT o = p->GetTextOrigin();
    EXPECT_EQ(c.x, o.x) << c.nAnchor;
    EXPECT_EQ(c.y, o.y) << c.nAnchor;
  }
  ::SelectObject(hDC, hOld);
  p->EndDrawing();
}

TEST(ChartLabel, AnglesDirectionsAndDataStyles) {
  SRGraphLabel label;
  label.SetRightAngle(1);
  EXPECT_EQ(90.0, label.GetRotation());
  // A value other than 1 clears the flag but leaves the angle alone, so the rotation is still 90.
  label.SetRightAngle(5);
  EXPECT_EQ(0, label.GetRightAngleFlag());
  EXPECT_EQ(90.0, label.GetRotation());
  // Direction 3 counts as orthogonal and 4 does not, though 4 also points straight along an axis,
  // to (0, 1).
  label.SetDirection(3);
  EXPECT_EQ(1, label.GetDirectionOrthogonal());
  label.SetDirection(4);
  EXPECT_EQ(0, label.GetDirectionOrthogonal());
  EXPECT_EQ(0.0, label.GetDirectionX());
  EXPECT_EQ(1.0, label.GetDirectionY());
  SRGraphStyle style;
  // Several fields are packed into one word by shifts. The one at bit 16 is the shape, and it has
  // to arrive unchanged in the label's own style.
  style.m_nObjectWord = (2 << 24) | (4 << 20) | (3 << 16) | (1u << 30);
  style.m_crSecondLine = RGB(9, 8, 7);
  style.m_nFrameWord = 0x231;
  label.ApplyDataStyle(&style);
  EXPECT_EQ(90.0, label.GetRotation());
  EXPECT_EQ(0, label.GetAnchor());
  // The second line colour of the data style becomes the first colour of the label.
  EXPECT_EQ(RGB(9, 8, 7), label.GetStyle()->m_crColour1);
  EXPECT_EQ(0x231, label.GetStyle()->m_nFrameWord);
  EXPECT_EQ(3, (label.GetStyle()->m_nObjectWord >> 16) & 0xF);
  EXPECT_EQ(8.0, label.GetFontSize());
}

TEST(ChartLabel, TemplateLineAndArchiveRoundTrip) {
  SRGraphLabel label;
  label.SetTextForKey(1, "caption");
  label.SetPosition(12.5, 40.25);
  label.SetDirectionAngle(30);
  label.SetRotation(45);
  label.SetAnchor(6);
  CString path = ChartTempPath("label-template.txt").c_str();
  {
    CStdioFile file(path, CFile::modeCreate | CFile::modeWrite);
    // Two separate lines are written, settings first and then the annotation, and they are read
    // back below in the same order.
    label.WriteTitleText(&file);
    label.WriteOwnText(&file);
  }
  CString line, annotation;
  {
    CStdioFile file(path, CFile::modeRead);
    file.ReadString(line);
    file.ReadString(annotation);
  }
  EXPECT_EQ(CString("annotation 1 caption"), annotation);
  SRGraphLabel back;
  back.ReadText(line);
  // The position has passed through text, so it is compared in float precision; the archive form
  // further down has to return 12.5 exactly.
  EXPECT_FLOAT_EQ(12.5f, (float)back.GetX());
  EXPECT_FLOAT_EQ(40.25f, (float)back.GetY());
  EXPECT_NEAR(label.GetDirectionX(), back.GetDirectionX(), 1e-6);
  EXPECT_NEAR(label.GetDirectionY(), back.GetDirectionY(), 1e-6);
  EXPECT_EQ(45.0, back.GetRotation());
  EXPECT_EQ(6, back.GetAnchor());
  SRGraphLabel loaded;
  LoadObject(loaded, StoreObject(label));
  EXPECT_EQ(CString("caption"), loaded.GetText(1));
  EXPECT_EQ(12.5, loaded.GetX());
  EXPECT_EQ(6, loaded.GetAnchor());
  // A direction of 30 degrees lies on no axis, so the flag has to be clear after loading too.
  EXPECT_EQ(0, loaded.GetDirectionOrthogonal());
  Bytes bytes = StoreObject(label);
  // With the last four bytes cut off, loading has to end in the archive's end-of-file exception
  // and not return a label read in part.
  bytes.resize(bytes.size() - 4);
  EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { SRGraphLabel l; LoadObject(l, bytes); }));
}

TEST(ChartLabel, CircleShapeIsEnlargedAndBorderUsesFourEdges) {
  TextScene scene;
  SRGraphLabel* box = new SRGraphLabel;
  SRGraphLabel* circle = new SRGraphLabel;
  // Both labels get the same text, position and anchor, so any difference in size comes from the
  // shape alone.
  for (SRGraphLabel* p : {box, circle}) {
    scene.graph.AddComponent(p);
    p->SetText("Shape");
    p->SetPosition(150, 100);
    p->SetAnchor(8);
  }
  // Shape 3 at bit 16 makes the circle. The OR only adds bits, so it relies on a new label having
  // that field at zero.
  circle->GetStyle()->m_nObjectWord |= 3 << 16;
  scene.Draw();
  const SIZE b = box->GetShapeSize(), c = circle->GetShapeSize();
  // Five points describe the four edges of a closed box; the circle needs more to look round.
  EXPECT_EQ(5, box->GetShapePointCount());
  EXPECT_GT(circle->GetShapePointCount(), 5);
  // A circle around a square is wider by the square root of 2, which is 0.414 more: a box 100 wide
  // should grow by about 41. The tolerance of 6 absorbs rounding.
  EXPECT_NEAR(c.cx - b.cx, (int)(b.cx * 0.414), 6);
}

TEST(ChartLabel, GoldenTurnedFramedAndShadowedLabels) {
  TextScene scene(320, 200);
  scene.graph.AddComponent(new SRGraphBackground);
  const struct {
    const char* text;
    int x, y, nAnchor;
    double dAngle;
    int nFrame, nShape, nFlags;
  } labels[] = {
      {"Raised box", 20, 20, 1, 0, 0x211, 0, 0},
      {"Sunken box", 20, 70, 1, 0, 0x212, 0, 0},
      {"Circle\nshadow", 230, 50, 8, 0, 0x217, 3, 0},
      {"Turned 90\nsecond", 170, 180, 7, 90, 0x0, 0, 0},
      {"Turned 30", 40, 180, 7, 30, 0x201, 0, 0},
      {"Raised text", 200, 130, 1, 0, 0, 0, SRG_FONT_RAISED | 1},
  };
  for (const auto& l : labels) {
    SRGraphLabel* p = new SRGraphLabel;
    scene.graph.AddComponent(p);
    p->SetText(l.text);
    p->SetPosition(l.x, l.y);
    p->SetAnchor(l.nAnchor);
    p->SetRotation(l.dAngle);
    p->GetStyle()->m_nFrameWord = l.nFrame;
    // The shape goes into the field at bit 16, and the other bits of the new label's word are
    // kept.
    p->GetStyle()->m_nObjectWord |= l.nShape << 16;
    p->SetColours(RGB(255, 240, 200), RGB(255, 255, 255));
    p->SetFont(10, l.nFlags, "Arial");
  }
  EXPECT_TRUE(QvMatchesGolden(scene.Draw(), QV_CHART_TEST_DATA "/labels.bmp"));
}

TEST(ChartTreeCtrl, RemembersTheMouseAndTheClickedItem) {
  CWnd host;
  // The tree needs a real parent window so that item rectangles and screen coordinates exist.
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "tree host", WS_POPUP | WS_VISIBLE, 50, 50, 200, 150, NULL, NULL));
  SRGTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES, CRect(0, 0, 200, 150), &host, 1));
  HTREEITEM a = tree.InsertItem("first");
  HTREEITEM b = tree.InsertItem("second");
  RECT rc;
  // TRUE asks for the rectangle of the item's text only, so a point two pixels inside it hits the
  // item and not the space beside it.
  tree.GetItemRect(b, &rc, TRUE);
  tree.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 2, rc.top + 2));
  // The mouse message carries client coordinates, but the control remembers the position in screen
  // coordinates, so the expected point is converted.
  POINT screen = {rc.left + 2, rc.top + 2};
  ::ClientToScreen(tree.GetSafeHwnd(), &screen);
  EXPECT_EQ(screen.x, tree.GetLastMouse().x);
  EXPECT_EQ(screen.y, tree.GetLastMouse().y);
  // The control's own handling waits for the button to come up: it is queued first.
  tree.PostMessage(WM_RBUTTONUP, 0, MAKELPARAM(rc.left + 2, rc.top + 2));
  tree.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(rc.left + 2, rc.top + 2));
  // Messages still queued are dispatched before the clicked item is checked, so nothing posted
  // above is left waiting.
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  EXPECT_EQ(b, tree.GetClickedItem());
  EXPECT_NE(a, tree.GetClickedItem());
  // Destroying the parent window also destroys the tree's window, while both objects still exist.
  host.DestroyWindow();
}

TEST(ChartTitle, LayoutAskedDuringADrawLeavesTheDrawingAlone) {
  // A component that asks for a title's layout in the middle of a draw and notes the chart
  // rectangle before and after. The chart lays out differently outside a draw, so the question
  // must not leave that other size behind.
  struct Asker : SRGraphComponent {
    SRGraphTitleResizeable* title = NULL;
    RECT before = {}, after = {};
    int nDrawing = 0;
    void DrawForeground() override {
      before = m_pGraph->GetChartRect();
      SRGraphRect r;
      title->GetLayoutRect(r);
      after = m_pGraph->GetChartRect();
      // Read after the layout was asked for, to show that the chart still counts as drawing.
      nDrawing = m_pGraph->IsDrawing();
    }
  };
  TextScene scene(300, 200);
  SRGraphTitleResizeable* title = new SRGraphTitleResizeable;
  title->SetTextLocked(1);
  title->SetText("asked", 2);
  title->SetLogicalRect(10, 10, 100, 50);
  scene.graph.AddComponent(title);
  Asker* asker = new Asker;
  asker->title = title;
  scene.graph.AddComponent(asker);
  scene.Draw();
  EXPECT_TRUE(::EqualRect(&asker->before, &asker->after));
  // This also proves that DrawForeground ran: otherwise both rectangles would still be empty and
  // compare equal.
  EXPECT_EQ(1, asker->nDrawing);
}

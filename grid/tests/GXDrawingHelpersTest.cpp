// Drawing and formatting helpers: line layout (cuts, breaks, ellipses), choice-list lines,
// bitmap references of the pool, the static control's text margin and the borders inside a
// cell.
#include <memory>

#include "GXDIBPool.h"
#include "GXRenderSupport.h"

namespace {

// Fixture for helpers that need a device context with the grid's font. A test gets a fresh
// CRenderGrid as the source of the standard style, and draws or measures on small canvases of its
// own.
class DrawingHelpersTest : public GridRenderTest {
protected:
  // Lays out a text in a rectangle with the standard font and returns the drawn lines.
  std::vector<GXTextOut> Lines(LPCSTR psz, CRect rect, UINT nFormat, int nEllipsis = 0) {
    CRenderCanvas canvas(200, 200);
    // The grid's standard font has to be in the context before layout and measuring. The font
    // handed back is selected again at the end, while the canvas still exists.
    CFont* pOld = m_pGrid->LookupOrCreateFont(canvas.DC(), m_pGrid->GetStandardStyle(), NULL);
    std::vector<GXTextOut> lines;
    GXGetDrawingAndFormatting()->LayOutText(canvas.DC(), psz, -1, rect, nFormat, NULL, nEllipsis, lines);
    // Measured while the grid font is still selected, so both widths are valid only after a call
    // to Lines and belong to the same font as the lines it returned.
    m_cxChar = canvas.DC()->GetTextExtent("W", 1).cx;
    m_cxPound = canvas.DC()->GetTextExtent("#", 1).cx;
    if (pOld) canvas.DC()->SelectObject(pOld);
    return lines;
  }
  // Uses the same font as Lines, so a test can build a rectangle a few pixels narrower than a
  // given text without knowing the font's metrics.
  int Extent(LPCSTR psz) {
    CRenderCanvas canvas(10, 10);
    CFont* pOld = m_pGrid->LookupOrCreateFont(canvas.DC(), m_pGrid->GetStandardStyle(), NULL);
    const int cx = canvas.DC()->GetTextExtent(psz, (int)strlen(psz)).cx;
    if (pOld) canvas.DC()->SelectObject(pOld);
    return cx;
  }
  void SetUp() override {
    GridRenderTest::SetUp();
    m_pGrid.reset(new CRenderGrid);
  }
  void TearDown() override {
    // The grid goes before the base fixture is torn down, the reverse of the order in SetUp.
    m_pGrid.reset();
    GridRenderTest::TearDown();
  }
  std::unique_ptr<CRenderGrid> m_pGrid;
  int m_cxChar = 0, m_cxPound = 0;
};

// The result is the index of the last character of the line break: in "a\r\nb" the \n stands at 2.
// Without a break it is -1, the whole text becomes the line and the source string is left empty.
TEST_F(DrawingHelpersTest, ExtractFirstLine) {
  struct Case {
    const char* text;
    int result;
    const char* line;
    const char* rest;
  } cases[] = {{"a\r\nb", 2, "a", "b"}, {"a\nb", 1, "a", "b"}, {"a\rb", 1, "a", "b"},
               {"ab", -1, "ab", ""}, {"\r\n", 1, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CString s = c.text, line;
    EXPECT_EQ(GXExtractFirstLine(s, line), c.result);
    EXPECT_STREQ(line, c.line);
    EXPECT_STREQ(s, c.rest);
  }
}

// The line walker the controls use splits a list exactly as repeated first-line extraction.
TEST_F(DrawingHelpersTest, ChoiceLinesSplitAsRepeatedExtraction) {
  // Only agreement is checked here, so the mixed "\n\r" needs no fixed line count. The empty text
  // must give no line at all, and a break at the very end adds none: "a\nb\r\n" gives "a" and "b".
  for (const char* text : {"a\r\nb", "a\nb\r\n", "a\rb\n\r", "\r\n\r\nx", "", "\n", "one", "a\r\n\r\n"}) {
    SCOPED_TRACE(text);
    std::vector<CString> expected, walked;
    CString rest = text, line;
    while (!rest.IsEmpty()) {
      GXExtractFirstLine(rest, line);
      expected.push_back(line);
    }
    for (GXChoiceLines lines(text); lines.Next(line);) walked.push_back(line);
    EXPECT_EQ(expected, walked);
  }
}

TEST_F(DrawingHelpersTest, TabbedChoiceListsFindAndSort) {
  CString line;
  // The search ignores case and accepts a beginning: "ap" finds "Apple" in column 0. The whole
  // line comes back, tab included, not just the matching column.
  EXPECT_EQ(GXFindChoiceListItem("Pear\t2\r\nApple\t1\r\n", 0, "ap", FALSE, line, FALSE), 1);
  EXPECT_STREQ(line, "Apple\t1");
  EXPECT_EQ(GXFindChoiceListItem("Title\r\nApple\t1\r\n", 0, "Title", TRUE, line, TRUE), -1);
  EXPECT_EQ(GXFindChoiceListItem("a\t1\r\nb\t2\r\n", 1, "2", FALSE, line, TRUE), 1);
  CString list = "Head\tH\r\nzeta\t1\r\nAlpha\t3\r\nbeta\t2\r\n";
  // The heading line stays on top while the others are ordered by the given column. The second
  // sort works on the result of the first and orders by the digits: 1, 2, 3.
  GXSortChoiceList(list, 0, TRUE);
  EXPECT_STREQ(list, "Head\tH\r\nAlpha\t3\r\nbeta\t2\r\nzeta\t1\r\n");
  GXSortChoiceList(list, 1, TRUE);
  EXPECT_STREQ(list, "Head\tH\r\nzeta\t1\r\nbeta\t2\r\nAlpha\t3\r\n");
  // Room for three characters and the terminating null, so "abcdef" is cut to "abc". A column past
  // the last one gives an empty text.
  char buf[4];
  GXGetTabbedColumn("abcdef\tx", 0, buf, sizeof buf);
  EXPECT_STREQ(buf, "abc");
  GXGetTabbedColumn("a\tb", 5, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
}

TEST_F(DrawingHelpersTest, BitmapReferencesAndTheirKeys) {
  CGXDIBPool pool;
  // A numeric reference gets a key with a leading #, a quoted one gets the bare name, so number
  // 130 and a resource named "130" stay apart. Zero, an unquoted word, an unclosed quote or a
  // missing # gives null.
  struct Case {
    const char* text;
    bool ref;
    const char* key;
  } cases[] = {{"#BMP(130)", true, "#130"}, {"#bmp(130)", true, "#130"}, {"#BMP(0)", false, ""},
               {"#BMP(abc)", false, ""}, {"#BMP(\"LOGO\")", true, "LOGO"}, {"#BMP(\"LOGO)", false, ""},
               {"BMP(130)", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CString sKey, sName;
    LPCSTR p = pool.ParseBitmapRef(c.text, sKey, sName);
    EXPECT_EQ(p != NULL, c.ref);
    if (c.ref) {
      EXPECT_STREQ(sKey, c.key);
    }
  }
  CString s;
  pool.FormatIdRef(130, s);
  EXPECT_STREQ(s, "#BMP(130)");
  pool.FormatNamedRef(7, s);
  EXPECT_STREQ(s, "#BMP(\"7\")");
  // A missing resource is remembered as missing and the text stays text.
  EXPECT_EQ(pool.LookupBitmap("#BMP(31999)"), (HGLOBAL)NULL);
  // The pool is new, so a count of one also shows that the parsing and formatting above added no
  // entries.
  EXPECT_EQ(pool.m_map.GetCount(), 1);
  // Resource 130 of the test program is a small bitmap; both spellings share one entry.
  HGLOBAL h = pool.LookupBitmap("#BMP(130)");
  ASSERT_NE(h, (HGLOBAL)NULL);
  EXPECT_EQ(pool.LookupBitmap("#bmp(130)"), h);
  CGXDIB dib;
  ASSERT_TRUE(dib.Attach(h));
  EXPECT_EQ(dib.m_nWidth, 16);
  EXPECT_EQ(dib.m_nHeight, 12);
  dib.Detach();
}

TEST_F(DrawingHelpersTest, AWordWiderThanTheCellIsCutInsideIt) {
  auto lines = Lines("Supercalifragilistic", CRect(0, 0, 40, 100), DT_WORDBREAK);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_LT(lines[0].sText.GetLength(), 20);
  // The first two pieces joined must be a beginning of the word, so the cut neither loses nor
  // repeats a character. This holds wherever the font's widths put the cut.
  EXPECT_EQ(lines[0].sText + lines[1].sText, CString("Supercalifragilistic").Left(lines[0].sText.GetLength() + lines[1].sText.GetLength()));
  // Two words that do not fit on one line break between them.
  lines = Lines("ab cd", CRect(0, 0, Extent("ab cd") - 2, 100), DT_WORDBREAK);
  ASSERT_EQ(lines.size(), 2u);
  // The space at the break stays at the end of the first line and does not start the second.
  EXPECT_STREQ(lines[0].sText, "ab ");
  EXPECT_STREQ(lines[1].sText, "cd");
}

// Unlike the choice lists, where a final line break adds nothing, laid out text gets an empty
// third line after it.
TEST_F(DrawingHelpersTest, CrLfAtTheEndAddsAnEmptyLine) {
  auto lines = Lines("one\r\ntwo\r\n", CRect(0, 0, 150, 100), DT_WORDBREAK);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_STREQ(lines[0].sText, "one");
  EXPECT_STREQ(lines[1].sText, "two");
  EXPECT_STREQ(lines[2].sText, "");
  EXPECT_GT(lines[1].y, lines[0].y);
}

TEST_F(DrawingHelpersTest, EllipsisKinds) {
  // Ellipsis kind 1 shortens the text and ends it with dots. Kind 2 replaces the whole text by #
  // signs, so a cut number cannot be read as a smaller one.
  auto lines = Lines("A long single line of text", CRect(0, 0, 60, 20), DT_SINGLELINE, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].sText.Right(3), CString("..."));
  EXPECT_EQ(lines[0].sText.Left(1), CString("A"));
  lines = Lines("1234567890123", CRect(0, 0, 40, 20), DT_SINGLELINE | DT_RIGHT, 2);
  ASSERT_EQ(lines.size(), 1u);
  // As many signs as fit whole: with a # of 7 pixels, 40 / 7 gives 5. The width comes from the
  // Lines call just above.
  EXPECT_EQ(lines[0].sText, CString('#', 40 / m_cxPound));
  lines = Lines("12", CRect(0, 0, 60, 20), DT_SINGLELINE | DT_RIGHT, 2);  // fits: the number stays
  EXPECT_STREQ(lines[0].sText, "12");
  lines = Lines("fits", CRect(0, 0, 100, 20), DT_SINGLELINE, 1);
  EXPECT_STREQ(lines[0].sText, "fits");
}

TEST_F(DrawingHelpersTest, StaticTextMarginFollowsTheFrameWidth) {
  CGXStatic ctl(m_pGrid.get());
  // Both rows fit half the frame width on the left, a quarter on the right and half plus one for
  // right-aligned text. The added width is the left margin plus the right-aligned one: 2 + 3 = 5
  // and 4 + 5 = 9.
  struct Case {
    int cxFrame;
    int left, right, rightAligned, addWidth;
  } cases[] = {{4, 2, 1, 3, 5}, {8, 4, 2, 5, 9}};
  const CRect cell(100, 50, 160, 70);
  CGXStyle plain, right;
  right.SetHorizontalAlignment(DT_RIGHT);
  // Margins are measured from the rectangle inside the borders, so the grid lines do not count in
  // them.
  const CRect inner = m_pGrid->SubtractBorders(cell, plain, TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cxFrame);
    // Static because the hook is a plain function pointer: a lambda that captured the case could
    // not be converted to it.
    static int s_cx;
    s_cx = c.cxFrame;
    CGXStatic::s_pfnGetFrameWidth = [] { return s_cx; };
    CRect r = ctl.GetCellRect(5, 1, (LPRECT)&cell, &plain);
    EXPECT_EQ(r.left - inner.left, c.left);
    EXPECT_EQ(inner.right - r.right, c.right);
    r = ctl.GetCellRect(5, 1, (LPRECT)&cell, &right);
    EXPECT_EQ(inner.right - r.right, c.rightAligned);
    EXPECT_EQ(ctl.AddBorders(CSize(10, 10), plain).cx - m_pGrid->AddBorders(CSize(10, 10), plain).cx, c.addWidth);
  }
  // The hook is static and outlives this test, so it is set to ask the system again; otherwise
  // later tests would go on with a frame width of 8.
  CGXStatic::s_pfnGetFrameWidth = [] { return ::GetSystemMetrics(SM_CXFRAME); };
}

TEST_F(DrawingHelpersTest, CharacterUnderAPoint) {
  CRenderCanvas canvas(200, 100);
  CFont* pOld = m_pGrid->LookupOrCreateFont(canvas.DC(), m_pGrid->GetStandardStyle(), NULL);
  CDC* pDC = canvas.DC();
  CGXDrawingAndFormatting* d = GXGetDrawingAndFormatting();
  const int cxAb = pDC->GetTextExtent("ab", 2).cx, cxA = pDC->GetTextExtent("a", 1).cx;
  // Indexes count bytes, and each of the two Japanese characters takes two: they start at 2 and 4,
  // the line break fills 6 and 7, and "x" is at 8. Points beside, above or below the text give -1.
  const char* text = "ab日本\r\nxyz";
  struct Case {
    int x, y, index;
  } cases[] = {{0, 2, 0}, {cxA + 1, 2, 1}, {cxAb + 1, 2, 2}, {cxAb + pDC->GetTextExtent("日", 2).cx + 1, 2, 4},
               {190, 2, -1}, {1, -5, -1}, {1, 20, 8}, {1, 90, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(d->CalcCharIndexFromPoint(pDC, text, -1, 0, 0, 200, 60, DT_WORDBREAK, c.x, c.y), c.index);
  }
  if (pOld) pDC->SelectObject(pOld);
}

TEST_F(DrawingHelpersTest, TabbedLinesInColumns) {
  CRenderCanvas canvas(200, 20);
  CFont* pOld = m_pGrid->LookupOrCreateFont(canvas.DC(), m_pGrid->GetStandardStyle(), NULL);
  int widths[3] = {0, 0, 0};
  GXMeasureTabbedColumns(canvas.DC(), "W\tWW\t#BMP(130)", 3, widths);
  EXPECT_GT(widths[1], widths[0]);
  EXPECT_EQ(widths[2], 16);  // the pool bitmap's width
  // The height is passed in and out: it starts at 10 and grows to the 12 pixels of the bitmap in
  // column 1.
  int nHeight = 10;
  GXMeasureTabbedLineHeight("a\t#BMP(130)", nHeight, FALSE, 0, 1);
  EXPECT_EQ(nHeight, 12);
  const int positions[2] = {60, 120};
  GXDrawTabbedLine(canvas.DC(), CRect(0, 0, 200, 20), "x\ty\tz", FALSE, 0, 2, positions, RGB(255, 0, 0),
                   RGB(255, 255, 255), RGB(0, 0, 0), 2);
  EXPECT_EQ(canvas.At(60, 10), RGB(255, 0, 0));  // separator at position + offset - 2
  EXPECT_EQ(canvas.At(120, 10), RGB(255, 0, 0));
  if (pOld) canvas.DC()->SelectObject(pOld);
}

TEST_F(DrawingHelpersTest, TransparentBitmapKeepsTheTargetWhereTheColourIsTransparent) {
  CRenderCanvas canvas(20, 20, RGB(0, 0, 255));
  CBitmap bm;
  {
    CRenderCanvas src(4, 4, RGB(255, 0, 255));
    GXFillRect(src.DC(), 1, 1, 2, 2, RGB(0, 200, 0));
    // Made compatible with the canvas, not with the new memory context, which starts with a
    // monochrome bitmap and would give a monochrome copy. The bitmap is deselected again before
    // the drawing call, since it can be selected into only one context at a time.
    bm.Attach(::CreateCompatibleBitmap(canvas.DC()->m_hDC, 4, 4));
    HDC h = ::CreateCompatibleDC(canvas.DC()->m_hDC);
    HGDIOBJ o = ::SelectObject(h, bm.m_hObject);
    ::BitBlt(h, 0, 0, 4, 4, src.DC()->m_hDC, 0, 0, SRCCOPY);
    ::SelectObject(h, o);
    ::DeleteDC(h);
  }
  GXDrawTransparentBitmap(canvas.DC(), &bm, 5, 5, RGB(255, 0, 255));
  // The bitmap covers 5 to 8 in both directions. Its corners have the transparent colour and leave
  // the blue; target pixel (6, 6) is source pixel (1, 1), which is green.
  EXPECT_EQ(canvas.At(5, 5), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(6, 6), RGB(0, 200, 0));
  EXPECT_EQ(canvas.At(8, 8), RGB(0, 0, 255));
}

TEST_F(DrawingHelpersTest, AnAliasFaceNamedWithItsScriptKeepsTheScriptsCharacterSet) {
  const CString script = GXGetScriptName(SHIFTJIS_CHARSET);
  // An empty script name would leave a face with empty brackets, and the checks below would say
  // nothing about scripts.
  ASSERT_FALSE(script.IsEmpty());
  CGXFont font;
  font.SetFaceName("MS Shell Dlg (" + script + ")");
  const LOGFONTA& lf = font.GetLogFont();
  EXPECT_STREQ(lf.lfFaceName, "MS Shell Dlg");
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  // The standard font of a grid is such a face under code page 932.
  CGXFont std = m_pGrid->GetStandardStyle().GetFont();
  EXPECT_EQ(std.GetLogFont().lfCharSet, SHIFTJIS_CHARSET);
}

TEST_F(DrawingHelpersTest, BordersInsideACell) {
  const CRect cell(0, 0, 60, 20);
  CGXStyle plain;
  // Grid lines on the left and top: one pixel each, the bottom and right stay.
  EXPECT_EQ(m_pGrid->SubtractBorders(cell, plain, TRUE), CRect(1, 1, 60, 20));
  EXPECT_EQ(m_pGrid->SubtractBorders(cell, plain, FALSE), cell);
  CGXStyle bottom3;
  bottom3.SetBorders(gxBorderBottom, CGXBorderPen(PS_SOLID, 3, RGB(0, 0, 0)));
  // The 3 pixel pen takes its full width from the bottom: 20 - 3 = 17. The raised frame below
  // takes one more pixel on all four sides, so left and top become 1 + 1 = 2.
  EXPECT_EQ(m_pGrid->SubtractBorders(cell, bottom3, TRUE), CRect(1, 1, 60, 17));
  CGXStyle raised;
  raised.SetDraw3dFrame(1);
  EXPECT_EQ(m_pGrid->SubtractBorders(cell, raised, TRUE), CRect(2, 2, 59, 19));
  // The reverse direction also counts the grid lines: 10 + 1 each way, and 10 + 1 + 3 = 14 in
  // height with the thick bottom border.
  EXPECT_EQ(m_pGrid->AddBorders(CSize(10, 10), plain), CSize(11, 11));
  EXPECT_EQ(m_pGrid->AddBorders(CSize(10, 10), bottom3), CSize(11, 14));
}

}  // namespace

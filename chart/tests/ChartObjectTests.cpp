// ChartObjectTests.cpp - the chart object: drawing states, band printing, placement, pen,
// font and shape caches, data from text, palette and archive.
#include <afxwin.h>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"

namespace {

// The returned pointer is for setting up and inspecting the component; the chart holds it and no
// test deletes it. Its origins list gains one entry for each time it is drawn.
RecordingComponent* AddRecorder(SRGraph& graph, COLORREF cr, double l, double t, double r, double b) {
  RecordingComponent* p = new RecordingComponent;
  p->GetStyle()->m_nFrameWord = 0x100 | 1;  // solid interior, raised border
  p->GetStyle()->m_crColour1 = cr;
  p->SetLogicalRect(l, t, r, b);
  graph.AddComponent(p);
  return p;
}

}  // namespace

TEST(ChartObject, WithoutComponentsTheDCStaysUntouched) {
  ChartCanvas canvas(60, 40, false);
  ::SetViewportOrgEx(canvas.DC()->m_hDC, 3, 4, NULL);
  // SaveDC returns the new depth of the DC's save stack. If Draw balances its own saves, the next
  // SaveDC returns exactly one more than this.
  const int nSaved = ::SaveDC(canvas.DC()->m_hDC);
  SRGraph graph;
  graph.Draw(canvas.DC(), NULL);
  POINT pt;
  ::GetViewportOrgEx(canvas.DC()->m_hDC, &pt);
  EXPECT_EQ(3, pt.x);
  EXPECT_EQ(nSaved, ::SaveDC(canvas.DC()->m_hDC) - 1);
  ::SetViewportOrgEx(canvas.DC()->m_hDC, 0, 0, NULL);
  const QvImage image = canvas.Capture();
  for (uint32_t p : image.pixels) ASSERT_EQ(0xFFFFFFu, p);
}

TEST(ChartObject, NestedDrawReturnsAtOnceAndAThrowingComponentDoesNotBlockLaterDraws) {
  ChartCanvas canvas(80, 60, false);
  SRGraph inner, outer;
  RecordingComponent* pInner = AddRecorder(inner, RGB(0, 0, 255), 0, 0, 10, 10);
  RecordingComponent* pOuter = AddRecorder(outer, RGB(255, 0, 0), 0, 0, 40, 40);
  // While outer draws, its component calls Draw on inner. They are two separate charts, so the
  // guard against nesting is shared between charts, and a flag left set would block all of them.
  pOuter->pNested = &inner;
  outer.Draw(canvas.DC(), NULL);
  EXPECT_EQ(1u, pOuter->origins.size());
  EXPECT_EQ(0u, pInner->origins.size());  // the nested chart drew nothing

  // A chart exception is shown and ends that draw; the next draw works.
  pOuter->pNested = NULL;
  // Added after the throwing component and so drawn after it; its empty origins list below shows
  // that the exception ended the whole draw and not just one component.
  RecordingComponent* pSecond = AddRecorder(outer, RGB(0, 255, 0), 0, 0, 20, 20);
  pOuter->nThrowCode = 19;
  {
    CPromptScript prompts(IDOK);
    outer.Draw(canvas.DC(), NULL);
    ASSERT_EQ(1, prompts.GetCount());
    // The expected text is loaded from the string table, so the check holds whatever the wording
    // of the resource is.
    CString strMessage;
    strMessage.LoadString(53520);
    EXPECT_EQ(strMessage, prompts.GetText(0));
    EXPECT_EQ((UINT)MB_ICONEXCLAMATION, prompts.GetRecord(0).nType & MB_ICONMASK);
  }
  EXPECT_EQ(0u, pSecond->origins.size());
  pOuter->nThrowCode = 0;
  // Drawing the other chart proves that the shared flag was cleared after the exception was shown.
  inner.Draw(canvas.DC(), NULL);
  EXPECT_EQ(1u, pInner->origins.size());

  // Any other exception passes to the caller, and still the flag is cleared.
  pOuter->bThrowMemory = true;
  bool bCaught = false;
  try {
    outer.Draw(canvas.DC(), NULL);
  } catch (CMemoryException* e) {
    bCaught = true;
    // MFC exceptions thrown by pointer belong to whoever catches them and are released with
    // Delete.
    e->Delete();
  }
  EXPECT_TRUE(bCaught);
  inner.Draw(canvas.DC(), NULL);
  // The list is never cleared, so the second successful draw of inner makes 2.
  EXPECT_EQ(2u, pInner->origins.size());
}

TEST(ChartObject, TemporaryComponentsAreRemovedBeforeEachDrawUnlessKept) {
  ChartCanvas canvas(40, 40, false);
  SRGraph graph;
  AddRecorder(graph, RGB(255, 0, 0), 0, 0, 10, 10);
  for (const char* tag : {"_PX_TEMPORARY_TAG_OBJECT_", "_PX_TAG_BLOCK_", "_OC_TAG_BLOCK_"})
    AddRecorder(graph, RGB(0, 0, 255), 0, 0, 5, 5)->GetStyle()->m_strTag = tag;
  graph.GetStyle()->m_nObjectWord |= 1 << 28;  // kept
  graph.Draw(canvas.DC(), NULL);
  EXPECT_EQ(4, graph.GetComponentList()->GetCount());
  // Clears both bits of the field that held 1. The next draw then removes the two components
  // tagged with the _PX_ names, leaving the plain one and the _OC_ one: 4 - 2 = 2.
  graph.GetStyle()->m_nObjectWord &= ~(3 << 28);
  graph.Draw(canvas.DC(), NULL);
  EXPECT_EQ(2, graph.GetComponentList()->GetCount());
  EXPECT_TRUE(graph.FindTaggedComponent("_OC_TAG_BLOCK_") != NULL);
}

TEST(ChartObject, PrinterPagePrintsInBandsEqualToOnePass) {
  // Each call builds the same page and chart from scratch, so the two pictures can differ only
  // through the band setting.
  auto print = [](bool bBands, std::vector<POINT>* pOrigins) {
    ChartCanvas page(200, 300, true);
    SRGraph graph;
    graph.SetBandPrinting(bBands);
    RecordingComponent* p = AddRecorder(graph, RGB(255, 0, 0), 10, 20, 150, 290);
    p->GetStyle()->m_nFrameWord |= 0x20;  // and a shadow across the band edges
    SRGraphComponent* pBox = new SRGraphComponent;
    pBox->GetStyle()->m_nFrameWord = 0x300 | 6;  // horizontal gradient, 3-D frame
    pBox->GetStyle()->m_crColour2 = RGB(0, 0, 255);
    pBox->SetLogicalRect(30, 100, 190, 140);
    graph.AddComponent(pBox);
    graph.Draw(page.DC(), NULL);
    *pOrigins = p->origins;
    return page.Capture();
  };
  std::vector<POINT> bands, single;
  const QvImage banded = print(true, &bands);
  const QvImage once = print(false, &single);
  // 300 lines in bands of 128 start at 0, 128 and 256. Each band moves the origin up by its start,
  // which is why the recorded y values are negative.
  ASSERT_EQ(3u, bands.size());
  EXPECT_EQ(0, bands[0].y);
  EXPECT_EQ(-128, bands[1].y);
  EXPECT_EQ(-256, bands[2].y);  // the last band holds the 44 lines left
  ASSERT_EQ(1u, single.size());
  ASSERT_EQ(once.pixels.size(), banded.pixels.size());
  // Counting the differing pixels gives one number on failure where a check per pixel would give
  // up to 60000 messages.
  size_t nDiff = 0;
  for (size_t i = 0; i < once.pixels.size(); i++) nDiff += once.pixels[i] != banded.pixels[i];
  EXPECT_EQ(0u, nDiff);
  // Two blank pages would also be equal; this point, inside the red component and above the
  // gradient box, shows that something was printed.
  EXPECT_EQ(RGB(255, 0, 0), once.ColorAt(50, 60));
}

TEST(ChartObject, PlacementCentresAndKeepsAQuarterInchOnPrinters) {
  ChartCanvas screen(400, 300, false), printer(4800, 6000, true);
  SRGraph graph;
  graph.m_nUseFixedRect = 1;
  ::SetRect(&graph.m_rcFixed, 0, 0, 100, 50);
  graph.m_nPlacement = 0x22;
  // PlaceOnPage changes the rectangle it is given, so a copy is passed and m_rcFixed keeps its 100
  // by 50 for the later steps.
  RECT rc = graph.m_rcFixed;
  ASSERT_TRUE(graph.PlaceOnPage(rc, 0, 0, 400, 300));
  // Centred: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125. The right side, 150 + 100 = 250,
  // shows that the width is kept.
  EXPECT_EQ(150, rc.left);
  EXPECT_EQ(125, rc.top);
  EXPECT_EQ(250, rc.right);

  graph.m_nPlacement = 0x11;
  graph.PrepareLayout(printer.DC(), NULL);
  EXPECT_EQ(150, graph.GetChartRect().left);  // 600 dpi / 4
  EXPECT_EQ(150, graph.GetChartRect().top);
  graph.PrepareLayout(screen.DC(), NULL);
  EXPECT_EQ(0, graph.GetChartRect().left);
  EXPECT_EQ(0, graph.GetChartRect().top);
  graph.m_nPlacement = 0x33;
  graph.PrepareLayout(screen.DC(), NULL);
  // Without a window the surface is 250 by 150: the far sides are 150 and 100.
  EXPECT_EQ(150, graph.GetChartRect().left);
  EXPECT_EQ(100, graph.GetChartRect().top);
  graph.EndDraw();

  graph.m_nUseFixedRect = 0;
  rc = graph.m_rcFixed;
  // Without a fixed rectangle there is nothing to place, and the return value says so.
  EXPECT_FALSE(graph.PlaceOnPage(rc, 0, 0, 400, 300));
}

TEST(ChartObject, PensAreCachedAndWideDashesAreGeometric) {
  SRGraph graph;
  CPen* pWide = graph.GetPen(1, 3, RGB(1, 2, 3));
  // The same style, width and colour give the same pen object, so callers must not delete what
  // GetPen returns.
  EXPECT_EQ(pWide, graph.GetPen(1, 3, RGB(1, 2, 3)));
  // EXTLOGPEN declares a single dash entry and further ones follow it in memory; the second array
  // element gives GetObject room for them.
  EXTLOGPEN elp[2];
  ASSERT_GT(::GetObjectA(pWide->GetSafeHandle(), sizeof(elp), elp), 0);
  EXPECT_EQ((DWORD)PS_GEOMETRIC, elp[0].elpPenStyle & PS_TYPE_MASK);
  EXPECT_EQ((DWORD)PS_USERSTYLE, elp[0].elpPenStyle & PS_STYLE_MASK);
  ASSERT_EQ(2u, elp[0].elpNumEntries);
  // For a width of 3 the dash is 6 and the gap 12, twice and four times the width.
  EXPECT_EQ(6u, elp[0].elpStyleEntry[0]);
  EXPECT_EQ(12u, elp[0].elpStyleEntry[1]);
  EXPECT_EQ(RGB(1, 2, 3), elp[0].elpColor);

  CPen* pThin = graph.GetPen(1, 1, RGB(1, 2, 3));
  EXPECT_NE(pWide, pThin);
  LOGPEN lp;
  ASSERT_GT(::GetObjectA(pThin->GetSafeHandle(), sizeof(lp), &lp), 0);
  // A plain GDI dash style works only up to a width of 1; wider pens made that way come out solid,
  // hence the geometric pen above.
  EXPECT_EQ((UINT)PS_DASH, lp.lopnStyle);
}

TEST(ChartObject, FontsArePointSizedAndCachedByKey) {
  ChartCanvas canvas(10, 10, false);
  OpenGraph graph;
  HFONT h = graph.GetFont("Arial", 9, 1, 0, canvas.DC(), NULL);
  ASSERT_TRUE(h != NULL);
  LOGFONTA lf;
  ::GetObjectA(h, sizeof(lf), &lf);
  // 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels; the minus sign asks GDI for character height
  // rather than cell height.
  EXPECT_EQ(-12, lf.lfHeight);
  EXPECT_EQ(FW_BOLD, lf.lfWeight);
  EXPECT_STREQ("Arial", lf.lfFaceName);
  void* p = NULL;
  // The key holds the pixel height in hexadecimal, and fffffff4 is -12 in 32 bits. Sizes that come
  // to the same height therefore share one font, as the -12 request below does.
  EXPECT_TRUE(graph.m_fonts.Lookup("Arial,fffffff4,1,0", p));
  EXPECT_EQ((void*)h, p);
  EXPECT_EQ(h, graph.GetFont("Arial", 9, 1, 0, canvas.DC(), NULL));
  EXPECT_EQ(h, graph.GetFont("Arial", -12, 1, 0, canvas.DC(), NULL));  // pixels already
}

TEST(ChartObject, StockShapesAreMadeOnceAndUnknownSuffixesGiveTheBox) {
  OpenGraph graph;
  SRGCompiledPolygon* pCircle = NULL;
  ASSERT_EQ(1, graph.GetShape("_PX_STOCK_SHAPE_CIRCLE", "", pCircle, 0.0));
  SRGCompiledPolygon* pAgain = NULL;
  graph.GetShape("_PX_STOCK_SHAPE_CIRCLE", "", pAgain, 0.0);
  EXPECT_EQ(pCircle, pAgain);
  EXPECT_EQ(19, pCircle->GetPointCount());
  SRGCompiledPolygon* pOdd = NULL;
  ASSERT_EQ(1, graph.GetShape("_PX_STOCK_SHAPE_ODD", "", pOdd, 0.0));
  EXPECT_EQ(5, pOdd->GetPointCount());
  // One circle, though asked for twice, and one entry for the unknown suffix.
  EXPECT_EQ(2, graph.m_shapes.GetCount());
  // The old spelling is no stock shape: it is sought as a resource or file and refused.
  SRGCompiledPolygon* pOld = NULL;
  try {
    graph.GetShape("_OC_STOCK_SHAPE_BOX", "WIGETS", pOld, 0.0);
    // Without this line a call that does not throw would pass unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (SRGraphException* e) {
    EXPECT_EQ(19, e->GetCode());
    e->Delete();
  }
}

TEST(ChartObject, NamedShapesComeFromResourcesOrFiles) {
  SRGraph graph;
  SRGCompiledPolygon* p = NULL;
  for (const char* name : {"TAILA", "ARROWA"}) ASSERT_EQ(1, graph.GetShape(name, "LINE_ENDS", p, 0.0)) << name;
  ASSERT_EQ(1, graph.GetShape("STAR", "WIGETS", p, 0.0));
  EXPECT_EQ(11, p->GetPointCount());
  ASSERT_EQ(1, graph.GetShape("HOUSE", "POLYGON", p, 0.0));

  const std::string path = ChartTempPath("chart_shape_test.txt");
  // The text is a point count followed by x y pairs, parted by blanks or line ends. "2 0 0 1"
  // promises two points but lacks the last y, so it is refused like text that is no number and an
  // empty file.
  const struct {
    const char* text;
    int nPoints;  // -1: refused with code 19
  } cases[] = {{"3 0 0 1 0 1 1", 3}, {"2\r\n0.5 0.5\r\n1e1 -2", 2}, {"x", -1}, {"2 0 0 1", -1}, {"", -1}};
  for (const auto& c : cases) {
    // Binary mode writes the \r\n of the second case unchanged; text mode on Windows would add
    // another \r.
    FILE* f = fopen(path.c_str(), "wb");
    fputs(c.text, f);
    fclose(f);
    // All cases use one path, so a new chart makes sure no shape kept from the case before can
    // answer.
    SRGraph fresh;
    try {
      SRGCompiledPolygon* pShape = fresh.LoadPolygon(path.c_str(), "POLYGON");
      // Both ways out are checked: a shape loaded from bad text fails against -1 here, and a
      // refusal of good text fails in the handler.
      EXPECT_EQ(c.nPoints, pShape->GetPointCount()) << c.text;
    } catch (SRGraphException* e) {
      EXPECT_EQ(-1, c.nPoints) << c.text;
      EXPECT_EQ(19, e->GetCode());
      e->Delete();
    }
  }
  remove(path.c_str());
}

TEST(ChartObject, DataFromDelimitedText) {
  {
    SRGraph graph;
    // The leading tab leaves the corner cell empty. The rest of the first line labels the items,
    // the first cell of each later line labels its group, and GetValue(1, 0) is column 1 of row 0.
    graph.SetDataFromText("\tA\tB\r\nS1\t1\t2\r\nS2\t3\t4");
    EXPECT_EQ("A", graph.GetDataLabel(0, 0, 1));
    EXPECT_EQ("B", graph.GetDataLabel(0, 1, 1));
    EXPECT_EQ("S1", graph.GetGroupLabel(0, 1));
    EXPECT_EQ("S2", graph.GetGroupLabel(1, 1));
    EXPECT_EQ(2.0, graph.GetValue(1, 0));
    EXPECT_EQ(3.0, graph.GetValue(0, 1));
    EXPECT_EQ(10.0, graph.GetTotalSum());
  }
  {
    SRGraph graph;
    graph.SetDataFromText("1,2\n3,4");
    EXPECT_EQ(4.0, graph.GetValue(1, 1));
    // Without labels in the text, groups are numbered from 0 and items lettered from a.
    EXPECT_EQ("0", graph.GetGroupLabel(0, 1));
    EXPECT_EQ("1", graph.GetGroupLabel(1, 1));
    EXPECT_EQ("a", graph.GetDataLabel(0, 0, 1));
    EXPECT_EQ("b", graph.GetDataLabel(0, 1, 1));
    // Filling again clears what was there.
    graph.SetDataFromText("2020/01/02|x,5");
    // The bar parts rows as a line end does. The date is read as a number up to its first slash,
    // giving 2020, while x is no number and leaves a null item.
    EXPECT_EQ(2020.0, graph.GetValue(0, 0));
    EXPECT_TRUE(graph.GetData(0, 1)->IsNull());
    EXPECT_EQ(5.0, graph.GetValue(1, 1));
    EXPECT_EQ(2, graph.GetGroupCount());
  }
  {
    SRGraph graph;
    CString strRow;
    for (int i = 0; i < 28; i++) strRow.AppendFormat("%d,", i);
    graph.SetDataFromText(strRow);
    EXPECT_EQ("z", graph.GetDataLabel(0, 25, 1));
    // After z the first letter starts again and the second counts the rounds: 26 is a then b, 27
    // is b then b. This is not the spreadsheet order.
    EXPECT_EQ("ab", graph.GetDataLabel(0, 26, 1));
    EXPECT_EQ("bb", graph.GetDataLabel(0, 27, 1));
  }
  {
    SRGraph graph;  // an empty first line: values start at group 1
    graph.SetDataFromText("\r\n7,8");
    EXPECT_EQ(7.0, graph.GetValue(0, 1));
    EXPECT_EQ("1", graph.GetGroupLabel(1, 1));
  }
  {
    SRGraph graph;  // a title first, then a header row
    graph.SetDataFromText("Sales\tQ1\r\nEast\t9");
    // A filled corner cell becomes the chart's header, and the first line still takes no group:
    // East is group 0.
    EXPECT_EQ("Sales", graph.GetHeaderText(1));
    EXPECT_EQ("Q1", graph.GetDataLabel(0, 0, 1));
    EXPECT_EQ(9.0, graph.GetValue(0, 0));
  }
}

TEST(ChartObject, DefaultPaletteSpreadsThreeThreeTwoBits) {
  SRGraph graph;
  CPalette palette;
  graph.CreateDefaultPalette(&palette);
  ASSERT_TRUE(palette.GetSafeHandle() != NULL);
  PALETTEENTRY e[256];
  ASSERT_EQ(256u, palette.GetPaletteEntries(0, 256, e));
  // Index 9 is 00 001 001 in binary: blue 0, green 1, red 1 from the top. One of seven steps is
  // 255 / 7, cut to 36; the two blue bits of 255 give the full 255.
  EXPECT_EQ(36, e[9].peRed);
  EXPECT_EQ(36, e[9].peGreen);
  EXPECT_EQ(0, e[9].peBlue);
  EXPECT_EQ(255, e[255].peBlue);
  HGDIOBJ h = palette.GetSafeHandle();
  // A palette that already has a handle is left as it is, so calling again is harmless.
  graph.CreateDefaultPalette(&palette);
  EXPECT_EQ(h, palette.GetSafeHandle());
}

TEST(ChartObject, ArchiveKeepsComponentsStyleHeadersDataAndFlags) {
  CMemFile file;
  {
    SRGraph graph;
    SRGraphComponent* p = new SRGraphComponent;
    p->GetStyle()->m_strTag = "frame";
    p->SetLogicalRect(1, 2, 3, 4);
    graph.AddComponent(p);
    graph.AddComponent(new SRGraphComponent);
    graph.GetStyle()->m_strTag = "chart";
    graph.SetHeaderText("売上", 1);
    graph.SetValue(2, 1, 7.5, 0);
    graph.SetGroupLabel(1, "G", 0);
    graph.SetBuffered(0);
    graph.SetComponentDefault(5);
    CArchive ar(&file, CArchive::store);
    graph.Serialize(ar);
    // Closing flushes the archive's buffer into the memory file. The file position is then at the
    // end, so it must be rewound before loading.
    ar.Close();
  }
  file.SeekToBegin();
  OpenGraph loaded;
  // This gives the chart five groups; the count of 2 after loading shows that the archive replaces
  // old data instead of merging with it.
  loaded.SetValue(9, 4, 1.0, 0);  // replaced by the archive
  CArchive ar(&file, CArchive::load);
  loaded.Serialize(ar);
  ASSERT_EQ(2, loaded.GetComponentList()->GetCount());
  SRGraphComponent* p = loaded.FindTaggedComponent("frame");
  ASSERT_TRUE(p != NULL);
  // The link back to the chart must point to the one being loaded, not to the one that was stored,
  // which no longer exists.
  EXPECT_EQ(&loaded, p->GetGraph());
  EXPECT_EQ(3.0, p->GetRectObject()->m_dRight);
  EXPECT_EQ("chart", loaded.GetStyle()->m_strTag);
  EXPECT_EQ("売上", loaded.GetHeaderText(1));
  EXPECT_EQ(2, loaded.GetGroupCount());
  EXPECT_EQ(7.5, loaded.GetValue(2, 1));
  EXPECT_EQ("G", loaded.GetGroupLabel(1, 1));
  EXPECT_EQ(0, loaded.GetBuffered());
  EXPECT_EQ(5, loaded.GetComponentDefault());
  // Loading marks the data as present and the layout as out of date.
  EXPECT_EQ(0, loaded.m_nDataEmpty);
  EXPECT_EQ(1, loaded.m_nLayoutDirty);
}

TEST(ChartObject, FindsComponentsAndForwardsWithoutAManager) {
  SRGraph graph;
  for (int i = 0; i < 3; i++) graph.AddComponent(new SRGraphComponent);
  // Positions count from 0 and -1 accepts any type, so of three components 2 is the last and 3
  // finds nothing.
  EXPECT_TRUE(graph.FindComponent(2, -1) != NULL);
  EXPECT_TRUE(graph.FindComponent(3, -1) == NULL);
  EXPECT_EQ(graph.FindComponent(1, -1), graph.FindComponent(1, SRG_TYPE_COMPONENT));
  EXPECT_TRUE(graph.FindComponent(0, SRG_TYPE_TITLE) == NULL);
  EXPECT_TRUE(graph.CreateComponent(SRG_TYPE_WATCHER, 0, 0, 0, 0, 0, 0, 0) == NULL);  // no factory for this kind
  EXPECT_EQ(SRG_TYPE_TITLE, graph.CreateComponent(SRG_TYPE_TITLE, 0, 0, 0, 0, 0, 0, 0)->GetTypeCode());
  // The comma operator runs the three writes in order before the sum is read, and the inner
  // parentheses keep the macro from taking the commas as argument separators.
  EXPECT_EQ(6.0, (graph.SetValue(0, 0, 1, 0), graph.SetValue(1, 0, 2, 0), graph.SetValue(2, 0, 3, 0), graph.GetTotalSum()));
  graph.SetDataManager(NULL, 0);
  EXPECT_EQ(0.0, graph.GetTotalSum());
  EXPECT_EQ(0, graph.GetGroupCount());
  EXPECT_EQ("", graph.GetHeaderText(1));
  graph.SetValue(0, 0, 1, 0);  // nothing happens
}

namespace {
// A factory only has to return a new component; CreateComponent then configures it and appends it
// to the chart.
SRGraphComponent* MakeBackground(int nType, int nDisplayType, int nFrameType) {
  SRGraphComponent* p = new SRGraphComponent;
  p->GetStyle()->m_strTag = "made";
  return p;
}
}  // namespace

TEST(ChartObject, RegisteredKindsAreCreatedConfiguredAndAppended) {
  const int kTestKind = 60001;  // a kind of the test's own, beside the library's
  SRGraph graph;
  SRGraphRegisterComponent(kTestKind, MakeBackground);
  SRGraphComponent* p = graph.CreateComponent(kTestKind, 4, SRGraphRect::UNIT_INCH, 1, 2, 3, 0, 0);
  ASSERT_TRUE(p != NULL);
  EXPECT_EQ(p, graph.FindTaggedComponent("made"));
  EXPECT_EQ(&graph, p->GetGraph());
  EXPECT_EQ(4, p->GetDataOption());
  EXPECT_EQ(SRGraphRect::UNIT_INCH, p->GetRectObject()->GetUnit());
  EXPECT_EQ(0.2, p->GetMarginX());
  // The arguments 1, 2, 3 land in successive hex digits from the lowest up, giving 0x321.
  EXPECT_EQ(0x321, p->GetStyle()->m_nFlagsWord & 0xFFF);
  EXPECT_TRUE(graph.CreateComponent(99, 0, 0, 0, 0, 0, 0, 0) == NULL);
}

TEST(ChartObject, DynamicChartStreamsSamplesAndArchivesAsThePlainOne) {
  CMemFile file;
  {
    SRDynamicGraph graph;
    EXPECT_EQ(1, graph.IsDynamic());
    for (int i = 0; i < 5; i++) graph.AppendSample(i, 0, i * 1.5);
    // Sample 4 is 4 * 1.5 = 6.0; the same value is expected again after the round trip through the
    // archive.
    EXPECT_EQ(6.0, graph.GetValue(4, 0));
    graph.AddComponent(new SRGraphComponent);
    CArchive ar(&file, CArchive::store);
    graph.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  SRDynamicGraph loaded;
  CArchive ar(&file, CArchive::load);
  loaded.Serialize(ar);
  EXPECT_EQ(6.0, loaded.GetValue(4, 0));
  EXPECT_EQ(1, loaded.GetComponentList()->GetCount());
}

// Pictures of grids painted from code into a memory DC with the pinned fonts, classic look
// and 96 DPI, compared with golden BMPs that were looked at by eye: text alignment, wrap
// and ellipsis; borders and patterned borders; background runs and frozen lines; selection
// inversion with the thick current-cell frame; raised, pressed and marked headers (the
// current cell's pressed under the mark-edit-header feature); "#BMP" cells; black-and-white
// printing; the printer-true screen layout (text measured on the default printer).
#include "GXHeader.h"
#include "GXOptimizedUpdate.h"
#include "GXPrintDevice.h"
#include "GXRenderSupport.h"

namespace {

class RenderGoldenTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterDrawnControls();
  }
  ::testing::AssertionResult Matches(CRenderCanvas& canvas, const char* name) {
    return QvMatchesGolden(canvas.Image(), QvWindowsPath(DataPath((std::string("golden/") + name).c_str())), 8, 6);
  }
  static CGXStyle Text(LPCSTR psz) { return CGXStyle().SetValue(psz); }
};

TEST_F(RenderGoldenTest, AlignmentWrapAndEllipsis) {
  CRenderGrid grid(300, 160, 6, 4);
  grid.SetColWidth(1, 4, 66, NULL, 0);
  grid.SetRowHeight(3, 4, 36, NULL, 0);
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), Text("左"));
  grid.SetStyleRange(CGXRange(1, 2, 1, 2), Text("中央").SetHorizontalAlignment(DT_CENTER));
  grid.SetStyleRange(CGXRange(1, 3, 1, 3), Text("1234").SetHorizontalAlignment(DT_RIGHT));
  grid.SetStyleRange(CGXRange(1, 4, 1, 4), Text("Bot").SetVerticalAlignment(DT_BOTTOM));
  grid.SetStyleRange(CGXRange(2, 1, 2, 2),
                     Text("A long single line").SetUserAttribute(GX_IDS_UA_ELLIPSISTYPE, "1"));
  grid.SetStyleRange(CGXRange(2, 3, 2, 4),
                     Text("123456789012").SetWrapText(FALSE).SetHorizontalAlignment(DT_RIGHT).SetUserAttribute(GX_IDS_UA_ELLIPSISTYPE, "2"));
  grid.SetStyleRange(CGXRange(3, 1, 3, 2), Text("two words wrap here").SetWrapText(TRUE));
  grid.SetStyleRange(CGXRange(3, 3, 3, 3), Text("first\r\nsecond").SetWrapText(TRUE));
  grid.SetStyleRange(CGXRange(3, 4, 3, 4), Text("Supercalifragilistic").SetWrapText(TRUE));
  grid.SetStyleRange(CGXRange(4, 1, 4, 4), Text("中").SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER));
  grid.SetStyleRange(CGXRange(5, 2, 5, 2), Text("red").SetTextColor(RGB(200, 0, 0)));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "text_alignment.bmp"));
}

TEST_F(RenderGoldenTest, BordersAndPatternedBorders) {
  CRenderGrid grid(300, 160, 6, 4);
  const COLORREF yellow = RGB(255, 255, 0), blue = RGB(0, 0, 200);
  const UINT styles[4] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  for (int i = 0; i < 4; ++i) {
    CGXStyle s;
    s.SetInterior(yellow);
    s.SetBorders(gxBorderLeft, CGXBorderPen(styles[i], 1, blue)).SetBorders(gxBorderTop, CGXBorderPen(styles[i], 1, blue));
    grid.SetStyleRange(CGXRange(2, (DWORD)i + 1, 2, (DWORD)i + 1), s);
  }
  grid.SetStyleRange(CGXRange(4, 1, 4, 2), CGXStyle().SetBorders(gxBorderBottom, CGXBorderPen(PS_SOLID, 3, RGB(0, 0, 0))));
  grid.SetStyleRange(CGXRange(4, 3, 5, 3), CGXStyle().SetBorders(gxBorderRight, CGXBorderPen(PS_SOLID, 2, RGB(200, 0, 0))));
  grid.SetStyleRange(CGXRange(5, 4, 5, 4), CGXStyle().SetDraw3dFrame(1).SetValue("3D"));
  grid.SetStyleRange(CGXRange(4, 4, 4, 4), CGXStyle().SetDraw3dFrame(2).SetValue("in"));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "borders.bmp"));
}

TEST_F(RenderGoldenTest, BackgroundRunsAndFrozenLines) {
  CRenderGrid grid(300, 160, 20, 6);
  grid.SetFrozenRows(2, 0, 0);
  grid.SetFrozenCols(1, 0, 0);
  grid.SetStyleRange(CGXRange(1, 1, 1, 3), CGXStyle().SetInterior(RGB(255, 0, 0)));
  grid.SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetInterior(RGB(255, 0, 0)));
  CGXBrush hatch(GX_BRUSH_HATCHED, RGB(0, 0, 160), HS_DIAGCROSS);
  hatch.SetBkColor(RGB(220, 240, 255));
  grid.SetStyleRange(CGXRange(4, 2, 5, 3), CGXStyle().SetInterior(hatch));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "background_frozen.bmp"));
}

TEST_F(RenderGoldenTest, SelectionInversionAndThickFrame) {
  CRenderGrid grid(300, 160, 6, 4);
  grid.SetStyleRange(CGXRange(1, 1, 5, 4), Text("x").SetHorizontalAlignment(DT_CENTER));
  grid.SetCurrentCell(2, 2);
  grid.GetParam()->m_SelRects.AddTail(CGXRange(2, 2, 4, 3));
  grid.m_bCurrentCellThickFrame = TRUE;
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "selection_thick.bmp"));
}

TEST_F(RenderGoldenTest, RaisedPressedAndMarkedHeaders) {
  CRenderGrid grid(300, 160, 6, 4);
  grid.SetCurrentCell(3, 2);
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "headers_raised.bmp"));
  // The marked-headers option: selected rows and columns stand out raised, the current
  // cell's in bold; the other headers are flat.
  grid.GetParam()->m_bMarkHeaders = TRUE;
  grid.GetParam()->m_SelRects.AddTail(CGXRange(2, 2, 3, 3));
  CGXHeader* pHeader = static_cast<CGXHeader*>(grid.GetRegisteredControl(GX_IDS_CTRL_HEADER));
  ASSERT_TRUE(pHeader->IsKindOfControlClass(&CGXHeader::ctlCGXHeader));
  CRenderCanvas marked(300, 160);
  grid.Paint(marked);
  EXPECT_TRUE(Matches(marked, "headers_marked.bmp"));
}

// With the mark-edit-header feature the headers of the current cell's row and column are
// drawn pressed: no raised face, the text one pixel right and down.
TEST_F(RenderGoldenTest, PressedHeadersOfTheCurrentCell) {
  CRenderGrid grid(300, 160, 6, 4);
  GXRegisterOptimizedUpdate();
  grid.EnableMarkEditHeader();
  ASSERT_NE(grid.GetFeature(gxFeatureMarkEditHeader), nullptr);
  grid.SetCurrentCell(3, 2);
  CGXHeader* pHeader = static_cast<CGXHeader*>(grid.GetRegisteredControl(GX_IDS_CTRL_HEADER));
  EXPECT_TRUE(pHeader->IsHeaderMarked(3, 0, &grid.LookupStyleRowCol(3, 0)));
  EXPECT_TRUE(pHeader->IsHeaderMarked(0, 2, &grid.LookupStyleRowCol(0, 2)));
  EXPECT_FALSE(pHeader->IsHeaderMarked(2, 0, &grid.LookupStyleRowCol(2, 0)));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "headers_pressed_current.bmp"));
}

TEST_F(RenderGoldenTest, BitmapCells) {
  CRenderGrid grid(300, 160, 6, 4);
  grid.SetRowHeight(1, 2, 30, NULL, 0);
  grid.SetStyleRange(CGXRange(1, 1, 1, 1), Text("#BMP(130)"));
  grid.SetStyleRange(CGXRange(1, 2, 1, 2), Text("#bmp(130)").SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER));
  grid.SetStyleRange(CGXRange(1, 3, 1, 3), Text("#BMP(130)").SetHorizontalAlignment(DT_RIGHT).SetVerticalAlignment(DT_BOTTOM));
  grid.SetStyleRange(CGXRange(2, 1, 2, 1), Text("#BMP(0)"));
  grid.SetStyleRange(CGXRange(2, 2, 2, 2), Text("#BMP(31999)"));
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "bitmap_cells.bmp"));
}

TEST_F(RenderGoldenTest, BlackAndWhitePrinting) {
  CRenderGrid grid(300, 160, 5, 3);
  grid.SetStyleRange(CGXRange(1, 1, 1, 2), Text("赤").SetInterior(RGB(255, 0, 0)).SetTextColor(RGB(0, 0, 255)));
  grid.SetStyleRange(CGXRange(2, 2, 2, 2), Text("blue").SetTextColor(RGB(0, 0, 255)).SetInterior(RGB(255, 255, 0))
                                               .SetBorders(gxBorderLeft, CGXBorderPen(PS_DOT, 1, RGB(255, 0, 0))));
  grid.SetStyleRange(CGXRange(3, 1, 3, 1), Text("raised").SetDraw3dFrame(1));
  CGXProperties* pProp = grid.GetParam()->GetProperties();
  pProp->m_bBlackWhite = TRUE;
  pProp->m_bPrinting = TRUE;
  grid.SetPrinting(TRUE, TRUE);
  CRenderCanvas canvas(300, 160);
  CFont* pOld = grid.LookupOrCreateFont(canvas.DC(), grid.GetStandardStyle(), NULL);
  grid.OnDrawTopLeftBottomRight(0, 0, 5, 3, canvas.DC());
  if (pOld) canvas.DC()->SelectObject(pOld);
  grid.SetPrinting(FALSE);
  pProp->m_bPrinting = FALSE;
  EXPECT_TRUE(Matches(canvas, "bw_print.bmp"));
}

// The printer-true layout paints on the screen with the printer as the attribute DC: text is
// measured (and cut, wrapped) as the printer sets it, while cells keep their screen sizes.
TEST_F(RenderGoldenTest, PrinterTrueLayout) {
  auto* pDevice = new CGXPrintDevice;
  if (!pDevice->CreateDefaultDevice()) {
    delete pDevice;
    GTEST_SKIP() << "no default printer in this prefix";
  }
  auto fill = [](CRenderGrid& grid) {
    grid.SetStyleRange(CGXRange(1, 1, 1, 2), Text("A long single line cut").SetUserAttribute(GX_IDS_UA_ELLIPSISTYPE, "1"));
    grid.SetStyleRange(CGXRange(1, 3, 1, 3), Text("12345.67").SetHorizontalAlignment(DT_RIGHT));
    grid.SetStyleRange(CGXRange(2, 1, 2, 2), Text("words that wrap in the cell").SetWrapText(TRUE));
    grid.SetStyleRange(CGXRange(3, 3, 3, 3), Text("中央").SetHorizontalAlignment(DT_CENTER));
    grid.SetRowHeight(2, 2, 36, NULL, 0);
  };
  CRenderGrid screen(300, 160, 5, 3), printer(300, 160, 5, 3);
  fill(screen);
  fill(printer);
  printer.GetParam()->SetPrintDevice(pDevice);
  printer.GetParam()->m_bPrinterLayout = TRUE;
  CRenderCanvas onScreen(300, 160), onPrinter(300, 160);
  screen.Paint(onScreen);
  CDC* pDC = onPrinter.DC();
  printer.OnGridPrepareDC(pDC, NULL);
  EXPECT_EQ(pDC->m_hAttribDC, pDevice->GetPrintDC());
  printer.Paint(onPrinter);
  pDC->SetAttribDC(pDC->m_hDC);
  // One screen pixel per layout unit: the grid lines lie where the screen layout has them.
  for (int y : {10, 50, 100}) {
    for (int x = 0; x < 300; ++x) {
      if (onScreen.At(x, y) == RGB(192, 192, 192) || onPrinter.At(x, y) == RGB(192, 192, 192)) {
        ASSERT_EQ(onScreen.At(x, y), onPrinter.At(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(Matches(onPrinter, "printer_layout.bmp"));
}

}  // namespace

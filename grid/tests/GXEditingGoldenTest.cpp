// Pictures of the editing features, compared with golden BMPs that were looked at by eye:
// the headers of the current cell marked by the mark-edit-header feature, and header texts
// rotated by 90 and 45 degrees through the rotated-text feature.
#include "GXDrawRotatedText.h"
#include "GXHeader.h"
#include "GXOptimizedUpdate.h"
#include "GXRenderSupport.h"

namespace gxeditgolden {

class EditingGoldenTest : public GridRenderTest {
protected:
  void SetUp() override {
    GridRenderTest::SetUp();
    GXRegisterDrawnControls();
    GXRegisterOptimizedUpdate();  // with the mark-edit-header feature
    GXRegisterDrawRotatedText();
    GXCreateDrawRotatedTextImp();
  }
  ::testing::AssertionResult Matches(CRenderCanvas& canvas, const char* name) {
    return QvMatchesGolden(canvas.Image(), QvWindowsPath(DataPath((std::string("golden/") + name).c_str())), 8, 6);
  }
};

TEST_F(EditingGoldenTest, CurrentCellHeadersMarkedAndRotatedHeaderTexts) {
  CRenderGrid grid(300, 160, 6, 4);
  grid.SetRowHeight(0, 0, 56, NULL, 0);
  CGXProperties* pProp = grid.GetParam()->GetProperties();
  pProp->m_bMarkRowHeader = pProp->m_bMarkColHeader = TRUE;
  grid.SetStyleRange(CGXRange(0, 3, 0, 3), CGXStyle().SetFont(CGXFont().SetOrientation(900)).SetValue("Up"), gxOverride,
                     0, 0);
  grid.SetStyleRange(CGXRange(0, 4, 0, 4), CGXStyle().SetFont(CGXFont().SetOrientation(450)).SetValue("Slant"),
                     gxOverride, 0, 0);
  grid.SetCurrentCell(3, 2);
  CRenderCanvas canvas(300, 160);
  grid.Paint(canvas);
  EXPECT_TRUE(Matches(canvas, "editing_marked_rotated.bmp"));
}

}  // namespace gxeditgolden

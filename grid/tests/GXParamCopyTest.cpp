// Deep copies of a parameter object, its styles map and its properties.
#include "GXGridTestSupport.h"
#include "GXParamCopy.h"
#include "GXPrintDevice.h"

namespace gxparamcopy {

// Checks that assigning one CGXGridParam to another gives the target its own data, styles map and
// properties holding the same values. The fixture registers the copy support on top of the shared
// grid set-up. The test fills a grid's parameter object, assigns it to itself and then to a second
// object, and compares the two: plain members and containers by value, owned objects by pointer as
// well.
class ParamCopyTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterParamCopy();
    GXCreateParamCopyOperatorImp();
  }
};

TEST_F(ParamCopyTest, ACopyOwnsItsObjectsAndACopyOntoItselfChangesNothing) {
  CTestGrid grid;
  grid.Init(5, 4);
  CGXGridParam& src = *grid.GetParam();
  grid.SetValueRange(CGXRange(2, 2, 2, 2), "v", gxOverride, 0, 0);
  src.m_wAllowTrackColWidth = 179;
  src.m_SelRects.AddTail(CGXRange(1, 1, 2, 2));
  src.m_ColWidths.SetAt(3, 77);
  src.GetProperties()->m_bMarkRowHeader = TRUE;
  CGXData* pOldData = src.GetData();
  // A copy that freed its old objects before reading the source would lose the data here; the
  // unchanged pointer shows that the data object was not rebuilt.
  src = src;  // onto itself
  EXPECT_EQ(pOldData, src.GetData());
  EXPECT_STREQ("v", grid.GetValueRowCol(2, 2));

  CGXGridParam copy;
  copy = src;
  ASSERT_NE(nullptr, copy.GetData());
  EXPECT_NE(src.GetData(), copy.GetData());
  EXPECT_NE(src.GetStylesMap(), copy.GetStylesMap());
  EXPECT_NE(src.GetProperties(), copy.GetProperties());
  EXPECT_EQ(179, copy.m_wAllowTrackColWidth);
  EXPECT_EQ(1, (int)copy.m_SelRects.GetCount());
  LONG n = 0;
  EXPECT_TRUE(copy.m_ColWidths.Lookup(3, n));
  EXPECT_EQ(77, n);
  EXPECT_TRUE(copy.GetProperties()->m_bMarkRowHeader);
  EXPECT_EQ(src.GetStylesMap()->m_nLastId, copy.GetStylesMap()->m_nLastId);
  EXPECT_EQ(src.GetStylesMap()->m_wStyleStandard, copy.GetStylesMap()->m_wStyleStandard);
  CGXStyle s;
  // No grid is attached to the copy, so the cell is read from its data object directly.
  ASSERT_TRUE(copy.GetData()->GetStyleRowCol(2, 2, s, gxCopy, gxCellStyles));
  EXPECT_STREQ("v", s.GetValue());
  // Changing the copy leaves the source alone.
  CGXStyle other;
  other.SetValue("w");
  copy.GetData()->StoreStyleRowCol(2, 2, &other, gxOverride, gxCellStyles);
  EXPECT_STREQ("v", grid.GetValueRowCol(2, 2));
}

}  // namespace gxparamcopy

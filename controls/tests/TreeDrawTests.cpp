// The tree column's geometry and pictures: label positions by level and root shift, button
// sizes, even cell heights, connector dots that keep their screen colour while scrolling,
// and the parameter tree's picture (golden BMP looked at by eye).
#include "TreeTestFixture.h"

#include <QvTestImage.h>

using namespace treetest;

namespace {

int TextStart(SECTreeBaseC& tree, HTREEITEM h) {
  const int nRow = tree.RowFromItem(h);
  CRect rcCell, rcLabel;
  tree.GetItemRect(nRow, rcCell, 0);
  tree.GetItemRect(nRow, rcLabel, 2);
  return rcLabel.left - rcCell.left;
}

CRect ButtonRect(SECTreeBaseC& tree, HTREEITEM h) {
  const int nRow = tree.RowFromItem(h);
  CRect rcCell, rc;
  tree.GetItemRect(nRow, rcCell, 0);
  tree.GetButtonRect(rc, nRow, rcCell);
  return rc;
}

TEST_F(TreeTest, LabelsStartByLevelAndRootShiftAndButtonsFitTheImages) {
  T().SetImageList(NULL, TVSIL_NORMAL);
  T().ModifyTreeStyle(TVS_LINESATROOT, 0);
  HTREEITEM hA = Add("a");
  HTREEITEM hB = Add("b", hA);
  Add("c", hB);
  T().Expand(hA, TVE_EXPAND);
  ASSERT_EQ(T().GetIndent(), 20);
  EXPECT_EQ(TextStart(T(), hA), 6);
  EXPECT_EQ(TextStart(T(), hB), 26);
  EXPECT_EQ(ButtonRect(T(), hB).Size(), CSize(9, 9));
  T().ModifyTreeStyle(0, TVS_LINESATROOT);
  EXPECT_EQ(TextStart(T(), hA), 26);
  EXPECT_EQ(TextStart(T(), hB), 46);
  // The button sits centred on the connector column of its level.
  const CRect rcA = ButtonRect(T(), hA);
  EXPECT_EQ(rcA.Size(), CSize(9, 9));
  EXPECT_EQ(rcA.CenterPoint().x - rcA.left, 4);

  struct Case {
    int cxImage;
    int cxButton;
  };
  for (const Case& c : {Case{16, 9}, Case{32, 15}}) {
    CImageList images;
    ASSERT_TRUE(listtest::MakeSquareImages(images, c.cxImage));
    T().SetImageList(&images, TVSIL_NORMAL);
    T().SetItemLabel(hB, "b");  // measured again with the images
    TVITEMA tvi;
    memset(&tvi, 0, sizeof(tvi));
    tvi.mask = TVIF_IMAGE | TVIF_HANDLE;
    tvi.hItem = hB;
    tvi.iImage = 1;
    T().SetTreeItem(&tvi);
    T().RecalcAll();
    EXPECT_EQ(ButtonRect(T(), hB).Size(), CSize(c.cxButton, c.cxButton)) << c.cxImage;
    T().SetImageList(NULL, TVSIL_NORMAL);
  }
}

TEST_F(TreeTest, CellHeightsAreEven) {
  FillParamTree(T());
  T().ExpandAll(TVI_ROOT);
  for (int nHeight : {-11, -12, -13, -15}) {
    CFont font;
    font.CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
    T().SetListFont(&font);
    T().SetImageList(nHeight == -13 ? NULL : &dlg.m_images, TVSIL_NORMAL);
    T().RecalcAll();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(T().GetItemsHeight(i, i, TRUE) % 2, 0) << "font " << nHeight << " row " << i;
    T().SetListFont(NULL);
    T().RecalcAll();
  }
}

TEST_F(TreeTest, ConnectorDotsKeepTheirScreenColourAcrossAOnePixelScroll) {
  FillParamTree(T());
  T().SetItemLabel(T().GetRootItem(), "計画条件 (長い名前で横にスクロールできるようにする説明付きの項目)");
  T().ExpandAll(TVI_ROOT);
  dlg.m_replaced.SetFocus();  // no focus rectangle
  Pump();
  ASSERT_TRUE(T().IsHScrollShown());
  QvImage before, after;
  ASSERT_TRUE(QvDrawWindow(hParam, before, true));
  T().ScrollHorz(-1);
  ASSERT_EQ(dlg.m_param.m_nHOffset, 1);
  ASSERT_TRUE(QvDrawWindow(hParam, after, true));
  // The content moved one pixel left; every pixel of the tree column's connectors and
  // buttons shows the same colour one pixel further left.
  CRect rcArea;
  T().GetInsideRect(rcArea);
  int nDots = 0, nDiffer = 0;
  const COLORREF rgbDot = ::GetSysColor(COLOR_BTNSHADOW);
  for (int y = rcArea.top; y < rcArea.bottom - 2; ++y) {
    for (int x = 1; x < 60; ++x) {
      if (before.ColorAt(x, y) == rgbDot) ++nDots;
      if (before.ColorAt(x, y) != after.ColorAt(x - 1, y)) ++nDiffer;
    }
  }
  EXPECT_GT(nDots, 50);
  EXPECT_EQ(nDiffer, 0);
}

TEST_F(TreeTest, ParameterTreeTwoLevelsOpenLooksAsLookedAt) {
  FillParamTree(T());
  HTREEITEM h1 = T().GetRootItem();
  HTREEITEM h2 = T().GetNextSiblingItem(h1);
  T().Expand(h1, TVE_EXPAND);
  T().Expand(T().GetChildItem(h1), TVE_EXPAND);
  T().Expand(h2, TVE_EXPAND);
  T().SelectItem(T().GetChildItem(T().GetChildItem(h1)));
  dlg.m_replaced.SetFocus();
  Pump();
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(hParam, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, listtest::DataPath("tree_param.bmp"), 8, 0));
}

}  // namespace

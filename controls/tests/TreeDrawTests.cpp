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

TEST_F(TreeTest, SplitLabelsDragImagesAndAnimatedExpansion) {
  // Wrapping labels with the marker: head up to the backslash, tail after the marker, and
  // the head's width without its backslash.
  T().EnableLabelWrap(TRUE);
  HTREEITEM hA = Add("abc\\{HI}def");
  _Node* pNode = T().GetNode(hA);
  CClientDC dc(&dlg.m_param);
  CFont* pOld = dc.SelectObject(T().GetItemFont());
  CRect rc(6, 0, 200, 0);
  T().CalcLabelRect(&dc, pNode, "abc\\{HI}def", rc);
  EXPECT_TRUE(pNode->m_bSplit);
  EXPECT_STREQ((LPCSTR)pNode->m_strHead, "abc\\");
  EXPECT_STREQ((LPCSTR)pNode->m_strTail, "def");
  EXPECT_EQ(pNode->m_cxHead, dc.GetTextExtent("abc").cx);
  EXPECT_EQ(rc.left, 6 + pNode->m_cxHead);
  rc.SetRect(6, 0, 200, 0);
  T().CalcLabelRect(&dc, pNode, "plain", rc);
  EXPECT_FALSE(pNode->m_bSplit);
  dc.SelectObject(pOld);
  T().EnableLabelWrap(FALSE);

  // A drag image: the icon and the text side by side; none for an item without a row.
  TVITEMA tvi;
  memset(&tvi, 0, sizeof(tvi));
  tvi.mask = TVIF_IMAGE | TVIF_HANDLE;
  tvi.hItem = hA;
  tvi.iImage = 1;
  T().SetTreeItem(&tvi);
  HTREEITEM hChild = Add("child", hA);
  CImageList* pDrag = T().CreateDragImage(hA);
  ASSERT_NE(pDrag, (CImageList*)NULL);
  EXPECT_EQ(pDrag->GetImageCount(), 1);
  IMAGEINFO ii;
  ASSERT_TRUE(pDrag->GetImageInfo(0, &ii));
  EXPECT_GT(ii.rcImage.right - ii.rcImage.left, 16 + 6);
  delete pDrag;
  EXPECT_EQ(T().CreateDragImage(hChild), (CImageList*)NULL);

  // Animated expansion and collapse end with the same rows as the plain ones.
  T().ModifyTreeStyleEx(0, SEC_TVS_EX_ANIMATE);
  for (int i = 0; i < 7; ++i) Add("more", hA);
  ASSERT_TRUE(T().Expand(hA, TVE_EXPAND));
  EXPECT_EQ(T().GetItemCount(), 9);
  EXPECT_EQ(T().RowFromItem(hChild), 1);
  ASSERT_TRUE(T().Expand(hA, TVE_COLLAPSE));
  EXPECT_EQ(T().GetItemCount(), 1);
}

}  // namespace

// BmpMgrTests.cpp - button images by command id from the test program's toolbar resources:
// separators dropped, the first image of an id kept, large images from a large strip or
// stretched from the small one, reloading when the size setting changes, and missing or
// cut-short resources refused.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "SECBmpMgr.h"
#include "SECDrawStyle.h"

namespace {
// The colour of image j of default toolbar k (make_fixtures.py).
COLORREF StripColour(int k, int j) { return RGB(60 + 30 * k, 40 + 9 * j, 220 - 20 * k); }

// The centre pixel of image nImage of a strip with cells of the given size.
COLORREF CellCentre(HBITMAP hBitmap, int nImage, CSize cell) {
  HDC hDC = ::CreateCompatibleDC(NULL);
  HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
  COLORREF cr = ::GetPixel(hDC, nImage * cell.cx + cell.cx / 2, cell.cy / 2);
  ::SelectObject(hDC, hOld);
  ::DeleteDC(hDC);
  return cr;
}

CSize BitmapSize(HBITMAP hBitmap) {
  BITMAP bm = {};
  if (::GetObjectA(hBitmap, sizeof bm, &bm) == 0) return CSize(0, 0);
  return CSize(bm.bmWidth, bm.bmHeight);
}

class BmpMgr : public ::testing::Test {
protected:
  void SetUp() override {
    SetDrawStyle(1);
    m_pMgr = new SECBmpMgr;
  }
  void TearDown() override { m_pMgr->Release(); }
  SECBmpMgr* m_pMgr = NULL;
};
}  // namespace

TEST(ToolBarResource, TheBuildWritesTheStripsAndCutShortDataIsRefused) {
  SECToolBarResData data;
  ASSERT_TRUE(SECReadToolBarResource(MAKEINTRESOURCEA(59392), data));
  EXPECT_EQ(data.wVersion, 1);
  EXPECT_EQ(data.cxImage, 16);
  EXPECT_EQ(data.cyImage, 15);
  ASSERT_EQ(data.ids.size(), 15u);
  EXPECT_EQ(data.ids[3], 0u);
  EXPECT_EQ(data.ids[14], 33012u);
  ASSERT_TRUE(SECReadToolBarResource(MAKEINTRESOURCEA(311), data));
  EXPECT_EQ(CSize(data.cxImage, data.cyImage), CSize(32, 31));
  const UINT counts[] = {15, 8, 20, 14, 3, 6};
  for (int k = 0; k < 6; k++) {
    UINT nRes = k == 0 ? 59392 : 59396 + k;
    ASSERT_TRUE(SECReadToolBarResource(MAKEINTRESOURCEA(nRes), data)) << nRes;
    EXPECT_EQ(data.ids.size(), counts[k]) << nRes;
  }
  EXPECT_FALSE(SECReadToolBarResource(MAKEINTRESOURCEA(322), data));
  EXPECT_FALSE(SECReadToolBarResource(MAKEINTRESOURCEA(999), data));
}

TEST_F(BmpMgr, SeparatorsTakeNoImageAndAnIdInTwoStripsKeepsItsFirstImage) {
  ASSERT_TRUE(m_pMgr->AddToolBarResource(MAKEINTRESOURCEA(59392), MAKEINTRESOURCEA(311)));
  ASSERT_TRUE(m_pMgr->AddToolBarResource(MAKEINTRESOURCEA(59401), MAKEINTRESOURCEA(316)));
  EXPECT_EQ(m_pMgr->GetSmallSize(), CSize(16, 15));
  EXPECT_EQ(m_pMgr->GetLargeSize(), CSize(32, 31));
  EXPECT_EQ(m_pMgr->GetStrip(0)->nCount, 13);
  HBITMAP hBitmap = NULL;
  int nImage = -1;
  struct Case {
    UINT nID;
    int nStrip, nImage;
  } cases[] = {{33002, 0, 2}, {33003, 0, 3}, {33012, 0, 12}, {33000, 0, 0}, {33504, 1, 4}};
  for (const Case& c : cases) {
    ASSERT_TRUE(m_pMgr->GetBitmapInfo(c.nID, hBitmap, nImage)) << c.nID;
    EXPECT_EQ(hBitmap, m_pMgr->GetStrip(c.nStrip)->hSmall) << c.nID;
    EXPECT_EQ(nImage, c.nImage) << c.nID;
    EXPECT_EQ(CellCentre(hBitmap, nImage, CSize(16, 15)), StripColour(c.nStrip == 0 ? 0 : 5, c.nImage)) << c.nID;
  }
  EXPECT_FALSE(m_pMgr->GetBitmapInfo(0, hBitmap, nImage));
  EXPECT_FALSE(m_pMgr->GetBitmapInfo(33999, hBitmap, nImage));
}

TEST_F(BmpMgr, LargeImagesComeFromTheLargeStripOrAreStretchedFromTheSmall) {
  ASSERT_TRUE(m_pMgr->AddToolBarResource(MAKEINTRESOURCEA(59400)));
  ASSERT_TRUE(m_pMgr->AddToolBarResource(MAKEINTRESOURCEA(59397), MAKEINTRESOURCEA(312)));
  m_pMgr->SetSmallImages(FALSE);
  // Without a large toolbar on the first strip the large size stays 22 x 24.
  EXPECT_EQ(m_pMgr->GetLargeSize(), CSize(22, 24));
  HBITMAP hBitmap = NULL;
  int nImage = -1;
  ASSERT_TRUE(m_pMgr->GetBitmapInfo(33401, hBitmap, nImage));
  EXPECT_EQ(BitmapSize(hBitmap), CSize(3 * 22, 24));
  EXPECT_EQ(CellCentre(hBitmap, nImage, CSize(22, 24)), StripColour(4, 1));
  ASSERT_TRUE(m_pMgr->GetBitmapInfo(33105, hBitmap, nImage));
  EXPECT_EQ(BitmapSize(hBitmap), CSize(8 * 32, 31));
  // The small strips are gone while large images are shown, unless both are kept.
  EXPECT_EQ(m_pMgr->GetStrip(0)->hSmall, (HBITMAP)NULL);
  ASSERT_TRUE(m_pMgr->GetBitmapInfo(33401, hBitmap, nImage, TRUE));
  EXPECT_EQ(hBitmap, (HBITMAP)NULL);
  m_pMgr->SetKeepBoth(TRUE);
  ASSERT_TRUE(m_pMgr->GetBitmapInfo(33401, hBitmap, nImage, TRUE));
  EXPECT_EQ(BitmapSize(hBitmap), CSize(3 * 16, 15));
}

TEST_F(BmpMgr, SwitchingLargeImagesOffAndOnReloadsTheStrips) {
  ASSERT_TRUE(m_pMgr->AddToolBarResource(MAKEINTRESOURCEA(59392), MAKEINTRESOURCEA(311)));
  HBITMAP hSmall = m_pMgr->GetStrip(0)->hSmall;
  ASSERT_NE(hSmall, (HBITMAP)NULL);
  m_pMgr->SetSmallImages(FALSE);
  HBITMAP hLarge = m_pMgr->GetStrip(0)->hLarge;
  ASSERT_NE(hLarge, (HBITMAP)NULL);
  EXPECT_EQ(::GetObjectType(hSmall), 0u);  // the small strip was deleted
  m_pMgr->SetSmallImages(TRUE);
  EXPECT_EQ(::GetObjectType(hLarge), 0u);
  EXPECT_EQ(m_pMgr->GetStrip(0)->hLarge, (HBITMAP)NULL);
  HBITMAP hBitmap = NULL;
  int nImage = -1;
  ASSERT_TRUE(m_pMgr->GetBitmapInfo(33007, hBitmap, nImage));
  EXPECT_EQ(::GetObjectType(hBitmap), (DWORD)OBJ_BITMAP);
  EXPECT_EQ(CellCentre(hBitmap, nImage, CSize(16, 15)), StripColour(0, 7));
  // A system colour change reloads as well.
  m_pMgr->ReloadAll(TRUE);
  EXPECT_EQ(::GetObjectType(m_pMgr->GetStrip(0)->hSmall), (DWORD)OBJ_BITMAP);
}

TEST_F(BmpMgr, MissingResourcesFailWithoutAddingTheirStrip) {
  EXPECT_FALSE(m_pMgr->AddToolBarResource(MAKEINTRESOURCEA(999)));
  EXPECT_FALSE(m_pMgr->AddToolBarResource(MAKEINTRESOURCEA(59392), MAKEINTRESOURCEA(999)));
  EXPECT_FALSE(m_pMgr->AddToolBarResource(MAKEINTRESOURCEA(322)));
  EXPECT_EQ(m_pMgr->GetStripCount(), 0);
  // A toolbar without its bitmap: registered, but the load fails and no image is given.
  EXPECT_FALSE(m_pMgr->AddToolBarResource(MAKEINTRESOURCEA(320)));
  HBITMAP hBitmap = (HBITMAP)1;
  int nImage = -1;
  ASSERT_TRUE(m_pMgr->GetBitmapInfo(33400, hBitmap, nImage));
  EXPECT_EQ(hBitmap, (HBITMAP)NULL);
  const UINT ids[] = {34000, 34001};
  EXPECT_TRUE(m_pMgr->AddBitmap(MAKEINTRESOURCEA(59400), NULL, ids, 2));
  ASSERT_TRUE(m_pMgr->GetBitmapInfo(34001, hBitmap, nImage));
  EXPECT_EQ(CellCentre(hBitmap, nImage, CSize(16, 15)), StripColour(4, 1));
}

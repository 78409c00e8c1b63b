// TabPictureTests.cpp - golden pictures of the tab strip in the classic look on all four
// sides, each with a raised current tab, icons and an embossed disabled tab.
#include <gtest/gtest.h>

#include <QvTestImage.h>
#include <WinPump.h>

#include "FrameKitTestUtil.h"
#include "SECDrawStyle.h"
#include "SECTabControl.h"
#include "TabTestHost.h"

TEST(TabPictures, FourSidesInTheClassicLookWithADisabledTab) {
  SetDrawStyle(1);
  CTabTestHost host;
  ASSERT_TRUE(host.CreateHost(40, 40, 420, 220));
  const struct {
    DWORD dwSide;
    CRect rect;
  } strips[] = {{TabStyleBottom, CRect(10, 10, 310, 50)},
                {TabStyleTop, CRect(10, 60, 310, 100)},
                {TabStyleLeft, CRect(320, 10, 360, 210)},
                {TabStyleRight, CRect(370, 10, 410, 210)}};
  SEC3DTabControl ctrls[4];
  for (int s = 0; s < 4; s++) {
    ASSERT_TRUE(ctrls[s].Create(WS_VISIBLE | strips[s].dwSide, strips[s].rect, &host, 100 + s));
    ctrls[s].AddTab("Orders");
    ctrls[s].AddTab("Jobs");
    ctrls[s].AddTab("Stock");
    ctrls[s].SetTabIconById(0, 104, 16, 16);
    ctrls[s].SetTabIconById(1, 104, 16, 16);
    ctrls[s].EnableTab(1, FALSE);
    ctrls[s].ActivateTab(0);
  }
  PumpWaiting();
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(host.m_hWnd, image, true));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/tabs_four_sides_classic.bmp"), 2));
  // The disabled tab shows no label in the text colour: only shadow and highlight.
  const CRect rcDisabled = ctrls[0].Get3DTab(1).m_rect;
  int nText = 0;
  for (int y = rcDisabled.top + 3; y < rcDisabled.bottom - 3; y++)
    for (int x = rcDisabled.left + 3; x < rcDisabled.right - 3; x++)
      nText += image.ColorAt(x + 10, y + 10) == ::GetSysColor(COLOR_BTNTEXT);
  EXPECT_EQ(nText, 0);
  for (SEC3DTabControl& c : ctrls) c.DestroyWindow();
  host.DestroyWindow();
}

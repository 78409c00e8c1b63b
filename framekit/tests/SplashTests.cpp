// SplashTests.cpp - the start-up picture: closing on its timer and on input, waiting for
// StartTimer, the hidden topmost owner without parent or main window, a parent disabled
// while modal, and placement of a picture larger than the screen.
#include <gtest/gtest.h>

#include <QvTestImage.h>
#include <WinPump.h>

#include "SECSplashWnd.h"
#include "TabTestHost.h"

namespace {
const UINT kSplashBitmap = 143;       // 200 x 120
const UINT kLargeSplashBitmap = 144;  // 1400 x 1100, larger than the display

// Dispatches everything posted so far (a marker posted last comes back).
void PumpPosted() {
  static bool s_bMarker;
  s_bMarker = false;
  const UINT_PTR nTimer = ::SetTimer(NULL, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(NULL, id);
    s_bMarker = true;
  });
  ASSERT_NE(nTimer, 0u);
  ASSERT_TRUE(PumpUntil([] { return s_bMarker; }));
}

TEST(Splash, WithoutParentItIsTopmostUnderAHiddenOwnerAndClosesOnItsTimer) {
  ASSERT_EQ(AfxGetMainWnd(), nullptr);
  SECSplashWnd splash(kSplashBitmap, 100);
  ASSERT_TRUE(splash.Create());
  const HWND hSplash = splash.m_hWnd;
  EXPECT_EQ(splash.GetTimerID(), SECSplashTimerID);
  EXPECT_TRUE(::GetWindowLongA(hSplash, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(::GetWindowLongA(hSplash, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  char szTitle[64] = "";
  ::GetWindowTextA(hSplash, szTitle, sizeof(szTitle));
  EXPECT_STREQ(szTitle, "SECSplashWnd");
  const HWND hOwner = ::GetWindow(hSplash, GW_OWNER);
  ASSERT_TRUE(hOwner != NULL);
  EXPECT_EQ(hOwner, splash.GetHiddenOwner());
  ::GetWindowTextA(hOwner, szTitle, sizeof(szTitle));
  EXPECT_STREQ(szTitle, "SECSplashWndParent");
  EXPECT_FALSE(::IsWindowVisible(hOwner));
  EXPECT_TRUE(::GetWindowLongA(hOwner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  // Centred, the picture's size, and painted.
  CRect rc;
  ::GetWindowRect(hSplash, &rc);
  EXPECT_EQ(rc, CRect((1280 - 200) / 2, (1024 - 120) / 2, (1280 - 200) / 2 + 200, (1024 - 120) / 2 + 120));
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(hSplash, image, true));
  EXPECT_EQ(image.ColorAt(100, 60), RGB(255, 255, 255));
  EXPECT_EQ(image.ColorAt(0, 0), RGB(20, 60, 120));
  // The timer closes it, and its owner with it.
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hSplash) && !::IsWindow(hOwner); }));
  EXPECT_EQ(splash.m_hWnd, (HWND)NULL);
}

TEST(Splash, AClickOrAKeyClosesIt) {
  const UINT inputs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_KEYDOWN, WM_SYSKEYDOWN, WM_NCLBUTTONDOWN};
  for (UINT message : inputs) {
    SCOPED_TRACE(message);
    SECSplashWnd splash(kSplashBitmap, 60000);
    ASSERT_TRUE(splash.Create());
    const HWND hSplash = splash.m_hWnd;
    ::PostMessageA(hSplash, message, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hSplash); }));
  }
}

TEST(Splash, ARealClickOnThePictureClosesIt) {
  SECSplashWnd splash(kSplashBitmap, 60000);
  ASSERT_TRUE(splash.Create());
  const HWND hSplash = splash.m_hWnd;
  CRect rc;
  splash.GetWindowRect(&rc);
  ASSERT_TRUE(MoveCursorSettled(rc.CenterPoint().x, rc.CenterPoint().y));
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(::SendInput(2, in, sizeof(INPUT)), 2u);
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hSplash); }));
}

TEST(Splash, WaitingForCloseIgnoresInputUntilStartTimer) {
  SECSplashWnd splash(kSplashBitmap, 60000, TRUE);
  ASSERT_TRUE(splash.Create());
  const HWND hSplash = splash.m_hWnd;
  EXPECT_EQ(splash.GetTimerID(), 0u);
  ::PostMessageA(hSplash, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  ::PostMessageA(hSplash, WM_KEYDOWN, VK_SPACE, 0);
  PumpPosted();
  EXPECT_TRUE(::IsWindow(hSplash));
  EXPECT_TRUE(splash.StartTimer(60000));
  EXPECT_FALSE(splash.IsWaitingForClose());
  EXPECT_EQ(splash.GetTimerID(), SECSplashTimerID);
  ::PostMessageA(hSplash, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hSplash); }));
}

TEST(Splash, AParentIsTheOwnerAndIsEnabledAgainOnClose) {
  CTabTestHost host;
  ASSERT_TRUE(host.CreateHost(10, 10, 100, 80));
  SECSplashWnd splash(kSplashBitmap, 60000);
  ASSERT_TRUE(splash.Create(&host));
  EXPECT_EQ(::GetWindow(splash.m_hWnd, GW_OWNER), host.m_hWnd);
  EXPECT_EQ(splash.GetHiddenOwner(), (HWND)NULL);
  EXPECT_FALSE(::GetWindowLongA(splash.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  splash.SetModal(TRUE);
  EXPECT_FALSE(host.IsWindowEnabled());
  EXPECT_TRUE(splash.IsWindowEnabled());
  splash.Close();
  EXPECT_EQ(splash.m_hWnd, (HWND)NULL);
  EXPECT_TRUE(host.IsWindowEnabled());
  host.DestroyWindow();
}

TEST(Splash, APictureLargerThanTheScreenGetsNegativeCoordinates) {
  SECSplashWnd splash(kLargeSplashBitmap, 60000, FALSE, TRUE);
  ASSERT_TRUE(splash.Create(NULL, WS_POPUP));
  EXPECT_EQ(splash.GetBitmapSize(), CSize(1400, 1100));
  CRect rc;
  splash.GetWindowRect(&rc);
  EXPECT_EQ(rc.TopLeft(), CPoint((1280 - 1400) / 2, (1024 - 1100) / 2));
  EXPECT_LT(rc.left, 0);
  EXPECT_FALSE(splash.IsWindowVisible());
  splash.Close();
  EXPECT_EQ(splash.m_hWnd, (HWND)NULL);
}
}  // namespace

// TabPictureTests.cpp - golden pictures of the tab strip in the classic look on all four
// sides, each with a raised current tab, icons and an embossed disabled tab.
#include <gtest/gtest.h>

#include <QvTestImage.h>
#include <WinPump.h>

#include "FrameKitTestUtil.h"
#include "SECDrawStyle.h"
#include "SECTabControl.h"
#include "SECTheme.h"
#include "TabTestHost.h"

// Puts all four strips into one host so that a single picture covers every side. The third tab
// gets no icon, which brings labels with and without one into the same picture.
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
  // The tab's rectangle counts from its strip, the picture from the host; strip 0 stands at (10,
  // 10), hence the + 10. A tab starting at x = 60 is read from 73 on, as the margin of 3 keeps the
  // border out of the count.
  for (int y = rcDisabled.top + 3; y < rcDisabled.bottom - 3; y++)
    for (int x = rcDisabled.left + 3; x < rcDisabled.right - 3; x++)
      nText += image.ColorAt(x + 10, y + 10) == ::GetSysColor(COLOR_BTNTEXT);
  EXPECT_EQ(nText, 0);
  for (SEC3DTabControl& c : ctrls) c.DestroyWindow();
  host.DestroyWindow();
}

namespace {
BOOL WINAPI ThemeActive() { return TRUE; }
// Any value but null passes for an opened theme. It must reach only the fake functions, because no
// real theme stands behind it.
HTHEME WINAPI OpenFakeTheme(HWND, LPCWSTR) { return (HTHEME)(INT_PTR)0x5150; }
HRESULT WINAPI CloseFakeTheme(HTHEME) { return S_OK; }
HRESULT WINAPI FailToDraw(HTHEME, HDC, int, int, const RECT*, const RECT*) { return E_FAIL; }
BOOL WINAPI PartDefined(HTHEME, int, int) { return TRUE; }
// The cast drops the signature, so the compiler cannot notice a function placed in the wrong table
// entry.
template <typename F>
FARPROC AsProc(F f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(f));
}
}  // namespace

// In the themed style a strip whose theme cannot be opened, or whose themed drawing fails,
// paints the plain flat look: light background, the current tab in button face.
TEST(TabPictures, TheThemedStyleFallsBackToPlainFills) {
  struct Case {
    const char* name;
    bool bOpens;
  } cases[] = {{"no theme", false}, {"drawing fails", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Entries left null stand for functions that are not available. In the first case that
    // includes OpenThemeData, so no theme can be opened.
    FARPROC table[SEC_TFN_COUNT] = {};
    table[SEC_TFN_IsThemeActive] = AsProc(&ThemeActive);
    table[SEC_TFN_IsAppThemed] = AsProc(&ThemeActive);
    if (k.bOpens) {
      table[SEC_TFN_OpenThemeData] = AsProc(&OpenFakeTheme);
      table[SEC_TFN_CloseThemeData] = AsProc(&CloseFakeTheme);
      table[SEC_TFN_DrawThemeBackground] = AsProc(&FailToDraw);
      table[SEC_TFN_IsThemePartDefined] = AsProc(&PartDefined);
    }
    // The table and the Windows version have to be in place before style 4 is chosen below.
    SECSetThemeTableForTest(table, TRUE);
    SECSetWindowsMajorVersionForTest(6);
    ASSERT_TRUE(SetDrawStyle(4));
    CTabTestHost host;
    ASSERT_TRUE(host.CreateHost(40, 40, 320, 60));
    SEC3DTabControl ctrl;
    ASSERT_TRUE(ctrl.Create(WS_VISIBLE | TabStyleBottom | TabStyleFlat, CRect(0, 0, 300, 40), &host, 100));
    ctrl.AddTab("Orders");
    ctrl.AddTab("Jobs");
    ctrl.ActivateTab(0);
    QvImage image;
    ASSERT_TRUE(QvDrawWindow(ctrl.m_hWnd, image, true));
    const CRect rcCurrent = ctrl.Get3DTab(0).m_rect, rcOther = ctrl.Get3DTab(1).m_rect;
    // Sampled 3 pixels inside the lower left corner, clear of the label; the next point lies 20
    // pixels beyond the last tab, on the bare strip.
    EXPECT_EQ(image.ColorAt(rcCurrent.left + 3, rcCurrent.bottom - 3), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(image.ColorAt(rcOther.right + 20, rcOther.top + 5), SEC3DTabControl::LightTabColor());
    ctrl.DestroyWindow();
    host.DestroyWindow();
    // These settings are global and would reach later tests. They are reset only after the windows
    // are gone, so the fake handle is still closed by the fake function.
    SECSetThemeTableForTest(NULL, FALSE);
    SECSetWindowsMajorVersionForTest(0);
    SetDrawStyle(1);
  }
}

// BmpMenuTests.cpp - bitmap menus on a frame that turns them on: which items of a popup
// are converted under each draw style, mnemonics shared by two items, items owner-drawn by
// other code, restoring the popup when the plug-in goes, and pictures of the drawn items.
#include <memory>

#include "DockingTestFrame.h"
#include "FrameKitTestUtil.h"
#include "SECBmpMenuPlugIn.h"
#include "SECDrawStyle.h"
#include "SECFrameWnd.h"

namespace {
// A frame with bitmap menus on (the frame hands its plug-in every message); its command
// update adds an item to the File popup the first time, as an application's update may.
class CBmpMenuFrame : public SECFrameWnd {
public:
  // Set by the fixture and deleted by its RemovePlugIn, not by the frame. NULL means that nothing
  // is plugged in.
  SECBmpMenuPlugIn* m_pPlugIn = NULL;
  BOOL m_bAddOnUpdate = FALSE;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == (int)CN_UPDATE_COMMAND_UI && nID == 33101 && m_bAddOnUpdate) {
      // Cleared before the append, so showing the popup again does not add a second "E&xtra".
      m_bAddOnUpdate = FALSE;
      CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
      if (pCmdUI->m_pMenu != NULL) ::AppendMenuA(pCmdUI->m_pMenu->m_hMenu, MF_STRING, 33106, "E&xtra");
    }
    // MFC greys a menu command for which it finds no handler. Answering for 33000 to 33999 keeps
    // the test items enabled; the system command 0xF060 lies outside and goes to the base class.
    if (nCode == (int)CN_UPDATE_COMMAND_UI && nID >= 33000 && nID < 34000) {
      static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
      return TRUE;
    }
    return SECFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

// Reads an item by position. The structure is zeroed first, so a failed call reads as type 0 with
// data 0.
UINT ItemType(HMENU hMenu, int nPos, ULONG_PTR* pData = NULL) {
  MENUITEMINFOA mii;
  memset(&mii, 0, sizeof mii);
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_FTYPE | MIIM_DATA;
  ::GetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &mii);
  if (pData != NULL) *pData = mii.dwItemData;
  return mii.fType;
}

CString ItemText(HMENU hMenu, int nPos) {
  char sz[128] = "";
  ::GetMenuStringA(hMenu, (UINT)nPos, sz, sizeof sz, MF_BYPOSITION);
  return sz;
}

// Stands in for the keyboard selection, as the popup is never put on screen. It writes the whole
// state, so any checked or greyed flag on the item is lost too.
void Hilite(HMENU hMenu, int nPos, BOOL bOn) {
  MENUITEMINFOA mii;
  memset(&mii, 0, sizeof mii);
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_STATE;
  mii.fState = bOn ? MFS_HILITE : 0;
  ::SetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &mii);
}

// 0 "&Open\tCtrl+O", 1 close (0xF060), 2 separator, 3 "&Print", 4 separator, 5 owner-drawn
// by other code, 6 "P&lan"... with 'P' shared by 3 and 7 "&Plan".
HMENU MakePopup() {
  // Positions matter: the tests address items by index, 0 to 7. For an owner-drawn item the last
  // argument of AppendMenu becomes the item data, so 0x1234 marks item 5 as the other code's. The
  // caller destroys the menu.
  HMENU hMenu = ::CreatePopupMenu();
  ::AppendMenuA(hMenu, MF_STRING, 33101, "&Open\tCtrl+O");
  ::AppendMenuA(hMenu, MF_STRING, 0xF060, "&Close");
  ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
  ::AppendMenuA(hMenu, MF_STRING, 33102, "&Print");
  ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
  ::AppendMenuA(hMenu, MF_OWNERDRAW, 33103, (LPCSTR)(ULONG_PTR)0x1234);
  ::AppendMenuA(hMenu, MF_STRING, 33104, "&Tools");
  ::AppendMenuA(hMenu, MF_STRING, 33105, "&Plan");
  return hMenu;
}

class BmpMenu : public ::testing::Test {
protected:
  void SetUp() override {
    m_pFrame = new CBmpMenuFrame;
    ASSERT_TRUE(m_pFrame->Create(NULL, "Quorvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300)));
    m_pFrame->m_pPlugIn = new SECBmpMenuPlugIn(TRUE);
    SECBmpMgr* pMgr = new SECBmpMgr;
    ASSERT_TRUE(pMgr->AddToolBarResource(MAKEINTRESOURCEA(59397)));
    m_pFrame->m_pPlugIn->SetBmpMgr(pMgr);
    // Gives up the reference held since creation; from here on the manager lives by the plug-in's
    // hold on it.
    pMgr->Release();
    m_pFrame->m_pPlugIn->PlugInTo(m_pFrame);
    // PlugInTo tells the plug-in its frame; this pointer is the other direction, by which the
    // frame passes its messages on. RemovePlugIn has to undo both.
    m_pFrame->m_pFramePlugIn = m_pFrame->m_pPlugIn;
    m_hMenu = MakePopup();
  }
  void TearDown() override {
    // The plug-in goes first, while the menu and the window it works on still exist. A test that
    // has already removed it makes this call do nothing.
    RemovePlugIn();
    ::DestroyMenu(m_hMenu);
    // No delete follows: an MFC frame window deletes itself when its window is destroyed.
    m_pFrame->DestroyWindow();
    PumpAll();
    // The draw style is shared by the whole process, so classic is put back for the tests that
    // follow.
    SetDrawStyle(1);
  }
  void RemovePlugIn() {
    if (m_pFrame->m_pPlugIn == NULL) return;
    // Cleared before the delete, or the frame would pass its next message to a deleted object.
    m_pFrame->m_pFramePlugIn = NULL;
    m_pFrame->m_pPlugIn->UnPlug();
    delete m_pFrame->m_pPlugIn;
    m_pFrame->m_pPlugIn = NULL;
  }
  // Sends what Windows sends just before a popup opens, which is when the plug-in converts items.
  // Nothing is displayed.
  void Popup() { m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)m_hMenu, MAKELPARAM(0, FALSE)); }
  std::vector<bool> Converted() {
    std::vector<bool> v;
    for (int i = 0; i < ::GetMenuItemCount(m_hMenu); i++) {
      ULONG_PTR dwData = 0;
      bool bOwner = (ItemType(m_hMenu, i, &dwData) & MFT_OWNERDRAW) != 0;
      // Owner-drawn alone is not enough: item 5 is owner-drawn from the start, and its data 0x1234
      // makes it count as not converted.
      v.push_back(bOwner && dwData != 0x1234);
    }
    return v;
  }
  CBmpMenuFrame* m_pFrame = NULL;
  HMENU m_hMenu = NULL;
};
}  // namespace

TEST_F(BmpMenu, WhichItemsAreConvertedUnderEachStyle) {
  struct Case {
    int nStyle;
    std::vector<bool> converted;
  } const cases[] = {
      // classic: every separator stays the system's
      {1, {true, false, false, true, false, false, true, true}},
      // flat and gradient: a separator after a system command stays, the other is drawn
      {2, {true, false, false, true, true, false, true, true}},
      {3, {true, false, false, true, true, false, true, true}},
  };
  for (const Case& c : cases) {
    SetDrawStyle(c.nStyle);
    ::DestroyMenu(m_hMenu);
    // A fresh popup for each style, so that items converted under the style before cannot pass for
    // this one's.
    m_hMenu = MakePopup();
    Popup();
    EXPECT_EQ(Converted(), c.converted) << "style " << c.nStyle;
    // Someone else's owner-drawn item keeps its data and is excluded for good.
    ULONG_PTR dwData = 0;
    ItemType(m_hMenu, 5, &dwData);
    EXPECT_EQ(dwData, 0x1234u);
    EXPECT_TRUE(m_pFrame->m_pPlugIn->IsExcluded(33103));
  }
  // Shown again, nothing is converted twice; an item the frame's own update adds is
  // converted after it.
  m_pFrame->m_bAddOnUpdate = TRUE;
  Popup();
  // The popup is still the one from the last round, style 3, so its eight results hold and the
  // added item makes a ninth.
  std::vector<bool> withExtra = cases[2].converted;
  withExtra.push_back(true);
  EXPECT_EQ(Converted(), withExtra);
  // A drawing request for the other code's item is not the plug-in's.
  DRAWITEMSTRUCT dis = {};
  dis.CtlType = ODT_MENU;
  dis.itemID = 33103;
  dis.itemData = 0x1234;
  dis.hwndItem = (HWND)m_hMenu;
  // Called directly rather than through the frame, so that both the return value and m_bHandled
  // can be checked.
  EXPECT_EQ(m_pFrame->m_pPlugIn->OnWndMsg(WM_DRAWITEM, 0, (LPARAM)&dis, NULL), FALSE);
  EXPECT_FALSE(m_pFrame->m_pPlugIn->m_bHandled);
}

TEST_F(BmpMenu, ASharedMnemonicSelectsItsItemsInTurn) {
  SetDrawStyle(2);
  Popup();
  auto menuChar = [&](char ch) {
    // The reply carries an item position in its low word and an MNC_ action in its high word.
    return m_pFrame->SendMessage(WM_MENUCHAR, MAKEWPARAM(ch, MF_POPUP), (LPARAM)m_hMenu);
  };
  EXPECT_EQ(menuChar('p'), MAKELRESULT(3, MNC_SELECT));
  Hilite(m_hMenu, 3, TRUE);
  // The search goes on after the highlighted item: from 3 the next P is 7, and from 7 it wraps
  // round to 3. Upper and lower case count alike.
  EXPECT_EQ(menuChar('P'), MAKELRESULT(7, MNC_SELECT));
  Hilite(m_hMenu, 3, FALSE);
  Hilite(m_hMenu, 7, TRUE);
  EXPECT_EQ(menuChar('p'), MAKELRESULT(3, MNC_SELECT));
  // One item with the letter: it is chosen at once; none: left to the system.
  EXPECT_EQ(menuChar('o'), MAKELRESULT(0, MNC_EXECUTE));
  EXPECT_EQ(menuChar('z'), 0);
  EXPECT_EQ(menuChar('c'), 0);  // the system command was not converted
}

TEST_F(BmpMenu, RemovingThePlugInRestoresEveryConvertedItem) {
  SetDrawStyle(3);
  Popup();
  RemovePlugIn();
  for (int i = 0; i < ::GetMenuItemCount(m_hMenu); i++) {
    // Item 5 was owner-drawn before the plug-in came and must stay so.
    if (i == 5) continue;
    EXPECT_FALSE(ItemType(m_hMenu, i) & MFT_OWNERDRAW) << i;
  }
  EXPECT_STREQ(ItemText(m_hMenu, 0), "&Open\tCtrl+O");
  EXPECT_STREQ(ItemText(m_hMenu, 7), "&Plan");
  // Style 3 converts this separator, so it has to come back as a separator and not as an empty
  // text item.
  EXPECT_TRUE(ItemType(m_hMenu, 4) & MFT_SEPARATOR);
}

TEST_F(BmpMenu, MeasuredItemsMakeRoomForImageAndText) {
  SetDrawStyle(2);
  Popup();
  ULONG_PTR dwData = 0;
  ItemType(m_hMenu, 0, &dwData);
  MEASUREITEMSTRUCT mis = {};
  mis.CtlType = ODT_MENU;
  mis.itemID = 33101;
  mis.itemData = dwData;
  EXPECT_EQ(m_pFrame->SendMessage(WM_MEASUREITEM, 0, (LPARAM)&mis), TRUE);
  // A 15 pixel image with 4 to spare needs 19; a taller system menu row, say 20, raises the
  // minimum to 20.
  EXPECT_GE((int)mis.itemHeight, std::max(15 + 4, ::GetSystemMetrics(SM_CYMENU)));
  EXPECT_GT((int)mis.itemWidth, 16 + 30);
  ItemType(m_hMenu, 4, &dwData);
  MEASUREITEMSTRUCT sep = {};
  sep.CtlType = ODT_MENU;
  // No itemID is set here: the item data alone tells the plug-in which item to measure.
  sep.itemData = dwData;
  m_pFrame->SendMessage(WM_MEASUREITEM, 0, (LPARAM)&sep);
  // Whole-number division: a text row of 22 gives a separator of 5.
  EXPECT_EQ((int)sep.itemHeight, (int)mis.itemHeight / 4);
}

namespace {
struct MenuPicture {
  int nStyle;
  const char* golden;
};
}  // namespace

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from BmpMenu.
class BmpMenuPicture : public BmpMenu, public ::testing::WithParamInterface<MenuPicture> {};

// The popup's items as the plug-in draws them, one under the other: plain, checked,
// disabled, separator, selected.
TEST_P(BmpMenuPicture, ThePopupLooksAsItsDrawStyle) {
  SetDrawStyle(GetParam().nStyle);
  HMENU hMenu = ::CreatePopupMenu();
  ::AppendMenuA(hMenu, MF_STRING, 33100, "&New plan\tCtrl+N");
  ::AppendMenuA(hMenu, MF_STRING | MF_CHECKED, 33101, "&Open\tCtrl+O");
  ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED, 33102, "&Print");
  ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
  ::AppendMenuA(hMenu, MF_STRING, 33103, "P&lan");
  ::AppendMenuA(hMenu, MF_STRING, 33999, "&About");
  m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hMenu, 0);
  const int cx = 200;
  std::vector<std::pair<ULONG_PTR, int>> items;
  int cy = 0;
  for (int i = 0; i < ::GetMenuItemCount(hMenu); i++) {
    ULONG_PTR dwData = 0;
    // Holds for the separator too, since it follows an ordinary command and both styles drawn here
    // convert such separators.
    ASSERT_TRUE(ItemType(hMenu, i, &dwData) & MFT_OWNERDRAW) << i;
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_MENU;
    mis.itemData = dwData;
    m_pFrame->SendMessage(WM_MEASUREITEM, 0, (LPARAM)&mis);
    items.emplace_back(dwData, (int)mis.itemHeight);
    cy += (int)mis.itemHeight;
  }
  CWindowDC dcScreen(NULL);
  CDC dc;
  dc.CreateCompatibleDC(&dcScreen);
  CBitmap bm;
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
  // monochrome one.
  bm.CreateCompatibleBitmap(&dcScreen, cx, cy);
  CBitmap* pOld = dc.SelectObject(&bm);
  // Magenta shows up in the picture wherever an item leaves part of its rectangle unpainted.
  dc.FillSolidRect(0, 0, cx, cy, RGB(255, 0, 255));
  int y = 0;
  // One state per item, by position; a change to the popup above needs the same change here.
  const UINT states[] = {0, ODS_CHECKED, ODS_GRAYED, 0, ODS_SELECTED, 0};
  for (size_t i = 0; i < items.size(); i++) {
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = (UINT)i;
    dis.itemState = states[i];
    dis.hwndItem = (HWND)hMenu;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, y, cx, y + items[i].second);
    dis.itemData = items[i].first;
    EXPECT_EQ(m_pFrame->SendMessage(WM_DRAWITEM, 0, (LPARAM)&dis), TRUE) << i;
    y += items[i].second;
  }
  QvImage image;
  image.width = cx;
  image.height = cy;
  image.pixels.resize((size_t)cx * cy);
  for (int yy = 0; yy < cy; yy++)
    for (int xx = 0; xx < cx; xx++) {
      COLORREF cr = dc.GetPixel(xx, yy);
      // COLORREF keeps red in the low byte, the image keeps it in the high one: RGB(255, 0, 128)
      // is 0x8000FF as a COLORREF and is stored as 0xFF0080.
      image.pixels[(size_t)yy * cx + xx] = ((uint32_t)GetRValue(cr) << 16) | ((uint32_t)GetGValue(cr) << 8) | GetBValue(cr);
    }
  // The bitmap is destroyed before the DC, so it must be selected out first.
  dc.SelectObject(pOld);
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath(GetParam().golden), 2));
  // Unplugged while this local popup still exists, because unplugging restores the converted
  // items.
  RemovePlugIn();
  ::DestroyMenu(hMenu);
}

// Style 1 cannot join: it leaves the separator to the system, and the owner-drawn assertion would
// fail.
INSTANTIATE_TEST_SUITE_P(Styles, BmpMenuPicture,
                         ::testing::Values(MenuPicture{2, "golden/bmpmenu_popup_flat.bmp"},
                                           MenuPicture{3, "golden/bmpmenu_popup_gradient.bmp"}));

TEST_F(BmpMenu, ACheckedItemWithoutAnImageShowsTheLibrarysCheckMarkInButtonColours) {
  // Never plugged into a frame; it only serves to load the check mark with own images turned off.
  SECBmpMenuPlugIn system(FALSE);
  for (int nStyle : {1, 2}) {
    SetDrawStyle(nStyle);
    HBITMAP hOwn = m_pFrame->m_pPlugIn->LoadCheckMark();
    ASSERT_NE(hOwn, (HBITMAP)NULL) << nStyle;
    BITMAP bm;
    ASSERT_TRUE(::GetObject(hOwn, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 15);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hOwn);
    // The corner is background, while the two points below lie on the mark itself.
    EXPECT_EQ(dc.GetPixel(0, 0), ::GetSysColor(COLOR_BTNFACE)) << nStyle;
    EXPECT_EQ(dc.GetPixel(6, 9), ::GetSysColor(COLOR_BTNTEXT)) << nStyle;
    EXPECT_EQ(dc.GetPixel(11, 3), ::GetSysColor(COLOR_BTNTEXT)) << nStyle;
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hOwn);
    // Without own images the system's check mark.
    HBITMAP hSystem = system.LoadCheckMark();
    // A NULL instance loads one of the system's predefined bitmaps. Only its size is compared, so
    // the test assumes no fixed dimensions.
    HBITMAP hObm = ::LoadBitmap(NULL, MAKEINTRESOURCE(32760));
    BITMAP bmSystem, bmObm;
    ASSERT_TRUE(::GetObject(hSystem, sizeof bmSystem, &bmSystem));
    ASSERT_TRUE(::GetObject(hObm, sizeof bmObm, &bmObm));
    EXPECT_EQ(bmSystem.bmWidth, bmObm.bmWidth);
    EXPECT_EQ(bmSystem.bmHeight, bmObm.bmHeight);
    ::DeleteObject(hSystem);
    ::DeleteObject(hObm);
  }
}

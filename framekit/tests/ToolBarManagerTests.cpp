// ToolBarManagerTests.cpp - the toolbar manager of a library frame: the six default toolbars
// in one row when nothing is saved, a saved layout with toolbars replacing them all, the
// settings section, and user toolbars with their ids, titles and customisation mode.
#include <fstream>
#include <iterator>

#include "DockingTestFrame.h"
#include "FrameKitTestUtil.h"
#include "SECDockBar.h"
#include "SECDrawStyle.h"
#include "SECFrameWnd.h"
#include "SECStartup.h"
#include "SECToolBarManager.h"

#include "ToolBarTestFrame.h"

namespace {
class ToolBarManager : public ::testing::Test {
protected:
  void SetUp() override {
    SetDrawStyle(1);
    m_pOld = AfxSetProfileStore(&m_store);
  }
  void TearDown() override {
    for (CToolBarFrame* p : m_frames)
      if (::IsWindow(p->m_hWnd)) p->DestroyWindow();
    AfxGetApp()->m_pMainWnd = NULL;
    PumpAll();
    AfxSetProfileStore(m_pOld);
  }
  CToolBarFrame* NewFrame(BOOL bLibraryDockBars = FALSE) {
    CToolBarFrame* p = new CToolBarFrame;
    p->m_bLibraryDockBars = bLibraryDockBars;
    m_frames.push_back(p);
    EXPECT_TRUE(p->Open());
    AfxGetApp()->m_pMainWnd = p;
    return p;
  }
  void ExpectDefaultsInOrder(CToolBarFrame* pFrame, CDockBar* pTop);
  CMemProfileStore m_store;
  CProfileStore* m_pOld = NULL;
  std::vector<CToolBarFrame*> m_frames;
};
}  // namespace

// On the platform's dock bars and on the library's (which put a bar dropped on the left half
// of another in front of it) alike.
TEST_F(ToolBarManager, WithNothingSavedTheSixDefaultToolbarsLieInOneRowInOrder) {
  for (BOOL bLibrary : {FALSE, TRUE}) {
    SCOPED_TRACE(bLibrary ? "library dock bars" : "platform dock bars");
    CToolBarFrame* pFrame = NewFrame(bLibrary);
    CDockBar* pTop = static_cast<CDockBar*>(pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(bLibrary, pTop->IsKindOf(RUNTIME_CLASS(SECDockBar)));
    ExpectDefaultsInOrder(pFrame, pTop);
    pFrame->DestroyWindow();
    PumpAll();
  }
}

void ToolBarManager::ExpectDefaultsInOrder(CToolBarFrame* pFrame, CDockBar* pTop) {
  // The dock bar's rows: bars between empty entries, in order.
  std::vector<std::vector<UINT>> rows(1);
  for (INT_PTR i = 1; i < pTop->m_arrBars.GetSize(); i++) {
    CControlBar* pBar = static_cast<CControlBar*>(pTop->m_arrBars[i]);
    if (pBar == NULL) {
      if (!rows.back().empty()) rows.emplace_back();
    } else if ((UINT_PTR)pBar > 0xFFFF) {
      rows.back().push_back((UINT)pBar->GetDlgCtrlID());
    }
  }
  if (rows.back().empty()) rows.pop_back();
  ASSERT_EQ(rows.size(), 1u);
  std::vector<UINT> expected;
  for (const DefaultBar& d : kDefaults) expected.push_back(d.nID);
  EXPECT_EQ(rows[0], expected);
  for (const DefaultBar& d : kDefaults) {
    SECCustomToolBar* pBar = pFrame->Bar(d.nID);
    ASSERT_NE(pBar, nullptr) << d.nID;
    EXPECT_EQ(pBar->GetButtonCount(), d.nCount);
    EXPECT_TRUE(pBar->IsWindowVisible());
  }
  // On the screen too: each bar right of the one before.
  CRect rcPrev(-1000, 0, -1000, 0);
  for (const DefaultBar& d : kDefaults) {
    CRect rc;
    pFrame->Bar(d.nID)->GetWindowRect(rc);
    EXPECT_GE(rc.left, rcPrev.right) << d.nID;
    rcPrev = rc;
  }
}

TEST_F(ToolBarManager, ASavedLayoutWithToolbarsReplacesAllDefaults) {
  CToolBarFrame* pFirst = NewFrame();
  // One toolbar gone and one changed before the layout is saved.
  pFirst->Bar(59399)->DestroyWindow();
  SECCustomToolBar* pChanged = pFirst->Bar(59400);
  pChanged->RemoveButton(0);
  pFirst->RecalcLayout();
  pFirst->Close();
  PumpAll();
  CToolBarFrame* pSecond = NewFrame();
  EXPECT_EQ(pSecond->Bar(59399), nullptr);
  ASSERT_NE(pSecond->Bar(59400), nullptr);
  EXPECT_EQ(pSecond->Bar(59400)->GetButtonCount(), 2);
  ASSERT_NE(pSecond->Bar(0xE800), nullptr);
  EXPECT_EQ(pSecond->Bar(0xE800)->GetButtonCount(), 15);
  EXPECT_EQ(pSecond->Bar(0xE800)->GetManager(), pSecond->m_pManager);
  CString strTitle;
  pSecond->Bar(59398)->GetWindowText(strTitle);
  EXPECT_STREQ(strTitle, "Bar 3");
}

TEST_F(ToolBarManager, TheSettingsLiveInTheManagersOwnSection) {
  CToolBarFrame* pFrame = NewFrame();
  SECToolBarManager* pMgr = pFrame->m_pManager;
  pMgr->EnableCoolLook(TRUE);
  pMgr->SetLargeButtons(TRUE);
  pMgr->EnableToolTips(FALSE);
  EXPECT_TRUE(pFrame->Bar(59397)->IsCoolLook());
  EXPECT_EQ(pFrame->Bar(59397)->GetButton(0)->m_cx, 39);  // 32 x 31 images
  EXPECT_FALSE(pFrame->Bar(59397)->GetBarStyle() & CBRS_TOOLTIPS);
  pMgr->SaveState("QvBar7");
  CWinApp* pApp = AfxGetApp();
  EXPECT_EQ(pApp->GetProfileInt("QvBar7-ToolBarManager", "ToolTips", -1), 0);
  EXPECT_EQ(pApp->GetProfileInt("QvBar7-ToolBarManager", "CoolLook", -1), 1);
  EXPECT_EQ(pApp->GetProfileInt("QvBar7-ToolBarManager", "LargeButtons", -1), 1);
  pApp->WriteProfileInt("QvBar7-ToolBarManager", "LargeButtons", 0);
  pMgr->LoadState("QvBar7");
  EXPECT_FALSE(pMgr->GetLargeButtons());
  EXPECT_EQ(pFrame->Bar(59397)->GetButton(0)->m_cx, 23);
}

TEST_F(ToolBarManager, UserToolbarsTakeTheFirstFreeIdAndStartInTheCurrentMode) {
  CToolBarFrame* pFrame = NewFrame();
  SECToolBarManager* pMgr = pFrame->m_pManager;
  SECCustomToolBar* pFirst = pMgr->CreateUserToolBar();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->GetDlgCtrlID(), 59424);
  CString strTitle;
  pFirst->GetWindowText(strTitle);
  EXPECT_STREQ(strTitle, "ToolBar1");
  EXPECT_FALSE(pFirst->InConfigMode());
  SECCustomToolBar* pSecond = pMgr->CreateUserToolBar("Mine");
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pSecond->GetDlgCtrlID(), 59425);
  pFirst->DestroyWindow();
  pMgr->EnableConfigMode(TRUE);
  EXPECT_TRUE(pSecond->InConfigMode());
  SECCustomToolBar* pThird = pMgr->CreateUserToolBar(CString('x', 300));
  ASSERT_NE(pThird, nullptr);
  EXPECT_EQ(pThird->GetDlgCtrlID(), 59424);  // the gap is reused
  EXPECT_TRUE(pThird->InConfigMode());
  pThird->GetWindowText(strTitle);
  EXPECT_EQ(strTitle, CString('x', 300));  // no fixed-size title to overrun or cut
}

TEST_F(ToolBarManager, ALayoutWithACorruptButtonListIsRefusedWhole) {
  struct Case {
    const char* name;
    BOOL bAccepted;
  } cases[] = {{"toolbar-buttons.reg", TRUE}, {"corrupt-buttons.reg", FALSE}};
  for (const Case& c : cases) {
    std::ifstream in(std::string(QV_FRAMEKIT_TEST_DATA) + "/dockstate/" + c.name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty()) << c.name;
    CMemProfileStore store;
    ASSERT_TRUE(store.LoadRegText(text.data(), text.size(), "HKEY_CURRENT_USER\\Software\\Quorvane\\Quorvane7"));
    CProfileStore* pOld = AfxSetProfileStore(&store);
    SECToolBarManager manager(NULL);
    SECDockState state(&manager);
    state.LoadState("QvBar7");
    AfxSetProfileStore(pOld);
    CString strWhy;
    EXPECT_EQ(state.CheckState(strWhy), c.bAccepted) << c.name << ": " << (LPCSTR)strWhy;
    if (c.bAccepted) {
      ASSERT_EQ(state.m_arrBarInfo.GetSize(), 2);
      SECCustomToolBarInfoEx* pEx = static_cast<SECCustomToolBarInfoEx*>(state.GetInfo(1)->m_pInfoEx);
      ASSERT_NE(pEx, nullptr);
      EXPECT_STREQ(pEx->m_strTitle, "Plan");
      EXPECT_EQ(pEx->m_btnInfo.GetSize(), 3);
    }
  }
  // Applied to a frame, the refused layout leaves the default toolbars.
  std::ifstream in(std::string(QV_FRAMEKIT_TEST_DATA) + "/dockstate/corrupt-buttons.reg", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(m_store.LoadRegText(text.data(), text.size(), "HKEY_CURRENT_USER\\Software\\Quorvane\\Quorvane7"));
  CToolBarFrame* pFrame = NewFrame();
  for (const DefaultBar& d : kDefaults) EXPECT_NE(pFrame->Bar(d.nID), nullptr) << d.nID;
}

// The tree form of a layout: a toolbar's title and buttons come back as they were saved, in
// one value or cut into pieces, and a "Buttons" value that does not read back refuses the
// whole layout. A zero-length value, or none, is an empty toolbar.
namespace {
// A layout with a toolbar of nButtons buttons (every third a separator, every fifth with
// two bytes of its own), saved into a tree under root.
std::vector<BYTE> SaveToolBarTree(SECPersistentTreeNode& root, int nButtons) {
  std::vector<BYTE> blob;
  for (int i = 0; i < nButtons; i++) {
    const UINT nID = i % 3 == 2 ? 0 : 33000 + i;
    for (int k = 0; k < 4; k++) blob.push_back((BYTE)(nID >> (8 * k)));
    const BYTE n = i % 5 == 4 ? 2 : 0;
    blob.push_back(n);
    for (BYTE k = 0; k < n; k++) blob.push_back((BYTE)(0xA0 + i + k));
  }
  SECDockState state;
  SECControlBarInfo* pInfo = new SECControlBarInfo;
  pInfo->m_nBarID = 59397;
  pInfo->m_dwTypeID = SEC_BARTYPE_TOOLBAR;
  SECCustomToolBarInfoEx* pEx = new SECCustomToolBarInfoEx;
  pEx->m_strTitle = "計画";
  EXPECT_TRUE(pEx->m_btnInfo.ReadBlob(blob.data(), blob.size()));
  pInfo->m_pInfoEx = pEx;
  state.m_arrBarInfo.Add(pInfo);
  EXPECT_TRUE(root.Create("Root") == SEC_PTN_OK && state.SaveToTree(&root));
  return blob;
}

SECPersistentTreeNode* ToolBarNode(SECPersistentTreeNode& root) {
  SECPersistentTreeNode* pState = root.FindChild("DockState");
  SECPersistentTreeNode* pBar = pState != NULL ? pState->FindChild("Bar-0") : NULL;
  return pBar != NULL ? pBar->FindChild("ToolBarInfoEx") : NULL;
}
}  // namespace

TEST(ToolBarTree, ButtonsRoundTripInOneValueOrInPiecesAndADamagedValueRefusesTheLayout) {
  // 10 buttons fit one value; 40 are cut into pieces of 250 letters.
  for (int nButtons : {10, 40, 0}) {
    SCOPED_TRACE(nButtons);
    SECPersistentTreeNode root;
    const std::vector<BYTE> blob = SaveToolBarTree(root, nButtons);
    ASSERT_NE(ToolBarNode(root), nullptr);
    SECToolBarManager manager(NULL);
    SECDockState loaded(&manager);
    ASSERT_TRUE(loaded.LoadFromTree(&root));
    CString strWhy;
    ASSERT_TRUE(loaded.CheckState(strWhy)) << (LPCSTR)strWhy;
    ASSERT_EQ(loaded.m_arrBarInfo.GetSize(), 1);
    SECCustomToolBarInfoEx* pEx = static_cast<SECCustomToolBarInfoEx*>(loaded.GetInfo(0)->m_pInfoEx);
    ASSERT_NE(pEx, nullptr);
    EXPECT_STREQ(pEx->m_strTitle, "計画");
    std::vector<BYTE> again;
    pEx->m_btnInfo.WriteBlob(again);
    EXPECT_EQ(again, blob);
  }
  // Damage to the value, in either of its forms.
  struct Case {
    const char* what;
    int nButtons;
    const char* key;
    const char* value;  // NULL: the key is removed
    BOOL bAccepted;
    int nCount;
  } cases[] = {
      {"odd length", 10, "Buttons", "AAPBA", FALSE, 0},
      {"letter outside A..P", 10, "Buttons", "AAPBZZ", FALSE, 0},
      {"record past the end", 10, "Buttons", "JOAIAAAAFA", FALSE, 0},
      {"missing piece", 40, "Buttons_BinVal1", NULL, FALSE, 0},
      {"count beyond the pieces", 40, "Buttons_BinCount", "7", FALSE, 0},
      {"zero length", 10, "Buttons", "", TRUE, 0},
      {"no value", 10, "Buttons", NULL, TRUE, 0},
      {"one separator", 10, "Buttons", "AAAAAAAAAA", TRUE, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SECPersistentTreeNode root;
    SaveToolBarTree(root, c.nButtons);
    SECPersistentTreeNode* pNode = ToolBarNode(root);
    ASSERT_NE(pNode, nullptr);
    if (c.value == NULL) pNode->RemoveValue(c.key);
    else pNode->SetStringValue(c.key, c.value);
    SECToolBarManager manager(NULL);
    SECDockState loaded(&manager);
    ASSERT_TRUE(loaded.LoadFromTree(&root));
    CString strWhy;
    EXPECT_EQ(loaded.CheckState(strWhy), c.bAccepted) << (LPCSTR)strWhy;
    if (c.bAccepted) {
      SECCustomToolBarInfoEx* pEx = static_cast<SECCustomToolBarInfoEx*>(loaded.GetInfo(0)->m_pInfoEx);
      EXPECT_EQ(pEx->m_btnInfo.GetSize(), c.nCount);
    }
  }
}

// ---- pictures ---------------------------------------------------------------------------------------------
TEST_F(ToolBarManager, PicturesOfTheDefaultRow) {
  struct Case {
    int nStyle;
    BOOL bCoolLook;
    const char* golden;
  } cases[] = {{3, TRUE, "golden/toolbar_row_gradient_cool.bmp"}, {1, FALSE, "golden/toolbar_row_classic.bmp"}};
  for (const Case& c : cases) {
    SetDrawStyle(c.nStyle);
    CToolBarFrame* pFrame = NewFrame();
    pFrame->m_pManager->EnableCoolLook(c.bCoolLook);
    pFrame->RecalcLayout();
    PumpAll();
    QvImage image;
    ASSERT_TRUE(QvDrawWindow(pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd, image, true));
    EXPECT_TRUE(QvMatchesGolden(image, FixturePath(c.golden), 2)) << c.golden;
    pFrame->DestroyWindow();
    PumpAll();
  }
  SetDrawStyle(1);
}

namespace {
class CCountingBmpMgr : public SECBmpMgr {
public:
  int m_nLoads = 0;
  BOOL LoadBitmaps(BmpInfo* pInfo, BOOL bReload) override {
    m_nLoads++;
    return SECBmpMgr::LoadBitmaps(pInfo, bReload);
  }
};
}  // namespace

TEST_F(ToolBarManager, ASystemColourChangeReloadsTheToolbarBitmaps) {
  CToolBarFrame* pFrame = NewFrame();
  CCountingBmpMgr* pMgr = new CCountingBmpMgr;
  pMgr->AddToolBarResource(MAKEINTRESOURCEA(59397));
  pFrame->Bar(59397)->SetBmpMgr(pMgr);
  pMgr->Release();
  int nBefore = pMgr->m_nLoads;
  pFrame->SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(pMgr->m_nLoads, nBefore + 1);
}

namespace {
// A customisation page as the manager sees it: it records what it is told.
class CRecordingPage : public CWnd {
public:
  std::vector<std::pair<UINT, int>> m_seen;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_BARNOTIFY) m_seen.push_back({(UINT)wParam, (int)lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};
}  // namespace

TEST_F(ToolBarManager, OpenPagesHearOfToolbarsMadeSelectedAndDestroyed) {
  CToolBarFrame* pFrame = NewFrame();
  CRecordingPage page;
  ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
  pFrame->m_pManager->AddPage(&page);
  pFrame->m_pManager->AddPage(&page);  // once only
  SECCustomToolBar* pBar = pFrame->m_pManager->CreateUserToolBar();
  ASSERT_NE(pBar, nullptr);
  pBar->SelectButton(-1);  // nothing to select: no news
  const UINT ids[] = {33001};
  pBar->SetButtons(ids, 1);
  pBar->SelectButton(0);
  pBar->DestroyWindow();
  std::vector<std::pair<UINT, int>> expected = {{59424, 2}, {59424, 4}, {59424, 3}};
  std::vector<std::pair<UINT, int>> seen;
  for (const auto& s : page.m_seen)
    if (s.second >= 2) seen.push_back(s);  // shown and hidden depend on the docking
  EXPECT_EQ(seen, expected);
  pFrame->m_pManager->RemovePage(&page);
  page.DestroyWindow();
}

namespace {
std::vector<UINT> Ids(SECCustomToolBar* pBar) {
  std::vector<UINT> ids;
  for (int i = 0; i < pBar->GetButtonCount(); i++) ids.push_back(pBar->GetButton(i)->m_nID);
  return ids;
}
CRect ScreenRectOf(SECCustomToolBar* pBar, int nIndex, int dx = 0, int dy = 0) {
  CRect rect = pBar->GetButton(nIndex)->GetRect();
  rect.OffsetRect(dx, dy);
  pBar->ClientToScreen(rect);
  return rect;
}
// Ends a drag the way DragButton does once the outline is released on rcScreen.
BOOL Drop(SECCustomToolBar* pBar, int nIndex, const CRect& rcScreen, BOOL bCopy) {
  pBar->SelectButton(nIndex);
  BOOL bDone = pBar->DropDraggedButton(rcScreen, nIndex, bCopy);
  PumpAll();
  return bDone;
}
// Holds a key down in the thread's key state for as long as it lives.
class HeldKey {
public:
  explicit HeldKey(BYTE vk) : m_vk(vk) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[vk] |= 0x80;
    ::SetKeyboardState(keys);
  }
  ~HeldKey() {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[m_vk] &= (BYTE)~0x80;
    ::SetKeyboardState(keys);
  }
private:
  BYTE m_vk;
};
}  // namespace

TEST_F(ToolBarManager, NudgingAButtonSidewaysTogglesASeparatorAndOneSpareDropChangesNothing) {
  CToolBarFrame* pFrame = NewFrame();
  pFrame->m_pManager->EnableConfigMode(TRUE);
  SECCustomToolBar* pBar = pFrame->Bar(59397);
  ASSERT_NE(pBar, nullptr);
  const std::vector<UINT> before = Ids(pBar);
  EXPECT_TRUE(Drop(pBar, 2, ScreenRectOf(pBar, 2, 1), FALSE));  // one pixel: nothing
  EXPECT_EQ(Ids(pBar), before);
  EXPECT_TRUE(Drop(pBar, 2, ScreenRectOf(pBar, 2), FALSE));  // on its own place: nothing
  EXPECT_EQ(Ids(pBar), before);
  EXPECT_TRUE(Drop(pBar, 2, ScreenRectOf(pBar, 2, 6), FALSE));  // right, still overlapping
  std::vector<UINT> sep = {33100, 33101, 0, 33102, 33103, 33104, 33105, 33106, 33107};
  EXPECT_EQ(Ids(pBar), sep);
  EXPECT_TRUE(Drop(pBar, 3, ScreenRectOf(pBar, 3, -6), FALSE));  // back left: the separator goes
  EXPECT_EQ(Ids(pBar), before);
  // A copy nudged sideways is an ordinary drop: a second button with the id.
  EXPECT_TRUE(Drop(pBar, 2, ScreenRectOf(pBar, 2, 6), TRUE));
  EXPECT_EQ(Ids(pBar), (std::vector<UINT>{33100, 33101, 33102, 33102, 33103, 33104, 33105, 33106, 33107}));
}

TEST_F(ToolBarManager, AButtonDroppedJustAboveAHorizontalBarComesFirstFollowedByASeparator) {
  CToolBarFrame* pFrame = NewFrame();
  pFrame->m_pManager->EnableConfigMode(TRUE);
  SECCustomToolBar* pBar = pFrame->Bar(59397);
  ASSERT_NE(pBar, nullptr);
  CRect rect = pBar->GetButton(5)->GetRect();
  rect.OffsetRect(0, 1 - rect.bottom);  // bottom at y = 1, above the buttons' area
  pBar->ClientToScreen(rect);
  EXPECT_TRUE(Drop(pBar, 5, rect, FALSE));
  EXPECT_EQ(Ids(pBar), (std::vector<UINT>{33105, 0, 33100, 33101, 33102, 33103, 33104, 33106, 33107}));
  // The dropped button is the customisation selection, drawn as such.
  EXPECT_EQ(pFrame->m_pManager->GetSelBar(), pBar);
  EXPECT_EQ(pBar->GetSelectedIndex(), 0);
  EXPECT_TRUE(pBar->GetButton(0)->m_nStyle & SEC_TBBS_CONFIGSEL);
}

TEST_F(ToolBarManager, MovesAndCopiesBetweenBarsAndIntoEmptySpace) {
  CToolBarFrame* pFrame = NewFrame();
  SECToolBarManager* pMgr = pFrame->m_pManager;
  pMgr->EnableConfigMode(TRUE);
  SECCustomToolBar* pSource = pFrame->Bar(59400);
  SECCustomToolBar* pTarget = pFrame->Bar(59397);
  ASSERT_NE(pSource, nullptr);
  ASSERT_NE(pTarget, nullptr);
  // Ctrl held: a copy lands after the target's button 3 and the source keeps its own.
  CRect rcOnFourth = ScreenRectOf(pTarget, 3, pTarget->GetButton(3)->m_cx / 2);
  EXPECT_TRUE(Drop(pSource, 0, rcOnFourth, TRUE));
  EXPECT_EQ(Ids(pSource), (std::vector<UINT>{33400, 33401, 33402}));
  EXPECT_EQ(Ids(pTarget), (std::vector<UINT>{33100, 33101, 33102, 33103, 33400, 33104, 33105, 33106, 33107}));
  // Without Ctrl the button moves.
  EXPECT_TRUE(Drop(pSource, 1, ScreenRectOf(pTarget, 0, pTarget->GetButton(0)->m_cx / 2), FALSE));
  EXPECT_EQ(Ids(pSource), (std::vector<UINT>{33400, 33402}));
  EXPECT_EQ(pTarget->GetButton(1)->m_nID, 33401u);
  // Ctrl into empty space: a new floating toolbar holds a copy.
  CRect rcFrame;
  pFrame->GetWindowRect(rcFrame);
  CRect rcEmpty(rcFrame.left + 600, rcFrame.top + 300, rcFrame.left + 623, rcFrame.top + 322);
  EXPECT_TRUE(Drop(pSource, 0, rcEmpty, TRUE));
  SECCustomToolBar* pNew = pFrame->Bar(SEC_FIRST_USER_TOOLBAR);
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(Ids(pNew), std::vector<UINT>{33400});
  EXPECT_TRUE(pNew->IsFloating());
  EXPECT_TRUE(pNew->InConfigMode());
  EXPECT_EQ(Ids(pSource), (std::vector<UINT>{33400, 33402}));
  // Without Ctrl into empty space the button is removed; the user toolbar's last one takes
  // the toolbar with it. (The new toolbar floats where the copy was dropped.)
  CRect rcElsewhere = rcEmpty + CPoint(400, 0);
  EXPECT_TRUE(Drop(pSource, 1, rcElsewhere, FALSE));
  EXPECT_EQ(Ids(pSource), std::vector<UINT>{33400});
  EXPECT_FALSE(Drop(pNew, 0, rcElsewhere, FALSE));
  EXPECT_EQ(pFrame->Bar(SEC_FIRST_USER_TOOLBAR), nullptr);
  EXPECT_EQ(pMgr->GetSelBar(), nullptr);
}

TEST_F(ToolBarManager, ACommandsPageButtonDroppedOnTheDialogOrItsGroupsCreatesNothing) {
  CToolBarFrame* pFrame = NewFrame();
  SECToolBarManager* pMgr = pFrame->m_pManager;
  pMgr->EnableConfigMode(TRUE);
  // A dialog standing in for the sheet, a page in it, and a group of the page.
  CWnd sheet, page;
  ASSERT_TRUE(sheet.CreateEx(0, AfxRegisterWndClass(0), "Customize", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                             CRect(200, 250, 600, 550), NULL, 0));
  ASSERT_TRUE(page.CreateEx(WS_EX_CONTROLPARENT, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                            CRect(0, 0, 380, 280), &sheet, 1));
  pMgr->AddPage(&page);
  SECCustomizeToolBar* pGroup = new SECCustomizeToolBar;
  pGroup->m_pManager = pMgr;
  pGroup->SetBmpMgr(pMgr->GetBmpMgr());
  ASSERT_TRUE(pGroup->Create(&page, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE000));
  const UINT ids[] = {33000, 33001, 33002};
  pGroup->SetButtons(ids, 3);
  pGroup->SetButtonSizes();
  pGroup->SizeToRect(CRect(10, 10, 300, 60));
  pGroup->SetWindowPos(NULL, 10, 10, 300, 50, SWP_NOZORDER | SWP_NOACTIVATE);
  PumpAll();
  SECCustomToolBar* pBar = pFrame->Bar(59397);
  const std::vector<UINT> before = Ids(pBar);
  CRect rcSheet;
  sheet.GetWindowRect(rcSheet);
  // On the dialog itself.
  EXPECT_TRUE(Drop(pGroup, 1, CRect(rcSheet.left + 200, rcSheet.top + 200, rcSheet.left + 223, rcSheet.top + 222), TRUE));
  // On a group: the group takes no drops.
  EXPECT_TRUE(Drop(pGroup, 1, ScreenRectOf(pGroup, 2, 3), TRUE));
  EXPECT_EQ(pFrame->Bar(SEC_FIRST_USER_TOOLBAR), nullptr);
  EXPECT_EQ(Ids(pGroup), (std::vector<UINT>{33000, 33001, 33002}));
  EXPECT_EQ(Ids(pBar), before);
  // On a toolbar: a copy.
  EXPECT_TRUE(Drop(pGroup, 1, ScreenRectOf(pBar, 7, pBar->GetButton(7)->m_cx / 2), TRUE));
  EXPECT_EQ(Ids(pBar).back(), 33001u);
  EXPECT_EQ(Ids(pGroup), (std::vector<UINT>{33000, 33001, 33002}));
  pMgr->RemovePage(&page);
  pGroup->DestroyWindow();
  delete pGroup;
  sheet.DestroyWindow();
}

TEST_F(ToolBarManager, AnAltDragMovesAButtonWithTheDialogClosed) {
  CToolBarFrame* pFrame = NewFrame();
  SECCustomToolBar* pSource = pFrame->Bar(59400);
  SECCustomToolBar* pTarget = pFrame->Bar(59397);
  ASSERT_NE(pSource, nullptr);
  ASSERT_NE(pTarget, nullptr);
  CPoint ptFrom = pSource->GetButton(2)->GetRect().CenterPoint();
  CRect rcTo = ScreenRectOf(pTarget, 0, pTarget->GetButton(0)->m_cx / 2);
  pSource->ScreenToClient(rcTo);
  CPoint ptTo = ptFrom + (rcTo.TopLeft() - pSource->GetButton(2)->GetRect().TopLeft());
  {
    HeldKey alt(VK_MENU);
    // The outline follows the queued moves and is released on the target's first button.
    pSource->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptFrom.x + 4, ptFrom.y));
    pSource->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    pSource->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
    pSource->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
  }
  PumpAll();
  EXPECT_EQ(Ids(pSource), (std::vector<UINT>{33400, 33401}));
  EXPECT_EQ(Ids(pTarget), (std::vector<UINT>{33100, 33402, 33101, 33102, 33103, 33104, 33105, 33106, 33107}));
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  // Outside customisation the selection does not outlive the drag.
  EXPECT_EQ(pFrame->m_pManager->GetSelBar(), nullptr);
  // Escape cancels: nothing moves.
  {
    HeldKey alt(VK_MENU);
    pTarget->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptFrom.x + 40, ptFrom.y));
    pTarget->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    CPoint pt = pTarget->GetButton(0)->GetRect().CenterPoint();
    pTarget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  }
  PumpAll();
  EXPECT_EQ(pTarget->GetButtonCount(), 9);
}

TEST_F(ToolBarManager, ACommandKnowsTheButtonThatSentItAndTheBarUnderARectangleIsFound) {
  CToolBarFrame* pFrame = NewFrame();
  SECCustomToolBar* pBar = pFrame->Bar(59397);
  ASSERT_NE(pBar, nullptr);
  CRect rcButton = pBar->GetButton(2)->GetRect();
  CPoint pt = rcButton.CenterPoint();
  pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(pFrame->m_nCommandState, 1);
  pBar->ClientToScreen(rcButton);
  EXPECT_EQ(pFrame->m_rcCommand, rcButton);
  EXPECT_EQ(pFrame->m_pManager->CurrentCommandRecord()->m_nState, 0);
  // Under a rectangle: the bar it meets, none off the bars.
  EXPECT_EQ(
      pFrame->m_pManager->ToolBarUnderRect(CRect(rcButton.left, rcButton.top, rcButton.left + 2, rcButton.top + 2)),
      pBar);
  EXPECT_EQ(pFrame->m_pManager->ToolBarUnderRect(CRect(5, 1000, 8, 1003)), nullptr);
  // A floating toolbar wins over the docked one it covers.
  SECCustomToolBar* pFloat = pFrame->Bar(59400);
  pFrame->FloatControlBar(pFloat, CPoint(rcButton.left, rcButton.top));
  PumpAll();
  CRect rcFloat;
  pFloat->GetParentFrame()->GetWindowRect(rcFloat);
  CRect rcProbe(rcFloat.left + 1, rcFloat.top + 1, rcFloat.left + 3, rcFloat.top + 3);
  EXPECT_EQ(pFrame->m_pManager->ToolBarUnderRect(rcProbe), pFloat);
}

TEST_F(ToolBarManager, AFloatingToolbarHiddenWhileCustomisingGoesAtOnce) {
  CToolBarFrame* pFrame = NewFrame();
  SECToolBarManager* pMgr = pFrame->m_pManager;
  SECCustomToolBar* pFloat = pFrame->Bar(59400);
  SECCustomToolBar* pDocked = pFrame->Bar(59397);
  pFrame->FloatControlBar(pFloat, CPoint(300, 300));
  PumpAll();
  ASSERT_TRUE(pFloat->IsFloating());
  pMgr->BeginCustomize();
  pFrame->ShowControlBar(pFloat, FALSE, TRUE);
  pFrame->ShowControlBar(pFloat, FALSE, TRUE);  // posted once
  PumpAll();
  EXPECT_FALSE(pFloat->IsWindowVisible());
  EXPECT_FALSE(pFloat->GetParentFrame()->IsWindowVisible());
  // A docked bar keeps the delayed hide of the frame's layout.
  pFrame->ShowControlBar(pDocked, FALSE, TRUE);
  EXPECT_TRUE(pDocked->IsWindowVisible());
  pFrame->RecalcLayout();
  EXPECT_FALSE(pDocked->IsWindowVisible());
  pMgr->EndCustomize();
}

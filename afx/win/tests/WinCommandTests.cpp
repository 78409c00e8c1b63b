// WinCommandTests.cpp - command routing through a frame-like chain (view, document, frame,
// application), command user-interface updates of menus, idle updates and accelerators.
#include "WinTestApp.h"
#include "WinTestIds.h"
#include "WinTestUtil.h"

#include <string>
#include <vector>

namespace {

// Holds the name of each target in the order it is asked, since the OnCmdMsg overrides push before
// looking up a handler. Update handlers are found through the same route and also add entries, so
// compare this list right after one direct OnCmdMsg call.
std::vector<std::string> g_visits;

// Last of the linked objects to be asked. Its map repeats ID_CMD_A from the view so that a test
// can prove the view wins: m_nA has to stay 0.
class CDocLike : public CCmdTarget {
public:
  int m_nA = 0, m_nB = 0;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    g_visits.push_back("document");
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  afx_msg void OnA() { m_nA++; }
  afx_msg void OnB() { m_nB++; }
  afx_msg void OnUpdateB(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDocLike, CCmdTarget)
  ON_COMMAND(ID_CMD_A, OnA)
  ON_COMMAND(ID_CMD_B, OnB)
  ON_UPDATE_COMMAND_UI(ID_CMD_B, OnUpdateB)
END_MESSAGE_MAP()

class CViewLike : public CWnd {
public:
  CDocLike* m_pDoc = nullptr;
  int m_nA = 0, m_nIdleUpdates = 0;
  // FALSE by default, so ID_CMD_A sent as a menu command is refused until a test sets this to
  // TRUE.
  BOOL m_bEnableA = FALSE;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    g_visits.push_back("view");
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Reached when the view's own map had no handler. Without a document the answer is FALSE and
    // the frame goes on with its own map.
    return m_pDoc != nullptr && m_pDoc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  afx_msg void OnA() { m_nA++; }
  afx_msg void OnUpdateA(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bEnableA); }
  afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    m_nIdleUpdates++;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CViewLike, CWnd)
  ON_COMMAND(ID_CMD_A, OnA)
  ON_UPDATE_COMMAND_UI(ID_CMD_A, OnUpdateA)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CFrameLike : public CWnd {
public:
  // Not owned. It stays null until SetUp has created both windows, and OnCmdMsg skips the view
  // until then.
  CViewLike* m_pView = nullptr;
  CMenu m_menu;
  HACCEL m_hAccel = NULL;
  int m_nDel = 0, m_nIdleUpdates = 0;
  std::vector<UINT> m_ranges;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    g_visits.push_back("frame");
    if (m_pView != nullptr && m_pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Pushed here on behalf of the application object, once the view, the document and the frame's
    // own map have all declined.
    g_visits.push_back("application");
    return AfxGetApp()->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // TranslateAccelerator sends the WM_COMMAND itself before it returns, so TRUE means the key
    // message is used up and must not be dispatched as well.
    return m_hAccel != NULL && ::TranslateAcceleratorA(m_hWnd, m_hAccel, pMsg);
  }
  afx_msg void OnDel() { m_nDel++; }
  // Removes its own item and the separator after it (a handler that edits the menu).
  afx_msg void OnUpdateDel(CCmdUI* pCmdUI) {
    // An update can come without a menu behind it. The handler then changes nothing and leaves the
    // command enabled.
    if (pCmdUI->m_pMenu == nullptr) return;
    pCmdUI->m_pMenu->DeleteMenu(pCmdUI->m_nIndex, MF_BYPOSITION);
    // The same index is right for both calls: with the item at 3 and its separator at 4, the first
    // deletion moves the separator to 3.
    pCmdUI->m_pMenu->DeleteMenu(pCmdUI->m_nIndex, MF_BYPOSITION);
  }
  afx_msg void OnRange(UINT nID) { m_ranges.push_back(nID); }
  afx_msg void OnUpdateRange(CCmdUI* pCmdUI) {
    // A menu has no third check state, so the value 2 for 40011 is expected to show as a plain
    // check mark, while 40012 gets the radio mark.
    if (pCmdUI->m_nID == 40011) pCmdUI->SetCheck(2);
    else pCmdUI->SetRadio(TRUE);
  }
  afx_msg void OnUpdateText(CCmdUI* pCmdUI) {
    pCmdUI->SetText("新しい文字");
    // The frame's map has no command handler for ID_CMD_TEXT, so the item is enabled explicitly.
    pCmdUI->Enable(TRUE);
  }
  afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    m_nIdleUpdates++;
    // TRUE greys the items that have neither an update handler nor a command handler.
    AfxUpdateMenuCmdUI(m_menu.GetSubMenu(0), this, TRUE);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFrameLike, CWnd)
  ON_COMMAND(ID_CMD_DEL, OnDel)
  ON_UPDATE_COMMAND_UI(ID_CMD_DEL, OnUpdateDel)
  ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnRange)
  ON_UPDATE_COMMAND_UI_RANGE(40011, 40012, OnUpdateRange)
  ON_UPDATE_COMMAND_UI(ID_CMD_TEXT, OnUpdateText)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class RoutingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The visit list and the application's counter are shared by the tests in this program, so
    // both start afresh here.
    g_visits.clear();
    theTestApp.m_nAppCommands = 0;
    ASSERT_TRUE(frame.CreateEx(0, NULL, "frame", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
    ASSERT_TRUE(view.Create(NULL, "view", WS_VISIBLE, CRect(0, 0, 100, 100), &frame, AFX_IDW_PANE_FIRST));
    view.m_pDoc = &doc;
    frame.m_pView = &view;
    ASSERT_TRUE(frame.m_menu.LoadMenu(IDR_TESTMENU));
  }
  void TearDown() override {
    // The application object outlives the fixture. Clearing the pointer before the frame is
    // destroyed avoids a dangling pointer, and also the WM_QUIT that the end of a main window
    // posts, which would reach the next test.
    if (theTestApp.m_pMainWnd == &frame) theTestApp.m_pMainWnd = NULL;
  }
  // For an id that is not in the popup the result is (UINT)-1, which has every flag bit set.
  // Compare with that value to test whether an item exists.
  UINT State(UINT nID) { return frame.m_menu.GetSubMenu(0)->GetMenuState(nID, MF_BYCOMMAND); }
  // Members are destroyed in reverse order: the view before its parent frame, and the document
  // after both objects that lead to it.
  CDocLike doc;
  CFrameLike frame;
  CViewLike view;
};

TEST_F(RoutingTest, CommandsVisitFrameViewDocumentAndApplicationInThatOrder) {
  EXPECT_FALSE(frame.OnCmdMsg(45000, CN_COMMAND, NULL, NULL));
  EXPECT_EQ(g_visits, (std::vector<std::string>{"frame", "view", "document", "application"}));

  struct Case {
    UINT nID;
    int* pCount;
  } cases[] = {
      {ID_CMD_A, &view.m_nA},       // view and document both handle it: the view wins
      {ID_CMD_B, &doc.m_nB},        // only the document
      {ID_CMD_DEL, &frame.m_nDel},  // only the frame
      {ID_CMD_C, &theTestApp.m_nAppCommands},
  };
  // Without this the menu form of ID_CMD_A would be refused by OnUpdateA and its count would rise
  // by 1 instead of 2.
  view.m_bEnableA = TRUE;
  for (const Case& c : cases) {
    int nBefore = *c.pCount;
    // As a control notification (no enable check) and as a menu command.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(c.nID, BN_CLICKED), (LPARAM)view.m_hWnd);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(c.nID, 0), 0);
    EXPECT_EQ(*c.pCount, nBefore + 2) << c.nID;
  }
  EXPECT_EQ(doc.m_nA, 0);

  // 40013 lies in the command range but outside the update range 40011 to 40012, so it is carried
  // out without an update handler.
  frame.SendMessage(WM_COMMAND, MAKEWPARAM(40013, 0), 0);
  EXPECT_EQ(frame.m_ranges, (std::vector<UINT>{40013}));

  // The handler query reports the target without calling it.
  AFX_CMDHANDLERINFO info = {NULL, NULL};
  EXPECT_TRUE(frame.OnCmdMsg(ID_CMD_B, CN_COMMAND, NULL, &info));
  EXPECT_EQ(info.pTarget, &doc);
  // Still the 2 from the loop above, so the query did not run OnB.
  EXPECT_EQ(doc.m_nB, 2);
}

TEST_F(RoutingTest, AMenuCommandDisabledByItsUpdateHandlerIsNotCarriedOut) {
  view.m_bEnableA = FALSE;
  frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_A, 0), 0);
  EXPECT_EQ(view.m_nA, 0);
  view.m_bEnableA = TRUE;
  // The high word is 1 for an accelerator and 0 for a menu item.
  frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_A, 1), 0);  // from an accelerator
  EXPECT_EQ(view.m_nA, 1);
}

TEST_F(RoutingTest, MenuUpdateEnablesChecksAndSurvivesAHandlerThatDeletesItems) {
  CMenu* pPopup = frame.m_menu.GetSubMenu(0);
  UINT nCountBefore = pPopup->GetMenuItemCount();
  // Greyed beforehand, so that finding it enabled later proves the update reached it.
  pPopup->EnableMenuItem(ID_CMD_C, MF_BYCOMMAND | MF_GRAYED);
  view.m_bEnableA = FALSE;

  AfxUpdateMenuCmdUI(pPopup, &frame, TRUE);

  EXPECT_EQ(pPopup->GetMenuItemCount(), nCountBefore - 2);  // the item and its separator went
  EXPECT_EQ(State(ID_CMD_DEL), (UINT)-1);
  EXPECT_TRUE(State(ID_CMD_A) & MF_GRAYED);
  EXPECT_TRUE(State(ID_CMD_B) & MF_CHECKED);
  EXPECT_FALSE(State(ID_CMD_B) & MF_GRAYED);
  // Items after the deleted ones were still updated: C has a handler (the application's).
  EXPECT_FALSE(State(ID_CMD_C) & MF_GRAYED);
  EXPECT_FALSE(State(40010) & MF_GRAYED) << "no update handler, but the range command handler";
  EXPECT_TRUE(State(40040) & MF_GRAYED) << "no update and no command handler: disabled";
  EXPECT_TRUE(State(40011) & MF_CHECKED) << "indeterminate shows as checked";
  EXPECT_TRUE(State(40012) & MF_CHECKED);
  MENUITEMINFOA mii = {sizeof(mii)};
  mii.fMask = MIIM_FTYPE;
  pPopup->GetMenuItemInfo(40012, &mii);
  EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
  CString strText;
  pPopup->GetMenuString(ID_CMD_TEXT, strText, MF_BYCOMMAND);
  EXPECT_EQ(strText, CString("新しい文字"));
}

TEST_F(RoutingTest, IdleUpdateReachesTheMainWindowAndItsDescendants) {
  theTestApp.m_pMainWnd = &frame;
  view.m_bEnableA = TRUE;
  CMenu* pPopup = frame.m_menu.GetSubMenu(0);
  pPopup->EnableMenuItem(ID_CMD_A, MF_BYCOMMAND | MF_GRAYED);

  EXPECT_TRUE(theTestApp.OnIdle(0));
  EXPECT_EQ(frame.m_nIdleUpdates, 1);
  EXPECT_EQ(view.m_nIdleUpdates, 1);
  EXPECT_FALSE(State(ID_CMD_A) & MF_GRAYED);
  EXPECT_TRUE(State(ID_CMD_B) & MF_CHECKED);

  // The second idle call frees temporary objects and asks for no more idle time.
  CWnd* pTemp = CWnd::FromHandle(::GetDesktopWindow());
  ASSERT_NE(pTemp, (CWnd*)NULL);
  EXPECT_FALSE(theTestApp.OnIdle(1));
  EXPECT_EQ(afxMapHWND()->LookupTemporary(::GetDesktopWindow()), (CObject*)NULL);

  // A hidden main window gets no idle update.
  frame.ShowWindow(SW_HIDE);
  theTestApp.OnIdle(0);
  EXPECT_EQ(frame.m_nIdleUpdates, 1);
}

TEST_F(RoutingTest, AcceleratorsFromTheResourceModuleBecomeCommands) {
  frame.m_hAccel = AfxLoadAccelTable(IDR_TESTACCEL);
  ASSERT_NE(frame.m_hAccel, (HACCEL)NULL);
  theTestApp.m_pMainWnd = &frame;
  // Posted rather than sent, because accelerators are translated as the message loop takes
  // messages from the queue.
  frame.PostMessage(WM_KEYDOWN, VK_F5, 0);
  EXPECT_TRUE(PumpUntil([&] { return doc.m_nB == 1; }));
}

}  // namespace

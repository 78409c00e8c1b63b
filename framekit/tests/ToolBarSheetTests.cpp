// ToolBarSheetTests.cpp - the customisation dialog run modally from a View/Toolbars handler
// like the program's: the Toolbars page's list, checks, rename, reset and delete, its
// settings and their undoing on Cancel, the Commands page's groups and descriptions, and
// the New Toolbar dialog.
#include <functional>

#include "FrameKitTestUtil.h"
#include "SECDrawStyle.h"
#include "SECToolBarSheet.h"
#include "SECToolBarsRes.h"
#include "ToolBarTestFrame.h"
#include "WinPump.h"

namespace {
// A zero id stands for a separator and counts as an entry, so this group of three commands is
// added with a count of 4.
const UINT kGroup7[] = {33001, 33002, 0, 33003};
const UINT kGroup8[] = {33100, 33200, 33300};
const UINT kGroup9[] = {33400};
const UINT kGroup10[] = {33500, 33501};

// The frame's View/Toolbars command as the program has it; the test acts while the sheet
// runs (the step is posted before the modal run and handled inside it).
class CCustomizeFrame : public CToolBarFrame {
public:
  // Called from WindowProc while DoModal is still running. The step has to close the sheet itself,
  // as the tests do by pressing OK or Cancel, or OnViewToolbars does not return.
  std::function<void(SECToolBarSheet&, SECToolBarsPage&, SECToolBarCmdPage&)> m_step;
  INT_PTR m_nResult = -1;
  // The three pointers refer to locals of OnViewToolbars. Just m_pSheet is cleared when the modal
  // run ends, so a non-null m_pSheet is the sign that the other two may be used.
  SECToolBarSheet* m_pSheet = NULL;
  SECToolBarsPage* m_pToolBars = NULL;
  SECToolBarCmdPage* m_pCommands = NULL;

  // Builds the sheet on the stack, runs it modally and keeps the result in m_nResult. The call
  // blocks until m_step closes the sheet, so whatever a test writes after it sees the state left
  // by the closed dialog.
  void OnViewToolbars() {
    SECToolBarSheet sheet(this);
    SECToolBarsPage toolbars;
    SECToolBarCmdPage commands;
    toolbars.SetManager(m_pManager);
    commands.SetManager(m_pManager);
    // The six default toolbars become groups 0 to 5 and the four added below become 6 to 9, which
    // is why the Commands page test expects ten groups and finds "Plans" at index 6.
    for (int k = 0; k < 6; k++) {
      CString strTitle;
      strTitle.Format("Bar %d", k + 1);
      commands.AddButtonGroup(strTitle, kDefaults[k].nCount, kDefaults[k].pIDs);
    }
    commands.AddButtonGroup("Plans", 4, kGroup7);
    commands.AddButtonGroup("Orders", 3, kGroup8);
    commands.AddButtonGroup("Tools", 1, kGroup9);
    commands.AddButtonGroup("Window", 2, kGroup10);
    sheet.AddPage(&toolbars);
    sheet.AddPage(&commands);
    m_pSheet = &sheet;
    m_pToolBars = &toolbars;
    m_pCommands = &commands;
    PostMessage(WM_APP + 7);
    m_nResult = sheet.DoModal();
    // A WM_APP + 7 handled after this point goes to the base class instead of reaching a sheet
    // that is being torn down.
    m_pSheet = NULL;
    // The manager outlives this function and the pages do not, so they are taken out of it before
    // they go out of scope.
    m_pManager->RemovePage(&toolbars);
    m_pManager->RemovePage(&commands);
  }
  // Turns the posted WM_APP + 7 into one call of m_step, made from the sheet's own message loop.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP + 7 && m_pSheet != NULL) {
      // Wait for the sheet's window and first page.
      if (m_pSheet->m_hWnd == NULL || m_pToolBars->m_hWnd == NULL) {
        // Posting again and returning lets the modal loop go on creating the windows; waiting here
        // in a loop would hold that creation up.
        PostMessage(WM_APP + 7);
        return 0;
      }
      if (m_step) m_step(*m_pSheet, *m_pToolBars, *m_pCommands);
      return 0;
    }
    return CToolBarFrame::WindowProc(message, wParam, lParam);
  }
};

// Pairs each entry's text with its item data, the toolbar id, in list order, so one comparison
// checks titles, ids and sorting together.
std::vector<std::pair<CString, UINT>> Entries(CCheckListBox& list) {
  std::vector<std::pair<CString, UINT>> entries;
  for (int i = 0; i < list.GetCount(); i++) {
    CString strText;
    list.GetText(i, strText);
    entries.emplace_back(strText, (UINT)list.GetItemData(i));
  }
  return entries;
}

// SetCurSel sends no LBN_SELCHANGE, so the notification is sent by hand; without it the page would
// not update its name field and button for the new entry.
void SelectEntry(SECToolBarsPage& page, int nIndex) {
  page.GetToolBarList().SetCurSel(nIndex);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEC_TB_LIST, LBN_SELCHANGE), (LPARAM)page.GetToolBarList().m_hWnd);
}

// A click on an entry's check box, as the user makes it.
void ClickCheck(SECToolBarsPage& page, int nIndex) {
  // The point is 6 pixels in from the entry's left edge and halfway down, which falls on the check
  // box and not on the text. Both messages are sent, so the check has been handled when the
  // function returns.
  CRect rect;
  page.GetToolBarList().GetItemRect(nIndex, rect);
  CPoint pt(rect.left + 6, rect.CenterPoint().y);
  page.GetToolBarList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  page.GetToolBarList().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

CString Text(CWnd* pWnd, UINT nID) {
  CString strText;
  pWnd->GetDlgItemText(nID, strText);
  return strText;
}

// Gives each test a fresh frame with six default toolbars and an empty in-memory profile, so
// neither the user's settings nor an earlier test can change the layout.
class ToolBarSheet : public ::testing::Test {
protected:
  void SetUp() override {
    SetDrawStyle(1);
    // Has to come before Open, which loads the saved bar state. With the empty store in place the
    // frame starts from its default toolbars.
    m_pOld = AfxSetProfileStore(&m_store);
    m_pFrame = new CCustomizeFrame;
    ASSERT_TRUE(m_pFrame->Open());
    // The New Toolbar test reaches the frame through AfxGetMainWnd, because its timer callback
    // cannot capture anything.
    AfxGetApp()->m_pMainWnd = m_pFrame;
  }
  void TearDown() override {
    if (::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
    // Cleared before the remaining messages are pumped, so that nothing handled there finds the
    // destroyed frame as the main window.
    AfxGetApp()->m_pMainWnd = NULL;
    PumpAll();
    // Put back last: the frame's destruction still runs against m_store, and m_store itself goes
    // away with the fixture.
    AfxSetProfileStore(m_pOld);
  }
  CMemProfileStore m_store;
  CProfileStore* m_pOld = NULL;
  CCustomizeFrame* m_pFrame = NULL;
};
}  // namespace

// Walks the Toolbars page through one session: listing, reset of a default bar, hiding, a bar
// created by a drop, then its renaming and deletion. The steps build on each other, and the list
// indexes depend on that order.
TEST_F(ToolBarSheet, TheToolbarsPageListsRenamesResetsAndDeletes) {
  SECToolBarManager* pMgr = m_pFrame->m_pManager;
  // A bar with the menu bar's id stands for the menu bar.
  SECCustomToolBar* pMenu = new SECCustomToolBar;
  pMenu->m_pManager = pMgr;
  ASSERT_TRUE(pMenu->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, SEC_MENUBAR_ID, "Menu bar"));
  // The test does not delete this bar; it deletes itself when the frame destroys its window.
  pMenu->m_bAutoDelete = TRUE;
  const UINT menuIds[] = {33000};
  pMenu->SetButtons(menuIds, 1);
  m_pFrame->RecalcLayout();
  // Proves that the step ran. Without it a sheet that closed early would skip the expectations
  // inside the lambda and the test would still pass.
  bool bRan = false;
  m_pFrame->m_step = [&](SECToolBarSheet& sheet, SECToolBarsPage& page, SECToolBarCmdPage&) {
    bRan = true;
    EXPECT_TRUE(pMgr->IsCustomizing());
    EXPECT_TRUE(pMgr->InConfigMode());
    CCheckListBox& list = page.GetToolBarList();
    // The list is ordered by id: 0xE800 is 59392, then come 59397 to 59401, and the menu bar's id
    // is higher than those.
    std::vector<std::pair<CString, UINT>> expected = {{"Bar 1", 0xE800}, {"Bar 2", 59397}, {"Bar 3", 59398},
                                                       {"Bar 4", 59399}, {"Bar 5", 59400}, {"Bar 6", 59401},
                                                       {"Menu bar", SEC_MENUBAR_ID}};
    EXPECT_EQ(Entries(list), expected);
    for (int i = 0; i < list.GetCount(); i++) EXPECT_EQ(list.GetCheck(i), 1) << i;
    // Predefined: no rename, "&Reset" puts the default buttons back.
    SelectEntry(page, 1);
    EXPECT_FALSE(page.GetDlgItem(IDC_SEC_TB_NAME)->IsWindowEnabled());
    EXPECT_STREQ(Text(&page, IDC_SEC_TB_RESET), "&Reset");
    SECCustomToolBar* pBar2 = m_pFrame->Bar(59397);
    // The higher index goes first so that the second removal is not shifted. Bar 2 loses 33103 and
    // then 33100, and the reset has to bring back all eight, with 33103 at index 3 again.
    pBar2->RemoveButton(3);
    pBar2->RemoveButton(0);
    page.SendDlgItemMessage(IDC_SEC_TB_RESET, BM_CLICK);
    ASSERT_EQ(pBar2->GetButtonCount(), 8);
    EXPECT_EQ(pBar2->GetButton(3)->m_nID, 33103u);
    // Hiding a toolbar by its check, and the menu bar refusing it.
    ClickCheck(page, 4);
    EXPECT_EQ(list.GetCheck(4), 0);
    EXPECT_FALSE(m_pFrame->Bar(59400)->IsVisible());
    ClickCheck(page, 6);
    EXPECT_EQ(list.GetCheck(6), 1);
    EXPECT_TRUE(pMenu->IsVisible());
    // A toolbar made by a drop while the sheet is open comes in id order, checked.
    CRect rcFrame;
    m_pFrame->GetWindowRect(rcFrame);
    SECCustomToolBar* pBar5 = m_pFrame->Bar(59400);
    pBar5->SelectButton(0);
    // The target is 23 by 22 pixels, the size of a button with small images, and lies inside the
    // 1900 by 480 frame, well below the docked row. Bar 5 was hidden above and still serves as the
    // source.
    pBar5->DropDraggedButton(CRect(rcFrame.left + 900, rcFrame.top + 300, rcFrame.left + 923, rcFrame.top + 322), 0,
                             TRUE);
    ASSERT_EQ(list.GetCount(), 8);
    EXPECT_EQ(list.GetItemData(6), (DWORD_PTR)SEC_FIRST_USER_TOOLBAR);
    EXPECT_EQ(list.GetItemData(7), (DWORD_PTR)SEC_MENUBAR_ID);
    EXPECT_EQ(list.GetCheck(6), 1);
    // A user toolbar: renamed through the edit, deleted by "&Delete".
    SelectEntry(page, 6);
    EXPECT_TRUE(page.GetDlgItem(IDC_SEC_TB_NAME)->IsWindowEnabled());
    EXPECT_STREQ(Text(&page, IDC_SEC_TB_RESET), "&Delete");
    CEdit* pEdit = static_cast<CEdit*>(page.GetDlgItem(IDC_SEC_TB_NAME));
    pEdit->SetWindowText("Mine");
    // Setting the text from code does not mark the edit as modified, and no focus really moves, so
    // both the flag and the EN_KILLFOCUS of a user's edit are supplied by hand.
    pEdit->SetModify(TRUE);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEC_TB_NAME, EN_KILLFOCUS), (LPARAM)pEdit->m_hWnd);
    CString strTitle;
    m_pFrame->Bar(SEC_FIRST_USER_TOOLBAR)->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "Mine");
    // The renamed bar stays at index 6. Sorted by title, "Mine" would come after "Menu bar";
    // sorted by id it stays in front.
    EXPECT_EQ(Entries(list)[6], std::make_pair(CString("Mine"), (UINT)SEC_FIRST_USER_TOOLBAR));
    EXPECT_EQ(list.GetCheck(6), 1);
    page.SendDlgItemMessage(IDC_SEC_TB_RESET, BM_CLICK);
    EXPECT_EQ(m_pFrame->Bar(SEC_FIRST_USER_TOOLBAR), nullptr);
    EXPECT_EQ(list.GetCount(), 7);
    // The selection keeps its index after the delete, so it now rests on the menu bar, which moved
    // up from 7 to 6, and the name field follows.
    EXPECT_EQ(list.GetCurSel(), 6);
    EXPECT_STREQ(Text(&page, IDC_SEC_TB_NAME), "Menu bar");
    sheet.PressButton(PSBTN_OK);
  };
  m_pFrame->OnViewToolbars();
  EXPECT_TRUE(bRan);
  EXPECT_EQ(m_pFrame->m_nResult, IDOK);
  EXPECT_FALSE(pMgr->IsCustomizing());
  EXPECT_FALSE(pMgr->InConfigMode());
}

// The option boxes act on the manager as soon as they are clicked, so Cancel has to restore the
// earlier values and not merely drop pending ones.
TEST_F(ToolBarSheet, CancelPutsBackTheSettingsEvenAfterTheyWereApplied) {
  SECToolBarManager* pMgr = m_pFrame->m_pManager;
  // The starting values are asserted because each click below merely flips its box; from other
  // values the expectations would be reversed.
  ASSERT_TRUE(pMgr->GetToolTips());
  ASSERT_FALSE(pMgr->GetCoolLook());
  ASSERT_FALSE(pMgr->GetLargeButtons());
  m_pFrame->m_step = [&](SECToolBarSheet& sheet, SECToolBarsPage& page, SECToolBarCmdPage&) {
    page.SendDlgItemMessage(IDC_SEC_TB_TOOLTIPS, BM_CLICK);
    page.SendDlgItemMessage(IDC_SEC_TB_COOLLOOK, BM_CLICK);
    page.SendDlgItemMessage(IDC_SEC_TB_LARGE, BM_CLICK);
    EXPECT_FALSE(pMgr->GetToolTips());
    EXPECT_TRUE(pMgr->GetCoolLook());
    EXPECT_TRUE(pMgr->GetLargeButtons());
    // Looks at a toolbar as well as the manager, since the setting has to reach bars that already
    // exist, and has to be taken back from them after Cancel.
    EXPECT_TRUE(m_pFrame->Bar(59397)->IsCoolLook());
    sheet.PressButton(PSBTN_CANCEL);
  };
  m_pFrame->OnViewToolbars();
  EXPECT_EQ(m_pFrame->m_nResult, IDCANCEL);
  EXPECT_TRUE(pMgr->GetToolTips());
  EXPECT_FALSE(pMgr->GetCoolLook());
  EXPECT_FALSE(pMgr->GetLargeButtons());
  EXPECT_FALSE(m_pFrame->Bar(59397)->IsCoolLook());
  EXPECT_FALSE(pMgr->IsCustomizing());
}

// Checks the group list, the switch between groups and the description of a clicked command, then
// shows that a button dropped on the sheet makes no toolbar.
TEST_F(ToolBarSheet, TheCommandsPageShowsGroupsAndTheSelectedCommandsPrompt) {
  SECToolBarManager* pMgr = m_pFrame->m_pManager;
  bool bRan = false;
  m_pFrame->m_step = [&](SECToolBarSheet& sheet, SECToolBarsPage&, SECToolBarCmdPage& page) {
    bRan = true;
    // A property page gets its window when it is first activated, so the Commands page has no
    // controls to look at before this call.
    sheet.SetActivePage(1);
    ASSERT_NE(page.m_hWnd, (HWND)NULL);
    EXPECT_TRUE(pMgr->IsCustomizing());
    ASSERT_EQ(page.GetGroupCount(), 10);
    // Both pages use the same control id for their list, so it has to be looked up through the
    // page and not the sheet.
    CListBox* pList = static_cast<CListBox*>(page.GetDlgItem(IDC_SEC_TB_LIST));
    EXPECT_EQ(pList->GetCount(), 10);
    EXPECT_EQ(pList->GetCurSel(), 0);
    // Ids count down from 59646 and skip the dock bars'.
    std::vector<int> ids;
    for (int i = 0; i < 10; i++) ids.push_back(page.GetGroup(i)->m_pWnd->GetDlgCtrlID());
    EXPECT_EQ(ids, (std::vector<int>{59646, 59645, 59644, 59643, 59642, 59641, 59640, 59639, 59638, 59637}));
    // Choosing "Plans" shows its group alone.
    pList->SetCurSel(6);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEC_TB_LIST, LBN_SELCHANGE), (LPARAM)pList->m_hWnd);
    EXPECT_TRUE(page.GetGroup(6)->m_pWnd->IsWindowVisible());
    EXPECT_FALSE(page.GetGroup(0)->m_pWnd->IsWindowVisible());
    // A click on a group button selects it: its prompt without the tool-tip part.
    SECCustomToolBar* pGroup = static_cast<SECTBBtnGroup*>(page.GetGroup(6))->GetToolBar();
    EXPECT_TRUE(pGroup->InConfigMode());
    CPoint pt = pGroup->GetButton(0)->GetRect().CenterPoint();
    // The release is queued before the press is sent, so that a tracking loop started by the press
    // finds it waiting and ends as a click.
    pGroup->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    pGroup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_STREQ(Text(&page, IDC_SEC_TB_DESCRIPTION), "Open a plan");
    EXPECT_EQ(pGroup->GetButtonCount(), 4);  // a click is no drag
    // Dropped on the sheet it creates nothing.
    CRect rcSheet;
    sheet.GetWindowRect(rcSheet);
    // The call reports success although no toolbar results; the lookup of the first user id below
    // is what shows that nothing was made.
    EXPECT_TRUE(pGroup->DropDraggedButton(
        CRect(rcSheet.left + 30, rcSheet.bottom - 60, rcSheet.left + 53, rcSheet.bottom - 38), 0, TRUE));
    EXPECT_EQ(m_pFrame->Bar(SEC_FIRST_USER_TOOLBAR), nullptr);
    sheet.PressButton(PSBTN_OK);
  };
  m_pFrame->OnViewToolbars();
  EXPECT_TRUE(bRan);
  EXPECT_FALSE(pMgr->IsCustomizing());
}

TEST_F(ToolBarSheet, NewToolbarTakesANameAndFloatsBelowTheTopDockBar) {
  SECToolBarManager* pMgr = m_pFrame->m_pManager;
  // Both flags start at the opposite of the expected value, so a dialog that was never driven
  // fails the test.
  bool bOkWhenEmpty = true, bOkWithName = false;
  // Away from the screen edge, which floating frames keep clear of.
  m_pFrame->SetWindowPos(NULL, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpAll();
  m_pFrame->m_step = [&](SECToolBarSheet&, SECToolBarsPage& page, SECToolBarCmdPage&) {
    // The name dialog is driven from inside its own modal run.
    ::SetTimer(m_pFrame->m_hWnd, 77, 10, [](HWND, UINT, UINT_PTR, DWORD) {
      // The name dialog blocks the step that opens it, so this 10 ms timer drives it. A timer
      // callback cannot capture, so the results travel as window properties.
      HWND hDlg = ::FindWindowA(NULL, "New Toolbar");
      // The dialog is not up yet; the timer stays alive and looks again at its next tick.
      if (hDlg == NULL) return;
      ::KillTimer(AfxGetMainWnd()->m_hWnd, 77);
      CCustomizeFrame* pFrame = static_cast<CCustomizeFrame*>(AfxGetMainWnd());
      (void)pFrame;
      // The button's enabled state is read with the name still empty and again after the text is
      // set. Both results move to the frame's properties, because the click on OK ends the dialog
      // and its properties with it.
      HWND hOK = ::GetDlgItem(hDlg, IDOK);
      ::SetPropA(hDlg, "okEmpty", (HANDLE)(INT_PTR)::IsWindowEnabled(hOK));
      ::SetDlgItemTextA(hDlg, IDC_SEC_TB_NEWNAME, "Planning");
      ::SetPropA(AfxGetMainWnd()->m_hWnd, "okEmpty", (HANDLE)(INT_PTR)(::GetPropA(hDlg, "okEmpty") != NULL));
      ::SetPropA(AfxGetMainWnd()->m_hWnd, "okName", (HANDLE)(INT_PTR)::IsWindowEnabled(hOK));
      ::RemovePropA(hDlg, "okEmpty");
      ::SendMessageA(hOK, BM_CLICK, 0, 0);
    });
    // Returns after the name dialog has closed, so the properties are complete when they are read
    // next.
    page.SendDlgItemMessage(IDC_SEC_TB_NEW, BM_CLICK);
    // A property stored as zero reads the same as one that is absent, so NULL means the button was
    // disabled.
    bOkWhenEmpty = ::GetPropA(m_pFrame->m_hWnd, "okEmpty") != NULL;
    bOkWithName = ::GetPropA(m_pFrame->m_hWnd, "okName") != NULL;
    ::RemovePropA(m_pFrame->m_hWnd, "okEmpty");
    ::RemovePropA(m_pFrame->m_hWnd, "okName");
    EXPECT_TRUE(pMgr->IsCustomizing());
    // Posted and not sent, so the step returns before the sheet begins to close.
    page.GetParent()->PostMessage(PSM_PRESSBUTTON, PSBTN_OK);
  };
  m_pFrame->OnViewToolbars();
  EXPECT_FALSE(bOkWhenEmpty);
  EXPECT_TRUE(bOkWithName);
  SECCustomToolBar* pNew = m_pFrame->Bar(SEC_FIRST_USER_TOOLBAR);
  ASSERT_NE(pNew, nullptr);
  CString strTitle;
  pNew->GetWindowText(strTitle);
  EXPECT_STREQ(strTitle, "Planning");
  EXPECT_TRUE(pNew->IsFloating());
  CRect rcTop, rcFloat;
  m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(rcTop);
  pNew->GetParentFrame()->GetWindowRect(rcFloat);
  // The position is that of the floating frame around the bar: 5 pixels right of the top dock
  // bar's left edge and 5 below its bottom.
  EXPECT_EQ(rcFloat.TopLeft(), CPoint(rcTop.left + 5, rcTop.bottom + 5));
}

// One picture case: the index of the page in the order the sheet added them, and the reference
// image's path as FixturePath takes it.
struct SheetPicture {
  int nPage;
  const char* golden;
};

class ToolBarSheetPicture : public ToolBarSheet, public ::testing::WithParamInterface<SheetPicture> {};

// Draws the sheet with the given page in front and compares it with the stored picture. bMatched
// starts false, so a step that does not run or a window that cannot be drawn fails too.
TEST_P(ToolBarSheetPicture, ThePagesLookAsTheirDialogs) {
  bool bMatched = false;
  m_pFrame->m_step = [&](SECToolBarSheet& sheet, SECToolBarsPage&, SECToolBarCmdPage&) {
    sheet.SetActivePage(GetParam().nPage);
    sheet.SetWindowPos(NULL, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The pointer stays where the last program on this desktop left it; over the sheet it
    // would draw what it rests on as hot.
    EXPECT_TRUE(MoveCursorSettled(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1));
    // Repaints the sheet with its frame and children at once, after the pointer has left, so that
    // no earlier hot state stays in the picture.
    sheet.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpAll();
    QvImage image;
    if (QvDrawWindow(sheet.m_hWnd, image, true)) bMatched = QvMatchesGolden(image, FixturePath(GetParam().golden), 2);
    sheet.PressButton(PSBTN_CANCEL);
  };
  m_pFrame->OnViewToolbars();
  EXPECT_TRUE(bMatched);
}

INSTANTIATE_TEST_SUITE_P(Pages, ToolBarSheetPicture,
                         ::testing::Values(SheetPicture{0, "golden/toolbar_sheet_toolbars.bmp"},
                                           SheetPicture{1, "golden/toolbar_sheet_commands.bmp"}));

// TabControlTests.cpp - the tab strip by messages: activation and reselection, the change
// record, deletion and insertion around the current tab, label fitting and its tool tips,
// sides and fonts, keyboard moves and dragging.
#include <gtest/gtest.h>

#include <WinPump.h>

#include "SECDrawStyle.h"
#include "SECTabControl.h"
#include "TabTestHost.h"

namespace {
const UINT kCtrlID = 4711;

// Each test creates the strip as a child of m_host, drives it with mouse, key and size messages or
// direct calls, and then checks both the strip's own state and the notifications the host has
// recorded in m_notes. Tabs are told apart by their client pointers, which stay with a tab while
// its index changes.
class TabControlTest : public ::testing::Test {
protected:
  // The draw style is global and the sizes and fonts checked below depend on it, so it is set
  // before any control exists.
  void SetUp() override {
    SetDrawStyle(1);
    ASSERT_TRUE(m_host.CreateHost(40, 40, 600, 200));
  }
  void TearDown() override {
    if (m_ctrl.m_hWnd != NULL) m_ctrl.DestroyWindow();
    m_host.DestroyWindow();
  }
  void MakeCtrl(DWORD dwStyle, int cx = 500, int cy = 40) {
    ASSERT_TRUE(m_ctrl.Create(WS_VISIBLE | dwStyle, CRect(10, 10, 10 + cx, 10 + cy), &m_host, kCtrlID));
  }
  // The client is chosen by the tab count before the tab is added, so on an empty strip the n-th
  // label gets Client(n). m_clients has room for 16.
  void AddTabs(std::initializer_list<const char*> labels) {
    for (const char* p : labels) m_ctrl.AddTab(p, reinterpret_cast<CObject*>(&m_clients[m_ctrl.GetTabCount()]));
  }
  // The address of an int serves as a mere tag. The tests compare these pointers and must not use
  // them as objects.
  CObject* Client(int i) { return reinterpret_cast<CObject*>(&m_clients[i]); }
  // In the control's client coordinates, and valid only until the next layout: resizing,
  // activating or moving a tab can change its rectangle.
  CPoint Middle(int i) { return m_ctrl.Get3DTab(i).m_rect.CenterPoint(); }
  // The point is taken once, before the press, because the press may activate the tab and so
  // change its rectangle; both messages then carry the same position.
  void Click(int i) {
    const CPoint pt = Middle(i);
    m_ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    m_ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  // Returns -1 when the control reports no active tab, whatever it may have left in n.
  int Current() {
    int n = -1;
    return m_ctrl.GetActiveTab(n) ? n : -1;
  }
  void Resize(int cx) { m_ctrl.SetWindowPos(NULL, 0, 0, cx, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }

  CTabTestHost m_host;
  // Declared after the host, so it is destroyed before it.
  SEC3DTabControl m_ctrl;
  int m_clients[16] = {};
};

TEST_F(TabControlTest, ClickingTabsActivatesReselectsOrIgnoresDisabledOnes) {
  MakeCtrl(TabStyleBottom);
  AddTabs({"Orders", "Jobs", "Resources"});
  m_ctrl.EnableTab(2, FALSE);
  Click(0);
  ASSERT_EQ(m_host.Count(TabChangedMessage), 1);
  const TabNote* pFirst = m_host.Last(TabChangedMessage);
  EXPECT_EQ(pFirst->wParam, 0u);
  EXPECT_EQ(pFirst->info.nCtrlID, (int)kCtrlID);
  EXPECT_EQ(pFirst->info.nIndex, 0);
  // No tab was current before the first click, hence the previous index -1 and the null previous
  // client.
  EXPECT_EQ(pFirst->info.nPrevIndex, -1);
  EXPECT_EQ(pFirst->info.pClient, Client(0));
  EXPECT_EQ(pFirst->info.pPrevClient, nullptr);

  Click(1);
  ASSERT_EQ(m_host.Count(TabChangedMessage), 2);
  const TabNote* pSecond = m_host.Last(TabChangedMessage);
  EXPECT_EQ(pSecond->info.nIndex, 1);
  EXPECT_EQ(pSecond->info.nPrevIndex, 0);
  EXPECT_EQ(pSecond->info.pClient, Client(1));
  EXPECT_EQ(pSecond->info.pPrevClient, Client(0));
  EXPECT_FALSE(m_ctrl.GetTab(0).m_bSelected);
  EXPECT_TRUE(m_ctrl.GetTab(1).m_bSelected);

  // The current tab again: a reselection, no change.
  Click(1);
  EXPECT_EQ(m_host.Count(TabChangedMessage), 2);
  ASSERT_EQ(m_host.Count(TabReselectMessage), 1);
  EXPECT_EQ(m_host.Last(TabReselectMessage)->wParam, 1u);

  // A disabled tab: nothing at all.
  const size_t nNotes = m_host.m_notes.size();
  Click(2);
  EXPECT_EQ(m_host.m_notes.size(), nNotes);
  EXPECT_EQ(Current(), 1);
}

// Every case rebuilds the strip, makes one tab current, deletes one and checks which tab is
// current afterwards and whether the host was told. A mere shift of the index is not a change:
// with four tabs and 2 current, deleting 0 leaves the same tab current at index 1 and sends
// nothing.
TEST_F(TabControlTest, DeletionAndInsertionKeepTheCurrentTabRight) {
  struct Case {
    const char* name;
    int nTabs, nCurrent, nDelete;
    int nExpectCurrent;   // -1: none
    void* pExpectClient;  // index into the clients, as added
    int nExpectMessages;
  };
  MakeCtrl(TabStyleBottom);
  const Case cases[] = {
      {"current last tab", 3, 2, 2, 1, nullptr, 1},
      {"tab before the current", 4, 2, 0, 1, nullptr, 0},
      {"current middle tab", 3, 1, 1, 1, nullptr, 1},
      {"tab after the current", 3, 0, 2, 0, nullptr, 0},
      {"only tab", 1, 0, 0, -1, nullptr, 0},
  };
  // Runs parallel to cases, so a new case needs an entry here too. Deleting the middle tab of
  // three keeps index 1 current, but that place now holds client 2; deleting the last one falls
  // back to index 1 with client 1.
  const int expectClient[] = {1, 2, 2, 0, -1};
  for (size_t c = 0; c < sizeof(cases) / sizeof(cases[0]); c++) {
    const Case& k = cases[c];
    SCOPED_TRACE(k.name);
    while (m_ctrl.GetTabCount() > 0) m_ctrl.DeleteTab(0);
    for (int i = 0; i < k.nTabs; i++) m_ctrl.AddTab("Tab", Client(i));
    m_ctrl.ActivateTab(k.nCurrent);
    // Drops the notification of the activation above, so only those of the deletion are counted.
    m_host.m_notes.clear();
    m_ctrl.DeleteTab(k.nDelete);
    EXPECT_EQ(Current(), k.nExpectCurrent);
    if (k.nExpectCurrent >= 0) {
      EXPECT_EQ(m_ctrl.GetTab(k.nExpectCurrent).m_pClient, Client(expectClient[c]));
      EXPECT_TRUE(m_ctrl.GetTab(k.nExpectCurrent).m_bSelected);
    }
    EXPECT_EQ(m_host.Count(TabChangedMessage), k.nExpectMessages);
  }
  // Inserting before the current tab moves its index up.
  while (m_ctrl.GetTabCount() > 0) m_ctrl.DeleteTab(0);
  AddTabs({"A1", "B1", "C1"});
  m_ctrl.ActivateTab(1);
  // B1 was current at index 1 and moves to 2 with its client. The next insertion, at 3, lies just
  // behind it and must leave the index alone.
  m_ctrl.InsertTab(0, "New", Client(9));
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(m_ctrl.GetTab(2).m_pClient, Client(1));
  m_ctrl.InsertTab(3, "After", Client(10));
  EXPECT_EQ(Current(), 2);
  // Bad indexes are argument errors, not results.
  EXPECT_THROW(m_ctrl.DeleteTab(99), CInvalidArgException*);
  LPCSTR lpsz;
  BOOL bSel;
  CObject* pClient;
  int n1, n2;
  EXPECT_FALSE(m_ctrl.GetTabInfo(99, lpsz, bSel, pClient, n1, n2));
}

// The length a tab takes with its full label.
int FullLength(SEC3DTabControl& ctrl, int i) { return 6 + ctrl.GetLabelExtent(i, TRUE) + 6; }

TEST_F(TabControlTest, AShortStripShortensTheWidestLabelAndShowsItInFullAsToolTip) {
  MakeCtrl(TabStyleBottom);
  AddTabs({"Plan", "Shortage messages of the last run", "Stock"});
  // The strip needs 12 pixels besides its tabs. If the full tabs add up to 300, the window becomes
  // 282 wide and the shortened tabs may take at most 270.
  int nFull = 0;
  for (int i = 0; i < 3; i++) nFull += FullLength(m_ctrl, i);
  // 30 pixels too short for the full labels.
  Resize(nFull + 12 - 30);
  SEC3DTab& wide = m_ctrl.Get3DTab(1);
  EXPECT_TRUE(wide.m_bTruncated);
  EXPECT_EQ(wide.m_csLabel.Right(3), "...");
  EXPECT_LT(wide.m_csLabel.GetLength(), wide.m_csFullLabel.GetLength());
  EXPECT_EQ(m_ctrl.Get3DTab(0).m_csLabel, "Plan");
  EXPECT_EQ(m_ctrl.Get3DTab(2).m_csLabel, "Stock");
  EXPECT_FALSE(m_ctrl.Get3DTab(0).m_bTruncated);
  int nTotal, nWithout;
  m_ctrl.GetTotalTabSize(nTotal, nWithout, FALSE);
  EXPECT_LE(nTotal + 12, nFull + 12 - 30);

  // The tool tip of the shortened tab carries the full label; a full tab has none.
  TOOLINFOA ti = {};
  ti.cbSize = sizeof(ti);
  ASSERT_EQ(m_ctrl.OnToolHitTest(Middle(1), &ti), 2);
  EXPECT_EQ(ti.cbSize, sizeof(TOOLINFOA));
  EXPECT_STREQ(ti.lpszText, "Shortage messages of the last run");
  // The hit test hands over a heap copy of the text. MFC would normally free it; here the test
  // called directly and has to do so.
  free(ti.lpszText);
  EXPECT_EQ(m_ctrl.OnToolHitTest(Middle(0), NULL), -1);
  const CPoint pt = Middle(1);
  // The real tool tip window is checked as well, and the mouse move makes the control set it up.
  m_ctrl.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  ASSERT_NE(m_ctrl.GetToolTip(), nullptr);
  char szText[128] = "";
  TOOLINFOA tiGot = {};
  tiGot.cbSize = sizeof(tiGot);
  // Enumerating fills in the window and id by which the text is then asked for. The text buffer is
  // set only afterwards, because the enumeration writes to the same structure.
  ASSERT_TRUE(::SendMessageA(m_ctrl.GetToolTip()->m_hWnd, TTM_ENUMTOOLSA, 0, (LPARAM)&tiGot));
  tiGot.lpszText = szText;
  ::SendMessageA(m_ctrl.GetToolTip()->m_hWnd, TTM_GETTEXTA, sizeof(szText), (LPARAM)&tiGot);
  EXPECT_STREQ(szText, "Shortage messages of the last run");

  // Room again: every label in full.
  Resize(nFull + 40);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(m_ctrl.Get3DTab(i).m_csLabel, m_ctrl.Get3DTab(i).m_csFullLabel);
    EXPECT_FALSE(m_ctrl.Get3DTab(i).m_bTruncated);
  }
}

// Squeezes strips far below their labels' needs. If the fitting loop found no end, the call to
// Resize would hang, so coming back from it is part of the test.
TEST_F(TabControlTest, LabelFittingAlwaysEndsAndNeverDotsShortLabels) {
  struct Case {
    std::vector<const char*> labels;
    int cx;
  };
  // The second case ends on a narrow last label while the widest shown label is "...":
  // shortening that one would only make it longer.
  const Case cases[] = {
      {{"WWWWWWWW", "iii"}, 60}, {{"WWWWWWWW", "iii"}, 75},   {{"Ab", "Cd", "Long label"}, 50},
      {{"Ab", "Cd", "Ef"}, 30},  {{"...", "Stock", "W"}, 40}, {{"Machining centre", "x"}, 8},
  };
  MakeCtrl(TabStyleBottom);
  for (const Case& k : cases) {
    while (m_ctrl.GetTabCount() > 0) m_ctrl.DeleteTab(0);
    for (size_t i = 0; i < k.labels.size(); i++) m_ctrl.AddTab(k.labels[i], Client((int)i));
    Resize(k.cx);  // returns: the fitting ended
    for (int i = 0; i < m_ctrl.GetTabCount(); i++) {
      SEC3DTab& tab = m_ctrl.Get3DTab(i);
      SCOPED_TRACE(tab.m_csFullLabel + " at " + std::to_string(k.cx).c_str());
      EXPECT_LE(tab.m_csLabel.GetLength(), tab.m_csFullLabel.GetLength());
      // Three dots in place of a label such as "Ab" would be longer than the label itself. Longer
      // labels are left out of this check because they may rightly contain dots, as the label
      // "..." does from the start.
      if (tab.m_csFullLabel.GetLength() < 3) {
        EXPECT_EQ(tab.m_csLabel.Find("..."), -1);
      }
    }
  }
}

TEST_F(TabControlTest, SidesRotateLabelsAndTheFlatLookUsesTahomaWithoutRaising) {
  MakeCtrl(TabStyleBottom, 40, 300);
  AddTabs({"Left", "Right"});
  m_ctrl.ActivateTab(0);
  LOGFONTA lf;
  ASSERT_TRUE(m_ctrl.GetTabFont(0)->GetLogFont(&lf));
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_STREQ(lf.lfFaceName, "Arial Narrow");
  EXPECT_EQ(lf.lfWeight, 400);
  ASSERT_TRUE(m_ctrl.GetTabFont(1)->GetLogFont(&lf));
  EXPECT_EQ(lf.lfWeight, 600);
  struct Side {
    DWORD dwSide;
    // In tenths of a degree: 900 turns the text 90 degrees counterclockwise and -900 turns it
    // clockwise.
    int nEscapement;
  } sides[] = {{TabStyleLeft, 900}, {TabStyleRight, -900}, {TabStyleTop, 0}};
  for (const Side& s : sides) {
    m_ctrl.ModifyTabStyle(TabStyleSides, s.dwSide);
    for (int f = 0; f < 2; f++) {
      ASSERT_TRUE(m_ctrl.GetTabFont(f)->GetLogFont(&lf));
      EXPECT_EQ(lf.lfEscapement, s.nEscapement);
    }
    const CRect rc = m_ctrl.Get3DTab(1).m_rect;  // not current, not raised
    // On the left and right sides the tabs are stacked downwards, so the fixed thickness of 22 is
    // the width and the label's length shows in the height. At the top and bottom it is the other
    // way round.
    if (s.dwSide & (TabStyleLeft | TabStyleRight)) {
      EXPECT_EQ(rc.Width(), 22);
      EXPECT_GT(rc.Height(), 22);
    } else {
      EXPECT_EQ(rc.Height(), 22);
    }
  }
  // Classic: the current tab is raised by 3 on both ends and outwards.
  m_ctrl.ModifyTabStyle(TabStyleSides, TabStyleBottom);
  // 22 plus the 3 outwards; the raise at both ends goes into the width.
  EXPECT_EQ(m_ctrl.Get3DTab(0).m_rect.Height(), 25);
  // The same control object is created again with the flat style, which requires its old window to
  // be gone.
  m_ctrl.DestroyWindow();

  MakeCtrl(TabStyleBottom | TabStyleFlat);
  AddTabs({"Left", "Right"});
  m_ctrl.ActivateTab(0);
  for (int f = 0; f < 2; f++) {
    ASSERT_TRUE(m_ctrl.GetTabFont(f)->GetLogFont(&lf));
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");
    EXPECT_EQ(lf.lfWeight, 400);
    // A negative height asks GDI for a character height instead of a cell height.
    EXPECT_LT(lf.lfHeight, 0);
  }
  // The flat look does not raise the current tab, so it keeps the plain 22 and exactly the length
  // of its full label.
  EXPECT_EQ(m_ctrl.Get3DTab(0).m_rect.Height(), 22);
  EXPECT_EQ(m_ctrl.Get3DTab(0).m_rect.Width(), FullLength(m_ctrl, 0));
}

// With 1 and 3 disabled only 0 and 2 can be reached. Right goes from 0 over 1 to 2, Down finds
// nothing behind 2 and does not wrap round, Up returns over 1 to 0, and Left stays there.
TEST_F(TabControlTest, ArrowKeysSkipDisabledTabs) {
  MakeCtrl(TabStyleBottom);
  AddTabs({"A1", "B2", "C3", "D4"});
  m_ctrl.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);  // no current tab: nothing
  EXPECT_EQ(Current(), -1);
  m_ctrl.ActivateTab(0);
  m_ctrl.EnableTab(1, FALSE);
  m_ctrl.EnableTab(3, FALSE);
  m_ctrl.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Current(), 2);
  m_ctrl.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // only a disabled tab after it
  EXPECT_EQ(Current(), 2);
  m_ctrl.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Current(), 0);
  m_ctrl.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Current(), 0);
}

TEST_F(TabControlTest, DraggingTheCurrentTabMovesItAndKeepsItCurrent) {
  MakeCtrl(TabStyleBottom | TabStyleFlat | TabStyleDragTabs);
  AddTabs({"First", "Second", "Third"});
  // Makes the tab current with a complete click first, so that the press below falls on the
  // current tab and starts the drag.
  Click(0);
  // Taken before the drag, since the swap changes the rectangles. The target, 2 pixels inside the
  // neighbour's right edge, is well past its middle.
  const CRect rcNext = m_ctrl.Get3DTab(1).m_rect;
  const CPoint ptDown = Middle(0);
  m_ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
  EXPECT_EQ(::GetCapture(), m_ctrl.m_hWnd);
  m_ctrl.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rcNext.right - 2, rcNext.CenterPoint().y));
  m_ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcNext.right - 2, rcNext.CenterPoint().y));
  EXPECT_NE(::GetCapture(), m_ctrl.m_hWnd);
  // The client pointers prove that the tabs themselves changed places; the current index has to
  // follow the dragged tab from 0 to 1.
  EXPECT_EQ(m_ctrl.GetTab(1).m_pClient, Client(0));
  EXPECT_EQ(m_ctrl.GetTab(0).m_pClient, Client(1));
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(m_ctrl.GetTab(1).m_bSelected);
  EXPECT_FALSE(m_ctrl.GetTab(0).m_bSelected);
}
}  // namespace

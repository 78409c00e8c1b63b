// SkeletonFrameTests.cpp - the program's main frame on the library: its layout on an empty
// profile (golden picture) and the same bars, shares, visibility and auto-hide state in a
// new frame after a close.
#include <map>

#include "DockingTestFrame.h"
#include "FrameKitTestUtil.h"
#include "SECAutoHideBar.h"
#include "SECDrawStyle.h"
#include "SkeletonMainFrame.h"

namespace {
struct BarRecord {
  UINT nDockBar;  // 0 while not docked
  CRect rect;     // in the frame's client area, when docked
  BOOL bVisible;
  float fPct;
  BOOL bPinned;
  BOOL bTab;  // has a tab on an auto-hide bar
  bool operator==(const BarRecord& o) const {
    return nDockBar == o.nDockBar && rect == o.rect && bVisible == o.bVisible && fPct == o.fPct &&
           bPinned == o.bPinned && bTab == o.bTab;
  }
};

std::ostream& operator<<(std::ostream& os, const BarRecord& r) {
  return os << "dock " << r.nDockBar << " (" << r.rect.left << "," << r.rect.top << ")-(" << r.rect.right << ","
            << r.rect.bottom << ") visible " << r.bVisible << " pct " << r.fPct << " pinned " << r.bPinned << " tab "
            << r.bTab;
}

class SkeletonFrame : public ::testing::Test {
protected:
  void SetUp() override {
    m_pOldStore = AfxSetProfileStore(&m_store);
    AfxGetApp()->m_pMainWnd = NULL;
  }
  void TearDown() override {
    if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = NULL;
    PumpAll();
    AfxSetProfileStore(m_pOldStore);
    SetDrawStyle(1);
  }
  void Open() {
    m_pFrame = new CSkeletonMainFrame;
    ASSERT_TRUE(m_pFrame->Create(NULL, "Quorvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 900, 620)));
    AfxGetApp()->m_pMainWnd = m_pFrame;
    m_pFrame->RecalcLayout();
    PumpAll();
  }
  void Close() {
    m_pFrame->SendMessage(WM_CLOSE);
    PumpAll();
    EXPECT_FALSE(::IsWindow(m_pFrame->m_hWnd == NULL ? NULL : m_pFrame->m_hWnd));
    m_pFrame = NULL;
    AfxGetApp()->m_pMainWnd = NULL;
  }
  std::map<UINT, BarRecord> Records() {
    std::map<UINT, BarRecord> records;
    for (UINT nID : {ID_SKELETON_MESSAGEBAR, ID_SKELETON_PANE1, ID_SKELETON_PANE2}) {
      SECControlBar* pBar = static_cast<SECControlBar*>(m_pFrame->GetControlBar(nID));
      if (pBar == NULL) continue;
      BarRecord r;
      r.nDockBar = pBar->m_pDockBar != NULL && !pBar->m_pDockBar->m_bFloating ? pBar->m_pDockBar->GetDlgCtrlID() : 0;
      r.rect = r.nDockBar != 0 ? RectIn(pBar, m_pFrame) : CRect(0, 0, 0, 0);
      r.bVisible = pBar->IsWindowVisible();
      r.fPct = pBar->m_fPctWidth;
      r.bPinned = !pBar->IsAutoHiddenUnpinned();
      r.bTab = FALSE;
      for (DWORD dwSide : {CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM}) {
        SECAutoHideBar* pAuto = SECAutoHideBar::ForSide(m_pFrame, dwSide);
        if (pAuto != NULL && pAuto->FindTab(pBar) != NULL) r.bTab = TRUE;
      }
      records[nID] = r;
    }
    return records;
  }
  CMemProfileStore m_store;
  CProfileStore* m_pOldStore = NULL;
  CSkeletonMainFrame* m_pFrame = NULL;
};
}  // namespace

TEST_F(SkeletonFrame, OnAnEmptyProfileTheMessageBarRunsAlongTheBottomAndThePanesShareTheLeftRow) {
  Open();
  auto records = Records();
  ASSERT_EQ(records.size(), 3u);
  const BarRecord& message = records[ID_SKELETON_MESSAGEBAR];
  const BarRecord& one = records[ID_SKELETON_PANE1];
  const BarRecord& two = records[ID_SKELETON_PANE2];
  CRect rectClient;
  m_pFrame->GetClientRect(rectClient);
  // The left dock bar was made before the bottom one: it takes the full height, the bottom
  // one the width right of it, all of which the message bar takes.
  EXPECT_EQ(message.nDockBar, (UINT)AFX_IDW_DOCKBAR_BOTTOM);
  CRect rectBottom = RectIn(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM), m_pFrame);
  CRect rectLeft = RectIn(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT), m_pFrame);
  EXPECT_EQ(rectBottom.bottom, rectClient.bottom);
  EXPECT_EQ(rectBottom.left, rectLeft.right);
  EXPECT_GE(message.rect.Width(), rectBottom.Width() - 4);
  EXPECT_GE(message.rect.bottom, rectClient.bottom - 4);
  EXPECT_EQ(one.nDockBar, (UINT)AFX_IDW_DOCKBAR_LEFT);
  EXPECT_EQ(two.nDockBar, (UINT)AFX_IDW_DOCKBAR_LEFT);
  EXPECT_FLOAT_EQ(one.fPct, 0.5f);
  EXPECT_FLOAT_EQ(two.fPct, 0.5f);
  EXPECT_EQ(one.rect.left, two.rect.left);  // one row: the same column, one above the other
  EXPECT_LT(one.rect.bottom, two.rect.top + 1);
  EXPECT_NEAR(one.rect.Height(), two.rect.Height(), 2);
  for (const auto& entry : records) {
    EXPECT_TRUE(entry.second.bVisible);
    EXPECT_TRUE(entry.second.bPinned);
  }
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(m_pFrame->m_hWnd, image, true));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/skeleton_frame.bmp"), 2));
}

TEST_F(SkeletonFrame, ANewFrameAfterACloseHasTheSameBarsSharesVisibilityAndAutoHideState) {
  Open();
  SECMDIChildWnd* pChild = m_pFrame->OpenChild();
  ASSERT_NE(pChild, nullptr);
  // The user narrows the first pane, hides the message bar and unpins the second pane.
  m_pFrame->m_pPanes[0]->m_fPctWidth = 0.3f;
  m_pFrame->m_pPanes[1]->m_fPctWidth = 0.7f;
  m_pFrame->RecalcLayout();
  m_pFrame->ShowControlBar(m_pFrame->m_pMessageBar, FALSE, FALSE);
  m_pFrame->m_pPanes[1]->TogglePinned();
  m_pFrame->RecalcLayout();
  PumpAll();
  auto before = Records();
  ASSERT_FALSE(before[ID_SKELETON_PANE2].bPinned);
  ASSERT_TRUE(before[ID_SKELETON_PANE2].bTab);
  ASSERT_FALSE(before[ID_SKELETON_MESSAGEBAR].bVisible);
  Close();
  ASSERT_NE(m_store.Find("QvBar7-Summary", "Bars"), nullptr);

  Open();
  auto after = Records();
  for (const auto& entry : before) EXPECT_EQ(after[entry.first], entry.second) << entry.first;
}

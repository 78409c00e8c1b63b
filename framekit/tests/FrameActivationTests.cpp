// FrameActivationTests.cpp - which frame is active next: hidden dockable frames are never
// chosen, a click into an MDI child drops the docked active frame, closing the active
// docked frame hands the activity on, and a dockable frame's title carries its number.
#include "FrameTestSupport.h"

namespace {
// Follows which frame the MDI main frame treats as active: an MDI child, or a dockable frame
// inside a docked bar. The activation tests open real windows through the fixture, set or clear
// the docked active frame, then hide, click or destroy a window and read the result back. The last
// two tests cover a dockable frame's own title and its caption's double click. WithTemplate
// answers TRUE because the fixture's OpenChild returns NULL otherwise.
class FrameActivation : public MDIFrameFixture {
protected:
  BOOL WithTemplate() const override { return TRUE; }
};
}  // namespace

TEST_F(FrameActivation, AHiddenDockableFrameOrOneInAHiddenBarIsNeverChosen) {
  SECDockableFrame* pHiddenFrame = OpenDockable(601, AFX_IDW_DOCKBAR_LEFT);
  SECDockableFrame* pInHiddenBar = OpenDockable(602, AFX_IDW_DOCKBAR_RIGHT);
  ASSERT_TRUE(pHiddenFrame && pInHiddenBar);
  // Starts with no docked active frame, so the nullptr checked below also shows that a failed
  // search sets none.
  m_pFrame->DeactivateDockedFrame(FALSE);
  pHiddenFrame->ShowWindow(SW_HIDE);
  // The two frames are hidden in different ways: the first by itself in a visible bar, the second
  // only through its bar.
  m_pFrame->ShowControlBar(pInHiddenBar->GetParentBar(), FALSE, FALSE);
  EXPECT_FALSE(IsWindowChainVisible(pHiddenFrame));
  EXPECT_FALSE(IsWindowChainVisible(pInHiddenBar));
  EXPECT_FALSE(ActivateOtherDockableFrame(NULL));
  EXPECT_EQ(m_pFrame->GetDockedActiveFrame(), nullptr);

  // Only the second frame's bar comes back; the first frame is still hidden, so one candidate is
  // left.
  m_pFrame->ShowControlBar(pInHiddenBar->GetParentBar(), TRUE, FALSE);
  EXPECT_TRUE(ActivateOtherDockableFrame(NULL));
  EXPECT_EQ(m_pFrame->GetDockedActiveFrame(), pInHiddenBar);
  // The excluded one is not chosen either.
  m_pFrame->DeactivateDockedFrame(FALSE);
  EXPECT_FALSE(ActivateOtherDockableFrame(pInHiddenBar));
}

TEST_F(FrameActivation, ClickingAnInactiveChildClearsTheDockedActiveFrame) {
  CRecordingChild* pChild = OpenChild();
  SECDockableFrame* pDockable = OpenDockable(601, AFX_IDW_DOCKBAR_LEFT);
  ASSERT_TRUE(pChild && pDockable);
  m_pFrame->ActivateDockedFrame(pDockable, FALSE);
  ASSERT_EQ(m_pFrame->GetDockedActiveFrame(), pDockable);
  // While a docked frame is active, GetActiveFrame reports it before the MDI child.
  EXPECT_EQ(m_pFrame->GetActiveFrame(), pDockable);
  // Sent by hand in place of a real click: wParam is the top-level window, lParam the hit test and
  // the mouse message.
  pChild->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_pFrame->m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  PumpAll();
  EXPECT_EQ(m_pFrame->GetDockedActiveFrame(), nullptr);
  EXPECT_EQ(m_pFrame->MDIGetActive(), pChild);
  EXPECT_EQ(m_pFrame->GetActiveFrame(), pChild);
}

TEST_F(FrameActivation, ClosingTheActiveDockedFrameWithoutChildrenActivatesAnotherVisibleOne) {
  SECDockableFrame* pFirst = OpenDockable(601, AFX_IDW_DOCKBAR_LEFT);
  SECDockableFrame* pSecond = OpenDockable(602, AFX_IDW_DOCKBAR_RIGHT);
  ASSERT_TRUE(pFirst && pSecond);
  m_pFrame->ActivateDockedFrame(pFirst, FALSE);
  pFirst->DestroyWindow();  // the bar goes, and the frame with it
  PumpAll();
  EXPECT_EQ(m_pFrame->GetDockedActiveFrame(), pSecond);
  EXPECT_EQ(m_pFrame->GetControlBar(601), nullptr);
}

TEST_F(FrameActivation, ClosingTheActiveDockedFrameWhileAChildIsVisibleGivesTheActivityBack) {
  CRecordingChild* pChild = OpenChild();
  SECDockableFrame* pFirst = OpenDockable(601, AFX_IDW_DOCKBAR_LEFT);
  SECDockableFrame* pSecond = OpenDockable(602, AFX_IDW_DOCKBAR_RIGHT);
  ASSERT_TRUE(pChild && pFirst && pSecond);
  m_pFrame->ActivateDockedFrame(pFirst, FALSE);
  pFirst->DestroyWindow();
  PumpAll();
  // The second dockable frame is visible too, but it must not take over while an MDI child is
  // there.
  EXPECT_EQ(m_pFrame->GetDockedActiveFrame(), nullptr);
}

TEST_F(FrameActivation, ADockableFramesTitleCarriesItsWindowNumberWhateverTheTitlesLength) {
  SECDockableFrame* pFrame = OpenDockable(601, AFX_IDW_DOCKBAR_LEFT);
  ASSERT_NE(pFrame, nullptr);
  pFrame->ModifyStyle(0, FWS_ADDTOTITLE);
  CDocument* pDoc = pFrame->GetActiveDocument();
  ASSERT_NE(pDoc, nullptr);
  const CString strLong('p', 700);  // longer than any fixed title buffer
  // A number of 0 leaves the bare title. The long case expects 702 characters: 700 from the
  // document and 2 for ":3".
  struct Case {
    CString strDoc;
    int nWindow;
    CString strShown;
  } cases[] = {{"Plan", 2, "Plan:2"}, {"Plan", 0, "Plan"}, {strLong, 3, strLong + ":3"}};
  for (const Case& c : cases) {
    pDoc->SetTitle(c.strDoc);
    // Set directly, so one frame can pose as a document's second or third window.
    pFrame->m_nWindow = c.nWindow;
    pFrame->OnUpdateFrameTitle(TRUE);
    CString strText;
    pFrame->GetWindowText(strText);
    EXPECT_EQ(strText, c.strShown) << c.nWindow;
  }
}

TEST_F(FrameActivation, DoubleClickingADockableFramesCaptionFloatsItsBarAndDocksItAgain) {
  SECDockableFrame* pFrame = OpenDockable(601, AFX_IDW_DOCKBAR_LEFT);
  ASSERT_NE(pFrame, nullptr);
  CControlBar* pBar = pFrame->GetParentBar();
  DWORD dwDockedStyle = pFrame->GetStyle();
  CRect rect;
  pFrame->GetWindowRect(rect);
  pFrame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(rect.left + 20, rect.top + 5));
  PumpAll();
  ASSERT_TRUE(pBar->IsFloating());
  EXPECT_TRUE(pFrame->IsFloating());
  EXPECT_EQ(pFrame->GetStyle() & WS_CAPTION, (DWORD)WS_CAPTION);  // the frame carries the caption now
  // Floating moved the frame, so its rectangle is read again before the second double click is
  // aimed.
  pFrame->GetWindowRect(rect);
  pFrame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(rect.left + 20, rect.top + 5));
  PumpAll();
  EXPECT_FALSE(pBar->IsFloating());
  EXPECT_EQ(pBar->m_pDockBar, m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(pFrame->GetStyle() & ~WS_VISIBLE, dwDockedStyle & ~WS_VISIBLE);  // its docked styles again
}

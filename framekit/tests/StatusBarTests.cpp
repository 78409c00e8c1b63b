// StatusBarTests.cpp - the status line in a real frame: indicator texts from the string
// table, pane widths with the stretching message pane, texts sent only when they change,
// disabled panes, the window text of the message pane, the size grip and a picture.
#include <vector>

#include "DockingTestFrame.h"
#include "FrameKitTestUtil.h"
#include "SECDrawStyle.h"
#include "SECStatusBar.h"

namespace {
const UINT kIndicators[] = {0, 59142, 59137, 59138, 59139};

// Counts what the bar sends its control.
class CRecordingStatusBar : public SECStatusBar {
public:
  int m_nSetTexts = 0;
  int m_nNullTexts = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == SB_SETTEXTA) {
      m_nSetTexts++;
      if (lParam == 0) m_nNullTexts++;
    }
    return SECStatusBar::WindowProc(message, wParam, lParam);
  }
};

class StatusBar : public ::testing::Test {
protected:
  void SetUp() override { SetDrawStyle(1); }
  void TearDown() override {
    if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
    delete m_pBar;
    AfxGetApp()->m_pMainWnd = NULL;
    PumpAll();
    SetDrawStyle(1);
  }
  // A frame of client width cx with the status bar at its bottom, as the main frame makes it.
  void Open(int cx, DWORD dwFrameStyle = 0) {
    m_pFrame = new CDockTestFrame;
    ASSERT_TRUE(m_pFrame->CreateTestFrame(20, 20, cx, 200));
    if (dwFrameStyle != 0) {
      m_pFrame->ModifyStyle(0, dwFrameStyle, SWP_FRAMECHANGED);
      CRect rcClient(0, 0, cx, 200);
      ::AdjustWindowRectEx(rcClient, m_pFrame->GetStyle(), FALSE, m_pFrame->GetExStyle());
      m_pFrame->SetWindowPos(NULL, 0, 0, rcClient.Width(), rcClient.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    AfxGetApp()->m_pMainWnd = m_pFrame;
    m_pBar = new CRecordingStatusBar;
    ASSERT_TRUE(m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, 59393));
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 5));
    m_pFrame->RecalcLayout();
    PumpAll();
  }
  CString Shown(int nIndex) {
    char sz[64] = {};
    m_pBar->SendMessage(SB_GETTEXTA, nIndex, (LPARAM)sz);
    return sz;
  }
  std::vector<int> Edges() {
    std::vector<int> edges(8);
    int n = (int)m_pBar->SendMessage(SB_GETPARTS, 8, (LPARAM)edges.data());
    edges.resize(n);
    return edges;
  }
  int Extent(LPCSTR lpsz) {
    CClientDC dc(m_pBar);
    HFONT hFont = (HFONT)m_pBar->SendMessage(WM_GETFONT);
    HGDIOBJ hOld = hFont != NULL ? dc.SelectObject(hFont) : NULL;
    int cx = dc.GetTextExtent(lpsz).cx;
    if (hOld != NULL) dc.SelectObject(hOld);
    return cx;
  }
  CDockTestFrame* m_pFrame = NULL;
  CRecordingStatusBar* m_pBar = NULL;
};
}  // namespace

TEST_F(StatusBar, TheIndicatorsShowTheirStringsAndOnlyTheMessagePaneStretches) {
  Open(1000);
  // Set again outside idle time: the frame's key-state updates disable the lock panes.
  ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 5));
  const char* texts[] = {"", "ｶﾅ", "CAP", "NUM", "SCRL"};
  for (int i = 0; i < 5; i++) {
    EXPECT_STREQ(Shown(i), texts[i]) << "pane " << i;
    EXPECT_STREQ(m_pBar->GetPaneText(i), texts[i]) << "pane " << i;
  }
  CRect rcBar;
  m_pBar->GetWindowRect(rcBar);
  ASSERT_EQ(rcBar.Width(), 1000);
  int borders[3] = {};
  m_pBar->SendMessage(SB_GETBORDERS, 0, (LPARAM)borders);
  std::vector<int> edges = Edges();
  ASSERT_EQ(edges.size(), 5u);
  // The fixed panes are their text extent + 6 apart (with the control's spacing); the
  // message pane takes all the rest, so the last edge is the bar's inside right edge.
  for (int i = 1; i < 5; i++) EXPECT_EQ(edges[i] - edges[i - 1] - borders[2], Extent(texts[i]) + 6) << "pane " << i;
  EXPECT_EQ(edges[4], borders[0] + 1000);
  EXPECT_GT(edges[0], ::GetSystemMetrics(SM_CXSCREEN) / 4);
  EXPECT_EQ(m_pBar->GetPaneStyle(0), (UINT)(SBPS_STRETCH | SBPS_NOBORDERS));
  EXPECT_EQ(m_pBar->GetPaneStyle(1), 0u);
}

TEST_F(StatusBar, AMissingIndicatorStringShowsTwoBlanks) {
  Open(600);
  const UINT ids[] = {0, 59001};
  ASSERT_TRUE(m_pBar->SetIndicators(ids, 2));
  EXPECT_STREQ(Shown(1), "  ");
  EXPECT_EQ(m_pBar->GetPaneWidth(1), Extent("  "));
}

TEST_F(StatusBar, ATextIsSentOnlyWhenItChangesOrIsPending) {
  Open(600);
  int nBefore = m_pBar->m_nSetTexts;
  EXPECT_TRUE(m_pBar->SetPaneText(0, "Ready"));
  EXPECT_TRUE(m_pBar->SetPaneText(0, "Ready"));
  EXPECT_EQ(m_pBar->m_nSetTexts - nBefore, 1);
  EXPECT_STREQ(Shown(0), "Ready");
  // Without update the text waits; painting sends it.
  EXPECT_TRUE(m_pBar->SetPaneText(0, "Later", FALSE));
  EXPECT_TRUE(m_pBar->IsPanePending(0));
  EXPECT_STREQ(Shown(0), "Ready");
  m_pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_FALSE(m_pBar->IsPanePending(0));
  EXPECT_STREQ(Shown(0), "Later");
  // A null text equals an empty one.
  EXPECT_TRUE(m_pBar->SetPaneText(0, ""));
  nBefore = m_pBar->m_nSetTexts;
  EXPECT_TRUE(m_pBar->SetPaneText(0, NULL));
  EXPECT_EQ(m_pBar->m_nSetTexts, nBefore);
  EXPECT_FALSE(m_pBar->SetPaneText(7, "x"));
}

TEST_F(StatusBar, ADisabledPaneShowsNothingAndKeepsItsText) {
  Open(600);
  // The command-update object of the pane disables it, as a frame without a handler would.
  SECStatusCmdUI state;
  state.m_pOther = m_pBar;
  state.m_nIndex = 2;
  state.m_nID = 59137;
  state.Enable(TRUE);
  EXPECT_STREQ(Shown(2), "CAP");
  int nNulls = m_pBar->m_nNullTexts;
  state.Enable(FALSE);
  EXPECT_EQ(m_pBar->m_nNullTexts, nNulls + 1);
  EXPECT_STREQ(Shown(2), "");
  EXPECT_STREQ(m_pBar->GetPaneText(2), "CAP");
  EXPECT_TRUE(m_pBar->GetPaneStyle(2) & SBPS_DISABLED);
  state.Enable(TRUE);
  EXPECT_STREQ(Shown(2), "CAP");
  state.SetCheck(1);
  EXPECT_TRUE(m_pBar->GetPaneStyle(2) & SBPS_POPOUT);
  state.SetText("caps");
  EXPECT_STREQ(Shown(2), "caps");
}

TEST_F(StatusBar, TheMessagePaneIsTheWindowText) {
  Open(600);
  m_pBar->SetWindowText("Opening the plan");
  EXPECT_STREQ(Shown(0), "Opening the plan");
  EXPECT_EQ(m_pBar->SendMessage(WM_GETTEXTLENGTH), 16);
  struct Case {
    int nBuffer;
    const char* expected;
  } cases[] = {{64, "Opening the plan"}, {8, "Opening"}, {1, ""}};
  for (const Case& c : cases) {
    char sz[64];
    memset(sz, 'x', sizeof sz);
    LRESULT n = m_pBar->SendMessage(WM_GETTEXT, c.nBuffer, (LPARAM)sz);
    EXPECT_STREQ(sz, c.expected) << c.nBuffer;
    EXPECT_EQ(n, (LRESULT)strlen(c.expected)) << c.nBuffer;
  }
  char chGuard = 'g';
  EXPECT_EQ(m_pBar->SendMessage(WM_GETTEXT, 0, (LPARAM)&chGuard), 0);
  EXPECT_EQ(chGuard, 'g');
  CString str;
  m_pBar->GetWindowText(str);
  EXPECT_STREQ(str, "Opening the plan");
  // Without a message pane the bar has no window text.
  const UINT ids[] = {59137};
  ASSERT_TRUE(m_pBar->SetIndicators(ids, 1));
  EXPECT_EQ(m_pBar->SendMessage(WM_SETTEXT, 0, (LPARAM) "x"), -1);
  EXPECT_EQ(m_pBar->SendMessage(WM_GETTEXTLENGTH), 0);
}

TEST_F(StatusBar, OnlyAFrameWithASizingBorderGivesTheSizeGrip) {
  struct Case {
    DWORD dwFrameStyle;
    BOOL bGrip;
  } cases[] = {{0, FALSE}, {WS_THICKFRAME, TRUE}};
  for (const Case& c : cases) {
    Open(600, c.dwFrameStyle);
    EXPECT_EQ((m_pBar->GetStyle() & SBARS_SIZEGRIP) != 0, c.bGrip != 0);
    CRect rcWnd, rcInside;
    m_pBar->GetWindowRect(rcWnd);
    rcInside = CRect(0, 0, rcWnd.Width(), rcWnd.Height());
    m_pBar->CalcInsideRect(rcInside, TRUE);
    if (c.bGrip) EXPECT_LT(rcInside.right, rcWnd.Width());
    else EXPECT_EQ(rcInside.right, rcWnd.Width());
    // The bar style keeps only the bar bits; the top border went with Windows 4.
    EXPECT_EQ(m_pBar->GetBarStyle() & 0xF80, 0u);
    EXPECT_EQ(m_pBar->GetBarStyle() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_BOTTOM);
    m_pFrame->DestroyWindow();
    delete m_pBar;
    m_pBar = NULL;
  }
}

TEST_F(StatusBar, TheHeightFollowsTheFontAndTheMinimumHeight) {
  Open(600);
  CSize size = m_pBar->CalcFixedLayout(TRUE, TRUE);
  EXPECT_EQ(size.cx, 32767);
  EXPECT_GT(size.cy, 10);
  EXPECT_EQ(m_pBar->CalcFixedLayout(TRUE, FALSE), CSize(0, 0));
  m_pBar->SendMessage(SB_SETMINHEIGHT, 60);
  EXPECT_EQ(m_pBar->CalcFixedLayout(TRUE, TRUE).cy, 60);
}

TEST_F(StatusBar, Picture) {
  Open(500);
  m_pBar->SetPaneText(0, "準備完了");
  PumpAll();
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(m_pBar->m_hWnd, image));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/status_bar.bmp"), 2));
}

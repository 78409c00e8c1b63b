// DockingPictureTests.cpp - golden pictures of docked and floating bars: a row of two
// captioned share bars in the gradient and the classic draw style, a floating bar with its
// frame, and the hatched feedback of a splitter drag.
#include "DockingTestFrame.h"
#include "FrameKitTestUtil.h"
#include "SECDrawStyle.h"

namespace {
// The program's message bar style: context menu, flat borders, strip with close and expand
// buttons, title caption.
const DWORD kCaptionedBar = 0x10F11;

class DockingPictures : public DockingFixture {
protected:
  void TwoCaptionedBars() {
    CCountingBar* pOne = Docked(101, AFX_IDW_DOCKBAR_TOP, 0, 0, 0.5f, kCaptionedBar);
    CCountingBar* pTwo = Docked(102, AFX_IDW_DOCKBAR_TOP, 0, 1, 0.5f, kCaptionedBar);
    ASSERT_TRUE(pOne && pTwo);
    pOne->SetWindowText("Messages");
    pTwo->SetWindowText("Parameters");
    pOne->m_szHorz.cy = pTwo->m_szHorz.cy = 110;
    Layout();
  }
};

// Takes a picture of the screen while the splitter loop runs: posted between the move and
// the release, its message is dispatched by the loop after the feedback was drawn.
QvImage g_feedback;
CWnd* g_pFeedbackFrame = NULL;
CRect g_rectFeedback;
LRESULT CALLBACK FeedbackProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    // The frame's own surface holds what the loop drew.
    HDC hDC = ::GetDCEx(g_pFeedbackFrame->m_hWnd, NULL, DCX_CACHE);
    QvCaptureDC(hDC, g_rectFeedback.left, g_rectFeedback.top, g_rectFeedback.Width(), g_rectFeedback.Height(),
                g_feedback);
    ::ReleaseDC(g_pFeedbackFrame->m_hWnd, hDC);
    return 0;
  }
  return ::DefWindowProcA(hWnd, message, wParam, lParam);
}
}  // namespace

TEST_F(DockingPictures, TwoCaptionedShareBarsInTheGradientStyle) {
  SetDrawStyle(3);
  TwoCaptionedBars();
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(Top()->m_hWnd, image, true));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/dock_row_gradient.bmp"), 2));
}

TEST_F(DockingPictures, TwoCaptionedShareBarsInTheClassicStyle) {
  SetDrawStyle(1);
  TwoCaptionedBars();
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(Top()->m_hWnd, image, true));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/dock_row_classic.bmp"), 2));
}

TEST_F(DockingPictures, AFloatingBarInItsFrame) {
  SetDrawStyle(3);
  CCountingBar* pBar = MakeBar(m_pFrame, 101, "Floating", kCaptionedBar);
  ASSERT_NE(pBar, nullptr);
  pBar->m_szFloat = CSize(160, 80);
  m_pFrame->FloatControlBar(pBar, CPoint(600, 300));
  PumpAll();
  CFrameWnd* pMini = pBar->GetParentFrame();
  ASSERT_TRUE(pMini != NULL && pMini->IsKindOf(RUNTIME_CLASS(SECMiniDockFrameWnd)));
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(pMini->m_hWnd, image, false));
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/dock_floating.bmp"), 2));
}

TEST_F(DockingPictures, TheSplitterDragShowsHatchedFeedback) {
  SetDrawStyle(1);
  TwoCaptionedBars();
  m_pFrame->UpdateWindow();
  WNDCLASSA wc = {};
  wc.lpfnWndProc = FeedbackProc;
  wc.hInstance = ::GetModuleHandleA(NULL);
  wc.lpszClassName = "DockingFeedbackProbe";
  ::RegisterClassA(&wc);
  HWND hProbe = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, wc.hInstance, NULL);
  ASSERT_TRUE(hProbe != NULL);
  g_pFeedbackFrame = m_pFrame;
  g_rectFeedback = RectIn(Top(), m_pFrame);
  SECDockBarSplitter* pSplitter = NULL;
  for (INT_PTR i = 0; i < Top()->GetSplitters().GetSize(); i++) {
    SECDockBarSplitter* p = static_cast<SECDockBarSplitter*>(Top()->GetSplitters()[i]);
    if (p->m_nKind == 1) pSplitter = p;
  }
  ASSERT_NE(pSplitter, nullptr);
  CPoint ptFrom = pSplitter->m_rect.CenterPoint();
  Top()->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptFrom.x - 60, ptFrom.y));
  ::PostMessageA(hProbe, WM_APP, 0, 0);
  Top()->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Top()->OnSplitterDragged(pSplitter, ptFrom.x, ptFrom.y), 0);
  ::DestroyWindow(hProbe);
  ASSERT_GT(g_feedback.width, 0);
  EXPECT_TRUE(QvMatchesGolden(g_feedback, FixturePath("golden/dock_splitter_feedback.bmp"), 2));
}

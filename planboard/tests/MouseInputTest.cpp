// Real mouse input from the window test support, as the board's drag code sees it: a window
// that polls the physical button state after the press (as a drag does) sees the button down
// for the whole hold and the cursor travel to the target; a window that only takes messages
// receives the press, moves of at least 2 pixels with the button flag, and the release.
#include "WinMouseInput.h"
#include "WinPump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct MouseLog {
  bool bPoll = false;  // poll the button after the press, as a drag does
  POINT down = {-1, -1}, up = {-1, -1};
  DWORD dwDownTick = 0, dwPollEnd = 0;
  bool bAsyncDownAtPress = false;
  std::vector<POINT> polled;  // cursor (screen) while polling
  std::vector<POINT> moves;   // client points of WM_MOUSEMOVE with the button down
  int nMovesAsyncDown = 0;    // of them, with the button down by GetAsyncKeyState
};
MouseLog* g_pMouseLog = nullptr;

POINT MouseLParamPoint(LPARAM l) { return POINT{(short)LOWORD(l), (short)HIWORD(l)}; }

LRESULT CALLBACK MouseLogProc(HWND h, UINT nMsg, WPARAM w, LPARAM l) {
  MouseLog* p = g_pMouseLog;
  if (p != nullptr) {
    if (nMsg == WM_LBUTTONDOWN) {
      p->down = MouseLParamPoint(l);
      p->dwDownTick = GetTickCount();
      p->bAsyncDownAtPress = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
      if (p->bPoll) {
        // The drag's loop: read the cursor, pause, peek without removing, until the
        // physical button is up.
        MSG msg;
        while (GetAsyncKeyState(VK_LBUTTON) & 0x8000) {
          POINT pt;
          GetCursorPos(&pt);
          p->polled.push_back(pt);
          Sleep(16);
          PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
          if (GetTickCount() - p->dwDownTick > 8000) break;
        }
        p->dwPollEnd = GetTickCount();
      }
      return 0;
    }
    if (nMsg == WM_MOUSEMOVE && (w & MK_LBUTTON)) {
      p->moves.push_back(MouseLParamPoint(l));
      if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ++p->nMovesAsyncDown;
      return 0;
    }
    if (nMsg == WM_LBUTTONUP) {
      p->up = MouseLParamPoint(l);
      return 0;
    }
  }
  return DefWindowProcA(h, nMsg, w, l);
}

class MouseInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MouseLogProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "QvMouseInputTest";
    RegisterClassA(&wc);
    g_pMouseLog = &log;
    hWnd = CreateWindowExA(WS_EX_TOPMOST, "QvMouseInputTest", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, NULL, NULL,
                           GetModuleHandleA(NULL), NULL);
    ASSERT_NE(hWnd, (HWND)NULL);
    SetForegroundWindow(hWnd);
    UpdateWindow(hWnd);
    ASSERT_TRUE(PumpUntilReadyForInput(hWnd));
  }
  void TearDown() override {
    if (hWnd != NULL) DestroyWindow(hWnd);
    g_pMouseLog = nullptr;
  }
  bool WaitForRelease() {
    return PumpUntil([this] { return log.up.x >= 0; }, 3000);
  }
  MouseLog log;
  HWND hWnd = NULL;
};
}  // namespace

TEST_F(MouseInputTest, APollingDragSeesTheButtonDownUntilTheRelease) {
  log.bPoll = true;
  QvMouseScript script;
  script.Place(150, 150).Press().Hold(200).Glide(250, 160, 4, 16).Release();
  ASSERT_TRUE(script.Play());
  ASSERT_TRUE(WaitForRelease());
  EXPECT_EQ(log.down.x, 50);
  EXPECT_EQ(log.down.y, 50);
  EXPECT_TRUE(log.bAsyncDownAtPress);
  EXPECT_GE(script.GetReleaseTick() - script.GetPressTick(), 200u);
  EXPECT_GE(log.dwPollEnd - log.dwDownTick, 160u) << "the poll saw the button held";
  ASSERT_FALSE(log.polled.empty());
  int nMaxX = 0;
  for (const POINT& pt : log.polled) nMaxX = pt.x > nMaxX ? pt.x : nMaxX;
  EXPECT_EQ(nMaxX, 250) << "the cursor travelled to the target while the button was down";
  EXPECT_EQ(log.up.x, 150);
  EXPECT_EQ(log.up.y, 60);
}

TEST_F(MouseInputTest, AWindowReceivesThePressTheMovesAndTheRelease) {
  QvMouseScript script;
  script.Place(120, 120).Press().Hold(160).Glide(200, 140, 2, 10).Release();
  ASSERT_TRUE(script.Play());
  ASSERT_TRUE(WaitForRelease());
  EXPECT_EQ(log.down.x, 20);
  EXPECT_EQ(log.down.y, 20);
  ASSERT_GE(log.moves.size(), 5u);
  EXPECT_GT(log.nMovesAsyncDown, 0);
  // The display reports a moved cursor late, so a step may be followed by the report of the
  // step before it (the last move the window sees may be the one before the target): every
  // point lies on the way, the way forward goes in steps of 2 px or more, and it reaches
  // the target.
  int nFurthest = log.down.x;
  for (size_t i = 0; i < log.moves.size(); ++i) {
    const POINT& pt = log.moves[i];
    EXPECT_TRUE(pt.x >= 20 && pt.x <= 100 && pt.y >= 20 && pt.y <= 40) << pt.x << "," << pt.y;
    if (pt.x > nFurthest) {
      EXPECT_GE(pt.x - nFurthest, 2) << "move " << i;
      nFurthest = pt.x;
    }
  }
  EXPECT_EQ(nFurthest, 100);
  EXPECT_EQ(log.up.x, 100);
  EXPECT_EQ(log.up.y, 40);
  EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000) << "no button is left pressed";
}

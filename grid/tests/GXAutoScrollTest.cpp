// Auto-scroll with a fake clock and pointer: held 30 pixels below the cells the grid scrolls
// ever faster (the interval falls 3 ms a step to 0, then the count factor grows by 2 to 80,
// 8 rows a step); coming nearer starts slow again; inside the cells nothing scrolls but the
// grid is still fed mouse moves.
#include "GXAutoScroll.h"
#include "GXGridTestSupport.h"

#include <utility>
#include <vector>

namespace gxauto {

class CFakeAutoScroll : public CGXAutoScrollPlugin {
public:
  explicit CFakeAutoScroll(CGXGridCore* pGrid) : CGXAutoScrollPlugin(pGrid) {}
  DWORD Now() override { return m_dwNow; }
  CPoint CursorPos() override { return m_pt; }
  void SendMouseMove(CPoint) override { ++m_nMoves; }
  void SendKey(UINT nKey, LPARAM lData) override { keys.push_back({nKey, lData}); }
  std::vector<std::pair<UINT, LPARAM>> keys;
  void Begin() {
    m_pGrid->m_bAutoScrollRows = TRUE;
    m_pGrid->m_bAutoScrollCols = FALSE;
    m_pGrid->m_bAutoScrollRequest = TRUE;
    Start();
  }
  DWORD m_dwNow = 0;
  CPoint m_pt;
  int m_nMoves = 0;
};

class AutoScrollTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    grid.reset(new CTestGrid(400, 300));
    grid->Init(100000, 5);
    grid->SetRowHeight(0, 100000, 10, NULL, 0);
    scroll.reset(new CFakeAutoScroll(grid.get()));
    m_nBottom = grid->GetGridRect().bottom;
  }
  void TearDown() override {
    scroll.reset();
    grid.reset();
    GridCoreTest::TearDown();
  }
  // One timer step a second later; the rows it scrolled.
  DWORD Step() {
    const DWORD nTop = grid->GetTopRow();
    scroll->m_dwNow += 1000;
    scroll->Tick();
    return grid->GetTopRow() - nTop;
  }
  std::unique_ptr<CTestGrid> grid;
  std::unique_ptr<CFakeAutoScroll> scroll;
  int m_nBottom = 0;
};

TEST_F(AutoScrollTest, HeldBelowTheCellsItScrollsEverFasterUpToEightRowsAStep) {
  scroll->m_pt = CPoint(50, m_nBottom + 29);  // 30 pixels beyond the last one inside
  scroll->Begin();
  EXPECT_EQ(Step(), 1u);
  EXPECT_EQ(scroll->m_nInterval, 77);
  for (int i = 0; i < 25; ++i) Step();
  EXPECT_EQ(scroll->m_nInterval, 2);
  EXPECT_EQ(scroll->m_nStep, 1);
  Step();
  EXPECT_EQ(scroll->m_nInterval, 0);
  EXPECT_EQ(scroll->m_nStep, 3);
  for (int i = 0; i < 38; ++i) Step();
  EXPECT_EQ(scroll->m_nStep, 79);
  EXPECT_EQ(Step(), 7u);
  EXPECT_EQ(scroll->m_nStep, 80);  // at most 80
  EXPECT_EQ(Step(), 8u);
  EXPECT_EQ(scroll->m_nStep, 80);
  // Nearer again: slow.
  scroll->m_pt.y -= 10;
  EXPECT_EQ(Step(), 8u);  // this step still used the factor it had
  EXPECT_EQ(scroll->m_nInterval, 80);
  EXPECT_EQ(scroll->m_nStep, 1);
  EXPECT_EQ(Step(), 1u);
}

TEST_F(AutoScrollTest, InsideTheCellsNothingScrollsButMovesAreFed) {
  scroll->m_pt = CPoint(50, 50);
  scroll->Begin();
  const int nMoves = scroll->m_nMoves;
  EXPECT_EQ(Step(), 0u);
  EXPECT_EQ(scroll->m_nMoves, nMoves + 1);
  // Between steps a pointer that moved more than 5 pixels is fed at once.
  scroll->m_dwNow += 5;
  scroll->m_pt.x += 6;
  scroll->Tick();
  EXPECT_EQ(scroll->m_nMoves, nMoves + 2);
  EXPECT_EQ(scroll->m_nMouseCheck, 100);
  scroll->m_dwNow += 5;
  scroll->Tick();  // still, and the check interval has not passed
  EXPECT_EQ(scroll->m_nMoves, nMoves + 2);
  EXPECT_EQ(grid->GetTopRow(), 1u);
}

// A fixed direction scrolls whatever the pointer does, once the interval (falling 1 ms a
// step) is below 40 ms; no mouse moves are fed.
TEST_F(AutoScrollTest, AFixedDirectionScrollsWithoutThePointer) {
  scroll->m_pt = CPoint(50, 50);  // inside the cells
  grid->m_nAutoScrollDirection = 3;
  scroll->Begin();
  DWORD nScrolled = 0;
  for (int i = 0; i < 41; ++i) nScrolled += Step();
  EXPECT_EQ(nScrolled, 0u);
  EXPECT_EQ(scroll->m_nInterval, 39);
  EXPECT_EQ(Step(), 1u);
  for (int i = 0; i < 58; ++i) Step();
  EXPECT_EQ(scroll->m_nStep, 41) << "20 steps at interval 0";
  EXPECT_EQ(Step(), 4u);
  EXPECT_EQ(scroll->m_nMoves, 0);
  grid->m_bAutoScrollStop = TRUE;
  LRESULT lResult = 0;
  scroll->HandleMessage(WM_TIMER, 992, 0, lResult);
  EXPECT_FALSE(scroll->IsRunning());
  EXPECT_EQ(grid->m_nAutoScrollDirection, -1) << "stopping ends the fixed direction";
}

// Key mode repeats the held key once the interval (falling 4 ms a step) is below 40 ms, with a
// repeat count of the factor / 5; the key itself keeps it going, another key, Esc or the
// key's release stops it.
TEST_F(AutoScrollTest, KeyModeRepeatsTheHeldKey) {
  grid->m_bAutoScrollKeyMode = TRUE;
  grid->m_nAutoScrollKey = VK_DOWN;
  grid->m_lAutoScrollKeyData = MAKELONG(1, 0x50);
  scroll->Begin();
  for (int i = 0; i < 11; ++i) Step();
  EXPECT_TRUE(scroll->keys.empty());
  Step();
  ASSERT_EQ(scroll->keys.size(), 1u);
  EXPECT_EQ(scroll->keys[0].first, (UINT)VK_DOWN);
  EXPECT_EQ(scroll->keys[0].second, (LPARAM)MAKELONG(1, 0x50));
  for (int i = 0; i < 12; ++i) Step();  // interval 0 after step 20, factor 1 + 2 * 4 = 9
  EXPECT_EQ(scroll->m_nStep, 9);
  Step();  // sends with factor 9 (repeat 1), then raises it to 11
  EXPECT_EQ(LOWORD(scroll->keys.back().second), 1);
  Step();
  EXPECT_EQ(LOWORD(scroll->keys.back().second), 2) << "factor 11: repeat count 2";
  EXPECT_EQ(scroll->m_nMoves, 0);
  const struct {
    UINT msg;
    WPARAM key;
    BOOL bStops;
  } cases[] = {{WM_KEYDOWN, VK_DOWN, FALSE}, {WM_KEYDOWN, VK_ESCAPE, TRUE}, {WM_KEYDOWN, VK_UP, TRUE},
               {WM_KEYUP, VK_DOWN, TRUE}};
  for (const auto& c : cases) {
    grid->m_bAutoScrollKeyMode = TRUE;
    scroll->Begin();
    LRESULT lResult = 0;
    scroll->HandleMessage(c.msg, c.key, 0, lResult);
    EXPECT_EQ(!scroll->IsRunning(), c.bStops) << c.msg << " " << c.key;
    if (c.bStops) {
      EXPECT_FALSE(grid->m_bAutoScrollKeyMode);
    }
  }
}

// The grid starts key mode for a handled navigation key only with key auto-scroll allowed.
TEST_F(AutoScrollTest, ANavigationKeyStartsKeyModeWhenAllowed) {
  grid->m_pAutoScrollPlugin = scroll.get();
  grid->SetCurrentCell(5, 2, 0);
  grid->OnGridKeyDown(VK_DOWN, 1, 0x50);
  EXPECT_FALSE(grid->m_bAutoScrollKeyMode) << "not allowed by default";
  grid->m_bKeyAutoScroll = TRUE;
  grid->OnGridKeyDown(VK_DOWN, 1, 0x50);
  EXPECT_TRUE(grid->m_bAutoScrollKeyMode);
  EXPECT_EQ(grid->m_nAutoScrollKey, (UINT)VK_DOWN);
  EXPECT_EQ(grid->m_lAutoScrollKeyData, (LPARAM)MAKELONG(1, 0x50));
  EXPECT_TRUE(grid->m_bAutoScrollRequest);
  grid->m_bAutoScrollKeyMode = FALSE;
  grid->OnGridKeyDown(VK_F2, 1, 0);
  EXPECT_FALSE(grid->m_bAutoScrollKeyMode) << "not a navigation key";
  if (grid->m_nAutoScrollTimer != 0) ::KillTimer(grid->m_wnd.m_hWnd, 992);
  grid->m_pAutoScrollPlugin = NULL;
}

}  // namespace gxauto

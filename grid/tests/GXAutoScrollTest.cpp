// Auto-scroll with a fake clock and pointer: held 30 pixels below the cells the grid scrolls
// ever faster (the interval falls 3 ms a step to 0, then the count factor grows by 2 to 80,
// 8 rows a step); coming nearer starts slow again; inside the cells nothing scrolls but the
// grid is still fed mouse moves.
#include "GXAutoScroll.h"
#include "GXGridTestSupport.h"

namespace gxauto {

class CFakeAutoScroll : public CGXAutoScrollPlugin {
public:
  explicit CFakeAutoScroll(CGXGridCore* pGrid) : CGXAutoScrollPlugin(pGrid) {}
  DWORD Now() override { return m_dwNow; }
  CPoint CursorPos() override { return m_pt; }
  void SendMouseMove(CPoint) override { ++m_nMoves; }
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

}  // namespace gxauto

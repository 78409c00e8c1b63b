// The long-operation feature's display on a test clock: delays, the texts sent to the main
// frame's message line, nesting and the display lock, the Esc question, and deep nesting.
#include <afxwin.h>

#include <string>
#include <vector>

#include "GXGridTestSupport.h"

namespace gxlongop {

// The fake clock, moved only by the tests. Each delay is therefore an exact tick count, and no
// test waits in real time.
DWORD g_nNow = 0;
DWORD AFXAPI TestTicks() { return g_nNow; }

// A main window that is a frame as far as the long operation asks, recording its message line.
class CMessageLine : public CWnd {
public:
  BOOL IsFrameWnd() const override { return TRUE; }
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == 0x0362) {
      texts.push_back(l != 0 ? (LPCSTR)l : "");
      return 0;
    }
    return CWnd::WindowProc(msg, w, l);
  }
  std::string Last() const { return texts.empty() ? "<none>" : texts.back(); }
  std::vector<std::string> texts;
};

class LongOpDisplayTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXEnableLongOperation();
    m_line.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 10, 10, NULL, NULL);
    m_pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &m_line;
    g_nNow = 1000;
    GXGetWaitState()->m_nSpinnerStep = 0;  // the spinner goes on from operation to operation
    // Installed before a test creates its first operation, so the operation's start tick comes
    // from g_nNow. The call returns the previous source, which TearDown puts back.
    m_pOldTicks = CGXLongOperation::SetTickSource(TestTicks);
  }
  void TearDown() override {
    CGXLongOperation::SetTickSource(m_pOldTicks);
    // The application gets its old main window back before m_line is destroyed, so it never points
    // at a dead window.
    AfxGetApp()->m_pMainWnd = m_pOldMain;
    m_line.DestroyWindow();
    GridCoreTest::TearDown();
  }
  CMessageLine m_line;
  CWnd* m_pOldMain = NULL;
  GXTICKSOURCE m_pOldTicks = NULL;
};

TEST_F(LongOpDisplayTest, NothingBeforeTheFirstDelayThenEveryIntervalThenDone) {
  {
    CGXLongOperation op;
    // The first delay must be exceeded, not just reached: 1750 - 1000 = 750 shows nothing, 751
    // does.
    g_nNow += 750;
    EXPECT_FALSE(op.NeedMessages());
    EXPECT_EQ(0u, m_line.texts.size());
    EXPECT_FALSE(GXGetWaitState()->m_bCursorShown);
    g_nNow += 1;
    EXPECT_TRUE(op.NeedMessages());
    EXPECT_EQ("Processing...  -", m_line.Last());
    EXPECT_TRUE(GXGetWaitState()->m_bCursorShown);
    // The next interval counts from the last display at 1751: 3251 is exactly 1500 later and still
    // silent, 3252 is due and turns the spinner from - to \.
    g_nNow += 1500;
    EXPECT_FALSE(op.NeedMessages());
    g_nNow += 1;
    EXPECT_TRUE(op.NeedMessages());
    EXPECT_EQ("Processing...  \\", m_line.Last());
    CGXLongOperation::SetPercentDone(150);  // shows as 100
    g_nNow += 1501;
    // Starts TRUE to prove that DoMessages itself writes FALSE.
    BOOL bCanceled = TRUE;
    EXPECT_TRUE(op.DoMessages(bCanceled));
    EXPECT_FALSE(bCanceled);
    EXPECT_EQ("Processing... 100%.    Press ESC to cancel", m_line.Last());
  }
  // Sent when the outermost operation is destroyed at the end of the block.
  EXPECT_EQ("Done.", m_line.Last());
  EXPECT_EQ(-1, CGXLongOperation::GetCurrentLevel());
}

TEST_F(LongOpDisplayTest, ANestedTextShowsAndLevelsBelowALockedLevelAreSilent) {
  CGXLongOperation outer;
  CGXLongOperation::SetPercentDone(40);
  {
    CGXLongOperation inner;
    inner.SetStatusText("Sorting rows");
    g_nNow += 800;
    EXPECT_TRUE(inner.NeedMessages());
    EXPECT_EQ("Sorting rows  40%. ", m_line.Last());
  }
  // Set from level 0, the lock silences the operation at level 1 below.
  CGXLongOperation::SetLockedState(TRUE);
  {
    CGXLongOperation inner;
    inner.SetStatusText("hidden");
    // Longer than both the first delay and the interval, so only the lock can explain the silence.
    // Counting texts also catches a repeat of the same text.
    g_nNow += 2000;
    const size_t n = m_line.texts.size();
    inner.NeedMessages();
    EXPECT_EQ(n, m_line.texts.size());
  }
  CGXLongOperation::SetLockedState(FALSE);
}

TEST_F(LongOpDisplayTest, EscAsksWithYesAndNoAndNoGoesOn) {
  // No comes first and must leave the abort state clear; each answer gets a fresh operation.
  for (int nAnswer : {IDNO, IDYES}) {
    CGXLongOperation op;
    g_nNow += 800;
    ::PostMessageA(m_line.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    CPromptScript prompts;
    prompts.Answer(nAnswer);
    BOOL bCanceled = FALSE;
    EXPECT_TRUE(op.DoMessages(bCanceled));
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_STREQ("Do you want to abort the operation?", prompts.GetText(0));
    // The low four bits hold the button set, so icon flags do not matter.
    EXPECT_EQ((UINT)MB_YESNO, prompts.GetRecord(0).nType & 0xF);
    EXPECT_EQ(nAnswer == IDYES, !!bCanceled);
    EXPECT_EQ(nAnswer == IDYES, !!CGXLongOperation::GetAbortState());
  }
}

TEST_F(LongOpDisplayTest, SixtyFiveNestedOperationsKeepTheirTextsAndLongTextsAreNotCut) {
  // Emptied with pop_back, so the innermost operation ends first, as nested scopes would end.
  std::vector<std::unique_ptr<CGXLongOperation>> ops;
  for (int i = 0; i < 65; ++i) {
    ops.emplace_back(new CGXLongOperation);
    ops.back()->SetStatusText(("level " + std::to_string(i)).c_str());
  }
  EXPECT_EQ(64, CGXLongOperation::GetCurrentLevel());
  g_nNow += 800;
  EXPECT_TRUE(ops.back()->NeedMessages());
  EXPECT_EQ("level 64  -", m_line.Last());
  const std::string sLong(300, 'x');
  ops.back()->SetStatusText(sLong.c_str());
  g_nNow += 1600;
  EXPECT_TRUE(ops.back()->NeedMessages());
  EXPECT_EQ(sLong + "  \\", m_line.Last());
  while (!ops.empty()) ops.pop_back();
  EXPECT_EQ(-1, CGXLongOperation::GetCurrentLevel());
}

}  // namespace gxlongop

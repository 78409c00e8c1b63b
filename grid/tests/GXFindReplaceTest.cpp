// Find and replace in an edit-control grid on the private display: replace-all replaces each
// original occurrence once, stays in its column, keeps long texts whole and is one undo step
// (rolled back when a confirmed cancel ends it); searches ignore case unless asked, never
// leave the column, never wrap, and upwards from the first data row end at once; the
// replace dialog opened over the find dialog takes its place with the same texts.
#include <afxdlgs.h>

#include <string>

#include "GXFindReplace.h"
#include "GXFindReplaceState.h"
#include "GXInPlaceTestSupport.h"
#include "GXLongOperation.h"

namespace gxfr {

// A long operation whose user cancels the replace-all at its first check (after 100 rows)
// and confirms the rollback.
class CCancellingLongOp : public CGXAbstractLongOperationImp {
public:
  void Start(CGXLongOperation*) override { ++m_nDepth; }
  void End(CGXLongOperation*) override { --m_nDepth; }
  int m_nDepth = 0;
  void FreeStatusText(CGXLongOperation*) override {}
  int SetStatusText(CGXLongOperation*, LPCSTR, BOOL) override { return 0; }
  BOOL DoMessages(CGXLongOperation*, BOOL& bCanceled) override {
    // Only the replace-all itself (the outermost operation) is cancelled.
    bCanceled = m_nDepth == 1;
    if (bCanceled) GXGetWaitState()->m_bRollbackConfirmed = TRUE;
    return TRUE;
  }
  BOOL NeedMessages(CGXLongOperation*) override { return TRUE; }
  void ProcessMessages(CGXLongOperation*) override {}
};

class FindReplaceTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterFindReplace();
    *GXGetFindReplaceState() = GX_FR_STATE();
  }
  void TearDown() override {
    GX_FR_STATE* s = GXGetFindReplaceState();
    if (s->m_pFindReplaceDlg != NULL && ::IsWindow(s->m_pFindReplaceDlg->m_hWnd))
      s->m_pFindReplaceDlg->DestroyWindow();
    *s = GX_FR_STATE();
    InPlaceTest::TearDown();
  }
  void Set(DWORD r, DWORD c, LPCSTR psz) { m_pGrid->SetValueRange(CGXRange(r, c, r, c), psz); }
  CString Get(DWORD r, DWORD c) { return m_pGrid->GetValueRowCol(r, c); }
  void Current(DWORD r, DWORD c) { ASSERT_TRUE(m_pGrid->SetCurrentCell(r, c, GX_UPDATENOW)); }
  DWORD CurrentRow() {
    DWORD r = 0, c = 0;
    m_pGrid->GetCurrentCell(r, c);
    return r;
  }
};

TEST_F(FindReplaceTest, ReplaceAllReplacesEachOriginalOccurrenceOnceDownItsColumn) {
  MakeGrid();
  ASSERT_NE(m_pGrid->GetFeature(gxFeatureFindReplace), nullptr);
  const std::string sLong(1500, 'a');
  Set(1, 2, "a above");  // above the current cell: no wrap
  Set(2, 2, "a");
  Set(3, 2, "banana");
  Set(4, 2, "xyz");
  Set(5, 2, "AbA");
  Set(6, 2, sLong.c_str());
  Set(3, 3, "a other column");
  m_pGrid->GetParam()->EmptyUndoList();
  Current(2, 2);
  EXPECT_TRUE(m_pGrid->ReplaceAllText("a", "aa", FALSE));
  EXPECT_STREQ(Get(1, 2), "a above");
  EXPECT_STREQ(Get(2, 2), "aa");
  EXPECT_STREQ(Get(3, 2), "baanaanaa");
  EXPECT_STREQ(Get(4, 2), "xyz");
  EXPECT_STREQ(Get(5, 2), "aabaa");  // without match case "A" is found too
  EXPECT_EQ(Get(6, 2).GetLength(), 3000);  // a long text is stored whole
  EXPECT_STREQ(Get(3, 3), "a other column");
  // One undo step restores every cell.
  ASSERT_TRUE(m_pGrid->Undo());
  EXPECT_STREQ(Get(2, 2), "a");
  EXPECT_STREQ(Get(3, 2), "banana");
  EXPECT_STREQ(Get(5, 2), "AbA");
  EXPECT_EQ(Get(6, 2).GetLength(), 1500);
}

TEST_F(FindReplaceTest, ReplaceAllWithMatchCaseAndNothingFound) {
  MakeGrid();
  Set(2, 1, "AbA");
  Set(3, 1, "ya");
  Current(1, 1);
  EXPECT_TRUE(m_pGrid->ReplaceAllText("a", "x", TRUE));
  EXPECT_STREQ(Get(2, 1), "AbA");  // no lower-case "a" there
  EXPECT_STREQ(Get(3, 1), "yx");
  EXPECT_FALSE(m_pGrid->ReplaceAllText("zz", "x", TRUE));
}

TEST_F(FindReplaceTest, SearchesIgnoreCaseStayInTheColumnAndNeverWrap) {
  MakeGrid();
  Set(1, 2, "abc first");
  Set(4, 3, "abc beside");
  Set(6, 2, "xx abc");
  Current(2, 2);
  EXPECT_TRUE(m_pGrid->FindNextText("ABC", TRUE, FALSE));
  EXPECT_EQ(CurrentRow(), 6u);
  Current(2, 2);
  EXPECT_FALSE(m_pGrid->FindNextText("ABC", TRUE, TRUE));  // match case: no hit
  EXPECT_EQ(CurrentRow(), 2u);
  Current(7, 2);
  EXPECT_FALSE(m_pGrid->FindNextText("zzz", TRUE, FALSE));  // to the end, no wrap to row 1
  EXPECT_EQ(CurrentRow(), 7u);
  Current(3, 2);
  EXPECT_TRUE(m_pGrid->FindNextText("abc", FALSE, FALSE));  // upwards
  EXPECT_EQ(CurrentRow(), 1u);
  Set(1, 2, "");
  Current(1, 2);
  EXPECT_FALSE(m_pGrid->FindNextText("abc", FALSE, FALSE));  // up from the first data row
  EXPECT_EQ(CurrentRow(), 1u);
}

TEST_F(FindReplaceTest, TheEditControlFindsAndReplacesInsideTheCurrentCell) {
  MakeGrid();
  Set(2, 1, "one two one");
  Set(5, 1, "one");
  Current(2, 1);
  // The first occurrence in the current cell is selected, then the second, then the next cell.
  EXPECT_TRUE(m_pGrid->FindNextText("ONE", TRUE, FALSE));
  CString sSel;
  ASSERT_TRUE(Edit()->GetSelectedText(sSel));
  EXPECT_STREQ(sSel, "one");
  EXPECT_EQ(CurrentRow(), 2u);
  EXPECT_TRUE(m_pGrid->ReplaceSelection("one", TRUE, FALSE, "1"));
  EXPECT_EQ(CurrentRow(), 2u);  // the second "one" of the cell is next
  EXPECT_TRUE(m_pGrid->ReplaceSelection("one", TRUE, FALSE, "1"));
  EXPECT_EQ(CurrentRow(), 5u);
  EXPECT_STREQ(Get(2, 1), "1 two 1");
}

TEST_F(FindReplaceTest, ACancelledReplaceAllIsRolledBack) {
  MakeGrid();
  m_pGrid->GetParam()->GetData()->StoreRowCount(300);
  for (DWORD r = 1; r <= 300; ++r) Set(r, 1, "a");
  m_pGrid->GetParam()->EmptyUndoList();
  Current(1, 1);
  CGXAbstractLongOperationImp* pOld = GXGetAppData()->m_pLongOperationImp;
  CCancellingLongOp cancel;
  GXGetAppData()->m_pLongOperationImp = &cancel;
  const BOOL b = m_pGrid->ReplaceAllText("a", "b", FALSE);
  GXGetAppData()->m_pLongOperationImp = pOld;
  GXGetWaitState()->m_bRollbackConfirmed = FALSE;
  EXPECT_FALSE(b);
  for (DWORD r : {1u, 50u, 99u, 100u, 300u}) EXPECT_STREQ(Get(r, 1), "a") << "row " << r;
  EXPECT_EQ(m_pGrid->GetParam()->GetUndoList().GetCount(), 0);
}

// A clock that runs 10 ms per reading: the long operation's first display is due only after
// many checks, as in real time, and a check right after a display is not due.
DWORD AFXAPI FindReplaceTest_Ticks() {
  static DWORD s_dwTicks = 0;
  return s_dwTicks += 10;
}

// Esc pressed during a long replace-all is seen at a due check and asks; Retry cancels and
// rolls back.
TEST_F(FindReplaceTest, EscDuringReplaceAllAsksAndRollsBack) {
  MakeGrid();
  const DWORD nRows = 10000;
  m_pGrid->GetParam()->GetData()->StoreRowCount(nRows);
  for (DWORD r = 1; r <= nRows; ++r) Set(r, 1, "a");
  m_pGrid->GetParam()->EmptyUndoList();
  Current(1, 1);
  GXEnableLongOperation();
  CGXLongOperation::SetTickSource(FindReplaceTest_Ticks);
  ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
  BOOL b;
  int nPrompts;
  {
    CPromptScript prompts;
    prompts.Answer(IDRETRY);
    b = m_pGrid->ReplaceAllText("a", "b", FALSE);
    nPrompts = prompts.GetCount();
  }
  CGXLongOperation::SetTickSource(NULL);
  GXGetWaitState()->m_bRollbackConfirmed = FALSE;
  EXPECT_EQ(nPrompts, 1);
  EXPECT_FALSE(b);
  for (DWORD r : {1ul, 5000ul, (unsigned long)nRows}) EXPECT_STREQ(Get(r, 1), "a") << "row " << r;
}

TEST_F(FindReplaceTest, ReplaceOpenedOverFindTakesItsPlaceWithTheSameTexts) {
  MakeGrid();
  Current(1, 1);
  GX_FR_STATE* s = GXGetFindReplaceState();
  s->m_strFind = "needle";
  s->m_strReplace = "pin";
  m_pGrid->ShowFindReplaceDialog(TRUE);
  CFindReplaceDialog* pFind = s->m_pFindReplaceDlg;
  ASSERT_NE(pFind, nullptr);
  EXPECT_TRUE(s->m_bFindOnly);
  HWND hFind = pFind->m_hWnd;
  m_pGrid->ShowFindReplaceDialog(FALSE);
  Pump();
  EXPECT_FALSE(::IsWindow(hFind));
  ASSERT_NE(s->m_pFindReplaceDlg, nullptr);
  EXPECT_FALSE(s->m_bFindOnly);
  EXPECT_STREQ(s->m_pFindReplaceDlg->GetFindString(), "needle");
  EXPECT_STREQ(s->m_pFindReplaceDlg->GetReplaceString(), "pin");
}

}  // namespace gxfr

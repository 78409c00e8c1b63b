// Update hints between two grid views of one document, side by side in a static splitter:
// the grid id decides who receives, scrolling one pane brings the other to the same top row,
// storing the current cell answers the AND of all views, and with hints off nothing follows.
#include <afxext.h>

#include "GXGridTestSupport.h"
#include "GXGridView.h"
#include "GXCellsCopyMove.h"
#include "GXSortImp.h"
#include "GXTabWndInterface.h"
#include "GXUpdateHint.h"
#include "GXUserSelectRange.h"
#include "WinPump.h"

namespace gxhint {

class CHintDoc : public CDocument {
public:
  CGXGridParam m_param;
};

class CHintView : public CGXGridView {
  DECLARE_DYNCREATE(CHintView)
public:
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CHintDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CGXGridView::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  // Counts the redraws another view asked for.
  void Redraw(UINT flags, BOOL bCreateHint) override {
    if (!bCreateHint) ++m_nHintRedraws;
    CGXGridView::Redraw(flags, bCreateHint);
  }
  BOOL TransferCurrentCell(BOOL bSave, UINT flags, BOOL bCreateHint) override {
    BOOL b = CGXGridView::TransferCurrentCell(bSave, flags, bCreateHint);
    return m_bFailTransfer ? FALSE : b;
  }
  void UpdateSelectRange(const CGXRange& range, const CGXRangeList* pOld, BOOL bCreateHint) override {
    if (!bCreateHint) m_hintSelected = range;
    CGXGridView::UpdateSelectRange(range, pOld, bCreateHint);
  }
  int m_nHintRedraws = 0;
  CGXRange m_hintSelected;
  BOOL m_bFailTransfer = FALSE;
};
IMPLEMENT_DYNCREATE(CHintView, CGXGridView)

class UpdateHintTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterUpdateHints();
    GXRegisterUserSelectRange();
    m_doc.m_bAutoDelete = FALSE;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "hints", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    m_pSplitter = new CSplitterWnd;
    ASSERT_TRUE(m_pSplitter->CreateStatic(m_pFrame, 1, 2));
    ASSERT_TRUE(m_pSplitter->CreateView(0, 0, RUNTIME_CLASS(CHintView), CSize(300, 400), &context));
    ASSERT_TRUE(m_pSplitter->CreateView(0, 1, RUNTIME_CLASS(CHintView), CSize(300, 400), &context));
    m_pFrame->RecalcLayout();
    m_pLeft = static_cast<CHintView*>(m_pSplitter->GetPane(0, 0));
    m_pRight = static_cast<CHintView*>(m_pSplitter->GetPane(0, 1));
    m_pLeft->OnInitialUpdate();
    m_pRight->OnInitialUpdate();
    m_doc.m_param.GetData()->StoreRowCount(300);
    m_doc.m_param.GetData()->StoreColCount(30);
    m_pLeft->UpdateScrollbars(TRUE, FALSE);
    m_pRight->UpdateScrollbars(TRUE, FALSE);
    m_pLeft->m_nHintRedraws = m_pRight->m_nHintRedraws = 0;
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
    delete m_pSplitter;
    GridCoreTest::TearDown();
  }
  CHintDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CSplitterWnd* m_pSplitter = NULL;
  CHintView* m_pLeft = NULL;
  CHintView* m_pRight = NULL;
};

TEST_F(UpdateHintTest, TheGridIdDecidesWhichViewsReceive) {
  ASSERT_TRUE(m_pLeft->m_bHintsEnabled);
  ASSERT_TRUE(m_pLeft->m_bIsViewContext);
  m_pRight->m_nHintId = 5;
  const struct {
    int nGridId;
    int nExpected;
  } cases[] = {{-1, 1}, {5, 1}, {0, 0}, {7, 0}};
  for (const auto& c : cases) {
    m_pRight->m_nHintRedraws = 0;
    CGXGridHint hint(gxHintRedraw, c.nGridId);
    hint.m_flags = GX_INVALIDATE;
    m_pLeft->UpdateAllViews(m_pLeft, 0, &hint);
    EXPECT_EQ(m_pRight->m_nHintRedraws, c.nExpected) << "grid id " << c.nGridId;
    EXPECT_EQ(m_pLeft->m_nHintRedraws, 0);  // never back to the sender
  }
}

TEST_F(UpdateHintTest, ScrollingOnePaneBringsTheOtherToTheSameTopRow) {
  ASSERT_TRUE(m_pLeft->DoScroll(3, 40));
  EXPECT_EQ(m_pLeft->GetTopRow(), 41u);
  EXPECT_EQ(m_pRight->GetTopRow(), 41u);
  m_pRight->SetTopRow(100, GX_INVALIDATE);
  EXPECT_EQ(m_pLeft->GetTopRow(), 100u);
  // The left column is not shared between panes side by side.
  ASSERT_TRUE(m_pLeft->DoScroll(4, 3));
  EXPECT_EQ(m_pLeft->GetLeftCol(), 4u);
  EXPECT_EQ(m_pRight->GetLeftCol(), 1u);
}

TEST_F(UpdateHintTest, StoringTheCurrentCellFailsWhenAnotherViewFails) {
  m_pLeft->SetCurrentCell(2, 2, GX_INVALIDATE);
  EXPECT_TRUE(m_pLeft->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE));
  m_pRight->m_bFailTransfer = TRUE;
  EXPECT_FALSE(m_pLeft->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE));
  EXPECT_TRUE(m_pLeft->TransferCurrentCell(TRUE, GX_UPDATENOW, FALSE));  // no hint: the own result
}

TEST_F(UpdateHintTest, WithHintsOffNoViewFollows) {
  m_pLeft->m_bHintsEnabled = FALSE;  // the sender's switch
  ASSERT_TRUE(m_pLeft->DoScroll(3, 20));
  EXPECT_EQ(m_pRight->GetTopRow(), 1u);
  m_pLeft->Redraw(GX_INVALIDATE, TRUE);
  EXPECT_EQ(m_pRight->m_nHintRedraws, 0);
  m_pLeft->m_bHintsEnabled = TRUE;
  m_pRight->m_bHintsEnabled = FALSE;  // the receiver's: the hint is ignored
  m_pLeft->Redraw(GX_INVALIDATE, TRUE);
  EXPECT_EQ(m_pRight->m_nHintRedraws, 0);
  ASSERT_TRUE(m_pLeft->DoScroll(3, 20));
  EXPECT_EQ(m_pRight->GetTopRow(), 1u);
}

TEST_F(UpdateHintTest, SelectionChangesReachTheOtherView) {
  m_pLeft->SelectRange(CGXRange(2, 2, 4, 4), TRUE, TRUE);
  EXPECT_TRUE(m_pRight->m_hintSelected == CGXRange(2, 2, 4, 4));
  EXPECT_FALSE(m_pLeft->m_hintSelected.IsValid());
}

// With a shared current cell the other view follows a change of the current cell (without
// the focus, and without sending it back); without the option, or with the no-hint flag, it
// stays where it was.
TEST_F(UpdateHintTest, ASharedCurrentCellIsFollowedByTheOtherView) {
  struct Case {
    BOOL bShared;
    UINT flags;
    BOOL bFollows;
  } cases[] = {{TRUE, GX_UPDATENOW, TRUE}, {FALSE, GX_UPDATENOW, FALSE}, {TRUE, GX_UPDATENOW | GX_NOHINT, FALSE}};
  DWORD nRow = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shared " << c.bShared << " flags " << c.flags);
    m_doc.m_param.m_bSyncCurrentCell = c.bShared;
    m_pRight->SetCurrentCell(2, 2, GX_UPDATENOW | GX_NOHINT);
    ::SetFocus(m_pLeft->m_hWnd);
    ASSERT_TRUE(m_pLeft->SetCurrentCell(++nRow, 4, c.flags));
    DWORD r = 0, col = 0;
    ASSERT_TRUE(m_pRight->GetCurrentCell(r, col));
    EXPECT_EQ(r == nRow && col == 4, c.bFollows);
    EXPECT_EQ(::GetFocus(), m_pLeft->m_hWnd);
  }
  m_doc.m_param.m_bSyncCurrentCell = FALSE;
}

// A sheet-naming service that gives every tab the label "Plan A" and records renames.
class CFakeSheetNaming : public CGXAbstractTabWndInterface {
public:
  void SheetName(CWnd* pSheet, CString& sName, BOOL bSet) override { renames.push_back({pSheet, sName, bSet}); }
  CString& GetTabName(CString& sName, CWnd*, int) override {
    sName = "Plan A";
    return sName;
  }
  struct Rename {
    CWnd* pSheet;
    CString sName;
    BOOL bSet;
  };
  std::vector<Rename> renames;
};

TEST_F(UpdateHintTest, ARenamedTabRenamesTheOtherViewsTab) {
  auto* pNaming = new CFakeSheetNaming;
  GXGetAppData()->m_pSheetNaming = pNaming;  // the module data owns it
  m_pLeft->OnTabNameChanged(0);
  EXPECT_STREQ(m_doc.m_param.m_sSheetName, "Plan A");
  ASSERT_EQ(pNaming->renames.size(), 1u);
  EXPECT_EQ(pNaming->renames[0].pSheet, static_cast<CWnd*>(m_pRight));
  EXPECT_STREQ(pNaming->renames[0].sName, "Plan A");
  EXPECT_TRUE(pNaming->renames[0].bSet);
}

TEST_F(UpdateHintTest, SortedRowsRedrawTheOtherView) {
  GXRegisterCellsCopyMove();
  GXCreateSortMoveDataImp();
  for (CHintView* p : {m_pLeft, m_pRight}) p->EnableFeature(gxFeatureSort, new CGXGridSortImp);
  for (DWORD r = 1; r <= 3; ++r) m_pLeft->SetValueRange(CGXRange(r, 1, r, 1), r == 1 ? "c" : r == 2 ? "a" : "b");
  m_pRight->m_nHintRedraws = 0;
  CGXSortInfoArray keys;
  keys.Add(1, gxSortDetect);
  ASSERT_TRUE(m_pLeft->SortRows(CGXRange(1, 1, 3, 5), keys));
  EXPECT_EQ(m_pRight->m_nHintRedraws, 1);
  EXPECT_STREQ(m_pRight->GetValueRowCol(1, 1), "a");
}

}  // namespace gxhint

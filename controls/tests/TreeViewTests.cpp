// The tree view in a test frame: the tree control's insertion and expansion cases, and
// printing of the shown rows only.
#include <gtest/gtest.h>

#include <afxext.h>

#include <string>
#include <vector>

#include "ListTestDlg.h"
#include "SECTreeView.h"
#include "TreeCases.h"

using listtest::Pump;

namespace {

// A tree view that records the rows it prints.
class CTestTreeView : public SECTreeView {
public:
  std::vector<std::string> m_printedRows;
  // Rows are noted only while printing, so ordinary screen painting adds nothing to the list.
  void OnDraw(CDC* pDC) override {
    if (pDC->IsPrinting()) {
      const int nLast = GetLastFullyVisibleIndex();
      // The item count is a second bound, so that a last visible index beyond the rows never
      // reaches GetItemAt.
      for (int i = GetTopIndex(); i <= nLast && i < GetItemCount(); ++i)
        m_printedRows.push_back(treetest::LabelOf(*this, GetItemAt(i)));
    }
    SECTreeView::OnDraw(pDC);
  }
};

// Hosts the view in a real frame window, since a CView expects a parent that lays it out. Both
// objects are made with new because MFC frees them itself when their windows are destroyed.
class TreeViewTest : public ::testing::Test {
protected:
  CFrameWnd* m_pFrame = nullptr;
  CTestTreeView* m_pView = nullptr;

  void SetUp() override {
    ::SetCursorPos(1200, 1000);
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "tree view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    m_pView = new CTestTreeView;
    // As a frame makes its view.
    CWnd* pWnd = m_pView;
    ASSERT_TRUE(pWnd->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                             CRect(0, 0, 380, 260), m_pFrame, AFX_IDW_PANE_FIRST, NULL));
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    m_pFrame->RecalcLayout();
    Pump();
  }
  void TearDown() override {
    // Destroying the frame also destroys its child view, and both delete themselves; a delete here
    // would free them twice.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != NULL) m_pFrame->DestroyWindow();
    Pump();
  }
};

TEST_F(TreeViewTest, IsATreeViewOnTheListView) {
  EXPECT_TRUE(m_pView->IsKindOf(RUNTIME_CLASS(SECTreeView)));
  EXPECT_TRUE(m_pView->IsKindOf(RUNTIME_CLASS(SECListView)));
  EXPECT_TRUE(m_pView->IsKindOf(RUNTIME_CLASS(CView)));
  EXPECT_EQ(m_pView->GetColumnCount(), 1);
  // This object never gets a window, so nothing frees it by itself and the test deletes it.
  CObject* pMade = RUNTIME_CLASS(SECTreeView)->CreateObject();
  ASSERT_NE(pMade, nullptr);
  EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(SECTreeView)));
  delete pMade;
}

// The tree's sources are compiled a second time for the view, so the cases shared with the control
// run here against that second class.
TEST_F(TreeViewTest, SortedInsertAsTheControl) { treetest::SortedInsertCase(*m_pView); }

TEST_F(TreeViewTest, ExpandAndCollapseAsTheControl) { treetest::ExpandCollapseCase(*m_pView); }

TEST_F(TreeViewTest, PrintsOnlyTheShownRows) {
  HTREEITEM hA = m_pView->InsertTextItem("A");
  m_pView->InsertTextItem("a1", hA);
  m_pView->InsertTextItem("a2", hA);
  HTREEITEM hB = m_pView->InsertTextItem("B");
  m_pView->InsertTextItem("b1", hB);  // B stays collapsed
  m_pView->InsertTextItem("C");
  m_pView->Expand(hA, TVE_EXPAND);
  char szTemp[MAX_PATH], szFile[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szTemp);
  ::GetTempFileNameA(szTemp, "tvp", 0, szFile);
  // Printing to a metafile goes through OnDraw with a printing device context, which fills
  // m_printedRows without a printer.
  ASSERT_TRUE(m_pView->PrintToMetaFile(szFile));
  ::DeleteFileA(szFile);
  // Six items exist but five rows: b1 has none while B is collapsed.
  EXPECT_EQ(m_pView->m_printedRows, (std::vector<std::string>{"A", "a1", "a2", "B", "C"}));
  EXPECT_FALSE(m_pView->IsPrinting());
}

}  // namespace

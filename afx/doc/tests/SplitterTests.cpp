// SplitterTests.cpp - the dynamic splitter of the note frame: splitting by code and by
// the mouse, new panes as views of the same document, shared scroll bars that scroll the
// panes of a column together, and joining; a static splitter's panes.
#include "DocTestSupport.h"

using Splitter = CMdiAppFixture;

namespace {
CSplitterWnd* SplitterOf(CView* pView) {
  return static_cast<CNoteFrame*>(pView->GetParentFrame())->m_wndSplitter.m_hWnd != NULL
             ? &static_cast<CNoteFrame*>(pView->GetParentFrame())->m_wndSplitter
             : nullptr;
}

int ViewCount(CDocument* pDoc) {
  int n = 0;
  for (POSITION pos = pDoc->GetFirstViewPosition(); pos != NULL; n++) pDoc->GetNextView(pos);
  return n;
}
}  // namespace

TEST_F(Splitter, SplittingAddsAViewOfTheSameDocumentThatSharesTheColumnScrollBar) {
  CNoteDoc* pDoc = OpenNote();
  CNoteView* pView0 = FirstView(pDoc);
  ASSERT_NE(pView0, nullptr);
  CSplitterWnd* pSplitter = SplitterOf(pView0);
  ASSERT_NE(pSplitter, nullptr);
  EXPECT_EQ(pSplitter->GetRowCount(), 1);
  EXPECT_EQ(pSplitter->GetPane(0, 0), pView0);
  EXPECT_EQ(pView0->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  CRect rectInside;
  pSplitter->GetClientRect(rectInside);
  ASSERT_TRUE(pSplitter->SplitRow(rectInside.Height() / 3));
  PumpIdle();
  EXPECT_EQ(pSplitter->GetRowCount(), 2);
  CNoteView* pView1 = static_cast<CNoteView*>(pSplitter->GetPane(1, 0));
  ASSERT_NE(pView1, nullptr);
  EXPECT_TRUE(pView1->IsKindOf(RUNTIME_CLASS(CNoteView)));
  EXPECT_EQ(pView1->GetDocument(), pDoc);
  EXPECT_EQ(pView1->m_nInitialUpdates, 1);
  EXPECT_EQ(ViewCount(pDoc), 2);
  int row = -1, col = -1;
  EXPECT_TRUE(pSplitter->IsChildPane(pView1, &row, &col));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);
  // Both panes of the column share one horizontal bar; each row has its own vertical one.
  CScrollBar* pHorz0 = pView0->GetScrollBarCtrl(SB_HORZ);
  ASSERT_NE(pHorz0, nullptr);
  EXPECT_EQ(pHorz0, pView1->GetScrollBarCtrl(SB_HORZ));
  EXPECT_NE(pView0->GetScrollBarCtrl(SB_VERT), pView1->GetScrollBarCtrl(SB_VERT));
  EXPECT_EQ(pHorz0->GetDlgCtrlID(), AFX_IDW_HSCROLL_FIRST);
  // A hint from one pane reaches the other.
  pDoc->UpdateAllViews(pView0, 25);
  EXPECT_EQ(pView1->m_lLastHint, 25);
  // Scrolling through the shared bar moves both panes of the column.
  pView0->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)pHorz0->m_hWnd);
  EXPECT_GT(pView0->GetScrollPosition().x, 0);
  EXPECT_EQ(pView1->GetScrollPosition().x, pView0->GetScrollPosition().x);
  EXPECT_EQ(pHorz0->GetScrollPos(), pView0->GetScrollPosition().x);
  // The vertical bars stay apart.
  pView1->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)pView1->GetScrollBarCtrl(SB_VERT)->m_hWnd);
  EXPECT_GT(pView1->GetScrollPosition().y, 0);
  EXPECT_EQ(pView0->GetScrollPosition().y, 0);
  // Deleting the row joins the panes again.
  pSplitter->DeleteRow(1);
  PumpIdle();
  EXPECT_EQ(pSplitter->GetRowCount(), 1);
  EXPECT_EQ(ViewCount(pDoc), 1);
  EXPECT_EQ(pSplitter->GetPane(0, 0), pView0);
}

TEST_F(Splitter, DraggingTheSplitBoxSplitsAndDraggingTheBarToTheEdgeJoins) {
  CNoteDoc* pDoc = OpenNote();
  CNoteView* pView0 = FirstView(pDoc);
  CSplitterWnd* pSplitter = SplitterOf(pView0);
  ASSERT_NE(pSplitter, nullptr);
  CRect rectClient;
  pSplitter->GetClientRect(rectClient);
  // The split box sits above the vertical scroll bar.
  CPoint ptBox(rectClient.right - ::GetSystemMetrics(SM_CXVSCROLL) / 2, 2);
  CPoint ptTo(ptBox.x, rectClient.Height() / 2);
  pSplitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptBox.x, ptBox.y));
  pSplitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
  pSplitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
  PumpIdle();
  ASSERT_EQ(pSplitter->GetRowCount(), 2);
  int cyCur = 0, cyMin = 0;
  pSplitter->GetRowInfo(0, cyCur, cyMin);
  EXPECT_NEAR(cyCur, rectClient.Height() / 2, 2);
  EXPECT_EQ(ViewCount(pDoc), 2);
  // The bar dragged against the bottom edge removes the lower row.
  pSplitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, cyCur + 2));
  pSplitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, rectClient.bottom));
  pSplitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, rectClient.bottom));
  PumpIdle();
  EXPECT_EQ(pSplitter->GetRowCount(), 1);
  EXPECT_EQ(ViewCount(pDoc), 1);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST(StaticSplitter, PanesAreCreatedInTheirCellsWithTheirSizes) {
  CFrameWnd* pFrame = new CFrameWnd;
  ASSERT_TRUE(pFrame->Create(NULL, "static", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
  CNoteDoc doc;
  doc.m_bAutoDelete = FALSE;
  CSplitterWnd* pSplitter = new CSplitterWnd;
  ASSERT_TRUE(pSplitter->CreateStatic(pFrame, 1, 2));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  ASSERT_TRUE(pSplitter->CreateView(0, 0, RUNTIME_CLASS(CNoteView), CSize(200, 0), &context));
  ASSERT_TRUE(pSplitter->CreateView(0, 1, RUNTIME_CLASS(CNoteView), CSize(0, 0), &context));
  EXPECT_FALSE(pSplitter->CreateView(0, 1, RUNTIME_CLASS(CNoteView), CSize(0, 0), &context));  // taken
  EXPECT_FALSE(pSplitter->SplitRow(50));  // a static splitter does not split
  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  pSplitter->RecalcLayout();
  EXPECT_EQ(pSplitter->GetPane(0, 1)->GetDlgCtrlID(), pSplitter->IdFromRowCol(0, 1));
  EXPECT_EQ(pSplitter->IdFromRowCol(0, 1), AFX_IDW_PANE_FIRST + 1);
  int cxCur = 0, cxMin = 0;
  pSplitter->GetColumnInfo(0, cxCur, cxMin);
  EXPECT_EQ(cxCur, 200);
  CRect rect0, rect1;
  pSplitter->GetPane(0, 0)->GetWindowRect(rect0);
  pSplitter->GetPane(0, 1)->GetWindowRect(rect1);
  EXPECT_GT(rect1.left, rect0.right);  // a split bar between them
  EXPECT_EQ(rect0.top, rect1.top);
  EXPECT_EQ(ViewCount(&doc), 2);
  pFrame->DestroyWindow();
  delete pSplitter;
  EXPECT_EQ(ViewCount(&doc), 0);
}

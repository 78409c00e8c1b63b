// ListsWindowFixture.h - a list view of the plan as a real window: the view in a frame window
// over a plain document, served by the list host of ListsFixture.h, with the texts of a grid
// row and the hints the document sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CQHint.h"
#include "ListsFixture.h"
#include "QVGridStart.h"

namespace listsview {

// A list view in a frame window over a plain document, served by the host.
class ListsWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void TearDown() override { Close(); }
  template <class V>
  V* Open(int cx = 1000, int cy = 400) {
    return static_cast<V*>(OpenClass(V().GetRuntimeClass(), cx, cy));
  }
  CQBrowserForm* OpenClass(CRuntimeClass* pClass, int cx, int cy) {
    Close();
    m_doc.reset(new CDocument);
    m_doc->m_bAutoDelete = FALSE;
    m_pFrame = new CFrameWnd;
    EXPECT_TRUE(m_pFrame->Create(NULL, "lists-test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, cx, cy)));
    CCreateContext context;
    context.m_pCurrentDoc = m_doc.get();
    context.m_pNewViewClass = pClass;
    CQBrowserForm* v = static_cast<CQBrowserForm*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(v != NULL);
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    v->SendMessage(WM_INITIALUPDATE);
    v->UpdateWindow();
    m_pView = v;
    return v;
  }
  void Close() {
    if (m_pFrame) m_pFrame->DestroyWindow();
    m_pFrame = NULL;
    m_pView = NULL;
  }
  // One hint of that kind from that view kind, as the document sends it.
  void Hint(int nKind, UINT nViewId) {
    CQHint hint;
    hint.kind = nKind;
    hint.viewId = static_cast<int>(nViewId);
    m_doc->UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  }
  // The texts of a grid row.
  static std::vector<std::string> Row(CQBrowserForm* v, DWORD r) {
    std::vector<std::string> cells;
    for (int c = 1; c <= v->ColumnCount(); ++c) cells.push_back(std::string(v->Grid().GetValueRowCol(r, c)));
    return cells;
  }
  std::unique_ptr<CDocument> m_doc;
  CFrameWnd* m_pFrame = NULL;
  CView* m_pView = NULL;
};

}  // namespace listsview

// The product-structure editor in the started program on the sample factory: opened from its
// menu command through the program's table of view kinds, it shows the sample's structures
// (one top node per final item, the components of a selected one in the grid) and closes
// again without a question, since opening changed nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AfxPrompt.h"
#include "AppDbFixture.h"
#include "CMainFrame.h"
#include "CQCompositionF.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"

namespace compositioneditorsampletest {

const UINT kEditorKind = 32799;

class CompositionEditorOnSample : public ShellAppOnDb {
protected:
  void TearDown() override {
    ShellAppOnDb::TearDown();
    CMainFrame::SetViewClass(kEditorKind, NULL);
  }
  // The editor of the view kind's frame; NULL when none is open.
  static CQCompositionF* Editor() {
    _viewkind* pKind = CMainFrame::GetViewInf(kEditorKind);
    if (pKind == nullptr || pKind->frame == nullptr) return nullptr;
    return dynamic_cast<CQCompositionF*>(pKind->frame->GetActiveView());
  }
};

TEST_F(CompositionEditorOnSample, OpensFromItsMenuShowsTheStructuresAndClosesWithoutAQuestion) {
  std::string dsn;
  ASSERT_NE(nullptr, StartSample(dsn));
  QVRegisterCompositionEditor(&CMainFrame::SetViewClass);
  Frame()->ShowWindow(SW_SHOWNORMAL);
  Frame()->MoveWindow(0, 0, 1280, 1024);
  Frame()->SendMessage(WM_COMMAND, kEditorKind, 0);
  CQCompositionF* pEditor = Editor();
  ASSERT_NE(nullptr, pEditor) << "the editor opens from its command";
  EXPECT_EQ(pEditor->GetParentFrame(), Frame()->MDIGetActive());
  ASSERT_TRUE(pEditor->CheckInvariants());

  // The working copy holds the program's structure rows; every final item of a valid row that
  // belongs to every variant has its top node.
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  const CQShmTable<_composition>& table = pDoc->m_master.m_composition;
  ASSERT_GT(table.GetCount(), 0);
  CQCompositionData& model = pEditor->Model();
  ASSERT_EQ(table.GetCount(), model.GetRowCount());
  std::set<std::string> finals;
  for (int i = 0; i < model.GetRowCount(); ++i) {
    const _composition& r = model.Row(i);
    if (model.IsValidRow(i) && (QVCOMP_EMPTY(r, EDITIONCODE) || QVCOMP_IS(r, EDITIONCODE, model.Wildcard())))
      finals.insert((LPCSTR)QVCOMP_TEXT(r, FINALITEMCODE));
  }
  ASSERT_FALSE(finals.empty());
  CQTreeCtlComposition& tree = pEditor->Tree();
  std::set<std::string> shown;
  POSITION pos = tree.m_topNodes.GetStartPosition();
  while (pos != NULL) {
    CString strCode;
    HTREEITEM h = NULL;
    tree.m_topNodes.GetNextAssoc(pos, strCode, h);
    shown.insert((LPCSTR)strCode);
    EXPECT_EQ(tree.m_root, tree.GetParentItem(h)) << (LPCSTR)strCode;
  }
  EXPECT_EQ(finals, shown);

  // A final item selected in the tree: the grid shows one row per component, each row naming
  // the component's item and holding its working index.
  HTREEITEM hTop = NULL;
  ASSERT_TRUE(tree.m_topNodes.Lookup(finals.begin()->c_str(), hTop));
  tree.SelectItem(hTop);
  CQGXGridComposition& grid = pEditor->Grid();
  DWORD nRow = 0;
  for (HTREEITEM h = tree.GetChildItem(hTop); h != NULL; h = tree.GetNextSiblingItem(h)) {
    ++nRow;
    ASSERT_LE(nRow, grid.GetRowCount());
    const int nIndex = tree.GetNodeRow(h);
    ASSERT_GE(nIndex, 0);
    EXPECT_EQ(QVCOMP_TEXT(model.Row(nIndex), INITEMCODE), grid.ItemCodeOf(nRow));
    EXPECT_EQ(nIndex, grid.RowIndexOf(nRow));
  }
  EXPECT_GT(nRow, 0u) << "the final item has components";
  EXPECT_EQ(nRow, grid.GetRowCount());
  EXPECT_EQ(0, model.m_modified) << "opening and looking change nothing";
  EXPECT_TRUE(pEditor->CheckInvariants());

  // Closing asks nothing and ends the view.
  CPromptScript prompts(IDCANCEL);
  pEditor->GetParentFrame()->SendMessage(WM_CLOSE);
  EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() > 0 ? (LPCSTR)prompts.GetText(0) : "");
  EXPECT_EQ(nullptr, Editor());
}

}  // namespace compositioneditorsampletest

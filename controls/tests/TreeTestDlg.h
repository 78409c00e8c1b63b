// TreeTestDlg.h - the tree tests' dialog: a tree set up as the program's parameter tree
// (created with its style word, 16 x 16 images, leaves image 2, branches' images asked from
// the owner per expanded state) and two trees made from dialog items; an owner that records
// the tree notifications and answers the ones that ask.
#pragma once

#include "ListTestDlg.h"
#include "SECTreeCtrl.h"

namespace treetest {

using listtest::Pump;

// A tree that takes timer ticks only from the test (see listtest::Post).
class CTestTree : public SECTreeCtrl {
public:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_TIMER && !listtest::CTestList::s_bTestTick) return 0;
    return SECTreeCtrl::WindowProc(nMsg, wParam, lParam);
  }
  using SECTreeBaseC::m_nHOffset;
};

struct TreeNotice {
  int nCtrl;
  int nCode;
  UINT nAction;
  HTREEITEM hOld;
  HTREEITEM hNew;
  UINT nMask;  // mask of the item description (display-information notifications)
  std::string text;
};

class CTreeTestDlg : public CDialog {
public:
  CTreeTestDlg() : CDialog(IDD_TREE_TEST) {}
  ~CTreeTestDlg() override;

  CTestTree m_param;
  CTestTree m_replaced;
  CTestTree m_noTips;
  CImageList m_images;
  std::vector<TreeNotice> m_notices;
  // Answers.
  LRESULT m_lSelChanging = 0;
  LRESULT m_lExpanding = 0;
  LRESULT m_lEndEdit = 1;
  int m_nChildCount = 0;         // answer for a child count asked from the owner
  int m_nInsertOnExpanding = 0;  // children the owner inserts when asked to expand
  int m_nExpandedImage = 1, m_nCollapsedImage = 0;

  int m_nLabelChangedMsgs = 0;  // the registered message after a stored label
  LPARAM m_lLabelChangedItem = 0;

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  std::vector<TreeNotice> Of(int nCode) const;
  int Count(int nCode) const { return (int)Of(nCode).size(); }
};

// Fills the parameter tree: level-1 items with children of their own, leaves image 2,
// branches with images asked from the owner (TVN_GETDISPINFO), value = running number.
void FillParamTree(SECTreeBaseC& tree);
// An item's text by handle.
std::string Label(SECTreeBaseC& tree, HTREEITEM h);
// The labels of the rows, top to bottom.
std::vector<std::string> Rows(SECTreeBaseC& tree);

}  // namespace treetest

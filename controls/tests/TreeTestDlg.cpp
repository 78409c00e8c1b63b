// TreeTestDlg.cpp - the tree tests' dialog, its recording owner and the parameter tree.
#include "TreeTestDlg.h"

#include "SECStartup.h"

namespace treetest {

// Plays the owner of three trees on one dialog. OnInitDialog creates m_param from code and puts
// the other two in the place of dialog items. From then on OnNotify appends each notification to
// m_notices and answers from the member values a test set beforehand; Of filters that record by
// code. The label message is not a WM_NOTIFY, so WindowProc counts it separately. The free
// functions at the end fill a tree and read its rows back as texts for comparison.
CTreeTestDlg::~CTreeTestDlg() {
  // The window goes while this object is still whole, so notifications sent during its destruction
  // still find OnNotify and m_notices.
  if (m_hWnd != NULL) DestroyWindow();
}

BOOL CTreeTestDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  MoveWindow(0, 0, 600, 300, FALSE);
  // The parameter tree as the program makes it: the short creation form and its style word.
  m_param.Create(0x40000027, CRect(4, 4, 244, 284), this, IDC_PARAM_TREE);
  m_param.ShowWindow(SW_SHOW);
  listtest::MakeSquareImages(m_images, 16);
  m_param.SetImageList(&m_images, TVSIL_NORMAL);
  m_replaced.ReplaceDlgItem(IDC_TREE_REPLACED, this);
  m_noTips.ReplaceDlgItem(IDC_TREE_NOTIPS, this);
  // FALSE keeps the dialog manager from setting the default focus.
  return FALSE;
}

LRESULT CTreeTestDlg::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == SEC_WM_TREEENDLABELEDIT) {
    ++m_nLabelChangedMsgs;
    m_lLabelChangedItem = lParam;
    return 0;
  }
  return CDialog::WindowProc(nMsg, wParam, lParam);
}

BOOL CTreeTestDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pHdr = (NMHDR*)lParam;
  TreeNotice n = {(int)pHdr->idFrom, (int)pHdr->code, 0, NULL, NULL, 0, ""};
  // Any other id counts as m_noTips, so pTree is never null in the cases below.
  CTestTree* pTree =
      pHdr->idFrom == IDC_PARAM_TREE ? &m_param : (pHdr->idFrom == IDC_TREE_REPLACED ? &m_replaced : &m_noTips);
  LRESULT lr = 0;
  switch (pHdr->code) {
    case TVN_SELCHANGINGA:
    case TVN_SELCHANGEDA:
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDEDA:
    case TVN_DELETEITEMA:
    case TVN_BEGINDRAGA:
    case TVN_BEGINRDRAGA: {
      NMTREEVIEWA* p = (NMTREEVIEWA*)lParam;
      n.nAction = p->action;
      n.hOld = p->itemOld.hItem;
      n.hNew = p->itemNew.hItem;
      if (pHdr->code == TVN_SELCHANGINGA) lr = m_lSelChanging;
      // Expand looks for a first child again after this notification, so children inserted here
      // let a branch that was empty open.
      if (pHdr->code == TVN_ITEMEXPANDINGA) {
        lr = m_lExpanding;
        for (int i = 0; i < m_nInsertOnExpanding; ++i) {
          CString s;
          s.Format("追加%d", i);
          pTree->InsertTextItem(s, p->itemNew.hItem);
        }
      }
      break;
    }
    case TVN_GETDISPINFOA: {
      NMTVDISPINFOA* p = (NMTVDISPINFOA*)lParam;
      n.hNew = p->item.hItem;
      n.nMask = p->item.mask;
      // The image follows the state at the moment of asking, so one item can get different answers
      // before and after it expands.
      const int nImage = pTree->IsItemExpanded(p->item.hItem) ? m_nExpandedImage : m_nCollapsedImage;
      if (p->item.mask & TVIF_IMAGE) p->item.iImage = nImage;
      if (p->item.mask & TVIF_SELECTEDIMAGE) p->item.iSelectedImage = nImage;
      if (p->item.mask & TVIF_CHILDREN) p->item.cChildren = m_nChildCount;
      if ((p->item.mask & TVIF_TEXT) && p->item.pszText != NULL && p->item.cchTextMax > 0)
        lstrcpynA(p->item.pszText, "owner", p->item.cchTextMax);
      break;
    }
    case TVN_BEGINLABELEDITA:
      n.hNew = ((NMTVDISPINFOA*)lParam)->item.hItem;
      n.nMask = ((NMTVDISPINFOA*)lParam)->item.mask;
      break;
    case TVN_ENDLABELEDITA: {
      NMTVDISPINFOA* p = (NMTVDISPINFOA*)lParam;
      n.hNew = p->item.hItem;
      // The length is bounded by cchTextMax in case no terminator lies within it. A null text,
      // which means a cancelled edit, leaves n.text empty.
      if (p->item.pszText != NULL) n.text.assign(p->item.pszText, strnlen(p->item.pszText, p->item.cchTextMax));
      lr = m_lEndEdit;
      break;
    }
    case TVN_KEYDOWN: n.nAction = ((NMTVKEYDOWN*)lParam)->wVKey; break;
    default: break;
  }
  // The push comes last, so a notification that arrives while this one is being answered is
  // recorded before it.
  m_notices.push_back(n);
  *pResult = lr;
  return TRUE;
}

std::vector<TreeNotice> CTreeTestDlg::Of(int nCode) const {
  std::vector<TreeNotice> v;
  for (const TreeNotice& n : m_notices)
    if (n.nCode == nCode) v.push_back(n);
  return v;
}

void FillParamTree(SECTreeBaseC& tree) {
  static const char* kGroups[] = {"計画条件", "割付規則", "出力"};
  static const char* kLeaves[] = {"開始日", "終了日", "段取時間", "優先度"};
  // Values run in pre-order: the first group is 1, its first child 2 with leaves 3 to 6, its
  // second child 7 with leaves 8 to 11. The next group starts at 12 and the last leaf is 33.
  int nValue = 0;
  for (const char* g : kGroups) {
    HTREEITEM h1 = tree.InsertImageItem(g, -1, -1, TVI_ROOT, TVI_LAST);
    tree.SetItemData(h1, ++nValue);
    for (int k = 0; k < 2; ++k) {
      CString s;
      s.Format("%s %d", g, k + 1);
      HTREEITEM h2 = tree.InsertImageItem(s, -1, -1, h1, TVI_LAST);
      tree.SetItemData(h2, ++nValue);
      for (const char* leaf : kLeaves) tree.SetItemData(tree.InsertImageItem(leaf, 2, 2, h2, TVI_LAST), ++nValue);
    }
  }
}

std::string Label(SECTreeBaseC& tree, HTREEITEM h) { return (LPCSTR)tree.GetItemText(h, 0); }

std::vector<std::string> Rows(SECTreeBaseC& tree) {
  std::vector<std::string> v;
  for (int i = 0; i < tree.GetItemCount(); ++i) v.push_back(Label(tree, tree.GetItemAt(i)));
  return v;
}

}  // namespace treetest
